// Wrappers whose implementation object could not be allocated: every query answers its
// failure value, setters change nothing, and callees given such a wrapper answer theirs.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

bool isNaN(const ZoGePoint3d& p) { return std::isnan(p.x) && std::isnan(p.y) && std::isnan(p.z); }

TEST(MissingObject, WrapperAnswersFailureValuesAndIgnoresSetters)
{
    zogetest::failAllocationsAfter(0);
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(2, 0, 0));
    ZoGePlane plane(ZoGePoint3d(0, 0, 1), ZoGeVector3d::kZAxis);
    ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    ZoGeInterval range;
    zogetest::failAllocationsAfter(-1);

    EXPECT_EQ(seg.type(), ZoGe::kEntity3d);
    EXPECT_EQ(seg.isKindOf(ZoGe::kLineSeg3d), 0);
    EXPECT_EQ(seg.isKindOf(ZoGe::kEntity3d), 1);
    EXPECT_TRUE(std::isnan(seg.length()));
    EXPECT_TRUE(isNaN(seg.startPoint()));
    EXPECT_EQ(seg.isOn(ZoGePoint3d(1, 0, 0)), 0);
    EXPECT_EQ(seg.copy(), nullptr);
    EXPECT_FALSE(seg == seg);
    seg.set(ZoGePoint3d(0, 0, 0), ZoGePoint3d(3, 0, 0));
    EXPECT_TRUE(std::isnan(seg.length())); // the setter changed nothing
    EXPECT_TRUE(std::isnan(circle.radius()));
    EXPECT_TRUE(isNaN(plane.pointOnPlane()));

    // An interval without an object stays without one, also as an out argument.
    const ZoGeLineSeg3d good(ZoGePoint3d(0, 0, 0), ZoGePoint3d(2, 0, 0));
    good.getInterval(range);
    EXPECT_EQ(range.isBounded(), 0);
    EXPECT_EQ(range.length(), -1.0);

    // Callees given such a wrapper answer their own failure values.
    ZoGePoint3d p(7, 7, 7);
    EXPECT_EQ(good.intersectWith(plane, p), 0);
    ZoGeEntity3d* projected = good.project(plane, ZoGeVector3d::kZAxis);
    EXPECT_EQ(projected, nullptr);
    delete projected;
    projected = good.orthoProject(plane);
    EXPECT_EQ(projected, nullptr);
    delete projected;
    ZoGeLinearEnt3d* overlap = nullptr;
    EXPECT_EQ(good.overlap(seg, overlap), 0);
    EXPECT_EQ(overlap, nullptr);
    const ZoGeCurveCurveInt3d cci(good, seg);
    EXPECT_EQ(cci.numIntPoints(), 0);
    EXPECT_EQ(cci.curve2(), nullptr);
    ZoGePointOnCurve3d onCurve(seg, 0.5);
    EXPECT_EQ(onCurve.curve(), nullptr);
    EXPECT_TRUE(isNaN(onCurve.point()));

    // Setters of a wrapper without an object tie nothing to real curves (the leak check
    // would see the links) and leave it answering failure values.
    zogetest::failAllocationsAfter(0);
    ZoGeCurveCurveInt3d lost;
    ZoGePointOnCurve3d lostPoint;
    zogetest::failAllocationsAfter(-1);
    const ZoGeLineSeg3d across(ZoGePoint3d(1, -1, 0), ZoGePoint3d(1, 1, 0));
    const zogetest::AllocProbe probe;
    lost.set(good, across);
    lostPoint.setCurve(good);
    ZoGeMatrix3d shift;
    shift.setToTranslation(ZoGeVector3d(0, 0, 1));
    lostPoint.transformBy(shift);
    ZoGeCurve3d* first = nullptr;
    ZoGeCurve3d* second = nullptr;
    seg.getSplitCurves(0.5, first, second);
    circle.getSplitCurves(1.0, first, second);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(probe.live(), 0);
    EXPECT_EQ(lost.numIntPoints(), 0);
    EXPECT_EQ(lost.curve1(), nullptr);
    EXPECT_TRUE(isNaN(lostPoint.point()));
}

TEST(MissingObject, TwoDimensionalWrappersToo)
{
    zogetest::failAllocationsAfter(0);
    ZoGeLineSeg2d seg(ZoGePoint2d(0, 0), ZoGePoint2d(2, 0));
    ZoGeCircArc2d circle(ZoGePoint2d(0, 0), 1.0);
    zogetest::failAllocationsAfter(-1);
    EXPECT_EQ(seg.type(), ZoGe::kEntity2d);
    EXPECT_TRUE(std::isnan(seg.length()));
    EXPECT_TRUE(std::isnan(circle.radius()));
    seg.set(ZoGePoint2d(0, 0), ZoGePoint2d(3, 0));
    EXPECT_TRUE(std::isnan(seg.length()));
    const ZoGeLineSeg2d good(ZoGePoint2d(0, -2), ZoGePoint2d(0, 2));
    const ZoGeCurveCurveInt2d cci(good, circle);
    EXPECT_EQ(cci.numIntPoints(), 0);
    ZoGeLinearEnt2d* overlap = nullptr;
    EXPECT_EQ(good.overlap(seg, overlap), 0);
    EXPECT_EQ(overlap, nullptr);
}

} // namespace
