#include "zoge/foundation/point_ent2d.h"

#include "zoge/foundation/imp_point_ent3d.h"

ZoGePointEnt2d::operator ZoGePoint2d() const
{
    const ZoGePoint3d p = static_cast<const ZoGeImpPointEnt3d*>(mImp)->point();
    return ZoGePoint2d(p.x, p.y);
}

ZoGePoint2d ZoGePointEnt2d::point2d() const { return static_cast<ZoGePoint2d>(*this); }
