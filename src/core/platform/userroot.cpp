/*
 * Builds the per-user data root. SetupUserRoot makes the UnitConverter/ and BrdData/ folders
 * together with any missing parents. It then copies each listed file from the shipped folder
 * unless the user's name is already taken, and records each outcome in a UserRootReport.
 * describe() turns the report into lines grouped as created, copied, kept, not found. A folder
 * that cannot be made throws EM.
 */
#include "core/platform/userroot.h"

#include "core/text/em.h"
#include "core/text/textfile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tarnel {

namespace {
constexpr const char* kUserLists[] = {"abrv.lst", "spellings.lst"};

/// mkdir -p; records each folder it made.
void makeFolders(const std::string& dir, std::vector<std::string>& created) {
    // The parent is made first, so folders are created and recorded from the top down; the
    // recursion stops at an existing folder or at the top ("/a/" has its slash at 0).
    if (dirExists(dir)) return;
    const std::string trimmed = dir.back() == '/' ? dir.substr(0, dir.size() - 1) : dir;
    const size_t slash = trimmed.rfind('/');
    if (slash != std::string::npos && slash > 0) makeFolders(trimmed.substr(0, slash + 1), created);
    // EEXIST is not an error, and the folder is still recorded as made.
    if (::mkdir(trimmed.c_str(), 0755) != 0 && errno != EEXIST)
        throw EM("Cannot create the folder " + dir + ": " + std::strerror(errno));
    created.push_back(dir);
}

/// Anything at all under that name (a file, a folder, a dangling link) belongs to the user.
bool taken(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling link still counts as taken.
    return ::lstat(path.c_str(), &st) == 0;
}
} // namespace

UserRootReport SetupUserRoot(const std::string& root, const std::string& shareDir) {
    UserRootReport r;
    const std::string unitDir = root + "UnitConverter/";
    makeFolders(unitDir, r.created);
    makeFolders(root + "BrdData/", r.created);
    for (const char* name : kUserLists) {
        const std::string target = unitDir + name;
        // Whatever the user has under that name is kept and never overwritten.
        if (taken(target)) {
            r.kept.push_back(target);
            continue;
        }
        // A shipped list that is missing is recorded and skipped, not thrown.
        if (!fileExists(shareDir + name)) {
            r.missing.push_back(shareDir + name);
            continue;
        }
        // The whole file is read and then written atomically, so no half-copied list is left.
        writeFileAtomic(target, readFileBytes(shareDir + name));
        r.copied.push_back(target);
    }
    return r;
}

// Each group keeps the order in which SetupUserRoot recorded its paths.
std::vector<std::string> describe(const UserRootReport& report) {
    std::vector<std::string> lines;
    for (const auto& d : report.created)
        lines.push_back("created " + d);
    for (const auto& f : report.copied)
        lines.push_back("copied " + f);
    for (const auto& f : report.kept)
        lines.push_back("kept " + f + " (yours, not replaced)");
    for (const auto& f : report.missing)
        lines.push_back("not found " + f + " (nothing to copy)");
    return lines;
}

} // namespace tarnel
