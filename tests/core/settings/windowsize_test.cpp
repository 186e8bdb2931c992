/*
 * Tests the window size kept in TarnelUC.ext and where a window opens. readWindowSize reads Width
 * and Height, falling back to 640 by 420 for values that do not read, and throws EM if the file is
 * missing. writeWindowSize writes the two keys on CRLF lines. placeWindow fits a stored size into
 * a screen rectangle, less frame margins, and centres it there.
 */
#include "core/settings/windowplacement.h"
#include "core/settings/windowsize.h"
#include "core/text/em.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace tarnel;
using tarnel::test::TempDir;

TEST(WindowSize, ReadsWithDefaultsAndWritesTwoLines) {
    TempDir t;
    // Width=abc does not read, so the default width is used; the unknown key Other is ignored.
    t.write("TarnelUC.ext", "Width=abc\r\nOther=1\r\n");
    WindowSize s = readWindowSize(t.file("TarnelUC.ext"));
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 420);
    writeWindowSize(t.file("TarnelUC.ext"), {800, 600});
    EXPECT_EQ(t.read("TarnelUC.ext"), "Width=800\r\nHeight=600\r\n");
    s = readWindowSize(t.file("TarnelUC.ext"));
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    try {
        readWindowSize(t.file("none.ext"));
        FAIL();
    } catch (const EM& e) {
        EXPECT_EQ(std::string(e.what()), "Error: file not found - " + t.file("none.ext"));
    }
}

TEST(WindowSize, HugeNegativeAndTinyFilesOpenOnTheScreen) {
    // Worked number for 640 by 420 on this screen: x = (1280 - 640) / 2 = 320 and y = 32 + (868 -
    // 420) / 2 = 256. The other rows show sizes clamped to the screen and a minimum of 333 by 203,
    // centred the same way: x = (1280 - 333) / 2 = 473.
    const ScreenRect screen{0, 32, 1280, 868}; // a panel at the top
    struct Case {
        const char* file;
        WindowPlacement expected;
    } cases[] = {
        {"Width=640\r\nHeight=420\r\n", {320, 256, 640, 420}},
        {"Width=2147483647\r\nHeight=2147483647\r\n", {0, 32, 1280, 868}},
        {"Width=20000\r\nHeight=20000\r\n", {0, 32, 1280, 868}},
        {"Width=-5\r\nHeight=99999999\r\n", {473, 32, 333, 868}},
        {"Width=-2147483648\r\nHeight=0\r\n", {473, 364, 333, 203}},
        {"Width=1280\r\nHeight=868\r\n", {0, 32, 1280, 868}},
    };
    TempDir t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        t.write("TarnelUC.ext", c.file);
        const WindowPlacement p = placeWindow(readWindowSize(t.file("TarnelUC.ext")), screen);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
    }
}

TEST(WindowSize, FrameScreenOffsetsAndScreensBelowTheMinimum) {
    // Traced expectations: margins 4, 30, 4, 4 leave 1024 - 8 = 1016 by 768 - 34 = 734. On the
    // offset screen, x = -1920 + 640 = -1280 and y = -200 + 330 = 130. A screen smaller than the
    // minimum size wins over it. Margins larger than the screen are not subtracted: the result is
    // (800 - 640) / 2 = 80 and (600 - 420) / 2 = 90.
    struct Case {
        const char* what;
        WindowSize stored;
        ScreenRect screen;
        FrameMargins frame;
        WindowPlacement expected;
    } cases[] = {
        // The frame and the client area together fill the screen.
        {"framed", {5000, 5000}, {0, 0, 1024, 768}, {4, 30, 4, 4}, {0, 0, 1016, 734}},
        // A second screen left of and above the first.
        {"offset screen", {640, 420}, {-1920, -200, 1920, 1080}, {}, {-1280, 130, 640, 420}},
        {"screen smaller than the minimum", {640, 420}, {0, 0, 300, 150}, {}, {0, 0, 300, 150}},
        {"margins larger than the screen",
         {640, 420},
         {0, 0, 800, 600},
         {900, 0, 0, 700},
         {80, 90, 640, 420}},
        {"no screen", {99999, -3}, {}, {}, {0, 0, 640, 203}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlacement p = placeWindow(c.stored, c.screen, c.frame);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
    }
}
