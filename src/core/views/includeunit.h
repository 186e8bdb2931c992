#pragma once
// Multiplying one unit into a unit part, as the composing views do when the user picks a
// unit for the numerator or the denominator.

#include "core/engine/tconvert.h"
#include "core/notation/notation.h"

namespace tarnel {

/// How an included unit meets the units already in the unit part.
enum class MergeBy {
    Symbol,  // only a unit with the same symbol takes the degree
    Category // a unit of the same category takes it, whatever its symbol
};

/// d multiplied by e (e's degree negative: into the denominator); degrees saturate. With
/// MergeBy::Category, a supplementary unit in d whose base is e's category is first
/// rewritten as that category's SI unit (a hectare beside a length becomes m^2), so that
/// the two merge; the number stays as typed. Units the database does not know merge by
/// symbol only.
TDimRec IncludeUnit(const TConvert& db, const TDimRec& d, const TUnitRec& e, MergeBy by);

/// The category's enabled SI unit: the first one, or the last when `last` is set.
const TUnit* SiUnitOf(const TCat* cat, bool last = false);

} // namespace tarnel
