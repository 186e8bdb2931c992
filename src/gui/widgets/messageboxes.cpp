/*
 * Shows information and yes/no questions as modal Qt message boxes titled with the program's name,
 * passing each text through readableMessage first.
 */
#include "gui/widgets/messageboxes.h"

#include "core/text/printable.h"

#include <QApplication>
#include <QMessageBox>

namespace tarnel {

QWidget* MessageBoxes::parentForBox() const {
    // Any visible splash is hidden before the box opens; with no parent given, the active modal
    // window becomes the parent, or none when no modal window is open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->property(kSplashProperty).toBool()) w->hide();
    return fParent ? fParent : QApplication::activeModalWidget();
}

void MessageBoxes::info(const std::string& text) {
    QMessageBox::information(parentForBox(), QStringLiteral("Tarnel Unit Converter"),
                             QString::fromStdString(readableMessage(text)));
}

bool MessageBoxes::yesNo(const std::string& text) {
    return QMessageBox::question(parentForBox(), QStringLiteral("Tarnel Unit Converter"),
                                 QString::fromStdString(readableMessage(text))) == QMessageBox::Yes;
}

} // namespace tarnel
