#include "zoge/analytic/imp_ellip_arc3d.h"

#include <cmath>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/internal/eval_data_ellip_arc.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/curves/point_on_curve3d_data.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/imp_position3d.h"
#include "zoge/foundation/internal/constants.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/persistence/internal/companion_bridge.h"
#include "zoge/foundation/internal/inert_imp.h"
#include "zoge/foundation/internal/scope_guard.h"

namespace {

// Sweeps above three quarter turns can close; shorter ones never count as closed.
const double kThreeHalfPi = 3.0 * kHalfPi;
// The evaluation window [-0.1, 2π - 0.1) for angles, and the size beyond which an angle is
// first reduced by fmod so that far parameters lose no more than one rounding.
const double kWindowLow = -0.1;
const double kWindowHigh = 6.183185307179587;
const double kFmodLimit = 176.0;
// The three-point construction snaps a half turn to π exactly.
const double kHalfTurnSnap = 1e-6;
// normalizeAngles keeps a closed arc starting at (or just above) 0 where it is.
const double kClosedStartSlack = 0.01;
// Relative size below which the images of the axes under a matrix count as scaled alike
// (lengths and angle): the matrix then acts as a similarity on the arc's plane.
const double kSimilarityTol = 1e-12;
// Relative size below which an image axis is taken as collapsed (its direction is noise).
const double kCollapsedAxis = 1e-14;

// Gaps of more than this many turns are crossed in one step before the turn-by-turn shift.
const double kManyTurns = 65536 * kTwoPi;

// x raised by whole turns until it is not below `bound`, turn by turn as long as the gap is
// small (bit for bit the plain loop). A far gap is crossed first in one step (a far x by its
// exact remainder, as evaluation reduces it), and a value beyond the resolution of a turn
// stops at `bound`, so that no input makes the shift hang. A non-finite gap leaves x.
double raiseByTurns(double x, double bound)
{
    double gap = bound - x;
    if (!(gap > 0.0) || !std::isfinite(gap))
        return x;
    if (gap > kManyTurns && std::fabs(x) > kManyTurns) {
        // The exact remainder, as evaluation reduces far angles.
        x = std::fmod(x, kTwoPi);
        gap = bound - x;
    }
    if (gap > kManyTurns)
        x += std::floor(gap / kTwoPi - 1.0) * kTwoPi;
    while (x < bound) {
        const double next = x + kTwoPi;
        if (next == x)
            return bound;
        x = next;
    }
    return x;
}

// x lowered by whole turns until it is not above `bound`; the mirror of raiseByTurns.
double lowerByTurns(double x, double bound)
{
    double gap = x - bound;
    if (!(gap > 0.0) || !std::isfinite(gap))
        return x;
    if (gap > kManyTurns && std::fabs(x) > kManyTurns) {
        x = std::fmod(x, kTwoPi);
        gap = x - bound;
    }
    if (gap > kManyTurns)
        x -= std::floor(gap / kTwoPi - 1.0) * kTwoPi;
    while (x > bound) {
        const double next = x - kTwoPi;
        if (next == x)
            return bound;
        x = next;
    }
    return x;
}

// Shifts `angle` by whole turns into [lower - tol, upper + tol] when it fits there and
// answers whether it does; an angle in the gap of an open arc is left just below lower.
int isAngleInWindow(double lower, double upper, double& angle, double tol)
{
    angle = raiseByTurns(angle, lower - tol);
    angle = lowerByTurns(angle, upper + tol);
    return angle >= lower - tol ? 1 : 0;
}

// Brings an angle offset into [-π, π].
double wrapOffset(double w)
{
    return raiseByTurns(lowerByTurns(w, kPi), -kPi);
}

// A unit vector perpendicular to v (v non-zero), or the x axis for a zero v.
ZoGeVector3d unitPerpendicular(const ZoGeVector3d& v)
{
    if (v.isZeroLength(ZoGeContext::gTol))
        return ZoGeVector3d::kXAxis;
    ZoGeVector3d p = v.perpVector();
    const double len = p.length();
    return len > 0.0 ? p / len : ZoGeVector3d::kXAxis;
}

// The part of v perpendicular to the unit vector u, normalised; a unit perpendicular of u
// when that part is too short to carry a direction (relative to `scale`).
ZoGeVector3d orthonormalTo(const ZoGeVector3d& v, const ZoGeVector3d& u, double scale)
{
    const ZoGeVector3d o = v - u * v.dotProduct(u);
    const double len = o.length();
    if (len > scale * kCollapsedAxis)
        return o / len;
    return unitPerpendicular(u);
}

typedef void* (*CreateExternalCurveFunc)(const ZoGeImpEntity3d&);

} // namespace

// ---------------------------------------------------------------------------------------
// Construction

ZoGeImpEllipArc3d::ZoGeImpEllipArc3d()
    : mCenter(ZoGePoint3d::kOrigin), mMajorAxis(ZoGeVector3d::kXAxis),
      mMinorAxis(ZoGeVector3d::kYAxis), mMinorRadius(1.0), mMajorRadius(1.0), mLower(0.0),
      mUpper(kTwoPi), mAngleOffset(0.0)
{
    setEntity3d(nullptr, ZoGe::kEllipArc3d);
}

ZoGeImpEllipArc3d::ZoGeImpEllipArc3d(const ZoGePoint3d& center, const ZoGeVector3d& normal,
                                     double radius)
    : ZoGeImpEllipArc3d()
{
    mCenter.set(0.0, 0.0, 0.0);
    mMajorAxis.set(0.0, 0.0, 0.0);
    mMinorAxis.set(0.0, 0.0, 0.0);
    set(center, normal, radius);
}

ZoGeImpEllipArc3d::ZoGeImpEllipArc3d(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                                     const ZoGeVector3d& minorAxis, double majorRadius,
                                     double minorRadius)
    : ZoGeImpEllipArc3d()
{
    mCenter.set(0.0, 0.0, 0.0);
    mMajorAxis.set(0.0, 0.0, 0.0);
    mMinorAxis.set(0.0, 0.0, 0.0);
    set(center, majorAxis, minorAxis, majorRadius, minorRadius);
}

ZoGeImpEllipArc3d::ZoGeImpEllipArc3d(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                                     const ZoGeVector3d& minorAxis, double majorRadius,
                                     double minorRadius, double startAngle, double endAngle)
    : ZoGeImpEllipArc3d()
{
    mCenter.set(0.0, 0.0, 0.0);
    mMajorAxis.set(0.0, 0.0, 0.0);
    mMinorAxis.set(0.0, 0.0, 0.0);
    set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

ZoGeImpEllipArc3d::ZoGeImpEllipArc3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                                     const ZoGePoint3d& p3)
    : ZoGeImpEllipArc3d()
{
    mCenter.set(0.0, 0.0, 0.0);
    mMajorAxis.set(0.0, 0.0, 0.0);
    mMinorAxis.set(0.0, 0.0, 0.0);
    set(p1, p2, p3);
}

ZoGeImpEllipArc3d::ZoGeImpEllipArc3d(const ZoGeImpEllipArc3d& other)
    : ZoGeImpCurve3d(other), mCenter(other.mCenter), mMajorAxis(other.mMajorAxis),
      mMinorAxis(other.mMinorAxis), mMinorRadius(other.mMinorRadius),
      mMajorRadius(other.mMajorRadius), mLower(other.mLower), mUpper(other.mUpper),
      mAngleOffset(other.mAngleOffset)
{
}

ZoGeImpEllipArc3d::~ZoGeImpEllipArc3d() {}

ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::operator=(const ZoGeImpEllipArc3d& other)
{
    ZoGeImpCurve3d::operator=(other);
    mCenter = other.mCenter;
    mMajorAxis = other.mMajorAxis;
    mMinorAxis = other.mMinorAxis;
    mMinorRadius = other.mMinorRadius;
    mMajorRadius = other.mMajorRadius;
    mLower = other.mLower;
    mUpper = other.mUpper;
    mAngleOffset = other.mAngleOffset;
    notifyModified();
    return *this;
}

// ---------------------------------------------------------------------------------------
// Set forms

ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::set(const ZoGePoint3d& center, const ZoGeVector3d& normal,
                                          double radius)
{
    mCenter = center;
    mMajorAxis = normal.perpVector().normal(ZoGeContext::gTol);
    mMinorAxis = normal.crossProduct(mMajorAxis).normal(ZoGeContext::gTol);
    mMajorRadius = std::fabs(radius);
    mMinorRadius = std::fabs(radius);
    mLower = 0.0;
    mUpper = kTwoPi;
    mAngleOffset = 0.0;
    notifyModified();
    return *this;
}

void ZoGeImpEllipArc3d::setFromTwoAxes(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                                       const ZoGeVector3d& minorAxis, double majorRadius,
                                       double minorRadius)
{
    mCenter = center;
    mMajorRadius = std::fabs(majorRadius);
    mMinorRadius = std::fabs(minorRadius);
    mMajorAxis = majorAxis.normal(ZoGeContext::gTol);
    mMinorAxis = minorAxis.normal(ZoGeContext::gTol);
    if (majorRadius < 0.0)
        mMajorAxis.negate();
    if (minorRadius < 0.0)
        mMinorAxis.negate();
}

ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::set(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                                          const ZoGeVector3d& minorAxis, double majorRadius,
                                          double minorRadius)
{
    setFromTwoAxes(center, majorAxis, minorAxis, majorRadius, minorRadius);
    mLower = 0.0;
    mUpper = kTwoPi;
    mAngleOffset = 0.0;
    notifyModified();
    return *this;
}

ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::set(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                                          const ZoGeVector3d& minorAxis, double majorRadius,
                                          double minorRadius, double startAngle, double endAngle)
{
    setFromTwoAxes(center, majorAxis, minorAxis, majorRadius, minorRadius);
    mLower = startAngle;
    mUpper = endAngle;
    mAngleOffset = 0.0;
    mUpper = raiseByTurns(mUpper, mLower);
    notifyModified();
    return *this;
}

void ZoGeImpEllipArc3d::setFlat(const ZoGePoint3d& p1, const ZoGeVector3d& chord,
                                const ZoGeVector3d& normal)
{
    // A flat arc along the chord: its point at 0 is the far end and at π the near one.
    mMajorRadius = chord.length() / 2.0;
    mMinorRadius = 0.0;
    mMajorAxis = chord.normal(ZoGeContext::gTol);
    mMinorAxis = mMajorAxis.crossProduct(normal);
    // A chord along the normal (coincident points stacked along z) would leave no minor axis
    // and so no plane, and the arc would miss a line crossing it in that plane: take the
    // plane through the chord that the collinear case takes.
    if (mMinorAxis.isZeroLength(ZoGeContext::gTol) && !mMajorAxis.isZeroLength(ZoGeContext::gTol))
        mMinorAxis = mMajorAxis.crossProduct(mMajorAxis.perpVector().normal(ZoGeContext::gTol));
    mCenter = p1 + mMajorAxis * mMajorRadius;
    mLower = 0.0;
    mUpper = kPi;
    mAngleOffset = 0.0;
}

ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                                          const ZoGePoint3d& p3)
{
    const ZoGeTol& tol = ZoGeContext::gTol;
    const double epsPoint = tol.equalPoint();
    const double epsVector = tol.equalVector();
    const ZoGeVector3d zAxis(0.0, 0.0, 1.0);

    ZoGeVector3d a = p2 - p1;
    ZoGeVector3d b = p3 - p1;
    ZoGeVector3d n = a.crossProduct(b);
    int general = 0;
    if (n.length() > epsVector) {
        n = n.normal(tol);
        general = 1;
    } else if (a.length() <= epsPoint || b.length() <= epsPoint) {
        n = zAxis;
    } else {
        // The unit vectors only decide collinearity: the flat arc below still runs along
        // the whole of p3 - p1, so that it reaches p3.
        a = a.normal(tol);
        const ZoGeVector3d bUnit = b.normal(tol);
        n = a.crossProduct(bUnit);
        if (n.length() >= epsVector) {
            n = n.normal(tol);
            general = 1;
        } else {
            n = zAxis;
            if (std::fabs(a.dotProduct(zAxis)) > epsVector)
                n = a.perpVector().normal(tol);
        }
    }

    // The centre: where the perpendicular bisectors of p1 p2 and p2 p3 meet, or the point
    // of the first closest to the second when they pass each other.
    int haveCenter = 0;
    ZoGePoint3d c;
    if (general) {
        const ZoGeVector3d d12 = p2 - p1;
        const ZoGeVector3d d23 = p3 - p2;
        const ZoGeImpLinearEnt3d l1(p1 + d12 * 0.5, n.crossProduct(d12), 0, 0);
        const ZoGeImpLinearEnt3d l2(p2 + d23 * 0.5, n.crossProduct(d23), 0, 0);
        if (l1.intersectWithLine(l2, c, tol)) {
            haveCenter = 1;
        } else if (!l1.direction().isZeroLength(tol) && !l2.direction().isZeroLength(tol) &&
                   !l1.isParallelTo(l2, tol)) {
            ZoGePoint3d onL2;
            c = l1.closestPointToLine(l2, onL2, tol);
            haveCenter = 1;
        }
    }

    if (haveCenter) {
        const ZoGeVector3d toStart = p1 - c;
        mCenter = c;
        mMajorRadius = toStart.length();
        mMinorRadius = mMajorRadius;
        mMajorAxis = toStart.normal(tol);
        mMinorAxis = n.crossProduct(mMajorAxis);
        mLower = 0.0;
        mAngleOffset = 0.0;
        mUpper = mMajorAxis.angleTo(p3 - c, n);
        if (std::fabs(mUpper - kPi) < kHalfTurnSnap && p3.isEqualTo(evalPoint(kPi), tol))
            mUpper = kPi;
        normalizeAngles();
    } else {
        setFlat(p1, b, n);
    }
    notifyModified();
    return *this;
}

ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::setAxes(const ZoGeVector3d& majorAxis,
                                              const ZoGeVector3d& minorAxis)
{
    mMajorAxis = majorAxis.normal(ZoGeContext::gTol);
    mMinorAxis = minorAxis.normal(ZoGeContext::gTol);
    notifyModified();
    return *this;
}

ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::setRadii(double majorRadius, double minorRadius)
{
    mMajorRadius = std::fabs(majorRadius);
    mMinorRadius = std::fabs(minorRadius);
    if (majorRadius < 0.0)
        mMajorAxis.negate();
    if (minorRadius < 0.0)
        mMinorAxis.negate();
    notifyModified();
    return *this;
}

ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::setCenter(const ZoGePoint3d& center)
{
    mCenter = center;
    notifyModified();
    return *this;
}

ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::setAngles(double startAngle, double endAngle, int notify)
{
    mLower = startAngle - mAngleOffset;
    mUpper = endAngle - mAngleOffset;
    mUpper = raiseByTurns(mUpper, mLower);
    if (notify)
        notifySetInterval();
    return *this;
}

// ---------------------------------------------------------------------------------------
// Type and identity

int ZoGeImpEllipArc3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (flag2d != 0) {
        if (id == type(1))
            return 1;
    } else if (id == ZoGe::kEllipArc3d) {
        return 1;
    }
    return ZoGeImpCurve3d::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpEllipArc3d::type(int flag2d) const
{
    if (flag2d == 0)
        return ZoGe::kEllipArc3d;
    const int code = entityType();
    return static_cast<ZoGe::EntityId>(code < 0 ? -code : code);
}

ZoGeImpObject* ZoGeImpEllipArc3d::copy() const
{
    return ZOGE_NEW(ZoGeImpEllipArc3d)(*this);
}

int ZoGeImpEllipArc3d::isEqualTo(const ZoGeImpEntity3d& entity, const ZoGeTol& tol) const
{
    if (entity.type(1) != type(1))
        return 0;
    // Equal codes of the first test make the other object an arc as well.
    const ZoGeImpEllipArc3d& other = static_cast<const ZoGeImpEllipArc3d&>(entity);
    if (!mCenter.isEqualTo(other.mCenter, tol))
        return 0;
    if (!other.evalPoint(other.mLower).isEqualTo(evalPoint(mLower), tol))
        return 0;
    if (!other.evalPoint(other.mUpper).isEqualTo(evalPoint(mUpper), tol))
        return 0;
    // Only this arc's shape decides between the circle and the ellipse comparison.
    if (isCircular(tol))
        return normal().isEqualTo(other.normal(), tol);
    const ZoGeVector3d a = mMajorAxis * mMajorRadius;
    const ZoGeVector3d b = mMinorAxis * mMinorRadius;
    const ZoGeVector3d a2 = other.mMajorAxis * other.mMajorRadius;
    const ZoGeVector3d b2 = other.mMinorAxis * other.mMinorRadius;
    if (a.isEqualTo(a2, tol) && b.isEqualTo(b2, tol))
        return 1;
    return a.isEqualTo(-a2, tol) && b.isEqualTo(-b2, tol) ? 1 : 0;
}

int ZoGeImpEllipArc3d::isCircular(const ZoGeTol& tol) const
{
    // A circle's code settles it, also for the flat arc three collinear points give. Only a
    // transformation that is not a similarity gives a circle two different non-zero radii:
    // then the shape decides.
    const int reshaped = mMinorRadius != 0.0 && mMajorRadius != mMinorRadius;
    if (entityType() == ZoGe::kCircArc3d && !reshaped)
        return 1;
    return hasRoundShape(tol);
}

int ZoGeImpEllipArc3d::hasRoundShape(const ZoGeTol& tol) const
{
    const ZoGePoint3d onMajor = mCenter + mMajorAxis * mMajorRadius;
    const ZoGePoint3d onMinor = mCenter + mMajorAxis * mMinorRadius;
    return onMajor.isEqualTo(onMinor, tol) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Evaluation

double ZoGeImpEllipArc3d::adjustParam(double x) const
{
    if (std::fabs(x) > kFmodLimit)
        x = std::fmod(x, kTwoPi);
    while (x >= kWindowHigh)
        x -= kTwoPi;
    while (x < kWindowLow)
        x += kTwoPi;
    return x;
}

void ZoGeImpEllipArc3d::normalizeParam(double& t) const
{
    t = raiseByTurns(t, mLower);
    const double above = t;
    t = lowerByTurns(t, mUpper);
    const double below = t;
    if (below >= mLower) {
        t = below;
        return;
    }
    // In the gap of an open arc: the nearer side, the lower one on a tie.
    t = mLower - below <= above - mUpper ? below : above;
}

void ZoGeImpEllipArc3d::normalizeAngles()
{
    const int closed = isClosed(ZoGeContext::gTol);
    mLower = lowerByTurns(raiseByTurns(mLower, 0.0), kTwoPi);
    if (closed) {
        if (mLower > kClosedStartSlack)
            mLower -= kTwoPi;
        mUpper = mLower + kTwoPi;
        return;
    }
    mUpper = lowerByTurns(raiseByTurns(mUpper, 0.0), kTwoPi);
    if (mLower > mUpper)
        mLower -= kTwoPi;
}

ZoGePoint3d ZoGeImpEllipArc3d::evalPoint(double t) const
{
    const double a = adjustParam(t + mAngleOffset);
    return mCenter + mMajorAxis * (mMajorRadius * std::cos(a)) +
           mMinorAxis * (mMinorRadius * std::sin(a));
}

ZoGePoint3d ZoGeImpEllipArc3d::evalPoint(double t, int numDerivs,
                                         ZoArray<ZoGeVector3d>& derivs) const
{
    const double a = adjustParam(t + mAngleOffset);
    const double c = std::cos(a);
    const double s = std::sin(a);
    const ZoGePoint3d p = mCenter + mMajorAxis * (mMajorRadius * c) + mMinorAxis * (mMinorRadius * s);
    derivs.setLogicalLength(numDerivs < 0 ? 0 : numDerivs);
    if (numDerivs >= 1) {
        const ZoGeVector3d d1 = mMajorAxis * (-mMajorRadius * s) + mMinorAxis * (mMinorRadius * c);
        derivs[0] = d1;
        if (numDerivs >= 2)
            derivs[1] = mCenter - p;
        if (numDerivs >= 3)
            derivs[2] = -d1;
        // Orders beyond the third are never asked for; they get a defined value.
        for (int i = 3; i < numDerivs; ++i)
            derivs[i] = ZoGeVector3d::kIdentity;
    }
    return p;
}

void ZoGeImpEllipArc3d::evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int) const
{
    ZoGeEvalDataEllipArc* eval = static_cast<ZoGeEvalDataEllipArc*>(data.evalData);
    if (eval == nullptr) {
        eval = ZOGE_NEW(ZoGeEvalDataEllipArc)();
        if (eval == nullptr)
            return;
        eval->arc = *this;
        if (data.transform != nullptr)
            eval->arc.transformBy(*data.transform);
        eval->arc.mMajorAxis *= eval->arc.mMajorRadius;
        eval->arc.mMinorAxis *= eval->arc.mMinorRadius;
        data.evalData = eval;
    }
    const ZoGeImpEllipArc3d& arc = eval->arc;
    // The copy's offset: a transformation that is not a similarity re-derives the axes and
    // turns the offset with them (for every other matrix it equals this arc's offset).
    const int haveTrig = (eval->computed & 1u) != 0;
    if (!data.pointIsComputed() || !haveTrig) {
        const double a = adjustParam(data.parameter + arc.mAngleOffset);
        eval->cosine = std::cos(a);
        eval->sine = std::sin(a);
        if (!data.pointIsComputed())
            data.setPoint(arc.mCenter + arc.mMajorAxis * eval->cosine + arc.mMinorAxis * eval->sine);
        eval->computed |= 1u;
    }
    if (numDerivs > 0 && !data.derivIsComputed(1))
        data.setDeriv(1, arc.mMinorAxis * eval->cosine - arc.mMajorAxis * eval->sine);
    if (numDerivs > 1 && !data.derivIsComputed(2))
        data.setDeriv(2, arc.mCenter - data.point());
    if (numDerivs > 2 && !data.derivIsComputed(3))
        data.setDeriv(3, -data.deriv(1));
}

ZoGeEvalDataEllipArc::~ZoGeEvalDataEllipArc() {}

// ---------------------------------------------------------------------------------------
// Intervals

void ZoGeImpEllipArc3d::getInterval(ZoGeImpInterval& range, ZoGePoint3d& start,
                                    ZoGePoint3d& end) const
{
    start = evalPoint(mLower);
    end = evalPoint(mUpper);
    getInterval(range, 0, 0);
}

void ZoGeImpEllipArc3d::getInterval(ZoGeImpInterval& range, int fullTurnToEnd,
                                    int fullTurnFromStart) const
{
    if (fullTurnToEnd)
        range.set(mUpper - kTwoPi, mUpper);
    else if (fullTurnFromStart)
        range.set(mLower, mLower + kTwoPi);
    else
        range.set(mLower, mUpper);
}

ZoGeImpCurve3d& ZoGeImpEllipArc3d::setInterval()
{
    mLower = 0.0;
    mUpper = kTwoPi;
    notifySetInterval();
    return *this;
}

ZoGeImpCurve3d& ZoGeImpEllipArc3d::setInterval(const ZoGeImpInterval& range, int notify)
{
    // The bounds are taken as they are: going through the angles (bound + w - w) would
    // move them by a rounding whenever w is not 0, and an interval saved and set back
    // must come back unchanged.
    mLower = range.lowerBound();
    mUpper = range.upperBound();
    mUpper = raiseByTurns(mUpper, mLower);
    if (notify)
        notifySetInterval();
    return *this;
}

ZoGeImpCurve3d& ZoGeImpEllipArc3d::reverseParam()
{
    mMajorAxis.negate();
    mAngleOffset = wrapOffset(kPi - mLower - mUpper - mAngleOffset);
    notifyModified();
    return *this;
}

void ZoGeImpEllipArc3d::getSplitCurves(double t, ZoGeImpCurve3d*& first,
                                       ZoGeImpCurve3d*& second) const
{
    first = nullptr;
    second = nullptr;
    const ZoGePoint3d p = evalPoint(t);
    // An arc without finite numbers (the stand-in of a wrapper without an object) has no
    // pieces to give.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return;
    isAngleInWindow(mLower, mUpper, t, 0.0);
    // Written as "not inside" so that a parameter that is not a number splits nothing.
    if (!(t >= mLower && t <= mUpper))
        return;
    if (p.isEqualTo(evalPoint(mLower), ZoGeContext::gTol) ||
        p.isEqualTo(evalPoint(mUpper), ZoGeContext::gTol))
        return;
    // Both pieces or none, also when the hook throws.
    ZoGeImpEllipArc3d* low = static_cast<ZoGeImpEllipArc3d*>(copy());
    auto dropLow = zoOnScopeExit([&low] { delete low; });
    if (low == nullptr)
        return;
    ZoGeImpEllipArc3d* high = static_cast<ZoGeImpEllipArc3d*>(copy());
    if (high == nullptr)
        return;
    dropLow.dismiss();
    low->mUpper = t;
    high->mLower = t;
    first = low;
    second = high;
}

// ---------------------------------------------------------------------------------------
// Predicates

int ZoGeImpEllipArc3d::isOn(double t, const ZoGeTol& tol) const
{
    double angle = t;
    if (isAngleInWindow(mLower, mUpper, angle, 0.0))
        return 1;
    const ZoGePoint3d p = evalPoint(t);
    return p.isEqualTo(evalPoint(mLower), tol) || p.isEqualTo(evalPoint(mUpper), tol) ? 1 : 0;
}

int ZoGeImpEllipArc3d::isClosed(const ZoGeTol& tol) const
{
    if (!(mUpper - mLower > kThreeHalfPi))
        return 0;
    return evalPoint(mLower).isEqualTo(evalPoint(mUpper), tol) ? 1 : 0;
}

int ZoGeImpEllipArc3d::isPlanar(const ZoGeTol&) const
{
    return 1;
}

int ZoGeImpEllipArc3d::isPlanar(ZoGeImpPlanarEnt& plane, const ZoGeTol&) const
{
    getPlane(plane);
    return 1;
}

void ZoGeImpEllipArc3d::getPlane(ZoGeImpPlanarEnt& plane) const
{
    plane.set(mCenter + mMajorAxis, mCenter, mCenter + mMinorAxis, 0);
}

int ZoGeImpEllipArc3d::isLinear(ZoGeImpLinearEnt3d&, const ZoGeTol&) const
{
    return 0;
}

int ZoGeImpEllipArc3d::isPeriodic(double& period, int flag) const
{
    period = kTwoPi;
    if (flag != 0)
        return 1;
    return isClosed(ZoGeContext::gTol);
}

int ZoGeImpEllipArc3d::isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol) const
{
    const int majorGone = mCenter.isEqualTo(mCenter + mMajorAxis * mMajorRadius, tol);
    const int minorGone = mCenter.isEqualTo(mCenter + mMinorAxis * mMinorRadius, tol);
    const int twoD = entityType() < 0;
    if ((majorGone && minorGone) ||
        (mUpper - mLower < kQuarterPi && evalPoint(mUpper).isEqualTo(evalPoint(mLower), tol))) {
        id = twoD ? ZoGe::kPosition2d : ZoGe::kPosition3d;
        return 1;
    }
    if (majorGone || minorGone) {
        id = twoD ? ZoGe::kLineSeg2d : ZoGe::kLineSeg3d;
        return 1;
    }
    return 0;
}

int ZoGeImpEllipArc3d::isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol& tol) const
{
    ZoGe::EntityId id = ZoGe::kEntity3d;
    if (!isDegenerate(id, tol))
        return 0;
    if (id == ZoGe::kPosition3d || id == ZoGe::kPosition2d) {
        ZoGeImpPosition3d* pos = ZOGE_NEW(ZoGeImpPosition3d)(evalPoint(mLower));
        if (pos != nullptr)
            setEntityType(*pos, ZoGe::kPosition3d, ZoGe::kPosition2d);
        entity = pos;
        return 1;
    }
    // The extent along the surviving axis: both ends, and the vertices the arc passes.
    const int alongMajor = !mCenter.isEqualTo(mCenter + mMajorAxis * mMajorRadius, tol);
    const ZoGeVector3d axis = alongMajor ? mMajorAxis : mMinorAxis;
    const double radius = alongMajor ? mMajorRadius : mMinorRadius;
    const double a0 = mLower + mAngleOffset;
    const double a1 = mUpper + mAngleOffset;
    double e0 = alongMajor ? radius * std::cos(a0) : radius * std::sin(a0);
    double e1 = alongMajor ? radius * std::cos(a1) : radius * std::sin(a1);
    double lo = e0 < e1 ? e0 : e1;
    double hi = e0 < e1 ? e1 : e0;
    const double plusAt = alongMajor ? -mAngleOffset : kHalfPi - mAngleOffset;
    const double minusAt = alongMajor ? kPi - mAngleOffset : -kHalfPi - mAngleOffset;
    if (isOn(plusAt, tol))
        hi = radius > hi ? radius : hi;
    if (isOn(minusAt, tol))
        lo = -radius < lo ? -radius : lo;
    ZoGeImpLinearEnt3d* seg = ZOGE_NEW(ZoGeImpLinearEnt3d)(mCenter + axis * lo, mCenter + axis * hi, 1, 1);
    if (seg != nullptr)
        setEntityType(*seg, ZoGe::kLineSeg3d, ZoGe::kLineSeg2d);
    entity = seg;
    return 1;
}

int ZoGeImpEllipArc3d::intersectWith(const ZoGeImpInterval&, const ZoGeImpInterval&,
                                     const ZoGeVector3d&, ZoGeCurveIntData& record,
                                     const ZoGeTol&) const
{
    record.reset();
    return 0;
}

int ZoGeImpEllipArc3d::tweak(int, const ZoGePoint3d&)
{
    return 0;
}

// ---------------------------------------------------------------------------------------
// Transformations

void ZoGeImpEllipArc3d::takeAffineImage(const ZoGeVector3d& mu, const ZoGeVector3d& mv)
{
    // The image ellipse is A' cos a + B' sin a; its principal axes lie at the angle θ where
    // the position is perpendicular to the tangent: tan 2θ = 2 A'.B' / (A'.A' - B'.B').
    // Taking P, Q there gives A' cos a + B' sin a = P cos(a - θ) + Q sin(a - θ), so turning
    // the offset by -θ keeps the image point at every parameter.
    const ZoGeVector3d a = mu * mMajorRadius;
    const ZoGeVector3d b = mv * mMinorRadius;
    const double aa = a.dotProduct(a);
    const double bb = b.dotProduct(b);
    const double ab = a.dotProduct(b);
    const double diff = aa - bb;
    double theta = 0.0;
    if (diff != 0.0)
        theta = 0.5 * std::atan(2.0 * ab / diff);
    else if (ab != 0.0)
        theta = ab > 0.0 ? kQuarterPi : -kQuarterPi;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const ZoGeVector3d p = a * c + b * s;
    const ZoGeVector3d q = b * c - a * s;
    const double pl = p.length();
    const double ql = q.length();
    const double scale = pl > ql ? pl : ql;
    if (!(scale > 0.0)) {
        // The image is a point: radii 0, the axes stay unit and perpendicular.
        mMajorRadius = 0.0;
        mMinorRadius = 0.0;
        return;
    }
    if (pl >= ql) {
        mMajorAxis = p / pl;
        mMinorAxis = orthonormalTo(q, mMajorAxis, scale);
    } else {
        mMinorAxis = q / ql;
        mMajorAxis = orthonormalTo(p, mMinorAxis, scale);
    }
    mMajorRadius = pl;
    mMinorRadius = ql;
    mAngleOffset = wrapOffset(mAngleOffset - theta);
}

ZoGeImpEntity3d& ZoGeImpEllipArc3d::transformBy(const ZoGeMatrix3d& m)
{
    mCenter = m * mCenter;
    const ZoGeVector3d mu = m * mMajorAxis;
    const ZoGeVector3d mv = m * mMinorAxis;
    const double aa = mu.dotProduct(mu);
    const double bb = mv.dotProduct(mv);
    const double ab = mu.dotProduct(mv);
    const double size = aa + bb;
    // M acts as a similarity on the arc's plane when it scales both axes and their angle
    // alike (axes handed to setAxes need not be perpendicular).
    const double uu = mMajorAxis.dotProduct(mMajorAxis);
    const double vv = mMinorAxis.dotProduct(mMinorAxis);
    const double uv = mMajorAxis.dotProduct(mMinorAxis);
    const double factor = uu > 0.0 ? aa / uu : 0.0;
    if (aa > 0.0 && vv > 0.0 && std::fabs(ab - factor * uv) <= kSimilarityTol * size &&
        std::fabs(bb - factor * vv) <= kSimilarityTol * size) {
        // Scale the axes back to unit length and the radii up by the same factor.
        const double len = mu.length();
        mMajorAxis = mu / len;
        mMinorAxis = mv / len;
        mMajorRadius = mMajorRadius * len;
        mMinorRadius = mMinorRadius * len;
    } else {
        takeAffineImage(mu, mv);
    }
    notifyTransformed(m);
    return *this;
}

ZoGeImpEntity3d& ZoGeImpEllipArc3d::translateBy(const ZoGeVector3d& v)
{
    mCenter += v;
    notifyTransformed(ZoGeMatrix3d::translation(v));
    return *this;
}

ZoGeImpEntity3d& ZoGeImpEllipArc3d::scaleBy(double factor, const ZoGePoint3d& center)
{
    mCenter = center + (mCenter - center) * factor;
    mMajorRadius = std::fabs(factor) * mMajorRadius;
    mMinorRadius = std::fabs(factor) * mMinorRadius;
    if (factor < 0.0) {
        mMajorAxis.negate();
        mMinorAxis.negate();
    }
    notifyTransformed(ZoGeMatrix3d::scaling(factor, center));
    return *this;
}

// ---------------------------------------------------------------------------------------
// Companion library

void* ZoGeImpEllipArc3d::getExternalEntity() const
{
    static CreateExternalCurveFunc create = nullptr;
    if (create == nullptr)
        create = reinterpret_cast<CreateExternalCurveFunc>(
            getCompanionProc(kZoGeCreateExternalCurveName));
    if (create == nullptr)
        return nullptr;
    return create(*this);
}

ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::inert()
{
    return zoInertFrom<ZoGeImpEllipArc3d>([] {
        ZoGeImpEllipArc3d arc;
        const double nan = zoInertValue();
        arc.mCenter.set(nan, nan, nan);
        arc.mMajorAxis.set(nan, nan, nan);
        arc.mMinorAxis.set(nan, nan, nan);
        arc.mMajorRadius = nan;
        arc.mMinorRadius = nan;
        return arc;
    });
}
