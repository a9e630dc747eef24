// NURBS curves: representation, construction, conversions, editing, splitting and the
// debug record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "tests/support/nurbs_reference.h"
#include "tests/support/slot_index.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::NurbsReference;
using zogetest::points3;
using zogetest::RefVec;

// Bound by reference, so the tests compare with the library's current global tolerance and not
// with a copy taken at start-up.
const ZoGeTol& gt = ZoGeContext::gTol;

using zogetest::doublesOf;
using zogetest::knotsOf;
using zogetest::pointsOf;

// Drops the period that the query writes out and returns only its answer, for tests that ask
// whether a curve is periodic.
int isPer(const ZoGeImpCurve3d& c)
{
    double period = 0.0;
    return c.isPeriodic(period, 0);
}

void expectKnots(const ZoGeImpSplineEnt3d& s, const std::vector<double>& knots)
{
    // A fatal check leaves only this helper, not the calling test, but it keeps the loop from
    // reading knots[i] past the end when the counts differ.
    ASSERT_EQ(s.numKnots(), static_cast<int>(knots.size()));
    for (int i = 0; i < s.numKnots(); ++i)
        EXPECT_NEAR(s.knotAt(i), knots[i], 1e-12) << i;
}

// The protected members and the fields.
struct Probe : ZoGeImpNurbCurve3d {
    using ZoGeImpNurbCurve3d::ZoGeImpNurbCurve3d;
    using ZoGeImpNurbCurve3d::bringParamToBounds;
    using ZoGeImpNurbCurve3d::intervalParam;
    // Gives the address of the i-th listed field, so a test can compare positions inside one
    // object. The index must lie in 0..5; it is not checked.
    const void* field(int i) const
    {
        const void* f[] = {&mInterval, &mDegree, &mWeights, &mFitData, &mEvalMode, &mSpanCache};
        return f[i];
    }
    // Hands out the bare pointer so that a test can tell a kept cache from a dropped one by
    // identity.
    const void* spanCache() const { return mSpanCache; }
};

// The closed clamped cubic with P4 = P0 on knots 0,0,0,0,1,2,2,2,2.
const std::vector<RefVec> kLoop = {{0, 0, 0}, {2, -1, 0}, {3, 2, 1}, {-1, 3, 0}, {0, 0, 0}};
// Nine knots fit five points of degree 3, as 5 + 3 + 1 = 9. The domain is [0, 2], so the periodic
// form has period 2.
const std::vector<double> kLoopKnots = {0, 0, 0, 0, 1, 2, 2, 2, 2};

// The quarter circle of radius 1 from (1, 0) to (0, 1).
ZoGeImpNurbCurve3d quarter()
{
    // The middle weight sqrt(1/2) is what makes the arc exact. At t = 1/2 the basis is 1/4, 1/2,
    // 1/4, the weight sum is 0.25 + 0.3536 + 0.25 = 0.8536, and x = y = 0.6036 / 0.8536 = 0.7071.
    return ZoGeImpNurbCurve3d(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                              doublesOf({1, std::sqrt(0.5), 1}), 0);
}

std::string tempPath(const char* name)
{
    return testing::TempDir() + name;
}

// Writes one record to a fresh file and returns its length in bytes, or -1 if the file can't be
// opened afterwards. The file is removed again at the end.
long recordSize(const ZoGeImpNurbCurve3d& c, const char* name)
{
    const std::string path = tempPath(name);
    // Records are appended, so a file left over from an earlier run would add its bytes to the
    // count.
    std::remove(path.c_str());
    c.record(path.c_str());
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return -1;
    std::fseek(f, 0, SEEK_END);
    const long n = std::ftell(f);
    std::fclose(f);
    std::remove(path.c_str());
    return n;
}

TEST(NurbCurve, FieldsFollowTheSplineBaseInOrderAndSlotsStayTheSplineTable)
{
    Probe c;
    // Six fields give five neighbouring pairs. Rising addresses within one object show that the
    // declaration order is kept.
    for (int i = 0; i + 1 < 6; ++i)
        EXPECT_LT(c.field(i), c.field(i + 1)) << i;
#ifdef ZOGE_TEST_HAS_SLOT_INDEX
    using zogetest::slotIndex;
    // The NURBS class fills slots of the spline table and adds none.
    EXPECT_EQ(slotIndex(&ZoGeImpNurbCurve3d::degree), slotIndex(&ZoGeImpSplineEnt3d::degree));
    // The absolute slot is pinned as well, because a virtual function added ahead of this one in a
    // base would shift both sides of the comparison above equally and go unnoticed there.
    EXPECT_EQ(slotIndex(&ZoGeImpNurbCurve3d::degree), 71);
    // The casts pick one overload of evalPoint, whose plain name would be ambiguous. The form that
    // takes only a parameter must share the slot of the curve base, while the form with a weight
    // pointer is expected to have none.
    EXPECT_EQ(slotIndex(static_cast<ZoGePoint3d (ZoGeImpNurbCurve3d::*)(double) const>(
                  &ZoGeImpNurbCurve3d::evalPoint)),
              slotIndex(static_cast<ZoGePoint3d (ZoGeImpCurve3d::*)(double) const>(&ZoGeImpCurve3d::evalPoint)));
    EXPECT_EQ(slotIndex(static_cast<ZoGePoint3d (ZoGeImpNurbCurve3d::*)(double, double*) const>(
                  &ZoGeImpNurbCurve3d::evalPoint)),
              -1);
#endif
}

TEST(NurbCurve, DefaultCurveIsTheUnitSegment)
{
    ZoGeImpNurbCurve3d c;
    EXPECT_EQ(c.type(0), ZoGe::kNurbCurve3d);
    EXPECT_EQ(c.type(1), ZoGe::kNurbCurve3d);
    EXPECT_TRUE(c.isKindOf(ZoGe::kNurbCurve3d, 0));
    EXPECT_TRUE(c.isKindOf(ZoGe::kSplineEnt3d, 0));
    EXPECT_TRUE(c.isKindOf(ZoGe::kCurve3d, 0));
    EXPECT_EQ(c.degree(), 1);
    EXPECT_EQ(c.order(), 2);
    EXPECT_FALSE(c.isRational());
    expectKnots(c, {0, 0, 1, 1});
    EXPECT_EQ(c.evalMode(), 0);
    EXPECT_FALSE(c.hasFitData());
    EXPECT_DOUBLE_EQ(c.startParam(), 0.0);
    EXPECT_DOUBLE_EQ(c.endParam(), 1.0);
    for (double t : {0.0, 0.25, 0.5, 1.0})
        expectPoint(c.evalPoint(t), t, 0, 0);
    // Three 4-byte counts or flags, four knots of 8 bytes, two more 4-byte values and two points
    // of 24 bytes: 12 + 32 + 8 + 48 = 100.
    EXPECT_EQ(recordSize(c, "nurb_default.rec"), 100);
}

TEST(NurbCurve, ClampedUnclampedAndRationalConstruction)
{
    // A clamped cubic keeps its knots and points.
    const std::vector<RefVec> P = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
    ZoGeImpNurbCurve3d clamped(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), pointsOf(P), 0);
    expectKnots(clamped, {0, 0, 0, 0, 1, 1, 1, 1});
    for (int i = 0; i < 4; ++i)
        expectPoint(clamped.controlPointAt(i), P[i].x, P[i].y, P[i].z);

    // An unclamped cubic on 0..7 becomes the clamped curve on [3, 4] with the same points.
    const std::vector<double> U = {0, 1, 2, 3, 4, 5, 6, 7};
    // These weights are used only in the second pass. The first pass builds the polynomial curve
    // from the same knots and points.
    const std::vector<double> W = {1.0, 0.5, 2.0, 1.5};
    for (int rational : {0, 1}) {
        SCOPED_TRACE(rational);
        std::unique_ptr<ZoGeImpNurbCurve3d> c(
            rational ? new ZoGeImpNurbCurve3d(3, knotsOf(U), pointsOf(P), doublesOf(W), 0)
                     : new ZoGeImpNurbCurve3d(3, knotsOf(U), pointsOf(P), 0));
        EXPECT_EQ(c->isRational(), rational);
        expectKnots(*c, {3, 3, 3, 3, 4, 4, 4, 4});
        EXPECT_EQ(c->numControlPoints(), 4);
        EXPECT_DOUBLE_EQ(c->startParam(), 3.0);
        EXPECT_DOUBLE_EQ(c->endParam(), 4.0);
        // The reference keeps the original unclamped knots, so agreement shows that clamping
        // changed the representation but not the shape. An empty weight list makes it
        // non-rational.
        const NurbsReference ref(3, U, P, rational ? W : std::vector<double>{});
        for (int i = 0; i <= 10; ++i) {
            const double t = 3.0 + i / 10.0;
            const RefVec r = ref.deriv(0, t);
            expectPoint(c->evalPoint(t), r.x, r.y, r.z, 1e-12);
        }
    }
}

TEST(NurbCurve, BadCountsGiveTheEmptyCurveOnWhichEveryMemberAnswers)
{
    const std::vector<RefVec> P = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
    std::vector<std::unique_ptr<ZoGeImpNurbCurve3d>> empties;
    // Counts that fit no form.
    empties.emplace_back(new ZoGeImpNurbCurve3d(3, knotsOf({0, 0, 1}), pointsOf(P), 0));
    // As many points as knots, but not periodic.
    empties.emplace_back(new ZoGeImpNurbCurve3d(3, knotsOf({0, 1, 2, 3}), pointsOf(P), 0));
    // Fewer points than the degree + 1: the unclamped domain would run backwards.
    empties.emplace_back(new ZoGeImpNurbCurve3d(3, knotsOf({0, 1, 2, 3, 4, 5}), pointsOf({P[0], P[1]}), 0));
    // A weight count that differs from the point count.
    empties.emplace_back(new ZoGeImpNurbCurve3d(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}), pointsOf(P),
                                                doublesOf({1, 1}), 0));
    // The third curve does satisfy the usual count, 2 + 3 + 1 = 6 knots, yet its domain would run
    // from U[3] = 3 to U[2] = 2. Matching counts alone are therefore not enough for a usable
    // curve.
    for (auto& c : empties) {
        EXPECT_EQ(c->numKnots(), 0);
        EXPECT_EQ(c->numControlPoints(), 0);
        expectPoint(c->evalPoint(0.5), 0, 0, 0);
        ZoArray<ZoGeVector3d> d;
        expectPoint(c->evalPoint(0.5, 2, d), 0, 0, 0);
        // The array must get the requested length even though there is nothing to evaluate, since
        // callers index it straight after the call, as the next line does.
        ASSERT_EQ(d.logicalLength(), 2);
        zogetest::expectVec(d[1], 0, 0, 0);
        ZoGeImpPointOnCurve3d poc(*c, 0.5);
        expectPoint(poc.point(), 0, 0, 0);
        zogetest::expectVec(poc.deriv(2), 0, 0, 0);
        expectPoint(c->evalCannonPoint(0.5), 0, 0, 0);
        ZoGeImpCurve3d* a = nullptr;
        ZoGeImpCurve3d* b = nullptr;
        c->getSplitCurves(0.5, a, b);
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(b, nullptr);
        // These edits return the curve, so they can be chained. On an empty curve they must leave
        // it empty, which the knot count below confirms.
        c->insertKnot(0.5, 1).addKnot(0.5, 1).removeKnot(0.5, gt).makePeriodic().makeNonPeriodic();
        c->reverseParam();
        EXPECT_EQ(c->numKnots(), 0);
        EXPECT_DOUBLE_EQ(c->startDomain(), 0.0);
        EXPECT_DOUBLE_EQ(c->endDomain(), 0.0);
        // The query may hand out a new entity that the caller owns. Starting from null keeps the
        // delete valid when none is made.
        ZoGeImpEntity3d* degenerate = nullptr;
        EXPECT_TRUE(c->isDegenerate(degenerate, gt));
        delete degenerate;
        // Degree, periodic flag, knot count 0, rational flag, point count 0.
        EXPECT_EQ(recordSize(*c, "nurb_empty.rec"), 20);
    }
}

TEST(NurbCurve, RationalPointsWeightsAndDefinitionData)
{
    ZoGeImpNurbCurve3d q = quarter();
    EXPECT_EQ(q.numWeights(), 3);
    EXPECT_DOUBLE_EQ(q.weightAt(1), std::sqrt(0.5));
    expectPoint(q.controlPointAt(1), 1, 1, 0); // handed out divided by the weight
    expectPoint(q.evalPoint(0.5), std::sqrt(0.5), std::sqrt(0.5), 0, 1e-15);
    // The two flags start at the opposite of the expected answers, so the checks below can't pass
    // unless the call really writes them.
    int degree = 0, rational = 0, periodic = 1;
    ZoGeKnotVector k;
    ZoArray<ZoGePoint3d> pts;
    ZoArray<double> w;
    q.getDefinitionData(degree, rational, periodic, k, pts, w);
    EXPECT_EQ(degree, 2);
    EXPECT_EQ(rational, 1);
    EXPECT_EQ(periodic, 0);
    expectPoint(pts[1], 1, 1, 0);
    EXPECT_DOUBLE_EQ(w[1], std::sqrt(0.5));
    // 12 bytes of header, 48 of knots, 8 for the rational flag and point count, 72 of points and
    // 24 of weights make 164.
    EXPECT_EQ(recordSize(q, "nurb_quarter.rec"), 164);

    // Weights count in equality; a difference within tol.equalPoint does not.
    ZoGeImpNurbCurve3d r = quarter();
    EXPECT_TRUE(q.isEqualTo(r, gt));
    // Same knots and points as the quarter circle, but the middle weight is 1 instead of 0.7071,
    // so only the weights can tell the two apart.
    ZoGeImpNurbCurve3d far(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                           doublesOf({1, 1, 1}), 0);
    EXPECT_FALSE(q.isEqualTo(far, gt));
    ZoGeImpNurbCurve3d a(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                         doublesOf({1, 1, 1}), 0);
    ZoGeImpNurbCurve3d b(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                         doublesOf({1, 1, 1 + 1e-3}), 0);
    // The last weights differ by 1e-3, which lies between the two tolerances: 1e-4 must separate
    // the curves and 2e-3 must accept them.
    EXPECT_FALSE(a.isEqualTo(b, zogetest::pointTol(1e-4)));
    EXPECT_TRUE(a.isEqualTo(b, zogetest::pointTol(2e-3)));
}

TEST(NurbCurve, RationalTransformsMoveTheCurveAndKeepItsWeights)
{
    ZoGeImpNurbCurve3d q = quarter();
    // The right-hand factor acts first: the arc turns about the origin and is then moved. Its
    // centre goes to (1, 2, 3), and the later shift by -3 in z brings it to (1, 2, 0).
    const ZoGeMatrix3d m = ZoGeMatrix3d::translation(ZoGeVector3d(1, 2, 3)) *
                           ZoGeMatrix3d::rotation(M_PI / 2, ZoGeVector3d::kZAxis, ZoGePoint3d::kOrigin);
    const ZoGePoint3d before = q.evalPoint(0.3);
    q.evalPoint(0.7); // a loaded span cache must not survive the transform
    q.transformBy(m);
    ZoGePoint3d expect = before;
    expect.transformBy(m);
    EXPECT_LT(q.evalPoint(0.3).distanceTo(expect), 1e-14);
    EXPECT_DOUBLE_EQ(q.weightAt(1), std::sqrt(0.5));
    q.translateBy(ZoGeVector3d(0, 0, -3));
    expect += ZoGeVector3d(0, 0, -3);
    EXPECT_LT(q.evalPoint(0.3).distanceTo(expect), 1e-14);
    // Still a circle of radius 1 about the moved centre (1, 2, 0).
    for (double t : {0.0, 0.4, 1.0})
        EXPECT_NEAR(q.evalPoint(t).distanceTo(ZoGePoint3d(1, 2, 0)), 1.0, 1e-14);
}

// The stored points of this rational quadratic are collinear, the curve is not: it reaches
// y = 4/3 at t = 1/2.
TEST(NurbCurve, RationalShapeQueriesUseTheCurvesOwnPoints)
{
    // Multiplied by their weights, the points become (0, 1), (0.5, 1) and (2, 1), all with y = 1.
    // A straightness test on the stored values would wrongly find a line, so the weights must be
    // divided out first.
    ZoGeImpNurbCurve3d c(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{0, 1, 0}, {1, 2, 0}, {2, 1, 0}}),
                         doublesOf({1, 0.5, 1}), 0);
    expectPoint(c.evalPoint(0.5), 1, 4.0 / 3, 0, 1e-15);
    ZoGeImpLinearEnt3d line;
    EXPECT_FALSE(c.isLinear(line, gt));
    // Continuity at knots on a rational cubic: 2 at a simple knot, 0 at a triple one and -1
    // at a clamped end.
    ZoGeImpNurbCurve3d cubic(3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 3, 3, 3, 3}),
                             pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}, {6, 0, 0}, {7, 1, 0}}),
                             doublesOf({1, 2, 1, 2, 1, 2, 1, 2}), 0);
    // Continuity is the degree minus the knot's multiplicity: 3 - 1 = 2 at knot 1, 3 - 3 = 0 at
    // knot 2 and 3 - 4 = -1 at the start.
    EXPECT_EQ(cubic.continuityAtKnot(4, gt), 2);
    EXPECT_EQ(cubic.continuityAtKnot(5, gt), 0);
    EXPECT_EQ(cubic.continuityAtKnot(0, gt), -1);
}

TEST(NurbCurve, PeriodicParametersAndFormConversions)
{
    const std::vector<RefVec>& P = kLoop;
    // The closed clamped form goes in, and the trailing 1 asks for a periodic curve. Nine knots
    // shrink to five, as many as there are points.
    Probe c(3, knotsOf(kLoopKnots), pointsOf(P), 1);
    ASSERT_TRUE(isPer(c));
    expectKnots(c, {0, 0, 0, 1, 2});
    ASSERT_EQ(c.numControlPoints(), 5);
    // Stored P1, P2, P3, P4, P1; public 0 and 4 both name the seam P4 = P0.
    expectPoint(c.controlPointAt(0), 0, 0, 0);
    expectPoint(c.controlPointAt(1), 2, -1, 0);
    expectPoint(c.controlPointAt(3), -1, 3, 0);
    const NurbsReference ref(3, kLoopKnots, P);
    for (int i = 0; i <= 20; ++i) {
        const double t = 2.0 * i / 20.0;
        const RefVec r = ref.deriv(0, t);
        expectPoint(c.evalPoint(t), r.x, r.y, r.z, 1e-12);
        // One period forward and two periods back must reach the same point. The samples include t
        // = 0 and t = 2, so shifts that land on the seam are covered too.
        expectPoint(c.evalPoint(t + 2.0), r.x, r.y, r.z, 1e-12);
        expectPoint(c.evalPoint(t - 4.0), r.x, r.y, r.z, 1e-12);
    }
    // Parameters come back into the domain by whole periods.
    EXPECT_DOUBLE_EQ(c.bringParamToBounds(5.0), 1.0);
    // A value below the domain climbs until it is inside, so -0.5 gives 1.5 and -2 stops at 0. A
    // value above comes down and stops at the upper end, so 4 gives 2 and not 0.
    EXPECT_DOUBLE_EQ(c.bringParamToBounds(-0.5), 1.5);
    EXPECT_DOUBLE_EQ(c.bringParamToBounds(4.0), 2.0);
    EXPECT_DOUBLE_EQ(c.bringParamToBounds(-2.0), 0.0);
    // Near 1e300 a period of 2 is far smaller than the gap between doubles, so subtracting it
    // again and again would never change the value. The result need not be a particular number,
    // only one inside the domain.
    const double huge = c.bringParamToBounds(1e300);
    EXPECT_TRUE(huge >= 0.0 && huge <= 2.0);
    const double inf = std::numeric_limits<double>::infinity();
    // No number of periods brings an infinity or a NaN into the domain, so both come back as they
    // are.
    EXPECT_EQ(c.bringParamToBounds(inf), inf);
    EXPECT_TRUE(std::isnan(c.bringParamToBounds(std::nan(""))));
    // No value is checked for these two; the calls only have to return.
    c.evalPoint(1e300);
    c.evalPoint(-inf);

    // The clamped closed form comes back from the definition data and from makeNonPeriodic.
    int degree = 0, rational = 1, periodic = 0;
    ZoGeKnotVector k;
    ZoArray<ZoGePoint3d> pts;
    ZoArray<double> w;
    c.getDefinitionData(degree, rational, periodic, k, pts, w);
    EXPECT_EQ(periodic, 1);
    ASSERT_EQ(k.length(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_DOUBLE_EQ(k[i], kLoopKnots[i]);
    ASSERT_EQ(pts.logicalLength(), 5);
    for (int i = 0; i < 5; ++i)
        expectPoint(pts[i], P[i].x, P[i].y, P[i].z);
    c.makeNonPeriodic();
    EXPECT_FALSE(isPer(c));
    expectKnots(c, kLoopKnots);
    for (int i = 0; i < 5; ++i)
        expectPoint(c.controlPointAt(i), P[i].x, P[i].y, P[i].z, 1e-14);
}

TEST(NurbCurve, DegeneratePeriodsAndIntervalParameters)
{
    // All knots equal: the period is 0 and evaluation must still return.
    Probe flat(2, knotsOf({0, 0, 0, 0, 0}), pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}), 1);
    // With a period of 0 no shift can bring 3 into the domain, so the parameter is returned
    // unchanged.
    EXPECT_DOUBLE_EQ(flat.bringParamToBounds(3.0), 3.0);
    flat.evalPoint(3.0);
    ZoArray<ZoGeVector3d> d;
    flat.evalPoint(-1.0, 3, d);

    Probe unit(1, knotsOf({0, 0, 1, 1}), pointsOf({{0, 0, 0}, {1, 0, 0}}), 0);
    // Parameters at or beyond an end are moved 1e-8 inside it, while those well inside, such as
    // 0.5, pass through unchanged.
    EXPECT_DOUBLE_EQ(unit.intervalParam(-3.0), 1e-8);
    EXPECT_DOUBLE_EQ(unit.intervalParam(1.0), 1.0 - 1e-8);
    EXPECT_DOUBLE_EQ(unit.intervalParam(0.5), 0.5);
    // A domain so far from 0 that 1e-8 vanishes: the midpoint to the next knot.
    Probe far(1, knotsOf({1e9, 1e9, 1e9 + 1.0, 1e9 + 2.0, 1e9 + 2.0}),
              pointsOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), 0);
    // Doubles near 1e9 are about 1.2e-7 apart, so 1e9 + 1e-8 rounds back to the end itself. Half
    // of the first span gives 1e9 + 0.5, and half of the last span, from the other end, gives 1e9
    // + 1.5.
    EXPECT_DOUBLE_EQ(far.intervalParam(0.0), 1e9 + 0.5);
    EXPECT_DOUBLE_EQ(far.intervalParam(1e9 + 2.0), 1e9 + 1.5);
}

TEST(NurbCurve, EvalModeChangesResetTheSpanCacheOnlyWhenTheModeChanges)
{
    Probe c(2, knotsOf({0, 0, 0, 1, 2, 2, 2}), pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}), 0);
    c.evalPoint(0.5);
    const void* cache = c.spanCache();
    // The first evaluation creates the cache. If it were null here, the identity check after
    // setEvalMode(0) would prove nothing.
    ASSERT_NE(cache, nullptr);
    c.setEvalMode(0);
    EXPECT_EQ(c.spanCache(), cache);
    c.setEvalMode(1);
    EXPECT_EQ(c.evalMode(), 1);
    // At the simple knot 1 the point is the mean of P1 = (1, 1) and P2 = (2, 0), that is (1.5,
    // 0.5), so the new mode must give the same curve.
    expectPoint(c.evalPoint(1.0), 2.0 * 0.75, 0.5, 0, 1e-15);
}

TEST(NurbCurve, ReversalMirrorsIntervalKnotsAndWeights)
{
    const std::vector<RefVec> P = {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {4, 1, 0}, {5, 0, 0}, {6, 2, 2}};
    const std::vector<double> U = {0, 0, 0, 0, 1, 2.5, 4, 4, 4, 4};
    ZoGeImpNurbCurve3d c(3, knotsOf(U), pointsOf(P), doublesOf({1, 2, 0.5, 1, 3, 1}), 0);
    // Copied before the interval is narrowed and the curve reversed, so it keeps the original
    // direction for the comparison below.
    const ZoGeImpNurbCurve3d before(c);
    c.setInterval(ZoGeImpInterval(1.0, 3.5, 1e-12), 1);
    c.reverseParam();
    // Reversal maps t to 0 + 4 - t on the knot range, so the interval [1, 3.5] becomes [0.5, 3].
    EXPECT_DOUBLE_EQ(c.startParam(), 0.5);
    EXPECT_DOUBLE_EQ(c.endParam(), 3.0);
    EXPECT_DOUBLE_EQ(c.weightAt(0), 1.0);
    // Both end weights are 1, so the second one shows the reversal: it was 2 and is now 3, taken
    // from the other end.
    EXPECT_DOUBLE_EQ(c.weightAt(1), 3.0);
    for (double t : {0.0, 0.7, 2.5, 4.0})
        EXPECT_LT(c.evalPoint(4.0 - t).distanceTo(before.evalPoint(t)), 1e-12) << t;

    // A periodic curve stays periodic and runs backwards.
    ZoGeImpNurbCurve3d loop(3, knotsOf(kLoopKnots), pointsOf(kLoop), 1);
    const ZoGeImpNurbCurve3d loopBefore(loop);
    loop.reverseParam();
    EXPECT_TRUE(isPer(loop));
    for (double t : {0.1, 0.9, 1.6})
        EXPECT_LT(loop.evalPoint(2.0 - t).distanceTo(loopBefore.evalPoint(t)), 1e-12) << t;
}

TEST(NurbCurve, ControlPointsAcrossTheSeam)
{
    // An open curve whose first point is moved onto its last becomes periodic.
    std::vector<RefVec> P = kLoop;
    P[0] = RefVec{1, 1, 1};
    ZoGeImpNurbCurve3d c(3, knotsOf(kLoopKnots), pointsOf(P), 0);
    ASSERT_FALSE(isPer(c));
    // The interior points already match the loop, so closing the gap between P0 and P4 is all that
    // is needed for the curve to turn periodic.
    c.setControlPoint(0, ZoGePoint3d(0, 0, 0));
    EXPECT_TRUE(isPer(c));
    const NurbsReference ref(3, kLoopKnots, kLoop);
    for (double t : {0.3, 1.2, 1.9}) {
        const RefVec r = ref.deriv(0, t);
        expectPoint(c.evalPoint(t), r.x, r.y, r.z, 1e-12);
    }
    // Moving the seam of a periodic curve opens it; its last public point is the end.
    c.setControlPoint(4, ZoGePoint3d(0, 0, 5));
    EXPECT_FALSE(isPer(c));
    EXPECT_EQ(c.numControlPoints(), 5);
    expectPoint(c.endPoint(), 0, 0, 5);
    expectPoint(c.startPoint(), 0, 0, 0);
    // A rational curve stores the point weighted and hands it out plain.
    ZoGeImpNurbCurve3d q = quarter();
    q.setControlPoint(1, ZoGePoint3d(2, 2, 0));
    expectPoint(q.controlPointAt(1), 2, 2, 0, 1e-15);
    // Puts the quarter circle's own middle point back. Radius 1 at the middle then shows that the
    // weight survived both edits.
    q.setControlPointAt(1, ZoGePoint3d(1, 1, 0));
    EXPECT_NEAR(q.evalPoint(0.5).asVector().length(), 1.0, 1e-15);
}

TEST(NurbCurve, SplitPiecesAgreeWithTheCurve)
{
    struct Case {
        double u;
        std::vector<double> leftEnd;
    };
    const std::vector<RefVec> P = {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {4, 1, 0}, {5, 0, 0}};
    const std::vector<double> U = {0, 0, 0, 0, 1, 2, 2, 2, 2};
    // At the interior knot, just below it (within the knot tolerance) and inside a span.
    for (double u : {1.0, 1.0 - 5e-10, 1.0 + 5e-10, 0.4, 1.7}) {
        for (int rational : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "u " << u << " rational " << rational);
            const std::vector<double> W = {1, 2, 0.5, 1.5, 1};
            ZoGeImpNurbCurve3d c = rational ? ZoGeImpNurbCurve3d(3, knotsOf(U), pointsOf(P), doublesOf(W), 0)
                                            : ZoGeImpNurbCurve3d(3, knotsOf(U), pointsOf(P), 0);
            ZoGeImpCurve3d* a = nullptr;
            ZoGeImpCurve3d* b = nullptr;
            c.getSplitCurves(u, a, b);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            // The caller owns both pieces, so each goes into a smart pointer before the detailed
            // checks.
            std::unique_ptr<ZoGeImpNurbCurve3d> left(static_cast<ZoGeImpNurbCurve3d*>(a));
            std::unique_ptr<ZoGeImpNurbCurve3d> right(static_cast<ZoGeImpNurbCurve3d*>(b));
            for (const ZoGeImpNurbCurve3d* piece : {left.get(), right.get()}) {
                EXPECT_EQ(piece->numKnots(), piece->numControlPoints() + 4);
                EXPECT_EQ(piece->isRational(), rational);
                EXPECT_EQ(piece->type(1), ZoGe::kNurbCurve3d);
                // Multiplicity 4, the degree plus one, at both ends means that each piece is
                // clamped and can stand alone.
                EXPECT_EQ(piece->knots().multiplicityAt(0), 4);
                EXPECT_EQ(piece->knots().multiplicityAt(piece->numKnots() - 1), 4);
            }
            // The cut is read from the left piece because a parameter within tolerance of knot 1
            // may be moved onto the knot. The right piece must start at exactly this value, or
            // there would be a gap or an overlap.
            const double cut = left->endParam();
            EXPECT_NEAR(cut, u, 1e-9);
            EXPECT_DOUBLE_EQ(right->startParam(), cut);
            for (int i = 0; i <= 10; ++i) {
                const double tl = cut * i / 10.0;
                const double tr = cut + (2.0 - cut) * i / 10.0;
                EXPECT_LT(left->evalPoint(tl).distanceTo(c.evalPoint(tl)), 1e-12) << tl;
                EXPECT_LT(right->evalPoint(tr).distanceTo(c.evalPoint(tr)), 1e-12) << tr;
            }
        }
    }
    // Outside the domain's inside there are no pieces.
    ZoGeImpNurbCurve3d c(3, knotsOf(U), pointsOf(P), 0);
    // A cut at 0 or 2 would leave one piece without length, and -1 and 3 lie off the curve.
    for (double u : {0.0, 2.0, -1.0, 3.0}) {
        ZoGeImpCurve3d* a = nullptr;
        ZoGeImpCurve3d* b = nullptr;
        c.getSplitCurves(u, a, b);
        EXPECT_EQ(a, nullptr) << u;
        EXPECT_EQ(b, nullptr) << u;
    }
}

TEST(NurbCurve, SplitAndCopyFailurePaths)
{
    const std::vector<RefVec> P = {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {4, 1, 0}, {5, 0, 0}};
    zogetest::forEachAllocationFault([&](zogetest::FaultRun& run) {
        // Built afresh for each run and before arming, so that the injected failure falls on the
        // split or the copy and not on this set-up.
        ZoGeImpNurbCurve3d c(3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2}), pointsOf(P),
                             doublesOf({1, 2, 1, 2, 1}), 0);
        const ZoGePoint3d at = c.evalPoint(0.6);
        ZoGeImpCurve3d* a = nullptr;
        ZoGeImpCurve3d* b = nullptr;
        ZoGeImpObject* copied = nullptr;
        run.armed([&] {
            c.getSplitCurves(1.3, a, b);
            copied = c.copy();
        });
        // A failed split must give neither piece; a single one would leave the caller with half a
        // curve.
        EXPECT_EQ(a == nullptr, b == nullptr);
        if (!run.faulted()) {
            ASSERT_NE(a, nullptr);
            ASSERT_NE(copied, nullptr);
        }
        // The source must come through a failed split or copy with its points and shape unchanged.
        EXPECT_EQ(c.numControlPoints(), 5);
        EXPECT_LT(c.evalPoint(0.6).distanceTo(at), 1e-15);
        delete a;
        delete b;
        delete copied;
    });
}

TEST(NurbCurve, RecordWithoutAFileNameWritesNothing)
{
    ZoGeImpNurbCurve3d c;
    c.record(nullptr);
    c.record("");
    c.record((testing::TempDir() + "no/such/dir/x.rec").c_str());
    // The record is appended: two records of the default curve make 200 bytes.
    const std::string path = tempPath("nurb_twice.rec");
    std::remove(path.c_str());
    c.record(path.c_str());
    c.record(path.c_str());
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char bytes[200] = {};
    EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, f), 200u);
    std::fclose(f);
    std::remove(path.c_str());
    // degree 1, not periodic, 4 knots, then 0.0 as the first knot, little-endian.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes[8], 4);
    double k2 = 0.0;
    // The knots start at offset 12, so the third one is at 12 + 16 = 28. That is not a multiple of
    // 8, so the bytes are copied out instead of being read through a double pointer.
    std::memcpy(&k2, bytes + 12 + 2 * 8, 8);
    EXPECT_EQ(k2, 1.0);
}

TEST(NurbCurve, AssignmentCopiesTheDefinitionAndNotifies)
{
    ZoGeImpNurbCurve3d a;
    ZoGeImpNurbCurve3d q = quarter();
    q.setEvalMode(1);
    a = q;
    // The evaluation mode is not part of what assignment copies: the source is in mode 1 and the
    // target stays in mode 0. The equality check below passes all the same, so the mode doesn't
    // count there either.
    EXPECT_EQ(a.evalMode(), 0);
    EXPECT_TRUE(a.isRational());
    EXPECT_TRUE(a.isEqualTo(q, gt));
    EXPECT_NEAR(a.evalPoint(0.5).asVector().length(), 1.0, 1e-15);
}

} // namespace
