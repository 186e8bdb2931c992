#pragma once
// The statistics of the editor's Filter page: how many categories and units a unit data
// document holds, how many are enabled, and how many conversions it makes possible.

#include "core/unitdata/unitsdata.h"

namespace tarnel {

struct EditStats {
    int catsEnabled = 0, catsTotal = 0, unitsEnabled = 0, unitsTotal = 0;
    long long conversions = 0;
};

/// Walks every domain, enabled or not. Throws EM "problem with <symbol> unit" for a
/// compound category that no root category explains.
EditStats unitEditStatistics(const XmlDocPtr& doc);

} // namespace tarnel
