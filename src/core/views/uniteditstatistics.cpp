/*
 * Counts a unit data document in two passes over its domains. The first pass maps each unit symbol
 * of a root category to that category's unit count. The second pass tallies categories and units,
 * in total and enabled, and the conversions. A unit counts as enabled only when its category is
 * enabled too. A non-compound category adds its own unit count to the conversions. A compound
 * category adds the product of the root counts behind the dimensions of its si-unit symbol.
 */
#include "core/views/uniteditstatistics.h"

#include "core/notation/notation.h"
#include "core/text/em.h"

#include <iterator>
#include <unordered_map>

namespace tarnel {

EditStats unitEditStatistics(const XmlDocPtr& doc) {
    EditStats s;
    if (!doc) return s;
    const auto attr = [](pugi::xml_node n, const char* a) {
        return std::string(n.attribute(a).as_string());
    };
    const auto on = [](pugi::xml_node n) { return XmlNodeRef({}, n).integer("enabled") == 1; };
    const auto unitCount = [](pugi::xml_node c) {
        const auto units = c.children("unit");
        return static_cast<long long>(std::distance(units.begin(), units.end()));
    };
    // Root categories by the symbols of their units: the last category decides.
    std::unordered_map<std::string, long long> rootCount;
    pugi::xml_node r = doc->document_element();
    for (pugi::xml_node d : r.children("domain"))
        for (pugi::xml_node c : d.children("category")) {
            if (attr(c, "type") != "root") continue;
            const long long n = unitCount(c);
            for (pugi::xml_node u : c.children("unit"))
                rootCount[attr(u, "symbol")] = n;
        }
    for (pugi::xml_node d : r.children("domain"))
        for (pugi::xml_node c : d.children("category")) {
            ++s.catsTotal;
            const bool catOn = on(c);
            if (catOn) ++s.catsEnabled;
            pugi::xml_node si;
            for (pugi::xml_node u : c.children("unit")) {
                ++s.unitsTotal;
                if (catOn && on(u)) ++s.unitsEnabled;
                if (attr(u, "type") == "si-unit") si = u;
            }
            if (attr(c, "type") != "comp") {
                s.conversions += unitCount(c);
                continue;
            }
            // A compound category without an si-unit, or whose symbol does not parse, adds
            // nothing.
            if (!si) continue;
            const std::string sym = attr(si, "symbol");
            UnitEntries dims;
            if (!ParseUnits(sym, dims)) continue;
            // If the two dimensions of a symbol map to root categories of 5 and 3 units, this adds
            // 15. A dimension with no root category makes the product zero, which throws.
            long long product = 1;
            for (const auto& dim : dims) {
                auto it = rootCount.find(dim.UnitStr);
                product *= it == rootCount.end() ? 0 : it->second;
                if (product == 0) throw EM("problem with " + sym + " unit");
            }
            s.conversions += product;
        }
    return s;
}

} // namespace tarnel
