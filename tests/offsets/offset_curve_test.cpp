#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "tests/support/test_curve.h"
#include "zoge/offsets/curve_area_piece.h"
#include "zoge/offsets/imp_offset_curve3d.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectNear;
using zogetest::TestCurve;

const double kPi = 3.141592653589793;

struct Deleter {
    void operator()(ZoGeImpObject* p) const { delete p; }
};
typedef std::unique_ptr<TestCurve, Deleter> CurvePtr;
typedef std::unique_ptr<ZoGeImpOffsetCurve3d, Deleter> OffsetPtr;

// Offset of the parabola (t, a t^2, 0) by d along +Z x unit tangent, differentiated by hand:
// with s = sqrt(1 + 4 a^2 t^2) the unit normal is (-2at, 1) / s.
struct ParabolaOffset {
    double a, d;
    ZoGeVector3d point(double t) const
    {
        const double s = std::sqrt(1.0 + 4.0 * a * a * t * t);
        return ZoGeVector3d(t - 2.0 * a * d * t / s, a * t * t + d / s, 0.0);
    }
    ZoGeVector3d d1(double t) const
    {
        const double s = std::sqrt(1.0 + 4.0 * a * a * t * t);
        const double s3 = s * s * s;
        return ZoGeVector3d(1.0 - 2.0 * a * d / s3, 2.0 * a * t - 4.0 * a * a * t * d / s3, 0.0);
    }
    ZoGeVector3d d2(double t) const
    {
        const double s = std::sqrt(1.0 + 4.0 * a * a * t * t);
        const double s5 = s * s * s * s * s;
        return ZoGeVector3d(24.0 * a * a * a * d * t / s5,
                            2.0 * a - 4.0 * a * a * d * (1.0 - 8.0 * a * a * t * t) / s5, 0.0);
    }
};

TEST(OffsetCurve, EvaluationAgainstTheClosedFormOfAParabolaOffset)
{
    CurvePtr base(TestCurve::parabola(0.75, -2.0, 2.0));
    const double distances[] = {0.5, -1.25};
    for (double d : distances) {
        OffsetPtr off(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d(0, 0, 3), d, 1));
        const ParabolaOffset exact = {0.75, d};
        const double params[] = {-1.5, 0.0, 0.3, 1.9};
        for (double t : params) {
            ZoArray<ZoGeVector3d> derivs;
            const ZoGePoint3d p = off->evalPoint(t, 2, derivs);
            expectNear(p, exact.point(t), 1e-14);
            ASSERT_EQ(derivs.logicalLength(), 2);
            expectNear(derivs[0], exact.d1(t), 1e-13);
            expectNear(derivs[1], exact.d2(t), 1e-13);

            // The same values through a point on the offset curve.
            ZoGeImpPointOnCurve3d poc(*off, t);
            expectNear(poc.deriv(2), exact.d2(t), 1e-13);
            expectNear(poc.point(), exact.point(t), 1e-14);
            expectNear(poc.deriv(1), exact.d1(t), 1e-13);
        }
    }
}

TEST(OffsetCurve, HelixOffsetIsAHelixOfSmallerRadius)
{
    // Helix (r cos t, r sin t, c t): +Z x unit tangent points to the axis, so the offset by d
    // is the helix of radius r (1 - d / sqrt(r^2 + c^2)) with the same pitch.
    const double r = 2.0, c = 1.5, d = 0.5;
    CurvePtr base(TestCurve::helix(r, c, 0.0, 4.0 * kPi));
    OffsetPtr off(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d::kZAxis, d, 1));
    const double rr = r * (1.0 - d / std::sqrt(r * r + c * c));
    for (double t = 0.0; t < 12.0; t += 1.7) {
        ZoGeImpPointOnCurve3d poc(*off, t);
        expectNear(poc.point(), ZoGeVector3d(rr * std::cos(t), rr * std::sin(t), c * t), 1e-14);
        expectNear(poc.deriv(1), ZoGeVector3d(-rr * std::sin(t), rr * std::cos(t), c), 1e-14);
        expectNear(poc.deriv(2), ZoGeVector3d(-rr * std::cos(t), -rr * std::sin(t), 0.0), 1e-14);
    }
}

TEST(OffsetCurve, CircleOffsetsTowardsTheCentreForPositiveDistances)
{
    CurvePtr circle(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    OffsetPtr inner(new ZoGeImpOffsetCurve3d(*circle, ZoGeVector3d::kZAxis, 0.5, 1));
    OffsetPtr outer(new ZoGeImpOffsetCurve3d(*circle, ZoGeVector3d::kZAxis, -0.5, 1));
    for (double t = 0.0; t < 6.3; t += 0.9) {
        EXPECT_NEAR(inner->evalPoint(t).asVector().length(), 0.5, 1e-15);
        EXPECT_NEAR(outer->evalPoint(t).asVector().length(), 1.5, 1e-15);
    }
    EXPECT_EQ(inner->type(0), ZoGe::kOffsetCurve3d);
    EXPECT_EQ(static_cast<int>(inner->entityType()), 64);
    EXPECT_TRUE(inner->isKindOf(ZoGe::kOffsetCurve3d, 0));
    EXPECT_TRUE(inner->isKindOf(ZoGe::kCurve3d, 0));
    // Interval of the base; a full circle offset is closed and periodic.
    ZoGeImpInterval range;
    inner->getInterval(range, 0, 0);
    EXPECT_EQ(range.lowerBound(), 0.0);
    EXPECT_EQ(range.upperBound(), 2.0 * kPi);
    EXPECT_EQ(inner->isClosed(ZoGeContext::gTol), 1);
    double period = 0.0;
    EXPECT_EQ(inner->isPeriodic(period, 0), 1);
    EXPECT_EQ(period, 2.0 * kPi);
}

TEST(OffsetCurve, ZeroDistanceAndZeroNormal)
{
    CurvePtr base(TestCurve::parabola(1.0, -1.0, 1.0));
    OffsetPtr same(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d::kZAxis, 0.0, 1));
    OffsetPtr flat(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d(), 2.0, 1));
    EXPECT_TRUE(flat->normal().isZeroLength());
    ZoArray<ZoGeVector3d> d;
    for (const ZoGeImpOffsetCurve3d* o : {same.get(), flat.get()}) {
        const ZoGePoint3d p = o->evalPoint(0.5, 2, d);
        expectNear(p, base->exact(0, 0.5), 0.0);
        expectNear(d[0], base->exact(1, 0.5), 0.0);
        expectNear(d[1], base->exact(2, 0.5), 0.0);
    }
}

TEST(OffsetCurve, ReversedOffsetRunsBackwards)
{
    CurvePtr base(TestCurve::parabola(0.5, 0.0, 3.0));
    OffsetPtr off(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d::kZAxis, 0.25, 1));
    ZoArray<ZoGeVector3d> before;
    const ZoGePoint3d p = off->evalPoint(1.0, 2, before);
    off->reverseParam();
    EXPECT_EQ(off->paramDirection(), 0);
    ZoGeImpInterval range;
    off->getInterval(range, 0, 0);
    EXPECT_EQ(range.lowerBound(), 0.0);
    EXPECT_EQ(range.upperBound(), 3.0);
    ZoArray<ZoGeVector3d> after;
    // a + b - u with [a, b] = [0, 3]
    const ZoGePoint3d q = off->evalPoint(2.0, 2, after);
    expectNear(q, p.asVector(), 0.0);
    expectNear(after[0], -before[0], 0.0);
    expectNear(after[1], before[1], 0.0);
    ZoGeImpPointOnCurve3d poc(*off, 2.0);
    expectNear(poc.point(), p.asVector(), 1e-15);
    expectNear(poc.deriv(1), -before[0], 1e-15);
    expectNear(poc.deriv(2), before[1], 1e-15);
}

// Over a base open at an end a reversed offset runs u to -u; the interval follows the same
// mirror and keeps its open ends open (on the other side) instead of collapsing to a point.
TEST(OffsetCurve, ReversedIntervalFollowsTheParameterMirror)
{
    const double tol = 1e-12;
    struct Case {
        ZoGeImpInterval base;  // the base's current interval
        ZoGeImpInterval own;   // the offset's own interval before the reversal
        int below, above;      // boundedness after
        double lower, upper;   // the bounds that exist after
        double u;              // an offset parameter inside the reversed interval
        double mirrored;       // where that point lay before the reversal
    };
    const Case cases[] = {
        // Base bounded below at 2 only: u -> -u.
        {ZoGeImpInterval(1, 2.0, tol), ZoGeImpInterval(1, 2.0, tol), 0, 1, 0.0, -2.0, -3.0, 3.0},
        {ZoGeImpInterval(1, 2.0, tol), ZoGeImpInterval(2.5, 4.0, tol), 1, 1, -4.0, -2.5, -3.0, 3.0},
        // Base [-1, 1], own interval open below: u -> 0 - u.
        {ZoGeImpInterval(-1.0, 1.0, tol), ZoGeImpInterval(0, 0.5, tol), 1, 0, -0.5, 0.0, 0.25, -0.25},
        // Both bounded: [a + b - upper, a + b - lower] with a + b = 1.
        {ZoGeImpInterval(-1.0, 2.0, tol), ZoGeImpInterval(0.0, 1.5, tol), 1, 1, -0.5, 1.0, 0.75, 0.25},
    };
    for (const Case& c : cases) {
        CurvePtr base(TestCurve::parabola(0.5, -10.0, 10.0));
        base->setInterval(c.base, 0);
        OffsetPtr off(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d::kZAxis, 0.5, 1));
        off->setInterval(c.own, 0);
        const ZoGePoint3d before = off->evalPoint(c.mirrored);
        off->reverseParam();
        ZoGeImpInterval range;
        off->getInterval(range, 0, 0);
        EXPECT_EQ(range.isBoundedBelow(), c.below);
        EXPECT_EQ(range.isBoundedAbove(), c.above);
        if (c.below) {
            EXPECT_EQ(range.lowerBound(), c.lower);
        }
        if (c.above) {
            EXPECT_EQ(range.upperBound(), c.upper);
        }
        expectNear(off->evalPoint(c.u), before.asVector(), 1e-15);
        EXPECT_EQ(off->isClosed(ZoGeContext::gTol), 0);
    }
}

// The offset forms two derivatives; an entry asked for beyond them is the zero vector, and a
// point on the offset answers no third derivative left over from another curve.
TEST(OffsetCurve, DerivativesBeyondTheSecondAnswerTheZeroVector)
{
    CurvePtr base(TestCurve::parabola(0.75, -2.0, 2.0));
    OffsetPtr off(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d::kZAxis, 0.5, 1));
    const ParabolaOffset exact = {0.75, 0.5};
    for (int asked : {3, 5}) {
        ZoArray<ZoGeVector3d> derivs;
        expectNear(off->evalPoint(0.3, asked, derivs), exact.point(0.3), 1e-14);
        ASSERT_EQ(derivs.logicalLength(), asked);
        expectNear(derivs[0], exact.d1(0.3), 1e-13);
        expectNear(derivs[1], exact.d2(0.3), 1e-13);
        for (int i = 2; i < asked; ++i)
            expectNear(derivs[i], ZoGeVector3d(), 0.0);
    }

    CurvePtr helix(TestCurve::helix(1.0, 1.0, 0.0, 4.0));
    ZoGeImpPointOnCurve3d poc(*helix, 0.3);
    ASSERT_FALSE(poc.deriv(3).isZeroLength());
    poc.setCurve(*off);
    expectNear(poc.deriv(3), ZoGeVector3d(), 0.0);
    expectNear(poc.deriv(3, 0.3), ZoGeVector3d(), 0.0);
    expectNear(poc.deriv(1), exact.d1(0.3), 1e-13);
}

TEST(OffsetCurve, TransformationsApplyAfterTheOffset)
{
    CurvePtr circle(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    OffsetPtr off(new ZoGeImpOffsetCurve3d(*circle, ZoGeVector3d::kZAxis, 0.5, 1));
    EXPECT_TRUE(off->transformation().isEqualTo(ZoGeMatrix3d::kIdentity, ZoGeTol()));
    const ZoGeMatrix3d m1 = ZoGeMatrix3d::translation(ZoGeVector3d(0, 0, 1));
    const ZoGeMatrix3d m2 = ZoGeMatrix3d::rotation(kPi / 2.0, ZoGeVector3d::kXAxis, ZoGePoint3d::kOrigin);
    off->transformBy(m1);
    off->transformBy(m2);
    EXPECT_TRUE(off->transformation().isEqualTo(m2 * m1, ZoGeTol()));
    // Inner circle point (0.5, 0, 0) lifted to z = 1, then turned about X: (0.5, -1, 0).
    expectNear(off->evalPoint(0.0), ZoGeVector3d(0.5, -1.0, 0.0), 1e-15);
    ZoGeImpPointOnCurve3d poc(*off, 0.0);
    expectNear(poc.point(), ZoGeVector3d(0.5, -1.0, 0.0), 1e-15);
    // The base is untouched.
    expectNear(circle->evalPoint(0.0), ZoGeVector3d(1, 0, 0), 0.0);
}

// A point on an offset sees the curve through its own transform after the offset's: for the
// circle offset to radius 0.5, scaled by 2 about the origin and lifted by 3 it lies on the
// circle of radius 1 at height 3, moving at twice the speed.
TEST(OffsetCurve, PointsOnTheOffsetHonourTheirTransform)
{
    CurvePtr circle(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    OffsetPtr off(new ZoGeImpOffsetCurve3d(*circle, ZoGeVector3d::kZAxis, 0.5, 1));
    off->transformBy(ZoGeMatrix3d::scaling(2.0, ZoGePoint3d::kOrigin));
    ZoGeImpPointOnCurve3d poc(*off, 0.0);
    poc.transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(0, 0, 3)));
    for (double t : {0.0, 1.1, 4.0}) {
        poc.setParameter(t);
        expectNear(poc.point(), ZoGeVector3d(std::cos(t), std::sin(t), 3.0), 1e-15);
        expectNear(poc.deriv(1), ZoGeVector3d(-std::sin(t), std::cos(t), 0.0), 1e-15);
        expectNear(poc.deriv(2), ZoGeVector3d(-std::cos(t), -std::sin(t), 0.0), 1e-15);
    }
    // The offset itself and its base are not moved by the point's transform.
    expectNear(off->evalPoint(0.0), ZoGeVector3d(1, 0, 0), 1e-15);
    expectNear(circle->evalPoint(0.0), ZoGeVector3d(1, 0, 0), 0.0);
}

TEST(OffsetCurve, NestedOffsetsFlattenToOneDescription)
{
    CurvePtr base(TestCurve::parabola(1.0, -1.0, 1.0));
    OffsetPtr inner(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d::kZAxis, 2.0, 1));
    double d = 0.0;
    ZoGeVector3d n;
    ZoGeMatrix3d m;
    int dir = -1;

    OffsetPtr merged(new ZoGeImpOffsetCurve3d(*inner, ZoGeVector3d::kZAxis, 3.0, 0));
    EXPECT_EQ(merged->curve(), base.get());
    EXPECT_EQ(merged->offsetDistance(), 5.0);
    OffsetPtr opposite(new ZoGeImpOffsetCurve3d(*inner, -ZoGeVector3d::kZAxis, 3.0, 0));
    EXPECT_EQ(opposite->curve(), base.get());
    EXPECT_EQ(opposite->offsetDistance(), 1.0);
    expectNear(opposite->normal(), -ZoGeVector3d::kZAxis, 0.0);

    OffsetPtr chain(new ZoGeImpOffsetCurve3d(*inner, ZoGeVector3d::kZAxis, 3.0, 1));
    EXPECT_EQ(chain->curve(), inner.get());
    EXPECT_EQ(chain->curve(d, n, m, dir), base.get());
    EXPECT_EQ(d, 5.0);
    EXPECT_EQ(dir, 1);
    for (double t = -0.9; t < 1.0; t += 0.45)
        expectNear(chain->evalPoint(t), merged->evalPoint(t).asVector(), 1e-14);

    // Over a reversed inner offset: distance 2 - 3, running against the base.
    inner->reverseParam();
    OffsetPtr backwards(new ZoGeImpOffsetCurve3d(*inner, ZoGeVector3d::kZAxis, 3.0, 0));
    EXPECT_EQ(backwards->offsetDistance(), -1.0);
    EXPECT_EQ(backwards->paramDirection(), 0);
    OffsetPtr kept(new ZoGeImpOffsetCurve3d(*inner, ZoGeVector3d::kZAxis, 3.0, 1));
    for (double t = -0.9; t < 1.0; t += 0.45)
        expectNear(kept->evalPoint(t), backwards->evalPoint(t).asVector(), 1e-14);
}

TEST(OffsetCurve, LinkToTheBaseCarriesChanges)
{
    CurvePtr base(TestCurve::parabola(1.0, -1.0, 1.0));
    OffsetPtr off(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d::kZAxis, 1.0, 1));
    EXPECT_TRUE(off->linked(*base, kLinkOffsetBase));
    EXPECT_EQ(off->offsetBaseCurve(), base.get());
    EXPECT_EQ(base->offsetBaseCurve(), nullptr);
    ZoGeImpPointOnCurve3d poc(*off, 0.5);
    poc.point();
    ASSERT_NE(base->evalDataOf(poc), nullptr);
    // The base changed: the offset passes it on, and the point drops its evaluator data.
    base->notifyModified();
    EXPECT_EQ(base->evalDataOf(poc), nullptr);
    poc.point();
    base->transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(1, 0, 0)));
    EXPECT_EQ(base->evalDataOf(poc), nullptr);

    // Copies link to the same base; the destructor removes only the offset's own links.
    OffsetPtr copy(static_cast<ZoGeImpOffsetCurve3d*>(off->copy()));
    EXPECT_EQ(base->numOwners(kLinkOffsetBase), 2);
    copy.reset();
    EXPECT_EQ(base->numOwners(kLinkOffsetBase), 1);
}

TEST(OffsetCurve, IntervalsOwnAndNatural)
{
    // Natural interval [-1, 1], current [0, 1].
    CurvePtr base(TestCurve::parabola(1.0, -1.0, 1.0));
    base->setInterval(ZoGeImpInterval(0.0, 1.0, 1e-12), 0);
    OffsetPtr off(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d::kZAxis, 1.0, 1));
    ZoGeImpInterval range;
    off->setInterval(ZoGeImpInterval(0.25, 0.75, 1e-12), 1);
    struct Case {
        int lowerFlag, upperFlag;
        double lower, upper;
    } cases[] = {{0, 0, 0.25, 0.75}, {1, 1, -1.0, 1.0}, {1, 0, -1.0, 0.75}, {0, 1, 0.25, 1.0}};
    for (const Case& c : cases) {
        off->getInterval(range, c.lowerFlag, c.upperFlag);
        EXPECT_TRUE(range.isBounded());
        EXPECT_EQ(range.lowerBound(), c.lower);
        EXPECT_EQ(range.upperBound(), c.upper);
    }
    // The natural interval of the base, read without leaving the base changed.
    off->setInterval();
    off->getInterval(range, 0, 0);
    EXPECT_EQ(range.lowerBound(), -1.0);
    EXPECT_EQ(range.upperBound(), 1.0);
    base->getInterval(range, 0, 0);
    EXPECT_EQ(range.lowerBound(), 0.0);
    EXPECT_EQ(range.upperBound(), 1.0);
    // An open own interval has no two ends to compare.
    off->setInterval(ZoGeImpInterval(), 0);
    EXPECT_EQ(off->isClosed(ZoGeContext::gTol), 0);
}

TEST(OffsetCurve, SplitAndEquality)
{
    CurvePtr base(TestCurve::parabola(1.0, 0.0, 2.0));
    CurvePtr twin(TestCurve::parabola(1.0, 0.0, 2.0));
    OffsetPtr off(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d::kZAxis, 1.0, 1));
    OffsetPtr other(new ZoGeImpOffsetCurve3d(*twin, ZoGeVector3d::kZAxis, 1.0, 1));
    EXPECT_TRUE(off->isEqualTo(*other, ZoGeTol()));
    other->setOffsetDistance(1.5);
    EXPECT_FALSE(off->isEqualTo(*other, ZoGeTol()));
    EXPECT_FALSE(off->isEqualTo(*base, ZoGeTol()));

    ZoGeImpCurve3d* a = nullptr;
    ZoGeImpCurve3d* b = nullptr;
    off->getSplitCurves(0.5, a, b);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ZoGeImpInterval range;
    a->getInterval(range, 0, 0);
    EXPECT_EQ(range.upperBound(), 0.5);
    b->getInterval(range, 0, 0);
    EXPECT_EQ(range.lowerBound(), 0.5);
    EXPECT_TRUE(a->isEqualTo(*off, ZoGeTol())); // intervals are not compared
    delete a;
    delete b;
    off->getSplitCurves(3.0, a, b);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
}

const ZoGeImpCurve3d& impCurve(const ZoGeEntity3d& w)
{
    return *static_cast<const ZoGeImpCurve3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

const ZoGeImpCurve3d& impCurve2d(const ZoGeEntity2d& w)
{
    return *static_cast<const ZoGeImpCurve3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

// Over a straight base the offset runs parallel to it: a point's parameter is that of its
// foot on the base, mirrored when the offset runs against the base.
TEST(OffsetCurve, ParametersOverAStraightBase)
{
    // The segment from the origin to (4, 0, 0) on [0, 1], offset by 1 along +Z x +X = +Y.
    const ZoGeImpLinearEnt3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(4, 0, 0), 1, 1);
    OffsetPtr off(new ZoGeImpOffsetCurve3d(seg, ZoGeVector3d::kZAxis, 1.0, 1));
    struct Case {
        ZoGePoint3d p;
        double t;
    };
    const Case cases[] = {{ZoGePoint3d(2, 1, 0), 0.5}, {ZoGePoint3d(3, 5, -2), 0.75},
                          {ZoGePoint3d(6, 1, 0), 1.0}, {ZoGePoint3d(-1, 1, 0), 0.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(off->paramOf(c.p, ZoGeContext::gTol), c.t, 1e-15) << c.p.x;
    expectNear(off->evalPoint(0.5), ZoGeVector3d(2, 1, 0), 1e-15);

    // Reversed: the same points, met at 1 - t.
    off->reverseParam();
    EXPECT_NEAR(off->paramOf(ZoGePoint3d(1, 1, 0), ZoGeContext::gTol), 0.75, 1e-15);
    expectNear(off->evalPoint(0.75), ZoGeVector3d(1, 1, 0), 1e-15);

    // An unbounded base mirrors into -t; a 2D segment is straight as well.
    const ZoGeImpLinearEnt3d line(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), 0, 0);
    OffsetPtr below(new ZoGeImpOffsetCurve3d(line, ZoGeVector3d::kZAxis, -2.0, 1));
    EXPECT_NEAR(below->paramOf(ZoGePoint3d(5, -2, 0), ZoGeContext::gTol), 5.0, 1e-15);
    below->reverseParam();
    EXPECT_NEAR(below->paramOf(ZoGePoint3d(5, -2, 0), ZoGeContext::gTol), -5.0, 1e-15);
    expectNear(below->evalPoint(-5.0), ZoGeVector3d(5, -2, 0), 1e-15);

    const ZoGeLineSeg2d seg2d(ZoGePoint2d(0, 0), ZoGePoint2d(0, 2));
    OffsetPtr left(new ZoGeImpOffsetCurve3d(*static_cast<const ZoGeImpCurve3d*>(
                                                ZoGeImpEntity3d::impEntity3d(seg2d)),
                                            ZoGeVector3d::kZAxis, 3.0, 1));
    EXPECT_NEAR(left->paramOf(ZoGePoint3d(-3, 0.5, 0), ZoGeContext::gTol), 0.25, 1e-15);
}

// A new base brings its interval and, unless the offset has no plane, its own plane; the
// direction and the transformation start afresh.
TEST(OffsetCurve, SetCurveTakesTheNewBasesIntervalAndPlane)
{
    const ZoGeCircArc3d unit(ZoGePoint3d(0, 0, 0), ZoGeVector3d(0, 0, 1), 1.0);
    OffsetPtr off(new ZoGeImpOffsetCurve3d(impCurve(unit), ZoGeVector3d::kZAxis, 0.5, 1));
    off->reverseParam();
    off->transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(0, 0, 7)));

    // A quarter circle of radius 2 in a parallel plane (normal -Z): +Z stays, the offset
    // lies outside it.
    const ZoGeCircArc3d quarter(ZoGePoint3d(0, 0, 0), ZoGeVector3d(0, 0, -1), ZoGeVector3d(1, 0, 0),
                                2.0, 0.0, kPi / 2);
    EXPECT_EQ(&off->setCurve(impCurve(quarter)), off.get());
    EXPECT_EQ(off->curve(), &impCurve(quarter));
    EXPECT_EQ(off->paramDirection(), 1);
    EXPECT_TRUE(off->transformation().isEqualTo(ZoGeMatrix3d::kIdentity));
    expectNear(off->normal(), ZoGeVector3d(0, 0, 1), 0.0);
    ZoGeImpInterval range;
    off->getInterval(range, 0, 0);
    EXPECT_EQ(range.lowerBound(), 0.0);
    EXPECT_EQ(range.upperBound(), kPi / 2);
    for (double t : {0.0, 0.7, kPi / 2}) {
        const ZoGePoint3d p = off->evalPoint(t);
        EXPECT_NEAR(p.asVector().length(), 2.5, 1e-15) << t;
        EXPECT_NEAR(p.z, 0.0, 1e-15) << t;
    }
    EXPECT_EQ(impCurve(unit).numOwners(kLinkOffsetBase), 0);
    EXPECT_EQ(impCurve(quarter).numOwners(kLinkOffsetBase), 1);

    // A circle in the plane x = 0: its plane's normal replaces +Z.
    const ZoGeCircArc3d upright(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), 1.0);
    off->setCurve(impCurve(upright));
    EXPECT_TRUE(off->normal().isParallelTo(ZoGeVector3d::kXAxis));
    EXPECT_NEAR(off->normal().length(), 1.0, 1e-15);
    const double r0 = off->evalPoint(0.0).asVector().length();
    EXPECT_TRUE(std::fabs(r0 - 0.5) < 1e-15 || std::fabs(r0 - 1.5) < 1e-15) << r0;
    for (double t : {1.0, 2.5, 4.0}) {
        EXPECT_NEAR(off->evalPoint(t).asVector().length(), r0, 1e-15) << t;
        EXPECT_NEAR(off->evalPoint(t).x, 0.0, 1e-15) << t;
    }

    // A helix lies in no plane: the offset loses its normal and runs on its base.
    CurvePtr helix(TestCurve::helix(1.0, 1.0, 0.0, 4.0));
    off->setCurve(*helix);
    EXPECT_TRUE(off->normal().isZeroLength());
    expectNear(off->evalPoint(1.5), helix->exact(0, 1.5), 0.0);
    // Without a normal, a planar base gives none either.
    off->setCurve(impCurve(unit));
    EXPECT_TRUE(off->normal().isZeroLength());
}

// A line lies in the plane of every normal square to it: an offset in the XY plane that gets
// a line of that plane as its base stays in the plane, whatever plane the line's own
// planarity answer picks (the XZ plane for a line along x).
TEST(OffsetCurve, SetCurveToALineKeepsASquareNormal)
{
    const ZoGeCircArc2d circle(ZoGePoint2d(0, 0), 1.0);
    OffsetPtr off(new ZoGeImpOffsetCurve3d(impCurve2d(circle), ZoGeVector3d::kZAxis, 1.0, 1));
    const ZoGeLineSeg2d seg(ZoGePoint2d(0, 0), ZoGePoint2d(4, 0));
    off->setCurve(impCurve2d(seg));
    expectNear(off->normal(), ZoGeVector3d(0, 0, 1), 0.0);
    expectNear(off->evalPoint(0.5), ZoGeVector3d(2, 1, 0), 1e-15);

    // A line the normal is not square to has its own plane.
    const ZoGeImpLinearEnt3d slope(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 1), 1, 1);
    off->setCurve(slope);
    EXPECT_FALSE(off->normal().isParallelTo(ZoGeVector3d::kZAxis));
    EXPECT_TRUE(off->normal().isPerpendicularTo(ZoGeVector3d(1, 0, 1)));
    EXPECT_NEAR(off->evalPoint(0.5).distanceTo(ZoGePoint3d(0.5, 0, 0.5)), 1.0, 1e-15);
}

// A base that is the offset itself, or offset from it, would never end an evaluation.
TEST(OffsetCurve, SetCurveRefusesItselfAndItsOwnOffsets)
{
    CurvePtr base(TestCurve::parabola(1.0, -1.0, 1.0));
    OffsetPtr off(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d::kZAxis, 1.0, 1));
    OffsetPtr outer(new ZoGeImpOffsetCurve3d(*off, ZoGeVector3d::kZAxis, 1.0, 1));
    off->setCurve(*off);
    off->setCurve(*outer);
    EXPECT_EQ(off->curve(), base.get());
    EXPECT_EQ(off->numOwners(kLinkOffsetBase), 1); // outer's link to it
    EXPECT_EQ(off->numMembers(kLinkOffsetBase), 1); // its own to the base
    expectNear(outer->evalPoint(0.0), ZoGeVector3d(0, 2, 0), 1e-15);
}

// Assigning an offset of this curve would make the curve its own base: the base is kept.
TEST(OffsetCurve, AssignmentRefusesABaseOffsetFromItself)
{
    CurvePtr base(TestCurve::parabola(1.0, -1.0, 1.0));
    OffsetPtr off(new ZoGeImpOffsetCurve3d(*base, ZoGeVector3d::kZAxis, 1.0, 1));
    OffsetPtr outer(new ZoGeImpOffsetCurve3d(*off, ZoGeVector3d::kZAxis, 2.0, 1));
    *off = *outer;
    EXPECT_EQ(off->curve(), base.get());
    EXPECT_EQ(off->numMembers(kLinkOffsetBase), 1);
    EXPECT_EQ(off->offsetDistance(), 2.0);
    // The parabola's vertex, 2 along +Z x +X = +Y; the outer offset adds 2 more.
    expectNear(off->evalPoint(0.0), ZoGeVector3d(0, 2, 0), 1e-15);
    expectNear(outer->evalPoint(0.0), ZoGeVector3d(0, 4, 0), 1e-15);

    // An unrelated offset's base is taken as before.
    CurvePtr other(TestCurve::parabola(1.0, -1.0, 1.0));
    OffsetPtr elsewhere(new ZoGeImpOffsetCurve3d(*other, ZoGeVector3d::kZAxis, 3.0, 1));
    *off = *elsewhere;
    EXPECT_EQ(off->curve(), other.get());
    EXPECT_EQ(base->numOwners(kLinkOffsetBase), 0);
}

TEST(GenericExactOffset, WrapsTheCurveInAnOffsetCurve)
{
    zogetest::AllocProbe probe;
    {
        CurvePtr base(TestCurve::parabola(1.0, -1.0, 1.0));
        zogetest::AllocProbe offsetting;
        ZoGeImpEntity3d* result =
            base->exactOffset(0.5, ZoGeVector3d::kZAxis, nullptr, nullptr, ZoGe::kArcJoin, ZoGeTol());
        // The offset curve, its link and a link header on each side.
        EXPECT_EQ(offsetting.allocations(), 4);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(static_cast<int>(result->entityType()), 64);
        ZoGeImpOffsetCurve3d* off = static_cast<ZoGeImpOffsetCurve3d*>(result);
        EXPECT_EQ(off->offsetBaseCurve(), base.get());
        EXPECT_EQ(off->offsetDistance(), 0.5);
        delete result;

        TestCurve* flat = TestCurve::parabola(1.0, -1.0, 1.0);
        flat->setEntity2d(nullptr, ZoGe::kCurve2d);
        CurvePtr base2d(flat);
        result = base2d->exactOffset(0.5, ZoGeVector3d::kZAxis, nullptr, nullptr, ZoGe::kArcJoin, ZoGeTol());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(static_cast<int>(result->entityType()), -63);
        EXPECT_EQ(result->type(1), ZoGe::kOffsetCurve2d);
        delete result;

        // No memory: no offset and nothing left behind.
        zogetest::ScopedAllocFailure fail(0);
        EXPECT_EQ(base->exactOffset(0.5, ZoGeVector3d::kZAxis, nullptr, nullptr, ZoGe::kArcJoin, ZoGeTol()),
                  nullptr);
    }
    EXPECT_EQ(probe.live(), 0);
}

TEST(CurveAreaPiece, HoldsItsOwnPointOnTheCurve)
{
    CurvePtr base(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    ZoGeImpPointOnCurve3d poc(*base, 0.5);
    poc.transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(0, 0, 1)));
    const ZoGePoint3d expected = poc.point();
    {
        ZoGeCurveAreaPiece piece(ZoGePoint3d(1, 2, 3), poc, ZoGeVector3d::kZAxis);
        EXPECT_EQ(base->numOwners(kLinkPointOnCurve), 2);
        EXPECT_EQ(piece.poc.curve(), base.get());
        EXPECT_EQ(piece.poc.parameter(), 0.5);
        EXPECT_TRUE(piece.poc.point().isEqualTo(expected));
        EXPECT_TRUE(piece.P0.isEqualTo(ZoGePoint3d(1, 2, 3)));
        EXPECT_TRUE(piece.n.isEqualTo(ZoGeVector3d::kZAxis));
    }
    EXPECT_EQ(base->numOwners(kLinkPointOnCurve), 1);
    EXPECT_TRUE(poc.point().isEqualTo(expected));
}

} // namespace
