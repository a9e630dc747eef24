// The curve-curve intersection objects: lazy computation, the events that empty the result,
// the order of the two curves, and the whole typical request with its hook allocations.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "zoge/analytic/circ_arc3d.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/line_seg2d.h"
#include "zoge/analytic/line_seg3d.h"
#include "zoge/analytic/circ_arc2d.h"
#include "zoge/curves/curve_curve_int2d.h"
#include "zoge/curves/curve_curve_int3d.h"
#include "zoge/curves/imp_curve_curve_int3d.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/zoge.h"

// The configuration codes are part of the interface. Tests name them by their enumerators;
// their numbers are pinned once, here.
static_assert(ZoGe::kXUnclassified == 1 && ZoGe::kXUndecided == 2 && ZoGe::kXLeftToRight == 4 &&
                  ZoGe::kXRightToLeft == 8 && ZoGe::kXTouchLeft == 16 &&
                  ZoGe::kXTouchRight == 32 && ZoGe::kXConfig64 == 64 &&
                  ZoGe::kXConfig128 == 128 && ZoGe::kXConfig256 == 256 &&
                  ZoGe::kXConfig512 == 512 && ZoGe::kXConfig1024 == 1024 &&
                  ZoGe::kXConfig2048 == 2048 && ZoGe::kXEndsTouch == 16384,
              "configuration codes");

namespace {

const double kPi = 3.141592653589793;
const double kHalfRoot3 = 0.8660254037844386; // sqrt(3) / 2

ZoGeImpCurveCurveInt3d& imp(const ZoGeCurveCurveInt3d& w)
{
    return *static_cast<ZoGeImpCurveCurveInt3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

// The unit circle about the origin in the XY plane with its major axis along X, so that the
// parameter of a point is its polar angle.
ZoGeCircArc3d unitCircle()
{
    return ZoGeCircArc3d(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 1.0,
                         0.0, 2.0 * kPi);
}

// The index of the intersection point nearest x (the order of the points is not fixed).
int pointAtX(const ZoGeCurveCurveInt3d& cci, double x)
{
    for (int i = 0; i < cci.numIntPoints(); ++i) {
        if (std::fabs(cci.intPoint(i).x - x) < 1e-9)
            return i;
    }
    return -1;
}

void expectNear(const ZoGePoint3d& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

// The typical request: the segment y = 0.5 across the unit circle meets it at
// (+-sqrt(3)/2, 0.5), at the angles pi/6 and 5pi/6 and at (x + 2) / 4 on the segment.
TEST(CurveCurveInt3d, SegmentAcrossCircle)
{
    const ZoGeLineSeg3d segment(ZoGePoint3d(-2.0, 0.5, 0.0), ZoGePoint3d(2.0, 0.5, 0.0));
    const ZoGeCircArc3d circle = unitCircle();
    const ZoGeTol tol;
    const ZoGeCurveCurveInt3d cci(segment, circle, ZoGeVector3d::kIdentity, tol);
    ASSERT_EQ(cci.numIntPoints(), 2);
    EXPECT_EQ(cci.overlapCount(), 0);
    EXPECT_EQ(cci.overlapDirection(), 1);

    struct Case {
        double x;
        double onSegment;
        double onCircle;
        ZoGe::ZoGeXConfig config1;
        ZoGe::ZoGeXConfig config2;
    } cases[] = {
        // Leaving the circle: from its left (inside) to its right.
        {kHalfRoot3, (2.0 + kHalfRoot3) / 4.0, kPi / 6.0, ZoGe::kXLeftToRight,
         ZoGe::kXRightToLeft},
        {-kHalfRoot3, (2.0 - kHalfRoot3) / 4.0, 5.0 * kPi / 6.0, ZoGe::kXRightToLeft,
         ZoGe::kXLeftToRight},
    };
    for (const Case& c : cases) {
        const int i = pointAtX(cci, c.x);
        ASSERT_GE(i, 0) << c.x;
        expectNear(cci.intPoint(i), c.x, 0.5, 0.0);
        double t1 = 0.0;
        double t2 = 0.0;
        cci.getIntParams(i, t1, t2);
        EXPECT_NEAR(t1, c.onSegment, 1e-12);
        EXPECT_NEAR(t2, c.onCircle, 1e-12);
        ZoGe::ZoGeXConfig c1;
        ZoGe::ZoGeXConfig c2;
        cci.getIntConfigs(i, c1, c2);
        EXPECT_EQ(c1, c.config1);
        EXPECT_EQ(c2, c.config2);
        EXPECT_EQ(cci.intPointTol(i), tol.equalPoint());
        EXPECT_EQ(cci.isTransversal(i), 1);
        EXPECT_EQ(cci.isTangential(i), 0);
    }
    // The normal was derived from the common plane.
    EXPECT_TRUE(cci.planeNormal().isEqualTo(ZoGeVector3d::kZAxis));
    EXPECT_EQ(cci.curve1(), &segment);
    EXPECT_EQ(cci.curve2(), &circle);
}

// Tangent, missing, and the circle first: the record follows the caller's order.
TEST(CurveCurveInt3d, TangentMissAndOrder)
{
    struct Case {
        double y;
        int count;
    } cases[] = {{1.0, 1}, {1.5, 0}, {-1.0, 1}};
    const ZoGeCircArc3d circle = unitCircle();
    for (const Case& c : cases) {
        const ZoGeLineSeg3d segment(ZoGePoint3d(-2.0, c.y, 0.0), ZoGePoint3d(2.0, c.y, 0.0));
        const ZoGeCurveCurveInt3d cci(segment, circle);
        ASSERT_EQ(cci.numIntPoints(), c.count) << c.y;
        const ZoGeCurveCurveInt3d reversed(circle, segment);
        ASSERT_EQ(reversed.numIntPoints(), c.count) << c.y;
        if (c.count == 0)
            continue;
        expectNear(cci.intPoint(0), 0.0, c.y, 0.0);
        double t1 = 0.0;
        double t2 = 0.0;
        cci.getIntParams(0, t1, t2);
        EXPECT_NEAR(t1, 0.5, 1e-12);
        EXPECT_NEAR(t2, c.y > 0.0 ? kPi / 2.0 : 3.0 * kPi / 2.0, 1e-12);
        ZoGe::ZoGeXConfig c1;
        ZoGe::ZoGeXConfig c2;
        cci.getIntConfigs(0, c1, c2);
        EXPECT_EQ(cci.isTangential(0), 1);
        // Above the circle the segment stays outside, on the circle's right, and the circle
        // stays below the segment, on its right. Below, the segment is still outside the
        // circle, but the circle now lies on the segment's left.
        EXPECT_EQ(c1, ZoGe::kXTouchRight);
        EXPECT_EQ(c2, c.y > 0.0 ? ZoGe::kXTouchRight : ZoGe::kXTouchLeft);
        double r1 = 0.0;
        double r2 = 0.0;
        ZoGe::ZoGeXConfig d1;
        ZoGe::ZoGeXConfig d2;
        reversed.getIntParams(0, r1, r2);
        reversed.getIntConfigs(0, d1, d2);
        EXPECT_EQ(r1, t2);
        EXPECT_EQ(r2, t1);
        EXPECT_EQ(d1, c2);
        EXPECT_EQ(d2, c1);
    }
}

// Seen from -Z left and right change places.
TEST(CurveCurveInt3d, GivenNormalDecidesTheSides)
{
    const ZoGeCircArc3d circle = unitCircle();
    const ZoGeLineSeg3d across(ZoGePoint3d(-2.0, 0.5, 0.0), ZoGePoint3d(2.0, 0.5, 0.0));
    const ZoGeCurveCurveInt3d cci(across, circle, -ZoGeVector3d::kZAxis);
    const int i = pointAtX(cci, kHalfRoot3);
    ASSERT_GE(i, 0);
    ZoGe::ZoGeXConfig c1;
    ZoGe::ZoGeXConfig c2;
    cci.getIntConfigs(i, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXRightToLeft);
    EXPECT_EQ(c2, ZoGe::kXLeftToRight);

    const ZoGeLineSeg3d touching(ZoGePoint3d(-2.0, 1.0, 0.0), ZoGePoint3d(2.0, 1.0, 0.0));
    const ZoGeCurveCurveInt3d tangent(touching, circle, -ZoGeVector3d::kZAxis);
    ASSERT_EQ(tangent.numIntPoints(), 1);
    tangent.getIntConfigs(0, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXTouchLeft);
    EXPECT_EQ(c2, ZoGe::kXTouchLeft);
}

// Nothing is computed before the first query and nothing again before a change; the
// computation's own interval changes do not empty the result; every change of a curve does.
TEST(CurveCurveInt3d, RecomputesAfterChanges)
{
    ZoGeLineSeg3d segment(ZoGePoint3d(-2.0, 0.5, 0.0), ZoGePoint3d(2.0, 0.5, 0.0));
    const ZoGeCircArc3d circle = unitCircle();
    // A normal that is not the common plane's, so that re-deriving it shows.
    const ZoGeVector3d given(0.6, 0.0, -0.8);
    ZoGeCurveCurveInt3d cci(segment, circle, given);
    EXPECT_EQ(cci.planeNormal(), given);
    ASSERT_EQ(cci.numIntPoints(), 2);
    EXPECT_EQ(cci.planeNormal(), given);

    // Interval set: results dropped and the normal derived again, turned to the old side.
    ZoGeInterval half(0.0, 0.5, 1e-12);
    segment.setInterval(half);
    EXPECT_EQ(cci.planeNormal(), -ZoGeVector3d::kZAxis);
    // The object keeps its own ranges, and gives the segment its interval back.
    ASSERT_EQ(cci.numIntPoints(), 2);
    ZoGeInterval now;
    segment.getInterval(now);
    EXPECT_EQ(now.upperBound(), 0.5);

    // Moved.
    segment.translateBy(ZoGeVector3d(0.0, 0.5, 0.0));
    ASSERT_EQ(cci.numIntPoints(), 1);
    expectNear(cci.intPoint(0), 0.0, 1.0, 0.0);

    // Modified.
    segment.set(ZoGePoint3d(0.0, -2.0, 0.0), ZoGePoint3d(0.0, 2.0, 0.0));
    ASSERT_EQ(cci.numIntPoints(), 2);
    EXPECT_GE(pointAtX(cci, 0.0), 0);
    expectNear(cci.intPoint(0), 0.0, cci.intPoint(0).y > 0.0 ? 1.0 : -1.0, 0.0);
}

TEST(CurveCurveInt3d, DeletedCurve)
{
    const ZoGeCircArc3d circle = unitCircle();
    auto* segment = new ZoGeLineSeg3d(ZoGePoint3d(-2.0, 0.5, 0.0), ZoGePoint3d(2.0, 0.5, 0.0));
    ZoGeCurveCurveInt3d cci(*segment, circle);
    ASSERT_EQ(cci.numIntPoints(), 2);
    delete segment;
    EXPECT_EQ(cci.curve1(), nullptr);
    EXPECT_EQ(cci.curve2(), nullptr);
    EXPECT_EQ(cci.numIntPoints(), 0);
    // Set again, the object works as new; the link left to the circle does not get in the way.
    const ZoGeLineSeg3d other(ZoGePoint3d(-2.0, 1.0, 0.0), ZoGePoint3d(2.0, 1.0, 0.0));
    cci.set(other, circle);
    EXPECT_EQ(cci.numIntPoints(), 1);
}

// Collinear segments overlap; changing the order and transforming the object keep the
// computed result and its overlaps with it.
TEST(CurveCurveInt3d, OverlapSurvivesOrderChangeAndTransform)
{
    const ZoGeLineSeg3d seg1(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(2.0, 0.0, 0.0));
    const ZoGeLineSeg3d seg2(ZoGePoint3d(3.0, 0.0, 0.0), ZoGePoint3d(1.0, 0.0, 0.0));
    ZoGeCurveCurveInt3d cci(seg1, seg2);
    ASSERT_EQ(cci.overlapCount(), 1);
    EXPECT_EQ(cci.numIntPoints(), 0);
    EXPECT_EQ(cci.overlapDirection(), 0);
    ZoGeInterval r1;
    ZoGeInterval r2;
    cci.getOverlapRanges(0, r1, r2);
    EXPECT_EQ(r1.lowerBound(), 0.5);
    EXPECT_EQ(r1.upperBound(), 1.0);
    EXPECT_EQ(r2.lowerBound(), 0.5);
    EXPECT_EQ(r2.upperBound(), 1.0);
    ZoGeImpInterval i1;
    ZoGeImpInterval i2;
    ZoGePoint3d start;
    ZoGePoint3d end;
    int sameDir = 1;
    imp(cci).overlapRanges(0, i1, i2, start, end, sameDir);
    expectNear(start, 1.0, 0.0, 0.0);
    expectNear(end, 2.0, 0.0, 0.0);

    cci.changeCurveOrder();
    EXPECT_EQ(cci.curve1(), &seg2);
    ASSERT_EQ(cci.overlapCount(), 1);
    imp(cci).overlapRanges(0, i1, i2, start, end, sameDir);
    EXPECT_EQ(sameDir, 0);
    // Now in seg2's direction: from (2, 0, 0) at 0.5 to (1, 0, 0) at 1.
    expectNear(start, 2.0, 0.0, 0.0);
    expectNear(end, 1.0, 0.0, 0.0);

    cci.transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(0.0, 0.0, 5.0)));
    ASSERT_EQ(cci.overlapCount(), 1);
    imp(cci).overlapRanges(0, i1, i2, start, end, sameDir);
    expectNear(start, 2.0, 0.0, 5.0);
    expectNear(end, 1.0, 0.0, 5.0);
    EXPECT_EQ(i1.lowerBound(), 0.5);
    EXPECT_EQ(i2.upperBound(), 1.0);
}

// When storage for the ranges runs out while the order changes, the result is computed
// again rather than answered without its overlap.
TEST(CurveCurveInt3d, OrderChangeWithoutStorageComputesAgain)
{
    const ZoGeLineSeg3d seg1(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(2.0, 0.0, 0.0));
    const ZoGeLineSeg3d seg2(ZoGePoint3d(1.0, 0.0, 0.0), ZoGePoint3d(3.0, 0.0, 0.0));
    ZoGeCurveCurveInt3d cci(seg1, seg2);
    ASSERT_EQ(cci.overlapCount(), 1);
    {
        zogetest::ScopedAllocFailure fail(0);
        cci.changeCurveOrder();
    }
    ASSERT_EQ(cci.overlapCount(), 1);
    EXPECT_EQ(cci.overlapDirection(), 1);
    ZoGeInterval r1;
    ZoGeInterval r2;
    cci.getOverlapRanges(0, r1, r2);
    EXPECT_EQ(r1.lowerBound(), 0.0); // seg2's range comes first now
    EXPECT_EQ(r1.upperBound(), 0.5);
    EXPECT_EQ(r2.lowerBound(), 0.5);
    EXPECT_EQ(r2.upperBound(), 1.0);
}

TEST(CurveCurveInt3d, ChangeCurveOrderExchangesPointData)
{
    const ZoGeLineSeg3d seg1(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(2.0, 2.0, 0.0));
    const ZoGeLineSeg3d seg2(ZoGePoint3d(0.0, 1.0, 0.0), ZoGePoint3d(4.0, 1.0, 0.0));
    ZoGeCurveCurveInt3d cci(seg1, seg2, ZoGeVector3d::kZAxis);
    ASSERT_EQ(cci.numIntPoints(), 1);
    double t1 = 0.0;
    double t2 = 0.0;
    cci.getIntParams(0, t1, t2);
    EXPECT_EQ(t1, 0.5);
    EXPECT_EQ(t2, 0.25);
    cci.changeCurveOrder();
    cci.getIntParams(0, t1, t2);
    EXPECT_EQ(t1, 0.25);
    EXPECT_EQ(t2, 0.5);
    ZoGe::ZoGeXConfig c1;
    ZoGe::ZoGeXConfig c2;
    cci.getIntConfigs(0, c1, c2);
    // (1, 1, 0) x (4, 0, 0) points down: seg1 was 8, seg2 4.
    EXPECT_EQ(c1, ZoGe::kXLeftToRight);
    EXPECT_EQ(c2, ZoGe::kXRightToLeft);
    expectNear(cci.intPoint(0), 1.0, 1.0, 0.0);
}

TEST(CurveCurveInt3d, CopiesAndEquality)
{
    const ZoGeLineSeg3d segment(ZoGePoint3d(-2.0, 0.5, 0.0), ZoGePoint3d(2.0, 0.5, 0.0));
    const ZoGeCircArc3d circle = unitCircle();
    const ZoGeCurveCurveInt3d a(segment, circle);
    ASSERT_EQ(a.numIntPoints(), 2);
    const ZoGeCurveCurveInt3d b(a);
    EXPECT_EQ(b.numIntPoints(), 2);
    EXPECT_EQ(b.curve1(), &segment);
    // Equal over equal curves whatever the ranges and normals.
    ZoGeInterval r1(0.0, 0.25, 1e-12);
    ZoGeInterval r2(0.0, 1.0, 1e-12);
    const ZoGeCurveCurveInt3d c(segment, circle, r1, r2, ZoGeVector3d::kXAxis);
    EXPECT_EQ(c.isEqualTo(a), 1);
    EXPECT_EQ(c.numIntPoints(), 0); // the left end of the segment misses the circle
    const ZoGeCurveCurveInt3d d(circle, segment);
    EXPECT_EQ(d.isEqualTo(a), 0);
    EXPECT_EQ(a.isOn(a.intPoint(0)), 1);
    EXPECT_EQ(a.isOn(ZoGePoint3d(0.0, 0.5, 0.0)), 0);
    {
        zogetest::ScopedAllocFailure fail(0);
        EXPECT_EQ(a.copy(), nullptr);
    }
}

TEST(CurveCurveInt3d, DefaultObjectIsTheAxes)
{
    const ZoGeCurveCurveInt3d cci;
    ASSERT_EQ(cci.numIntPoints(), 1);
    expectNear(cci.intPoint(0), 0.0, 0.0, 0.0);
    EXPECT_TRUE(cci.planeNormal().isEqualTo(ZoGeVector3d::kZAxis));
}

// The library allocations of the whole request: the three implementation objects, the two
// links and the link records of the three linked objects. The computation itself allocates
// nothing, and everything is released.
TEST(CurveCurveInt3d, HookAllocationsOfTheTypicalRequest)
{
    zogetest::AllocProbe probe;
    {
        const ZoGeLineSeg3d segment(ZoGePoint3d(-2.0, 0.5, 0.0), ZoGePoint3d(2.0, 0.5, 0.0));
        const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
        const ZoGeCurveCurveInt3d cci(segment, circle);
        const long built = probe.allocations();
        EXPECT_EQ(built, 3 + 2 + 3);
        EXPECT_EQ(cci.numIntPoints(), 2);
        EXPECT_EQ(cci.numIntPoints(), 2);
        EXPECT_EQ(probe.allocations(), built);
    }
    EXPECT_EQ(probe.live(), 0);
}

TEST(CurveCurveInt2d, SegmentAcrossCircle)
{
    const ZoGeLineSeg2d segment(ZoGePoint2d(-2.0, 0.5), ZoGePoint2d(2.0, 0.5));
    const ZoGeCircArc2d circle(ZoGePoint2d(0.0, 0.0), 1.0);
    const ZoGeCurveCurveInt2d cci(segment, circle);
    EXPECT_EQ(cci.type(), ZoGe::kCurveCurveInt2d);
    ASSERT_EQ(cci.numIntPoints(), 2);
    for (int i = 0; i < 2; ++i) {
        const ZoGePoint2d p = cci.intPoint(i);
        EXPECT_NEAR(std::fabs(p.x), kHalfRoot3, 1e-12);
        EXPECT_NEAR(p.y, 0.5, 1e-12);
        ZoGe::ZoGeXConfig c1;
        ZoGe::ZoGeXConfig c2;
        cci.getIntConfigs(i, c1, c2);
        EXPECT_EQ(c1, p.x > 0.0 ? ZoGe::kXLeftToRight : ZoGe::kXRightToLeft);
    }
    EXPECT_EQ(cci.curve1(), &segment);
}

// One curve with itself: equal ranges ask the curve for its self-intersections, different
// ranges the interval form; straight curves and circles have none. One link is made.
TEST(CurveCurveInt3d, OneCurveWithItself)
{
    const ZoGeCircArc3d circle = unitCircle();
    const ZoGeLineSeg3d segment(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(1.0, 0.0, 0.0));
    const ZoGeCurveCurveInt3d withItself(circle, circle);
    EXPECT_EQ(withItself.numIntPoints(), 0);
    EXPECT_EQ(withItself.overlapCount(), 0);
    EXPECT_EQ(imp(withItself).numMembers(kLinkCurveCurveInt), 1);
    ZoGeInterval r1(0.0, 0.5, 1e-12);
    ZoGeInterval r2(0.5, 1.0, 1e-12);
    const ZoGeCurveCurveInt3d twoRanges(segment, segment, r1, r2);
    EXPECT_EQ(twoRanges.numIntPoints(), 0);
    ZoGeInterval now;
    segment.getInterval(now);
    EXPECT_EQ(now.lowerBound(), 0.0);
    EXPECT_EQ(now.upperBound(), 1.0);
}

// Degenerate input gets a sound answer, not a crash. A zero-length segment is a point: it
// meets the circle where it lies on it, as it meets a line there, and nowhere else.
TEST(CurveCurveInt3d, DegenerateCurves)
{
    const ZoGeCircArc3d circle = unitCircle();
    const ZoGeLineSeg3d point(ZoGePoint3d(1.0, 0.0, 0.0), ZoGePoint3d(1.0, 0.0, 0.0));
    for (int order = 0; order < 2; ++order) {
        const ZoGeCurveCurveInt3d a = order == 0 ? ZoGeCurveCurveInt3d(point, circle)
                                                 : ZoGeCurveCurveInt3d(circle, point);
        ASSERT_EQ(a.numIntPoints(), 1);
        EXPECT_TRUE(a.intPoint(0).isEqualTo(ZoGePoint3d(1.0, 0.0, 0.0)));
        double p1 = -1.0, p2 = -1.0;
        a.getIntParams(0, p1, p2);
        EXPECT_NEAR(order == 0 ? p2 : p1, 0.0, 1e-12); // the circle's angle at (1, 0, 0)
    }
    const ZoGeLineSeg3d offCircle(ZoGePoint3d(0.5, 0.0, 0.0), ZoGePoint3d(0.5, 0.0, 0.0));
    EXPECT_EQ(ZoGeCurveCurveInt3d(offCircle, circle).numIntPoints(), 0);
    const ZoGeCircArc3d dot(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 0.0);
    const ZoGeLineSeg3d across(ZoGePoint3d(-1.0, 0.0, 0.0), ZoGePoint3d(1.0, 0.0, 0.0));
    const ZoGeCurveCurveInt3d b(across, dot);
    EXPECT_EQ(b.numIntPoints(), 0);
}

} // namespace
