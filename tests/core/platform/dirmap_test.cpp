/*
 * Tests TDirMap, which decides the data root and the paths derived from it. Its inputs are a
 * location.dir file beside the executable, a per-user folder and a product name; from the root it
 * names the unit-converter, shared and data-file paths. Also tested are the shared message log and
 * the executable-name check for standalone mode. Each test builds its folders in a TempDir. Tests
 * that depend on write permission run a lambda through runUnprivileged, and that lambda returns 0
 * only when every check passes.
 */
#include "core/platform/dirmap.h"
#include "core/platform/messagelog.h"
#include "core/platform/standalone.h"
#include "core/text/em.h"
#include "core/text/messages.h"
#include "core/text/textfile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace tarnel;
using tarnel::test::TempDir;

namespace {
// One recorder serves the tests that do not inspect messages.
RecordingMessages rec; // the missing-root note; checked where it matters

// Returns the text of an EM thrown by f, or an empty string when nothing is thrown. Other
// exception types are not caught.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EM& e) {
        return e.what();
    }
    return "";
}
} // namespace

TEST(DirMap, LocationDirNamingAnExistingFolderIsTheRoot) {
    TempDir t;
    const std::string exe = t.mkdir("app/bin");
    const std::string root = t.mkdir("data");
    // The file names the root with leading blanks, a trailing CRLF and no final "/", and the root
    // must still match.
    t.write("app/bin/location.dir", "  " + root.substr(0, root.size() - 1) + "\r\n");
    TDirMap m(exe, t.path(), "Tarnel Calculator", false, rec);
    EXPECT_TRUE(m.Localion2Root);
    EXPECT_EQ(m.Root(), root); // the missing trailing "/" is added
    EXPECT_EQ(m.UnitConverter(), root + "UnitConverter/");
}

TEST(DirMap, LocationDirNamingAMissingFolderFails) {
    TempDir t;
    const std::string exe = t.mkdir("bin");
    t.write("bin/location.dir", t.path() + "nowhere/");
    EXPECT_EQ(errorOf([&] { TDirMap(exe, t.path(), "P", false, rec); }),
              "Error: <" + t.path() + "nowhere/> directory is not there");
}

// A blank location.dir beside a writable folder makes the executable folder's parent the root,
// with configuration kept there.
TEST(DirMap, BlankLocationDirBesideWritableFolderUsesItsParent) {
    TempDir t;
    const std::string exe = t.mkdir("app/bin", 0777);
    t.write("app/bin/location.dir", " \r\n");
    int r = tarnel::test::runUnprivileged([&] {
        TDirMap m(exe, t.path(), "P", false, rec);
        return m.ConfigInExe && !m.ExeIsProtected && m.Root() == t.path() + "app/" ? 0 : 1;
    });
    EXPECT_EQ(r, 0);
}

// A read-only executable folder sends the root to the user folder plus the product name. A missing
// BrdData folder is created there.
TEST(DirMap, BlankLocationDirBesideReadOnlyFolderUsesTheUserRoot) {
    TempDir t;
    const std::string exe = t.mkdir("app/bin", 0555);
    t.write("app/bin/location.dir", "");
    const std::string user = t.mkdir("user", 0777);
    t.mkdir("user/P", 0777);
    int r = tarnel::test::runUnprivileged([&] {
        TDirMap m(exe, user, "P", false, rec);
        if (!m.ExeIsProtected || m.Root() != user + "P/") return 1;
        return dirExists(user + "P/BrdData/") ? 0 : 2; // made when missing
    });
    EXPECT_EQ(r, 0);
}

// An installed program's first start: the per-user root is not there yet. That is no
// error and no message; the map names the root and says it is missing.
TEST(DirMap, MissingUserRootIsAFirstStartNotAnError) {
    TempDir t;
    const std::string exe = t.mkdir("usr/bin", 0555);
    RecordingMessages rec;
    int r = tarnel::test::runUnprivileged([&] {
        RecordingMessages quiet;
        TDirMap m(exe, t.path() + "data", "P", false, quiet);
        if (!quiet.texts.empty() || !m.UserRootMissing) return 1;
        if (m.Root() != t.path() + "data/P/" || dirExists(m.Root())) return 2;
        // The shared folder is found as share/tarneluc beside the executable folder's parent.
        return m.Share() == t.path() + "usr/share/tarneluc/" ? 0 : 3;
    });
    EXPECT_EQ(r, 0);
    // An empty product name is refused with an EM.
    EXPECT_EQ(errorOf([&] { TDirMap(exe, t.path(), "", false, rec); }),
              "Error: ProductName param is missing");
}

// The user's file in the unit-converter folder wins over the shipped one; the shipped
// one serves when the user has none, or when the program reads only the shipped data.
TEST(DirMap, DataFileLooksInTheUsersFolderThenInTheShippedData) {
    TempDir t;
    const std::string exe = t.mkdir("app/bin");
    t.mkdir("app/share/tarneluc");
    const std::string root = t.mkdir("root");
    t.mkdir("root/UnitConverter");
    t.write("app/bin/location.dir", root);
    t.write("app/share/tarneluc/default.unt", "shipped");
    t.write("app/share/tarneluc/abrv.lst", "shipped");
    t.write("root/UnitConverter/abrv.lst", "mine");
    TDirMap m(exe, t.path(), "P", false, rec);
    EXPECT_EQ(m.Share(), t.path() + "app/share/tarneluc/");
    EXPECT_EQ(m.DataFile("abrv.lst"), root + "UnitConverter/abrv.lst");
    EXPECT_EQ(m.DataFile("default.unt"), t.path() + "app/share/tarneluc/default.unt");
    // Neither has it: the user's folder is named, for the caller's message.
    EXPECT_EQ(m.DataFile("none.unt"), root + "UnitConverter/none.unt");
    // After useSharedData, the unit-converter folder is the shared one, and the user's copies are
    // no longer consulted.
    m.useSharedData();
    EXPECT_EQ(m.UnitConverter(), m.Share());
    EXPECT_EQ(m.DataFile("abrv.lst"), t.path() + "app/share/tarneluc/abrv.lst");
}

TEST(MessageLog, KeepsTheLastHundredLinesAndSurvivesAMissingFolder) {
    TempDir t;
    t.mkdir("Temp");
    std::string text;
    for (int i = 0; i < 130; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    t.write("Temp/ErrorMsgs.txt", text);
    SharedMessageLog log(t.path());
    EXPECT_EQ(log.lines().size(), 130u);
    EXPECT_TRUE(log.trimAndSave());
    SharedMessageLog again(t.path());
    ASSERT_EQ(again.lines().size(), 100u);
    EXPECT_EQ(again.lines().front(), "line 30");

    TempDir bare;
    SharedMessageLog none(bare.path());
    none.lines().push_back("x");
    // With no Temp folder, trimAndSave returns false rather than throwing.
    EXPECT_FALSE(none.trimAndSave());
}

TEST(Standalone, DecidedByTheExecutableName) {
    // Only the file name counts, compared without regard to case and with an optional ".EXE". A
    // matching folder name or an extra character fails.
    EXPECT_TRUE(IsStandalone("/opt/tarnel/bin/TarnelUC"));
    EXPECT_TRUE(IsStandalone("TARNELUC.EXE"));
    EXPECT_FALSE(IsStandalone("/opt/tarnel/bin/tarneluc-host"));
    EXPECT_FALSE(IsStandalone("/TarnelUC/other"));
    EXPECT_FALSE(IsStandalone("TarnelUC2"));
}
