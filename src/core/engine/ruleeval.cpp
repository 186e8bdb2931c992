#include "core/engine/tconvert.h"
#include "core/evaluator/tparser.h"

#include <cmath>
#include <limits>
#include <optional>

namespace tarnel {

// The formula gets the full value: its 17-digit text reads back as the same double, so a
// second rule formula (°F to K to °C) works on what the first one gave, not on a rounded
// print. The evaluator takes that double as it stands unless the formula needs the text
// itself. A missing value stays missing.
double TConvert::evalRule(const std::string& formula, double v) const {
    if (!std::isfinite(v)) return std::numeric_limits<double>::quiet_NaN();
    if (const std::optional<double> r = fParser->evalRuleValue(formula, v)) return *r;
    const std::string text = FormatNum(v, 17);
    return fParser->evalRule(formula, v, text);
}

double TConvert::toCore(const TUnit& u, double v, int degree) const {
    switch (u.Kind()) {
    case TUnitKind::ukFactor:
        return v * std::pow(u.Factor(), degree);
    case TUnitKind::ukRule:
        return evalRule(u.Rule_to(), v);
    default:
        return v;
    }
}

namespace {
// The factor of a unit to a power, for units that scale (a core unit scales by one).
bool scaleOf(const TUnit& u, int degree, double& scale) {
    if (u.Kind() == TUnitKind::ukCore) {
        scale = 1;
        return true;
    }
    if (u.Kind() != TUnitKind::ukFactor) return false;
    scale = std::pow(u.Factor(), degree);
    return true;
}
} // namespace

double TConvert::rescale(const TUnit& from, int degFrom, const TUnit& to, int degTo,
                         double v) const {
    // Unit by unit through the core unit, as always, while that value is representable;
    // else the factors meet first: 1e308 km is 6.2e307 mi though it is no number of metres.
    const double w = fromCore(to, toCore(from, v, degFrom), degTo);
    double a = 0, b = 0;
    if ((std::isfinite(w) && (w != 0 || v == 0)) || !std::isfinite(v) ||
        !scaleOf(from, degFrom, a) || !scaleOf(to, degTo, b))
        return w;
    const double r = a / b;
    return std::isfinite(r) && r != 0 ? v * r : v / b * a;
}

double TConvert::fromCore(const TUnit& u, double v, int degree) const {
    switch (u.Kind()) {
    case TUnitKind::ukFactor:
        return v * std::pow(u.Factor(), -degree);
    case TUnitKind::ukRule:
        return evalRule(u.Rule_from(), v);
    default:
        return v;
    }
}

} // namespace tarnel
