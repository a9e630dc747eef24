/*
 * Builds and resets unbounded 2D lines on the 3D linear implementation. Plane input is lifted into
 * 3D, and as2d tags each newly allocated object as kLine2d. The set methods refill the object
 * already held, so they neither allocate nor tag again.
 */
#include "zoge/analytic/line2d.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/foundation/internal/wrapper_imp.h"

ZoGeLine2d::ZoGeLine2d() : ZoGeLinearEnt2d(as2d(ZOGE_NEW(ZoGeImpLinearEnt3d)(), ZoGe::kLine2d)) {}

ZoGeLine2d::ZoGeLine2d(const ZoGeLine2d& other) : ZoGeLinearEnt2d(other) {}

// The two zeros leave both ends open; segments pass 1, 1 here.
ZoGeLine2d::ZoGeLine2d(const ZoGePoint2d& point, const ZoGeVector2d& vector)
    : ZoGeLinearEnt2d(
          as2d(ZOGE_NEW(ZoGeImpLinearEnt3d)(lift(point), lift(vector), 0, 0), ZoGe::kLine2d))
{
}

ZoGeLine2d::ZoGeLine2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2)
    : ZoGeLinearEnt2d(as2d(ZOGE_NEW(ZoGeImpLinearEnt3d)(lift(p1), lift(p2), 0, 0), ZoGe::kLine2d))
{
}

ZoGeLine2d& ZoGeLine2d::operator=(const ZoGeLine2d& other)
{
    ZoGeLinearEnt2d::operator=(other);
    return *this;
}

ZoGeLine2d& ZoGeLine2d::set(const ZoGePoint2d& point, const ZoGeVector2d& vector)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(lift(point), lift(vector), 0, 0);
    return *this;
}

ZoGeLine2d& ZoGeLine2d::set(const ZoGePoint2d& p1, const ZoGePoint2d& p2)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(lift(p1), lift(p2), 0, 0);
    return *this;
}
