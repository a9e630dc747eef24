// Two planes meeting in a line, arcs meeting planes through the public members, and the
// point of an arc nearest to a plane, against hand-worked geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kTwoPi = 6.283185307179586;
const double kHalfPi = 1.5707963267948966;
const double kSqrtHalf = 0.7071067811865476;
const double kHalfSqrt3 = 0.8660254037844386;
const double kSqrt2 = 1.4142135623730951;

// Two points in either order.
void expectPair(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& a,
                const ZoGePoint3d& b)
{
    const bool direct = p1.distanceTo(a) < 1e-9 && p2.distanceTo(b) < 1e-9;
    const bool swapped = p1.distanceTo(b) < 1e-9 && p2.distanceTo(a) < 1e-9;
    EXPECT_TRUE(direct || swapped) << "(" << p1.x << ", " << p1.y << ", " << p1.z << ") ("
                                   << p2.x << ", " << p2.y << ", " << p2.z << ")";
}

const ZoGeVector3d kTilt45(kSqrtHalf, 0.0, kSqrtHalf);

// ---------------------------------------------------------------------------------------
// Plane and plane

// The line runs along n x nOther (not normalised: its length is the sine of the angle between
// the normals) through the point where the line from this plane's origin, across this plane,
// meets the other plane.
TEST(PlanePlane, CrossingLineFromTheOriginAcross)
{
    const ZoGePlane floor(ZoGePoint3d(3.0, 4.0, 0.0), ZoGeVector3d::kZAxis);
    const ZoGePlane slope(ZoGePoint3d(1.0, 0.0, 0.0), kTilt45); // x + z = 1
    ZoGeLine3d line;
    ASSERT_EQ(floor.intersectWith(slope, line), 1);
    // From (3, 4, 0) along -x to x = 1.
    expectPoint(line.evalPoint(0.0), 1.0, 4.0, 0.0, 1e-12);
    expectPoint(line.evalPoint(1.0), 1.0, 4.0 + kSqrtHalf, 0.0, 1e-12);
    EXPECT_EQ(line.type(), ZoGe::kLine3d);

    // The other way round: from (1, 0, 0) along (1, 0, -1), which already is on z = 0.
    ASSERT_EQ(slope.intersectWith(floor, line), 1);
    expectPoint(line.evalPoint(0.0), 1.0, 0.0, 0.0, 1e-12);
    expectPoint(line.evalPoint(1.0), 1.0, -kSqrtHalf, 0.0, 1e-12);
}

TEST(PlanePlane, ParallelAndCoincidentShareNoLine)
{
    const ZoGePlane floor(ZoGePoint3d(0.0, 0.0, 0.0), ZoGeVector3d::kZAxis);
    const ZoGePlane above(ZoGePoint3d(0.0, 0.0, 5.0), ZoGeVector3d::kZAxis);
    const ZoGePlane same(ZoGePoint3d(7.0, -2.0, 0.0), -ZoGeVector3d::kZAxis);
    struct Case {
        const ZoGePlane* other;
    } cases[] = {{&above}, {&same}, {&floor}};
    for (const Case& c : cases) {
        ZoGeLine3d line(ZoGePoint3d(9.0, 9.0, 9.0), ZoGeVector3d(0.0, 0.0, 2.0));
        EXPECT_EQ(floor.intersectWith(*c.other, line), 0);
        // The result is left untouched.
        expectPoint(line.evalPoint(0.0), 9.0, 9.0, 9.0, 0.0);
        expectPoint(line.evalPoint(1.0), 9.0, 9.0, 11.0, 0.0);
    }
}

// A parallelogram and an unbounded plane: the chord, from the edges in the order they run
// around the parallelogram; a plane through one corner only touches it.
TEST(PlanePlane, BoundedAgainstUnbounded)
{
    const ZoGeBoundedPlane square(ZoGePoint3d(0.0, 0.0, 0.0), ZoGeVector3d(1.0, 0.0, 0.0),
                                  ZoGeVector3d(0.0, 1.0, 0.0));
    const ZoGePlane across(ZoGePoint3d(0.5, 0.0, 0.0), ZoGeVector3d::kXAxis);
    ZoGeLineSeg3d chord;
    ASSERT_EQ(square.intersectWith(across, chord), 1);
    expectPoint(chord.startPoint(), 0.5, 0.0, 0.0, 1e-12);
    expectPoint(chord.endPoint(), 0.5, 1.0, 0.0, 1e-12);
    ZoGeLineSeg3d other;
    ASSERT_EQ(across.intersectWith(square, other), 1);
    expectPoint(other.startPoint(), 0.5, 0.0, 0.0, 1e-12);
    expectPoint(other.endPoint(), 0.5, 1.0, 0.0, 1e-12);

    // x + y = 2 meets the square only at its corner (1, 1).
    const ZoGePlane corner(ZoGePoint3d(1.0, 1.0, 0.0), ZoGeVector3d(1.0, 1.0, 0.0));
    EXPECT_EQ(square.intersectWith(corner, chord), 0);
    // The diagonal x = y passes through two corners and crosses the square.
    const ZoGePlane diagonal(ZoGePoint3d(0.0, 0.0, 0.0), ZoGeVector3d(1.0, -1.0, 0.0));
    ASSERT_EQ(square.intersectWith(diagonal, chord), 1);
    expectPair(chord.startPoint(), chord.endPoint(), ZoGePoint3d(0.0, 0.0, 0.0),
               ZoGePoint3d(1.0, 1.0, 0.0));
    const ZoGePlane beside(ZoGePoint3d(5.0, 0.0, 0.0), ZoGeVector3d::kXAxis);
    EXPECT_EQ(square.intersectWith(beside, chord), 0);
}

// Two squares crossing each other meet along the common part of their chords: the square
// z = 0 over [0, 2] x [0, 2] has the chord y in [0, 2] on the line x = 1, z = 0; the square
// x = 1 over y in [y0, y0 + 2], z in [-1, 1] the chord y in [y0, y0 + 2].
TEST(PlanePlane, TwoBoundedPlanesShareTheCommonChord)
{
    const ZoGeBoundedPlane floor(ZoGePoint3d(0.0, 0.0, 0.0), ZoGeVector3d(2.0, 0.0, 0.0),
                                 ZoGeVector3d(0.0, 2.0, 0.0));
    const ZoGeBoundedPlane wall(ZoGePoint3d(1.0, 1.0, -1.0), ZoGeVector3d(0.0, 2.0, 0.0),
                                ZoGeVector3d(0.0, 0.0, 2.0));
    ZoGeLineSeg3d common;
    ASSERT_EQ(floor.intersectWith(wall, common), 1);
    expectPair(common.startPoint(), common.endPoint(), ZoGePoint3d(1.0, 1.0, 0.0),
               ZoGePoint3d(1.0, 2.0, 0.0));
    ASSERT_EQ(wall.intersectWith(floor, common), 1);
    expectPair(common.startPoint(), common.endPoint(), ZoGePoint3d(1.0, 1.0, 0.0),
               ZoGePoint3d(1.0, 2.0, 0.0));
    // Chords that only meet end to end, or not at all, share no segment.
    const double starts[2] = {2.0, 3.0};
    for (double y0 : starts) {
        const ZoGeBoundedPlane apart(ZoGePoint3d(1.0, y0, -1.0), ZoGeVector3d(0.0, 2.0, 0.0),
                                     ZoGeVector3d(0.0, 0.0, 2.0));
        EXPECT_EQ(floor.intersectWith(apart, common), 0);
    }
}

// A half-plane (u bounded below only) has one edge: the meeting line leaves it as a ray from
// that edge into the half-plane, whichever way the line itself runs.
TEST(PlanePlane, HalfPlaneGivesARay)
{
    ZoGeImpPlanarEnt half(ZoGePoint3d::kOrigin, ZoGeVector3d(1.0, 0.0, 0.0),
                          ZoGeVector3d(0.0, 1.0, 0.0), 0);
    ZoGeImpInterval u(1, 0.0, 1e-12);
    ZoGeImpInterval v;
    half.setEnvelope(u, v);
    const ZoGeVector3d normals[2] = {ZoGeVector3d::kYAxis, -ZoGeVector3d::kYAxis};
    for (const ZoGeVector3d& n : normals) {
        const ZoGeImpPlanarEnt across(ZoGePoint3d(0.0, 0.5, 0.0), n);
        ZoGeImpLinearEnt3d ray;
        ASSERT_EQ(half.intersectWith(across, ray, ZoGeContext::gTol), 1);
        expectPoint(ray.evalPoint(0.0), 0.0, 0.5, 0.0, 1e-12);
        expectPoint(ray.evalPoint(1.0), 1.0, 0.5, 0.0, 1e-12);
        ZoGeImpInterval range;
        ray.getInterval(range, 0, 0);
        EXPECT_TRUE(range.isBoundedBelow());
        EXPECT_FALSE(range.isBoundedAbove());
    }
}

// ---------------------------------------------------------------------------------------
// Arc and plane through the public members

TEST(ArcPlane, NoneTangentAndTwoPoints)
{
    const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    struct Case {
        ZoGePlane plane;
        int count;
        ZoGePoint3d a;
        ZoGePoint3d b;
    } cases[] = {
        {ZoGePlane(ZoGePoint3d(0.5, 0.0, 0.0), ZoGeVector3d::kXAxis), 2,
         ZoGePoint3d(0.5, kHalfSqrt3, 0.0), ZoGePoint3d(0.5, -kHalfSqrt3, 0.0)},
        // Tilted: y + z = 0 meets z = 0 along the x axis.
        {ZoGePlane(ZoGePoint3d::kOrigin, ZoGeVector3d(0.0, 1.0, 1.0)), 2,
         ZoGePoint3d(1.0, 0.0, 0.0), ZoGePoint3d(-1.0, 0.0, 0.0)},
        {ZoGePlane(ZoGePoint3d(1.0, 0.0, 0.0), ZoGeVector3d::kXAxis), 1,
         ZoGePoint3d(1.0, 0.0, 0.0), ZoGePoint3d()},
        {ZoGePlane(ZoGePoint3d(2.0, 0.0, 0.0), ZoGeVector3d::kXAxis), 0, ZoGePoint3d(),
         ZoGePoint3d()},
        // The plane of the circle itself, and a parallel one.
        {ZoGePlane(ZoGePoint3d(3.0, 1.0, 0.0), ZoGeVector3d::kZAxis), 0, ZoGePoint3d(),
         ZoGePoint3d()},
        {ZoGePlane(ZoGePoint3d(0.0, 0.0, 1.0), ZoGeVector3d::kZAxis), 0, ZoGePoint3d(),
         ZoGePoint3d()},
    };
    for (const Case& c : cases) {
        int count = -1;
        ZoGePoint3d p1;
        ZoGePoint3d p2;
        EXPECT_EQ(circle.intersectWith(c.plane, count, p1, p2), c.count > 0 ? 1 : 0);
        ASSERT_EQ(count, c.count);
        if (c.count == 2)
            expectPair(p1, p2, c.a, c.b);
        if (c.count == 1)
            expectPoint(p1, c.a.x, c.a.y, c.a.z, 1e-9);
    }

    // The ellipse 2 cos u, sin u against x = 1: cos u = 1/2.
    const ZoGeEllipArc3d ellipse(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis,
                                 2.0, 1.0);
    int count = -1;
    ZoGePoint3d p1;
    ZoGePoint3d p2;
    EXPECT_EQ(ellipse.intersectWith(cases[2].plane, count, p1, p2), 1);
    ASSERT_EQ(count, 2);
    expectPair(p1, p2, ZoGePoint3d(1.0, kHalfSqrt3, 0.0), ZoGePoint3d(1.0, -kHalfSqrt3, 0.0));
}

// The arc's interval and a bounded plane's parallelogram both drop points; a point kept alone
// always comes back first.
TEST(ArcPlane, BoundsOfArcAndPlane)
{
    const ZoGeCircArc3d quarter(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis,
                                1.0, 0.0, kHalfPi);
    const ZoGePlane half(ZoGePoint3d(0.5, 0.0, 0.0), ZoGeVector3d::kXAxis);
    int count = -1;
    ZoGePoint3d p1;
    ZoGePoint3d p2;
    EXPECT_EQ(quarter.intersectWith(half, count, p1, p2), 1);
    ASSERT_EQ(count, 1);
    expectPoint(p1, 0.5, kHalfSqrt3, 0.0, 1e-12);

    const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    // The rectangle x = 0.5, y in [-2, 2], z in [-1, 1] holds both points; y in [0, 2] one;
    // y in [-2, -1] none.
    struct Case {
        double y0;
        double height;
        int count;
    } cases[] = {{-2.0, 4.0, 2}, {0.0, 2.0, 1}, {-2.0, 1.0, 0}};
    for (const Case& c : cases) {
        const ZoGeBoundedPlane window(ZoGePoint3d(0.5, c.y0, -1.0), ZoGeVector3d(0.0, c.height, 0.0),
                                      ZoGeVector3d(0.0, 0.0, 2.0));
        count = -1;
        EXPECT_EQ(circle.intersectWith(window, count, p1, p2), c.count > 0 ? 1 : 0);
        ASSERT_EQ(count, c.count);
        if (c.count == 2)
            expectPair(p1, p2, ZoGePoint3d(0.5, kHalfSqrt3, 0.0),
                       ZoGePoint3d(0.5, -kHalfSqrt3, 0.0));
        if (c.count == 1)
            expectPoint(p1, 0.5, kHalfSqrt3, 0.0, 1e-12);
    }
}

// The projected intersection reaches the plane-plane line when the line is not along the
// projection: the segment x = 0.5, z = 3 seen along z crosses the unit circle twice.
TEST(ArcPlane, ProjectedIntersectionAcrossTheArcPlane)
{
    const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    const ZoGeLineSeg3d segment(ZoGePoint3d(0.5, -2.0, 3.0), ZoGePoint3d(0.5, 2.0, 3.0));
    int count = -1;
    ZoGePoint3d a1, a2, l1, l2;
    EXPECT_EQ(circle.projIntersectWith(segment, ZoGeVector3d::kZAxis, count, a1, a2, l1, l2), 1);
    ASSERT_EQ(count, 2);
    expectPair(a1, a2, ZoGePoint3d(0.5, kHalfSqrt3, 0.0), ZoGePoint3d(0.5, -kHalfSqrt3, 0.0));
    expectPoint(l1, a1.x, a1.y, 3.0, 1e-12);
    expectPoint(l2, a2.x, a2.y, 3.0, 1e-12);
}

// ---------------------------------------------------------------------------------------
// The arc and a line parallel to its plane, which the nearest point to a plane rests on

TEST(ArcLineClosest, LineParallelToTheArcPlane)
{
    const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis,
                               1.0, 0.0, kTwoPi);
    const ZoGeTol& tol = ZoGeContext::gTol;
    // Over the centre at height 3: the projection crosses at (-1, 0) and (1, 0); the first
    // crossing, C + W' - h D, is taken.
    const ZoGeLine3d over(ZoGePoint3d(0.0, 0.0, 3.0), ZoGeVector3d(1.0, 0.0, 0.0));
    ZoGePoint3d onLine;
    expectPoint(circle.closestPointTo(over, onLine, tol), -1.0, 0.0, 0.0, 1e-12);
    expectPoint(onLine, -1.0, 0.0, 3.0, 1e-12);
    // In the plane, missing the circle: the point whose tangent is parallel to the line.
    const ZoGeLine3d beside(ZoGePoint3d(0.0, 2.0, 0.0), ZoGeVector3d(1.0, 0.0, 0.0));
    expectPoint(circle.closestPointTo(beside, onLine, tol), 0.0, 1.0, 0.0, 1e-12);
    expectPoint(onLine, 0.0, 2.0, 0.0, 1e-12);
    // The line's side of the same pair.
    ZoGePoint3d onCircle;
    expectPoint(beside.closestPointTo(circle, onCircle, tol), 0.0, 2.0, 0.0, 1e-12);
    expectPoint(onCircle, 0.0, 1.0, 0.0, 1e-12);
}

// ---------------------------------------------------------------------------------------
// The arc point nearest to a plane

// A circle of radius 2 about (0, 0, 5), tilted by 45 degrees about the y axis (normal
// (1, 0, 1)/sqrt 2, reference vector (1, 0, -1)/sqrt 2): its lowest point is C + 2 U, at
// height 5 - sqrt 2 above z = 0.
TEST(ClosestPointToPlane, TiltedCircleAbovePlane)
{
    const ZoGeVector3d ref(kSqrtHalf, 0.0, -kSqrtHalf);
    const ZoGeCircArc3d circle(ZoGePoint3d(0.0, 0.0, 5.0), kTilt45, ref, 2.0, 0.0, kTwoPi);
    const ZoGePlane floor(ZoGePoint3d(3.0, -1.0, 0.0), ZoGeVector3d::kZAxis);
    const zogetest::AllocProbe probe;
    ZoGePoint3d onPlane;
    const ZoGePoint3d onArc = circle.closestPointToPlane(floor, onPlane);
    expectPoint(onArc, kSqrt2, 0.0, 5.0 - kSqrt2, 1e-12);
    expectPoint(onPlane, kSqrt2, 0.0, 0.0, 1e-12);
    EXPECT_EQ(probe.live(), 0);
    {
        // The points on curves of the search bind through the hooks; refused, nothing leaks.
        const zogetest::ScopedAllocFailure refuse(0);
        circle.closestPointToPlane(floor, onPlane);
    }
    EXPECT_EQ(probe.live(), 0);

    // Lowered to (0, 0, 1) it crosses z = 0 where x = 1: (1, +-sqrt 2, 0), on both.
    const ZoGeCircArc3d low(ZoGePoint3d(0.0, 0.0, 1.0), kTilt45, ref, 2.0, 0.0, kTwoPi);
    const ZoGePoint3d crossing = low.closestPointToPlane(floor, onPlane);
    EXPECT_NEAR(crossing.x, 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(crossing.y), kSqrt2, 1e-12);
    EXPECT_NEAR(crossing.z, 0.0, 1e-12);
    EXPECT_LT(crossing.distanceTo(onPlane), 1e-12);

    // An ellipse through the same member: semi-axes 2 along U and 1 along V, centre (0, 0, 5).
    const ZoGeVector3d v(0.0, 1.0, 0.0);
    const ZoGeEllipArc3d ellipse(ZoGePoint3d(0.0, 0.0, 5.0), ref, v, 2.0, 1.0);
    const ZoGePoint3d lowest = ellipse.closestPointToPlane(floor, onPlane);
    expectPoint(lowest, kSqrt2, 0.0, 5.0 - kSqrt2, 1e-12);
    expectPoint(onPlane, kSqrt2, 0.0, 0.0, 1e-12);
}

// Parallel to an unbounded plane every arc point is equally near: the answer is the point at
// the interval's upper bound. Over a parallelogram an arc point above it is the answer, the
// edges only where the arc is not above it.
TEST(ClosestPointToPlane, ParallelPlanes)
{
    const ZoGeEllipArc3d ellipse(ZoGePoint3d(0.0, 0.0, 3.0), ZoGeVector3d::kXAxis,
                                 ZoGeVector3d::kYAxis, 2.0, 1.0, 0.0, kHalfPi);
    const ZoGePlane floor(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis);
    ZoGePoint3d onPlane;
    expectPoint(ellipse.closestPointToPlane(floor, onPlane), 0.0, 1.0, 3.0, 1e-12);
    expectPoint(onPlane, 0.0, 1.0, 0.0, 1e-12);

    const ZoGeCircArc3d circle(ZoGePoint3d(0.0, 0.0, 3.0), ZoGeVector3d::kZAxis,
                               ZoGeVector3d::kXAxis, 1.0, 0.0, kTwoPi);
    const ZoGeBoundedPlane wide(ZoGePoint3d(-5.0, -5.0, 0.0), ZoGeVector3d(10.0, 0.0, 0.0),
                                ZoGeVector3d(0.0, 10.0, 0.0));
    const ZoGePoint3d onArc = circle.closestPointToPlane(wide, onPlane);
    EXPECT_NEAR(onArc.distanceTo(onPlane), 3.0, 1e-12);
    expectPoint(onPlane, onArc.x, onArc.y, 0.0, 1e-12);

    // A square whose edge x = 0.5 crosses below the circle; the circle's point at the upper
    // bound, (1, 0, 3), is above the square, so the answer is its foot.
    const ZoGeBoundedPlane strip(ZoGePoint3d(0.5, -5.0, 0.0), ZoGeVector3d(10.0, 0.0, 0.0),
                                 ZoGeVector3d(0.0, 10.0, 0.0));
    expectPoint(circle.closestPointToPlane(strip, onPlane), 1.0, 0.0, 3.0, 1e-12);
    expectPoint(onPlane, 1.0, 0.0, 0.0, 1e-12);
    // The square to the left of x = -0.5 is below the circle only from (-1, 0) to
    // x = -0.5: the edge crossing, at height 3.
    const ZoGeBoundedPlane left(ZoGePoint3d(-5.5, -5.0, 0.0), ZoGeVector3d(5.0, 0.0, 0.0),
                                ZoGeVector3d(0.0, 10.0, 0.0));
    const ZoGePoint3d edgeArc = circle.closestPointToPlane(left, onPlane);
    EXPECT_NEAR(edgeArc.distanceTo(onPlane), 3.0, 1e-12);
    EXPECT_NEAR(onPlane.x, -0.5, 1e-12);
    EXPECT_NEAR(std::fabs(onPlane.y), kHalfSqrt3, 1e-12);
}

} // namespace
