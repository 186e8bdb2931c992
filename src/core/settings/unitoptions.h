#pragma once
// The converter's settings: decoded afresh from the option list on every call (nothing
// caches them), read from and written to TarnelUC.ini only when running stand-alone.
// The dialog's widgets only copy the values of OptionControls.

#include "core/settings/optionlist.h"
#include "core/text/result.h"

#include <string>
#include <vector>

namespace tarnel {

struct TUOpts {
    std::string UnitFile;
    int Width = 0;
    int Height = 0;
    int Prec = 7;
    bool CopyBoth = false;
    bool SwapSrcTrg = false;
    bool PromptB4Delete = false;
    bool MinimOnTray = false;
    bool MultiTabMode = false;
    bool MonthlyCheck = false; // no network without the user's consent
    int SearchEngine = 3;
    std::string CustomSearchEngine;
};

/// What the options dialog shows; Vis2List stores it, List2Vis fills it.
struct OptionControls {
    std::vector<std::string> unitFiles; // the *.unt files of the folder
    std::string unitFile;               // the selected file name ("" when none)
    int prec = 7;
    bool copyBoth = false, minimOnTray = false, monthlyCheck = false;
    bool promptB4Delete = false, swapSrcTrg = false;
    int modePage = 0; // 0 integrated, 1 multi-tab
    int searchEngine = 3;
    std::string customSearchEngine;
};

class TfmUnitOptions : public TfmOptGeneral {
  public:
    /// unitConverterDir ends with "/"; standalone decides whether the file is used.
    /// Warnings (a damaged settings file, a missing unit file) come back as results.
    TfmUnitOptions(std::string unitConverterDir, bool standalone);

    std::string Filename() const { return fDir + "TarnelUC.ini"; }
    /// Stand-alone: loads the settings file; a missing one is a first start (defaults
    /// apply without a word), a damaged one is refused and the defaults apply.
    Result<> Init();
    /// Decodes every setting. No unit file named means default.unt; a named file is
    /// looked for in the folder, then in the shipped data; a missing one is refused once,
    /// with the settings falling back to default.unt as the value.
    Result<TUOpts> Opts();
    /// The dialog's OK: rebuilds the list in the fixed key order; stand-alone saves it.
    void Vis2List(const OptionControls& c);
    /// Fills the controls; false when the list is empty (the controls keep their values).
    /// A missing unit file is refused as Opts refuses it, the controls filled all the same.
    Result<bool> List2Vis(OptionControls& c);
    /// Names of the *.unt files in the unit-converter folder, in directory order, then
    /// those of the shipped data that the folder does not have.
    std::vector<std::string> UnitFiles() const;
    /// The shipped data folder (ends with "/"), where default.unt and other shipped unit
    /// files are found when the unit-converter folder has no file of that name.
    void setSharedDir(std::string dir) { fShared = std::move(dir); }
    const std::string& sharedDir() const { return fShared; }
    bool Standalone() const { return fStandalone; }
    /// The unit-converter folder (ends with "/").
    const std::string& dir() const { return fDir; }

    /// Writes the settings file (a damaged one is first renamed to TarnelUC.ini.bak).
    void save();

  private:
    std::string fDir;
    std::string fShared;
    bool fStandalone;
    bool fUnreadable = false;
};

} // namespace tarnel
