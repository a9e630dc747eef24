// Point queries of NURBS curves: the closest point and the point-on-curve test, both span by
// span on the cached sample polylines, refined by the local minimisation.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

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
// the tolerance, clipped to the curve's interval, and hands each span's knot indices and range
// to visit. visit answers nonzero to stop the walk.
template <class Visit>
static void forEachSpan(const ZoGeImpNurbCurve3d& curve, const ZoGeImpInterval& range,
                        int first, int last, const ZoGeTol& tol, Visit visit)
{
    const double merge = tol.equalPoint() / 4.0;
    const double lo = range.isBoundedBelow() ? range.lowerBound()
                                             : -std::numeric_limits<double>::infinity();
    const double hi = range.isBoundedAbove() ? range.upperBound()
                                             : std::numeric_limits<double>::infinity();
    int i = first;
    while (i < last) {
        int j = i + 1;
        while (j <= last && !(curve.knotAt(j) > curve.knotAt(i) + merge))
            ++j;
        if (j > last)
            return;
        const double a = std::fmax(curve.knotAt(i), lo);
        const double b = std::fmin(curve.knotAt(j), hi);
        const int from = i;
        i = j;
        if (!(b > a))
            continue;
        if (visit(from, j, a, b))
            return;
    }
}

// The span's cached samples; 0 when there are none to search.
static int sampleSpan(const ZoGeImpNurbCurve3d& curve, double a, double b,
                      ZoArray<ZoGePoint3d>& points, ZoArray<double>& params)
{
    curve.ZoGeImpCurve3d::getSamplePoints(a, b, approxOf(a, b), points, params);
    const int n = points.logicalLength();
    return n >= 2 && params.logicalLength() == n ? 1 : 0;
}

// The spans' samples in knot order; visit answers nonzero to stop the walk.
template <class Visit>
static void walkSampledSpans(const ZoGeImpNurbCurve3d& curve, const ZoGeImpInterval& range,
                             int first, int last, const ZoGeTol& tol, Visit visit)
{
    ZoArray<ZoGePoint3d> points;
    ZoArray<double> params;
    forEachSpan(curve, range, first, last, tol, [&](int, int, double a, double b) {
        return sampleSpan(curve, a, b, points, params) ? visit(a, b, points, params) : 0;
    });
}

namespace {

// A span of the closest-point search, after its samples were searched: where the local
// minimisation would start, its bracket, and the samples' distance.
struct NearSpan {
    double a;
    double b;
    double distance;
    double start;
    double lower;
    double upper;
    int place;
};

// Spans up to this many are kept on the stack.
constexpr int kStackSpans = 64;

} // namespace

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

    // Each span's samples give a distance and a start. A span is refined when that distance
    // comes within the margin of the best point so far; the nearest refined point wins.
    const auto search = [&](double a, double b, const ZoArray<ZoGePoint3d>& points,
                            const ZoArray<double>& params, NearSpan& span) {
        const int n = points.logicalLength();
        const ZoGeEvalDataNurbClosest view(&points[0].x, n);
        int k = 0;
        double s = 0.0;
        span.a = a;
        span.b = b;
        span.distance = view.nearestSegment(q, k, s, tol);
        span.start = params[k] + s * (params[k + 1] - params[k]);
        span.lower = params[k > 0 ? k - 1 : 0];
        span.upper = params[k + 2 < n ? k + 2 : k + 1];
    };
    const auto refine = [&](const NearSpan& span) {
        if (!(span.distance < best + refineMargin(approxOf(span.a, span.b), tol)))
            return;
        onThis.setParameter(span.start);
        const ZoGeImpInterval bracket(span.lower, span.upper, ZoGeImpInterval::kDefaultTol);
        getLocalClosestPoints(q, onThis, &bracket, tol);
        const double reached = q.distanceTo(onThis.point());
        if (reached < best) {
            best = reached;
            bestT = onThis.parameter();
        }
    };

    // All samples are searched first and the spans refined nearest first: once the near
    // point is known the others fall outside the margin. A span outside it cannot hold a
    // point nearer than the best (its samples lie within the sampling tolerance, less than
    // the margin, of its points), so the answer is the one a refinement in knot order gives.
    NearSpan onStack[kStackSpans];
    NearSpan* spans = onStack;
    std::unique_ptr<NearSpan[]> onHeap;
    if (last - first > kStackSpans) {
        onHeap.reset(new (std::nothrow) NearSpan[last - first]);
        spans = onHeap.get();
    }
    if (spans == nullptr) {
        // Without room for the spans they are refined as they come.
        walkSampledSpans(*this, range, first, last, tol,
                         [&](double a, double b, const ZoArray<ZoGePoint3d>& points,
                             const ZoArray<double>& params) {
                             NearSpan span;
                             search(a, b, points, params, span);
                             refine(span);
                             return 0;
                         });
        onThis.setParameter(bestT);
        return;
    }
    int count = 0;
    walkSampledSpans(*this, range, first, last, tol,
                     [&](double a, double b, const ZoArray<ZoGePoint3d>& points,
                         const ZoArray<double>& params) {
                         search(a, b, points, params, spans[count]);
                         spans[count].place = count;
                         ++count;
                         return 0;
                     });
    std::sort(spans, spans + count, [](const NearSpan& x, const NearSpan& y) {
        return x.distance < y.distance || (x.distance == y.distance && x.place < y.place);
    });
    for (int i = 0; i < count; ++i)
        refine(spans[i]);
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
