#include "core/text/hintparts.h"

#include <gtest/gtest.h>

using namespace tarnel;

TEST(HintParts, SplitAtTheFirstBarWithOneLeadingBlankOffTheLongPart) {
    struct Case {
        std::string hint, shortPart, longPart;
    } cases[] = {
        {"Add| Add new child node", "Add", "Add new child node"},
        {"| Open existing units file", "", "Open existing units file"},
        {"|Copy \"From\" = \"To\" to the clipboard ", "",
         "Copy \"From\" = \"To\" to the clipboard "},
        {"Unit data file|The unit data file", "Unit data file", "The unit data file"},
        {"Expand All", "Expand All", "Expand All"}, // no bar: the hint is both parts
        {" Expand", " Expand", "Expand"},
        {"", "", ""},
        {"a|  two blanks", "a", " two blanks"}, // only one blank is the separator's
        {"a|b|c", "a", "b|c"},
        {" \t| x", "", "x"}, // a blank short part is none: no empty tip box
        {"Name|", "Name", ""},
        {"Mètre| Unité", "Mètre", "Unité"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        const HintParts p = splitHint(c.hint);
        EXPECT_EQ(p.shortPart, c.shortPart);
        EXPECT_EQ(p.longPart, c.longPart);
    }
}
