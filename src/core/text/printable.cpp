#include "core/text/printable.h"

#include "core/text/strutil.h"

#include <cstdio>
#include <vector>

namespace tarnel {

namespace {
constexpr const char* kEllipsis = "\u2026";

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

/// One shown piece per code point of the value (a control or a malformed byte spelled
/// out), so that cutting never splits what stands for one character.
std::vector<std::string> pieces(std::string_view s) {
    std::vector<std::string> out;
    out.reserve(s.size());
    char hex[16];
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const size_t len = b < 0x80                ? 1
                           : b >= 0xC2 && b < 0xE0 ? 2
                           : b >= 0xE0 && b < 0xF0 ? 3
                           : b >= 0xF0 && b < 0xF5 ? 4
                                                   : 0;
        const std::u32string cp =
            len == 0 || i + len > s.size() ? std::u32string() : toU32(s.substr(i, len));
        if (cp.size() != 1 || (cp[0] == 0xFFFD && s.substr(i, len) != "\xEF\xBF\xBD")) {
            std::snprintf(hex, sizeof hex, "<0x%02X>", b);
            out.emplace_back(hex);
            ++i;
            continue;
        }
        if (isControl(cp[0])) {
            std::snprintf(hex, sizeof hex, "<U+%04X>", static_cast<unsigned>(cp[0]));
            out.emplace_back(hex);
        } else {
            out.emplace_back(s.substr(i, len));
        }
        i += len;
    }
    return out;
}
} // namespace

std::string printable(std::string_view value, size_t max) {
    const std::vector<std::string> p = pieces(value);
    std::string out;
    if (p.size() <= max || max < 2) {
        for (const std::string& s : p)
            out += s;
        return out;
    }
    // Two thirds from the beginning, the rest from the end, one place for the ellipsis.
    const size_t head = (max - 1) * 2 / 3, tail = max - 1 - head;
    for (size_t i = 0; i < head; ++i)
        out += p[i];
    out += kEllipsis;
    for (size_t i = p.size() - tail; i < p.size(); ++i)
        out += p[i];
    return out;
}

std::string readableMessage(std::string_view text) {
    std::string out;
    for (size_t start = 0;;) {
        const size_t lf = text.find('\n', start);
        out += printable(text.substr(start, lf - start), kShownLineLength);
        if (lf == std::string_view::npos) break;
        out += '\n';
        start = lf + 1;
    }
    return out;
}

} // namespace tarnel
