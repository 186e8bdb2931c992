#pragma once
// The conversion engine: one quantity (a shared value and a list of dimensions) over a
// complete unit database. With ValFix set the value stays as typed while units change;
// cleared, the value follows every unit change.

#include "core/engine/tdim.h"
#include "core/text/result.h"
#include "core/unitdata/tcats.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnel {

class TParser;

class TConvert : public TCats {
  public:
    /// The engine computes rule units through `parser`, which must outlive it. What the
    /// engine refuses comes back as the result of the call.
    explicit TConvert(TParser& parser);
    /// Loads the file as LoadFromFile does; a file that does not load leaves it empty.
    TConvert(TParser& parser, const std::string& filename);

    void Clear() override;

    double Value() const { return fValue; }
    /// Stored only with ValFix set.
    void setValue(double v) {
        if (ValFix) fValue = v;
    }
    std::string Field() const;
    /// The unit part that Field prints (without brackets).
    std::string unitPart() const;
    /// The same as entries (symbol and degree per dimension, as printed).
    UnitEntries unitEntries() const;
    /// Whether unitEntries without its degree-0 entries (which print nothing) is `want`.
    bool hasUnits(const UnitEntries& want) const;
    /// A refused unit part leaves the field without units, the refusal as the message.
    Result<> setField(const std::string& v);
    /// The same for a text already read into `r` (`text` is what it was read from).
    Result<> setField(const TDimRec& r, const std::string& text);
    bool Enabled() const { return fEnabled; }
    int DimCount() const { return static_cast<int>(fDims.size()); }
    TDim* Dims(int idx) const {
        return idx >= 0 && idx < DimCount() ? fDims[static_cast<size_t>(idx)].get() : nullptr;
    }

    /// The InsertUnit position past every dimension.
    static constexpr int kAppend = 999;
    /// Inserts the unit at idx (clamped; kAppend); refused with the reason.
    Result<> InsertUnit(int idx, const TUnitRec& ur);
    /// Every dimension to its core unit.
    void Convert2SI();
    /// A single-unit quantity to another unit of the same category (compound ones too).
    /// The value tells whether it converted; a target the field refuses is the message.
    Result<bool> Convert2AnyUnit(const std::string& target);
    /// The same from the unit `source` with the current value, whatever Field holds.
    Result<bool> Convert2AnyUnit(const std::string& source, const std::string& target);
    /// The same for units already looked up (category and unit indexes).
    Result<bool> Convert2AnyUnit(int cs, int us, int ct, int ut, const std::string& target);
    /// The same for `value` in the source unit.
    Result<bool> Convert2AnyUnit(double value, int cs, int us, int ct, int ut,
                                 const std::string& target);
    /// The same for a target read into entries already: as ParseUnits reads a target
    /// without brackets.
    Result<bool> Convert2AnyUnit(double value, int cs, int us, int ct, int ut,
                                 const UnitEntries& target);
    /// Every dimension to the unit at the same position of the target unit part; the
    /// value tells whether it converted, a target that does not read is the message.
    Result<bool> Convert2Dim(const std::string& target, bool errMsg);
    /// The same for a target unit part already read.
    bool Convert2Dim(const UnitEntries& target, bool errMsg);

    /// Significant digits of printed values.
    int Prec() const { return fPrec; }
    void setPrec(int p) { fPrec = p; }

    TParser& parser() const { return *fParser; }
    /// v in unit u (to the power `degree`) as a value in its category's core unit, and
    /// back. Rule units take no degree; a unit of unknown kind leaves v as it is.
    double toCore(const TUnit& u, double v, int degree = 1) const;
    double fromCore(const TUnit& u, double v, int degree = 1) const;
    /// v in unit `from` as a value in unit `to` of the same category, without passing
    /// through a core-unit value that may not be representable when both units scale.
    double rescale(const TUnit& from, int degFrom, const TUnit& to, int degTo, double v) const;
    /// A rule formula's value for v: NaN and infinities skip the evaluator and give NaN.
    double evalRule(const std::string& formula, double v) const;

    /// The value text as typed (printed instead of the value while set).
    const std::string& ValStr() const { return fValStr; }
    /// Stored only with ValFix set, like the value it stands for.
    void setValStr(const std::string& s) {
        if (ValFix) fValStr = s;
    }
    bool ValFix = false;

  private:
    // Written only by conversions, so no caller can change the value or the units
    // without converting.
    double fValue = 0;
    std::string fValStr;
    friend class TDim;
    /// Calls f(symbol, degree) for each dimension as unitEntries lists it.
    template <class F> void eachEntry(F&& f) const;
    Result<> setFieldParts(std::string valueText, const std::string& units);
    /// Convert2AnyUnit with the target as text or as entries (one of them set).
    Result<bool> convertSingle(int cs, int us, int ct, int ut, const std::string* target,
                               const UnitEntries* entries);
    Result<> insertUnits(const std::string& units);
    Result<> insertEntries(const UnitEntries& list);

    TParser* fParser;
    std::vector<std::unique_ptr<TDim>> fDims;
    bool fEnabled = false;
    int fPrec = 7;
};

} // namespace tarnel
