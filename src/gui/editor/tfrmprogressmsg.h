#pragma once
// The small window shown while the unit data is validated: the category being checked
// above a bar that a timer moves on. Whoever validates owns one and runs the validation
// through it. While it is up it is application-modal and pending events are processed
// with user input excluded, so nothing can be edited, yet the program keeps painting.

#include "core/unitdata/validation.h"

#include <QElapsedTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

namespace tarnel {

class TfrmProgressMsg : public QWidget {
    Q_OBJECT
  public:
    /// A window of `owner`'s, shown centred on the outermost window above it (the main
    /// window when there is one).
    explicit TfrmProgressMsg(QWidget* owner);

    /// Shows the window, runs `work` with a progress callback for the validator, and
    /// hides the window again, also when `work` throws.
    void during(const std::function<void(const ProgressFn&)>& work);

    int maximum() const;

  signals:
    /// A category name was written into the message panel.
    void messageShown(const QString& text);

  protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void step(const std::string& categoryName, int count);
    void tick();

    QLabel* Msg;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;
    int fTicks = 0;
    bool fRunning = false;
    QElapsedTimer fSinceEvents;
};

} // namespace tarnel
