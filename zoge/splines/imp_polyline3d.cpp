/*
 * Keeps a curve as vertices joined by straight segments, with one knot per vertex, and answers
 * evaluation, containment, projection, bounding and splitting from those two arrays. Evaluation by
 * parameter goes through segmentAt, which finds the knot span and interpolates within it. Point
 * queries walk the segments directly, and paramAt turns the segment and fraction they find back
 * into a parameter. Edits change the points first, then rebuild or keep the knots, drop the cached
 * flags they outdate and notify last, so that dependents see points and knots that match.
 */
#include "zoge/splines/imp_polyline3d.h"

#include <cmath>
#include <memory>

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/plane.h"
#include "zoge/curves/evaluator_data_curve.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/point_on_curve3d_data.h"
#include "zoge/foundation/interval.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/persistence/internal/companion_bridge.h"
#include "zoge/splines/internal/borrowed_wrappers.h"

namespace {


// A single infinite or NaN entry gives 0, since it could spread into the points the matrix is
// applied to.
int isFinite(const ZoGeMatrix3d& m)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!std::isfinite(m(i, j)))
                return 0;
    return 1;
}

} // namespace

// The evaluator data of polylines: the polyline evaluated (this one, or a transformed copy
// when the point on the curve carries a transform) and the knot span last found.
class ZoGeImpPolyline3d::SegmentEvaluator : public ZoGeEvaluatorDataCurve {
public:
    // The curve pointer is null until evaluate sets it, which happens before the first call of
    // segmentAt.
    SegmentEvaluator() : curve(nullptr), span(ZoGeImpInterval::kDefaultTol) {}
    ~SegmentEvaluator() override {}

    // Not owned: without a transform it points at the polyline being evaluated, which therefore
    // has to outlive this evaluator.
    const ZoGeImpPolyline3d* curve;
    // Filled once, when the evaluator is made, so the matrix is not applied again at each
    // evaluation.
    ZoGeImpPolyline3d transformed;
    ZoGeInterval span;
};

// ---------------------------------------------------------------------------------------
// Construction

ZoGeImpPolyline3d::ZoGeImpPolyline3d() : ZoGeImpSplineEnt3d()
{
    // The rational bit is marked known while its bit in mFlags stays clear, which reads as a
    // definite "not rational".
    mKnownFlags = kRational;
    setEntityType(*this, ZoGe::kPolyline3d, ZoGe::kPolyline2d);
}

// The base takes the points, and the knots follow from the chord lengths. Points (0,0,0), (3,0,0),
// (3,4,0) get the knots 0, 3, 7 and the interval [0, 7], because a curve still without knots
// counts as covering its domain.
ZoGeImpPolyline3d::ZoGeImpPolyline3d(const ZoArray<ZoGePoint3d>& points, int periodic)
    : ZoGeImpSplineEnt3d(points)
{
    // The value 1 alone makes the polyline periodic. Other non-zero values do not, unlike in the
    // base constructor that takes knots.
    mFlags = periodic == 1 ? static_cast<unsigned char>(kPeriodic) : 0;
    mKnownFlags = static_cast<unsigned char>(kRational | (periodic == 1 ? kPeriodic : 0));
    setEntityType(*this, ZoGe::kPolyline3d, ZoGe::kPolyline2d);
    chordLengthKnots();
}

// The knots are expected in ascending order, one per point. Should the counts differ, evaluation
// works with the smaller one.
ZoGeImpPolyline3d::ZoGeImpPolyline3d(const ZoGeKnotVector& knots, const ZoArray<ZoGePoint3d>& points)
    : ZoGeImpSplineEnt3d(knots, points, 0)
{
    mFlags = 0;
    mKnownFlags = kRational;
    setEntityType(*this, ZoGe::kPolyline3d, ZoGe::kPolyline2d);
    // Given knots get the interval over all of them, as every polyline has.
    fitIntervalToDomain();
}

// Starting from the default constructor leaves the knots empty, so set takes the interval over the
// sampled knots.
ZoGeImpPolyline3d::ZoGeImpPolyline3d(const ZoGeImpCurve3d& curve, double approxEps)
    : ZoGeImpPolyline3d()
{
    ZoGeImpInterval range;
    curve.getInterval(range, 0, 0);
    set(curve, range, approxEps);
}

ZoGeImpPolyline3d::ZoGeImpPolyline3d(const ZoGeImpCurve3d& curve, ZoGeImpInterval range,
                                     double approxEps)
    : ZoGeImpPolyline3d()
{
    set(curve, range, approxEps);
}

ZoGeImpPolyline3d::ZoGeImpPolyline3d(const ZoGeImpPolyline3d& src) : ZoGeImpSplineEnt3d(src) {}

ZoGeImpPolyline3d& ZoGeImpPolyline3d::operator=(const ZoGeImpPolyline3d& src)
{
    if (this != &src)
        ZoGeImpSplineEnt3d::operator=(src);
    // Sent on self-assignment too, although nothing was copied then.
    notifyModified();
    return *this;
}

ZoGeImpPolyline3d::~ZoGeImpPolyline3d() {}

ZoGeImpPolyline3d& ZoGeImpPolyline3d::set(const ZoGeImpCurve3d& curve, ZoGeImpInterval range,
                                          double approxEps)
{
    // Has to be asked before the knots change, because the interval is compared with the domain of
    // the old knots. An interval that was narrowed on purpose stays as it is.
    const int keep = spansDomain();
    ZoArray<double> params;
    curve.getSamplePoints(range.lowerBound(), range.upperBound(), approxEps, mControlPoints,
                          params);
    mKnots = params;
    // The old flags describe the old points, so periodic, linear and planar become unknown again
    // and just "not rational" stays known.
    mFlags = 0;
    mKnownFlags = kRational;
    if (keep)
        fitIntervalToDomain();
    notifyModified();
    return *this;
}

// ---------------------------------------------------------------------------------------
// Entity slots

int ZoGeImpPolyline3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    // With the 2d flag the id is compared with the stored one, so an object stored as kPolyline2d
    // does not match kPolyline3d in this test.
    if (flag2d != 0 ? id == type(1) : id == ZoGe::kPolyline3d)
        return 1;
    return ZoGeImpSplineEnt3d::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpPolyline3d::type(int flag2d) const
{
    if (flag2d == 0)
        return ZoGe::kPolyline3d;
    // The sign of the stored type marks a 2d entity, as the base's isKindOf reads it, so the
    // absolute value leaves the plain id.
    return static_cast<ZoGe::EntityId>(std::abs(entityType()));
}

ZoGeImpObject* ZoGeImpPolyline3d::copy() const
{
    return ZOGE_NEW(ZoGeImpPolyline3d)(*this);
}

int ZoGeImpPolyline3d::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    // The points alone: knots, interval and flags may differ.
    return hasEqualPoints(other, tol);
}

// The creating function is looked up by name and kept in a static, so a successful lookup is done
// once. A failed one leaves the pointer null, the answer is null, and the next call tries again.
void* ZoGeImpPolyline3d::getExternalEntity() const
{
    typedef void* (*CreateFn)(const ZoGeImpEntity3d&);
    static CreateFn create = nullptr;
    if (create == nullptr)
        create = reinterpret_cast<CreateFn>(getCompanionProc(kZoGeCreateExternalCurveName));
    return create != nullptr ? create(*this) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Evaluation

int ZoGeImpPolyline3d::segmentAt(double t, ZoGePoint3d& p, ZoGeVector3d& d1,
                                 ZoGeInterval* span) const
{
    d1 = ZoGeVector3d::kIdentity;
    // Points and knots may differ in number when both were given by the caller, and the smaller
    // count keeps the indexes below inside both arrays.
    const int n = numControlPoints() < numKnots() ? numControlPoints() : numKnots();
    if (n < 2) {
        // Without a segment the curve is its first point, standing still.
        p = numControlPoints() > 0 ? mControlPoints[0] : ZoGePoint3d::kOrigin;
        return 0;
    }
    ZoGeImpInterval local(ZoGeImpInterval::kDefaultTol);
    // Without a span from the caller, a local interval is lent to the lookup and forgotten on
    // return.
    ZoGeInterval borrowed = local;
    int i = mKnots.getInterval(1, t, span != nullptr ? *span : borrowed);
    // An index past the last segment is brought back to it. With 3 points the segments are 0 and
    // 1, so index 2 becomes 1.
    if (i > n - 2)
        i = n - 2;
    // Written as a negated comparison so that a NaN width also counts as no width and does not
    // reach the division.
    if (!(mKnots[i + 1] > mKnots[i])) {
        // A span of zero width (a repeated knot at an end): the nearest span that has a
        // width carries the parameter on.
        int found = -1;
        // Searches outward on both sides at once, the lower side first at equal distance. With
        // knots 0, 2, 5, 5 and i = 2, span 1 is chosen, and t = 5 gives the fraction (5 - 2) / 3 =
        // 1, which is vertex 2.
        for (int step = 1; found < 0 && (i - step >= 0 || i + step <= n - 2); ++step) {
            if (i - step >= 0 && mKnots[i - step + 1] > mKnots[i - step])
                found = i - step;
            else if (i + step <= n - 2 && mKnots[i + step + 1] > mKnots[i + step])
                found = i + step;
        }
        // No span has a width, so the parameter cannot move the point: vertex i is the answer and
        // the derivative stays zero.
        if (found < 0) {
            p = mControlPoints[i];
            return 0;
        }
        i = found;
    }
    const double h = 1.0 / (mKnots[i + 1] - mKnots[i]);
    const ZoGeVector3d d = mControlPoints[i + 1] - mControlPoints[i];
    // The parameter itself is not clamped, so a t outside the span runs on along the line of its
    // segment. With knots 2 and 6 and t = 3, h is 0.25 and the point lies a quarter of the way
    // along.
    p = mControlPoints[i] + d * ((t - mKnots[i]) * h);
    // The chord divided by the knot width: with chord-length knots this is a unit vector, up to
    // rounding.
    d1 = d * h;
    return 1;
}

// The first call makes the evaluator and stores it in data, and later calls with the same data
// reuse its span and transformed copy. The requested number of derivatives is ignored, and three
// are set.
void ZoGeImpPolyline3d::evaluate(int, ZoGePointOnCurve3dData& data, int) const
{
    // The cast carries no check, so data must come with an empty evaluator slot or one that a
    // polyline filled.
    SegmentEvaluator* eval = static_cast<SegmentEvaluator*>(data.evalData);
    if (eval == nullptr) {
        std::unique_ptr<SegmentEvaluator> made(ZOGE_NEW(SegmentEvaluator)());
        if (made == nullptr)
            return;
        made->curve = this;
        if (data.transform != nullptr) {
            made->transformed = *this;
            made->transformed.transformBy(*data.transform);
            // This points into the evaluator itself. It stays valid after release, because
            // ownership moves to data while the object stays where it is.
            made->curve = &made->transformed;
        }
        eval = made.release();
        data.evalData = eval;
    }
    ZoGePoint3d p;
    ZoGeVector3d d1;
    // The result can be ignored: without a segment, p and d1 are still set, to a fixed point and a
    // zero derivative.
    eval->curve->segmentAt(data.parameter, p, d1, &eval->span);
    data.setPoint(p);
    data.setDeriv(1, d1);
    data.setDeriv(2, ZoGeVector3d::kIdentity);
    data.setDeriv(3, ZoGeVector3d::kIdentity);
}

// A segment is straight, so entries after the first derivative are zero vectors. With numDerivs at
// zero or below, derivs comes back empty.
ZoGePoint3d ZoGeImpPolyline3d::evalPoint(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const
{
    ZoGePoint3d p;
    ZoGeVector3d d1;
    segmentAt(t, p, d1, nullptr);
    derivs.setLogicalLength(0);
    for (int k = 1; k <= numDerivs; ++k)
        derivs.append(k == 1 ? d1 : ZoGeVector3d::kIdentity);
    return p;
}

int ZoGeImpPolyline3d::degree() const
{
    return 1;
}

// Order 1, not degree + 1: one knot per point, and the domain and span rules of the spline
// base then run over all knots.
int ZoGeImpPolyline3d::order() const
{
    return 1;
}

// The control points serve as fit points, so the answer is yes even for an empty polyline.
int ZoGeImpPolyline3d::hasFitData() const
{
    return 1;
}

// Answers the first vertex whatever the interval is, while the base evaluates at the start of the
// interval.
ZoGePoint3d ZoGeImpPolyline3d::startPoint() const
{
    return numControlPoints() > 0 ? mControlPoints[0] : ZoGePoint3d::kOrigin;
}

ZoGePoint3d ZoGeImpPolyline3d::endPoint() const
{
    const int n = numControlPoints();
    return n > 0 ? mControlPoints[n - 1] : ZoGePoint3d::kOrigin;
}

// ---------------------------------------------------------------------------------------
// Bounding

namespace {

// Every block a polyline answers is grown by this much on all sides.
constexpr double kBlockSwell = 1e-8;

} // namespace

// The flag reads the other way round from the spline base's, where zero asks for the box.
ZoGeImpBoundBlock3d ZoGeImpPolyline3d::boundBlock(int, const ZoGeImpInterval&, int box) const
{
    ZoGeImpBoundBlock3d block;
    const int n = numControlPoints();
    // A segment lies between its end points, so the extremes of the vertices bound the whole
    // curve. With no points and the box asked for, neither branch runs and the default block is
    // just swelled.
    if (box != 0 && n > 0) {
        ZoGePoint3d lo = mControlPoints[0];
        ZoGePoint3d hi = lo;
        for (int i = 1; i < n; ++i) {
            const ZoGePoint3d& p = mControlPoints[i];
            lo.set(std::fmin(lo.x, p.x), std::fmin(lo.y, p.y), std::fmin(lo.z, p.z));
            hi.set(std::fmax(hi.x, p.x), std::fmax(hi.y, p.y), std::fmax(hi.z, p.z));
        }
        block.set(lo, hi);
    } else if (box == 0) {
        block.set(mControlPoints, ZoGeContext::gTol.equalPoint());
    }
    block.swell(kBlockSwell);
    return block;
}

// ---------------------------------------------------------------------------------------
// Knots and points

void ZoGeImpPolyline3d::chordLengthKnots()
{
    // Read before the knots are overwritten, since afterwards the interval could not be compared
    // with the old domain.
    const int keep = spansDomain();
    const int n = numControlPoints();
    mKnots.setLogicalLength(n);
    if (mKnots.length() != n)
        return; // no room: the knots stay as they were
    if (n > 0)
        mKnots[0] = 0.0;
    // A running sum of distances, so coincident neighbours get equal knots. Such spans of zero
    // width are allowed, and segmentAt and splitPieces handle them.
    for (int i = 1; i < n; ++i)
        mKnots[i] = mKnots[i - 1] + mControlPoints[i].distanceTo(mControlPoints[i - 1]);
    if (keep)
        fitIntervalToDomain();
}

// The notifying form of chordLengthKnots. Edits that have more state to settle call the quiet form
// and notify at their end.
int ZoGeImpPolyline3d::setKnots()
{
    chordLengthKnots();
    notifyModified();
    return 1;
}

ZoGePoint3d ZoGeImpPolyline3d::fitPointAt(int i) const
{
    return controlPointAt(i);
}

// The index must lie between 0 and numFitPoints() - 1. The result is 1 in any case and does not
// report on it.
int ZoGeImpPolyline3d::getFitPointAt(int i, ZoGePoint3d& p) const
{
    p = controlPointAt(i);
    return 1;
}

void ZoGeImpPolyline3d::getFitPoints(ZoArray<ZoGePoint3d>& points) const
{
    points = mControlPoints;
}

// Parameters of the other vertices stay valid, but the speed along the adjoining segments no
// longer has to match their length.
ZoGeImpPolyline3d& ZoGeImpPolyline3d::setFitPointAt(int i, const ZoGePoint3d& p)
{
    resetLinFlags();
    setControlPointAt(i, p);
    notifyModified();
    return *this;
}

// Unlike setFitPointAt, this rebuilds the knots, so parameters past the moved point shift. Moving
// the end of (0,0,0), (3,0,0) to (5,0,0) turns the knots 0, 3 into 0, 5.
ZoGeImpPolyline3d& ZoGeImpPolyline3d::setControlPoint(int i, const ZoGePoint3d& p)
{
    mControlPoints[i] = p;
    // A moved point can make or break straightness and flatness, so both become unknown.
    // Periodicity is kept here, whereas adding or deleting a point clears it.
    resetLinFlags();
    chordLengthKnots();
    notifyModified();
    return *this;
}

ZoGeImpPolyline3d& ZoGeImpPolyline3d::addFitPointAt(int i, const ZoGePoint3d& p)
{
    // The count is kept because a failed insertion shows up as a count that did not grow.
    const int n = numControlPoints();
    mControlPoints.insertAt(i, p);
    if (numControlPoints() == n)
        return *this; // no room for the point: nothing changed
    chordLengthKnots();
    mFlags = 0;
    mKnownFlags = kRational;
    notifyModified();
    return *this;
}

ZoGeImpPolyline3d& ZoGeImpPolyline3d::deleteFitPointAt(int i)
{
    // The points must shrink first, since chordLengthKnots takes its length from them. Deleting
    // the last remaining point leaves no knots, and the interval then stays as it was.
    mControlPoints.removeAt(i);
    chordLengthKnots();
    mFlags = 0;
    mKnownFlags = kRational;
    notifyModified();
    return *this;
}

// Compacts the array in place, with last as the index of the latest point kept. For x values 0,
// 0.4, 1, 1.3 and a tolerance of 0.5, 0.4 is dropped, 1 is kept and then replaced by 1.3, which
// leaves 0 and 1.3.
ZoGeImpPolyline3d& ZoGeImpPolyline3d::compressFitData(const ZoGeTol& tol)
{
    const int n = numControlPoints();
    if (n < 2)
        return *this;
    const double eps = tol.equalPoint();
    int last = 0;
    // Distance is measured to the last point kept, not to the direct neighbour, so a chain of tiny
    // steps still leaves a point once it has moved beyond eps. Writing never overtakes reading,
    // because last stays below i.
    for (int i = 1; i <= n - 2; ++i) {
        if (mControlPoints[i].distanceTo(mControlPoints[last]) > eps)
            mControlPoints[++last] = mControlPoints[i];
    }
    // The end point replaces a kept point close to it, so the end of the curve does not move. If
    // all points coincide, just the last one remains.
    if (mControlPoints[n - 1].distanceTo(mControlPoints[last]) <= eps)
        mControlPoints[last] = mControlPoints[n - 1];
    else
        mControlPoints[++last] = mControlPoints[n - 1];
    mControlPoints.setLogicalLength(last + 1);
    // Runs even when no point was dropped, so knots given by the caller are replaced by chord
    // lengths either way.
    chordLengthKnots();
    mFlags = 0;
    mKnownFlags = kRational;
    notifyModified();
    return *this;
}

// ---------------------------------------------------------------------------------------
// Point tests

int ZoGeImpPolyline3d::isOn(const ZoGePoint3d& p, int& segment, double& s, const ZoGeTol& tol) const
{
    // Below this squared length a segment has no direction to measure along.
    const double kTinySquaredLength = 1e-199;
    const double eps = tol.equalPoint();
    const int n = numControlPoints();
    double best = 1e199;
    int found = 0;
    // All segments are examined and the one nearest to p wins. On a tie the lower index stays.
    for (int i = 0; i + 1 < n; ++i) {
        const ZoGePoint3d& a = mControlPoints[i];
        const ZoGePoint3d& b = mControlPoints[i + 1];
        // A quick rejection: a point outside the segment's box grown by eps cannot be within eps
        // of the segment.
        if (p.x < std::fmin(a.x, b.x) - eps || p.x > std::fmax(a.x, b.x) + eps ||
            p.y < std::fmin(a.y, b.y) - eps || p.y > std::fmax(a.y, b.y) + eps ||
            p.z < std::fmin(a.z, b.z) - eps || p.z > std::fmax(a.z, b.z) + eps)
            continue;
        const ZoGeVector3d w = p - a;
        const ZoGeVector3d d = b - a;
        const double dd = d.dotProduct(d);
        const double ww = w.dotProduct(w);
        const double dw = d.dotProduct(w);
        // This equals the squared length of the cross product of d and w, so c / dd is the squared
        // distance from p to the line. For d = (10,0,0) and w = (3,4,0), c is 100 * 25 - 30 * 30 =
        // 1600 and q is 16, a distance of 4.
        const double c = dd * ww - dw * dw;
        // Refuses p when it is too far from the line, when its foot lies beyond b, or when it lies
        // before a and farther than eps from it. A point just past b is left to the next segment,
        // or to the last-vertex test after the loop. Multiplying by dd puts off the division until
        // tiny segments are out.
        if (c > dd * eps * eps || dw > dd || (dw < 0.0 && ww > eps * eps) || dd < kTinySquaredLength)
            continue;
        const double q = c / dd;
        if (found && q >= best)
            continue;
        const double len = std::sqrt(dd);
        // The fraction comes from the distance to a, not from the foot on the line, so for a point
        // slightly off the line it can exceed 1 and is capped. A segment shorter than eps counts
        // as its start point.
        double frac = len >= eps ? std::sqrt(ww) / len : 0.0;
        if (frac > 1.0)
            frac = 1.0;
        segment = i;
        s = frac;
        best = q;
        found = 1;
    }
    if (found)
        return 1;
    // Catches a point just beyond the last vertex, and the polyline that has a single point and
    // thus no segment.
    if (n > 0 && p.isEqualTo(mControlPoints[n - 1], tol)) {
        segment = n >= 2 ? n - 2 : 0;
        s = n >= 2 ? 1.0 : 0.0;
        return 1;
    }
    return 0;
}

double ZoGeImpPolyline3d::paramAt(int segment, double s) const
{
    const int nk = numKnots();
    if (nk == 0)
        return 0.0;
    // With fewer knots than points a segment can lack its end knot, and then the nearest existing
    // knot answers.
    if (segment + 1 >= nk)
        return mKnots[segment < nk ? segment : nk - 1];
    // Weighting both knots gives the exact end knots at s = 0 and s = 1. With knots 3 and 7 and s
    // = 0.25 the result is 4.
    return (1.0 - s) * mKnots[segment] + s * mKnots[segment + 1];
}

int ZoGeImpPolyline3d::isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    int segment = 0;
    double s = 0.0;
    return isOn(p, segment, s, tol);
}

int ZoGeImpPolyline3d::isOn(const ZoGePoint3d& p, double& param, const ZoGeTol& tol) const
{
    int segment = 0;
    double s = 0.0;
    if (!isOn(p, segment, s, tol))
        return 0;
    param = paramAt(segment, s);
    return 1;
}

// Chord-length parameters start at 0, so -1 cannot be one of them. With given knots below 0, isOn
// tells a miss from a real parameter.
double ZoGeImpPolyline3d::paramOf(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    double param = 0.0;
    return isOn(p, param, tol) ? param : -1.0;
}

// Tests against the knots, not the interval, so a parameter outside a narrowed interval still
// counts as on the curve.
int ZoGeImpPolyline3d::isOn(double param, const ZoGeTol& tol) const
{
    const int nk = numKnots();
    if (nk == 0)
        return 0;
    const double eps = tol.equalPoint();
    return mKnots[0] - eps <= param && param <= mKnots[nk - 1] + eps ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Projected closest point

void ZoGeImpPolyline3d::getProjClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                                              ZoGeImpPointOnCurve3d& onThis,
                                              const ZoGeTol& tol) const
{
    onThis.setCurve(*this);
    const int n = numControlPoints() < numKnots() ? numControlPoints() : numKnots();
    if (n == 0) {
        setPoint(onThis, 0.0, ZoGePoint3d::kOrigin);
        return;
    }
    const ZoGeVector3d u = dir.normal(ZoGeContext::gTol);
    const double eps = tol.equalPoint();
    // Distances measured perpendicular to the direction: w from p to vertex i, e its part
    // along u, q its squared part across u.
    auto wAt = [&](int i) { return mControlPoints[i] - p; };
    ZoGeVector3d w0 = wAt(0);
    double e0 = u.dotProduct(w0);
    double q0 = w0.dotProduct(w0) - e0 * e0;
    // Vertex 0 is the first candidate, so a single point needs no pass of the loop. The distances
    // compared are squared.
    ZoGePoint3d bestPoint = mControlPoints[0];
    double bestParam = mKnots[0];
    double bestDist = q0;
    for (int i = 0; i + 1 < n; ++i) {
        const ZoGeVector3d w1 = wAt(i + 1);
        const double e1 = u.dotProduct(w1);
        const double q1 = w1.dotProduct(w1) - e1 * e1;
        // The dot product of the parts of w0 and w1 across u, which makes den the squared length
        // of the segment as seen along u.
        const double m = w0.dotProduct(w1) - e0 * e1;
        const double den = q0 - 2.0 * m + q1;
        // The two factors are the positions of the segment's ends relative to the foot of the
        // perpendicular, so a product of zero or less means the foot lies within the segment. With
        // across-parts (-1,2) and (3,2), q0 = 5, q1 = 13, m = 1 and den = 16, so s = 0.25 and dist
        // = 64 / 16 = 4.
        if ((q1 - m) * (m - q0) <= 0.0) {
            // A segment almost parallel to the direction has hardly any length across it, and
            // dividing by den would be meaningless, so its start point stands for it.
            const int flat = std::fabs(den) < eps;
            const double s = flat ? 0.0 : (q0 - m) / den;
            const double dist = flat ? q0 : (q0 * q1 - m * m) / den;
            if (dist < bestDist) {
                bestPoint = mControlPoints[i] + (mControlPoints[i + 1] - mControlPoints[i]) * s;
                bestParam = (1.0 - s) * mKnots[i] + s * mKnots[i + 1];
                bestDist = dist;
            }
        } else if (q1 < bestDist) {
            // The foot lies off the segment, so one of its ends is nearest. The near end was
            // covered at the start or by the segment before, which leaves the far end to weigh.
            bestPoint = mControlPoints[i + 1];
            bestParam = mKnots[i + 1];
            bestDist = q1;
        }
        w0 = w1;
        e0 = e1;
        q0 = q1;
    }
    setPoint(onThis, bestParam, bestPoint);
}

ZoGePoint3d ZoGeImpPolyline3d::projClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                                                  const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d onThis;
    getProjClosestPointTo(p, dir, onThis, tol);
    return onThis.point();
}

// ---------------------------------------------------------------------------------------
// Constructions

ZoGeImpEntity3d* ZoGeImpPolyline3d::projectCopy(ZoGeImpPolyline3d* copy,
                                                const ZoGeImpPlanarEnt& plane,
                                                const ZoGeVector3d& dir) const
{
    // Ownership is taken at once, so the copy is deleted on every return except the successful
    // one.
    std::unique_ptr<ZoGeImpPolyline3d> held(copy);
    if (held == nullptr)
        return nullptr;
    const ZoGeMatrix3d m =
        ZoGeMatrix3d::projection(ZoBorrowedPlane(plane), dir);
    // A direction within the plane projects nowhere.
    if (!isFinite(m))
        return nullptr;
    held->transformBy(m);
    // Projection changes the segment lengths, so the knots must be rebuilt after the points have
    // moved.
    held->setKnots();
    return held.release();
}

ZoGeImpEntity3d* ZoGeImpPolyline3d::project(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                                            const ZoGeTol&) const
{
    return projectCopy(ZOGE_NEW(ZoGeImpPolyline3d)(*this), plane, dir);
}

int ZoGeImpPolyline3d::splitPieces(double t, ZoGeImpPolyline3d& a, ZoGeImpPolyline3d& b,
                                   int& span, double& fraction) const
{
    const int n = numControlPoints() < numKnots() ? numControlPoints() : numKnots();
    // The pieces keep the parameters their points had, so a split point outside the knots
    // (or not a number) would give them knots out of order: no pieces then.
    if (n < 2 || !(t >= mKnots[0] && t <= mKnots[n - 1]))
        return 0;
    ZoGeImpInterval local(ZoGeImpInterval::kDefaultTol);
    ZoGeInterval spanInterval = local;
    int i = mKnots.getInterval(1, t, spanInterval);
    if (i > n - 2)
        i = n - 2;
    const double width = mKnots[i + 1] - mKnots[i];
    // A span without width splits at its start vertex. When t is the last knot and the last span
    // has a width, the fraction is 1 and the second piece is a segment of zero length.
    fraction = width > 0.0 ? (t - mKnots[i]) / width : 0.0;
    span = i;
    const ZoGePoint3d p = mControlPoints[i] + (mControlPoints[i + 1] - mControlPoints[i]) * fraction;
    setEntityType(a, ZoGe::kPolyline3d, ZoGe::kPolyline2d);
    setEntityType(b, ZoGe::kPolyline3d, ZoGe::kPolyline2d);
    // The split point ends one piece and starts the other, with the same knot in both. Knots 0, 3,
    // 7 split at 5 give span 1, fraction 0.5 and the pieces 0, 3, 5 and 5, 7.
    for (int k = 0; k <= i; ++k) {
        a.mControlPoints.append(mControlPoints[k]);
        a.mKnots.append(mKnots[k]);
    }
    a.mControlPoints.append(p);
    a.mKnots.append(t);
    b.mControlPoints.append(p);
    b.mKnots.append(t);
    for (int k = i + 1; k < n; ++k) {
        b.mControlPoints.append(mControlPoints[k]);
        b.mKnots.append(mKnots[k]);
    }
    // Appends are not checked singly. One that found no room shows here as a short count, and the
    // caller then discards both pieces.
    if (a.numControlPoints() != i + 2 || a.numKnots() != i + 2 ||
        b.numControlPoints() != n - i || b.numKnots() != n - i)
        return 0;
    // The knots were appended directly, so without this step the pieces would keep the interval
    // they were constructed with.
    a.fitIntervalToDomain();
    b.fitIntervalToDomain();
    return 1;
}

void ZoGeImpPolyline3d::getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const
{
    // Cleared first, so that an early return leaves two nulls and not a single piece.
    first = nullptr;
    second = nullptr;
    std::unique_ptr<ZoGeImpPolyline3d> a(ZOGE_NEW(ZoGeImpPolyline3d)());
    if (a == nullptr)
        return;
    std::unique_ptr<ZoGeImpPolyline3d> b(ZOGE_NEW(ZoGeImpPolyline3d)());
    int span = 0;
    double fraction = 0.0;
    if (b == nullptr || !splitPieces(t, *a, *b, span, fraction))
        return;
    // Ownership passes to the caller once both pieces are complete.
    first = a.release();
    second = b.release();
}

int ZoGeImpPolyline3d::intersectSelf(ZoGeCurveIntData& record, const ZoGeVector3d& normal,
                                     double offset, const ZoGeTol& tol) const
{
    // Without an offset the polyline is intersected with itself as an ordinary pair of curves. Any
    // other offset goes to the general curve method.
    if (offset == 0.0)
        return intersectWith(*this, normal, record, tol);
    return ZoGeImpCurve3d::intersectSelf(record, normal, offset, tol);
}
