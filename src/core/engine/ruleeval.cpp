#include "core/engine/tconvert.h"
#include "core/evaluator/tparser.h"

#include <cmath>
#include <limits>

namespace tarnel {

// The formula gets the full value: 17 digits read back as the same double, so a second
// rule formula (°F to K to °C) works on what the first one gave, not on a rounded print.
// A missing value stays missing.
double TConvert::evalRule(const std::string& formula, double v) const {
    if (!std::isfinite(v)) return std::numeric_limits<double>::quiet_NaN();
    const std::string text = FormatNum(v, 17);
    return fParser->evalRule(formula, ValueOfField(text), text);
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
