/*
 * Turns editor text into file bytes. It picks Windows-1252 when every code point maps into it, and
 * otherwise UTF-8 with a byte-order mark. It rewrites or adds the XML declaration so it names that
 * encoding, and ends every line with CR LF.
 */
#include "core/views/unitsfilebytes.h"

#include "core/text/codec.h"
#include "core/text/strutil.h"
#include "core/text/textfile.h"

#include <regex>

namespace tarnel {

namespace {
/// The text with its XML declaration naming `encoding`.
std::string declared(const std::string& text, const std::string& encoding) {
    const std::string pseudo = "encoding=\"" + encoding + "\"";
    // A declaration stands at the very start; blanks before one are dropped.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const size_t start = text.find_first_not_of(" \t\r\n");
    // The text counts as a declaration only when "<?xml" is followed by a blank, so
    // "<?xml-stylesheet" is not taken for one.
    const bool opens = start != std::string::npos && text.compare(start, 5, "<?xml") == 0 &&
                       start + 5 < text.size() && blank(text[start + 5]);
    const size_t close = opens ? text.find("?>", start) : std::string::npos;
    // When a declaration is prepended, any leading blanks of the text stay after it.
    if (close == std::string::npos) return "<?xml version=\"1.0\" " + pseudo + "?>\r\n" + text;
    std::string d = text.substr(start, close + 2 - start);
    static const std::regex enc(R"(encoding[ \t\r\n]*=[ \t\r\n]*("[^"]*"|'[^']*'))");
    static const std::regex version(R"(version[ \t\r\n]*=[ \t\r\n]*("[^"]*"|'[^']*'))");
    std::smatch e;
    // An existing encoding is replaced and a missing one goes after the version. A declaration
    // with neither gets both right after "<?xml".
    if (std::regex_search(d, e, enc)) {
        d.replace(e.position(0), e.length(0), pseudo);
    } else if (std::regex_search(d, e, version)) {
        d.insert(e.position(0) + e.length(0), " " + pseudo); // the encoding follows the version
    } else {
        d.insert(5, " version=\"1.0\" " + pseudo);
    }
    return d + text.substr(close + 2);
}

bool fitsCp1252(const std::string& text) {
    for (char32_t c : toU32(text))
        if (unicodeToCp1252(c) < 0) return false;
    return true;
}
} // namespace

std::string unitsFileBytes(const std::string& text) {
    const bool cp1252 = fitsCp1252(text);
    std::string out;
    // Each line that splitLines yields gets CR LF, the last one included.
    for (const auto& l : splitLines(declared(text, cp1252 ? "windows-1252" : "UTF-8")))
        out += l + "\r\n";
    return cp1252 ? encodeCp1252(out) : "\xEF\xBB\xBF" + out;
}

void saveUnitsFile(const std::string& text, const std::string& path) {
    writeFileAtomic(path, unitsFileBytes(text));
}

} // namespace tarnel
