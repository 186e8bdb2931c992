/*
 * Connects the From/To panel to the five tab views and runs the steps of a tab change. The
 * constructor registers this object as the panel's only listener. It forwards each source
 * notification to fActive, which is null while a tab change runs. The caller must call tabChanging
 * with the tab being left before tabChanged with the tab entered, because tabChanged compares the
 * two kinds. tabChanged records History, moves text between source and target, sets whether the
 * target is typable, and may ask about All Units. It then tells the leaving view and then the
 * entering view through PageChanging.
 */
#include "core/views/tabprotocol.h"

#include "core/engine/tconvert.h"
#include "core/settings/unitoptions.h"
#include "core/text/messages.h"
#include "core/text/strutil.h"

namespace tarnel {

namespace {
// Simple, All and Base put a result in the target, so entering or leaving any of them has a pair
// for History to record.
bool converts(TPageType p) {
    return p == TPageType::ptSimple || p == TPageType::ptAll || p == TPageType::ptBase;
}
// The views that convert to a target the user chooses; Base's is always SI.
bool choosesTarget(TPageType p) {
    return p == TPageType::ptSimple || p == TPageType::ptAll;
}
} // namespace

TabProtocol::TabProtocol(TfmIOModel& io, TConvert& iConvert, TConvert& oConvert,
                         TfmUnitOptions& options, IMessages& msgs,
                         const std::array<UnitModule*, TabCount>& views)
    : fIO(io), fIConvert(iConvert), fOConvert(oConvert), fOptions(options), fMessages(msgs),
      fViews(views) {
    fIO.listen(*this);
}

UnitModule* TabProtocol::viewAt(int tab) const {
    // An index outside 0..TabCount-1 maps to ptNone and gives null without reading fViews, so
    // OldPage may hold any value.
    return pageOfTab(tab) != TPageType::ptNone ? fViews[static_cast<size_t>(tab)] : nullptr;
}

void TabProtocol::OnSourceChange() {
    if (fActive) fActive->OnSourceChange();
}

void TabProtocol::OnSourceReplaced() {
    if (fActive) fActive->OnSourceReplaced();
}

void TabProtocol::freshArrival() {
    // Because OldPage is also Edit, both kinds are ptEdit: History does not record, the target is
    // cleared, and the entering view sees an Edit-to-Edit change.
    OldPage = EditTab;
    tabChanged(EditTab);
}

void TabProtocol::tabChanged(int entered) {
    // Until the entering view is known, the panel's changes reach no view.
    fActive = nullptr;
    const TPageType n = pageOfTab(entered), o = pageOfTab(OldPage);
    if (converts(o) || converts(n))
        if (UnitModule* history = viewAt(HistoryTab)) history->Execute(); // records the pair
    // A refused Base target has no number: the source keeps its own.
    if (o == TPageType::ptBase && fIO.hasResult()) fIO.setSource(fIO.Target());
    const TUOpts opts = shown(fMessages, fOptions.Opts());
    // The swap happens only when going from Simple or All to Edit, and only if the option is on or
    // Ctrl is held (ctrlDown set Swapping).
    if ((o == TPageType::ptSimple || o == TPageType::ptAll) && n == TPageType::ptEdit &&
        (opts.SwapSrcTrg || fIO.Swapping()))
        fIO.setSource(fIO.Target());
    // This runs before the Edit/Log clearing below, so a view that converts always finds a target,
    // and Edit and Log always start with an empty one.
    if (fIO.TargetEmpty()) fIO.setTarget(fIO.Source());
    if (n == TPageType::ptEdit || n == TPageType::ptLog) fIO.setTarget("");
    fIO.setTargetTypable(choosesTarget(n));
    // The check runs before either view hears of the change. On No, typability returns to the left
    // tab's setting, and OldPage stays as it is, because no further change event follows.
    if (n == TPageType::ptAll && opts.PromptB4Delete && !keepUnitForAll()) {
        fIO.setTargetTypable(choosesTarget(o));
        if (OnActivateTab) OnActivateTab(OldPage);
        // The tab is back without a change event: its view hears the panel again, or
        // typing would reach no view at all.
        fActive = viewAt(OldPage);
        return;
    }
    UnitModule* entering = viewAt(entered);
    if (!entering) return;
    fActive = entering;
    // The leaving view hears first. OnReExecute is cleared between the two calls, so only a hook
    // the entering view sets in PageChanging (Base sets one) survives the change.
    if (UnitModule* leaving = viewAt(OldPage)) leaving->PageChanging(o, n);
    fIO.OnReExecute = nullptr;
    entering->PageChanging(o, n);
}

bool TabProtocol::keepUnitForAll() {
    const std::string source = fIO.Source();
    shown(fMessages, fOConvert.setField(source));
    std::string part = source;
    // No unit part, a blank one, or a disabled output converter means there is nothing to lose, so
    // the answer is to keep going without asking.
    if (!UnitsOfField(part) || trim(part).empty() || !fOConvert.Enabled()) return true;
    int cat = 0, unit = 0;
    if (fIConvert.WhereIsUnit(part, cat, unit)) return true;
    return fMessages.yesNo("Cannot find [" + part +
                           "] in all units list. Continue ?\n\nDelete it and continue(Yes) or "
                           "go back to the last tab (No)?");
}

void TabProtocol::ctrlDown(int activeTab) {
    const TPageType p = pageOfTab(activeTab);
    if (p == TPageType::ptSimple || p == TPageType::ptAll) fIO.setSwapping(true);
}

void TabProtocol::ctrlUp() {
    fIO.setSwapping(false);
}

int TabProtocol::helpContext(bool multiTab, int activeTab) {
    // The multi-tab layout gives each tab its own page; for example, active tab 2 gives 3215. The
    // single layout always gives 3211.
    return multiTab ? 3213 + activeTab : 3211;
}

std::string TabProtocol::copyText() {
    // The current options decide whether Copy takes both source and target.
    return fIO.copyText(shown(fMessages, fOptions.Opts()).CopyBoth);
}

} // namespace tarnel
