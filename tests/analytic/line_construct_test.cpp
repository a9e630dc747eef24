// Lines seen along a direction, and segments tangent to curves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/support/alloc_hooks.h"
#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "tests/support/test_curve.h"
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/curves/imp_bound_block3d.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;

namespace {

const double kPi = 3.14159265358979323846;

const ZoGeImpCurve3d& curveOf(const ZoGeCurve3d& c)
{
    return *static_cast<const ZoGeImpCurve3d*>(ZoGeImpEntity3d::impEntity3d(c));
}

ZoGePoint3d pt(double x, double y, double z = 0.0)
{
    return ZoGePoint3d(x, y, z);
}

// A segment along the view is its stored point; a partner along the view is its own.
TEST(ProjIntersect, EntityAlongTheView)
{
    const ZoGeLineSeg3d upright(pt(0, 0, 0), pt(0, 0, 1));
    const ZoGeLineSeg3d across(pt(-1, 0, 5), pt(1, 0, 5));
    ZoGePoint3d onThis, onOther;
    ASSERT_EQ(upright.projIntersectWith(across, ZoGeVector3d::kZAxis, onThis, onOther), 1);
    expectPoint(onThis, pt(0, 0, 0));
    expectPoint(onOther, pt(0, 0, 5));

    ASSERT_EQ(across.projIntersectWith(upright, ZoGeVector3d::kZAxis, onThis, onOther), 1);
    expectPoint(onThis, pt(0, 0, 5));
    expectPoint(onOther, pt(0, 0, 0));

    const ZoGeLineSeg3d aside(pt(3, 0, 2), pt(3, 0, 4));
    EXPECT_EQ(across.projIntersectWith(aside, ZoGeVector3d::kZAxis, onThis, onOther), 0);
}

// Skew segments seen from above cross where their shadows cross; beyond a bound they miss.
TEST(ProjIntersect, SkewSegmentsSeenFromAbove)
{
    const ZoGeLineSeg3d low(pt(-1, 0, 0), pt(1, 0, 0));
    const ZoGeLineSeg3d high(pt(0.5, -1, 2), pt(0.5, 1, 2));
    ZoGePoint3d onThis, onOther;
    ASSERT_EQ(low.projIntersectWith(high, ZoGeVector3d::kZAxis, onThis, onOther), 1);
    expectPoint(onThis, pt(0.5, 0, 0), 1e-14);
    expectPoint(onOther, pt(0.5, 0, 2), 1e-14);
    const ZoGeLineSeg3d beyond(pt(1.5, -1, 2), pt(1.5, 1, 2));
    EXPECT_EQ(low.projIntersectWith(beyond, ZoGeVector3d::kZAxis, onThis, onOther), 0);
    // Oblique view: the shadow of (1, 1, 1)-(1, -1, 1) along (1, 0, 1) falls on x = 0.
    const ZoGeLineSeg3d raised(pt(1, 1, 1), pt(1, -1, 1));
    ASSERT_EQ(low.projIntersectWith(raised, ZoGeVector3d(1, 0, 1), onThis, onOther), 1);
    expectPoint(onThis, pt(0, 0, 0), 1e-14);
    expectPoint(onOther, pt(1, 0, 1), 1e-14);
}

// Segments on one line of sight meet where an end of one is seen on an end of the other,
// whichever entity asks and whichever way the second runs; a longer common part does not.
TEST(ProjIntersect, EndsOnOneLineOfSight)
{
    const ZoGeVector3d view = ZoGeVector3d::kYAxis;
    const ZoGeLineSeg3d first(pt(0, 0, 0), pt(1, 0, 0));
    const ZoGeLineSeg3d second(pt(1, 1, 0), pt(2, 1, 0));
    const ZoGeLineSeg3d reversed(pt(2, 1, 0), pt(1, 1, 0));
    const ZoGeLineSeg3d overlapping(pt(0.5, 1, 0), pt(2, 1, 0));
    struct Case {
        const char* name;
        const ZoGeLineSeg3d& a;
        const ZoGeLineSeg3d& b;
        int answer;
        ZoGePoint3d onA, onB;
    };
    const Case cases[] = {
        {"first, second", first, second, 1, pt(1, 0, 0), pt(1, 1, 0)},
        {"second, first", second, first, 1, pt(1, 1, 0), pt(1, 0, 0)},
        {"first, reversed", first, reversed, 1, pt(1, 0, 0), pt(1, 1, 0)},
        {"reversed, first", reversed, first, 1, pt(1, 1, 0), pt(1, 0, 0)},
        {"overlap", first, overlapping, 0, pt(0, 0, 0), pt(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoGePoint3d onA, onB;
        ASSERT_EQ(c.a.projIntersectWith(c.b, view, onA, onB), c.answer);
        if (c.answer == 1) {
            expectPoint(onA, c.onA);
            expectPoint(onB, c.onB);
        }
    }
}

// The common tangents of unit circles about (0, 0, 0) and (4, 0, 0): the outer one touches
// both at the top, the inner one at 60 degrees on the first and 240 on the second.
TEST(TangentSegment, CommonTangentOfTwoCircles)
{
    const ZoGeCircArc3d left(pt(0, 0), ZoGeVector3d::kZAxis, 1.0);
    const ZoGeCircArc3d right(pt(4, 0), ZoGeVector3d::kZAxis, 1.0);
    struct Case {
        double t1, t2, want1, want2;
    };
    const Case cases[] = {{1.4, 1.4, kPi / 2, kPi / 2}, {1.0, 4.2, kPi / 3, 4 * kPi / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t1);
        ZoGeLineSeg3d seg;
        double t1 = c.t1;
        double t2 = c.t2;
        int success = -1;
        seg.set(left, right, t1, t2, success);
        EXPECT_EQ(success, 1);
        EXPECT_NEAR(t1, c.want1, 1e-12);
        EXPECT_NEAR(t2, c.want2, 1e-12);
        expectPoint(seg.startPoint(), pt(std::cos(c.want1), std::sin(c.want1)), 1e-12);
        expectPoint(seg.endPoint(), pt(4 + std::cos(c.want2), std::sin(c.want2)), 1e-12);
        EXPECT_EQ(seg.type(), ZoGe::kLineSeg3d);
    }
}

// The 2D form keeps its 2D code, and the constructor from two curves gives the same segment.
TEST(TangentSegment, TwoDimensionalAndConstructorForms)
{
    const ZoGeCircArc2d left(ZoGePoint2d(0, 0), 1.0);
    const ZoGeCircArc2d right(ZoGePoint2d(4, 0), 1.0);
    ZoGeLineSeg2d seg;
    double t1 = 1.4;
    double t2 = 1.4;
    int success = 0;
    seg.set(left, right, t1, t2, success);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(seg.type(), ZoGe::kLineSeg2d);
    expectPoint(seg.startPoint(), 0, 1, 1e-12);
    expectPoint(seg.endPoint(), 4, 1, 1e-12);

    ZoGePoint2d q(2, 0);
    double t = 1.0;
    seg.set(left, q, t, success);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(seg.type(), ZoGe::kLineSeg2d);
    EXPECT_NEAR(t, kPi / 3, 1e-12);

    const ZoGeCircArc3d c3(pt(0, 0), ZoGeVector3d::kZAxis, 1.0);
    const ZoGeCircArc3d r3(pt(4, 0), ZoGeVector3d::kZAxis, 1.0);
    double s1 = 1.0;
    double s2 = 4.2;
    const ZoGeImpLinearEnt3d built(curveOf(c3),
                                   curveOf(r3), s1, s2);
    EXPECT_NEAR(s1, kPi / 3, 1e-12);
    EXPECT_NEAR(s2, 4 * kPi / 3, 1e-12);
    EXPECT_EQ(built.type(1), ZoGe::kLineSeg3d);
}

// From (2, 0, 0) the tangent touches the unit circle at 60 degrees and runs from q to there.
TEST(TangentSegment, FromAPoint)
{
    const ZoGeCircArc3d circle(pt(0, 0), ZoGeVector3d::kZAxis, 1.0);
    ZoGeLineSeg3d seg;
    double t = 0.5;
    int success = 0;
    seg.set(circle, pt(2, 0), t, success);
    EXPECT_EQ(success, 1);
    EXPECT_NEAR(t, kPi / 3, 1e-12);
    expectPoint(seg.startPoint(), pt(2, 0), 1e-12);
    expectPoint(seg.endPoint(), pt(0.5, std::sqrt(3.0) / 2), 1e-12);

    // From the other side of the seam the nearer touching point is the lower one.
    t = 5.5;
    seg.set(circle, pt(2, 0), t, success);
    EXPECT_EQ(success, 1);
    EXPECT_NEAR(t, 5 * kPi / 3, 1e-12);

    const ZoGeImpLinearEnt3d built(curveOf(circle),
                                   pt(2, 0), t = 0.5, success);
    EXPECT_EQ(success, 1);
    EXPECT_NEAR(t, kPi / 3, 1e-12);
}

// A point on the curve gives a segment of no length; a point off the curve's plane or a
// curve in no plane gives failure, keeping the previous point and direction on [0, 1].
TEST(TangentSegment, PointOnOffAndNonPlanar)
{
    const ZoGeCircArc3d circle(pt(0, 0), ZoGeVector3d::kZAxis, 1.0);
    ZoGeLineSeg3d seg;
    double t = 0.3;
    int success = 0;
    seg.set(circle, pt(0, 1), t, success);
    EXPECT_EQ(success, 1);
    EXPECT_NEAR(t, kPi / 2, 1e-10);
    EXPECT_TRUE(seg.direction().isZeroLength() || seg.startPoint() == seg.endPoint());
    expectPoint(seg.startPoint(), pt(0, 1), 1e-10);

    ZoGeLineSeg3d kept(pt(5, 5, 5), pt(6, 5, 5));
    t = 0.5;
    kept.set(circle, pt(2, 0, 1), t, success);
    EXPECT_EQ(success, 0);
    expectPoint(kept.startPoint(), pt(5, 5, 5));
    expectPoint(kept.endPoint(), pt(6, 5, 5));

    std::unique_ptr<zogetest::TestCurve> helix(zogetest::TestCurve::helix(1.0, 0.5, 0.0, 4.0));
    ZoGeImpLinearEnt3d line(pt(5, 5, 5), ZoGeVector3d(1, 0, 0), 0, 0);
    t = 1.0;
    success = 1;
    line.set(*helix, pt(2, 0), t, success);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(line.type(1), ZoGe::kLineSeg3d);
    expectPoint(line.startPoint(), pt(5, 5, 5));
}

// Circles with no common tangent near the start values: failure after the passes.
TEST(TangentSegment, NoCommonTangent)
{
    const ZoGeCircArc3d inner(pt(0, 0), ZoGeVector3d::kZAxis, 1.0);
    const ZoGeCircArc3d outer(pt(0, 0), ZoGeVector3d::kZAxis, 3.0);
    ZoGeLineSeg3d seg;
    double t1 = 0.2;
    double t2 = 2.0;
    int success = 1;
    seg.set(inner, outer, t1, t2, success);
    EXPECT_EQ(success, 0);
    EXPECT_TRUE(std::isfinite(t1) && std::isfinite(t2));
}

} // namespace

namespace {

// The range a block covers on a line: its corners' feet, clamped to a segment's interval.
TEST(ProjectBlock, CornersClampedToTheInterval)
{
    const ZoGeImpBoundBlock3d box(pt(-1, -1, -1), pt(0.5, 1, 1));
    const ZoGeImpLinearEnt3d segment(pt(0, 0, 0), pt(2, 0, 0), 1, 1);
    ZoGeImpInterval range(ZoGeImpInterval::kDefaultTol);
    segment.projectBlockTo(box, range);
    ASSERT_TRUE(range.isBounded());
    EXPECT_EQ(range.lowerBound(), 0.0);
    EXPECT_DOUBLE_EQ(range.upperBound(), 0.25);

    const ZoGeImpLinearEnt3d line(pt(0, 0, 0), ZoGeVector3d(0, 0, 2), 0, 0);
    line.projectBlockTo(box, range);
    EXPECT_DOUBLE_EQ(range.lowerBound(), -0.5);
    EXPECT_DOUBLE_EQ(range.upperBound(), 0.5);
}

} // namespace

namespace {

// Failing hook allocations inside the searches (their evaluator records): no crash, no leak,
// and the curves asked stay as they were.
TEST(TangentSegment, UnderFailingAllocations)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeCircArc3d left(pt(0, 0), ZoGeVector3d::kZAxis, 1.0);
        const ZoGeCircArc3d right(pt(4, 0), ZoGeVector3d::kZAxis, 1.0);
        ZoGeLineSeg3d seg;
        double t1 = 1.4;
        double t2 = 1.4;
        double t = 0.5;
        int success = 0;
        run.armed([&] {
            seg.set(left, right, t1, t2, success);
            seg.set(left, pt(2, 0), t, success);
        });
        if (!run.faulted()) {
            EXPECT_EQ(success, 1);
            EXPECT_NEAR(t, kPi / 3, 1e-12);
        }
        EXPECT_DOUBLE_EQ(left.radius(), 1.0);
        expectPoint(right.center(), pt(4, 0));
    });
}

} // namespace
