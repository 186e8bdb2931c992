#pragma once
// A value typed as a small sum rather than a number: "3/4", "5+10/12", "-(40)", "2^-3".
// Numbers are the decimal literals of the notation; the operators are + - * / ^ (power,
// right to left, above the sign: -2^2 is -4) and brackets group. Names and functions are
// not taken, so nothing here reads anything but arithmetic.

#include <string>
#include <string_view>

namespace tarnel {

class ValueExpression {
  public:
    /// True when the text is made only of what an expression is made of (digits, ".",
    /// the exponent's e, operators, brackets, blanks) and has an operator or bracket:
    /// text that is worth reading as one rather than left to the number reader.
    static bool looksLike(std::string_view text);

    /// Reads the whole text; on failure value() is NaN and why() says what went wrong
    /// ("division by zero", "out of range", "\"*\" unexpected at 3").
    explicit ValueExpression(std::string_view text);

    bool ok() const { return fWhy.empty(); }
    double value() const { return fValue; }
    const std::string& why() const { return fWhy; }

  private:
    double sum();
    double product();
    double signedPower();
    double power();
    double primary();
    double number();
    /// The result of one operation, or a failure when it is no finite number.
    double checked(double v);
    void fail(std::string why);
    /// What stands at the caret was not expected there (or the text ended).
    void failAtCaret();
    void skipBlanks();
    bool take(char c);

    std::string_view fText;
    size_t fAt = 0;
    int fDepth = 0;
    double fValue;
    std::string fWhy;
};

} // namespace tarnel
