#pragma once
// The one conversion every front end uses: the headless converter, the host operations
// and every view. A quantity and a target unit part go in; one result comes out, either
// the converted value (as a full double and as its text) or a refusal with its message.
// What a number is, and whether it is a result at all, is decided here and nowhere else:
// a view may choose which units it asks for, never how they convert.

#include "core/engine/tconvert.h"
#include "core/notation/typedtext.h"

#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarnel {

struct ConversionResult {
    bool ok = false;
    double value = std::numeric_limits<double>::quiet_NaN(); // the result, full precision
    std::string text;                                        // the resulting quantity text when ok
    std::string error;                                       // the refusal otherwise
    std::string note;        // how a result was made, when that is worth saying
    std::string hint;        // what to do instead, with some refusals
    std::string unknownUnit; // the unit a refusal names as unknown, for finding it

    /// The refusal on one line: the error, its hint in brackets when there is one.
    std::string refusal() const { return hint.empty() ? error : error + " (" + hint + ")"; }
};

/// A quantity in its dimensions' SI core units, a compound core unit (m/s) spelled out
/// as its symbols so that the record prints and reads back as the same quantity.
struct SIQuantity {
    bool ok = false;
    TDimRec record;
    std::string error;
    std::string unknownUnit; // as in ConversionResult
};

class ConversionService {
  public:
    /// `engine` is the service's own: no view may write its field meanwhile.
    explicit ConversionService(TConvert& engine) : fEng(engine) {}

    /// Typed spellings (degC, Nm) the typed texts may use; the map must outlive this.
    void setSpellings(const SpellingMap* spellings) { fSpellings = spellings; }
    /// The reader of text a person typed, over the loaded units and spellings.
    TypedText typed() const;
    /// A typed quantity in stored form, as every conversion here reads it. A sum of
    /// quantities of one kind ("5 [ft] 10 [in]", "1 [h] 30 [min]") becomes one quantity
    /// in the first one's unit part, its value a full double; rule units and quantities
    /// of different kinds are refused.
    TypedReading typedQuantity(std::string_view text) const;

    /// QUANTITY to TARGET (a unit part, with or without brackets), both as typed.
    ConversionResult convert(std::string_view quantity, std::string_view target);
    /// A stored quantity, already read into `q` from `quantity`, to a stored unit part.
    ConversionResult convertStored(const std::string& quantity, const TDimRec& q,
                                   const std::string& target);
    /// The stored quantity in its SI core units (see SIQuantity).
    SIQuantity inSI(const std::string& quantity, const TDimRec& q);
    /// A quantity a view computed in SI terms (the same value in other base units) as a
    /// result; refused when its value is no number.
    ConversionResult asResult(const TDimRec& r) const;
    /// The quantity (as typed) in SI base units.
    ConversionResult base(const std::string& quantity);
    /// A single-unit quantity in every unit of its category, in category order.
    std::vector<ConversionResult> all(const std::string& quantity);
    /// One batch line "QUANTITY<TAB>TARGET": the converted text or "error: MESSAGE".
    ConversionResult batchLine(const std::string& line);

    /// The refusal of a temperature scale value below 0 K; "" when there is none.
    std::string belowAbsoluteZero(int ci, int ui, double value, const std::string& quantity) const;
    int Prec() const { return fEng.Prec(); }

  private:
    ConversionResult convertLoaded(const std::string& quantity, const TDimRec& q,
                                   const std::string& trg);
    ConversionResult throughSI(const TDimRec& quantity, const UnitEntries& target,
                               const std::string& targetError);
    SIQuantity inBaseSymbols(const TDimRec& q) const;
    TypedReading sum(const std::vector<TypedReading>& terms) const;
    /// A result whose value the reader computed, printed at the precision as every
    /// converted value is (only a number the user typed comes back as typed).
    void atPrecision(ConversionResult& r) const;
    /// A result when v is a number, else the refusal of an overflow.
    ConversionResult made(double v, std::string text) const;
    /// The engine's field as its text, when its units are exactly `target`'s.
    std::string fieldText(const std::string& unitText) const;

    /// A stored quantity as a record, its unit part read through unitPartEntries.
    TDimRec storedField(const std::string& text);
    /// A stored unit part read into entries, with its printed form.
    struct UnitPartEntries {
        bool reads = false;
        UnitEntries entries;
        std::string why;  // why it does not read
        std::string text; // the entries as printed
    };
    /// The entries of a stored unit part: reading depends on the text alone, so each
    /// unit part is read once however many conversions use it.
    const UnitPartEntries& unitPartEntries(const std::string& target);

    TConvert& fEng;
    const SpellingMap* fSpellings = nullptr;
    std::unordered_map<std::string, UnitPartEntries> fUnitParts;
};

} // namespace tarnel
