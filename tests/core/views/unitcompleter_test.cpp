// Completion as the user types a unit: which name the caret is in, and what the shipped
// data offers for it, best first.

#include "core/session/convertersession.h"
#include "core/text/messages.h"
#include "core/views/categorybrowser.h"
#include "core/views/unitcompleter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace tarnel;

namespace {

struct TokenCase {
    const char* text;
    int caret; // -1: at the end
    UnitCompleter::Text kind;
    size_t start, length;
    const char* typed;
};

constexpr auto Q = UnitCompleter::Text::Quantity;
constexpr auto U = UnitCompleter::Text::UnitPart;

const TokenCase kTokens[] = {
    {"1 [tablesp", -1, Q, 3, 7, "tablesp"},
    {"1 [tablesp]", 10, Q, 3, 7, "tablesp"}, // typed before the closing bracket
    {"1 [km/h", -1, Q, 6, 1, "h"},
    {"1 [kW.h]", 7, Q, 6, 1, "h"},
    {"1 [km/h]", 4, Q, 3, 2, "k"},       // the caret inside "km": the whole name goes
    {"1 [km^2/s]", 4, Q, 3, 2, "k"},     // ...up to the degree
    {"1 [km/]", 6, Q, 6, 0, ""},         // just after "/": nothing typed yet
    {"1 []", 3, Q, 3, 0, ""},            // "[" just opened the unit part
    {"1 [ mi", -1, Q, 4, 2, "mi"},       // a blank before the name is not typed name
    {"2 [µ", -1, Q, 3, 2, "µ"},          // bytes: µ is two
    {"5 [ft] 10 [i", -1, Q, 11, 1, "i"}, // the second quantity of a sum
    {"35 [mpg]", -1, Q, 8, 0, ""},       // after the closing bracket
    {"35 [mpg] 5", -1, Q, 10, 0, ""},    // a value after a unit part
    {"2.5e3", -1, Q, 5, 0, ""},          // a value is never completed
    {"3/4 [cu", -1, Q, 5, 2, "cu"},      // "/" of the value comes before the bracket
    {"L_100", -1, U, 0, 5, "L_100"},     // a target: the text is a unit part
    {"km/h", 2, U, 0, 2, "km"},          // the caret at a name's end
    {"km/h", 3, U, 3, 1, ""},
    {"[km/h", -1, U, 4, 1, "h"}, // a target with its bracket
    {"[km/h]", -1, U, 6, 0, ""},
    {"1 [tablesp", 99, Q, 3, 7, "tablesp"}, // a caret past the end is at the end
};

TEST(UnitCompleterToken, FindsTheNameTheCaretIsIn) {
    for (const TokenCase& c : kTokens) {
        const std::string text = c.text;
        const size_t caret = c.caret < 0 ? text.size() : static_cast<size_t>(c.caret);
        SCOPED_TRACE(text + " caret " + std::to_string(caret));
        const CompletionToken t = UnitCompleter::token(text, caret, c.kind);
        EXPECT_EQ(t.text, c.typed);
        if (!t.text.empty() || t.length > 0) {
            EXPECT_EQ(t.start, c.start);
            EXPECT_EQ(t.length, c.length);
        }
    }
}

struct Shipped : ::testing::Test {
    static void SetUpTestSuite() {
        session = new ConverterSession(messages, TARNEL_DATA "/default.unt");
        ASSERT_TRUE(session->load());
        completer = new UnitCompleter;
        completer->build(session->iConvert(), searchSpelling(*session), &session->spellings());
    }
    static void TearDownTestSuite() {
        delete completer;
        delete session;
    }
    static std::vector<std::string> symbols(const std::string& typed, size_t max = 20) {
        std::vector<std::string> out;
        for (const Completion& c : completer->matches(typed, max))
            out.push_back(c.symbol);
        return out;
    }
    static inline RecordingMessages messages;
    static inline ConverterSession* session = nullptr;
    static inline UnitCompleter* completer = nullptr;
};

struct RankCase {
    const char* typed;
    std::vector<const char*> first; // the first offers, in this order
    std::vector<const char*> among; // offered somewhere
};

const RankCase kRanks[] = {
    {"tablesp", {"tbsp"}, {"tbsp_AU", "tbsp_m"}}, // a name's start
    {"tbsp", {"tbsp", "tbsp_m", "tbsp_AU"}, {}},  // exact, then longer symbols, shorter first
    {"m", {"m"}, {"mm", "mi", "mg"}},             // one letter: the exact symbol first
    {"mm", {"mm"}, {"mmHg"}},                     // case as typed before...
    {"Mm", {}, {"mm", "mmHg"}},                   // ...without it
    {"MJ", {"MJ"}, {"mJ"}},                       // both exist: the case typed wins
    {"mJ", {"mJ"}, {"MJ"}},                       //
    {"KM", {"km"}, {}},                           // no such symbol: without case
    {"µm", {"um"}, {}},                           // a typed form: µ is the "u" prefix
    {"μm", {"um"}, {}},                           // Greek mu too
    {"micron", {"um"}, {}},                       // a spelling
    {"degC", {"°C"}, {}},                         // a spelling of a symbol
    {"celsius", {"°C"}, {}},                      // a name's later word, any case
    {"ÅNGSTRÖM", {"Å"}, {}},                      // accents off
    {"angstr", {"Å"}, {}},                        // a name's start without accents
    {"L_100", {"L_100km"}, {}},                   //
    {"ppm", {"ppm"}, {}},                         //
    {"mpg", {"mpg"}, {"mpg_UK"}},                 //
    {"lbf", {"lbf"}, {"lbf.ft", "lbf.in"}},       // compound symbols are offered whole
};

TEST_F(Shipped, RanksSymbolsThenNames) {
    for (const RankCase& c : kRanks) {
        SCOPED_TRACE(c.typed);
        const std::vector<std::string> got = symbols(c.typed);
        std::string seen;
        for (const std::string& s : got)
            seen += s + " ";
        SCOPED_TRACE(seen);
        ASSERT_GE(got.size(), c.first.size());
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(got[i], c.first[i]) << "place " << i;
        for (const char* s : c.among)
            EXPECT_NE(std::find(got.begin(), got.end(), s), got.end()) << s;
        EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), got.size())
            << "a symbol twice";
    }
}

TEST_F(Shipped, LabelsNameTheUnitAndItsSymbol) {
    const std::vector<Completion> got = completer->matches("tablesp", 10);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], (Completion{"tablespoon (US) [tbsp]", "tbsp"}));
}

TEST_F(Shipped, MicroOffersMicroUnits) {
    for (const char* mu : {"µ", "μ"}) {
        SCOPED_TRACE(mu);
        const std::vector<std::string> got = symbols(mu, 12);
        ASSERT_EQ(got.size(), 12u);
        for (const std::string& s : got)
            EXPECT_EQ(s[0], 'u') << s;
        for (const char* s : {"um", "ug", "us", "uL"})
            EXPECT_NE(std::find(got.begin(), got.end(), s), got.end()) << s;
    }
}

TEST_F(Shipped, NothingForNothingOrNoMatch) {
    EXPECT_TRUE(completer->matches("", 20).empty());
    EXPECT_TRUE(completer->matches("zzqx", 20).empty());
    EXPECT_TRUE(completer->matches("m", 0).empty());
    EXPECT_EQ(completer->matches("m", 7).size(), 7u);
}

// A reload builds again: nothing of the old data stays.
TEST(UnitCompleterBuild, ReplacesTheOldData) {
    TParser parser;
    TConvert a{parser}, b{parser};
    a.LoadFromString("<UnitsData><domain name=\"D\" enabled=\"1\"><category name=\"Length\" "
                     "type=\"root\" enabled=\"1\"><unit name=\"furlong\" type=\"factor\" "
                     "enabled=\"1\" symbol=\"fur\" factor=\"201.168\" in_base_units=\"m\"/>"
                     "<unit name=\"unused\" type=\"factor\" enabled=\"0\" symbol=\"fux\" "
                     "factor=\"1\" in_base_units=\"m\"/>"
                     "</category></domain></UnitsData>");
    b.LoadFromString("<UnitsData><domain name=\"D\" enabled=\"1\"><category name=\"Time\" "
                     "type=\"root\" enabled=\"1\"><unit name=\"fortnight\" type=\"factor\" "
                     "enabled=\"1\" symbol=\"fn\" factor=\"1209600\" in_base_units=\"s\"/>"
                     "</category></domain></UnitsData>");
    UnitCompleter c;
    c.build(a);
    EXPECT_EQ(c.matches("fu", 5), (std::vector<Completion>{{"furlong [fur]", "fur"}}));
    c.build(b);
    EXPECT_TRUE(c.matches("fu", 5).empty());
    EXPECT_EQ(c.matches("FORT", 5), (std::vector<Completion>{{"fortnight [fn]", "fn"}}));
}

} // namespace
