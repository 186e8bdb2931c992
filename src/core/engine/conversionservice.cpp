#include "core/engine/conversionservice.h"

#include "core/engine/baseunits.h"
#include "core/engine/sireduction.h"

#include "core/text/em.h"
#include "core/text/strutil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace tarnel {

namespace {

// Restores ValFix on every exit path.
class ValFixCleared {
  public:
    explicit ValFixCleared(TConvert& e) : fEng(e), fOld(e.ValFix) { e.ValFix = false; }
    ~ValFixCleared() { fEng.ValFix = fOld; }

  private:
    TConvert& fEng;
    bool fOld;
};

const char* const kDuplicated = "Duplicated units categories";

ConversionResult failure(std::string msg, std::string unknownUnit = {}) {
    ConversionResult r;
    r.error = std::move(msg);
    r.unknownUnit = std::move(unknownUnit);
    return r;
}

ConversionResult unknownUnit(const std::string& name) {
    return failure("Unknown unit - " + name, name);
}

// Symbol of a dimension's current unit as the engine prints it.
std::string dimSymbol(const TDim& d) {
    if (d.Kind() == TCatKind::ckUnknown) return d.UnknownUnit;
    TUnit* u = d.Unit();
    return u ? u->Symbol() : std::string();
}

std::string notANumber(const std::string& quantity) {
    const size_t k = quantity.find('[');
    if (trimView(std::string_view(quantity).substr(0, k)).empty())
        return "No value - " + trim(quantity);
    std::string msg =
        "Not a number - " + trim(k == std::string::npos ? quantity : quantity.substr(0, k));
    // "5 m": the unit was meant, but a unit part stands in brackets.
    if (k == std::string::npos) {
        const std::string t = trim(quantity);
        const size_t blank = t.find(' ');
        if (blank != std::string::npos && !std::isnan(realOrNaN(t.substr(0, blank))))
            msg += " (write the unit in brackets: " + t.substr(0, blank) + " [" +
                   trim(t.substr(blank)) + "])";
    }
    return msg;
}

// Loads the quantity and checks that every dimension can convert; ok when all can.
// `keep` is the target: a rule unit inside a compound converts when the target keeps it
// as it is (5 [°C/s] to °C/min), since its scale's offset then never applies.
ConversionResult loadQuantity(TConvert& e, const TDimRec& q, const std::string& quantity,
                              const UnitEntries* keep = nullptr) {
    if (std::isnan(q.Valu)) return failure(notANumber(quantity));
    if (Result<> field = e.setField(q, quantity); !field.ok()) return failure(field.message());
    const std::string& u = q.UnitsStr;
    if (quantity.find('[') == std::string::npos)
        return failure("No unit part in " + trim(quantity));
    for (int k = 0; k < e.DimCount(); ++k) {
        const TDim* d = e.Dims(k);
        if (d->Ready()) continue;
        if (!d->UnknownUnit.empty()) return unknownUnit(d->UnknownUnit);
        if (d->Kind() == TCatKind::ckUnknown)
            return failure("A compound unit cannot stand inside a unit part - " + u);
        if (d->Cat()->IsRule()) {
            const TUnit* unit = d->Unit();
            const size_t at = static_cast<size_t>(k);
            if (keep && unit && at < keep->size() && (*keep)[at].UnitStr == unit->Symbol() &&
                (*keep)[at].UnitDeg == d->Degree())
                continue;
            if (unit && unit->Kind() == TUnitKind::ukRule)
                return failure("A rule unit converts only alone - " + dimSymbol(*d));
            return failure(d->Cat()->Name() + " has rule-based units and converts only alone - " +
                           dimSymbol(*d));
        }
        return failure("Cannot convert unit - " + dimSymbol(*d));
    }
    ConversionResult loaded;
    loaded.ok = true;
    return loaded;
}

// A unit part as entries: a compound symbol (m/s) becomes its own entries.
TDimRec spelledOut(const TDimRec& value, const std::string& sym, int32_t degree) {
    TDimRec r = PowerDim(ParseField("1 [" + sym + "]").value(), degree);
    if (r.units.empty()) r.units.push_back({sym, degree});
    return MulDims(value, r);
}

// A factor unit whose factor is no usable number (1e309 reads as NaN, like "abc"): its
// conversions would print NAN or INF as if they had worked.
std::string badFactor(TConvert& e, int c, int u) {
    const TUnit* unit = e.Items(c)->Units.Items(u);
    if (unit->Kind() != TUnitKind::ukFactor) return "";
    const double f = unit->Factor();
    if (std::isfinite(f) && f != 0) return "";
    return "Wrong conversion factor - " + unit->Symbol();
}

// Which of two units of one category the engine could not convert.
std::string unconvertible(TConvert& e, int cs, int us, int ct, int ut) {
    TUnit* src = e.Items(cs)->Units.Items(us);
    TUnit* trg = e.Items(ct)->Units.Items(ut);
    return "Cannot convert unit - " +
           (src->Kind() == TUnitKind::ukUnknown ? src->Symbol() : trg->Symbol());
}

} // namespace

TypedText ConversionService::typed() const {
    return TypedText(
        [this](const std::string& s) {
            int c, u;
            return fEng.WhereIsUnit(s, c, u);
        },
        fSpellings);
}

TypedReading ConversionService::typedQuantity(std::string_view text) const {
    TypedTerms terms = typed().quantities(text);
    if (!terms.ok) return {false, {}, terms.error, false, terms.unknownUnit};
    if (terms.terms.size() == 1) return std::move(terms.terms.front());
    return sum(terms.terms);
}

// Added in SI, so the order of the units does not matter; kept in the first unit.
TypedReading ConversionService::sum(const std::vector<TypedReading>& terms) const {
    auto refuse = [](std::string msg, std::string unknown = {}) {
        return TypedReading{false, {}, std::move(msg), false, std::move(unknown)};
    };
    SIReduction first;
    double si = 0;
    for (size_t i = 0; i < terms.size(); ++i) {
        const std::string& term = terms[i].text;
        const Result<TDimRec> read = ParseField(term);
        if (!read.ok()) return refuse(read.message());
        const TDimRec& q = read.value();
        if (std::isnan(q.Valu)) return refuse(notANumber(term));
        const SIReduction s = reduceToSI(fEng, q.units);
        if (!s.ok) return refuse(s.error, s.unknownUnit);
        // A scale's zero is not a quantity of its own: 10 °C and 5 °F add up to nothing.
        if (!s.ruleUnit.empty()) return refuse("A rule unit cannot be added up - " + s.ruleUnit);
        if (i == 0) {
            first = s;
        } else if (s.base != first.base) {
            return refuse("Quantities of different kinds cannot be added - " + terms[0].text +
                          " (" + baseDegreesText(first.base) + ") and " + term + " (" +
                          baseDegreesText(s.base) + ")");
        }
        si += q.Valu * s.factor;
    }
    const double v = si / first.factor;
    if (!std::isfinite(v)) return refuse("Result out of range");
    const std::string& head = terms.front().text;
    return {true, FormatNum(v, 17) + " " + head.substr(head.find('[')), {}, true};
}

void ConversionService::atPrecision(ConversionResult& r) const {
    if (!r.ok) return;
    const size_t k = r.text.find('[');
    r.text =
        FormatNum(r.value, fEng.Prec()) + (k == std::string::npos ? "" : " " + r.text.substr(k));
}

// Results are built where they are returned (one named object per function): a result
// moved on its way out costs more than the rest of a simple conversion's bookkeeping.
ConversionResult ConversionService::made(double v, std::string text) const {
    ConversionResult r;
    if (!std::isfinite(v)) {
        r.error = "Result out of range";
        return r;
    }
    r.ok = true;
    r.value = v;
    r.text = std::move(text);
    return r;
}

const ConversionService::UnitPartEntries& ConversionService::unitPartEntries(const std::string& t) {
    auto it = fUnitParts.find(t);
    if (it != fUnitParts.end()) return it->second;
    // Typed targets are few; a stream of distinct ones must not grow without bound.
    if (fUnitParts.size() >= 256) fUnitParts.clear();
    UnitPartEntries e;
    e.reads = ParseUnits(t, e.entries, &e.why);
    if (e.reads) e.text = UnitListText(e.entries);
    return fUnitParts.emplace(t, std::move(e)).first->second;
}

TDimRec ConversionService::storedField(const std::string& text) {
    TDimRec r;
    if (ParseFieldText(text, r)) {
        const UnitPartEntries& e = unitPartEntries(r.UnitsStr);
        if (e.reads) r.units = e.entries;
    }
    return r;
}

std::string ConversionService::fieldText(const std::string& unitText) const {
    // As the engine's Field() prints it: the printed list skips units of degree 0, so
    // units equal to the target's print as the target's text.
    const std::string& shown = fEng.ValStr();
    std::string out;
    out.reserve((shown.empty() ? 24 : shown.size()) + unitText.size() + 3);
    if (shown.empty())
        out += FormatNum(fEng.Value(), fEng.Prec());
    else
        out += shown;
    out += " [";
    out += unitText;
    out += ']';
    return out;
}

ConversionResult ConversionService::asResult(const TDimRec& r) const {
    return made(r.Valu, DimRecText(r, fEng.Prec()));
}

ConversionResult ConversionService::convert(std::string_view quantity, std::string_view target) {
    const TypedReading q = typedQuantity(quantity);
    const TypedReading t = q.ok ? typed().target(target) : TypedReading{};
    ConversionResult r = !q.ok   ? failure(q.error, q.unknownUnit)
                         : !t.ok ? failure(t.error, t.unknownUnit)
                                 : convertStored(q.text, storedField(q.text), t.text);
    if (q.computed) atPrecision(r);
    return r;
}

ConversionResult ConversionService::convertStored(const std::string& quantity, const TDimRec& q,
                                                  const std::string& target) {
    ConversionResult r = convertLoaded(quantity, q, target);
    // The kelvin of the scales takes no degree; thermal units are built on differences.
    int c, u;
    if (!r.ok && r.error == "Category with rule-based units cannot have exponent" &&
        fEng.WhereIsUnit("dK", c, u))
        r.hint = "write temperature differences with dK, d°C or d°F, as in 1 [W/m.dK]";
    return r;
}

std::string ConversionService::belowAbsoluteZero(int ci, int ui, double value,
                                                 const std::string& quantity) const {
    TCat* cat = fEng.Items(ci);
    TUnit* core = cat->Units.Items(cat->Units.IndexOfSI());
    if (!cat->IsRule() || !core) return "";
    const double k = fEng.toCore(*cat->Units.Items(ui), value);
    // The scales' formulas leave rounding dust at absolute zero itself (-459.67 °F).
    // Only a negative core value asks whether that core is the kelvin.
    if (!(k < -1e-9)) return "";
    BaseDegrees kelvin;
    addCoreDegrees(*core, 1, kelvin);
    if (kelvin != BaseDegrees{{"K", 1}}) return "";
    return "Below absolute zero - " + trim(quantity) + " is " + FormatNum(k, fEng.Prec()) + " [" +
           core->Symbol() + "]";
}

ConversionResult ConversionService::convertLoaded(const std::string& quantity, const TDimRec& q,
                                                  const std::string& trg) {
    ValFixCleared fix(fEng);
    if (std::isnan(q.Valu)) return failure(notANumber(quantity));
    const UnitPartEntries& target = unitPartEntries(trg);
    const bool targetReads = target.reads;
    const UnitEntries& te = target.entries;
    const std::string& why = target.why;
    try {
        // A single unit to a single unit of its category, compound categories included:
        // the unit part is that unit, so the value converts from it directly.
        int cs, us, ct, ut;
        const bool single =
            quantity.find('[') != std::string::npos && fEng.WhereIsUnit(q.UnitsStr, cs, us);
        if (single) {
            if (std::string low = belowAbsoluteZero(cs, us, q.Valu, quantity); !low.empty())
                return failure(low);
        }
        if (single && fEng.WhereIsUnit(trg, ct, ut) && cs == ct) {
            if (us == ut) { // nothing to convert: the quantity as the engine prints it
                if (Result<> field = fEng.setField(q, quantity); !field.ok())
                    return failure(field.message());
            } else {
                for (const std::string& bad : {badFactor(fEng, cs, us), badFactor(fEng, ct, ut)})
                    if (!bad.empty()) return failure(bad);
                // A target that reads goes in as its entries, read once per service.
                const Result<bool> converted =
                    targetReads && trg.find_first_of("[]") == std::string::npos
                        ? fEng.Convert2AnyUnit(q.Valu, cs, us, ct, ut, te)
                        : fEng.Convert2AnyUnit(q.Valu, cs, us, ct, ut, trg);
                if (!converted.ok()) return failure(converted.message());
                if (!converted.value()) return failure(unconvertible(fEng, cs, us, ct, ut));
            }
            // A result counts only when it names exactly the target's units and degrees.
            if (!targetReads || !fEng.hasUnits(te)) return failure("Cannot convert unit - " + trg);
            return made(fEng.Value(), fieldText(target.text));
        }
        // Two units of one category (mg/kg) make no engine field, but a ratio through SI.
        if (ConversionResult loaded = loadQuantity(fEng, q, quantity, targetReads ? &te : nullptr);
            !loaded.ok)
            return loaded.error.rfind(kDuplicated, 0) == 0
                       ? throughSI(q, te, targetReads ? "" : why)
                       : loaded;
        if (!targetReads) return failure(why);
        if (fEng.Convert2Dim(te, false) && fEng.hasUnits(te))
            return made(fEng.Value(), fieldText(target.text));
        return throughSI(q, te, "");
    } catch (const std::exception& e) {
        return failure(e.what());
    }
}

ConversionResult ConversionService::throughSI(const TDimRec& q, const UnitEntries& te,
                                              const std::string& targetError) {
    if (!targetError.empty()) return failure(targetError);
    const std::string quantity = DimRecText(q, fEng.Prec());
    const UnitEntries& se = q.units;
    const SIReduction s = reduceToSI(fEng, se);
    if (!s.ok) return failure(s.error, s.unknownUnit);
    const SIReduction t = reduceToSI(fEng, te);
    if (!t.ok) return failure(t.error, t.unknownUnit);
    const std::string rule = s.ruleUnit.empty() ? t.ruleUnit : s.ruleUnit;
    if (!rule.empty()) return failure("A rule unit converts only within its category - " + rule);
    const double si = q.Valu * s.factor;
    const std::string shown = " [" + UnitListText(te) + "]";
    if (s.base == t.base) {
        const double v = si / t.factor;
        return made(v, FormatNum(v, fEng.Prec()) + shown);
    }
    // Fuel economy and consumption, pace and speed, frequency and period: the same
    // quantity seen upside down.
    if (!s.base.empty() && s.base == inverted(t.base)) {
        if (si == 0) return failure("Zero has no reciprocal - " + trim(quantity));
        const double v = 1 / si / t.factor;
        ConversionResult r = made(v, FormatNum(v, fEng.Prec()) + shown);
        if (r.ok) r.note = "reciprocal conversion";
        return r;
    }
    return failure("Units do not match: " + baseDegreesText(s.base) + " vs " +
                   baseDegreesText(t.base));
}

SIQuantity ConversionService::inBaseSymbols(const TDimRec& q) const {
    // Two units of one category (km/h.h) make no engine field; their SI reduction does.
    SIQuantity out;
    const SIReduction s = reduceToSI(fEng, q.units);
    if (!s.ok || !s.ruleUnit.empty()) {
        out.error =
            s.ok ? "A rule unit converts only within its category - " + s.ruleUnit : s.error;
        out.unknownUnit = s.unknownUnit;
        return out;
    }
    out.record.Valu = q.Valu * s.factor;
    if (!std::isfinite(out.record.Valu)) {
        out.error = "Result out of range";
        return out;
    }
    out.record.ValuStr = FormatNum(out.record.Valu, fEng.Prec());
    for (const auto& [sym, degree] : s.base)
        out.record.units.push_back({sym, saturate(degree)});
    out.record.UnitsStr = UnitListText(out.record.units);
    out.ok = true;
    return out;
}

SIQuantity ConversionService::inSI(const std::string& quantity, const TDimRec& q) {
    SIQuantity out;
    ValFixCleared fix(fEng);
    try {
        if (ConversionResult loaded = loadQuantity(fEng, q, quantity); !loaded.ok) {
            if (loaded.error.rfind(kDuplicated, 0) == 0) return inBaseSymbols(q);
            out.error = loaded.error;
            out.unknownUnit = loaded.unknownUnit;
            return out;
        }
        int ci, ui;
        if (fEng.WhereIsUnit(q.UnitsStr, ci, ui))
            if (std::string why = belowAbsoluteZero(ci, ui, q.Valu, quantity); !why.empty()) {
                out.error = why;
                return out;
            }
        fEng.Convert2SI();
        if (!std::isfinite(fEng.Value())) {
            out.error = "Result out of range";
            return out;
        }
        TDimRec& s = out.record;
        s.Valu = fEng.Value();
        s.ValuStr = FormatNum(s.Valu, fEng.Prec());
        for (int k = 0; k < fEng.DimCount(); ++k) {
            const TDim* d = fEng.Dims(k);
            s = spelledOut(s, d->Unit()->Symbol(), d->Degree());
        }
        // Units that cancelled (m/s times s) print nothing; drop them from the record.
        s.units.erase(std::remove_if(s.units.begin(), s.units.end(),
                                     [](const TUnitRec& u) { return u.UnitDeg == 0; }),
                      s.units.end());
        s.UnitsStr = UnitListText(s.units);
        out.ok = true;
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

ConversionResult ConversionService::base(const std::string& text) {
    const TypedReading q = typedQuantity(text);
    if (!q.ok) return failure(q.error, q.unknownUnit);
    const SIQuantity si = inSI(q.text, ParseField(q.text).value());
    if (!si.ok) return failure(si.error, si.unknownUnit);
    // Core units with a base definition are replaced by it; "1" drops the unit.
    std::vector<BaseRow> rows;
    for (const TUnitRec& u : si.record.units) {
        int ci, ui;
        if (!fEng.WhereIsUnit(u.UnitStr, ci, ui)) continue;
        TUnit* unit = fEng.Items(ci)->Units.Items(ui);
        if (unit->Kind() == TUnitKind::ukCore && unit->IsBaseUnits())
            rows.push_back({u.UnitStr, u.UnitDeg, BaseVectorText(unit->In_base_units())});
    }
    return asResult(inBaseUnits(si.record, rows, {}));
}

std::vector<ConversionResult> ConversionService::all(const std::string& text) {
    const TypedReading q = typedQuantity(text);
    if (!q.ok) return {failure(q.error, q.unknownUnit)};
    const std::string& quantity = q.text;
    std::string src = quantity;
    int ci, ui;
    if (!UnitsOfField(src) || !fEng.WhereIsUnit(src, ci, ui))
        return {failure("Not a single unit of the unit data: " + trim(quantity))};
    const TDimRec rec = ParseField(quantity).value();
    std::vector<ConversionResult> out;
    for (int k = 0; k < fEng.Items(ci)->Units.Count(); ++k) {
        ConversionResult r = convertStored(quantity, rec, fEng.Items(ci)->Units.Items(k)->Symbol());
        // A refusal of the source itself holds for every unit: say it once.
        if (!r.ok && (std::isnan(rec.Valu) || r.error.rfind("Below absolute zero", 0) == 0))
            return {r};
        if (q.computed) atPrecision(r);
        out.push_back(std::move(r));
    }
    return out;
}

ConversionResult ConversionService::batchLine(const std::string& line) {
    const size_t tab = line.find('\t');
    const std::string_view l = line;
    ConversionResult r = tab == std::string::npos ? failure("expected QUANTITY<TAB>TARGET")
                                                  : convert(l.substr(0, tab), l.substr(tab + 1));
    if (!r.hint.empty()) r.error = r.refusal(); // one line per input line
    return r;
}

} // namespace tarnel
