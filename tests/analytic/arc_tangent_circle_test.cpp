// Circles tangent to curves: fillets of two curves, the circle of three lines and the
// circle of three curves, with their failures.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;

namespace {

// Exercises the construction of circles tangent to other curves: a fillet of given radius between
// two curves, and the circle touching three lines or three curves. Curve parameters go in as
// guesses that select one of several possible circles and come back as the parameters of the touch
// points, so the tests start slightly off the hand-computed answer. Success cases compare centre,
// radius and touch parameters within a tolerance. Failure cases compare exactly, because a refused
// call must leave both the arc and the guesses as they were.
const double kPi = 3.14159265358979323846;
// Offset of the 45 degree point on a unit circle. About the centre (1, 1) it gives (0.293, 0.293)
// on the side facing the corner and (1.707, 1.707) on the far side.
const double kHalfRoot = std::sqrt(0.5);

TEST(ArcFillet, AxesAsPlaneLines)
{
    const ZoGeLine2d xAxis(ZoGePoint2d(0, 0), ZoGeVector2d(1, 0));
    const ZoGeLine2d yAxis(ZoGePoint2d(0, 0), ZoGeVector2d(0, 1));
    ZoGeCircArc2d arc;
    // The guesses choose the quadrant: both positive selects the circle about (1, 1) among the
    // four of radius 1 that touch both axes.
    double p1 = 2.0;
    double p2 = 3.0;
    // Neither 0 nor 1, so a call that forgot to write the flag would be noticed.
    int success = -1;
    arc.set(xAxis, yAxis, 1.0, p1, p2, success);
    EXPECT_EQ(success, 1);
    expectPoint(arc.center(), 1, 1, 1e-12);
    EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
    EXPECT_NEAR(p1, 1.0, 1e-12);
    EXPECT_NEAR(p2, 1.0, 1e-12);
    expectPoint(arc.startPoint(), 1, 0, 1e-12);
    expectPoint(arc.endPoint(), 0, 1, 1e-12);
    // About (1, 1) the start (1, 0) lies at 270 degrees and the end (0, 1) at 180, so the short
    // way runs clockwise. The angles still increase from start to end, hence the positive sweep
    // below.
    EXPECT_EQ(arc.isClockWise(), 1);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), kPi / 2, 1e-12);
    EXPECT_TRUE(arc.isOn(ZoGePoint2d(1 - kHalfRoot, 1 - kHalfRoot)));
    // The far side of the same circle must be off the arc, which rules out the three-quarter
    // complement.
    EXPECT_FALSE(arc.isOn(ZoGePoint2d(1 + kHalfRoot, 1 + kHalfRoot)));

    // A negative radius counts by its magnitude; guesses on the other arm of the x axis.
    p1 = -2.0;
    p2 = 3.0;
    arc.set(xAxis, yAxis, -1.0, p1, p2, success);
    EXPECT_EQ(success, 1);
    expectPoint(arc.center(), -1, 1, 1e-12);
    EXPECT_NEAR(p1, -1.0, 1e-12);
    EXPECT_NEAR(p2, 1.0, 1e-12);
    // Mirrored to the centre (-1, 1), the arc goes from 270 degrees up to 360, so the direction is
    // reversed.
    EXPECT_EQ(arc.isClockWise(), 0);
    EXPECT_TRUE(arc.isOn(ZoGePoint2d(-1 + kHalfRoot, 1 - kHalfRoot)));
}

TEST(ArcFillet, AxesAsSpaceLines)
{
    const ZoGeLine3d xAxis(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    const ZoGeLine3d yAxis(ZoGePoint3d(0, 0, 0), ZoGeVector3d(0, 1, 0));
    ZoGeCircArc3d arc;
    double p1 = 2.0;
    double p2 = 3.0;
    int success = -1;
    arc.set(xAxis, yAxis, 1.0, p1, p2, success);
    EXPECT_EQ(success, 1);
    expectPoint(arc.center(), 1, 1, 0, 1e-9);
    EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
    EXPECT_NEAR(p1, 1.0, 1e-9);
    EXPECT_NEAR(p2, 1.0, 1e-9);
    expectPoint(arc.startPoint(), 1, 0, 0, 1e-9);
    expectPoint(arc.endPoint(), 0, 1, 0, 1e-9);
    EXPECT_TRUE(arc.isOn(ZoGePoint3d(1 - kHalfRoot, 1 - kHalfRoot, 0), ZoGeTol()));
}

TEST(ArcFillet, LineAndCircle)
{
    // The x axis and the unit circle about (0, 2): the circle of radius 1 on both is about
    // (sqrt 3, 1), touching at (sqrt 3, 0) and at (sqrt 3 / 2, 3 / 2).
    const ZoGeLine2d xAxis(ZoGePoint2d(0, 0), ZoGeVector2d(1, 0));
    const ZoGeCircArc2d circle(ZoGePoint2d(0, 2), 1.0);
    const double r3 = std::sqrt(3.0);
    ZoGeCircArc2d arc;
    double p1 = 1.6;
    // Seen from (0, 2), the touch point (sqrt 3 / 2, 3 / 2) lies at -30 degrees, which is 11 pi /
    // 6 within one positive turn; the guess falls 0.1 short of it.
    double p2 = 11 * kPi / 6 - 0.1;
    int success = -1;
    arc.set(xAxis, circle, 1.0, p1, p2, success);
    EXPECT_EQ(success, 1);
    expectPoint(arc.center(), r3, 1, 1e-9);
    EXPECT_NEAR(p1, r3, 1e-9);
    EXPECT_NEAR(p2, 11 * kPi / 6, 1e-9);
    // From the centre (sqrt 3, 1) the touch points lie at 270 and 150 degrees, 120 degrees apart.
    EXPECT_NEAR(arc.endAng() - arc.startAng(), 2 * kPi / 3, 1e-9);
    expectPoint(arc.startPoint(), r3, 0, 1e-9);
    expectPoint(arc.endPoint(), r3 / 2, 1.5, 1e-9);
}

TEST(ArcFillet, ParallelOrSkewCurvesLeaveEverything)
{
    const ZoGeCircArc2d before(ZoGePoint2d(5, 5), 2.0);
    ZoGeCircArc2d arc(before);
    double p1 = 0.5;
    double p2 = 0.7;
    int success = -1;
    // The lines are 2 apart, so a circle of radius 1 fits anywhere between them; with no single
    // answer the call must report failure.
    arc.set(ZoGeLine2d(ZoGePoint2d(0, 0), ZoGeVector2d(1, 0)),
            ZoGeLine2d(ZoGePoint2d(0, 2), ZoGeVector2d(1, 0)), 1.0, p1, p2, success);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(p1, 0.5);
    EXPECT_EQ(p2, 0.7);
    EXPECT_TRUE(arc.isEqualTo(before));

    ZoGeCircArc3d arc3;
    const ZoGeCircArc3d before3(arc3);
    // These lines cross only in plan view: they lie at z = 0 and z = 1 and share no plane.
    arc3.set(ZoGeLine3d(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0)),
             ZoGeLine3d(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 1, 0)), 1.0, p1, p2, success);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(p1, 0.5);
    EXPECT_EQ(p2, 0.7);
    EXPECT_TRUE(arc3.isEqualTo(before3));
}

TEST(ArcFillet, FailedConstructionIsCollapsedToTheOrigin)
{
    const ZoGeImpLinearEnt3d l1(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), 0, 0);
    const ZoGeImpLinearEnt3d l2(ZoGePoint3d(0, 2, 0), ZoGeVector3d(1, 0, 0), 0, 0);
    double p1 = 0.0;
    double p2 = 0.0;
    int success = -1;
    // A constructor has no earlier arc to keep, so failure shows as zero radii and an empty range,
    // and any parameter evaluates to exactly the origin.
    const ZoGeImpEllipArc3d arc(l1, l2, 1.0, p1, p2, success);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(arc.majorRadius(), 0.0);
    EXPECT_EQ(arc.minorRadius(), 0.0);
    EXPECT_EQ(arc.lowerParam(), 0.0);
    EXPECT_EQ(arc.upperParam(), 0.0);
    expectPoint(arc.evalPoint(0.3), 0, 0, 0, 0.0);
}

// The sides of the triangle (0, 0), (4, 0), (0, 3) by unit directions, so that parameters
// are distances: the y axis, the x axis, and the hypotenuse from (4, 0).
struct ThreeLineCase {
    // The guesses passed in, followed by the expected centre and radius, then the expected touch
    // parameters on the three lines.
    double g1, g2, g3;
    double cx, cy, r;
    double t1, t2, t3;
};

TEST(ArcThreeLines, BestRadiusFitPicksEachCircle)
{
    const ZoGeLine2d l1(ZoGePoint2d(0, 0), ZoGeVector2d(0, 1));
    const ZoGeLine2d l2(ZoGePoint2d(0, 0), ZoGeVector2d(1, 0));
    // The point at parameter 3 is (1.6, 1.8), at distance 1 from (1, 1), so it is the touch point
    // of the inscribed circle. Negative parameters, or ones above 5 here, lie beyond the
    // triangle's side, where the three outer circles touch.
    const ZoGeLine2d l3(ZoGePoint2d(4, 0), ZoGeVector2d(-0.8, 0.6));
    // Guesses near the touch points of each circle; the touch points found by hand.
    const ThreeLineCase cases[] = {
        {1.2, 0.9, 3.1, 1, 1, 1, 1, 1, 3},
        {2.1, -1.8, 6.2, -2, 2, 2, 2, -2, 6},
        {-3.2, 2.9, -1.1, 3, -3, 3, -3, 3, -1},
        {6.3, 5.8, 2.2, 6, 6, 6, 6, 6, 2},
    };
    for (const ThreeLineCase& k : cases) {
        ZoGeCircArc2d arc;
        double p1 = k.g1, p2 = k.g2, p3 = k.g3;
        int success = -1;
        arc.set(l1, l2, l3, p1, p2, p3, success);
        EXPECT_EQ(success, 1);
        expectPoint(arc.center(), k.cx, k.cy, 1e-12);
        EXPECT_NEAR(arc.radius(), k.r, 1e-12);
        EXPECT_NEAR(p1, k.t1, 1e-12);
        EXPECT_NEAR(p2, k.t2, 1e-12);
        EXPECT_NEAR(p3, k.t3, 1e-12);
        // The result is a full circle, not an arc between the touch points.
        EXPECT_EQ(arc.startAng(), 0.0);
        EXPECT_EQ(arc.endAng(), 6.283185307179586);
    }
    // Concurrent lines: no circle, nothing changed.
    ZoGeCircArc2d arc;
    const ZoGeCircArc2d before(arc);
    double p1 = 1, p2 = 2, p3 = 3;
    int success = -1;
    arc.set(l1, l2, ZoGeLine2d(ZoGePoint2d(0, 0), ZoGeVector2d(1, 1)), p1, p2, p3, success);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(p3, 3.0);
    EXPECT_TRUE(arc.isEqualTo(before));
}

// Three circles and the circles tangent to all three: touch point k lies on circle k towards
// the centre (external) or away from it (internal); the guesses are a little off those.
struct Apollonius {
    double cx, cy, r;
    // 1 where the centres are r + rk apart, 0 where they are the difference of the radii apart. In
    // the third case the distance to (2, 4) is 11/14 = 39/14 - 2, so that circle is enclosed.
    int outside[3];
};

void checkThreeCircles(double dx, double dy, double scale)
{
    const double cc[3][3] = {{0, 0, 1}, {4, 0, 1}, {2, 4, 2}};
    const Apollonius cases[] = {
        {2, 5.0 / 6, 7.0 / 6, {1, 1, 1}},
        {2, 21.0 / 10, 39.0 / 10, {0, 0, 0}},
        {2, 45.0 / 14, 39.0 / 14, {1, 1, 0}},
    };
    const ZoGeCircArc2d c1(ZoGePoint2d(cc[0][0] * scale + dx, cc[0][1] * scale + dy), cc[0][2] * scale);
    const ZoGeCircArc2d c2(ZoGePoint2d(cc[1][0] * scale + dx, cc[1][1] * scale + dy), cc[1][2] * scale);
    const ZoGeCircArc2d c3(ZoGePoint2d(cc[2][0] * scale + dx, cc[2][1] * scale + dy), cc[2][2] * scale);
    for (const Apollonius& a : cases) {
        double angles[3];
        for (int k = 0; k < 3; ++k) {
            const double ux = a.cx - cc[k][0];
            const double uy = a.cy - cc[k][1];
            // For an enclosed circle the touch point is on the side turned away from the centre.
            // In the third case it is (2, 6) on circle 3, at angle pi / 2.
            angles[k] = a.outside[k] ? std::atan2(uy, ux) : std::atan2(-uy, -ux);
            // atan2 also returns negative angles, while the results are compared within 0 to 2 pi:
            // straight down becomes 3 pi / 2.
            if (angles[k] < 0)
                angles[k] += 2 * kPi;
        }
        double p1 = angles[0] + 0.05, p2 = angles[1] - 0.05, p3 = angles[2] + 0.05;
        ZoGeCircArc2d arc;
        int success = -1;
        arc.set(c1, c2, c3, p1, p2, p3, success);
        EXPECT_EQ(success, 1) << a.cy << " moved " << dx << " scale " << scale;
        // Lengths lose absolute precision as the figure grows or moves away from the origin, so
        // their tolerance follows both. Angles do not scale and keep a fixed one.
        const double e = 1e-9 * scale + 1e-9 * std::fabs(dx);
        expectPoint(arc.center(), a.cx * scale + dx, a.cy * scale + dy, e);
        EXPECT_NEAR(arc.radius(), a.r * scale, e);
        EXPECT_NEAR(p1, angles[0], 1e-8);
        EXPECT_NEAR(p2, angles[1], 1e-8);
        EXPECT_NEAR(p3, angles[2], 1e-8);
    }
}

TEST(ArcThreeCurves, ThreeCirclesReachTheirTangentCircles)
{
    checkThreeCircles(0, 0, 1);
    checkThreeCircles(1000, 1000, 1);
    checkThreeCircles(100, 100, 1);
    checkThreeCircles(0, 0, 1000);
}

TEST(ArcThreeCurves, ParallelTangentsLeaveEverything)
{
    // All three tangents at the guesses are vertical: no centre can be solved for.
    const ZoGeCircArc2d c1(ZoGePoint2d(0, 0), 1.0);
    const ZoGeCircArc2d c2(ZoGePoint2d(4, 0), 1.0);
    const ZoGeCircArc2d c3(ZoGePoint2d(2, 5), 1.0);
    ZoGeCircArc2d arc;
    const ZoGeCircArc2d before(arc);
    // A tangent circle does exist, about (2, 2.1) with radius 1.9; it is the guesses that give no
    // usable start.
    double p1 = 0, p2 = 0, p3 = 0;
    int success = -1;
    arc.set(c1, c2, c3, p1, p2, p3, success);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(p1, 0.0);
    EXPECT_EQ(p2, 0.0);
    EXPECT_EQ(p3, 0.0);
    EXPECT_TRUE(arc.isEqualTo(before));
}

TEST(ArcThreeCurves, SpaceCurvesAreRejected)
{
    const ZoGeCircArc3d c1(ZoGePoint3d(0, 0, 0), ZoGeVector3d::kZAxis, 1.0);
    const ZoGeCircArc3d c2(ZoGePoint3d(4, 0, 0), ZoGeVector3d::kZAxis, 1.0);
    const ZoGeCircArc3d c3(ZoGePoint3d(2, 4, 0), ZoGeVector3d::kZAxis, 2.0);
    ZoGeCircArc3d arc;
    const ZoGeCircArc3d before(arc);
    // Close to the touch angles 1.01, 2.13 and 1.57 of a circle that the plane form finds for
    // these same three circles, so neither the geometry nor the guesses explain the refusal.
    double p1 = 1.0, p2 = 2.0, p3 = 1.5;
    int success = -1;
    arc.set(c1, c2, c3, p1, p2, p3, success);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(p1, 1.0);
    EXPECT_EQ(p2, 2.0);
    EXPECT_EQ(p3, 1.5);
    EXPECT_TRUE(arc.isEqualTo(before));
}

TEST(ArcFillet, AllocationFaultsLeaveNoLeak)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeLine2d xAxis(ZoGePoint2d(0, 0), ZoGeVector2d(1, 0));
        const ZoGeCircArc2d circle(ZoGePoint2d(0, 2), 1.0);
        ZoGeCircArc2d arc;
        double p1 = 1.6;
        double p2 = 11 * kPi / 6 - 0.1;
        int success = -1;
        // Only the construction runs armed; the inputs are built before it, afresh in each run.
        run.armed([&] { arc.set(xAxis, circle, 1.0, p1, p2, success); });
        // The result is checked only in a run that met no fault.
        if (!run.faulted()) {
            EXPECT_EQ(success, 1);
            expectPoint(arc.center(), std::sqrt(3.0), 1, 1e-9);
        }
    });
}

} // namespace
