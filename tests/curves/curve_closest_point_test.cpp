// The generic closest point of a curve to a point, globally over the interval and locally
// from a start, with the queries that answer through it.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/failure_paths.h"
#include "tests/support/test_curve.h"
#include "zoge/zoge.h"

namespace {

using zogetest::TestCurve;

const double kPi = 3.141592653589793;

using zogetest::CurvePtr;

TEST(GenericClosestPoint, EqualEndsKeepTheLowerOne)
{
    // Both ends of (t, t^2) on [-1, 1] lie sqrt(17) from (0, 5); the vertex lies 5 away.
    CurvePtr parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    const ZoGeTol tol;
    const ZoGePoint3d p(0.0, 5.0, 0.0);
    ZoGeImpPointOnCurve3d poc;
    parabola->getClosestPointTo(p, poc, tol);
    EXPECT_EQ(poc.curve(), parabola.get());
    EXPECT_EQ(poc.parameter(), -1.0);
    EXPECT_NEAR(parabola->distanceTo(p, tol), std::sqrt(17.0), 1e-12);
    EXPECT_EQ(parabola->paramOf(p, tol), -1.0);
    // A point of the curve is its own closest point.
    EXPECT_NEAR(parabola->paramOf(ZoGePoint3d(0.3, 0.09, 0.0), tol), 0.3, 1e-9);
    double t = 0.0;
    EXPECT_EQ(parabola->isOn(ZoGePoint3d(0.3, 0.09, 0.0), t, tol), 1);
    EXPECT_EQ(parabola->isOn(ZoGePoint3d(0.3, 0.2, 0.0), t, tol), 0);
}

TEST(GenericClosestPoint, EllipseAlongTheNormal)
{
    // (sqrt 2 + 1, sqrt 1/2 + 2) lies along the normal (1, 2) of the 2 x 1 ellipse at pi/4.
    const ZoGeImpEllipArc3d e(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2.0, 1.0);
    const ZoGeTol tol;
    const ZoGePoint3d p(std::sqrt(2.0) + 1.0, std::sqrt(0.5) + 2.0, 0.0);
    ZoGeImpPointOnCurve3d poc;
    e.ZoGeImpCurve3d::getClosestPointTo(p, poc, tol);
    EXPECT_NEAR(poc.parameter(), kPi / 4.0, 1e-9);
    EXPECT_NEAR(poc.point().distanceTo(p), std::sqrt(5.0), 1e-12);
}

TEST(GenericClosestPoint, CentreOfACircleGivesAPointOfIt)
{
    CurvePtr circle(TestCurve::helix(2.0, 0.0, 0.0, 2.0 * kPi));
    const ZoGeTol tol;
    ZoGeImpPointOnCurve3d poc;
    circle->getClosestPointTo(ZoGePoint3d::kOrigin, poc, tol);
    EXPECT_GE(poc.parameter(), 0.0);
    EXPECT_LE(poc.parameter(), 2.0 * kPi);
    EXPECT_NEAR(poc.point().distanceTo(ZoGePoint3d::kOrigin), 2.0, 1e-12);
}

// From 0.8 the distance to P = 2 (cos 1, sin 1) falls to its minimum at 1, though on the
// closed circle the slopes at both ends point the same way.
TEST(GenericClosestPoint, LocalSearchOnAClosedCurve)
{
    CurvePtr circle(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    const ZoGeTol tol;
    const ZoGePoint3d p(2.0 * std::cos(1.0), 2.0 * std::sin(1.0), 0.0);
    ZoGeImpPointOnCurve3d poc(*circle, 0.8);
    circle->getLocalClosestPoints(p, poc, nullptr, tol);
    EXPECT_NEAR(poc.parameter(), 1.0, 1e-6);
    EXPECT_NEAR(poc.point().distanceTo(p), 1.0, 1e-12);

    // Within a range that excludes the minimum, the end nearer to it.
    const ZoGeImpInterval range(1.5, 3.0, 1e-12);
    poc.setParameter(2.0);
    circle->getLocalClosestPoints(p, poc, &range, tol);
    EXPECT_NEAR(poc.parameter(), 1.5, 1e-6);
}

TEST(GenericClosestPoint, AllocationFaults)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeImpEllipArc3d e(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2.0, 1.0);
        const ZoGeTol tol;
        const ZoGePoint3d p(std::sqrt(2.0) + 1.0, std::sqrt(0.5) + 2.0, 0.0);
        double t = 0.0;
        run.armed([&] { t = e.ZoGeImpCurve3d::paramOf(p, tol); });
        if (!run.faulted()) {
            EXPECT_NEAR(t, kPi / 4.0, 1e-9);
        } else if (!run.throws()) {
            EXPECT_TRUE(std::isnan(t) || std::fabs(t - kPi / 4.0) < 1e-9 || t == 0.0) << t;
        }
    });
}

} // namespace
