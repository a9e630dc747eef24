// Public spline and NURBS classes, and the NURBS point queries through them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "tests/support/nurbs_reference.h"
#include "zoge/zoge.h"

namespace {

using zogetest::doublesOf;
using zogetest::expectPoint;
using zogetest::knotsOf;
using zogetest::pointsOf;

int storedCode(const ZoGeEntity3d& w) { return ZoGeImpEntity3d::impEntity3d(w)->entityType(); }
int storedCode(const ZoGeEntity2d& w) { return ZoGeImpEntity3d::impEntity3d(w)->entityType(); }

// The rational quadratic quarter of the unit circle from (1, 0) to (0, 1); t = 0.5 is at 45
// degrees by symmetry.
ZoGeNurbCurve3d quarterCircle()
{
    return ZoGeNurbCurve3d(2, knotsOf({0, 0, 0, 1, 1, 1}),
                           pointsOf({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                           doublesOf({1, std::sqrt(0.5), 1}));
}

ZoGePoint3d onCircle(double degrees)
{
    const double a = degrees * M_PI / 180.0;
    return ZoGePoint3d(std::cos(a), std::sin(a), 0.0);
}

TEST(NurbPublic, TypesStoredCodesAndModes)
{
    ZoGeNurbCurve3d n3;
    ZoGeNurbCurve2d n2;
    ZoGeCubicSplineCurve3d c3;
    ZoGeCubicSplineCurve2d c2;
    EXPECT_EQ(n3.type(), 42);
    EXPECT_EQ(n2.type(), 36);
    EXPECT_EQ(c3.type(), 44);
    EXPECT_EQ(c2.type(), 38);
    EXPECT_EQ(storedCode(n3), 42);
    EXPECT_EQ(storedCode(n2), -36);
    EXPECT_EQ(storedCode(c3), 44);
    EXPECT_EQ(storedCode(c2), -38);
    // Every one of them is a NURBS implementation underneath.
    EXPECT_EQ(ZoGeImpEntity3d::impEntity3d(c2)->type(0), 42);
    EXPECT_EQ(n3.evalMode(), 0);
    EXPECT_EQ(n2.evalMode(), 0);
    EXPECT_EQ(static_cast<const ZoGeImpNurbCurve3d*>(ZoGeImpEntity3d::impEntity3d(c3))->evalMode(), 1);
    EXPECT_EQ(static_cast<const ZoGeImpNurbCurve3d*>(ZoGeImpEntity3d::impEntity3d(c2))->evalMode(), 1);
    // The cubic spline default is the default NURBS curve.
    EXPECT_EQ(c3.degree(), 1);
    expectPoint(c3.startPoint(), 0, 0, 0);
    expectPoint(c3.endPoint(), 1, 0, 0);
    EXPECT_TRUE(n2.endPoint().isEqualTo(ZoGePoint2d(1, 0)));
    EXPECT_EQ(n3.setEvalMode(1).evalMode(), 1);
}

TEST(NurbPublic, CopiesKeepTheirCodeAndOwnTheirCurve)
{
    ZoGeNurbCurve2d a;
    ZoGeNurbCurve2d b(a);
    EXPECT_EQ(b.type(), 36);
    EXPECT_EQ(storedCode(b), -36);
    b.setControlPointAt(1, ZoGePoint2d(3, 4));
    EXPECT_TRUE(a.controlPointAt(1).isEqualTo(ZoGePoint2d(1, 0)));
    ZoGeCubicSplineCurve3d c;
    ZoGeCubicSplineCurve3d d;
    d = c;
    EXPECT_EQ(d.type(), 44);
    EXPECT_EQ(storedCode(d), 44);
}

TEST(NurbPublic, TwoDimensionalFormsLiftAndDrop)
{
    ZoArray<ZoGePoint2d> pts;
    pts.append(ZoGePoint2d(0, 0));
    pts.append(ZoGePoint2d(1, 2));
    pts.append(ZoGePoint2d(3, 0));
    ZoGeNurbCurve2d c(2, knotsOf({0, 0, 0, 1, 1, 1}), pts, doublesOf({1, 2, 1}));
    EXPECT_EQ(c.isRational(), 1);
    EXPECT_EQ(c.numWeights(), 3);
    EXPECT_DOUBLE_EQ(c.weightAt(1), 2.0);
    c.setControlPointAt(2, ZoGePoint2d(4, 1));
    expectPoint(ZoGeImpEntity3d::impEntity3d(c)->isKindOf(ZoGe::kNurbCurve3d, 0)
                    ? static_cast<ZoGeImpNurbCurve3d*>(ZoGeImpEntity3d::impEntity3d(c))->controlPointAt(2)
                    : ZoGePoint3d(),
                4, 1, 0);
    int degree = 0, rational = 0, periodic = -1;
    ZoGeKnotVector knots;
    ZoArray<ZoGePoint2d> out;
    ZoArray<double> weights;
    c.getDefinitionData(degree, rational, periodic, knots, out, weights);
    EXPECT_EQ(degree, 2);
    EXPECT_EQ(rational, 1);
    EXPECT_EQ(periodic, 0);
    ASSERT_EQ(out.logicalLength(), 3);
    EXPECT_TRUE(out[1].isEqualTo(ZoGePoint2d(1, 2)));
    EXPECT_TRUE(out[2].isEqualTo(ZoGePoint2d(4, 1)));
    ASSERT_EQ(weights.logicalLength(), 3);
    // The point at t = 0.5 of the rational quadratic, worked by hand:
    // (0.25 P0 + 0.5 * 2 P1 + 0.25 P2) / (0.25 + 1 + 0.25).
    EXPECT_TRUE(c.evalPoint(0.5).isEqualTo(ZoGePoint2d((1.0 + 1.0) / 1.5, (2.0 + 0.25) / 1.5)));
}

TEST(NurbPublic, KnotsAreTheLiveVector)
{
    ZoGeNurbCurve3d c;
    const ZoGeKnotVector& k = c.knots();
    EXPECT_EQ(c.numKnots(), 4);
    c.setKnotAt(3, 2.0);
    EXPECT_DOUBLE_EQ(k[3], 2.0);
    EXPECT_DOUBLE_EQ(c.knotAt(3), 2.0);
}

TEST(NurbPublic, ConstructionSurvivesEveryAllocationFault)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        ZoArray<ZoGePoint2d> pts;
        pts.append(ZoGePoint2d(0, 0));
        pts.append(ZoGePoint2d(1, 1));
        run.armed([&] {
            const ZoGeNurbCurve2d made(1, knotsOf({0, 0, 1, 1}), pts);
            // Without its object a wrapper answers as the empty curve; with it, as built.
            if (ZoGeImpEntity3d::impEntity3d(made) != nullptr) {
                EXPECT_EQ(made.numControlPoints(), 2);
                EXPECT_EQ(storedCode(made), -36);
            } else {
                EXPECT_EQ(made.numControlPoints(), 0);
            }
        });
    });
}

// Closest point.

TEST(NurbClosest, QuarterCircleAgainstTheRadialProjection)
{
    const ZoGeNurbCurve3d c = quarterCircle();
    struct Case {
        ZoGePoint3d q;
        ZoGePoint3d expected;
    };
    const Case cases[] = {
        {ZoGePoint3d(0.3, 0.4, 0), ZoGePoint3d(0.6, 0.8, 0)},      // inside
        {ZoGePoint3d(3, 4, 0.5), ZoGePoint3d(0.6, 0.8, 0)},        // outside, off the plane
        {ZoGePoint3d(2, -1, 0), ZoGePoint3d(1, 0, 0)},             // past the start
        {ZoGePoint3d(-1, 2, 0), ZoGePoint3d(0, 1, 0)},             // past the end
        {onCircle(10), onCircle(10)},                               // on the curve
    };
    for (const Case& k : cases) {
        expectPoint(c.closestPointTo(k.q), k.expected, 1e-9);
        ZoGePointOnCurve3d poc;
        c.getClosestPointTo(k.q, poc);
        expectPoint(c.evalPoint(poc.parameter()), k.expected, 1e-9);
    }
    // The query leaves the curve evaluating point by point.
    EXPECT_EQ(c.evalMode(), 1);
}

TEST(NurbClosest, ParabolaFootIsTheRootOfTheCubic)
{
    // (-1, 1), (0, -1), (1, 1) on one Bezier span is y = x^2; from (0.5, 0) the foot has
    // 4x^3 + 2x - 1 = 0, solved here by Newton's method.
    const ZoGeNurbCurve3d c(2, knotsOf({0, 0, 0, 1, 1, 1}),
                            pointsOf({{-1, 1, 0}, {0, -1, 0}, {1, 1, 0}}));
    double x = 0.5;
    for (int i = 0; i < 50; ++i)
        x -= (4 * x * x * x + 2 * x - 1) / (12 * x * x + 2);
    expectPoint(c.closestPointTo(ZoGePoint3d(0.5, 0, 0)), x, x * x, 0, 1e-9);
}

TEST(NurbClosest, StartOfTheDomainIsTheFirstCandidate)
{
    const ZoGeNurbCurve3d c(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                            pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}));
    ZoGePointOnCurve3d poc;
    c.getClosestPointTo(ZoGePoint3d(-1, -0.5, 0), poc);
    EXPECT_EQ(poc.parameter(), 0.0);
}

TEST(NurbClosest, MergedKnotsFormNoSpanOfTheirOwn)
{
    // An interior knot doubled within a quarter of the tolerance: one span boundary.
    const ZoGeNurbCurve3d c(1, knotsOf({0, 0, 0.5, 0.5 + 1e-12, 1, 1}),
                            pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    expectPoint(c.closestPointTo(ZoGePoint3d(1.5, 1, 0)), 1.5, 0, 0, 1e-9);
    expectPoint(c.closestPointTo(ZoGePoint3d(0.25, -1, 0)), 0.25, 0, 0, 1e-9);
}

TEST(NurbClosest, KeepsToTheInterval)
{
    ZoGeNurbCurve3d c = quarterCircle();
    const ZoGeInterval half(0.0, 0.5, 1e-12);
    c.setInterval(half);
    // 70 degrees lies beyond the 45 degree end of the interval: that end is closest.
    ZoGePointOnCurve3d poc;
    c.getClosestPointTo(onCircle(70), poc);
    EXPECT_NEAR(poc.parameter(), 0.5, 1e-12);
    expectPoint(c.closestPointTo(onCircle(70)), onCircle(45), 1e-9);
    double t = -1.0;
    EXPECT_EQ(c.isOn(onCircle(70), t), 0);
    EXPECT_EQ(c.isOn(onCircle(30), t), 1);
}

TEST(NurbClosest, SamplesFollowAChangedCurve)
{
    ZoGeNurbCurve3d c(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
    const zogetest::AllocProbe first;
    expectPoint(c.closestPointTo(ZoGePoint3d(1, 2, 0)), 1, 0.5, 0, 1e-9);
    EXPECT_GT(first.live(), 0); // the span's samples stay with the curve
    // The second query reuses the cached samples: it keeps nothing new.
    const zogetest::AllocProbe second;
    expectPoint(c.closestPointTo(ZoGePoint3d(1, 2, 0)), 1, 0.5, 0, 1e-9);
    EXPECT_EQ(second.live(), 0);
    EXPECT_LT(second.allocations(), first.allocations());
    c.setControlPointAt(1, ZoGePoint3d(1, 3, 0));
    expectPoint(c.closestPointTo(ZoGePoint3d(1, 2, 0)), 1, 1.5, 0, 1e-9);
}

// Seeded values in [lo, hi): the same on every platform.
class Lcg {
public:
    explicit Lcg(unsigned long long seed) : mState(seed) {}
    double next(double lo, double hi)
    {
        mState = mState * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<double>(mState >> 11) / 9007199254740992.0;
    }

private:
    unsigned long long mState;
};

// The distance from q to the curve by dense sampling, every local minimum of the samples
// refined by a golden-section search between its neighbours.
double sampledDistance(const ZoGeNurbCurve3d& c, const ZoGePoint3d& q, int samples)
{
    const double lo = c.startParam();
    const double hi = c.endParam();
    const double h = (hi - lo) / samples;
    std::vector<double> d;
    for (int i = 0; i <= samples; ++i)
        d.push_back(q.distanceTo(c.evalPoint(lo + i * h)));
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    double best = std::fmin(d.front(), d.back());
    for (int i = 1; i < samples; ++i) {
        if (d[i] > d[i - 1] || d[i] > d[i + 1])
            continue;
        double a = lo + (i - 1) * h;
        double b = lo + (i + 1) * h;
        for (int k = 0; k < 60; ++k) {
            const double x1 = b - g * (b - a);
            const double x2 = a + g * (b - a);
            if (q.distanceTo(c.evalPoint(x1)) < q.distanceTo(c.evalPoint(x2)))
                b = x2;
            else
                a = x1;
        }
        best = std::fmin(best, std::fmin(d[i], q.distanceTo(c.evalPoint(0.5 * (a + b)))));
    }
    return best;
}

TEST(NurbClosest, ManySpansAgainstDenseSampling)
{
    // Wiggly curves in a box, so that many spans come near every query: a cubic of more
    // spans than fit on the stack, a rational quintic, and a periodic cubic.
    struct Case {
        const char* name;
        int degree;
        int points;
        bool rational;
        bool periodic;
    };
    const Case cases[] = {
        {"cubic, 87 spans", 3, 90, false, false},
        {"rational quintic", 5, 30, true, false},
        {"periodic cubic", 3, 12, false, true},
    };
    Lcg rng(20261227);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<double> knots;
        std::vector<zogetest::RefVec> points;
        std::vector<double> weights;
        const int spans = k.points - k.degree;
        for (int i = 0; i < k.points; ++i) {
            const double x = rng.next(-10, 10);
            const double y = rng.next(-10, 10);
            points.push_back({x, y, rng.next(-10, 10)});
            weights.push_back(rng.next(0.3, 3.0));
        }
        if (k.periodic) {
            points.push_back(points.front());
            for (int i = 0; i < k.degree; ++i)
                knots.push_back(0.0);
            for (int i = 0; i <= k.points; ++i)
                knots.push_back(i);
            for (int i = 0; i < k.degree; ++i)
                knots.push_back(k.points);
        } else {
            for (int i = 0; i < k.degree; ++i)
                knots.push_back(0.0);
            for (int i = 0; i <= spans; ++i)
                knots.push_back(static_cast<double>(i) / spans);
            for (int i = 0; i < k.degree; ++i)
                knots.push_back(1.0);
        }
        const ZoGeNurbCurve3d c = k.rational
                                      ? ZoGeNurbCurve3d(k.degree, knotsOf(knots), pointsOf(points),
                                                        doublesOf(weights))
                                      : ZoGeNurbCurve3d(k.degree, knotsOf(knots), pointsOf(points),
                                                        k.periodic ? 1 : 0);
        const int queries = 60;
        for (int i = 0; i < queries; ++i) {
            const double t = rng.next(c.startParam(), c.endParam());
            // Near the curve mostly, on it sometimes, and some far off.
            const double reach = i % 10 == 0 ? 0.0 : i % 10 == 1 ? 30.0 : 0.3;
            const double dx = rng.next(-reach, reach);
            const double dy = rng.next(-reach, reach);
            const double dz = rng.next(-reach, reach);
            const ZoGePoint3d q = c.evalPoint(t) + ZoGeVector3d(dx, dy, dz);
            const double expected = sampledDistance(c, q, 60 * spans);
            EXPECT_NEAR(q.distanceTo(c.closestPointTo(q)), expected, 1e-9) << "query " << i;
        }
    }
}

TEST(NurbIsOn, EndPointAndOffPoints)
{
    const ZoGeNurbCurve3d c(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                            pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}));
    double t = -1.0;
    EXPECT_EQ(c.isOn(ZoGePoint3d(3, 0, 0), t), 1);
    EXPECT_NEAR(t, 1.0, 1e-9);
    EXPECT_EQ(c.isOn(c.evalPoint(0.3), t), 1);
    EXPECT_NEAR(t, 0.3, 1e-9);
    EXPECT_EQ(c.isOn(ZoGePoint3d(1.5, 0.2, 0), t), 0);
    // The mode is left alone.
    EXPECT_EQ(c.evalMode(), 0);
}

} // namespace

// Length and parameter at length.

namespace {

const double kRoot2 = std::sqrt(2.0);

// Length by a dense polyline of an independent evaluator: second-order accurate, so the
// count below gives about 1e-10 relative.
double polylineLength(const zogetest::NurbsReference& ref, double a, double b, int n = 40000)
{
    double sum = 0.0;
    zogetest::RefVec p = ref.deriv(0, a);
    for (int i = 1; i <= n; ++i) {
        const zogetest::RefVec q = ref.deriv(0, a + (b - a) * i / n);
        sum += std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) +
                         (q.z - p.z) * (q.z - p.z));
        p = q;
    }
    return sum;
}

ZoGeNurbCurve3d bezierCubic()
{
    return ZoGeNurbCurve3d(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                           pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}));
}

// y = x^2 for x = 2t - 1; the arc from x0 to x1 has a closed form.
double parabolaArc(double x0, double x1)
{
    auto f = [](double x) { return 0.5 * x * std::sqrt(1 + 4 * x * x) + 0.25 * std::asinh(2 * x); };
    return f(x1) - f(x0);
}

} // namespace

TEST(NurbLength, ClosedFormsSignAndSubSpan)
{
    EXPECT_NEAR(bezierCubic().length(0, 1, 1e-12), 1.5 * (kRoot2 + std::asinh(1.0)), 1e-9);
    const double s = std::sqrt(0.5);
    const ZoGeNurbCurve3d circle(
        2, knotsOf({0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4}),
        pointsOf({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}, {-1, -1, 0}, {0, -1, 0},
                  {1, -1, 0}, {1, 0, 0}}),
        doublesOf({1, s, 1, s, 1, s, 1, s, 1}));
    EXPECT_NEAR(circle.length(0, 4, 1e-12), 2 * M_PI, 1e-9);
    // Half a quadrant each side of a knot: a quarter of the circle.
    EXPECT_NEAR(circle.length(0.5, 1.5, 1e-12), 0.5 * M_PI, 1e-9);
    const ZoGeNurbCurve3d parabola(2, knotsOf({0, 0, 0, 1, 1, 1}),
                                   pointsOf({{-1, 1, 0}, {0, -1, 0}, {1, 1, 0}}));
    EXPECT_NEAR(parabola.length(0.2, 0.6, 1e-12), parabolaArc(-0.6, 0.2), 1e-10);
    EXPECT_NEAR(parabola.length(0.6, 0.2, 1e-12), -parabolaArc(-0.6, 0.2), 1e-10);
}

TEST(NurbLength, SteepAndZeroEndWeights)
{
    const zogetest::NurbsReference ref(2, {0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 0, 0}},
                                       {0.05, 1, 1});
    const ZoGeNurbCurve3d steep(2, knotsOf({0, 0, 0, 1, 1, 1}),
                                pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 0, 0}}),
                                doublesOf({0.05, 1, 1}));
    EXPECT_NEAR(steep.length(0, 1, 1e-10), polylineLength(ref, 0, 1), 1e-6);
    // A zero end weight is no steep end: the length comes back (no endless march).
    const ZoGeNurbCurve3d zero(2, knotsOf({0, 0, 0, 1, 1, 1}),
                               pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 0, 0}}), doublesOf({0, 1, 1}));
    const double l = zero.length(0, 1, 1e-8);
    EXPECT_FALSE(l < 0.0);
}

TEST(NurbLength, PeriodicRangesRunPastTheSeam)
{
    const ZoGeNurbCurve3d loop(3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2}),
                               pointsOf({{0, 0, 0}, {2, -1, 0}, {3, 2, 1}, {-1, 3, 0}, {0, 0, 0}}),
                               1);
    double period = 0.0;
    ASSERT_TRUE(loop.isPeriodic(period));
    ASSERT_DOUBLE_EQ(period, 2.0);
    const double whole = loop.length(0, 2, 1e-12);
    EXPECT_NEAR(loop.length(1, 3, 1e-12), loop.length(1, 2, 1e-12) + loop.length(0, 1, 1e-12),
                1e-9);
    EXPECT_NEAR(loop.length(-1, 3, 1e-12), 2 * whole, 1e-9);
    // A length that crosses the seam has its parameter beyond it.
    const double rest = loop.length(1.5, 2, 1e-12);
    const double t = loop.paramAtLength(1.5, rest + loop.length(0, 0.25, 1e-12), 1, 1e-10);
    EXPECT_NEAR(t, 2.25, 1e-7);
}

namespace {

int gBreakCalls = 0;
int stopAtOnce()
{
    ++gBreakCalls;
    return 1;
}

} // namespace

TEST(NurbParamAtLength, EdgesBreakAndZeroTolerance)
{
    const ZoGeNurbCurve3d c = bezierCubic();
    const double total = 1.5 * (kRoot2 + std::asinh(1.0));
    EXPECT_EQ(c.paramAtLength(0.3, 0.0, 1, 1e-10), 0.3);
    EXPECT_EQ(c.paramAtLength(0.0, total + 1e-3, 1, 1e-10), 0.0);
    EXPECT_EQ(c.paramAtLength(0.0, total, 1, 1e-6), 1.0);
    EXPECT_EQ(c.paramAtLength(1.0, total, 0, 1e-6), 0.0);
    const double t = c.paramAtLength(0.0, 0.5 * total, 1, 1e-12);
    EXPECT_NEAR(t, 0.5, 1e-9); // the curve is symmetric about t = 0.5
    EXPECT_NEAR(c.paramAtLength(1.0, 0.5 * total, 0, 1e-12), 0.5, 1e-9);

    int (*const saved)() = ZoGeUtil::gBreakFunc;
    ZoGeUtil::gBreakFunc = stopAtOnce;
    gBreakCalls = 0;
    EXPECT_EQ(c.paramAtLength(0.0, 0.5 * total, 1, 1e-12), 0.0);
    ZoGeUtil::gBreakFunc = saved;
    EXPECT_EQ(gBreakCalls, 1);

    // A tolerance of 0 ends where Newton stops moving.
    const ZoGeNurbCurve3d unit;
    EXPECT_NEAR(unit.paramAtLength(0.0, 0.25, 1, 0.0), 0.25, 1e-15);
}

// Shape queries.

namespace {

int degenerate(const ZoGeNurbCurve3d& c)
{
    ZoGeEntity3d* entity = nullptr;
    const int d = c.isDegenerate(entity);
    delete entity;
    return d;
}

} // namespace

TEST(NurbShape, DegeneracyByRunsOfEqualControlPoints)
{
    const ZoGeKnotVector cubicKnots = knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2});
    // Three equal neighbours of a cubic leave no degree: degenerate.
    EXPECT_EQ(degenerate(ZoGeNurbCurve3d(3, cubicKnots,
                                         pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0},
                                                   {2, 1, 0}}))),
              1);
    // Two: only when the polygon turns straight back.
    EXPECT_EQ(degenerate(ZoGeNurbCurve3d(3, cubicKnots,
                                         pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0},
                                                   {3, 0, 0}}))),
              0);
    ZoGeEntity3d* entity = nullptr;
    const ZoGeNurbCurve3d back(3, cubicKnots,
                               pointsOf({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(back.isDegenerate(entity), 1);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->type(), ZoGe::kNurbCurve3d);
    delete entity;
    // The curve's own points count, not the weighted stored ones: (2,0,0) with weight 0.5 is
    // stored as (1,0,0), equal to the first point, but is not equal to it.
    EXPECT_EQ(degenerate(ZoGeNurbCurve3d(2, knotsOf({0, 0, 0, 1, 1, 1}),
                                         pointsOf({{1, 0, 0}, {2, 0, 0}, {2, 3, 0}}),
                                         doublesOf({1, 0.5, 1}))),
              0);
    EXPECT_EQ(degenerate(ZoGeNurbCurve3d()), 0);
}

TEST(NurbShape, ProjectionOntoItsOwnPlaneIsTheCurve)
{
    const ZoGeNurbCurve3d c = bezierCubic();
    ZoGeEntity3d* projected = c.project(ZoGePlane::kXYPlane, ZoGeVector3d(1, 1, 1));
    ASSERT_NE(projected, nullptr);
    EXPECT_EQ(projected->type(), ZoGe::kNurbCurve3d);
    EXPECT_TRUE(projected->isEqualTo(c));
    delete projected;
    // Off the plane: moved along the direction, onto it.
    const ZoGeNurbCurve3d raised(1, knotsOf({0, 0, 1, 1}), pointsOf({{0, 0, 1}, {1, 0, 2}}));
    ZoGeEntity3d* down = raised.project(ZoGePlane::kXYPlane, ZoGeVector3d(0, 0, 1));
    ASSERT_NE(down, nullptr);
    expectPoint(static_cast<ZoGeNurbCurve3d*>(down)->endPoint(), 1, 0, 0, 1e-14);
    delete down;
}

TEST(NurbShape, LocallyLinearSpans)
{
    // Degree 1: each span is a segment; degree 2 with three collinear points, one not.
    const ZoGeNurbCurve3d bent(2, knotsOf({0, 0, 0, 1, 2, 2, 2}),
                               pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 0, 0}}));
    const ZoGeImpNurbCurve3d& imp =
        *static_cast<const ZoGeImpNurbCurve3d*>(ZoGeImpEntity3d::impEntity3d(bent));
    ZoGeInterval span;
    ZoGeImpLinearEnt3d line;
    EXPECT_EQ(imp.isLocallyLinear(0.5, span, line, ZoGeContext::gTol), 1);
    EXPECT_TRUE(line.isOn(ZoGePoint3d(5, 5, 0), ZoGeContext::gTol));
    EXPECT_EQ(imp.isLocallyLinear(1.5, span, line, ZoGeContext::gTol), 0);
}

TEST(NurbShape, LocallyLinearWrapsAPeriodicSpanAsTheLoaderDoes)
{
    // Public (1,0,0), (0,0,0), (0,-1,0), (2,1,0) and the seam again; the first span's control
    // points are (1,0,0), (0,0,0), (0,-1,0), which do not lie on one line.
    const ZoGeNurbCurve3d loop(2, knotsOf({0, 0, 0, 1, 2, 3, 3, 3}),
                               pointsOf({{1, 0, 0}, {0, 0, 0}, {0, -1, 0}, {2, 1, 0}, {1, 0, 0}}),
                               1);
    const ZoGeImpNurbCurve3d& imp =
        *static_cast<const ZoGeImpNurbCurve3d*>(ZoGeImpEntity3d::impEntity3d(loop));
    ASSERT_EQ(imp.numKnots(), 5);
    ZoGeInterval span;
    ZoGeImpLinearEnt3d line;
    EXPECT_EQ(imp.isLocallyLinear(0.25, span, line, ZoGeContext::gTol), 0);
    // The middle span, (0,0,0), (0,-1,0), (2,1,0): not collinear either; a straight one is.
    const ZoGeNurbCurve3d straight(2, knotsOf({0, 0, 0, 1, 2, 3, 3, 3}),
                                   pointsOf({{1, 0, 0}, {0, 0, 0}, {-1, 0, 0}, {2, 1, 0}, {1, 0, 0}}),
                                   1);
    const ZoGeImpNurbCurve3d& s =
        *static_cast<const ZoGeImpNurbCurve3d*>(ZoGeImpEntity3d::impEntity3d(straight));
    EXPECT_EQ(s.isLocallyLinear(0.25, span, line, ZoGeContext::gTol), 1);
    EXPECT_TRUE(line.isOn(ZoGePoint3d(7, 0, 0), ZoGeContext::gTol));
}
