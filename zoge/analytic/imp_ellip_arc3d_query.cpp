// Point queries of arcs that the intersections rest on: the parameter of a point, whether a
// point lies on the arc, within its bounds or inside its full ellipse. All work in the arc's
// plane coordinates x = (Q - C).U, y = (Q - C).V.
#include "zoge/analytic/imp_ellip_arc3d.h"

#include <cmath>
#include <limits>

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/internal/plane_frame.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/internal/constants.h"
#include "zoge/foundation/internal/tol_rule.h"

namespace {

// A plane coordinate divided by its radius. A flat arc (a radius of 0, as the three-point
// fallback makes) has only 0 along that axis: 0/0 would give NaN, so 0 is answered, and the
// signed infinity (atan2's limiting angle) for a point off it.
double byRadius(double coordinate, double radius)
{
    if (radius != 0.0)
        return coordinate / radius;
    if (coordinate == 0.0)
        return 0.0;
    return std::copysign(std::numeric_limits<double>::infinity(), coordinate);
}

// Where the whole-turn shortcut of isWithinBounds applies: offsets small enough that the
// angle arithmetic errs by far less than the hair, and the hair itself.
const double kSmallOffset = 1e3;
const double kStartHair = 2e-6;

// The end test of a point outside a circle's interval without evaluating the ends: the
// point is farther than the tolerance from the end at the angle end + offset when its
// distance to the ray from the centre at that angle is (rho sin phi, or rho past a right
// angle; sin phi >= 2 phi / pi) clearly above the tolerance. The margins (kAngleSlack on the
// angle, kRelativeSlack on lengths) are far above the rounding of the angles and of the end
// point the library would evaluate, so this never answers "far" for an end the equality
// test would take.
const double kAngleSlack = 1e-9;
const double kRelativeSlack = 1e-12;

bool farFromEnd(double rho, double t, double end, double offset, double tolerance,
                double slack)
{
    double delta = std::fabs(t - end);
    for (int i = 0; i < 2 && delta > kPi; ++i)
        delta = std::fabs(delta - kTwoPi);
    if (!(delta <= kPi))
        return false;
    const double phi = delta - kAngleSlack * (1.0 + std::fabs(t) + std::fabs(end) + std::fabs(offset));
    if (!(phi > 0.0))
        return false;
    const double bound = rho * (phi < kHalfPi ? phi / kHalfPi : 1.0) * (1.0 - kRelativeSlack);
    return bound - slack > tolerance;
}

// Both ends of a circle (radius r about c, axes u and v) farther than the tolerance from p,
// whose parameter t (as isWithinBounds found it) lies outside [lower, upper].
bool circleEndsFar(const ZoGePoint3d& c, const ZoGeVector3d& u, const ZoGeVector3d& v, double r,
                   double lower, double upper, double offset, const ZoGePoint3d& p, double t,
                   const ZoGeTol& tol)
{
    if (!(r > 0.0) || std::fabs(offset) > kSmallOffset || std::fabs(lower) > kSmallOffset ||
        std::fabs(upper) > kSmallOffset || std::fabs(t) > kSmallOffset)
        return false;
    const ZoGeVector3d d = p - c;
    // On the axis paramOf answers 0, which says nothing of the point's angle.
    const ZoGeVector3d n = u.crossProduct(v);
    if (zoPointsEqual(p, c + n * n.dotProduct(d), ZoGeContext::gTol))
        return false;
    const double x = d.dotProduct(u);
    const double y = d.dotProduct(v);
    const double rho = std::sqrt(x * x + y * y);
    const auto big = [](const ZoGePoint3d& q) {
        return std::fmax(std::fabs(q.x), std::fmax(std::fabs(q.y), std::fabs(q.z)));
    };
    // The largest coordinate an end can have, for the relative scale and the slack.
    const double reach = big(c) + 2.0 * r;
    const double size = std::fmax(big(p), reach);
    if (!std::isfinite(rho) || !std::isfinite(size))
        return false;
    double tolerance = std::fabs(tol.equalPoint());
    if (tol.relative() != 0)
        tolerance *= std::fmax(1.0, size);
    if (!(tolerance <= size))
        return false; // a tolerance this large (or NaN) is left to the equality test
    const double slack =
        kRelativeSlack * (1.0 + size + std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z));
    return farFromEnd(rho, t, lower, offset, tolerance, slack) &&
           farFromEnd(rho, t, upper, offset, tolerance, slack);
}

// Whether the arc's plane (getPlane: unbounded, from the centre along both axes) holds p,
// by the plane's own test but without building the plane.
int inArcPlane(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
               const ZoGeVector3d& minorAxis, const ZoGePoint3d& p, const ZoGeTol& tol)
{
    return zoUnboundedPlaneHolds(center, zoArcPlaneAxis(center, majorAxis),
                                 zoArcPlaneAxis(center, minorAxis), p, tol);
}

} // namespace

double ZoGeImpEllipArc3d::paramOf(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    const ZoGeVector3d d = p - mCenter;
    const ZoGeVector3d n = normal();
    // On the axis through the centre every angle is as good as any.
    if (zoPointsEqual(p, mCenter + n * n.dotProduct(d), tol))
        return 0.0;
    double t = std::atan2(byRadius(d.dotProduct(mMinorAxis), mMinorRadius),
                          byRadius(d.dotProduct(mMajorAxis), mMajorRadius)) -
               mAngleOffset;
    normalizeParam(t);
    return t;
}

int ZoGeImpEllipArc3d::isOn(const ZoGePoint3d& p, double& param, const ZoGeTol& tol) const
{
    if (inArcPlane(mCenter, mMajorAxis, mMinorAxis, p, tol) == 0)
        return 0;
    const ZoGeVector3d d = p - mCenter;
    param = std::atan2(byRadius(d.dotProduct(mMinorAxis), mMinorRadius),
                       byRadius(d.dotProduct(mMajorAxis), mMajorRadius)) -
            mAngleOffset;
    if (!p.isEqualTo(evalPoint(param), tol))
        return 0;
    // Whole turns into the interval, through the interval's own shift (the turns a loop
    // from the lower bound and then down to the upper one would make, but without counting
    // every turn of a far gap); in the gap the representative below the interval is kept.
    double t = param;
    normalizeParam(t);
    if (mLower <= t && t <= mUpper) {
        param = t;
        return 1;
    }
    param = t > mUpper ? t - kTwoPi : t;
    return p.isEqualTo(evalPoint(mLower), tol) || p.isEqualTo(evalPoint(mUpper), tol) ? 1 : 0;
}

int ZoGeImpEllipArc3d::isWithinBounds(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    // An interval of a whole turn that starts at the angle 0 (lower + offset exactly 0) holds
    // every point off the axis whose angle is not within a hair of 0: the one turn the shift
    // below may add then lands inside it, so the answer is 1 without the atan2. The hair
    // (a slope of kStartHair) is far above the few ulps by which the shifted angle can miss.
    if (mUpper - mLower >= kTwoPi && mLower + mAngleOffset == 0.0 &&
        std::fabs(mAngleOffset) <= kSmallOffset && mMajorRadius > 0.0 && mMinorRadius > 0.0) {
        const ZoGeVector3d d = p - mCenter;
        const ZoGeVector3d n = normal();
        const double x = d.dotProduct(mMajorAxis) / mMajorRadius;
        const double y = d.dotProduct(mMinorAxis) / mMinorRadius;
        if (std::isfinite(x) && std::isfinite(y) && (x < 0.0 || std::fabs(y) > kStartHair * x) &&
            !zoPointsEqual(p, mCenter + n * n.dotProduct(d), ZoGeContext::gTol))
            return 1;
    }
    // Whole turns into the interval when it fits there (paramOf leaves the 0 it answers on
    // the axis unshifted).
    double t = paramOf(p, ZoGeContext::gTol);
    normalizeParam(t);
    if (mLower <= t && t <= mUpper)
        return 1;
    if (mMajorRadius == mMinorRadius &&
        circleEndsFar(mCenter, mMajorAxis, mMinorAxis, mMajorRadius, mLower, mUpper, mAngleOffset,
                      p, t, tol))
        return 0;
    return zoPointsEqual(p, evalPoint(mLower), tol) || zoPointsEqual(p, evalPoint(mUpper), tol) ? 1 : 0;
}

int ZoGeImpEllipArc3d::isInside(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    const ZoGeVector3d d = p - mCenter;
    const double x = d.dotProduct(mMajorAxis);
    const double y = d.dotProduct(mMinorAxis);
    const double q = x * x / (mMajorRadius * mMajorRadius) + y * y / (mMinorRadius * mMinorRadius);
    // Written as "not below 1" so that a flat ellipse (0/0) has no inside.
    if (!(q < 1.0))
        return 0;
    // The plane test and the copy below only for a point that passed the cheap test above.
    if (!inArcPlane(mCenter, mMajorAxis, mMinorAxis, p, tol))
        return 0;
    // The whole ellipse, so that a point on it in an open arc's gap is not taken as inside.
    ZoGeImpEllipArc3d full(*this);
    full.mLower = -mAngleOffset;
    full.mUpper = kTwoPi - mAngleOffset;
    while (full.mUpper < full.mLower)
        full.mUpper += kTwoPi;
    double param = 0.0;
    return full.isOn(p, param, tol) == 0 ? 1 : 0;
}

