#pragma once
// Widgets made after their window come last in its focus chain. A page that makes its
// controls on its first show puts them back where the page stands, so that Tab keeps the
// order it had when they were made with the window.

class QWidget;

namespace tarnel {

/// Moves the widgets of `made` (a child of `page`, made last) that take the focus to just
/// after `page` in the focus chain, in their order.
void followInFocusChain(QWidget* page, QWidget* made);

} // namespace tarnel
