// The public curve bases and the generic bodies of the curve interface, on the test curve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "tests/support/alloc_hooks.h"
#include "tests/support/test_curve.h"
#include "zoge/zoge.h"

namespace {

using zogetest::TestCurve;
using zogetest::TestCurve2d;
using zogetest::TestCurve3d;

const double kPi = 3.141592653589793;

// Deletes through the base class pointer, so it relies on the virtual destructor of ZoGeImpObject.
struct CurveDeleter {
    void operator()(ZoGeImpObject* p) const { delete p; }
};
// Owns a bare curve that has no public wrapper, for tests that call the generic bodies directly. A
// curve handed to TestCurve3d or TestCurve2d belongs to that wrapper instead and must not also be
// held here.
typedef std::unique_ptr<TestCurve, CurveDeleter> CurvePtr;

TEST(GenericCurve, TypeTestsFollowTheStoredCode)
{
    // The same kind of curve goes into both wrappers, yet the stored codes differ: 15 in 3D and a
    // negative one, -14, in 2D.
    TestCurve3d c3(TestCurve::parabola(1.0, 0.0, 1.0));
    TestCurve2d c2(TestCurve::parabola(1.0, 0.0, 1.0));
    EXPECT_EQ(static_cast<int>(c3.imp()->entityType()), 15);
    EXPECT_EQ(static_cast<int>(c2.imp()->entityType()), -14);
    EXPECT_TRUE(c2.imp()->isKindOf(ZoGe::kCurve2d, 1));
    // With 0 as the second argument the dimension is ignored and a 2D curve passes as a 3D one;
    // with 1 the two are kept apart.
    EXPECT_TRUE(c2.imp()->isKindOf(ZoGe::kCurve3d, 0));
    EXPECT_FALSE(c2.imp()->isKindOf(ZoGe::kCurve3d, 1));
    EXPECT_FALSE(c3.imp()->isKindOf(ZoGe::kCurve2d, 1));
    EXPECT_TRUE(c3.imp()->isKindOf(ZoGe::kCurve3d, 1));
    EXPECT_TRUE(c3.imp()->isKindOf(ZoGe::kEntity3d, 0));
    EXPECT_TRUE(c3.imp()->isKindOf(ZoGe::kObject, 0));
    EXPECT_TRUE(c2.isKindOf(ZoGe::kCurve2d));
    EXPECT_EQ(c2.type(), ZoGe::kCurve2d);
}

TEST(GenericCurve, IntervalWithEndPoints)
{
    CurvePtr seg(TestCurve::parabola(1.0, -1.0, 2.0));
    ZoGeImpInterval range;
    // The points start at 9 so that an output left unwritten can be told from one that was
    // written. The curve is (t, t^2), so its ends are (-1, 1) and (2, 4).
    ZoGePoint3d s(9, 9, 9), e(9, 9, 9);
    seg->getInterval(range, s, e);
    EXPECT_TRUE(s.isEqualTo(ZoGePoint3d(-1, 1, 0)));
    EXPECT_TRUE(e.isEqualTo(ZoGePoint3d(2, 4, 0)));

    // Bounded below only: both ends are the point at the lower bound.
    CurvePtr ray(new TestCurve(TestCurve::kParabola, 1.0, 0.0, ZoGeImpInterval(1, 3.0, 1e-12)));
    s.set(9, 9, 9);
    e.set(9, 9, 9);
    ray->getInterval(range, s, e);
    EXPECT_TRUE(s.isEqualTo(ZoGePoint3d(3, 9, 0)));
    EXPECT_TRUE(e.isEqualTo(ZoGePoint3d(3, 9, 0)));
    ZoGePoint3d p(5, 5, 5);
    EXPECT_EQ(ray->hasStartPoint(p), 1);
    p.set(5, 5, 5);
    // The return value alone says whether an end exists: it is 0 here although p now holds the
    // point at the lower bound. The 2D wrapper behaves differently and leaves its argument alone.
    EXPECT_EQ(ray->hasEndPoint(p), 0);
    EXPECT_TRUE(p.isEqualTo(ZoGePoint3d(3, 9, 0))); // written all the same

    // Unbounded: start and end are left alone.
    CurvePtr line(new TestCurve(TestCurve::kParabola, 0.0, 0.0, ZoGeImpInterval()));
    s.set(9, 9, 9);
    line->getInterval(range, s, e);
    EXPECT_TRUE(s.isEqualTo(ZoGePoint3d(9, 9, 9)));
    EXPECT_EQ(line->isClosed(ZoGeContext::gTol), 0);
}

TEST(GenericCurve, MembershipByParameterAndClosure)
{
    // A helix without rise over a full turn is a closed circle: its points at 0 and 2 pi coincide.
    CurvePtr circle(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    CurvePtr arc(TestCurve::parabola(1.0, 0.0, 1.0));
    const ZoGeTol tol;
    EXPECT_EQ(circle->isClosed(tol), 1);
    EXPECT_EQ(arc->isClosed(tol), 0);
    // A parameter is on the curve if it lies in the interval or, on a closed curve, if its point
    // falls on the ends. 4 pi evaluates to (1, 0, 0), where the circle closes, and passes. -1
    // gives a point of the same circle but away from the ends, and fails.
    struct Case {
        const TestCurve* curve;
        double t;
        int on;
    } cases[] = {
        {circle.get(), 1.0, 1},
        {circle.get(), 2.0 * kPi + 2.0 * kPi, 1}, // a period beyond: closes onto the ends
        {circle.get(), -1.0, 0},
        {arc.get(), 0.5, 1},
        {arc.get(), 1.0, 1},
        {arc.get(), 1.5, 0},
        {arc.get(), -0.5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.curve->isOn(c.t, tol), c.on) << c.t;
}

TEST(GenericCurve, FixedCountSampling)
{
    ZoArray<ZoGePoint3d> pts;
    CurvePtr seg(TestCurve::parabola(0.0, -2.0, 2.0));
    // Five samples over [-2, 2] include both ends, a step of 4 / 4 = 1. The array is reused
    // throughout, so each call has to replace the earlier contents.
    seg->getSamplePoints(5, pts);
    ASSERT_EQ(pts.logicalLength(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pts[i].x, -2.0 + i);

    // A periodic curve leaves out the repeated last point.
    CurvePtr circle(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    // Five are asked for and four come back, because the fifth, at 2 pi, would repeat the first.
    circle->getSamplePoints(5, pts);
    EXPECT_EQ(pts.logicalLength(), 4);

    // Open ends sample 1000 units: unbounded, and bounded below only.
    CurvePtr line(new TestCurve(TestCurve::kParabola, 0.0, 0.0, ZoGeImpInterval()));
    // The range becomes -1000..1000, which four steps divide into 500 each.
    line->getSamplePoints(5, pts);
    ASSERT_EQ(pts.logicalLength(), 5);
    const double open[] = {-1000, -500, 0, 500, 1000};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pts[i].x, open[i]);
    CurvePtr ray(new TestCurve(TestCurve::kParabola, 0.0, 0.0, ZoGeImpInterval(1, 2.0, 1e-12)));
    // Starts at the bound 2 and covers 1000 units, so four steps of 250 end at 1002.
    ray->getSamplePoints(5, pts);
    ASSERT_EQ(pts.logicalLength(), 5);
    const double half[] = {2, 252, 502, 752, 1002};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pts[i].x, half[i]);

    // A single sample has no step, since 4 / (1 - 1) is undefined; the answer is the lower bound.
    // A count of 0 then has to empty the array that still holds this point.
    seg->getSamplePoints(1, pts);
    ASSERT_EQ(pts.logicalLength(), 1);
    EXPECT_EQ(pts[0].x, -2.0);
    seg->getSamplePoints(0, pts);
    EXPECT_EQ(pts.logicalLength(), 0);
}

TEST(GenericCurve, OneSidedEvaluation)
{
    // x(t) = t on the parabola, so the point shows the parameter that was evaluated.
    CurvePtr c(TestCurve::parabola(1.0, -2.0, 2.0));
    ZoArray<ZoGeVector3d> d;
    // At 0 the step to the left is a fixed 1e-20. At 1 such a step would be lost in rounding, so
    // the parameter moves to the neighbouring double: 1 - 2^-53 on the left and 1 + 2^-52 on the
    // right.
    EXPECT_EQ(c->evalPointOnLeft(0.0, 0, d).x, -1e-20);
    EXPECT_EQ(c->evalPointOnLeft(1.0, 0, d).x, 0.9999999999999999);
    EXPECT_EQ(c->evalPointOnRight(1.0, 1, d).x, 1.0000000000000002);
    ASSERT_EQ(d.logicalLength(), 1);
    // The derivative 2t is taken at the shifted parameter too, not at 1. On a curve with a kink
    // this is what makes the derivative one-sided.
    EXPECT_EQ(d[0].y, 2.0 * 1.0000000000000002);
}

TEST(GenericCurve, TrivialBodies)
{
    CurvePtr c(TestCurve::parabola(1.0, -2.0, 2.0));
    ZoArray<void*> pieces;
    ZoArray<int> flags;
    // Each array gets an entry first, to show that explode empties both even when it answers 0 for
    // a curve with no pieces.
    pieces.append(nullptr);
    flags.append(1);
    EXPECT_EQ(c->explode(pieces, flags, nullptr), 0);
    EXPECT_EQ(pieces.logicalLength(), 0);
    EXPECT_EQ(flags.logicalLength(), 0);
    // Refused with 0, and the curve must not move: its point at 1 is still (1, 1, 0).
    EXPECT_EQ(c->tweak(0, ZoGePoint3d(1, 1, 1)), 0);
    EXPECT_TRUE(c->evalPoint(1.0).isEqualTo(ZoGePoint3d(1, 1, 0)));
    int same = 0;
    // A separate object with the same geometry, so the overlap has to be found from the curves and
    // not from their addresses.
    CurvePtr twin(TestCurve::parabola(1.0, -2.0, 2.0));
    EXPECT_EQ(c->unboundedOverlap(*twin, same, ZoGeContext::gTol), 1);
    EXPECT_EQ(same, 1);
}

TEST(CurveBases, ForwardingIn3d)
{
    // The helix (cos t, sin t, 0.5 t). Its z is linear in t, so the second derivative checked
    // below has no z part.
    TestCurve3d c(TestCurve::helix(1.0, 0.5, 0.0, 2.0 * kPi));
    ZoGeInterval range;
    c.getInterval(range);
    EXPECT_EQ(range.lowerBound(), 0.0);
    EXPECT_EQ(range.upperBound(), 2.0 * kPi);
    ZoArray<ZoGeVector3d> d;
    const ZoGePoint3d p = c.evalPoint(1.0, 2, d);
    EXPECT_TRUE(p.isEqualTo(ZoGePoint3d(std::cos(1.0), std::sin(1.0), 0.5)));
    ASSERT_EQ(d.logicalLength(), 2);
    EXPECT_TRUE(d[1].isEqualTo(ZoGeVector3d(-std::cos(1.0), -std::sin(1.0), 0)));
    double period = 0.0;
    // One turn ends 0.5 * 2 pi = pi above its start, so the curve is neither periodic nor closed,
    // and the parameter 7, beyond 2 pi = 6.28, is not accepted as a wrap-around.
    EXPECT_EQ(c.isPeriodic(period), 0);
    EXPECT_EQ(c.isOn(7.0, ZoGeContext::gTol), 0);
    // Speed sqrt(1 + 0.5^2) all along the helix.
    EXPECT_NEAR(c.paramAtLength(0.5, 1.0, 1, 1e-8), 0.5 + 1.0 / std::sqrt(1.25), 1e-8);
    c.reverseParam();
    // Reversal maps t to lower + upper - t, so the point that was at 1 is now found at 2 pi - 1.
    // The interval itself stays 0..2 pi.
    EXPECT_TRUE(c.evalPoint(2.0 * kPi - 1.0).isEqualTo(p));

    // Narrowing keeps bounded sides bounded; a side cannot change its kind.
    EXPECT_EQ(c.setInterval(ZoGeInterval(1.0, 2.0, 1e-12)), 1);
    c.getInterval(range);
    EXPECT_EQ(range.lowerBound(), 1.0);
    // This interval is bounded below only, so it would open the upper side. It is refused as a
    // whole and the range stays 1..2; the unbounded curve below likewise refuses to become
    // bounded.
    EXPECT_EQ(c.setInterval(ZoGeInterval(1, 0.0, 1e-12)), 0);
    c.getInterval(range);
    EXPECT_TRUE(range.isBounded());
    EXPECT_EQ(range.upperBound(), 2.0);

    TestCurve3d open(new TestCurve(TestCurve::kParabola, 0.0, 0.0, ZoGeImpInterval()));
    EXPECT_EQ(open.setInterval(ZoGeInterval(0.0, 1.0, 1e-12)), 0);
    open.getInterval(range);
    EXPECT_TRUE(range.isUnBounded());

    ZoArray<void*> result;
    c.getTrimmedOffset(0.1, ZoGeVector3d::kZAxis, result, ZoGe::kArcJoin, ZoGeContext::gTol);
    EXPECT_EQ(result.logicalLength(), 0);
}

TEST(CurveBases, ForwardingIn2d)
{
    TestCurve2d c(TestCurve::parabola(1.0, -1.0, 2.0));
    ZoArray<ZoGeVector2d> d;
    // At t = 1.5 the curve (t, t^2) gives the point (1.5, 2.25) and the derivatives (1, 3) and (0,
    // 2). These values are exact in binary, which allows EXPECT_EQ.
    const ZoGePoint2d p = c.evalPoint(1.5, 2, d);
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.y, 2.25);
    ASSERT_EQ(d.logicalLength(), 2);
    EXPECT_EQ(d[0].x, 1.0);
    EXPECT_EQ(d[0].y, 3.0);
    EXPECT_EQ(d[1].x, 0.0);
    EXPECT_EQ(d[1].y, 2.0);

    ZoGeInterval range;
    ZoGePoint2d s(9, 9), e(9, 9);
    c.getInterval(range, s, e);
    EXPECT_EQ(s.x, -1.0);
    EXPECT_EQ(e.y, 4.0);
    ZoArray<ZoGePoint2d> pts;
    c.getSamplePoints(4, pts);
    ASSERT_EQ(pts.logicalLength(), 4);
    EXPECT_EQ(pts[3].x, 2.0);

    // Bounded below only: the 2D end point is written only when there is one.
    TestCurve2d ray(new TestCurve(TestCurve::kParabola, 1.0, 0.0, ZoGeImpInterval(1, 2.0, 1e-12)));
    ZoGePoint2d q(7, 7);
    // The 7s survive because the curve has no upper end. In the same way e keeps its 9s in
    // getInterval below, where the 3D implementation would write the point at the lower bound.
    EXPECT_EQ(ray.hasEndPoint(q), 0);
    EXPECT_EQ(q.x, 7.0);
    EXPECT_EQ(q.y, 7.0);
    EXPECT_EQ(ray.hasStartPoint(q), 1);
    EXPECT_EQ(q.x, 2.0);
    s.set(9, 9);
    e.set(9, 9);
    ray.getInterval(range, s, e);
    EXPECT_EQ(s.x, 2.0);
    EXPECT_EQ(e.x, 9.0);

    ZoArray<void*> result;
    // A leftover entry, which the offset has to clear although it produces no curve.
    result.append(nullptr);
    c.getTrimmedOffset(0.1, result, ZoGe::kArcJoin, ZoGeContext::gTol);
    EXPECT_EQ(result.logicalLength(), 0);
}

TEST(CurveBases, CreatedEntitiesComeBackInOwningWrappers)
{
    // The entities are created and destroyed in the inner block, so the count is read after the
    // wrappers' destructors have run; a missing release would leave it above 0.
    zogetest::AllocProbe probe;
    {
        TestCurve3d c(TestCurve::parabola(1.0, 0.0, 2.0));
        ZoGeCurve3d* first = nullptr;
        ZoGeCurve3d* second = nullptr;
        // Splits 0..2 into 0..0.5 and 0.5..2. Both pieces belong to the caller, who deletes them.
        c.getSplitCurves(0.5, first, second);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ZoGeInterval range;
        first->getInterval(range);
        EXPECT_EQ(range.upperBound(), 0.5);
        second->getInterval(range);
        EXPECT_EQ(range.lowerBound(), 0.5);
        EXPECT_EQ(first->type(), ZoGe::kCurve3d);
        delete first;
        delete second;
        // 5 lies outside the interval. Both pointers still hold the addresses just deleted, so
        // they must be set to null here and not merely left alone.
        c.getSplitCurves(5.0, first, second);
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);

        // A non-null value that is never dereferenced; it shows that a negative answer writes null
        // instead of leaving the pointer as it was.
        ZoGeEntity3d* degenerate = reinterpret_cast<ZoGeEntity3d*>(1);
        EXPECT_EQ(c.isDegenerate(degenerate, ZoGeContext::gTol), 0);
        EXPECT_EQ(degenerate, nullptr);
        // Makes the test curve report itself as a point. The answer is then a new position entity,
        // which the caller deletes.
        c.imp()->degenerateToPoint = 1;
        EXPECT_EQ(c.isDegenerate(degenerate, ZoGeContext::gTol), 1);
        ASSERT_NE(degenerate, nullptr);
        EXPECT_EQ(degenerate->type(), ZoGe::kPosition3d);
        delete degenerate;

        TestCurve2d c2(TestCurve::parabola(1.0, 0.0, 2.0));
        c2.imp()->degenerateToPoint = 1;
        ZoGeEntity2d* degenerate2 = nullptr;
        EXPECT_EQ(c2.isDegenerate(degenerate2, ZoGeContext::gTol), 1);
        ASSERT_NE(degenerate2, nullptr);
        EXPECT_EQ(degenerate2->type(), ZoGe::kPosition2d);
        // The 2D wrapper's implementation object must carry the negative 2D code too, not just
        // report a 2D type; the split pieces below are checked for -14 likewise.
        EXPECT_EQ(static_cast<int>(ZoGeImpEntity3d::impEntity3d(*degenerate2)->entityType()), -4);
        delete degenerate2;
        ZoGeCurve2d* a = nullptr;
        ZoGeCurve2d* b = nullptr;
        c2.getSplitCurves(1.0, a, b);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(static_cast<int>(ZoGeImpEntity3d::impEntity3d(*a)->entityType()), -14);
        delete a;
        delete b;
    }
    EXPECT_EQ(probe.live(), 0);

    // When no wrapper can be had, the new object is released rather than lost.
    TestCurve3d c(TestCurve::parabola(1.0, 0.0, 2.0));
    // Started after c exists, so c's own allocations, still live at the end, do not enter the
    // count.
    zogetest::AllocProbe failing;
    ZoGeCurve3d* first = nullptr;
    ZoGeCurve3d* second = nullptr;
    {
        zogetest::ScopedAllocFailure fail(2); // the two pieces, then no wrappers
        c.getSplitCurves(1.0, first, second);
    }
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(failing.live(), 0);
}

// A curve that explodes into a new copy of itself and an existing curve.
struct ExplodingCurve : TestCurve {
    // The existing curve is borrowed: it must outlive this object, which does not delete it.
    explicit ExplodingCurve(const TestCurve* existing)
        : TestCurve(kParabola, 1.0, 0.0, ZoGeImpInterval(0.0, 1.0, 1e-12)), existing(existing)
    {
    }
    // The arrays run in parallel, with a flag of 1 for a piece the caller receives and 0 for one
    // that stays with its owner. The pieces are raw implementation curves here; the public explode
    // turns them into wrappers.
    int explode(ZoArray<void*>& pieces, ZoArray<int>& isNew, const ZoGeImpInterval*) const override
    {
        pieces.setLogicalLength(0);
        isNew.setLogicalLength(0);
        // Copies just the TestCurve part, so the piece is an ordinary test curve and does not
        // explode again.
        pieces.append(new TestCurve(*this));
        isNew.append(1);
        pieces.append(const_cast<TestCurve*>(existing));
        isNew.append(0);
        return 1;
    }
    const TestCurve* existing;
};

TEST(CurveBases, ExplodedPiecesComeWrapped)
{
    TestCurve* existing = TestCurve::helix(1.0, 0.0, 0.0, 1.0);
    {
        TestCurve3d c(new ExplodingCurve(existing));
        ZoArray<void*> pieces;
        ZoArray<int> isNew;
        ASSERT_EQ(c.explode(pieces, isNew, nullptr), 1);
        ASSERT_EQ(pieces.logicalLength(), 2);
        // The new piece belongs to the caller in an owning wrapper ...
        ZoGeEntity3d* fresh = static_cast<ZoGeEntity3d*>(pieces[0]);
        EXPECT_EQ(fresh->type(), ZoGe::kCurve3d);
        // Frees the wrapper together with the new curve inside it.
        delete fresh;
        // ... the existing one answers its own wrapper, which the curve keeps.
        EXPECT_EQ(pieces[1], existing->entity3d(0));
        // Checked separately, since two null pointers would also satisfy the comparison above.
        EXPECT_NE(pieces[1], nullptr);
    }
    delete existing; // releases the wrapper it handed out
}

TEST(CurveBases, ClosestPointOfADegenerateCurveUsesTheLibraryTolerance)
{
    TestCurve3d c(TestCurve::parabola(1.0, 0.0, 2.0));
    c.imp()->degenerateToPoint = 1;
    ZoGeTol tiny;
    // No real distance is below 1e-300, so the degenerate answer must not depend on the tolerance
    // passed in.
    tiny.setEqualPoint(1e-300);
    // The point at the interval's element (the upper bound).
    EXPECT_TRUE(c.closestPointTo(ZoGePoint3d(10, 10, 10), tiny).isEqualTo(ZoGePoint3d(2, 4, 0)));
    TestCurve2d c2(TestCurve::parabola(1.0, 0.0, 3.0));
    c2.imp()->degenerateToPoint = 1;
    // (0, 0) is itself the curve's point at t = 0, so a real search would return it. The answer
    // (3, 9), the point at the upper bound, shows that the degenerate case skips the search.
    const ZoGePoint2d p = c2.closestPointTo(ZoGePoint2d(0, 0), tiny);
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.y, 9.0);
}

// The unit circle with its closest point in closed form: the foot of P is P / |P|, at the
// angle of P. The generic distance, parameter and membership bodies build on that search, and
// the public bases lift 2D points to z = 0 and drop z from the answers.
struct FootCircle : TestCurve {
    FootCircle() : TestCurve(kHelix, 1.0, 0.0, ZoGeImpInterval(0.0, 2.0 * kPi, 1e-12)) {}
    void getClosestPointTo(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                           const ZoGeTol&) const override
    {
        // atan2 answers in -pi..pi while the curve runs over 0..2 pi, so negative angles are
        // raised by a turn: (0, -3) gives -pi / 2 and ends at 1.5 pi. The centre, where the foot
        // is not unique, gets 0.
        double t = std::atan2(p.y, p.x);
        if (t < 0.0)
            t += 2.0 * kPi;
        onThis.setCurve(*this);
        onThis.setParameter(t);
    }
};

TEST(CurveBases, PointQueriesComposeTheClosestPointSearch)
{
    FootCircle* imp3d = new FootCircle();
    TestCurve3d c3(imp3d);
    FootCircle* imp2d = new FootCircle();
    TestCurve2d c2(imp2d);
    const ZoGeTol& tol = ZoGeContext::gTol;

    // (3, 4) is 5 from the centre, hence 4 from the circle. The next point lies inside, and its
    // distance is positive as well.
    EXPECT_NEAR(c3.distanceTo(ZoGePoint3d(3, 4, 0), tol), 4.0, 1e-15);
    EXPECT_NEAR(c3.distanceTo(ZoGePoint3d(0, 0.5, 0), tol), 0.5, 1e-15);
    EXPECT_TRUE(c3.closestPointTo(ZoGePoint3d(0, 2, 0), tol).isEqualTo(ZoGePoint3d(0, 1, 0)));
    EXPECT_NEAR(c3.paramOf(ZoGePoint3d(-2, 0, 0), tol), kPi, 1e-15);
    double param = -1.0;
    EXPECT_EQ(c3.isOn(ZoGePoint3d(0, 1, 0), param, tol), 1);
    EXPECT_NEAR(param, kPi / 2.0, 1e-15);
    EXPECT_EQ(c3.isOn(ZoGePoint3d(0, 1.5, 0), param, tol), 0);
    // After a miss param holds the parameter of the foot: (0, 1.5) has the same foot (0, 1) as the
    // point before.
    EXPECT_NEAR(param, kPi / 2.0, 1e-15);
    EXPECT_EQ(c3.isOn(ZoGePoint3d(-1, 0, 0), tol), 1);
    // The foot lies at z = 0, so the offset of 1e-3 is the whole distance and exceeds the
    // tolerance.
    EXPECT_EQ(c3.isOn(ZoGePoint3d(-1, 0, 1e-3), tol), 0);

    EXPECT_NEAR(c2.distanceTo(ZoGePoint2d(3, 4), tol), 4.0, 1e-15);
    const ZoGePoint2d foot = c2.closestPointTo(ZoGePoint2d(0, -3), tol);
    EXPECT_NEAR(foot.x, 0.0, 1e-15);
    EXPECT_NEAR(foot.y, -1.0, 1e-15);
    EXPECT_NEAR(c2.paramOf(ZoGePoint2d(0, -3), tol), 1.5 * kPi, 1e-15);
    param = -1.0;
    EXPECT_EQ(c2.isOn(ZoGePoint2d(-0.6, 0.8), param, tol), 1);
    EXPECT_NEAR(param, std::atan2(0.8, -0.6), 1e-15);
    // (0.6, 0.6) is about 0.849 from the centre, some 0.15 inside the circle.
    EXPECT_EQ(c2.isOn(ZoGePoint2d(0.6, 0.6), tol), 0);
    ZoGePointOnCurve2d poc(c2);
    c2.getClosestPointTo(ZoGePoint2d(5, 0), poc, tol);
    EXPECT_EQ(poc.parameter(), 0.0);
    // After the search the public point must still name the 2D wrapper as its curve, not the
    // implementation curve that the search worked on.
    EXPECT_EQ(poc.curve(), &c2);
}

TEST(CurveBases, PointQueriesAndMeasuresForward)
{
    // (t, t^2) on [0, 2]: (1, 1) is on it; the arc length from 0 to 1 is
    // sqrt(5) / 2 + asinh(2) / 4, the area between it and its chord there 1/6.
    TestCurve3d c(TestCurve::parabola(1.0, 0.0, 2.0));
    EXPECT_NEAR(c.paramOf(ZoGePoint3d(1, 1, 0), ZoGeContext::gTol), 1.0, 1e-9);
    EXPECT_NEAR(c.distanceTo(ZoGePoint3d(1, 1, 0), ZoGeContext::gTol), 0.0, 1e-9);
    EXPECT_NEAR(c.length(0.0, 1.0, 1e-12), 1.4789428575445975, 1e-10);
    // Starts at 5 so that an unwritten result cannot pass. The chord runs along y = t, so the area
    // is the integral of t - t^2 over 0..1, 1/2 - 1/3 = 1/6; its sign is left open by the fabs.
    double area = 5.0;
    EXPECT_EQ(c.area(0.0, 1.0, area, ZoGeContext::gTol), 1);
    EXPECT_NEAR(std::fabs(area), 1.0 / 6.0, 1e-9);
    // The origin is the curve's start: its own normal point.
    ZoGePointOnCurve3d poc(c);
    EXPECT_EQ(c.getNormalPoint(ZoGePoint3d(), poc, ZoGeContext::gTol), 1);
    EXPECT_EQ(poc.parameter(), 0.0);
}

} // namespace
