#pragma once
// The Category and Unit panels of the unit file editor as plain data: filling them from
// the node being edited, and storing every change back into that node at once. Nothing
// is stored while a panel is being filled.

#include "core/unitdata/unitsdata.h"

#include <string>
#include <vector>

namespace tarnel {

struct CategoryFields {
    bool enabled = false;
    int type = -1;
    std::string name, comment;
};

struct UnitFields {
    bool enabled = false;
    bool enabledUsable = true; // an SI unit is always enabled
    int type = -1;
    std::string name, symbol;
    bool symbolIsDefinition = false; // label "Unit Definition" (compound category)
    std::vector<bool> keywords;      // one check per keyword of the list
    std::string comment;
    int typePage = -1; // 0 si-unit, 1 factor, 2 rule, -1 none
    std::string inBaseUnits, factor, ruleFrom, ruleTo;
};

class UnitEditPanels {
  public:
    /// The keywords of the description, one check box each on the Unit panel.
    void setKeywords(std::vector<std::string> keywords) { fKeywords = std::move(keywords); }
    const std::vector<std::string>& keywords() const { return fKeywords; }

    void showCategory(const XmlNodeRef& category);
    void showUnit(const XmlNodeRef& unit, const XmlNodeRef& category);
    /// Nothing is edited: no store happens until the next show.
    void release() { fActUnit = fActCat = {}; }
    /// True when the edited node lies inside `removed` (then it is released).
    bool releaseInside(pugi::xml_node removed);

    const CategoryFields& categoryFields() const { return fCat; }
    const UnitFields& unitFields() const { return fUnit; }

    // Each returns true when it stored into the document.
    bool setCategoryFields(const CategoryFields& f);
    bool setUnitFields(const UnitFields& f);
    /// The Unit Type drop-down: shows the type's page, empties what the type has no field
    /// for and stores the unit.
    bool changeUnitType(int index);

  private:
    void applyTypePage();
    void storeCategory();
    void storeUnit();

    std::vector<std::string> fKeywords;
    bool fSelecting = false;
    XmlNodeRef fActUnit, fActCat;
    CategoryFields fCat;
    UnitFields fUnit;
};

} // namespace tarnel
