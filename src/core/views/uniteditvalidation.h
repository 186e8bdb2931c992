#pragma once
// The unit file editor's error list: the entries of the last validation, each linked to
// the category or unit it concerns, looked up by node in a hash set.

#include "core/unitdata/validation.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace tarnel {

class UnitEditValidation {
  public:
    /// Validates the document; true when it found no errors.
    bool run(const IXMLUnitsDataType& root, bool enabledOnly, const ProgressFn& progress);
    void clear();
    const std::vector<ValidationEntry>& errors() const { return fErrors; }
    bool isFaulty(const XmlNodeRef& n) const;
    /// The message of the node's first entry, "" when it has none.
    std::string messageOf(const XmlNodeRef& n) const;
    /// Drops the entries of nodes inside `removed`; true when there were any.
    bool forgetInside(pugi::xml_node removed);

  private:
    void index();

    std::vector<ValidationEntry> fErrors;
    std::unordered_set<const void*> fFaulty; // nodes of fErrors
};

} // namespace tarnel
