#include "core/notation/notation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace tarnel {

namespace {

// Splits a scientific to_chars text of a positive number ("d[.ddd]e[+-]dd") into its
// digits and exponent.
int splitScientific(const char* buf, const char* end, char* digits, int maxDigits, int& exp10) {
    const auto* found =
        static_cast<const char*>(std::memchr(buf, 'e', static_cast<size_t>(end - buf)));
    const char* e = found ? found : end;
    exp10 = 0;
    const bool neg = e + 1 < end && e[1] == '-';
    for (const char* q = e + 2; q < end; ++q)
        exp10 = exp10 * 10 + (*q - '0');
    if (neg) exp10 = -exp10;
    if (buf >= e || maxDigits <= 0) return 0;
    digits[0] = buf[0];
    const char* q = buf + 1;
    if (q < e && *q == '.') ++q;
    const auto rest = std::min<std::ptrdiff_t>(e - q, maxDigits - 1);
    std::memcpy(digits + 1, q, static_cast<size_t>(rest));
    return 1 + static_cast<int>(rest);
}

// Rounds the first P digits up by one unit, carrying into the exponent.
void roundUp(char* digits, int P, int& exp10) {
    int k = P - 1;
    while (k >= 0 && digits[k] == '9')
        digits[k--] = '0';
    if (k < 0) {
        digits[0] = '1';
        for (int j = 1; j < P; ++j)
            digits[j] = '0';
        ++exp10;
    } else {
        ++digits[k];
    }
}

void roundedDigits(double a, int P, char* digits, int& exp10) {
    char buf[128];
    if (P <= 12 && a >= std::numeric_limits<double>::min()) {
        // The shortest text that reads back as a lies within half a binary unit of it,
        // which is below 1.2e-4 of the P-th decimal digit here: three more of its digits
        // decide, unless they are 499 or 500.
        auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
        const int nd = splitScientific(buf, res.ptr, digits, P + 3, exp10);
        for (int j = nd; j < P + 3; ++j)
            digits[j] = '0';
        const int tail =
            (digits[P] - '0') * 100 + (digits[P + 1] - '0') * 10 + (digits[P + 2] - '0');
        if (tail != 499 && tail != 500) {
            if (tail > 500) roundUp(digits, P, exp10);
            return;
        }
    }
    // P + 3 correctly rounded digits decide, unless their tail is 499 or 500.
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, P + 2);
    splitScientific(buf, res.ptr, digits, P + 3, exp10);
    const int tail = (digits[P] - '0') * 100 + (digits[P + 1] - '0') * 10 + (digits[P + 2] - '0');
    if (tail != 499 && tail != 500) {
        if (tail > 500) roundUp(digits, P, exp10);
        return;
    }
    // Near an exact half: P + 40 digits show on which side the exact value lies.
    res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, P + 39);
    splitScientific(buf, res.ptr, digits, P + 1, exp10);
    if (digits[P] >= '5') roundUp(digits, P, exp10);
}

} // namespace

// General format with P significant digits: the exact binary value rounded with halves
// away from zero, fixed notation for decimal exponents -5 <= e < P, otherwise a
// mantissa, "E", a minus only for negative exponents and at least two exponent digits.
std::string FormatNum(double v, int prec) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0) return "0";
    const int P = prec < 1 ? 1 : prec > 17 ? 17 : prec;

    // The P significant digits of |v| rounded half away from zero, and the exponent.
    char digits[64];
    int exp10 = 0;
    roundedDigits(std::fabs(v), P, digits, exp10);
    int len = P;
    while (len > 1 && digits[len - 1] == '0')
        --len;

    // At most a sign, "0.0000", 17 digits, a point and "E-308": built in place, copied once.
    char out[40];
    size_t n = 0;
    auto put = [&](char c) { out[n++] = c; };
    auto putDigits = [&](const char* d, int count) {
        std::memcpy(out + n, d, static_cast<size_t>(count));
        n += static_cast<size_t>(count);
    };
    if (v < 0) put('-');
    if (exp10 >= -5 && exp10 < P) {
        if (exp10 < 0) {
            put('0');
            put('.');
            for (int j = 0; j < -exp10 - 1; ++j)
                put('0');
            putDigits(digits, len);
        } else {
            const int intDigits = exp10 + 1;
            for (int j = 0; j < intDigits; ++j)
                put(j < len ? digits[j] : '0');
            if (len > intDigits) {
                put('.');
                putDigits(digits + intDigits, len - intDigits);
            }
        }
        return std::string(out, n);
    }
    put(digits[0]);
    if (len > 1) {
        put('.');
        putDigits(digits + 1, len - 1);
    }
    put('E');
    if (exp10 < 0) put('-');
    const int ax = exp10 < 0 ? -exp10 : exp10;
    if (ax < 10) put('0');
    if (ax >= 100) put(static_cast<char>('0' + ax / 100));
    if (ax >= 10) put(static_cast<char>('0' + ax / 10 % 10));
    put(static_cast<char>('0' + ax % 10));
    return std::string(out, n);
}

} // namespace tarnel
