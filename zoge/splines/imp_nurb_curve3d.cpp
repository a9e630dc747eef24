/*
 * Stores a NURBS curve as a degree, knots and control points already multiplied by their weights,
 * and converts between that form and the one callers see. The constructors that take arrays go
 * through build, which tells the closed form from the open one and leaves the curve empty when the
 * counts fit neither, so canEvaluate has to be asked before such a curve is used. Periodic curves
 * keep their points shifted by one place, which storedIndex and getDefinitionData undo.
 * Transformations drop the stored evaluation data before they notify. Two parameter helpers bring
 * values into the domain and into a span.
 */
#include "zoge/splines/imp_nurb_curve3d.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>

#include "zoge/foundation/context.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/foundation/interval.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/persistence/internal/companion_bridge.h"
#include "zoge/splines/internal/eval_data_nurb_crv.h"

namespace {

// Stored knots get this tolerance whatever the given vector carried, so that knots from different
// callers are compared alike.
const double kKnotTolerance = 1e-9;

} // namespace

// ---------------------------------------------------------------------------------------
// Construction

ZoGeImpNurbCurve3d::ZoGeImpNurbCurve3d(int degree, int rational)
    : ZoGeImpSplineEnt3d(), mDegree(degree), mFitData(nullptr), mEvalMode(0), mSpanCache(nullptr)
{
    mFlags = rational == 1 ? static_cast<unsigned char>(kRational) : 0;
    mKnownFlags = kRational;
    setEntityType(*this, ZoGe::kNurbCurve3d, ZoGe::kNurbCurve2d);
}

// Degree 1 with two points needs 2 + 1 + 1 = 4 knots, which 0 0 1 1 supplies, so a default curve
// can be evaluated at once.
ZoGeImpNurbCurve3d::ZoGeImpNurbCurve3d() : ZoGeImpNurbCurve3d(1, 0)
{
    mKnownFlags = kPeriodic | kRational;
    const double knots[] = {0.0, 0.0, 1.0, 1.0};
    mKnots.set(4, knots, kKnotTolerance);
    mControlPoints.append(ZoGePoint3d(0.0, 0.0, 0.0));
    mControlPoints.append(ZoGePoint3d(1.0, 0.0, 0.0));
    setInterval();
}

namespace {

// Whether both end knots of a vector for degree p are repeated p + 1 times.
int isClampedFor(const ZoGeKnotVector& knots, int p)
{
    // For degree 2 the vector 0 0 0 1 1 1 passes, while 0 0 1 2 3 3 does not, as its end knots
    // occur only twice. The length test keeps a single run of equal knots from being counted as
    // both ends.
    const int n = knots.length();
    return n >= 2 * (p + 1) && knots.multiplicityAt(0) >= p + 1 &&
           knots.multiplicityAt(n - 1) >= p + 1;
}

} // namespace

// The stored arrays from given ones: knots with this class's tolerance, points multiplied
// by their weights when there are weights. 0 when the arrays could not be had.
static int takeDefinition(ZoGeKnotVector& knotsOut, ZoArray<ZoGePoint3d>& pointsOut,
                          ZoArray<double>& weightsOut, const ZoGeKnotVector& knots,
                          const ZoArray<ZoGePoint3d>& points, const ZoArray<double>* weights)
{
    knotsOut = knots;
    knotsOut.setTolerance(kKnotTolerance);
    pointsOut = points;
    if (knotsOut.length() != knots.length() || pointsOut.logicalLength() != points.logicalLength())
        return 0;
    if (weights != nullptr) {
        weightsOut = *weights;
        if (weightsOut.logicalLength() != weights->logicalLength())
            return 0;
        // Stored points are homogeneous: the point (1, 0, 0) with weight 2 is kept as (2, 0, 0).
        // Code that hands a point out must divide by the weight again.
        for (int i = 0; i < pointsOut.logicalLength(); ++i) {
            const double w = weightsOut[i];
            pointsOut[i].set(w * pointsOut[i].x, w * pointsOut[i].y, w * pointsOut[i].z);
        }
    }
    return 1;
}

ZoGeImpNurbCurve3d::ZoGeImpNurbCurve3d(int degree, const ZoGeKnotVector& knots,
                                       const ZoArray<ZoGePoint3d>& controlPoints, int periodic)
    : ZoGeImpNurbCurve3d(degree, 0)
{
    mKnownFlags = kPeriodic | kRational;
    build(knots, controlPoints, nullptr, periodic);
}

ZoGeImpNurbCurve3d::ZoGeImpNurbCurve3d(int degree, const ZoGeKnotVector& knots,
                                       const ZoArray<ZoGePoint3d>& controlPoints,
                                       const ZoArray<double>& weights, int periodic)
    : ZoGeImpNurbCurve3d(degree, 1)
{
    mKnownFlags = kPeriodic | kRational;
    // One weight per point, or the counts fit no form.
    if (weights.logicalLength() != controlPoints.logicalLength())
        return;
    build(knots, controlPoints, &weights, periodic);
}

// Tells the forms apart by their counts alone. As many knots as points is the closed form, taken
// only when periodic is set; degree 3 then needs at least 5 of each. The open form has degree + 1
// more knots than points, so degree 3 needs at least 4 points and 8 knots. As the degree is at
// least 1, no input fits both. Other counts return with nothing stored.
void ZoGeImpNurbCurve3d::build(const ZoGeKnotVector& knots, const ZoArray<ZoGePoint3d>& points,
                               const ZoArray<double>* weights, int periodic)
{
    const int p = mDegree;
    const int nPoints = points.logicalLength();
    const int nKnots = knots.length();
    // A curve needs a degree of at least 1 and one span's worth of points: a periodic one
    // p + 1 points besides its closing copy, an open one p + 1 points in all.
    if (p < 1)
        return;
    if (nPoints == nKnots) {
        if (periodic == 0 || nPoints < p + 2)
            return;
        // A failed take may have filled some of the arrays already, so they are emptied together
        // and no half-built curve remains.
        if (!takeDefinition(mKnots, mControlPoints, mWeights, knots, points, weights)) {
            clearDefinition();
            return;
        }
        mFlags |= kPeriodic;
        setInterval();
        return;
    }
    if (nKnots != nPoints + p + 1 || nPoints < p + 1)
        return;
    if (isClampedFor(knots, p)) {
        if (!takeDefinition(mKnots, mControlPoints, mWeights, knots, points, weights)) {
            clearDefinition();
            return;
        }
        setInterval();
    } else {
        setFromUnclampedLongFormat(p, knots, points, weights);
    }
    // An open definition that should be periodic is stored whole first and converted afterwards.
    // The canEvaluate test skips the conversion when the steps above ended with an empty curve.
    if (periodic != 0 && canEvaluate())
        makePeriodic();
}

// Degree, flags and type code stay as they are; without knots and points, canEvaluate answers 0.
void ZoGeImpNurbCurve3d::clearDefinition()
{
    mKnots.setLogicalLength(0);
    mControlPoints.setLogicalLength(0);
    mWeights.setLogicalLength(0);
    mInterval.set(0.0, 0.0);
}

ZoGeImpNurbCurve3d::ZoGeImpNurbCurve3d(const ZoGeImpNurbCurve3d& src)
    : ZoGeImpSplineEnt3d(src), mDegree(src.mDegree), mWeights(src.mWeights), mFitData(nullptr),
      mEvalMode(0), mSpanCache(nullptr)
{
    // Fit data is never set on a curve yet, so there is none to copy.
}

ZoGeImpNurbCurve3d& ZoGeImpNurbCurve3d::operator=(const ZoGeImpNurbCurve3d& src)
{
    // Self-assignment returns before the evaluation data is freed and the type code reset, and
    // sends no change notice.
    if (this == &src)
        return *this;
    ZoGeImpSplineEnt3d::operator=(src);
    mDegree = src.mDegree;
    mWeights = src.mWeights;
    // The fit data stays: regenerating a curve from its fit data assigns to it.
    mEvalMode = 0;
    freeCurrentStorage();
    // A cubic spline's code becomes the NURBS code of its dimension.
    setEntityType(*this, ZoGe::kNurbCurve3d, ZoGe::kNurbCurve2d);
    notifyModified();
    return *this;
}

ZoGeImpNurbCurve3d::~ZoGeImpNurbCurve3d()
{
    freeCurrentStorage();
}

// Turns an open definition with unrepeated end knots into a clamped one over the same domain. The
// given arrays must not be this curve's own, because clearDefinition empties those before the
// arguments are read. On failure the curve is left empty.
void ZoGeImpNurbCurve3d::setFromUnclampedLongFormat(int p, const ZoGeKnotVector& knots,
                                                    const ZoArray<ZoGePoint3d>& points,
                                                    const ZoArray<double>* weights)
{
    mFlags = weights != nullptr ? static_cast<unsigned char>(kRational) : 0;
    mKnownFlags = kPeriodic | kRational;
    setEntityType(*this, ZoGe::kNurbCurve3d, ZoGe::kNurbCurve2d);
    mDegree = p;
    mEvalMode = 0;
    freeCurrentStorage();
    clearDefinition();
    const int n = knots.length();
    const int nPoints = points.logicalLength();
    // The domain [knot p, knot n - p - 1] must not run backwards.
    if (p < 1 || n != nPoints + p + 1 || nPoints < p + 1 ||
        (weights != nullptr && weights->logicalLength() != nPoints))
        return;
    // Padding on both sides gives the insertions at the domain ends the knots and points
    // their spans reach; the padding is cut away again below.
    const int pad = p + 1;
    // With degree 2, 4 points and knots 0 1 2 3 4 5 6, pad is 3: the padded vector is -1 three
    // times, the seven knots, then 7 three times. That makes 13 knots for 10 points, so the
    // relation knots = points + degree + 1 still holds, and the outer values lie strictly beyond
    // the given ones to keep the order.
    ZoGeKnotVector k(kKnotTolerance);
    const double before = knots[0] - 1.0;
    const double after = knots[n - 1] + 1.0;
    for (int i = 0; i < pad; ++i)
        k.append(before);
    for (int i = 0; i < n; ++i)
        k.append(knots[i]);
    for (int i = 0; i < pad; ++i)
        k.append(after);
    ZoArray<ZoGePoint3d> pts;
    ZoArray<double> ws;
    const ZoGePoint3d zero(0.0, 0.0, 0.0);
    for (int i = 0; i < pad; ++i)
        pts.append(zero);
    for (int i = 0; i < nPoints; ++i) {
        // Points are weighted before any knot is inserted, because insertion works on the stored
        // form, in which points and weights are blended alike.
        const double w = weights != nullptr ? (*weights)[i] : 1.0;
        pts.append(ZoGePoint3d(w * points[i].x, w * points[i].y, w * points[i].z));
    }
    for (int i = 0; i < pad; ++i)
        pts.append(zero);
    // Padding points weigh 1, so that the padding itself brings no zero weight into the curve.
    if (weights != nullptr) {
        for (int i = 0; i < pad; ++i)
            ws.append(1.0);
        for (int i = 0; i < nPoints; ++i)
            ws.append((*weights)[i]);
        for (int i = 0; i < pad; ++i)
            ws.append(1.0);
    }
    // Nothing has been stored yet at this point, so arrays that came out short leave the curve
    // empty.
    if (k.length() != n + 2 * pad || pts.logicalLength() != nPoints + 2 * pad ||
        (weights != nullptr && ws.logicalLength() != nPoints + 2 * pad))
        return;
    mKnots = k;
    mControlPoints = pts;
    mWeights = ws;
    // The domain ends are read from the given knots, whose indices are not moved by the padding or
    // the insertions. In the example above they are 2 and 4.
    const double a = knots[p];
    const double b = knots[n - p - 1];
    const int c0 = mKnots.length();
    insertKnot(a, p);
    const int c1 = mKnots.length();
    insertKnot(b, p);
    const int c2 = mKnots.length();
    // The number of knots really added is measured rather than assumed. If both insertions add 2
    // in the example, front and back are 4 and the vector has 17 knots; cutting front + 1 = 5 from
    // either side leaves 2 2 2 3 4 4 4, which is clamped and fits 4 points.
    const int front = c1 - c0 + p;
    const int back = c2 - c1 + p;
    const int nk = mKnots.length();
    const int np = mControlPoints.logicalLength();
    if (nk - (front + 1) - (back + 1) != nPoints + p + 1 || np - (front + 1) - (back + 1) != nPoints) {
        clearDefinition(); // an insertion found no room
        return;
    }
    // The back is cut before the front, since cutting the front first would shift the indices
    // computed for the back.
    mKnots.removeSubVector(nk - back - 1, nk - 1);
    mKnots.removeSubVector(0, front);
    mControlPoints.removeRange(np - back - 1, np - 1);
    mControlPoints.removeRange(0, front);
    if (weights != nullptr) {
        mWeights.removeRange(np - back - 1, np - 1);
        mWeights.removeRange(0, front);
    }
    freeCurrentStorage();
    setNaturalInterval();
}

// ---------------------------------------------------------------------------------------
// Identity

int ZoGeImpNurbCurve3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (flag2d != 0 ? id == type(1) : id == ZoGe::kNurbCurve3d)
        return 1;
    return ZoGeImpSplineEnt3d::isKindOf(id, flag2d);
}

// With flag2d 0 the answer is fixed, so isKindOf can confirm the class before a cast, as isEqualTo
// does. Otherwise the stored code is returned without its sign, so a cubic spline reports its own
// code.
ZoGe::EntityId ZoGeImpNurbCurve3d::type(int flag2d) const
{
    if (flag2d == 0)
        return ZoGe::kNurbCurve3d;
    return static_cast<ZoGe::EntityId>(std::abs(entityType()));
}

ZoGeImpObject* ZoGeImpNurbCurve3d::copy() const
{
    return ZOGE_NEW(ZoGeImpNurbCurve3d)(*this);
}

int ZoGeImpNurbCurve3d::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    if (!ZoGeImpSplineEnt3d::isEqualTo(other, tol) || !other.isKindOf(ZoGe::kNurbCurve3d, 0))
        return 0;
    const ZoGeImpNurbCurve3d& o = static_cast<const ZoGeImpNurbCurve3d&>(other);
    if (o.mDegree != mDegree || o.mWeights.logicalLength() != mWeights.logicalLength())
        return 0;
    // The comparison is written as a negated "within tolerance", so a weight that is not a number
    // makes the curves unequal.
    for (int i = 0; i < mWeights.logicalLength(); ++i)
        if (!(std::fabs(mWeights[i] - o.mWeights[i]) <= tol.equalPoint()))
            return 0;
    return 1;
}

void* ZoGeImpNurbCurve3d::getExternalEntity() const
{
    typedef void* (*CreateFn)(const ZoGeImpEntity3d&);
    static CreateFn create = nullptr;
    // The function found is kept for later calls on any curve. A failed lookup is not remembered,
    // so the next call tries again, and this one returns null.
    if (create == nullptr)
        create = reinterpret_cast<CreateFn>(getCompanionProc(kZoGeCreateExternalCurveName));
    return create != nullptr ? create(*this) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Transformations

ZoGeImpEntity3d& ZoGeImpNurbCurve3d::transformBy(const ZoGeMatrix3d& m)
{
    const int rational = isRational();
    for (int i = 0; i < mControlPoints.logicalLength(); ++i) {
        ZoGePoint3d& q = mControlPoints[i];
        // The matrix must act on the true point, or its translation would be applied without the
        // weight. Stored (2, 0, 0) with weight 2 is the point (1, 0, 0); moved by 3 in x it
        // becomes (4, 0, 0) and is stored as (8, 0, 0). Weights must not be zero here.
        if (rational) {
            const double w = mWeights[i];
            q.set(q.x / w, q.y / w, q.z / w);
            q.transformBy(m);
            q.set(w * q.x, w * q.y, w * q.z);
        } else {
            q.transformBy(m);
        }
    }
    // Evaluation data made from the old points has to go before listeners are told, as one of them
    // may evaluate the curve at once.
    freeCurrentStorage();
    notifyTransformed(m);
    return *this;
}

ZoGeImpEntity3d& ZoGeImpNurbCurve3d::translateBy(const ZoGeVector3d& v)
{
    const int rational = isRational();
    // Adding the weighted vector to a weighted point gives the same result as dividing, moving and
    // multiplying again: 2 + 2 * 3 = 8 for weight 2 and a move of 3.
    for (int i = 0; i < mControlPoints.logicalLength(); ++i)
        mControlPoints[i] += rational ? mWeights[i] * v : v;
    freeCurrentStorage();
    notifyTransformed(ZoGeMatrix3d::translation(v));
    return *this;
}

ZoGeImpEntity3d* ZoGeImpNurbCurve3d::project(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                                             const ZoGeTol&) const
{
    return projectedCopy(plane, dir);
}

// ---------------------------------------------------------------------------------------
// Representation

int ZoGeImpNurbCurve3d::degree() const
{
    return mDegree;
}

int ZoGeImpNurbCurve3d::order() const
{
    return mDegree + 1;
}

ZoGePoint3d ZoGeImpNurbCurve3d::endPoint() const
{
    return evalPoint(endParam());
}

int ZoGeImpNurbCurve3d::hasFitData() const
{
    return mFitData != nullptr ? 1 : 0;
}

int ZoGeImpNurbCurve3d::canEvaluate() const
{
    return mKnots.length() > 0 && mControlPoints.logicalLength() > 0 && mDegree >= 1 ? 1 : 0;
}

// The closed form is stored one place ahead of the public order, whose first and last points are
// the same. With 5 stored points, public indices 0 1 2 3 4 read stored ones 3 0 1 2 3. The index
// is not range-checked.
int ZoGeImpNurbCurve3d::storedIndex(int publicIndex) const
{
    if ((mFlags & kPeriodic) == 0)
        return publicIndex;
    const int n = mControlPoints.logicalLength();
    if (publicIndex == 0 || publicIndex == n - 1)
        return n - 2;
    return publicIndex - 1;
}

// Returns the true point: the weight taken out again comes from the same stored index as the
// point.
ZoGePoint3d ZoGeImpNurbCurve3d::controlPointAt(int i) const
{
    const int stored = storedIndex(i);
    const ZoGePoint3d& q = mControlPoints[stored];
    if (!isRational())
        return q;
    const double w = mWeights[stored];
    return ZoGePoint3d(q.x / w, q.y / w, q.z / w);
}

double ZoGeImpNurbCurve3d::weightAt(int i) const
{
    // A non-rational curve has no weights: each of its points weighs 1.
    if (mWeights.logicalLength() == 0)
        return 1.0;
    return mWeights[storedIndex(i)];
}

ZoGeImpSplineEnt3d& ZoGeImpNurbCurve3d::setControlPointAt(int i, ZoGePoint3d p)
{
    return setControlPoint(i, p);
}

int ZoGeImpNurbCurve3d::setKnots()
{
    notifyModified();
    return 1;
}

// Stored evaluation data belongs to the mode it was made for, so a change resets it; setting the
// same mode again keeps it.
ZoGeImpNurbCurve3d& ZoGeImpNurbCurve3d::setEvalMode(int mode)
{
    if (mode != mEvalMode)
        resetCurrentStorage();
    mEvalMode = mode;
    return *this;
}

void ZoGeImpNurbCurve3d::getDefinitionData(int& degree, int& rational, int& periodic,
                                           ZoGeKnotVector& knots,
                                           ZoArray<ZoGePoint3d>& controlPoints,
                                           ZoArray<double>& weights) const
{
    degree = mDegree;
    rational = isRational();
    periodic = (mFlags & kPeriodic) != 0 ? 1 : 0;
    knots = mKnots;
    controlPoints = mControlPoints;
    weights = mWeights;
    // The count is taken before anything is inserted, because both the source index n - 2 and the
    // final length depend on it.
    const int n = controlPoints.logicalLength();
    if (periodic && n >= 2 && knots.length() > 0) {
        // Rebuilds the open form from the closed one: one more copy of the first knot and degree
        // more of the last. A degree 3 curve with 5 points and 5 knots comes out with 5 + 1 + 3 =
        // 9 knots, which is 5 + 3 + 1.
        knots.insert(knots[0]);
        const double last = knots[knots.length() - 1];
        for (int i = 0; i < mDegree; ++i)
            knots.append(last);
        // Putting stored point n - 2 in front and cutting back to n gives the order storedIndex
        // describes; for n = 5 that is 3 0 1 2 3. The weights get the same treatment, so they stay
        // paired with their points.
        controlPoints.insertAt(0, controlPoints[n - 2]);
        controlPoints.setLogicalLength(n);
        if (rational && weights.logicalLength() == n) {
            weights.insertAt(0, weights[n - 2]);
            weights.setLogicalLength(n);
        }
    }
    // Only the caller's copies are divided by the weights; the stored points stay weighted.
    if (rational) {
        for (int i = 0; i < controlPoints.logicalLength() && i < weights.logicalLength(); ++i) {
            const double w = weights[i];
            ZoGePoint3d& q = controlPoints[i];
            q.set(q.x / w, q.y / w, q.z / w);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Parameters

double ZoGeImpNurbCurve3d::bringParamToBounds(double t) const
{
    // Parameters within this share of a domain end still count as inside.
    const double kEndSlack = 1.1102230246251565e-15;
    // Periods taken one at a time before the reduction divides instead.
    const int kStepwisePeriods = 4;
    double period = 0.0;
    if ((mFlags & kPeriodic) == 0 || !isPeriodic(period, 0))
        return t;
    // Values that are not finite, or a period that is not positive, cannot be reduced and come
    // back unchanged.
    if (!(period > 0.0) || !std::isfinite(period) || !std::isfinite(t))
        return t;
    const double s = startDomain();
    const double e = endDomain();
    // The slack is relative to the size of the end value, so at an end of exactly 0 it vanishes.
    const double hi = e + std::fabs(e) * kEndSlack;
    const double lo = s - std::fabs(s) * kEndSlack;
    // Stepping is capped because a far parameter would take many rounds, and one too large for the
    // period to change it would never end. On the domain [0, 1] with period 1, 3.25 becomes 0.25
    // in three steps, while 10.5 is at 6.5 after four and is left to the division.
    for (int i = 0; i < kStepwisePeriods && t > hi; ++i)
        t -= period;
    if (t > hi) {
        // Whole periods at once; a remainder of 0 is the end itself, as stepping leaves it.
        const double r = std::fmod(t - s, period);
        t = r > 0.0 ? s + r : s + period;
    }
    for (int i = 0; i < kStepwisePeriods && t < lo; ++i)
        t += period;
    if (t < lo) {
        // The remainder takes the sign of its first argument, so a negative one is raised by a
        // period. On [0, 1], -10.25 is stepped to -6.25, leaves -0.25 and ends at 0.75.
        double r = std::fmod(t - s, period);
        if (r < 0.0)
            r += period;
        t = s + r;
    }
    return t;
}

double ZoGeImpNurbCurve3d::intervalParam(double t) const
{
    // How far inside the domain a parameter at or beyond an end looks for its span.
    const double kEndInset = 1e-8;
    const double s = startDomain();
    const double e = endDomain();
    // The inset is at most half the domain, so on a very short domain it cannot pass the other
    // end.
    double d = (e - s) / 2.0;
    if (d > kEndInset)
        d = kEndInset;
    if (t < s) {
        // At large values the inset can vanish in rounding: 1e9 + 1e-8 is 1e9 again in double
        // precision. The middle of the first span that is not empty is used then, and s itself if
        // no knot lies beyond it.
        if (s + d != s)
            return s + d;
        for (int i = 0; i < mKnots.length(); ++i)
            if (mKnots[i] != s && mKnots[i] > s)
                return (s + mKnots[i]) / 2.0;
        return s;
    }
    // The upper end is moved inwards but the lower end is not, because a span holds its first knot
    // and not its last. On [0, 1], 1 becomes 1 - 1e-8 while 0 is returned as it is.
    if (t >= e) {
        if (e - d != e)
            return e - d;
        for (int i = mKnots.length() - 1; i >= 0; --i)
            if (mKnots[i] != e && mKnots[i] < e)
                return (e + mKnots[i]) / 2.0;
        return e;
    }
    return t;
}

ZoGeImpCurve3d& ZoGeImpNurbCurve3d::setInterval(const ZoGeImpInterval& range, int notify)
{
    // A closed curve cut to a part of its domain is no longer closed, so it is converted first.
    // The conversion comes before the assignment, so that the given range is the one that remains.
    if ((mFlags & kPeriodic) != 0 &&
        !(range.isEqualAtLower(startDomain()) && range.isEqualAtUpper(endDomain())))
        makeNonPeriodic();
    mInterval = range;
    if (notify != 0)
        notifySetInterval();
    return *this;
}

// ---------------------------------------------------------------------------------------
// Debug record

namespace {

// Writes the bytes of a value lowest first, so the 32-bit integer 1 becomes 01 00 00 00 on any
// host. T must be a plain type that may be copied byte by byte.
template <class T>
void putLittleEndian(std::FILE* f, T value)
{
    unsigned char bytes[sizeof(T)];
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    // Byte order of the host: the record is little-endian whatever the host.
    const unsigned one = 1;
    unsigned char first;
    std::memcpy(&first, &one, 1);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = first == 1 ? raw[i] : raw[sizeof(T) - 1 - i];
    std::fwrite(bytes, 1, sizeof(T), f);
}

} // namespace

// Appends one record, so repeated calls on a path line up their records in the same file. Knots
// and points go out as stored, with points still multiplied by their weights and closed curves
// still in their shifted order. The period is present only after a periodic flag of 1, and a
// weight follows each point only when the rational flag is 1. A plain degree 1 curve with 4 knots
// and 2 points takes 100 bytes.
void ZoGeImpNurbCurve3d::record(const char* path) const
{
    if (path == nullptr || path[0] == '\0')
        return;
    std::FILE* f = std::fopen(path, "ab");
    if (f == nullptr)
        return;
    // Closes the file on every way out from here on, including an exception from one of the calls
    // below.
    const auto close = zoOnScopeExit([f]() { std::fclose(f); });
    double period = 0.0;
    const int periodic = isPeriodic(period, 0) ? 1 : 0;
    putLittleEndian<std::int32_t>(f, mDegree);
    putLittleEndian<std::int32_t>(f, periodic);
    if (periodic)
        putLittleEndian<double>(f, period);
    putLittleEndian<std::int32_t>(f, mKnots.length());
    for (int i = 0; i < mKnots.length(); ++i)
        putLittleEndian<double>(f, mKnots[i]);
    const int rational = isRational();
    putLittleEndian<std::int32_t>(f, rational);
    putLittleEndian<std::int32_t>(f, mControlPoints.logicalLength());
    for (int i = 0; i < mControlPoints.logicalLength(); ++i) {
        const ZoGePoint3d& q = mControlPoints[i];
        putLittleEndian<double>(f, q.x);
        putLittleEndian<double>(f, q.y);
        putLittleEndian<double>(f, q.z);
        // The weight that belongs to this stored point.
        if (rational)
            putLittleEndian<double>(f, i < mWeights.logicalLength() ? mWeights[i] : 1.0);
    }
}
