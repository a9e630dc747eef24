#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "tests/support/test_curve.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectNear;
using zogetest::TestCurve;
using zogetest::TestEvalData;

const double kPi = 3.141592653589793;

struct CurveDeleter {
    void operator()(ZoGeImpObject* p) const { delete p; }
};
typedef std::unique_ptr<TestCurve, CurveDeleter> CurvePtr;

TEST(PointOnCurve, AnswersFromItsRecordUntilTheParameterIsSetAgain)
{
    CurvePtr c(TestCurve::helix(2.0, 0.5, 0.0, 2.0 * kPi));
    ZoGeImpPointOnCurve3d poc(*c, 0.3);
    expectNear(poc.deriv(1), c->exact(1, 0.3));
    EXPECT_EQ(c->evaluations, 1);
    EXPECT_EQ(c->lastOrder, 1);
    poc.deriv(1);
    expectNear(poc.point(), c->exact(0, 0.3)); // stored by the same evaluation
    EXPECT_EQ(c->evaluations, 1);
    expectNear(poc.deriv(2), c->exact(2, 0.3)); // not stored yet: evaluates again
    EXPECT_EQ(c->evaluations, 2);
    EXPECT_EQ(c->lastOrder, 2);

    // The same value still counts as a new parameter.
    poc.setParameter(0.3);
    poc.deriv(1);
    EXPECT_EQ(c->evaluations, 3);

    // The explicit forms always evaluate.
    poc.point(0.3);
    poc.point(0.3);
    EXPECT_EQ(c->evaluations, 5);
    expectNear(poc.deriv(3, 1.1), c->exact(3, 1.1));
    EXPECT_EQ(c->evaluations, 6);
    EXPECT_EQ(poc.parameter(), 1.1);
}

TEST(PointOnCurve, ComputedBitsAreMirroredInTheEvaluatorDataAndClearedTogether)
{
    CurvePtr c(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    ZoGeImpPointOnCurve3d poc(*c, 1.0);
    EXPECT_EQ(c->evalDataOf(poc), nullptr);
    poc.deriv(2);
    ZoGeEvaluatorDataCurve* ed = c->evalDataOf(poc);
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->computed, 7u); // point, first and second derivative

    poc.setParameter(2.0);
    EXPECT_EQ(c->evalDataOf(poc), ed); // kept, only invalidated
    EXPECT_EQ(ed->computed, 0u);
    poc.deriv(1);
    EXPECT_EQ(c->seenComputed, 0u);
    EXPECT_EQ(c->seenEvalComputed, 0);
    EXPECT_EQ(ed->computed, 3u);
    EXPECT_EQ(TestEvalData::live, 1);
}

TEST(PointOnCurve, ChangesOfTheCurveDropEvaluatorDataAndCachedValues)
{
    CurvePtr c(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    CurvePtr other(TestCurve::parabola(1.0, -1.0, 1.0));
    ZoGeImpPointOnCurve3d poc(*c, 0.5);
    const ZoGeMatrix3d shift = ZoGeMatrix3d::translation(ZoGeVector3d(0.0, 0.0, 5.0));
    poc.transformBy(shift);
    poc.point();
    ASSERT_EQ(TestEvalData::live, 1);

    // Modified curve: evaluator data and cache go, the transform stays.
    c->notifyModified();
    EXPECT_EQ(TestEvalData::live, 0);
    const int before = c->evaluations;
    expectNear(poc.point(), c->exact(0, 0.5) + ZoGeVector3d(0, 0, 5));
    EXPECT_EQ(c->evaluations, before + 1);

    // Transformed curve: the same reaction.
    c->transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(1.0, 0.0, 0.0)));
    EXPECT_EQ(TestEvalData::live, 0);
    expectNear(poc.point(), c->exact(0, 0.5) + ZoGeVector3d(1, 0, 5));

    // A new interval of the curve changes nothing.
    c->setInterval(ZoGeImpInterval(0.0, 1.0, 1e-12), 1);
    EXPECT_EQ(TestEvalData::live, 1);
    const int cached = c->evaluations;
    poc.point();
    EXPECT_EQ(c->evaluations, cached);

    // A new curve: evaluator data and transform go.
    poc.setCurve(*other);
    EXPECT_EQ(TestEvalData::live, 0);
    EXPECT_EQ(poc.curve(), other.get());
    expectNear(poc.point(), other->exact(0, 0.5));
    EXPECT_EQ(c->numOwners(kLinkPointOnCurve), 0);
    EXPECT_EQ(other->numOwners(kLinkPointOnCurve), 1);
}

TEST(PointOnCurve, OutlivesItsCurve)
{
    TestCurve* c = TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi);
    CurvePtr keep(TestCurve::parabola(1.0, 0.0, 1.0));
    ZoGeImpPointOnCurve3d poc(*c, 0.75);
    ZoGeImpPointOnCurve3d target(*keep, 0.1);
    poc.point();
    delete c;
    EXPECT_EQ(poc.curve(), nullptr);
    EXPECT_EQ(poc.parameter(), 0.75);

    // Copies of a curveless point have no curve and no link either.
    ZoGeImpPointOnCurve3d copy(poc);
    EXPECT_EQ(copy.curve(), nullptr);
    EXPECT_EQ(copy.parameter(), 0.75);
    EXPECT_EQ(copy.firstLink(), nullptr);
    target = poc;
    EXPECT_EQ(target.curve(), nullptr);
    EXPECT_EQ(target.parameter(), 0.75);
    EXPECT_EQ(keep->numOwners(kLinkPointOnCurve), 0);

    // It can be attached again.
    poc.setCurve(*keep);
    expectNear(poc.point(), keep->exact(0, 0.75));
}

TEST(PointOnCurve, WrapperParameterAfterTheCurveIsGone)
{
    ZoGePointOnCurve3d* p = nullptr;
    {
        zogetest::TestCurve3d curve(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
        p = new ZoGePointOnCurve3d(curve, 0.25);
        EXPECT_EQ(p->curve(), &curve);
    }
    EXPECT_EQ(p->curve(), nullptr);
    EXPECT_EQ(p->parameter(), 0.25);
    delete p;
}

TEST(PointOnCurve, TransformsAccumulateOnThePointNotOnTheCurve)
{
    CurvePtr c(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    ZoGeImpPointOnCurve3d poc(*c, 0.0);
    const ZoGeMatrix3d turn = ZoGeMatrix3d::rotation(kPi / 2.0, ZoGeVector3d::kZAxis, ZoGePoint3d::kOrigin);
    const ZoGeMatrix3d shift = ZoGeMatrix3d::translation(ZoGeVector3d(1.0, 0.0, 0.0));
    poc.transformBy(turn);
    poc.transformBy(shift);
    // (1, 0, 0) turned to (0, 1, 0), then shifted: the later matrix applies last.
    expectNear(poc.point(), ZoGeVector3d(1.0, 1.0, 0.0));
    // Derivative (0, 1, 0) turned to (-1, 0, 0); the shift does not move vectors.
    expectNear(poc.deriv(1), ZoGeVector3d(-1.0, 0.0, 0.0));
    expectNear(c->evalPoint(0.0), c->exact(0, 0.0));
}

TEST(PointOnCurve, Equality)
{
    CurvePtr a(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    CurvePtr b(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    CurvePtr other(TestCurve::helix(2.0, 0.0, 0.0, 2.0 * kPi));
    const ZoGeTol tol;
    ZoGeImpPointOnCurve3d pa(*a, 1.0);
    ZoGeImpPointOnCurve3d pb(*b, 1.0);
    EXPECT_TRUE(pa.isEqualTo(pb, tol)); // equal curves, equal points, no transforms
    ZoGeImpPointOnCurve3d po(*other, 1.0);
    EXPECT_FALSE(pa.isEqualTo(po, tol));
    // A transform on one side only: not equal, though the points coincide.
    pb.transformBy(ZoGeMatrix3d::kIdentity);
    EXPECT_TRUE(pa.point().isEqualTo(pb.point(), tol));
    EXPECT_FALSE(pa.isEqualTo(pb, tol));
    pa.transformBy(ZoGeMatrix3d::kIdentity);
    EXPECT_TRUE(pa.isEqualTo(pb, tol));
    pb.setParameter(1.5);
    EXPECT_FALSE(pa.isEqualTo(pb, tol));
}

TEST(PointOnCurve, CurvatureAndSingularity)
{
    // Helix of radius r and pitch c: curvature r / (r^2 + c^2); the second derivative is
    // perpendicular to the first, so the curvature vector is the second derivative.
    CurvePtr h(TestCurve::helix(2.0, 1.0, 0.0, 2.0 * kPi));
    ZoGeImpPointOnCurve3d poc(*h, 0.7);
    double k = -1.0;
    ZoGeVector3d v;
    EXPECT_EQ(poc.curvature(k, v), 1);
    EXPECT_NEAR(k, 0.4, 1e-15);
    expectNear(v, h->exact(2, 0.7));
    EXPECT_EQ(poc.curvature(0.0, k), 1);
    EXPECT_EQ(poc.parameter(), 0.0);
    EXPECT_FALSE(poc.isSingular(ZoGeContext::gTol));

    // A point curve: zero first derivative.
    CurvePtr dot(TestCurve::helix(0.0, 0.0, 0.0, 1.0));
    ZoGeImpPointOnCurve3d still(*dot, 0.5);
    k = 42.0;
    EXPECT_EQ(still.curvature(k), 0);
    EXPECT_EQ(k, 42.0);
    EXPECT_EQ(still.isSingular(ZoGeContext::gTol), 1);
}

TEST(PointOnCurve, DerivativeOrdersBeyondTheRecordAnswerTheZeroVector)
{
    CurvePtr h(TestCurve::helix(1.0, 1.0, 0.0, 2.0 * kPi));
    ZoGeImpPointOnCurve3d poc(*h, 0.2);
    expectNear(poc.deriv(4), ZoGeVector3d());
    expectNear(poc.deriv(-1), ZoGeVector3d());
    EXPECT_EQ(h->evaluations, 0);
    expectNear(poc.deriv(9, 0.4), ZoGeVector3d());
    EXPECT_EQ(poc.parameter(), 0.4);

    ZoArray<ZoGeVector3d> d;
    const ZoGePoint3d p = h->evalPoint(0.2, 5, d);
    expectNear(p, h->exact(0, 0.2));
    ASSERT_EQ(d.logicalLength(), 5);
    for (int i = 1; i <= 3; ++i)
        expectNear(d[i - 1], h->exact(i, 0.2));
    expectNear(d[3], ZoGeVector3d());
    expectNear(d[4], ZoGeVector3d());
    // The record accepts no order outside 1..3.
    ZoGePointOnCurve3dData data;
    data.setDeriv(4, ZoGeVector3d(1, 2, 3));
    data.setDeriv(0, ZoGeVector3d(1, 2, 3));
    EXPECT_EQ(data.computed, 0u);
    EXPECT_EQ(data.derivIsComputed(16), 0);
}

TEST(PointOnCurve, CopiesAndAssignment)
{
    CurvePtr c(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    ZoGeImpPointOnCurve3d* src = new ZoGeImpPointOnCurve3d(*c, 1.0);
    src->transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(0, 0, 2)));
    src->point();
    ZoGeImpPointOnCurve3d copy(*src);
    ZoGeImpPointOnCurve3d assigned(*c);
    assigned = *src;
    ZoGeImpObject* viaCopy = src->copy();
    ASSERT_NE(viaCopy, nullptr);
    EXPECT_EQ(c->numOwners(kLinkPointOnCurve), 4);
    delete src; // the copies own their transforms
    const ZoGeVector3d expected = c->exact(0, 1.0) + ZoGeVector3d(0, 0, 2);
    expectNear(copy.point(), expected);
    expectNear(assigned.point(), expected);
    expectNear(static_cast<ZoGeImpPointOnCurve3d*>(viaCopy)->point(), expected);
    delete viaCopy;

    // Assigning a point to itself changes nothing.
    ZoGeImpPointOnCurve3d& self = copy;
    copy = self;
    EXPECT_EQ(copy.curve(), c.get());
    expectNear(copy.point(), expected);
    EXPECT_EQ(c->numOwners(kLinkPointOnCurve), 2);

    // copy() answers null when memory runs out, and leaves nothing behind.
    zogetest::AllocProbe probe;
    {
        zogetest::ScopedAllocFailure fail(0);
        EXPECT_EQ(copy.copy(), nullptr);
    }
    EXPECT_EQ(probe.live(), 0);
}

TEST(PointOnCurve, KnownPointsAreStoredWithoutEvaluation)
{
    CurvePtr c(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    ZoGeImpPointOnCurve3d poc(*c);
    c->putPoint(poc, 0.5, ZoGePoint3d(7, 8, 9));
    EXPECT_EQ(poc.parameter(), 0.5);
    expectNear(poc.point(), ZoGeVector3d(7, 8, 9));
    EXPECT_EQ(c->evaluations, 0);
    poc.deriv(1);
    EXPECT_EQ(c->evaluations, 1);
}

TEST(PointOnCurve, HookAllocations)
{
    CurvePtr c(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    zogetest::AllocProbe probe;
    {
        // The link and a link header on each side.
        ZoGeImpPointOnCurve3d first(*c, 0.0);
        EXPECT_EQ(probe.allocations(), 3);
        // The curve's header exists now.
        ZoGeImpPointOnCurve3d second(*c, 0.0);
        EXPECT_EQ(probe.allocations(), 5);
        // The evaluator data on first evaluation, the transform on the first transformation.
        first.point();
        EXPECT_EQ(probe.allocations(), 6);
        first.transformBy(ZoGeMatrix3d::kIdentity);
        first.transformBy(ZoGeMatrix3d::kIdentity);
        EXPECT_EQ(probe.allocations(), 7);
    }
    EXPECT_EQ(probe.live(), 0);
}

TEST(PointOnCurve, NoLinkNoCurve)
{
    // A point that could not be linked would never hear of its curve's deletion, so it
    // does not keep the curve at all.
    CurvePtr c(TestCurve::helix(1.0, 0.0, 0.0, 1.0));
    ZoGeImpPointOnCurve3d poc;
    {
        zogetest::ScopedAllocFailure fail(0);
        poc.setCurve(*c);
    }
    EXPECT_EQ(poc.curve(), nullptr);
    EXPECT_EQ(c->numOwners(kLinkPointOnCurve), 0);
    poc.point();
    EXPECT_EQ(c->evaluations, 0);
    poc.setCurve(*c);
    EXPECT_EQ(poc.curve(), c.get());
}

TEST(PointOnCurve, PublicWrappers)
{
    zogetest::TestCurve3d curve(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    zogetest::TestCurve3d other(TestCurve::parabola(2.0, -1.0, 1.0));
    ZoGePointOnCurve3d p(curve, 0.5);
    EXPECT_EQ(p.type(), ZoGe::kPointOnCurve3d);
    EXPECT_EQ(p.curve(), &curve);
    expectNear(p.point(), curve.imp()->exact(0, 0.5));
    expectNear(p.deriv(2), curve.imp()->exact(2, 0.5));
    expectNear(p.deriv(1, other, 0.25), other.imp()->exact(1, 0.25));
    EXPECT_EQ(p.curve(), &other);
    double k = 0.0;
    EXPECT_EQ(p.curvature(0.0, k), 1);
    EXPECT_NEAR(k, 4.0, 1e-15); // parabola a t^2 at its vertex: 2a
    ZoGePointOnCurve3d copy(p);
    EXPECT_EQ(copy.parameter(), 0.0);
    EXPECT_EQ(copy.curve(), &other);

    zogetest::TestCurve2d curve2d(TestCurve::parabola(1.0, -2.0, 2.0));
    ZoGePointOnCurve2d q(curve2d, 1.5);
    EXPECT_EQ(static_cast<int>(ZoGeImpEntity3d::impEntity3d(q)->entityType()), -6);
    EXPECT_EQ(q.type(), ZoGe::kPointOnCurve2d);
    EXPECT_EQ(q.curve(), &curve2d);
    const ZoGePoint2d pt = q.point2d();
    EXPECT_EQ(pt.x, 1.5);
    EXPECT_EQ(pt.y, 2.25);
    const ZoGeVector2d d = q.deriv(1);
    EXPECT_EQ(d.x, 1.0);
    EXPECT_EQ(d.y, 3.0);
    ZoGePointOnCurve2d r;
    EXPECT_EQ(r.curve(), &ZoGeLine2d::kXAxis);
    r.setCurve(curve2d).setParameter(-1.0);
    EXPECT_EQ(r.point2d().y, 1.0);
}

// A point made without a curve lies on the x axis, linked to it like on any other curve,
// and leaves the axis when it gets a curve of its own.
TEST(PointOnCurve, DefaultPointsLieOnTheXAxis)
{
    const ZoGeImpLinearEnt3d& axis = ZoGeImpLinearEnt3d::kXAxis;
    const int owners = axis.numOwners(kLinkPointOnCurve);
    CurvePtr c(TestCurve::helix(1.0, 0.0, 0.0, 1.0));
    {
        ZoGeImpPointOnCurve3d poc;
        EXPECT_EQ(poc.curve(), &axis);
        EXPECT_EQ(poc.parameter(), 0.0);
        EXPECT_EQ(axis.numOwners(kLinkPointOnCurve), owners + 1);
        expectNear(poc.point(2.5), ZoGeVector3d(2.5, 0.0, 0.0));
        expectNear(poc.deriv(1), ZoGeVector3d(1.0, 0.0, 0.0));
        poc.setCurve(*c);
        EXPECT_EQ(axis.numOwners(kLinkPointOnCurve), owners);

        ZoGePointOnCurve3d p;
        EXPECT_EQ(p.type(), ZoGe::kPointOnCurve3d);
        expectNear(p.point(-4.0), ZoGeVector3d(-4.0, 0.0, 0.0));
        ZoGePointOnCurve2d q;
        EXPECT_EQ(static_cast<int>(ZoGeImpEntity3d::impEntity3d(q)->entityType()), -6);
        EXPECT_EQ(ZoGeImpEntity3d::impEntity3d(q)->isKindOf(ZoGe::kPointOnCurve2d, 1), 1);
        const ZoGePoint2d pt = q.point(3.0);
        EXPECT_EQ(pt.x, 3.0);
        EXPECT_EQ(pt.y, 0.0);
        EXPECT_EQ(axis.numOwners(kLinkPointOnCurve), owners + 1);
    }
    EXPECT_EQ(axis.numOwners(kLinkPointOnCurve), owners);
}

} // namespace
