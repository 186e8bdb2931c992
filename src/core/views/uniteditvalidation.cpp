/*
 * Runs the unit data validation and keeps its entries. It indexes the nodes they name by pugixml's
 * internal node pointer, so isFaulty is a set lookup. Every change of the entry list rebuilds that
 * index.
 */
#include "core/views/uniteditvalidation.h"

#include <algorithm>

namespace tarnel {

bool UnitEditValidation::run(const IXMLUnitsDataType& root, bool enabledOnly,
                             const ProgressFn& progress) {
    fErrors.clear();
    ValidateUnitsData(root, fErrors, enabledOnly, progress);
    index();
    return fErrors.empty();
}

void UnitEditValidation::clear() {
    fErrors.clear();
    fFaulty.clear();
}

void UnitEditValidation::index() {
    fFaulty.clear();
    for (const auto& e : fErrors)
        if (e.node) fFaulty.insert(e.node.node().internal_object());
}

bool UnitEditValidation::isFaulty(const XmlNodeRef& n) const {
    return n && fFaulty.count(n.node().internal_object()) > 0;
}

std::string UnitEditValidation::messageOf(const XmlNodeRef& n) const {
    if (!isFaulty(n)) return {};
    for (const auto& e : fErrors)
        if (e.node == n) return e.message;
    return {};
}

bool UnitEditValidation::forgetInside(pugi::xml_node removed) {
    const auto gone = [&](const ValidationEntry& e) {
        for (pugi::xml_node n = e.node ? e.node.node() : pugi::xml_node(); n; n = n.parent())
            if (n == removed) return true;
        return false;
    };
    // remove_if keeps the remaining entries in order. When nothing matched, the list and the index
    // are left untouched.
    const auto end = std::remove_if(fErrors.begin(), fErrors.end(), gone);
    if (end == fErrors.end()) return false;
    fErrors.erase(end, fErrors.end());
    index();
    return true;
}

} // namespace tarnel
