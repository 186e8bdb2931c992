/*
 * Implements the integrated converter layout: a category tree beside a Simple view model, with
 * both working on the shared TfmIOModel. Execute writes the source, fills an empty target, and
 * lets the Simple model convert unless edit mode is on. TfmIOModel reports edit mode changes
 * through editModeChanged, which acts only while Active is set. include multiplies the selected
 * category's SI unit into both source and target, then converts and records the pair.
 * fNomerEnabled follows whether the tree selection is visible.
 */
#include "core/views/tfmintegconvmodel.h"

#include "core/engine/tconvert.h"
#include "core/views/includeunit.h"
#include "core/views/tfmsimplemodel.h"

#include <cmath>

namespace tarnel {

TfmIntegConvModel::TfmIntegConvModel(ConverterSession& session, TfmIOModel& io, TfmSimpleModel& sm)
    : fSession(session), fIO(io), fSm(sm) {}

void TfmIntegConvModel::changed() const {
    if (OnChanged) OnChanged();
}

void TfmIntegConvModel::Init() {
    // Init binds the edit-mode hook, unlocks the mode and turns edit mode off. fEditDown then
    // reads back the mode fIO actually has.
    fIO.OnEditModeChange = [this] { editModeChanged(); };
    fIO.ModeLocked = false;
    fIO.setEditMode(false);
    fEditDown = fIO.EditMode();
    SplitRatio = 0.41;
    buildTree();
    fSm.setExpanded(false);
    if (OnShowCategories) OnShowCategories();
}

void TfmIntegConvModel::buildTree() {
    fBrowser.build(fSession.iConvert(), CategoryTreeModel::SiLabels, searchSpelling(fSession));
    fNomerEnabled = false;
    LastCat.clear();
    changed();
}

void TfmIntegConvModel::Execute(const std::string& src) {
    {
        // The source is written under fIO.protect()'s guard. The guard ends with the block, before
        // the target is filled and the Simple model converts.
        const FlagGuard quiet = fIO.protect();
        fIO.setSource(src);
    }
    // An empty target takes the source, so the Simple model has a target to convert to.
    if (fIO.TargetEmpty()) fIO.setTarget(fIO.Source());
    if (!fIO.EditMode()) executeSimple();
}

void TfmIntegConvModel::executeSimple() {
    // The rows are built for the source's units; only Execute makes them match again.
    fSm.Execute();
}

void TfmIntegConvModel::OnSourceChange() {
    if (fIO.EditMode()) return;
    fSm.OnSourceChange(); // rebuilds its rows when the source brings other units
}

void TfmIntegConvModel::editModeChanged() {
    // In the multi-tab layout the tabs themselves decide what a mode change shows.
    if (!Active) return;
    if (fIO.EditMode())
        fSm.Init(); // no rows while the unit part is being edited
    else
        Execute(fIO.Source());
    fNomerEnabled = fBrowser.selectionVisible();
    fEditDown = fIO.EditMode();
    changed();
}

void TfmIntegConvModel::setEditDown(bool down) {
    fEditDown = down;
    fIO.setEditMode(down);
    // The button shows the mode fIO ends up in, which is read back rather than taken from the
    // request.
    fEditDown = fIO.EditMode();
    changed();
}

void TfmIntegConvModel::domainButtonClicked(const std::string& hint) {
    fBrowser.domainButtonClicked(hint);
    changed();
}

void TfmIntegConvModel::setExpanded(int domain, bool open) {
    fBrowser.setExpanded(domain, open);
}

void TfmIntegConvModel::selectNode(int domain, int category) {
    const TreeCategory* node = fBrowser.select(domain, category);
    fNomerEnabled = fBrowser.selectionVisible();
    if (node) LastCat = node->text;
    changed();
}

void TfmIntegConvModel::setSearchText(const std::string& text) {
    fBrowser.setSearchText(text);
    // Numer. and Denom. act only on a category the user can see.
    fNomerEnabled = fBrowser.selectionVisible();
    changed();
}

Result<> TfmIntegConvModel::include(int sign) {
    // Numer. and Denom. do nothing unless the selected category is visible, enabled and has an SI
    // unit.
    if (!fBrowser.selectionVisible()) return {};
    const TreeCategory* node = fBrowser.selectedCategory();
    if (!node || !node->cat || !node->cat->Enabled()) return {};
    const TUnit* si = SiUnitOf(node->cat, true);
    if (!si) return {};
    TConvert& in = fSession.iConvert();
    TDimRec a = ParseField(fIO.Source()).value();
    TDimRec b = ParseField(fIO.Target()).value();
    // Parsing "1 [symbol]" splits a compound SI symbol into its units. Each unit's degree is then
    // multiplied by sign and merged by category into both records.
    const TDimRec e = ParseField("1 [" + si->Symbol() + "]").value();
    for (TUnitRec u : e.units) {
        int ci = -1, ui = -1;
        // A unit the input converter cannot place is skipped, so the source and target change
        // alike.
        if (!in.WhereIsUnit(u.UnitStr, ci, ui)) continue;
        u.UnitDeg = saturate(int64_t(u.UnitDeg) * sign);
        a = IncludeUnit(in, a, u, MergeBy::Category);
        b = IncludeUnit(in, b, u, MergeBy::Category);
    }
    {
        const FlagGuard quiet = fIO.protect();
        fIO.setDimRec(TSrcTrg::Src, a);
    }
    // The caller gets the converter's message about the new source.
    Result<> written = in.setField(fIO.Source());
    // In edit mode only the source takes the unit: the target is not changed, and nothing is
    // converted or recorded.
    if (fIO.EditMode()) return written;
    fIO.setDimRec(TSrcTrg::Trg, b);
    Execute(fIO.Source());
    if (OnLogIt) OnLogIt();
    return written;
}

int TfmIntegConvModel::pageWidth(int frameWidth) const {
    return static_cast<int>(std::nearbyint(frameWidth * SplitRatio));
}

void TfmIntegConvModel::splitterMoved(int pageWidth, int frameWidth) {
    // A zero frame width leaves the ratio as it was.
    if (frameWidth > 0) SplitRatio = static_cast<double>(pageWidth) / frameWidth;
}

} // namespace tarnel
