// Hooks that fail or throw while curves, points on curves and intersections are built and
// computed: every answer is a failure value or the right one, nothing leaks, and an object a
// throw passed through answers afterwards as if the call had not been made.
#include <gtest/gtest.h>

#include "tests/support/failure_paths.h"
#include "zoge/zoge.h"

namespace {

const double kHalfRoot3 = 0.8660254037844386; // sqrt(3) / 2

// A throw from the perpendicular rule in the middle of the computation leaves the curves on
// their own intervals and the object able to compute afterwards.
TEST(FailurePaths, ThrowDuringIntersectionRestoresIntervalsAndBusyFlag)
{
    const ZoGeLineSeg3d segment(ZoGePoint3d(-2.0, 0.5, 0.0), ZoGePoint3d(2.0, 0.5, 0.0));
    const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    const ZoGeInterval half(0.0, 0.5, 1e-12);
    ZoGeInterval whole;
    circle.getInterval(whole);
    const ZoGeCurveCurveInt3d cci(segment, circle, half, whole);
    {
        const zogetest::ScopedThrowingOrthoVector throwing;
        EXPECT_THROW(cci.numIntPoints(), zogetest::HookThrew);
    }
    ZoGeInterval range;
    segment.getInterval(range);
    EXPECT_EQ(range.lowerBound(), 0.0);
    EXPECT_EQ(range.upperBound(), 1.0);
    // Only the left crossing, x = -sqrt(3)/2 at (x + 2) / 4 < 0.5, lies in the range.
    ASSERT_EQ(cci.numIntPoints(), 1);
    EXPECT_NEAR(cci.intPoint(0).x, -kHalfRoot3, 1e-12);
}

// Without both links the object holds no curves: it never answers stale points after a
// curve moved, nor reads a curve that was deleted.
TEST(FailurePaths, IntersectionWithoutBothLinksHoldsNoCurves)
{
    zogetest::forEachNullAllocation([](zogetest::FaultRun& run) {
        ZoGeLineSeg3d* segment =
            new ZoGeLineSeg3d(ZoGePoint3d(-2.0, 0.5, 0.0), ZoGePoint3d(2.0, 0.5, 0.0));
        const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
        ZoGeCurveCurveInt3d* cci = nullptr;
        run.armed([&] { cci = ZOGE_NEW(ZoGeCurveCurveInt3d)(*segment, circle); });
        if (cci == nullptr) {
            delete segment;
            return;
        }
        const bool holds = cci->curve1() != nullptr;
        EXPECT_EQ(cci->curve2() != nullptr, holds);
        EXPECT_EQ(cci->numIntPoints(), holds ? 2 : 0);
        segment->translateBy(ZoGeVector3d(0.0, 5.0, 0.0)); // now misses the circle
        EXPECT_EQ(cci->numIntPoints(), 0);
        delete segment;
        EXPECT_EQ(cci->numIntPoints(), 0);
        EXPECT_EQ(cci->curve1(), nullptr);
        delete cci;
    });
}

// Finding the common plane of two collinear segments asks the perpendicular hook: when it
// throws, set() leaves the object on its old curves and their answer.
TEST(FailurePaths, ThrowDuringSetLeavesTheObjectAsItWas)
{
    const ZoGeLineSeg3d segment(ZoGePoint3d(-2.0, 0.5, 0.0), ZoGePoint3d(2.0, 0.5, 0.0));
    const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    ZoGeCurveCurveInt3d cci(segment, circle);
    ASSERT_EQ(cci.numIntPoints(), 2);
    const ZoGeLineSeg3d a(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0));
    const ZoGeLineSeg3d b(ZoGePoint3d(2, 0, 0), ZoGePoint3d(3, 0, 0));
    {
        const zogetest::ScopedThrowingOrthoVector throwing;
        EXPECT_THROW(cci.set(a, b, ZoGeVector3d::kIdentity), zogetest::HookThrew);
    }
    EXPECT_EQ(cci.curve1(), &segment);
    EXPECT_EQ(cci.curve2(), &circle);
    EXPECT_EQ(cci.numIntPoints(), 2);
    EXPECT_TRUE(cci.planeNormal().isEqualTo(ZoGeVector3d::kZAxis));
}

// Through a base reference a segment cannot be given an arc: it stays the segment it was.
// Wrappers of one class still assign.
TEST(FailurePaths, AssignmentThroughBaseKeepsTheClass)
{
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(3, 4, 0));
    const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    ZoGeCurve3d& base = seg;
    base = circle;
    EXPECT_EQ(seg.type(), ZoGe::kLineSeg3d);
    EXPECT_EQ(seg.length(), 5.0);
    const ZoGeLineSeg3d other(ZoGePoint3d(1, 1, 1), ZoGePoint3d(1, 1, 3));
    base = other;
    EXPECT_EQ(seg.length(), 2.0);

    ZoGeLineSeg2d seg2(ZoGePoint2d(0, 0), ZoGePoint2d(3, 4));
    ZoGeCurve2d& base2 = seg2;
    base2 = ZoGeCircArc2d(ZoGePoint2d(0, 0), 1.0);
    EXPECT_EQ(seg2.type(), ZoGe::kLineSeg2d);
    EXPECT_EQ(seg2.length(), 5.0);
}

} // namespace
