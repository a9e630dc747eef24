// Arc intersections in closed form (planes, lines, circles), the arc's point queries they
// rest on, and the arc's answers to the curve-pair protocol.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/test_curve.h"
#include "zoge/analytic/circ_arc2d.h"
#include "zoge/analytic/circ_arc3d.h"
#include "zoge/analytic/ellip_arc2d.h"
#include "zoge/analytic/line_seg2d.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/line3d.h"
#include "zoge/analytic/line_seg3d.h"
#include "zoge/curves/curve_curve_int3d.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/zoge.h"

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
// 3 cos x + 4 sin x = 5 touches at atan2(4, 3); = 2.5 has these two roots.
const double kTouchRoot = 0.9272952180016122;
const double kRoot1 = 1.974492769198210;
const double kRoot2 = 6.163282973984601;

ZoGeImpEllipArc3d circleArc(const ZoGePoint3d& c, double r, double lower, double upper)
{
    return ZoGeImpEllipArc3d(c, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, r, r, lower, upper);
}

ZoGeImpEllipArc3d unitCircle()
{
    return circleArc(ZoGePoint3d::kOrigin, 1.0, 0.0, kTwoPi);
}

// The plane 3x + 4y = 5k.
ZoGeImpPlanarEnt plane345(double k)
{
    return ZoGeImpPlanarEnt(ZoGePoint3d(0.6 * k, 0.8 * k, 0.0), ZoGeVector3d(0.6, 0.8, 0.0));
}

ZoGePoint3d onUnitCircle(double angle)
{
    return ZoGePoint3d(std::cos(angle), std::sin(angle), 0.0);
}

void expectNear(const ZoGePoint3d& p, const ZoGePoint3d& q, double eps = 1e-12)
{
    EXPECT_NEAR(p.x, q.x, eps);
    EXPECT_NEAR(p.y, q.y, eps);
    EXPECT_NEAR(p.z, q.z, eps);
}

// Two points in either order.
void expectPair(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& a,
                const ZoGePoint3d& b)
{
    if (p1.distanceTo(a) < p1.distanceTo(b)) {
        expectNear(p1, a);
        expectNear(p2, b);
    } else {
        expectNear(p1, b);
        expectNear(p2, a);
    }
}

TEST(ArcPlane, ThreeCosPlusFourSin)
{
    const ZoGeImpEllipArc3d circle = unitCircle();
    const ZoGeTol tol;
    ZoGePoint3d p1;
    ZoGePoint3d p2;
    int count = -1;
    int tangent = -1;

    EXPECT_EQ(circle.intersectWithPlane(plane345(0.5), count, p1, p2, tangent, tol), 1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(tangent, 0);
    expectPair(p1, p2, onUnitCircle(kRoot1), onUnitCircle(kRoot2));
    const double t1 = circle.paramOf(p1, tol);
    const double t2 = circle.paramOf(p2, tol);
    EXPECT_NEAR(std::fmin(t1, t2), kRoot1, 1e-12);
    EXPECT_NEAR(std::fmax(t1, t2), kRoot2, 1e-12);

    EXPECT_EQ(circle.intersectWithPlane(plane345(1.0), count, p1, p2, tangent, tol), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(tangent, 1);
    expectNear(p1, ZoGePoint3d(0.6, 0.8, 0.0));
    EXPECT_NEAR(circle.paramOf(p1, tol), kTouchRoot, 1e-12);

    // Within the tolerance of touching: one touching point, not the two exact roots.
    EXPECT_EQ(circle.intersectWithPlane(plane345(1.0 - 1e-11), count, p1, p2, tangent, tol), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(tangent, 1);
    expectNear(p1, ZoGePoint3d(0.6, 0.8, 0.0));
    // A little more than the tolerance inside: two points.
    EXPECT_EQ(circle.intersectWithPlane(plane345(1.0 - 1e-9), count, p1, p2, tangent, tol), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(tangent, 0);

    EXPECT_EQ(circle.intersectWithPlane(plane345(1.2), count, p1, p2, tangent, tol), 0);
    EXPECT_EQ(count, 0);

    // Only the root inside the arc's interval survives.
    const ZoGeImpEllipArc3d arc = circleArc(ZoGePoint3d::kOrigin, 1.0, 0.0, 2.0);
    EXPECT_EQ(arc.intersectWithPlane(plane345(0.5), count, p1, p2, tangent, tol), 1);
    ASSERT_EQ(count, 1);
    expectNear(p1, onUnitCircle(kRoot1));
}

TEST(ArcPlane, ParallelPlaneGivesNothing)
{
    const ZoGeImpEllipArc3d circle = unitCircle();
    const ZoGeTol tol;
    const double heights[] = {0.0, 0.5};
    for (double z : heights) {
        const ZoGeImpPlanarEnt plane(ZoGePoint3d(0.0, 0.0, z), ZoGeVector3d::kZAxis);
        ZoGePoint3d p1;
        ZoGePoint3d p2;
        int count = -1;
        int tangent = 7;
        EXPECT_EQ(circle.intersectWithPlane(plane, count, p1, p2, tangent, tol), 0);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(tangent, 7); // not written on this early return
    }
}

TEST(LinePlane, SegmentThroughPlane)
{
    const ZoGeImpPlanarEnt plane(ZoGePoint3d(0.0, 0.0, 1.0), ZoGeVector3d::kZAxis);
    const ZoGeImpLinearEnt3d through(ZoGePoint3d(1.0, 2.0, 0.0), ZoGePoint3d(3.0, 2.0, 4.0), 1, 1);
    const ZoGeImpLinearEnt3d shortOne(ZoGePoint3d(1.0, 2.0, 2.0), ZoGePoint3d(3.0, 2.0, 4.0), 1, 1);
    const ZoGeTol tol;
    ZoGePoint3d x;
    EXPECT_EQ(plane.intersectWith(through, x, tol), 1);
    expectNear(x, ZoGePoint3d(1.5, 2.0, 1.0));
    EXPECT_EQ(plane.intersectWith(shortOne, x, tol), 0);
}

TEST(ArcLine, LinesAlongTheNormal)
{
    const ZoGeImpEllipArc3d circle = unitCircle();
    const ZoGeTol tol;
    ZoGePoint3d p1;
    ZoGePoint3d p2;
    int count = -1;
    int tangent = 7;
    const ZoGeImpLinearEnt3d axis(ZoGePoint3d(0.0, 0.0, 3.0), ZoGeVector3d::kZAxis, 0, 0);
    EXPECT_EQ(circle.intersectWithLine(axis, count, p1, p2, tangent, tol), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tangent, 7);
    // Elsewhere the cutting plane holds the line and the centre.
    const ZoGeImpLinearEnt3d onRim(ZoGePoint3d(1.0, 0.0, 5.0), ZoGeVector3d::kZAxis, 0, 0);
    EXPECT_EQ(circle.intersectWithLine(onRim, count, p1, p2, tangent, tol), 1);
    ASSERT_EQ(count, 1);
    expectNear(p1, ZoGePoint3d(1.0, 0.0, 0.0));
    const ZoGeImpLinearEnt3d inside(ZoGePoint3d(0.5, 0.0, 5.0), ZoGeVector3d::kZAxis, 0, 0);
    EXPECT_EQ(circle.intersectWithLine(inside, count, p1, p2, tangent, tol), 0);
}

TEST(ArcLine, ObliqueAndParallelLines)
{
    const ZoGeImpEllipArc3d circle = unitCircle();
    const ZoGeTol tol;
    ZoGePoint3d p1;
    ZoGePoint3d p2;
    int count = -1;
    int tangent = -1;
    const ZoGePoint3d hit(0.8660254037844386, 0.5, 0.0);
    const ZoGeImpLinearEnt3d oblique(hit, ZoGeVector3d(1.0, 1.0, 1.0), 0, 0);
    EXPECT_EQ(circle.intersectWithLine(oblique, count, p1, p2, tangent, tol), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(tangent, 0);
    expectNear(p1, hit);
    // Above the circle's plane: the foot points are not on the line.
    const ZoGeImpLinearEnt3d above(ZoGePoint3d(-2.0, 0.5, 1.0), ZoGePoint3d(2.0, 0.5, 1.0), 1, 1);
    EXPECT_EQ(circle.intersectWithLine(above, count, p1, p2, tangent, tol), 0);
    EXPECT_EQ(count, 0);
}

// The segment along 3x + 4y = 2.5 and tangent to the circle along 3x + 4y = 5, through the
// protocol with the segment first: parameters from both curves, configurations by side.
TEST(ArcLine, SegmentsAlongThreeFourLines)
{
    const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis,
                               1.0, 0.0, kTwoPi);
    // From (-1.3, 1.6) to (1.9, -0.8): the point at s is (-1.3 + 3.2 s, 1.6 - 2.4 s).
    const ZoGeLineSeg3d chord(ZoGePoint3d(-1.3, 1.6, 0.0), ZoGePoint3d(1.9, -0.8, 0.0));
    const ZoGeCurveCurveInt3d cci(chord, circle, ZoGeVector3d::kZAxis);
    ASSERT_EQ(cci.numIntPoints(), 2);
    const double roots[] = {kRoot1, kRoot2};
    for (double root : roots) {
        const ZoGePoint3d expected = onUnitCircle(root);
        int i = cci.intPoint(0).distanceTo(expected) < 1e-9 ? 0 : 1;
        expectNear(cci.intPoint(i), expected);
        double s = 0.0;
        double t = 0.0;
        cci.getIntParams(i, s, t);
        EXPECT_NEAR(s, (expected.x + 1.3) / 3.2, 1e-12);
        EXPECT_NEAR(t, root, 1e-12);
        ZoGe::ZoGeXConfig c1;
        ZoGe::ZoGeXConfig c2;
        cci.getIntConfigs(i, c1, c2);
        // The chord runs down to the right: it enters the circle at the first root.
        EXPECT_EQ(c1, root == kRoot1 ? ZoGe::kXRightToLeft : ZoGe::kXLeftToRight);
        EXPECT_EQ(c2, root == kRoot1 ? ZoGe::kXLeftToRight : ZoGe::kXRightToLeft);
    }

    const ZoGeLineSeg3d touching(ZoGePoint3d(-0.2, 1.4, 0.0), ZoGePoint3d(1.4, 0.2, 0.0));
    const ZoGeCurveCurveInt3d tangent(touching, circle, ZoGeVector3d::kZAxis);
    ASSERT_EQ(tangent.numIntPoints(), 1);
    expectNear(tangent.intPoint(0), ZoGePoint3d(0.6, 0.8, 0.0));
    double s = 0.0;
    double t = 0.0;
    tangent.getIntParams(0, s, t);
    EXPECT_NEAR(s, 0.5, 1e-12);
    EXPECT_NEAR(t, kTouchRoot, 1e-12);
    EXPECT_EQ(tangent.isTangential(0), 1);
}

TEST(ArcArc, OnePlane)
{
    const ZoGeCircArc3d c1(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 1.0,
                           0.0, kTwoPi);
    const ZoGeCircArc3d c2(ZoGePoint3d(1.0, 0.0, 0.0), ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis,
                           1.0, 0.0, kTwoPi);
    const ZoGeCurveCurveInt3d cci(c1, c2);
    ASSERT_EQ(cci.numIntPoints(), 2);
    const double h = 0.8660254037844386;
    struct Case {
        double y;
        double t1;
        double t2;
        ZoGe::ZoGeXConfig config1;
    } cases[] = {{h, kPi / 3.0, 2.0 * kPi / 3.0, ZoGe::kXLeftToRight},
                 {-h, 5.0 * kPi / 3.0, 4.0 * kPi / 3.0, ZoGe::kXRightToLeft}};
    for (const Case& c : cases) {
        const int i = std::fabs(cci.intPoint(0).y - c.y) < 1e-9 ? 0 : 1;
        expectNear(cci.intPoint(i), ZoGePoint3d(0.5, c.y, 0.0));
        double t1 = 0.0;
        double t2 = 0.0;
        cci.getIntParams(i, t1, t2);
        EXPECT_NEAR(t1, c.t1, 1e-12);
        EXPECT_NEAR(t2, c.t2, 1e-12);
        ZoGe::ZoGeXConfig x1;
        ZoGe::ZoGeXConfig x2;
        cci.getIntConfigs(i, x1, x2);
        EXPECT_EQ(x1, c.config1);
        EXPECT_EQ(x2, c.config1 == ZoGe::kXLeftToRight ? ZoGe::kXRightToLeft
                                                      : ZoGe::kXLeftToRight);
    }
}

TEST(ArcArc, TouchingCircles)
{
    struct Case {
        ZoGePoint3d centre2;
        double r1;
        double r2;
        ZoGePoint3d touch;
        ZoGe::ZoGeXConfig config1;
        ZoGe::ZoGeXConfig config2;
    } cases[] = {
        // Outside each other: each stays on the other's right.
        {ZoGePoint3d(2.0, 0.0, 0.0), 1.0, 1.0, ZoGePoint3d(1.0, 0.0, 0.0), ZoGe::kXTouchRight,
         ZoGe::kXTouchRight},
        // The small one inside: it stays on the big one's left.
        {ZoGePoint3d(1.0, 0.0, 0.0), 2.0, 1.0, ZoGePoint3d(2.0, 0.0, 0.0), ZoGe::kXTouchRight,
         ZoGe::kXTouchLeft},
    };
    for (const Case& c : cases) {
        const ZoGeCircArc3d a(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, c.r1);
        const ZoGeCircArc3d b(c.centre2, ZoGeVector3d::kZAxis, c.r2);
        const ZoGeCurveCurveInt3d cci(a, b);
        ASSERT_EQ(cci.numIntPoints(), 1);
        expectNear(cci.intPoint(0), c.touch);
        ZoGe::ZoGeXConfig x1;
        ZoGe::ZoGeXConfig x2;
        cci.getIntConfigs(0, x1, x2);
        EXPECT_EQ(x1, c.config1);
        EXPECT_EQ(x2, c.config2);
    }
}

// A unit circle in XY and a circle in the plane x = 0.6 through (0.6, +-0.8, 0).
TEST(ArcArc, TwoPlanes)
{
    const ZoGeCircArc3d c1(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 1.0,
                           0.0, kTwoPi);
    const ZoGeCircArc3d c2(ZoGePoint3d(0.6, 0.0, 0.5), ZoGeVector3d::kXAxis, std::sqrt(0.89));
    const ZoGeCurveCurveInt3d cci(c1, c2);
    EXPECT_TRUE(cci.planeNormal().isEqualTo(ZoGeVector3d::kZAxis)); // not coplanar
    ASSERT_EQ(cci.numIntPoints(), 2);
    for (int i = 0; i < 2; ++i) {
        const ZoGePoint3d p = cci.intPoint(i);
        const double y = p.y > 0.0 ? 0.8 : -0.8;
        expectNear(p, ZoGePoint3d(0.6, y, 0.0));
        double t1 = 0.0;
        double t2 = 0.0;
        cci.getIntParams(i, t1, t2);
        EXPECT_NEAR(t1, y > 0.0 ? kTouchRoot : kTwoPi - kTouchRoot, 1e-12);
        expectNear(c2.evalPoint(t2), p);
        ZoGe::ZoGeXConfig x1;
        ZoGe::ZoGeXConfig x2;
        cci.getIntConfigs(i, x1, x2);
        EXPECT_EQ(x1, y > 0.0 ? ZoGe::kXRightToLeft : ZoGe::kXLeftToRight);
        EXPECT_EQ(x2, y > 0.0 ? ZoGe::kXLeftToRight : ZoGe::kXRightToLeft);
    }
}

// Concentric circles of equal radius in two planes do not overlap, but cross twice: both
// crossings are answered.
TEST(ArcArc, ConcentricCirclesInTwoPlanes)
{
    const ZoGeCircArc3d c1(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 1.0,
                           0.0, kTwoPi);
    const ZoGeCircArc3d c2(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, 1.0);
    const ZoGeCurveCurveInt3d cci(c1, c2);
    ASSERT_EQ(cci.numIntPoints(), 2);
    EXPECT_EQ(cci.overlapCount(), 0);
    for (int i = 0; i < 2; ++i) {
        const ZoGePoint3d p = cci.intPoint(i);
        expectNear(p, ZoGePoint3d(0.0, p.y > 0.0 ? 1.0 : -1.0, 0.0));
        double t1 = 0.0;
        double t2 = 0.0;
        cci.getIntParams(i, t1, t2);
        EXPECT_NEAR(t1, p.y > 0.0 ? kPi / 2.0 : 3.0 * kPi / 2.0, 1e-12);
    }
    // The closed form alone gives them too; different radii give nothing.
    const ZoGeImpEllipArc3d& i1 = *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(c1));
    const ZoGeImpEllipArc3d& i2 = *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(c2));
    ZoGePoint3d p1;
    ZoGePoint3d p2;
    int count = 0;
    int tangent = -1;
    EXPECT_EQ(i1.intersectWithArc(i2, count, p1, p2, tangent, ZoGeTol()), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(tangent, 0);
    expectPair(p1, p2, ZoGePoint3d(0.0, 1.0, 0.0), ZoGePoint3d(0.0, -1.0, 0.0));
    const ZoGeImpEllipArc3d bigger(ZoGePoint3d::kOrigin, ZoGeVector3d::kYAxis, ZoGeVector3d::kZAxis,
                                   2.0, 2.0);
    EXPECT_EQ(i1.intersectWithArc(bigger, count, p1, p2, tangent, ZoGeTol()), 0);
    EXPECT_EQ(count, 0);
}

// Arcs of one circle: overlap ranges, directions and touching ends (parameters are polar
// angles here).
TEST(ArcArc, ArcsOfOneCircle)
{
    struct Range {
        double lo;
        double hi;
    };
    struct Case {
        const char* name;
        ZoGeVector3d normal2;
        double lower2;
        double upper2;
        int overlaps;
        Range on1;
        Range on2;
        int sameDir;
        int touches;
    } cases[] = {
        {"quarter in common", ZoGeVector3d::kZAxis, kPi / 2.0, 3.0 * kPi / 2.0, 1,
         {kPi / 2.0, kPi}, {kPi / 2.0, kPi}, 1, 0},
        {"running the other way", -ZoGeVector3d::kZAxis, kPi / 2.0, 3.0 * kPi / 2.0, 1,
         {kPi / 2.0, kPi}, {kPi, 3.0 * kPi / 2.0}, 0, 0},
        {"wholly inside the other", ZoGeVector3d::kZAxis, 3.0 * kPi / 2.0, 3.0 * kPi, 1,
         {0.0, kPi}, {2.0 * kPi, 3.0 * kPi}, 1, 0},
        {"complementary halves", ZoGeVector3d::kZAxis, kPi, 2.0 * kPi, 0, {0, 0}, {0, 0}, 1, 2},
        {"wrapping past the start", ZoGeVector3d::kZAxis, kPi / 2.0, 2.0 * kPi, 1,
         {kPi / 2.0, kPi}, {kPi / 2.0, kPi}, 1, 1},
        {"the full circle", ZoGeVector3d::kZAxis, 0.0, 2.0 * kPi, 1, {0.0, kPi}, {0.0, kPi}, 1, 0},
    };
    const ZoGeCircArc3d upper(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 1.0,
                              0.0, kPi);
    for (const Case& c : cases) {
        const ZoGeCircArc3d other(ZoGePoint3d::kOrigin, c.normal2, ZoGeVector3d::kXAxis, 1.0,
                                  c.lower2, c.upper2);
        const ZoGeCurveCurveInt3d cci(upper, other);
        ASSERT_EQ(cci.overlapCount(), c.overlaps) << c.name;
        ASSERT_EQ(cci.numIntPoints(), c.touches) << c.name;
        if (c.overlaps == 1) {
            ZoGeInterval r1;
            ZoGeInterval r2;
            cci.getOverlapRanges(0, r1, r2);
            EXPECT_NEAR(r1.lowerBound(), c.on1.lo, 1e-12) << c.name;
            EXPECT_NEAR(r1.upperBound(), c.on1.hi, 1e-12) << c.name;
            EXPECT_NEAR(r2.lowerBound(), c.on2.lo, 1e-12) << c.name;
            EXPECT_NEAR(r2.upperBound(), c.on2.hi, 1e-12) << c.name;
            EXPECT_EQ(cci.overlapDirection(), c.sameDir) << c.name;
        }
        for (int i = 0; i < c.touches; ++i) {
            ZoGe::ZoGeXConfig x1;
            ZoGe::ZoGeXConfig x2;
            cci.getIntConfigs(i, x1, x2);
            EXPECT_EQ(x1, ZoGe::kXEndsTouch);
            EXPECT_EQ(x2, ZoGe::kXEndsTouch);
            double t1 = 0.0;
            double t2 = 0.0;
            cci.getIntParams(i, t1, t2);
            // (1, 0) is the start of the upper half and the end of the lower one.
            if (cci.intPoint(i).x > 0.0) {
                EXPECT_EQ(t1, 0.0);
                EXPECT_EQ(t2, 2.0 * kPi);
            } else {
                EXPECT_EQ(t1, kPi);
                EXPECT_EQ(t2, kPi);
            }
        }
    }
}

TEST(Coplanarity, LinesAndTwoDimensionalCurves)
{
    const ZoGeTol tol;
    ZoGeImpPlanarEnt plane;
    const ZoGeImpLinearEnt3d a(ZoGePoint3d(0.0, 0.0, 0.0), ZoGeVector3d::kXAxis, 0, 0);
    const ZoGeImpLinearEnt3d parallel(ZoGePoint3d(0.0, 1.0, 0.0), ZoGeVector3d(2.0, 0.0, 0.0), 0, 0);
    EXPECT_EQ(a.isCoplanarWith(parallel, plane, tol), 1);
    EXPECT_TRUE(plane.normal().isParallelTo(ZoGeVector3d::kZAxis));
    EXPECT_EQ(parallel.isOn(plane, tol), 1);
    const ZoGeImpLinearEnt3d skew(ZoGePoint3d(0.0, 0.0, 1.0), ZoGeVector3d::kYAxis, 0, 0);
    EXPECT_EQ(a.isCoplanarWith(skew, plane, tol), 0);

    // Two curves serving 2D wrappers always lie in the XY plane.
    ZoGeImpEllipArc3d arc2d = unitCircle();
    arc2d.setEntity2d(nullptr, ZoGe::kCircArc2d);
    ZoGeImpEllipArc3d other2d = circleArc(ZoGePoint3d(5.0, 0.0, 0.0), 2.0, 0.0, 1.0);
    other2d.setEntity2d(nullptr, ZoGe::kCircArc2d);
    EXPECT_EQ(arc2d.isCoplanarWith(other2d, plane, tol), 1);
    EXPECT_TRUE(plane.normal().isEqualTo(ZoGeVector3d::kZAxis));
}

// The record stores in the order of the outermost call when a class hands the call over,
// and the flag is clear again afterwards.
TEST(Protocol, HandOverKeepsTheCallersOrder)
{
    // A curve class the line does not know, which adds one point in its own order.
    struct Recorder : ZoGeImpEllipArc3d {
        mutable int sawFlag = -1;
        int intersectWith(const ZoGeImpCurve3d&, const ZoGeVector3d&, ZoGeCurveIntData& record,
                          const ZoGeTol&) const override
        {
            sawFlag = record.orderReversed();
            record.reset();
            record.addIntPoint(ZoGePoint3d(1.0, 2.0, 3.0), 1.0, 2.0, ZoGe::kXLeftToRight,
                               ZoGe::kXTouchLeft, 0.5);
            return 1;
        }
        int isKindOf(ZoGe::EntityId id, int flag2d) const override
        {
            return id == ZoGe::kEllipArc3d ? 0 : ZoGeImpEllipArc3d::isKindOf(id, flag2d);
        }
    };
    const Recorder recorder;
    const ZoGeImpLinearEnt3d line(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, 1, 1);
    const ZoGeImpEllipArc3d circle = unitCircle();
    // A class with only the generic intersection hands over the same way.
    zogetest::TestCurve* generic = zogetest::TestCurve::parabola(1.0, -1.0, 1.0);
    const ZoGeImpCurve3d* firsts[] = {&line, &circle, generic};
    for (const ZoGeImpCurve3d* first : firsts) {
        ZoGeCurveIntData record;
        EXPECT_EQ(first->intersectWith(recorder, ZoGeVector3d::kZAxis, record, ZoGeTol()), 1);
        EXPECT_EQ(recorder.sawFlag, 1);
        EXPECT_EQ(record.orderReversed(), 0);
        ASSERT_EQ(record.numIntPoints(), 1);
        double t1 = 0.0;
        double t2 = 0.0;
        record.getIntParams(0, t1, t2);
        EXPECT_EQ(t1, 2.0);
        EXPECT_EQ(t2, 1.0);
        ZoGe::ZoGeXConfig c1;
        ZoGe::ZoGeXConfig c2;
        record.getIntConfigs(0, c1, c2);
        EXPECT_EQ(c1, ZoGe::kXTouchLeft);
        EXPECT_EQ(c2, ZoGe::kXLeftToRight);
    }
    delete generic;
}

TEST(ArcQueries, ParamInsideAndOn)
{
    const ZoGeTol tol;
    const ZoGeImpEllipArc3d circle = unitCircle();
    EXPECT_EQ(circle.paramOf(ZoGePoint3d(0.0, 0.0, 4.0), tol), 0.0);
    EXPECT_NEAR(circle.paramOf(ZoGePoint3d(0.0, -3.0, 0.0), tol), 3.0 * kPi / 2.0, 1e-15);
    EXPECT_EQ(circle.isInside(ZoGePoint3d::kOrigin, tol), 1);
    EXPECT_EQ(circle.isInside(ZoGePoint3d(1.0, 0.0, 0.0), tol), 0);
    EXPECT_EQ(circle.isInside(ZoGePoint3d(0.0, 2.0, 0.0), tol), 0);
    EXPECT_EQ(circle.isInside(ZoGePoint3d(0.1, 0.0, 1.0), tol), 0);
    // The inside is the full ellipse's, also for a short arc.
    const ZoGeImpEllipArc3d quarter = circleArc(ZoGePoint3d::kOrigin, 1.0, 0.0, kPi / 2.0);
    EXPECT_EQ(quarter.isInside(ZoGePoint3d(-0.5, -0.5, 0.0), tol), 1);
    // A point of the full circle outside the quarter: not on it, the parameter shifted by
    // whole turns into (upper - 2pi, lower).
    double param = 0.0;
    EXPECT_EQ(quarter.isOn(ZoGePoint3d(-1.0, 0.0, 0.0), param, tol), 0);
    EXPECT_GT(param, kPi / 2.0 - kTwoPi);
    EXPECT_LT(param, 0.0);
    EXPECT_NEAR(param, -kPi, 1e-15);
    EXPECT_EQ(quarter.isOn(ZoGePoint3d(0.0, 1.0, 0.0), param, tol), 1);
    EXPECT_NEAR(param, kPi / 2.0, 1e-15);
    EXPECT_EQ(quarter.isOn(ZoGePoint3d(0.0, 1.0, 0.1), param, tol), 0);
}

// An arc far along its parameter line: the turn-by-turn shift into the interval would take
// about 1.6e11 turns; the point on the arc gets its parameter inside [lower, upper], one in
// the gap the representative below lower.
TEST(ArcQueries, FarIntervalShiftsWithoutCountingTurns)
{
    const ZoGeTol tol;
    const double lower = 1e12;
    const ZoGeImpEllipArc3d arc = circleArc(ZoGePoint3d::kOrigin, 1.0, lower, lower + 1.0);
    // The angle of the arc's start is the exact remainder of its parameter.
    const double start = std::fmod(lower, kTwoPi);
    double param = 0.0;
    EXPECT_EQ(arc.isOn(onUnitCircle(start + 0.5), param, tol), 1);
    EXPECT_GE(param, lower);
    EXPECT_LE(param, lower + 1.0);
    EXPECT_NEAR(param - lower, 0.5, 1e-3);
    EXPECT_EQ(arc.isOn(onUnitCircle(start + 0.5 + kPi), param, tol), 0);
    EXPECT_LT(param, lower);
    EXPECT_GT(param, lower + 1.0 - kTwoPi);
}

// The bounds test takes whole turns of the parameter, also of the 0 that paramOf answers on
// the axis: for the lower half circle [pi, 2pi] that 0 is the turn 2pi.
TEST(ArcQueries, WithinBoundsTakesWholeTurns)
{
    struct Probe : ZoGeImpEllipArc3d {
        using ZoGeImpEllipArc3d::ZoGeImpEllipArc3d;
        using ZoGeImpEllipArc3d::isWithinBounds;
    };
    const ZoGeTol tol;
    const Probe lowerHalf(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1.0,
                          1.0, kPi, kTwoPi);
    EXPECT_EQ(lowerHalf.isWithinBounds(ZoGePoint3d::kOrigin, tol), 1);
    EXPECT_EQ(lowerHalf.isWithinBounds(ZoGePoint3d(0.0, -1.0, 0.0), tol), 1);
    EXPECT_EQ(lowerHalf.isWithinBounds(ZoGePoint3d(0.0, 1.0, 0.0), tol), 0);
    const Probe far(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1.0, 1.0,
                    1e12, 1e12 + 1.0);
    const double start = std::fmod(1e12, kTwoPi);
    EXPECT_EQ(far.isWithinBounds(onUnitCircle(start + 0.5), tol), 1);
    EXPECT_EQ(far.isWithinBounds(onUnitCircle(start + 0.5 + kPi), tol), 0);
}

// The three-point fallback gives a flat arc (minor radius 0); its parameters must not be
// NaN.
TEST(ArcQueries, FlatArcParameters)
{
    const ZoGeImpEllipArc3d flat(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(1.0, 0.0, 0.0),
                                 ZoGePoint3d(2.0, 0.0, 0.0));
    ASSERT_EQ(flat.minorRadius(), 0.0);
    const ZoGeTol tol;
    EXPECT_EQ(flat.paramOf(ZoGePoint3d(2.0, 0.0, 0.0), tol), 0.0);
    EXPECT_NEAR(flat.paramOf(ZoGePoint3d(0.0, 0.0, 0.0), tol), kPi, 1e-15);
    EXPECT_EQ(flat.isInside(ZoGePoint3d(1.0, 0.0, 0.0), tol), 0);
}

// An ellipse offset inwards by its minor radius crosses itself at the centre, where both
// vertices on the minor axis land.
TEST(ArcSelfIntersection, EllipseOffsetInwards)
{
    const ZoGeTol tol;
    const ZoGeImpEllipArc3d ellipse(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis,
                                    ZoGeVector3d::kYAxis, 2.0, 1.0);
    ZoGeCurveIntData record;
    EXPECT_EQ(ellipse.intersectSelf(record, ZoGeVector3d::kZAxis, 1.0, tol), 1);
    ASSERT_EQ(record.numIntPoints(), 1);
    expectNear(record.intPnt(0), ZoGePoint3d::kOrigin);
    double t1 = 0.0;
    double t2 = 0.0;
    record.getIntParams(0, t1, t2);
    EXPECT_NEAR(t1, kPi / 2.0, 1e-15);
    EXPECT_NEAR(t2, 3.0 * kPi / 2.0, 1e-15);
    ZoGe::ZoGeXConfig c1;
    ZoGe::ZoGeXConfig c2;
    record.getIntConfigs(0, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXTouchRight);
    EXPECT_EQ(c2, ZoGe::kXTouchRight);
    // Outwards, and for a circle, nothing.
    EXPECT_EQ(ellipse.intersectSelf(record, ZoGeVector3d::kZAxis, -1.0, tol), 0);
    EXPECT_EQ(unitCircle().intersectSelf(record, ZoGeVector3d::kZAxis, 0.5, tol), 0);
}

// Offset inwards by 0.8, the ellipse a = 2, b = 1 crosses itself twice on the major axis:
// the inward normal brings sin u to 0 where cos^2 u + 4 sin^2 u = (2 e)^2, so cos^2 u = 0.48,
// at x = +-1.5 cos u. Two pairs: crossing configurations.
TEST(ArcSelfIntersection, TwoCrossingsOnTheMajorAxis)
{
    const ZoGeTol tol;
    const ZoGeImpEllipArc3d ellipse(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis,
                                    ZoGeVector3d::kYAxis, 2.0, 1.0);
    ZoGeCurveIntData record;
    EXPECT_EQ(ellipse.intersectSelf(record, ZoGeVector3d::kZAxis, 0.8, tol), 1);
    ASSERT_EQ(record.numIntPoints(), 2);
    const double c = std::sqrt(0.48);
    const double x = std::acos(c);
    const double expected[2][3] = {{1.5 * c, kTwoPi - x, x}, {-1.5 * c, kPi - x, kPi + x}};
    for (int i = 0; i < 2; ++i) {
        expectNear(record.intPnt(i), ZoGePoint3d(expected[i][0], 0.0, 0.0), 1e-12);
        double t1 = 0.0;
        double t2 = 0.0;
        record.getIntParams(i, t1, t2);
        EXPECT_NEAR(t1, expected[i][1], 1e-12);
        EXPECT_NEAR(t2, expected[i][2], 1e-12);
        ZoGe::ZoGeXConfig c1;
        ZoGe::ZoGeXConfig c2;
        record.getIntConfigs(i, c1, c2);
        EXPECT_EQ(c1, ZoGe::kXLeftToRight);
        EXPECT_EQ(c2, ZoGe::kXRightToLeft);
    }
}

// The self-intersection pairs are parameters, not angles: after reverseParam (offset w not 0
// or +-pi) each parameter is its angle - w.
TEST(ArcSelfIntersection, ReversedArcAnswersParameters)
{
    const ZoGeTol tol;
    ZoGeImpEllipArc3d arc(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2.0,
                          1.0, 0.2, 5.0);
    arc.reverseParam();
    // w = pi - lower - upper; the major axis is now -X, so inwards is the other offset sign.
    const double w = kPi - 5.2;
    ASSERT_NEAR(arc.angleOffset(), w, 1e-15);
    ZoGeCurveIntData record;
    EXPECT_EQ(arc.intersectSelf(record, ZoGeVector3d::kZAxis, -1.0, tol), 1);
    ASSERT_EQ(record.numIntPoints(), 1);
    expectNear(record.intPnt(0), ZoGePoint3d::kOrigin);
    double t1 = 0.0;
    double t2 = 0.0;
    record.getIntParams(0, t1, t2);
    EXPECT_NEAR(t1, 5.2 - kPi / 2.0, 1e-12);
    EXPECT_NEAR(t2, 5.2 - 3.0 * kPi / 2.0, 1e-12);
    expectNear(arc.evalPoint(t1), ZoGePoint3d(0.0, 1.0, 0.0));
    expectNear(arc.evalPoint(t2), ZoGePoint3d(0.0, -1.0, 0.0));
}

// A reversed ellipse (angle offset not 0, running clockwise about +Z) crossed by the line
// y = 0.5: x = +-2 sqrt(3/4) at the original angles pi/6 and 5pi/6, which the reversal maps
// to 5.2 - t. Its tangents there, (1, -sqrt(3)/2) and (1, sqrt(3)/2), give the sides.
TEST(ArcLine, ReversedEllipseParametersAndSides)
{
    const ZoGeTol tol;
    ZoGeImpEllipArc3d ellipse(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis,
                              2.0, 1.0, 0.2, 5.0);
    ellipse.reverseParam();
    const ZoGeImpLinearEnt3d segment(ZoGePoint3d(-3.0, 0.5, 0.0), ZoGePoint3d(3.0, 0.5, 0.0), 1,
                                     1);
    ZoGeCurveIntData record;
    EXPECT_EQ(segment.intersectWith(ellipse, ZoGeVector3d::kZAxis, record, tol), 1);
    EXPECT_EQ(record.orderReversed(), 0);
    ASSERT_EQ(record.numIntPoints(), 2);
    const double root3 = std::sqrt(3.0);
    for (int i = 0; i < 2; ++i) {
        const ZoGePoint3d p = record.intPnt(i);
        const bool right = p.x > 0.0;
        expectNear(p, ZoGePoint3d(right ? root3 : -root3, 0.5, 0.0));
        double onSegment = 0.0;
        double onEllipse = 0.0;
        record.getIntParams(i, onSegment, onEllipse);
        EXPECT_NEAR(onSegment, right ? (3.0 + root3) / 6.0 : (3.0 - root3) / 6.0, 1e-12);
        EXPECT_NEAR(onEllipse, right ? 5.2 - kPi / 6.0 : 5.2 - 5.0 * kPi / 6.0, 1e-12);
        ZoGe::ZoGeXConfig c1;
        ZoGe::ZoGeXConfig c2;
        record.getIntConfigs(i, c1, c2);
        // On the right the ellipse runs down across the line, which leaves the ellipse.
        EXPECT_EQ(c1, right ? ZoGe::kXRightToLeft : ZoGe::kXLeftToRight);
        EXPECT_EQ(c2, right ? ZoGe::kXLeftToRight : ZoGe::kXRightToLeft);
    }
}

// The public members: the 2D forms answer (0, 0) for a point not found.
TEST(ArcWrappers, TwoDimensionalOutputs)
{
    const ZoGeCircArc2d circle(ZoGePoint2d(0.0, 0.0), 1.0);
    const ZoGeLineSeg2d tangent(ZoGePoint2d(-2.0, 1.0), ZoGePoint2d(2.0, 1.0));
    int count = -1;
    ZoGePoint2d p1(5.0, 5.0);
    ZoGePoint2d p2(5.0, 5.0);
    EXPECT_EQ(circle.intersectWith(tangent, count, p1, p2), 1);
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(p1.x, 0.0, 1e-12);
    EXPECT_NEAR(p1.y, 1.0, 1e-12);
    EXPECT_EQ(p2.x, 0.0);
    EXPECT_EQ(p2.y, 0.0);

    const ZoGeEllipArc2d ellipse(ZoGePoint2d(0.0, 0.0), ZoGeVector2d(1.0, 0.0),
                                 ZoGeVector2d(0.0, 1.0), 2.0, 1.0);
    const ZoGeLineSeg2d across(ZoGePoint2d(0.0, -3.0), ZoGePoint2d(0.0, 3.0));
    EXPECT_EQ(ellipse.intersectWith(across, count, p1, p2), 1);
    EXPECT_EQ(count, 2);
    EXPECT_NEAR(std::fabs(p1.y), 1.0, 1e-12);
    EXPECT_NEAR(p1.y + p2.y, 0.0, 1e-12);

    const ZoGeCircArc2d far(ZoGePoint2d(5.0, 0.0), 1.0);
    p1.set(5.0, 5.0);
    EXPECT_EQ(circle.intersectWith(far, count, p1, p2), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(p1.x, 0.0);
    EXPECT_EQ(p1.y, 0.0);
}

TEST(ArcWrappers, ConcentricAndProjected)
{
    const ZoGeCircArc3d c1(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    const ZoGeCircArc3d c2(ZoGePoint3d::kOrigin, ZoGeVector3d::kYAxis, 1.0);
    const ZoGeCircArc3d c3(ZoGePoint3d::kOrigin, ZoGeVector3d::kYAxis, 3.0);
    int count = -1;
    ZoGePoint3d p1;
    ZoGePoint3d p2;
    EXPECT_EQ(c1.intersectWith(c2, count, p1, p2), 1);
    ASSERT_EQ(count, 2);
    expectPair(p1, p2, ZoGePoint3d(1.0, 0.0, 0.0), ZoGePoint3d(-1.0, 0.0, 0.0));
    EXPECT_EQ(c1.intersectWith(c3, count, p1, p2), 0);
    EXPECT_EQ(count, 0);

    // Seen along the line itself, the whole line is one point: its own.
    const ZoGeLineSeg3d segment(ZoGePoint3d(0.5, 0.0, 3.0), ZoGePoint3d(0.5, 0.0, 4.0));
    ZoGePoint3d a1;
    ZoGePoint3d a2;
    ZoGePoint3d l1;
    ZoGePoint3d l2;
    EXPECT_EQ(c1.projIntersectWith(segment, ZoGeVector3d::kZAxis, count, a1, a2, l1, l2), 0);
    EXPECT_EQ(count, 0);
    const ZoGeLineSeg3d down(ZoGePoint3d(1.0, 0.0, 3.0), ZoGePoint3d(1.0, 0.0, 4.0));
    EXPECT_EQ(c1.projIntersectWith(down, ZoGeVector3d::kZAxis, count, a1, a2, l1, l2), 1);
    ASSERT_EQ(count, 1);
    expectNear(a1, ZoGePoint3d(1.0, 0.0, 0.0));
    expectNear(l1, ZoGePoint3d(1.0, 0.0, 3.0));
}

} // namespace
