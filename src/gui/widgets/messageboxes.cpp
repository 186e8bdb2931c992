#include "gui/widgets/messageboxes.h"

#include "core/text/printable.h"

#include <QMessageBox>

namespace tarnel {

void MessageBoxes::info(const std::string& text) {
    QMessageBox::information(fParent, QStringLiteral("Tarnel Unit Converter"),
                             QString::fromStdString(readableMessage(text)));
}

bool MessageBoxes::yesNo(const std::string& text) {
    return QMessageBox::question(fParent, QStringLiteral("Tarnel Unit Converter"),
                                 QString::fromStdString(readableMessage(text))) == QMessageBox::Yes;
}

} // namespace tarnel
