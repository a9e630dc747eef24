#ifndef ZOGE_CURVES_INTERNAL_POINT_CURVE_DIST_H
#define ZOGE_CURVES_INTERNAL_POINT_CURVE_DIST_H

// Internal: the squared distance from a fixed point to a curve and its first two
// derivatives along the curve, as plain callbacks for NmFunc and NmFuncDeriv.

#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/point3d.h"

// The handle of the callbacks below: the point and a point on the curve of its own, which
// every evaluation leaves at the parameter it was asked for.
struct PointCurveDist {
    PointCurveDist(const ZoGePoint3d& p, const ZoGeImpPointOnCurve3d& onCurve);
    PointCurveDist(const PointCurveDist&) = delete;
    PointCurveDist& operator=(const PointCurveDist&) = delete;

    ZoGePoint3d P;
    ZoGeImpPointOnCurve3d poc;
};

// |C(t) - P|^2
double distSqToPoint(void* handle, double t);
// 2 (C(t) - P) . C'(t)
double distSqToPointDeriv(void* handle, double t);
// 2 (|C'(t)|^2 + (C(t) - P) . C''(t))
double distSqToPointDeriv2(void* handle, double t);

#endif
