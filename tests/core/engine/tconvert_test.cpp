/*
 * Tests TConvert, which holds a field of the form "value [units]" split into one dimension per
 * unit symbol, and checks both its printed Field() text and its numeric Value(). The fixture loads
 * unit definitions from a fixture file into src and gives trg the same document, and both convert
 * through one shared TParser. Each test sets a field, then changes one dimension's unit index or
 * degree, or calls Convert2SI, Convert2AnyUnit or Convert2Dim. Malformed fields return a failed
 * Result with a message, while a conversion to a different category or an unknown unit throws EM.
 */
#include "core/engine/tconvert.h"
#include "core/evaluator/tparser.h"
#include "core/text/em.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace tarnel;

namespace {
class Engine : public ::testing::Test {
  protected:
    // trg is built from src's loaded document, so LoadFromFile has to run first. Only src gets
    // ValFix, so the two converters can be compared with and without it. Both print seven
    // significant digits unless a test lowers this.
    void SetUp() override {
        src.LoadFromFile(TARNEL_FIXTURES "/engine.unt");
        trg.LoadFromDocument(src.Document());
        src.ValFix = true;
        src.setPrec(7);
        trg.setPrec(7);
    }
    // Finds a symbol's position within dimension dim's unit list, which is the index setUnitIdx
    // expects.
    int unitIdx(const TConvert& e, int dim, const std::string& sym) {
        return e.Dims(dim)->IndexOfSymbol(sym);
    }
    // The parser is declared before src and trg because both take a reference to it when they are
    // constructed.
    TParser parser;
    TConvert src{parser};
    TConvert trg{parser};
};
} // namespace

// 5 km/h is 5000 m / 3600 s = 1.3888…, shown as "1.39" at precision 3.
TEST_F(Engine, DimensionByDimension) {
    trg.setPrec(3);
    trg.setField("5 [km/h]");
    ASSERT_EQ(trg.DimCount(), 2);
    trg.Dims(0)->setUnitIdx(unitIdx(trg, 0, "m"));
    trg.Dims(1)->setUnitIdx(unitIdx(trg, 1, "s"));
    EXPECT_EQ(trg.Field(), "1.39 [m/s]");

    trg.setPrec(7);
    // A degree-2 dimension scales by the factor squared: 2 m^2 = 2 × 100^2 = 20000 cm^2.
    trg.setField("2 [m^2]");
    trg.Dims(0)->setUnitIdx(unitIdx(trg, 0, "cm"));
    EXPECT_DOUBLE_EQ(trg.Value(), 20000);
    EXPECT_EQ(trg.Field(), "20000 [cm^2]");
}

// With ValFix on, a unit change keeps the typed text "5.0" instead of converting the value, and
// setValue is accepted. Without ValFix, trg ignores setValue. A missing value prints blank with
// ValFix and as "NAN" without it.
TEST_F(Engine, FixedValueModeKeepsWhatWasTyped) {
    src.setField("5.0 [km]");
    src.Dims(0)->setUnitIdx(unitIdx(src, 0, "m"));
    EXPECT_EQ(src.Field(), "5.0 [m]");
    src.setValue(7);
    EXPECT_EQ(src.Value(), 7);
    trg.setValue(7); // ignored without ValFix
    EXPECT_NE(trg.Value(), 7);
    src.setField("[m]");
    EXPECT_EQ(src.Field(), " [m]");
    trg.setField("[m]");
    EXPECT_EQ(trg.Field(), "NAN [m]");
}

TEST_F(Engine, SupplementaryUnits) {
    trg.setField("3 [L]");
    ASSERT_EQ(trg.DimCount(), 1);
    EXPECT_EQ(trg.Dims(0)->Degree(), 3);
    EXPECT_TRUE(trg.Dims(0)->IsInSupCat());
    EXPECT_EQ(trg.Dims(0)->Cat()->Name(), "Length");
    trg.Convert2SI();
    EXPECT_DOUBLE_EQ(trg.Value(), 0.003);
    EXPECT_EQ(trg.Field(), "0.003 [m^3]");

    trg.setField("3 [kg/L]");
    EXPECT_EQ(trg.Dims(1)->Degree(), -3);
    trg.Convert2SI();
    EXPECT_DOUBLE_EQ(trg.Value(), 3000);
    EXPECT_EQ(trg.Field(), "3000 [kg/m^3]");

    // A target power that names the supplementary core unit, or a unit of the root
    // category with the dimension's degree.
    trg.setField("3 [L]");
    EXPECT_TRUE(trg.Convert2Dim("m^3", true).value());
    EXPECT_EQ(trg.Field(), "0.003 [m^3]");
    trg.setField("1 [L/s]");
    EXPECT_TRUE(trg.Convert2Dim("cm^3/s", true).value());
    EXPECT_EQ(trg.Field(), "1000 [cm^3/s]");
    trg.setField("1 [ha]");
    EXPECT_TRUE(trg.Convert2Dim("cm^2", true).value());
    // 1 ha is 10^4 m^2, which is 10^8 cm^2; at this size the field prints with an exponent.
    EXPECT_EQ(trg.Field(), "1E08 [cm^2]");

    // A degree change leaves the supplementary category the unit came from: the unit
    // index must not name another category's unit (1 L read as 1 ha) or none at all.
    struct DegreeCase {
        const char* field;
        int degree;
        const char* shown;
    } cases[] = {{"1 [mL]", 2, "1 [m^2]"},
                 {"1 [L]", 2, "1 [m^2]"},
                 {"1 [L]", 1, "1 [m]"},
                 {"1 [L]", 3, "1 [L]"},
                 {"1 [ha]", 3, "1 [m^3]"}};
    // The value text stays 1 in every case. A new degree shows the root category's unit, m^2 or m,
    // except at degree 3 for a litre, which keeps showing L.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " at degree " + std::to_string(c.degree));
        trg.setField(c.field);
        trg.Dims(0)->setDegree(c.degree);
        EXPECT_EQ(trg.Field(), c.shown);
    }
}

TEST_F(Engine, RuleUnits) {
    trg.setPrec(3);
    // 20 °C + 273.15 = 293.15, printed as "293" at precision 3.
    trg.setField("20 [°C]");
    trg.Dims(0)->setUnitIdx(unitIdx(trg, 0, "K"));
    EXPECT_DOUBLE_EQ(trg.Value(), 293.15);
    EXPECT_EQ(trg.Field(), "293 [K]");

    trg.setPrec(7);
    struct Case {
        const char* from;
        const char* to;
        const char* want;
    } cases[] = {
        {"20 [°C]", "°F", "68 [°F]"},
        {"-40 [°F]", "°C", "-40 [°C]"}, // a negative value in "#-32" style formulas
        {"-273.15 [°C]", "K", "0 [K]"},
        {"1e-7 [°C]", "K", "273.15 [K]"}, // exponent texts substitute correctly too
    };
    // Each case goes through a rule formula rather than a factor. Setting the field must succeed,
    // and the conversion must report that it converted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_TRUE(trg.setField(c.from).ok());
        const Result<bool> converted = trg.Convert2AnyUnit(c.to);
        EXPECT_TRUE(converted.ok() && converted.value());
        EXPECT_EQ(trg.Field(), c.want);
    }
    // A missing value passes through as NaN without a formula error.
    EXPECT_TRUE(trg.setField("[°C]").ok());
    EXPECT_TRUE(trg.Convert2AnyUnit("K").value());
    EXPECT_TRUE(std::isnan(trg.Value()));

    // A rule-based unit inside a compound like °C/s is not Ready, and a unit change on it leaves
    // the value untouched.
    EXPECT_TRUE(trg.setField("5 [°C/s]").ok());
    ASSERT_EQ(trg.DimCount(), 2);
    EXPECT_FALSE(trg.Dims(0)->Ready());
    const double before = trg.Value();
    trg.Dims(0)->setUnitIdx(unitIdx(trg, 0, "K"));
    EXPECT_EQ(trg.Value(), before);
}

TEST_F(Engine, FieldErrorsDropTheWholeField) {
    struct Case {
        const char* field;
        const char* message;
    } cases[] = {
        {"5 [1/°C]", "Category with rule-based units cannot have exponent"},
        {"1 [W/m.K]", "Category with rule-based units cannot have exponent"},
        {"1 [ha^2]", "Unit from supplemental categories cannot have exponent."},
        {"1 [m.km]", "Duplicated units categories - Length / Length"},
        {"1 [L.m]", "Duplicated units categories - Length / Length"},
        {"1 [m.ha]", "Duplicated units categories - Area / Length"},
    };
    // Each field is refused as a whole. All dimensions are dropped and the converter is disabled.
    // trg prints "NAN []", and src, with ValFix on, prints " []" with the same message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const Result<> written = trg.setField(c.field);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.message(), c.message);
        EXPECT_EQ(trg.DimCount(), 0);
        EXPECT_FALSE(trg.Enabled());
        EXPECT_EQ(trg.Field(), "NAN []");
        EXPECT_EQ(src.setField(c.field).message(), c.message);
        EXPECT_EQ(src.Field(), " []");
    }
    EXPECT_TRUE(trg.setField("1 [m]").ok());
    // Appending km to a field that already has a Length unit is refused with the
    // duplicate-category message.
    const Result<> inserted = trg.InsertUnit(TConvert::kAppend, {"km", 1});
    EXPECT_FALSE(inserted.ok());
    EXPECT_EQ(inserted.message(), "Duplicated units categories - Length / Length");
    EXPECT_EQ(trg.Field(), "1 [m]"); // a refused insertion leaves the field as it was
}

TEST_F(Engine, UnknownAndCompoundSymbols) {
    // An unknown symbol is kept as typed in a dimension that is not Ready. A bare number gives no
    // dimensions and disables the converter.
    trg.setField("7 [xyz]");
    ASSERT_EQ(trg.DimCount(), 1);
    EXPECT_FALSE(trg.Dims(0)->Ready());
    EXPECT_EQ(trg.Field(), "7 [xyz]");
    trg.setField("7");
    EXPECT_EQ(trg.DimCount(), 0);
    EXPECT_FALSE(trg.Enabled());
    EXPECT_EQ(trg.Field(), "7 []");
}

TEST_F(Engine, Convert2AnyUnitAndConvert2Dim) {
    // 36 km/h = 36000 m / 3600 s = 10 m/s. A category mismatch throws EM, while an unknown target
    // returns false without throwing.
    trg.setField("36 [km/h]");
    EXPECT_TRUE(trg.Convert2AnyUnit("m/s").value());
    EXPECT_EQ(trg.Field(), "10 [m/s]");
    EXPECT_TRUE(trg.Convert2AnyUnit("m/s").value()); // already there: nothing changes
    EXPECT_THROW(trg.Convert2AnyUnit("kg"), EM);
    try {
        trg.Convert2AnyUnit("kg");
    } catch (const EM& e) {
        EXPECT_STREQ(e.what(), "Categories don't match.");
    }
    EXPECT_FALSE(trg.Convert2AnyUnit("nope").value());

    // A target read into entries already makes the same field as its text.
    for (const auto& [from, to] : {std::pair{"36 [km/h]", "m/s"},
                                   {"3 [ha]", "m^2"},
                                   {"2 [L]", "m^3"},
                                   {"20 [°C]", "°F"},
                                   {"1 [m^3]", "mL"}}) {
        // The lower-level overload, given the indices from WhereIsUnit and the parsed target
        // entries, must produce the same field, value and entries as the text overload.
        SCOPED_TRACE(std::string(from) + " to " + to);
        trg.setField(from);
        ASSERT_TRUE(trg.Convert2AnyUnit(to).value());
        int cs, us, ct, ut;
        std::string units = from;
        ASSERT_TRUE(UnitsOfField(units));
        ASSERT_TRUE(src.WhereIsUnit(units, cs, us) && src.WhereIsUnit(to, ct, ut));
        UnitEntries entries;
        ASSERT_TRUE(ParseUnits(to, entries));
        TConvert& byEntries = src;
        // byEntries is src itself. ValFix is switched off so the value really converts, and it
        // stays off for the remaining iterations.
        byEntries.ValFix = false;
        ASSERT_TRUE(byEntries.Convert2AnyUnit(ValueOfField(from), cs, us, ct, ut, entries).value());
        EXPECT_EQ(byEntries.Field(), trg.Field());
        EXPECT_EQ(byEntries.Value(), trg.Value());
        EXPECT_EQ(byEntries.unitEntries(), trg.unitEntries());
    }

    trg.setField("1 [km^2]");
    // The degree comes from the source, so "m" applied to km^2 gives 1 km^2 = 10^6 m^2.
    EXPECT_TRUE(trg.Convert2Dim("m", true).value()); // degrees of the target are not compared
    EXPECT_EQ(trg.Field(), "1000000 [m^2]");
    trg.setField("1 [m/s]");
    // A unit-count mismatch returns false when the second argument is false, and throws EM when it
    // is true.
    const Result<bool> fewer = trg.Convert2Dim("m", false);
    EXPECT_TRUE(fewer.ok() && !fewer.value()); // not converted, and no message
    try {
        trg.Convert2Dim("m", true);
        FAIL();
    } catch (const EM& e) {
        EXPECT_STREQ(e.what(), "Different number of units.");
    }
    try {
        trg.Convert2Dim("m/kg", true);
        FAIL();
    } catch (const EM& e) {
        EXPECT_STREQ(e.what(), "Unknown unit - kg");
    }
}

TEST_F(Engine, HasUnitsComparesThePrintedUnits) {
    // Supplementary units print with degree 1, unknown symbols as written, degree 0 not.
    struct Case {
        const char* field;
        UnitEntries want;
        bool has;
    } cases[] = {
        {"5 [km/h]", {{"km", 1}, {"h", -1}}, true},
        {"5 [km/h]", {{"h", -1}, {"km", 1}}, false},
        {"5 [km/h]", {{"km", 1}}, false},
        {"5 [km/h]", {{"km", 1}, {"h", -1}, {"s", 1}}, false},
        {"5 [km/h]", {{"km", 1}, {"h", 1}}, false},
        {"3 [ha]", {{"ha", 1}}, true},
        {"3 [ha]", {{"ha", 2}}, false},
        {"3 [m^2]", {{"m", 2}}, true},
        {"7 [xyz.s^2]", {{"xyz", 1}, {"s", 2}}, true},
        {"7", {}, true},
    };
    // The entries must match the printed units in order, symbol and degree.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        trg.setField(c.field);
        EXPECT_EQ(trg.hasUnits(c.want), c.has);
    }
    trg.setField("5 [m.s]");
    // A dimension at degree 0 is not printed, so the field matches {m, 1} but not a list that
    // includes {s, 0}.
    trg.Dims(1)->setDegree(0);
    EXPECT_TRUE(trg.hasUnits({{"m", 1}}));
    EXPECT_FALSE(trg.hasUnits({{"m", 1}, {"s", 0}}));
}

TEST_F(Engine, DegreeOnANonRootDimensionIsAnInternalError) {
    // setDegree on the dimension holding the unknown symbol throws EM instead of changing the
    // degree.
    trg.setField("1 [xyz]");
    try {
        trg.Dims(0)->setDegree(2);
        FAIL();
    } catch (const EM& e) {
        EXPECT_STREQ(e.what(), "internal error #554");
    }
}
