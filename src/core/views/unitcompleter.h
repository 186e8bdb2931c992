#pragma once
// Completion of a unit name as it is typed: which name the caret is in (after the last
// "[", "." or "/"), and the units it may become, best first. Built once per loaded unit
// data; a lookup walks sorted keys only, so it stays cheap on every keystroke.

#include "core/notation/typedtext.h"
#include "core/unitdata/tcats.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

/// The name being typed: its place in the text (bytes) and what is typed of it.
struct CompletionToken {
    size_t start = 0;  // where the name starts
    size_t length = 0; // the whole name, through its end after the caret
    std::string text;  // from start to the caret; "" when the caret is in no unit name
};

/// One offer: the unit's name and symbol for the list, the symbol for the text.
struct Completion {
    std::string label;  // "tablespoon (US) [tbsp]"
    std::string symbol; // "tbsp"
    bool operator==(const Completion& o) const { return label == o.label && symbol == o.symbol; }
};

class UnitCompleter {
  public:
    UnitCompleter() = default;
    // The keys point into the entries.
    UnitCompleter(const UnitCompleter&) = delete;
    UnitCompleter& operator=(const UnitCompleter&) = delete;

    /// The stored form of a typed unit name ("um" for "µm", "°C" for "degC"), "" when
    /// it has none; the session's is searchSpelling (categorybrowser.h).
    using TypedForm = std::function<std::string(std::string_view)>;
    /// A quantity ("5 [ft]") completes only inside its brackets; a unit part ("km/h")
    /// everywhere.
    enum class Text { Quantity, UnitPart };

    /// Reads the enabled units of the loaded data; a symbol met again is left out. The
    /// spellings' names are offered as their units.
    void build(const TCats& db, TypedForm typedForm = {}, const SpellingMap* spellings = nullptr);
    /// Units offered (one per symbol).
    size_t size() const { return fEntries.size(); }

    /// The name the caret (a byte offset) stands in or after.
    static CompletionToken token(std::string_view text, size_t caret, Text kind = Text::Quantity);

    /// At most `max` units for a typed name, each symbol once: a symbol exactly as typed
    /// (or as its stored form), symbols and then spellings starting with it with case as
    /// typed, symbols without case, then names with a word starting with it (case and
    /// accents ignored). Shorter keys first within each. None for an empty name.
    std::vector<Completion> matches(std::string_view typed, size_t max) const;

  private:
    struct Entry {
        std::string label, symbol, foldedSymbol, foldedName;
    };
    /// A key to look a unit up by: a suffix of one of its texts, or a spelling.
    struct Key {
        std::string_view text;
        uint32_t entry;
        uint32_t length; // of the whole key, for "shorter first"
    };
    void rank(const std::vector<Key>& keys, std::string_view prefix, bool exactOnly,
              std::vector<uint32_t>& out, size_t max) const;

    std::vector<Entry> fEntries;
    std::vector<std::string> fSpellingNames;
    std::vector<Key> fSymbols;       // by symbol
    std::vector<Key> fSpelt;         // by spelling name
    std::vector<Key> fFoldedSymbols; // by folded symbol
    std::vector<Key> fNameWords;     // by each word start of the folded name
    TypedForm fTypedForm;
};

} // namespace tarnel
