/*
 * Tests the integrated view, which pairs a category tree with the simple view's rows over the
 * engine fixture data. The fixture loads the session, makes the view active and the panel's
 * listener, then calls Init. Each test drives it through Execute, tree picks and include. It reads
 * results back through the panel and the simple view's row count. A logging callback counts the
 * view's requests for a history entry, so tests can check that each numerator or denominator step
 * records once and that edit mode records nothing.
 */
#include "core/engine/tconvert.h"
#include "core/session/convertersession.h"
#include "core/views/tfmintegconvmodel.h"
#include "core/views/tfmsimplemodel.h"

#include <gtest/gtest.h>

using namespace tarnel;

namespace {
struct IntegConv : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(session.load());
        io.Init();
        model.Active = true;
        model.OnLogIt = [this] { ++logged; };
        // The panel accepts a single listener (it throws on a second one), so this view holds that
        // place for the whole test.
        io.listen(model); // as the integrated layout makes it the active view
        model.Init();
    }
    /// Selects the category node with this name.
    void pick(const std::string& name) {
        const auto& doms = model.browser().tree().domains();
        for (size_t d = 0; d < doms.size(); ++d)
            for (size_t c = 0; c < doms[d].categories.size(); ++c)
                if (doms[d].categories[c].name == name) {
                    model.selectNode(static_cast<int>(d), static_cast<int>(c));
                    return;
                }
        // Reached only when no domain has a category of that name; FAIL returns from this helper
        // and marks the test failed.
        FAIL() << "no category " << name;
    }
    // Counts both of the simple view's row sets: a source of km gives 1, kg.m/s^2 gives 3 and a
    // bare number 0.
    size_t rows() const { return sm.rows(false).size() + sm.rows(true).size(); }

    RecordingMessages messages;
    ConverterSession session{messages, TARNEL_FIXTURES "/engine.unt"};
    TfmIOModel io{session.abbreviations(), [this] { return session.prec(); }};
    TfmSimpleModel sm{io, session.iConvert(), session.oConvert(), session.conversion()};
    TfmIntegConvModel model{session, io, sm};
    int logged = 0;
};
} // namespace

TEST_F(IntegConv, EnterBracketAndEditButtonToggleEditMode) {
    model.Execute("5 [km]");
    ASSERT_EQ(rows(), 1u);
    EXPECT_EQ(io.Target(), "5 [km]");

    // Enter toggles here (the mode is not locked); the Edit button follows.
    EXPECT_FALSE(io.keyPress('\r'));
    // Enter is not inserted into the text; with the mode unlocked it toggles edit mode, which
    // empties the rows and the target until a second Enter restores 5 [km].
    EXPECT_TRUE(io.EditMode());
    EXPECT_TRUE(model.editDown());
    EXPECT_EQ(rows(), 0u);
    EXPECT_TRUE(io.TargetEmpty());
    io.keyPress('\r');
    EXPECT_FALSE(io.EditMode());
    EXPECT_FALSE(model.editDown());
    EXPECT_EQ(rows(), 1u);
    EXPECT_EQ(io.Target(), "5 [km]");

    // An opening bracket also enters edit mode; setEditDown then drives the mode from the button,
    // rebuilding the row when released and clearing it when pressed.
    io.keyPress('[');
    EXPECT_TRUE(model.editDown());
    model.setEditDown(false);
    EXPECT_FALSE(io.EditMode());
    EXPECT_EQ(rows(), 1u);
    model.setEditDown(true);
    EXPECT_TRUE(io.EditMode());
    EXPECT_EQ(rows(), 0u);
}

TEST_F(IntegConv, NumeratorAndDenominatorMergeWithTheSameCategory) {
    // Signs are numerator (+1) or denominator (-1) includes of the picked category, merged with
    // units of that category: km with Length +1 is km^2, ha with Length +1 is m^3, and m/s with
    // Time +1 cancels to m.
    struct Case {
        const char* source;
        const char* category;
        std::vector<int> signs;
        const char* expected;
    } cases[] = {
        {"5 [km]", "Length", {+1}, "5 [km^2]"}, {"5 [km]", "Length", {+1, -1}, "5 [km]"},
        {"5 [km]", "Time", {-1}, "5 [km/s]"},   {"5 [ha]", "Length", {+1}, "5 [m^3]"},
        {"5 [ha]", "Length", {-1}, "5 [m]"},    {"5 [s]", "Length", {+1}, "5 [s.m]"},
        {"5 [m/s]", "Time", {+1}, "5 [m]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + std::string(" ") + c.category);
        // Cleared so no case sees a target left by the one before.
        io.setTarget("");
        model.Execute(c.source);
        pick(c.category);
        ASSERT_TRUE(model.nomerEnabled());
        const int before = logged;
        for (int s : c.signs)
            model.include(s);
        EXPECT_EQ(io.Source(), c.expected);
        // The rows were rebuilt for the new units: a keystroke converts over them.
        EXPECT_NO_THROW(io.userEdited("7"));
        // One log request per include, and none from the keystroke that follows.
        EXPECT_EQ(logged - before, static_cast<int>(c.signs.size()));
        EXPECT_FALSE(io.TargetEmpty());
    }
}

TEST_F(IntegConv, InEditModeNumeratorChangesOnlyTheSource) {
    model.Execute("5 [km]");
    pick("Length");
    model.setEditDown(true);
    // In edit mode include rewrites only the source, so the target stays empty and nothing is
    // logged; leaving edit mode converts km^2 over one row.
    model.include(+1);
    EXPECT_EQ(io.Source(), "5 [km^2]");
    EXPECT_TRUE(io.TargetEmpty());
    EXPECT_EQ(logged, 0);
    model.setEditDown(false);
    EXPECT_EQ(rows(), 1u);
    EXPECT_EQ(io.Target(), "5 [km^2]");
}

TEST_F(IntegConv, NothingIsIncludedWithoutACategory) {
    model.Execute("5 [km]");
    EXPECT_FALSE(model.nomerEnabled());
    model.include(+1);
    // A domain node has category -1, which is no category either, so the numerator stays disabled.
    model.selectNode(0, -1); // a domain node
    EXPECT_FALSE(model.nomerEnabled());
    model.include(+1);
    EXPECT_EQ(io.Source(), "5 [km]");
    EXPECT_EQ(logged, 0);
}

TEST_F(IntegConv, ExecuteWithAndWithoutAUnitPart) {
    // A bare number shows as 7[] and converts to 7 [] with no rows; a compound source gets one row
    // per unit it names.
    struct Case {
        const char* source;
        const char* shown;
        const char* target;
        size_t rows;
    } cases[] = {
        {"5 [km]", "5 [km]", "5 [km]", 1},
        {"3 [kg.m/s^2]", "3 [kg.m/s^2]", "3 [kg.m/s^2]", 3},
        {"7", "7[]", "7 []", 0},
        {"2 [km]", "2 [km]", "2 [km]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        io.setTarget("");
        model.Execute(c.source);
        EXPECT_EQ(io.Source(), c.shown);
        EXPECT_EQ(io.Target(), c.target);
        EXPECT_EQ(rows(), c.rows);
    }
    // A source with other units put back from elsewhere rebuilds the rows instead of
    // converting over rows that no longer match.
    io.setSource("4 [s]");
    // setSource alone, without Execute, rebuilds for the s unit, so the keystroke converts 6 [s]
    // over one row.
    EXPECT_EQ(rows(), 1u);
    EXPECT_NO_THROW(io.userEdited("6"));
    EXPECT_EQ(io.Source(), "6 [s]");
}

TEST_F(IntegConv, TreeShowsTheSiUnitBesideEachCategory) {
    const TreeCategory* length = model.browser().tree().category(0, 0);
    ASSERT_NE(length, nullptr);
    // The category text carries its SI symbol in brackets, and LastCat takes that text as shown.
    EXPECT_EQ(length->text, "Length [m]");
    model.selectNode(0, 0);
    EXPECT_EQ(model.LastCat, "Length [m]");
    EXPECT_TRUE(model.nomerEnabled());
    model.selectNode(-1, -1);
    EXPECT_FALSE(model.nomerEnabled());
}

TEST_F(IntegConv, NumeratorActsOnlyOnASelectionTheSearchShows) {
    model.Execute("5 [kg]");
    pick("Length");
    // This search hides the selected category, so the numerator is disabled, include leaves 5 [kg]
    // unchanged and nothing is logged.
    model.setSearchText("speed");
    EXPECT_FALSE(model.nomerEnabled());
    model.include(+1);
    EXPECT_EQ(io.Source(), "5 [kg]");
    EXPECT_EQ(logged, 0);
    // A search that keeps the selected category leaves it usable.
    model.setSearchText("len");
    EXPECT_TRUE(model.nomerEnabled());
    model.include(+1);
    EXPECT_EQ(io.Source(), "5 [kg.m]");
}
