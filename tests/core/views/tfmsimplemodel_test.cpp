/*
 * Tests the simple conversion view. Each test loads the fixture unit data into a converter
 * session, connects an IO model and a simple model to it, and runs `Execute` on a source. It then
 * drives the per-row controls (unit lists, steps and degree buttons) and checks the rows above and
 * below the bar, their captions, and the target text the IO model ends with. Other tests check
 * that engine messages stay on the model and that a change made to the engine by another view
 * raises `EM`.
 */
#include "core/engine/tconvert.h"
#include "core/session/convertersession.h"
#include "core/text/em.h"
#include "core/views/tfmsimplemodel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarnel;

namespace {
struct Simple : ::testing::Test {
    void SetUp() override {
        // `ASSERT` in `SetUp` stops the test when the unit data fails to load, so no case runs
        // against an empty session.
        ASSERT_TRUE(session.load());
        io.Init();
        io.listen(model);
        // Each log request is counted, so the tests can tell which actions count as a settled
        // choice.
        model.OnLogIt = [this] { ++logged; };
    }
    /// Execute over a fresh source with an empty target.
    void show(const std::string& source) {
        {
            // A new unit part reaches the view through Execute, as on entering its tab.
            const FlagGuard quiet = io.protect();
            // The inner braces end the guard before `Execute` runs, so only these two writes are
            // made under it.
            io.setSource(source);
            io.setTarget("");
        }
        model.Execute();
    }
    // `at()` throws on a missing row instead of reading past the end.
    TfmSimpleOneModel& row(int i) { return *model.sOnes().at(static_cast<size_t>(i)); }
    // Maps each row to its unit symbol, giving a list that compares directly with a case's
    // expected symbols.
    static std::vector<std::string> symbols(const std::vector<TfmSimpleOneModel*>& rows) {
        std::vector<std::string> out;
        for (auto* r : rows)
            out.push_back(r->Dim()->Unit()->Symbol());
        return out;
    }
    // Records a test failure and returns -1 when no entry has this text, so a misspelt unit name
    // shows up as a failure.
    static int pos(const TfmSimpleOneModel& r, const std::string& text) {
        for (size_t p = 0; p < r.items().size(); ++p)
            if (r.items()[p].text == text) return static_cast<int>(p);
        ADD_FAILURE() << "no entry " << text;
        return -1;
    }
    // Returns the text of the entry that the source list or the target list currently selects.
    static std::string shown(const TfmSimpleOneModel& r, bool out) {
        return r.items().at(static_cast<size_t>(out ? r.outPos() : r.inPos())).text;
    }

    RecordingMessages messages;
    // Members are constructed in declaration order, so the session exists before `io` and `model`
    // take its parts.
    ConverterSession session{messages, TARNEL_FIXTURES "/engine.unt"};
    TfmIOModel io{session.abbreviations(), [this] { return session.prec(); }};
    TfmSimpleModel model{io, session.iConvert(), session.oConvert(), session.conversion()};
    int logged = 0;
};
} // namespace

TEST_F(Simple, RowsStandAboveAndBelowTheBar) {
    using Syms = std::vector<std::string>;
    struct Case {
        const char* source;
        Syms upper, lower;
        const char* caption;
    } cases[] = {
        {"3 [kg.m^2/s^3]", {"kg", "m"}, {"s"}, ""},
        {"5 [m/s]", {"m"}, {"s"}, ""},
        {"5", {}, {}, "1"},
        {"2 [1/s]", {}, {"s"}, "1"},
        {"20 [°C]", {"°C"}, {}, ""},
        // Combined, a rule unit gets no row, yet the numerator is not "1".
        {"20 [°C/s]", {}, {"s"}, ""},
        // Units the data does not know get no row.
        {"3 [xyz.m]", {"m"}, {}, ""},
        {"3 [m/xyz.s]", {"m"}, {"s"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        show(c.source);
        EXPECT_EQ(symbols(model.rows(false)), c.upper);
        EXPECT_EQ(symbols(model.rows(true)), c.lower);
        EXPECT_EQ(model.upperCaption(), c.caption);
        // The last row of each panel shows no "x".
        for (bool lower : {false, true}) {
            const auto rows = model.rows(lower);
            for (size_t k = 0; k < rows.size(); ++k)
                EXPECT_EQ(rows[k]->xShown, k + 1 < rows.size());
        }
    }
    // None of the cases sends anything to the recording messages.
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(Simple, CompoundSourceConvertsPerRow) {
    show("3 [kg.m^2/s^3]");
    ASSERT_EQ(model.sOnes().size(), 3u);
    EXPECT_EQ(io.Target(), "3 [kg.m^2/s^3]");
    EXPECT_EQ(row(0).name, "iSimples0");
    EXPECT_EQ(shown(row(0), true), "kilogram [kg]");
    // Length squared has the Area category beside it.
    EXPECT_TRUE(row(1).supShown());
    EXPECT_EQ(row(1).plusCaption(), "  Length^2");
    EXPECT_EQ(row(1).l2Caption(), " = Area");
    EXPECT_EQ(shown(row(1), true), "sq.metre [m^2]");
    EXPECT_EQ(row(2).catCaption(), "  Time");
    EXPECT_EQ(row(2).degreeText(), "3");

    row(0).chooseOut(pos(row(0), "gram [g]"));
    // 3 kg is 3000 g; the other units have not changed yet.
    EXPECT_EQ(io.Target(), "3000 [g.m^2/s^3]");
    EXPECT_EQ(row(0).outHint(), "| " + row(0).Dim()->UnitAt(1)->Comment());
    // Area's own entry stands for the generated "sq.centimetre [cm^2]".
    row(1).chooseOut(pos(row(1), "square centimetre [cm^2]"));
    // m² to cm² multiplies by 10⁴: 3000 × 10⁴ = 3×10⁷.
    EXPECT_EQ(io.Target(), "30000000 [g.cm^2/s^3]");
    row(2).chooseOut(pos(row(2), "minute [min]"));
    // Per s³ to per min³ multiplies by 60³ = 216000: 3×10⁷ × 216000 = 6.48E12.
    EXPECT_EQ(io.Target(), "6.48E12 [g.cm^2/min^3]");
    EXPECT_EQ(logged, 3);

    // Typing reconverts with the rows as they are.
    io.userEdited("1");
    // 1 × 1000 × 10⁴ × 216000 = 2.16E12. An edit converts again without adding a log request.
    EXPECT_EQ(io.Target(), "2.16E12 [g.cm^2/min^3]");
    EXPECT_EQ(logged, 3);
}

// Steps change the target at once but are logged only by `settle`, or by a later pick that takes
// their place.
TEST_F(Simple, KeyStepsAreRecordedOnlyWhenSettled) {
    show("5 [km]");
    auto& r = row(0);
    const int m = pos(r, "metre [m]"), ft = pos(r, "foot [ft]");
    struct Step {
        const char* action;
        std::function<void()> run;
        int logged;
        const char* target;
    } steps[] = {
        {"three steps through the target list",
         [&] {
             r.stepOut(m);
             r.stepOut(ft);
             r.stepOut(m);
         },
         0, "5000 [m]"},
        {"settling", [&] { r.settle(); }, 1, "5000 [m]"},
        {"settling again without a step", [&] { r.settle(); }, 1, "5000 [m]"},
        {"a step through the source list",
         [&] {
             // After these two steps the source is 5 ft, which is 5 × 0.3048 = 1.524 m.
             r.stepIn(m);
             r.stepIn(ft);
         },
         1, "1.524 [m]"},
        {"a pick after the steps records it and leaves nothing to settle",
         [&] {
             r.chooseOut(m);
             r.settle();
         },
         2, "1.524 [m]"},
        {"a degree button is a choice", [&] { r.degreeUp(); }, 3, "0.4645152 [m^2]"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.action);
        s.run();
        EXPECT_EQ(logged, s.logged);
        EXPECT_EQ(io.Target(), s.target);
    }
}

TEST_F(Simple, ARootUnitAtADegreeShowsAsTheAreasOwnUnit) {
    // cm^2 has Area's own entry, not a generated one: the row shows it, not the first.
    io.setSource("7 [cm^2]");
    io.setTarget("");
    model.Execute();
    ASSERT_EQ(model.rows(false).size(), 1u);
    EXPECT_EQ(shown(*model.rows(false)[0], false), "square centimetre [cm^2]");
    EXPECT_EQ(shown(*model.rows(false)[0], true), "square centimetre [cm^2]");
    EXPECT_EQ(io.Target(), "7 [cm^2]");
}

TEST_F(Simple, SourceUnitKeepsTheTypedNumber) {
    show("1.23456789 [m]");
    row(0).chooseIn(pos(row(0), "foot [ft]"));
    EXPECT_EQ(io.Source(), "1.23456789 [ft]");
    // Only the unit is replaced: 1.23456789 ft × 0.3048 = 0.376296292872…, shown as 0.3762962929
    // at the session's precision.
    EXPECT_EQ(io.Target(), "0.3762962929 [m]");
}

TEST_F(Simple, RuleUnitAlone) {
    show("20 [°C]");
    // A rule unit such as °C has no degree buttons, and `degreeUp` on it leaves the source
    // unchanged.
    EXPECT_FALSE(row(0).degreeButtonsShown());
    row(0).degreeUp();
    EXPECT_EQ(io.Source(), "20 [°C]");
    row(0).chooseOut(pos(row(0), "kelvin [K]"));
    EXPECT_EQ(io.Target(), "293.15 [K]");
}

TEST_F(Simple, DegreeButtonsKeepTheSignAndTheRange) {
    show("5 [m/s]");
    TfmSimpleOneModel& s = row(1);
    // `degreeDown` at degree 1 leaves the source unchanged, as the next check shows.
    s.degreeDown();
    EXPECT_EQ(io.Source(), "5 [m/s]");
    s.degreeUp();
    EXPECT_EQ(io.Source(), "5 [m/s^2]");
    EXPECT_TRUE(s.lower());
    // Ten presses from s² stop at s⁹, and the row stays below the bar.
    for (int k = 0; k < 10; ++k)
        s.degreeUp();
    EXPECT_EQ(io.Source(), "5 [m/s^9]");
    EXPECT_EQ(s.degreeText(), "9");
    row(0).degreeUp();
    EXPECT_EQ(io.Source(), "5 [m^2/s^9]");
    EXPECT_EQ(shown(row(0), false), "sq.metre [m^2]");
}

TEST_F(Simple, DegreeChangeIntoAnotherSupplementaryCategory) {
    struct Case {
        const char* source;
        bool up;
        const char* degreeSource;
        const char* pick;
        const char* target;
    } cases[] = {
        // The litre means nothing as an area: the row falls back to the core unit.
        {"3 [L]", false, "3 [m^2]", "hectare [ha]", "0.0003 [ha]"},
        {"3 [mL]", true, "3 [m^4]", "centimetre [cm]", "300000000 [cm^4]"},
        {"3 [ha]", true, "3 [m^3]", "litre [L]", "3000 [L]"},
        {"3 [ha]", false, "3 [m]", "kilometre [km]", "0.003 [km]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        show(c.source);
        ASSERT_EQ(model.sOnes().size(), 1u);
        if (c.up)
            row(0).degreeUp();
        else
            row(0).degreeDown();
        EXPECT_EQ(io.Source(), c.degreeSource);
        EXPECT_EQ(io.Target(), c.degreeSource);
        row(0).chooseOut(pos(row(0), c.pick));
        EXPECT_EQ(io.Target(), c.target);
    }
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(Simple, ExecuteKeepsTheTargetUnitOfTheSameCategory) {
    show("5 [km/h]");
    row(0).chooseOut(pos(row(0), "metre [m]"));
    row(1).chooseOut(pos(row(1), "second [s]"));
    const std::string target = io.Target();
    // A second `Execute` keeps the target units that still belong to the row's category.
    model.Execute();
    EXPECT_EQ(shown(row(0), true), "metre [m]");
    EXPECT_EQ(shown(row(1), true), "second [s]");
    EXPECT_EQ(io.Target(), target);

    // A litre's target in hectares names no unit of the volume list: the row starts over.
    {
        const FlagGuard quiet = io.protect();
        io.setSource("3 [L]");
        io.setTarget("0.0003 [ha]");
    }
    model.Execute();
    EXPECT_EQ(shown(row(0), true), "litre [L]");
    EXPECT_EQ(io.Target(), "3 [L]");
}

TEST_F(Simple, EngineChangedBehindTheRowsIsAnError) {
    show("5 [m/s]");
    // Resetting the engine from outside leaves the rows describing a field that no longer exists.
    session.iConvert().setField("5 [m]"); // another view used the engine
    EXPECT_THROW(model.OnSourceChange(), EM);
    row(1).degreeUp(); // its dimension is gone: nothing happens
    model.Execute();
    // `Execute` rebuilds the rows from the current source, giving two rows for m/s again.
    EXPECT_EQ(model.sOnes().size(), 2u);
}

TEST_F(Simple, EngineMessagesAreKeptNotShown) {
    show("5 [m.km]");
    EXPECT_TRUE(model.sOnes().empty() || model.rows(false).size() <= 1);
    // The duplicated-category message is stored on the model, not shown, and a later successful
    // `show` clears it.
    EXPECT_EQ(model.lastMessage(), "Duplicated units categories - Length / Length");
    EXPECT_TRUE(messages.texts.empty());
    show("5 [m]");
    EXPECT_EQ(model.lastMessage(), "");
}
