/*
 * Reduces a list of unit entries to one SI factor and a map from base symbols to degrees, so that
 * two unit parts can be compared by kind, added up or recognised as reciprocals. reduceToSI walks
 * the entries, multiplies the factors, notes a rule unit and refuses entries it cannot reduce,
 * calling addCoreDegrees for each entry's root core unit. baseDegreesText prints such a map for
 * messages, and inverted negates it.
 */
#include "core/engine/sireduction.h"

#include <cmath>
#include <limits>

namespace tarnel {

namespace {

SIReduction refuse(std::string msg) {
    SIReduction r;
    r.error = std::move(msg);
    return r;
}

} // namespace

// A core unit without a base definition counts as a base symbol of its own. With one, each nonzero
// base component is scaled by `degree`: a definition of m and s⁻¹ at degree 2 adds m:2 and s:-2.
void addCoreDegrees(TUnit& core, int64_t degree, BaseDegrees& out) {
    const TBaseUnits b = core.In_base_units();
    if (!core.baseUnitsFound()) {
        out[core.Symbol()] += degree;
        return;
    }
    for (size_t i = 0; i < 7; ++i)
        if (b[i]) out[SIBaseSymbols[i]] += int64_t(b[i]) * degree;
    // rad, rad/s, sr: their base definition is a ratio, but their symbol tells the angle.
    UnitEntries parts;
    // A symbol that does not parse adds no angle parts, but the base degrees added above stay.
    if (!ParseUnits(core.Symbol(), parts)) return;
    for (const TUnitRec& p : parts)
        if (p.UnitStr == "rad" || p.UnitStr == "sr") out[p.UnitStr] += int64_t(p.UnitDeg) * degree;
}

SIReduction reduceToSI(const TCats& db, const UnitEntries& entries) {
    SIReduction r;
    for (const TUnitRec& e : entries) {
        int ci, ui;
        if (!db.WhereIsUnit(e.UnitStr, ci, ui)) {
            SIReduction unknown = refuse("Unknown unit - " + e.UnitStr);
            unknown.unknownUnit = e.UnitStr;
            return unknown;
        }
        TCat* cat = db.Items(ci);
        TUnit* unit = cat->Units.Items(ui);
        // Rule units are refused with an exponent or beside other entries, so a scale's offset is
        // never compounded.
        if (cat->IsRule()) {
            if (e.UnitDeg != 1)
                return refuse("Category with rule-based units cannot have exponent");
            if (entries.size() > 1)
                return refuse(cat->Name() + " has rule-based units and converts only alone - " +
                              e.UnitStr);
        }
        TCat* root = cat;
        int64_t degree = e.UnitDeg;
        // For a supplemental category the degrees count in its base's core unit, scaled by
        // SupDegree, while the factor below still uses the entry's own degree.
        if (cat->Kind() == TCatKind::ckSup) {
            if (std::llabs(degree) >= 2)
                return refuse("Unit from supplemental categories cannot have exponent.");
            root = cat->SupBase;
            if (!root) return refuse("Cannot convert unit - " + e.UnitStr);
            degree *= cat->SupDegree;
        } else if (cat->Kind() != TCatKind::ckRoot) {
            return refuse("A compound unit cannot stand inside a unit part - " + e.UnitStr);
        }
        TUnit* core = root->Units.Items(root->Units.IndexOfSI());
        if (!core) return refuse("Cannot convert unit - " + e.UnitStr);
        switch (unit->Kind()) {
        case TUnitKind::ukCore:
            break;
        case TUnitKind::ukFactor:
            // A factor unit of factor 1000 at degree 2 multiplies the factor by 1e6.
            r.factor *= std::pow(unit->Factor(), e.UnitDeg);
            break;
        case TUnitKind::ukRule:
            // The factor stays unchanged; callers refuse or handle the recorded rule unit.
            r.ruleUnit = unit->Symbol();
            break;
        case TUnitKind::ukUnknown:
            return refuse("Cannot convert unit - " + e.UnitStr);
        }
        addCoreDegrees(*core, degree, r.base);
    }
    // Dropping zero degrees lets m/m compare equal to an empty, dimensionless map.
    for (auto it = r.base.begin(); it != r.base.end();)
        it = it->second ? std::next(it) : r.base.erase(it);
    r.ok = true;
    return r;
}

// The seven SI base symbols come first in their fixed order, then the other symbols in map order;
// an empty printed list reads as "1".
std::string baseDegreesText(const BaseDegrees& m) {
    TBaseUnits v{};
    std::vector<TUnitRec> extra;
    for (const auto& [sym, deg] : m) {
        bool base = false;
        for (size_t i = 0; i < 7; ++i)
            if (sym == SIBaseSymbols[i]) {
                v[i] = saturate(deg);
                base = true;
            }
        if (!base) extra.push_back({sym, saturate(deg)});
    }
    std::vector<TUnitRec> all;
    for (size_t i = 0; i < 7; ++i)
        all.push_back({SIBaseSymbols[i], v[i]});
    all.insert(all.end(), extra.begin(), extra.end());
    const std::string t = UnitListText(all);
    return t.empty() ? "1" : t;
}

// Used to recognise reciprocal kinds, such as pace and speed.
BaseDegrees inverted(const BaseDegrees& m) {
    BaseDegrees out;
    for (const auto& [sym, deg] : m)
        out[sym] = -deg;
    return out;
}

} // namespace tarnel
