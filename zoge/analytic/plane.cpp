/*
 * Builds, redefines and intersects unbounded planes by way of ZoGeImpPlanarEnt. Each way to define
 * a plane by values has a constructor, which allocates an implementation object, and a set
 * overload, which passes the same arguments to the existing one. The intersections with other
 * planes unwrap the output line or segment, so that the result can land in the caller's object.
 */
#include "zoge/analytic/plane.h"

#include "zoge/analytic/bounded_plane.h"
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/line3d.h"
#include "zoge/analytic/line_seg3d.h"
#include "zoge/foundation/internal/wrapper_imp.h"

ZoGePlane::ZoGePlane() : ZoGePlanarEnt(ZOGE_NEW(ZoGeImpPlanarEnt)()) {}

ZoGePlane::ZoGePlane(const ZoGePlane& other) : ZoGePlanarEnt(other) {}

ZoGePlane::ZoGePlane(ZoGeImpEntity3d& imp, int borrow) : ZoGePlanarEnt(imp, borrow) {}

ZoGePlane::ZoGePlane(const ZoGePoint3d& origin, const ZoGeVector3d& normal)
    : ZoGePlanarEnt(ZOGE_NEW(ZoGeImpPlanarEnt)(origin, normal))
{
}

ZoGePlane::ZoGePlane(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3)
    : ZoGePlanarEnt(ZOGE_NEW(ZoGeImpPlanarEnt)(p1, p2, p3, 0))
{
}

ZoGePlane::ZoGePlane(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                     const ZoGeVector3d& vAxis)
    : ZoGePlanarEnt(ZOGE_NEW(ZoGeImpPlanarEnt)(origin, uAxis, vAxis, 0))
{
}

// With the equation given in the header, the arguments 0, 0, 1, -5 mean 0x + 0y + 1z - 5 = 0,
// which is the plane z = 5.
ZoGePlane::ZoGePlane(double a, double b, double c, double d)
    : ZoGePlanarEnt(ZOGE_NEW(ZoGeImpPlanarEnt)(a, b, c, d))
{
}

ZoGePlane& ZoGePlane::operator=(const ZoGePlane& other)
{
    ZoGePlanarEnt::operator=(other);
    return *this;
}

double ZoGePlane::signedDistanceTo(const ZoGePoint3d& point) const
{
    return impOf<ZoGeImpPlanarEnt>(*this).signedDistanceTo(point);
}

int ZoGePlane::intersectWith(const ZoGePlane& other, ZoGeLine3d& line, const ZoGeTol& tol) const
{
    return impOf<ZoGeImpPlanarEnt>(*this).intersectWith(impOf<ZoGeImpPlanarEnt>(other),
                                                        impOf<ZoGeImpLinearEnt3d>(line), tol);
}

// Once unwrapped, both planes are ZoGeImpPlanarEnt and the segment is a ZoGeImpLinearEnt3d, just
// as in the overload above. Both overloads therefore reach the same implementation function, whose
// argument types do not show that the plane is bounded or the output a segment.
int ZoGePlane::intersectWith(const ZoGeBoundedPlane& other, ZoGeLineSeg3d& segment,
                             const ZoGeTol& tol) const
{
    return impOf<ZoGeImpPlanarEnt>(*this).intersectWith(impOf<ZoGeImpPlanarEnt>(other),
                                                        impOf<ZoGeImpLinearEnt3d>(segment), tol);
}

ZoGePlane& ZoGePlane::set(const ZoGePoint3d& point, const ZoGeVector3d& normal)
{
    impOf<ZoGeImpPlanarEnt>(*this).set(point, normal);
    return *this;
}

// The trailing 0 matches the one in the three-point constructor; keep the two in step so that both
// ways of defining a plane behave alike.
ZoGePlane& ZoGePlane::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3)
{
    impOf<ZoGeImpPlanarEnt>(*this).set(p1, p2, p3, 0);
    return *this;
}

ZoGePlane& ZoGePlane::set(double a, double b, double c, double d)
{
    impOf<ZoGeImpPlanarEnt>(*this).set(a, b, c, d);
    return *this;
}

ZoGePlane& ZoGePlane::set(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                          const ZoGeVector3d& vAxis)
{
    impOf<ZoGeImpPlanarEnt>(*this).set(origin, uAxis, vAxis, 0);
    return *this;
}
