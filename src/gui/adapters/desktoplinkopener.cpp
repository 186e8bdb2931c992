/*
 * Converts the address to a QUrl and hands it to the desktop's default handler.
 */
#include "gui/adapters/desktoplinkopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace tarnel {

void DesktopLinkOpener::openUrl(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

} // namespace tarnel
