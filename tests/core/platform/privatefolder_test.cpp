/*
 * Tests privateFolder, which takes a parent folder and a name and returns a PrivateFolder whose
 * path and problem text the checks read; an empty problem means the folder can be used. The first
 * test covers a missing folder made with mode 0700, an existing folder of the same user narrowed
 * to 0700, and a symlink or plain file refused. The second test plants a root-owned folder, then
 * expects an unprivileged call to refuse it and leave its mode alone.
 */
#include "core/platform/privatefolder.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarnel;
using tarnel::test::TempDir;

namespace {
unsigned modeOf(const std::string& path) {
    struct stat st {};
    // Masks the mode to its permission and special bits. lstat keeps a symlink from reporting its
    // target's mode, and a failed lstat gives 0, so a missing path fails any mode check.
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
} // namespace

TEST(PrivateFolder, MadeOrClosedToItsUserAndRefusedOtherwise) {
    TempDir t;
    ::chmod(t.path().c_str(), 0755);
    // Missing: made with mode 0700.
    PrivateFolder f = privateFolder(t.path(), "TarnelUC-1");
    EXPECT_EQ(f.problem, "");
    EXPECT_EQ(f.path, t.file("TarnelUC-1"));
    EXPECT_EQ(modeOf(f.path), 0700u);
    // Ours but open to everyone: closed.
    t.mkdir("open", 0777);
    ::chmod(t.file("open").c_str(), 0777);
    EXPECT_EQ(privateFolder(t.path(), "open").problem, "");
    EXPECT_EQ(modeOf(t.file("open")), 0700u);
    // A link to a folder, and a file, are refused.
    ASSERT_EQ(::symlink(t.file("open").c_str(), t.file("link").c_str()), 0);
    EXPECT_EQ(privateFolder(t.path(), "link").problem,
              "The folder " + t.file("link") + " cannot be used: it is not a folder");
    t.write("file", "");
    EXPECT_EQ(privateFolder(t.path(), "file").problem,
              "The folder " + t.file("file") + " cannot be used: it is not a folder");
}

TEST(PrivateFolder, AnotherUsersFolderIsRefused) {
    // Only root can plant a folder owned by someone else and then drop privileges for the call, so
    // other users skip this test.
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user: runs as root in CI";
    TempDir t;
    ::chmod(t.path().c_str(), 0755);
    t.mkdir("TarnelUC-65534", 0755); // planted by root for user nobody
    const int r = tarnel::test::runUnprivileged([&] {
        const PrivateFolder f = privateFolder(t.path(), "TarnelUC-65534");
        return f.problem ==
                       "The folder " + t.file("TarnelUC-65534") + " belongs to another user (uid 0)"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(r, 0);
    // 0755 still means privateFolder did not chmod a folder it refused.
    EXPECT_EQ(modeOf(t.file("TarnelUC-65534")), 0755u); // left alone
}
