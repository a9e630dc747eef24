// Containment and orientation of the generic curve in the XY projection.
#include <gtest/gtest.h>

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

struct ContainsCase {
    double x, y;
    ZoGe::PointContainment ccw; // answer for the counter-clockwise circle
    int ccwFlag;                // flag it sets (-1: untouched)
};

TEST(CurveContainment, UnitCircleBothSenses)
{
    // Start and end at (1, 0): a ray through the seam counts half at each end.
    const ContainsCase cases[] = {
        {0.2, 0.1, ZoGe::kInside, 1},    {0.0, 0.0, ZoGe::kInside, 1},      {-0.5, -0.7, ZoGe::kInside, 1},
        {3.0, 0.1, ZoGe::kOutside, -1},  {-3.0, 0.0, ZoGe::kOutside, -1},   {0.2, 1.5, ZoGe::kOutside, -1},
        {-1.0, 0.0, ZoGe::kOnBoundary, -1}, {0.6, 0.8, ZoGe::kOnBoundary, -1}, {1.0, 0.0, ZoGe::kOnBoundary, -1},
    };
    Curve ccw(TestCurve::helix(1.0, 0.0, 0.0, kTwoPi));
    Curve cw(TestCurve::helix(1.0, 0.0, 0.0, kTwoPi));
    cw->reverseParam();
    for (const ContainsCase& c : cases) {
        const ZoGePoint3d p(c.x, c.y, 0.0);
        int flag = -1;
        EXPECT_EQ(ccw->contains(p, flag, ZoGeContext::gTol), c.ccw) << c.x << ", " << c.y;
        EXPECT_EQ(flag, c.ccwFlag) << c.x << ", " << c.y;
        flag = -1;
        EXPECT_EQ(cw->contains(p, flag, ZoGeContext::gTol), c.ccw) << c.x << ", " << c.y;
        EXPECT_EQ(flag, c.ccwFlag == 1 ? 0 : -1) << c.x << ", " << c.y;
    }
    EXPECT_EQ(ccw->isCounterClock(), 1);
    EXPECT_EQ(cw->isCounterClock(), 0);
}

TEST(CurveContainment, ProjectionIgnoresZ)
{
    // A helix closes in its XY projection only.
    Curve helix(TestCurve::helix(2.0, 0.5, 0.0, kTwoPi));
    int flag = -1;
    EXPECT_EQ(helix->contains(ZoGePoint3d(0.3, -0.2, 7.0), flag, ZoGeContext::gTol), ZoGe::kInside);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(helix->contains(ZoGePoint3d(0.0, 2.0, -4.0), flag, ZoGeContext::gTol), ZoGe::kOnBoundary);
    EXPECT_EQ(helix->isCounterClock(), 1);
}

TEST(CurveContainment, OrientationWhereTheMiddleRunsLevel)
{
    // Started at the top, the circle runs level (y' = 0) at its middle parameter, the
    // bottom, and the walk steps back a seventeenth of the interval to find a crossing.
    Curve ccw(TestCurve::helix(1.0, 0.0, 0.0, kTwoPi));
    ccw->transformBy(ZoGeMatrix3d::rotation(1.5707963267948966, ZoGeVector3d::kZAxis));
    EXPECT_EQ(ccw->isCounterClock(), 1);
    ccw->reverseParam();
    EXPECT_EQ(ccw->isCounterClock(), 0);
}

// Open curves are counted as they stand: a ray that crosses a parabola once reads inside.
TEST(CurveContainment, OpenCurveCountsItsCrossings)
{
    Curve parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    int flag = -1;
    EXPECT_EQ(parabola->contains(ZoGePoint3d(0.0, 0.5, 0.0), flag, ZoGeContext::gTol), ZoGe::kInside);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(parabola->contains(ZoGePoint3d(0.0, 2.0, 0.0), flag, ZoGeContext::gTol), ZoGe::kOutside);
    // An end of the curve on the ray's height counts half: (1, 1) is the end, the ray from
    // (-2, 1) meets the curve at both ends.
    EXPECT_EQ(parabola->contains(ZoGePoint3d(-2.0, 1.0, 0.0), flag, ZoGeContext::gTol), ZoGe::kOutside);
}

// Points on curves whose evaluation or link cannot be allocated: no crash, no leak, and the
// answers of a run without a fault.
TEST(CurveContainment, AllocationFailures)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
        const ZoGeImpCurve3d& imp = *static_cast<ZoGeImpCurve3d*>(ZoGeImpEntity3d::impEntity3d(circle));
        int flag = -1;
        ZoGe::PointContainment where = ZoGe::kOnBoundary;
        int ccw = -1;
        run.armed([&] {
            where = imp.contains(ZoGePoint3d(0.2, 0.1, 0.0), flag, ZoGeContext::gTol);
            ccw = imp.isCounterClock();
        });
        if (!run.faulted()) {
            EXPECT_EQ(where, ZoGe::kInside);
            EXPECT_EQ(flag, 1);
            EXPECT_EQ(ccw, 1);
        }
    });
}

} // namespace
