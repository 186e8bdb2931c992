/*
 * Tests TfmUnitOptions, which reads the settings file TarnelUC.ini of a folder into a TUOpts
 * record (Init, then Opts) and writes dialog controls back to it (Vis2List) or fills them from it
 * (List2Vis). The unit file named in the settings resolves against a user folder and, once
 * setSharedDir is called, a shared folder. Opts returns a Result whose value is usable even when
 * it carries a warning. With the constructor's flag false, the file is never read or written, and
 * only text given through SetText or OptList counts.
 */
#include "core/settings/unitoptions.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace tarnel;
using tarnel::test::TempDir;

TEST(UnitOptions, DefaultsAndIntegerRules) {
    TempDir t;
    t.write("default.unt", "<UnitsData/>");
    // Integer rules traced: only the value 1 reads as true, so 2 and yes give false, while " 1"
    // and 01 give true. Prec=20 is kept as given, and SearchEngine=x, not a number, falls back to
    // its default of 3.
    t.write("TarnelUC.ini", "MultiTabMode=1\r\nCopyBoth=2\r\nMinimOnTray=yes\r\nPrec=20\r\n"
                            "PromptB4Delete= 1\r\nSwapSrcTrg=01\r\nSearchEngine=x\r\n");
    TfmUnitOptions o(t.path(), true);
    EXPECT_TRUE(o.Init().ok());
    const Result<TUOpts> read = o.Opts();
    const TUOpts& a = read.value();
    EXPECT_TRUE(a.MultiTabMode);
    EXPECT_FALSE(a.CopyBoth);
    EXPECT_FALSE(a.MinimOnTray);
    EXPECT_EQ(a.Prec, 20);
    EXPECT_TRUE(a.PromptB4Delete);
    EXPECT_TRUE(a.SwapSrcTrg);
    EXPECT_FALSE(a.MonthlyCheck); // no network without the user's consent
    EXPECT_EQ(a.SearchEngine, 3);
    // No UnitFile means default.unt, without a word.
    EXPECT_EQ(a.UnitFile, t.path() + "default.unt");
    EXPECT_TRUE(read.ok());
}

// A first start: no settings file, no unit file named, default.unt only in the shipped
// data. Everything resolves without a message; a named file that is nowhere still warns.
TEST(UnitOptions, FirstStartIsQuietAndFindsTheShippedData) {
    TempDir t;
    const std::string user = t.mkdir("user");
    const std::string shared = t.mkdir("share");
    t.write("share/default.unt", "<UnitsData/>");
    t.write("share/extra.unt", "<UnitsData/>");
    t.write("user/mine.unt", "<UnitsData/>");
    // Each case resolves UnitFile with the user folder looked at before the shared one. A name
    // found in neither folder falls back to the shared default.unt and warns.
    struct Case {
        const char* ini; // nullptr: no settings file
        std::string unitFile;
        bool warns;
    } cases[] = {
        {nullptr, shared + "default.unt", false},
        {"UnitFile=\r\n", shared + "default.unt", false},
        {"UnitFile=default.unt\r\n", shared + "default.unt", false},
        {"UnitFile=extra.unt\r\n", shared + "extra.unt", false},
        {"UnitFile=mine.unt\r\n", user + "mine.unt", false},
        {"UnitFile=gone.unt\r\n", shared + "default.unt", true},
    };
    // The cases share one folder, so each one writes or deletes the settings file before a fresh
    // instance reads it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini ? c.ini : "no file");
        if (c.ini)
            t.write("user/TarnelUC.ini", c.ini);
        else
            ::remove((user + "TarnelUC.ini").c_str());
        TfmUnitOptions o(user, true);
        // The shared folder must be set before Init and Opts, or only the user folder is searched.
        o.setSharedDir(shared);
        EXPECT_TRUE(o.Init().ok());
        const Result<TUOpts> read = o.Opts();
        EXPECT_EQ(read.value().UnitFile, c.unitFile);
        ASSERT_EQ(read.ok(), !c.warns);
        if (c.warns) {
            // The message gives the path under the user folder, although the name was looked for
            // in the shared folder too.
            EXPECT_EQ(read.message(),
                      "Unit file " + user + "gone.unt does not exist.\n Set to default.");
            EXPECT_TRUE(o.Opts().ok()); // once: the settings now name default.unt
        }
    }
    // The user's own default.unt (saved by the editor) wins over the shipped one, and the
    // dialog offers the files of both folders once.
    t.write("user/default.unt", "<UnitsData/>");
    TfmUnitOptions o(user, true);
    o.setSharedDir(shared);
    EXPECT_EQ(o.Opts().value().UnitFile, user + "default.unt");
    // UnitFiles merges the .unt names of both folders, and default.unt, present in both, is listed
    // once; the sort makes the comparison independent of listing order.
    std::vector<std::string> files = o.UnitFiles();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"default.unt", "extra.unt", "mine.unt"}));
}

// A UnitFile name that leaves the folder is treated like a missing file: the value falls back to
// default.unt and ok() is false.
TEST(UnitOptions, UnitFileOutsideTheFolderIsTreatedAsMissing) {
    TempDir t;
    const std::string dir = t.mkdir("UnitConverter");
    t.write("evil.unt", "<UnitsData/>");
    t.write("UnitConverter/a..b.unt", "<UnitsData/>");
    struct Case {
        const char* name;
        bool kept;
    } cases[] = {
        {"../evil.unt", false}, {"/etc/passwd", false}, {"..", false},
        {".", false},           {"a..b.unt", true}, // ".." inside a name stays in the folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the flag false and no Init, the settings come only from the line added to OptList.
        TfmUnitOptions o(dir, false);
        o.OptList.add(std::string("UnitFile=") + c.name);
        const Result<TUOpts> read = o.Opts();
        // The fallback path is the folder plus default.unt, even though no default.unt exists
        // here.
        EXPECT_EQ(read.value().UnitFile, dir + (c.kept ? c.name : "default.unt"));
        EXPECT_EQ(read.ok(), c.kept);
    }
}

// With no settings file, Init still succeeds, and Vis2List creates the file with all ten keys in a
// fixed order. Lines end in CRLF and booleans are written as 0 or 1.
TEST(UnitOptions, MissingIniIsQuietAndWritesKeysInOrder) {
    TempDir t;
    TfmUnitOptions o(t.path(), true);
    EXPECT_TRUE(o.Init().ok());
    OptionControls c;
    c.unitFile = "a.unt";
    c.prec = 5;
    c.copyBoth = true;
    // modePage is stored under the key MultiTabMode.
    c.modePage = 1;
    c.searchEngine = 0;
    c.customSearchEngine = "example.org/?q=";
    o.Vis2List(c);
    EXPECT_EQ(t.read("TarnelUC.ini"),
              "UnitFile=a.unt\r\nPrec=5\r\nCopyBoth=1\r\nMinimOnTray=0\r\nMonthlyCheck=0\r\n"
              "PromptB4Delete=0\r\nSwapSrcTrg=0\r\nMultiTabMode=1\r\nSearchEngine=0\r\n"
              "CustomSearchEngine=example.org/?q=\r\n");
    // The unit file is created only after saving, so that List2Vis finds it and lists it as the
    // folder's only .unt file.
    t.write("a.unt", "<UnitsData/>");
    OptionControls back;
    // The bool value tells whether the controls were filled, apart from any warning the Result
    // carries.
    const Result<bool> filled = o.List2Vis(back);
    ASSERT_TRUE(filled.ok() && filled.value());
    EXPECT_EQ(back.unitFile, "a.unt");
    EXPECT_EQ(back.prec, 5);
    EXPECT_EQ(back.modePage, 1);
    EXPECT_EQ(back.unitFiles, std::vector<std::string>{"a.unt"});
}

TEST(UnitOptions, AttachedNeverTouchesTheFileAndTextReplacesKnownKeysOnly) {
    TempDir t;
    t.write("TarnelUC.ini", "MultiTabMode=1\r\n");
    // With the flag false, Init leaves OptList empty although the file holds a key.
    TfmUnitOptions o(t.path(), false);
    EXPECT_TRUE(o.Init().ok());
    EXPECT_TRUE(o.OptList.empty());
    o.SetText("MultiTabMode=1\r\n");
    EXPECT_TRUE(o.OptList.empty()); // nothing is added
    OptionControls c;
    c.prec = 9;
    o.Vis2List(c);
    // Vis2List neither adds Prec to OptList nor changes the file, whose contents are checked next.
    EXPECT_EQ(o.OptList.indexOfName("Prec"), -1); // stand-alone keys are not written
    EXPECT_EQ(t.read("TarnelUC.ini"), "MultiTabMode=1\r\n");
    // Key names match regardless of case, and unknown keys are dropped.
    o.SetText("multitabmode=1\r\nUnknown=3\r\n");
    EXPECT_TRUE(o.Opts().value().MultiTabMode);
    EXPECT_EQ(o.OptList.indexOfName("Unknown"), -1);
    o.SetText("");
    // Empty text leaves the earlier MultiTabMode value in place.
    EXPECT_TRUE(o.Opts().value().MultiTabMode);
}

// What OK stores is what the next start reads: every field through the file and back,
// read by a fresh instance as a new process would.
TEST(UnitOptions, EveryFieldSurvivesTheSettingsFile) {
    OptionControls allOn;
    allOn.unitFile = "other.unt";
    allOn.prec = 10;
    allOn.copyBoth = allOn.minimOnTray = allOn.promptB4Delete = allOn.swapSrcTrg = true;
    allOn.monthlyCheck = true;
    allOn.modePage = 1;
    allOn.searchEngine = 0;
    // The trailing blank and the '&' must come back unchanged.
    allOn.customSearchEngine = "www.example.org/find?lang=en&q= ";
    OptionControls allOff;
    allOff.unitFile = "default.unt";
    allOff.prec = 3;
    allOff.monthlyCheck = false;
    // -1, no engine chosen, must also come back as -1 rather than a default.
    allOff.searchEngine = -1; // nothing chosen
    allOff.customSearchEngine = "";
    for (const OptionControls& in : {allOn, allOff}) {
        SCOPED_TRACE(in.unitFile);
        TempDir t;
        t.write("default.unt", "<UnitsData/>");
        t.write("other.unt", "<UnitsData/>");
        // The writer is never initialised; Vis2List alone writes the file that the second instance
        // then reads.
        TfmUnitOptions first(t.path(), true);
        first.Vis2List(in);

        TfmUnitOptions next(t.path(), true);
        EXPECT_TRUE(next.Init().ok());
        OptionControls out;
        const Result<bool> filled = next.List2Vis(out);
        // ASSERT stops the case before the field checks if nothing was filled.
        ASSERT_TRUE(filled.value());
        EXPECT_TRUE(filled.ok());
        EXPECT_EQ(out.unitFile, in.unitFile);
        EXPECT_EQ(out.prec, in.prec);
        EXPECT_EQ(out.copyBoth, in.copyBoth);
        EXPECT_EQ(out.minimOnTray, in.minimOnTray);
        EXPECT_EQ(out.monthlyCheck, in.monthlyCheck);
        EXPECT_EQ(out.promptB4Delete, in.promptB4Delete);
        EXPECT_EQ(out.swapSrcTrg, in.swapSrcTrg);
        EXPECT_EQ(out.modePage, in.modePage);
        EXPECT_EQ(out.searchEngine, in.searchEngine);
        EXPECT_EQ(out.customSearchEngine, in.customSearchEngine);
    }
}
