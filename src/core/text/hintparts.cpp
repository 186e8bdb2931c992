#include "core/text/hintparts.h"

namespace tarnel {

HintParts splitHint(std::string_view hint) {
    const size_t bar = hint.find('|');
    const std::string_view shortPart = bar == std::string_view::npos ? hint : hint.substr(0, bar);
    std::string_view longPart = bar == std::string_view::npos ? hint : hint.substr(bar + 1);
    // Hints are written "Name| Text" so the bar stands apart; the blank is not part of the text.
    if (!longPart.empty() && longPart.front() == ' ') longPart.remove_prefix(1);
    const bool blank = shortPart.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
    return {blank ? std::string() : std::string(shortPart), std::string(longPart)};
}

} // namespace tarnel
