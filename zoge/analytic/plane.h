#ifndef ZOGE_ANALYTIC_PLANE_H
#define ZOGE_ANALYTIC_PLANE_H

#include "zoge/analytic/planar_ent.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"

class ZoGeBoundedPlane;
class ZoGeLine3d;
class ZoGeLineSeg3d;

// An unbounded plane.
class ZOGE_API ZoGePlane : public ZoGePlanarEnt {
public:
    ZoGePlane();
    ZoGePlane(const ZoGePlane& other);
    ZoGePlane(const ZoGePoint3d& origin, const ZoGeVector3d& normal);
    ZoGePlane(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3);
    ZoGePlane(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis, const ZoGeVector3d& vAxis);
    // The plane a x + b y + c z + d = 0.
    ZoGePlane(double a, double b, double c, double d);
    ZoGePlane& operator=(const ZoGePlane& other);

    double signedDistanceTo(const ZoGePoint3d& point) const;

    using ZoGePlanarEnt::intersectWith;
    int intersectWith(const ZoGePlane& other, ZoGeLine3d& line,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
    int intersectWith(const ZoGeBoundedPlane& other, ZoGeLineSeg3d& segment,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;

    ZoGePlane& set(const ZoGePoint3d& point, const ZoGeVector3d& normal);
    ZoGePlane& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3);
    ZoGePlane& set(double a, double b, double c, double d);
    ZoGePlane& set(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                   const ZoGeVector3d& vAxis);

    static const ZoGePlane kXYPlane;
    static const ZoGePlane kYZPlane;
    static const ZoGePlane kZXPlane;

protected:
    friend class ZoGeImpEntity3d;

    // A temporary wrapper that borrows a plane implementation object, for the members that
    // take a public plane (the generic mirror of an entity).
    ZoGePlane(ZoGeImpEntity3d& imp, int borrow);
};

#endif
