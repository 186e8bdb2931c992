/*
 * Holds the Category and Unit panel fields and the nodes they edit, copying node to fields in
 * showCategory and showUnit and fields back in storeCategory and storeUnit. fSelecting, held by a
 * FlagGuard while fields are filled, keeps the setters and changeUnitType from writing during that
 * time. A store rewrites every attribute the panel owns, so the fields must be complete before it.
 * releaseInside lets the model drop the held nodes before their subtree goes.
 */
#include "core/views/uniteditpanels.h"

#include "core/text/strutil.h"
#include "core/unitdata/xmlentities.h"
#include "core/views/flagguard.h"
#include "core/views/unitedittree.h"

#include <algorithm>

namespace tarnel {

namespace {
int categoryType(const XmlNodeRef& c) {
    // The type as an index into UnitEditTree::kCategoryTypes; callers compare it with 0 for a root
    // and 2 for a compound category.
    return typeIndex(IXMLCategoryType(c.doc(), c.node()).type(), UnitEditTree::kCategoryTypes);
}
} // namespace

// Each held node is walked up to the root; if the removed node is it or an ancestor, both panels
// are released and true is returned.
bool UnitEditPanels::releaseInside(pugi::xml_node removed) {
    for (const XmlNodeRef* act : {&fActUnit, &fActCat})
        for (pugi::xml_node n = act->node(); n; n = n.parent())
            if (n == removed) {
                release();
                return true;
            }
    return false;
}

void UnitEditPanels::showCategory(const XmlNodeRef& category) {
    IXMLCategoryType c(category.doc(), category.node());
    fActUnit = {};
    fActCat = c;
    FlagGuard g(fSelecting, true);
    fCat.type = categoryType(c);
    fCat.enabled = c.enabled() == 1;
    fCat.name = c.name();
    fCat.comment = UnescapeXml(c.comment());
}

void UnitEditPanels::showUnit(const XmlNodeRef& unit, const XmlNodeRef& category) {
    IXMLUnitType u(unit.doc(), unit.node());
    fActUnit = u;
    fActCat = category;
    FlagGuard g(fSelecting, true);
    fUnit.enabled = u.enabled() == 1;
    // The type is set first so that applyTypePage picks the page, which then decides which fields
    // are read; with fSelecting on nothing is stored.
    changeUnitType(typeIndex(u.type(), UnitEditTree::kUnitTypes));
    fUnit.name = u.name();
    fUnit.symbol = u.symbol();
    fUnit.comment = UnescapeXml(u.comment());
    std::vector<std::string> kws = readCommaText(u.kw());
    fUnit.keywords.assign(fKeywords.size(), false);
    for (size_t i = 0; i < fKeywords.size(); ++i)
        fUnit.keywords[i] = std::any_of(kws.begin(), kws.end(), [&](const std::string& k) {
            return sameText(k, fKeywords[i]);
        });
    switch (fUnit.typePage) {
    case 0:
        fUnit.inBaseUnits = u.in_base_units();
        break;
    case 1:
        fUnit.factor = u.factor();
        break;
    case 2:
        fUnit.ruleFrom = u.rule_from();
        fUnit.ruleTo = u.rule_to();
        break;
    default:
        break;
    }
    // Set only for a unit of a compound category.
    fUnit.symbolIsDefinition = categoryType(category) == 2;
}

bool UnitEditPanels::changeUnitType(int index) {
    fUnit.type = index;
    applyTypePage();
    // Fields whose attribute is blank on the node are emptied, then storeUnit writes only the new
    // page's field and blanks the other attributes.
    if (!fActUnit || fSelecting) return false;
    IXMLUnitType u(fActUnit.doc(), fActUnit.node());
    if (trim(u.in_base_units()).empty()) fUnit.inBaseUnits.clear();
    if (trim(u.factor()).empty()) fUnit.factor.clear();
    if (trim(u.rule_from()).empty()) fUnit.ruleFrom.clear();
    if (trim(u.rule_to()).empty()) fUnit.ruleTo.clear();
    storeUnit();
    return true;
}

void UnitEditPanels::applyTypePage() {
    const int index = fUnit.type;
    // A type outside 0 to 2 gives page -1, which empties all four conversion fields.
    fUnit.typePage = index >= 0 && index <= 2 ? index : -1;
    // An SI unit has an "In Base Units" field only in a root category.
    if (fActCat && index == 0 && categoryType(fActCat) != 0) fUnit.typePage = -1;
    // A core (SI) unit is always enabled and its checkbox is not usable.
    fUnit.enabledUsable = index != 0;
    if (index == 0) fUnit.enabled = true;
    if (fUnit.typePage < 0) {
        fUnit.inBaseUnits.clear();
        fUnit.factor.clear();
        fUnit.ruleFrom.clear();
        fUnit.ruleTo.clear();
    }
}

bool UnitEditPanels::setCategoryFields(const CategoryFields& f) {
    fCat = f;
    // Stored only while a category, not a unit, is shown.
    if (!fActCat || fActUnit || fSelecting) return false;
    storeCategory();
    return true;
}

bool UnitEditPanels::setUnitFields(const UnitFields& f) {
    // Type and page are kept because the type changes only through changeUnitType.
    const int type = fUnit.type, page = fUnit.typePage;
    fUnit = f;
    fUnit.type = type; // the type goes through changeUnitType
    fUnit.typePage = page;
    if (!fActCat || !fActUnit || fSelecting) return false;
    storeUnit();
    return true;
}

void UnitEditPanels::storeCategory() {
    IXMLCategoryType c(fActCat.doc(), fActCat.node());
    c.setEnabled(fCat.enabled ? 1 : 0);
    c.setType(UnitEditTree::kCategoryTypes[std::clamp(fCat.type, 0, 2)]);
    c.setName(fCat.name);
    c.setComment(EscapeXml(fCat.comment));
}

void UnitEditPanels::storeUnit() {
    IXMLUnitType u(fActUnit.doc(), fActUnit.node());
    u.setEnabled(fUnit.enabled ? 1 : 0);
    u.setType(UnitEditTree::kUnitTypes[std::clamp(fUnit.type, 0, 2)]);
    u.setName(fUnit.name);
    // A blank symbol falls back to the name.
    u.setSymbol(trim(fUnit.symbol).empty() ? fUnit.name : fUnit.symbol);
    // All four conversion attributes are blanked first, so only the current page's field survives;
    // page -1 leaves them all blank.
    u.setIn_base_units("");
    u.setFactor("");
    u.setRule_from("");
    u.setRule_to("");
    switch (fUnit.typePage) {
    case 0:
        u.setIn_base_units(fUnit.inBaseUnits);
        break;
    case 1: {
        std::string f = fUnit.factor;
        // Spaces are removed, so "1 000.5" is stored as "1000.5".
        f.erase(std::remove(f.begin(), f.end(), ' '), f.end());
        u.setFactor(f);
        break;
    }
    case 2:
        u.setRule_from(fUnit.ruleFrom);
        u.setRule_to(fUnit.ruleTo);
        break;
    default:
        break;
    }
    std::vector<std::string> kw;
    // Flags pair with fKeywords by index; the shorter list bounds the pairing.
    for (size_t i = 0; i < fKeywords.size() && i < fUnit.keywords.size(); ++i)
        if (fUnit.keywords[i]) kw.push_back(fKeywords[i]);
    u.setKw(writeCommaText(kw));
    u.setComment(EscapeXml(fUnit.comment));
}

} // namespace tarnel
