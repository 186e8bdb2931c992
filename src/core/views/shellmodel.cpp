#include "core/views/shellmodel.h"

#include "core/engine/tconvert.h"
#include "core/notation/notation.h"
#include "core/session/convertersession.h"
#include "core/text/messages.h"
#include "core/text/strutil.h"
#include "core/unitdata/unitsreader.h"

namespace tarnel {

namespace {
// The unit file's text to compare before and after Options ("" for one that cannot be
// read: its message comes when it is loaded, not here).
std::string unitFileText(const std::string& file) {
    try {
        return loadUnitsFileText(file);
    } catch (const std::exception&) {
        return "";
    }
}
} // namespace

ShellModel::ShellModel(ConverterSession& session, TfmIOModel& io, IMessages& messages,
                       const std::string& historyFile, std::function<std::string()> now)
    : fSession(session), fIO(io), fMessages(messages),
      fSimple(io, session.iConvert(), session.oConvert(), session.conversion()),
      fAllUnits(session, io), fBase(session, io), fEdit(session, io),
      fHistory(io, historyFile, messages, std::move(now)), fInteg(session, io, fSimple),
      fTabs(io, session.iConvert(), session.oConvert(), session.options(), messages,
            {&fSimple, &fAllUnits, &fBase, &fEdit, &fHistory}) {
    fEdit.setComposeMode(true);
    fTabs.OnActivateTab = [this](int tab) { activateTab(static_cast<Tab>(tab)); };
    // A pair the user settled on in any view is recorded by the History.
    const auto record = [this] { LogIt(); };
    fSimple.OnLogIt = record;
    fAllUnits.OnLogIt = record;
    fEdit.OnLogIt = record;
    fInteg.OnLogIt = record;
}

bool ShellModel::multiTab() const {
    return shown(fMessages, fSession.options().Opts()).MultiTabMode;
}

void ShellModel::activateTab(Tab tab) {
    fCurrent = tab;
    if (OnShowTab) OnShowTab(tab);
}

void ShellModel::tabChanged(int index) {
    fTabs.tabChanging(fCurrent);
    fCurrent = static_cast<Tab>(index);
    fTabs.tabChanged(index);
}

void ShellModel::start() {
    activateTab(EditTab);
    fTabs.freshArrival();
}

void ShellModel::reinit() {
    for (int tab = SimpleTab; tab < TabCount; ++tab)
        fTabs.view(static_cast<Tab>(tab)).Init();
    // The tree's categories belong to the data just replaced.
    fInteg.buildTree();
}

void ShellModel::setLayout() {
    const bool multi = multiTab();
    fSimple.setExpanded(multi);
    fInteg.Active = !multi;
    if (multi) {
        // The tabs fix the edit mode; the next tab change makes a tab's view the active one.
        fIO.ModeLocked = true;
        return;
    }
    fIO.ModeLocked = false;
    fIO.setTargetTypable(true); // the one page converts to a chosen target
    fTabs.setActiveView(fInteg);
    fInteg.Init();
}

void ShellModel::showConversionAgain() {
    if (multiTab()) {
        start();
    } else {
        fInteg.Execute(fIO.Source());
    }
}

void ShellModel::hostExecute(const std::string& dim) {
    if (!multiTab()) {
        fInteg.Execute(dim);
        return;
    }
    fIO.setSource(dim);
    fTabs.OldPage = EditTab;
    std::string part = dim;
    const bool edit = !UnitsOfField(part);
    fIO.forceEditMode(edit);
    const Tab tab = edit ? EditTab : SimpleTab;
    activateTab(tab);
    fTabs.tabChanged(tab);
}

ShellModel::OptionsBefore ShellModel::beforeOptions() {
    return {unitFileText(fSession.UnitFile()), multiTab()};
}

void ShellModel::optionsApplied(const OptionsBefore& before) {
    // Texts rather than names: the unit file editor may have changed the file in place.
    const std::string file = fSession.UnitFile();
    if (unitFileText(file) != before.unitFileText) {
        try {
            fSession.setUnitFile(file); // the reload shows the conversion again
        } catch (const std::exception& e) {
            fMessages.info(e.what());
        }
    }
    const bool multi = multiTab();
    if (!before.multiTab && multi) {
        fTabs.OldPage = SimpleTab;
        if (fIO.TargetEmpty()) {
            activateTab(EditTab);
        } else {
            activateTab(SimpleTab);
            fIO.forceEditMode(false);
        }
    }
    if (multi)
        fTabs.tabChanged(fCurrent);
    else
        fInteg.Execute(fIO.Source());
}

void ShellModel::ctrlDown() {
    // No tab is active in the integrated layout.
    if (multiTab()) fTabs.ctrlDown(fCurrent);
}

int ShellModel::helpContext() const {
    return TabProtocol::helpContext(multiTab(), fCurrent);
}

bool ShellModel::validationRequested(const std::vector<std::string>& params) {
    for (const std::string& p : params)
        if (sameText(p, "-vld")) return true;
    return false;
}

std::string ShellModel::validate(const ProgressFn& progress) {
    std::vector<ValidationEntry> errors;
    ValidateUnitsData(fSession.iConvert().Data(), errors, true, progress);
    if (errors.empty()) return "";
    return "Errors in Units data file:\n\n Enter Units Editor and\n run Validate for more "
           "details.";
}

} // namespace tarnel
