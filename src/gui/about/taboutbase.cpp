/*
 * A tool-window dialog that serves both as a start-up splash and as a modal About box, with a
 * clickable status line at its bottom. Execute picks the mode: without waiting it shows itself and
 * returns, and with waiting it runs modally. dismiss then closes whichever mode is in force. The
 * bottom line shows a given text, the update notice held by AboutInfo, or the error of the last
 * check, and it opens the change link when underlined. The busy callback of the configuration is
 * wrapped so the dialog's cursor follows AboutInfo's work.
 */
#include "gui/about/taboutbase.h"

#include "core/text/strutil.h"
#include "gui/adapters/clicklabel.h"
#include "gui/widgets/messageboxes.h"
#include "gui/widgets/viewcolours.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

namespace tarnel {

namespace {
// The dialog shows a busy cursor while busy and restores it afterwards; the original callback, if
// any, still runs after that.
AboutConfig withBusyCursor(AboutConfig config, QWidget* w) {
    auto outer = config.busy;
    config.busy = [w, outer](bool busy) {
        if (busy)
            w->setCursor(Qt::BusyCursor);
        else
            w->unsetCursor();
        if (outer) outer(busy);
    };
    return config;
}
} // namespace

TAboutBase::TAboutBase(AboutConfig config, IMessages& messages, ILinkOpener* opener,
                       QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      fMessages(messages), fOpener(opener ? opener : &fDesktop),
      fFetcher(config.timeoutMs, config.maxBytes) {
    setObjectName("AboutBase");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ViewColours::of(p).page);
    p.setColor(QPalette::WindowText, ViewColours::of(p).pageText);
    setPalette(p);
    // AboutInfo gets the busy-wrapped configuration and shares the fetcher, which was built from
    // the same configuration's timeout and byte limit.
    fInfo =
        std::make_unique<AboutInfo>(withBusyCursor(std::move(config), this), fFetcher, messages);
    sttBottom = new ClickLabel(this);
    sttBottom->setObjectName("sttBottom");
    sttBottom->setAutoFillBackground(true);
    sttBottom->setFrameShape(QFrame::Panel);
    sttBottom->setFrameShadow(QFrame::Sunken);
    sttBottom->setFixedHeight(19);
    connect(sttBottom, &ClickLabel::clicked, this, &TAboutBase::bottomClicked);
}

TAboutBase::~TAboutBase() = default;

bool TAboutBase::Execute(bool wait, const QString& Info) {
    // WaitMode is kept for dismiss and mouseReleaseEvent, which accept the modal box but only hide
    // the splash.
    WaitMode = wait;
    // Shown without waiting, the box is the splash: a message box hides it first.
    setProperty(kSplashProperty, !wait);
    showBottomLine(Info);
    UpdateVis();
    centreOnScreen();
    if (wait) {
        if (isVisible()) hide(); // the splash becomes the modal box
        return exec() == QDialog::Accepted;
    }
    show();
    repaint();
    // Let the window system map it before the data loads; no input is taken meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return false;
}

void TAboutBase::showBottomLine(const QString& Info) {
    // The bottom line shows the notice of the previous check, or the text given.
    QFont font = sttBottom->font();
    // The label is reset to its plain look first, so an underline, hand cursor or tooltip from a
    // previous call does not remain.
    font.setUnderline(false);
    sttBottom->setFont(font);
    sttBottom->unsetCursor();
    sttBottom->setToolTip(QString());
    QPalette p = sttBottom->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Button));
    p.setColor(QPalette::WindowText, palette().color(QPalette::ButtonText));
    const QString warning = QString::fromStdString(info().Warning);
    // A non-blank given text wins. Otherwise, with no warning and the check not allowed, the "off"
    // notice is shown. Otherwise the warning is shown, highlighted, and as a link when a change
    // URL exists.
    if (!Info.trimmed().isEmpty()) {
        sttBottom->setText(" " + Info);
    } else if (warning.trimmed().isEmpty() && !info().checkAllowed()) {
        sttBottom->setText(" The update check is off.");
    } else {
        sttBottom->setText(" " + warning);
        if (!warning.trimmed().isEmpty()) {
            p.setColor(QPalette::Window, palette().color(QPalette::ToolTipBase));
            if (!info().ChangeURL.empty()) {
                font.setUnderline(true);
                sttBottom->setFont(font);
                p.setColor(QPalette::WindowText, ViewColours::of(p).link);
                sttBottom->setCursor(Qt::PointingHandCursor);
            }
        }
    }
    sttBottom->setPalette(p);
}

void TAboutBase::centreOnScreen() {
    // adjustSize comes first so frameGeometry has its final size before centring. The dialog is
    // centred on the available area of the parent's screen, or of the primary screen when there is
    // no parent.
    adjustSize();
    if (QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void TAboutBase::OpenLink(const std::string& url) {
    shown(fMessages, tarnel::OpenLink(*fOpener, url));
}

void TAboutBase::bottomClicked() {
    // Only an underlined label opens the trimmed URL, and showBottomLine underlines it only when a
    // change URL exists.
    if (sttBottom->font().underline() && !trim(info().ChangeURL).empty())
        OpenLink(trim(info().ChangeURL));
}

void TAboutBase::showCheckError(const std::string& error) {
    const QString text = "Update check failed: " + QString::fromStdString(error);
    // simplified turns line breaks and runs of blanks into single spaces for the one-line label,
    // while the tooltip keeps the full text.
    sttBottom->setText(" " + text.simplified());
    sttBottom->setToolTip(text);
}

void TAboutBase::dismiss() {
    if (WaitMode)
        accept();
    else
        hide();
}

void TAboutBase::dismissOnClick(QWidget* w) {
    w->installEventFilter(this);
}

// A left-button release on any watched widget dismisses the dialog and is consumed, so the widget
// itself never receives it.
bool TAboutBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        dismiss();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBase::mouseReleaseEvent(QMouseEvent* event) {
    QDialog::mouseReleaseEvent(event);
    // A left click on the dialog itself closes only the modal box; the splash stays.
    if (event->button() == Qt::LeftButton && WaitMode) accept();
}

} // namespace tarnel
