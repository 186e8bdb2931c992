/*
 * Reads name=unit-text lines into a map from a plain typed name to the canonical unit text it
 * stands for, keeping only values that ParseUnits accepts and that print and read back to the same
 * entries.
 */
#include "core/notation/spellings.h"

#include "core/notation/notation.h"
#include "core/text/namevaluelist.h"
#include "core/text/textfile.h"

namespace tarnel {

namespace {
bool plainName(const std::string& s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              c == '_'))
            return false;
    return true;
}
} // namespace

SpellingMap loadSpellings(const std::string& path) {
    if (!fileExists(path)) return {};
    NameValueList list;
    list.loadFromFile(path);
    return readSpellings(list.lines());
}

SpellingMap readSpellings(const std::vector<std::string>& lines) {
    SpellingMap out;
    for (const std::string& line : lines) {
        if (line.find('=') == std::string::npos) continue;
        const std::string name = NameValueList::nameOf(line), value = NameValueList::valueOf(line);
        UnitEntries entries;
        // A value of "1" parses to no entries and is dropped too.
        if (!plainName(name) || value.empty() || !ParseUnits(value, entries) || entries.empty())
            continue;
        // The stored text must read back as itself: "m^2.e3a" prints a degree that a
        // symbol starting with e and a digit would extend ("2.e3") when read again.
        std::string text = UnitListText(entries);
        UnitEntries again;
        if (!ParseUnits(text, again) || again != entries) continue;
        // The canonical print is what is stored, so "N*m" is kept as "N.m"; emplace keeps the
        // first line of a repeated name.
        out.emplace(name, std::move(text));
    }
    return out;
}

std::string spellingsFileFor(const std::string& unitFile) {
    const size_t slash = unitFile.rfind('/');
    // A path without '/' gives the bare file name.
    return (slash == std::string::npos ? std::string() : unitFile.substr(0, slash + 1)) +
           "spellings.lst";
}

} // namespace tarnel
