#pragma once
// A folder that only the current user can enter, for files whose mere presence decides
// something (the single-instance lock and socket). In a shared temporary folder anyone
// could plant such a file under a name we would pick; inside a folder of mode 0700 that
// belongs to us, nobody else can.

#include <string>

namespace tarnel {

struct PrivateFolder {
    /// The folder, without a trailing "/".
    std::string path;
    /// Why the folder cannot be used; empty when it can.
    std::string problem;
};

/// `base` + "/" + `name`, made with mode 0700 when missing. A folder of ours that others
/// may enter is closed to 0700; one that is not ours, or not a folder (a symbolic link
/// included), is refused with the reason.
PrivateFolder privateFolder(const std::string& base, const std::string& name);

/// Where per-user runtime files go: $XDG_RUNTIME_DIR when it names a folder, else the
/// temporary folder ($TMPDIR, else /tmp).
std::string runtimeBase();

} // namespace tarnel
