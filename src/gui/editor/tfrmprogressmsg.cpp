/*
 * Runs a validation with a small progress window up, while still letting the program repaint.
 * during shows the window, lets pending non-input events through once, then hands the validator a
 * callback. Each call of that callback writes the category name and the count into the window. It
 * processes events at most every kEventsEveryMs, which is also when the 100 ms timer gets to move
 * the bar. A guard object clears fRunning and hides the window on every way out of during.
 * closeEvent refuses to close while fRunning is set.
 */
#include "gui/editor/tfrmprogressmsg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace tarnel {

namespace {
// Letting events through after every category would cost more than the check itself on
// a large file; a few dozen times a second keeps the window alive.
constexpr int kEventsEveryMs = 30;
} // namespace

TfrmProgressMsg::TfrmProgressMsg(QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmProgressMsg"));
    setWindowTitle(tr(" Validating..."));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(255, 64);
    auto* box = new QVBoxLayout(this);
    Msg = new QLabel;
    Msg->setObjectName(QStringLiteral("Msg"));
    Msg->setFrameShape(QFrame::StyledPanel);
    Msg->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    box->addWidget(Msg);
    box->addWidget(ProgressBar1);
    Timer1 = new QTimer(this);
    // The timer only fires while events are processed, in step or in the first processEvents of
    // during.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TfrmProgressMsg::tick);
}

void TfrmProgressMsg::during(const std::function<void(const ProgressFn&)>& work) {
    struct Shown {
        TfrmProgressMsg* w;
        ~Shown() {
            w->fRunning = false;
            w->hide();
        }
    } shown{this};
    fRunning = true;
    Msg->clear();
    show();
    fSinceEvents.start();
    // One pass of events before the work starts, so the window is painted before any category is
    // checked.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The validator's middle argument is not used; only the name and the count reach step.
    work([this](const std::string& name, int, int count) { step(name, count); });
}

void TfrmProgressMsg::step(const std::string& categoryName, int count) {
    ProgressBar1->setMaximum(count);
    const QString text = QString::fromStdString(categoryName);
    Msg->setText(text);
    emit messageShown(text);
    // Under 30 ms since the last pass, the label changes but waits for the next pass to be
    // painted.
    if (fSinceEvents.elapsed() < kEventsEveryMs) return;
    fSinceEvents.restart();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmProgressMsg::tick() {
    if (!isVisible()) return;
    ProgressBar1->setValue(fTicks++);
}

void TfrmProgressMsg::showEvent(QShowEvent* e) {
    QWidget* top = parentWidget() ? parentWidget()->window() : nullptr;
    // Climbs from window to parent window until one has no parent, so the dialog opens centred on
    // the outermost window.
    while (top && top->parentWidget())
        top = top->parentWidget()->window();
    if (top) {
        QRect r = rect();
        r.moveCenter(top->frameGeometry().center());
        move(r.topLeft());
    }
    fTicks = 0;
    ProgressBar1->setValue(0);
    Timer1->start();
    QWidget::showEvent(e);
}

void TfrmProgressMsg::hideEvent(QHideEvent* e) {
    Timer1->stop();
    QWidget::hideEvent(e);
}

void TfrmProgressMsg::closeEvent(QCloseEvent* e) {
    // The validation runs on behind it; the window goes when the validation ends.
    if (fRunning) e->ignore();
}

int TfrmProgressMsg::maximum() const {
    return ProgressBar1->maximum();
}

} // namespace tarnel
