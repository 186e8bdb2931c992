/*
 * Merges a picked unit into a unit part: in category mode it first relabels the matching units so
 * the new unit shares a symbol with one already there, then AddUnitToDim combines the degrees.
 */
#include "core/views/includeunit.h"

namespace tarnel {

const TUnit* SiUnitOf(const TCat* cat, bool last) {
    const TUnit* found = nullptr;
    if (!cat) return nullptr;
    for (const TUnit* u : cat->Units.items())
        if (u->Kind() == TUnitKind::ukCore) {
            found = u;
            if (!last) break;
        }
    return found;
}

TDimRec IncludeUnit(const TConvert& db, const TDimRec& d, const TUnitRec& e, MergeBy by) {
    TDimRec out = d;
    TUnitRec add = e;
    int ci = -1, ui = -1;
    if (by == MergeBy::Category && db.WhereIsUnit(e.UnitStr, ci, ui)) {
        const TCat* c = db.Items(ci);
        for (TUnitRec& u : out.units) {
            int ki = -1, kui = -1;
            if (!db.WhereIsUnit(u.UnitStr, ki, kui)) continue;
            const TCat* k = db.Items(ki);
            // Example: a supplementary unit of SupDegree 2 in the denominator becomes {m, -2}, and
            // the added length unit takes m's symbol.
            if (k->Kind() == TCatKind::ckSup && k->SupBase == c) {
                const TUnit* si = SiUnitOf(c);
                if (!si) continue;
                const int32_t sign = u.UnitDeg < 0 ? -1 : 1;
                u = {si->Symbol(), saturate(int64_t(sign) * k->SupDegree)};
                add.UnitStr = si->Symbol();
            } else if (k == c) {
                add.UnitStr = u.UnitStr;
            }
        }
    }
    return AddUnitToDim(out, add);
}

} // namespace tarnel
