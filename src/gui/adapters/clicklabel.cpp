/*
 * Accepts both press and release so neither reaches the parent; clicked fires only when the left
 * button is released inside the label.
 */
#include "gui/adapters/clicklabel.h"

#include <QMouseEvent>

namespace tarnel {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace tarnel
