#pragma once
// The main window's rules without its widgets: it owns the five tab views' models, the
// integrated converter's model and the tab protocol over them, keeps which tab is active
// and decides what the window does on start-up, after a reload, for a host's Execute,
// after the options changed, and which help page and Copy text apply. The window shows
// what it decides and hands it the user's tab changes.

#include "core/unitdata/validation.h"
#include "core/views/tabprotocol.h"
#include "core/views/tfmallunitsmodel.h"
#include "core/views/tfmbasemodel.h"
#include "core/views/tfmintegconvmodel.h"
#include "core/views/tfmsimplemodel.h"
#include "core/views/tfmunitlogmodel.h"

#include <functional>
#include <string>
#include <vector>

namespace tarnel {

class ConverterSession;
class IMessages;

class ShellModel {
  public:
    /// `historyFile` is the History's log; `now` gives an entry's date text.
    ShellModel(ConverterSession& session, TfmIOModel& io, IMessages& messages,
               const std::string& historyFile, std::function<std::string()> now);

    TfmSimpleModel& simple() { return fSimple; }
    TfmAllUnitsModel& allUnits() { return fAllUnits; }
    TfmBaseModel& base() { return fBase; }
    /// The Edit tab: the All Units view composing.
    TfmAllUnitsModel& edit() { return fEdit; }
    TfmUnitLogModel& history() { return fHistory; }
    TfmIntegConvModel& integrated() { return fInteg; }
    TabProtocol& tabs() { return fTabs; }

    /// The option MultiTabMode: five tabs, or the integrated converter on one page.
    bool multiTab() const;
    /// The tab on show in the multi-tab layout (kept in the other layout too).
    Tab currentTab() const { return fCurrent; }
    /// The window shows tab i without announcing a tab change.
    std::function<void(Tab)> OnShowTab;

    /// The user changed the tab.
    void tabChanged(int index);
    /// The panel's fresh arrival on the Edit tab (start-up, once the views were built).
    void start();
    /// After a reload of the unit data: the views and the integrated tree build again.
    void reinit();
    /// The layout of MultiTabMode, for the panel and the views (the window places the
    /// widgets first): the integrated converter becomes the active view in its layout.
    void setLayout();
    /// Shows the source converted again in the layout on screen (after a reload).
    void showConversionAgain();
    /// A host's Execute with dim as the source: in the multi-tab layout a quantity with
    /// a unit part opens Simple in value mode, anything else Edit in edit mode.
    void hostExecute(const std::string& dim);

    /// What is compared after the options dialog: the unit file's text and the layout.
    struct OptionsBefore {
        std::string unitFileText;
        bool multiTab = false;
    };
    OptionsBefore beforeOptions();
    /// The options were accepted and applied (the window laid out its widgets): the unit
    /// data loads again when its file changed, and the layout on screen converts again.
    void optionsApplied(const OptionsBefore& before);

    /// The History records the panel's pair (a settled choice in a view or in To).
    void LogIt() { fHistory.Execute(); }
    /// Ctrl pressed / released: the swap hint on the tabs that swap.
    void ctrlDown();
    void ctrlUp() { fTabs.ctrlUp(); }
    /// The help page for the layout and the tab on show.
    int helpContext() const;
    std::string copyText() { return fTabs.copyText(); }

    /// Whether the command line asks to validate the unit data (-vld, any case).
    static bool validationRequested(const std::vector<std::string>& params);
    /// Validates the loaded unit data; the message for the user, "" when it is sound.
    std::string validate(const ProgressFn& progress);

  private:
    void activateTab(Tab tab);

    ConverterSession& fSession;
    TfmIOModel& fIO;
    IMessages& fMessages;
    TfmSimpleModel fSimple;
    TfmAllUnitsModel fAllUnits;
    TfmBaseModel fBase;
    TfmAllUnitsModel fEdit;
    TfmUnitLogModel fHistory;
    TfmIntegConvModel fInteg;
    TabProtocol fTabs;
    Tab fCurrent = EditTab;
};

} // namespace tarnel
