/*
 * Evaluates squared distance and its slopes through an untyped handle, which must point to a
 * PointCurveDist because the casts are unchecked.
 */
#include "zoge/curves/internal/point_curve_dist.h"

#include "zoge/foundation/vector3d.h"

PointCurveDist::PointCurveDist(const ZoGePoint3d& p, const ZoGeImpPointOnCurve3d& onCurve)
    : P(p), poc()
{
    poc = onCurve;
}

double distSqToPoint(void* handle, double t)
{
    PointCurveDist& d = *static_cast<PointCurveDist*>(handle);
    return (d.poc.point(t) - d.P).lengthSqrd();
}

double distSqToPointDeriv(void* handle, double t)
{
    PointCurveDist& d = *static_cast<PointCurveDist*>(handle);
    // One evaluation gives the point with the derivative.
    const ZoGeVector3d d1 = d.poc.deriv(1, t);
    return 2.0 * (d.poc.point() - d.P).dotProduct(d1);
}

double distSqToPointDeriv2(void* handle, double t)
{
    PointCurveDist& d = *static_cast<PointCurveDist*>(handle);
    // The second derivative comes first: it moves poc to t, where deriv(1) and point() then read.
    const ZoGeVector3d d2 = d.poc.deriv(2, t);
    const ZoGeVector3d d1 = d.poc.deriv(1);
    // For C(t) = (t, 0, 0) this gives 2 (1 + 0) = 2.
    return 2.0 * (d1.lengthSqrd() + (d.poc.point() - d.P).dotProduct(d2));
}
