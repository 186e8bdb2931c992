/*
 * Tests ConverterSession, which reads the unit data of one .unt file, or of the folders a TDirMap
 * finds, and serves it through two engines (iConvert, oConvert), the ConversionService behind
 * conversion(), abbreviations and precision. Every test calls load() and checks it before
 * converting. setUnitFile reloads both engines and runs the onReload callbacks. Refusals come back
 * in the returned ConversionResult or Result fields; the RecordingMessages given to the session
 * must stay empty, which proves nothing reached the interface.
 */
#include "core/session/convertersession.h"
#include "core/text/textfile.h"
#include "core/views/tfmiomodel.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace tarnel;
using tarnel::test::TempDir;

namespace {
// A document with one Length category whose two %s slots lengths() fills with a unit symbol and
// its factor to m, the SI unit.
const char* kLengths = "<UnitsData><domain name='D' enabled='1'>"
                       "<category name='Length' type='root' enabled='1'>"
                       "<unit symbol='m' type='si-unit' enabled='1' in_base_units='m'/>"
                       "<unit symbol='%s' type='factor' enabled='1' factor='%s'/>"
                       "</category></domain></UnitsData>";

// Fills the slots in order: lengths("yd", "0.9144") gives a yard of 0.9144 m.
std::string lengths(const std::string& sym, const std::string& factor) {
    std::string t = kLengths;
    t.replace(t.find("%s"), 2, sym);
    t.replace(t.find("%s"), 2, factor);
    return t;
}
} // namespace

TEST(ConverterSession, SessionsOverDifferentFilesDoNotSeeEachOther) {
    TempDir t;
    t.write("a.unt", lengths("yd", "0.9144"));
    t.write("b.unt", lengths("ch", "20.1168"));
    RecordingMessages ma, mb;
    // Each session reads only its own file, so yd is known only to a and ch only to b.
    ConverterSession a(ma, t.file("a.unt")), b(mb, t.file("b.unt"));
    ASSERT_TRUE(a.load());
    ASSERT_TRUE(b.load());
    EXPECT_EQ(a.conversion().convert("1 [yd]", "m").text, "0.9144 [m]");
    EXPECT_EQ(b.conversion().convert("1 [ch]", "m").text, "20.1168 [m]");
    EXPECT_EQ(a.conversion().convert("1 [ch]", "m").error, "Unknown unit - ch");
    EXPECT_EQ(b.conversion().convert("1 [yd]", "m").error, "Unknown unit - yd");
    // What an engine refuses comes back to its caller: neither session's interface hears it.
    EXPECT_FALSE(a.iConvert().setField("1 [m+]").ok());
    EXPECT_TRUE(ma.texts.empty());
    EXPECT_TRUE(mb.texts.empty());
}

TEST(ConverterSession, ReloadAfterTheFileChangedReachesBothEnginesAndKeepsTheSource) {
    TempDir t;
    t.write("u.unt", lengths("yd", "0.9144"));
    RecordingMessages m;
    ConverterSession s(m, t.file("u.unt"));
    ASSERT_TRUE(s.load());
    // The model reads the precision through a callback whenever it needs it, so it follows later
    // changes to the session.
    TfmIOModel io(s.abbreviations(), [&] { return s.prec(); });
    io.setSource("3 [yd]");
    int reloads = 0;
    s.onReload([&] { ++reloads; });
    int ci, ui;
    // yd must be found before the file changes, so the misses after the reload show that the old
    // data was replaced.
    ASSERT_TRUE(s.oConvert().WhereIsUnit("yd", ci, ui));

    t.write("u.unt", lengths("ft", "0.3048"));
    // The path is unchanged but the file is reloaded anyway, and onReload fires exactly once.
    s.setUnitFile(t.file("u.unt"));
    EXPECT_EQ(reloads, 1);
    for (TConvert* e : {&s.iConvert(), &s.oConvert()}) {
        EXPECT_TRUE(e->WhereIsUnit("ft", ci, ui));
        EXPECT_FALSE(e->WhereIsUnit("yd", ci, ui));
    }
    // The typed source text stays as written even though yd no longer exists.
    EXPECT_EQ(io.Source(), "3 [yd]");
    EXPECT_EQ(s.conversion().convert("1 [ft]", "m").text, "0.3048 [m]");

    // An empty unit file is refused by an exception from setUnitFile whose message names the file.
    t.write("empty.unt", "");
    try {
        s.setUnitFile(t.file("empty.unt"));
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Wrong filename - " + t.file("empty.unt"));
    }
}

TEST(ConverterSession, DataRootGivesOptionsAbbreviationsAndSpellings) {
    TempDir t;
    const std::string uc = t.mkdir("root/UnitConverter");
    t.mkdir("root/BrdData");
    t.write("root/UnitConverter/default.unt", lengths("deg", "1"));
    t.write("root/UnitConverter/abrv.lst", "deg=\xB0\r\n"); // Windows-1252
    t.write("root/UnitConverter/spellings.lst", "degree=deg\r\n");
    t.write("root/UnitConverter/TarnelUC.ini", "UnitFile=default.unt\r\nPrec=4\r\n");
    t.mkdir("bin");
    // location.dir in the program folder points at the data root that holds UnitConverter/ and
    // BrdData/.
    t.write("bin/location.dir", t.path() + "root/\n");
    RecordingMessages m;
    TDirMap dirs(t.path() + "bin/", t.path(), "P", false, m);
    // The map leads the session to the ini's Prec=4, the Windows-1252 abbreviation read as UTF-8
    // °, and the spelling that maps degree to deg.
    ConverterSession s(m, dirs, true);
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.prec(), 4);
    EXPECT_EQ(s.abbreviations().AbbrevOf("deg"), "°");
    EXPECT_EQ(s.conversion().convert("2 [degree]", "m").text, "2 [m]");
    EXPECT_EQ(s.conversion().convert("1 [m]", "deg").text, "1 [deg]");
    EXPECT_TRUE(m.texts.empty()) << m.texts.front();
}

// The converter in process: what the headless converter prints comes from here.
TEST(ConversionService, ResultsNotesAndHints) {
    RecordingMessages m;
    // The expected texts, notes and hints depend on the units of this shared fixture.
    ConverterSession s(m, TARNEL_FIXTURES "/engine.unt");
    ASSERT_TRUE(s.load());
    ConversionService& qc = s.conversion();
    struct Case {
        const char* quantity;
        const char* target;
        const char* text;
        const char* error;
        const char* note;
        bool hint;
    } cases[] = {
        {"5 [km/h]", "m/s", "1.388888889 [m/s]", "", "", false},
        {"2 [Hz]", "s", "0.5 [s]", "", "reciprocal conversion", false},
        {"1 [W/m.K]", "W/m.dK", "", "Category with rule-based units cannot have exponent", "",
         true},
        {"5 [m]", "s", "", "Units do not match: m vs s", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " -> " + c.target);
        const ConversionResult r = qc.convert(c.quantity, c.target);
        // A case must succeed exactly when it expects no error; the hint is checked only for being
        // present or absent.
        EXPECT_EQ(r.ok, *c.error == 0);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.note, c.note);
        EXPECT_EQ(!r.hint.empty(), c.hint);
    }
    // batchLine takes the quantity and the target split by a tab, and its error carries the hint
    // in brackets.
    EXPECT_EQ(qc.batchLine("1 [W/m.K]\tW/m.dK").error,
              "Category with rule-based units cannot have exponent (write temperature "
              "differences with dK, d°C or d°F, as in 1 [W/m.dK])");
    EXPECT_TRUE(m.texts.empty()); // nothing popped up on the way
}

// The service reads each unit part once and keeps it: repeated and refused targets, and
// quantities sharing a unit part, answer as a new service answers each line alone.
TEST(ConversionService, RepeatedUnitPartsAnswerAsTheFirstTime) {
    RecordingMessages m;
    ConverterSession kept(m, TARNEL_FIXTURES "/engine.unt");
    ASSERT_TRUE(kept.load());
    const char* lines[] = {
        "5 [km/h]\tm/s",  "7 [km/h]\tm/s", "7 [km/h]\t[m/s]",   "2 [Hz]\ts",
        "5 [m]\ts",       "1 [m]\tm/s^x",  "1 [m]\tm/s^x",      "3 [m/s]\tkm/h",
        "4 [km/h]\tkm/h", "x [km/h]\tm/s", "1 [W/m.K]\tW/m.dK", "2 [W/m.K]\tW/m.dK",
        "9 [km/h]\tm/s",
    };
    // Two rounds, so the second round meets every unit part the first round already read and kept.
    for (int round = 0; round < 2; ++round)
        for (const char* line : lines) {
            SCOPED_TRACE(line);
            // A fresh session has kept nothing, so its answer is what the kept session must match.
            ConverterSession fresh(m, TARNEL_FIXTURES "/engine.unt");
            ASSERT_TRUE(fresh.load());
            const ConversionResult a = kept.conversion().batchLine(line);
            const ConversionResult b = fresh.conversion().batchLine(line);
            EXPECT_EQ(a.ok, b.ok);
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.error, b.error);
            // The values are compared only when both lines succeed.
            if (a.ok && b.ok) {
                EXPECT_EQ(a.value, b.value);
            }
        }
    EXPECT_TRUE(m.texts.empty());
}

// A refusal of a unit the data does not know names it apart from its text, wherever on the
// way it was found: the engine's field, the SI reduction of a target or a sum, the reading
// of typed text. The panel finds the unit in the boxes by that name.
TEST(ConverterSession, UnknownUnitRefusalsNameTheUnit) {
    RecordingMessages m;
    ConverterSession s(m, TARNEL_FIXTURES "/engine.unt");
    ASSERT_TRUE(s.load());
    struct Case {
        const char* quantity;
        const char* target; // nullptr: the quantity in SI base units
        const char* unknown;
    } cases[] = {
        {"5 [xyz]", "m", "xyz"},
        {"5 [km/xyz]", "m/s", "xyz"},
        {"5 [m]", "xyz", "xyz"},
        {"5 [m]", "m/xyz", "xyz"},
        {"5 [k\u00B5m]", "m", "k\u00B5m"},
        {"5 [m] 2 [xyz]", "m", "xyz"},
        {"5 [xyz]", nullptr, "xyz"},
        {"5 [km]", "m", ""},
        {"5 [km]", "kg", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " to " + (c.target ? c.target : "SI"));
        // A null target asks base() for the quantity in SI base units instead of calling
        // convert().
        const ConversionResult r = c.target ? s.conversion().convert(c.quantity, c.target)
                                            : s.conversion().base(c.quantity);
        // unknownUnit stays empty when every unit is known, even for a units mismatch such as km
        // to kg.
        EXPECT_EQ(r.unknownUnit, c.unknown);
        if (*c.unknown) {
            EXPECT_EQ(r.error, std::string("Unknown unit - ") + c.unknown);
        }
    }
    EXPECT_TRUE(m.texts.empty());
}
