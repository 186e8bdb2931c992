// One answer under every front end: each realistic conversion (and each pair that once
// went wrong in a view) through the headless converter's path, the host operations, the
// Simple view, All Units and the integrated converter gives the same value, or the same
// refusal. Values are compared, not printed texts.

#include "core/notation/notation.h"
#include "core/session/convertersession.h"
#include "core/views/hostoperations.h"
#include "core/views/tfmallunitsmodel.h"
#include "core/views/tfmintegconvmodel.h"
#include "core/views/tfmiomodel.h"
#include "core/views/tfmsimplemodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

using namespace tarnel;

namespace {

struct Pair {
    std::string quantity, target;
};

std::vector<Pair> realisticPairs() {
    std::vector<Pair> out;
    for (const char* file : {TARNEL_TESTDATA "/realistic_conversions.tsv",
                             TARNEL_TESTDATA "/realistic_expected_failures.tsv"}) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const size_t a = line.find('\t'), b = line.find('\t', a + 1);
            out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1)});
        }
    }
    return out;
}

// Each went wrong in a view or the host while the headless converter had it right.
const Pair kFaults[] = {
    {"1 [mph.h]", "m"},       {"2 [g_n.s]", "m/s"},
    {"1 [mph/s]", "m/s^2"},   {"5 [µm]", "m"},
    {"5 [µm]", "mm"},         {"100 [degC]", "°F"},
    {"1 [angstrom]", "nm"},   {"10 [BTU/h.ft^2]", "W/m^2"},
    {"2 [cups]", "mL"},       {"-300 [°C]", "°F"},
    {"5 [ft] 10 [in]", "cm"}, {"60 [mi/h]", "km/h"},
    {"100 [°F]", "°C"},       {"1 [kn]", "m/s"},
    {"1 [hp.h]", "J"},        {"1 [Gal]", "m/s^2"},
    {"5 [°C/s]", "°C/min"},   {"5 [xyz/s]", "m/min"},
    {"1 [km/foo]", "m/s"},    {"1 [L]", "m"},
    {"1e308 [km]", "mi"},     {"abc [m]", "km"},
};

struct FrontEnds : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(session.load());
        host.setReady(true);
        io.setTypedReader(
            [this](std::string_view t) { return session.conversion().typedQuantity(t); });
        io.Init();
        simple.Init();
        all.Init();
        io.listen(integ); // the panel's changes reach it, as in its layout
        integ.Init();
        integ.Active = true;
    }

    /// The view's answer against the headless converter's: the same value to 1e-12, or
    /// a refusal for a refusal (and then no number shown).
    void expectSame(const ConversionResult& cli, const char* view) {
        SCOPED_TRACE(view);
        if (!cli.ok) {
            EXPECT_NE(io.targetState(), TargetState::Result) << io.Target();
            EXPECT_FALSE(io.hasResult());
            return;
        }
        ASSERT_TRUE(io.hasResult()) << io.refusal();
        EXPECT_NEAR(io.resultValue(), cli.value, 1e-12 * std::abs(cli.value));
        // What the view claims as its target is what it converted to.
        EXPECT_EQ(io.DimRec(TSrcTrg::Trg).units, targetUnits);
    }

    /// Puts the pair into the panel as a person would leave it: the source typed, the
    /// target's units asked for.
    void enter(const std::string& stored, const std::string& target) {
        io.setTarget("");
        io.setSource(stored);
        io.setTarget("1 [" + target + "]");
    }

    RecordingMessages shown;
    ConverterSession session{shown, TARNEL_DATA "/default.unt"};
    HostOperations host{session};
    TfmIOModel io{session.abbreviations(), [this] { return session.prec(); }};
    TfmSimpleModel simple{io, session.iConvert(), session.oConvert(), session.conversion()};
    TfmAllUnitsModel all{session, io};
    TfmIntegConvModel integ{session, io, simple};
    UnitEntries targetUnits;
};

} // namespace

TEST_F(FrontEnds, EveryRealisticPairGivesOneAnswer) {
    std::vector<Pair> pairs = realisticPairs();
    ASSERT_GT(pairs.size(), 200u);
    pairs.insert(pairs.end(), std::begin(kFaults), std::end(kFaults));
    int simpleCompared = 0, allCompared = 0, hostCompared = 0;
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.quantity + " -> " + p.target);
        const ConversionResult cli = session.conversion().convert(p.quantity, p.target);
        const TypedReading q = session.conversion().typedQuantity(p.quantity),
                           t = session.conversion().typed().target(p.target);

        // The host: value and unit parts apart, as a host hands them over.
        if (q.ok && t.ok) {
            const TDimRec r = ParseField(q.text).value();
            double v = r.Valu;
            shown.texts.clear();
            const bool ok = !std::isnan(v) && host.ConvertDim2Dim(v, r.UnitsStr, t.text, false);
            EXPECT_EQ(ok, cli.ok) << cli.error;
            if (ok && cli.ok) {
                EXPECT_NEAR(v, cli.value, 1e-12 * std::abs(cli.value));
            }
            EXPECT_TRUE(shown.texts.empty());
            ++hostCompared;
        }
        if (!q.ok || !t.ok) continue; // the views refuse what does not read (panel tests)
        ParseUnits(t.text, targetUnits);

        // A source that converts to nothing at all (an unknown unit, below absolute
        // zero) is refused whatever target a view picks.
        const TDimRec r = ParseField(q.text).value();
        const bool sourceRefused = !session.conversion().convert(q.text, r.UnitsStr).ok;

        // Simple and the integrated converter, where the rows can show the target: at
        // each position a unit of the source dimension's category.
        enter(q.text, t.text);
        simple.Execute();
        if (io.DimRec(TSrcTrg::Trg).units == targetUnits) {
            expectSame(cli, "Simple");
            ++simpleCompared;
            enter(q.text, t.text);
            integ.Execute(q.text);
            expectSame(cli, "integrated");
        } else if (sourceRefused) {
            EXPECT_FALSE(io.hasResult()) << io.Target();
        }

        // All Units: a single unit to a single unit of its category.
        int cs, us, ct, ut;
        const TConvert& db = session.iConvert();
        if (db.WhereIsUnit(r.UnitsStr, cs, us) && db.WhereIsUnit(t.text, ct, ut) && cs == ct) {
            enter(q.text, t.text);
            all.Execute();
            expectSame(cli, "All Units");
            ++allCompared;
        }
    }
    // The table reaches every front end, not just the headless one.
    EXPECT_GT(hostCompared, 200);
    EXPECT_GT(simpleCompared, 150);
    EXPECT_GT(allCompared, 100);
}

TEST_F(FrontEnds, KnownUnitsKeepUsableRowsBesideAnUnknownOne) {
    io.setSource("5 [xyz/s]");
    io.setTarget("");
    simple.Execute();
    EXPECT_EQ(io.refusal(), "Unknown unit - xyz, at character 4 of From");
    // Named where the eye finds it: a whole symbol, in From or in the target typed.
    io.setSource("5 [m.xyz/s]");
    simple.Execute();
    EXPECT_EQ(io.refusal(), "Unknown unit - xyz, at character 6 of From");
    io.setTargetReader(
        [this](std::string_view t) { return session.conversion().typed().target(t); });
    io.setSource("5 [m/s]");
    simple.Execute();
    io.typeTarget("km/hx");
    EXPECT_EQ(io.refusal(), "Unknown unit - hx, at character 4 of To");
    EXPECT_EQ(io.cell(3, 1), "");
    const auto rows = simple.rows(true);
    ASSERT_EQ(rows.size(), 1u); // the second keeps its row
    EXPECT_EQ(rows[0]->catCaption(), "  Time");
}

TEST_F(FrontEnds, EveryRealisticPairWithItsTargetTypedGivesOneAnswer) {
    io.setTargetReader(
        [this](std::string_view t) { return session.conversion().typed().target(t); });
    std::vector<Pair> pairs = realisticPairs();
    pairs.insert(pairs.end(), std::begin(kFaults), std::end(kFaults));
    int compared = 0;
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.quantity + " -> " + p.target);
        const ConversionResult cli = session.conversion().convert(p.quantity, p.target);
        const TypedReading q = session.conversion().typedQuantity(p.quantity),
                           t = session.conversion().typed().target(p.target);
        if (!q.ok || !t.ok) continue;
        ParseUnits(t.text, targetUnits);
        // Whatever the rows can show: the target typed in To is what is converted to.
        io.setTarget("");
        io.setSource(q.text);
        ASSERT_TRUE(io.typeTarget(p.target));
        simple.Execute();
        expectSame(cli, "Simple");
        integ.Execute(q.text);
        expectSame(cli, "integrated");
        int cs, us;
        if (session.iConvert().WhereIsUnit(ParseField(q.text).value().UnitsStr, cs, us)) {
            all.Execute();
            expectSame(cli, "All Units");
        }
        io.typeTarget("");
        ++compared;
    }
    EXPECT_GT(compared, 200);
}

// The target typed in To, as the rows and the grid take it and give it back.
TEST_F(FrontEnds, TypedTargetRules) {
    io.setTargetReader(
        [this](std::string_view t) { return session.conversion().typed().target(t); });
    struct Case {
        const char *source, *typed, *then, *result; // `then`: the source afterwards
        bool rowsGreyed;
    };
    const Case cases[] = {
        // Another category than the row's, another number of units: the rows grey.
        {"35 [mpg]", "L_100km", "70 [mpg]", "3.360208333 [L_100km]", true},
        {"1.2 [kW.h]", "MJ", "2.4 [kW.h]", "8.64 [MJ]", true},
        // One unit per row, each of the row's category: the rows show its units.
        {"45 [mi/h]", "m/s", "90 [mi/h]", "40.2336 [m/s]", false},
        {"1 [cup]", "mL", "3/4 [cup]", "177.4411774 [mL]", false}, // the row's Volume units
        // The source's unit part changes: kept while it converts, else refused.
        {"45 [mi/h]", "m/s", "36 [km/h]", "10 [m/s]", false},
        {"35 [mpg]", "L_100km", "5 [kg]", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.typed + ", then " + c.then);
        io.setTarget("");
        io.setSource(c.source);
        simple.Execute();
        ASSERT_TRUE(io.typeTarget(c.typed));
        io.setSource(c.then); // a keystroke, or a unit part typed anew
        simple.OnSourceChange();
        EXPECT_EQ(io.cell(3, 1), c.result) << io.refusal();
        EXPECT_EQ(simple.targetTyped(), c.rowsGreyed);
        if (!*c.result) {
            EXPECT_NE(io.refusal(), "");
        }
        io.typeTarget("");
    }
    // A unit picked in a row replaces the typed target.
    io.setSource("35 [mpg]");
    simple.Execute();
    io.typeTarget("L_100km");
    ASSERT_TRUE(simple.targetTyped());
    TfmSimpleOneModel* row = simple.rows(false).at(0);
    row->chooseOut(0);
    EXPECT_EQ(io.typedTarget(), "");
    EXPECT_FALSE(simple.targetTyped());
    EXPECT_TRUE(io.hasResult());
    // A target that does not read changes nothing and says why.
    io.clearLastError();
    EXPECT_FALSE(io.typeTarget("[m"));
    EXPECT_NE(io.lastError(), "");
    // All Units: a typed unit of the category is the grid's target row.
    io.setSource("2 [bar]");
    all.Execute();
    io.typeTarget("psi");
    all.OnSourceChange();
    EXPECT_EQ(io.cell(3, 1), "29.00754755 [psi]");
    ASSERT_GE(all.targetRow(), 0);
    EXPECT_EQ(all.rows()[static_cast<size_t>(all.targetRow())].symbol, "psi");
}

// A History pair put back comes back as it was converted, whatever its target's units.
TEST_F(FrontEnds, RestoredTargetComesBackByTheSamePath) {
    io.setSource("35 [mpg]");
    io.restoreTarget("6.720417 [L_100km]");
    simple.Execute();
    EXPECT_EQ(io.cell(3, 1), "6.720416667 [L_100km]"); // converted again
    EXPECT_TRUE(simple.targetTyped());
    // A target the rows can show is theirs again: no typed target lingers.
    io.setSource("45 [mi/h]");
    io.restoreTarget("20.1168 [m/s]");
    simple.Execute();
    EXPECT_EQ(io.cell(3, 1), "20.1168 [m/s]");
    EXPECT_EQ(io.typedTarget(), "");
}

// What the user typed as a value stays as typed in the source (so the History and Copy
// keep it); a sum becomes one quantity. Both convert as the headless converter does.
TEST_F(FrontEnds, TypedExpressionsKeepTheirTextAndSumsAddUp) {
    struct Case {
        const char *typed, *source;
        double value;
    };
    const Case cases[] = {
        {"3/4 [cup]", "3/4 [cup]", 0.75},      {"5+10/12 [ft]", "5+10/12 [ft]", 5 + 10.0 / 12},
        {"-(40) [°C]", "-(40) [°C]", -40},     {"2.5e3 [m]", "2.5e3 [m]", 2500},
        {"5 [ft] 10 [in]", "", 5 + 10.0 / 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        io.setSource("1 [m]");
        io.forceEditMode(true);
        io.userEdited(c.typed);
        io.forceEditMode(false);
        if (*c.source) {
            EXPECT_EQ(io.Source(), c.source);
        }
        EXPECT_NEAR(io.sourceRecord().Valu, c.value, 1e-12 * std::abs(c.value));
        simple.Execute();
        std::string units = io.Target();
        ASSERT_TRUE(UnitsOfField(units)) << io.refusal();
        const ConversionResult cli = session.conversion().convert(c.typed, units);
        ASSERT_TRUE(cli.ok) << cli.error;
        EXPECT_NEAR(io.resultValue(), cli.value, 1e-12 * std::abs(cli.value));
    }
}
