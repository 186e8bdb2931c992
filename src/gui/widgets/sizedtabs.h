#pragma once
// A tab widget whose tabs have a set content size (width, height or both), as the style
// would size tabs of that content. A style sheet did this before, but every widget under a
// style sheet is styled through it, which cost start-up time on each page.

#include <QTabWidget>

namespace tarnel {

class SizedTabs : public QTabWidget {
  public:
    /// A width or height below 0 keeps the tab's own.
    SizedTabs(QSize tabContents, QWidget* parent = nullptr);
};

} // namespace tarnel
