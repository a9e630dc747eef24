/*
 * Supplies the queries shared by the linear entities of the plane. Each one unwraps the 3D
 * implementation objects, lets them do the geometry and drops any point or vector back to 2D.
 * Perpendicular lines are the exception, worked out here from the direction.
 */
#include "zoge/analytic/linear_ent2d.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/line2d.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

const ZoGeImpLinearEnt3d& imp(const ZoGeLinearEnt2d& w)
{
    return impOf<ZoGeImpLinearEnt3d>(w);
}

} // namespace

ZoGeLinearEnt2d::ZoGeLinearEnt2d(ZoGeImpEntity3d* imp) : ZoGeCurve2d(imp) {}

ZoGeLinearEnt2d::ZoGeLinearEnt2d(const ZoGeLinearEnt2d& other) : ZoGeCurve2d(other) {}

ZoGeLinearEnt2d& ZoGeLinearEnt2d::operator=(const ZoGeLinearEnt2d& other)
{
    ZoGeCurve2d::operator=(other);
    return *this;
}

// Starting x from the caller's point gives it a defined value, which matters because point is
// overwritten even when nothing is found.
int ZoGeLinearEnt2d::intersectWith(const ZoGeLinearEnt2d& other, ZoGePoint2d& point,
                                   const ZoGeTol& tol) const
{
    ZoGePoint3d x = lift(point);
    const int found = imp(*this).intersectWithLine(imp(other), x, tol);
    point = drop(x);
    return found;
}

int ZoGeLinearEnt2d::isParallelTo(const ZoGeLinearEnt2d& other, const ZoGeTol& tol) const
{
    return imp(*this).isParallelTo(imp(other), tol);
}

int ZoGeLinearEnt2d::isPerpendicularTo(const ZoGeLinearEnt2d& other, const ZoGeTol& tol) const
{
    return imp(*this).isPerpendicularTo(imp(other), tol);
}

int ZoGeLinearEnt2d::isColinearTo(const ZoGeLinearEnt2d& other, const ZoGeTol& tol) const
{
    return imp(*this).isColinearTo(imp(other), tol);
}

// The point need not lie on this entity. A direction (1, 0) gives (0, 1), a quarter turn
// counterclockwise.
void ZoGeLinearEnt2d::getPerpLine(const ZoGePoint2d& point, ZoGeLine2d& line) const
{
    const ZoGeVector2d u = direction();
    line.set(point, ZoGeVector2d(-u.y, u.x));
}

void ZoGeLinearEnt2d::getLine(ZoGeLine2d& line) const
{
    imp(*this).getLine(impOf<ZoGeImpLinearEnt3d>(line));
}

ZoGePoint2d ZoGeLinearEnt2d::pointOnLine() const
{
    return drop(imp(*this).pointOnLine());
}

ZoGeVector2d ZoGeLinearEnt2d::direction() const
{
    return drop(imp(*this).direction());
}

// Success is judged by the resulting pointer alone. The result is assigned on both paths, so a
// pointer the caller left in it is lost.
int ZoGeLinearEnt2d::overlap(const ZoGeLinearEnt2d& other, ZoGeLinearEnt2d*& result,
                             const ZoGeTol& tol) const
{
    ZoGeImpLinearEnt3d* common = nullptr;
    imp(*this).overlap(imp(other), common, tol);
    result = common != nullptr ? static_cast<ZoGeLinearEnt2d*>(newEntity2d(common)) : nullptr;
    // An overlap is reported only together with the entity that holds it.
    if (result == nullptr) {
        // Without a wrapper nothing else holds common, so it is freed here; when there was no
        // overlap it is null and the delete does nothing.
        delete common;
        return 0;
    }
    return 1;
}
