// Measures of arcs (length, parameter at length, area), their bounding blocks, samples and
// the interval from two points, and the closest and normal points of an arc to a point.
// Circles are answered in closed form; the length of an ellipse is integrated.
#include "zoge/analytic/imp_ellip_arc3d.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/constants.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/numerics/nm_func.h"

namespace {

// Beyond this many turns an angle is first reduced by fmod, so that no shift runs long.
const double kFarAngle = 1e6;

// x shifted by whole turns into [0, 2π).
double intoTurnFromZero(double x)
{
    if (!(std::fabs(x) < kFarAngle))
        x = std::fmod(x, kTwoPi);
    while (x < 0.0)
        x += kTwoPi;
    while (x >= kTwoPi)
        x -= kTwoPi;
    return x;
}

// x shifted by whole turns into (0, 2π].
double intoTurnAboveZero(double x)
{
    if (!(std::fabs(x) < kFarAngle))
        x = std::fmod(x, kTwoPi);
    while (x <= 0.0)
        x += kTwoPi;
    while (x > kTwoPi)
        x -= kTwoPi;
    return x;
}

// The speed of the arc at parameter t, |C'(t)| = sqrt(r² + (R² - r²) sin²(t + w)): the
// integrand of the curve's quadrature in closed form, with one sine and no point on the arc.
struct ArcSpeed {
    double minor2;
    double excess;
    double offset;
};

double arcSpeed(void* handle, double t)
{
    const ArcSpeed& a = *static_cast<const ArcSpeed*>(handle);
    const double s = std::sin(t + a.offset);
    return std::sqrt(a.minor2 + a.excess * s * s);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Length, parameter at length and area

double ZoGeImpEllipArc3d::length(double from, double to, double tol) const
{
    if (!isCircular(ZoGeContext::gTol)) {
        // The curve's quadrature of the speed, whatever its success flag says.
        ArcSpeed speed{mMinorRadius * mMinorRadius,
                       mMajorRadius * mMajorRadius - mMinorRadius * mMinorRadius, mAngleOffset};
        const NmFunc f(&speed, arcSpeed, from, to);
        double result = 0.0;
        double err = 0.0;
        double failAt = 0.0;
        f.quadra(from, to, result, tol, err, failAt);
        return result;
    }
    // Measured counter-clockwise from `from` to `to`, never more than a turn: equal points
    // are a full turn apart when the parameters are more than half a turn apart.
    if (evalPoint(from).isEqualTo(evalPoint(to), ZoGeContext::gTol))
        return std::fabs(from - to) > kPi ? kTwoPi * mMajorRadius : 0.0;
    const double f = intoTurnFromZero(from);
    const double g = intoTurnFromZero(to);
    return f <= g ? mMajorRadius * (g - f) : mMajorRadius * (g - f + kTwoPi);
}

double ZoGeImpEllipArc3d::paramAtLength(double datum, double length, int forward, double tol) const
{
    if (!isCircular(ZoGeContext::gTol))
        return ZoGeImpCurve3d::paramAtLength(datum, length, forward, tol);
    double t = forward ? datum + length / mMajorRadius : datum - length / mMajorRadius;
    // A circle without radius (or a length that is no number) reaches no parameter: the
    // datum, as the generic search answers when it fails.
    if (!std::isfinite(t))
        return datum;
    normalizeParam(t);
    return t;
}

int ZoGeImpEllipArc3d::area(double from, double to, double& value, const ZoGeTol&) const
{
    // Between the arc and its chord, signed by the direction from `from` to `to`. Written
    // to fail for ends that are no numbers as well as for more than a turn.
    const double d = to - from;
    if (!(d >= -kTwoPi && d <= kTwoPi))
        return 0;
    value = (d - std::sin(d)) * mMajorRadius * mMinorRadius / 2.0;
    return 1;
}

// ---------------------------------------------------------------------------------------
// Bounding blocks

namespace {

// Every block an arc answers is grown by this much on all sides.
const double kBlockSwell = 1e-8;

// The offset from the centre of the ellipse point extreme in the direction -dir, for the
// radius vectors A and B (zero when the ellipse has no extent across dir).
ZoGeVector3d extremeOffset(const ZoGeVector3d& a, const ZoGeVector3d& b, const ZoGeVector3d& dir)
{
    const double da = dir.dotProduct(a);
    const double db = dir.dotProduct(b);
    const double s = std::sqrt(da * da + db * db);
    if (!(s > 0.0))
        return ZoGeVector3d::kIdentity;
    return -(a * da + b * db) / s;
}

// The point of the unbounded line through `base` along `dir` closest to p.
ZoGePoint3d footOnLine(const ZoGePoint3d& base, const ZoGeVector3d& dir, const ZoGePoint3d& p)
{
    return base + dir * (dir.dotProduct(p - base) / dir.dotProduct(dir));
}

double coordinate(const ZoGePoint3d& p, int i)
{
    return i == 0 ? p.x : i == 1 ? p.y : p.z;
}

void setCoordinate(ZoGePoint3d& p, int i, double v)
{
    (i == 0 ? p.x : i == 1 ? p.y : p.z) = v;
}

} // namespace

ZoGeImpBoundBlock3d ZoGeImpEllipArc3d::boundBlock(int, const ZoGeImpInterval& range, int oriented) const
{
    const ZoGeVector3d a = mMajorAxis * mMajorRadius;
    const ZoGeVector3d b = mMinorAxis * mMinorRadius;
    const ZoGeVector3d n = normal();
    const ZoGePoint3d c = mCenter;
    const ZoGeTol& gtol = ZoGeContext::gTol;

    // The block is that of the range: the arc takes it for the query and gets its own back.
    ZoGeImpEllipArc3d& self = const_cast<ZoGeImpEllipArc3d&>(*this);
    ZoGeImpInterval saved;
    getInterval(saved, 0, 0);
    self.setInterval(range, 1);
    auto restore = zoOnScopeExit([&self, &saved] { self.setInterval(saved, 1); });
    const ZoGePoint3d ps = startPoint();
    const ZoGePoint3d pe = endPoint();

    ZoGeImpBoundBlock3d block;
    const ZoGeImpBoundBlock3d wholeEllipse(c - a - b, a * 2.0, b * 2.0, ZoGeVector3d::kIdentity);
    ZoGe::EntityId degenerateTo = ZoGe::kObject;
    const int degenerate = isDegenerate(degenerateTo, gtol);

    if (!oriented) {
        // The box of the ends, widened along each axis to the extremes that lie on the arc.
        // A degenerate arc is widened too: a flattened ellipse still sweeps its segment.
        ZoGePoint3d lo(std::fmin(ps.x, pe.x), std::fmin(ps.y, pe.y), std::fmin(ps.z, pe.z));
        ZoGePoint3d hi(std::fmax(ps.x, pe.x), std::fmax(ps.y, pe.y), std::fmax(ps.z, pe.z));
        const ZoGeVector3d axes[3] = {ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis,
                                      ZoGeVector3d::kZAxis};
        for (int i = 0; i < 3; ++i) {
            if (!degenerate && axes[i].isParallelTo(n, gtol))
                continue;
            const ZoGeVector3d m = extremeOffset(a, b, axes[i]);
            if (m.isZeroLength(gtol))
                continue;
            for (const ZoGePoint3d& p : {c + m, c - m}) {
                if (!isWithinBounds(p, gtol))
                    continue;
                const double v = coordinate(p, i);
                setCoordinate(lo, i, std::fmin(coordinate(lo, i), v));
                setCoordinate(hi, i, std::fmax(coordinate(hi, i), v));
            }
        }
        block.set(lo, hi);
    } else if (degenerate || isClosed(gtol) || mUpper - mLower >= kTwoPi) {
        // A sweep of a turn or more covers the whole ellipse, whatever its end points.
        block = wholeEllipse;
    } else {
        const ZoGeVector3d chord = pe - ps;
        const ZoGeVector3d across = chord.crossProduct(n);
        const double eqv = gtol.equalVector();
        if (across.lengthSqrd() <= eqv * eqv) {
            block.set(ps, pe);
        } else {
            // The arc lies on one side of its chord: the block runs along the chord, from
            // the chord to the arc's farthest point on that side.
            const ZoGeVector3d m = extremeOffset(a, b, across.normal(gtol));
            ZoGePoint3d far = c + m;
            if (!isWithinBounds(far, gtol)) {
                far = c - m;
                if (!isWithinBounds(far, gtol))
                    far = evalPoint((mLower + mUpper) / 2.0);
            }
            const ZoGeVector3d m2 = extremeOffset(a, b, chord);
            ZoGePoint3d e1 = c + m2;
            ZoGePoint3d e2 = c - m2;
            if ((e2 - e1).dotProduct(chord) < 0.0)
                std::swap(e1, e2);
            const ZoGePoint3d f1 = isWithinBounds(e1, gtol) ? footOnLine(ps, chord, e1) : ps;
            const ZoGePoint3d f2 = isWithinBounds(e2, gtol) ? footOnLine(ps, chord, e2) : pe;
            block.set(f1, f2 - f1, footOnLine(far, chord, f1) - f1, ZoGeVector3d::kIdentity);
        }
    }
    block.swell(kBlockSwell);
    return block;
}

// ---------------------------------------------------------------------------------------
// Samples

void ZoGeImpEllipArc3d::getSamplePoints(double from, double to, double approx,
                                        ZoGeImpPointOnCurve3d&, ZoArray<ZoGePoint3d>& points,
                                        ZoArray<double>& params, ZoArray<ZoGeVector3d>* d1,
                                        ZoArray<ZoGeVector3d>* d2) const
{
    // No step is longer than a sixteenth of a half turn, and no range gets more intervals.
    const double kMaxStep = 0.19634954084936207;
    const int kMaxIntervals = 1500;

    const auto emptyAll = [&] {
        points.setLogicalLength(0);
        params.setLogicalLength(0);
        if (d1 != nullptr)
            d1->setLogicalLength(0);
        if (d2 != nullptr)
            d2->setLogicalLength(0);
    };
    if (!std::isfinite(from) || !std::isfinite(to)) {
        emptyAll();
        return;
    }

    // The chord-height bound is taken on the larger radius, which is where chords of a given
    // angle stray farthest (the radii are not sorted).
    const double radius = std::fmax(mMajorRadius, mMinorRadius);
    double e = approx;
    if (e < 0.0 || e > 2.0 * radius)
        e = radius / 2.0;
    double cosHalf = (radius - e) / radius;
    if (cosHalf > 1.0)
        cosHalf = 1.0;
    if (cosHalf < -1.0)
        cosHalf = -1.0;
    double step = 2.0 * std::acos(cosHalf);
    if (step > kMaxStep)
        step = kMaxStep;

    // A step of zero (or none at all, for a circle without radius) counts as too fine. A
    // range given downwards is walked downwards.
    const double span = std::fabs(to - from);
    int count = kMaxIntervals;
    if (step > 0.0) {
        const double steps = std::trunc(span / step) + 1.0;
        if (steps < kMaxIntervals)
            count = static_cast<int>(steps);
    }
    const double delta = (to - from) / count;

    const int n = count + 1;
    points.setLogicalLength(n);
    params.setLogicalLength(n);
    if (d1 != nullptr)
        d1->setLogicalLength(n);
    if (d2 != nullptr)
        d2->setLogicalLength(n);
    // Storage that could not grow gives no samples rather than some.
    if (points.logicalLength() != n || params.logicalLength() != n ||
        (d1 != nullptr && d1->logicalLength() != n) || (d2 != nullptr && d2->logicalLength() != n)) {
        emptyAll();
        return;
    }

    // The radius vector X and the derivative D are turned by delta at each step, with one
    // sine and cosine for the whole walk.
    const ZoGeVector3d a = mMajorAxis * mMajorRadius;
    const ZoGeVector3d b = mMinorAxis * mMinorRadius;
    const double a0 = from + mAngleOffset;
    ZoGeVector3d x = a * std::cos(a0) + b * std::sin(a0);
    ZoGeVector3d d = b * std::cos(a0) - a * std::sin(a0);
    const double cd = std::cos(delta);
    const double sd = std::sin(delta);
    double t = from;
    for (int k = 0; k < n; ++k) {
        if (k > 0) {
            const ZoGeVector3d xNext = x * cd + d * sd;
            d = d * cd - x * sd;
            x = xNext;
            t += delta;
        }
        points[k] = mCenter + x;
        params[k] = t;
        if (d1 != nullptr)
            (*d1)[k] = d;
        if (d2 != nullptr)
            (*d2)[k] = -x;
    }
}

// ---------------------------------------------------------------------------------------
// Interval from two points

ZoGeImpCurve3d& ZoGeImpEllipArc3d::setInterval(const ZoGePoint3d& start, const ZoGePoint3d& end,
                                               int notify, const ZoGeTol& tol)
{
    // Angles this close to 0, 2π or π snap to them when the point is that of the angle.
    const double kSnap = 1e-6;
    const double kRangeTol = 1e-12;

    const auto snap = [&](double& angle, const ZoGePoint3d& p) {
        if ((std::fabs(angle) < kSnap || std::fabs(angle - kTwoPi) < kSnap) &&
            p.isEqualTo(evalPoint(-mAngleOffset), tol))
            angle = 0.0;
        else if (std::fabs(angle - kPi) < kSnap && p.isEqualTo(evalPoint(kPi - mAngleOffset), tol))
            angle = kPi;
    };

    double s = intoTurnFromZero(paramOf(start, tol) + mAngleOffset);
    double e = intoTurnAboveZero(paramOf(end, tol) + mAngleOffset);
    if (start.isEqualTo(end, tol)) {
        e = s + kTwoPi;
    } else {
        snap(s, start);
        snap(e, end);
    }
    return setInterval(ZoGeImpInterval(s - mAngleOffset, e - mAngleOffset, kRangeTol), notify);
}

// ---------------------------------------------------------------------------------------
// Closest point to a point

namespace {

// Steps of the safeguarded Newton search for the multiplier, and where it stops.
const int kMultiplierSteps = 44;
const double kMultiplierTol = 1.1102230246251565e-15;
// A bracket wider than this is first narrowed from below.
const double kNarrowBracket = 2.220446049250313e-16;

// The stationary points of the distance from (x0, y0) to the ellipse (a cos u, b sin u) are
// (a² x0 / (a² + s), b² y0 / (b² + s)) for the roots of F(s) = 1, s the Lagrange multiplier.
struct MultiplierEquation {
    double a2;
    double b2;
    double p; // a² x0²
    double q; // b² y0²

    double value(double s) const
    {
        const double ua = s + a2;
        const double ub = s + b2;
        return p / (ua * ua) + q / (ub * ub);
    }

    // f = F - 1 and its derivative.
    void eval(double s, double& f, double& df) const
    {
        const double ua = s + a2;
        const double ub = s + b2;
        const double ta = p / (ua * ua);
        const double tb = q / (ub * ub);
        f = ta + tb - 1.0;
        df = -(2.0 * ta / ua + 2.0 * tb / ub);
    }

    // From s with F(s) < 1, halves the way towards -b² until F is at least 1; answers that
    // value, and in hi the last one with F < 1.
    double bracket(double s, double& hi) const
    {
        hi = s;
        while (value(s) < 1.0) {
            hi = s;
            const double next = 0.5 * (s - b2);
            // At -b² itself (no term in b) the walk stands still.
            if (next == s)
                break;
            s = next;
        }
        return s;
    }

    // Moves lo up towards hi in halving steps while F stays at least 1.
    void narrow(double& lo, double& hi) const
    {
        if (!(std::fabs(hi - lo) > kNarrowBracket))
            return;
        double d = hi - lo;
        for (;;) {
            d *= 0.5;
            const double next = lo + d;
            if (next == lo)
                return;
            if (value(next) >= 1.0) {
                lo = next;
            } else {
                hi = next;
                return;
            }
        }
    }

    // Newton steps kept inside the bracket [lo (F >= 1), hi (F < 1)], bisecting where a
    // step would leave it or would not halve the previous one.
    double solve(double lo, double hi) const
    {
        double s = 0.5 * (lo + hi);
        double previous = std::fabs(hi - lo);
        double dx = previous;
        double f = 0.0;
        double df = 0.0;
        eval(s, f, df);
        for (int i = 0; i < kMultiplierSteps; ++i) {
            // A root is a root also where it ends the bracket, where the safeguard below
            // would otherwise bisect away from it.
            if (std::fabs(f) < kMultiplierTol)
                break;
            if (((s - hi) * df - f) * ((s - lo) * df - f) >= 0.0 ||
                std::fabs(2.0 * f) > std::fabs(previous * df)) {
                previous = dx;
                dx = 0.5 * (hi - lo);
                s = lo + dx;
                if (std::fabs(dx) < kMultiplierTol)
                    break;
            } else {
                previous = dx;
                dx = f / df;
                const double before = s;
                s -= dx;
                if (s == before)
                    break;
            }
            eval(s, f, df);
            if (f >= 0.0)
                lo = s;
            else
                hi = s;
        }
        return s;
    }
};

} // namespace

double ZoGeImpEllipArc3d::closestParamTo(const ZoGePoint3d& point, const ZoGeTol& tol) const
{
    const double eps = tol.equalPoint();
    const ZoGeVector3d d = point - mCenter;
    double x0 = d.dotProduct(mMajorAxis);
    double y0 = d.dotProduct(mMinorAxis);

    // The ends first; the upper one only when strictly nearer.
    const auto planeDistance = [&](const ZoGePoint3d& q) {
        const ZoGeVector3d e = q - mCenter;
        const double dx = x0 - e.dotProduct(mMajorAxis);
        const double dy = y0 - e.dotProduct(mMinorAxis);
        return std::sqrt(dx * dx + dy * dy);
    };
    double best = mLower;
    double bestDist = planeDistance(evalPoint(mLower));
    const double upperDist = planeDistance(evalPoint(mUpper));
    if (upperDist < bestDist) {
        best = mUpper;
        bestDist = upperDist;
    }
    const auto inInterval = [this](double& t) {
        normalizeParam(t);
        return t >= mLower && t <= mUpper;
    };

    if (std::fabs(mMajorRadius - mMinorRadius) < eps * mMajorRadius) {
        // A circle: the foot of the radius wins outright when it lies on the arc.
        if (std::sqrt(x0 * x0 + y0 * y0) > eps) {
            double t = std::atan2(y0, x0) - mAngleOffset;
            if (inInterval(t))
                best = t;
        }
        return best;
    }

    // The frame in which the first radius is the larger one.
    double a = mMajorRadius;
    double b = mMinorRadius;
    double wp = mAngleOffset;
    if (mMajorRadius < mMinorRadius) {
        a = mMinorRadius;
        b = mMajorRadius;
        const double x = x0;
        x0 = -y0;
        y0 = x;
        wp = mAngleOffset + kHalfPi;
    }
    const double a2 = a * a;
    const double b2 = b * b;

    // A stationary point of parameter t at distance dist; answers whether it lies on the arc.
    const auto consider = [&](double t, double dist) {
        if (!inInterval(t))
            return false;
        if (dist < bestDist) {
            best = t;
            bestDist = dist;
        }
        return true;
    };
    const auto considerPoint = [&](double x, double y) {
        const double dx = x0 - x;
        const double dy = y0 - y;
        return consider(std::atan2(y / b, x / a) - wp, std::sqrt(dx * dx + dy * dy));
    };

    if (std::fabs(x0) < a * eps) {
        // On the minor axis: the vertex on the point's side, else the opposite one.
        const bool above = y0 >= -b * eps;
        double t = above ? kHalfPi - wp : -kHalfPi - wp;
        double vy = above ? b : -b;
        double probe = t;
        if (!inInterval(probe)) {
            t = -t - 2.0 * wp;
            vy = -vy;
        }
        consider(t, std::fabs(y0 - vy));
        return best;
    }
    if (std::fabs(y0) < b * eps) {
        if (std::fabs(x0) < (a2 - b2) / a) {
            // Within the evolute on the major axis: the two points off the axis.
            const double x = a2 * x0 / (a2 - b2);
            double y = b * std::sqrt(std::fmax(0.0, 1.0 - x * x / a2));
            double t = std::atan2(y / b, x / a) - wp;
            double probe = t;
            if (!inInterval(probe)) {
                t = -t - 2.0 * wp;
                y = -y;
            }
            const double dx = x0 - x;
            const double dy = y0 - y;
            consider(t, std::sqrt(dx * dx + dy * dy));
        } else {
            const bool right = x0 >= -a * eps;
            const double dx = x0 - (right ? a : -a);
            consider(right ? -wp : -kPi - wp, std::sqrt(dx * dx + y0 * y0));
        }
        return best;
    }

    if (b <= a * eps) {
        // Flattened onto the major axis, where no multiplier separates the stationary
        // points: the foot on the segment, at either of its two parameters.
        const double c = std::fmax(-1.0, std::fmin(1.0, x0 / a));
        const double u = std::acos(c);
        const double dx = x0 - a * c;
        const double dist = std::sqrt(dx * dx + y0 * y0);
        if (!consider(u - wp, dist))
            consider(-u - wp, dist);
        return best;
    }

    const MultiplierEquation eq{a2, b2, a2 * x0 * x0, b2 * y0 * y0};
    const auto candidateAt = [&](double s) {
        return considerPoint(a2 * x0 / (a2 + s), b2 * y0 / (b2 + s));
    };
    // An upper bound of the largest root, with F <= 1 there.
    const double s1 = std::sqrt(2.0 * eq.p) - a2;
    const double s2 = std::sqrt(2.0 * eq.q) - b2;
    const double s = s1 > s2 ? s1 : s2;
    // Where the bound already meets the root within the tolerance (the whole normal line
    // through one point of the ellipse) the search below starts at it and keeps its
    // stationary point, not the point of the same eccentric angle, which lies elsewhere.
    double hi = 0.0;
    double lo = eq.bracket(s, hi);
    eq.narrow(lo, hi);
    if (candidateAt(eq.solve(lo, hi)))
        return best;

    // The nearest point lies off the arc: the stationary point on the far side of the
    // minor axis, between -a² and -b², where F has its minimum k.
    const double k = std::cbrt(eq.p / eq.q);
    const double s0 = -(k * b2 + a2) / (k + 1.0);
    if (!(eq.value(s0) < 1.0))
        return best;
    lo = eq.bracket(s0, hi);
    candidateAt(eq.solve(lo, hi));
    return best;
}

ZoGePoint3d ZoGeImpEllipArc3d::closestPointTo(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    return evalPoint(closestParamTo(p, tol));
}

void ZoGeImpEllipArc3d::getClosestPointTo(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                                          const ZoGeTol& tol) const
{
    onThis.setCurve(*this);
    // A point that could not be attached stays as it was.
    if (onThis.curve() != this)
        return;
    onThis.setParameter(closestParamTo(p, tol));
}

// ---------------------------------------------------------------------------------------
// Normal points

int ZoGeImpEllipArc3d::getNormalPoint(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                                      const ZoGeTol& tol) const
{
    if (!isCircular(tol))
        return ZoGeImpCurve3d::getNormalPoint(p, onThis, tol);

    ZoGeImpPlanarEnt plane;
    getPlane(plane);
    if (!plane.isOn(p, tol) || p.isEqualTo(mCenter, tol))
        return 0;
    const ZoGeVector3d dir = (p - mCenter).normal(ZoGeContext::gTol);
    const ZoGePoint3d nearPoint = mCenter + dir * mMajorRadius;
    const ZoGePoint3d farPoint = mCenter - dir * mMajorRadius;
    double nearParam = paramOf(nearPoint, tol);
    double farParam = paramOf(farPoint, tol);

    // The candidate nearer to where the point on the curve stands now; a point on no curve
    // stands nowhere, and the query point takes its place.
    const ZoGePoint3d current = onThis.curve() != nullptr ? onThis.point() : p;
    const double nearDist = current.distanceTo(nearPoint);
    const double farDist = current.distanceTo(farPoint);

    const auto counts = [&](double t, const ZoGePoint3d& q) {
        double probe = t;
        normalizeParam(probe);
        if (probe >= mLower && probe <= mUpper)
            return true;
        return q.isEqualTo(evalPoint(mLower), tol) || q.isEqualTo(endPoint(), tol);
    };
    const bool nearCounts = counts(nearParam, nearPoint);
    const bool farCounts = counts(farParam, farPoint);
    if (!nearCounts && !farCounts)
        return 0;
    if (onThis.curve() != this) {
        onThis.setCurve(*this);
        if (onThis.curve() != this)
            return 0;
    }
    if (nearCounts && (!farCounts || nearDist < farDist))
        setPoint(onThis, nearParam, nearPoint);
    else
        setPoint(onThis, farParam, farPoint);
    return 1;
}
