// The host operations over the shipped unit data: whatever a host may pick from one
// category converts, and every answer is the headless converter's (the same value, or
// the same refusal).

#include "core/notation/notation.h"
#include "core/views/hostoperations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace tarnel;

namespace {

struct ShippedHost : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(session.load());
        host.setReady(true);
    }

    /// value in src to trg through the host and through the headless converter's path:
    /// both refuse alike, or both give the same value, which `value` then becomes. Returns
    /// the host's refusal, "" on success.
    std::string sameAsCli(double& value, const std::string& src, const std::string& trg) {
        SCOPED_TRACE(FormatNum(value, 17) + " [" + src + "] -> " + trg);
        const ConversionResult cli =
            session.conversion().convert(FormatNum(value, 17) + " [" + src + "]", trg);
        shown.texts.clear();
        double v = value;
        const bool ok = host.ConvertDim2Dim(v, src, trg, true);
        EXPECT_EQ(ok, cli.ok) << cli.error;
        if (ok && cli.ok) {
            EXPECT_NEAR(v, cli.value, 1e-12 * std::abs(cli.value));
            value = v;
            return "";
        }
        EXPECT_EQ(v, value); // a refusal leaves the host's value alone
        const std::string said = shown.texts.empty() ? "" : shown.texts.front();
        EXPECT_EQ(said, cli.refusal());
        return said.empty() ? "(no message)" : said;
    }

    RecordingMessages shown;
    ConverterSession session{shown, TARNEL_DATA "/default.unt"};
    HostOperations host{session};
};

} // namespace

TEST_F(ShippedHost, EveryUnitConvertsToItsCategoryCoreUnitAndBack) {
    const TConvert& db = session.iConvert();
    std::vector<std::string> refused;
    int units = 0;
    for (int ci = 0; ci < db.Count(); ++ci) {
        const TCat& cat = *db.Items(ci);
        const TUnit* core = cat.Units.Items(cat.Units.IndexOfSI());
        ASSERT_TRUE(core) << cat.Name();
        for (const TUnit* u : cat.Units.items()) {
            if (u->Kind() == TUnitKind::ukCore) continue;
            ++units;
            // Above absolute zero on every temperature scale.
            const double value = 300.25;
            double v = value;
            std::string why = sameAsCli(v, u->Symbol(), core->Symbol());
            if (why.empty()) {
                why = sameAsCli(v, core->Symbol(), u->Symbol());
                EXPECT_NEAR(v, value, 1e-12 * value) << u->Symbol() << " and back";
            }
            if (!why.empty()) refused.push_back(u->Symbol() + ": " + why);
        }
    }
    EXPECT_GT(units, 900); // the shipped data, not an empty or partial load
    EXPECT_EQ(refused, std::vector<std::string>{});
}

TEST_F(ShippedHost, EveryPairThatAUnitListOffersConverts) {
    const TConvert& db = session.iConvert();
    std::vector<std::string> refused;
    size_t pairs = 0;
    for (int ci = 0; ci < db.Count(); ++ci) {
        const TCat& cat = *db.Items(ci);
        const auto list =
            host.UnitList(cat.Units.Items(cat.Units.IndexOfSI())->Symbol(), false, false);
        ASSERT_TRUE(list) << cat.Name();
        for (const std::string& a : *list)
            for (const std::string& b : *list) {
                ++pairs;
                double v = 300.25;
                if (std::string why = sameAsCli(v, a, b); !why.empty())
                    refused.push_back(a + " -> " + b + ": " + why);
            }
    }
    EXPECT_GT(pairs, 15000u);
    EXPECT_EQ(refused, std::vector<std::string>{});
}

TEST_F(ShippedHost, EveryPairOfACategoryWithScalesConverts) {
    // The lists leave the rule units out; a host may still name them.
    const TConvert& db = session.iConvert();
    int categories = 0;
    for (int ci = 0; ci < db.Count(); ++ci) {
        const TCat& cat = *db.Items(ci);
        if (!cat.IsRule()) continue;
        ++categories;
        std::vector<std::string> refused;
        for (const TUnit* a : cat.Units.items())
            for (const TUnit* b : cat.Units.items()) {
                double v = 300.25; // above absolute zero on every scale
                if (std::string why = sameAsCli(v, a->Symbol(), b->Symbol()); !why.empty())
                    refused.push_back(a->Symbol() + " -> " + b->Symbol() + ": " + why);
            }
        EXPECT_EQ(refused, std::vector<std::string>{}) << cat.Name();
    }
    EXPECT_GE(categories, 1); // Temperature
}

TEST_F(ShippedHost, ConversionsAndRefusals) {
    const double lbf = 0.45359237 * 9.80665, ft = 0.3048;
    struct Case {
        double value;
        const char* source;
        const char* target;
        double result; // NaN: refused
        const char* message;
    } cases[] = {
        // Through SI where the engine cannot go unit by unit.
        {1, "kn", "m/s", 1852.0 / 3600, ""},
        {1, "lbf/ft^2", "Pa", lbf / (ft * ft), ""},
        {1, "hp.h", "J", 550 * ft * lbf * 3600, ""},
        {1, "Gal", "m/s^2", 0.01, ""},
        {1, "h_P", "J.s", 6.62607015e-34, ""},
        {1, "mph", "km/h", 1.609344, ""},
        // Rule formulas get the full value, not the displayed one.
        {100, "°F", "°C", 37.77777777777778, ""},
        // The host's texts are read as typed.
        {5, "µm", "m", 5e-6, ""},
        {100, "degC", "K", 373.15, ""},
        {1, "[km]", "[m]", 1000, ""},
        // Refusals.
        {100, "foo", "m", NAN, "Unknown unit - foo"},
        {1, "km/foo", "m/s", NAN, "Unknown unit - foo"},
        {1, "L", "m", NAN, "Units do not match: m^3 vs m"},
        {-300, "°C", "K", NAN, "Below absolute zero - -300 [°C] is -26.85 [K]"},
        {1, "W/m.K", "W/m.dK", NAN,
         "Category with rule-based units cannot have exponent (write temperature differences "
         "with dK, d°C or d°F, as in 1 [W/m.dK])"},
        {1, "km", "m+", NAN, "Only \".\" and \"/\" operators are allowed in dim part."},
        {NAN, "km", "m", NAN, "Not a number - NAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
        const bool refused = std::isnan(c.result);
        for (const bool errMsg : {false, true}) {
            shown.texts.clear();
            double v = c.value;
            EXPECT_EQ(host.ConvertDim2Dim(v, c.source, c.target, errMsg), !refused);
            if (refused) {
                EXPECT_TRUE(std::isnan(c.value) ? std::isnan(v) : v == c.value);
                EXPECT_EQ(shown.texts, errMsg ? std::vector<std::string>{c.message}
                                              : std::vector<std::string>{});
            } else {
                EXPECT_NEAR(v, c.result, 1e-14 * std::abs(c.result));
                EXPECT_TRUE(shown.texts.empty());
            }
        }
    }
}
