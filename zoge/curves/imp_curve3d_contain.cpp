// Containment and orientation of the generic curve in its XY projection, by the crossings of
// a horizontal ray with the curve, counted over the bounding tree's samples.
#include <cmath>

#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/imp_curve_bound_tree.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/numerics/nm_bound_block.h"
#include "zoge/numerics/nm_vector_list.h"

namespace {

// The count that says the point lies on the curve.
const int kOnCurve = 11111;
// The counts work in the plane.
const int kPlanar = 2;
// An end of the whole curve this close to the ray's height counts as on it.
const double kRayHeightTol = 1e-7;
// A stretch with fewer samples is refined before its block is fitted.
const int kMinStretchSamples = 5;
// Above this many samples the fit's sparsity check is off; a fit that still fails is not
// helped by more samples, and the stretch is counted by its ends.
const int kMaxStretchSamples = 1000;

double edgeLength(const NmVector& e)
{
    return std::sqrt(e * e);
}

// +1 where the sample lies below the ray, -1 above, 0 on its height; an end of the whole
// curve within kRayHeightTol of it counts 0, so that the seam counts half from each side.
int endSign(NmVectorList& list, int node, const NmVector& q, bool curveEnd)
{
    NmVector v;
    list.value(node, v);
    const double dy = v[1] - q[1];
    if (curveEnd && std::fabs(dy) < kRayHeightTol)
        return 0;
    return dy < 0.0 ? 1 : (dy > 0.0 ? -1 : 0);
}

// What a count works with: the curve's samples in list, the point, the tolerance, and the
// bounds of the curve's own interval.
struct RayCount {
    ZoGeImpPointOnCurve3d& poc;
    NmVectorList& list;
    const NmVector& q;
    double tol;
    const ZoGeImpInterval& own;
};

// Twice the signed number of crossings of the ray from q towards +x by the stretch from node
// a to node b, which covers [lo, hi]; kOnCurve when q lies on it.
int countRayCrossings(const RayCount& rc, double lo, double hi, int a, int b)
{
    ZoGeImpPointOnCurve3d& poc = rc.poc;
    NmVectorList& list = rc.list;
    const NmVector& q = rc.q;
    const double tol = rc.tol;
    int mid = -1;
    int n = list.countBetween(a, b);
    double step = (hi - lo) / (n - 1);
    bool fitted = false;
    if (n >= kMinStretchSamples || buildCurveBoundTree(poc, lo, hi, kPlanar, list, a, b, mid)) {
        if (n < kMinStretchSamples)
            step *= 0.5;
        NmBoundBlock block;
        for (;;) {
            fitted = fitBoundBlock(list, kPlanar, a, b, step, block, tol) != 0;
            n = list.countBetween(a, b);
            if (fitted || n > kMaxStretchSamples || !buildCurveBoundTree(poc, lo, hi, kPlanar, list, a, b, mid))
                break;
            step = (hi - lo) / (list.countBetween(a, b) - 1);
        }
        if (fitted && block.contains(q, tol)) {
            if (block.isBox() || block.numEdges() != 2 || edgeLength(block.edge(0)) < tol ||
                edgeLength(block.edge(1)) < tol)
                return kOnCurve;
            const double m = (lo + hi) * 0.5;
            if (mid < 0)
                mid = list.middle(a, b);
            const int r1 = countRayCrossings(rc, lo, m, a, mid);
            if (r1 == kOnCurve)
                return kOnCurve;
            const int r2 = countRayCrossings(rc, m, hi, mid, b);
            return r2 == kOnCurve ? kOnCurve : r1 + r2;
        }
        if (fitted && !block.meetsRay(q, tol))
            return 0;
    }
    return endSign(list, a, q, lo == rc.own.lowerBound()) - endSign(list, b, q, hi == rc.own.upperBound());
}

// The crossings of the ray from q by the curve over [lo, hi], sampled afresh into list; 0
// when the samples could not be stored.
int countOver(ZoGeImpPointOnCurve3d& poc, const NmVector& q, double lo, double hi, NmVectorList& list,
              double tol, const ZoGeImpInterval& own, int& count)
{
    int first = -1;
    int last = -1;
    int mid = -1;
    list.clear();
    if (!buildCurveBoundTree(poc, lo, hi, kPlanar, list, first, last, mid))
        return 0;
    count = countRayCrossings(RayCount{poc, list, q, tol, own}, lo, hi, first, last);
    return 1;
}

NmVector planar(const ZoGePoint3d& p)
{
    NmVector q(kPlanar);
    q[0] = p.x;
    q[1] = p.y;
    return q;
}

} // namespace

ZoGe::PointContainment ZoGeImpCurve3d::contains(const ZoGePoint3d& p, int& counterClockwise,
                                                const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d poc(*this);
    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    const double lo = range.lowerBound();
    const double hi = range.upperBound();
    poc.point(lo);
    poc.point(hi);
    NmVectorList list(2 * kPlanar);
    int r = 0;
    if (!countOver(poc, planar(p), lo, hi, list, tol.equalPoint(), range, r))
        return ZoGe::kOutside;
    if (r == kOnCurve)
        return ZoGe::kOnBoundary;
    if (r % 4 == 0)
        return ZoGe::kOutside;
    counterClockwise = r > 0 ? 1 : 0;
    return ZoGe::kInside;
}

int ZoGeImpCurve3d::isCounterClock() const
{
    // The walk looks for a point where the curve crosses its horizontal line, in steps of a
    // seventeenth of the interval.
    const double kStepShare = 0.058823529411764705;
    const double kMinSlope = 1e-7;
    const double kCountTol = 1e-12;
    ZoGeImpPointOnCurve3d poc(*this);
    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    const double lo = range.lowerBound();
    const double hi = range.upperBound();
    double h = (hi - lo) * kStepShare;
    const double middle = (lo + hi) * 0.5;
    double t = middle;
    double dy = 0.0;
    bool found = false;
    for (; lo + h < t; t -= h) {
        dy = poc.deriv(1, t).y;
        if (std::fabs(dy) > kMinSlope) {
            found = true;
            break;
        }
    }
    if (!found)
        for (t = middle; hi - h > t; t += h) {
            dy = poc.deriv(1, t).y;
            if (std::fabs(dy) > kMinSlope)
                break;
        }
    h *= 0.5;
    // The window left out around the crossing stays clear of the curve's turn back.
    const double d2y = poc.deriv(2, t).y;
    if (d2y != 0.0 && std::fabs(dy / d2y) < h)
        h = std::fabs(dy / d2y);
    const NmVector q = planar(poc.point(t));
    // The curve's own crossing of the line through q counts whole when it runs upward there.
    int c = dy > 0.0 ? 2 : 0;
    NmVectorList list(2 * kPlanar);
    int r = 0;
    if (countOver(poc, q, lo, t - h, list, kCountTol, range, r))
        c += r;
    if (countOver(poc, q, t + h, hi, list, kCountTol, range, r))
        c += r;
    return c % 4 == 0 ? 0 : 1;
}
