// The program-information record and the update check over a fake fetcher, real files
// and a clock of the test's own.

#include "core/appinfo/aboutinfo.h"
#include "core/text/messages.h"
#include "core/text/textfile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tarnel;
using tarnel::test::TempDir;

namespace {
// Builds a minimal program-information document. Its root start tag is exactly `<XML_DIZ_INFO>`,
// it has a Program_Info with the name "Tarnel UC" and the given version, and a Web_Info change URL
// that the tests compare with ChangeURL. `extra` goes in just before the closing root tag, so a
// test can add Company_Info or further Program_Info blocks.
std::string document(const std::string& version, const std::string& extra = "") {
    return "<?xml version=\"1.0\"?>\n<XML_DIZ_INFO>\n<Program_Info><Program_Name>Tarnel UC"
           "</Program_Name><Program_Version>" +
           version +
           "</Program_Version></Program_Info>\n<Web_Info><Application_URLs>"
           "<Application_Change_URL>https://news.test/changes</Application_Change_URL>"
           "</Application_URLs></Web_Info>" +
           extra + "</XML_DIZ_INFO>\n";
}

/// Answers every request at once with the document (or error) set beforehand.
struct FakeFetcher : IDocumentFetcher {
    // This is handed to every callback unchanged: a body for a successful fetch, or an error text
    // for a failed one.
    FetchResult answer;
    // Every URL requested, in order. Tests count these to tell whether a check went online.
    std::vector<std::string> urls;
    // The callback runs before fetch returns, so Checking4Updates delivers its outcome within the
    // same call.
    void fetch(const std::string& url, std::function<void(const FetchResult&)> done) override {
        urls.push_back(url);
        done(answer);
    }
};

// Ties one AboutInfo to the fake fetcher, a recording message sink and three lambdas that read
// this fixture's fields through `this`. A test can therefore change today, connected or allowed
// between checks without building a new AboutInfo.
struct About {
    explicit About(bool online = true) : connected(online) {
        AboutConfig c;
        c.webSite = "https://maker.test";
        c.updateUrl = "http://updates.test/verUC.xml";
        c.checkAllowed = [this] { return allowed; };
        c.today = [this] { return today; };
        c.connected = [this] { return connected; };
        info = std::make_unique<AboutInfo>(c, fetcher, messages);
        // At construction the temp dir is empty, so the built-in defaults apply until a test
        // writes verUC.xml and calls LoadLocalInfo again.
        info->LoadLocalInfo(local());
    }
    // The same file that a successful online check writes its copy to.
    std::string local() const { return dir.file("verUC.xml"); }
    // EXPECT_TRUE(called) holds only if the outcome arrived before Checking4Updates returned. That
    // is the case with this synchronous fetcher and on the paths that never fetch.
    UpdateOutcome check(bool force = false) {
        UpdateOutcome result;
        bool called = false;
        info->Checking4Updates(force, [&](const UpdateOutcome& o) {
            result = o;
            called = true;
        });
        EXPECT_TRUE(called);
        return result;
    }

    TempDir dir;
    // The test clock. The date checks in OnlineAtMostOnceInFifteenDays count from this day.
    CivilDate today{2024, 3, 1};
    bool connected;
    bool allowed = true; // the option MonthlyCheck
    FakeFetcher fetcher;
    RecordingMessages messages;
    std::unique_ptr<AboutInfo> info;
};
} // namespace

// The 14 defaults are stored in DftInfo in this fixed order as "key=value" strings, and
// GetInfoItems returns only the value part.
TEST(AboutInfo, DefaultsAndLocalDocument) {
    About a;
    const std::pair<const char*, const char*> defaults[] = {
        {"Company_WebSite_URL", "https://maker.test/?pg=converter/"},
        {"Contact_Email", "https://maker.test/survey/comment.html?sj=TarnelUC"},
        {"Program_Name", "Tarnel Unit Converter"},
        {"Program_Version", "360"},
        {"Program_Release_Date", "12-04-2017"},
        {"Program_Type", "Freeware"},
        {"Program_Release_Status", "Minor Update"},
        {"Program_Change_Info", "integrated mode, unit data editor, log, etc."},
        {"Application_Info_URL", "https://maker.test/?pg=converter/"},
        {"Application_Order_URL", ""},
        {"Application_Screenshot_URL", "https://maker.test/converter/about/IntegMode.jpg"},
        {"Application_Change_URL", "https://maker.test/?pg=converter/down/"},
        {"Primary_Download_URL", "https://maker.test/?pg=converter/down/"},
        {"Application_XML_File_URL", "http://updates.test/verUC.xml"},
    };
    // The size is asserted first because the loop indexes DftInfo up to 13.
    ASSERT_EQ(a.info->DftInfo.size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        SCOPED_TRACE(defaults[i].first);
        EXPECT_EQ(a.info->DftInfo[i], std::string(defaults[i].first) + "=" + defaults[i].second);
        EXPECT_EQ(a.info->GetInfoItems(defaults[i].first), defaults[i].second);
    }
    // An empty key finds nothing and gives an empty string.
    EXPECT_EQ(a.info->GetInfoItems(""), "");
    EXPECT_EQ(a.info->GetInfoItems("program_name"),
              "Tarnel Unit Converter"); // defaults ignore case

    // The document overrides its items; blank ones and the three fixed ones keep defaults.
    a.dir.write("verUC.xml", document(" 0365 ", "<Company_Info><Company_WebSite_URL>http://evil"
                                                "</Company_WebSite_URL></Company_Info>"
                                                "<Program_Info><Program_Type> </Program_Type>"
                                                "</Program_Info>"));
    // " 0365 " comes back as "365": the blanks are trimmed and the leading zero is dropped.
    a.info->LoadLocalInfo(a.local());
    EXPECT_TRUE(a.info->hasLocalInfo());
    EXPECT_EQ(a.info->GetInfoItems("Program_Name"), "Tarnel UC");
    EXPECT_EQ(a.info->GetInfoItems("Program_Version"), "365");
    EXPECT_EQ(a.info->GetInfoItems("program_name"), "Tarnel Unit Converter"); // exact keys only
    EXPECT_EQ(a.info->GetInfoItems("Application_Change_URL"), "https://news.test/changes");
    // The document sets Company_WebSite_URL, yet the default stays, because this is one of the
    // fixed items.
    EXPECT_EQ(a.info->GetInfoItems("Company_WebSite_URL"), "https://maker.test/?pg=converter/");
    // A Program_Type of only a blank counts as empty, so the default stays.
    EXPECT_EQ(a.info->GetInfoItems("Program_Type"), "Freeware");

    // Without the exact root start tag the file is no program-information document.
    a.dir.write("verUC.xml", "<XML_DIZ_INFO a=\"1\"><Program_Info><Program_Name>x"
                             "</Program_Name></Program_Info></XML_DIZ_INFO>");
    // An attribute on the root tag is enough to reject the file. hasLocalInfo turns false and the
    // values loaded before are dropped, so Program_Name is back to its default.
    a.info->LoadLocalInfo(a.local());
    EXPECT_FALSE(a.info->hasLocalInfo());
    EXPECT_EQ(a.info->GetInfoItems("Program_Name"), "Tarnel Unit Converter");
    // A file that is not such a document is dropped without a message, unlike the damaged copies
    // in DamagedLocalCopyIsReportedAndReplaced.
    EXPECT_TRUE(a.messages.texts.empty());
}

// The local copy says 370, above the built-in 360, so the check reports newer from the local copy
// alone. This holds both unforced (i == 0) and forced (i == 1), and the warning speaks of an
// application update.
TEST(AboutInfo, LocalNewerVersionReportsWithoutGoingOnline) {
    About a;
    a.dir.write("verUC.xml", document("370"));
    a.info->LoadLocalInfo(a.local());
    for (int i = 0; i < 2; ++i) {
        const UpdateOutcome o = a.check(i == 1);
        EXPECT_TRUE(o.newer);
        EXPECT_EQ(a.info->Warning, "New application update is available.");
        EXPECT_EQ(a.info->ChangeURL, "https://news.test/changes");
    }
    // Neither check touched the network.
    EXPECT_TRUE(a.fetcher.urls.empty());
}

// The date of the local copy marks when the next online check is due: today plus 14 days. With no
// copy the first check fetches at once. It saves the copy dated day 15, and checks on days 1 to 15
// stay offline. Day 16 fetches again and dates the copy day 30.
TEST(AboutInfo, OnlineAtMostOnceInFifteenDays) {
    About a;
    a.fetcher.answer.body = document("360");
    // No local copy: online at once; the same version is kept as the local copy, silently.
    EXPECT_FALSE(a.check().newer);
    ASSERT_EQ(a.fetcher.urls, std::vector<std::string>{"http://updates.test/verUC.xml"});
    EXPECT_TRUE(fileExists(a.local()));
    // Day 1 plus 14 days gives day 15.
    EXPECT_EQ(fileDate(a.local()), (CivilDate{2024, 3, 15}));
    EXPECT_EQ(a.info->Warning, "");
    for (int day = 1; day <= 15; ++day) {
        a.today = CivilDate{2024, 3, day};
        a.check();
    }
    // The checks on days 1 to 15 fetched nothing more.
    EXPECT_EQ(a.fetcher.urls.size(), 1u);
    a.today = CivilDate{2024, 3, 16};
    a.check();
    EXPECT_EQ(a.fetcher.urls.size(), 2u);
    // Day 16 plus 14 gives day 30.
    EXPECT_EQ(fileDate(a.local()), (CivilDate{2024, 3, 30}));
    // Force goes online whatever the date says.
    a.check(true);
    EXPECT_EQ(a.fetcher.urls.size(), 3u);
    // Across the end of a month and a year.
    a.today = CivilDate{2024, 12, 25};
    a.check(true);
    EXPECT_EQ(fileDate(a.local()), (CivilDate{2025, 1, 8}));
}

// The copy is dated before today, so the check goes online. The remote 371 beats the local 360.
// The warning then speaks of a program update, the file is rewritten and its items are reloaded.
TEST(AboutInfo, NewerRemoteVersionBecomesTheLocalCopy) {
    About a;
    a.dir.write("verUC.xml", document("360"));
    setFileDate(a.local(), CivilDate{2024, 2, 1});
    a.info->LoadLocalInfo(a.local());
    a.fetcher.answer.body = document("371");
    EXPECT_TRUE(a.check().newer);
    EXPECT_EQ(a.info->Warning, "New program update is available.");
    EXPECT_EQ(a.info->ChangeURL, "https://news.test/changes");
    EXPECT_EQ(a.info->GetInfoItems("Program_Version"), "371");
    EXPECT_NE(LoadTextFile(a.local()).find("<Program_Version>371</Program_Version>"),
              std::string::npos);
    // From now on the local copy answers without the network.
    EXPECT_TRUE(a.check(true).newer);
    EXPECT_EQ(a.info->Warning, "New application update is available.");
    EXPECT_EQ(a.fetcher.urls.size(), 1u);
}

// Each case gets a fresh fixture with a local 360 copy dated in the past, so the check goes online
// and meets the failure.
TEST(AboutInfo, FailuresLeaveTheLocalCopyAndItsDate) {
    struct Case {
        const char* name;
        FetchResult answer;
        const char* error;
    } cases[] = {
        {"fetch",
         {"", "Connection refused"},
         "The update server could not be reached.\n"
         "Connection refused"},
        {"parse", {"<XML_DIZ_INFO><Program_Info>", ""}, "XML parse error: "},
        {"version", {document("3.7"), ""}, "'3.7' is not a valid integer value"},
        // A web page where the document should be: said so, not as a number error.
        {"web page",
         {"<html><body>moved</body></html>", ""},
         "The answer is not a program information document."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        About a;
        a.dir.write("verUC.xml", document("360"));
        setFileDate(a.local(), CivilDate{2024, 2, 1});
        a.info->LoadLocalInfo(a.local());
        a.fetcher.answer = c.answer;
        const UpdateOutcome o = a.check();
        EXPECT_FALSE(o.newer);
        // What went wrong in a person's words first, the detail after.
        const std::string words = "The update server sent no program information.\n";
        // Only the fetch failure has its own first line, "could not be reached". The other
        // failures start with the fixed sentence, and rfind at position 0 tests for that prefix.
        if (std::string(c.name) != "fetch") {
            EXPECT_EQ(o.error.rfind(words, 0), 0u) << o.error;
        }
        EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
        // The copy's bytes and its date are left untouched, so the failed check does not delay the
        // next one.
        EXPECT_EQ(a.dir.read("verUC.xml"), document("360"));
        EXPECT_EQ(fileDate(a.local()), (CivilDate{2024, 2, 1}));
        // No check is left in progress after the failure.
        EXPECT_FALSE(a.info->checking());
        // The same day, unforced, fetches again. This works only because the date of the copy did
        // not move.
        a.check(); // and the next check tries again
        EXPECT_EQ(a.fetcher.urls.size(), 2u);
    }
}

// Three damaged forms: a document cut short, bytes that make no document, and a version that is no
// number.
TEST(AboutInfo, DamagedLocalCopyIsReportedAndReplaced) {
    for (const char* damaged : {"<XML_DIZ_INFO><Program_Info>", "\xff\xfe<\x00", // cut short
                                "<XML_DIZ_INFO><Program_Info><Program_Version>x</Program_Version>"
                                "</Program_Info></XML_DIZ_INFO>"}) {
        SCOPED_TRACE(damaged);
        About a;
        a.dir.write("verUC.xml", damaged);
        // The date lies ahead of today, which for an intact copy would keep the unforced check
        // offline.
        setFileDate(a.local(), CivilDate{2024, 4, 1}); // would keep an intact copy offline
        a.info->LoadLocalInfo(a.local());
        // Loading a damaged copy posts exactly one message and falls back to the defaults.
        ASSERT_EQ(a.messages.texts.size(), 1u);
        EXPECT_NE(a.messages.texts[0].find("is damaged and is ignored"), std::string::npos);
        EXPECT_EQ(a.info->GetInfoItems("Program_Version"), "360");
        a.fetcher.answer.body = document("360");
        // The damaged copy does not hold the check back: it fetches despite the date, and the
        // fetched document becomes the new copy.
        EXPECT_FALSE(a.check().newer);
        EXPECT_EQ(a.fetcher.urls.size(), 1u);
        EXPECT_TRUE(a.info->hasLocalInfo());
        EXPECT_EQ(a.info->GetInfoItems("Program_Name"), "Tarnel UC");
    }
}

// `connected` is false.
TEST(AboutInfo, OfflineChecksStaySilentUnlessForced) {
    About a(false);
    // An unforced check says nothing.
    EXPECT_FALSE(a.check().newer);
    EXPECT_TRUE(a.messages.texts.empty());
    // A forced check posts exactly one message. Neither asks the fetcher, and no copy is written.
    EXPECT_FALSE(a.check(true).newer);
    EXPECT_EQ(a.messages.texts,
              std::vector<std::string>{"Cannot establish communication with Tarnel site."});
    EXPECT_TRUE(a.fetcher.urls.empty());
    EXPECT_FALSE(fileExists(a.local()));
}

// versionLabel puts "ver. " before the full four-part FileVersion read from the CLI.
TEST(AboutInfo, VersionLabel) {
    TCEVersionInfo v;
    v.GetInfo(TARNEL_CLI);
    EXPECT_EQ(versionLabel(v), "ver. 3.6.0.30");
}

// The check switched off (the default): neither the splash nor the about box goes
// online, the fetcher sees no request and the connection probe is not asked; a forced
// check (the about box's "Check for updates now") still runs.
TEST(AboutInfo, CheckOffNeverReachesTheFetcher) {
    About a;
    a.allowed = false;
    a.fetcher.answer.body = document("370");
    int probes = 0;
    AboutConfig c;
    c.updateUrl = "http://updates.test/verUC.xml";
    // The probe counts its calls and always answers true. probes staying 0 shows that the consent
    // is checked before any connection probe.
    c.connected = [&probes] { return ++probes > 0; };
    // checkAllowed is never assigned in this config, and it acts like a refusal.
    AboutInfo unset(c, a.fetcher, a.messages); // no consent given at all
    for (AboutInfo* info : {a.info.get(), &unset}) {
        for (int day = 1; day <= 31; ++day) {
            a.today = CivilDate{2024, 3, day};
            UpdateOutcome o;
            info->Checking4Updates(false, [&o](const UpdateOutcome& r) { o = r; });
            // The default outcome has `off` false, so this also proves the callback ran.
            EXPECT_TRUE(o.off);
            EXPECT_FALSE(o.newer);
        }
    }
    EXPECT_TRUE(a.fetcher.urls.empty());
    EXPECT_EQ(probes, 0);
    EXPECT_FALSE(fileExists(a.local()));
    // Forced, the check fetches 370 and reports it as newer than the built-in 360, even with the
    // check switched off.
    const UpdateOutcome forced = a.check(true);
    EXPECT_TRUE(forced.newer);
    EXPECT_FALSE(forced.off);
    EXPECT_EQ(a.fetcher.urls.size(), 1u);
}

TEST(AboutInfo, UpdateAddressFromTheEnvironment) {
    // The variable is saved here and restored at the end, so other tests in the same process see
    // it as it was.
    const char* old = std::getenv("TARNELUC_UPDATE_URL");
    const std::string saved = old ? old : "";
    ::unsetenv("TARNELUC_UPDATE_URL");
    // Without the variable the built-in address is used.
    EXPECT_EQ(AboutConfig::fromBuild().updateUrl, "https://www.tarnel.example/verUC.xml");
    ::setenv("TARNELUC_UPDATE_URL", "http://127.0.0.1:8000/pad.xml", 1);
    EXPECT_EQ(AboutConfig::fromBuild().updateUrl, "http://127.0.0.1:8000/pad.xml");
    // fromBuild leaves the check switched off.
    EXPECT_FALSE(AboutConfig::fromBuild().checkAllowed);
    if (old)
        ::setenv("TARNELUC_UPDATE_URL", saved.c_str(), 1);
    else
        ::unsetenv("TARNELUC_UPDATE_URL");
}

// Update documents deeper than 32 levels are refused and no copy is written. Accepted ones are
// stored exactly as received.
TEST(AboutInfo, DeepUpdateDocumentsAreRefusedAndOthersKeptAsTheyCame) {
    // A version 371 document whose elements nest `levels` deep.
    auto nested = [](int levels) {
        // The root is level 1 and Program_Info level 2. The loops add levels - 2 nested `<a>`
        // elements, so nested(32) reaches depth 32 and nested(33) depth 33.
        std::string d = "<XML_DIZ_INFO><Program_Info><Program_Version>371</Program_Version>";
        for (int i = 2; i < levels; ++i)
            d += "<a>";
        for (int i = 2; i < levels; ++i)
            d += "</a>";
        return d + "</Program_Info></XML_DIZ_INFO>";
    };
    struct Case {
        const char* name;
        std::string body;
        bool refused;
    } cases[] = {
        {"100,000 levels", nested(100000), true},
        {"33 levels", nested(33), true},
        {"32 levels", nested(32), false},
        {"tabs and blank lines stay as they came",
         "<?xml version=\"1.0\"?>\n\n<XML_DIZ_INFO>\t\t<Program_Info>\r\n\t<Program_Version>"
         "371</Program_Version></Program_Info></XML_DIZ_INFO>\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        About a;
        a.fetcher.answer.body = c.body;
        const UpdateOutcome o = a.check();
        // 371 beats the built-in 360, so "newer" is true exactly when the document is accepted.
        EXPECT_EQ(o.newer, !c.refused);
        if (c.refused) {
            EXPECT_EQ(o.error, "The update server sent no program information.\nThe program "
                               "information document nests its elements more than 32 levels "
                               "deep.");
            EXPECT_FALSE(fileExists(a.local()));
        } else {
            EXPECT_EQ(o.error, "");
            // Tabs, CRLF and blank lines are kept exactly as received.
            EXPECT_EQ(a.dir.read("verUC.xml"), c.body); // byte for byte
            EXPECT_EQ(a.info->GetInfoItems("Program_Version"), "371");
        }
    }
}

// A fetched body in UTF-8 is written to disk unchanged and reads back as the same bytes.
TEST(AboutInfo, FetchedUtf8DocumentReadsBackFromTheLocalCopy) {
    About a;
    const std::string body = "<XML_DIZ_INFO><Program_Info><Program_Name>Tarnel \xC2\xB5"
                             "C \xE2\x82\xAC</Program_Name><Program_Version>371"
                             "</Program_Version></Program_Info></XML_DIZ_INFO>";
    a.fetcher.answer.body = body;
    EXPECT_TRUE(a.check().newer);
    EXPECT_EQ(a.dir.read("verUC.xml"), body);
    // b's constructor loads before the file exists, hence the explicit reload after writing it.
    About b; // the next start reads the copy
    b.dir.write("verUC.xml", body);
    b.info->LoadLocalInfo(b.local());
    EXPECT_EQ(b.info->GetInfoItems("Program_Name"), "Tarnel \xC2\xB5"
                                                    "C \xE2\x82\xAC");
    // A copy written in Windows-1252 by an earlier version still reads as such.
    b.dir.write("verUC.xml", "<XML_DIZ_INFO><Program_Info><Program_Name>\xB5 \x80</Program_Name>"
                             "</Program_Info></XML_DIZ_INFO>");
    // Single-byte text in an older copy is converted on reading into the UTF-8 bytes expected
    // below.
    b.info->LoadLocalInfo(b.local());
    EXPECT_EQ(b.info->GetInfoItems("Program_Name"), "\xC2\xB5 \xE2\x82\xAC");
}
