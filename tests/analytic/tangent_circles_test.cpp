// The plane tangent-circle solver: circles tangent to two lines at a radius, to three lines,
// and the point cases, with the candidate order the arc forms rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "zoge/analytic/internal/tangent_circles2d.h"

namespace {

const ZoGeTol kTol;

void expectCandidate(const ZoGeTangentCircles2d& s, int i, double x, double y, double r)
{
    ZoGePoint2d c;
    double radius = -1.0;
    s.getCandidate(i, c, radius);
    EXPECT_NEAR(c.x, x, 1e-12) << "candidate " << i;
    EXPECT_NEAR(c.y, y, 1e-12) << "candidate " << i;
    EXPECT_NEAR(radius, r, 1e-12) << "candidate " << i;
}

ZoGePoint2d pt(double x, double y)
{
    return ZoGePoint2d(x, y);
}

TEST(TangentCircles, TwoCrossingAxesGiveFourCirclesInOrder)
{
    const ZoGeTangentCircles2d s(pt(0, 0), pt(1, 0), pt(0, 0), pt(0, 1), 1.0, kTol);
    ASSERT_EQ(s.count(), 4);
    expectCandidate(s, 0, -1, 1, 1);
    expectCandidate(s, 1, 1, 1, 1);
    expectCandidate(s, 2, -1, -1, 1);
    expectCandidate(s, 3, 1, -1, 1);
}

TEST(TangentCircles, ParallelLinesOrTinyRadiusGiveNone)
{
    EXPECT_EQ(ZoGeTangentCircles2d(pt(0, 0), pt(1, 0), pt(0, 2), pt(1, 2), 1.0, kTol).count(), 0);
    EXPECT_EQ(ZoGeTangentCircles2d(pt(0, 0), pt(1, 0), pt(0, 2), pt(3, 2), 5.0, kTol).count(), 0);
    EXPECT_EQ(ZoGeTangentCircles2d(pt(0, 0), pt(1, 0), pt(0, 0), pt(0, 1), 1e-11, kTol).count(), 0);
}

TEST(TangentCircles, TriangleGivesIncircleThenExcircles)
{
    // L1 the y axis, L2 the x axis, L3 the hypotenuse of (0, 0), (4, 0), (0, 3).
    const ZoGeTangentCircles2d s(pt(0, 0), pt(0, 1), pt(0, 0), pt(1, 0), pt(4, 0), pt(0, 3), kTol);
    ASSERT_EQ(s.count(), 4);
    expectCandidate(s, 0, 1, 1, 1);
    expectCandidate(s, 1, -2, 2, 2);
    expectCandidate(s, 2, 3, -3, 3);
    expectCandidate(s, 3, 6, 6, 6);
}

TEST(TangentCircles, ParallelPairInEachPosition)
{
    // y = 0 and y = 2 with the line x = y (at 45 degrees): centres on y = 1, 1 from it
    // measured perpendicular, so at x = 1 +- sqrt(2).
    const ZoGePoint2d a(0, 0), b(1, 0), c(0, 2), d(1, 2), e(0, 0), f(1, 1);
    const double dx = std::sqrt(2.0);
    const ZoGeTangentCircles2d first(a, b, c, d, e, f, kTol);
    const ZoGeTangentCircles2d second(e, f, a, b, c, d, kTol);
    const ZoGeTangentCircles2d third(a, b, e, f, c, d, kTol);
    for (const ZoGeTangentCircles2d* s : {&first, &second, &third}) {
        ASSERT_EQ(s->count(), 2);
        for (int i = 0; i < 2; ++i) {
            ZoGePoint2d centre;
            double r = 0.0;
            s->getCandidate(i, centre, r);
            EXPECT_NEAR(r, 1.0, 1e-12);
            EXPECT_NEAR(centre.y, 1.0, 1e-12);
            EXPECT_NEAR(std::fabs(centre.x - 1.0), dx, 1e-12);
        }
    }
    // The first pair's candidates run along the pair's direction: +x first.
    expectCandidate(first, 0, 1 + dx, 1, 1);
    expectCandidate(first, 1, 1 - dx, 1, 1);
}

TEST(TangentCircles, ConcurrentOrTripleParallelLinesGiveNone)
{
    EXPECT_EQ(ZoGeTangentCircles2d(pt(0, 0), pt(1, 0), pt(0, 0), pt(0, 1), pt(0, 0), pt(1, 1), kTol)
                  .count(),
              0);
    EXPECT_EQ(ZoGeTangentCircles2d(pt(0, 0), pt(1, 0), pt(0, 1), pt(1, 1), pt(0, 3), pt(1, 3), kTol)
                  .count(),
              0);
}

TEST(TangentCircles, ThroughTwoPoints)
{
    // Two equal pairs make both entities points: circles through both.
    const ZoGeTangentCircles2d apart(pt(0, 0), pt(0, 0), pt(2, 0), pt(2, 0), 1.0, kTol);
    ASSERT_EQ(apart.count(), 1);
    expectCandidate(apart, 0, 1, 0, 1);
    // Closer: two circles. The first entity being a point, the second pair is taken as the
    // line and so passed on first: p1 = (1.2, 0), p2 = (0, 0), rot(p1 - p2) = (0, 1.2).
    const ZoGeTangentCircles2d closer(pt(0, 0), pt(0, 0), pt(1.2, 0), pt(1.2, 0), 1.0, kTol);
    ASSERT_EQ(closer.count(), 2);
    expectCandidate(closer, 0, 0.6, 0.8, 1);
    expectCandidate(closer, 1, 0.6, -0.8, 1);
    EXPECT_EQ(ZoGeTangentCircles2d(pt(0, 0), pt(0, 0), pt(3, 0), pt(3, 0), 1.0, kTol).count(), 0);
}

TEST(TangentCircles, LineAndPoint)
{
    // The x axis and (0, 1), radius 1: centres at (+-1, 1).
    const ZoGeTangentCircles2d s(pt(0, 0), pt(1, 0), pt(0, 1), pt(0, 1), 1.0, kTol);
    ASSERT_EQ(s.count(), 2);
    expectCandidate(s, 0, 1, 1, 1);
    expectCandidate(s, 1, -1, 1, 1);
    // The point 2r away: one circle between.
    const ZoGeTangentCircles2d far(pt(0, 0), pt(1, 0), pt(3, 2), pt(3, 2), 1.0, kTol);
    ASSERT_EQ(far.count(), 1);
    expectCandidate(far, 0, 3, 1, 1);
}

TEST(TangentCircles, TwoLinesAndPoint)
{
    // The axes and (1, 2): centres (t, t) with (t - 1)^2 + (t - 2)^2 = t^2, t = 3 -+ 2.
    const ZoGeTangentCircles2d s(pt(0, 0), pt(1, 0), pt(0, 0), pt(0, 1), pt(1, 2), pt(1, 2), kTol);
    ASSERT_EQ(s.count(), 2);
    expectCandidate(s, 0, 1, 1, 1);
    expectCandidate(s, 1, 5, 5, 5);
}

TEST(TangentCircles, SolveQuadratic)
{
    struct Case {
        double a, b, c;
        int ok;
        double x1, x2;
    };
    const Case cases[] = {
        {1, -3, 2, 1, 1, 2},
        {0, 2, -4, 1, 2, 2},
        {1, 0, 1, 0, 0, 0},
        {0, 0, 1, 0, 0, 0},
        // b = c = 0: the double root 0, not 0/0.
        {3, 0, 0, 1, 0, 0},
    };
    for (const Case& k : cases) {
        double x1 = -7.0;
        double x2 = -7.0;
        EXPECT_EQ(ZoGeTangentCircles2d::solveQuadratic(k.a, k.b, k.c, x1, x2), k.ok) << k.a << k.b << k.c;
        if (k.ok) {
            EXPECT_DOUBLE_EQ(x1, k.x1);
            EXPECT_DOUBLE_EQ(x2, k.x2);
        }
    }
}

TEST(TangentCircles, ChoosersKeepTheFirstOfEquals)
{
    const ZoGeTangentCircles2d four(pt(0, 0), pt(1, 0), pt(0, 0), pt(0, 1), 1.0, kTol);
    // (0, 1) is equally near (-1, 1) and (1, 1): the first wins.
    EXPECT_EQ(four.nearestCandidate(pt(0, 1)), 0);
    EXPECT_EQ(four.nearestCandidate(pt(0.9, -1.2)), 3);
    // Every candidate has radius 1; the origin is sqrt 2 from all: the first.
    EXPECT_EQ(four.bestRadiusFit(pt(0, 0), nullptr, nullptr), 0);
    const ZoGeTangentCircles2d tri(pt(0, 0), pt(0, 1), pt(0, 0), pt(1, 0), pt(4, 0), pt(0, 3), kTol);
    // Points on the excircle about (6, 6) radius 6.
    const ZoGePoint2d q2(6, 0), q3(0, 6);
    EXPECT_EQ(tri.bestRadiusFit(pt(12, 6), &q2, &q3), 3);
    EXPECT_EQ(tri.bestRadiusFit(pt(1, 0), nullptr, nullptr), 0);
    // One candidate answers 0 without comparing; none answers -1.
    const ZoGeTangentCircles2d one(pt(0, 0), pt(1, 0), pt(3, 2), pt(3, 2), 1.0, kTol);
    EXPECT_EQ(one.nearestCandidate(pt(100, 100)), 0);
    EXPECT_EQ(one.bestRadiusFit(pt(100, 100), nullptr, nullptr), 0);
    const ZoGeTangentCircles2d none(pt(0, 0), pt(1, 0), pt(0, 2), pt(1, 2), 1.0, kTol);
    EXPECT_EQ(none.nearestCandidate(pt(0, 0)), -1);
    EXPECT_EQ(none.bestRadiusFit(pt(0, 0), nullptr, nullptr), -1);
}

} // namespace
