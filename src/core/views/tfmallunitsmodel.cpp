/*
 * Implements the All Units view and the Edit tab's composer on top of the category browser and the
 * shared TfmIOModel. Choosing a tree node fills fRows from that category. Choosing a source or
 * target row calls Recalc, which rewrites the unit part of the source and shows the conversion
 * through the session. Protege stops a Recalc that starts while another is still running. In
 * compose mode Recalc does nothing, and include merges the picked unit into the source record
 * instead. Every visible change is announced through OnChanged, and engine messages go out through
 * OnMessage.
 */
#include "core/views/tfmallunitsmodel.h"

#include "core/text/strutil.h"
#include "core/views/flagguard.h"
#include "core/views/includeunit.h"

#include <cmath>

namespace tarnel {

TfmAllUnitsModel::TfmAllUnitsModel(ConverterSession& session, TfmIOModel& io)
    : fSession(session), fIO(io) {}

void TfmAllUnitsModel::changed() const {
    if (OnChanged) OnChanged();
}

void TfmAllUnitsModel::report(const std::string& message) const {
    if (!message.empty() && OnMessage) OnMessage(message);
}

void TfmAllUnitsModel::Init() {
    SplitRatio = 0.5;
    Protege = false;
    fBrowser.build(fSession.iConvert(), CategoryTreeModel::TypeLabels, searchSpelling(fSession));
    // The grids' rows refer to the old data's units: they go with it.
    fillRows(nullptr);
    LastCat.clear();
    LastUnit.clear();
    changed();
}

void TfmAllUnitsModel::setComposeMode(bool v) {
    fComposeMode = v;
    changed();
}

std::string TfmAllUnitsModel::sourceCaption() const {
    return fComposeMode ? " Units to be included " : " Source (From) units ";
}

void TfmAllUnitsModel::domainButtonClicked(const std::string& hint) {
    fBrowser.domainButtonClicked(hint);
    changed();
}

void TfmAllUnitsModel::setExpanded(int domain, bool open) {
    fBrowser.setExpanded(domain, open);
}

void TfmAllUnitsModel::fillRows(const TCat* cat) {
    fRows.clear();
    fSourceRow = fTargetRow = -1;
    // The version goes up on every refill, even an empty one, because the grids use it to tell
    // that the row list was replaced.
    ++fRowsVersion;
    if (!cat) return;
    int si = -1;
    for (const TUnit* u : cat->Units.items()) {
        if (u->Data.type() == "si-unit") si = static_cast<int>(fRows.size());
        fRows.push_back({u->Name(), u->Symbol()});
    }
    // Both selections start on the category's SI unit, or on row 0 if it has none. For example,
    // rows km, m (si-unit), cm give 1 for both; no rows gives -1.
    fSourceRow = fTargetRow = fRows.empty() ? -1 : (si < 0 ? 0 : si);
}

void TfmAllUnitsModel::selectNode(int domain, int category) {
    const TreeCategory* node = fBrowser.select(domain, category);
    if (!node) {
        changed();
        return;
    }
    LastCat = node->name;
    fillRows(node->cat);
    // The scroll row is read again after the rows change, because a search hit is an index into
    // the new row list.
    fScrollRow = fBrowser.foundUnit(fBrowser.selected());
    changed();
    // A unit the search found becomes the source unit; otherwise the first listed one
    // does, while the SI row stays highlighted.
    if (fScrollRow >= 0 && fScrollRow < static_cast<int>(fRows.size())) {
        selectSourceRow(fScrollRow);
    } else if (!fRows.empty()) {
        // The conversion uses row 0, but fSourceRow keeps the SI row that fillRows chose.
        Recalc(0, -1);
        LastUnit = trim(fRows[0].name);
    }
}

// An in-range r is used as is. Otherwise the stored selection is used, limited to the last row, or
// 0 if there is none. With 3 rows: r=5 and selected=-1 give 0; r=-1 and selected=4 give 2.
int TfmAllUnitsModel::clampRow(int r, int selected) const {
    const int n = static_cast<int>(fRows.size());
    if (r >= 0 && r < n) return r;
    if (selected < 0) return 0;
    return selected >= n ? n - 1 : selected;
}

void TfmAllUnitsModel::selectSourceRow(int r) {
    if (r < 0 || r >= static_cast<int>(fRows.size())) return;
    fSourceRow = r;
    changed();
    Recalc(r, -1);
    LastUnit = trim(fRows[static_cast<size_t>(r)].name);
}

void TfmAllUnitsModel::selectTargetRow(int r) {
    if (r < 0 || r >= static_cast<int>(fRows.size())) return;
    // After a row is clicked, Recalc goes by the row instead of the unit the user typed.
    fIO.dropTypedTarget(); // the row picked replaces a typed target
    fTargetRow = r;
    changed();
    Recalc(-1, r);
}

void TfmAllUnitsModel::recordPair() {
    // Compose mode shows no target and a failed conversion has no result, so neither one reaches
    // History.
    if (!fComposeMode && fIO.hasResult() && OnLogIt) OnLogIt();
}

void TfmAllUnitsModel::Recalc(int srcRow, int trgRow) {
    // Nothing is recorded here: most conversions are the model's own (entering the view,
    // a category, a key step through a grid); the user's choice is recordPair's.
    if (fComposeMode || Protege) return;
    // fIO.setSource below can come back here through the panel's listener. While the guard holds
    // Protege true, that nested call returns at the line above.
    FlagGuard guard(Protege, true);
    const std::string S = fIO.Source();
    const size_t p = S.find('[');
    // Without rows there is no unit to put in: the typed unit part stays.
    if (p == std::string::npos || fRows.empty()) return;
    const std::string& src = fRows[static_cast<size_t>(clampRow(srcRow, fSourceRow))].symbol;
    // Only the text before the first '[' is kept. For example, "12.5 [ft]" with source row symbol
    // "m" becomes "12.5 [m]".
    fIO.setSource(S.substr(0, p) + "[" + src + "]");
    // A negative trgRow means the current target. A typed target that matches a grid row first
    // moves fTargetRow to that row.
    if (trgRow < 0) selectTypedTargetRow();
    const std::string& trg =
        fIO.targetFor(fRows[static_cast<size_t>(clampRow(trgRow, fTargetRow))].symbol);
    fIO.showResult(fSession.conversion().convertStored(fIO.Source(), fIO.sourceRecord(), trg), trg);
}

void TfmAllUnitsModel::selectTypedTargetRow() {
    const std::string& typed = fIO.typedTarget();
    if (typed.empty()) return;
    // A typed unit of the category is the grid's target row; any other target is
    // converted to as typed while the grid keeps its rows.
    for (size_t r = 0; r < fRows.size(); ++r)
        if (trim(fRows[r].symbol) == typed) {
            if (fTargetRow != static_cast<int>(r)) {
                fTargetRow = static_cast<int>(r);
                changed();
            }
            fIO.typedTargetShown();
            return;
        }
}

void TfmAllUnitsModel::Execute() {
    const std::string S = fIO.Source(), T = fIO.Target();
    TConvert& in = fSession.iConvert();
    TreeMatch node = fBrowser.tree().firstCategory();
    int u = 0;
    {
        // The whole source goes to the input converter; its message is reported once the lookup is
        // done.
        const Result<> written = in.setField(S);
        std::string part = S;
        int ci = -1, ui = -1;
        // If the source unit is not found, the tree's first category and row 0 are used.
        if (UnitsOfField(part) && in.WhereIsUnit(part, ci, ui)) {
            node = fBrowser.tree().find(in.Items(ci));
            u = ui;
        }
        report(written.message());
    }
    // A negative category means the tree has no category, so there is nothing to select.
    if (node.category < 0) return;
    fBrowser.setExpanded(node.domain, true);
    fBrowser.select(-1, -1);
    selectNode(node.domain, node.category);
    if (u < 0 || u >= static_cast<int>(fRows.size())) return;
    fSourceRow = u;
    std::string tpart = T;
    int ct = -1, ut = -1;
    // The target's own row is taken only when its unit is in the same tree node as the source;
    // otherwise the row fillRows chose stays.
    if (UnitsOfField(tpart) && in.WhereIsUnit(tpart, ct, ut) &&
        fBrowser.tree().find(in.Items(ct)).category == node.category &&
        fBrowser.tree().find(in.Items(ct)).domain == node.domain &&
        ut < static_cast<int>(fRows.size()))
        fTargetRow = ut;
    changed();
    // This converts with the chosen rows and records LastUnit.
    selectSourceRow(u);
}

void TfmAllUnitsModel::PageChanging(TPageType oldPage, TPageType newPage) {
    // ModeLocked is lowered only around these mode switches. Entering Edit turns edit mode on, and
    // leaving it turns it off. An Edit-to-Edit change (a fresh arrival) opens and selects the
    // first category.
    if (fComposeMode) {
        fIO.ModeLocked = false;
        if (newPage == TPageType::ptEdit) fIO.setEditMode(true);
        if (oldPage == TPageType::ptEdit && newPage != TPageType::ptEdit) fIO.setEditMode(false);
        fIO.ModeLocked = true;
        if (oldPage == TPageType::ptEdit && newPage == TPageType::ptEdit) {
            const TreeMatch first = fBrowser.tree().firstCategory();
            if (first.category >= 0) {
                fBrowser.setExpanded(first.domain, true);
                selectNode(first.domain, first.category);
            }
        }
        return;
    }
    // Re-entering the same tab only converts again. Coming from any other tab, Execute first finds
    // the source's unit in the tree.
    if (newPage != TPageType::ptAll) return;
    if (oldPage == TPageType::ptAll)
        Recalc(-1, -1);
    else
        Execute();
}

void TfmAllUnitsModel::include(int sign) {
    if (!fComposeMode) return;
    const int r = fSourceRow;
    if (r < 0 || r >= static_cast<int>(fRows.size())) return;
    const std::string& sym = fRows[static_cast<size_t>(r)].symbol;
    if (trim(sym).empty()) return;
    UnitEntries entries;
    std::string why;
    // A symbol the parser rejects leaves the source as it is and reports the reason.
    if (!ParseUnits(sym, entries, &why)) {
        report(why);
        return;
    }
    // The unit the user picked stays as picked: it merges only with the same symbol.
    TDimRec d = fIO.DimRec(TSrcTrg::Src);
    // Each parsed unit's degree is multiplied by sign and passed through saturate. For example,
    // "m/s" with -1 merges m^-1 and s^1 into the source.
    for (const TUnitRec& e : entries)
        d = IncludeUnit(fSession.iConvert(), d, {e.UnitStr, saturate(int64_t(sign) * e.UnitDeg)},
                        MergeBy::Symbol);
    fIO.setDimRec(TSrcTrg::Src, d);
}

void TfmAllUnitsModel::setSearchText(const std::string& text) {
    fBrowser.setSearchText(text);
    // The search may hit a unit of the selected category, so the scroll row follows each new text.
    fScrollRow = fBrowser.foundUnit(fBrowser.selected());
    changed();
}

int TfmAllUnitsModel::treeWidth(int frameWidth) const {
    // nearbyint uses the current rounding mode, which by default rounds halves to even: 801 * 0.5
    // = 400.5 gives 400.
    return static_cast<int>(std::nearbyint(frameWidth * SplitRatio));
}

void TfmAllUnitsModel::splitterMoved(int treeWidth, int frameWidth) {
    // A zero or negative frame width would give no usable ratio, so the previous ratio stays.
    if (frameWidth > 0) SplitRatio = static_cast<double>(treeWidth) / frameWidth;
}

int TfmAllUnitsModel::targetHeight(int panelHeight) {
    return static_cast<int>(std::nearbyint(panelHeight / 2.0));
}

} // namespace tarnel
