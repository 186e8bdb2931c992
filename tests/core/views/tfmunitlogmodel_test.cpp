#include "core/text/codec.h"
#include "core/text/strutil.h"
#include "core/views/tfmiomodel.h"
#include "core/views/tfmunitlogmodel.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace tarnel;
using tarnel::test::TempDir;

namespace {
struct Log : ::testing::Test {
    TempDir dir;
    RecordingMessages shown;
    AbbrevList abbr;
    TfmIOModel io{abbr, [] { return 7; }};
    int clock = 0;
    TfmUnitLogModel log{io, dir.file("TarnelUC.log"), shown,
                        [this] { return " t" + std::to_string(++clock) + "  "; }};
    /// The pair as a view leaves it: converted (a result), written only, or refused.
    enum Made { Converted, Written, Refused };
    bool record(const std::string& source, const std::string& target, Made made = Converted) {
        io.setSource(source);
        io.setTarget(target);
        ConversionResult r;
        r.ok = made == Converted;
        r.text = target;
        r.error = "Unknown unit - xyz";
        if (made != Written && !target.empty()) io.showResult(r, "m");
        return log.record();
    }
};
} // namespace

TEST_F(Log, RecordingRules) {
    log.Init();
    struct Case {
        const char* source;
        const char* target;
        bool recorded;
        Made made = Converted;
    } cases[] = {
        {"5 [km]", "5000 [m]", true},
        {"5 [km]", "5000 [m]", false},     // the newest entry again
        {"5 [km]", "3.106856 [mi]", true}, // another target
        {"5 []", "5 []", false},           // no units
        {" [km]", " [m]", false},          // no value
        {"5 [km]", "", false},             // no target
        {"2 [xyz]", "2 [m]", false, Refused},
        {"2 [km]", "2 [km]", false, Written}, // a target no view has converted to
        {"5 [km]", "5000 [m]", true},         // not the newest: recorded again
        {"1 [m/s]", "1 [m/s]", false},        // nothing converted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " = " + c.target);
        EXPECT_EQ(record(c.source, c.target, c.made), c.recorded);
    }
    ASSERT_EQ(log.entryCount(), 3);
    // A target the panel shows without a result (put back, or typed) is no conversion.
    io.setSource("5 [km]");
    io.setTarget("3 [mi]");
    EXPECT_FALSE(log.record());
    EXPECT_EQ(log.rows()[1], (TfmUnitLogModel::Row{" t3  ", "5 [km]", "=", "5000 [m]"}));
    EXPECT_EQ(log.rows()[2][3], "3.106856 [mi]");
    EXPECT_EQ(log.copyText(2), "5 [km] = 3.106856 [mi]");

    io.setSource("1 [h]");
    log.putBack(2, true, false); // "Copy Target -> From"
    EXPECT_EQ(io.Source(), "3.106856 [mi]");
    EXPECT_TRUE(io.TargetEmpty());
    log.putBack(1, false, true); // a double click restores both
    EXPECT_EQ(io.Source(), "5 [km]");
    EXPECT_EQ(io.Target(), "5000 [m]");
}

TEST_F(Log, KeepsTheNewest199AndLosesNothingOnReload) {
    log.Init();
    for (int i = 1; i <= 201; ++i)
        ASSERT_TRUE(record(std::to_string(i) + " [km]", std::to_string(i * 1000) + " [m]"));
    EXPECT_EQ(log.entryCount(), 199);
    EXPECT_EQ(log.rows()[1][1], "201 [km]");
    EXPECT_EQ(log.rows().back()[1], "3 [km]");
    // Written after each entry: a second program start reads them all.
    TfmUnitLogModel again(io, dir.file("TarnelUC.log"), shown, [] { return ""; });
    again.Init();
    EXPECT_EQ(again.rows(), log.rows());
    // A reload of the unit data runs Init again: nothing recorded since start-up is lost.
    ASSERT_TRUE(record("7 [h]", "420 [min]"));
    log.Init();
    EXPECT_EQ(log.rows()[1][1], "7 [h]");
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(Log, FileFormatByteForByte) {
    log.Init();
    log.widths() = {0, 60, 12, 80};
    record("5 [km]", "5000 [m]");
    const std::string text = "4,2\r\ncw 0,0\r\ncw 1,60\r\ncw 2,12\r\ncw 3,80\r\n"
                             "0,0,Date.Time\r\n1,0,Source\r\n3,0,Target\r\n"
                             "0,1, t1  \r\n1,1,5 [km]\r\n2,1,=\r\n3,1,5000 [m]\r\n";
    EXPECT_EQ(dir.read("TarnelUC.log"), encodeUtf16le(text));
    EXPECT_EQ(dir.read("TarnelUC.log").substr(0, 2), "\xFF\xFE");

    // Multi-line cells are stored with 9, 8 and 1 and read back up to their first CR.
    TfmUnitLogModel other(io, dir.file("x.log"), shown, [] { return ""; });
    ASSERT_TRUE(other.readLines({"4,3", "cw 1,99999", "1,1,a\t\bb", "3,2,c", "9,1,far", "1,7,out"})
                    .value());
    EXPECT_EQ(other.rows()[1][1], "a");
    EXPECT_EQ(other.rows()[2][3], "c");
    EXPECT_EQ(other.widths()[1], 10000); // clamped
}

TEST_F(Log, DamagedFileIsSetAsideAndTheHistoryStartsEmpty) {
    // Each damage is kept in a copy of its own: a later one never overwrites an earlier.
    const char* damages[] = {"", "x,y\r\n", "0,5\r\n", "65,2\r\n", "4,100001\r\n"};
    const char* copies[] = {"TarnelUC.log.bak", "TarnelUC.log.1.bak", "TarnelUC.log.2.bak",
                            "TarnelUC.log.3.bak", "TarnelUC.log.4.bak"};
    for (size_t i = 0; i < std::size(damages); ++i) {
        SCOPED_TRACE(damages[i]);
        shown.texts.clear();
        dir.write("TarnelUC.log", damages[i]);
        TfmUnitLogModel l(io, dir.file("TarnelUC.log"), shown, [] { return ""; });
        l.Init();
        EXPECT_EQ(l.entryCount(), 0);
        ASSERT_EQ(shown.texts.size(), 1u);
        EXPECT_EQ(shown.texts[0], "File contains no data or corrupt file " +
                                      dir.file("TarnelUC.log") + ". It was kept as " +
                                      dir.file(copies[i]) + ".");
        for (size_t k = 0; k <= i; ++k)
            EXPECT_EQ(dir.read(copies[k]), damages[k]);
    }
}

TEST_F(Log, AFirstLineCountingTooFewIsNeverThinnedSilently) {
    // 50 entries under a first line that counts 3 rows, or 2 columns (no targets).
    auto file = [](const std::string& first) {
        std::string text = first + "\r\ncw 0,0\r\n";
        for (int r = 1; r <= 50; ++r)
            text += "1," + std::to_string(r) + "," + std::to_string(r) + " [km]\r\n3," +
                    std::to_string(r) + "," + std::to_string(r * 1000) + " [m]\r\n";
        return text;
    };
    for (const char* first : {"4,3", "2,51"}) {
        SCOPED_TRACE(first);
        shown.texts.clear();
        dir.write("TarnelUC.log", encodeUtf16le(file(first)));
        TfmUnitLogModel l(io, dir.file("TarnelUC.log"), shown, [] { return " now  "; });
        l.Init();
        ASSERT_EQ(l.entryCount(), 50);
        EXPECT_EQ(l.rows()[50][1], "50 [km]");
        EXPECT_EQ(l.rows()[50][3], "50000 [m]");
        ASSERT_EQ(shown.texts.size(), 1u);
        EXPECT_EQ(shown.texts[0], "The history file " + dir.file("TarnelUC.log") +
                                      " holds more than its first line (" + first +
                                      ") counts; every entry found was read (the newest 199 are "
                                      "kept).\nThe file as it was is kept as " +
                                      dir.file("TarnelUC.log.bak") + ".");
        EXPECT_EQ(dir.read("TarnelUC.log.bak"), encodeUtf16le(file(first)));
        // The next save writes all of them under a first line that counts them.
        io.setSource("7 [h]");
        ConversionResult made;
        made.ok = true;
        made.text = "420 [min]";
        io.showResult(made, "min");
        ASSERT_TRUE(l.record());
        TfmUnitLogModel again(io, dir.file("TarnelUC.log"), shown, [] { return ""; });
        again.Init();
        EXPECT_EQ(again.entryCount(), 51);
        EXPECT_EQ(shown.texts.size(), 1u);
    }
}

TEST_F(Log, ACellWithALineBreakReadsBackAsItWasWritten) {
    // 8 in a cell makes it decode: the LF stays (the CR from 9 cuts what follows).
    ASSERT_TRUE(log.readLines({"4,2", "1,1,a\bb\x01", "3,1,x\by\tz"}).value());
    EXPECT_EQ(log.rows()[1][1], std::string("a\nb\0", 4));
    EXPECT_EQ(log.rows()[1][3], "x\ny");
    TfmUnitLogModel back(io, dir.file("x.log"), shown, [] { return ""; });
    ASSERT_TRUE(back.readLines(splitLines(log.fileText())).value());
    EXPECT_EQ(back.rows(), log.rows());
}
