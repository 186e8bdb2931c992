/*
 * Reads quantity texts of the form value [unit part], turns unit parts into symbol/degree entries,
 * prints entries and records back as text, and combines records by multiplying and raising.
 * ParseField cuts the text with ParseFieldText and reads the unit part with ParseUnits, which
 * tries ParseUnitsSimple before falling back to the tokenizer. Degrees stay in 32 bits: the
 * combiners clamp through saturate.
 */
#include "core/notation/notation.h"

#include "core/notation/tokenizer.h"
#include "core/text/strutil.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace tarnel {

namespace {
// Relaxed order suffices: these are tallies that order nothing else.
std::atomic<uint64_t> gFieldParses{0}, gUnitParses{0};
} // namespace

ParseCounts parseCounts() {
    return {gFieldParses.load(std::memory_order_relaxed),
            gUnitParses.load(std::memory_order_relaxed)};
}

const std::array<const char*, 7> SIBaseSymbols = {"m", "kg", "s", "A", "K", "mol", "cd"};

int32_t saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

namespace {

bool fail(std::string* why, const std::string& msg) {
    if (why) *why = msg;
    return false;
}
} // namespace

namespace {
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigitChar(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool ParseUnitsSimple(std::string_view s, UnitEntries& list) {
    // Only texts made of names, ".", "/" and whole degrees after "^", where every token is
    // plainly what it looks like; anything else (blanks, numbers, a second "/", ".5",
    // "2.5", "2e1", "^" out of place) is left to the full reading.
    if (s.empty() || s.size() > 64) return false;
    // The list is cleared only after the length check, so an empty or over-long text leaves it as
    // it was.
    list.clear();
    bool slash = false;
    size_t i = 0;
    const size_t n = s.size();
    // Example: "kg.m/s^2" gives kg 1, m 1, s -2; after the one '/' every entry's degree is
    // negated.
    while (i < n) {
        const char c = s[i];
        if (c == '.') {
            if (i + 1 < n && isDigitChar(s[i + 1])) return false;
            ++i;
        } else if (c == '/') {
            if (slash) return false;
            slash = true;
            ++i;
        } else if (isLetter(c)) {
            const size_t start = i;
            while (i < n && (isLetter(s[i]) || isDigitChar(s[i])))
                ++i;
            const size_t end = i;
            int32_t degree = 1;
            if (i < n && s[i] == '^') {
                ++i;
                const size_t d0 = i;
                int32_t d = 0;
                // At most six digits are taken, so the degree stays below 1000000; a seventh
                // digit, like a zero degree, sends the text to the full reading.
                while (i < n && isDigitChar(s[i]) && i - d0 < 6)
                    d = d * 10 + (s[i++] - '0');
                if (i == d0 || d == 0 || (i < n && isDigitChar(s[i]))) return false;
                // The number scanner looks up to three characters past the digits (a
                // fraction, an exponent jump): near an "e" or a fraction, read fully.
                for (size_t k = i; k < n && k < i + 3; ++k)
                    if (s[k] == 'e' || s[k] == 'E' || s[k] == '^') return false;
                if (i + 1 < n && s[i] == '.' && isDigitChar(s[i + 1])) return false;
                degree = d;
            }
            list.push_back({std::string(s.substr(start, end - start)), slash ? -degree : degree});
        } else {
            return false;
        }
    }
    return true;
}

bool ParseUnits(std::string_view s, UnitEntries& list, std::string* why) {
    gUnitParses.fetch_add(1, std::memory_order_relaxed);
    if (ParseUnitsSimple(s, list)) return true;
    // The fast path may have filled part of the list before refusing, so it is emptied first.
    list.clear();
    std::string w;
    w.reserve(s.size() + 4);
    // A working copy for the tokenizer: '*' becomes '.', and the UTF-8 superscripts ² and ³ become
    // "^2" and "^3", so "m²" reads as m^2.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '*') {
            w.push_back('.');
        } else if (s[i] == '\xC2' && i + 1 < s.size() &&
                   (s[i + 1] == '\xB2' || s[i + 1] == '\xB3')) {
            w += s[i + 1] == '\xB2' ? "^2" : "^3";
            ++i;
        } else {
            w.push_back(s[i]);
        }
    }
    thread_local std::vector<TToken> toks; // reused: this runs on every keystroke
    if (!Tokenize(w, U"\u00B0\u00C5", toks, why)) return false;
    // A bare "1" (blanks allowed) is a unit part with no units: true with an empty list.
    if (trimView(s) == "1") return true;
    list.reserve(toks.size());

    bool slash = false;
    const size_t count = toks.size();
    for (size_t i = 0; i < count;) {
        const TToken& t = toks[i];
        switch (t.kind) {
        case TTokenKind::tkNumber:
            // A number is allowed only as the leading 1 of "1/...": "1/s" skips the 1 and lets the
            // '/' operator set the slash, giving s -1.
            if (i == 0 && t.value == 1 && count > 1 && toks[1].kind == TTokenKind::tkOperator &&
                toks[1].text == "/") {
                i = 1;
                continue;
            }
            return fail(why, "Wrong units format.");
        case TTokenKind::tkName: {
            int64_t degree = slash ? -1 : 1;
            if (i + 1 < count && toks[i + 1].text == "^" &&
                toks[i + 1].kind == TTokenKind::tkOperator) {
                if (i + 2 >= count || toks[i + 2].kind != TTokenKind::tkNumber)
                    return fail(why, "Wrong degree number.");
                // nearbyint rounds a fractional degree to a whole one under the current rounding
                // mode, so "m^2.4" reads as m^2.
                const double d = std::nearbyint(toks[i + 2].value);
                // An overflowing literal reads as NaN: no degree at all.
                if (std::isnan(d) || d > std::numeric_limits<int32_t>::max())
                    return fail(why, "Wrong degree number.");
                if (d <= 0)
                    return fail(why,
                                "Wrong degree number (only positive numbers). " + toks[i + 2].text);
                degree = slash ? -static_cast<int64_t>(d) : static_cast<int64_t>(d);
                list.push_back({t.text, static_cast<int32_t>(degree)});
                i += 3;
                continue;
            }
            list.push_back({t.text, static_cast<int32_t>(degree)});
            ++i;
            continue;
        }
        case TTokenKind::tkOperator:
            if (t.text == ".") {
            } else if (t.text == "/") {
                if (slash) return fail(why, "Only one \"/\" is allowed.");
                slash = true;
            } else {
                return fail(why, "Only \".\" and \"/\" operators are allowed in dim part.");
            }
            ++i;
            continue;
        case TTokenKind::tkOther:
            ++i;
            continue;
        }
    }
    return true;
}

TUnitRec SplitUnitDeg(std::string_view entry) {
    TUnitRec r;
    size_t k = entry.find('=');
    // '=' is looked for first and '^' only without one, so "m^2=3" gives the symbol "m^2".
    if (k == std::string_view::npos) k = entry.find('^');
    if (k == std::string_view::npos) {
        r.UnitStr = std::string(entry);
        return r;
    }
    r.UnitStr = std::string(entry.substr(0, k));
    std::string_view rest = entry.substr(k + 1);
    // When parseInt gives no number the degree keeps its default of 1; at most 255 characters of
    // the degree text are read.
    if (auto d = parseInt(rest.substr(0, 255))) r.UnitDeg = *d;
    return r;
}

double ValueOfField(std::string_view text) {
    size_t k = text.find('[');
    return realOrNaN(k == std::string_view::npos ? text : text.substr(0, k));
}

bool UnitsOfField(std::string& text) {
    size_t a = text.find('['), b = text.find(']');
    // Only the first '[' and the first ']' count, in that order; "a ] b [" has no unit part and
    // leaves the text empty.
    if (a != std::string::npos && b != std::string::npos && a < b) {
        text = text.substr(a + 1, b - a - 1);
        return true;
    }
    text.clear();
    return false;
}

bool ParseFieldText(std::string_view text, TDimRec& r) {
    const size_t a = text.find('['), b = text.find(']');
    const std::string_view value = trimView(a == std::string_view::npos ? text : text.substr(0, a));
    r.ValuStr.assign(value);
    r.Valu = realOrNaN(value);
    // The unit part as UnitsOfField cuts it.
    if (a == std::string_view::npos || b == std::string_view::npos || a >= b) return false;
    r.UnitsStr.assign(text.substr(a + 1, b - a - 1));
    return true;
}

Result<TDimRec> ParseField(std::string_view text) {
    gFieldParses.fetch_add(1, std::memory_order_relaxed);
    TDimRec r;
    std::string why;
    // A text without a unit part is no error here: the record comes back ok with no units, and
    // only ParseUnits can refuse.
    if (ParseFieldText(text, r)) {
        UnitEntries list;
        if (ParseUnits(r.UnitsStr, list, &why)) r.units = std::move(list);
    }
    if (!why.empty()) return Result<TDimRec>::failure(std::move(why), std::move(r));
    return r;
}

namespace {
void appendUnit(std::string& out, const std::string& sym, int64_t d) {
    out += sym;
    // A degree of 1 prints bare; each unit gets a trailing '.', which listText later turns into
    // '/' or drops. The degree is int64_t so a negated INT32_MIN fits.
    if (d >= 2) {
        out += '^';
        out += std::to_string(d);
    }
    out += '.';
}

std::string listText(const std::vector<TUnitRec>& list, bool allZeroIsOne) {
    bool any = false, anyPos = false, anyNeg = false;
    for (const auto& e : list) {
        const int32_t d = e.UnitDeg;
        if (d != 0) any = true;
        if (d > 0) anyPos = true;
        if (d < 0) anyNeg = true;
    }
    if (!any) return allZeroIsOne ? "1" : "";
    std::string r;
    r.reserve(32);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].UnitDeg > 0) appendUnit(r, list[i].UnitStr, list[i].UnitDeg);
    if (!anyPos) r = "1/";
    // Example: m 1, s -2 builds "m.", turns it into "m/", appends "s^2." and drops the last dot:
    // "m/s^2". Only s -1 gives "1/" then "1/s".
    if (anyNeg) {
        r.back() = '/';
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].UnitDeg < 0)
                appendUnit(r, list[i].UnitStr, -static_cast<int64_t>(list[i].UnitDeg));
    }
    r.pop_back();
    return r;
}
} // namespace

std::string UnitListText(const std::vector<TUnitRec>& list) {
    return listText(list, false);
}

std::string BaseVectorText(const TBaseUnits& v) {
    std::vector<TUnitRec> list;
    for (size_t i = 0; i < 7; ++i)
        list.push_back({SIBaseSymbols[i], v[i]});
    return listText(list, true);
}

std::string DimRecText(const TDimRec& r, int prec) {
    std::string value = r.ValuStr;
    // The value's own text is preferred so it prints as typed; a NaN with no text leaves the value
    // empty.
    if (value.empty() && !std::isnan(r.Valu)) value = FormatNum(r.Valu, prec);
    return value + " [" + UnitListText(r.units) + "]";
}

TDimRec AddUnitToDim(const TDimRec& r, const TUnitRec& u) {
    TDimRec out = r;
    // A present symbol takes the summed degree even at 0; that zero entry stays as the first slot
    // a new symbol reuses: m 1, s -1 plus s 1, then kg 1, gives m 1, kg 1.
    for (auto& e : out.units)
        if (e.UnitStr == u.UnitStr) {
            e.UnitDeg = saturate(int64_t(e.UnitDeg) + u.UnitDeg);
            return out;
        }
    for (auto& e : out.units)
        if (e.UnitDeg == 0) {
            e = u;
            return out;
        }
    out.units.push_back(u);
    return out;
}

TDimRec MulDims(const TDimRec& a, const TDimRec& b) {
    // The value comes from a alone; b adds only units, merged entry by entry so repeated symbols
    // add up.
    TDimRec out;
    out.Valu = a.Valu;
    out.ValuStr = a.ValuStr;
    for (const auto& u : a.units)
        out = AddUnitToDim(out, u);
    for (const auto& u : b.units)
        out = AddUnitToDim(out, u);
    return out;
}

TDimRec PowerDim(const TDimRec& r, int32_t n) {
    TDimRec out;
    out.Valu = r.Valu;
    out.ValuStr = r.ValuStr;
    // n = 0 leaves no units; otherwise every entry, repeats and zeros included, has its degree
    // multiplied and clamped.
    if (n != 0)
        for (const auto& u : r.units)
            out.units.push_back({u.UnitStr, saturate(int64_t(u.UnitDeg) * n)});
    return out;
}

} // namespace tarnel
