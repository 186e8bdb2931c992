/*
 * Maps unit symbols to their shown abbreviations and back, read from name=value lines, and
 * re-prints a quantity text in either form: the text is parsed with ParseField, each unit symbol
 * goes through AbbrevOf or UnabbrevOf, and DimRecText prints the record again.
 */
#include "core/notation/abbreviations.h"

#include "core/notation/tokenizer.h"
#include "core/text/textfile.h"

namespace tarnel {

// Lines are cut at the first '=' with nothing trimmed; of lines sharing a value, UnabbrevOf gives
// the first one's name.
AbbrevList AbbrevList::fromLines(const std::vector<std::string>& lines) {
    AbbrevList l;
    for (const auto& line : lines) {
        size_t k = line.find('=');
        if (k == std::string::npos) continue;
        std::string name = line.substr(0, k), value = line.substr(k + 1);
        if (!isSingleNameToken(value)) continue;
        l.fToShown.emplace(name, value); // emplace keeps the first occurrence
        l.fToStored.emplace(value, name);
    }
    return l;
}

Result<AbbrevList> AbbrevList::fromFile(const std::string& path) {
    // A missing file gives an empty list, not a failure.
    if (!fileExists(path)) return AbbrevList();
    try {
        return fromLines(readTextLines(path));
    } catch (const std::exception& e) {
        // Without abbreviations the converter still works: the caller says why and goes on.
        return Result<AbbrevList>::failure(e.what());
    }
}

// The reference is into the map or to s itself, so it must not outlive s.
const std::string& AbbrevList::AbbrevOf(const std::string& s) const {
    auto it = fToShown.find(s);
    return it == fToShown.end() ? s : it->second;
}

const std::string& AbbrevList::UnabbrevOf(const std::string& s) const {
    auto it = fToStored.find(s);
    return it == fToStored.end() ? s : it->second;
}

namespace {
/// The field re-printed with each symbol mapped by `map`; refused as the field is.
template <class Map>
Result<std::string> mappedField(const std::string& t, int prec, const Map& map) {
    Result<TDimRec> read = ParseField(t);
    // A refused record is still read: its units are empty, so nothing is mapped.
    TDimRec& r = read.value();
    for (auto& u : r.units)
        u.UnitStr = map(u.UnitStr);
    std::string text = DimRecText(r, prec);
    if (!read.ok()) return Result<std::string>::failure(read.message(), std::move(text));
    return text;
}
} // namespace

Result<std::string> DisplayField(const std::string& t, const AbbrevList& abbr, int prec) {
    return mappedField(t, prec, [&](const std::string& s) { return abbr.AbbrevOf(s); });
}

Result<std::string> StoreField(const std::string& t, const AbbrevList& abbr, int prec) {
    return mappedField(t, prec, [&](const std::string& s) { return abbr.UnabbrevOf(s); });
}

} // namespace tarnel
