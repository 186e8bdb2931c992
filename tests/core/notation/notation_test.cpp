/*
 * Tests the unit notation. ParseUnits turns a unit part into symbol and degree entries or a
 * message. Tokenize scans number and name tokens. The field helpers split "value [units]" text,
 * print unit lists and combine dimensions. Abbreviation lists map stored symbols to displayed ones
 * and back; TypedText turns typed text into stored form or a refusal; readSpellings keeps only
 * usable spelling lines. Two randomized tests check that a shortcut path reads each input it
 * accepts exactly as the full path does. The local parse helper flattens each result to one
 * string, so whole tables of cases compare with EXPECT_EQ.
 */
#include "core/notation/abbreviations.h"
#include "core/notation/notation.h"
#include "core/notation/spellings.h"
#include "core/notation/tokenizer.h"
#include "core/notation/typedtext.h"
#include "core/text/messages.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace tarnel;

namespace {
// "m=1 s=-2" style text of a parse, or "!" + the message on failure.
std::string parse(const std::string& text) {
    UnitEntries list;
    // Starting from "?" makes a failure that leaves no message show as "!?" instead of a bare "!".
    std::string why = "?";
    const bool ok = ParseUnits(text, list, &why);
    if (!ok) return "!" + why;
    std::string out;
    for (const auto& e : list)
        out += (out.empty() ? "" : " ") + e.UnitStr + "=" + std::to_string(e.UnitDeg);
    return out;
}
} // namespace

// The table fixes several things. A degree of 2.5 becomes 2 and 3.5 becomes 4, so a half goes to
// the even neighbour. "2e1" reads as degree 20. One or three blanks separate symbols, but exactly
// two join them ("kg  m" gives "kgm"). A repeated symbol stays as two entries.
TEST(ParseUnits, TableOfCases) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"1", ""},
        {"1/s", "s=-1"},
        {"2/s", "!Wrong units format."},
        {"1.m", "!Wrong units format."},
        {"s^-2", "!Wrong degree number."},
        {"m.s^-2", "!Wrong degree number."},
        {"m/s^2", "m=1 s=-2"},
        {"m²", "m=2"},
        {"m^2", "m=2"},
        {"m³/s", "m=3 s=-1"},
        {"kg*m", "kg=1 m=1"},
        {"m^0", "!Wrong degree number (only positive numbers). 0"},
        {"m^2.5", "m=2"},
        {"m^3.5", "m=4"},
        {"m/s/h", "!Only one \"/\" is allowed."},
        {"m+s", "!Only \".\" and \"/\" operators are allowed in dim part."},
        {"^2", "!Only \".\" and \"/\" operators are allowed in dim part."},
        {"°C", "°C=1"},
        {"Å", "Å=1"},
        {"µm", "m=1"},
        {"m\tx", "m=1 x=1"},
        {"kg m", "kg=1 m=1"},
        {"kg  m", "kgm=1"},
        {"kg   m", "kg=1 m=1"},
        {"m.m", "m=1 m=1"},
        {"m/s.kg", "m=1 s=-1 kg=-1"},
        {"m2", "m2=1"},
        {"m/s^", "!Wrong degree number."},
        {"m^99999999999", "!Wrong degree number."},
        {"m^931e22323", "!Wrong degree number."}, // overflows to NaN
        {"m^2e1", "m=20"},
        {"m^2se5", "!Wrong degree number."}, // the scan keeps "2se" as one unreadable token
        {"a_very_long_symbol_name_beyond_twenty", "a_very_long_symbol_name_beyond_twenty=1"},
        {"kg.m^2/s^3", "kg=1 m=2 s=-3"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Tags any failing expectation with the input text, so the table row can be found.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse(c.text), c.want);
    }
}

// Sixty "m." pairs make 120 characters and are refused. The first 99 characters (49 pairs and a
// last "m") still parse, so the refusal comes from the length and not from the pattern.
TEST(ParseUnits, TooManyTokensIsRefused) {
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "m.";
    EXPECT_EQ(parse(text), "!Input string has too many tokens.");
    // Only the first entry is compared, since the full list is 50 "m=1" items.
    EXPECT_EQ(parse(text.substr(0, 99)).substr(0, 3), "m=1");
}

// Numbers take the whole literal with fraction and exponent, and stop where letters begin.
// Positions count from one: "abc" starts at the 14th character of the input.
TEST(Tokenize, NumbersAreScannedByTheFullLiteralRule) {
    std::vector<TToken> t;
    ASSERT_TRUE(Tokenize("1.5e-3x .5 12abc", U"", t));
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].text, "1.5e-3");
    EXPECT_EQ(t[0].kind, TTokenKind::tkNumber);
    EXPECT_EQ(t[1].text, "x");
    EXPECT_EQ(t[2].value, 0.5);
    EXPECT_EQ(t[3].text, "12");
    EXPECT_EQ(t[4].text, "abc");
    EXPECT_EQ(t[4].position, 14);
}

TEST(Notation, FieldReadersAndSplitting) {
    // A field with no value part, or with a comma as the decimal mark, reads as NaN rather than
    // zero.
    EXPECT_TRUE(std::isnan(ValueOfField("[m]")));
    EXPECT_EQ(ValueOfField("1e3 [m]"), 1000);
    EXPECT_TRUE(std::isnan(ValueOfField("1,5 [m]")));
    std::string t = "5 ]m[ x";
    // Reversed brackets fail and also clear the string. With two bracketed groups, only the first
    // is kept.
    EXPECT_FALSE(UnitsOfField(t));
    EXPECT_EQ(t, "");
    t = "5 [m/s] [x]";
    EXPECT_TRUE(UnitsOfField(t));
    EXPECT_EQ(t, "m/s");
    EXPECT_EQ(SplitUnitDeg("kg"), (TUnitRec{"kg", 1}));
    EXPECT_EQ(SplitUnitDeg("s=-2"), (TUnitRec{"s", -2}));
    // A degree that is not a number falls back to degree 1 rather than failing.
    EXPECT_EQ(SplitUnitDeg("m^x"), (TUnitRec{"m", 1}));
    // ParseField drops the leading blanks and keeps the value text as typed next to its numeric
    // value.
    TDimRec r = ParseField("  12.5 [m/s^2]").value();
    EXPECT_EQ(r.Valu, 12.5);
    EXPECT_EQ(r.ValuStr, "12.5");
    EXPECT_EQ(r.UnitsStr, "m/s^2");
    EXPECT_EQ(r.units, (std::vector<TUnitRec>{{"m", 1}, {"s", -2}}));
}

// Positive degrees are joined by "." and negative ones follow a single "/". Degree 1 prints bare,
// a unit list with only negative degrees starts with "1/", and degree-0 entries are omitted.
TEST(Notation, Printers) {
    using V = std::vector<TUnitRec>;
    EXPECT_EQ(UnitListText(V{{"m", 1}, {"s", -2}}), "m/s^2");
    EXPECT_EQ(UnitListText(V{{"kg", 1}, {"m", 2}, {"s", -3}}), "kg.m^2/s^3");
    EXPECT_EQ(UnitListText(V{{"s", -1}}), "1/s");
    EXPECT_EQ(UnitListText(V{{"m", 3}}), "m^3");
    EXPECT_EQ(UnitListText(V{{"m", 0}}), "");
    EXPECT_EQ(UnitListText(V{{"m", 1}, {"m", 1}}), "m.m");
    EXPECT_EQ(BaseVectorText({0, 0, 0, 0, 0, 0, 0}), "1");
    // The base vector order follows from this case: the first three slots are m, kg and s, so
    // {2,1,-2} prints "m^2.kg/s^2".
    EXPECT_EQ(BaseVectorText({2, 1, -2, 0, 0, 0, 0}), "m^2.kg/s^2");
    TDimRec r;
    r.Valu = 2.5;
    r.units = {{"m", 1}};
    EXPECT_EQ(DimRecText(r, 7), "2.5 [m]");
    r.Valu = NAN;
    // A NaN value prints as nothing before the unit part.
    EXPECT_EQ(DimRecText(r, 7), " [m]");
}

TEST(Notation, DimensionArithmetic) {
    TDimRec a = ParseField("3 [m.s]").value();
    TDimRec b = ParseField("1 [s^2/kg]").value();
    // Values multiply and degrees add per symbol. 3 [m.s] times 1 [s^2/kg] gives s at 1+2=3 and kg
    // at -1.
    TDimRec m = MulDims(a, b);
    EXPECT_EQ(DimRecText(m, 7), "3 [m.s^3/kg]");
    // Cancelling a unit leaves a degree-0 entry in place rather than removing it.
    TDimRec z = AddUnitToDim(ParseField("1 [m]").value(), {"m", -1});
    EXPECT_EQ(z.units, (std::vector<TUnitRec>{{"m", 0}}));
    z = AddUnitToDim(z, {"kg", 2});
    EXPECT_EQ(z.units, (std::vector<TUnitRec>{{"kg", 2}})); // the zero entry is reused
    // Each degree is multiplied by the power: s^2 and kg^-1 raised to -2 become s^-4 and kg^2.
    EXPECT_EQ(DimRecText(PowerDim(b, -2), 7), "1 [kg^2/s^4]");
    EXPECT_TRUE(PowerDim(b, 0).units.empty());
    // 2000000000 times 3 is 6000000000, which does not fit in 32 bits; the degree is clamped to
    // INT32_MAX.
    EXPECT_EQ(PowerDim(ParseField("1 [m^2000000000]").value(), 3).units[0].UnitDeg, INT32_MAX);
}

TEST(Abbreviations, OnlySingleNameTokensAreKeptAndTheWayBackHolds) {
    // Of these lines, "x=a b" names two tokens and "noequals" has no "=", so both are skipped. For
    // "h", the first entry, "hr", wins over the later "hour".
    AbbrevList a = AbbrevList::fromLines({"um=µm", "h=hr", "x=a b", "noequals", "h=hour", "L=l"});
    EXPECT_EQ(a.AbbrevOf("um"), "um"); // µm would read back as m
    EXPECT_EQ(a.AbbrevOf("h"), "hr");
    EXPECT_EQ(a.AbbrevOf("x"), "x");
    EXPECT_EQ(a.UnabbrevOf("hr"), "h");
    // Display swaps stored symbols for abbreviations and Store swaps them back, so a
    // display-then-store pass returns the original field.
    EXPECT_EQ(DisplayField("5 [km/h]", a, 7).value(), "5 [km/hr]");
    EXPECT_EQ(StoreField("5 [km/hr]", a, 7).value(), "5 [km/h]");
    EXPECT_EQ(StoreField(DisplayField("2 [L.h]", a, 7).value(), a, 7).value(), "2 [L.h]");
    // Without brackets the whole text counts as the value, and an empty unit part "[]" is
    // appended.
    EXPECT_EQ(DisplayField("kg m/s", AbbrevList(), 7).value(), "kg m/s []"); // all value part
    const Result<std::string> spaced = DisplayField("1 [kg m*s]", AbbrevList(), 7);
    EXPECT_TRUE(spaced.ok());
    // Blanks and "*" between symbols are printed as "." on display.
    EXPECT_EQ(spaced.value(), "1 [kg.m.s]");
    const Result<std::string> bad = DisplayField("1 [m+]", AbbrevList(), 7);
    // A unit part that fails to parse is shown as "[]" next to the value, with the parser's
    // message carried alongside.
    EXPECT_EQ(bad.value(), "1 []");
    EXPECT_EQ(bad.message(), "Only \".\" and \"/\" operators are allowed in dim part.");
}

// The shortcut for plain unit parts must read exactly what the full reading reads.
TEST(ParseUnits, ShortcutAgreesWithTheFullReading) {
    // A fixed seed makes the 200000 random strings the same on every run.
    std::mt19937 rng(11);
    // Some operators appear more than once to weight the draw toward them. The size minus one
    // leaves out the terminating NUL.
    const char alphabet[] = "mkgsEe_A12009./^^/..";
    int handled = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string t;
        const int len = static_cast<int>(rng() % 14);
        for (int k = 0; k < len; ++k)
            t += alphabet[rng() % (sizeof alphabet - 1)];
        UnitEntries fast;
        // Only inputs the shortcut accepts are compared; the rest are left to the full path.
        if (!ParseUnitsSimple(t, fast)) continue;
        ++handled;
        // The full reading: a leading "*" reads as a "." that is skipped, and keeps the
        // shortcut out.
        UnitEntries full;
        const bool ok = ParseUnits("*" + t, full);
        ASSERT_TRUE(ok) << t;
        ASSERT_EQ(fast, full) << t;
    }
    // At least 10000 accepted inputs are required, so the agreement is not shown on a handful of
    // cases.
    EXPECT_GT(handled, 10000);
}

// Typed text enters in stored form or is refused with a message; nothing is dropped.
TEST(TypedText, ReadsWhatAPersonMeans) {
    // The lambda decides which symbols are known units. The spelling map rewrites other names into
    // unit parts built from those symbols.
    const SpellingMap spellings = {{"Nm", "N.m"}, {"degC", "°C"}, {"um", "m"}};
    const TypedText typed(
        [](const std::string& s) {
            return s == "N" || s == "m" || s == "um" || s == "°C" || s == "s" || s == "uF";
        },
        &spellings);
    struct Case {
        const char* unitPart;
        // A null pointer marks a refusal, and the stored text is then expected to be empty.
        const char* stored; // nullptr when refused
        const char* error;
    } cases[] = {
        {"Nm/s", "N.m/s", ""},
        {"degC", "°C", ""},
        {"um", "um", ""}, // a symbol wins over a spelling of the same name
        {"µF", "uF", ""},
        {"μm", "um", ""},
        {"N\u00B7m", "N.m", ""},
        {"kg  m", "kgm", ""}, // blanks shrink as the notation shrinks them
        {"\u00BAC", "°C", ""},
        {"m^2.0", "m^2.0", ""},
        {"Nm^2", nullptr, "Nm stands for N.m and cannot have a degree; write its units apart"},
        {"m^2.5", nullptr, "Wrong degree number (only whole numbers). 2.5"},
        {"m\tm", nullptr, "Unknown character \"\t\" (U+0009) in the unit part"},
        {"k\u00B5m", nullptr, "Unknown unit - k\u00B5m"},
        {"2\u00B5m", nullptr, "Unknown character \"\u00B5\" (U+00B5) in the unit part"},
        {"m\U0001F600", nullptr, "Unknown character \"\U0001F600\" (U+1F600) in the unit part"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unitPart);
        // Each reading carries the outcome, the stored text, and the message. The message is empty
        // on success.
        const TypedReading r = typed.unitPart(c.unitPart);
        EXPECT_EQ(r.ok, c.stored != nullptr);
        EXPECT_EQ(r.text, c.stored ? c.stored : "");
        EXPECT_EQ(r.error, c.error);
    }
    // quantity trims the outer blanks and stores the unit part in the same way unitPart does.
    EXPECT_EQ(typed.quantity(" 5 [µm] ").text, "5 [um]");
    EXPECT_EQ(typed.quantity("5 [m] x").error, "Unexpected text after the unit part - x");
    EXPECT_EQ(typed.quantity("5 ]m[").error, "The unit part must stand in brackets - 5 ]m[");
    // target reads a bracketed unit part alone and returns only its stored units.
    EXPECT_EQ(typed.target(" [Nm] ").text, "N.m");
    EXPECT_EQ(typed.target("[m]]").error, "Stray bracket in the target - [m]]");
}

// Unit parts that read as they stand skip the code-point pass; a "·" in place of every
// "." forces that pass on the same text, which must read the same.
TEST(TypedText, ShortcutAgreesWithTheCodePointPass) {
    // "Cd" is both a symbol and a spelling here, which exercises the rule that a symbol wins.
    const SpellingMap spellings = {{"Nm", "N.m"}, {"degC", "\u00B0C"}, {"um", "m"}, {"Cd", "cd"}};
    const TypedText typed(
        [](const std::string& s) {
            return s == "N" || s == "m" || s == "um" || s == "\u00B0C" || s == "s" ||
                   s == "d\u00B0C" || s == "\u00C5" || s == "Cd";
        },
        &spellings);
    const char* pieces[] = {"m",        "s",      "N",      "um", "degC", "Nm", "\u00B0C",
                            "d\u00B0C", "\u00B0", "\u00C5", "C",  "d",    "_",  ".",
                            "/",        "^",      "2",      "0",  "e",    "Cd", "x2",
                            " ",        "\u00B5", "^2",     ".",  "/"};
    std::mt19937 rng(5);
    int asTyped = 0;
    for (int i = 0; i < 100000; ++i) {
        std::string t;
        const int len = 1 + static_cast<int>(rng() % 7);
        for (int k = 0; k < len; ++k)
            t += pieces[rng() % std::size(pieces)];
        // Texts without a "." would have no second form to compare, so they are skipped.
        if (t.find('.') == std::string::npos) continue;
        std::string dotted;
        for (char c : t)
            dotted += c == '.' ? std::string("\u00B7") : std::string(1, c);
        SCOPED_TRACE(t);
        const TypedReading a = typed.unitPart(t), b = typed.unitPart(dotted);
        ASSERT_EQ(a.ok, b.ok);
        ASSERT_EQ(a.text, b.text);
        ASSERT_EQ(a.error, b.error);
        // Counts texts stored unchanged, which are the cases the shortcut can take. At least 3000
        // are required, so the comparison covers it.
        if (a.ok && a.text == t) ++asTyped;
    }
    EXPECT_GT(asTyped, 3000);
}

// A value may be an expression; a plain number is kept as typed. Several quantities in a
// row are read one by one (the service adds them up).
TEST(TypedText, ValuesAndQuantitiesInARow) {
    // Without a spelling map, only the three listed symbols are known.
    const TypedText typed([](const std::string& s) { return s == "ft" || s == "in" || s == "m"; });
    struct Case {
        const char* text;
        // A row yields one stored text per quantity, in order.
        std::vector<std::string> stored; // empty when refused
        const char* error;
    } cases[] = {
        {"5.50 [m]", {"5.50 [m]"}, ""},
        {"+5 [m]", {"+5 [m]"}, ""},
        {"2.5e3 [m]", {"2.5e3 [m]"}, ""},
        {"3/4 [m]", {"0.75 [m]"}, ""},
        {"5+10/12 [ft]", {"5.833333333333333 [ft]"}, ""},
        {" -(40) [m]", {"-40 [m]"}, ""},
        {"1/3 [m]", {"0.33333333333333331 [m]"}, ""}, // every digit the double holds
        {"abc [m]", {"abc [m]"}, ""},                 // left for the number reader
        {"5 10 [m]", {"5 10 [m]"}, ""},
        {"3/0 [m]", {}, "Not a number - 3/0 (division by zero)"},
        {"1e308*10 [m]", {}, "Not a number - 1e308*10 (out of range)"},
        {"3*/4 [m]", {}, "Not a number - 3*/4 (\"/\" unexpected at 3)"},
        {"5 [ft] 10 [in]", {"5 [ft]", "10 [in]"}, ""},
        {"5 [ft] 1/2 [in] 2 [m]", {"5 [ft]", "0.5 [in]", "2 [m]"}, ""},
        {"5 [ft] 10", {}, "Unexpected text after the unit part - 10"},
        {"5 [ft] x [in]", {}, "Unexpected text after the unit part - x [in]"},
        {"5 [ft] [in]", {}, "Unexpected text after the unit part - [in]"},
        {"5 [ft] 10 [in] x", {}, "Unexpected text after the unit part - x"},
        {"5 [ft] 1/0 [in]", {}, "Not a number - 1/0 (division by zero)"},
        {"5 [ft] 10 [in", {}, "Unexpected text after the unit part - 10 [in"},
        {"5 [ft] 10 [kµm]", {}, "Unknown unit - kµm"},
        {"5 ft", {"5 ft"}, ""}, // no unit part: left as typed for its own refusal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TypedTerms r = typed.quantities(c.text);
        EXPECT_EQ(r.ok, !c.stored.empty());
        std::vector<std::string> texts;
        for (const TypedReading& t : r.terms)
            texts.push_back(t.text);
        EXPECT_EQ(texts, c.stored);
        EXPECT_EQ(r.error, c.error);
        // One quantity alone reads the same either way; a row of them is one too many.
        const TypedReading one = typed.quantity(c.text);
        if (c.stored.size() == 1) {
            EXPECT_EQ(one.text, c.stored.front());
        }
        if (c.stored.size() > 1) {
            // rfind with start 0 tests for a prefix: the single reader must refuse a row as
            // trailing text.
            EXPECT_EQ(one.error.rfind("Unexpected text after", 0), 0u);
        }
    }
}

// A line survives only if its name is a plain name that does not start with a digit, and its unit
// part is non-empty, parses, and prints back to a text that reads the same. Three of the eight
// lines pass.
TEST(Spellings, OnlyPlainNamesForUnitPartsThatReadBackAsThemselves) {
    const SpellingMap got = readSpellings({
        "Nm=N.m",
        "degC=\xC2\xB0"
        "C",
        "bad name=m", // not a plain name
        "2x=m",       // starts with a digit
        "y=",         // nothing
        "z=m^",       // a broken degree
        // Found by fuzzing: read as m^2 and e3a, printed "m^2.e3a", which reads again as
        // m^2000 and a.
        "w=m^2\xC3\x9F\x07"
        "e3a",
        "kmh=km/h",
    });
    const SpellingMap want = {{"Nm", "N.m"},
                              {"degC", "\xC2\xB0"
                                       "C"},
                              {"kmh", "km/h"}};
    EXPECT_EQ(got, want);
}
