/*
 * Tests printable, which renders text for display: valid UTF-8 stays as it is, control code points
 * (C0, DEL, C1) become <U+XXXX>, and bytes that are not valid UTF-8 become <0xXX>. Long values are
 * cut to their beginning and end around an ellipsis. readableMessage does the same per line and
 * keeps the line breaks.
 */
#include "core/text/printable.h"

#include <gtest/gtest.h>

using namespace tarnel;

TEST(Printable, ControlCharactersAndMalformedBytesAreSpelledOut) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"C:/a b/é €", "C:/a b/é €"},
        {std::string("a\0b", 3), "a<U+0000>b"},
        {"\r\n\t\x1B\x7F", "<U+000D><U+000A><U+0009><U+001B><U+007F>"},
        {"\xC2\x85", "<U+0085>"},         // C1
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"}, // a real U+FFFD stays
        {"x\xFFy\xC3", "x<0xFF>y<0xC3>"},
        {"\xE2\x82", "<0xE2><0x82>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(printable(c.in), c.out);
    }
}

TEST(Printable, LongValuesKeepTheirBeginningAndEnd) {
    const std::string digits(100000, '7');
    const std::string shown = printable("1" + digits + "9");
    // Default limit of 120 code points, ellipsis included: 79 from the start, 1 + 78, plus 40 from
    // the end, 39 + 9.
    EXPECT_EQ(shown, "1" + std::string(78, '7') + "\u2026" + std::string(39, '7') + "9");
    // Counted in code points; a control counts as one and is never split.
    std::string cps;
    for (int i = 0; i < 200; ++i)
        cps += i % 2 ? "\xC3\xA9" : "\t";
    // With a limit of 10 code points, 6 are kept before the ellipsis and 3 after; each tab counts
    // as one, whatever the length of its spelling.
    const std::string cut = printable(cps, 10);
    EXPECT_EQ(cut, "<U+0009>\xC3\xA9<U+0009>\xC3\xA9<U+0009>\xC3\xA9\u2026\xC3\xA9<U+0009>"
                   "\xC3\xA9");
    EXPECT_EQ(printable(std::string(120, 'a')), std::string(120, 'a'));
}

TEST(Printable, WholeMessagesKeepTheirLineBreaks) {
    const std::string garbage(4096, 'x');
    const std::string shown = readableMessage("Error: <" + garbage + "\r>\nsecond\tline");
    EXPECT_EQ(shown.find('\r'), std::string::npos);
    EXPECT_NE(shown.find("\nsecond<U+0009>line"), std::string::npos);
    const std::string first = shown.substr(0, shown.find('\n'));
    EXPECT_EQ(first.substr(0, 9), "Error: <x");
    EXPECT_EQ(first.substr(first.size() - 10), "x<U+000D>>");
    // Bounded by the line length plus room for the one spelled-out carriage return.
    EXPECT_LT(first.size(), kShownLineLength + 10); // one ellipsis, one control spelled out
}
