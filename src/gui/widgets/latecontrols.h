#pragma once
// A page that makes its controls on its first show (most starts never show most pages)
// shows them as if they had been made with the window: in the page's place in the Tab
// order (widgets made after their window otherwise come last in its focus chain), and laid
// out at once, as the rest of the window is.

class QWidget;

namespace tarnel {

/// Shows `made` (a child of `page` that holds the page's controls, made just now and not
/// shown yet), its controls right after `page` in Tab order, and lays `page` out.
void showLateControls(QWidget* page, QWidget* made);

} // namespace tarnel
