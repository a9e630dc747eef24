/*
 * Holds what curves built from knots and control points share: the parameter interval, the domain,
 * cached shape properties, edits and sampling. The domain is derived from the knots through
 * order() and the periodic flag, while the interval is stored separately. Code that changes knots
 * asks spansDomain before and calls fitIntervalToDomain after, so a full interval stays full. Two
 * flag bytes work as a pair: mKnownFlags says whether a property has been settled, mFlags holds
 * the answer. Evaluation, degree and sometimes order come from the derived class through virtual
 * calls.
 */
#include "zoge/splines/imp_spline_ent3d.h"

#include <algorithm>
#include <memory>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/line3d.h"
#include "zoge/analytic/plane.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_position3d.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/planar/zoge_util.h"
#include "zoge/splines/internal/borrowed_wrappers.h"

namespace {

// The tolerance that a spline constructed without knots gives its empty knot vector.
const double kKnotTolerance = 1e-9;

} // namespace

// The interval starts as [0, 0]. Without knots spansDomain still answers yes, so the first knots a
// derived class makes can replace it.
ZoGeImpSplineEnt3d::ZoGeImpSplineEnt3d()
    : mKnots(kKnotTolerance), mFlags(0), mKnownFlags(0),
      mInterval(0.0, 0.0, ZoGeImpInterval::kDefaultTol)
{
    setEntityType(*this, ZoGe::kSplineEnt3d, ZoGe::kSplineEnt2d);
}

// The knots stay empty here, and the derived class has to supply them.
ZoGeImpSplineEnt3d::ZoGeImpSplineEnt3d(const ZoArray<ZoGePoint3d>& controlPoints)
    : ZoGeImpSplineEnt3d()
{
    mControlPoints = controlPoints;
}

// Periodicity is known from the start, whichever way it was given. The interval is not fitted to
// the knots here: order() is virtual and does not reach the derived class during this constructor,
// so the derived one has to do it.
ZoGeImpSplineEnt3d::ZoGeImpSplineEnt3d(const ZoGeKnotVector& knots,
                                       const ZoArray<ZoGePoint3d>& controlPoints, int periodic)
    : mKnots(knots), mControlPoints(controlPoints),
      mFlags(periodic != 0 ? static_cast<unsigned char>(kPeriodic) : 0),
      mKnownFlags(kPeriodic), mInterval(ZoGeImpInterval::kDefaultTol)
{
    setEntityType(*this, ZoGe::kSplineEnt3d, ZoGe::kSplineEnt2d);
}

ZoGeImpSplineEnt3d::ZoGeImpSplineEnt3d(const ZoGeImpSplineEnt3d& src)
    : ZoGeImpCurve3d(src), mKnots(src.mKnots), mControlPoints(src.mControlPoints),
      mFlags(src.mFlags), mKnownFlags(src.mKnownFlags), mInterval(src.mInterval)
{
}

// Sends no notification. A derived assignment that needs one sends it itself, as the polyline's
// does.
ZoGeImpSplineEnt3d& ZoGeImpSplineEnt3d::operator=(const ZoGeImpSplineEnt3d& src)
{
    if (this == &src)
        return *this;
    ZoGeImpCurve3d::operator=(src);
    mKnots = src.mKnots;
    mControlPoints = src.mControlPoints;
    mFlags = src.mFlags;
    mKnownFlags = src.mKnownFlags;
    mInterval = src.mInterval;
    return *this;
}

ZoGeImpSplineEnt3d::~ZoGeImpSplineEnt3d() {}

int ZoGeImpSplineEnt3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    // A negative stored type marks a 2d entity. Asked with the 2d flag, such an object matches
    // kSplineEnt2d and not kSplineEnt3d at this level, and other ids go on to the curve base.
    if (flag2d != 0 && entityType() < 0) {
        if (id == ZoGe::kSplineEnt2d)
            return 1;
    } else if (id == ZoGe::kSplineEnt3d) {
        return 1;
    }
    return ZoGeImpCurve3d::isKindOf(id, flag2d);
}

int ZoGeImpSplineEnt3d::hasEqualPoints(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    // Comparing type(1) keeps different kinds of spline apart, and the isKindOf test is what makes
    // the cast below valid.
    if (other.type(1) != type(1) || !other.isKindOf(ZoGe::kSplineEnt3d, 0))
        return 0;
    const ZoGeImpSplineEnt3d& s = static_cast<const ZoGeImpSplineEnt3d&>(other);
    const int n = numControlPoints();
    if (s.numControlPoints() != n)
        return 0;
    // Points are compared in order, so the same shape run through backwards is not equal.
    for (int i = 0; i < n; ++i)
        if (!mControlPoints[i].isEqualTo(s.mControlPoints[i], tol))
            return 0;
    return 1;
}

int ZoGeImpSplineEnt3d::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    // The order matters: hasEqualPoints has established that other is a spline before it is cast
    // to reach its knots.
    return hasEqualPoints(other, tol) &&
           mKnots.isEqualTo(static_cast<const ZoGeImpSplineEnt3d&>(other).mKnots);
}

ZoGeImpEntity3d& ZoGeImpSplineEnt3d::transformBy(const ZoGeMatrix3d& m)
{
    // The points alone move. Knots and interval keep their values, so a parameter still names the
    // same place on the moved curve.
    for (int i = 0; i < mControlPoints.logicalLength(); ++i)
        mControlPoints[i].transformBy(m);
    notifyTransformed(m);
    return *this;
}

ZoGeImpEntity3d& ZoGeImpSplineEnt3d::translateBy(const ZoGeVector3d& v)
{
    for (int i = 0; i < mControlPoints.logicalLength(); ++i)
        mControlPoints[i] += v;
    notifyTransformed(ZoGeMatrix3d::translation(v));
    return *this;
}

// ---------------------------------------------------------------------------------------
// Interval and domain

void ZoGeImpSplineEnt3d::getInterval(ZoGeImpInterval& range, ZoGePoint3d& start,
                                     ZoGePoint3d& end) const
{
    start = startPoint();
    end = endPoint();
    getInterval(range, 0, 0);
}

void ZoGeImpSplineEnt3d::getInterval(ZoGeImpInterval& range, int lowerFlag, int upperFlag) const
{
    // A zero flag keeps the stored bound, and a non-zero one puts the end of the domain there. For
    // a domain [0, 7] and the interval [1, 2], the flags 1, 0 give [0, 2].
    range = mInterval;
    if (lowerFlag != 0)
        range.setLower(startDomain());
    if (upperFlag != 0)
        range.setUpper(endDomain());
}

ZoGeImpCurve3d& ZoGeImpSplineEnt3d::setInterval()
{
    return setInterval(ZoGeImpInterval(startDomain(), endDomain(), ZoGeImpInterval::kDefaultTol), 1);
}

ZoGeImpCurve3d& ZoGeImpSplineEnt3d::setNaturalInterval()
{
    return setInterval();
}

ZoGeImpCurve3d& ZoGeImpSplineEnt3d::setInterval(const ZoGeImpInterval& range, int notify)
{
    double period = 0.0;
    // The domain is compared while the periodic bit is still set, because startDomain and
    // endDomain read that bit and may answer other knots once it is cleared. The period itself is
    // not used.
    if (isPeriodic(period, 0) &&
        !(range.isEqualAtLower(startDomain()) && range.isEqualAtUpper(endDomain()))) {
        // Only the whole domain keeps the curve periodic.
        mFlags &= static_cast<unsigned char>(~kPeriodic);
        mKnownFlags |= kPeriodic;
        // Sent even when notify is zero, since losing periodicity changes the curve and not just
        // its interval.
        notifyModified();
    }
    mInterval = range;
    if (notify != 0)
        notifySetInterval();
    return *this;
}

int ZoGeImpSplineEnt3d::spansDomain() const
{
    // Without knots there is no domain to differ from, and a yes lets the first knots define the
    // interval.
    if (mKnots.length() == 0)
        return 1;
    return mInterval == ZoGeImpInterval(startDomain(), endDomain(), ZoGeImpInterval::kDefaultTol);
}

void ZoGeImpSplineEnt3d::fitIntervalToDomain()
{
    // Sends no notification, which is left to the calling edit. Without knots the interval keeps
    // its value.
    if (mKnots.length() > 0)
        mInterval.set(startDomain(), endDomain());
}

double ZoGeImpSplineEnt3d::startParam() const
{
    return mInterval.lowerBound();
}

double ZoGeImpSplineEnt3d::endParam() const
{
    return mInterval.upperBound();
}

ZoGePoint3d ZoGeImpSplineEnt3d::startPoint() const
{
    // The ends follow the interval, so narrowing it moves them, unless a derived class answers
    // differently.
    return evalPoint(startParam());
}

ZoGePoint3d ZoGeImpSplineEnt3d::endPoint() const
{
    return evalPoint(endParam());
}

// The knot that bounds the domain on one side; a spline with fewer knots than its order
// (or none) has no such knot and answers the nearest one it has (0 without knots), rather
// than read outside the knots.
double ZoGeImpSplineEnt3d::domainKnot(int index) const
{
    const int n = mKnots.length();
    if (n == 0)
        return 0.0;
    // For order 4 and only 3 knots, startDomain asks for index 3 and gets knot 2, while endDomain
    // asks for index -1 and gets knot 0.
    if (index < 0)
        index = 0;
    if (index > n - 1)
        index = n - 1;
    return mKnots[index];
}

double ZoGeImpSplineEnt3d::startDomain() const
{
    // A non-periodic spline of order k is defined from knot k - 1 to knot n - k, and a periodic
    // one uses all its knots. For order 4 and the knots 0, 0, 0, 0, 1, 2, 2, 2, 2 these are the
    // indexes 3 and 5, so the domain is [0, 2]. For order 1 they are the first and last knot.
    const int k = order();
    if ((mFlags & kPeriodic) == 0 && k > 0)
        return domainKnot(k - 1);
    return domainKnot(0);
}

double ZoGeImpSplineEnt3d::endDomain() const
{
    const int k = order();
    const int n = mKnots.length();
    if ((mFlags & kPeriodic) == 0 && k > 0)
        return domainKnot(n - k);
    return domainKnot(n - 1);
}

int ZoGeImpSplineEnt3d::order() const
{
    return degree() + 1;
}

int ZoGeImpSplineEnt3d::isPeriodic(double& period, int) const
{
    if ((mFlags & kPeriodic) == 0)
        return 0;
    // The period is the length of the current interval. It is left unwritten when the curve is not
    // periodic.
    period = endParam() - startParam();
    return 1;
}

int ZoGeImpSplineEnt3d::continuityAtKnot(int i, const ZoGeTol& tol) const
{
    const int k = order();
    // The count of repeated knots depends on the vector's own tolerance, so that is changed for
    // this call although the method is const, and the guard puts it back on every way out. The
    // same spline must not be used from another thread meanwhile.
    ZoGeKnotVector& knots = const_cast<ZoGeKnotVector&>(mKnots);
    const double saved = knots.tolerance();
    const auto restore = zoOnScopeExit([&knots, saved]() { knots.setTolerance(saved); });
    // For order 4 and a point tolerance of 1e-6 the knot tolerance becomes 2.5e-7.
    knots.setTolerance(tol.equalPoint() / k);
    // A knot that occurs once in a cubic, order 4, gives 4 - 1 - 1 = 2 continuous derivatives, and
    // each repetition takes one away.
    return k - 1 - knots.multiplicityAt(i);
}

// ---------------------------------------------------------------------------------------
// Shape queries

int ZoGeImpSplineEnt3d::isClosed(const ZoGeTol& tol) const
{
    // Compares the ends of the interval first. What follows is a second chance through the control
    // points.
    if (startPoint().isEqualTo(endPoint(), tol))
        return 1;
    if (mKnots.length() == 0 || numControlPoints() == 0)
        return 0;
    // A narrowed interval ends somewhere inside the curve, where the first and last control points
    // say nothing about its ends.
    if (mInterval != ZoGeImpInterval(startDomain(), endDomain(), ZoGeImpInterval::kDefaultTol))
        return 0;
    const int k = order();
    // A spline reaches its first control point when the first knot is repeated as often as the
    // order. Without that, comparing control points would prove nothing.
    if (mKnots.multiplicityAt(0) < k)
        return 0;
    if ((mFlags & kPeriodic) == 0 && mKnots.multiplicityAt(mKnots.length() - 1) < k)
        return 0;
    return controlPointAt(0).isEqualTo(controlPointAt(numControlPoints() - 1), tol);
}

namespace {

// The control points as the curve defines them (a rational spline answers its Cartesian
// points, not the weighted ones it stores); 0 when there was no room for them.
int gatherControlPoints(const ZoGeImpSplineEnt3d& s, ZoArray<ZoGePoint3d>& out)
{
    const int n = s.numControlPoints();
    out.setLogicalLength(n);
    if (out.logicalLength() != n)
        return 0;
    for (int i = 0; i < n; ++i)
        out[i] = s.controlPointAt(i);
    return 1;
}

} // namespace

// Shares one caching scheme between the line and the plane test. The target travels as void*, so
// it must be of the very type that the given fit function casts it to.
int ZoGeImpSplineEnt3d::cachedFit(unsigned char bit, int (*fit)(const ZoArray<ZoGePoint3d>&, void*, double),
                                  void* target, double tol) const
{
    // A known "no" answers at once; a "yes" fits again, since the caller wants the fit.
    if ((mKnownFlags & bit) != 0 && (mFlags & bit) == 0)
        return 0;
    ZoArray<ZoGePoint3d> points;
    // Running out of room is not recorded as an answer, so the next call tries again.
    if (!gatherControlPoints(*this, points))
        return 0;
    const int yes = fit(points, target, tol);
    // The known bit and the answer are written together, because a known bit beside an outdated
    // answer would mislead the next call.
    mKnownFlags |= bit;
    if (yes)
        mFlags |= bit;
    else
        mFlags &= static_cast<unsigned char>(~bit);
    return yes;
}

namespace {

int fitLine(const ZoArray<ZoGePoint3d>& points, void* line, double tol)
{
    // The void* has lost its type, so this cast is right only because isLinear passes a
    // ZoGeImpLinearEnt3d. The plane version depends on isPlanar in the same way.
    ZoBorrowedLine3d wrapper(*static_cast<ZoGeImpLinearEnt3d*>(line));
    return ZoGeUtil::getLineDefinedBy(points, wrapper, tol);
}

int fitPlane(const ZoArray<ZoGePoint3d>& points, void* plane, double tol)
{
    ZoBorrowedPlane wrapper(*static_cast<ZoGeImpPlanarEnt*>(plane));
    return ZoGeUtil::getPlaneDefinedBy(points, wrapper, tol);
}

} // namespace

int ZoGeImpSplineEnt3d::isLinear(ZoGeImpLinearEnt3d& line, const ZoGeTol& tol) const
{
    return cachedFit(kLinear, fitLine, &line, tol.equalPoint());
}

int ZoGeImpSplineEnt3d::isPlanar(ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const
{
    return cachedFit(kPlanar, fitPlane, &plane, tol.equalPoint());
}

// On a yes, entity holds what the curve amounts to, a position or a copy of the curve, and the
// caller owns it. On a no it is null.
int ZoGeImpSplineEnt3d::isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol& tol) const
{
    // A width below this share of the knot range counts as a single parameter.
    const double kPointWidthRatio = 1e-4;
    entity = nullptr;
    // Knots are indexed further down, so a spline without knots or points is answered here, with a
    // copy of itself.
    if (mKnots.length() == 0 || numControlPoints() == 0) {
        entity = static_cast<ZoGeImpEntity3d*>(copy());
        return entity != nullptr ? 1 : 0;
    }
    ZoGeImpPointOnCurve3d poc(*this);
    const double lower = mInterval.lowerBound();
    const double upper = mInterval.upperBound();
    const ZoGePoint3d p0 = poc.point(lower);
    const ZoGePoint3d p1 = poc.point(upper);
    const double knotRange = mKnots[mKnots.length() - 1] - mKnots[0];
    std::unique_ptr<ZoGeImpEntity3d> made;
    // Coinciding ends are not enough, since a closed curve has them too, so the interval must also
    // be very narrow. With knots from 0 to 100 its width has to be below 0.01.
    if (knotRange * kPointWidthRatio > upper - lower && p0.isEqualTo(p1, tol)) {
        made.reset(ZOGE_NEW(ZoGeImpPosition3d)(p0));
        if (made != nullptr)
            setEntityType(*made, ZoGe::kPosition3d, ZoGe::kPosition2d);
    }
    for (int i = 0; i < mKnots.length(); ++i) {
        // A single knot where the curve stands still is enough. The copy then replaces a position
        // made above, and the search ends.
        if (poc.deriv(1, mKnots[i]).isZeroLength(tol)) {
            made.reset();
            made.reset(static_cast<ZoGeImpEntity3d*>(copy()));
            break;
        }
    }
    entity = made.release();
    return entity != nullptr ? 1 : 0;
}

int ZoGeImpSplineEnt3d::isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol) const
{
    ZoGeImpEntity3d* entity = nullptr;
    const int degenerate = isDegenerate(entity, tol);
    // The entity was needed for its type alone and is freed here. When the curve is not
    // degenerate, id keeps the caller's value.
    if (degenerate && entity != nullptr) {
        id = entity->type(1);
        delete entity;
    }
    return degenerate;
}

ZoGeImpBoundBlock3d ZoGeImpSplineEnt3d::boundBlock(int dim, const ZoGeImpInterval& range,
                                                   int oriented) const
{
    const double kBoxSwell = 1e-8;
    ZoGeImpBoundBlock3d block = ZoGeImpCurve3d::boundBlock(dim, range, oriented);
    const int n = numControlPoints();
    // An oriented block has no sides along the axes to cut, and without points there is nothing to
    // cut it with.
    if (oriented || n == 0)
        return block;
    // The curve lies in the hull of its control points, so their box cuts the fitted one.
    ZoGePoint3d lo = controlPointAt(0);
    ZoGePoint3d hi = lo;
    for (int i = 1; i < n; ++i) {
        const ZoGePoint3d p = controlPointAt(i);
        for (unsigned k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    // Growing comes before cutting, so the final box does not reach past the control points on any
    // side. A block from -0.2 to 1.3 along x, with points between 0 and 1, ends as 0 to 1.
    block.swell(kBoxSwell);
    ZoGePoint3d min, max;
    block.getMinMaxPoints(min, max);
    for (unsigned k = 0; k < 3; ++k) {
        min[k] = std::max(min[k], lo[k]);
        max[k] = std::min(max[k], hi[k]);
    }
    return block.set(min, max);
}

// ---------------------------------------------------------------------------------------
// Edits

ZoGeImpCurve3d& ZoGeImpSplineEnt3d::reverseParam()
{
    const int n = mKnots.length();
    if (n > 0) {
        // The knot mirror maps parameter t to first + last - t; the interval follows it so
        // that it keeps covering the same stretch of the curve.
        const double sum = mKnots[0] + mKnots[n - 1];
        // The bounds change places under the mirror. With knots from 2 to 10 the sum is 12, and
        // the interval [3, 5] becomes [7, 9].
        const ZoGeImpInterval old = mInterval;
        // Clears both bounds first, so an end that was open stays open on the opposite side after
        // the swap.
        mInterval.set();
        mInterval.setTolerance(old.tolerance());
        if (old.isBoundedAbove())
            mInterval.setLower(sum - old.upperBound());
        if (old.isBoundedBelow())
            mInterval.setUpper(sum - old.lowerBound());
        mKnots.reverse();
    }
    // Reversed together with the knots, because mirroring one without the other would give a
    // different curve.
    mControlPoints.reverse();
    notifyModified();
    return *this;
}

ZoGePoint3d ZoGeImpSplineEnt3d::controlPointAt(int i) const
{
    return mControlPoints[i];
}

ZoGeImpSplineEnt3d& ZoGeImpSplineEnt3d::setControlPointAt(int i, ZoGePoint3d p)
{
    mControlPoints[i] = p;
    // Without this, cachedFit would go on answering an old "no" for points that have since become
    // straight or flat.
    resetLinFlags();
    notifyModified();
    return *this;
}

ZoGeImpSplineEnt3d& ZoGeImpSplineEnt3d::setKnotAt(int i, double value)
{
    // Asked before the write, since a changed end knot moves the domain. On a polyline with the
    // interval [0, 7], raising the last knot from 7 to 9 gives [0, 9], while an interval [1, 2]
    // stays.
    const int keep = spansDomain();
    mKnots[i] = value;
    if (keep)
        fitIntervalToDomain();
    notifyModified();
    return *this;
}

ZoGeImpSplineEnt3d& ZoGeImpSplineEnt3d::makePeriodic()
{
    // Sets the flag and leaves knots and interval alone. From here on the domain runs from the
    // first knot to the last.
    mFlags |= kPeriodic;
    mKnownFlags |= kPeriodic;
    notifyModified();
    return *this;
}

ZoGeImpSplineEnt3d& ZoGeImpSplineEnt3d::makeNonPeriodic()
{
    mFlags &= static_cast<unsigned char>(~kPeriodic);
    // The bit stays known: "not periodic" is a settled answer, not a missing one.
    mKnownFlags |= kPeriodic;
    notifyModified();
    return *this;
}

void ZoGeImpSplineEnt3d::resetLinFlags()
{
    // Clearing the known bits is enough, because cachedFit ignores the matching answers in mFlags
    // while a property is unknown.
    mKnownFlags &= static_cast<unsigned char>(~(kLinear | kPlanar));
}

namespace {

// Element i of out becomes element i of in at z = 0; nothing when out cannot hold them.
template <class In, class Out>
void liftToXY(const ZoArray<In>& in, ZoArray<Out>& out)
{
    const int n = in.logicalLength();
    out.setLogicalLength(n);
    if (out.logicalLength() != n) {
        // Emptied, so that the caller does not take a partly sized array for a converted one.
        out.setLogicalLength(0);
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = Out(in[i].x, in[i].y, 0.0);
}

} // namespace

void ZoGeImpSplineEnt3d::convertPntArr(const ZoArray<ZoGePoint2d>& in, ZoArray<ZoGePoint3d>& out)
{
    liftToXY(in, out);
}

void ZoGeImpSplineEnt3d::convertVecArr(const ZoArray<ZoGeVector2d>& in, ZoArray<ZoGeVector3d>& out)
{
    liftToXY(in, out);
}

// ---------------------------------------------------------------------------------------
// Sampling

void ZoGeImpSplineEnt3d::getSamplePoints(double from, double to, double approx,
                                         ZoGeImpPointOnCurve3d& poc, ZoArray<ZoGePoint3d>& points,
                                         ZoArray<double>& params, ZoArray<ZoGeVector3d>* d1,
                                         ZoArray<ZoGeVector3d>* d2) const
{
    // At degree 1 the vertices describe the curve exactly, so the approximation value plays no
    // part below. Other degrees use the general curve sampling.
    if (degree() != 1) {
        ZoGeImpCurve3d::getSamplePoints(from, to, approx, poc, points, params, d1, d2);
        return;
    }
    // Vertices whose knot lies strictly between from and to, then the point at to; each
    // sample with its parameter and, when asked, its derivatives.
    poc.setCurve(*this);
    points.setLogicalLength(0);
    params.setLogicalLength(0);
    if (d1 != nullptr)
        d1->setLogicalLength(0);
    if (d2 != nullptr)
        d2->setLogicalLength(0);
    // Adds to all requested arrays in one step, so equal indexes belong to the same sample. It
    // takes derivatives from poc, which must be bound to this curve by then.
    auto add = [&](const ZoGePoint3d& p, double t) {
        points.append(p);
        params.append(t);
        if (d1 != nullptr)
            d1->append(poc.deriv(1, t));
        if (d2 != nullptr)
            d2->append(poc.deriv(2, t));
    };
    add(poc.point(from), from);
    if (points.logicalLength() == 0)
        return; // no room even for the first sample
    const int nk = mKnots.length();
    const int offset = (nk - numControlPoints()) / 2;
    int i = 0;
    // The point at from is already in, so knots up to and including it are passed over. A polyline
    // with the knots 0, 3, 7 sampled from 1 to 7 gives the parameters 1, 3 and 7.
    while (i < nk && !(mKnots[i] > from))
        ++i;
    const ZoGeTol& gt = ZoGeContext::gTol;
    for (int j = i + offset; i < nk && j < numControlPoints() && mKnots[i] < to; ++i, ++j) {
        if (j < 0)
            continue;
        const ZoGePoint3d& v = mControlPoints[j];
        // A vertex that coincides with the previous sample is left out, so a repeated vertex does
        // not give a repeated sample.
        if (!v.isEqualTo(points[points.logicalLength() - 1], gt))
            add(v, mKnots[i]);
    }
    // When to is not greater than from, the sample at from remains the only one. When the end
    // coincides with the last sample, the parameters stop short of to.
    if (to > from) {
        const ZoGePoint3d last = poc.point(to);
        if (!last.isEqualTo(points[points.logicalLength() - 1], gt))
            add(last, to);
    }
}
