/*
 * Works out the program's folders on Linux. The constructor picks the data root from three sources
 * in order and records in its public flags which one it used. Share() and DataFile() derive the
 * shipped-data folder from the executable's folder and choose between the user's copy of a file
 * and the shipped one. executableDir() and userDataDir() supply the constructor's first two
 * inputs, which forThisProcess() passes in for the running program.
 */
#include "core/platform/dirmap.h"

#include "core/text/em.h"
#include "core/text/messages.h"
#include "core/text/printable.h"
#include "core/text/strutil.h"
#include "core/text/textfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnel {

std::string withSlash(const std::string& dir) {
    // An empty folder stays empty rather than becoming the root "/".
    return dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

std::string dataFileIn(const std::string& userDir, const std::string& sharedDir,
                       const std::string& name) {
    // With no shared folder the user's path is answered even when that file does not exist.
    if (fileExists(userDir + name) || sharedDir.empty()) return userDir + name;
    return fileExists(sharedDir + name) ? sharedDir + name : userDir + name;
}

// The map itself says nothing any more: a missing per-user root is a first start, not
// an error. The parameter stays for the callers that hand their messages in.
TDirMap::TDirMap(const std::string& exeDir, const std::string& userDataDir,
                 const std::string& productName, bool forceConfigInExe, IMessages&) {
    fExe = withSlash(exeDir);
    const std::string loc = fExe + "location.dir";
    const bool hasLoc = fileExists(loc);
    if (hasLoc) {
        std::string root = trim(LoadTextFile(loc, kSmallFileCap));
        // A location.dir that is blank after trimming falls through, but hasLoc still counts
        // below.
        if (!root.empty()) {
            // A root without its trailing delimiter would glue file names onto it.
            root = withSlash(root);
            // No path holds a NUL: the system would read only what stands before it.
            if (root.find('\0') != std::string::npos || !dirExists(root))
                throw EM("Error: <" + printable(root) + "> directory is not there");
            Localion2Root = true;
            fRoot = root;
            return;
        }
    }
    ExeIsProtected = !dirWritable(fExe);
    ConfigInExe = forceConfigInExe && !ExeIsProtected;
    // ConfigInExe takes forceConfigInExe only for a writable executable folder, and any
    // location.dir file sets it, even when the folder is protected; the parent root below also
    // needs a writable folder.
    if (!ConfigInExe) ConfigInExe = hasLoc;
    if (ConfigInExe && !ExeIsProtected) {
        // fExe ends with "/", so cutting at the previous "/" gives the parent: "/opt/t/bin/" gives
        // "/opt/t/"; with no further "/" the root is "/".
        std::string parent = fExe.substr(0, fExe.size() - 1);
        size_t k = parent.rfind('/');
        fRoot = k == std::string::npos ? std::string("/") : parent.substr(0, k + 1);
        return;
    }
    if (productName.empty()) throw EM("Error: ProductName param is missing");
    fRoot = withSlash(userDataDir) + productName + "/";
    if (!dirExists(fRoot)) {
        // An early return, so BrdData/ is only made inside a root that already exists.
        UserRootMissing = true;
        return;
    }
    const std::string brd = fRoot + "BrdData/";
    if (!dirExists(brd) && ::mkdir(brd.c_str(), 0755) != 0)
        throw EM("Cannot create directory " + brd + ": " + std::strerror(errno));
}

std::string TDirMap::Share() const {
    // "/opt/t/bin/" gives "/opt/t/share/tarneluc/"; an empty fExe, or one with no other "/", gives
    // "../share/tarneluc/".
    std::string parent = fExe.substr(0, fExe.empty() ? 0 : fExe.size() - 1);
    const size_t k = parent.rfind('/');
    parent = k == std::string::npos ? std::string("../") : parent.substr(0, k + 1);
    return parent + "share/tarneluc/";
}

std::string TDirMap::DataFile(const std::string& name) const {
    // After useSharedData() both folders handed on are Share(), so the shipped file is answered.
    return dataFileIn(UnitConverter(), Share(), name);
}

std::string TDirMap::executableDir() {
    char buf[4096];
    // readlink writes no terminating NUL, so n alone gives the length; a failure falls back to
    // "./".
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    std::string p(buf, static_cast<size_t>(n));
    return p.substr(0, p.rfind('/') + 1);
}

std::string TDirMap::userDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME is used only when it is absolute; an unset or empty HOME gives
    // "/.local/share/".
    if (xdg && *xdg == '/') return withSlash(xdg);
    const char* home = std::getenv("HOME");
    return withSlash(home && *home ? home : "/") + ".local/share/";
}

TDirMap TDirMap::forThisProcess(const std::string& productName, IMessages& messages) {
    return TDirMap(executableDir(), userDataDir(), productName, false, messages);
}

} // namespace tarnel
