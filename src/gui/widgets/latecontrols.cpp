#include "gui/widgets/latecontrols.h"

#include <QLayout>
#include <QShowEvent>

#include <vector>

namespace tarnel {

void showLateControls(QWidget* page, QWidget* made) {
    std::vector<QWidget*> moved;
    for (QWidget* w = made; w == made || made->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus) moved.push_back(w);
    // Tab order is set between widgets that take the focus only: the page does, meanwhile,
    // so that its controls go right after it, where the window made it.
    const Qt::FocusPolicy policy = page->focusPolicy();
    page->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = page;
    for (QWidget* w : moved) {
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    page->setFocusPolicy(policy);
    made->show();
    if (page->layout()) page->layout()->activate();
}

void LatePage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (fMade) return;
    fMade = true;
    showLateControls(this, makeControls());
    refresh();
}

} // namespace tarnel
