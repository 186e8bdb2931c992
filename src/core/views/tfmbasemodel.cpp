/*
 * Implements the Base view. Init lists every core unit that has a base definition. Execute
 * converts the source to SI core units, writes that form back as the source, and notes which
 * source units are shown by their definitions. OnSourceChange builds the target from the source,
 * the replaced units and the included units, or shows the reason there is no SI form. include
 * changes the degrees the user added. Execute and include both finish by calling OnSourceChange,
 * which draws the target.
 */
#include "core/views/tfmbasemodel.h"

#include "core/text/strutil.h"
#include "core/views/flagguard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarnel {

TfmBaseModel::TfmBaseModel(ConverterSession& session, TfmIOModel& io)
    : fSession(session), fIO(io) {}

void TfmBaseModel::changed() const {
    if (OnChanged) OnChanged();
}

void TfmBaseModel::Init() {
    SplitRatio = 0.5f;
    // The count goes up on every Init, so a listener can tell that the list was rebuilt.
    ++fInits;
    fAll.clear();
    for (auto& [sym, def] : baseDefinitions(fSession.iConvert()))
        fAll.push_back({sym, 0, def});
    changed();
}

void TfmBaseModel::PageChanging(TPageType, TPageType newPage) {
    if (newPage != TPageType::ptBase) return;
    Execute();
    // The hook is set after Execute because the tab change clears OnReExecute before it calls
    // PageChanging.
    fIO.OnReExecute = [this] { OnReExecute(); };
}

void TfmBaseModel::Execute() {
    fReplaced.clear();
    fIncluded.clear();
    fIncludedRows = kRowsStep;
    // The same reduction as the headless converter's: a compound core unit (m/s) is
    // spelled out, so it merges with the other units instead of printing as m/s.s.
    const SIQuantity si = fSession.conversion().inSI(fIO.Source(), fIO.sourceRecord());
    // The refusal is reset on every Execute, so an earlier error does not stay once the source has
    // an SI form.
    fRefusal = ConversionResult();
    fRefusal.error = si.error;
    fRefusal.unknownUnit = si.unknownUnit;
    // Without an SI form the source keeps its own text, and the refusal is shown in its place.
    if (si.ok) fIO.setSource(DimRecText(si.record, fSession.prec()));
    // A source unit matches the first listed core unit with the same symbol and keeps the source's
    // degree.
    for (const TUnitRec& u : fIO.sourceRecord().units)
        for (const BaseRow& a : fAll)
            if (a.sym == u.UnitStr) {
                fReplaced.push_back({u.UnitStr, u.UnitDeg, a.def});
                break;
            }
    changed();
    OnSourceChange();
}

void TfmBaseModel::OnSourceChange() {
    const TDimRec& s = fIO.sourceRecord();
    const TDimRec r = inBaseUnits(s, fReplaced, fIncluded);
    const std::string units = UnitListText(r.units);
    ConversionResult result;
    if (!fRefusal.error.empty())
        result = fRefusal;
    else if (std::isnan(s.Valu))
        result.error = "Not a number - " + s.ValuStr;
    else
        result = fSession.conversion().asResult(r);
    fIO.showResult(result, units);
}

void TfmBaseModel::include(int row, int sign) {
    if (fAll.empty()) return;
    const int n = static_cast<int>(fAll.size());
    // Out-of-range rows are clamped: -3 gives row 0, and n+2 gives row n-1.
    const BaseRow& pick = fAll[static_cast<size_t>(row < 0 ? 0 : row >= n ? n - 1 : row)];
    auto match = fIncluded.begin();
    while (match != fIncluded.end() && trim(match->sym) != pick.sym)
        ++match;
    if (match == fIncluded.end()) {
        // The grid grows by kRowsStep when it is full: adding an 11th unit to 10 raises the row
        // count from 10 to 20.
        if (static_cast<int>(fIncluded.size()) >= fIncludedRows) fIncludedRows += kRowsStep;
        fIncluded.push_back({pick.sym, sign, pick.def});
    } else {
        // The sum is done in 64 bits and then saturated. When the degree reaches 0 the unit is
        // removed and the grid shrinks by one row, but never below one.
        const int64_t d = static_cast<int64_t>(match->degree) + sign;
        if (d == 0) {
            fIncluded.erase(match);
            if (fIncludedRows > 1) --fIncludedRows;
        } else {
            match->degree = saturate(d);
        }
    }
    changed();
    OnSourceChange();
}

int TfmBaseModel::leftWidth(int frameWidth) const {
    return static_cast<int>(std::nearbyint(frameWidth * SplitRatio));
}

void TfmBaseModel::splitterMoved(int leftWidth, int frameWidth) {
    // A zero width is ignored, so the ratio is never divided by zero.
    if (frameWidth > 0) SplitRatio = static_cast<float>(leftWidth) / frameWidth;
}

} // namespace tarnel
