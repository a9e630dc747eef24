// The spline base, through its simplest concrete class, the polyline.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "tests/support/event_log.h"
#include "tests/support/geom_expect.h"
#include "tests/support/slot_index.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::expectVec;
using zogetest::ellPolylinePoints;
using zogetest::points3;

#ifdef ZOGE_TEST_HAS_SLOT_INDEX
// The using-declaration republishes setKnots so that the table below can take its address. The
// struct is not instantiated.
struct SplineSlots : ZoGeImpSplineEnt3d {
    using ZoGeImpSplineEnt3d::setKnots;
};

// Pins the position of each spline operation in the virtual table. Inserting, removing or
// reordering virtual functions shifts the indices, and callers built against the old layout would
// then reach the wrong function.
TEST(SplineBase, SplineSlotsFollowTheCurveInterface)
{
    typedef ZoGeImpSplineEnt3d S;
    using zogetest::slotIndex;
    struct Row {
        long index;
        const char* name;
    };
    // The curve interface ends at 69; the spline operations take 70 to 83.
    const Row rows[] = {
        {slotIndex(&S::setNaturalInterval), "setNaturalInterval"},
        {slotIndex(&S::degree), "degree"},
        {slotIndex(&S::order), "order"},
        {slotIndex(&S::continuityAtKnot), "continuityAtKnot"},
        {slotIndex(&S::startParam), "startParam"},
        {slotIndex(&S::endParam), "endParam"},
        {slotIndex(&S::startPoint), "startPoint"},
        {slotIndex(&S::endPoint), "endPoint"},
        {slotIndex(&S::startDomain), "startDomain"},
        {slotIndex(&S::endDomain), "endDomain"},
        {slotIndex(&S::hasFitData), "hasFitData"},
        {slotIndex(&S::controlPointAt), "controlPointAt"},
        {slotIndex(&S::setControlPointAt), "setControlPointAt"},
        {slotIndex(&SplineSlots::setKnots), "setKnots"},
    };
    long expected = 70;
    for (const Row& r : rows)
        EXPECT_EQ(r.index, expected++) << r.name;
    // Starting at 70, the 14 rows leave the counter at 84, which catches a row lost from the
    // table.
    EXPECT_EQ(expected, 84);
    // Overrides keep the curve's places.
    EXPECT_EQ(slotIndex(static_cast<int (S::*)(double&, int) const>(&S::isPeriodic)), 48);
    // An override takes over the slot of the function it replaces, so degree is at 71 in the
    // derived class too.
    EXPECT_EQ(slotIndex(&ZoGeImpPolyline3d::degree), 71);
}
#endif

// The codes are written as plain numbers, so renumbering the enumeration fails here. A polyline
// answers to its own code 40 and to the more general ones in the list, but not to kAugPolyline3d
// or to the 2d spline.
TEST(SplineBase, TypeCodesAndKinds)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    EXPECT_EQ(p.entityType(), 40);
    EXPECT_EQ(p.type(0), ZoGe::kPolyline3d);
    const int kinds[] = {40, 39, 15, 1, 67};
    for (int id : kinds)
        EXPECT_EQ(p.isKindOf(static_cast<ZoGe::EntityId>(id), 0), 1) << id;
    EXPECT_EQ(p.isKindOf(ZoGe::kAugPolyline3d, 0), 0);
    EXPECT_EQ(p.isKindOf(ZoGe::kSplineEnt2d, 1), 0);
}

// setInterval compares the new range with the knot domain. If they agree within the interval's
// tolerance, periodicity stays; a real sub-range such as [1, 5] ends it. In the log, M is a
// modification and S an interval change; the second argument turns on only the S.
TEST(SplineBase, IntervalOfTheWholeDomainKeepsPeriodicity)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 1);
    double period = 0.0;
    ASSERT_EQ(p.isPeriodic(period, 0), 1);
    EXPECT_EQ(period, 7.0);

    zogetest::EventLog log(p);
    // Within the interval's own tolerance of [0, 7]: still periodic, one interval event.
    p.setInterval(ZoGeImpInterval(5e-13, 7.0 - 5e-13, 1e-12), 1);
    EXPECT_EQ(p.isPeriodic(period, 0), 1);
    EXPECT_EQ(log.events, "S");

    log.events.clear();
    p.setInterval(ZoGeImpInterval(1.0, 5.0, 1e-12), 1);
    EXPECT_EQ(p.isPeriodic(period, 0), 0);
    EXPECT_EQ(log.events, "MS"); // modified before the interval is set
    // Without notification only the loss of periodicity is told.
    ZoGeImpPolyline3d q(ellPolylinePoints(), 1);
    zogetest::EventLog quiet(q);
    q.setInterval(ZoGeImpInterval(1.0, 5.0, 1e-12), 0);
    EXPECT_EQ(quiet.events, "M");
}

// The upper bound is 1e-13 past the last knot, within the interval's tolerance of 1e-12, so the
// curve still counts as periodic. The period is compared with a margin because it carries that
// small excess.
TEST(SplineBase, PeriodIsTheWidthOfTheCurrentInterval)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 1);
    // Set directly as the whole domain shifted within tolerance keeps it periodic; the
    // period follows the stored interval.
    p.setInterval(ZoGeImpInterval(0.0, 7.0 + 1e-13, 1e-12), 1);
    double period = 0.0;
    ASSERT_EQ(p.isPeriodic(period, 0), 1);
    EXPECT_NEAR(period, 7.0, 1e-12);
}

// Each flag replaces one bound of the current interval with the end of the knot range: the first
// the lower, the second the upper. With [1, 5] set on knots 0 to 7, flags 0 and 1 therefore give
// the mixed range [1, 7].
TEST(SplineBase, GetIntervalWithFlagsGivesTheDomain)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    p.setInterval(ZoGeImpInterval(1.0, 5.0, 1e-12), 1);
    ZoGeImpInterval range;
    p.getInterval(range, 1, 1);
    EXPECT_EQ(range.lowerBound(), 0.0);
    EXPECT_EQ(range.upperBound(), 7.0);
    EXPECT_EQ(range.isBounded(), 1);
    p.getInterval(range, 0, 0);
    EXPECT_EQ(range.lowerBound(), 1.0);
    EXPECT_EQ(range.upperBound(), 5.0);
    p.getInterval(range, 0, 1);
    EXPECT_EQ(range.lowerBound(), 1.0);
    EXPECT_EQ(range.upperBound(), 7.0);
    // Without knots there is no domain to read: [0, 0].
    ZoGeImpPolyline3d empty;
    empty.getInterval(range, 1, 1);
    EXPECT_EQ(range.lowerBound(), 0.0);
    EXPECT_EQ(range.upperBound(), 0.0);
    // With no arguments the interval is taken from the knots. Here there are none, and the call
    // has to get through without reading one.
    empty.setInterval();

    ZoGePoint3d s;
    ZoGePoint3d e;
    // The points from this overload are not those at the interval's bounds. Evaluating at 1 and 5
    // would give (1, 0, 0) and (3, 2, 0), whereas startParam and endParam do follow the interval.
    p.getInterval(range, s, e);
    expectPoint(s, 0, 0, 0); // a polyline's start and end are its first and last points
    expectPoint(e, 3, 4, 0);
    EXPECT_EQ(p.startParam(), 1.0);
    EXPECT_EQ(p.endParam(), 5.0);
}

// Closedness compares the end points within the given tolerance. Moving the fourth point 0.01 off
// the first opens the ring under the default tolerance, while 0.1 still accepts it.
TEST(SplineBase, Closedness)
{
    ZoGeImpPolyline3d open(ellPolylinePoints(), 0);
    EXPECT_EQ(open.isClosed(ZoGeContext::gTol), 0);
    ZoArray<ZoGePoint3d> ring = ellPolylinePoints();
    ring.append(ZoGePoint3d(0, 0, 0));
    ZoGeImpPolyline3d closed(ring, 0);
    EXPECT_EQ(closed.isClosed(ZoGeContext::gTol), 1);
    ring[3] = ZoGePoint3d(0, 0, 0.01);
    ZoGeImpPolyline3d nearly(ring, 0);
    EXPECT_EQ(nearly.isClosed(ZoGeContext::gTol), 0);
    EXPECT_EQ(nearly.isClosed(zogetest::pointTol(0.1)), 1);
}

// Reversal maps each parameter u to 0 + 7 - u. Knots 0, 3, 7 become 0, 4, 7, and the interval [0,
// 5] becomes [2, 7]. If the interval were left at [0, 5], it would cover a different stretch of
// the curve.
TEST(SplineBase, ReversalMirrorsTheInterval)
{
    // On [0, 5] the polyline runs from (0,0,0) to (3,2,0); reversed it must run back.
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    p.setInterval(ZoGeImpInterval(0.0, 5.0, 1e-12), 1);
    zogetest::EventLog log(p);
    p.reverseParam();
    EXPECT_EQ(log.events, "M");
    EXPECT_EQ(p.knotAt(0), 0.0);
    EXPECT_EQ(p.knotAt(1), 4.0);
    EXPECT_EQ(p.knotAt(2), 7.0);
    expectPoint(p.controlPointAt(0), 3, 4, 0);
    ZoGeImpInterval range;
    p.getInterval(range, 0, 0);
    EXPECT_EQ(range.lowerBound(), 2.0);
    EXPECT_EQ(range.upperBound(), 7.0);
    EXPECT_EQ(range.isBounded(), 1);
    // The new lower bound 2 was 5 before the reversal, so it must land on (3, 2, 0), where the
    // stretch used to end.
    expectPoint(p.evalPoint(range.lowerBound()), 3, 2, 0);
    expectPoint(p.evalPoint(range.upperBound()), 0, 0, 0);

    // A half-bounded interval turns its open side round.
    ZoGeImpPolyline3d h(ellPolylinePoints(), 0);
    // The first argument is the integer 1, which selects the half-bounded constructor: bounded
    // below at 5 and open above. Writing 1.0 would build the closed range [1, 5] instead.
    // Reversed, the bound moves to 7 - 5 = 2 and becomes the upper one.
    h.setInterval(ZoGeImpInterval(1, 5.0, 1e-12), 0);
    h.reverseParam();
    h.getInterval(range, 0, 0);
    EXPECT_EQ(range.isBoundedBelow(), 0);
    EXPECT_EQ(range.isBoundedAbove(), 1);
    EXPECT_EQ(range.upperBound(), 2.0);
}

// Knots closer together than the tolerance count as one. The two near 3 are 1e-7 apart: under the
// default tolerance they are separate, multiplicity 1 and answer -1; under 1e-6 they merge,
// multiplicity 2 and answer -2. The vector's own tolerance must still be 1e-9 afterwards, or later
// knot queries would inherit the caller's.
TEST(SplineBase, ContinuityAtKnotUsesTheToleranceForTheCallOnly)
{
    ZoGeKnotVector knots;
    knots.append(0.0);
    knots.append(3.0);
    knots.append(3.0 + 1e-7);
    knots.append(4.0);
    ZoGeImpPolyline3d p(knots, points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(3, 0, 0),
                                        ZoGePoint3d(3, 1e-7, 0), ZoGePoint3d(3, 1, 0)}));
    // Order 1: -multiplicity.
    EXPECT_EQ(p.continuityAtKnot(1, ZoGeContext::gTol), -1);
    EXPECT_EQ(p.continuityAtKnot(1, zogetest::pointTol(1e-6)), -2);
    EXPECT_EQ(p.knots().tolerance(), 1e-9);
}

// The line (9, 9, 9) is a marker that shows whether a call wrote its output. A remembered "not
// linear" leaves it alone, while a remembered "linear" still has to fill it, because the caller
// goes on to use the line.
TEST(SplineBase, LinearityIsCachedUntilAPointMoves)
{
    ZoGeImpPolyline3d p(points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 1, 0)}), 0);
    ZoGeImpLinearEnt3d line;
    EXPECT_EQ(p.isLinear(line, ZoGeContext::gTol), 0);
    // The cached answer does not fit again: the line stays as the caller set it.
    line.set(ZoGePoint3d(9, 9, 9), ZoGeVector3d(0, 0, 1), 0, 0);
    EXPECT_EQ(p.isLinear(line, ZoGeContext::gTol), 0);
    expectPoint(line.pointOnLine(), 9, 9, 9, 0.0);

    // Moving the last point onto the x axis makes the three collinear. The edit has to discard the
    // remembered answer, or the next call would still say 0.
    p.setControlPointAt(2, ZoGePoint3d(2, 0, 0));
    EXPECT_EQ(p.isLinear(line, ZoGeContext::gTol), 1);
    expectPoint(line.pointOnLine(), 1, 0, 0);
    // A known true answer still fills the line.
    line.set(ZoGePoint3d(9, 9, 9), ZoGeVector3d(0, 0, 1), 0, 0);
    EXPECT_EQ(p.isLinear(line, ZoGeContext::gTol), 1);
    expectPoint(line.pointOnLine(), 1, 0, 0);
}

// The fourth point is 1 above the plane of the other three, so no plane fits. The first call runs
// the fit; the second answers from memory and leaves the caller's plane with its normal (0, 0, 1).
TEST(SplineBase, PlanarityIsCachedUntilAPointMoves)
{
    ZoGeImpPolyline3d p(points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), ZoGePoint3d(1, 1, 0),
                                 ZoGePoint3d(0, 1, 1)}), 0);
    ZoGeImpPlanarEnt plane;
    EXPECT_EQ(p.isPlanar(plane, ZoGeContext::gTol), 0);
    plane.set(ZoGePoint3d(0, 0, 5), ZoGeVector3d(0, 0, 1));
    EXPECT_EQ(p.isPlanar(plane, ZoGeContext::gTol), 0);
    expectVec(plane.normal(), 0, 0, 1, 0.0);
    // Forgets the remembered answers without moving a point, so the next isPlanar on p has to
    // compute again.
    p.resetLinFlags();
    ZoGeImpPolyline3d flat(ellPolylinePoints(), 0);
    EXPECT_EQ(flat.isPlanar(plane, ZoGeContext::gTol), 1);
    // A fitted normal may point either way, so only its magnitude along z is compared.
    EXPECT_NEAR(std::fabs(plane.normal().z), 1.0, 1e-12);
    // Reset: the fit runs again (and writes the plane it found).
    plane.set(ZoGePoint3d(0, 0, 5), ZoGeVector3d(1, 0, 0));
    EXPECT_EQ(p.isPlanar(plane, ZoGeContext::gTol), 0);
    // The answer is still 0, but the marker normal (1, 0, 0) has been overwritten. That is how a
    // fresh fit is told from a remembered answer here.
    EXPECT_LT(std::fabs(plane.normal().x), 1.0);
}

// Stores its points multiplied by a weight, as rational splines do, and answers the
// Cartesian points from controlPointAt.
class WeightedPolyline : public ZoGeImpPolyline3d {
public:
    // The weights go by point index and are not checked against the number of points, so there
    // must be one for each stored point, and none may be zero because controlPointAt divides by
    // it.
    WeightedPolyline(const ZoArray<ZoGePoint3d>& stored, std::vector<double> weights)
        : ZoGeImpPolyline3d(stored, 0), mWeights(weights) {}
    ZoGePoint3d controlPointAt(int i) const override
    {
        // For the middle point, the stored (0.5, 1, 0) divided by 0.5 gives (1, 2, 0).
        return ZoGeImpPolyline3d::controlPointAt(i) / mWeights[i];
    }

private:
    std::vector<double> mWeights;
};

// The shape tests have to go through the virtual controlPointAt. Read directly, the stored points
// are collinear, and isLinear would wrongly answer 1.
TEST(SplineBase, ShapeTestsReadTheCurvesOwnControlPoints)
{
    // (0,1,0), (1,2,0), (2,1,0) with weights 1, 0.5, 1: the stored points lie on y = 1, the
    // curve's control points do not.
    WeightedPolyline w(points3({ZoGePoint3d(0, 1, 0), ZoGePoint3d(0.5, 1, 0), ZoGePoint3d(2, 1, 0)}),
                       {1.0, 0.5, 1.0});
    ZoGeImpLinearEnt3d line;
    EXPECT_EQ(w.isLinear(line, ZoGeContext::gTol), 0);
    ZoGeImpPlanarEnt plane;
    EXPECT_EQ(w.isPlanar(plane, ZoGeContext::gTol), 1);
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(1, 2, 0)), 0.0, 1e-12);
}

// There are two forms of the check: one returns a new entity that the caller deletes, the other
// only its type code. Both have to agree on what the curve collapses to. For a healthy curve the
// entity pointer is null.
TEST(SplineBase, Degeneracy)
{
    ZoGe::EntityId id = ZoGe::kEntity3d;
    ZoGeImpEntity3d* e = nullptr;

    ZoGeImpPolyline3d ok(ellPolylinePoints(), 0);
    EXPECT_EQ(ok.isDegenerate(e, ZoGeContext::gTol), 0);
    EXPECT_EQ(e, nullptr);

    // An interval far narrower than the knots, with equal end points: a point.
    ZoGeImpPolyline3d narrow(ellPolylinePoints(), 0);
    // The interval [2, 2] has no width, so the curve shrinks to its point at parameter 2, which is
    // (2, 0, 0) on the first side.
    narrow.setInterval(ZoGeImpInterval(2.0, 2.0, 1e-12), 0);
    ASSERT_EQ(narrow.isDegenerate(e, ZoGeContext::gTol), 1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->entityType(), ZoGe::kPosition3d);
    expectPoint(static_cast<ZoGeImpPosition3d*>(e)->point(), 2, 0, 0);
    delete e;
    EXPECT_EQ(narrow.isDegenerate(id, ZoGeContext::gTol), 1);
    EXPECT_EQ(id, ZoGe::kPosition3d);

    // A vanishing derivative at a knot, or nothing to evaluate: a copy of the spline.
    ZoGeImpPolyline3d still(points3({ZoGePoint3d(1, 1, 1), ZoGePoint3d(1, 1, 1)}), 0);
    ZoGeImpPolyline3d empty;
    // Two equal points give a zero chord and no direction, and an empty curve has no points at
    // all. Neither is reduced to a position: the entity returned is an equal polyline.
    for (const ZoGeImpPolyline3d* p : {&still, &empty}) {
        ASSERT_EQ(p->isDegenerate(e, ZoGeContext::gTol), 1);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type(1), ZoGe::kPolyline3d);
        EXPECT_EQ(e->isEqualTo(*p, ZoGeContext::gTol), 1);
        delete e;
        EXPECT_EQ(p->isDegenerate(id, ZoGeContext::gTol), 1);
        EXPECT_EQ(id, ZoGe::kPolyline3d);
    }
}

// Transforms are logged as T and other edits as M, one event per call. The last point goes from
// (3, 4, 0) to (4, 6, 3) and then, doubled about the origin, to (8, 12, 6). The knot edit and the
// two periodicity changes add the three M.
TEST(SplineBase, TransformsMoveTheControlPointsAndTellDependents)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    zogetest::EventLog log(p);
    p.translateBy(ZoGeVector3d(1, 2, 3));
    expectPoint(p.controlPointAt(2), 4, 6, 3);
    p.transformBy(ZoGeMatrix3d::scaling(2.0, ZoGePoint3d::kOrigin));
    expectPoint(p.controlPointAt(2), 8, 12, 6);
    EXPECT_EQ(log.events, "TT");
    p.setKnotAt(1, 2.5);
    p.makePeriodic();
    double period = 0;
    EXPECT_EQ(p.isPeriodic(period, 0), 1);
    p.makeNonPeriodic();
    EXPECT_EQ(p.isPeriodic(period, 0), 0);
    EXPECT_EQ(log.events, "TTMMM");
}

// Whether the interval follows a moved end knot depends on whether it covered all knots before the
// edit. [0, 7] grows to [0, 9], but [1, 5] stays put when the last knot moves to 8.
TEST(SplineBase, KnotEditKeepsAnIntervalOverAllKnots)
{
    ZoGeImpPolyline3d p(ellPolylinePoints(), 0);
    p.setKnotAt(2, 9.0);
    ZoGeImpInterval range;
    p.getInterval(range, 0, 0);
    EXPECT_EQ(range.upperBound(), 9.0);
    // A sub-range stays what it was.
    p.setInterval(ZoGeImpInterval(1.0, 5.0, 1e-12), 0);
    p.setKnotAt(2, 8.0);
    p.getInterval(range, 0, 0);
    EXPECT_EQ(range.upperBound(), 5.0);
}

// The output array starts with three points, so an empty input has to clear it rather than leave
// the old contents. Lifted points and vectors get z = 0.
TEST(SplineBase, ConvertersLiftToTheXYPlane)
{
    ZoArray<ZoGePoint2d> none;
    ZoArray<ZoGePoint3d> out = ellPolylinePoints();
    ZoGeImpSplineEnt3d::convertPntArr(none, out);
    EXPECT_EQ(out.logicalLength(), 0);
    ZoArray<ZoGePoint2d> one;
    one.append(ZoGePoint2d(1, 2));
    ZoGeImpSplineEnt3d::convertPntArr(one, out);
    ASSERT_EQ(out.logicalLength(), 1);
    expectPoint(out[0], 1, 2, 0, 0.0);
    ZoArray<ZoGeVector2d> v;
    v.append(ZoGeVector2d(3, -4));
    ZoArray<ZoGeVector3d> w;
    ZoGeImpSplineEnt3d::convertVecArr(v, w);
    ASSERT_EQ(w.logicalLength(), 1);
    expectVec(w[0], 3, -4, 0, 0.0);
}

// At degree 1 the samples are the two ends of the range plus the distinct knots strictly between
// them. The knots here are 0, 3, 3, 7: the range 0 to 5 gives 0, 3, 5, while 4 to 6 has no knot
// inside and gives just its ends. For 1 to 3 the end falls on a knot and is still listed once.
TEST(SplineBase, DegreeOneSamplingRunsFromFromToTo)
{
    // A repeated vertex gives one sample, at the knot of the first of the two.
    ZoGeImpPolyline3d p(points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(3, 0, 0), ZoGePoint3d(3, 0, 0),
                                 ZoGePoint3d(3, 4, 0)}), 0);
    struct Case {
        double from;
        double to;
        std::vector<double> params;
        std::vector<ZoGePoint3d> points;
    };
    const Case cases[] = {
        {0, 7, {0, 3, 7}, {ZoGePoint3d(0, 0, 0), ZoGePoint3d(3, 0, 0), ZoGePoint3d(3, 4, 0)}},
        {0, 5, {0, 3, 5}, {ZoGePoint3d(0, 0, 0), ZoGePoint3d(3, 0, 0), ZoGePoint3d(3, 2, 0)}},
        {1, 3, {1, 3}, {ZoGePoint3d(1, 0, 0), ZoGePoint3d(3, 0, 0)}},
        {4, 6, {4, 6}, {ZoGePoint3d(3, 1, 0), ZoGePoint3d(3, 3, 0)}},
    };
    for (const Case& c : cases) {
        ZoGeImpPointOnCurve3d poc;
        ZoArray<ZoGePoint3d> points;
        ZoArray<double> params;
        ZoArray<ZoGeVector3d> d1;
        ZoArray<ZoGeVector3d> d2;
        p.getSamplePoints(c.from, c.to, 0.0, poc, points, params, &d1, &d2);
        // The sizes are settled first because the loop indexes all the arrays together; the
        // optional derivative arrays must have one entry per sample.
        ASSERT_EQ(points.logicalLength(), static_cast<int>(c.points.size())) << c.from << " " << c.to;
        ASSERT_EQ(params.logicalLength(), points.logicalLength());
        ASSERT_EQ(d1.logicalLength(), points.logicalLength());
        ASSERT_EQ(d2.logicalLength(), points.logicalLength());
        for (int i = 0; i < points.logicalLength(); ++i) {
            EXPECT_EQ(params[i], c.params[i]);
            expectPoint(points[i], c.points[i].x, c.points[i].y, c.points[i].z);
            // Unit speed along the chord-length parameter, no curvature.
            EXPECT_NEAR(d1[i].length(), 1.0, 1e-12);
            expectVec(d2[i], 0, 0, 0, 0.0);
        }
        // The point on the curve came in without a curve, and the call leaves it attached to p.
        EXPECT_EQ(poc.curve(), &p);
    }
}

} // namespace
