/*
 * Builds one Simple-view row from a dimension of the source engine: its unit list, captions,
 * degree and the chosen source and target entries. Entries map to unit indices. Own units come
 * first; a supplementary category's units follow at offset Count(). UpdateDegree rebuilds the list
 * and reselects by symbol. sourceUnitChanged writes the source choice back into the dimension and
 * raises OnInChange. Choices made by key steps mark the row unsettled until settle() fires
 * OnSettle once.
 */
#include "core/views/tfmsimpleonemodel.h"

#include "core/engine/tconvert.h"
#include "core/text/strutil.h"
#include "core/views/flagguard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace tarnel {

namespace {
/// The symbol part of a list entry: after the first "[" up to the next "]" or "^".
std::string itemSymbol(const std::string& text) {
    // Example: "square metre [m^2]" yields "m"; text with no "[" yields an empty symbol.
    const size_t open = text.find('[');
    if (open == std::string::npos) return "";
    const size_t end = text.find_first_of("]^", open + 1);
    return text.substr(open + 1, end == std::string::npos ? std::string::npos : end - open - 1);
}

int absDegree(const TDim& d) {
    return static_cast<int>(std::llabs(static_cast<long long>(d.Degree())));
}
} // namespace

TfmSimpleOneModel::TfmSimpleOneModel(TConvert& cnv, int dimIdx) : fCnv(cnv), fDimIdx(dimIdx) {
    TDim* d = Dim();
    if (!d) return;
    fLower = d->Degree() < 1;
    name = "iSimples" + std::to_string(dimIdx);
    // Rows of unknown or composite kind keep an empty list and positions of -1.
    if (d->Kind() == TCatKind::ckUnknown || d->Kind() == TCatKind::ckComp) return;
    // Read before UpdateDegree: its sourceUnitChanged writes the first entry's unit into the
    // dimension, which would lose the original unit.
    const int k = d->UnitIdx();
    UpdateDegree();
    fInPos = fOutPos = posOfUnit(k);
    // Puts the original unit back into the dimension. OnInChange is not set yet, so no conversion
    // runs here.
    sourceUnitChanged();
}

TDim* TfmSimpleOneModel::Dim() const {
    return fCnv.Dims(fDimIdx);
}

int TfmSimpleOneModel::posOfUnit(int unitIdx) const {
    for (size_t p = 0; p < fItems.size(); ++p)
        if (fItems[p].unitIdx == unitIdx) return static_cast<int>(p);
    // The supplementary core unit is not listed: it is the root core unit's entry.
    const TDim* d = Dim();
    // The supplementary core unit's index is OwnCount() plus its SI position in the supplementary
    // list.
    if (d && d->SupCat && d->Cat() && unitIdx == d->OwnCount() + d->SupCat->Units.IndexOfSI()) {
        const int core = d->Cat()->Units.IndexOfSI();
        for (size_t p = 0; p < fItems.size(); ++p)
            if (fItems[p].unitIdx == core) return static_cast<int>(p);
    }
    // A root unit at this degree (ft^2) whose generated entry gave way to the supplementary
    // category's own unit of that symbol (square foot) is shown as that unit.
    if (d && d->SupCat && d->Cat() && unitIdx >= 0 && unitIdx < d->OwnCount()) {
        // Example: root unit ft at degree -2 gives "ft^2", which is matched against the
        // supplementary units' symbols.
        const std::string sym =
            d->Cat()->Units.Items(unitIdx)->Symbol() + "^" + std::to_string(absDegree(*d));
        for (size_t p = 0; p < fItems.size(); ++p) {
            const int j = fItems[p].unitIdx - d->OwnCount();
            if (j >= 0 && d->SupCat->Units.Items(j)->Symbol() == sym) return static_cast<int>(p);
        }
    }
    // Falls back to the first entry, so a unit that is not listed selects entry 0.
    return 0;
}

// Returns -1 for an out-of-range position or text without a closing bracket. Returns 0 when there
// is no dimension or the symbol matches no unit. The hint changes only on a match.
int TfmSimpleOneModel::findUnitIdx(int pos, std::string& hint) const {
    if (pos < 0 || pos >= static_cast<int>(fItems.size())) return -1;
    const std::string& text = fItems[static_cast<size_t>(pos)].text;
    const size_t open = text.find('[');
    const size_t close = open == std::string::npos ? open : text.find(']', open + 1);
    if (close == std::string::npos) return -1;
    std::string s = text.substr(open + 1, close - open - 1);
    // Only the root symbol counts: "ft^2" matches the own unit "ft".
    s = trim(s.substr(0, s.find('^')));
    const TDim* d = Dim();
    if (!d || !d->Cat()) return 0;
    const TUnitList& own = d->Cat()->Units;
    for (int i = 0; i < own.Count(); ++i)
        if (trim(own.Items(i)->Symbol()) == s) {
            hint = "| " + own.Items(i)->Comment();
            return i;
        }
    if (d->SupCat)
        for (int i = 0; i < d->SupCat->Units.Count(); ++i)
            if (trim(d->SupCat->Units.Items(i)->Symbol()) == s) {
                hint = "| " + d->SupCat->Units.Items(i)->Comment();
                // Supplementary indices follow the own units, the same offset UpdateDegree gives
                // its entries.
                return i + own.Count();
            }
    return 0;
}

int TfmSimpleOneModel::InIdx() {
    return findUnitIdx(fInPos, fInHint);
}

int TfmSimpleOneModel::OutIdx() {
    return findUnitIdx(fOutPos, fOutHint);
}

void TfmSimpleOneModel::setOutIdx(int k) {
    fOutPos = posOfUnit(k);
    changed();
}

void TfmSimpleOneModel::UpdateDegree() {
    TDim* d = Dim();
    if (!d || !d->Cat()) return;
    const TCat& cat = *d->Cat();
    fDegreeButtons = !cat.IsRule();
    const auto textAt = [this](int pos) {
        return pos >= 0 && pos < static_cast<int>(fItems.size())
                   ? fItems[static_cast<size_t>(pos)].text
                   : std::string();
    };
    // Symbols are taken before the list is cleared, so each selection survives the rebuild
    // whenever its symbol is still listed.
    const std::string inSym = itemSymbol(textAt(fInPos)), outSym = itemSymbol(textAt(fOutPos));
    const int deg = absDegree(*d);
    fDegreeText = std::to_string(deg);
    fItems.clear();
    ++fItemsVersion;
    if (!d->SupCat) {
        fCatCaption = "  " + cat.Name();
        fSupShown = false;
        for (int i = 0; i < cat.Units.Count(); ++i)
            fItems.push_back({cat.Units.Items(i)->FullName(), i});
    } else {
        fCatCaption.clear();
        fSupShown = true;
        fPlusCaption = "  " + cat.Name() + "^" + fDegreeText;
        fL2Caption = " = " + d->SupCat->Name();
        // Degree 2 gives "sq.", degree 3 gives "cub."; any other degree gets no prefix.
        const std::string prefix = deg == 2 ? "sq." : deg == 3 ? "cub." : "";
        // The supplementary core unit is the root core unit to this degree: listed once.
        // A supplementary unit of its own (cubic kilometre) stands for its generated twin.
        const TUnitList& sup = d->SupCat->Units;
        const int core = sup.IndexOfSI();
        std::set<std::string> own;
        for (int j = 0; j < sup.Count(); ++j)
            if (j != core) own.insert(sup.Items(j)->Symbol());
        for (int i = 0; i < cat.Units.Count(); ++i) {
            const TUnit* u = cat.Units.Items(i);
            const std::string sym = u->Symbol() + "^" + fDegreeText;
            // A generated entry is skipped when the supplementary category has a unit with the
            // same symbol; that unit is listed instead below.
            if (!own.count(sym)) fItems.push_back({prefix + u->Name() + " [" + sym + "]", i});
        }
        for (int j = 0; j < sup.Count(); ++j)
            if (j != core) fItems.push_back({sup.Items(j)->FullName(), cat.Units.Count() + j});
    }
    const auto reselect = [this](const std::string& sym) {
        int pos = 0;
        for (size_t p = 0; p < fItems.size(); ++p)
            if (itemSymbol(fItems[p].text) == sym) pos = static_cast<int>(p);
        return pos;
    };
    fInPos = reselect(inSym);
    fOutPos = reselect(outSym);
    sourceUnitChanged();
}

void TfmSimpleOneModel::sourceUnitChanged() {
    // The source engine keeps its value: the typed number now means the chosen unit.
    if (TDim* d = Dim()) d->setUnitIdx(InIdx());
    // A change made during a step stays unsettled until settle() runs.
    fUnsettled = fStepping;
    changed();
    if (OnInChange) OnInChange(*this);
}

void TfmSimpleOneModel::chooseIn(int pos) {
    if (pos < 0 || pos >= static_cast<int>(fItems.size())) return;
    fInPos = pos;
    sourceUnitChanged();
}

void TfmSimpleOneModel::chooseOut(int pos) {
    if (pos < 0 || pos >= static_cast<int>(fItems.size())) return;
    fUnsettled = fStepping;
    fOutPos = pos;
    // Called only for its side effect of refreshing the out hint.
    OutIdx(); // the hint follows the choice
    changed();
    if (OnOutChange) OnOutChange(*this);
}

void TfmSimpleOneModel::stepIn(int pos) {
    const FlagGuard step(fStepping, true);
    chooseIn(pos);
}

void TfmSimpleOneModel::stepOut(int pos) {
    const FlagGuard step(fStepping, true);
    chooseOut(pos);
}

void TfmSimpleOneModel::settle() {
    if (!fUnsettled) return;
    fUnsettled = false;
    if (OnSettle) OnSettle(*this);
}

void TfmSimpleOneModel::stepDegree(int step) {
    TDim* d = Dim();
    if (!d || !d->Cat() || d->Cat()->IsRule()) return;
    const int sign = d->Degree() < 0 ? -1 : 1;
    // Keeps the sign and clamps the magnitude to 1..9. Example: degree -2 stepped +1 becomes -3;
    // degree 9 stepped +1 stays 9.
    d->setDegree(sign * std::clamp(absDegree(*d) + step, 1, 9));
    UpdateDegree();
}

void TfmSimpleOneModel::changed() const {
    if (OnChanged) OnChanged();
}

TSimpleRowLayout TfmSimpleOneModel::layout(int rowWidth, int degreeWidth, int arrowWidth,
                                           int siWidth, bool expanded) {
    TSimpleRowLayout l;
    // Example: widths 400, 40 and 60 give a = 100, so cat = 84, source = 107, and list = 101, or
    // 68 when expanded with siWidth 30.
    const double a = std::nearbyint((rowWidth - degreeWidth - arrowWidth) / 3.0);
    // A row too narrow for any column gets all widths zero.
    if (a <= 0) return l;
    l.cat = static_cast<int>(std::trunc(a * 28 / 33.33));
    l.source = std::max(0, static_cast<int>(std::trunc(a * 36 / 33.33)) - 1);
    l.list = std::max(0, expanded ? l.source - siWidth - 9 : l.source - 6);
    l.siLeft = l.list + 6;
    return l;
}

} // namespace tarnel
