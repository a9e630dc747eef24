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

// The cached form: one polyline per range, linked to the curve by a sample-polyline link.
class CachedSampling : public ::testing::Test {
protected:
    CachedSampling() : curve(TestCurve::helix(1.0, 0.0, 0.0, 2.0)) {}

    int cacheLinks() const { return curve->numMembers(kLinkSamplePolyline); }
    int sampleAgain(double eps, double from = 0.0, double to = 2.0)
    {
        const int before = curve->evaluations;
        curve->getSamplePoints(from, to, eps, s.points, s.params, &s.d1);
        return curve->evaluations - before;
    }

    CurvePtr curve;
    Samples s;
};

TEST_F(CachedSampling, EqualOrCoarserReusesFinerReplacesOtherRangeAdds)
{
    EXPECT_GT(sampleAgain(1e-3), 0);
    EXPECT_EQ(cacheLinks(), 1);
    // Exactly what the adaptive sampler gives.
    Samples direct;
    sample(*curve, 0.0, 2.0, 1e-3, direct, 1);
    ASSERT_EQ(s.points.logicalLength(), direct.points.logicalLength());
    for (int i = 0; i < direct.points.logicalLength(); ++i) {
        EXPECT_EQ(s.params[i], direct.params[i]);
        EXPECT_TRUE(s.points[i].isEqualTo(direct.points[i], ZoGeTol()));
        EXPECT_TRUE(s.d1[i].isEqualTo(direct.d1[i], ZoGeTol()));
    }
    const int n = s.points.logicalLength();
    EXPECT_EQ(sampleAgain(1e-3), 0);
    EXPECT_EQ(sampleAgain(1e-2), 0);
    EXPECT_EQ(s.points.logicalLength(), n);
    // Ends within 1e-10 of the cached range's are the same range.
    EXPECT_EQ(sampleAgain(1e-3, 5e-11, 2.0 - 5e-11), 0);

    EXPECT_GT(sampleAgain(1e-4), 0);
    EXPECT_EQ(cacheLinks(), 1);
    EXPECT_GT(s.points.logicalLength(), n);

    EXPECT_GT(sampleAgain(1e-3, 0.5, 1.5), 0);
    EXPECT_EQ(cacheLinks(), 2);
    EXPECT_EQ(sampleAgain(1e-4), 0);
}

TEST_F(CachedSampling, SmallTransformsCarryTheSamplesLargerOnesAndEditsDropThem)
{
    sampleAgain(1e-3);
    const ZoArray<ZoGePoint3d> first = s.points;
    const ZoArray<ZoGeVector3d> firstD1 = s.d1;

    const ZoGeMatrix3d turn = ZoGeMatrix3d::rotation(0.7, ZoGeVector3d::kZAxis, ZoGePoint3d(1, 2, 0));
    curve->transformBy(turn);
    EXPECT_EQ(sampleAgain(1e-3), 0);
    ASSERT_EQ(s.points.logicalLength(), first.logicalLength());
    for (int i = 0; i < first.logicalLength(); ++i) {
        EXPECT_TRUE(s.points[i].isEqualTo(turn * first[i]));
        EXPECT_TRUE(s.d1[i].isEqualTo(turn * firstD1[i]));
    }

    curve->transformBy(ZoGeMatrix3d::scaling(1.1, ZoGePoint3d::kOrigin));
    EXPECT_EQ(sampleAgain(1e-3), 0);
    EXPECT_EQ(cacheLinks(), 1);

    curve->transformBy(ZoGeMatrix3d::scaling(2.0, ZoGePoint3d::kOrigin));
    EXPECT_EQ(cacheLinks(), 0);
    EXPECT_GT(sampleAgain(1e-3), 0);

    curve->reverseParam();
    EXPECT_EQ(cacheLinks(), 0);
    EXPECT_GT(sampleAgain(1e-3), 0);
    EXPECT_EQ(cacheLinks(), 1);
}

// A failed or throwing hook at any allocation of a call: nothing leaks, the answer is all
// the samples or none, and the next call samples right.
TEST(CachedSamplingFaults, EveryAllocationOfACall)
{
    const long made = zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        CurvePtr curve(TestCurve::helix(1.0, 0.0, 0.0, 2.0));
        Samples s, direct;
        sample(*curve, 0.0, 2.0, 1e-3, direct, 1);
        run.armed([&] { curve->getSamplePoints(0.0, 2.0, 1e-3, s.points, s.params, &s.d1); });
        const int n = s.points.logicalLength();
        if (!run.throws()) {
            EXPECT_TRUE(n == 0 || n == direct.points.logicalLength()) << n;
            EXPECT_EQ(s.params.logicalLength(), n);
            EXPECT_EQ(s.d1.logicalLength(), n);
        }
        EXPECT_LE(curve->numMembers(kLinkSamplePolyline), 1);
        curve->getSamplePoints(0.0, 2.0, 1e-3, s.points, s.params, &s.d1);
        ASSERT_EQ(s.points.logicalLength(), direct.points.logicalLength());
        EXPECT_EQ(s.params[1], direct.params[1]);
        EXPECT_EQ(s.d1.logicalLength(), direct.points.logicalLength());
    });
    // The polyline, its link, the points on the curve with their links and evaluator data.
    EXPECT_GE(made, 4);
}

} // namespace
