#pragma once
// Where the program keeps its files. A "location.dir" beside the executable may name the
// data root; a blank one beside a writable executable folder makes that folder's parent
// the root; otherwise the root is the per-user data folder of the product. The shipped
// data (default.unt, the lists, the help pages) lies in share/tarneluc/ beside the
// executable's bin/ folder, so a relocated install finds it too.

#include "core/text/messages.h"

#include <string>

namespace tarnel {

class TDirMap {
  public:
    /// exeDir: the executable's folder; userDataDir: the per-user application-data
    /// folder ($XDG_DATA_HOME or ~/.local/share). Throws EM with the program's messages.
    /// A per-user root that does not exist yet is no error: UserRootMissing says so, and
    /// the program creates it (SetupUserRoot) or reads the shipped data instead.
    TDirMap(const std::string& exeDir, const std::string& userDataDir,
            const std::string& productName, bool forceConfigInExe, IMessages& messages);

    /// The map of the running program: its executable's folder and the user's data folder.
    static TDirMap forThisProcess(const std::string& productName, IMessages& messages);
    static std::string executableDir();
    static std::string userDataDir();

    bool Localion2Root = false;
    bool ExeIsProtected = false;
    bool ConfigInExe = false;
    /// The root is the per-user folder and it does not exist (yet).
    bool UserRootMissing = false;
    const std::string& Exe() const { return fExe; }
    const std::string& Root() const { return fRoot; }
    /// The unit-converter folder; the shipped data folder after useSharedData().
    std::string UnitConverter() const { return fSharedOnly ? Share() : fRoot + "UnitConverter/"; }
    /// The shipped data: "../share/tarneluc/" from the executable's folder.
    std::string Share() const;
    /// The user's file of that name in the unit-converter folder, else the shipped one.
    std::string DataFile(const std::string& name) const;
    /// Reads everything from the shipped data (a program that must not create the
    /// per-user root and finds none).
    void useSharedData() { fSharedOnly = true; }
    bool sharedOnly() const { return fSharedOnly; }

  private:
    std::string fExe;
    std::string fRoot;
    bool fSharedOnly = false;
};

/// Adds a trailing "/" when missing.
std::string withSlash(const std::string& dir);

/// `name` in userDir when it is a file there, else in sharedDir when it is there, else
/// in userDir (which a caller reports as missing).
std::string dataFileIn(const std::string& userDir, const std::string& sharedDir,
                       const std::string& name);

} // namespace tarnel
