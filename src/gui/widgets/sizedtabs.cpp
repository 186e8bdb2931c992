#include "gui/widgets/sizedtabs.h"

#include <QStyleOptionTab>
#include <QTabBar>

namespace tarnel {

namespace {
class SizedTabBar : public QTabBar {
  public:
    SizedTabBar(QSize contents, QWidget* parent) : QTabBar(parent), fContents(contents) {}

  protected:
    QSize tabSizeHint(int index) const override {
        // The tab's own content size is what the style is handed before it adds its frame;
        // a set width or height replaces it there, as a style sheet's width and height do.
        QStyleOptionTab opt;
        initStyleOption(&opt, index);
        const QSize own = QTabBar::tabSizeHint(index);
        QSize contents = own;
        if (fContents.width() >= 0) contents.setWidth(fContents.width());
        if (fContents.height() >= 0) contents.setHeight(fContents.height());
        const QSize framed = style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, contents, this);
        return QSize(fContents.width() >= 0 ? framed.width() : own.width(),
                     fContents.height() >= 0 ? framed.height() : own.height());
    }

  private:
    QSize fContents;
};
} // namespace

SizedTabs::SizedTabs(QSize tabContents, QWidget* parent) : QTabWidget(parent) {
    setTabBar(new SizedTabBar(tabContents, this));
}

} // namespace tarnel
