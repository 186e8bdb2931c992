/*
 * Reads an arithmetic value by recursive descent: the constructor calls sum(), which calls
 * product(), signedPower(), power(), primary() and number() in turn, each handling one tier of
 * precedence and moving the shared caret fAt past blanks. The first failure written to fWhy stays,
 * and each level stops once ok() turns false. fDepth counts nested brackets and powers so that
 * recursion stays bounded. fValue gets the result only when nothing failed and only blanks are
 * left after it.
 */
#include "core/notation/valueexpression.h"

#include "core/text/strutil.h"

#include <cmath>
#include <limits>

namespace tarnel {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Brackets and powers recurse; a pasted wall of them must not exhaust the stack.
constexpr int kMaxDepth = 200;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Any character outside digits, ".", "e", "E", blanks and the operator set rules the text out at
// once, and one operator or bracket is needed to qualify: "5.50" and "2e3" answer false, "-5" and
// "(5)" answer true.
bool ValueExpression::looksLike(std::string_view text) {
    bool op = false;
    for (char c : text) {
        if (std::string_view("+-*/^()").find(c) != std::string_view::npos)
            op = true;
        else if (!isDigit(c) && std::string_view(".eE \t").find(c) == std::string_view::npos)
            return false;
    }
    return op;
}

// Once sum() stops, anything other than blanks at the caret fails at its position: "2 3" gives
// "\"3\" unexpected at 3".
ValueExpression::ValueExpression(std::string_view text) : fText(text), fValue(kNaN) {
    const double v = sum();
    skipBlanks();
    if (ok() && fAt < fText.size()) failAtCaret();
    if (ok()) fValue = v;
}

// Later failures raised while the calls unwind leave the first reason as it is.
void ValueExpression::fail(std::string why) {
    if (fWhy.empty()) fWhy = std::move(why);
}

void ValueExpression::failAtCaret() {
    if (fAt >= fText.size())
        fail("incomplete");
    else
        fail("\"" + std::string(1, fText[fAt]) + "\" unexpected at " + std::to_string(fAt + 1));
}

void ValueExpression::skipBlanks() {
    while (fAt < fText.size() && (fText[fAt] == ' ' || fText[fAt] == '\t'))
        ++fAt;
}

// On a mismatch the caret stays past the skipped blanks, on the character that did not match.
bool ValueExpression::take(char c) {
    skipBlanks();
    if (fAt >= fText.size() || fText[fAt] != c) return false;
    ++fAt;
    return true;
}

// NaN comes from results such as pow(-8, 0.5), infinity from overflow such as 1e308*10; once any
// failure is recorded NaN is returned, so no failed result reaches fValue.
double ValueExpression::checked(double v) {
    if (std::isnan(v)) fail("no real value");
    if (std::isinf(v)) fail("out of range");
    return ok() ? v : kNaN;
}

double ValueExpression::sum() {
    double v = product();
    while (ok()) {
        if (take('+'))
            v = checked(v + product());
        else if (take('-'))
            v = checked(v - product());
        else
            break;
    }
    return v;
}

double ValueExpression::product() {
    double v = signedPower();
    while (ok()) {
        if (take('*')) {
            v = checked(v * signedPower());
        } else if (take('/')) {
            const double d = signedPower();
            // A zero divisor fails by name, so "4/0" never reaches checked() as an infinity.
            if (ok() && d == 0) fail("division by zero");
            v = checked(v / d);
        } else {
            break;
        }
    }
    return v;
}

// A sign binds looser than "^" (-2^2 is -4) and may repeat ("--2", "2^-1").
double ValueExpression::signedPower() {
    // Every bracket and every "^" passes here once more.
    if (fDepth >= kMaxDepth) {
        fail("too deeply nested");
        return kNaN;
    }
    // Signs are counted rather than applied one at a time: "--2" and "-+-2" both have two
    // negations and give 2.
    int negations = 0;
    for (;;) {
        if (take('-'))
            ++negations;
        else if (!take('+'))
            break;
    }
    // Depth rises only around power(), so each bracket or "^" adds one level, and the check above
    // fails at 200 before going deeper.
    ++fDepth;
    const double v = power();
    --fDepth;
    return negations % 2 ? -v : v;
}

double ValueExpression::power() {
    const double base = primary();
    // Without a "^" the primary is the result; the exponent goes through signedPower, so it may
    // carry its own sign: "2^-1" gives 0.5.
    if (!ok() || !take('^')) return base;
    const double exponent = signedPower(); // right to left: 2^3^2 is 2^9
    // Zero to a negative power is named a division by zero before checked() could call pow's
    // infinite result out of range.
    if (ok() && base == 0 && exponent < 0) fail("division by zero");
    return checked(std::pow(base, exponent));
}

double ValueExpression::primary() {
    // Without "(" a number must follow; with it, a full sum is read and the ")" is required.
    if (!take('(')) return number();
    const double v = sum();
    if (ok() && !take(')')) fail("a \"(\" is not closed");
    return v;
}

// The span is digits, an optional ".", more digits and then an exponent, and exactly that span
// goes to parseReal.
double ValueExpression::number() {
    skipBlanks();
    const size_t start = fAt;
    while (fAt < fText.size() && isDigit(fText[fAt]))
        ++fAt;
    if (fAt < fText.size() && fText[fAt] == '.') ++fAt;
    while (fAt < fText.size() && isDigit(fText[fAt]))
        ++fAt;
    // An exponent only when digits follow: "2e" is left for the error.
    if (fAt < fText.size() && (fText[fAt] == 'e' || fText[fAt] == 'E')) {
        // The exponent is taken only when a digit follows e and an optional sign; otherwise fAt
        // stays on the e. "2e" reads 2, and the constructor then fails with "\"e\" unexpected at
        // 2".
        size_t k = fAt + 1;
        if (k < fText.size() && (fText[k] == '+' || fText[k] == '-')) ++k;
        if (k < fText.size() && isDigit(fText[k])) {
            fAt = k;
            while (fAt < fText.size() && isDigit(fText[fAt]))
                ++fAt;
        }
    }
    const std::optional<double> v = parseReal(fText.substr(start, fAt - start));
    if (!v) {
        // The caret goes back to where the number began, so the message names the character there:
        // in "3**2" this is the second "*", at 3.
        fAt = start;
        failAtCaret();
        return kNaN;
    }
    if (std::isnan(*v)) fail("out of range"); // how the literal reader reports overflow
    return ok() ? *v : kNaN;
}

} // namespace tarnel
