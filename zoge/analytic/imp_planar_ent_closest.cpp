// Closest points of a plane and curves other than lines and arcs, and of a plane and
// surfaces other than planes. The plane answers these itself: the generic curve and surface
// routines ask the plane back, so handing them over would never end.
#include "zoge/analytic/imp_planar_ent.h"

#include <cmath>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/internal/nearest_pair.h"
#include "zoge/curves/imp_bound_block3d.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/numerics/nm_func.h"

namespace {

// Sample spacing along the curve, a share of its block diagonal.
constexpr double kSampleShare = 0.001;
// Value tolerance of the crossing and minimum searches on the distance to the carrier.
constexpr double kSearchTol = 1e-12;
// Rounds of the alternating projections between the plane and another surface.
constexpr int kProjectionRounds = 66;

struct CarrierDistance {
    const ZoGeImpCurve3d* curve;
    const ZoGeImpPlanarEnt* plane;
};

double signedDistanceAt(void* handle, double t)
{
    const CarrierDistance& d = *static_cast<const CarrierDistance*>(handle);
    return d.plane->signedDistanceTo(d.curve->evalPoint(t));
}

double distanceAt(void* handle, double t)
{
    return std::fabs(signedDistanceAt(handle, t));
}

} // namespace

ZoGePoint3d ZoGeImpPlanarEnt::closestPointToCurve(const ZoGeImpCurve3d& curve,
                                                  ZoGePoint3d& onCurve, const ZoGeTol& tol) const
{
    ZoNearestPair nearest;
    const auto offerFoot = [&](const ZoGePoint3d& c) {
        const ZoGePoint3d foot = c - signedDistanceTo(c) * normal();
        if (isWithinBounds(foot, tol))
            nearest.offer(foot, c);
    };
    ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
    curve.getInterval(iv, 0, 0);
    if (iv.isBounded()) {
        const double lo = iv.lowerBound();
        const double hi = iv.upperBound();
        ZoGePoint3d low, high;
        curve.boundBlock(3, 1).getMinMaxPoints(low, high);
        ZoArray<ZoGePoint3d> points;
        ZoArray<double> params;
        curve.getSamplePoints(lo, hi, kSampleShare * low.distanceTo(high), points, params);
        CarrierDistance handle{&curve, this};
        const NmFunc signedDist(&handle, signedDistanceAt);
        const NmFunc dist(&handle, distanceAt);
        const int count = params.logicalLength() == points.logicalLength()
                              ? points.logicalLength()
                              : 0;
        for (int k = 1; k < count; ++k) {
            const double gPrev = signedDistanceTo(points[k - 1]);
            const double g = signedDistanceTo(points[k]);
            // Crossings of the carrier: a point of the plane when its foot is inside.
            double x = 0.0;
            if (((gPrev <= 0.0 && g >= 0.0) || (gPrev >= 0.0 && g <= 0.0)) &&
                signedDist.root(x, params[k - 1], params[k], kSearchTol))
                offerFoot(curve.evalPoint(x));
            // Local minima of the distance to the carrier.
            if (k + 1 < count) {
                const double gNext = signedDistanceTo(points[k + 1]);
                if (std::fabs(g) <= std::fabs(gPrev) && std::fabs(g) <= std::fabs(gNext)) {
                    double a = params[k - 1];
                    double b = params[k + 1];
                    double t = params[k];
                    double ft = 0.0;
                    dist.minimum(a, t, b, ft, kSearchTol);
                    offerFoot(curve.evalPoint(t));
                }
            }
        }
    }
    ZoGePoint3d end;
    if (curve.hasStartPoint(end))
        offerFoot(end);
    if (curve.hasEndPoint(end))
        offerFoot(end);
    if (isBounded()) {
        ZoGePoint3d q;
        const ZoGePoint3d p = closestCurveToBoundary(curve, q, tol);
        nearest.offer(p, q);
    }
    if (nearest.found == 0) {
        // An unbounded curve over an unbounded plane, with no finite range to sample: the
        // curve's own point at its interval's element.
        onCurve = curve.evalPoint(iv.element());
        return closestPointTo(onCurve, tol);
    }
    onCurve = nearest.second;
    return nearest.first;
}

ZoGePoint3d ZoGeImpPlanarEnt::closestPointToSurface(const ZoGeImpSurface& other,
                                                    ZoGePoint3d& onOther,
                                                    const ZoGeTol& tol) const
{
    // Alternating projections from this plane's origin: each point is the other surface's
    // nearest to the last point of the plane, and the reverse.
    ZoGePoint3d p = closestPointTo(mOrigin, tol);
    onOther = other.closestPointTo(p, tol);
    for (int round = 0; round < kProjectionRounds; ++round) {
        const ZoGePoint3d next = closestPointTo(onOther, tol);
        const int settled = next.isEqualTo(p, tol);
        p = next;
        onOther = other.closestPointTo(p, tol);
        if (settled)
            break;
    }
    return p;
}
