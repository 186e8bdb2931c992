#include "core/platform/dirmap.h"
#include "core/platform/userroot.h"
#include "core/text/em.h"
#include "core/text/messages.h"
#include "core/text/textfile.h"
#include "support/runcli.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tarnel;
using tarnel::test::TempDir;

namespace {
/// An installed tree: usr/bin/ and the shipped lists in usr/share/tarneluc/.
std::string shippedTree(const TempDir& t) {
    t.mkdir("usr/bin");
    t.mkdir("usr/share/tarneluc");
    t.write("usr/share/tarneluc/abrv.lst", "deg=\xB0\r\n");
    t.write("usr/share/tarneluc/spellings.lst", "degC=\xB0"
                                                "C\r\n");
    t.write("usr/share/tarneluc/default.unt", "<UnitsData/>");
    return t.path() + "usr/share/tarneluc/";
}
} // namespace

// The first start makes the whole path (even a missing ~/.local/share), copies the two
// lists, and leaves default.unt in the shipped data.
TEST(UserRoot, FirstStartMakesTheFoldersAndCopiesTheLists) {
    TempDir t;
    const std::string share = shippedTree(t);
    const std::string root = t.path() + "home/.local/share/Tarnel Calculator/";
    const UserRootReport r = SetupUserRoot(root, share);
    EXPECT_EQ(t.read("home/.local/share/Tarnel Calculator/UnitConverter/abrv.lst"), "deg=\xB0\r\n");
    EXPECT_EQ(t.read("home/.local/share/Tarnel Calculator/UnitConverter/spellings.lst"), "degC=\xB0"
                                                                                         "C\r\n");
    EXPECT_TRUE(dirExists(root + "BrdData/"));
    EXPECT_FALSE(fileExists(root + "UnitConverter/default.unt"));
    EXPECT_EQ(r.copied.size(), 2u);
    EXPECT_TRUE(r.kept.empty());
    // home/, .local/, share/, the root, UnitConverter/ and BrdData/.
    EXPECT_EQ(r.created.size(), 6u);

    // The map of the next start finds the root and reads the user's lists.
    RecordingMessages rec;
    TDirMap m(t.path() + "usr/bin/", t.path() + "home/.local/share/", "Tarnel Calculator", false,
              rec);
    EXPECT_FALSE(m.UserRootMissing);
    EXPECT_EQ(m.DataFile("abrv.lst"), root + "UnitConverter/abrv.lst");
    EXPECT_EQ(m.DataFile("default.unt"), share + "default.unt");
}

// A file the user has is never replaced, whatever it is; running again changes nothing.
TEST(UserRoot, NeverReplacesWhatTheUserHas) {
    TempDir t;
    const std::string share = shippedTree(t);
    const std::string root = t.mkdir("user/P");
    t.mkdir("user/P/UnitConverter");
    t.write("user/P/UnitConverter/abrv.lst", "mine=1\r\n");
    t.mkdir("user/P/UnitConverter/spellings.lst"); // even a folder of that name
    UserRootReport r = SetupUserRoot(root, share);
    EXPECT_EQ(t.read("user/P/UnitConverter/abrv.lst"), "mine=1\r\n");
    EXPECT_TRUE(dirExists(root + "UnitConverter/spellings.lst"));
    EXPECT_EQ(r.kept.size(), 2u);
    EXPECT_TRUE(r.copied.empty());
    EXPECT_EQ(r.created, std::vector<std::string>{root + "BrdData/"});
    r = SetupUserRoot(root, share);
    EXPECT_TRUE(r.created.empty());
    EXPECT_EQ(t.read("user/P/UnitConverter/abrv.lst"), "mine=1\r\n");
}

TEST(UserRoot, MissingShippedListsAreReportedAndAnUnwritablePlaceFails) {
    TempDir t;
    const std::string root = t.path() + "user/P/";
    const UserRootReport r = SetupUserRoot(root, t.path() + "nowhere/");
    EXPECT_EQ(r.missing.size(), 2u);
    EXPECT_TRUE(dirExists(root + "UnitConverter/"));
    const std::vector<std::string> lines = describe(r);
    EXPECT_EQ(lines.front(), "created " + t.path() + "user/");
    EXPECT_EQ(lines.back(), "not found " + t.path() + "nowhere/spellings.lst (nothing to copy)");

    const std::string locked = t.mkdir("locked", 0555);
    int status = tarnel::test::runUnprivileged([&] {
        try {
            SetupUserRoot(locked + "P/", t.path() + "nowhere/");
        } catch (const EM& e) {
            return std::string(e.what()).rfind("Cannot create the folder " + locked + "P/", 0) == 0
                       ? 0
                       : 2;
        }
        return 1;
    });
    EXPECT_EQ(status, 0);
}

// tarneluc-cli setup-user makes the per-user root of $XDG_DATA_HOME and says so; the
// build tree's share/tarneluc/ is the shipped data of the built program.
TEST(UserRoot, SetupUserCommandSaysWhatItDid) {
    TempDir t;
    const std::string xdg = t.mkdir("xdg");
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    const auto first = tarnel::test::runCli({"setup-user"});
    t.write("xdg/Tarnel Calculator/UnitConverter/abrv.lst", "mine=1\r\n");
    const auto second = tarnel::test::runCli({"setup-user"});
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    const std::string unitDir = xdg + "Tarnel Calculator/UnitConverter/";
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("created " + xdg + "Tarnel Calculator/\n"), std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("copied " + unitDir + "abrv.lst\n"), std::string::npos);
    EXPECT_NE(first.out.find("copied " + unitDir + "spellings.lst\n"), std::string::npos);
    EXPECT_EQ(second.status, 0);
    EXPECT_NE(second.out.find("kept " + unitDir + "abrv.lst (yours, not replaced)"),
              std::string::npos)
        << second.out;
    EXPECT_NE(second.out.find("nothing changed"), std::string::npos);
    EXPECT_EQ(t.read("xdg/Tarnel Calculator/UnitConverter/abrv.lst"), "mine=1\r\n");
}
