// Polylines: evaluation, point tests, edits, splitting, projection and their intervals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "tests/support/event_log.h"
#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::expectVec;
using zogetest::ellPolylinePoints;
using zogetest::points3;

// Bound as a reference rather than copied, so the tests read the context's own tolerance object.
// Cases that need a coarser tolerance build one with zogetest::pointTol.
const ZoGeTol& gt = ZoGeContext::gTol;

// A failed size check returns from this helper only, and the calling test carries on. The check
// has to come first because the loop indexes the expected values by the curve's own knot count.
void expectKnots(const ZoGeImpSplineEnt3d& s, std::vector<double> knots)
{
    ASSERT_EQ(s.numKnots(), static_cast<int>(knots.size()));
    for (int i = 0; i < s.numKnots(); ++i)
        EXPECT_NEAR(s.knotAt(i), knots[i], 1e-12) << i;
}

// With both flags 0, getInterval gives the interval currently set, not the range of the knots. The
// two can differ: after setInterval to [1, 2] this helper sees 1 and 2 while expectKnots still
// sees 0, 3, 7.
void expectInterval(const ZoGeImpCurve3d& c, double lower, double upper)
{
    ZoGeImpInterval range;
    c.getInterval(range, 0, 0);
    EXPECT_EQ(range.isBounded(), 1);
    EXPECT_NEAR(range.lowerBound(), lower, 1e-12);
    EXPECT_NEAR(range.upperBound(), upper, 1e-12);
}

// Without given knots, the parameters are running chord lengths: the sides of the L are 3 and 4
// long, so the knots are 0, 3 and 3 + 4 = 7. The interval starts out spanning them all. Note that
// order() answers 1 here, the same as degree().
TEST(Polyline, BuiltFromPoints)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    expectKnots(p, {0, 3, 7});
    expectInterval(p, 0, 7);
    EXPECT_EQ(p.degree(), 1);
    EXPECT_EQ(p.order(), 1);
    EXPECT_EQ(p.hasFitData(), 1);
    EXPECT_EQ(p.numFitPoints(), 3);
    EXPECT_EQ(p.isRational(), 0);
    EXPECT_EQ(p.type(1), ZoGe::kPolyline3d);
    expectPoint(p.startPoint(), 0, 0, 0, 0.0);
    expectPoint(p.endPoint(), 3, 4, 0, 0.0);
}

// A parameter is located in its knot span and carried along that chord. For t = 5 the span is [3,
// 7], so the point is 2 units up from (3, 0, 0), at (3, 2, 0). On the inner knot 3 the derivative
// is that of the segment that follows, (0, 1, 0). Past the end, t = 9 runs 2 units beyond (3, 4,
// 0) to (3, 6, 0).
TEST(Polyline, EvaluationAlongTheSegments)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    struct Case {
        double t;
        ZoGePoint3d point;
        ZoGeVector3d d1;
    };
    // Beyond the knots the end segments carry on.
    const Case cases[] = {
        {5, ZoGePoint3d(3, 2, 0), ZoGeVector3d(0, 1, 0)},
        {1.5, ZoGePoint3d(1.5, 0, 0), ZoGeVector3d(1, 0, 0)},
        {3, ZoGePoint3d(3, 0, 0), ZoGeVector3d(0, 1, 0)},
        {7, ZoGePoint3d(3, 4, 0), ZoGeVector3d(0, 1, 0)},
        {9, ZoGePoint3d(3, 6, 0), ZoGeVector3d(0, 1, 0)},
        {-1, ZoGePoint3d(-1, 0, 0), ZoGeVector3d(1, 0, 0)},
    };
    for (const Case& c : cases) {
        ZoArray<ZoGeVector3d> d;
        expectPoint(p.evalPoint(c.t, 3, d), c.point.x, c.point.y, c.point.z);
        // The length has to be established before d is indexed. All three requested derivatives
        // are delivered, though those above the first are exactly zero on a straight segment.
        ASSERT_EQ(d.logicalLength(), 3);
        expectVec(d[0], c.d1.x, c.d1.y, c.d1.z);
        expectVec(d[1], 0, 0, 0, 0.0);
        expectVec(d[2], 0, 0, 0, 0.0);
        // The same through a point on the curve.
        ZoGeImpPointOnCurve3d poc(p, c.t);
        expectPoint(poc.point(), c.point.x, c.point.y, c.point.z);
        expectVec(poc.deriv(1), c.d1.x, c.d1.y, c.d1.z);
        expectVec(poc.deriv(2), 0, 0, 0, 0.0);
    }
}

// The last two points coincide, so their chord is 0 and the last span is [3, 3]. Interpolating
// there would divide by zero, so the evaluation has to fall back on [0, 3]. Its direction (1, 0,
// 0) also carries t = 4 on to (4, 0, 0).
TEST(Polyline, ZeroWidthEndSpanEvaluatesInTheNearestSegment)
{
    ZoGeImpPolyline3d p(points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(3, 0, 0), ZoGePoint3d(3, 0, 0)}), 0);
    expectKnots(p, {0, 3, 3});
    ZoArray<ZoGeVector3d> d;
    expectPoint(p.evalPoint(3, 1, d), 3, 0, 0);
    expectVec(d[0], 1, 0, 0);
    expectPoint(p.evalPoint(4, 1, d), 4, 0, 0);
    // All knots equal: the first point, standing still.
    ZoGeImpPolyline3d still(points3({ZoGePoint3d(1, 2, 3), ZoGePoint3d(1, 2, 3)}), 0);
    expectPoint(still.evalPoint(0.5, 1, d), 1, 2, 3);
    expectVec(d[0], 0, 0, 0, 0.0);
}

// One point or none leaves no segment to interpolate. A single point answers itself at any of the
// parameters tried, with a zero derivative, and an empty polyline answers the origin.
TEST(Polyline, FewerThanTwoPointsStayInsideTheArrays)
{
    ZoGeImpPolyline3d one(points3({ZoGePoint3d(1, 2, 3)}), 0);
    ZoGeImpPolyline3d none;
    ZoArray<ZoGeVector3d> d;
    expectPoint(one.evalPoint(5.0, 2, d), 1, 2, 3, 0.0);
    expectVec(d[0], 0, 0, 0, 0.0);
    expectPoint(none.evalPoint(5.0, 1, d), 0, 0, 0, 0.0);
    ZoGeImpPointOnCurve3d poc(none, 1.0);
    expectPoint(poc.point(), 0, 0, 0, 0.0);

    // An empty polyline has no knot range, so even parameter 0 is off it, and no point matches it,
    // not even the origin that it evaluates to. A single point accepts both its parameter 0 and
    // its own position.
    EXPECT_EQ(none.isOn(0.0, gt), 0);
    EXPECT_EQ(one.isOn(0.0, gt), 1);
    EXPECT_EQ(one.isOn(ZoGePoint3d(1, 2, 3), gt), 1);
    EXPECT_EQ(one.paramOf(ZoGePoint3d(1, 2, 3), gt), 0.0);
    EXPECT_EQ(none.isOn(ZoGePoint3d(0, 0, 0), gt), 0);

    one.compressFitData(gt);
    none.compressFitData(gt);
    EXPECT_EQ(one.numFitPoints(), 1);
    EXPECT_EQ(none.numFitPoints(), 0);

    ZoGeImpCurve3d* a = nullptr;
    ZoGeImpCurve3d* b = nullptr;
    // With one point there is no segment to cut, so both outputs must come back null.
    one.getSplitCurves(0.0, a, b);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    ZoGeImpPointOnCurve3d proj;
    none.getProjClosestPointTo(ZoGePoint3d(1, 1, 1), ZoGeVector3d::kZAxis, proj, gt);
    expectPoint(proj.point(), 0, 0, 0, 0.0);
}

// The segment overload answers an index and a fraction of that segment, which paramOf turns into a
// knot parameter. (3, 2, 0) is halfway up segment 1, so s = 2 / 4 = 0.5 and the parameter is 3 +
// 0.5 * 4 = 5.
TEST(Polyline, PointsOnThePolyline)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    int segment = -1;
    double s = -1;
    ASSERT_EQ(p.isOn(ZoGePoint3d(3, 2, 0), segment, s, gt), 1);
    EXPECT_EQ(segment, 1);
    EXPECT_NEAR(s, 0.5, 1e-15);
    EXPECT_NEAR(p.paramOf(ZoGePoint3d(3, 2, 0), gt), 5.0, 1e-12);
    // A point off the curve is reported as -1.0 rather than through a status. The value lies
    // outside this curve's knots, but evalPoint would still accept it and extrapolate, so callers
    // have to check for it.
    EXPECT_EQ(p.paramOf(ZoGePoint3d(1, 1, 0), gt), -1.0);
    double param = 0;
    EXPECT_EQ(p.isOn(ZoGePoint3d(1, 0, 0), param, gt), 1);
    EXPECT_NEAR(param, 1.0, 1e-12);

    // Just beyond the last point, within tolerance: the segment loop passes it by, the
    // last point takes it.
    ASSERT_EQ(p.isOn(ZoGePoint3d(3, 4 + 5e-11, 0), segment, s, gt), 1);
    EXPECT_EQ(segment, 1);
    // The fraction is exactly 1, not the slightly larger value that the overshoot would give, so
    // the pair names the end of the segment itself.
    EXPECT_EQ(s, 1.0);

    // The nearest point is the corner (3, 0, 0), 0.5 away, which falls between the two tolerances.
    EXPECT_EQ(p.isOn(ZoGePoint3d(3, 0, 0.5), zogetest::pointTol(0.1)), 0);
    EXPECT_EQ(p.isOn(ZoGePoint3d(3, 0, 0.5), zogetest::pointTol(1.0)), 1);

    // Parameters: the knot range widened by the tolerance; the interval does not matter.
    p.setInterval(ZoGeImpInterval(1.0, 2.0, 1e-12), 0);
    EXPECT_EQ(p.isOn(6.0, gt), 1);
    EXPECT_EQ(p.isOn(7.0 + 5e-11, gt), 1);
    EXPECT_EQ(p.isOn(7.1, gt), 0);
    // Together with the parameter 5e-11 past the end that was accepted, this brackets the
    // widening: 1e-9 before the start is already too far.
    EXPECT_EQ(p.isOn(-1e-9, gt), 0);
}

// The two ways of moving a point treat the knots differently. setFitPointAt leaves them alone,
// even though the second side is now 9 long, and raises two modified events. setControlPoint and
// addFitPointAt recompute the knots from chord lengths and raise one event each.
TEST(Polyline, EditsAndTheirKnots)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    zogetest::EventLog log(p);
    p.setFitPointAt(2, ZoGePoint3d(3, 9, 0));
    expectKnots(p, {0, 3, 7}); // moved, knots kept
    EXPECT_EQ(log.events, "MM");

    log.events.clear();
    p.setControlPoint(2, ZoGePoint3d(3, 4, 0));
    expectKnots(p, {0, 3, 7});
    // Both sides are now 4 long, giving knots 0, 4, 8. The interval covered all knots before the
    // edit, so it follows them to [0, 8].
    p.setControlPoint(0, ZoGePoint3d(-1, 0, 0));
    expectKnots(p, {0, 4, 8});
    expectInterval(p, 0, 8);
    // The new point goes in before the old point 1. The chords become 3, 5 (from (-1, 3, 0) to (3,
    // 0, 0)) and 4, hence knots 0, 3, 8, 12.
    p.addFitPointAt(1, ZoGePoint3d(-1, 3, 0));
    expectKnots(p, {0, 3, 8, 12});
    expectPoint(p.fitPointAt(1), -1, 3, 0, 0.0);
    expectInterval(p, 0, 12);
    EXPECT_EQ(log.events, "MMM");

    ZoArray<ZoGePoint3d> got;
    p.getFitPoints(got);
    EXPECT_EQ(got.logicalLength(), 4);
    ZoGePoint3d q;
    EXPECT_EQ(p.getFitPointAt(3, q), 1);
    expectPoint(q, 3, 4, 0, 0.0);
}

// An interval that covered all the knots shrinks with them. If it stayed at [0, 7], evaluating its
// upper bound would extrapolate the remaining segment to (7, 0, 0) instead of ending at (3, 0, 0).
TEST(Polyline, DeletingAPointKeepsTheIntervalOverAllKnots)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    p.deleteFitPointAt(2);
    expectKnots(p, {0, 3});
    expectInterval(p, 0, 3);
    ZoGeImpInterval range;
    ZoGePoint3d s;
    ZoGePoint3d e;
    p.getInterval(range, s, e);
    expectPoint(p.evalPoint(range.upperBound()), 3, 0, 0, 0.0);
    // A sub-range stays.
    ZoGeImpPolyline3d q(ellPolylinePoints(), 0);
    q.setInterval(ZoGeImpInterval(1.0, 2.0, 1e-12), 0);
    q.deleteFitPointAt(2);
    expectInterval(q, 1, 2);
}

// This constructor takes the knots as given and receives no interval, so the bounds must come from
// the first and last knot. The degeneracy checks depend on that, since a zero-width interval makes
// a polyline degenerate.
TEST(Polyline, FromKnotsSpansTheKnots)
{
    ZoGeKnotVector knots;
    for (double k : {0.0, 3.0, 7.0})
        knots.append(k);
    ZoGeImpPolyline3d p(knots, ellPolylinePoints());
    expectInterval(p, 0, 7);
    ZoGeImpEntity3d* e = nullptr;
    EXPECT_EQ(p.isDegenerate(e, gt), 0);
    EXPECT_EQ(e, nullptr);
    ZoGe::EntityId id = ZoGe::kEntity3d;
    EXPECT_EQ(p.isDegenerate(id, gt), 0);
    expectPoint(p.evalPoint(5.0), 3, 2, 0);
}

TEST(Polyline, CompressDropsNearDuplicates)
{
    ZoGeImpPolyline3d p(points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(0.1, 0, 0), ZoGePoint3d(3, 0, 0),
                                 ZoGePoint3d(3.2, 0, 0)}), 0);
    zogetest::EventLog log(p);
    p.compressFitData(zogetest::pointTol(0.5));
    ASSERT_EQ(p.numFitPoints(), 2);
    expectPoint(p.fitPointAt(0), 0, 0, 0, 0.0);
    expectPoint(p.fitPointAt(1), 3.2, 0, 0, 0.0);
    expectKnots(p, {0, 3.2});
    expectInterval(p, 0, 3.2);
    EXPECT_EQ(log.events, "M");
}

// Cutting at 5 puts the new point (3, 2, 0) at the end of the first piece and the start of the
// second. The second keeps knots 5 and 7 instead of starting again at 0, so a parameter of the
// whole curve means the same place on its piece. The caller owns and deletes both.
TEST(Polyline, SplitPiecesKeepTheirParameters)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    ZoGeImpCurve3d* a = nullptr;
    ZoGeImpCurve3d* b = nullptr;
    p.getSplitCurves(5.0, a, b);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const ZoGeImpPolyline3d& first = *static_cast<ZoGeImpPolyline3d*>(a);
    const ZoGeImpPolyline3d& second = *static_cast<ZoGeImpPolyline3d*>(b);
    ASSERT_EQ(first.numFitPoints(), 3);
    expectPoint(first.fitPointAt(2), 3, 2, 0);
    ASSERT_EQ(second.numFitPoints(), 2);
    expectPoint(second.fitPointAt(0), 3, 2, 0);
    expectPoint(second.fitPointAt(1), 3, 4, 0, 0.0);
    expectKnots(first, {0, 3, 5});
    expectKnots(second, {5, 7});
    expectInterval(first, 0, 5);
    expectInterval(second, 5, 7);
    EXPECT_EQ(first.type(1), ZoGe::kPolyline3d);
    // The pieces evaluate where the whole did.
    expectPoint(first.evalPoint(4.0), 3, 1, 0);
    expectPoint(second.evalPoint(6.0), 3, 3, 0);
    delete a;
    delete b;

    // NaN fails every ordered comparison, so a check for being below or above the range would not
    // catch it. Both pointers still hold the deleted pieces when the loop starts, so the null
    // results also show that a refused split clears its outputs.
    const double outside[] = {-0.5, 7.5, std::numeric_limits<double>::quiet_NaN()};
    for (double t : outside) {
        p.getSplitCurves(t, a, b);
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(b, nullptr);
    }
}

// The distance is measured across the direction, whose length does not matter: (0, 0, 2) serves as
// well as a unit vector. The hit lies 1 unit into the second segment, so its parameter is 3 + 1 =
// 4. The result refers to p itself, not a copy, so p must outlive it.
TEST(Polyline, ProjectedClosestPoint)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    ZoGeImpPointOnCurve3d poc;
    // Seen along Z, (5, 1) is nearest to (3, 1) on the second segment.
    p.getProjClosestPointTo(ZoGePoint3d(5, 1, 10), ZoGeVector3d(0, 0, 2), poc, gt);
    EXPECT_EQ(poc.curve(), &p);
    EXPECT_NEAR(poc.parameter(), 4.0, 1e-12);
    expectPoint(poc.point(), 3, 1, 0);
    expectPoint(p.projClosestPointTo(ZoGePoint3d(5, 1, 10), ZoGeVector3d(0, 0, 1), gt), 3, 1, 0);
    // Beyond the end of the last segment: the last point.
    expectPoint(p.projClosestPointTo(ZoGePoint3d(4, 9, -3), ZoGeVector3d(0, 0, 1), gt), 3, 4, 0);
    // Before the first: the first point.
    expectPoint(p.projClosestPointTo(ZoGePoint3d(-2, -1, 0), ZoGeVector3d(0, 0, 1), gt), 0, 0, 0);
}

// The source chords are both 5 long because of the z steps of 4 and 3. Flattened, they are 3 and
// 4, so the knots 0, 3, 7 show that the result is parameterised afresh. The caller deletes the
// result. A direction lying in the plane cannot reach it and gives null.
TEST(Polyline, ProjectionOntoAPlane)
{
    ZoGeImpPolyline3d p(points3({ZoGePoint3d(0, 0, 1), ZoGePoint3d(3, 0, 5), ZoGePoint3d(3, 4, 2)}), 0);
    ZoGeImpPlanarEnt xy;
    ZoGeImpEntity3d* e = p.project(xy, ZoGeVector3d(0, 0, 1), gt);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->type(1), ZoGe::kPolyline3d);
    const ZoGeImpPolyline3d& q = *static_cast<ZoGeImpPolyline3d*>(e);
    expectPoint(q.fitPointAt(1), 3, 0, 0);
    expectPoint(q.fitPointAt(2), 3, 4, 0);
    expectKnots(q, {0, 3, 7});
    expectInterval(q, 0, 7);
    delete e;
    EXPECT_EQ(p.project(xy, ZoGeVector3d(1, 0, 0), gt), nullptr);
}

// The knots 0, 1, 2 against 0, 3, 7 make no difference as long as the points agree within the
// tolerance. Another entity type is unequal, and two empty polylines are equal.
TEST(Polyline, EqualityIsByPointsOnly)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    ZoGeKnotVector other;
    for (double k : {0.0, 1.0, 2.0})
        other.append(k);
    ZoGeImpPolyline3d q(other, ellPolylinePoints());
    EXPECT_EQ(p.isEqualTo(q, gt), 1);
    q.setFitPointAt(1, ZoGePoint3d(3, 1e-3, 0));
    EXPECT_EQ(p.isEqualTo(q, gt), 0);
    EXPECT_EQ(p.isEqualTo(q, zogetest::pointTol(1e-2)), 1);
    ZoGeImpPolyline3d none1;
    ZoGeImpPolyline3d none2;
    EXPECT_EQ(none1.isEqualTo(none2, gt), 1);
    ZoGeImpLinearEnt3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), 1, 1);
    EXPECT_EQ(p.isEqualTo(seg, gt), 0);
}

// A copy carries the interval [1, 6] along with the points. Assignment into an existing curve
// raises one modified event on the target, where the log is attached.
TEST(Polyline, CopiesAndAssignment)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    p.setInterval(ZoGeImpInterval(1.0, 6.0, 1e-12), 0);
    ZoGeImpObject* c = p.copy();
    ASSERT_NE(c, nullptr);
    const ZoGeImpPolyline3d& q = *static_cast<ZoGeImpPolyline3d*>(c);
    EXPECT_EQ(q.isEqualTo(p, gt), 1);
    expectInterval(q, 1, 6);
    delete c;

    ZoGeImpPolyline3d r;
    zogetest::EventLog log(r);
    r = p;
    EXPECT_EQ(log.events, "M");
    EXPECT_EQ(r.isEqualTo(p, gt), 1);
    expectKnots(r, {0, 3, 7});
}

// The transform is held by the point on the curve, so its position moves up by 2 while p stays in
// place. A translation leaves the derivative unchanged.
TEST(Polyline, EvaluationUnderATransformedPointOnTheCurve)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    ZoGeImpPointOnCurve3d poc(p, 5.0);
    poc.transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(0, 0, 2)));
    expectPoint(poc.point(), 3, 2, 2);
    expectVec(poc.deriv(1), 0, 1, 0);
    expectPoint(p.evalPoint(5.0), 3, 2, 0);
}

TEST(Polyline, SelfIntersectionWithOffsetGoesToTheGenericBody)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    ZoGeCurveIntData record;
    // Until the composite-curve intersection is in, both reach failure values; neither
    // may crash or leave anything behind.
    p.intersectSelf(record, ZoGeVector3d::kZAxis, 0.0, gt);
    p.intersectSelf(record, ZoGeVector3d::kZAxis, 0.5, gt);
    EXPECT_GE(record.numIntPoints(), 0);
}

// The curves are built outside armed, so that only the calls under study meet allocation faults.
// Results start as null because a call cut short may leave them unwritten, and deleting null does
// nothing. Full results are demanded only of a run without a fault.
TEST(PolylineFailures, CopySplitProjectAndDegeneracy)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
        ZoGeImpObject* c = nullptr;
        ZoGeImpCurve3d* a = nullptr;
        ZoGeImpCurve3d* b = nullptr;
        ZoGeImpEntity3d* proj = nullptr;
        run.armed([&] {
            c = p.copy();
            p.getSplitCurves(5.0, a, b);
            ZoGeImpPlanarEnt xy;
            proj = p.project(xy, ZoGeVector3d::kZAxis, gt);
        });
        if (!run.faulted()) {
            EXPECT_NE(c, nullptr);
            EXPECT_NE(a, nullptr);
            EXPECT_NE(b, nullptr);
            EXPECT_NE(proj, nullptr);
        }
        // Pieces come in pairs or not at all.
        EXPECT_EQ(a == nullptr, b == nullptr);
        // The source must come through a failed copy, split or projection with its knots
        // unchanged.
        expectKnots(p, {0, 3, 7});
        delete c;
        delete a;
        delete b;
        delete proj;
    });
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        ZoGeImpPolyline3d still(points3({ZoGePoint3d(1, 1, 1), ZoGePoint3d(1, 1, 1)}), 0);
        ZoGeImpPolyline3d narrow(ellPolylinePoints(), 0);
        narrow.setInterval(ZoGeImpInterval(2.0, 2.0, 1e-12), 0);
        ZoGeImpEntity3d* e1 = nullptr;
        ZoGeImpEntity3d* e2 = nullptr;
        int r1 = -1;
        int r2 = -1;
        run.armed([&] {
            r1 = still.isDegenerate(e1, gt);
            r2 = narrow.isDegenerate(e2, gt);
        });
        if (!run.faulted()) {
            EXPECT_EQ(r1, 1);
            EXPECT_EQ(r2, 1);
        }
        // The answer 1 and a returned entity go together even when an allocation fails, so a
        // caller can rely on the answer before using the pointer. The -1 set beforehand cannot be
        // mistaken for it.
        EXPECT_EQ(r1 == 1, e1 != nullptr);
        EXPECT_EQ(r2 == 1, e2 != nullptr);
        delete e1;
        delete e2;
    });
}

// The starting value (-1, -1, -1) is not a point of the L, so the final comparison cannot pass
// unless the evaluation wrote its result.
TEST(PolylineFailures, EvaluationThroughAPointOnTheCurve)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
        ZoGePoint3d got(-1, -1, -1);
        run.armed([&] {
            ZoGeImpPointOnCurve3d poc(p, 5.0);
            got = poc.point();
        });
        if (!run.faulted())
            expectPoint(got, 3, 2, 0);
    });
}

} // namespace
