#include "core/views/hostoperations.h"

#include "core/notation/notation.h"
#include "core/text/strutil.h"

namespace tarnel {

namespace {
// The host's value as a text that reads back as the same double: the shortest of 15 to 17
// digits, so that 0.1 stays "0.1" in a refusal while 17 hold any double.
std::string exactText(double v) {
    for (int digits = 15; digits < 17; ++digits)
        if (std::string s = FormatNum(v, digits); realOrNaN(s) == v) return s;
    return FormatNum(v, 17);
}

// Hosts have passed the source's unit part in brackets too, as the target may be.
std::string_view withoutBrackets(std::string_view unitPart) {
    const std::string_view t = trimView(unitPart);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') return t.substr(1, t.size() - 2);
    return unitPart;
}
} // namespace

bool HostOperations::ConvertDim2Dim(double& value, const std::string& sourceDim,
                                    const std::string& targetDim, bool errMsg) {
    if (!ready()) return false;
    // The host's texts are read as typed, exactly as the headless converter reads them.
    const std::string quantity =
        exactText(value) + " [" + std::string(withoutBrackets(sourceDim)) + "]";
    const ConversionResult r = fSession.conversion().convert(quantity, targetDim);
    if (!r.ok) {
        if (errMsg) fSession.messages().info(r.refusal());
        return false;
    }
    value = r.value;
    return true;
}

std::vector<std::string> HostOperations::AllUnitList(bool fullText) const {
    std::vector<std::string> out;
    if (!ready()) return out;
    const TUnitList& all = fSession.iConvert().AllUnits();
    for (int i = 0; i < all.Count(); ++i) {
        const TUnit* u = all.Items(i);
        if (u->Kind() == TUnitKind::ukUnknown) continue;
        out.push_back(fullText ? u->FullName() : u->Symbol());
    }
    return out;
}

std::optional<std::vector<std::string>>
HostOperations::UnitList(const std::string& unitAbrv, bool simpleOnly, bool fullName) const {
    if (!ready()) return std::nullopt;
    const TConvert& i = fSession.iConvert();
    int ci, ui;
    if (!i.WhereIsUnit(trim(unitAbrv), ci, ui)) return std::nullopt;
    const TCat* cat = i.Items(ci);
    if (simpleOnly && cat->Units.Items(ui)->Kind() == TUnitKind::ukRule) return std::nullopt;
    std::vector<std::string> out;
    for (int k = 0; k < cat->Units.Count(); ++k) {
        const TUnit* u = cat->Units.Items(k);
        if (u->Kind() == TUnitKind::ukRule) continue;
        out.push_back(fullName ? u->FullName() : u->Symbol());
    }
    return out;
}

} // namespace tarnel
