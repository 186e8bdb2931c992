#pragma once
// A page that makes its controls on its first show (most starts never show most pages)
// shows them as if they had been made with the window: in the page's place in the Tab
// order (widgets made after their window otherwise come last in its focus chain), and laid
// out at once, as the rest of the window is.

#include <QWidget>

namespace tarnel {

/// Shows `made` (a child of `page` that holds the page's controls, made just now and not
/// shown yet), its controls right after `page` in Tab order, and lays `page` out.
void showLateControls(QWidget* page, QWidget* made);

/// A page that makes its controls on its first show and then shows its model in them.
class LatePage : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void showEvent(QShowEvent* event) override;
    /// Makes the page's controls under one new child of the page, returned not shown.
    virtual QWidget* makeControls() = 0;
    /// Shows the model's state in the controls.
    virtual void refresh() = 0;

  private:
    bool fMade = false;
};

} // namespace tarnel
