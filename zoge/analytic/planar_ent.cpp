/*
 * Answers queries on planes and bounded planes by unwrapping each argument and calling the
 * matching function of ZoGeImpPlanarEnt. A question between a plane and a line can be asked from
 * either side: here the planar implementation answers it, while ZoGeLinearEnt3d asks the linear
 * one. Results made of several values are written to reference parameters, and tolerances are
 * handed on unchanged.
 */
#include "zoge/analytic/planar_ent.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/linear_ent3d.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

// Both helpers share one name so that the methods below can unwrap either kind of argument alike;
// the static type of the wrapper picks the implementation class.
const ZoGeImpPlanarEnt& imp(const ZoGePlanarEnt& w)
{
    return impOf<ZoGeImpPlanarEnt>(w);
}

const ZoGeImpLinearEnt3d& imp(const ZoGeLinearEnt3d& w)
{
    return impOf<ZoGeImpLinearEnt3d>(w);
}

} // namespace

ZoGePlanarEnt::ZoGePlanarEnt(ZoGeImpEntity3d* imp) : ZoGeSurface(imp) {}

ZoGePlanarEnt::ZoGePlanarEnt(ZoGeImpEntity3d& imp, int borrow) : ZoGeSurface(imp, borrow) {}

ZoGePlanarEnt::ZoGePlanarEnt(const ZoGePlanarEnt& other) : ZoGeSurface(other) {}

// Leaves all copying to ZoGeSurface, since this class declares no fields; a field added here would
// have to be copied here as well.
ZoGePlanarEnt& ZoGePlanarEnt::operator=(const ZoGePlanarEnt& other)
{
    ZoGeSurface::operator=(other);
    return *this;
}

int ZoGePlanarEnt::intersectWith(const ZoGeLinearEnt3d& line, ZoGePoint3d& point,
                                 const ZoGeTol& tol) const
{
    return imp(*this).intersectWith(imp(line), point, tol);
}

ZoGePoint3d ZoGePlanarEnt::closestPointToLinearEnt(const ZoGeLinearEnt3d& line,
                                                   ZoGePoint3d& pointOnLine,
                                                   const ZoGeTol& tol) const
{
    // The cast to ZoGeImpCurve3d steers overload resolution to the closestPointTo that takes a
    // general curve, since imp(line) on its own has the type ZoGeImpLinearEnt3d.
    return imp(*this).closestPointTo(static_cast<const ZoGeImpCurve3d&>(imp(line)), pointOnLine,
                                     tol);
}

ZoGePoint3d ZoGePlanarEnt::closestPointToPlanarEnt(const ZoGePlanarEnt& other,
                                                   ZoGePoint3d& pointOnOther,
                                                   const ZoGeTol& tol) const
{
    return imp(*this).closestPntPlanarEnt(imp(other), pointOnOther, tol);
}

int ZoGePlanarEnt::isParallelTo(const ZoGeLinearEnt3d& line, const ZoGeTol& tol) const
{
    return imp(*this).isParallelTo(imp(line), tol);
}

int ZoGePlanarEnt::isParallelTo(const ZoGePlanarEnt& other, const ZoGeTol& tol) const
{
    return imp(*this).isParallelTo(imp(other), tol);
}

int ZoGePlanarEnt::isPerpendicularTo(const ZoGeLinearEnt3d& line, const ZoGeTol& tol) const
{
    return imp(*this).isPerpendicularTo(imp(line), tol);
}

int ZoGePlanarEnt::isPerpendicularTo(const ZoGePlanarEnt& other, const ZoGeTol& tol) const
{
    return imp(*this).isPerpendicularTo(imp(other), tol);
}

int ZoGePlanarEnt::isCoplanarTo(const ZoGePlanarEnt& other, const ZoGeTol& tol) const
{
    return imp(*this).isCoplanarTo(imp(other), tol);
}

void ZoGePlanarEnt::get(ZoGePoint3d& origin, ZoGeVector3d& uAxis, ZoGeVector3d& vAxis) const
{
    imp(*this).get(origin, uAxis, vAxis);
}

// Differs from the overload above only in the types of the last two arguments: points here,
// vectors there.
void ZoGePlanarEnt::get(ZoGePoint3d& p1, ZoGePoint3d& p2, ZoGePoint3d& p3) const
{
    imp(*this).get(p1, p2, p3);
}

ZoGePoint3d ZoGePlanarEnt::pointOnPlane() const
{
    return imp(*this).pointOnPlane();
}

ZoGeVector3d ZoGePlanarEnt::normal() const
{
    return imp(*this).normal();
}

void ZoGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const
{
    imp(*this).getCoefficients(a, b, c, d);
}

void ZoGePlanarEnt::getCoordSystem(ZoGePoint3d& origin, ZoGeVector3d& xAxis,
                                   ZoGeVector3d& yAxis) const
{
    imp(*this).getCoordSystem(origin, xAxis, yAxis);
}
