/*
 * Forwards geometric queries on lines, rays and segments to the implementation object inside each
 * wrapper. A call unwraps this object and its arguments, runs one implementation function and
 * passes on the answer, so no geometry is computed here. Output lines and planes are unwrapped
 * too, so that the implementation can fill in the caller's own object. The overlap query differs,
 * because its result is a new implementation object that has to be wrapped before the caller can
 * use it.
 */
#include "zoge/analytic/linear_ent3d.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/line3d.h"
#include "zoge/analytic/planar_ent.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

// Returns a const reference, so code that needs a writable argument, such as getLine, calls impOf
// directly instead. In the constructors below, the parameter named imp hides this function.
const ZoGeImpLinearEnt3d& imp(const ZoGeLinearEnt3d& w)
{
    return impOf<ZoGeImpLinearEnt3d>(w);
}

const ZoGeImpPlanarEnt& imp(const ZoGePlanarEnt& w)
{
    return impOf<ZoGeImpPlanarEnt>(w);
}

} // namespace

ZoGeLinearEnt3d::ZoGeLinearEnt3d(ZoGeImpEntity3d* imp) : ZoGeCurve3d(imp) {}

ZoGeLinearEnt3d::ZoGeLinearEnt3d(ZoGeImpEntity3d& imp, int borrow) : ZoGeCurve3d(imp, borrow) {}

ZoGeLinearEnt3d::ZoGeLinearEnt3d(const ZoGeLinearEnt3d& other) : ZoGeCurve3d(other) {}

ZoGeLinearEnt3d& ZoGeLinearEnt3d::operator=(const ZoGeLinearEnt3d& other)
{
    ZoGeCurve3d::operator=(other);
    return *this;
}

int ZoGeLinearEnt3d::isOn(const ZoGePlane& plane, const ZoGeTol& tol) const
{
    return imp(*this).isOn(imp(plane), tol);
}

int ZoGeLinearEnt3d::intersectWith(const ZoGePlanarEnt& plane, ZoGePoint3d& point,
                                   const ZoGeTol& tol) const
{
    return imp(*this).intersectWithPlane(imp(plane), point, tol);
}

int ZoGeLinearEnt3d::intersectWith(const ZoGeLinearEnt3d& other, ZoGePoint3d& point,
                                   const ZoGeTol& tol) const
{
    return imp(*this).intersectWithLine(imp(other), point, tol);
}

int ZoGeLinearEnt3d::isParallelTo(const ZoGeLinearEnt3d& other, const ZoGeTol& tol) const
{
    return imp(*this).isParallelTo(imp(other), tol);
}

int ZoGeLinearEnt3d::isParallelTo(const ZoGePlanarEnt& plane, const ZoGeTol& tol) const
{
    return imp(*this).isParallelTo(imp(plane), tol);
}

int ZoGeLinearEnt3d::isPerpendicularTo(const ZoGeLinearEnt3d& other, const ZoGeTol& tol) const
{
    return imp(*this).isPerpendicularTo(imp(other), tol);
}

int ZoGeLinearEnt3d::isPerpendicularTo(const ZoGePlanarEnt& plane, const ZoGeTol& tol) const
{
    return imp(*this).isPerpendicularTo(imp(plane), tol);
}

int ZoGeLinearEnt3d::isColinearTo(const ZoGeLinearEnt3d& other, const ZoGeTol& tol) const
{
    return imp(*this).isColinearTo(imp(other), tol);
}

void ZoGeLinearEnt3d::getPerpPlane(const ZoGePoint3d& point, ZoGePlane& plane) const
{
    imp(*this).getPerpPlane(point, impOf<ZoGeImpPlanarEnt>(plane));
}

void ZoGeLinearEnt3d::getLine(ZoGeLine3d& line) const
{
    imp(*this).getLine(impOf<ZoGeImpLinearEnt3d>(line));
}

ZoGePoint3d ZoGeLinearEnt3d::pointOnLine() const
{
    return imp(*this).pointOnLine();
}

ZoGeVector3d ZoGeLinearEnt3d::direction() const
{
    return imp(*this).direction();
}

int ZoGeLinearEnt3d::projIntersectWith(const ZoGeLinearEnt3d& other, const ZoGeVector3d& dir,
                                       ZoGePoint3d& onThis, ZoGePoint3d& onOther,
                                       const ZoGeTol& tol) const
{
    return imp(*this).projIntersectWith(imp(other), dir, onThis, onOther, tol);
}

// A pointer already in result is overwritten without being freed, and nothing here keeps the new
// one, so the caller has to take charge of it.
int ZoGeLinearEnt3d::overlap(const ZoGeLinearEnt3d& other, ZoGeLinearEnt3d*& result,
                             const ZoGeTol& tol) const
{
    ZoGeImpLinearEnt3d* common = nullptr;
    // Success is judged by common alone, which starts as null so that an untouched pointer means
    // no overlap.
    imp(*this).overlap(imp(other), common, tol);
    result = common != nullptr ? static_cast<ZoGeLinearEnt3d*>(newEntity3d(common)) : nullptr;
    // An overlap is reported only together with the entity that holds it.
    if (result == nullptr) {
        // If newEntity3d gave no wrapper, common is still set and nothing else would free it.
        // Without an overlap common is null and the delete does nothing.
        delete common;
        return 0;
    }
    return 1;
}
