// Closest points of the generic curve: to a point, to another curve (a coarse grid of sample
// pairs refined by Newton's method in a window around the best pair) and to a surface (which
// the surface answers).
#include <cmath>
#include <limits>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_surface.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/point_curve_dist.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/context.h"
#include "zoge/numerics/nm_func_deriv.h"
#include "zoge/numerics/nm_matrix.h"
#include "zoge/numerics/nm_vector.h"

namespace {

const double kNoAnswer = std::numeric_limits<double>::quiet_NaN();

// Stand-ins for the open ends of an interval in the curve-curve search.
const double kOpenEnd = 1e21;
// The grid of the curve-curve search: this many spans (22 samples) on each curve.
const int kGridSpans = 21;
const double kGridStep = 0.047619047619047616;
// No grid distance yet.
const double kNoGridDistance = 1e66;
// A line whose parameter runs this much faster than the other curve's is rescaled first.
const double kSpeedRatio = 1e6;
// The interval tolerance of the rescaled line.
const double kRescaledLineTol = 1e-12;
// Newton on the squared distance: steps, clips at the bounds, and the solver's tolerance.
const int kNewtonSteps = 44;
const int kMaxClips = 4;
const double kForceTol = 1.1102230246251565e-15;
// No end pair yet.
const double kNoEndDistance = 1e111;

// The interval's bounds, with the stand-ins for open ends.
void searchBounds(const ZoGeImpCurve3d& curve, double& lo, double& hi)
{
    ZoGeImpInterval range;
    curve.getInterval(range, 0, 0);
    lo = range.isBoundedBelow() ? range.lowerBound() : -kOpenEnd;
    hi = range.isBoundedAbove() ? range.upperBound() : kOpenEnd;
}

int isCompositeKind(const ZoGeImpCurve3d& curve)
{
    return curve.isKindOf(ZoGe::kCompositeCurve2d, 1) || curve.isKindOf(ZoGe::kCompositeCurve3d, 1);
}

// Cuts a line's search range down to the parameters its closest points to the other curve's
// bounding block can take. Answers 1, with the nearer end of the line in end, when the line's
// interval misses that range; otherwise 0 with [lo, hi] narrowed. The block is projected on
// an unbounded copy of the line, so the line itself (and whatever depends on it) is untouched.
int pruneLine(const ZoGeImpLinearEnt3d& line, const ZoGeImpCurve3d& other, double& lo,
              double& hi, double& end)
{
    const ZoGeImpBoundBlock3d block = other.boundBlock(3, 1);
    ZoGeImpInterval own;
    line.getInterval(own, 0, 0);
    ZoGeImpLinearEnt3d wide(line);
    wide.setInterval(ZoGeImpInterval(-kOpenEnd, kOpenEnd, own.tolerance()), 0);
    ZoGeImpInterval reach;
    wide.projectBlockTo(block, reach);
    if (own.isDisjoint(reach)) {
        end = own < reach ? own.upperBound() : own.lowerBound();
        return 1;
    }
    ZoGeImpInterval common;
    if (own.intersectWith(reach, common)) {
        lo = common.lowerBound();
        hi = common.upperBound();
    }
    return 0;
}

// The Newton window around a grid parameter: from two steps below its grid value to one
// above, within the bounds unless the curve is periodic (then at most one period long).
ZoGeImpInterval gridWindow(const ZoGeImpCurve3d& curve, double best, double lo, double hi,
                           double h)
{
    double a = lo;
    // Counted, so a step too small to move a far bound cannot stall the walk.
    for (int i = 0; i < kGridSpans && a < best; ++i)
        a += h;
    double lower = a - 2.0 * h;
    double upper = a + h;
    double period = 0.0;
    if (curve.isPeriodic(period, 0)) {
        if (upper - lower > period)
            upper = lower + period;
    } else {
        if (lower < lo)
            lower = lo;
        if (upper > hi)
            upper = hi;
    }
    return ZoGeImpInterval(lower, upper, ZoGeImpInterval::kDefaultTol);
}

// The grid value after i steps of h from lo, never past hi.
double gridValue(double& s, double h, double hi)
{
    const double v = s > hi ? hi : s;
    s += h;
    return v;
}

// Searches a line running much faster than the curve it is measured against through a
// slower copy of the line, so the Newton matrix stays well conditioned. The copy covers the
// line's window; its parameter u is the line's parameter window lower + u r.
double rescaledSearch(const ZoGeImpCurve3d& line, const ZoGeImpCurve3d& curve,
                      ZoGeImpPointOnCurve3d& onCurve, const ZoGeImpInterval& lineWindow,
                      const ZoGeImpInterval& curveWindow, double lineGrid,
                      const ZoGeVector3d& lineDeriv, double r, int lineFirst, const ZoGeTol& tol)
{
    const double base = lineWindow.lowerBound();
    ZoGeImpLinearEnt3d slow(line.evalPoint(base), r * lineDeriv, 1, 1);
    const ZoGeImpInterval slowRange(0.0, lineWindow.length() / r, kRescaledLineTol);
    slow.setInterval(slowRange, 0);
    ZoGeImpPointOnCurve3d onSlow(slow, (lineGrid - base) / r);
    if (lineFirst)
        slow.getLocalClosestPoints(curve, onSlow, onCurve, &slowRange, &curveWindow, tol);
    else
        curve.getLocalClosestPoints(slow, onCurve, onSlow, &curveWindow, &slowRange, tol);
    return base + onSlow.parameter() * r;
}

} // namespace

// Point queries.

double ZoGeImpCurve3d::distanceTo(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    return p.distanceTo(closestPointTo(p, tol));
}

ZoGePoint3d ZoGeImpCurve3d::closestPointTo(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d poc(*this);
    getClosestPointTo(p, poc, tol);
    return poc.point();
}

double ZoGeImpCurve3d::paramOf(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d poc;
    getClosestPointTo(p, poc, tol);
    return poc.parameter();
}

int ZoGeImpCurve3d::isOn(const ZoGePoint3d& p, double& param, const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d poc(*this);
    getClosestPointTo(p, poc, tol);
    param = poc.parameter();
    return poc.point().isEqualTo(p, tol) ? 1 : 0;
}

void ZoGeImpCurve3d::getClosestPointTo(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                                       const ZoGeTol& tol) const
{
    // The zeros of the distance's slope are searched on this many equal pieces.
    const int kRootPieces = 18;

    onThis.setCurve(*this);
    if (onThis.curve() != this)
        return;
    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    const double lo = range.lowerBound();
    const double hi = range.upperBound();

    PointCurveDist dist(p, onThis);
    if (dist.poc.curve() != this) {
        onThis.setParameter(kNoAnswer);
        return;
    }
    const NmFuncDeriv slope(&dist, distSqToPointDeriv, distSqToPointDeriv2, lo, hi);
    NmVector roots;
    slope.roots(kRootPieces, roots, tol.equalPoint());

    // The roots in the order found, then the ends; a later candidate wins only when strictly
    // nearer, so of equal distances the first stays.
    double best = lo;
    double bestDist = 0.0;
    bool any = false;
    const auto consider = [&](double t) {
        const double d = distSqToPoint(&dist, t);
        if (!any || d < bestDist) {
            best = t;
            bestDist = d;
            any = true;
        }
    };
    for (int i = 0; i < roots.dim(); ++i)
        consider(roots[i]);
    consider(lo);
    consider(hi);
    onThis.setParameter(best);
}

void ZoGeImpCurve3d::getLocalClosestPoints(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                                           const ZoGeImpInterval* range, const ZoGeTol& tol) const
{
    // Squared distances below this are not resolved further.
    const double kMinPrecision = 1e-16;

    PointCurveDist dist(p, onThis);
    double x = onThis.parameter();
    ZoGeImpInterval own;
    if (range == nullptr) {
        getInterval(own, 0, 0);
        range = &own;
    }
    double precision = tol.equalPoint() * tol.equalPoint();
    if (precision < kMinPrecision)
        precision = kMinPrecision;
    const NmFuncDeriv distance(&dist, distSqToPoint, distSqToPointDeriv, range->lowerBound(),
                               range->upperBound());
    double fx = 0.0;
    distance.minimum(x, fx, precision);
    onThis.setParameter(x);
}

// Curve-curve queries.

void ZoGeImpCurve3d::getClosestPointTo(const ZoGeImpCurve3d& other, ZoGeImpPointOnCurve3d& onThis,
                                       ZoGeImpPointOnCurve3d& onOther, const ZoGeTol& tol) const
{
    if (isCompositeKind(other)) {
        other.getClosestPointTo(*this, onOther, onThis, tol);
        return;
    }
    onThis.setCurve(*this);
    onOther.setCurve(other);
    double lo1 = 0.0;
    double hi1 = 0.0;
    double lo2 = 0.0;
    double hi2 = 0.0;
    searchBounds(*this, lo1, hi1);
    searchBounds(other, lo2, hi2);

    // A line whose interval misses the other curve's reach answers with its nearer end.
    double end = 0.0;
    if (isKindOf(ZoGe::kLinearEnt3d, 1) &&
        pruneLine(static_cast<const ZoGeImpLinearEnt3d&>(*this), other, lo1, hi1, end)) {
        onThis.setParameter(end);
        other.getClosestPointTo(evalPoint(end), onOther, tol);
        return;
    }
    if (other.isKindOf(ZoGe::kLinearEnt3d, 1) &&
        pruneLine(static_cast<const ZoGeImpLinearEnt3d&>(other), *this, lo2, hi2, end)) {
        onOther.setParameter(end);
        getClosestPointTo(other.evalPoint(end), onThis, tol);
        return;
    }

    // The coarse grid: the first pair at the least distance wins.
    const double h1 = (hi1 - lo1) * kGridStep;
    const double h2 = (hi2 - lo2) * kGridStep;
    double best = kNoGridDistance;
    double sb = lo1;
    double tb = lo2;
    double s = lo1;
    for (int i = 0; i <= kGridSpans; ++i) {
        const double si = gridValue(s, h1, hi1);
        const ZoGePoint3d c1 = onThis.point(si);
        double t = lo2;
        for (int j = 0; j <= kGridSpans; ++j) {
            const double tj = gridValue(t, h2, hi2);
            const double d = c1.distanceTo(onOther.point(tj));
            if (d < best) {
                best = d;
                sb = si;
                tb = tj;
            }
        }
    }

    onThis.setParameter(sb);
    const ZoGeImpInterval window1 = gridWindow(*this, sb, lo1, hi1, h1);
    onOther.setParameter(tb);
    const ZoGeImpInterval window2 = gridWindow(other, tb, lo2, hi2, h2);

    // A line much faster than the other curve is searched through a slower copy.
    const ZoGeVector3d deriv1 = onThis.deriv(1);
    const ZoGeVector3d deriv2 = onOther.deriv(1);
    const double speed1 = deriv1.length();
    const double speed2 = deriv2.length();
    const double eps = ZoGeContext::gTol.equalPoint();
    if (speed2 > eps && speed1 / speed2 > kSpeedRatio && isKindOf(ZoGe::kLinearEnt3d, 0)) {
        const double r = speed2 / speed1;
        onThis.setParameter(rescaledSearch(*this, other, onOther, window1, window2, sb, deriv1, r, 1, tol));
        return;
    }
    if (speed1 > eps && speed2 / speed1 > kSpeedRatio && other.isKindOf(ZoGe::kLinearEnt3d, 1)) {
        const double r = speed1 / speed2;
        onOther.setParameter(rescaledSearch(other, *this, onThis, window2, window1, tb, deriv2, r, 0, tol));
        return;
    }

    getLocalClosestPoints(other, onThis, onOther, &window1, &window2, tol);
    // A search that ran off to a stand-in for an open end goes back to the grid pair.
    if (onThis.parameter() <= -kOpenEnd || onThis.parameter() >= kOpenEnd)
        onThis.setParameter(sb);
    if (onOther.parameter() <= -kOpenEnd || onOther.parameter() >= kOpenEnd)
        onOther.setParameter(tb);
}

void ZoGeImpCurve3d::getLocalClosestPoints(const ZoGeImpCurve3d& other, ZoGeImpPointOnCurve3d& onThis,
                                           ZoGeImpPointOnCurve3d& onOther,
                                           const ZoGeImpInterval* range1,
                                           const ZoGeImpInterval* range2, const ZoGeTol& tol) const
{
    double x[2] = {onThis.parameter(), onOther.parameter()};
    double lower[2] = {0.0, 0.0};
    double upper[2] = {0.0, 0.0};
    if (range1 != nullptr)
        range1->getBounds(lower[0], upper[0]);
    else
        searchBounds(*this, lower[0], upper[0]);
    if (range2 != nullptr)
        range2->getBounds(lower[1], upper[1]);
    else
        searchBounds(other, lower[1], upper[1]);
    const double tolSq = tol.equalPoint() * tol.equalPoint();
    int clips = 0;
    ZoGePoint3d c1 = onThis.point(x[0]);
    ZoGePoint3d c2 = onOther.point(x[1]);

    NmMatrix m(2);
    NmVector step(2);
    for (int k = 0; k < kNewtonSteps; ++k) {
        // Newton on |C1(s) - C2(t)|^2 / 2.
        const ZoGeVector3d v = c1 - c2;
        const ZoGeVector3d d1 = onThis.deriv(1);
        const ZoGeVector3d a1 = onThis.deriv(2);
        const ZoGeVector3d d2 = onOther.deriv(1);
        const ZoGeVector3d a2 = onOther.deriv(2);
        const double cross = -d1.dotProduct(d2);
        const double diag[2] = {d1.dotProduct(d1) + a1.dotProduct(v), d2.dotProduct(d2) - a2.dotProduct(v)};
        const double descent[2] = {-d1.dotProduct(v), d2.dotProduct(v)};
        // A parameter held at a bound by a descent pointing out of its range stays there, and
        // the other one takes the step of its own: the joint step would still assume the held
        // one moves and lead the free one astray.
        int held[2] = {0, 0};
        for (int i = 0; i < 2; ++i)
            held[i] = (x[i] <= lower[i] && descent[i] < 0.0) || (x[i] >= upper[i] && descent[i] > 0.0);
        if (held[0] || held[1]) {
            for (int i = 0; i < 2; ++i)
                step[i] = held[i] || diag[i] == 0.0 ? 0.0 : descent[i] / diag[i];
        } else {
            m(0, 0) = diag[0];
            m(0, 1) = cross;
            m(1, 0) = cross;
            m(1, 1) = diag[1];
            step[0] = descent[0];
            step[1] = descent[1];
            m.force(step, kForceTol);
        }
        for (int i = 0; i < 2; ++i) {
            if (x[i] + step[i] <= lower[i]) {
                step[i] = lower[i] - x[i];
                ++clips;
            } else if (x[i] + step[i] >= upper[i]) {
                step[i] = upper[i] - x[i];
                ++clips;
            }
        }
        if (clips > kMaxClips)
            break;
        x[0] += step[0];
        x[1] += step[1];
        const ZoGePoint3d n1 = onThis.point(x[0]);
        const ZoGePoint3d n2 = onOther.point(x[1]);
        const double met = (n1 - c2).lengthSqrd();
        if (met < tolSq || ((n1 - c1).lengthSqrd() < tolSq && (n2 - c2).lengthSqrd() < tolSq))
            break;
        c1 = n1;
        c2 = n2;
    }
    onThis.setParameter(x[0]);
    onOther.setParameter(x[1]);
}

// The nearest pair formed by an end of one curve and its closest point on the other; answers
// how many pairs there were (0 when neither curve has an end: then nothing is changed).
int ZoGeImpCurve3d::boundaryClosestPoints(const ZoGeImpCurve3d& other, ZoGePoint3d& onThis,
                                          ZoGePoint3d& onOther, double& thisParam,
                                          double& otherParam, const ZoGeTol& tol) const
{
    int pairs = 0;
    double best = kNoEndDistance;
    // A foot that could not be found (no storage for its point on the curve) may have been
    // the nearest: the pair is then unknown rather than a farther one.
    bool lost = false;
    // An end e of `from` at parameter t, against its closest point on `to`.
    const auto consider = [&](const ZoGeImpCurve3d& to,
                              const ZoGePoint3d& e, double t, int fromIsThis) {
        ZoGeImpPointOnCurve3d foot(to);
        to.getClosestPointTo(e, foot, tol);
        const ZoGePoint3d q = foot.point();
        const double d = e.distanceTo(q);
        lost = lost || std::isnan(d);
        if (pairs == 0 || d < best) {
            best = d;
            onThis = fromIsThis ? e : q;
            onOther = fromIsThis ? q : e;
            thisParam = fromIsThis ? t : foot.parameter();
            otherParam = fromIsThis ? foot.parameter() : t;
        }
        ++pairs;
    };
    const auto ends = [&](const ZoGeImpCurve3d& from, const ZoGeImpCurve3d& to, int fromIsThis) {
        ZoGeImpInterval range;
        ZoGePoint3d start;
        ZoGePoint3d finish;
        from.getInterval(range, start, finish);
        if (range.isUnBounded())
            return;
        if (range.isBoundedBelow())
            consider(to, start, range.lowerBound(), fromIsThis);
        else
            consider(to, finish, range.upperBound(), fromIsThis);
        if (range.isBounded())
            consider(to, finish, range.upperBound(), fromIsThis);
    };
    ends(*this, other, 1);
    ends(other, *this, 0);
    if (lost) {
        const double unknown = std::numeric_limits<double>::quiet_NaN();
        onThis.set(unknown, unknown, unknown);
        onOther.set(unknown, unknown, unknown);
        thisParam = unknown;
        otherParam = unknown;
    }
    return pairs;
}

double ZoGeImpCurve3d::distanceTo(const ZoGeImpCurve3d& curve, const ZoGeTol& tol) const
{
    ZoGePoint3d onOther;
    const ZoGePoint3d onThis = closestPointTo(curve, onOther, tol);
    return onThis.distanceTo(onOther);
}

ZoGePoint3d ZoGeImpCurve3d::closestPointTo(const ZoGeImpCurve3d& curve, ZoGePoint3d& onOther,
                                           const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d a(*this);
    ZoGeImpPointOnCurve3d b(curve);
    getClosestPointTo(curve, a, b, tol);
    // Both points evaluated (which may allocate, and so throw) before onOther is written.
    const ZoGePoint3d onCurve = b.point();
    const ZoGePoint3d onThis = a.point();
    onOther = onCurve;
    return onThis;
}

// Curve-surface queries: answered by the surface.

double ZoGeImpCurve3d::distanceTo(const ZoGeImpSurface& surface, const ZoGeTol& tol) const
{
    ZoGePoint3d onSurface;
    const ZoGePoint3d onThis = closestPointTo(surface, onSurface, tol);
    return onThis.distanceTo(onSurface);
}

ZoGePoint3d ZoGeImpCurve3d::closestPointTo(const ZoGeImpSurface& surface, ZoGePoint3d& onSurface,
                                           const ZoGeTol& tol) const
{
    ZoGePoint3d onThis(ZoGePoint3d::kOrigin);
    onSurface = surface.closestPointTo(*this, onThis, tol);
    return onThis;
}

void ZoGeImpCurve3d::getClosestPointTo(const ZoGeImpSurface& surface, ZoGeImpPointOnCurve3d& onThis,
                                       ZoGeImpPointOnSurface& onSurface, const ZoGeTol& tol) const
{
    surface.getClosestPointTo(*this, onThis, onSurface, tol);
}
