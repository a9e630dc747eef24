// Normal points of the generic curve: where the line to a given point is perpendicular to
// the tangent, by Newton's method from the sampled sign change nearest to the start.
#include <algorithm>
#include <cmath>

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"

namespace {

// Parameter where the sampled g changes sign between two samples, or where it is 0 at one of
// them; 0 when the pair brackets no root.
int bracketedRoot(double t0, double g0, double t1, double g1, double& c)
{
    if (g0 == 0.0) {
        c = t0;
        return 1;
    }
    if (g1 == 0.0) {
        c = t1;
        return 1;
    }
    if ((g0 < 0.0) == (g1 < 0.0))
        return 0;
    c = (t0 * g1 - t1 * g0) / (g1 - g0);
    return 1;
}

} // namespace

int ZoGeImpCurve3d::getNormalPoint(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& poc, const ZoGeTol& tol) const
{
    // Share of the block's diagonal the samples may deviate from the curve.
    const double kSampleShare = 0.001;
    const int kMaxSteps = 44;
    const double kMinSlope = 1e-16;

    const double t0 = poc.parameter();
    poc.setCurve(*this);
    double period = 0.0;
    const int periodic = isPeriodic(period, 0);

    // A planar curve has normal points for the point's projection on its plane; a curve in
    // space only for the point itself.
    ZoGePoint3d q = p;
    ZoGeImpPlanarEnt plane;
    if (isPlanar(plane, ZoGeContext::gTol) && !plane.isOn(p, tol))
        q = plane.closestPointTo(p, tol);

    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    const double lo = range.lowerBound();
    const double hi = range.upperBound();
    ZoGePoint3d min, max;
    boundBlock(3, 1).getMinMaxPoints(min, max);
    // A curve without extent would ask the sampler for exact samples, which it cannot stop.
    const double eps = std::max(kSampleShare * min.distanceTo(max), tol.equalPoint());

    ZoArray<ZoGePoint3d> points;
    ZoArray<double> params;
    ZoArray<ZoGeVector3d> derivs;
    getSamplePoints(lo, hi, eps, points, params, &derivs);
    const int n = std::min(points.logicalLength(), std::min(params.logicalLength(), derivs.logicalLength()));
    const int closed = n > 0 && points[0].isEqualTo(points[n - 1], tol);

    double start = t0;
    double best = hi - lo + 1.0;
    for (int i = 1; i < n; ++i) {
        const double g0 = (q - points[i - 1]).dotProduct(derivs[i - 1]);
        const double g1 = (q - points[i]).dotProduct(derivs[i]);
        double c = 0.0;
        if (!bracketedRoot(params[i - 1], g0, params[i], g1, c))
            continue;
        double d = std::fabs(c - t0);
        if (closed)
            d = std::min(d, c < t0 ? (c - lo) + (hi - t0) : (hi - c) + (t0 - lo));
        if (d < best) {
            best = d;
            start = c;
        }
    }

    double t = start;
    for (int step = 0; step < kMaxSteps; ++step) {
        const ZoGeVector3d v = poc.point(t) - q;
        const ZoGeVector3d d1 = poc.deriv(1);
        if (v.isZeroLength(tol) || v.isPerpendicularTo(d1, tol))
            return 1;
        const double g = v.dotProduct(d1);
        const double slope = v.dotProduct(poc.deriv(2)) + d1.dotProduct(d1);
        if (std::fabs(slope) < kMinSlope)
            return 0;
        t -= g / slope;
        if (periodic) {
            if (t < lo)
                t += period;
            if (t > hi)
                t -= period;
        }
    }
    return 0;
}
