/*
 * Builds sorted key tables over the enabled units of the loaded data and answers completion
 * lookups against them. build keeps one Entry per distinct symbol, then derives four key lists
 * (symbols, spelling names, folded symbols and the word starts of folded names), each sorted so
 * that a prefix search is a lower_bound followed by a forward walk. token finds the name under the
 * caret from the text alone, and matches runs rank over the lists in a fixed priority, each pass
 * filling only the room earlier passes left. Keys are string_views into fEntries and
 * fSpellingNames, so those vectors must not change once the keys exist.
 */
#include "core/views/unitcompleter.h"

#include "core/text/searchfold.h"

#include <algorithm>
#include <cctype>
#include <tuple>
#include <unordered_map>

namespace tarnel {

namespace {
// Bytes of 0x80 and above count as word characters, so the bytes of a UTF-8 letter never make a
// word start of their own.
bool wordChar(char c) {
    return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c));
}
// Where a name ends after the caret: the next separator of the unit notation.
bool endsName(char c) {
    return std::string_view("[]./^*() ").find(c) != std::string_view::npos;
}
} // namespace

void UnitCompleter::build(const TCats& db, TypedForm typedForm, const SpellingMap* spellings) {
    fTypedForm = std::move(typedForm);
    fEntries.clear();
    fSpellingNames.clear();
    std::unordered_map<std::string, uint32_t> bySymbol;
    for (int c = 0; c < db.Count(); ++c)
        for (const TUnit* u : db.Items(c)->Units.items()) {
            // The first enabled unit with a given symbol wins; a later one with the same symbol,
            // in any category, is skipped.
            if (!u->Enabled() || u->Symbol().empty() || bySymbol.count(u->Symbol())) continue;
            bySymbol.emplace(u->Symbol(), static_cast<uint32_t>(fEntries.size()));
            fEntries.push_back(
                {u->FullName(), u->Symbol(), searchFold(u->Symbol()), searchFold(u->Name())});
        }
    // A spelling stands for one unit only when its stored text is that unit's symbol.
    std::vector<std::pair<size_t, uint32_t>> spelt;
    if (spellings)
        for (const auto& [name, stored] : *spellings) {
            auto it = bySymbol.find(stored);
            // A spelling is dropped when its stored text is no kept symbol, or when its own name
            // already is a symbol, which would offer one text for two units.
            if (it == bySymbol.end() || bySymbol.count(name)) continue;
            spelt.emplace_back(fSpellingNames.size(), it->second);
            fSpellingNames.push_back(name);
        }

    fSymbols.clear();
    fSpelt.clear();
    fFoldedSymbols.clear();
    fNameWords.clear();
    for (uint32_t i = 0; i < fEntries.size(); ++i) {
        const Entry& e = fEntries[i];
        fSymbols.push_back({e.symbol, i, static_cast<uint32_t>(e.symbol.size())});
        fFoldedSymbols.push_back({e.foldedSymbol, i, static_cast<uint32_t>(e.symbol.size())});
        const std::string_view name = e.foldedName;
        // One key per word start: the suffix from there to the end, carrying the whole name's
        // length; "cubic foot" gives "cubic foot" and "foot", both of length 10.
        for (size_t k = 0; k < name.size(); ++k)
            if (wordChar(name[k]) && (k == 0 || !wordChar(name[k - 1])))
                fNameWords.push_back({name.substr(k), i, static_cast<uint32_t>(name.size())});
    }
    // Spelling keys are made only after fSpellingNames stops growing, because a view taken during
    // its push_back loop could dangle after a reallocation.
    for (const auto& [name, entry] : spelt) {
        const std::string& n = fSpellingNames[name];
        fSpelt.push_back({n, entry, static_cast<uint32_t>(n.size())});
    }
    for (std::vector<Key>* keys : {&fSymbols, &fSpelt, &fFoldedSymbols, &fNameWords})
        std::sort(keys->begin(), keys->end(), [](const Key& a, const Key& b) {
            // Text first matches rank's lower_bound; among equal texts the shorter key, then the
            // earlier entry, comes first.
            return std::tie(a.text, a.length, a.entry) < std::tie(b.text, b.length, b.entry);
        });
}

// An unclosed "[" before the caret starts the name after it; with no brackets at all only a unit
// part completes, from the text's start; otherwise the token is empty. For "5 [km/h" with the
// caret at the end: from 3, "/" at 5, so start 6, length 1, text "h".
CompletionToken UnitCompleter::token(std::string_view text, size_t caret, Text kind) {
    caret = std::min(caret, text.size());
    const std::string_view before = text.substr(0, caret);
    const size_t open = before.rfind('['), close = before.rfind(']');
    size_t from = 0;
    if (open != std::string_view::npos && (close == std::string_view::npos || close < open))
        from = open + 1;
    else if (kind != Text::UnitPart || open != std::string_view::npos ||
             close != std::string_view::npos)
        return {caret, 0, {}};
    const size_t sep = before.find_last_of("./");
    // The separator counts only when it lies after the bracket, since find_last_of also searches
    // the text before it.
    size_t start = sep != std::string_view::npos && sep + 1 > from ? sep + 1 : from;
    while (start < caret && text[start] == ' ')
        ++start;
    // The end runs past the caret to the next separator, so length covers the whole name to
    // replace while text holds only the typed part.
    size_t end = caret;
    while (end < text.size() && !endsName(text[end]))
        ++end;
    return {start, end - start, std::string(text.substr(start, caret - start))};
}

// Adds to `out` the best entries (shorter keys first, then in data order) whose key starts
// with `prefix` (or is it), leaving out those already there, until `out` holds `max`.
void UnitCompleter::rank(const std::vector<Key>& keys, std::string_view prefix, bool exactOnly,
                         std::vector<uint32_t>& out, size_t max) const {
    // An empty prefix, such as a missing stored form, adds nothing.
    if (out.size() >= max || prefix.empty()) return;
    const size_t room = max - out.size();
    auto it = std::lower_bound(keys.begin(), keys.end(), prefix,
                               [](const Key& k, std::string_view p) { return k.text < p; });
    // A bounded max-heap of (length, entry): a range of thousands keeps only `room`.
    std::vector<std::pair<uint32_t, uint32_t>> best;
    const auto taken = [&](uint32_t entry) {
        if (std::find(out.begin(), out.end(), entry) != out.end()) return true;
        for (const auto& b : best)
            if (b.second == entry) return true;
        return false;
    };
    for (; it != keys.end() && it->text.substr(0, prefix.size()) == prefix; ++it) {
        // Exact texts sort before longer ones sharing them as a prefix, so the first longer key
        // ends the exact run.
        if (exactOnly && it->text.size() != prefix.size()) break;
        const std::pair<uint32_t, uint32_t> c{it->length, it->entry};
        // The heap front is the worst kept pair (longest, then latest entry); once full, a
        // candidate no better than it is dropped before the linear duplicate check.
        if (best.size() == room && !(c < best.front())) continue;
        if (taken(c.second)) continue;
        if (best.size() == room) {
            std::pop_heap(best.begin(), best.end());
            best.pop_back();
        }
        best.push_back(c);
        std::push_heap(best.begin(), best.end());
    }
    // sort_heap leaves the pairs ascending, so shorter keys come out first and ties keep data
    // order.
    std::sort_heap(best.begin(), best.end());
    for (const auto& b : best)
        out.push_back(b.second);
}

// Passes run from exact symbols to folded name words; an entry already picked is skipped, so each
// unit appears once, at its best rank.
std::vector<Completion> UnitCompleter::matches(std::string_view typed, size_t max) const {
    if (typed.empty() || max == 0) return {};
    // The stored form of what is typed ("u" for "µ", "um" for "micron"), when it is
    // another single name.
    std::string stored = fTypedForm ? fTypedForm(typed) : std::string();
    // The stored form is used only when it differs from the typed text and is a single name, with
    // none of ". / ^ *" or a space.
    if (stored == typed || stored.find_first_of("./^* ") != std::string::npos) stored.clear();
    const std::string folded = searchFold(typed);
    std::vector<uint32_t> picked;
    rank(fSymbols, typed, true, picked, max);
    rank(fSymbols, stored, true, picked, max);
    rank(fSymbols, typed, false, picked, max);
    rank(fSymbols, stored, false, picked, max);
    rank(fSpelt, typed, false, picked, max);
    rank(fFoldedSymbols, folded, false, picked, max);
    rank(fNameWords, folded, false, picked, max);
    std::vector<Completion> out;
    out.reserve(picked.size());
    for (uint32_t i : picked)
        out.push_back({fEntries[i].label, fEntries[i].symbol});
    return out;
}

} // namespace tarnel
