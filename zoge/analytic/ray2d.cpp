/*
 * Builds and redefines 2D rays on top of the 3D linear implementation. Points and vectors are
 * lifted into 3D on the way in, and each newly allocated implementation passes through make2d
 * before the base class gets it.
 */
#include "zoge/analytic/ray2d.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

// The implementation class is shared with 3D entities, so the 2D kind kRay2d has to be supplied
// here.
ZoGeImpLinearEnt3d* make2d(ZoGeImpLinearEnt3d* imp)
{
    return as2d(imp, ZoGe::kRay2d);
}

} // namespace

ZoGeRay2d::ZoGeRay2d() : ZoGeLinearEnt2d(make2d(ZOGE_NEW(ZoGeImpLinearEnt3d)(1, 0))) {}

ZoGeRay2d::ZoGeRay2d(const ZoGeRay2d& other) : ZoGeLinearEnt2d(other) {}

ZoGeRay2d::ZoGeRay2d(const ZoGePoint2d& point, const ZoGeVector2d& vector)
    : ZoGeLinearEnt2d(make2d(ZOGE_NEW(ZoGeImpLinearEnt3d)(lift(point), lift(vector), 1, 0)))
{
}

ZoGeRay2d::ZoGeRay2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2)
    : ZoGeLinearEnt2d(make2d(ZOGE_NEW(ZoGeImpLinearEnt3d)(lift(p1), lift(p2), 1, 0)))
{
}

ZoGeRay2d& ZoGeRay2d::operator=(const ZoGeRay2d& other)
{
    ZoGeLinearEnt2d::operator=(other);
    return *this;
}

ZoGeRay2d& ZoGeRay2d::set(const ZoGePoint2d& point, const ZoGeVector2d& vector)
{
    // Needs no make2d, because it reuses the object that went through it on construction.
    impOf<ZoGeImpLinearEnt3d>(*this).set(lift(point), lift(vector), 1, 0);
    return *this;
}

ZoGeRay2d& ZoGeRay2d::set(const ZoGePoint2d& p1, const ZoGePoint2d& p2)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(lift(p1), lift(p2), 1, 0);
    return *this;
}
