#ifndef ZOGE_ANALYTIC_INTERNAL_PLANE_FRAME_H
#define ZOGE_ANALYTIC_INTERNAL_PLANE_FRAME_H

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

#endif
