#ifndef ZOGE_SPLINES_CUBIC_SPLINE_CURVE2D_H
#define ZOGE_SPLINES_CUBIC_SPLINE_CURVE2D_H

#include "zoge/foundation/export.h"
#include "zoge/splines/spline_ent2d.h"

// A cubic spline curve: a NURBS curve evaluated point by point (evaluation mode 1).
class ZOGE_API ZoGeCubicSplineCurve2d : public ZoGeSplineEnt2d {
public:
    // The default NURBS curve: degree 1 from the origin to the unit x point.
    ZoGeCubicSplineCurve2d();
    ZoGeCubicSplineCurve2d(const ZoGeCubicSplineCurve2d& other);
    ZoGeCubicSplineCurve2d& operator=(const ZoGeCubicSplineCurve2d& other);
};

#endif
