/*
 * Reads a 2D point entity's position from its 3D implementation object, keeping x and y and
 * dropping z.
 */
#include "zoge/foundation/point_ent2d.h"

#include "zoge/foundation/imp_point_ent3d.h"
#include "zoge/foundation/internal/inert_imp.h"

ZoGePointEnt2d::operator ZoGePoint2d() const
{
    const ZoGePoint3d p = zoImpOf<ZoGeImpPointEnt3d>(*this).point();
    return ZoGePoint2d(p.x, p.y);
}

ZoGePoint2d ZoGePointEnt2d::point2d() const { return static_cast<ZoGePoint2d>(*this); }
