// Closest points between two curves, the end pairs, and the closest points seen along a
// direction, checked against hand-worked cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "tests/support/nurbs_reference.h"
#include "tests/support/test_curve.h"
#include "zoge/zoge.h"

namespace {

using zogetest::CurvePtr;
using zogetest::TestCurve;
using zogetest::expectPoint;

const double kPi = 3.141592653589793;

// Exposes the end-pair search of the generic curve on segments and lines.
struct EndPairLine : ZoGeImpLinearEnt3d {
    EndPairLine(const ZoGePoint3d& p, const ZoGePoint3d& q) : ZoGeImpLinearEnt3d(p, q, 1, 1) {}
    EndPairLine(const ZoGePoint3d& p, const ZoGeVector3d& v) : ZoGeImpLinearEnt3d(p, v, 0, 0) {}
    using ZoGeImpCurve3d::boundaryClosestPoints;
};

TEST(CurveCurveClosest, CirclesInCrossingPlanes)
{
    // Unit circles about the origin in z = 0 and about (3, 0, 0) in y = 0: the nearest
    // points lie on the x axis, 1 apart.
    const ZoGeImpEllipArc3d c1(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    const ZoGeImpEllipArc3d c2(ZoGePoint3d(3.0, 0.0, 0.0), ZoGeVector3d::kYAxis, 1.0);
    const ZoGeTol tol;
    ZoGePoint3d onOther;
    const ZoGePoint3d onThis = c1.closestPointTo(c2, onOther, tol);
    expectPoint(onThis, 1.0, 0.0, 0.0, 1e-9);
    expectPoint(onOther, 2.0, 0.0, 0.0, 1e-9);
    EXPECT_NEAR(c1.distanceTo(c2, tol), 1.0, 1e-12);
    EXPECT_NEAR(c2.distanceTo(c1, tol), 1.0, 1e-12);

    // The public wrappers answer the same.
    const ZoGeCircArc3d w1(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    const ZoGeCircArc3d w2(ZoGePoint3d(3.0, 0.0, 0.0), ZoGeVector3d::kYAxis, 1.0);
    EXPECT_NEAR(w1.distanceTo(w2), 1.0, 1e-12);
}

TEST(CurveCurveClosest, CircleAndALinePiercingItsPlane)
{
    const ZoGeImpEllipArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    const ZoGeImpLinearEnt3d line(ZoGePoint3d(3.0, 0.0, 0.0), ZoGeVector3d::kZAxis, 0, 0);
    const ZoGeTol tol;
    for (int order = 0; order < 2; ++order) {
        ZoGePoint3d onLine;
        ZoGePoint3d onCircle;
        if (order == 0) {
            onCircle = circle.closestPointTo(line, onLine, tol);
        } else {
            onLine = line.closestPointTo(circle, onCircle, tol);
        }
        // Along the line the distance sqrt(4 + z^2) is flat to rounding within 1e-8 of the
        // answer, so the grid's first pair of equal distances decides the line point there.
        expectPoint(onCircle, 1.0, 0.0, 0.0, 1e-9);
        expectPoint(onLine, 3.0, 0.0, 0.0, 1e-7);
        EXPECT_NEAR(onCircle.distanceTo(onLine), 2.0, 1e-12);
    }
}

TEST(CurveCurveClosest, SegmentBeyondTheCurvesReach)
{
    // (t, t^2) on [-1, 1] comes nearest to the segment from (10, 0, 0) to (11, 0, 0) at
    // its end (1, 1): the distance's slope 2 (t - 10) + 4 t^3 is negative on the whole range.
    CurvePtr parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    const ZoGeImpLinearEnt3d seg(ZoGePoint3d(10.0, 0.0, 0.0), ZoGePoint3d(11.0, 0.0, 0.0), 1, 1);
    const ZoGeTol tol;
    ZoGeImpPointOnCurve3d onCurve;
    ZoGeImpPointOnCurve3d onSeg;
    parabola->getClosestPointTo(seg, onCurve, onSeg, tol);
    EXPECT_EQ(onCurve.curve(), parabola.get());
    EXPECT_EQ(onSeg.curve(), &seg);
    EXPECT_EQ(onCurve.parameter(), 1.0);
    EXPECT_EQ(onSeg.parameter(), 0.0);

    // The segment asked first: the line's own search hands the pair over.
    seg.getClosestPointTo(*parabola, onSeg, onCurve, tol);
    EXPECT_EQ(onCurve.parameter(), 1.0);
    EXPECT_EQ(onSeg.parameter(), 0.0);
    // And the generic search with the segment first prunes it the same way.
    seg.ZoGeImpCurve3d::getClosestPointTo(*parabola, onSeg, onCurve, tol);
    EXPECT_EQ(onCurve.parameter(), 1.0);
    EXPECT_EQ(onSeg.parameter(), 0.0);
}

TEST(CurveCurveClosest, PlaneCurvesThroughTheirWrappers)
{
    // The segment of the 3D case in 2D, where it is not pruned: the refinement from the grid
    // reaches (10, 0) against the end (1, 1).
    const zogetest::TestCurve2d parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    const ZoGeLineSeg2d seg(ZoGePoint2d(10.0, 0.0), ZoGePoint2d(11.0, 0.0));
    EXPECT_NEAR(parabola.distanceTo(seg), std::sqrt(82.0), 1e-12);
    EXPECT_NEAR(seg.distanceTo(parabola), std::sqrt(82.0), 1e-12);
    ZoGePointOnCurve2d onCurve;
    ZoGePointOnCurve2d onSeg;
    parabola.getClosestPointTo(seg, onCurve, onSeg);
    EXPECT_EQ(onCurve.parameter(), 1.0);
    EXPECT_EQ(onSeg.parameter(), 0.0);
}

TEST(CurveCurveClosest, BothAnswersAtEndsOfTheirRanges)
{
    // (t, t^2) and (10 + t, t^2) on [-1, 1]: nearest at (1, 1) and (9, 1), each at an end,
    // where the refinement must hold one parameter at its bound while the other moves.
    CurvePtr left(TestCurve::parabola(1.0, -1.0, 1.0));
    CurvePtr right(TestCurve::parabola(1.0, -1.0, 1.0));
    ZoGeMatrix3d shift;
    shift.setTranslation(ZoGeVector3d(10.0, 0.0, 0.0));
    right->transformBy(shift);
    const ZoGeTol tol;
    ZoGeImpPointOnCurve3d onLeft;
    ZoGeImpPointOnCurve3d onRight;
    left->getClosestPointTo(*right, onLeft, onRight, tol);
    EXPECT_EQ(onLeft.parameter(), 1.0);
    EXPECT_EQ(onRight.parameter(), -1.0);
    EXPECT_NEAR(left->distanceTo(*right, tol), 8.0, 1e-12);
}

TEST(CurveCurveClosest, FastLineAgainstASlowCurve)
{
    // (t, 1 + t^2) on [-1, 1] against a segment 1e7 long, whose parameter runs ten million
    // times faster: the vertex (0, 1) over the segment's midpoint.
    CurvePtr parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    ZoGeMatrix3d up;
    up.setTranslation(ZoGeVector3d(0.0, 1.0, 0.0));
    parabola->transformBy(up);
    const ZoGeImpLinearEnt3d seg(ZoGePoint3d(-5e6, 0.0, 0.0), ZoGePoint3d(5e6, 0.0, 0.0), 1, 1);
    const ZoGeTol tol;
    for (int order = 0; order < 2; ++order) {
        ZoGeImpPointOnCurve3d onCurve;
        ZoGeImpPointOnCurve3d onSeg;
        if (order == 0)
            parabola->getClosestPointTo(seg, onCurve, onSeg, tol);
        else
            seg.ZoGeImpCurve3d::getClosestPointTo(*parabola, onSeg, onCurve, tol);
        EXPECT_NEAR(onCurve.parameter(), 0.0, 1e-9) << order;
        EXPECT_NEAR(onSeg.parameter(), 0.5, 1e-12) << order;
        EXPECT_NEAR(onCurve.point().distanceTo(onSeg.point()), 1.0, 1e-9) << order;
    }
}

TEST(CurveCurveClosest, CubicOverASegment)
{
    const ZoGeTol tol;
    // (t, 1 + t^3 - t) on [-1, 1] dips to 1 - 2/(3 sqrt 3) at t = 1/sqrt 3, above the x axis.
    CurvePtr cubic(TestCurve::cubic(1.0, -1.0, -1.0, 1.0));
    ZoGeMatrix3d up;
    up.setTranslation(ZoGeVector3d(0.0, 1.0, 0.0));
    cubic->transformBy(up);
    const ZoGeImpLinearEnt3d axis(ZoGePoint3d(-3.0, 0.0, 0.0), ZoGePoint3d(3.0, 0.0, 0.0), 1, 1);
    ZoGePoint3d onAxis;
    const ZoGePoint3d onCubic = cubic->closestPointTo(axis, onAxis, tol);
    const double t = 1.0 / std::sqrt(3.0);
    expectPoint(onCubic, t, 1.0 - 2.0 * t / 3.0, 0.0, 1e-8);
    expectPoint(onAxis, t, 0.0, 0.0, 1e-8);
}

TEST(CurveCurveClosest, LocalSearchStaysInItsRanges)
{
    // Two unit circles 3 apart in one plane; from near the far sides, within ranges that
    // hold the near sides, Newton reaches (1, 0, 0) and (2, 0, 0).
    CurvePtr c1(TestCurve::helix(1.0, 0.0, -kPi, kPi));
    CurvePtr c2(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    ZoGeMatrix3d shift;
    shift.setTranslation(ZoGeVector3d(3.0, 0.0, 0.0));
    c2->transformBy(shift);
    const ZoGeTol tol;
    ZoGeImpPointOnCurve3d p1(*c1, 0.4);
    ZoGeImpPointOnCurve3d p2(*c2, kPi - 0.4);
    const ZoGeImpInterval r1(-1.0, 1.0, 1e-12);
    const ZoGeImpInterval r2(kPi - 1.0, kPi + 1.0, 1e-12);
    c1->getLocalClosestPoints(*c2, p1, p2, &r1, &r2, tol);
    EXPECT_NEAR(p1.parameter(), 0.0, 1e-6);
    EXPECT_NEAR(p2.parameter(), kPi, 1e-6);
    // A range that stops short of the minimum keeps the search at its bound.
    const ZoGeImpInterval short1(0.3, 1.0, 1e-12);
    p1.setParameter(0.6);
    p2.setParameter(kPi);
    c1->getLocalClosestPoints(*c2, p1, p2, &short1, &r2, tol);
    EXPECT_EQ(p1.parameter(), 0.3);
}

TEST(CurveCurveClosest, EndPairs)
{
    const ZoGeTol tol;
    const EndPairLine a(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(1.0, 0.0, 0.0));
    const EndPairLine b(ZoGePoint3d(3.0, 1.0, 0.0), ZoGePoint3d(4.0, 1.0, 0.0));
    ZoGePoint3d p1;
    ZoGePoint3d p2;
    double t1 = -7.0;
    double t2 = -7.0;
    // a's end and b's start are sqrt 5 apart both ways round; the first of the tie stays.
    EXPECT_EQ(a.boundaryClosestPoints(b, p1, p2, t1, t2, tol), 4);
    expectPoint(p1, 1.0, 0.0, 0.0);
    expectPoint(p2, 3.0, 1.0, 0.0);
    EXPECT_EQ(t1, 1.0);
    EXPECT_EQ(t2, 0.0);

    // Without ends there is no pair, and nothing changes.
    const EndPairLine l1(ZoGePoint3d(0.0, 0.0, 0.0), ZoGeVector3d::kXAxis);
    const EndPairLine l2(ZoGePoint3d(0.0, 0.0, 1.0), ZoGeVector3d::kYAxis);
    p1.set(5.0, 5.0, 5.0);
    p2.set(6.0, 6.0, 6.0);
    EXPECT_EQ(l1.boundaryClosestPoints(l2, p1, p2, t1, t2, tol), 0);
    expectPoint(p1, 5.0, 5.0, 5.0);
    expectPoint(p2, 6.0, 6.0, 6.0);
    EXPECT_EQ(t1, 1.0);
    EXPECT_EQ(t2, 0.0);
}

TEST(CurveCurveClosest, AskingASegmentLeavesItsIntersectionObjectsAlone)
{
    // The search narrows the segment's range without touching the segment: an intersection
    // object over it keeps the normal its caller gave.
    const ZoGeLineSeg3d seg(ZoGePoint3d(-2.0, 0.0, 0.0), ZoGePoint3d(2.0, 0.0, 0.0));
    const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    const ZoGeCurveCurveInt3d cci(seg, circle, ZoGeVector3d(0.0, 0.6, 0.8));
    const int before = cci.numIntPoints();
    const zogetest::TestCurve3d parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    ZoGePoint3d onOther;
    seg.closestPointTo(parabola, onOther);
    parabola.closestPointTo(seg, onOther);
    zogetest::expectVec(cci.planeNormal(), 0.0, 0.6, 0.8);
    EXPECT_EQ(cci.numIntPoints(), before);
}

TEST(CurveSurfaceClosest, PlaneAnswersForTheCurve)
{
    // A segment from (0, 0, 2) to (1, 0, 3) above z = 0: its start is nearest.
    const ZoGeImpLinearEnt3d seg(ZoGePoint3d(0.0, 0.0, 2.0), ZoGePoint3d(1.0, 0.0, 3.0), 1, 1);
    const ZoGeImpPlanarEnt plane(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis);
    const ZoGeTol tol;
    ZoGePoint3d onPlane;
    const ZoGePoint3d onSeg = seg.ZoGeImpCurve3d::closestPointTo(plane, onPlane, tol);
    expectPoint(onSeg, 0.0, 0.0, 2.0);
    expectPoint(onPlane, 0.0, 0.0, 0.0);
    EXPECT_NEAR(seg.distanceTo(plane, tol), 2.0, 1e-12);
    // A unit circle about (0, 0, 2) tilted 45 degrees comes down to 2 - sqrt(1/2).
    const ZoGeImpEllipArc3d circle(ZoGePoint3d(0.0, 0.0, 2.0), ZoGeVector3d(0.0, 1.0, 1.0), 1.0);
    EXPECT_NEAR(circle.distanceTo(plane, tol), 2.0 - std::sqrt(0.5), 1e-9);
}

TEST(ProjClosestPoint, PointAlongADirection)
{
    // The unit circle seen along (1, 0, 1) from (3, 0, 5): the line of sight meets z = 0 at
    // (-2, 0, 0), and the circle point whose sight line passes nearest is (-1, 0, 0).
    CurvePtr circle(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    const ZoGeTol tol;
    expectPoint(circle->projClosestPointTo(ZoGePoint3d(3.0, 0.0, 5.0), ZoGeVector3d(1.0, 0.0, 1.0), tol),
                -1.0, 0.0, 0.0, 1e-9);
    // With no direction, the plain closest point.
    expectPoint(circle->projClosestPointTo(ZoGePoint3d(3.0, 0.0, 0.0), ZoGeVector3d(), tol), 1.0,
                0.0, 0.0, 1e-9);
    // A segment seen along z from a point off its end: the nearer end.
    const ZoGeImpLinearEnt3d seg(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(1.0, 0.0, 0.0), 1, 1);
    ZoGeImpPointOnCurve3d poc;
    seg.ZoGeImpCurve3d::getProjClosestPointTo(ZoGePoint3d(3.0, 2.0, 9.0), ZoGeVector3d::kZAxis, poc, tol);
    EXPECT_NEAR(poc.parameter(), 1.0, 1e-12);
}

TEST(ProjClosestPoint, ScanEndsAndStaysInTheInterval)
{
    const ZoGeTol tol;
    // Spans too short to move a parameter of 1e12, and no span at all: the scan still ends.
    const double far = 1e12;
    CurvePtr shortOne(TestCurve::parabola(0.0, far, far + 1e-5));
    CurvePtr point(TestCurve::parabola(1.0, 2.0, 2.0));
    ZoGeImpPointOnCurve3d poc;
    shortOne->getProjClosestPointTo(ZoGePoint3d(0.0, 1.0, 0.0), ZoGeVector3d::kZAxis, poc, tol);
    EXPECT_GE(poc.parameter(), far);
    EXPECT_LE(poc.parameter(), far + 1e-5);
    point->getProjClosestPointTo(ZoGePoint3d(0.0, 1.0, 0.0), ZoGeVector3d::kZAxis, poc, tol);
    EXPECT_EQ(poc.parameter(), 2.0);

    // A point too far for any distance, or not a number: a parameter of the interval.
    CurvePtr parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ZoGePoint3d outside[2] = {ZoGePoint3d(1e300, 1e300, 0.0), ZoGePoint3d(nan, 0.0, 0.0)};
    for (const ZoGePoint3d& p : outside) {
        parabola->getProjClosestPointTo(p, ZoGeVector3d::kZAxis, poc, tol);
        EXPECT_GE(poc.parameter(), -1.0);
        EXPECT_LE(poc.parameter(), 1.0);
    }
}

TEST(ProjClosestPoint, SpanMinimum)
{
    // (t, t^2) seen along z from (0, 2): d/dt (t^2 + (t^2 - 2)^2) = 2 t (2 t^2 - 3), so the
    // minimum on [0.5, 2] is at t = sqrt(3/2).
    CurvePtr parabola(TestCurve::parabola(1.0, -3.0, 3.0));
    const double t = parabola->minimalPoint(ZoGePoint3d(0.0, 2.0, 7.0), 0.5, 2.0, ZoGeVector3d::kZAxis, 1e-10);
    EXPECT_NEAR(t, std::sqrt(1.5), 1e-7);
    // No sign change in the span: the nearer end.
    EXPECT_EQ(parabola->minimalPoint(ZoGePoint3d(0.0, 2.0, 0.0), 1.5, 2.0, ZoGeVector3d(), 1e-10), 1.5);
}

TEST(ProjClosestPoint, SpanMinimumUnderFailingAllocations)
{
    // Spans of curves whose points on the curve allocate: a NURBS parabola seen along z, and
    // the nine spans of the unit circle seen along (0, 1, 1) from (0, 2, 0). A point that
    // could not be made or evaluated answers no parameter; one the curve can do without
    // still gives the span's minimum.
    const ZoGeImpNurbCurve3d parabola(2, zogetest::knotsOf({0, 0, 0, 1, 1, 1}),
                                      zogetest::pointsOf({{-2, 4, 0}, {0, -4, 0}, {2, 4, 0}}), 0);
    const ZoGeImpEllipArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    struct Case {
        const ZoGeImpCurve3d& curve;
        ZoGePoint3d from;
        ZoGeVector3d dir;
        double a, b;
    };
    std::vector<Case> cases = {{parabola, ZoGePoint3d(0, 2, 7), ZoGeVector3d::kZAxis, 0.6, 1.0}};
    for (int k = 0; k < 9; ++k)
        cases.push_back({circle, ZoGePoint3d(0, 2, 0), ZoGeVector3d(0, 1, 1), k * 2 * M_PI / 9,
                         (k + 1) * 2 * M_PI / 9});
    for (const Case& k : cases) {
        const double expected = k.curve.minimalPoint(k.from, k.a, k.b, k.dir, 1e-10);
        ASSERT_TRUE(std::isfinite(expected));
        zogetest::forEachAllocationFault([&](zogetest::FaultRun& run) {
            double t = -20.0;
            run.armed([&] { t = k.curve.minimalPoint(k.from, k.a, k.b, k.dir, 1e-10); });
            if (run.faulted() && run.throws()) {
                EXPECT_EQ(t, -20.0);
            } else if (!std::isnan(t) || !run.faulted()) {
                EXPECT_EQ(t, expected) << "span [" << k.a << ", " << k.b << "], allocation "
                                       << run.index();
            }
        });
    }
}

TEST(ProjClosestPoint, CurvesAlongADirection)
{
    const ZoGeTol tol;
    // A vertical segment seen along z is a point: its interval's element (the upper bound),
    // and the circle's closest point to the line of sight through it.
    const ZoGeImpLinearEnt3d vertical(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(0.0, 0.0, 1.0), 1, 1);
    const ZoGeImpEllipArc3d circle(ZoGePoint3d(3.0, 0.0, 0.0), ZoGeVector3d::kZAxis, 1.0);
    ZoGeImpPointOnCurve3d onSeg;
    ZoGeImpPointOnCurve3d onCircle;
    vertical.getProjClosestPointTo(circle, ZoGeVector3d::kZAxis, onSeg, onCircle, tol);
    EXPECT_EQ(onSeg.parameter(), 1.0);
    expectPoint(onCircle.point(), 2.0, 0.0, 0.0, 1e-9);
    circle.getProjClosestPointTo(vertical, ZoGeVector3d::kZAxis, onCircle, onSeg, tol);
    EXPECT_EQ(onSeg.parameter(), 1.0);
    expectPoint(onCircle.point(), 2.0, 0.0, 0.0, 1e-9);

    // Skew segments cross when seen along z, each at its middle.
    const ZoGeImpLinearEnt3d s1(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(1.0, 0.0, 0.0), 1, 1);
    const ZoGeImpLinearEnt3d s2(ZoGePoint3d(0.5, -1.0, 5.0), ZoGePoint3d(0.5, 1.0, 5.0), 1, 1);
    ZoGePoint3d on2;
    const ZoGePoint3d on1 = s1.projClosestPointTo(s2, ZoGeVector3d::kZAxis, on2, tol);
    expectPoint(on1, 0.5, 0.0, 0.0, 1e-12);
    expectPoint(on2, 0.5, 0.0, 5.0, 1e-12);

}

TEST(ProjClosestPoint, BackFromAProjection)
{
    // The line of sight along z through (0.6, 0.8, 7) meets the unit circle at angle
    // atan2(0.8, 0.6); one that misses a curve leaves its interval's element.
    const ZoGeTol tol;
    const ZoGeImpEllipArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    const ZoGeImpPlanarEnt plane(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis);
    const ZoGeImpLinearEnt3d carrier(ZoGePoint3d(0.6, 0.8, 7.0), ZoGeVector3d::kXAxis, 0, 0);
    ZoGeImpPointOnCurve3d projected(carrier, 0.0);
    ZoGeImpPointOnCurve3d back;
    circle.ZoGeImpCurve3d::reverseProject(projected, plane, ZoGeVector3d::kZAxis, back, tol);
    EXPECT_EQ(back.curve(), &circle);
    EXPECT_NEAR(back.parameter(), std::atan2(0.8, 0.6), 1e-9);
    expectPoint(back.point(), 0.6, 0.8, 0.0, 1e-9);

    // A curve without a closed form goes back through the box-based intersection: the sight
    // line through (0.5, 0.25, 7) meets (t, t^2) at t = 0.5.
    CurvePtr parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    const ZoGeImpLinearEnt3d carrier2(ZoGePoint3d(0.5, 0.25, 7.0), ZoGeVector3d::kXAxis, 0, 0);
    const ZoGeImpPointOnCurve3d onCarrier2(carrier2, 0.0);
    parabola->reverseProject(onCarrier2, plane, ZoGeVector3d::kZAxis, back, tol);
    EXPECT_NEAR(back.parameter(), 0.5, 1e-9);
    expectPoint(back.point(), 0.5, 0.25, 0.0, 1e-9);
    projected.setParameter(5.0);
    carrier.ZoGeImpCurve3d::reverseProject(*parabola, projected, plane, ZoGeVector3d::kZAxis, back, tol);
    EXPECT_EQ(back.curve(), parabola.get());
    EXPECT_EQ(back.parameter(), 1.0);
}

TEST(ProjClosestPoint, CurvesWithoutProjectionStayAsTheyWere)
{
    const ZoGeTol tol;
    CurvePtr a(TestCurve::parabola(1.0, -1.0, 1.0));
    CurvePtr b(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    ZoGeImpPointOnCurve3d pa(*a, 0.25);
    ZoGeImpPointOnCurve3d pb(*b, 1.5);
    a->getProjClosestPointTo(*b, ZoGeVector3d::kZAxis, pa, pb, tol);
    EXPECT_EQ(pa.curve(), a.get());
    EXPECT_EQ(pb.curve(), b.get());
    EXPECT_EQ(pa.parameter(), 0.25);
    EXPECT_EQ(pb.parameter(), 1.5);
    EXPECT_EQ(a->orthoProject(ZoGeImpPlanarEnt(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis), tol), nullptr);
}

TEST(ProjClosestPoint, AllocationFaults)
{
    // The projections are created and released inside the search.
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeImpLinearEnt3d s1(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(1.0, 0.0, 0.0), 1, 1);
        const ZoGeImpLinearEnt3d s2(ZoGePoint3d(0.5, -1.0, 5.0), ZoGePoint3d(0.5, 1.0, 5.0), 1, 1);
        const ZoGeTol tol;
        ZoGeImpPointOnCurve3d p1(s1, 0.0);
        ZoGeImpPointOnCurve3d p2(s2, 0.0);
        run.armed([&] { s1.getProjClosestPointTo(s2, ZoGeVector3d::kZAxis, p1, p2, tol); });
        if (!run.faulted()) {
            EXPECT_NEAR(p1.parameter(), 0.5, 1e-12);
            EXPECT_NEAR(p2.parameter(), 0.5, 1e-12);
        }
    });
}

} // namespace
