/*
 * Makes or checks a folder that only the current user can enter, using POSIX calls. Any refusal is
 * reported as text in PrivateFolder::problem rather than thrown, and path is set before any check.
 * runtimeBase() picks the parent folder for such a folder.
 */
#include "core/platform/privatefolder.h"

#include "core/text/printable.h"
#include "core/text/textfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnel {

PrivateFolder privateFolder(const std::string& base, const std::string& name) {
    PrivateFolder f;
    f.path = (base.empty() || base.back() != '/' ? base + "/" : base) + name;
    const std::string shown = printable(f.path);
    // EEXIST is accepted, so an existing entry of any kind goes on to the checks below, which
    // refuse anything that is not a folder.
    if (::mkdir(f.path.c_str(), 0700) != 0 && errno != EEXIST) {
        f.problem = "The folder " + shown + " cannot be made: " + std::strerror(errno);
        return f;
    }
    // Opened without following a link, then checked and closed through the same handle,
    // so that nothing can be swapped in between.
    const int fd = ::open(f.path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // O_NOFOLLOW makes a symbolic link fail with ELOOP, and O_DIRECTORY makes a file fail with
    // ENOTDIR; both are reported as not a folder.
    if (fd < 0) {
        f.problem =
            "The folder " + shown + " cannot be used: " +
            (errno == ELOOP || errno == ENOTDIR ? "it is not a folder" : std::strerror(errno));
        return f;
    }
    // Any bit other than the owner's rwx, or a missing one, leads to fchmod to exactly 0700; the
    // handle is closed whatever the outcome.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        f.problem = "The folder " + shown + " cannot be used: " + std::strerror(errno);
    else if (st.st_uid != ::geteuid())
        f.problem = "The folder " + shown + " belongs to another user (uid " +
                    std::to_string(st.st_uid) + ")";
    else if ((st.st_mode & 0777) != 0700 && ::fchmod(fd, 0700) != 0)
        f.problem = "The folder " + shown + " cannot be made private: " + std::strerror(errno);
    ::close(fd);
    return f;
}

std::string runtimeBase() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    // Each variable counts only when it is absolute and names an existing folder.
    if (xdg && *xdg == '/' && dirExists(xdg)) return xdg;
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && *tmp == '/' && dirExists(tmp)) return tmp;
    return "/tmp";
}

} // namespace tarnel
