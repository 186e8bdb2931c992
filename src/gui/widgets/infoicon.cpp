/*
 * Paints the About label's information icon into a transparent pixmap: a disc in the highlight
 * colour with a dot and a rounded bar in the highlighted-text colour.
 */
#include "gui/widgets/infoicon.h"

#include <QPainter>
#include <QPalette>

namespace tarnel {

QPixmap infoIcon(int size, qreal dpr, const QPalette& palette) {
    // Backing pixels are size times dpr, drawn in logical units: size 16 at dpr 2 gives 32 device
    // pixels.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal s = size;
    p.setBrush(palette.color(QPalette::Highlight));
    p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
    p.setBrush(palette.color(QPalette::HighlightedText));
    const qreal w = s * 0.14;
    p.drawEllipse(QRectF((s - w * 1.3) / 2, s * 0.18, w * 1.3, w * 1.3)); // the dot
    p.drawRoundedRect(QRectF((s - w) / 2, s * 0.40, w, s * 0.42), w / 3, w / 3);
    return pm;
}

} // namespace tarnel
