#pragma once
// The About label's "i" in a disc, painted here: the style's information icon comes from
// the icon theme, whose first look-up reads the theme's folders from disk on every start.

#include <QPixmap>

class QPalette;

namespace tarnel {

/// A `size` px icon (logical pixels) at the device pixel ratio `dpr`, in the palette's
/// selection colours.
QPixmap infoIcon(int size, qreal dpr, const QPalette& palette);

} // namespace tarnel
