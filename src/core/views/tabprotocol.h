#pragma once
// The tab change over the five views' models: what moves between source and target, when
// the History view records, and the question before the All Units tab drops a unit it
// cannot show. It owns the panel's source notification and passes each change on to the
// active view: the entering tab's model, or the integrated converter in its layout.
// Also the window's small rules around it: Ctrl shows the swap hint, the help context,
// the Copy text.

#include "core/views/tfmiomodel.h"
#include "core/views/unitmodule.h"

#include <array>
#include <functional>

namespace tarnel {

class IMessages;
class TConvert;
class TfmUnitOptions;

class TabProtocol : public SourceListener {
  public:
    /// views in tab order (Tab); binds itself as the panel's listener.
    TabProtocol(TfmIOModel& io, TConvert& iConvert, TConvert& oConvert, TfmUnitOptions& options,
                IMessages& msgs, const std::array<UnitModule*, TabCount>& views);

    /// The model of a tab.
    UnitModule& view(Tab tab) const { return *fViews[tab]; }
    /// The integrated layout's converter hears the panel until the next tab change.
    void setActiveView(SourceListener& view) { fActive = &view; }
    /// Whom the panel's changes reach now; null during a tab change.
    SourceListener* activeView() const { return fActive; }
    void OnSourceChange() override;
    void OnSourceReplaced() override;

    /// Before a change: remembers the tab being left.
    void tabChanging(int leaving) { OldPage = leaving; }
    /// After a change to tab `entered`.
    void tabChanged(int entered);
    /// The handler called without a sender: a fresh arrival on the Edit tab.
    void freshArrival();

    /// Ctrl pressed on the active tab / released.
    void ctrlDown(int activeTab);
    void ctrlUp();

    /// The help page for the layout and the active tab.
    static int helpContext(bool multiTab, int activeTab);
    /// The Copy button's text, after the option CopyBoth.
    std::string copyText();

    int OldPage = 0;
    /// Makes tab i active without a second change event (the answer No).
    std::function<void(int)> OnActivateTab;

  private:
    /// False when the user answers No to losing a unit the All Units view cannot show.
    bool keepUnitForAll();
    UnitModule* viewAt(int tab) const;

    TfmIOModel& fIO;
    TConvert& fIConvert;
    TConvert& fOConvert;
    TfmUnitOptions& fOptions;
    IMessages& fMessages;
    std::array<UnitModule*, TabCount> fViews;
    SourceListener* fActive = nullptr;
};

} // namespace tarnel
