#pragma once
// Hints are written "short|long": the short part is the tool tip, the long part the
// status-bar text while the pointer rests on the control. A hint without a bar is both.

#include <string>
#include <string_view>

namespace tarnel {

struct HintParts {
    std::string shortPart; ///< the tool tip; empty (also for a blank one) means none
    std::string longPart;  ///< the status-bar text, its one leading blank taken off
};

/// Splits a hint at its first bar; later bars belong to the long part.
HintParts splitHint(std::string_view hint);

} // namespace tarnel
