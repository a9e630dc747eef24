// Normal points of the generic curve: where (C(t) - P) . C'(t) vanishes, from the sampled
// candidate nearest to the start.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/support/failure_paths.h"
#include "tests/support/test_curve.h"
#include "zoge/zoge.h"

namespace {

using zogetest::TestCurve;

struct CurveDeleter {
    void operator()(ZoGeImpObject* p) const { delete p; }
};
typedef std::unique_ptr<TestCurve, CurveDeleter> Curve;

const double kTwoPi = 6.283185307179586;

double normalPoint(const ZoGeImpCurve3d& curve, const ZoGePoint3d& p, double start, int& found)
{
    ZoGeImpPointOnCurve3d poc(curve, start);
    found = curve.getNormalPoint(p, poc, ZoGeContext::gTol);
    return poc.parameter();
}

TEST(CurveNormalPoint, ParabolaFromAStart)
{
    // (t, t^2, 0) and P = (0, 1, 0): 2t^3 - t = 0 at 0 and +-1/sqrt(2); 0.9 leads to the
    // positive one.
    Curve parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    int found = 0;
    EXPECT_NEAR(normalPoint(*parabola, ZoGePoint3d(0, 1, 0), 0.9, found), std::sqrt(0.5), 1e-9);
    EXPECT_EQ(found, 1);
    EXPECT_NEAR(normalPoint(*parabola, ZoGePoint3d(0, 1, 0), -0.8, found), -std::sqrt(0.5), 1e-9);
    // Above the plane of the curve, P counts by its projection.
    EXPECT_NEAR(normalPoint(*parabola, ZoGePoint3d(0, 1, 3), 0.9, found), std::sqrt(0.5), 1e-9);
    EXPECT_EQ(found, 1);
    // A point of the curve is its own normal point.
    EXPECT_EQ(normalPoint(*parabola, ZoGePoint3d(0.5, 0.25, 0), 0.5, found), 0.5);
    EXPECT_EQ(found, 1);
}

TEST(CurveNormalPoint, ClosedCurvePicksTheCandidateAcrossTheSeam)
{
    // From P near the centre in direction 0.2 the normals meet the circle at 0.2 and
    // 0.2 + pi; from 6.0 the first lies 0.48 away across the seam, the second 2.66.
    Curve circle(TestCurve::helix(1.0, 0.0, 0.0, kTwoPi));
    const ZoGePoint3d p(0.5 * std::cos(0.2), 0.5 * std::sin(0.2), 0.0);
    int found = 0;
    EXPECT_NEAR(normalPoint(*circle, p, 6.0, found), 0.2, 1e-9);
    EXPECT_EQ(found, 1);
    EXPECT_NEAR(normalPoint(*circle, p, 3.0, found), 0.2 + 3.141592653589793, 1e-9);
}

// A curve in space has normal points for P itself, not for its projection on a fitted plane.
TEST(CurveNormalPoint, HelixAimsAtThePointItself)
{
    Curve helix(TestCurve::helix(1.0, 0.5, 0.0, 2.0 * kTwoPi));
    int found = 0;
    const double t = normalPoint(*helix, ZoGePoint3d(2, 0, 1), 0.3, found);
    EXPECT_EQ(found, 1);
    EXPECT_NEAR(t, 0.22388049722788655, 1e-9);
    // Second check: (C - P) . C' = -sin t (cos t - 2) + cos t sin t + (t/2 - 1) / 2.
    EXPECT_NEAR(2.0 * std::sin(t) + 0.25 * t - 0.5, 0.0, 1e-9);
}

// A curve without extent has a block of no size; the samples still come at the tolerance.
TEST(CurveNormalPoint, DegenerateCurveSamplesAtTheTolerance)
{
    Curve dot(TestCurve::helix(0.0, 0.0, 0.0, 1.0));
    dot->degenerateToPoint = 1;
    int found = 0;
    normalPoint(*dot, ZoGePoint3d(1, 0, 0), 0.5, found);
    EXPECT_LT(dot->evaluations, 10000);
}

// The block and sample caches a normal point creates on an arc: whatever allocation fails
// or throws, nothing leaks, and a run without a fault finds the point.
TEST(CurveNormalPoint, AllocationFailures)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeEllipArc3d arc(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2.0, 1.0);
        const ZoGeImpCurve3d& imp = *static_cast<ZoGeImpCurve3d*>(ZoGeImpEntity3d::impEntity3d(arc));
        ZoGeImpPointOnCurve3d poc(imp, 0.5);
        int found = 0;
        run.armed([&] { found = imp.getNormalPoint(ZoGePoint3d(0.0, 3.0, 0.0), poc, ZoGeContext::gTol); });
        if (!run.faulted()) {
            // From (0, 3) the normals meet the ellipse at its top, t = pi / 2.
            EXPECT_EQ(found, 1);
            EXPECT_NEAR(poc.parameter(), 1.5707963267948966, 1e-9);
        }
    });
}

} // namespace
