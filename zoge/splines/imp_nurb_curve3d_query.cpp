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

// A span of the closest-point search: its clipped range, a distance none of its points can
// be nearer than, and, once its samples were searched, their distance, where the local
// minimisation would start and its bracket.
struct NearSpan {
    double a;
    double b;
    double bound;
    double distance;
    double start;
    double lower;
    double upper;
    int place;
};

// Spans up to this many are kept on the stack.
constexpr int kStackSpans = 64;
// Degrees up to this one bound a span by its Bezier points.
constexpr int kMaxBezierDegree = 15;
// Share of the coordinates' size taken off a bound for the rounding of its box.
constexpr double kBoundSlack = 1e-12;

// Lower bounds of the distance from a point to the spans of a clamped, non-periodic curve
// whose control points are finite and whose weights are positive: the distance to the box
// around control points that hold a span in their convex hull.
class SpanBounds {
public:
    // The stored (for a rational curve weighted) control points and the weights, null for a
    // non-rational curve.
    SpanBounds(const ZoGePoint3d* stored, const double* weights, const ZoGeKnotVector& knots,
               int degree, const ZoGePoint3d& q)
        : mStored(stored), mWeights(weights), mKnots(knots), mDegree(degree), mQ(q)
    {
    }

    // The bound of the span from knot i to knot j (j - 1 knots merged into it).
    double of(int i, int j) const
    {
        ZoGePoint3d lo, hi;
        if (j == i + 1 && mDegree <= kMaxBezierDegree)
            bezierBox(i, lo, hi);
        else
            controlBox(i - mDegree, j - 1, lo, hi);
        double sum = 0.0;
        double size = 0.0;
        for (int c = 0; c < 3; ++c) {
            const double out = std::max(std::max(lo[c] - mQ[c], mQ[c] - hi[c]), 0.0);
            sum += out * out;
            size = std::max({size, std::fabs(lo[c]), std::fabs(hi[c]), std::fabs(mQ[c])});
        }
        const double bound = std::sqrt(sum) - kBoundSlack * size;
        return bound > 0.0 ? bound : 0.0;
    }

private:
    ZoGePoint3d point(int i) const
    {
        const ZoGePoint3d& p = mStored[i];
        if (mWeights == nullptr)
            return p;
        const double w = mWeights[i];
        return ZoGePoint3d(p.x / w, p.y / w, p.z / w);
    }

    void controlBox(int first, int last, ZoGePoint3d& lo, ZoGePoint3d& hi) const
    {
        lo = hi = point(first);
        for (int i = first + 1; i <= last; ++i)
            widen(point(i), lo, hi);
    }

    // The Bezier points of the polynomial piece on [a, b] = [knot i, knot i + 1] are its
    // blossoms f(a, .., a, b, .., b), each by de Boor's scheme with the level parameters a
    // first, then b; the levels run with a are shared.
    void bezierBox(int i, ZoGePoint3d& lo, ZoGePoint3d& hi) const
    {
        const int p = mDegree;
        const int dims = mWeights != nullptr ? 4 : 3;
        const double a = mKnots[i];
        const double b = mKnots[i + 1];
        // level[r][k]: the scheme after r levels of a.
        double level[kMaxBezierDegree + 1][kMaxBezierDegree + 1][4];
        for (int k = 0; k <= p; ++k) {
            const ZoGePoint3d& s = mStored[i - p + k];
            level[0][k][0] = s.x;
            level[0][k][1] = s.y;
            level[0][k][2] = s.z;
            level[0][k][3] = mWeights != nullptr ? mWeights[i - p + k] : 1.0;
        }
        for (int r = 1; r <= p; ++r)
            step(i, r, a, level[r - 1], level[r], dims);
        lo = hi = project(level[p][p], dims);
        double work[kMaxBezierDegree + 1][4];
        for (int m = 1; m <= p; ++m) {
            const int from = p - m;
            for (int k = from; k <= p; ++k)
                for (int c = 0; c < dims; ++c)
                    work[k][c] = level[from][k][c];
            for (int r = from + 1; r <= p; ++r)
                step(i, r, b, work, work, dims);
            widen(project(work[p], dims), lo, hi);
        }
    }

    // Level r of de Boor's scheme for the span at knot i with parameter t: entries r..p.
    // Entries are written from the top down, so in and out may be the same.
    void step(int i, int r, double t, const double (*in)[4], double (*out)[4], int dims) const
    {
        const int p = mDegree;
        for (int k = p; k >= r; --k) {
            const int g = i - p + k;
            const double u0 = mKnots[g];
            const double alpha = (t - u0) / (mKnots[g + p + 1 - r] - u0);
            for (int c = 0; c < dims; ++c)
                out[k][c] = (1.0 - alpha) * in[k - 1][c] + alpha * in[k][c];
        }
    }

    static ZoGePoint3d project(const double* h, int dims)
    {
        if (dims < 4)
            return ZoGePoint3d(h[0], h[1], h[2]);
        return ZoGePoint3d(h[0] / h[3], h[1] / h[3], h[2] / h[3]);
    }

    static void widen(const ZoGePoint3d& p, ZoGePoint3d& lo, ZoGePoint3d& hi)
    {
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], p[c]);
            hi[c] = std::max(hi[c], p[c]);
        }
    }

    const ZoGePoint3d* mStored;
    const double* mWeights;
    const ZoGeKnotVector& mKnots;
    int mDegree;
    const ZoGePoint3d& mQ;
};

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
    ZoArray<ZoGePoint3d> points;
    ZoArray<double> params;
    const auto search = [&](double a, double b, NearSpan& span) {
        span.a = a;
        span.b = b;
        span.distance = std::numeric_limits<double>::infinity();
        span.start = span.lower = span.upper = a;
        if (!sampleSpan(*this, a, b, points, params))
            return;
        const int n = points.logicalLength();
        const ZoGeEvalDataNurbClosest view(&points[0].x, n);
        int k = 0;
        double s = 0.0;
        span.distance = view.nearestSegment(q, k, s, tol);
        span.start = params[k] + s * (params[k + 1] - params[k]);
        span.lower = params[k > 0 ? k - 1 : 0];
        span.upper = params[k + 2 < n ? k + 2 : k + 1];
    };
    const auto margin = [&](const NearSpan& span) {
        return best + refineMargin(approxOf(span.a, span.b), tol);
    };
    const auto refine = [&](const NearSpan& span) {
        if (!(span.distance < margin(span)))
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

    NearSpan onStack[kStackSpans];
    NearSpan* spans = onStack;
    std::unique_ptr<NearSpan[]> onHeap;
    if (last - first > kStackSpans) {
        onHeap.reset(new (std::nothrow) NearSpan[last - first]);
        spans = onHeap.get();
    }
    if (spans == nullptr) {
        // Without room for the spans they are searched and refined as they come.
        forEachSpan(*this, range, first, last, tol, [&](int, int, double a, double b) {
            NearSpan span;
            search(a, b, span);
            refine(span);
            return 0;
        });
        onThis.setParameter(bestT);
        return;
    }

    // The spans are taken nearest first. Those whose hulls come nearer than the nearest
    // samples found are searched, and refined nearest first: once the near point is known
    // the others fall outside the margin. The rest are searched only when their hulls come
    // within the margin. A span passed over cannot hold a point nearer than the best (a
    // span's samples lie within the sampling tolerance, less than the margin, of its points),
    // so the answer is the one a refinement of every span in knot order gives.
    // A periodic curve's spans wrap its control points, and a weight of zero or less takes
    // the curve out of their hull: no bounds there.
    int bounded = !periodic && numControlPoints() == numKnots() - order();
    for (int i = 0; bounded && i < numControlPoints(); ++i) {
        const ZoGePoint3d& p = mControlPoints[i];
        bounded = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        if (bounded && isRational())
            bounded = i < numWeights() && mWeights[i] > 0.0 && std::isfinite(mWeights[i]);
    }
    const SpanBounds bounds(mControlPoints.data(), isRational() ? mWeights.data() : nullptr, mKnots,
                            mDegree, q);
    int count = 0;
    forEachSpan(*this, range, first, last, tol, [&](int i, int j, double a, double b) {
        NearSpan& span = spans[count];
        span.a = a;
        span.b = b;
        span.bound = bounded ? bounds.of(i, j) : 0.0;
        span.place = count;
        ++count;
        return 0;
    });
    const auto byBound = [](const NearSpan& x, const NearSpan& y) {
        return x.bound < y.bound || (x.bound == y.bound && x.place < y.place);
    };
    std::sort(spans, spans + count, byBound);
    int searched = 0;
    double nearest = std::numeric_limits<double>::infinity();
    while (searched < count && spans[searched].bound < nearest) {
        search(spans[searched].a, spans[searched].b, spans[searched]);
        nearest = std::fmin(nearest, spans[searched].distance);
        ++searched;
    }
    std::sort(spans, spans + searched, [](const NearSpan& x, const NearSpan& y) {
        return x.distance < y.distance || (x.distance == y.distance && x.place < y.place);
    });
    for (int i = 0; i < searched; ++i)
        refine(spans[i]);
    for (int i = searched; i < count; ++i) {
        if (!(spans[i].bound < margin(spans[i])))
            continue;
        search(spans[i].a, spans[i].b, spans[i]);
        refine(spans[i]);
    }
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
