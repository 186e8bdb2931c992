#include "core/views/tfmsimplemodel.h"

#include "core/engine/conversionservice.h"
#include "core/engine/tconvert.h"
#include "core/text/em.h"
#include "core/text/strutil.h"

namespace tarnel {

namespace {
// The engines keep categories of their own: a supplementary category is the same by name.
bool sameSupCat(const TDim& a, const TDim& b) {
    return a.SupCat && b.SupCat && a.SupCat->Name() == b.SupCat->Name();
}
} // namespace

TfmSimpleModel::TfmSimpleModel(TfmIOModel& io, TConvert& iCnv, TConvert& oCnv,
                               ConversionService& service)
    : fIO(io), fICnv(iCnv), fOCnv(oCnv), fService(service) {}

void TfmSimpleModel::Init() {
    fOnes.clear();
    fRowsUnits.clear();
    fUpperCaption = "1";
    if (OnRowsRebuilt) OnRowsRebuilt();
}

void TfmSimpleModel::PageChanging(TPageType, TPageType newPage) {
    if (newPage == TPageType::ptSimple) Execute();
}

void TfmSimpleModel::setExpanded(bool v) {
    fExpanded = v;
    for (auto& row : fOnes)
        if (row) {
            row->Expanded = v;
            if (row->OnChanged) row->OnChanged();
        }
}

std::vector<TfmSimpleOneModel*> TfmSimpleModel::rows(bool lower) const {
    std::vector<TfmSimpleOneModel*> out;
    for (const auto& row : fOnes)
        if (row && row->lower() == lower) out.push_back(row.get());
    return out;
}

void TfmSimpleModel::Execute() {
    fHeard.clear();
    hear(fICnv.setField(fIO.sourceRecord(), fIO.Source()));
    if (fIO.TargetEmpty()) fIO.setTarget(fIO.Source());
    hear(fOCnv.setField(fIO.Target()));
    const int n = fICnv.DimCount();
    // The old rows' widgets go with them.
    fOnes.clear();
    if (OnRowsRebuilt) OnRowsRebuilt();
    fOnes.resize(static_cast<size_t>(n));

    int rule = -1, upper = -1, lower = -1, rules1 = 0, others = 0;
    for (int i = 0; i < n; ++i) {
        const TDim* d = fICnv.Dims(i);
        if (d->Kind() == TCatKind::ckUnknown) continue;
        if (d->Cat()->IsRule()) {
            rule = upper = i;
            if (d->Degree() == 1) ++rules1;
        } else {
            ++others;
        }
    }
    if (rules1 == 1 && others == 0) {
        addOne(rule, upper, lower);
    } else {
        // A rule unit converts only on its own: combined, it gets no row.
        for (int i = 0; i < n; ++i) {
            const TDim* d = fICnv.Dims(i);
            if (d->Kind() != TCatKind::ckUnknown && !d->Cat()->IsRule()) addOne(i, upper, lower);
        }
    }
    fUpperCaption = upper == -1 ? "1" : "";
    // Within each panel every row but the last shows the multiplication sign.
    if (upper != -1 && fOnes[static_cast<size_t>(upper)])
        fOnes[static_cast<size_t>(upper)]->xShown = false;
    if (lower != -1) fOnes[static_cast<size_t>(lower)]->xShown = false;

    if (OnRowsRebuilt) OnRowsRebuilt();
    fRowsUnits = fIO.sourceRecord().units;
    fCarried = fHeard;
    OnSourceChange();
}

void TfmSimpleModel::hear(const Result<>& written) {
    if (!written.ok() && fHeard.empty()) fHeard = written.message();
}

void TfmSimpleModel::addOne(int i, int& upper, int& lower) {
    auto row = std::make_unique<TfmSimpleOneModel>(fICnv, i);
    (row->lower() ? lower : upper) = i;
    // The target keeps its unit while it names a unit this row lists: the same category,
    // and for a supplementary unit the same supplementary category.
    const TDim* in = fICnv.Dims(i);
    const TDim* out = fOCnv.Dims(i);
    if (out && out->CatIdx() == in->CatIdx() && (!out->IsInSupCat() || sameSupCat(*in, *out)))
        row->setOutIdx(out->UnitIdx());
    row->Expanded = fExpanded;
    row->OnInChange = [this](TfmSimpleOneModel& r) { oneInChange(r); };
    row->OnOutChange = [this](TfmSimpleOneModel& r) { oneOutChange(r); };
    row->OnSettle = [this](TfmSimpleOneModel&) {
        if (OnLogIt) OnLogIt();
    };
    fOnes[static_cast<size_t>(i)] = std::move(row);
}

void TfmSimpleModel::OnSourceChange() {
    if (fIO.EditMode()) return;
    // A source written from elsewhere (the History, a paste, another view) may bring
    // other units: the rows are built for them first.
    if (fIO.sourceRecord().units != fRowsUnits) {
        Execute();
        return;
    }
    const std::string carried = std::move(fCarried);
    fCarried.clear();
    fHeard.clear();
    convert();
    fLastMessage = !carried.empty() ? carried : fHeard;
    if (OnConverted) OnConverted();
}

void TfmSimpleModel::convert() {
    const TDimRec& d = fIO.sourceRecord();
    fICnv.setValue(d.Valu);
    // The typed text, not the value printed at the precision: a unit picked for the
    // source relabels the number as the user wrote it.
    fICnv.setValStr(trim(d.ValuStr));
    hear(fOCnv.setField(d, fIO.Source()));
    const size_t n = fOnes.size();
    if (static_cast<size_t>(fICnv.DimCount()) != n || static_cast<size_t>(fOCnv.DimCount()) != n)
        throw EM("Assertion failed: the Simple view's rows do not match the units of the source "
                 "(" +
                 std::to_string(n) + " rows, " + std::to_string(fICnv.DimCount()) + " and " +
                 std::to_string(fOCnv.DimCount()) + " units).");
    const bool typed = !fIO.typedTarget().empty();
    fTargetTyped = typed && !rowsTakeTypedTarget();
    for (auto& row : fOnes)
        if (row) row->TargetTyped = fTargetTyped;
    if (fTargetTyped) {
        const std::string target = fIO.typedTarget();
        fIO.showResult(fService.convertStored(fIO.Source(), d, target), target);
        return;
    }
    // Reading the typed target took the target engine's field: the source's again.
    if (typed) hear(fOCnv.setField(d, fIO.Source()));
    for (size_t i = 0; i < n; ++i)
        if (fOnes[i]) fOCnv.Dims(static_cast<int>(i))->setUnitIdx(fOnes[i]->OutIdx());
    // The rows chose the target's units; the service alone says what the number is.
    const std::string target = fOCnv.unitPart();
    fIO.showResult(fService.convertStored(fIO.Source(), d, target), target);
}

bool TfmSimpleModel::rowsTakeTypedTarget() {
    hear(fOCnv.setField("1 [" + fIO.typedTarget() + "]"));
    const size_t n = fOnes.size();
    if (static_cast<size_t>(fOCnv.DimCount()) != n) return false;
    for (size_t i = 0; i < n; ++i) {
        const TDim* in = fICnv.Dims(static_cast<int>(i));
        const TDim* out = fOCnv.Dims(static_cast<int>(i));
        // Each row must list the typed unit, at the row's own degree.
        if (!fOnes[i] || !out || out->Kind() == TCatKind::ckUnknown ||
            out->CatIdx() != in->CatIdx() || out->Degree() != in->Degree() ||
            (out->IsInSupCat() && !sameSupCat(*in, *out)))
            return false;
    }
    for (size_t i = 0; i < n; ++i) {
        TfmSimpleOneModel& row = *fOnes[i];
        const int unit = fOCnv.Dims(static_cast<int>(i))->UnitIdx();
        if (row.OutIdx() == unit) continue;
        row.setOutIdx(unit);
        if (row.OnChanged) row.OnChanged();
    }
    fIO.typedTargetShown();
    return true;
}

void TfmSimpleModel::oneInChange(TfmSimpleOneModel& row) {
    {
        // Our own write: the panel's change event must not convert a second time.
        const FlagGuard quiet = fIO.protect();
        fIO.setSource(fICnv.Field());
        fRowsUnits = fIO.sourceRecord().units;
    }
    OnSourceChange();
    // A key step through a closed list converts; the History waits for the settled choice.
    if (OnLogIt && !row.stepping()) OnLogIt();
}

void TfmSimpleModel::oneOutChange(TfmSimpleOneModel& row) {
    // A unit picked for the target: the rows' units replace a typed target.
    fIO.dropTypedTarget();
    OnSourceChange();
    if (OnLogIt && !row.stepping()) OnLogIt();
}

} // namespace tarnel
