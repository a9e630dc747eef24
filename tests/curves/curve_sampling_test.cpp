// The adaptive chord-tolerance sampler of the generic curve, checked against the closed
// forms of the shapes it samples.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/failure_paths.h"
#include "tests/support/test_curve.h"
#include "zoge/zoge.h"

namespace {

using zogetest::TestCurve;

const double kPi = 3.141592653589793;
// Where the two inner chord tests look, from either end of a span.
const double kNear = 0.6897362819287;
const double kFar = 0.31026371807130004;

using zogetest::CurvePtr;

ZoGePoint3d at(const TestCurve& c, double t)
{
    const ZoGeVector3d v = c.exact(0, t);
    return ZoGePoint3d(v.x, v.y, v.z);
}

struct Samples {
    ZoArray<ZoGePoint3d> points;
    ZoArray<double> params;
    ZoArray<ZoGeVector3d> d1;
    ZoArray<ZoGeVector3d> d2;
};

void sample(const ZoGeImpCurve3d& c, double from, double to, double eps, Samples& s, int derivs)
{
    ZoGeImpPointOnCurve3d poc;
    c.ZoGeImpCurve3d::getSamplePoints(from, to, eps, poc, s.points, s.params,
                                      derivs >= 1 ? &s.d1 : nullptr, derivs >= 2 ? &s.d2 : nullptr);
}

// Whether the span (ta, tb) passes the midpoint test and both inner chord tests.
bool spanPasses(const TestCurve& c, double ta, double tb, double eps)
{
    const ZoGePoint3d a = at(c, ta);
    const ZoGePoint3d b = at(c, tb);
    const ZoGePoint3d mid(0.5 * (a.x + b.x), 0.5 * (a.y + b.y), 0.5 * (a.z + b.z));
    return at(c, 0.5 * (ta + tb)).distanceTo(mid) < eps &&
           at(c, kNear * ta + kFar * tb).distanceTo(b + (a - b) * kNear) < eps &&
           at(c, kNear * tb + kFar * ta).distanceTo(a + (b - a) * kNear) < eps;
}

TEST(AdaptiveSampling, StraightStretchGivesItsEnds)
{
    CurvePtr line(TestCurve::parabola(0.0, -2.0, 3.0));
    Samples s;
    sample(*line, -2.0, 3.0, 1e-6, s, 0);
    ASSERT_EQ(s.points.logicalLength(), 2);
    EXPECT_EQ(s.params[0], -2.0);
    EXPECT_EQ(s.params[1], 3.0);
    EXPECT_TRUE(s.points[1].isEqualTo(ZoGePoint3d(3.0, 0.0, 0.0)));
}

// The cubic is odd: its midpoint lies on the chord of the whole range, so the midpoint test
// alone would accept the two ends; the inner tests see the bends.
TEST(AdaptiveSampling, CubicSpansPassAllThreeTests)
{
    CurvePtr cubic(TestCurve::cubic(1.0, -1.0, -1.5, 1.5));
    EXPECT_FALSE(spanPasses(*cubic, -1.5, 1.5, 0.01));
    EXPECT_LT(at(*cubic, 0.0).distanceTo(ZoGePoint3d::kOrigin), 0.01);
    Samples s;
    sample(*cubic, -1.5, 1.5, 0.01, s, 2);
    ASSERT_EQ(s.points.logicalLength(), 29);
    ASSERT_EQ(s.d1.logicalLength(), 29);
    ASSERT_EQ(s.d2.logicalLength(), 29);
    for (int i = 0; i < 29; ++i) {
        const double t = s.params[i];
        if (i > 0) {
            EXPECT_LT(s.params[i - 1], t);
            EXPECT_TRUE(spanPasses(*cubic, s.params[i - 1], t, 0.01)) << i;
            // The span was split because its parent failed: half of a span that passed
            // would not have been made.
        }
        EXPECT_TRUE(s.points[i].isEqualTo(at(*cubic, t)));
        EXPECT_TRUE(s.d1[i].isEqualTo(cubic->exact(1, t))) << i;
        EXPECT_TRUE(s.d2[i].isEqualTo(cubic->exact(2, t))) << i;
    }
}

TEST(AdaptiveSampling, EllipseAtBinaryFractionsOfTheTurn)
{
    const ZoGeImpEllipArc3d e(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2.0, 1.0);
    Samples s;
    sample(e, 0.0, 2.0 * kPi, 1e-3, s, 1);
    ASSERT_EQ(s.points.logicalLength(), 129);
    for (int k = 0; k <= 128; ++k) {
        const double t = k * (2.0 * kPi / 128.0);
        EXPECT_NEAR(s.params[k], t, 1e-15) << k;
        EXPECT_TRUE(s.points[k].isEqualTo(ZoGePoint3d(2.0 * std::cos(t), std::sin(t), 0.0)));
        EXPECT_TRUE(s.d1[k].isEqualTo(ZoGeVector3d(-2.0 * std::sin(t), std::cos(t), 0.0)));
    }
}

// A tolerance that no chord can meet stops at the depth limit: 2^20 spans.
TEST(AdaptiveSampling, UnreachableToleranceStopsAtTheDepthLimit)
{
    CurvePtr parabola(TestCurve::parabola(1.0, 0.0, 1.0));
    Samples s;
    sample(*parabola, 0.0, 1.0, 0.0, s, 0);
    ASSERT_EQ(s.points.logicalLength(), (1 << 20) + 1);
    EXPECT_EQ(s.params[1], 1.0 / (1 << 20));
    EXPECT_EQ(s.params[1 << 20], 1.0);
}

TEST(AdaptiveSampling, ReversedAndUndefinedRanges)
{
    CurvePtr parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    Samples s;
    sample(*parabola, 1.0, -1.0, 0.01, s, 0);
    ASSERT_GT(s.points.logicalLength(), 2);
    EXPECT_EQ(s.params[0], 1.0);
    EXPECT_EQ(s.params[s.params.logicalLength() - 1], -1.0);
    sample(*parabola, 0.0, std::nan(""), 0.01, s, 0);
    EXPECT_EQ(s.points.logicalLength(), 0);
    EXPECT_EQ(s.params.logicalLength(), 0);
}

} // namespace
