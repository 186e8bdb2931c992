/*
 * Holds one quantity (a value, its typed text and a list of dimensions) over the unit database it
 * inherits. Setting the field reads the bracketed unit part and appends one dimension per entry
 * through InsertUnit. Any refusal empties the dimensions and the value text, sets the value to NaN
 * and leaves the field disabled. Field and unitPart rebuild the text from the dimensions through
 * eachEntry, so the printed units always follow fDims. Conversions either rewrite the whole field
 * for a single unit (convertSingle) or move each dimension to another unit in place (Convert2Dim
 * through TDim::setUnitIdx, which rescales the shared value unless ValFix is set).
 */
#include "core/engine/tconvert.h"

#include "core/text/em.h"
#include "core/text/strutil.h"
#include "core/text/textfile.h"

#include <cmath>
#include <limits>

namespace tarnel {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Zero counts as positive. This sign turns a dimension's degree into the +1 or -1 that a
// supplementary unit carries.
int sign(int d) {
    return d < 0 ? -1 : 1;
}
} // namespace

// Only the address is kept, so the parser must outlive the engine.
TConvert::TConvert(TParser& parser) : fParser(&parser) {}

TConvert::TConvert(TParser& parser, const std::string& filename) : TConvert(parser) {
    (void)LoadFromFile(filename);
}

void TConvert::Clear() {
    // Dimensions refer to the categories: they go first.
    fDims.clear();
    TCats::Clear();
}

// For "12.5 [m/s]" the value text is "12.5", which is everything before '[' with spaces trimmed.
// When UnitsOfField reports no unit part, the call succeeds with no dimensions and the field stays
// disabled.
Result<> TConvert::setField(const std::string& v) {
    fEnabled = false;
    fDims.clear();
    const size_t k = v.find('[');
    fValStr = trim(k == std::string::npos ? v : v.substr(0, k));
    fValue = ValueOfField(v);
    std::string units = v;
    if (!UnitsOfField(units)) return {};
    return insertUnits(units);
}

Result<> TConvert::setField(const TDimRec& r, const std::string& text) {
    // A unit part that did not read goes the long way, which says why.
    if (r.units.empty() && !trimView(r.UnitsStr).empty()) return setField(text);
    fEnabled = false;
    fDims.clear();
    fValStr = r.ValuStr;
    fValue = r.Valu;
    // Without a bracket there is no unit part: success, no dimensions, and fEnabled stays false.
    if (text.find('[') == std::string::npos) return {};
    return insertEntries(r.units);
}

Result<> TConvert::setFieldParts(std::string valueText, const std::string& units) {
    // The same as writing valueText + " [" + units + "]" for a units text without brackets;
    // the caller sets the value.
    if (units.find_first_of("[]") != std::string::npos)
        return setField(valueText + " [" + units + "]");
    fEnabled = false;
    fDims.clear();
    fValStr = std::move(valueText);
    return insertUnits(units);
}

Result<> TConvert::insertUnits(const std::string& units) {
    UnitEntries list;
    std::string why;
    if (!ParseUnits(units, list, &why)) return Result<>::failure(why);
    return insertEntries(list);
}

// Stops at the first refused entry. The dimensions inserted before it are dropped along with the
// value, so a partial unit list never survives.
Result<> TConvert::insertEntries(const UnitEntries& list) {
    Result<> r;
    for (const TUnitRec& e : list) {
        r = InsertUnit(kAppend, e);
        if (!r.ok()) break;
    }
    fEnabled = r.ok();
    if (!fEnabled) {
        fDims.clear();
        fValStr.clear();
        fValue = kNaN;
    }
    return r;
}

std::string TConvert::Field() const {
    std::string out;
    // The typed text wins over the number. With ValFix set, a NaN value prints nothing, giving "
    // [m]".
    if (!fValStr.empty())
        out = fValStr;
    else if (!(std::isnan(fValue) && ValFix))
        out = FormatNum(fValue, fPrec);
    out += " [";
    out += unitPart();
    out += ']';
    return out;
}

std::string TConvert::unitPart() const {
    return UnitListText(unitEntries());
}

// Each dimension yields one (symbol, degree) pair. An unknown symbol keeps its degree as written.
// A unit from a supplementary category prints with degree +1 or -1, because a litre on a length of
// degree 3 already stands for that degree. A missing unit prints an empty symbol.
template <class F> void TConvert::eachEntry(F&& f) const {
    static const std::string kNone;
    for (const auto& d : fDims) {
        if (d->Kind() == TCatKind::ckUnknown) {
            f(d->UnknownUnit, d->fDegree);
        } else if (d->IsInSupCat()) {
            TUnit* u = d->UnitAt(d->fUnitIdx);
            if (!u) throw EM("56");
            f(u->Symbol(), sign(d->fDegree));
        } else {
            TUnit* u = d->UnitAt(d->fUnitIdx);
            f(u ? u->Symbol() : kNone, d->fDegree);
        }
    }
}

UnitEntries TConvert::unitEntries() const {
    UnitEntries list;
    list.reserve(fDims.size());
    eachEntry([&](const std::string& symbol, int32_t degree) { list.push_back({symbol, degree}); });
    return list;
}

bool TConvert::hasUnits(const UnitEntries& want) const {
    // Every dimension is visited, as unitEntries would, even after a difference.
    size_t k = 0;
    bool same = true;
    // Degree-0 entries print nothing, so they are skipped. For want {m,1},{s,-1}, the dimensions
    // m^1 and s^-1 match, but m^1 alone fails the final count.
    eachEntry([&](const std::string& symbol, int32_t degree) {
        if (degree == 0) return;
        same = same && k < want.size() && want[k].UnitDeg == degree && want[k].UnitStr == symbol;
        ++k;
    });
    return same && k == want.size();
}

Result<> TConvert::InsertUnit(int idx, const TUnitRec& ur) {
    // Clamps the position into [0, DimCount]; kAppend (999) lands past every dimension.
    const int pos = idx < 0 ? 0 : idx > DimCount() ? DimCount() : idx;
    int ci = -1, ui = -1;
    auto at = [&](int p, std::unique_ptr<TDim> d) {
        fDims.insert(fDims.begin() + p, std::move(d));
    };
    // A symbol the database does not know is kept as a dimension of its own rather than refused.
    if (!WhereIsUnit(ur.UnitStr, ci, ui)) {
        auto d = std::make_unique<TDim>();
        d->UnknownUnit = ur.UnitStr;
        d->fDegree = ur.UnitDeg;
        at(pos, std::move(d));
        return {};
    }
    TCat* c = Items(ci);
    if (c->IsRule() && ur.UnitDeg != 1) {
        return Result<>::failure("Category with rule-based units cannot have exponent");
    }
    // Widening to 64 bits keeps llabs defined for the most negative int.
    const int64_t absDeg = std::llabs(static_cast<int64_t>(ur.UnitDeg));
    if (c->Kind() == TCatKind::ckSup && absDeg >= 2) {
        return Result<>::failure("Unit from supplemental categories cannot have exponent.");
    }
    // Only dimensions before pos are compared; with kAppend that is every existing one. A root
    // category collides with its own index, a supplementary one with a dimension on its base
    // category.
    for (int k = 0; k < pos; ++k) {
        const TDim* d = fDims[static_cast<size_t>(k)].get();
        if (d->Kind() == TCatKind::ckUnknown) continue;
        bool collides = false;
        if (c->Kind() == TCatKind::ckRoot) collides = d->fCatIdx == ci;
        if (c->Kind() == TCatKind::ckSup) {
            if (!c->SupBase) throw EM("357");
            collides = c->SupBase == Items(d->fCatIdx);
        }
        if (collides) {
            return Result<>::failure("Duplicated units categories - " + c->Name() + " / " +
                                     Items(d->fCatIdx)->Name());
        }
    }
    switch (c->Kind()) {
    case TCatKind::ckRoot: {
        auto d = std::make_unique<TDim>(c);
        d->ParentCnv = this;
        d->fUnitIdx = ui;
        d->fCatIdx = ci;
        d->setDegree(ur.UnitDeg);
        at(pos, std::move(d));
        return {};
    }
    case TCatKind::ckSup: {
        TCat* r = c->SupBase;
        if (!r) throw EM("357");
        if (r->Kind() != TCatKind::ckRoot) throw EM("358");
        auto d = std::make_unique<TDim>(r);
        d->ParentCnv = this;
        d->fCatIdx = IndexOf(r);
        // A litre (SupDegree 3) entered with degree -1 becomes a length dimension of degree -3.
        d->setDegree(std::abs(c->SupDegree) * sign(ur.UnitDeg));
        d->SupCat = c; // the unit came from this category, whichever else has that degree
        // Indexes past the base's own units address the supplementary category, as TDim::UnitAt
        // reads them.
        d->fUnitIdx = r->Units.Count() + ui;
        at(pos, std::move(d));
        return {};
    }
    case TCatKind::ckComp:
        at(pos, std::make_unique<TDim>());
        return {};
    default: {
        // A category of unknown kind cannot convert: keep the symbol as written.
        auto d = std::make_unique<TDim>();
        d->UnknownUnit = ur.UnitStr;
        d->fDegree = ur.UnitDeg;
        at(pos, std::move(d));
        return {};
    }
    }
}

void TConvert::Convert2SI() {
    for (auto& d : fDims)
        d->Convert2SI();
}

Result<bool> TConvert::Convert2AnyUnit(const std::string& target) {
    return Convert2AnyUnit(unitPart(), target);
}

Result<bool> TConvert::Convert2AnyUnit(const std::string& source, const std::string& target) {
    int cs, us, ct, ut;
    // An unknown source or target reports "not converted" rather than a failure.
    if (!WhereIsUnit(source, cs, us) || !WhereIsUnit(target, ct, ut)) return false;
    return Convert2AnyUnit(cs, us, ct, ut, target);
}

Result<bool> TConvert::Convert2AnyUnit(double value, int cs, int us, int ct, int ut,
                                       const std::string& target) {
    fValue = value;
    return Convert2AnyUnit(cs, us, ct, ut, target);
}

Result<bool> TConvert::Convert2AnyUnit(double value, int cs, int us, int ct, int ut,
                                       const UnitEntries& target) {
    fValue = value;
    return convertSingle(cs, us, ct, ut, nullptr, &target);
}

Result<bool> TConvert::Convert2AnyUnit(int cs, int us, int ct, int ut, const std::string& target) {
    return convertSingle(cs, us, ct, ut, &target, nullptr);
}

Result<bool> TConvert::convertSingle(int cs, int us, int ct, int ut, const std::string* target,
                                     const UnitEntries* entries) {
    if (cs != ct) throw EM("Categories don't match.");
    // The same unit converts trivially, and the field is left untouched.
    if (us == ut) return true;
    TUnit* src = Items(cs)->Units.Items(us);
    TUnit* trg = Items(ct)->Units.Items(ut);
    if (src->Kind() == TUnitKind::ukUnknown || trg->Kind() == TUnitKind::ukUnknown) return false;
    // Both units are taken at degree 1, going from unit to unit without a core-unit value in
    // between.
    const double v = rescale(*src, 1, *trg, 1, fValue);
    // Field := the formatted value and the target, then the full value (not the text's).
    Result<> field;
    if (target) {
        field = setFieldParts(FormatNum(v, fPrec), *target);
    } else {
        fEnabled = false;
        fDims.clear();
        fValStr = FormatNum(v, fPrec);
        field = insertEntries(*entries);
    }
    fValue = v;
    // The failure carries true: the value was converted even though the target unit part was
    // refused.
    if (!field.ok()) return Result<bool>::failure(field.message(), true);
    return true;
}

Result<bool> TConvert::Convert2Dim(const std::string& target, bool errMsg) {
    UnitEntries list;
    std::string why;
    if (!ParseUnits(target, list, &why)) return Result<bool>::failure(why, false);
    return Convert2Dim(list, errMsg);
}

bool TConvert::Convert2Dim(const UnitEntries& list, bool errMsg) {
    // The target must list exactly one entry per dimension, matched by position.
    if (static_cast<int>(list.size()) != DimCount()) {
        if (errMsg) throw EM("Different number of units.");
        return false;
    }
    for (int k = 0; k < DimCount(); ++k) {
        const TUnitRec& e = list[static_cast<size_t>(k)];
        TDim* d = Dims(k);
        // An unknown dimension keeps its written symbol, whatever the target says there.
        if (d->Kind() == TCatKind::ckUnknown) continue;
        int j = -1;
        // The symbol is looked up first among the supplementary units, offset by the base's own
        // count. Otherwise "symbol^|degree|" is tried, for example "m^3" for a volume. If that
        // names the supplementary category's SI unit, the base's core unit is used. Failing both,
        // a base unit is accepted when the degrees agree.
        if (d->IsInSupCat()) {
            const int n = d->OwnCount();
            j = d->SupCat->Units.IndexOfSymbol(e.UnitStr);
            if (j >= 0) {
                j += n;
            } else {
                const std::string pow =
                    e.UnitStr + "^" + std::to_string(std::llabs(static_cast<int64_t>(d->fDegree)));
                const int p = d->SupCat->Units.IndexOfSymbol(pow);
                if (p >= 0)
                    j = p == d->SupCat->Units.IndexOfSI() ? d->Cat()->Units.IndexOfSI() : n + p;
                else if (e.UnitDeg == d->fDegree)
                    j = d->Cat()->Units.IndexOfSymbol(e.UnitStr);
            }
        } else {
            j = d->Cat()->Units.IndexOfSymbol(e.UnitStr);
        }
        // Dimensions before this one have already moved to their new units and stay there.
        if (j < 0) {
            if (errMsg) throw EM("Unknown unit - " + e.UnitStr);
            return false;
        }
        // setUnitIdx rescales the shared value unless ValFix is set.
        d->setUnitIdx(j);
    }
    return true;
}

} // namespace tarnel
