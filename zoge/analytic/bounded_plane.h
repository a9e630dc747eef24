/*
 * Declares a parallelogram in space as a kind of planar entity, with intersections that yield a
 * line segment instead of a line. It has no data members; the shape lives in the implementation
 * object held by the base class.
 */
#ifndef ZOGE_ANALYTIC_BOUNDED_PLANE_H
#define ZOGE_ANALYTIC_BOUNDED_PLANE_H

#include "zoge/analytic/planar_ent.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"

// Used by reference alone, so a declaration is enough; code that calls intersectWith needs the
// full headers.
class ZoGeLineSeg3d;
class ZoGePlane;

// A parallelogram: origin + [0, 1] * uAxis + [0, 1] * vAxis.
class ZOGE_API ZoGeBoundedPlane : public ZoGePlanarEnt {
public:
    ZoGeBoundedPlane();
    ZoGeBoundedPlane(const ZoGeBoundedPlane& other);
    // The axis lengths count: uAxis (2, 0, 0) and vAxis (0, 3, 0) span a 2 by 3 rectangle.
    ZoGeBoundedPlane(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                     const ZoGeVector3d& vAxis);
    ZoGeBoundedPlane(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3);
    ZoGeBoundedPlane& operator=(const ZoGeBoundedPlane& other);

    using ZoGePlanarEnt::intersectWith;
    // Without the using-declaration above, these two overloads would hide the ones inherited from
    // ZoGePlanarEnt.
    int intersectWith(const ZoGePlane& other, ZoGeLineSeg3d& segment,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
    int intersectWith(const ZoGeBoundedPlane& other, ZoGeLineSeg3d& segment,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;

    ZoGeBoundedPlane& set(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                          const ZoGeVector3d& vAxis);
    ZoGeBoundedPlane& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3);
};

#endif
