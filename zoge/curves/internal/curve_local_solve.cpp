// The local solver of the box-based intersection: bounded Newton steps in the two
// parameters, a second-order form for tangential meetings, a distance minimisation when the
// steps keep running into the bounds; and the configuration classifier and duplicate test.
#include <cmath>

#include "zoge/curves/curve_int_data.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/curve_box_int.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/numerics/nm_func_n_grad.h"
#include "zoge/numerics/nm_matrix.h"

namespace {

// Newton iterations before a solve gives up.
const int kMaxIterations = 66;
// Singularity threshold of the step's least-squares solve.
const double kForceTol = 1e-15;
// Step components below this fraction of tol / speed do not move the point.
const double kStepFloor = 0.05;
// A step that pushes out of a bound with this little motion along the other parameter is
// pushing into a corner that holds no solution.
const double kGrazingRatio = 0.0001;
// Curve 1's squared speed below which the second-order step is not formed.
const double kTinySpeedSqrd = 1e-30;
// A zero step still counts as a solution within this many tolerances.
const double kZeroStepSlack = 2.0;

// Point and derivatives of one curve at one parameter, in the first dim coordinates.
struct Jet {
    double p[3];
    double d1[3];
    double d2[3];
};

void evalCurve(ZoGeImpPointOnCurve3d& pc, double t, int order, Jet& jet)
{
    // One evaluation fills the point and every derivative up to order.
    pc.deriv(order, t);
    const ZoGePoint3d p = pc.point();
    const ZoGeVector3d d1 = pc.deriv(1);
    const ZoGeVector3d d2 = order >= 2 ? pc.deriv(2) : ZoGeVector3d::kIdentity;
    const double pv[3] = {p.x, p.y, p.z};
    const double v1[3] = {d1.x, d1.y, d1.z};
    const double v2[3] = {d2.x, d2.y, d2.z};
    for (int i = 0; i < 3; ++i) {
        jet.p[i] = pv[i];
        jet.d1[i] = v1[i];
        jet.d2[i] = v2[i];
    }
}

void evalSegment(const NmVector& p0, const NmVector& p1, int n, double s, Jet& jet)
{
    for (int i = 0; i < 3; ++i) {
        const double a = i < n ? p0[i] : 0.0;
        const double d = i < n ? p1[i] - a : 0.0;
        jet.p[i] = a + s * d;
        jet.d1[i] = d;
        jet.d2[i] = 0.0;
    }
}

void evalSecond(const ZoGeCurvePointPair& pair, double s, int order, Jet& jet)
{
    if (pair.b == nullptr)
        evalSegment(*pair.p0, *pair.p1, pair.dim, s, jet);
    else
        evalCurve(*pair.b, s, order, jet);
}

double dot(const double* a, const double* b, int n)
{
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += a[i] * b[i];
    return s;
}

double distSqrd(const Jet& a, const Jet& b, int n)
{
    double s = 0.0;
    for (int i = 0; i < n; ++i)
        s += (a.p[i] - b.p[i]) * (a.p[i] - b.p[i]);
    return s;
}

// The minimised function and its gradient: the squared distance of the two points, in full
// space for two curves and in the segment's coordinates in line mode.
int fallbackDim(const ZoGeCurvePointPair& pair)
{
    return pair.b == nullptr ? pair.dim : 3;
}

double pairDistSqrd(void* handle, const NmVector& x)
{
    const ZoGeCurvePointPair& pair = *static_cast<const ZoGeCurvePointPair*>(handle);
    Jet a;
    Jet b;
    evalCurve(*pair.a, x[0], 0, a);
    evalSecond(pair, x[1], 0, b);
    return distSqrd(a, b, fallbackDim(pair));
}

NmVector pairDistGradient(void* handle, const NmVector& x)
{
    const ZoGeCurvePointPair& pair = *static_cast<const ZoGeCurvePointPair*>(handle);
    Jet a;
    Jet b;
    evalCurve(*pair.a, x[0], 1, a);
    evalSecond(pair, x[1], 1, b);
    const int n = fallbackDim(pair);
    double diff[3];
    for (int i = 0; i < 3; ++i)
        diff[i] = a.p[i] - b.p[i];
    NmVector g(2);
    g[0] = 2.0 * dot(diff, a.d1, n);
    g[1] = -2.0 * dot(diff, b.d1, n);
    return g;
}

struct LocalSolve {
    ZoGeCurvePointPair pair;
    int n;
    double lo1;
    double hi1;
    double lo2;
    double hi2;
    double tol;

    int inside(double t, double s) const
    {
        // Written so that a NaN start is outside.
        return lo1 <= t && t <= hi1 && lo2 <= s && s <= hi2 ? 1 : 0;
    }
    int run(int order, NmVector& x) const;
    int minimise(double& t, double& s) const;
    int step(int order, const Jet& c1, const Jet& c2, double& dt, double& ds) const;
    int tangentConverged(const Jet& c1, const Jet& c2) const;
};

// Bounds of a parameter range; open ends do not bound.
void rangeBounds(const ZoGeImpInterval& range, double& lo, double& hi)
{
    lo = range.isBoundedBelow() ? range.lowerBound() : -HUGE_VAL;
    hi = range.isBoundedAbove() ? range.upperBound() : HUGE_VAL;
}

LocalSolve makeSolve(ZoGeImpPointOnCurve3d& pc1, ZoGeImpPointOnCurve3d& pc2, int n, int lineMode,
                     const NmVector& p0, const NmVector& p1, const ZoGeImpInterval& range1,
                     const ZoGeImpInterval& range2, const ZoGeTol& tol)
{
    LocalSolve ls;
    ls.pair.a = &pc1;
    ls.pair.b = lineMode != 0 ? nullptr : &pc2;
    ls.pair.p0 = &p0;
    ls.pair.p1 = &p1;
    ls.pair.dim = n;
    ls.n = n;
    rangeBounds(range1, ls.lo1, ls.hi1);
    if (lineMode != 0) {
        ls.lo2 = 0.0;
        ls.hi2 = 1.0;
    } else {
        rangeBounds(range2, ls.lo2, ls.hi2);
    }
    ls.tol = tol.equalPoint();
    return ls;
}

int LocalSolve::tangentConverged(const Jet& c1, const Jet& c2) const
{
    // Every well-defined component of curve 1's tangent must see a vanishing component of
    // curve 2's.
    for (int i = 0; i < n; ++i) {
        if (std::fabs(c1.d1[i]) <= tol)
            continue;
        const double r = c2.d1[i] / c1.d1[i];
        if (!(-tol <= r && r <= tol))
            return 0;
    }
    return 1;
}

// The Newton step (dt, ds); 0 when it could not be formed.
int LocalSolve::step(int order, const Jet& c1, const Jet& c2, double& dt, double& ds) const
{
    dt = 0.0;
    ds = 0.0;
    if (order == 1) {
        NmMatrix m(n, 2);
        NmVector b(n);
        if (m.rowDim() != n || b.dim() != n)
            return 0;
        for (int i = 0; i < n; ++i) {
            m(i, 0) = c1.d1[i];
            m(i, 1) = -c2.d1[i];
            b[i] = c2.p[i] - c1.p[i];
        }
        m.force(b, kForceTol);
        if (b.dim() != 2)
            return 0;
        dt = b[0];
        ds = b[1];
        return 1;
    }
    const double ss = dot(c1.d1, c1.d1, n);
    if (ss < kTinySpeedSqrd)
        return 1;
    const double k = dot(c1.d1, c2.d1, n) / ss;
    NmMatrix m(2 * n, 2);
    NmVector b(2 * n);
    if (m.rowDim() != 2 * n || b.dim() != 2 * n)
        return 0;
    for (int i = 0; i < n; ++i) {
        m(i, 0) = k * c1.d1[i];
        m(i, 1) = -c2.d1[i];
        b[i] = c2.p[i] - c1.p[i];
        m(n + i, 0) = k * k * c1.d2[i];
        m(n + i, 1) = -c2.d2[i];
        b[n + i] = c2.d1[i] - k * c1.d1[i];
    }
    m.force(b, kForceTol);
    if (b.dim() != 2)
        return 0;
    dt = b[0] * k;
    ds = b[1];
    return 1;
}

int LocalSolve::minimise(double& t, double& s) const
{
    NmVector lo(2);
    NmVector hi(2);
    lo[0] = lo1;
    lo[1] = lo2;
    hi[0] = hi1;
    hi[1] = hi2;
    NmVector x(2);
    x[0] = t;
    x[1] = s;
    ZoGeCurvePointPair handle = pair;
    const NmFuncNGrad f(&handle, 2, pairDistSqrd, pairDistGradient, lo, hi);
    double value = 0.0;
    f.minimum(x, value, tol);
    if (!(std::sqrt(value) < tol))
        return 0;
    t = x[0];
    s = x[1];
    return 1;
}

int LocalSolve::run(int order, NmVector& x) const
{
    double t = x[0];
    double s = x[1];
    if (inside(t, s) == 0)
        return 0;
    int clampedLo1 = 0;
    int clampedHi1 = 0;
    int clampedLo2 = 0;
    int clampedHi2 = 0;
    Jet c1;
    Jet c2;
    for (int iter = 0; iter < kMaxIterations; ++iter) {
        evalCurve(*pair.a, t, order, c1);
        evalSecond(pair, s, order, c2);
        const double speed =
            std::fmax(std::sqrt(dot(c1.d1, c1.d1, n)), std::sqrt(dot(c2.d1, c2.d1, n)));
        const double dist = std::sqrt(distSqrd(c1, c2, n));
        if (dist < tol && (order == 1 || speed < tol || tangentConverged(c1, c2) != 0)) {
            x[0] = t;
            x[1] = s;
            return 1;
        }
        double dt = 0.0;
        double ds = 0.0;
        if (step(order, c1, c2, dt, ds) == 0)
            return 0;
        // Written so that a NaN step component vanishes too.
        const double floor = kStepFloor * tol / speed;
        if (!(std::fabs(dt) >= floor))
            dt = 0.0;
        if (!(std::fabs(ds) >= floor))
            ds = 0.0;
        if (dt == 0.0 && ds == 0.0) {
            if (!(dist < kZeroStepSlack * tol))
                return 0;
            x[0] = t;
            x[1] = s;
            return 1;
        }
        const int tOut = (t == lo1 && dt < 0.0) || (t == hi1 && dt > 0.0);
        const int sOut = (s == lo2 && ds < 0.0) || (s == hi2 && ds > 0.0);
        if (tOut && sOut)
            return 0;
        if (tOut && std::fabs(ds / dt) < kGrazingRatio)
            return 0;
        if (sOut && std::fabs(dt / ds) < kGrazingRatio)
            return 0;
        t += dt;
        s += ds;
        if (t < lo1) {
            t = lo1;
            clampedLo1 = 1;
        } else if (t > hi1) {
            t = hi1;
            clampedHi1 = 1;
        }
        if (s < lo2) {
            s = lo2;
            clampedLo2 = 1;
        } else if (s > hi2) {
            s = hi2;
            clampedHi2 = 1;
        }
        if ((clampedLo1 && clampedHi1) || (clampedLo2 && clampedHi2)) {
            if (minimise(t, s) == 0)
                return 0;
            x[0] = t;
            x[1] = s;
            return 1;
        }
    }
    return 0;
}

} // namespace

int intersectLocalByBoxes(ZoGeImpPointOnCurve3d& pc1, ZoGeImpPointOnCurve3d& pc2, int n,
                          int lineMode, const NmVector& p0, const NmVector& p1,
                          const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                          NmVector& x, const ZoGeTol& tol)
{
    return makeSolve(pc1, pc2, n, lineMode, p0, p1, range1, range2, tol).run(1, x);
}

int intersectLocalRefined(ZoGeImpPointOnCurve3d& pc1, ZoGeImpPointOnCurve3d& pc2, int n,
                          int lineMode, const NmVector& p0, const NmVector& p1,
                          const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                          NmVector& x, const ZoGeTol& tol)
{
    const LocalSolve ls = makeSolve(pc1, pc2, n, lineMode, p0, p1, range1, range2, tol);
    if (ls.run(1, x) == 0)
        return 0;
    // The second-order solve writes x only when it succeeds.
    ls.run(2, x);
    return 1;
}

ZoGe::ZoGeXConfig classifyIntersectionConfig(const ZoGeImpPointOnCurve3d& a,
                                             const ZoGeImpPointOnCurve3d& b,
                                             const ZoGeVector3d& normal, const ZoGeTol& tol)
{
    // Curvature terms closer than this count as equal.
    const double kCurvatureTol = 1e-10;
    int second = 0;
    auto tangent = [&second](const ZoGeImpPointOnCurve3d& pc, ZoGeVector3d& d) {
        d = pc.deriv(1);
        if (d != ZoGeVector3d::kIdentity)
            return 1;
        d = pc.deriv(2);
        second = 1;
        return d != ZoGeVector3d::kIdentity ? 1 : 0;
    };
    ZoGeVector3d da;
    ZoGeVector3d db;
    if (tangent(a, da) == 0 || tangent(b, db) == 0)
        return ZoGe::kXUndecided;
    if (da.isParallelTo(db, tol) == 0)
        return da.crossProduct(db).dotProduct(normal) > 0.0 ? ZoGe::kXRightToLeft
                                                            : ZoGe::kXLeftToRight;
    if (second != 0)
        return ZoGe::kXUndecided;
    const double la = da.length();
    const double lb = db.length();
    const ZoGeVector3d side = normal.normal(ZoGeContext::gTol).crossProduct(da / la);
    const double ka = side.dotProduct(a.deriv(2)) / (la * la);
    const double kb = side.dotProduct(b.deriv(2)) / (lb * lb);
    if (ka - kb > kCurvatureTol)
        return ZoGe::kXTouchRight;
    if (kb - ka > kCurvatureTol)
        return ZoGe::kXTouchLeft;
    return ZoGe::kXUndecided;
}

namespace {

// |a - b|, taken modulo period when there is one.
double paramGap(double a, double b, double period)
{
    const double d = std::fabs(a - b);
    if (!(period > 0.0))
        return d;
    return std::fabs(std::remainder(d, period));
}

} // namespace

int containsIntPoint(const ZoGePoint3d& p, double t1, double t2, const ZoGeCurveIntData& record,
                     const ZoGeTol& tol, double period1, double period2)
{
    // Parameters of one intersection found twice differ by less than this.
    const double kSameParam = 1e-6;
    const int count = record.numIntPoints();
    for (int i = 0; i < count; ++i) {
        if (record.intPnt(i).isEqualTo(p, tol) == 0)
            continue;
        double u1 = 0.0;
        double u2 = 0.0;
        record.getIntParams(i, u1, u2);
        if (paramGap(u1, t1, period1) < kSameParam && paramGap(u2, t2, period2) < kSameParam)
            return 1;
    }
    return 0;
}
