// The pieces of the generic intersection that stand alone: the configuration classifier,
// the duplicate test, the local solve, and the extension of two curves to a common point.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "zoge/analytic/circ_arc3d.h"
#include "zoge/analytic/line_seg3d.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/curve_box_int.h"
#include "zoge/foundation/imp_interval.h"

namespace {

const double kPi = 3.141592653589793;

// The cast is unchecked, so the wrapper passed in must hold a curve. A const wrapper still yields
// a modifiable curve, and it is the wrapper's own object: after extendCurves on imp(a),
// a.endPoint() gives the new end.
ZoGeImpCurve3d& imp(const ZoGeEntity3d& w)
{
    return *static_cast<ZoGeImpCurve3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

// A full counterclockwise circle in the plane z = 0, whose parameter is the angle from +x: t gives
// (cx + r cos t, cy + r sin t). The parameters expected below, such as pi/3, rest on this.
ZoGeCircArc3d circle(double cx, double cy, double r)
{
    return ZoGeCircArc3d(ZoGePoint3d(cx, cy, 0.0), ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, r,
                         0.0, 2.0 * kPi);
}

// Returned by value, so a range taken before a call can be compared with the one after it.
ZoGeImpInterval bounds(const ZoGeImpCurve3d& c)
{
    ZoGeImpInterval r;
    c.getInterval(r, 0, 0);
    return r;
}

// Boundedness is checked as well as the two numbers, because an extension works with curves freed
// beyond their ends and must not leave one open.
void expectRange(const ZoGeImpCurve3d& c, double lo, double hi)
{
    const ZoGeImpInterval r = bounds(c);
    EXPECT_TRUE(r.isBounded());
    EXPECT_NEAR(r.lowerBound(), lo, 1e-12);
    EXPECT_NEAR(r.upperBound(), hi, 1e-12);
}

// ---------------------------------------------------------------------------------------
// Classification

TEST(ClassifyIntersectionConfig, CrossingTouchingAndUndecided)
{
    const ZoGeTol tol;
    const ZoGeLineSeg3d alongX(ZoGePoint3d(-1, 0, 0), ZoGePoint3d(1, 0, 0));
    const ZoGeLineSeg3d alongY(ZoGePoint3d(0, -1, 0), ZoGePoint3d(0, 1, 0));
    // The unit circle and the circle of radius 2 about (-1, 0) touch at (1, 0), both moving
    // towards +y there; the larger one stays outside, on the unit circle's right.
    const ZoGeCircArc3d small = circle(0, 0, 1);
    const ZoGeCircArc3d large = circle(-1, 0, 2);
    // A segment of zero length has no direction, so no side can be told against it, whichever
    // place it takes in the pair.
    const ZoGeLineSeg3d point(ZoGePoint3d(1, 0, 0), ZoGePoint3d(1, 0, 0));

    // Segments run over [0, 1], so 0.5 is the origin on both lines. Parameter 0 on either circle
    // is (1, 0), where they touch.
    ZoGeImpPointOnCurve3d x(imp(alongX), 0.5);
    ZoGeImpPointOnCurve3d y(imp(alongY), 0.5);
    ZoGeImpPointOnCurve3d s(imp(small), 0.0);
    ZoGeImpPointOnCurve3d l(imp(large), 0.0);
    ZoGeImpPointOnCurve3d s2(imp(small), 0.0);
    ZoGeImpPointOnCurve3d p(imp(point), 0.5);
    // The expected value says where b goes as seen from a, with the normal pointing at the viewer.
    // The y segment climbs from below the x segment to above it, from its right to its left, hence
    // kXRightToLeft for {x, y}. Swapping the pair or negating the normal exchanges the sides. A
    // curve against itself at the same parameter has no side and stays undecided.
    struct {
        const ZoGeImpPointOnCurve3d* a;
        const ZoGeImpPointOnCurve3d* b;
        ZoGeVector3d normal;
        ZoGe::ZoGeXConfig expected;
    } cases[] = {
        {&x, &y, ZoGeVector3d::kZAxis, ZoGe::kXRightToLeft},
        {&y, &x, ZoGeVector3d::kZAxis, ZoGe::kXLeftToRight},
        {&x, &y, -ZoGeVector3d::kZAxis, ZoGe::kXLeftToRight},
        {&s, &l, ZoGeVector3d::kZAxis, ZoGe::kXTouchRight},
        {&l, &s, ZoGeVector3d::kZAxis, ZoGe::kXTouchLeft},
        {&s, &s2, ZoGeVector3d::kZAxis, ZoGe::kXUndecided},
        {&s, &p, ZoGeVector3d::kZAxis, ZoGe::kXUndecided},
        {&p, &s, ZoGeVector3d::kZAxis, ZoGe::kXUndecided},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classifyIntersectionConfig(*c.a, *c.b, c.normal, tol), c.expected);
}

// ---------------------------------------------------------------------------------------
// Duplicates

TEST(ContainsIntPoint, SamePointWithinAMillionthOfEachParameter)
{
    const ZoGeTol tol;
    ZoGeCurveIntData record;
    const ZoGePoint3d p(1, 2, 3);
    record.addIntPoint(p, 0.5, 0.25, ZoGe::kXUnclassified, ZoGe::kXUnclassified, 1e-10);
    // The two offsets have opposite signs, so the size of each difference counts. The next three
    // checks spoil one condition at a time: first parameter, second parameter, then the point
    // itself, 0.001 away with both parameters exact.
    EXPECT_EQ(containsIntPoint(p, 0.5 + 0.9e-6, 0.25 - 0.9e-6, record, tol), 1);
    EXPECT_EQ(containsIntPoint(p, 0.5 + 2e-6, 0.25, record, tol), 0);
    EXPECT_EQ(containsIntPoint(p, 0.5, 0.25 + 2e-6, record, tol), 0);
    EXPECT_EQ(containsIntPoint(ZoGePoint3d(1, 2, 3.001), 0.5, 0.25, record, tol), 0);

    // The parameters are read in the caller's order.
    record.reverseOrder();
    EXPECT_EQ(containsIntPoint(p, 0.25, 0.5, record, tol), 1);
    EXPECT_EQ(containsIntPoint(p, 0.5, 0.25, record, tol), 0);
}

// On a closed curve the seam has two parameters for one point, so a crossing found at 0 and again
// at 2 pi has to count once. That works only if the caller passes the periods.
TEST(ContainsIntPoint, WholePeriodsApartIsOnePointOnAPeriodicCurve)
{
    const ZoGeTol tol;
    ZoGeCurveIntData record;
    const ZoGePoint3d p(2, 0, 0);
    record.addIntPoint(p, 0.0, 0.0, ZoGe::kXUnclassified, ZoGe::kXUnclassified, 1e-10);
    EXPECT_EQ(containsIntPoint(p, 2 * kPi, 2 * kPi, record, tol), 0);
    EXPECT_EQ(containsIntPoint(p, 2 * kPi, 2 * kPi, record, tol, 2 * kPi, 2 * kPi), 1);
    // 2 pi - 1e-7 lies just below a whole period, so its remainder is near the period and not near
    // 0, yet it must match the stored 0. The second parameter is two periods away.
    EXPECT_EQ(containsIntPoint(p, 2 * kPi - 1e-7, 4 * kPi, record, tol, 2 * kPi, 2 * kPi), 1);
    // A period of 0 marks the second curve as not periodic, so its 2 pi stays far from the stored
    // 0 and the match fails although the first parameter agrees.
    EXPECT_EQ(containsIntPoint(p, 2 * kPi, 2 * kPi, record, tol, 2 * kPi, 0.0), 0);
    // Half a period apart is a different place on the curve, even with the same point passed in.
    EXPECT_EQ(containsIntPoint(p, kPi, 0.0, record, tol, 2 * kPi, 2 * kPi), 0);
}

// ---------------------------------------------------------------------------------------
// Local solve

TEST(IntersectLocal, CircleAndSegmentFromAStart)
{
    const ZoGeTol tol;
    const ZoGeCircArc3d c = circle(0, 0, 1);
    const ZoGeLineSeg3d seg(ZoGePoint3d(-2, 0, 0), ZoGePoint3d(2, 0, 0));
    // The start decides which of the two crossings is found. 3.0 is close to pi, and 0.3 on the
    // segment is x = -2 + 4 * 0.3 = -0.8, so the solve goes to (-1, 0), where the fraction is 1/4,
    // and not to (1, 0).
    double t1 = 3.0;
    double t2 = 0.3;
    ZoGePoint3d p(7, 7, 7);
    ASSERT_EQ(imp(c).intersectLocal(imp(seg), t1, t2, 3, p, tol), 1);
    EXPECT_NEAR(t1, kPi, 1e-10);
    EXPECT_NEAR(t2, 0.25, 1e-10);
    zogetest::expectPoint(p, -1, 0, 0, 1e-10);

    // A start outside the circle's interval: nothing found, nothing changed.
    t1 = 10.0;
    // The start is not wrapped by the period: 10 - 2 pi, about 3.72, would lie inside the circle's
    // interval. The point still holds the answer of the first solve, which shows that a failure
    // does not write to it.
    t2 = 0.3;
    EXPECT_EQ(imp(c).intersectLocal(imp(seg), t1, t2, 3, p, tol), 0);
    EXPECT_EQ(t1, 10.0);
    EXPECT_EQ(t2, 0.3);
    zogetest::expectPoint(p, -1, 0, 0, 1e-10);
}

TEST(IntersectLocal, TwoCirclesAndATangency)
{
    const ZoGeTol tol;
    // The unit circles about (0, 0) and (1, 0) cross at (1/2, +-sqrt(3)/2): at pi/3 on the
    // first and 2 pi/3 on the second.
    const ZoGeCircArc3d a = circle(0, 0, 1);
    const ZoGeCircArc3d b = circle(1, 0, 1);
    // Near pi/3 = 1.047 and 2 pi/3 = 2.094. The other crossing, at 5 pi/3 and 4 pi/3, is far from
    // this start.
    double t1 = 1.0;
    double t2 = 2.0;
    ZoGePoint3d p;
    ASSERT_EQ(imp(a).intersectLocal(imp(b), t1, t2, 2, p, tol), 1);
    EXPECT_NEAR(t1, kPi / 3, 1e-9);
    EXPECT_NEAR(t2, 2 * kPi / 3, 1e-9);
    zogetest::expectPoint(p, 0.5, std::sqrt(0.75), 0, 1e-9);

    // The line y = 1 touches the unit circle at (0, 1): the solve converges on the tangency,
    // where the point is only fixed to about the square root of the tolerance.
    const ZoGeLineSeg3d top(ZoGePoint3d(-2, 1, 0), ZoGePoint3d(2, 1, 0));
    t1 = 1.3;
    t2 = 0.45;
    ASSERT_EQ(imp(a).intersectLocal(imp(top), t1, t2, 3, p, tol), 1);
    // The bound is loose because the gap between line and circle grows only with the square of the
    // offset: 1e-4 along the line leaves a gap of about 5e-9.
    EXPECT_NEAR(t1, kPi / 2, 1e-4);
    EXPECT_NEAR(t2, 0.5, 1e-4);
    zogetest::expectPoint(p, 0, 1, 0, 1e-4);

    // A line that passes above the circle has no solution to find.
    const ZoGeLineSeg3d above(ZoGePoint3d(-2, 1.5, 0), ZoGePoint3d(2, 1.5, 0));
    // The same start as for the tangent line, but here the curves come no closer than 0.5. The
    // parameter must keep its start value.
    t1 = 1.3;
    t2 = 0.45;
    EXPECT_EQ(imp(a).intersectLocal(imp(above), t1, t2, 3, p, tol), 0);
    EXPECT_EQ(t1, 1.3);
}

TEST(IntersectLocalByBoxes, StartOutsideTheBoundsAndRefinement)
{
    const ZoGeTol tol;
    const ZoGeCircArc3d a = circle(0, 0, 1);
    const ZoGeCircArc3d b = circle(1, 0, 1);
    ZoGeImpPointOnCurve3d pa(imp(a));
    ZoGeImpPointOnCurve3d pb(imp(b));
    // The flag after the dimension-like count is 0 in the first two calls, so no line end points
    // are needed and empty vectors stand in for them.
    const NmVector none;
    const ZoGeImpInterval r1(0.5, 1.5, 1e-12);
    const ZoGeImpInterval r2(1.5, 2.5, 1e-12);
    NmVector x(2);
    x[0] = 0.4; // below r1
    x[1] = 2.0;
    EXPECT_EQ(intersectLocalByBoxes(pa, pb, 2, 0, none, none, r1, r2, x, tol), 0);
    EXPECT_EQ(x[0], 0.4);
    x[0] = 1.0;
    // Now both starts lie in their ranges, and so does the answer: 1.047 in [0.5, 1.5] and 2.094
    // in [1.5, 2.5].
    EXPECT_EQ(intersectLocalRefined(pa, pb, 2, 0, none, none, r1, r2, x, tol), 1);
    EXPECT_NEAR(x[0], kPi / 3, 1e-9);
    EXPECT_NEAR(x[1], 2 * kPi / 3, 1e-9);

    // In line mode the second curve is the segment, s its fraction.
    const double q0[2] = {-2.0, 0.5};
    // The line y = 1/2 crosses the unit circle at pi/6 and 5 pi/6; the start 0.4 leads to the
    // first. There x = sqrt(3)/2 = -2 + 4s, so s is about 0.7165, close to the start 0.7.
    const double q1[2] = {2.0, 0.5};
    const NmVector p0(2, q0);
    const NmVector p1(2, q1);
    const ZoGeImpInterval whole(0.0, 2 * kPi, 1e-12);
    x[0] = 0.4;
    x[1] = 0.7;
    ASSERT_EQ(intersectLocalByBoxes(pa, pa, 2, 1, p0, p1, whole, whole, x, tol), 1);
    EXPECT_NEAR(x[0], kPi / 6, 1e-9);
    EXPECT_NEAR(x[1], (std::sqrt(0.75) + 2) / 4, 1e-9);
}

// ---------------------------------------------------------------------------------------
// Helpers of the extension

TEST(ToPeriodWindow, MovesByWholePeriods)
{
    // The parameter is moved in place into [lo, lo + period]. The upper end belongs to the window:
    // a value equal to the period stays there and does not fall back to 0. Several periods may be
    // needed, as in -2 * period - 0.5, which takes three to reach period - 0.5.
    const double period = 2 * kPi;
    const struct {
        double t;
        double lo;
        double expected;
    } cases[] = {
        {-1.0, 0.0, period - 1.0},
        {7.0, 0.0, 7.0 - period},
        {period, 0.0, period},
        {3.0, 0.0, 3.0},
        {-2 * period - 0.5, 0.0, period - 0.5},
        {0.5, 1.0, 0.5 + period},
        {3 * period + 1.5, 1.0, 1.5},
    };
    for (const auto& c : cases) {
        double t = c.t;
        ZoGeImpCurve3d::toPeriodWindow(t, c.lo, period);
        EXPECT_NEAR(t, c.expected, 1e-12) << c.t << " from " << c.lo;
    }
    double t = 5.0;
    ZoGeImpCurve3d::toPeriodWindow(t, 0.0, 0.0); // no period: no window
    EXPECT_EQ(t, 5.0);
}

TEST(LinesParallel, DirectionVectorsAsTheyStand)
{
    const ZoGeLineSeg3d a(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0));
    const ZoGeLineSeg3d same(ZoGePoint3d(0, 1, 0), ZoGePoint3d(1, 1, 0));
    const ZoGeLineSeg3d opposite(ZoGePoint3d(1, 1, 0), ZoGePoint3d(0, 1, 0));
    const ZoGeLineSeg3d longer(ZoGePoint3d(0, 1, 0), ZoGePoint3d(2, 1, 0));
    // The directions are compared by their difference, up to sign. Against (1, 0, 0) this one is
    // off by 0.0005, within 0.001, while the steeper one is off by 0.002.
    const ZoGeLineSeg3d tilted(ZoGePoint3d(0, 1, 0), ZoGePoint3d(1, 1.0005, 0));
    const ZoGeLineSeg3d steeper(ZoGePoint3d(0, 1, 0), ZoGePoint3d(1, 1.002, 0));
    const ZoGeCircArc3d c = circle(0, 0, 1);
    EXPECT_EQ(imp(a).linesParallel(imp(same), 0.001), 1);
    EXPECT_EQ(imp(a).linesParallel(imp(opposite), 0.001), 1);
    // Not normalised: a parallel direction of another length is not "parallel" here.
    EXPECT_EQ(imp(a).linesParallel(imp(longer), 0.001), 0);
    EXPECT_EQ(imp(a).linesParallel(imp(tilted), 0.001), 1);
    EXPECT_EQ(imp(a).linesParallel(imp(steeper), 0.001), 0);
    // A circle is not a line, so the answer is 0 in either role.
    EXPECT_EQ(imp(a).linesParallel(imp(c), 0.001), 0);
    EXPECT_EQ(imp(c).linesParallel(imp(a), 0.001), 0);
}

// ---------------------------------------------------------------------------------------
// Extension

TEST(ExtendCurves, SegmentsMeetAtTheirLinesIntersection)
{
    const ZoGeTol tol;
    ZoGeLineSeg3d a(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0));
    ZoGeLineSeg3d b(ZoGePoint3d(2, 1, 0), ZoGePoint3d(2, 2, 0));
    // The first curve is extended past its end and the second before its start. The lines meet at
    // (2, 0), which is t1 = 2 and t2 = -1; this lies beyond param1 and before param2, as it must.
    // The far ends, 0 and 1, stay.
    ASSERT_EQ(imp(a).extendCurves(imp(b), 0.5, 0.5, ZoGeVector3d::kZAxis, tol), 1);
    expectRange(imp(a), 0.0, 2.0);
    expectRange(imp(b), -1.0, 1.0);
    zogetest::expectPoint(a.endPoint(), 2, 0, 0);
    zogetest::expectPoint(b.startPoint(), 2, 0, 0);
}

// The curves are shared by the cases, a by three of them, so a refusal that altered one would also
// spoil the cases after it.
TEST(ExtendCurves, RefusalsLeaveBothIntervals)
{
    const ZoGeTol tol;
    struct Case {
        const char* name;
        ZoGeEntity3d* first;
        ZoGeEntity3d* second;
        double param1;
        double param2;
    };
    ZoGeLineSeg3d a(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0));
    ZoGeLineSeg3d parallel(ZoGePoint3d(0, 1, 0), ZoGePoint3d(1, 1, 0));
    ZoGeLineSeg3d b(ZoGePoint3d(2, 1, 0), ZoGePoint3d(2, 2, 0));
    // y = 1 from the left touches the unit circle's arc [pi/4, 3 pi/4] at its top.
    ZoGeLineSeg3d toTop(ZoGePoint3d(-3, 1, 0), ZoGePoint3d(-2, 1, 0));
    ZoGeCircArc3d arc(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 1.0,
                      kPi / 4, 3 * kPi / 4);
    // Segments a and b meet at t1 = 2 and t2 = -1: 2 is not beyond 3, and -1 is not before -2. The
    // tangency, at t1 = 3 and t2 = pi/2, satisfies both parameter conditions, so it is refused for
    // being a touch and not for its position.
    const Case cases[] = {
        {"parallel", &a, &parallel, 0.5, 0.5},
        {"meeting point not beyond param1", &a, &b, 3.0, 0.5},
        {"meeting point not before param2", &a, &b, 0.5, -2.0},
        {"lone tangency", &toTop, &arc, 0.5, 3 * kPi / 4},
    };
    for (const Case& c : cases) {
        ZoGeImpCurve3d& first = imp(*c.first);
        ZoGeImpCurve3d& second = imp(*c.second);
        const ZoGeImpInterval r1 = bounds(first);
        const ZoGeImpInterval r2 = bounds(second);
        EXPECT_EQ(first.extendCurves(second, c.param1, c.param2, ZoGeVector3d::kZAxis, tol), 0)
            << c.name;
        EXPECT_TRUE(bounds(first) == r1) << c.name;
        EXPECT_TRUE(bounds(second) == r2) << c.name;
    }
}

TEST(ExtendCurves, NearestOfTwoCandidates)
{
    const ZoGeTol tol;
    // The segment along the x axis, freed beyond its end, meets the arc [pi/2, 3 pi/2],
    // freed to the full turn [-pi/2, 3 pi/2] up to its end, at (-1, 0) (t1 = 2, t2 = pi)
    // and at (1, 0) (t1 = 4, t2 = 0). Distances 1.5 + pi/2 and 3.5 + 3 pi/2: the first wins.
    ZoGeLineSeg3d seg(ZoGePoint3d(-3, 0, 0), ZoGePoint3d(-2, 0, 0));
    ZoGeCircArc3d arc(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 1.0,
                      kPi / 2, 3 * kPi / 2);
    // The totals compared are about 3.07 and 8.21.
    ASSERT_EQ(imp(seg).extendCurves(imp(arc), 0.5, 3 * kPi / 2, ZoGeVector3d::kZAxis, tol), 1);
    expectRange(imp(seg), 0.0, 2.0);
    // The arc gets shorter here: its start moves from pi/2 to pi. The meeting point becomes the
    // new end even when it lies inside the old range.
    expectRange(imp(arc), kPi, 3 * kPi / 2);
}

TEST(ExtendCurves, AllocationFaultsChangeNothing)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeTol tol;
        // Built anew in each run, because a successful extension changes both segments.
        ZoGeLineSeg3d a(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0));
        ZoGeLineSeg3d b(ZoGePoint3d(2, 1, 0), ZoGePoint3d(2, 2, 0));
        // Neither 0 nor 1, so a call left by an exception cannot pass for an answer.
        int answer = -1;
        run.armed([&] { answer = imp(a).extendCurves(imp(b), 0.5, 0.5, ZoGeVector3d::kZAxis, tol); });
        // The extension is all or nothing: both ranges are new or both are the old ones, never one
        // of each.
        if (answer == 1) {
            expectRange(imp(a), 0.0, 2.0);
            expectRange(imp(b), -1.0, 1.0);
        } else {
            // In a throwing run the assignment may not have happened, so a 0 is demanded only
            // where the hook does not throw.
            if (!run.throws()) {
                EXPECT_EQ(answer, 0);
            }
            expectRange(imp(a), 0.0, 1.0);
            expectRange(imp(b), 0.0, 1.0);
        }
    });
}

} // namespace
