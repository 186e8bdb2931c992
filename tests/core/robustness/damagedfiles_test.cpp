// Every file the core reads, in each damaged form that matters: a clear message (or the
// program's own), no crash, and nothing overwritten with less than it held.
#include "core/notation/abbreviations.h"
#include "core/platform/dirmap.h"
#include "core/session/convertersession.h"
#include "core/settings/unitoptions.h"
#include "core/settings/windowsize.h"
#include "core/text/em.h"
#include "core/text/messages.h"
#include "core/text/textfile.h"
#include "core/unitdata/tcats.h"
#include "core/unitdata/unitsreader.h"
#include "support/tempdir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tarnel;
using tarnel::test::TempDir;

namespace {
const std::string kGarbage("\x00\xFF\xFE\x01<UnitsData\x80\x9D\r\n=\x00=", 18);

// The damaged forms of a file called `name` in t; each entry makes the file that way.
struct Damage {
    const char* what;
    void (*make)(const TempDir& t, const std::string& name);
};
const Damage kDamages[] = {
    {"empty", [](const TempDir& t, const std::string& n) { t.write(n, ""); }},
    {"truncated", [](const TempDir& t,
                     const std::string& n) { t.write(n, "<UnitsData><domain name=\"a\" ena"); }},
    {"utf-16 without mark",
     [](const TempDir& t, const std::string& n) { t.write(n, std::string("<\0U\0n\0", 6)); }},
    {"binary garbage", [](const TempDir& t, const std::string& n) { t.write(n, kGarbage); }},
    {"a directory", [](const TempDir& t, const std::string& n) { t.mkdir(n); }},
    {"4 KB of control bytes",
     [](const TempDir& t, const std::string& n) {
         std::string bytes;
         for (int i = 0; i < 4096; ++i)
             bytes += static_cast<char>(i * 7 % 40 + 1); // controls, blanks, digits
         t.write(n, "/" + bytes);
     }},
};

// A message that names a damaged value still fits a box and a terminal line.
bool readable(const std::string& message) {
    for (char c : message)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n') return false;
    return message.size() < 1000;
}

// A sparse file just over `bytes`: large to the reader, cheap on disk.
void makeHuge(const std::string& path, off_t bytes) {
    int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, bytes + 1), 0);
    ::close(fd);
}
} // namespace

TEST(DamagedFiles, UnitDataFile) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        TempDir t;
        d.make(t, "default.unt");
        TCats db;
        Result<> loaded;
        EXPECT_NO_THROW(loaded = db.LoadFromFile(t.file("default.unt")));
        EXPECT_EQ(db.Count(), 0);
        EXPECT_FALSE(loaded.ok());
        if (std::string(d.what) != "a directory") // the parser's message
            EXPECT_EQ(loaded.message().rfind("XML parse error", 0), 0u) << loaded.message();
    }
    TempDir t;
    makeHuge(t.file("huge.unt"), 64 << 20);
    TCats db;
    try {
        db.LoadFromFile(t.file("huge.unt"));
        FAIL() << "a unit data file over 64 MiB must be refused";
    } catch (const EM& e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

// What the bytes of a unit file say they are decides how they read: a mark or a declared
// UTF-8 that holds, else Windows-1252; a mark that lies, or another kind of document, is
// refused with a message instead of loading without symbols or without units.
TEST(DamagedFiles, UnitDataFileEncodingsAndRoots) {
    const std::string units = "<UnitsData><domain name='D' enabled='1'><category name='Length' "
                              "type='root' enabled='1'><unit symbol='m' type='si-unit' "
                              "enabled='1' in_base_units='m'/><unit symbol='\xC3\x85' "
                              "type='factor' enabled='1' factor='1e-10'/></category></domain>"
                              "</UnitsData>";
    const std::string cp1252 = "<UnitsData><domain name='D' enabled='1'><category name='Length' "
                               "type='root' enabled='1'><unit symbol='m' type='si-unit' "
                               "enabled='1' in_base_units='m'/><unit symbol='\xC5' "
                               "type='factor' enabled='1' factor='1e-10'/></category></domain>"
                               "</UnitsData>";
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const struct {
        const char* what;
        std::string bytes;
        const char* error; // the start of the one message, or "" when Å loads
    } cases[] = {
        {"Windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" + cp1252, ""},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + units, ""},
        {"UTF-8 declared", decl + units, ""},
        {"UTF-8 declared in single quotes", "<?xml version='1.0' encoding='utf-8'?>" + units, ""},
        {"UTF-8 declared over Windows-1252 bytes", decl + cp1252, ""},
        {"UTF-8 mark over Windows-1252 bytes", "\xEF\xBB\xBF" + cp1252, "The unit file "},
        {"another root element", "<?xml version=\"1.0\"?><html><body/></html>",
         "Not a unit data file: its root element is <html>, not <UnitsData>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        t.write("default.unt", c.bytes);
        RecordingMessages rec;
        ConverterSession session(rec, t.file("default.unt"));
        const bool loaded = session.load();
        if (*c.error) {
            EXPECT_FALSE(loaded);
            ASSERT_EQ(rec.texts.size(), 1u);
            EXPECT_EQ(rec.texts[0].rfind(c.error, 0), 0u) << rec.texts[0];
            EXPECT_TRUE(readable(rec.texts[0]));
            continue;
        }
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(rec.texts.empty());
        EXPECT_EQ(session.conversion().convert("1 [\xC3\x85]", "m").text, "1E-10 [m]");
        // The editor reads what the converter reads.
        EXPECT_NE(readUnitsFileText(t.file("default.unt")).find("symbol='\xC3\x85'"),
                  std::string::npos);
    }
}

// A piece of start-up that fails is said once and leaves nothing half done: an optional
// spellings.lst that cannot be read is skipped, a unit file that cannot be used fails the
// load as a missing one does.
TEST(DamagedFiles, FailedPieceOfStartUp) {
    TempDir t;
    t.write("default.unt", "<UnitsData><domain name='D' enabled='1'><category name='Length' "
                           "type='root' enabled='1'><unit symbol='m' type='si-unit' "
                           "enabled='1' in_base_units='m'/></category></domain></UnitsData>");
    makeHuge(t.file("spellings.lst"), kSmallFileCap);
    {
        RecordingMessages rec;
        ConverterSession session(rec, t.file("default.unt"));
        EXPECT_TRUE(session.load());
        ASSERT_EQ(rec.texts.size(), 1u);
        EXPECT_NE(rec.texts[0].find("too large"), std::string::npos) << rec.texts[0];
        EXPECT_EQ(session.conversion().convert("1 [m]", "m").text, "1 [m]");
    }
    makeHuge(t.file("huge.unt"), kUnitFileCap);
    RecordingMessages rec;
    ConverterSession session(rec, t.file("huge.unt"));
    EXPECT_FALSE(session.load());
    ASSERT_EQ(rec.texts.size(), 1u);
    EXPECT_NE(rec.texts[0].find("too large"), std::string::npos) << rec.texts[0];
}

TEST(DamagedFiles, UnreadableUnitDataFileGivesAClearMessage) {
    TempDir t;
    t.write("default.unt", "<UnitsData/>");
    ::chmod(t.file("default.unt").c_str(), 0);
    int r = tarnel::test::runUnprivileged([&] {
        try {
            TCats db;
            db.LoadFromFile(t.file("default.unt"));
        } catch (const EM& e) {
            return std::string(e.what()).find("Cannot read file") == 0 ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(r, 0);
}

TEST(DamagedFiles, SettingsFileIsSetAsideNotLost) {
    TempDir t;
    makeHuge(t.file("TarnelUC.ini"), kSmallFileCap);
    TfmUnitOptions o(t.path(), true);
    const Result<> init = o.Init();
    ASSERT_FALSE(init.ok());
    EXPECT_NE(init.message().find("too large"), std::string::npos);
    EXPECT_EQ(o.Opts().value().Prec, 7);
    OptionControls c;
    o.Vis2List(c);
    struct stat st {};
    ASSERT_EQ(::stat(t.file("TarnelUC.ini.bak").c_str(), &st), 0);
    EXPECT_GT(st.st_size, static_cast<off_t>(kSmallFileCap)); // the old content is kept
    EXPECT_EQ(t.read("TarnelUC.ini").rfind("UnitFile=", 0), 0u);

    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        TempDir u;
        d.make(u, "TarnelUC.ini");
        TfmUnitOptions p(u.path(), true);
        EXPECT_NO_THROW((void)p.Init());
        EXPECT_EQ(p.Opts().value().SearchEngine, 3);
    }
}

TEST(DamagedFiles, WindowSizeAbbreviationsAndLocationDir) {
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        TempDir t;
        d.make(t, "TarnelUC.ext");
        d.make(t, "abrv.lst");
        d.make(t, "location.dir");
        RecordingMessages rec;
        try {
            WindowSize s = readWindowSize(t.file("TarnelUC.ext"));
            EXPECT_EQ(s.width, 640);
            EXPECT_EQ(s.height, 420);
        } catch (const EM& e) {
            EXPECT_EQ(std::string(e.what()), "Error: file not found - " + t.file("TarnelUC.ext"));
        }
        const AbbrevList a = AbbrevList::fromFile(t.file("abrv.lst")).value();
        EXPECT_EQ(a.AbbrevOf("m"), "m");
        try {
            TDirMap m(t.path(), t.path(), "P", false, rec);
        } catch (const EM& e) {
            const std::string msg = e.what();
            EXPECT_TRUE(msg.find("directory is not there") != std::string::npos ||
                        msg == "Unexpected error in DirMap")
                << msg;
            EXPECT_TRUE(readable(msg)) << msg;
        }
    }
    TempDir t;
    makeHuge(t.file("abrv.lst"), kSmallFileCap);
    makeHuge(t.file("TarnelUC.ext"), kSmallFileCap);
    const Result<AbbrevList> abbreviations = AbbrevList::fromFile(t.file("abrv.lst"));
    EXPECT_TRUE(abbreviations.value().empty());
    EXPECT_FALSE(abbreviations.message().empty());
    EXPECT_THROW(readWindowSize(t.file("TarnelUC.ext")), EM);
}
