#ifndef ZOGE_ANALYTIC_INTERNAL_PLANE_FRAME_H
#define ZOGE_ANALYTIC_INTERNAL_PLANE_FRAME_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/internal/tol_rule.h"

// The parametrisation of a plane by its origin and two axes, origin + u U + v V: the plane
// object's paramOf and evalPoint, and whether an unbounded plane holds a point, for the
// closed forms that cut with a plane they never build.
inline ZoGePoint2d zoPlaneParamOf(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                                  const ZoGeVector3d& vAxis, const ZoGePoint3d& p)
{
    const ZoGeVector3d m = uAxis.crossProduct(vAxis);
    const ZoGeVector3d w = p - origin;
    const ZoGeVector3d a = m.crossProduct(uAxis);
    const ZoGeVector3d b = m.crossProduct(vAxis);
    const double av = a.dotProduct(vAxis);
    const double bu = b.dotProduct(uAxis);
    if (av != 0.0 && bu != 0.0)
        return ZoGePoint2d(b.dotProduct(w) / bu, a.dotProduct(w) / av);
    // Parallel (or vanishing) axes span at most a line: the parameter along the axis that
    // has a length, or (0, 0) without one.
    const double uu = uAxis.dotProduct(uAxis);
    if (uu != 0.0)
        return ZoGePoint2d(w.dotProduct(uAxis) / uu, 0.0);
    const double vv = vAxis.dotProduct(vAxis);
    if (vv != 0.0)
        return ZoGePoint2d(0.0, w.dotProduct(vAxis) / vv);
    return ZoGePoint2d(0.0, 0.0);
}

inline ZoGePoint3d zoPlaneEval(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                               const ZoGeVector3d& vAxis, double u, double v)
{
    return origin + u * uAxis + v * vAxis;
}

// isOn of an unbounded plane: the point equals the plane's point at its own parameters.
inline int zoUnboundedPlaneHolds(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                                 const ZoGeVector3d& vAxis, const ZoGePoint3d& p,
                                 const ZoGeTol& tol)
{
    const ZoGePoint2d uv = zoPlaneParamOf(origin, uAxis, vAxis, p);
    return zoPointsEqual(p, zoPlaneEval(origin, uAxis, vAxis, uv.x, uv.y), tol);
}

// The plane's normal(): the axes' cross product made unit, turned round on a reversed plane.
inline ZoGeVector3d zoPlaneNormal(const ZoGeVector3d& uAxis, const ZoGeVector3d& vAxis,
                                  int reversed)
{
    ZoGeVector3d n = uAxis.crossProduct(vAxis);
    n.normalize(ZoGeContext::gTol);
    if (reversed)
        n = -n;
    return n;
}

// isCoplanarTo of two planes given by their frames and reversed flags: the first, unbounded,
// holds the second's origin, and the normals are parallel.
inline int zoPlanesCoplanar(const ZoGePoint3d& origin1, const ZoGeVector3d& uAxis1,
                            const ZoGeVector3d& vAxis1, int reversed1,
                            const ZoGePoint3d& origin2, const ZoGeVector3d& uAxis2,
                            const ZoGeVector3d& vAxis2, int reversed2, const ZoGeTol& tol)
{
    return zoUnboundedPlaneHolds(origin1, uAxis1, vAxis1, origin2, tol) &&
           zoPlaneNormal(uAxis1, vAxis1, reversed1)
               .isParallelTo(zoPlaneNormal(uAxis2, vAxis2, reversed2), tol);
}

// An axis of the plane an arc's getPlane builds: from the centre to the point centre + axis.
inline ZoGeVector3d zoArcPlaneAxis(const ZoGePoint3d& center, const ZoGeVector3d& axis)
{
    return (center + axis) - center;
}

#endif
