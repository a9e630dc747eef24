// Closest points of the generic curve as seen along a direction, and the way back from a
// projected curve to this one.
#include <cmath>
#include <limits>
#include <memory>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/span_minimum.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"

namespace {

// The scan of the point search: this many spans of the interval.
const int kScanSpans = 21;
const double kScanStep = 0.047619047619047616;
// Newton and golden-section steps of the span minimum.
const int kSpanNewtonSteps = 21;
const int kSpanClamps = 2;
const int kGoldenSteps = 66;
const double kGoldenFar = 0.618034;
const double kGoldenNear = 0.381966;
// Nothing to compare the first Newton step's slope with.
const double kNoSlope = 1e21;

// Seen along the unit direction u: w without its component along u (w itself for no u).
ZoGeVector3d alongDir(const ZoGeVector3d& w, const ZoGeVector3d& u)
{
    return w - w.dotProduct(u) * u;
}

ZoGeVector3d unitDir(const ZoGeVector3d& dir)
{
    if (dir.x == 0.0 && dir.y == 0.0 && dir.z == 0.0)
        return dir;
    return dir.normal(ZoGeContext::gTol);
}

// The projected offset from p to the curve point at t, and the projected tangent.
struct SeenPoint {
    ZoGeVector3d v;
    ZoGeVector3d d;
    double slope() const { return v.dotProduct(d); }
};

SeenPoint seenAt(ZoGeImpPointOnCurve3d& poc, double t, const ZoGePoint3d& p, const ZoGeVector3d& u)
{
    SeenPoint s;
    s.v = alongDir(poc.point(t) - p, u);
    s.d = alongDir(poc.deriv(1), u);
    return s;
}

// The span minimum on a point of this curve of the caller's: Newton from the middle of the
// span, falling back on golden sections of the bracket. atA, when given, is the seen point at
// a, already evaluated; atB, when given, receives the one at b.
double spanMinimum(ZoGeImpPointOnCurve3d& poc, const ZoGePoint3d& p, double a, double b,
                   const ZoGeVector3d& u, double tol, const SeenPoint* atA = nullptr,
                   SeenPoint* atB = nullptr)
{
    SeenPoint sa = atA != nullptr ? *atA : seenAt(poc, a, p, u);
    SeenPoint sb = seenAt(poc, b, p, u);
    if (atB != nullptr)
        *atB = sb;
    double ga = sa.slope();
    double gb = sb.slope();
    // No significant change of the slope's sign: the nearer end.
    if (ga * (b - a) > -tol || gb * (b - a) < tol)
        return sa.v.length() <= sb.v.length() ? a : b;

    double x = 0.5 * (a + b);
    double gPrev = kNoSlope;
    int clamps = 0;
    for (int i = 0; i < kSpanNewtonSteps; ++i) {
        const SeenPoint s = seenAt(poc, x, p, u);
        const ZoGeVector3d acc = alongDir(poc.deriv(2), u);
        const double g = s.slope();
        const double gd = s.d.dotProduct(s.d) + s.v.dotProduct(acc);
        if (std::fabs(gd) < tol)
            break;
        x -= g / gd;
        if (x < a) {
            x = a;
            ++clamps;
        } else if (x > b) {
            x = b;
            ++clamps;
        }
        // The test lags one step behind, so a converged step is kept.
        if (std::fabs(gPrev) < tol)
            return x;
        gPrev = g;
        if (clamps > kSpanClamps)
            break;
    }

    ga = seenAt(poc, a, p, u).slope();
    gb = seenAt(poc, b, p, u).slope();
    const double flat = std::pow(tol, 1.5);
    for (int i = 0; i < kGoldenSteps; ++i) {
        const SeenPoint s = seenAt(poc, x, p, u);
        const double gx = s.slope();
        if (s.v.length() < tol)
            return x;
        if (-ga < flat && gb < flat)
            return x;
        if (gx < 0.0) {
            a = x;
            ga = gx;
        } else {
            b = x;
            gb = gx;
        }
        x = -ga < gb ? kGoldenFar * a + kGoldenNear * b : kGoldenNear * a + kGoldenFar * b;
    }
    return x;
}

double seenDistance(ZoGeImpPointOnCurve3d& poc, double t, const ZoGePoint3d& p, const ZoGeVector3d& u)
{
    return alongDir(poc.point(t) - p, u).length();
}

struct EntityDeleter {
    void operator()(ZoGeImpEntity3d* e) const { delete e; }
};
typedef std::unique_ptr<ZoGeImpEntity3d, EntityDeleter> EntityPtr;

int isPointEntity(const ZoGeImpEntity3d* e)
{
    return e != nullptr && e->isKindOf(ZoGe::kPointEnt3d, 1);
}

int isCurveEntity(const ZoGeImpEntity3d* e)
{
    return e != nullptr && e->isKindOf(ZoGe::kCurve3d, 0);
}

double intervalElement(const ZoGeImpCurve3d& curve)
{
    ZoGeImpInterval range;
    curve.getInterval(range, 0, 0);
    return range.element();
}

} // namespace

SpanSearch::SpanSearch(ZoGeImpPointOnCurve3d& poc, const ZoGePoint3d& p, const ZoGeVector3d& dir)
    : mPoc(poc), mP(p), mU(unitDir(dir))
{
}

double SpanSearch::minimalPoint(double a, double b, double tol)
{
    const SeenPoint start = {mEndOffset, mEndTangent};
    SeenPoint end;
    const double t = spanMinimum(mPoc, mP, a, b, mU, tol, mHaveEnd && a == mEnd ? &start : nullptr, &end);
    mHaveEnd = true;
    mEnd = b;
    mEndOffset = end.v;
    mEndTangent = end.d;
    return t;
}

double ZoGeImpCurve3d::minimalPoint(const ZoGePoint3d& p, double a, double b,
                                    const ZoGeVector3d& dir, double tol) const
{
    ZoGeImpPointOnCurve3d poc(*this);
    // Without its link or its evaluation data the point sees no curve: any parameter of the
    // span would be a guess.
    if (poc.curve() != this || std::isnan(poc.point(a).x))
        return std::numeric_limits<double>::quiet_NaN();
    return spanMinimum(poc, p, a, b, unitDir(dir), tol);
}

void ZoGeImpCurve3d::getProjClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                                           ZoGeImpPointOnCurve3d& onThis, const ZoGeTol& tol) const
{
    onThis.setCurve(*this);
    const ZoGeVector3d u = unitDir(dir);
    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    const double lo = range.lowerBound();
    const double hi = range.upperBound();
    const double h = (hi - lo) * kScanStep;

    ZoGeImpPointOnCurve3d scan(*this);
    // A point too far (or not a number) for any span to answer still gets a parameter of
    // the interval.
    double best = std::numeric_limits<double>::infinity();
    double tbest = lo;
    const auto consider = [&](double t) {
        const double d = seenDistance(scan, t, p, u);
        if (d < best) {
            best = d;
            tbest = t;
        }
    };
    // The spans are counted: a step too small to move t must not stall the scan.
    double t = lo;
    for (int i = 0; i < kScanSpans; ++i) {
        t += h;
        consider(spanMinimum(scan, p, t - h, t, u, tol.equalPoint()));
    }
    consider(lo);
    consider(hi);
    onThis.setParameter(tbest);
}

ZoGePoint3d ZoGeImpCurve3d::projClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                                               const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d poc;
    getProjClosestPointTo(p, dir, poc, tol);
    return poc.point();
}

ZoGePoint3d ZoGeImpCurve3d::projClosestPointTo(const ZoGeImpCurve3d& curve, const ZoGeVector3d& dir,
                                               ZoGePoint3d& onOther, const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d a;
    ZoGeImpPointOnCurve3d b;
    getProjClosestPointTo(curve, dir, a, b, tol);
    onOther = b.point();
    return a.point();
}

void ZoGeImpCurve3d::getProjClosestPointTo(const ZoGeImpCurve3d& other, const ZoGeVector3d& dir,
                                           ZoGeImpPointOnCurve3d& onThis,
                                           ZoGeImpPointOnCurve3d& onOther, const ZoGeTol& tol) const
{
    const ZoGeImpPlanarEnt plane(ZoGePoint3d::kOrigin, dir);
    const EntityPtr p1(project(plane, plane.normal(), tol));
    const EntityPtr p2(other.project(plane, plane.normal(), tol));
    onThis.setCurve(*this);
    onOther.setCurve(other);

    // A curve seen end on: its interval's element, and the other curve's closest point to
    // the line of sight through it.
    ZoGeImpPointOnCurve3d scratch;
    if (isPointEntity(p1.get())) {
        onThis.setParameter(intervalElement(*this));
        if (isPointEntity(p2.get())) {
            onOther.setParameter(intervalElement(other));
        } else {
            const ZoGeImpLinearEnt3d sight(onThis.point(), dir, 0, 0);
            other.getClosestPointTo(sight, onOther, scratch, tol);
        }
        return;
    }
    if (isPointEntity(p2.get())) {
        onOther.setParameter(intervalElement(other));
        const ZoGeImpLinearEnt3d sight(onOther.point(), dir, 0, 0);
        getClosestPointTo(sight, onThis, scratch, tol);
        return;
    }
    // Without both projected curves there is nothing to search: both points stay as they are.
    if (!isCurveEntity(p1.get()) || !isCurveEntity(p2.get()))
        return;
    const ZoGeImpCurve3d& seen1 = static_cast<const ZoGeImpCurve3d&>(*p1);
    const ZoGeImpCurve3d& seen2 = static_cast<const ZoGeImpCurve3d&>(*p2);
    ZoGeImpPointOnCurve3d q1(seen1);
    ZoGeImpPointOnCurve3d q2(seen2);
    seen1.getClosestPointTo(seen2, q1, q2, ZoGeContext::gTol);
    reverseProject(q1, plane, dir, onThis, tol);
    other.reverseProject(q2, plane, dir, onOther, tol);
}

void ZoGeImpCurve3d::reverseProject(const ZoGeImpPointOnCurve3d& projected, const ZoGeImpPlanarEnt&,
                                    const ZoGeVector3d& dir, ZoGeImpPointOnCurve3d& onThis,
                                    const ZoGeTol& tol) const
{
    const ZoGeImpLinearEnt3d sight(projected.point(), dir, 0, 0);
    ZoGeCurveIntData record;
    onThis.setCurve(*this);
    intersectWith(sight, ZoGeVector3d(), record, tol);
    // An overlap alone holds no point to go back to.
    if (record.numIntPoints() > 0) {
        double t = 0.0;
        double onSight = 0.0;
        record.getIntParams(0, t, onSight);
        setPoint(onThis, t, record.intPnt(0));
        return;
    }
    onThis.setParameter(intervalElement(*this));
}

void ZoGeImpCurve3d::reverseProject(const ZoGeImpCurve3d& curve, const ZoGeImpPointOnCurve3d& projected,
                                    const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                                    ZoGeImpPointOnCurve3d& onCurve, const ZoGeTol& tol) const
{
    curve.reverseProject(projected, plane, dir, onCurve, tol);
}
