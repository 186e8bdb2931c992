/*
 * Tests ValueExpression, which evaluates an arithmetic value text to a double or refuses it. On
 * refusal why() gives the reason, ok() is false and value() is NaN. The cases pin precedence and
 * associativity, the messages with their one-based positions, a limit on nesting depth, and the
 * looksLike check.
 */
#include "core/notation/valueexpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using tarnel::ValueExpression;

TEST(ValueExpression, ReadsArithmeticAndRefusesTheRest) {
    struct Case {
        const char* text;
        // The reason is empty exactly when the text is accepted.
        double value; // NaN when refused
        const char* why;
    } cases[] = {
        {"3/4", 0.75, ""},
        {"5+10/12", 5 + 10.0 / 12, ""},
        {"-(40)", -40, ""},
        {"2.5e3*2", 5000, ""},
        {"1E-3+1", 1.001, ""},
        {" ( 1 + 2 ) * 3 ", 9, ""},
        {"2*3+4*5", 26, ""},
        {"10-4-3", 3, ""}, // left to right
        {"48/4/2", 6, ""},
        {"2^3^2", 512, ""}, // right to left
        {"-2^2", -4, ""},   // the power before the sign
        {"2^-1", 0.5, ""},
        {"--3", 3, ""},
        {"+5-+2", 3, ""},
        {".5+5.", 5.5, ""},
        {"3/0", NAN, "division by zero"},
        {"1/(2-2)", NAN, "division by zero"},
        {"0^-1", NAN, "division by zero"},
        {"1e308*10", NAN, "out of range"},
        {"1e400+1", NAN, "out of range"},
        {"2^2000", NAN, "out of range"},
        {"(-8)^(1/3)", NAN, "no real value"},
        {"3/", NAN, "incomplete"},
        {"", NAN, "incomplete"},
        {"(3+4", NAN, "a \"(\" is not closed"},
        {"3+4)", NAN, "\")\" unexpected at 4"},
        {"3*/4", NAN, "\"/\" unexpected at 3"},
        {"2(3)", NAN, "\"(\" unexpected at 2"},
        {"5 10", NAN, "\"1\" unexpected at 3"},
        {"2e+", NAN, "\"e\" unexpected at 2"},
        {"pi*2", NAN, "\"p\" unexpected at 1"},
        {".", NAN, "\".\" unexpected at 1"},
        {"()", NAN, "\")\" unexpected at 2"},
    };
    // EXPECT_DOUBLE_EQ allows a few units of rounding, as in 5+10/12.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ValueExpression e(c.text);
        EXPECT_EQ(e.why(), c.why);
        EXPECT_EQ(e.ok(), std::string(c.why).empty());
        // NaN never equals itself, so a refusal is checked with isnan.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(e.value()));
        else
            EXPECT_DOUBLE_EQ(e.value(), c.value);
    }
}

// Both forms nest 100000 levels deep: open parentheses, and powers chained from the right. Both
// must yield the message, while 50 levels still evaluate.
TEST(ValueExpression, DeepNestingIsRefusedNotACrash) {
    const std::string deep(100000, '(');
    EXPECT_EQ(ValueExpression(deep + "1").why(), "too deeply nested");
    std::string powers;
    for (int i = 0; i < 100000; ++i)
        powers += "1^";
    EXPECT_EQ(ValueExpression(powers + "1").why(), "too deeply nested");
    EXPECT_DOUBLE_EQ(ValueExpression(std::string(50, '(') + "1" + std::string(50, ')')).value(), 1);
}

TEST(ValueExpression, OnlyArithmeticLooksLikeOne) {
    // Only texts built from numbers, operators and parentheses, with at least one operator or
    // parenthesis, count as expressions.
    EXPECT_TRUE(ValueExpression::looksLike("3/4"));
    EXPECT_TRUE(ValueExpression::looksLike("-(40)"));
    EXPECT_TRUE(ValueExpression::looksLike("2e3*2"));
    EXPECT_FALSE(ValueExpression::looksLike("5"));    // a number is read as a number
    EXPECT_FALSE(ValueExpression::looksLike("5 10")); // no operator: left to the reader
    EXPECT_FALSE(ValueExpression::looksLike("abc"));
    EXPECT_FALSE(ValueExpression::looksLike("-abc"));
    EXPECT_FALSE(ValueExpression::looksLike("5 m"));
}
