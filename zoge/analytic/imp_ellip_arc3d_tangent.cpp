// Tangent points of an arc seen from a point, and the tangent line the circular-arc classes
// answer for a point.
#include <cmath>

#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/context.h"

int ZoGeImpEllipArc3d::tangent(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& first,
                               ZoGeImpPointOnCurve3d& second, const ZoGeTol& tol) const
{
    const ZoGeVector3d n = normal();
    const ZoGeVector3d d = p - mCenter;
    const ZoGePoint3d inPlane = p - d.dotProduct(n) * n;
    const double x = d.dotProduct(mMajorAxis);
    const double y = d.dotProduct(mMinorAxis);
    const double a = mMajorRadius;
    const double b = mMinorRadius;
    const double r = std::sqrt(b * b * (x * x) + a * a * (y * y));
    first.setCurve(*this);
    second.setCurve(*this);

    ZoGePoint3d points[2];
    double params[2] = {0.0, 0.0};
    int candidates = 0;
    const double t = paramOf(inPlane, tol);
    if (inPlane.isEqualTo(evalPoint(t), ZoGeContext::gTol)) {
        // On the ellipse: the point touches itself.
        points[0] = inPlane;
        params[0] = t;
        candidates = 1;
    } else if (std::fabs(a * b) < r) {
        // Outside: the two angles u at which the tangent passes through the point solve
        // cos(u - f) = ab / R, with f the angle of the point in the scaled frame.
        const double c = a * b / r;
        const double s = std::sqrt(1.0 - c * c);
        const double cf = b * x / r;
        const double sf = a * y / r;
        const double cosU[2] = {c * cf + s * sf, c * cf - s * sf};
        const double sinU[2] = {c * sf - s * cf, c * sf + s * cf};
        for (int i = 0; i < 2; ++i) {
            points[i] = mCenter + (a * cosU[i]) * mMajorAxis + (b * sinU[i]) * mMinorAxis;
            params[i] = std::atan2(sinU[i], cosU[i]) - mAngleOffset;
        }
        candidates = 2;
    } else {
        return 0;
    }

    ZoGeImpPointOnCurve3d* const targets[2] = {&first, &second};
    int accepted = 0;
    for (int i = 0; i < candidates; ++i) {
        if (isWithinBounds(points[i], tol))
            targets[accepted++]->setParameter(params[i]);
    }
    return accepted;
}

int ZoGeImpEllipArc3d::tangent(const ZoGePoint3d& p, ZoGeImpLinearEnt3d& line,
                               const ZoGeTol& tol) const
{
    const ZoGeVector3d n = normal();
    const ZoGeImpLinearEnt3d axis(mCenter, n, 0, 0);
    if (axis.isOn(p, tol))
        return 0;
    const double a = mMajorRadius;
    const double b = mMinorRadius;
    // A flat arc has no direction across its radius.
    if (a == 0.0 || b == 0.0)
        return 0;
    const ZoGeVector3d d = p - mCenter;
    const double x = d.dotProduct(mMajorAxis) / a;
    const double y = d.dotProduct(mMinorAxis) / b;
    const ZoGePoint3d q = mCenter + (x * a) * mMajorAxis + (y * b) * mMinorAxis;
    if (!p.isEqualTo(q, tol))
        return 0;
    const ZoGeVector3d g = (b * b * x) * mMajorAxis + (a * a * y) * mMinorAxis;
    line.set(p, g.crossProduct(n), 0, 0);
    return 1;
}
