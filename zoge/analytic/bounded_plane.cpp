/*
 * Builds and reshapes a bounded piece of a plane and intersects it with planes, giving a segment.
 * The wrapper adds no state of its own: constructors hand a new ZoGeImpPlanarEnt to the base
 * class, and the other methods unwrap that object and forward to it. The trailing argument 1
 * accompanies every construction and every reshaping, so a new form has to pass it as well.
 */
#include "zoge/analytic/bounded_plane.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/line_seg3d.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/internal/wrapper_imp.h"

ZoGeBoundedPlane::ZoGeBoundedPlane() : ZoGePlanarEnt(ZOGE_NEW(ZoGeImpPlanarEnt)(1)) {}

ZoGeBoundedPlane::ZoGeBoundedPlane(const ZoGeBoundedPlane& other) : ZoGePlanarEnt(other) {}

ZoGeBoundedPlane::ZoGeBoundedPlane(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                                   const ZoGeVector3d& vAxis)
    : ZoGePlanarEnt(ZOGE_NEW(ZoGeImpPlanarEnt)(origin, uAxis, vAxis, 1))
{
}

ZoGeBoundedPlane::ZoGeBoundedPlane(const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                                   const ZoGePoint3d& p3)
    : ZoGePlanarEnt(ZOGE_NEW(ZoGeImpPlanarEnt)(p1, p2, p3, 1))
{
}

ZoGeBoundedPlane& ZoGeBoundedPlane::operator=(const ZoGeBoundedPlane& other)
{
    // The base class does the whole assignment; this override exists to return the derived type.
    ZoGePlanarEnt::operator=(other);
    return *this;
}

int ZoGeBoundedPlane::intersectWith(const ZoGePlane& other, ZoGeLineSeg3d& segment,
                                    const ZoGeTol& tol) const
{
    // The segment is an output: its own implementation object is handed over to be filled in
    // place.
    return impOf<ZoGeImpPlanarEnt>(*this).intersectWith(impOf<ZoGeImpPlanarEnt>(other),
                                                        impOf<ZoGeImpLinearEnt3d>(segment), tol);
}

int ZoGeBoundedPlane::intersectWith(const ZoGeBoundedPlane& other, ZoGeLineSeg3d& segment,
                                    const ZoGeTol& tol) const
{
    // The call is the same as for an unbounded plane. Both operands arrive as ZoGeImpPlanarEnt, so
    // the difference between them has to come from the objects, not from this call.
    return impOf<ZoGeImpPlanarEnt>(*this).intersectWith(impOf<ZoGeImpPlanarEnt>(other),
                                                        impOf<ZoGeImpLinearEnt3d>(segment), tol);
}

ZoGeBoundedPlane& ZoGeBoundedPlane::set(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                                        const ZoGeVector3d& vAxis)
{
    // Reshapes the object already held, so no allocation takes place.
    impOf<ZoGeImpPlanarEnt>(*this).set(origin, uAxis, vAxis, 1);
    return *this;
}

ZoGeBoundedPlane& ZoGeBoundedPlane::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                                        const ZoGePoint3d& p3)
{
    impOf<ZoGeImpPlanarEnt>(*this).set(p1, p2, p3, 1);
    return *this;
}
