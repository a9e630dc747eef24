#ifndef ZOGE_SPLINES_CUBIC_SPLINE_CURVE3D_H
#define ZOGE_SPLINES_CUBIC_SPLINE_CURVE3D_H

#include "zoge/foundation/export.h"
#include "zoge/splines/spline_ent3d.h"

// A cubic spline curve: a NURBS curve evaluated point by point (evaluation mode 1).
class ZOGE_API ZoGeCubicSplineCurve3d : public ZoGeSplineEnt3d {
public:
    // The default NURBS curve: degree 1 from the origin to the unit x point.
    ZoGeCubicSplineCurve3d();
    ZoGeCubicSplineCurve3d(const ZoGeCubicSplineCurve3d& other);
    ZoGeCubicSplineCurve3d& operator=(const ZoGeCubicSplineCurve3d& other);
};

#endif
