/*
 * Tests TCEVersionInfo, which looks for a marker in a file and reads the NUL-terminated
 * "Key=Value" strings after it into named properties, stopping at an empty string. GetInfo reads a
 * file path and readBlock reads any stream in chunks of a chosen size. The tests check the
 * properties taken from the built CLI, how FileVersion splits into major, minor, release and
 * build, and that damaged or endless blocks are read only up to kMaxBlock. They also check that
 * InternalVersion throws EM, with a short message, when the version is no integer.
 */
#include "core/appinfo/tceversioninfo.h"
#include "core/text/em.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace tarnel;
using tarnel::test::TempDir;

// Only an executable that carries the marker block yields properties. For the CLI, CompVersion
// joins major and minor as "3.6" and InternalVersion reads that as 36. A system binary and a
// missing path leave every property at kNotAvailable, and InternalVersion then throws instead of
// returning a number.
TEST(TCEVersionInfo, OurExecutablesCarryTheBlockOthersDoNot) {
    TCEVersionInfo info;
    info.GetInfo(TARNEL_CLI);
    EXPECT_EQ(info.FileVersion, "3.6.0.30");
    EXPECT_EQ(info.ProductName, "Tarnel Unit Converter");
    EXPECT_EQ(info.CompVersion(), "3.6");
    EXPECT_EQ(info.InternalVersion(), 36);
    EXPECT_EQ(info.Build, "30");

    for (const char* other : {"/bin/ls", "/nonexistent/file"}) {
        SCOPED_TRACE(other);
        info.GetInfo(other);
        for (const auto& p : info.properties())
            EXPECT_EQ(*p.value, TCEVersionInfo::kNotAvailable) << p.name;
        EXPECT_THROW(info.InternalVersion(), EM);
    }
}

// The block written here has junk before the marker, which must be skipped. Both "." and "," split
// the version. Parts that are missing stay kNotAvailable, parts beyond the fourth stay in Build
// ("4.1.2.3.9" gives Build "3.9"), and a version with no separator at all ("36") fills none of the
// four.
TEST(TCEVersionInfo, FileVersionSplitting) {
    struct Case {
        const char* version;
        const char* major;
        const char* minor;
        const char* release;
        const char* build;
    } cases[] = {
        {"3.6.0.30", "3", "6", "0", "30"},
        {"3,6,0,30", "3", "6", "0", "30"},
        {"3.6", "3", "6", TCEVersionInfo::kNotAvailable, TCEVersionInfo::kNotAvailable},
        {"4.1.2.3.9", "4", "1", "2", "3.9"},
        {"36", TCEVersionInfo::kNotAvailable, TCEVersionInfo::kNotAvailable,
         TCEVersionInfo::kNotAvailable, TCEVersionInfo::kNotAvailable},
    };
    TempDir t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        std::string block = std::string("junk") + "TARNEL-VERSION-BLOCK" + '\0' +
                            "FileVersion=" + c.version + '\0' + "Comments=x" + '\0' + '\0';
        t.write("f.bin", block);
        TCEVersionInfo info;
        info.GetInfo(t.file("f.bin"));
        EXPECT_EQ(info.MajorVersion, c.major);
        EXPECT_EQ(info.MinorVersion, c.minor);
        EXPECT_EQ(info.Release, c.release);
        EXPECT_EQ(info.Build, c.build);
        EXPECT_EQ(info.Comments, "x");
        EXPECT_EQ(info.CompanyName, TCEVersionInfo::kNotAvailable); // a key the block lacks
    }
}

// Each case runs with chunk sizes from 1 byte to 64 KiB, so the marker and the terminators fall
// across read boundaries.
TEST(TCEVersionInfo, DamagedBlocksAreReadBoundedAndShownShort) {
    const std::string m = TCEVersionInfo::marker();
    const std::string digits(50000, '9');
    struct Case {
        const char* what;
        std::string bytes;
        std::string fileVersion;
        std::string comments;
    } cases[] = {
        // Marker split across reads, and a terminator split across reads.
        {"split", "xx" + m + "FileVersion=1.2.3.4" + '\0' + "Comments=c" + '\0' + '\0', "1.2.3.4",
         "c"},
        // No empty string at the end: read no further than the bound.
        {"endless", m + "Comments=" + std::string(1 << 20, 'z'), TCEVersionInfo::kNotAvailable,
         std::string(TCEVersionInfo::kMaxBlock - 9, 'z')},
        {"second marker ignored", m + "Comments=a" + '\0' + '\0' + m + "Comments=b" + '\0',
         TCEVersionInfo::kNotAvailable, "a"},
        {"huge version", m + "FileVersion=" + digits + ".1" + '\0' + '\0', digits + ".1",
         TCEVersionInfo::kNotAvailable},
    };
    for (const Case& c : cases)
        for (size_t chunk : {1, 7, 20, 21, 1 << 16}) {
            SCOPED_TRACE(std::string(c.what) + " in reads of " + std::to_string(chunk));
            std::istringstream in(c.bytes);
            TCEVersionInfo info;
            info.readBlock(in, chunk);
            // EXPECT_TRUE is used rather than EXPECT_EQ so that a failure prints only the sizes,
            // not strings of up to a megabyte.
            EXPECT_TRUE(info.FileVersion == c.fileVersion) << info.FileVersion.size();
            EXPECT_TRUE(info.Comments == c.comments) << info.Comments.size();
        }
    // The version that is no integer is named in a message of readable length.
    std::istringstream in(cases[3].bytes);
    TCEVersionInfo info;
    info.readBlock(in);
    try {
        info.InternalVersion();
        FAIL();
    } catch (const EM& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u);
        EXPECT_EQ(std::string(e.what()).substr(0, 10), "'999999999");
    }
}
