/*
 * A separate top-level window showing numbered HTML help pages from one folder in a text browser;
 * Escape closes it.
 */
#include "gui/shell/helpwindow.h"

#include <QFileInfo>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tarnel {

HelpWindow::HelpWindow(const QString& helpDir, QWidget* parent)
    : QWidget(parent, Qt::Window), fDir(helpDir), fBrowser(new QTextBrowser(this)) {
    setObjectName("frmHelp");
    setWindowTitle("Tarnel Unit Converter Help");
    fBrowser->setObjectName("tbHelp");
    fBrowser->setSearchPaths({helpDir});
    // Pages may link to the web site; those open in the desktop's browser, not here.
    fBrowser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fBrowser);
    resize(560, 480);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
}

// Context 12 looks for 12.html in the help folder. A missing file shows a note in the browser
// instead. In both cases the window comes to the front, and the result tells whether the page
// existed.
bool HelpWindow::showContext(int context) {
    const QString page = fDir + "/" + QString::number(context) + ".html";
    const bool found = QFileInfo::exists(page);
    if (found)
        fBrowser->setSource(QUrl::fromLocalFile(page));
    else
        fBrowser->setHtml("<p>The help page " + QString::number(context) + " is missing from " +
                          fDir.toHtmlEscaped() + ".</p>");
    show();
    raise();
    activateWindow();
    return found;
}

QString HelpWindow::currentPage() const {
    // Gives the file name only, such as 12.html, without its folder.
    return QFileInfo(fBrowser->source().toLocalFile()).fileName();
}

} // namespace tarnel
