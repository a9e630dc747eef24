// Point queries of NURBS curves: the closest point and the point-on-curve test, both span by
// span on the cached sample polylines, refined by the local minimisation.
#include <cmath>
#include <limits>

#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/inert_imp.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/splines/imp_nurb_curve3d.h"
#include "zoge/splines/internal/eval_data_nurb_closest.h"

namespace {

// The approximation value of a span: this fraction of its parameter width, used as the
// sampling tolerance and, in the margin, as a distance.
const double kApproxPerWidth = 1.0 / 91.0;

double approxOf(double a, double b) { return (b - a) * kApproxPerWidth; }

// How far a sample distance may lie beyond the best one and still be refined.
double refineMargin(double approx, const ZoGeTol& tol)
{
    return 2.0 * approx + 4.0 * tol.equalPoint();
}

} // namespace

ZoGeImpNurbCurve3d& ZoGeImpNurbCurve3d::inert()
{
    return zoInertFrom<ZoGeImpNurbCurve3d>([] { return ZoGeImpNurbCurve3d(1, 0); });
}

// Walks the spans from knot index `first` to `last`, merging knots closer than a quarter of
// the tolerance, clipped to the curve's interval, and hands each span's samples to visit.
// visit answers nonzero to stop the walk.
template <class Visit>
static void walkSampledSpans(const ZoGeImpNurbCurve3d& curve, const ZoGeImpInterval& range,
                             int first, int last, const ZoGeTol& tol, Visit visit)
{
    const double merge = tol.equalPoint() / 4.0;
    const double lo = range.isBoundedBelow() ? range.lowerBound()
                                             : -std::numeric_limits<double>::infinity();
    const double hi = range.isBoundedAbove() ? range.upperBound()
                                             : std::numeric_limits<double>::infinity();
    ZoArray<ZoGePoint3d> points;
    ZoArray<double> params;
    int i = first;
    while (i < last) {
        int j = i + 1;
        while (j <= last && !(curve.knotAt(j) > curve.knotAt(i) + merge))
            ++j;
        if (j > last)
            return;
        const double a = std::fmax(curve.knotAt(i), lo);
        const double b = std::fmin(curve.knotAt(j), hi);
        i = j;
        if (!(b > a))
            continue;
        curve.ZoGeImpCurve3d::getSamplePoints(a, b, approxOf(a, b), points, params);
        const int n = points.logicalLength();
        if (n < 2 || params.logicalLength() != n)
            continue;
        if (visit(a, b, points, params))
            return;
    }
}

void ZoGeImpNurbCurve3d::getClosestPointTo(const ZoGePoint3d& q, ZoGeImpPointOnCurve3d& onThis,
                                           const ZoGeTol& tol) const
{
    const_cast<ZoGeImpNurbCurve3d*>(this)->setEvalMode(1);
    onThis.setCurve(*this);
    const int periodic = (mFlags & kPeriodic) != 0;
    const int first = periodic ? 0 : mDegree;
    const int last = periodic ? numKnots() - 1 : numKnots() - mDegree - 1;
    if (first > last || first < 0) {
        onThis.setParameter(numKnots() > 0 ? knotAt(0) : 0.0);
        return;
    }
    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    // Both ends of the searched part are candidates: the interval may cut the domain.
    double t0 = knotAt(first);
    double t1 = knotAt(last);
    if (range.isBoundedBelow() && range.lowerBound() > t0 && range.lowerBound() < t1)
        t0 = range.lowerBound();
    if (range.isBoundedAbove() && range.upperBound() < t1 && range.upperBound() > t0)
        t1 = range.upperBound();
    double bestT = t0;
    double best = q.distanceTo(evalPoint(t0));
    const double atEnd = q.distanceTo(evalPoint(t1));
    if (atEnd < best) {
        best = atEnd;
        bestT = t1;
    }
    walkSampledSpans(*this, range, first, last, tol,
                     [&](double a, double b, const ZoArray<ZoGePoint3d>& points,
                         const ZoArray<double>& params) {
                         const int n = points.logicalLength();
                         const ZoGeEvalDataNurbClosest view(&points[0].x, n);
                         int k = 0;
                         double s = 0.0;
                         const double d = view.nearestSegment(q, k, s, tol);
                         if (!(d < best + refineMargin(approxOf(a, b), tol)))
                             return 0;
                         onThis.setParameter(params[k] + s * (params[k + 1] - params[k]));
                         const int from = k > 0 ? k - 1 : 0;
                         const int to = k + 2 < n ? k + 2 : k + 1;
                         const ZoGeImpInterval bracket(params[from], params[to],
                                                       ZoGeImpInterval::kDefaultTol);
                         getLocalClosestPoints(q, onThis, &bracket, tol);
                         const double reached = q.distanceTo(onThis.point());
                         if (reached < best) {
                             best = reached;
                             bestT = onThis.parameter();
                         }
                         return 0;
                     });
    onThis.setParameter(bestT);
}

int ZoGeImpNurbCurve3d::isOn(const ZoGePoint3d& q, double& t, const ZoGeTol& tol) const
{
    const int periodic = (mFlags & kPeriodic) != 0;
    const int last = periodic ? numKnots() - 1 : numKnots() - mDegree - 1;
    if (last < 1)
        return 0;
    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    // The sampling switches to point-by-point evaluation; the test itself leaves the mode.
    const int mode = mEvalMode;
    auto restore = zoOnScopeExit([this, mode] { const_cast<ZoGeImpNurbCurve3d*>(this)->setEvalMode(mode); });
    int found = 0;
    walkSampledSpans(*this, range, 0, last, tol,
                     [&](double a, double b, const ZoArray<ZoGePoint3d>& points,
                         const ZoArray<double>& params) {
                         const ZoGeEvalDataNurbClosest view(&points[0].x,
                                                            points.logicalLength());
                         ZoGeTol local;
                         local.setEqualPoint(refineMargin(approxOf(a, b), tol));
                         int k = -1;
                         double s = 0.0;
                         while (view.nextCloseSegment(q, k, s, local)) {
                             t = params[k] + s * (params[k + 1] - params[k]);
                             ZoGeImpPointOnCurve3d onThis(*this, t);
                             const ZoGeImpInterval segment(params[k], params[k + 1],
                                                           ZoGeImpInterval::kDefaultTol);
                             getLocalClosestPoints(q, onThis, &segment, tol);
                             if (onThis.point().isEqualTo(q, tol)) {
                                 t = onThis.parameter();
                                 found = 1;
                                 return 1;
                             }
                         }
                         return 0;
                     });
    return found;
}
