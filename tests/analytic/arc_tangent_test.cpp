#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kPi = 3.141592653589793;

const ZoGePoint3d kOrigin(0.0, 0.0, 0.0);
const ZoGeVector3d kZ(0.0, 0.0, 1.0);

// The vector from parameter 0 to 1, which is the line's own unnormalised direction.
ZoGeVector3d lineVector(const ZoGeLine3d& line)
{
    return line.evalPoint(1.0) - line.evalPoint(0.0);
}

// ---------------------------------------------------------------------------------------
// Tangent points seen from a point

TEST(ArcTangentPoints, OutsidePointTouchesTheFullCircleBelowThenAbove)
{
    const ZoGeImpEllipArc3d circle(kOrigin, kZ, 1.0);
    ZoGeImpPointOnCurve3d p1;
    ZoGeImpPointOnCurve3d p2;
    ASSERT_EQ(circle.tangent(ZoGePoint3d(2.0, 0.0, 0.0), p1, p2, ZoGeContext::gTol), 2);
    EXPECT_NEAR(p1.parameter(), -kPi / 3.0, 1e-14);
    EXPECT_NEAR(p2.parameter(), kPi / 3.0, 1e-14);
    const double h = std::sqrt(3.0) / 2.0;
    expectPoint(p1.point(), 0.5, -h, 0.0, 1e-14);
    expectPoint(p2.point(), 0.5, h, 0.0, 1e-14);
    // Each point's radius is perpendicular to the ray from (2, 0, 0): a true tangent.
    EXPECT_NEAR((p2.point() - kOrigin).dotProduct(p2.point() - ZoGePoint3d(2.0, 0.0, 0.0)), 0.0,
                1e-14);
}

TEST(ArcTangentPoints, UpperHalfKeepsOnlyTheUpperPointInTheFirstSlot)
{
    const ZoGeImpEllipArc3d half(kOrigin, ZoGeVector3d(1.0, 0.0, 0.0), ZoGeVector3d(0.0, 1.0, 0.0),
                                 1.0, 1.0, 0.0, kPi);
    ZoGeImpPointOnCurve3d p1;
    ZoGeImpPointOnCurve3d p2;
    ASSERT_EQ(half.tangent(ZoGePoint3d(2.0, 0.0, 0.0), p1, p2, ZoGeContext::gTol), 1);
    EXPECT_NEAR(p1.parameter(), kPi / 3.0, 1e-14);
}

TEST(ArcTangentPoints, OnTheCircleItselfInsideNothing)
{
    const ZoGeImpEllipArc3d circle(kOrigin, kZ, 1.0);
    ZoGeImpPointOnCurve3d p1;
    ZoGeImpPointOnCurve3d p2;
    const double c = std::cos(0.7);
    const double s = std::sin(0.7);
    // Above the plane: the projection onto it is what counts.
    ASSERT_EQ(circle.tangent(ZoGePoint3d(c, s, 3.0), p1, p2, ZoGeContext::gTol), 1);
    EXPECT_NEAR(p1.parameter(), 0.7, 1e-14);
    expectPoint(p1.point(), c, s, 0.0, 1e-14);

    ZoGeImpPointOnCurve3d q1;
    ZoGeImpPointOnCurve3d q2;
    EXPECT_EQ(circle.tangent(ZoGePoint3d(0.3, 0.2, 0.0), q1, q2, ZoGeContext::gTol), 0);
    // Bound to the arc even when nothing is found.
    EXPECT_EQ(q1.curve(), &circle);
    EXPECT_EQ(q2.curve(), &circle);
}

TEST(ArcTangentPoints, EllipseFromFourOnItsMajorAxis)
{
    // The 2 x 1 ellipse: the tangents from (4, 0) touch where x = a^2 / 4 = 1.
    const ZoGeImpEllipArc3d ellipse(kOrigin, ZoGeVector3d(1.0, 0.0, 0.0),
                                    ZoGeVector3d(0.0, 1.0, 0.0), 2.0, 1.0);
    ZoGeImpPointOnCurve3d p1;
    ZoGeImpPointOnCurve3d p2;
    ASSERT_EQ(ellipse.tangent(ZoGePoint3d(4.0, 0.0, 0.0), p1, p2, ZoGeContext::gTol), 2);
    const double h = std::sqrt(3.0) / 2.0;
    expectPoint(p1.point(), 1.0, -h, 0.0, 1e-14);
    expectPoint(p2.point(), 1.0, h, 0.0, 1e-14);
}

// ---------------------------------------------------------------------------------------
// Tangent lines of the circular arcs

TEST(ArcTangentLine, ErrorFormSortsThePointsInItsOrder)
{
    struct Case {
        ZoGePoint3d p;
        int result;
        ZoGe::ErrorCondition err;
        double radius = 1.0;
    };
    const Case cases[] = {
        {ZoGePoint3d(2e66, 0.0, 0.0), 0, ZoGe::kErrPointTooFar},
        {ZoGePoint3d(-2e66, 0.0, 0.0), 0, ZoGe::kErrPointTooFar},
        {ZoGePoint3d(0.0, 0.0, 2e66), 0, ZoGe::kErrPointTooFar},
        // Exactly the limit is not too far: the point is just an outside point off the plane.
        {ZoGePoint3d(0.0, 1e66, 1.0), 0, ZoGe::kErrNone},
        {ZoGePoint3d(0.5, 0.0, 0.0), 0, ZoGe::kErrPointInside},
        {ZoGePoint3d(1.0, 0.0, 0.0), 0, ZoGe::kErrPointOnArc},
        {ZoGePoint3d(2.0, 0.0, 0.0), 1, ZoGe::kErrNone},
        // A flat arc (radius 0) has no direction across its radius: no line, and no error.
        {ZoGePoint3d(2.0, 0.0, 0.0), 0, ZoGe::kErrNone, 0.0},
    };
    for (const Case& c : cases) {
        const ZoGeCircArc3d circle(kOrigin, kZ, c.radius);
        ZoGeLine3d line(ZoGePoint3d(5.0, 5.0, 5.0), ZoGeVector3d(1.0, 0.0, 0.0));
        ZoGe::ErrorCondition err = ZoGe::kErrZeroThis;
        EXPECT_EQ(circle.tangent(c.p, line, ZoGeContext::gTol, err), c.result) << c.p.x;
        EXPECT_EQ(err, c.err) << c.p.x;
        if (c.result == 0) {
            expectPoint(line.evalPoint(0.0), 5.0, 5.0, 5.0);
            expectVec(lineVector(line), 1.0, 0.0, 0.0);
        }
        // The form without an error answers the same.
        ZoGeLine3d plain(ZoGePoint3d(5.0, 5.0, 5.0), ZoGeVector3d(1.0, 0.0, 0.0));
        if (c.err == ZoGe::kErrNone) {
            EXPECT_EQ(circle.tangent(c.p, plain), c.result) << c.p.x;
        }
    }
    const ZoGeCircArc3d circle(kOrigin, kZ, 1.0);
    ZoGeLine3d line;
    ZoGe::ErrorCondition err = ZoGe::kErrZeroThis;
    ASSERT_EQ(circle.tangent(ZoGePoint3d(2.0, 0.0, 0.0), line, ZoGeContext::gTol, err), 1);
    // Through the point across its radius, not touching the circle; unbounded both ways.
    expectPoint(line.evalPoint(0.0), 2.0, 0.0, 0.0);
    expectVec(lineVector(line), 0.0, -2.0, 0.0);
    EXPECT_FALSE(line.isClosed());
    ZoGeInterval range;
    line.getInterval(range);
    EXPECT_FALSE(range.isBoundedBelow());
    EXPECT_FALSE(range.isBoundedAbove());
}

TEST(ArcTangentLine, InsideTestIsStrict)
{
    const ZoGeCircArc3d circle(kOrigin, kZ, 1.0);
    ZoGeTol tol;
    tol.setEqualPoint(0.25);
    ZoGeLine3d line;
    ZoGe::ErrorCondition err = ZoGe::kErrZeroThis;
    // 0.75 + 0.25 is not less than the radius: a line, through the point.
    ASSERT_EQ(circle.tangent(ZoGePoint3d(0.75, 0.0, 0.0), line, tol, err), 1);
    EXPECT_EQ(err, ZoGe::kErrNone);
    expectPoint(line.evalPoint(0.0), 0.75, 0.0, 0.0);
    expectVec(lineVector(line), 0.0, -0.75, 0.0);
    EXPECT_EQ(circle.tangent(ZoGePoint3d(0.7, 0.0, 0.0), line, tol, err), 0);
    EXPECT_EQ(err, ZoGe::kErrPointInside);
}

TEST(ArcTangentLine, AxisAndOffPlanePointsLeaveTheLineAlone)
{
    // A tilted circle, so the plane test is not the z coordinate.
    const ZoGeVector3d n = ZoGeVector3d(0.0, 1.0, 1.0).normal();
    const ZoGePoint3d c(1.0, 2.0, 3.0);
    const ZoGeCircArc3d circle(c, n, 2.0);
    const ZoGePoint3d points[] = {c, c + 4.0 * n, c + ZoGeVector3d(3.0, 0.0, 0.0) + 0.5 * n};
    for (const ZoGePoint3d& p : points) {
        ZoGeLine3d line(ZoGePoint3d(5.0, 5.0, 5.0), ZoGeVector3d(1.0, 0.0, 0.0));
        EXPECT_EQ(circle.tangent(p, line), 0);
        expectPoint(line.evalPoint(0.0), 5.0, 5.0, 5.0);
        expectVec(lineVector(line), 1.0, 0.0, 0.0);
    }
    // An in-plane point: the line lies in the plane, across the radius.
    const ZoGePoint3d p = c + ZoGeVector3d(3.0, 0.0, 0.0);
    ZoGeLine3d line;
    ASSERT_EQ(circle.tangent(p, line), 1);
    const ZoGeVector3d d = lineVector(line);
    EXPECT_NEAR(d.dotProduct(n), 0.0, 1e-14);
    EXPECT_NEAR(d.dotProduct(p - c), 0.0, 1e-14);
    EXPECT_NEAR(d.length(), 2.0 * 3.0, 1e-13);
}

TEST(ArcTangentLine, TwoDimensionalForms)
{
    const ZoGeCircArc2d circle(ZoGePoint2d(1.0, 1.0), 1.0);
    ZoGeLine2d line;
    ZoGe::ErrorCondition err = ZoGe::kErrZeroThis;
    ASSERT_EQ(circle.tangent(ZoGePoint2d(3.0, 1.0), line, ZoGeContext::gTol, err), 1);
    EXPECT_EQ(err, ZoGe::kErrNone);
    zogetest::expectPoint(line.evalPoint(0.0), 3.0, 1.0);
    const ZoGeVector2d d = line.evalPoint(1.0) - line.evalPoint(0.0);
    EXPECT_NEAR(d.x, 0.0, 1e-14);
    EXPECT_NEAR(d.y, -2.0, 1e-14);
    EXPECT_EQ(circle.tangent(ZoGePoint2d(0.0, -2e66), line, ZoGeContext::gTol, err), 0);
    EXPECT_EQ(err, ZoGe::kErrPointTooFar);
    EXPECT_EQ(circle.tangent(ZoGePoint2d(1.5, 1.0), line, ZoGeContext::gTol, err), 0);
    EXPECT_EQ(err, ZoGe::kErrPointInside);
    EXPECT_EQ(circle.tangent(ZoGePoint2d(1.0, 2.0), line, ZoGeContext::gTol, err), 0);
    EXPECT_EQ(err, ZoGe::kErrPointOnArc);
    // The form without an error: the centre is on the axis.
    EXPECT_EQ(circle.tangent(ZoGePoint2d(1.0, 1.0), line), 0);
    EXPECT_EQ(circle.tangent(ZoGePoint2d(1.0, 4.0), line), 1);
}

} // namespace
