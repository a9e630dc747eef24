/*
 * Lines, rays and segments share one representation here: a point, a direction that keeps its
 * length, and an interval of parameters, with parameter t standing for point + t * direction.
 * Parameters therefore count direction lengths, not distance, and evaluation runs past the
 * interval without clamping. The kind code kept by the base tells the three apart, and a negative
 * code marks a 2d entity, so code that changes which bounds exist has to keep interval and code in
 * step. Closest-point queries go through closestParamTo, which clamps to the interval, whereas
 * paramOf works on the unbounded carrier. Queries between two lines solve for the carriers first
 * and turn to the bounds afterwards.
 */
#include "zoge/analytic/imp_linear_ent3d.h"

#include <cmath>

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/internal/eval_data_line.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/point_on_curve3d_data.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_position3d.h"
#include "zoge/foundation/internal/tol_rule.h"
#include "zoge/foundation/link.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/persistence/internal/companion_bridge.h"
#include "zoge/foundation/internal/inert_imp.h"
#include "zoge/foundation/internal/scope_guard.h"

// ---------------------------------------------------------------------------------------
// Construction

ZoGeImpLinearEnt3d::ZoGeImpLinearEnt3d()
    : mPoint(0.0, 0.0, 0.0), mDirection(1.0, 0.0, 0.0), mInterval(ZoGeImpInterval::kDefaultTol)
{
    setEntity3d(nullptr, ZoGe::kLine3d);
}

// An upper bound alone is placed at 0 here, while resetInterval, used by the other constructors,
// places it at 1.
ZoGeImpLinearEnt3d::ZoGeImpLinearEnt3d(int boundedBelow, int boundedAbove)
    : mPoint(0.0, 0.0, 0.0), mDirection(1.0, 0.0, 0.0), mInterval(ZoGeImpInterval::kDefaultTol)
{
    if (boundedBelow && boundedAbove)
        mInterval.set(0.0, 1.0);
    else if (boundedBelow)
        mInterval.set(1, 0.0);
    else if (boundedAbove)
        mInterval.set(0, 0.0);
    setEntity3d(nullptr, kindCode(boundedBelow, boundedAbove));
}

// The vector is stored without normalising, so parameter 1 is point + vector whatever its length.
ZoGeImpLinearEnt3d::ZoGeImpLinearEnt3d(const ZoGePoint3d& point, const ZoGeVector3d& vector,
                                       int boundedBelow, int boundedAbove)
    : mPoint(point), mDirection(vector), mInterval(ZoGeImpInterval::kDefaultTol)
{
    resetInterval(boundedBelow, boundedAbove);
    setEntity3d(nullptr, kindCode(boundedBelow, boundedAbove));
}

// Parameter 0 falls on p1 and parameter 1 on p2. Coincident points give a zero direction, which
// isDegenerate reports.
ZoGeImpLinearEnt3d::ZoGeImpLinearEnt3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                                       int boundedBelow, int boundedAbove)
    : mPoint(p1), mDirection(p2 - p1), mInterval(ZoGeImpInterval::kDefaultTol)
{
    resetInterval(boundedBelow, boundedAbove);
    setEntity3d(nullptr, kindCode(boundedBelow, boundedAbove));
}

ZoGeImpLinearEnt3d::ZoGeImpLinearEnt3d(const ZoGeImpLinearEnt3d& other)
    : ZoGeImpCurve3d(other), mPoint(other.mPoint), mDirection(other.mDirection),
      mInterval(other.mInterval)
{
}

ZoGeImpLinearEnt3d::~ZoGeImpLinearEnt3d() {}

// A single bound makes a ray, whichever end it is on.
ZoGe::EntityId ZoGeImpLinearEnt3d::kindCode(int boundedBelow, int boundedAbove)
{
    if (boundedBelow && boundedAbove)
        return ZoGe::kLineSeg3d;
    if (boundedBelow || boundedAbove)
        return ZoGe::kRay3d;
    return ZoGe::kLine3d;
}

// Unbounded, then the lower bound 0 and the upper bound 1 as asked (so upper only gives
// (-inf, 1]).
void ZoGeImpLinearEnt3d::resetInterval(int boundedBelow, int boundedAbove)
{
    // Clearing first keeps a bound of the previous interval from surviving when it is not asked
    // for.
    mInterval.set();
    if (boundedBelow)
        mInterval.setLower(0.0);
    if (boundedAbove)
        mInterval.setUpper(1.0);
}

void ZoGeImpLinearEnt3d::storeKindCode(ZoGe::EntityId code3d, ZoGe::EntityId code2d)
{
    // type(1) drops the sign, so both codes of the wanted kind are compared. If either matches,
    // nothing is written, and a 2d line set again as a line stays 2d.
    const ZoGe::EntityId current = type(1);
    if (current == code3d || current == code2d)
        return;
    setEntity3d(entity3d(0), code3d);
}

ZoGeImpLinearEnt3d& ZoGeImpLinearEnt3d::operator=(const ZoGeImpLinearEnt3d& other)
{
    // Assigning an entity to itself also skips the notification, since nothing changes.
    if (this == &other)
        return *this;
    ZoGeImpCurve3d::operator=(other);
    mPoint = other.mPoint;
    mDirection = other.mDirection;
    mInterval = other.mInterval;
    notifyModified();
    return *this;
}

ZoGeImpLinearEnt3d& ZoGeImpLinearEnt3d::set(const ZoGePoint3d& point, const ZoGeVector3d& vector,
                                            int boundedBelow, int boundedAbove)
{
    mPoint = point;
    mDirection = vector;
    resetInterval(boundedBelow, boundedAbove);
    const ZoGe::EntityId code3d = kindCode(boundedBelow, boundedAbove);
    // The subtraction relies on the enumeration placing each 2d line kind directly before its 3d
    // counterpart. notifyModified follows once point, direction, interval and code agree.
    storeKindCode(code3d, static_cast<ZoGe::EntityId>(code3d - 1));
    notifyModified();
    return *this;
}

ZoGeImpLinearEnt3d& ZoGeImpLinearEnt3d::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                                            int boundedBelow, int boundedAbove)
{
    return set(p1, p2 - p1, boundedBelow, boundedAbove);
}

// ---------------------------------------------------------------------------------------
// Type

int ZoGeImpLinearEnt3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    // With the flag set, an entity matches its exact kind and the linear family of its own
    // dimension only: a 2d line is a kLinearEnt2d but not a kLinearEnt3d. Callers rely on this
    // before casting.
    if (flag2d == 0) {
        if (id == ZoGe::kLinearEnt3d)
            return 1;
    } else {
        if (id == type(1))
            return 1;
        if (entityType() >= 0 ? id == ZoGe::kLinearEnt3d : id == ZoGe::kLinearEnt2d)
            return 1;
    }
    return ZoGeImpCurve3d::isKindOf(id, flag2d);
}

// Without the flag only the family is reported. With it the sign that marks 2d is removed, since
// the enumeration has separate codes for 2d and 3d kinds.
ZoGe::EntityId ZoGeImpLinearEnt3d::type(int flag2d) const
{
    if (flag2d == 0)
        return ZoGe::kLinearEnt3d;
    const int code = entityType();
    return static_cast<ZoGe::EntityId>(code < 0 ? -code : code);
}

ZoGeImpObject* ZoGeImpLinearEnt3d::copy() const
{
    return ZOGE_NEW(ZoGeImpLinearEnt3d)(*this);
}

// ---------------------------------------------------------------------------------------
// Queries

ZoGeVector3d ZoGeImpLinearEnt3d::direction() const
{
    // The unit vector is formed on each call because the stored length sets the scale of the
    // parameter and must not be lost.
    return mDirection.normal(ZoGeContext::gTol);
}

// The bound is read without a test, so the result is an end only for an entity bounded below;
// endPoint needs an upper bound in the same way.
ZoGePoint3d ZoGeImpLinearEnt3d::startPoint() const
{
    return evalPoint(mInterval.lowerBound());
}

ZoGePoint3d ZoGeImpLinearEnt3d::endPoint() const
{
    return evalPoint(mInterval.upperBound());
}

ZoGePoint3d ZoGeImpLinearEnt3d::midPoint() const
{
    return evalPoint((mInterval.lowerBound() + mInterval.upperBound()) * 0.5);
}

// t is a fraction of the interval, not a parameter. On [2, 6], t = 0.25 gives 0.75 * 2 + 0.25 * 6
// = 3, and the point at parameter 3 is returned.
ZoGePoint3d ZoGeImpLinearEnt3d::baryComb(double t) const
{
    return evalPoint((1.0 - t) * mInterval.lowerBound() + t * mInterval.upperBound());
}

int ZoGeImpLinearEnt3d::isParallelTo(const ZoGeImpLinearEnt3d& other, const ZoGeTol& tol) const
{
    return mDirection.isParallelTo(other.mDirection, tol);
}

int ZoGeImpLinearEnt3d::isPerpendicularTo(const ZoGeImpLinearEnt3d& other,
                                          const ZoGeTol& tol) const
{
    return mDirection.isPerpendicularTo(other.mDirection, tol);
}

int ZoGeImpLinearEnt3d::isParallelTo(const ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const
{
    // A line runs along a plane when it is perpendicular to the plane's normal, hence the opposite
    // test here and in the overload below.
    return mDirection.isPerpendicularTo(plane.normal(), tol);
}

int ZoGeImpLinearEnt3d::isPerpendicularTo(const ZoGeImpPlanarEnt& plane,
                                          const ZoGeTol& tol) const
{
    return mDirection.isParallelTo(plane.normal(), tol);
}

int ZoGeImpLinearEnt3d::isColinearTo(const ZoGeImpLinearEnt3d& other, const ZoGeTol& tol) const
{
    // The unbounded copy lets the other's point lie beyond this entity's ends, so two separate
    // segments of one line are colinear.
    ZoGeImpLinearEnt3d line(mPoint, mDirection, 0, 0);
    return line.ZoGeImpCurve3d::isOn(other.mPoint, tol) && isParallelTo(other, tol);
}

namespace {

// The point of the plane through origin with unit normal n nearest to a line along it, and
// the line's point it is nearest to: the plane's closest point to such a line, formed alike.
ZoGePoint3d footAlong(const ZoGeImpLinearEnt3d& line, const ZoGePoint3d& origin,
                      const ZoGeVector3d& n, ZoGePoint3d& onThis)
{
    // Removes the signed height of q over the plane, which is correct only for a unit n. With the
    // origin as base and n = +z, (1, 2, 3) goes to (1, 2, 0).
    auto foot = [&](const ZoGePoint3d& q) { return q - (q - origin).dotProduct(n) * n; };
    ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
    line.getInterval(iv, 0, 0);
    // A line running along the plane is equally far from it everywhere, so its own point serves as
    // well as any other.
    if (iv.isUnBounded()) {
        onThis = line.pointOnLine();
        return foot(onThis);
    }
    // The nearer end, the lower one on a tie.
    ZoGePoint3d answer = ZoGePoint3d::kOrigin;
    int haveCandidate = 0;
    double best = 0.0;
    const int bounds[2] = {iv.isBoundedBelow(), iv.isBoundedAbove()};
    for (int i = 0; i < 2; ++i) {
        if (!bounds[i])
            continue;
        const ZoGePoint3d e = i == 0 ? line.startPoint() : line.endPoint();
        const ZoGePoint3d c = foot(e);
        const double dist = c.distanceTo(e);
        if (!haveCandidate || dist < best) {
            answer = c;
            onThis = e;
            best = dist;
            haveCandidate = 1;
        }
    }
    return answer;
}

} // namespace

int ZoGeImpLinearEnt3d::isOn(const ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const
{
    // A line along the plane (the common case of coplanar curves) has no crossing: its
    // nearest point is the foot of its point or of its nearer end, which is all the plane's
    // closest point would find, without a copy of the plane and its normal formed each time.
    const ZoGeVector3d n = plane.normal();
    // The global tolerance only chooses between the two ways of finding the nearest points; the
    // caller's tolerance gives the verdict in both.
    if (direction().isPerpendicularTo(n, ZoGeContext::gTol)) {
        ZoGePoint3d onThis;
        const ZoGePoint3d onPlane = footAlong(*this, plane.pointOnPlane(), n, onThis);
        return onPlane.isEqualTo(onThis, tol) && mDirection.isPerpendicularTo(n, tol);
    }
    // The question is about the infinite plane, and the argument is const, so a copy has its
    // bounds removed.
    ZoGeImpPlanarEnt unbounded(plane);
    unbounded.unbound();
    ZoGePoint3d onThis;
    const ZoGePoint3d onPlane = unbounded.closestPointTo(*this, onThis, ZoGeContext::gTol);
    return onPlane.isEqualTo(onThis, tol) && mDirection.isPerpendicularTo(plane.normal(), tol);
}

void ZoGeImpLinearEnt3d::getPerpPlane(const ZoGePoint3d& q, ZoGeImpPlanarEnt& plane) const
{
    plane.set(q, mDirection);
}

// This needs both bounds, since the midpoint is taken from the two ends.
void ZoGeImpLinearEnt3d::getBisector(ZoGeImpPlanarEnt& plane) const
{
    plane.set(midPoint(), mDirection);
}

int ZoGeImpLinearEnt3d::intersectWithPlane(const ZoGeImpPlanarEnt& plane, ZoGePoint3d& x,
                                           const ZoGeTol& tol) const
{
    return plane.intersectWith(*this, x, tol);
}

void ZoGeImpLinearEnt3d::getLine(ZoGeImpLinearEnt3d& line) const
{
    // Point and direction are copied as they are, so a parameter on this entity names the same
    // point on the line.
    line.mPoint = mPoint;
    line.mDirection = mDirection;
    line.mInterval.set();
    line.storeKindCode(ZoGe::kLine3d, ZoGe::kLine2d);
    line.notifyModified();
}

// ---------------------------------------------------------------------------------------
// Evaluation

ZoGePoint3d ZoGeImpLinearEnt3d::evalPoint(double t) const
{
    return mPoint + t * mDirection;
}

// The derivatives start at index 0 with the first one; the point itself is the return value. A
// negative n is treated as 0, and the second and higher derivatives are zero.
ZoGePoint3d ZoGeImpLinearEnt3d::evalPoint(double t, int n, ZoArray<ZoGeVector3d>& derivs) const
{
    if (n < 0)
        n = 0;
    derivs.setLogicalLength(n);
    // The array may not have grown (storage exhausted): write only what it holds.
    const int held = derivs.logicalLength();
    for (int i = 0; i < held; ++i)
        derivs[i] = i == 0 ? mDirection : ZoGeVector3d::kIdentity;
    return evalPoint(t);
}

void ZoGeImpLinearEnt3d::evaluate(int, ZoGePointOnCurve3dData& data, int) const
{
    // The line, with any transform applied, is copied into evalData on the first call and reused
    // afterwards. A later change to this line or to the transform is not seen until evalData is
    // cleared.
    ZoGeEvalDataLine* eval = static_cast<ZoGeEvalDataLine*>(data.evalData);
    if (eval == nullptr) {
        eval = ZOGE_NEW(ZoGeEvalDataLine)();
        // If the allocation fails, the point and derivatives in data are left as they were.
        if (eval == nullptr)
            return;
        eval->mLine = *this;
        if (data.transform != nullptr)
            eval->mLine.transformBy(*data.transform);
        data.evalData = eval;
    }
    const ZoGeImpLinearEnt3d& line = eval->mLine;
    data.setPoint(line.mPoint + data.parameter * line.mDirection);
    data.setDeriv(1, line.mDirection);
    data.setDeriv(2, ZoGeVector3d::kIdentity);
    data.setDeriv(3, ZoGeVector3d::kIdentity);
}

ZoGeEvalDataLine::~ZoGeEvalDataLine() {}

// ---------------------------------------------------------------------------------------
// Parameters and closest points

double ZoGeImpLinearEnt3d::paramOf(const ZoGePoint3d& q, const ZoGeTol&) const
{
    const double dd = mDirection.dotProduct(mDirection);
    // A degenerate entity has only the parameter 0 to offer, as the closest-point routine.
    if (dd == 0.0)
        return 0.0;
    // The dot product is divided by the squared length because the parameter counts direction
    // lengths. For the point (0, 0, 0), direction (2, 0, 0) and q = (3, 5, 0), it is 6 / 4 = 1.5,
    // with no clamping.
    return (q - mPoint).dotProduct(mDirection) / dd;
}

double ZoGeImpLinearEnt3d::closestParamTo(const ZoGePoint3d& q, ZoGePoint3d& foot,
                                          const ZoGeTol& tol) const
{
    // A direction of zero length within tol is treated as a point at parameter 0, where paramOf
    // guards only against an exact zero. The bounds are applied afterwards, so even that 0 is
    // moved into the interval.
    double t = 0.0;
    if (!mDirection.isZeroLength(tol))
        t = (q - mPoint).dotProduct(mDirection) / mDirection.dotProduct(mDirection);
    if (mInterval.isBoundedBelow() && t < mInterval.lowerBound())
        t = mInterval.lowerBound();
    if (mInterval.isBoundedAbove() && t > mInterval.upperBound())
        t = mInterval.upperBound();
    // The foot is computed from the clamped parameter, so the two agree. If the projection falls
    // at 1.5 on the segment [0, 1], both describe the end at 1.
    foot = mPoint + t * mDirection;
    return t;
}

ZoGePoint3d ZoGeImpLinearEnt3d::closestPointTo(const ZoGePoint3d& q, const ZoGeTol& tol) const
{
    ZoGePoint3d foot;
    closestParamTo(q, foot, tol);
    return foot;
}

void ZoGeImpLinearEnt3d::getClosestPointTo(const ZoGePoint3d& q,
                                           ZoGeImpPointOnCurve3d& pointOnCurve,
                                           const ZoGeTol& tol) const
{
    ZoGePoint3d foot;
    const double t = closestParamTo(q, foot, tol);
    // The curve is attached before the parameter and point are stored, as these mean something
    // only on that curve.
    pointOnCurve.setCurve(*this);
    setPoint(pointOnCurve, t, foot);
}

ZoGePoint3d ZoGeImpLinearEnt3d::closestPointTo(const ZoGeImpSurface& surface,
                                               ZoGePoint3d& onSurface,
                                               const ZoGeTol& tol) const
{
    return ZoGeImpCurve3d::closestPointTo(surface, onSurface, tol);
}

int ZoGeImpLinearEnt3d::isOn(const ZoGePoint3d& q, const ZoGeTol& tol) const
{
    // The closest point respects the interval, so a point on the carrier but beyond an end fails
    // unless it is within tol of that end.
    return q.isEqualTo(closestPointTo(q, tol), tol);
}

int ZoGeImpLinearEnt3d::isOn(const ZoGePoint3d& q, double& t, const ZoGeTol& tol) const
{
    if (!isOn(q, tol))
        return 0;
    // t is written only when q is on the entity, and it is not clamped: a point just past the end
    // of [0, 1] but within tolerance can give 1.005.
    t = paramOf(q, ZoGeContext::gTol);
    return 1;
}

int ZoGeImpLinearEnt3d::isOn(double t, const ZoGeTol& tol) const
{
    const int below = mInterval.isBoundedBelow();
    const int above = mInterval.isBoundedAbove();
    if ((!below || t >= mInterval.lowerBound()) && (!above || t <= mInterval.upperBound()))
        return 1;
    // Just outside a bound in parameter, but possibly within the point tolerance of the end
    // in model space.
    const ZoGePoint3d x = mPoint + t * mDirection;
    ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
    ZoGePoint3d start;
    ZoGePoint3d end;
    // start and end are filled only for bounds that exist, so each is used only where its flag is
    // set.
    getInterval(iv, start, end);
    if (below && x.isEqualTo(start, tol))
        return 1;
    if (!above)
        return 0;
    return x.isEqualTo(end, tol);
}

int ZoGeImpLinearEnt3d::isWithinBounds(const ZoGePoint3d& q, const ZoGeTol& tol) const
{
    // Only the extent along the line is tested, not the distance from it, so q must already lie on
    // the carrier. intersectNonParallel meets this by passing a point computed on one of the
    // lines.
    if (mInterval.isUnBounded())
        return 1;
    const double t = paramOf(q, tol);
    if (mInterval.isBoundedBelow() && t < mInterval.lowerBound()) {
        if (!zoPointsEqual(q, evalPoint(mInterval.lowerBound()), tol))
            return 0;
    }
    // The negated comparison sends a NaN parameter to the point test as well.
    if (mInterval.isBoundedAbove() && !(t <= mInterval.upperBound())) {
        if (!zoPointsEqual(q, evalPoint(mInterval.upperBound()), tol))
            return 0;
    }
    return 1;
}

int ZoGeImpLinearEnt3d::getNormalPoint(const ZoGePoint3d& q, ZoGeImpPointOnCurve3d& pointOnCurve,
                                       const ZoGeTol& tol) const
{
    ZoGePoint3d foot;
    const double t = closestParamTo(q, foot, tol);
    const ZoGeVector3d w = q - foot;
    // A foot clamped to an end is not a normal point. For the segment from (0, 0) to (1, 0) and q
    // = (2, 1), the foot is (1, 0) and w = (1, 1), which is not perpendicular, so 0 is returned
    // and pointOnCurve stays untouched. A zero w means q is on the entity and needs no angle.
    if (!w.isZeroLength(tol) && !w.isPerpendicularTo(mDirection, tol))
        return 0;
    pointOnCurve.setCurve(*this);
    setPoint(pointOnCurve, t, foot);
    return 1;
}

void ZoGeImpLinearEnt3d::getProjClosestPointTo(const ZoGePoint3d& q, const ZoGeVector3d& dir,
                                               ZoGeImpPointOnCurve3d& pointOnCurve,
                                               const ZoGeTol& tol) const
{
    // Projecting along dir becomes a line problem: the closest point to the unbounded line through
    // q along dir. The matching point on that line is not returned.
    ZoGeImpLinearEnt3d localLine(q, dir, 0, 0);
    ZoGeImpPointOnCurve3d localPoint(localLine);
    getClosestPointTo(localLine, pointOnCurve, localPoint, tol);
}

// ---------------------------------------------------------------------------------------
// Intervals

void ZoGeImpLinearEnt3d::getInterval(ZoGeImpInterval& range, ZoGePoint3d& start,
                                     ZoGePoint3d& end) const
{
    // start and end keep the caller's values on an unbounded side, so the returned range must be
    // consulted before they are used.
    range = mInterval;
    if (mInterval.isBoundedBelow())
        start = evalPoint(mInterval.lowerBound());
    if (mInterval.isBoundedAbove())
        end = evalPoint(mInterval.upperBound());
}

void ZoGeImpLinearEnt3d::getInterval(ZoGeImpInterval& range, int dropLower, int dropUpper) const
{
    // A dropped bound is opened and the other one kept if it exists: [0, 1] with dropUpper becomes
    // the interval from 0 upwards.
    if (!dropLower && !dropUpper) {
        range = mInterval;
    } else if (!dropLower) {
        if (mInterval.isBoundedBelow())
            range.set(1, mInterval.lowerBound());
        else
            range.set();
    } else if (!dropUpper) {
        if (mInterval.isBoundedAbove())
            range.set(0, mInterval.upperBound());
        else
            range.set();
    } else {
        range.set();
    }
}

ZoGeImpCurve3d& ZoGeImpLinearEnt3d::setInterval(const ZoGeImpInterval& range, int notify)
{
    mInterval = range;
    if (notify)
        notifySetInterval();
    return *this;
}

ZoGeImpCurve3d& ZoGeImpLinearEnt3d::setInterval()
{
    // The existing bounds stay bounds but move to their default places, the same ones the flag
    // constructor uses. An unbounded line keeps its interval.
    const int below = mInterval.isBoundedBelow();
    const int above = mInterval.isBoundedAbove();
    if (below && above)
        mInterval.set(0.0, 1.0);
    else if (below)
        mInterval.set(1, 0.0);
    else if (above)
        mInterval.set(0, 0.0);
    notifySetInterval();
    return *this;
}

ZoGeImpCurve3d& ZoGeImpLinearEnt3d::reverseParam()
{
    const int below = mInterval.isBoundedBelow();
    const int above = mInterval.isBoundedAbove();
    // The bounds are read before the interval is rewritten, and a value read from an open side is
    // not used.
    const double lo = mInterval.lowerBound();
    const double hi = mInterval.upperBound();
    // A segment keeps its interval and moves its point so that the ends trade places. On [0, 1]
    // with point 0 and direction (2, 0, 0), the point becomes (2, 0, 0) and the direction (-2, 0,
    // 0), so parameter 0 is the old end. For rays and lines the point stays and t becomes -t.
    if (below && above)
        mPoint = mPoint + (lo + hi) * mDirection;
    else if (below)
        mInterval.set(0, -lo);
    else if (above)
        mInterval.set(1, -hi);
    mDirection = -mDirection;
    notifyModified();
    return *this;
}

// ---------------------------------------------------------------------------------------
// Measures and shape

int ZoGeImpLinearEnt3d::isClosed(const ZoGeTol&) const
{
    return 0;
}

int ZoGeImpLinearEnt3d::isPeriodic(double&, int) const
{
    return 0;
}

int ZoGeImpLinearEnt3d::isPlanar(ZoGeImpPlanarEnt& plane, const ZoGeTol&) const
{
    // Infinitely many planes contain a line; a normal perpendicular to the direction picks one of
    // them.
    plane.set(mPoint, mDirection.perpVector());
    return 1;
}

int ZoGeImpLinearEnt3d::isLinear(ZoGeImpLinearEnt3d& line, const ZoGeTol&) const
{
    getLine(line);
    return 1;
}

double ZoGeImpLinearEnt3d::length(double from, double to, double) const
{
    // from and to may come in either order and may lie outside the interval; the distance is not
    // signed.
    return evalPoint(from).distanceTo(evalPoint(to));
}

double ZoGeImpLinearEnt3d::paramAtLength(double from, double len, int forward, double) const
{
    const double speed = mDirection.length();
    // A degenerate entity never moves away from its datum.
    if (speed == 0.0)
        return from;
    // One unit of parameter covers speed units of length. With a direction of length 2, going 3
    // forward from 1 gives 2.5 and going back gives -0.5. The result is not clamped.
    return forward ? from + len / speed : from - len / speed;
}

int ZoGeImpLinearEnt3d::area(double, double, double& result, const ZoGeTol&) const
{
    result = 0.0;
    return 1;
}

int ZoGeImpLinearEnt3d::isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol) const
{
    // id is written only when the entity is degenerate.
    if (!mDirection.isZeroLength(tol))
        return 0;
    id = entityType() < 0 ? ZoGe::kPosition2d : ZoGe::kPosition3d;
    return 1;
}

// A degenerate entity is replaced by a newly allocated position at its point. A return of 1 with a
// null entity means that the allocation failed.
int ZoGeImpLinearEnt3d::isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol& tol) const
{
    ZoGe::EntityId id;
    entity = nullptr;
    if (!isDegenerate(id, tol))
        return 0;
    ZoGeImpPosition3d* pos = ZOGE_NEW(ZoGeImpPosition3d)(mPoint);
    if (pos != nullptr && entityType() < 0)
        pos->setEntity2d(nullptr, ZoGe::kPosition2d);
    entity = pos;
    return 1;
}

void ZoGeImpLinearEnt3d::getSplitCurves(double t, ZoGeImpCurve3d*& first,
                                        ZoGeImpCurve3d*& second) const
{
    // Both results stay null unless t falls strictly inside the interval and both pieces can be
    // made.
    first = nullptr;
    second = nullptr;
    // No point to split at: pieces with non-finite ends would be no curves.
    if (!std::isfinite(t))
        return;
    const ZoGePoint3d x = mPoint + t * mDirection;
    // Nor on a line without finite numbers (the stand-in of a wrapper without an object).
    if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(x.z))
        return;
    ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
    ZoGePoint3d s;
    ZoGePoint3d e;
    getInterval(iv, s, e);
    const int below = mInterval.isBoundedBelow();
    const int above = mInterval.isBoundedAbove();
    // A split point within tolerance of an end is refused as well, because one piece would have no
    // length.
    if (below && (t < mInterval.lowerBound() || x.isEqualTo(s, ZoGeContext::gTol)))
        return;
    if (above && (t > mInterval.upperBound() || x.isEqualTo(e, ZoGeContext::gTol)))
        return;

    ZoGeImpLinearEnt3d* a = nullptr;
    if (below) {
        // A bounded piece is parameterised again from 0 to 1 and does not keep the source's
        // parameters.
        a = ZOGE_NEW(ZoGeImpLinearEnt3d)(s, x - s, 1, 1);
    } else {
        // Without a lower bound the piece is built as a ray from x backwards and then reversed. It
        // thus runs in the source's direction and ends at x at parameter 0; asking the constructor
        // for an upper bound alone would place that end at 1.
        a = ZOGE_NEW(ZoGeImpLinearEnt3d)(x, -mDirection, 1, 0);
        if (a != nullptr)
            a->reverseParam();
    }
    // Both pieces or none: a half split is no split (also when the hook throws).
    auto dropA = zoOnScopeExit([&a] { delete a; });
    if (a == nullptr)
        return;
    ZoGeImpLinearEnt3d* b = above ? ZOGE_NEW(ZoGeImpLinearEnt3d)(x, e - x, 1, 1)
                                  : ZOGE_NEW(ZoGeImpLinearEnt3d)(x, mDirection, 1, 0);
    if (b == nullptr)
        return;
    dropA.dismiss();
    // The constructors assign 3d codes, so pieces of a 2d source are marked again, with kinds
    // matching the bounds they were given.
    if (entityType() < 0) {
        a->setEntity2d(nullptr, below ? ZoGe::kLineSeg2d : ZoGe::kRay2d);
        b->setEntity2d(nullptr, above ? ZoGe::kLineSeg2d : ZoGe::kRay2d);
    }
    first = a;
    second = b;
}

int ZoGeImpLinearEnt3d::tweak(int which, const ZoGePoint3d& q)
{
    // Both ends must be read before the fields change, since evalPoint uses them. A nonzero which
    // moves the start and zero moves the end, the other end staying fixed.
    const ZoGePoint3d s = evalPoint(mInterval.lowerBound());
    const ZoGePoint3d e = evalPoint(mInterval.upperBound());
    if (which) {
        mPoint = q;
        mDirection = e - q;
    } else {
        mPoint = s;
        mDirection = q - s;
    }
    // Point and direction now span the segment exactly, so the interval has to become [0, 1]
    // whatever it was.
    mInterval.set();
    mInterval.setLower(0.0);
    mInterval.setUpper(1.0);
    storeKindCode(ZoGe::kLineSeg3d, ZoGe::kLineSeg2d);
    notifyModified();
    return 1;
}

// ---------------------------------------------------------------------------------------
// Transformation and comparison

ZoGeImpEntity3d& ZoGeImpLinearEnt3d::transformBy(const ZoGeMatrix3d& m)
{
    // The direction is transformed with any scaling, so the interval needs no change: parameter t
    // names the image of the point it named before.
    mPoint.transformBy(m);
    mDirection.transformBy(m);
    notifyTransformed(m);
    return *this;
}

ZoGeImpEntity3d& ZoGeImpLinearEnt3d::translateBy(const ZoGeVector3d& v)
{
    mPoint += v;
    notifyTransformed(ZoGeMatrix3d::translation(v));
    return *this;
}

int ZoGeImpLinearEnt3d::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    // Equal codes mean the same kind and dimension, which also makes the cast below valid.
    if (other.type(1) != type(1))
        return 0;
    const ZoGeImpLinearEnt3d& line = static_cast<const ZoGeImpLinearEnt3d&>(other);
    // The representation is compared, not the set of points: one line stored with directions (1,
    // 0, 0) and (2, 0, 0) is unequal to itself.
    return mPoint.isEqualTo(line.mPoint, tol) && mDirection.isEqualTo(line.mDirection, tol);
}

// ---------------------------------------------------------------------------------------
// Projection and offset

ZoGeImpEntity3d* ZoGeImpLinearEnt3d::project(const ZoGeImpPlanarEnt& plane,
                                             const ZoGeVector3d& dir, const ZoGeTol& tol) const
{
    const ZoGeVector3d n = plane.normal();
    const ZoGePoint3d o = plane.pointOnPlane();
    // A direction in the plane (or none at all) carries no point onto it: no projection
    // rather than an entity at infinity.
    if (dir.isPerpendicularTo(n, tol))
        return nullptr;
    // The point along dir onto the plane, the direction along dir into the plane's normal
    // plane through the origin.
    const double k = n.dotProduct(dir);
    // The division needs the perpendicular case to have been ruled out above. For the plane z = 0,
    // dir = (1, 0, 1) and the point (0, 0, 2), k is 1 and the height 2, so the point lands at (-2,
    // 0, 0).
    const ZoGePoint3d p = mPoint - (n.dotProduct(mPoint - o) / k) * dir;
    // A line or plane without finite numbers has no projection to report.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return nullptr;
    // A line that runs along the projection direction collapses, so a position is returned in
    // place of a linear entity.
    if (dir.isParallelTo(mDirection, tol))
        return ZOGE_NEW(ZoGeImpPosition3d)(p);
    const ZoGeVector3d d = mDirection.project(n, dir);
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z))
        return nullptr;
    ZoGeImpLinearEnt3d* result =
        ZOGE_NEW(ZoGeImpLinearEnt3d)(p, d, mInterval.isBoundedBelow(), mInterval.isBoundedAbove());
    // The projection keeps the source's parameterisation: the same bounds, not [0, 1].
    if (result != nullptr)
        result->mInterval = mInterval;
    return result;
}

void ZoGeImpLinearEnt3d::reverseProject(const ZoGeImpPointOnCurve3d& onProjection,
                                        const ZoGeImpPlanarEnt&, const ZoGeVector3d&,
                                        ZoGeImpPointOnCurve3d& result, const ZoGeTol&) const
{
    result.setCurve(*this);
    // project() maps point and direction alike and keeps the interval, so the parameter carries
    // over as it is, and plane and direction are not needed.
    result.setParameter(onProjection.parameter());
}

ZoGeImpEntity3d* ZoGeImpLinearEnt3d::exactOffset(double dist, const ZoGeVector3d& normal,
                                                 ZoArray<double>* lower, ZoArray<double>* upper,
                                                 ZoGe::OffsetCrvExtType,
                                                 const ZoGeTol& tol) const
{
    ZoGeImpLinearEnt3d* offset = ZOGE_NEW(ZoGeImpLinearEnt3d)(*this);
    if (offset == nullptr)
        return nullptr;
    if (std::fabs(dist) > tol.equalPoint()) {
        // A positive distance goes to the left of the direction as seen from the tip of normal:
        // normal +z and direction +x move the line towards +y. As only the point moves, parameters
        // on the offset match those on this entity. Distances within the point tolerance leave a
        // plain copy.
        const ZoGeVector3d side = normal.crossProduct(mDirection).normal(ZoGeContext::gTol);
        offset->translateBy(dist * side);
    }
    offset->createLink(*this, kLinkOffsetBase);
    // The arrays are emptied only when both are given.
    if (lower != nullptr && upper != nullptr) {
        lower->setLogicalLength(0);
        upper->setLogicalLength(0);
    }
    return offset;
}

// ---------------------------------------------------------------------------------------
// Bounding

// Open ends stand at these parameters, and every answer is grown by kBlockSwell on all sides.
constexpr double kBlockOpenEnd = 1e12;
constexpr double kBlockSwell = 1e-8;

ZoGeImpBoundBlock3d ZoGeImpLinearEnt3d::boundBlock(int, const ZoGeImpInterval& range, int parallelepiped) const
{
    const double a = range.isBoundedBelow() ? range.lowerBound() : -kBlockOpenEnd;
    const double b = range.isBoundedAbove() ? range.upperBound() : kBlockOpenEnd;
    const ZoGePoint3d pa = mPoint + a * mDirection;
    const ZoGePoint3d pb = mPoint + b * mDirection;
    ZoGeImpBoundBlock3d block;
    // The parallelepiped form follows the line with a single edge, while the other form is the box
    // spanned by the two end points. Either can be flat, and the swelling gives it some thickness.
    if (parallelepiped != 0)
        block.set(pa, pb - pa, ZoGeVector3d::kIdentity, ZoGeVector3d::kIdentity);
    else
        block.set(pa, pb);
    block.swell(kBlockSwell);
    return block;
}

// ---------------------------------------------------------------------------------------
// Intersection entries

int ZoGeImpLinearEnt3d::intersectWith(const ZoGeImpInterval&, const ZoGeImpInterval&,
                                      const ZoGeVector3d&, ZoGeCurveIntData& record,
                                      const ZoGeTol&) const
{
    record.reset();
    return 0;
}

// A straight curve never crosses itself.
int ZoGeImpLinearEnt3d::intersectSelf(ZoGeCurveIntData& record, const ZoGeVector3d&, double,
                                      const ZoGeTol&) const
{
    record.reset();
    return 0;
}

// ---------------------------------------------------------------------------------------
// Entries that hand over to the generic curve routines

namespace {

// Both families are asked because isKindOf matches a linear entity only in its own dimension. The
// casts to ZoGeImpLinearEnt3d below depend on this test.
int isLinearKind(const ZoGeImpCurve3d& c)
{
    return c.isKindOf(ZoGe::kLinearEnt3d, 1) || c.isKindOf(ZoGe::kLinearEnt2d, 1);
}

} // namespace

// Another linear entity is answered in closed form; a curve of another kind answers for the
// pair itself.
ZoGePoint3d ZoGeImpLinearEnt3d::closestPointTo(const ZoGeImpCurve3d& other, ZoGePoint3d& onOther,
                                               const ZoGeTol& tol) const
{
    if (isLinearKind(other))
        return closestPointToLine(static_cast<const ZoGeImpLinearEnt3d&>(other), onOther, tol);
    ZoGePoint3d onThis;
    // The roles are swapped in this call, so the returned point belongs to the other curve and the
    // output argument to this entity.
    onOther = other.closestPointTo(*this, onThis, tol);
    return onThis;
}

void ZoGeImpLinearEnt3d::getClosestPointTo(const ZoGeImpCurve3d& other,
                                           ZoGeImpPointOnCurve3d& onThis,
                                           ZoGeImpPointOnCurve3d& onOther,
                                           const ZoGeTol& tol) const
{
    onThis.setCurve(*this);
    onOther.setCurve(other);
    if (!isLinearKind(other)) {
        other.getClosestPointTo(*this, onOther, onThis, tol);
        return;
    }
    ZoGePoint3d y;
    const ZoGePoint3d x =
        closestPointToLine(static_cast<const ZoGeImpLinearEnt3d&>(other), y, tol);
    // closestPointToLine returns points only, so the parameters are recovered from them; a
    // degenerate entity gets 0.
    setPoint(onThis, paramOf(x, tol), x);
    setPoint(onOther, other.paramOf(y, tol), y);
}

void* ZoGeImpLinearEnt3d::getExternalEntity() const
{
    typedef void* (*CreateFn)(const ZoGeImpEntity3d&);
    static CreateFn create = nullptr;
    // Only a successful lookup is kept, so a companion that is absent at one call is looked for
    // again at the next.
    if (create == nullptr)
        create = reinterpret_cast<CreateFn>(getCompanionProc(kZoGeCreateExternalCurveName));
    return create != nullptr ? create(*this) : nullptr;
}

// ---------------------------------------------------------------------------------------
// Line-line intersection and closest points

int ZoGeImpLinearEnt3d::intersectNonParallel(const ZoGeImpLinearEnt3d& other, ZoGePoint3d& x,
                                             const ZoGeTol& tol) const
{
    const ZoGePoint3d& p = mPoint;
    const ZoGePoint3d& q = other.mPoint;
    const ZoGeVector3d& d = mDirection;
    const ZoGeVector3d& e = other.mDirection;
    const int planar = p.z == 0.0 && q.z == 0.0 && d.z == 0.0 && e.z == 0.0;
    // Solve in the coordinate plane where the two directions are the most independent.
    const int m = d.crossProduct(e).largestElement();
    const int i = (m + 1) % 3;
    const int j = (i + 1) % 3;
    const double denominator = d[j] * e[i] - d[i] * e[j];
    if (denominator == 0.0) {
        // Directions that span no plane and are not parallel: one of them has no length. Such
        // an entity is a point, which meets the other where it lies on it; there is no
        // crossing to solve for.
        if (d.isZeroLength(tol) && other.isOn(p, tol)) {
            x = p;
            return 1;
        }
        if (e.isZeroLength(tol) && isOn(q, tol)) {
            x = q;
            return 1;
        }
        return 0;
    }
    // Solves p + s * d = q + t * e for t, with s eliminated. For p = (0, 0, 0), d = (1, 0, 0), q =
    // (2, -1, 0) and e = (0, 1, 0), m is 2, the denominator -1 and t = 1, so x = (2, 0, 0).
    const double t = ((p[i] - q[i]) * d[j] - (p[j] - q[j]) * d[i]) / denominator;
    // x is computed on the other line and is written even when the tests below return 0. Its place
    // on this entity must still be checked.
    x = q + t * e;
    if (!other.isWithinBounds(x, tol))
        return 0;
    // Off the xy plane the solution lies on the other line only when the lines are skew.
    return planar ? isWithinBounds(x, tol) : isOn(x, tol);
}

ZoGePoint3d ZoGeImpLinearEnt3d::closestPointToLine(const ZoGeImpLinearEnt3d& other,
                                                   ZoGePoint3d& onOther,
                                                   const ZoGeTol& tol) const
{
    const ZoGeVector3d& d = mDirection;
    const ZoGeVector3d& e = other.mDirection;
    // An entity without length has no usable direction, so it is treated as its point before
    // anything below forms a cross product.
    if (d.isZeroLength(tol)) {
        onOther = other.closestPointTo(mPoint, tol);
        return mPoint;
    }
    if (e.isZeroLength(tol)) {
        onOther = other.mPoint;
        return closestPointTo(other.mPoint, tol);
    }
    const ZoGeTol& gTol = ZoGeContext::gTol;
    if (!d.isParallelTo(e, gTol)) {
        // Each foot is where the carrier meets the plane through the other carrier and the
        // common perpendicular. A tiny vector tolerance still gives nearly parallel lines a
        // normal.
        ZoGeTol fine;
        fine.setEqualVector(1e-60);
        const ZoGeVector3d c = d.crossProduct(e);
        const ZoGeImpLinearEnt3d l0(mPoint, d, 0, 0);
        const ZoGeImpLinearEnt3d l1(other.mPoint, e, 0, 0);
        ZoGeImpPlanarEnt plane;
        ZoGePoint3d x = mPoint;
        // For d = (1, 0, 0) through the origin and e = (0, 1, 0) through (3, 0, 5), c is (0, 0,
        // 1). The first plane is x = 3 and gives the foot (3, 0, 0); the second is y = 0 and gives
        // (3, 0, 5).
        plane.set(other.mPoint, e.crossProduct(c).normal(fine));
        plane.intersectWith(l0, x, gTol);
        ZoGePoint3d y = other.mPoint;
        plane.set(mPoint, d.crossProduct(c).normal(fine));
        plane.intersectWith(l1, y, gTol);
        // The carriers' feet are the answer only if both lie within bounds. Otherwise an end of
        // one entity is involved, and the boundary search below takes over, as it does for
        // parallel directions.
        if (isWithinBounds(x, gTol) && other.isWithinBounds(y, gTol)) {
            onOther = y;
            return x;
        }
    }
    ZoGePoint3d x, y;
    double s = 0.0;
    double t = 0.0;
    if (boundaryClosestPoints(other, x, y, s, t, tol) != 0) {
        onOther = y;
        return x;
    }
    // Two parallel unbounded lines have no ends to test and are equally far apart everywhere, so
    // this entity's point and its foot on the other serve as the answer.
    onOther = other.closestPointTo(mPoint, gTol);
    return mPoint;
}

// The parameters of the block's eight corners' feet, clamped to the interval.
void ZoGeImpLinearEnt3d::projectBlockTo(const ZoGeImpBoundBlock3d& block, ZoGeImpInterval& range) const
{
    ZoGePoint3d base;
    ZoGeVector3d edges[3];
    block.get(base, edges[0], edges[1], edges[2]);
    for (int corner = 0; corner < 8; ++corner) {
        ZoGePoint3d p = base;
        for (int e = 0; e < 3; ++e) {
            // The bits of corner choose the edges to add: corner 5, binary 101, is base + edges[0]
            // + edges[2].
            if (corner & (1 << e))
                p += edges[e];
        }
        ZoGePoint3d foot;
        const double t = closestParamTo(p, foot, ZoGeContext::gTol);
        // The first corner sets the range, so its earlier contents do not count; the others widen
        // it. Projection onto a line is linear, so the corners hold its extremes over the whole
        // block.
        if (corner == 0)
            range.set(t, t);
        else
            range.extend(t);
    }
}

ZoGeImpLinearEnt3d& ZoGeImpLinearEnt3d::inert()
{
    // The coordinates of point and direction are overwritten with the inert value, while interval
    // and kind stay those of a default unbounded line.
    return zoInertFrom<ZoGeImpLinearEnt3d>([] {
        ZoGeImpLinearEnt3d line;
        line.mPoint.set(zoInertValue(), zoInertValue(), zoInertValue());
        line.mDirection.set(zoInertValue(), zoInertValue(), zoInertValue());
        return line;
    });
}
