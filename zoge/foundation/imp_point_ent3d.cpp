/*
 * Answers type tests and point containment for point entities, the latter through the virtual
 * point() that derived classes supply.
 */
#include "zoge/foundation/imp_point_ent3d.h"
#include "zoge/foundation/imp_position3d.h"
#include "zoge/foundation/internal/inert_imp.h"

ZoGeImpPointEnt3d::~ZoGeImpPointEnt3d() {}

int ZoGeImpPointEnt3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    // With flag2d set, a code that is not negative still tests against kPointEnt3d.
    if (flag2d != 0 && entityType() < 0) {
        if (id == ZoGe::kPointEnt2d)
            return 1;
    } else if (id == ZoGe::kPointEnt3d) {
        return 1;
    }
    return ZoGeImpEntity3d::isKindOf(id, flag2d);
}

int ZoGeImpPointEnt3d::isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const { return p.isEqualTo(point(), tol); }

ZoGeImpPointEnt3d& ZoGeImpPointEnt3d::inert() { return ZoGeImpPosition3d::inert(); }
