#pragma once
// The per-user data root of an installed program, made on its first start: the root with
// its UnitConverter/ and BrdData/ folders, and the user's own copies of the lists that a
// person may edit (abrv.lst, spellings.lst) taken from the shipped data. A file the user
// already has is never replaced. default.unt is not copied: it is read from the shipped
// data, so a package upgrade brings new units.

#include <string>
#include <vector>

namespace tarnel {

struct UserRootReport {
    std::vector<std::string> created; // folders made
    std::vector<std::string> copied;  // files copied from the shipped data
    std::vector<std::string> kept;    // files the user already had
    std::vector<std::string> missing; // shipped files that are not there to copy
};

/// Makes `root` (ends with "/"), its UnitConverter/ and BrdData/, and copies the lists
/// from `shareDir` where the user has none. Throws EM when a folder or file cannot be made.
UserRootReport SetupUserRoot(const std::string& root, const std::string& shareDir);

/// The report in a person's words, one line each.
std::vector<std::string> describe(const UserRootReport& report);

} // namespace tarnel
