#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "tests/support/test_curve.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/curves/point_on_curve3d.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kPi = 3.14159265358979323846;
const ZoGeTol& gt = ZoGeContext::gTol;

ZoGeImpLinearEnt3d& impOf(const ZoGeEntity3d& w)
{
    return *static_cast<ZoGeImpLinearEnt3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

ZoGeImpLinearEnt3d& impOf(const ZoGeEntity2d& w)
{
    return *static_cast<ZoGeImpLinearEnt3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

// The stored direction is the first derivative the entity reports.
ZoGeVector3d storedDirection(const ZoGeImpLinearEnt3d& line)
{
    ZoArray<ZoGeVector3d> derivs;
    line.evalPoint(0.0, 1, derivs);
    return derivs[0];
}

struct IntervalShape {
    int below;
    int above;
    double lower;
    double upper;
};

void expectInterval(const ZoGeImpLinearEnt3d& line, const IntervalShape& s)
{
    ZoGeImpInterval iv;
    line.getInterval(iv, 0, 0);
    EXPECT_EQ(iv.isBoundedBelow(), s.below);
    EXPECT_EQ(iv.isBoundedAbove(), s.above);
    if (s.below) {
        EXPECT_EQ(iv.lowerBound(), s.lower);
    }
    if (s.above) {
        EXPECT_EQ(iv.upperBound(), s.upper);
    }
    EXPECT_EQ(iv.tolerance(), 1e-12);
}

} // namespace

// Every public constructor: the stored code, the interval and the stored (not normalised)
// direction.
TEST(LinearEnt, PublicConstructionForms)
{
    const ZoGePoint3d p1(1, 2, 3), p2(4, 6, 3);
    const ZoGeVector3d v(0, 2, 0);
    const ZoGePoint2d q1(1, 2), q2(4, 6);
    const ZoGeVector2d w(0, 2);

    struct Case {
        const char* name;
        ZoGeImpLinearEnt3d* imp;
        int storedCode;
        IntervalShape shape;
        ZoGePoint3d point;
        ZoGeVector3d direction;
    };
    ZoGeLine3d line0;
    ZoGeLine3d line1(p1, v);
    ZoGeLine3d line2(p1, p2);
    ZoGeLine2d line3;
    ZoGeLine2d line4(q1, w);
    ZoGeLine2d line5(q1, q2);
    ZoGeLineSeg3d seg0;
    ZoGeLineSeg3d seg1(p1, p2);
    ZoGeLineSeg3d seg2(p1, v);
    ZoGeLineSeg2d seg3;
    ZoGeLineSeg2d seg4(q1, q2);
    ZoGeLineSeg2d seg5(q1, w);
    ZoGeRay3d ray0;
    ZoGeRay3d ray1(p1, v);
    ZoGeRay3d ray2(p1, p2);
    ZoGeRay2d ray3;
    ZoGeRay2d ray4(q1, w);
    ZoGeRay2d ray5(q1, q2);
    const IntervalShape unbounded = {0, 0, 0, 0}, unit = {1, 1, 0, 1}, half = {1, 0, 0, 0};
    const ZoGePoint3d o(0, 0, 0), o2(1, 2, 0);
    const ZoGeVector3d x(1, 0, 0), d(3, 4, 0), v2(0, 2, 0);
    const Case cases[] = {
        {"Line3d()", &impOf(line0), 19, unbounded, o, x},
        {"Line3d(p, v)", &impOf(line1), 19, unbounded, p1, v},
        {"Line3d(p1, p2)", &impOf(line2), 19, unbounded, p1, d},
        {"Line2d()", &impOf(line3), -18, unbounded, o, x},
        {"Line2d(p, v)", &impOf(line4), -18, unbounded, o2, v2},
        {"Line2d(p1, p2)", &impOf(line5), -18, unbounded, o2, d},
        {"LineSeg3d()", &impOf(seg0), 23, unit, o, x},
        {"LineSeg3d(p1, p2)", &impOf(seg1), 23, unit, p1, d},
        {"LineSeg3d(p, v)", &impOf(seg2), 23, unit, p1, v},
        {"LineSeg2d()", &impOf(seg3), -22, unit, o, x},
        {"LineSeg2d(p1, p2)", &impOf(seg4), -22, unit, o2, d},
        {"LineSeg2d(p, v)", &impOf(seg5), -22, unit, o2, v2},
        {"Ray3d()", &impOf(ray0), 27, half, o, x},
        {"Ray3d(p, v)", &impOf(ray1), 27, half, p1, v},
        {"Ray3d(p1, p2)", &impOf(ray2), 27, half, p1, d},
        {"Ray2d()", &impOf(ray3), -26, half, o, x},
        {"Ray2d(p, v)", &impOf(ray4), -26, half, o2, v2},
        {"Ray2d(p1, p2)", &impOf(ray5), -26, half, o2, d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.imp->entityType(), c.storedCode);
        EXPECT_EQ(c.imp->type(0), 21);
        EXPECT_EQ(c.imp->type(1), std::abs(c.storedCode));
        expectInterval(*c.imp, c.shape);
        expectPoint(c.imp->pointOnLine(), c.point.x, c.point.y, c.point.z, 0);
        expectVec(storedDirection(*c.imp), c.direction.x, c.direction.y, c.direction.z, 0);
    }

    // The wrapper answers the positive code; the 2D kinds are linear and curves in 2D only.
    EXPECT_EQ(ray4.type(), 26);
    EXPECT_TRUE(ray4.isKindOf(ZoGe::kRay2d));
    EXPECT_TRUE(ray4.isKindOf(ZoGe::kLinearEnt2d));
    EXPECT_TRUE(ray4.isKindOf(ZoGe::kCurve2d));
    EXPECT_FALSE(ray4.isKindOf(ZoGe::kRay3d));
    EXPECT_FALSE(ray4.isKindOf(ZoGe::kLinearEnt3d));
    EXPECT_TRUE(impOf(ray4).isKindOf(ZoGe::kLinearEnt3d, 0));
    EXPECT_TRUE(seg1.isKindOf(ZoGe::kLinearEnt3d));
    EXPECT_TRUE(seg1.isKindOf(ZoGe::kLineSeg3d));
    EXPECT_FALSE(seg1.isKindOf(ZoGe::kLinearEnt2d));
}

TEST(LinearEnt, ImplementationFlagForms)
{
    const ZoGePoint3d p(1, 1, 1);
    const ZoGeVector3d v(2, 0, 0);
    struct Case {
        int below, above;
        int code;
        IntervalShape flagsForm;  // ZoGeImpLinearEnt3d(below, above)
        IntervalShape pointForm;  // ZoGeImpLinearEnt3d(p, v, below, above)
    };
    const Case cases[] = {
        {0, 0, 19, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {1, 1, 23, {1, 1, 0, 1}, {1, 1, 0, 1}},
        {1, 0, 27, {1, 0, 0, 0}, {1, 0, 0, 0}},
        // Upper only: (-inf, 0] from the flags, (-inf, 1] from a point and a vector.
        {0, 1, 27, {0, 1, 0, 0}, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.below << c.above);
        ZoGeImpLinearEnt3d a(c.below, c.above);
        EXPECT_EQ(a.entityType(), c.code);
        expectInterval(a, c.flagsForm);
        ZoGeImpLinearEnt3d b(p, v, c.below, c.above);
        EXPECT_EQ(b.entityType(), c.code);
        expectInterval(b, c.pointForm);
        ZoGeImpLinearEnt3d e(p, p + v, c.below, c.above);
        EXPECT_EQ(e.entityType(), c.code);
        expectVec(storedDirection(e), 2, 0, 0, 0);
    }
}

TEST(LinearEnt, KindChangesStoreThe3dCodeUnlessTheKindIsKept)
{
    ZoGeLine2d line(ZoGePoint2d(0, 0), ZoGePoint2d(1, 1));
    ZoGeImpLinearEnt3d& imp = impOf(line);
    imp.set(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), 0, 0); // still a line: keeps -18
    EXPECT_EQ(imp.entityType(), -18);
    imp.set(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), 1, 1); // a segment now: 23
    EXPECT_EQ(imp.entityType(), 23);

    // tweak keeps a 2D segment's code, and moves the end it is asked to.
    ZoGeLineSeg2d seg(ZoGePoint2d(0, 0), ZoGePoint2d(2, 0));
    EXPECT_EQ(impOf(seg).tweak(0, ZoGePoint3d(5, 5, 0)), 1);
    EXPECT_EQ(impOf(seg).entityType(), -22);
    expectPoint(impOf(seg).startPoint(), 0, 0, 0);
    expectPoint(impOf(seg).endPoint(), 5, 5, 0);
    EXPECT_EQ(impOf(seg).tweak(1, ZoGePoint3d(-1, 0, 0)), 1);
    expectPoint(impOf(seg).startPoint(), -1, 0, 0);
    expectPoint(impOf(seg).endPoint(), 5, 5, 0);

    // tweak of a ray makes a segment on [0, 1].
    ZoGeRay3d ray(ZoGePoint3d(1, 0, 0), ZoGeVector3d(1, 0, 0));
    impOf(ray).tweak(0, ZoGePoint3d(1, 3, 0));
    EXPECT_EQ(impOf(ray).entityType(), 23);
    expectInterval(impOf(ray), {1, 1, 0, 1});
    expectPoint(impOf(ray).endPoint(), 1, 3, 0);
}

TEST(LinearEnt, SegmentPointsParametersAndLength)
{
    const ZoGePoint3d p1(1, 1, 1), p2(4, 5, 1);
    ZoGeLineSeg3d seg(p1, p2);
    EXPECT_EQ(seg.paramOf(p2, gt), 1.0);
    EXPECT_EQ(seg.paramOf(ZoGePoint3d(2.5, 3, 7), gt), 0.5); // off the segment: the foot's parameter
    expectPoint(seg.midPoint(), 2.5, 3, 1);
    expectPoint(seg.startPoint(), 1, 1, 1, 0);
    expectPoint(seg.endPoint(), 4, 5, 1, 0);
    expectPoint(seg.baryComb(0.25), 1.75, 2, 1);
    expectVec(seg.direction(), 0.6, 0.8, 0);
    EXPECT_EQ(seg.pointOnLine().x, 1.0);
    EXPECT_DOUBLE_EQ(seg.length(), 5.0);
    EXPECT_DOUBLE_EQ(seg.length(5, 1, 0.0), 20.0);
    EXPECT_DOUBLE_EQ(seg.length(1, 5, 0.0), 20.0);
    EXPECT_DOUBLE_EQ(seg.paramAtLength(0.5, 10, 1, 0.0), 2.5);
    EXPECT_DOUBLE_EQ(seg.paramAtLength(0.5, 10, 0, 0.0), -1.5);

    ZoGeLineSeg2d seg2(ZoGePoint2d(0, 0), ZoGePoint2d(0, 2));
    EXPECT_DOUBLE_EQ(seg2.length(), 2.0);
    EXPECT_EQ(seg2.midPoint().y, 1.0);
    ZoGeLine2d bisector;
    seg2.getBisector(bisector);
    // Through the middle, across the segment.
    EXPECT_EQ(bisector.pointOnLine().y, 1.0);
    EXPECT_NEAR(bisector.direction().x, -1.0, 1e-15);
    EXPECT_NEAR(bisector.direction().y, 0.0, 1e-15);
}

TEST(LinearEnt, ClosestPointsAreClampedAtBoundedEnds)
{
    const ZoGePoint3d a(0, 0, 0), b(2, 0, 0);
    ZoGeLineSeg3d seg(a, b);
    ZoGeRay3d ray(a, b);
    ZoGeLine3d line(a, b);
    ZoGeRay3d reversedRay(a, b);
    reversedRay.reverseParam(); // the same half-line on (-inf, 0], ending at a
    struct Case {
        const ZoGeLinearEnt3d* curve;
        ZoGePoint3d q;
        ZoGePoint3d expected;
    };
    const Case cases[] = {
        {&seg, ZoGePoint3d(3, 1, 0), b},
        {&seg, ZoGePoint3d(-1, 1, 0), a},
        {&seg, ZoGePoint3d(1, 5, -2), ZoGePoint3d(1, 0, 0)},
        {&ray, ZoGePoint3d(-1, 1, 0), a},
        {&ray, ZoGePoint3d(7, 1, 1), ZoGePoint3d(7, 0, 0)},
        {&reversedRay, ZoGePoint3d(7, 1, 1), ZoGePoint3d(7, 0, 0)},
        {&reversedRay, ZoGePoint3d(-7, 1, 1), a},
        {&line, ZoGePoint3d(3, 1, 0), ZoGePoint3d(3, 0, 0)},
        {&line, ZoGePoint3d(-5, 0, 9), ZoGePoint3d(-5, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q.x << "," << c.q.y << "," << c.q.z);
        const ZoGePoint3d r = c.curve->closestPointTo(c.q, gt);
        expectPoint(r, c.expected.x, c.expected.y, c.expected.z);
        EXPECT_NEAR(c.curve->distanceTo(c.q, gt), c.q.distanceTo(c.expected), 1e-14);
    }

    ZoGeLineSeg2d seg2(ZoGePoint2d(0, 0), ZoGePoint2d(0, 4));
    const ZoGePoint2d r2 = seg2.closestPointTo(ZoGePoint2d(3, 5), gt);
    EXPECT_EQ(r2.x, 0.0);
    EXPECT_EQ(r2.y, 4.0);

    // The point on the curve carries the clamped parameter and its point.
    ZoGePointOnCurve3d pos;
    seg.getClosestPointTo(ZoGePoint3d(5, 5, 5), pos, gt);
    EXPECT_EQ(pos.parameter(), 1.0);
    expectPoint(pos.point(), 2, 0, 0);
}

// A segment from a point to itself has no direction: every parameter query answers the
// parameter 0 and its point instead of dividing by zero.
TEST(LinearEnt, ZeroDirectionAnswersTheStoredPoint)
{
    const ZoGePoint3d p(1, 2, 3);
    ZoGeLineSeg3d seg(p, p);
    const ZoGeImpLinearEnt3d& imp = impOf(seg);
    const ZoGePoint3d q(5, -1, 0);
    EXPECT_EQ(imp.paramOf(q, ZoGeContext::gTol), 0.0);
    EXPECT_EQ(seg.paramOf(q, gt), 0.0);
    EXPECT_EQ(imp.paramAtLength(2.0, 5.0, 1, 1e-10), 2.0);
    EXPECT_EQ(imp.paramAtLength(2.0, 5.0, 0, 1e-10), 2.0);
    expectPoint(imp.closestPointTo(q, ZoGeContext::gTol), 1, 2, 3, 0);
    expectPoint(seg.closestPointTo(q, gt), 1, 2, 3, 0);
    EXPECT_TRUE(seg.isOn(p, gt));
    double t = 7;
    EXPECT_TRUE(seg.isOn(p, t, gt));
    EXPECT_EQ(t, 0.0);

    // Degenerate to a position, in 3D and 2D; the caller owns it.
    ZoGe::EntityId id;
    EXPECT_TRUE(imp.isDegenerate(id, ZoGeContext::gTol));
    EXPECT_EQ(id, ZoGe::kPosition3d);
    ZoGeImpEntity3d* pos = nullptr;
    EXPECT_TRUE(imp.isDegenerate(pos, ZoGeContext::gTol));
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->entityType(), 5);
    expectPoint(static_cast<ZoGeImpPointEnt3d*>(pos)->point(), 1, 2, 3, 0);
    delete pos;

    ZoGeLineSeg2d seg2(ZoGePoint2d(1, 1), ZoGePoint2d(1, 1));
    EXPECT_TRUE(impOf(seg2).isDegenerate(id, ZoGeContext::gTol));
    EXPECT_EQ(id, ZoGe::kPosition2d);
    EXPECT_TRUE(impOf(seg2).isDegenerate(pos, ZoGeContext::gTol));
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->entityType(), -4);
    delete pos;

    ZoGeLineSeg3d regular(p, ZoGePoint3d(2, 2, 3));
    EXPECT_FALSE(impOf(regular).isDegenerate(pos, ZoGeContext::gTol));
    EXPECT_EQ(pos, nullptr);
}

// Just past a bounded end in parameter, but within the point tolerance of the end in model
// space, still counts as on the curve.
TEST(LinearEnt, IsOnWithTheModelSpaceToleranceAtTheEnds)
{
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(10, 0, 0)); // |d| = 10
    struct Case {
        double t;
        int on;
    };
    const Case cases[] = {
        {0.5, 1}, {1.0, 1}, {1.0 + 5e-12, 1}, {1.0 + 2e-11, 0},
        {-5e-12, 1}, {-2e-11, 0}, {3.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(seg.isOn(c.t, gt), c.on);
    }
    // A tolerance of the caller's widens the ends.
    ZoGeTol loose;
    loose.setEqualPoint(1e-3);
    EXPECT_TRUE(seg.isOn(1.00005, loose));

    // Points: within the point tolerance of the end, or off it.
    EXPECT_TRUE(seg.isOn(ZoGePoint3d(10 + 5e-11, 0, 0), gt));
    EXPECT_FALSE(seg.isOn(ZoGePoint3d(10 + 2e-10, 0, 0), gt));
    EXPECT_FALSE(seg.isOn(ZoGePoint3d(5, 1e-9, 0), gt));
    double t = -1;
    EXPECT_TRUE(seg.isOn(ZoGePoint3d(2.5, 0, 0), t, gt));
    EXPECT_DOUBLE_EQ(t, 0.25);

    // A ray is open above, a reversed ray below.
    ZoGeRay3d ray(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    EXPECT_TRUE(ray.isOn(1e9, gt));
    EXPECT_FALSE(ray.isOn(-1.0, gt));
    ZoGeLine3d line;
    EXPECT_TRUE(line.isOn(-1e300, gt));
}

TEST(LinearEnt, NormalPointOnlyWhereTheFootIsANormalPoint)
{
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(2, 0, 0));
    ZoGePointOnCurve3d pos(seg, 0.75);
    EXPECT_EQ(seg.getNormalPoint(ZoGePoint3d(1, 3, 4), pos, gt), 1);
    EXPECT_EQ(pos.parameter(), 0.5);
    expectPoint(pos.point(), 1, 0, 0);
    // Beyond the end the clamped foot is no normal point: the point on the curve stays.
    EXPECT_EQ(seg.getNormalPoint(ZoGePoint3d(3, 1, 0), pos, gt), 0);
    EXPECT_EQ(pos.parameter(), 0.5);
    // Beyond the end but on the carrier: the point is at the end itself.
    EXPECT_EQ(seg.getNormalPoint(ZoGePoint3d(2, 0, 0), pos, gt), 1);
    EXPECT_EQ(pos.parameter(), 1.0);
}

TEST(LinearEnt, ReverseParamAndResetInterval)
{
    const ZoGePoint3d a(1, 0, 0), b(3, 2, 0);
    ZoGeLineSeg3d seg(a, b);
    seg.reverseParam();
    ZoGeImpLinearEnt3d& s = impOf(seg);
    expectPoint(s.pointOnLine(), 3, 2, 0, 0);
    expectVec(storedDirection(s), -2, -2, 0, 0);
    expectInterval(s, {1, 1, 0, 1});
    expectPoint(seg.startPoint(), 3, 2, 0, 0);
    expectPoint(seg.endPoint(), 1, 0, 0, 0);

    ZoGeRay3d ray(a, ZoGeVector3d(0, 1, 0));
    ray.reverseParam();
    ZoGeImpLinearEnt3d& r = impOf(ray);
    expectInterval(r, {0, 1, 0, 0});
    expectPoint(r.pointOnLine(), 1, 0, 0, 0);
    expectVec(storedDirection(r), 0, -1, 0, 0);
    // The same point set: the start is still a, the ray runs away from it.
    EXPECT_TRUE(ray.isOn(ZoGePoint3d(1, 5, 0), gt));
    EXPECT_FALSE(ray.isOn(ZoGePoint3d(1, -5, 0), gt));

    // A segment on [2, 5]: setInterval() gives [0, 1] between P and P + d.
    ZoGeLineSeg3d longSeg(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 1, 0));
    ZoGeImpInterval iv(2.0, 5.0, 1e-12);
    impOf(longSeg).setInterval(iv, 1);
    expectPoint(longSeg.startPoint(), 2, 2, 0, 0);
    longSeg.setInterval();
    expectInterval(impOf(longSeg), {1, 1, 0, 1});
    expectPoint(longSeg.startPoint(), 0, 0, 0, 0);
    expectPoint(longSeg.endPoint(), 1, 1, 0, 0);

    // A public interval may narrow but not change which sides are bounded.
    ZoGeLine3d line;
    ZoGeInterval bounded(0.0, 1.0, 1e-12);
    EXPECT_EQ(line.setInterval(bounded), 0);
    expectInterval(impOf(line), {0, 0, 0, 0});
    EXPECT_EQ(seg.setInterval(ZoGeInterval(0.25, 0.5, 1e-12)), 1);
    expectPoint(seg.startPoint(), 2.5, 1.5, 0);
}

TEST(LinearEnt, SplitIntoTwoPieces)
{
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(4, 0, 0));
    ZoGeCurve3d* first = nullptr;
    ZoGeCurve3d* second = nullptr;
    seg.getSplitCurves(0.25, first, second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ZoGeImpLinearEnt3d& f = impOf(*first);
    ZoGeImpLinearEnt3d& s = impOf(*second);
    EXPECT_EQ(f.entityType(), 23);
    EXPECT_EQ(s.entityType(), 23);
    expectInterval(f, {1, 1, 0, 1});
    expectPoint(f.startPoint(), 0, 0, 0, 0);
    expectPoint(f.endPoint(), 1, 0, 0, 0);
    expectPoint(s.startPoint(), 1, 0, 0, 0);
    expectPoint(s.endPoint(), 4, 0, 0, 0);
    delete first;
    delete second;

    // At or beyond an end, also within the global point tolerance of it, or at no finite
    // parameter: no pieces.
    const double ats[] = {0.0, 1.0, 1e-12, 1.0 - 1e-12, -0.5, 1.5, std::nan(""), HUGE_VAL};
    for (double t : ats) {
        SCOPED_TRACE(t);
        zogetest::AllocProbe probe;
        seg.getSplitCurves(t, first, second);
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(probe.allocations(), 0);
    }

    // An unbounded line has no end to refuse at, but a non-finite parameter still gives none.
    ZoGeLine3d unbounded(ZoGePoint3d(1, 2, 3), ZoGeVector3d(0, 1, 0));
    for (double t : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        unbounded.getSplitCurves(t, first, second);
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(second, nullptr);
    }

    // A 2D line gives two 2D rays: (-inf, 0] ending at the split point, [0, +inf) from it.
    ZoGeLine2d line(ZoGePoint2d(0, 0), ZoGeVector2d(0, 2));
    ZoGeCurve2d* a = nullptr;
    ZoGeCurve2d* b = nullptr;
    line.getSplitCurves(1.5, a, b);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(impOf(*a).entityType(), -26);
    EXPECT_EQ(impOf(*b).entityType(), -26);
    expectInterval(impOf(*a), {0, 1, 0, 0});
    expectInterval(impOf(*b), {1, 0, 0, 0});
    expectPoint(impOf(*a).endPoint(), 0, 3, 0, 0);
    expectPoint(impOf(*b).startPoint(), 0, 3, 0, 0);
    expectVec(storedDirection(impOf(*a)), 0, 2, 0, 0);
    delete a;
    delete b;
}

TEST(LinearEnt, EqualityComparesPointAndDirectionNotInterval)
{
    ZoGeLineSeg3d s1(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    ZoGeLineSeg3d s2(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    impOf(s2).setInterval(ZoGeImpInterval(0.0, 2.0, 1e-12), 1);
    EXPECT_TRUE(s1.isEqualTo(s2, gt));
    ZoGeLine3d l(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    EXPECT_FALSE(impOf(l).isEqualTo(impOf(s1), ZoGeContext::gTol)); // 19 against 23
    ZoGeLineSeg3d s3(ZoGePoint3d(0, 0, 0), ZoGeVector3d(2, 0, 0));
    EXPECT_FALSE(s1.isEqualTo(s3, gt)); // the same carrier, another parameterisation
    ZoGeLineSeg3d s4(ZoGePoint3d(5e-11, 0, 0), ZoGeVector3d(1, 0, 0));
    EXPECT_TRUE(s1.isEqualTo(s4, gt));
}

TEST(LinearEnt, DirectionPredicates)
{
    ZoGeLine3d x(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    ZoGeLineSeg3d back(ZoGePoint3d(0, 5, 0), ZoGeVector3d(-3, 0, 0));
    ZoGeRay3d up(ZoGePoint3d(1, 1, 1), ZoGeVector3d(0, 0, 2));
    ZoGeLineSeg3d onX(ZoGePoint3d(7, 0, 0), ZoGeVector3d(-2, 0, 0));
    EXPECT_TRUE(x.isParallelTo(back, gt));
    EXPECT_FALSE(x.isParallelTo(up, gt));
    EXPECT_TRUE(x.isPerpendicularTo(up, gt));
    EXPECT_FALSE(x.isColinearTo(back, gt)); // parallel, another carrier
    EXPECT_TRUE(x.isColinearTo(onX, gt));
    EXPECT_TRUE(onX.isColinearTo(x, gt));

    ZoGeLine2d l2(ZoGePoint2d(1, 1), ZoGeVector2d(1, 1));
    ZoGeLineSeg2d s2(ZoGePoint2d(0, 5), ZoGePoint2d(1, 4));
    EXPECT_TRUE(l2.isPerpendicularTo(s2, gt));
    ZoGeLine2d perp;
    l2.getPerpLine(ZoGePoint2d(3, 0), perp);
    EXPECT_EQ(impOf(perp).entityType(), -18);
    EXPECT_TRUE(perp.isColinearTo(s2, gt) == 0);
    EXPECT_TRUE(perp.isParallelTo(s2, gt));
    EXPECT_EQ(perp.pointOnLine().x, 3.0);
    ZoGeLine2d carrier;
    s2.getLine(carrier);
    EXPECT_TRUE(carrier.isOn(ZoGePoint2d(-10, 15), gt));
}

TEST(LinearEnt, Transformations)
{
    // A quarter turn about z through the origin: (1,0,0)-(2,0,0) goes to (0,1,0)-(0,2,0).
    ZoGeLineSeg3d seg(ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 0, 0));
    seg.rotateBy(kPi / 2, ZoGeVector3d(0, 0, 1), ZoGePoint3d(0, 0, 0));
    expectPoint(seg.startPoint(), 0, 1, 0);
    expectPoint(seg.endPoint(), 0, 2, 0);
    seg.translateBy(ZoGeVector3d(1, 1, 1));
    expectPoint(seg.startPoint(), 1, 2, 1);
    // Uniform scaling about the start doubles the length; the interval stays [0, 1].
    seg.scaleBy(2.0, ZoGePoint3d(1, 2, 1));
    expectPoint(seg.endPoint(), 1, 4, 1);
    expectInterval(impOf(seg), {1, 1, 0, 1});

    ZoGeMatrix3d m = ZoGeMatrix3d::translation(ZoGeVector3d(0, 0, 5));
    ZoGeRay3d ray(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    ray.transformBy(m);
    expectPoint(impOf(ray).startPoint(), 0, 0, 5, 0);

    // 2D: a half turn about (1, 1).
    ZoGeLineSeg2d seg2(ZoGePoint2d(1, 1), ZoGePoint2d(3, 1));
    seg2.rotateBy(kPi, ZoGePoint2d(1, 1));
    EXPECT_NEAR(seg2.endPoint().x, -1.0, 1e-14);
    EXPECT_NEAR(seg2.endPoint().y, 1.0, 1e-14);
    EXPECT_EQ(impOf(seg2).entityType(), -22);
    // A mirror across the x axis.
    ZoGeLineSeg2d seg3(ZoGePoint2d(1, 1), ZoGePoint2d(3, 2));
    seg3.transformBy(ZoGeMatrix2d::mirroring(ZoGeLine2d::kXAxis));
    EXPECT_NEAR(seg3.startPoint().y, -1.0, 1e-14);
    EXPECT_NEAR(seg3.endPoint().y, -2.0, 1e-14);
    EXPECT_NEAR(seg3.endPoint().x, 3.0, 1e-14);
}

TEST(LinearEnt, EvaluationThroughPointsOnCurves)
{
    ZoGeLineSeg3d seg(ZoGePoint3d(1, 0, 0), ZoGeVector3d(0, 2, 0));
    ZoArray<ZoGeVector3d> derivs;
    const ZoGePoint3d p = seg.evalPoint(0.25, 3, derivs);
    expectPoint(p, 1, 0.5, 0, 0);
    ASSERT_EQ(derivs.logicalLength(), 3);
    expectVec(derivs[0], 0, 2, 0, 0);
    expectVec(derivs[1], 0, 0, 0, 0);
    expectVec(derivs[2], 0, 0, 0, 0);

    ZoGePointOnCurve3d pos(seg, 0.5);
    expectPoint(pos.point(), 1, 1, 0, 0);
    expectVec(pos.deriv(1), 0, 2, 0, 0);
    expectVec(pos.deriv(2), 0, 0, 0, 0);
    double k = -1;
    EXPECT_EQ(pos.curvature(k), 1);
    EXPECT_EQ(k, 0.0);
    // The point follows the line when it changes.
    seg.set(ZoGePoint3d(0, 0, 0), ZoGePoint3d(4, 0, 0));
    expectPoint(pos.point(), 2, 0, 0, 0);
}

// The projection keeps the source's interval: the segment on [2, 5] stays on [2, 5].
TEST(LinearEnt, ProjectionKeepsTheSourceInterval)
{
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 3), ZoGeVector3d(1, 1, 1));
    impOf(seg).setInterval(ZoGeImpInterval(2.0, 5.0, 1e-12), 1);
    const ZoGePoint3d s = seg.startPoint(), e = seg.endPoint();
    ZoGeImpEntity3d* projected = impOf(seg).project(ZoGeImpPlanarEnt::kXYPlane, ZoGeVector3d(0, 0, 1), gt);
    ASSERT_NE(projected, nullptr);
    ZoGeImpLinearEnt3d& p = *static_cast<ZoGeImpLinearEnt3d*>(projected);
    EXPECT_EQ(p.entityType(), 23);
    expectInterval(p, {1, 1, 2, 5});
    expectPoint(p.startPoint(), s.x, s.y, 0);
    expectPoint(p.endPoint(), e.x, e.y, 0);
    delete projected;

    // Oblique direction onto a plane z = 1: the point moves along the direction.
    ZoGeRay3d ray(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    ZoGePlane z1(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, 1));
    projected = impOf(ray).project(*static_cast<ZoGeImpPlanarEnt*>(ZoGeImpEntity3d::impEntity3d(z1)),
                                   ZoGeVector3d(0, 1, 1), gt);
    ASSERT_NE(projected, nullptr);
    ZoGeImpLinearEnt3d& r = *static_cast<ZoGeImpLinearEnt3d*>(projected);
    EXPECT_EQ(r.entityType(), 27);
    expectInterval(r, {1, 0, 0, 0});
    expectPoint(r.startPoint(), 0, 1, 1);
    delete projected;

    // Along its own direction a segment collapses to a position.
    ZoGeLineSeg3d upright(ZoGePoint3d(1, 2, 3), ZoGeVector3d(0, 0, 4));
    projected = impOf(upright).project(ZoGeImpPlanarEnt::kXYPlane, ZoGeVector3d(0, 0, 1), gt);
    ASSERT_NE(projected, nullptr);
    EXPECT_EQ(projected->type(1), ZoGe::kPosition3d);
    expectPoint(static_cast<ZoGeImpPointEnt3d*>(projected)->point(), 1, 2, 0);
    delete projected;

    // A direction in the target plane, or none, reaches the plane nowhere: no projection
    // (also when it runs along the entity), and nothing is allocated.
    const ZoGeImpPlanarEnt& yz =
        *static_cast<ZoGeImpPlanarEnt*>(ZoGeImpEntity3d::impEntity3d(ZoGePlane::kYZPlane));
    const ZoGeVector3d inPlane[] = {ZoGeVector3d(0, 1, 0), ZoGeVector3d(0, 1, 1),
                                    ZoGeVector3d(0, 0, 0)};
    for (const ZoGeVector3d& dir : inPlane) {
        SCOPED_TRACE(dir.y + 2 * dir.z);
        zogetest::AllocProbe probe;
        EXPECT_EQ(impOf(seg).project(yz, dir, gt), nullptr);
        EXPECT_EQ(probe.allocations(), 0);
    }
    ZoGeLineSeg3d flat(ZoGePoint3d(0, 0, 1), ZoGePoint3d(1, 0, 1));
    EXPECT_EQ(impOf(flat).project(ZoGeImpPlanarEnt::kXYPlane, ZoGeVector3d(1, 0, 0), gt), nullptr);
}

TEST(LinearEnt, ExactOffsetIsALinkedTranslatedCopy)
{
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(3, 0, 0));
    ZoGeImpLinearEnt3d& imp = impOf(seg);
    ZoArray<double> lo, hi;
    lo.append(1.0);
    hi.append(2.0);
    ZoGeImpEntity3d* off = imp.exactOffset(2.0, ZoGeVector3d(0, 0, 1), &lo, &hi,
                                           ZoGe::OffsetCrvExtType(0), ZoGeContext::gTol);
    ASSERT_NE(off, nullptr);
    ZoGeImpLinearEnt3d* line = static_cast<ZoGeImpLinearEnt3d*>(off);
    expectPoint(line->startPoint(), 0, 2, 0); // z x (1,0,0) = (0,1,0)
    expectPoint(line->endPoint(), 3, 2, 0);
    EXPECT_EQ(line->offsetBaseCurve(), &imp);
    EXPECT_EQ(lo.logicalLength(), 0);
    EXPECT_EQ(hi.logicalLength(), 0);
    delete off;
}

TEST(LinearEnt, PlaneRelations)
{
    ZoGePlane z0;                                             // the xy plane
    ZoGeLineSeg3d inPlane(ZoGePoint3d(1, 1, 0), ZoGeVector3d(1, 2, 0));
    ZoGeLineSeg3d above(ZoGePoint3d(1, 1, 1), ZoGeVector3d(1, 2, 0));
    ZoGeRay3d vertical(ZoGePoint3d(1, 1, 1), ZoGeVector3d(0, 0, -3));
    EXPECT_TRUE(inPlane.isOn(z0, gt));
    EXPECT_FALSE(above.isOn(z0, gt));
    EXPECT_FALSE(vertical.isOn(z0, gt));
    EXPECT_TRUE(above.isParallelTo(z0, gt));
    EXPECT_TRUE(vertical.isPerpendicularTo(z0, gt));
    EXPECT_FALSE(vertical.isParallelTo(z0, gt));

    ZoGePoint3d x;
    EXPECT_EQ(vertical.intersectWith(z0, x, gt), 1);
    expectPoint(x, 1, 1, 0);
    EXPECT_EQ(above.intersectWith(z0, x, gt), 0);
    ZoGeLineSeg3d shortDrop(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, -0.5));
    EXPECT_EQ(shortDrop.intersectWith(z0, x, gt), 0); // the carrier meets the plane, the segment not

    ZoGePlane perp;
    inPlane.getPerpPlane(ZoGePoint3d(9, 9, 9), perp);
    EXPECT_NEAR(perp.signedDistanceTo(ZoGePoint3d(9, 9, 9)), 0.0, 1e-14);
    EXPECT_TRUE(inPlane.isPerpendicularTo(perp, gt));
    ZoGePlane bisector;
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(2, 0, 0));
    seg.getBisector(bisector);
    EXPECT_NEAR(bisector.signedDistanceTo(ZoGePoint3d(1, 7, -3)), 0.0, 1e-14);
    EXPECT_NEAR(std::fabs(bisector.signedDistanceTo(ZoGePoint3d(0, 0, 0))), 1.0, 1e-14);
}

TEST(LinearEnt, IntersectionOfTwoLinearEntities)
{
    struct Case {
        const char* name;
        ZoGeImpLinearEnt3d a, b;
        int found;
        ZoGePoint3d x;
    };
    const ZoGePoint3d o(0, 0, 0);
    const Case cases[] = {
        {"crossing segments", ZoGeImpLinearEnt3d(o, ZoGePoint3d(2, 2, 0), 1, 1),
         ZoGeImpLinearEnt3d(ZoGePoint3d(0, 2, 0), ZoGePoint3d(2, 0, 0), 1, 1), 1,
         ZoGePoint3d(1, 1, 0)},
        {"touching at an end", ZoGeImpLinearEnt3d(o, ZoGePoint3d(1, 1, 0), 1, 1),
         ZoGeImpLinearEnt3d(ZoGePoint3d(0, 2, 0), ZoGePoint3d(2, 0, 0), 1, 1), 1,
         ZoGePoint3d(1, 1, 0)},
        // The carriers meet beyond the first segment: no intersection, the point is written.
        {"short segment", ZoGeImpLinearEnt3d(o, ZoGePoint3d(0.5, 0.5, 0), 1, 1),
         ZoGeImpLinearEnt3d(ZoGePoint3d(0, 2, 0), ZoGePoint3d(2, 0, 0), 1, 1), 0,
         ZoGePoint3d(1, 1, 0)},
        {"meeting lines in space",
         ZoGeImpLinearEnt3d(ZoGePoint3d(0, 0, 5), ZoGeVector3d(1, 1, 1), 0, 0),
         ZoGeImpLinearEnt3d(ZoGePoint3d(3, 1, 7), ZoGeVector3d(1, -1, 0), 0, 0), 1,
         ZoGePoint3d(2, 2, 7)},
        {"skew lines", ZoGeImpLinearEnt3d(o, ZoGeVector3d(1, 0, 0), 0, 0),
         ZoGeImpLinearEnt3d(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 1, 0), 0, 0), 0,
         ZoGePoint3d(0, 0, 1)},
        {"ray and segment", ZoGeImpLinearEnt3d(ZoGePoint3d(5, 0, 0), ZoGeVector3d(-1, 0, 0), 1, 0),
         ZoGeImpLinearEnt3d(ZoGePoint3d(-3, -1, 0), ZoGePoint3d(-3, 1, 0), 1, 1), 1,
         ZoGePoint3d(-3, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoGePoint3d x(9, 9, 9);
        EXPECT_EQ(c.a.intersectWithLine(c.b, x, gt), c.found);
        expectPoint(x, c.x.x, c.x.y, c.x.z);
        // The candidate lies on the partner's carrier: for skew lines it depends on the order.
        x.set(9, 9, 9);
        EXPECT_EQ(c.b.intersectWithLine(c.a, x, gt), c.found);
        if (c.found) {
            expectPoint(x, c.x.x, c.x.y, c.x.z);
        }
    }

    // Parallel entities have no single crossing point.
    ZoGeLine3d l1(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    ZoGeLine3d l2(ZoGePoint3d(0, 1, 0), ZoGeVector3d(-2, 0, 0));
    ZoGePoint3d x(7, 7, 7);
    EXPECT_EQ(l1.intersectWith(l2, x, gt), 0);
    expectPoint(x, 7, 7, 7, 0);

    // A zero-length segment is a point: it meets a line it lies on there, and no other; never
    // a success with a non-finite point.
    ZoGeLineSeg3d dot(ZoGePoint3d(1, 1, 0), ZoGePoint3d(1, 1, 0));
    ZoGeLine3d through(ZoGePoint3d(0, 1, 0), ZoGeVector3d(1, 0, 0));
    for (int order = 0; order < 2; ++order) {
        SCOPED_TRACE(order);
        x = ZoGePoint3d(7, 7, 7);
        EXPECT_EQ(order == 0 ? dot.intersectWith(through, x, gt) : through.intersectWith(dot, x, gt), 1);
        expectPoint(x, 1, 1, 0, 0);
        x = ZoGePoint3d(7, 7, 7);
        EXPECT_EQ(order == 0 ? dot.intersectWith(l1, x, gt) : l1.intersectWith(dot, x, gt), 0);
        expectPoint(x, 7, 7, 7, 0);
    }
    ZoGeCurveIntData record;
    EXPECT_EQ(impOf(l1).intersectWith(impOf(dot), ZoGeVector3d::kZAxis, record, gt), 0);
    EXPECT_EQ(record.numIntPoints(), 0);
    ZoGeLineSeg2d dot2(ZoGePoint2d(3, 0), ZoGePoint2d(3, 0));
    ZoGeLine2d xAxis(ZoGePoint2d(0, 0), ZoGeVector2d(1, 0));
    ZoGePoint2d on2;
    EXPECT_EQ(xAxis.intersectWith(dot2, on2, gt), 1);
    EXPECT_EQ(on2.x, 3.0);
    EXPECT_EQ(on2.y, 0.0);

    // 2D wrappers answer the x and y of the crossing.
    ZoGeLineSeg2d s1(ZoGePoint2d(0, 0), ZoGePoint2d(4, 2));
    ZoGeLine2d s2(ZoGePoint2d(2, -5), ZoGeVector2d(0, 1));
    ZoGePoint2d p;
    EXPECT_EQ(s1.intersectWith(s2, p, gt), 1);
    EXPECT_NEAR(p.x, 2.0, 1e-14);
    EXPECT_NEAR(p.y, 1.0, 1e-14);
}

// The closest points between two linear entities: the common perpendicular when its feet
// lie within both, else the nearest pair formed by an end and its closest point.
TEST(LinearEnt, ClosestPointsBetweenTwoLinearEntities)
{
    struct Case {
        const char* name;
        ZoGeImpLinearEnt3d a, b;
        ZoGePoint3d onA, onB;
    };
    const Case cases[] = {
        {"skew lines", ZoGeImpLinearEnt3d(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), 0, 0),
         ZoGeImpLinearEnt3d(ZoGePoint3d(3, 4, 1), ZoGeVector3d(0, 1, 0), 0, 0),
         ZoGePoint3d(3, 0, 0), ZoGePoint3d(3, 0, 1)},
        {"skew segments, feet inside",
         ZoGeImpLinearEnt3d(ZoGePoint3d(-1, 0, 0), ZoGePoint3d(1, 0, 0), 1, 1),
         ZoGeImpLinearEnt3d(ZoGePoint3d(0, -1, 2), ZoGePoint3d(0, 1, 2), 1, 1),
         ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 2)},
        {"foot beyond an end",
         ZoGeImpLinearEnt3d(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), 1, 1),
         ZoGeImpLinearEnt3d(ZoGePoint3d(3, -1, 1), ZoGePoint3d(3, 1, 1), 1, 1),
         ZoGePoint3d(1, 0, 0), ZoGePoint3d(3, 0, 1)},
        {"parallel segments",
         ZoGeImpLinearEnt3d(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), 1, 1),
         ZoGeImpLinearEnt3d(ZoGePoint3d(5, 1, 0), ZoGePoint3d(6, 1, 0), 1, 1),
         ZoGePoint3d(1, 0, 0), ZoGePoint3d(5, 1, 0)},
        {"zero direction here",
         ZoGeImpLinearEnt3d(ZoGePoint3d(2, 3, 0), ZoGePoint3d(2, 3, 0), 1, 1),
         ZoGeImpLinearEnt3d(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), 0, 0),
         ZoGePoint3d(2, 3, 0), ZoGePoint3d(2, 0, 0)},
        {"zero direction there",
         ZoGeImpLinearEnt3d(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), 1, 1),
         ZoGeImpLinearEnt3d(ZoGePoint3d(4, 3, 0), ZoGePoint3d(4, 3, 0), 1, 1),
         ZoGePoint3d(1, 0, 0), ZoGePoint3d(4, 3, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoGePoint3d onB;
        const ZoGePoint3d onA = c.a.closestPointToLine(c.b, onB, gt);
        expectPoint(onA, c.onA.x, c.onA.y, c.onA.z);
        expectPoint(onB, c.onB.x, c.onB.y, c.onB.z);
        ZoGePoint3d onA2;
        const ZoGePoint3d onB2 = c.b.closestPointToLine(c.a, onA2, gt);
        EXPECT_NEAR(onB2.distanceTo(onA2), c.onA.distanceTo(c.onB), 1e-14);
    }
}

namespace {

// A partner curve of another kind: it records how it was asked and adds one point as the
// first curve of the pair, with its own parameter 0.5 and the asking curve's parameter 0.25.
class HandOverPartner : public zogetest::TestCurve {
public:
    HandOverPartner() : zogetest::TestCurve(kParabola, 1.0, 0.0, ZoGeImpInterval(0.0, 1.0, 1e-12)) {}
    using zogetest::TestCurve::intersectWith;
    int intersectWith(const ZoGeImpCurve3d& other, const ZoGeVector3d&, ZoGeCurveIntData& record,
                      const ZoGeTol&) const override
    {
        ++asked;
        reversedWhenAsked = record.orderReversed();
        askedBy = &other;
        record.addIntPoint(ZoGePoint3d(1, 2, 3), 0.5, 0.25, ZoGe::kXTouchLeft, ZoGe::kXTouchRight,
                           1e-10);
        return 1;
    }
    mutable int asked = 0;
    mutable int reversedWhenAsked = -1;
    mutable const ZoGeImpCurve3d* askedBy = nullptr;
};

} // namespace

TEST(LinearEnt, IntersectionRecordAndHandOver)
{
    const ZoGeVector3d up(0, 0, 1);
    ZoGeImpLinearEnt3d a(ZoGePoint3d(0, 0, 0), ZoGePoint3d(2, 2, 0), 1, 1);
    ZoGeImpLinearEnt3d b(ZoGePoint3d(0, 2, 0), ZoGePoint3d(2, 0, 0), 1, 1);
    ZoGeCurveIntData record;
    // d x e = (2,2,0) x (2,-2,0) = (0,0,-8): against the normal, so (8, 4).
    EXPECT_EQ(a.intersectWith(b, up, record, gt), 1);
    ASSERT_EQ(record.numIntPoints(), 1);
    expectPoint(record.intPnt(0), 1, 1, 0);
    double t1 = 0, t2 = 0;
    record.getIntParams(0, t1, t2);
    EXPECT_DOUBLE_EQ(t1, 0.5);
    EXPECT_DOUBLE_EQ(t2, 0.5);
    ZoGe::ZoGeXConfig c1, c2;
    record.getIntConfigs(0, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXRightToLeft);
    EXPECT_EQ(c2, ZoGe::kXLeftToRight);
    EXPECT_EQ(record.intTol(0), 1e-10);
    // The other way round the configurations swap; the record is emptied first.
    EXPECT_EQ(b.intersectWith(a, up, record, gt), 1);
    ASSERT_EQ(record.numIntPoints(), 1);
    record.getIntConfigs(0, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXLeftToRight);
    EXPECT_EQ(c2, ZoGe::kXRightToLeft);
    // No crossing within the bounds: an empty record.
    ZoGeImpLinearEnt3d shortSeg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(0.5, 0.5, 0), 1, 1);
    EXPECT_EQ(shortSeg.intersectWith(b, up, record, gt), 0);
    EXPECT_EQ(record.numIntPoints(), 0);

    // A partner of another kind is asked with the order reversed, and the record lists the
    // pair in the order line, partner; the flag is clear again afterwards.
    HandOverPartner partner;
    EXPECT_EQ(a.intersectWith(partner, up, record, gt), 1);
    EXPECT_EQ(partner.asked, 1);
    EXPECT_EQ(partner.reversedWhenAsked, 1);
    EXPECT_EQ(partner.askedBy, &a);
    EXPECT_EQ(record.orderReversed(), 0);
    ASSERT_EQ(record.numIntPoints(), 1);
    record.getIntParams(0, t1, t2);
    EXPECT_EQ(t1, 0.25);
    EXPECT_EQ(t2, 0.5);
    record.getIntConfigs(0, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXTouchRight);
    EXPECT_EQ(c2, ZoGe::kXTouchLeft);

    // Asked with the flag already set, the line does not hand back again.
    record.reverseOrder();
    a.intersectWith(partner, up, record, gt);
    EXPECT_EQ(partner.asked, 1);
    EXPECT_EQ(record.orderReversed(), 1);
    record.reverseOrder();

    // A line never crosses itself, and the ranged entry answers nothing.
    record.addIntPoint(ZoGePoint3d(0, 0, 0), 0, 0, ZoGe::kXUndecided, ZoGe::kXUndecided, 0);
    EXPECT_EQ(a.intersectSelf(record, up, 0.0, gt), 0);
    EXPECT_EQ(record.numIntPoints(), 0);
}

// When the allocation entry answers null, the operations that create objects answer null and
// leave nothing half built behind.
TEST(LinearEnt, ExhaustedMemoryGivesNullResults)
{
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(4, 0, 0));
    const ZoGeImpLinearEnt3d& imp = impOf(seg);
    for (long ok = 0; ok < 2; ++ok) {
        SCOPED_TRACE(ok);
        ZoGeImpCurve3d* first = reinterpret_cast<ZoGeImpCurve3d*>(1);
        ZoGeImpCurve3d* second = reinterpret_cast<ZoGeImpCurve3d*>(1);
        {
            zogetest::ScopedAllocFailure fail(ok);
            imp.getSplitCurves(0.5, first, second);
        }
        EXPECT_EQ(first, nullptr); // one piece alone is no split
        EXPECT_EQ(second, nullptr);
    }
    {
        zogetest::ScopedAllocFailure fail(0);
        EXPECT_EQ(imp.copy(), nullptr);
        EXPECT_EQ(imp.project(ZoGeImpPlanarEnt::kXYPlane, ZoGeVector3d(0, 0, 1), gt), nullptr);
        EXPECT_EQ(imp.exactOffset(1.0, ZoGeVector3d(0, 0, 1), nullptr, nullptr,
                                  ZoGe::kArcJoin, gt),
                  nullptr);
        ZoGeLineSeg3d none(ZoGePoint3d(1, 1, 1), ZoGePoint3d(2, 1, 1));
        EXPECT_EQ(ZoGeImpEntity3d::impEntity3d(none), nullptr); // released cleanly all the same
    }
    ZoGeLineSeg3d dot(ZoGePoint3d(1, 1, 1), ZoGePoint3d(1, 1, 1));
    ZoGeImpEntity3d* pos = reinterpret_cast<ZoGeImpEntity3d*>(1);
    {
        zogetest::ScopedAllocFailure fail(0);
        EXPECT_EQ(impOf(dot).isDegenerate(pos, gt), 1);
    }
    EXPECT_EQ(pos, nullptr);
}

TEST(LinearEnt, ClosestPointsThroughTheCurveInterface)
{
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(4, 0, 0));
    ZoGeLine3d line(ZoGePoint3d(1, 5, 3), ZoGeVector3d(0, 1, -1));
    ZoGePointOnCurve3d onSeg, onLine;
    seg.getClosestPointTo(line, onSeg, onLine, gt);
    EXPECT_DOUBLE_EQ(onSeg.parameter(), 0.25);
    expectPoint(onSeg.point(), 1, 0, 0);
    expectPoint(onLine.point(), 1, 4, 4);
    ZoGePoint3d other;
    expectPoint(seg.closestPointTo(line, other, gt), 1, 0, 0);
    expectPoint(other, 1, 4, 4);
    EXPECT_NEAR(seg.distanceTo(line, gt), std::sqrt(32.0), 1e-14);

    // Seen along a direction: the segment's point nearest to the line through q along dir.
    ZoGePointOnCurve3d proj;
    seg.getProjClosestPointTo(ZoGePoint3d(3, 5, 3), ZoGeVector3d(0, 0, 1), proj, gt);
    EXPECT_DOUBLE_EQ(proj.parameter(), 0.75);
    expectPoint(proj.point(), 3, 0, 0);

    // A bounded plane and a segment beside it: its nearest edge point.
    ZoGeBoundedPlane unit;
    ZoGeLineSeg3d beside(ZoGePoint3d(2, 0.5, 1), ZoGePoint3d(3, 0.5, 1));
    ZoGePoint3d onBeside;
    const ZoGePoint3d onPlane = unit.closestPointToLinearEnt(beside, onBeside, gt);
    expectPoint(onPlane, 1, 0.5, 0);
    expectPoint(onBeside, 2, 0.5, 1);
    EXPECT_FALSE(beside.isOn(ZoGePlane::kXYPlane, gt));
}

// The constructions from other curves and the overlap and view queries answer their failure
// values where no answer exists: a tangent through a point off the curve's plane, lines that
// share no part, lines that do not meet when seen along the direction.
TEST(LinearEnt, ConstructionsAndQueriesWithoutAnAnswer)
{
    // The curve-and-point form makes the target a segment on [0, 1] and reports failure for a
    // point off the line's plane (the plane through its point, normal to its perpendicular).
    ZoGeLineSeg3d base(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0));
    ZoGeImpPlanarEnt carrier;
    impOf(base).isPlanar(carrier, gt);
    const ZoGePoint3d off = ZoGePoint3d(0.5, 0, 0) + 3.0 * carrier.normal();
    ZoGeLine3d target(ZoGePoint3d(7, 8, 9), ZoGeVector3d(0, 2, 0));
    ZoGeImpLinearEnt3d& t = impOf(target);
    double param = 0.5;
    int success = 1;
    t.set(impOf(base), off, param, success);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(t.entityType(), 23);
    expectInterval(t, {1, 1, 0, 1});
    expectPoint(t.pointOnLine(), 7, 8, 9, 0);
    expectVec(storedDirection(t), 0, 2, 0, 0);

    // The 2D forms keep the 2D segment code.
    ZoGeLineSeg2d seg2(ZoGePoint2d(0, 0), ZoGePoint2d(1, 1));
    ZoGeLineSeg2d a(ZoGePoint2d(0, 0), ZoGePoint2d(1, 0)), b(ZoGePoint2d(0, 1), ZoGePoint2d(1, 1));
    double t1 = 0.5, t2 = 0.5;
    seg2.set(a, b, t1, t2, success);
    EXPECT_EQ(impOf(seg2).entityType(), -22);
    expectInterval(impOf(seg2), {1, 1, 0, 1});

    // Skew or crossing lines share no part; parallel lines one apart, seen from above, never
    // meet.
    ZoGeLine3d l1(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    ZoGeLine3d l2(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 1, 0));
    ZoGeLinearEnt3d* common = &l1; // overwritten with null
    EXPECT_EQ(l1.overlap(l2, common), 0);
    EXPECT_EQ(common, nullptr);
    ZoGeLine2d m1(ZoGePoint2d(0, 0), ZoGeVector2d(1, 0)), m2(ZoGePoint2d(0, 1), ZoGeVector2d(1, 1));
    ZoGeLinearEnt2d* common2 = &m1;
    EXPECT_EQ(m1.overlap(m2, common2), 0);
    EXPECT_EQ(common2, nullptr);
    ZoGeLine3d p1(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    ZoGeLine3d p2(ZoGePoint3d(0, 1, 0), ZoGeVector3d(1, 0, 0));
    ZoGePoint3d on1, on2;
    EXPECT_EQ(p1.projIntersectWith(p2, ZoGeVector3d(0, 0, 1), on1, on2), 0);
}

// isLinear hands out the unbounded carrier: point and direction kept, code 19 unless the
// target already is a line (2D lines keep -18); isPlanar a plane through the point that
// holds the direction.
TEST(LinearEnt, CarrierLineAndPlane)
{
    ZoGeLineSeg2d seg(ZoGePoint2d(1, 2), ZoGePoint2d(4, 6));
    ZoGeLine2d line2;
    EXPECT_EQ(impOf(seg).isLinear(impOf(line2), gt), 1);
    EXPECT_EQ(impOf(line2).entityType(), -18);
    expectPoint(impOf(line2).pointOnLine(), 1, 2, 0, 0);
    expectVec(storedDirection(impOf(line2)), 3, 4, 0, 0);
    expectInterval(impOf(line2), {0, 0, 0, 0});

    ZoGeRay3d target(ZoGePoint3d(9, 9, 9), ZoGeVector3d(0, 0, 1));
    EXPECT_EQ(impOf(seg).isLinear(impOf(target), gt), 1);
    EXPECT_EQ(impOf(target).entityType(), 19);
    EXPECT_EQ(target.isOn(ZoGePoint3d(-2, -2, 0), gt), 1); // behind the old ray's start

    ZoGePlane plane;
    EXPECT_EQ(impOf(seg).isPlanar(*static_cast<ZoGeImpPlanarEnt*>(ZoGeImpEntity3d::impEntity3d(plane)), gt),
              1);
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(1, 2, 0)), 0.0, 1e-15);
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(4, 6, 0)), 0.0, 1e-15);
}

// The line's own overlap, which builds the common segment, and the curves' overlap into a
// record are both callable on a linear entity.
TEST(LinearEnt, BothOverlapFormsOnALine)
{
    const ZoGeImpLinearEnt3d a(ZoGePoint3d(0, 0, 0), ZoGePoint3d(2, 0, 0), 1, 1);
    const ZoGeImpLinearEnt3d b(ZoGePoint3d(1, 0, 0), ZoGePoint3d(3, 0, 0), 1, 1);
    const ZoGeImpCurve3d& asCurve = b;

    ZoGeCurveIntData record;
    EXPECT_EQ(a.overlap(asCurve, record, gt), 1);
    ASSERT_EQ(record.numOverlap(), 1);
    ZoGeImpInterval onA, onB;
    ZoGePoint3d start, end;
    int sameDir = 0;
    record.getOverlap(0, onA, onB, start, end, sameDir);
    // a runs over [0, 1] from (0, 0, 0); b from (1, 0, 0): the common part is x in [1, 2].
    EXPECT_NEAR(onA.lowerBound(), 0.5, 1e-15);
    EXPECT_NEAR(onA.upperBound(), 1.0, 1e-15);
    EXPECT_NEAR(onB.lowerBound(), 0.0, 1e-15);
    EXPECT_NEAR(onB.upperBound(), 0.5, 1e-15);
    EXPECT_EQ(sameDir, 1);

    ZoGeImpLinearEnt3d* common = nullptr;
    EXPECT_EQ(a.overlap(b, common, gt), 1);
    ASSERT_NE(common, nullptr);
    expectPoint(common->startPoint(), 1, 0, 0);
    expectPoint(common->endPoint(), 2, 0, 0);
    delete common;
}

// A line on a plane: a point within the point tolerance of the plane and a direction within
// the vector tolerance of perpendicular to its normal. Lines along the plane are decided by
// their point (unbounded) or their nearer end; lines crossing it by the angle alone.
TEST(LinearEnt, OnAPlaneAlongOrAcrossIt)
{
    ZoGeTol loose;
    loose.setEqualVector(1e-9);
    const ZoGePlane tilted(ZoGePoint3d(1, 2, 3), ZoGeVector3d(0, 0, -2));
    struct Case {
        const char* name;
        int kind; // 0 segment, 1 ray, 2 line
        ZoGePoint3d p1, p2;
        const ZoGePlane& plane;
        const ZoGeTol& tol;
        int on;
    };
    const Case cases[] = {
        {"segment within the point tolerance", 0, {0, 0, 5e-11}, {1, 0, 5e-11}, ZoGePlane::kXYPlane, gt, 1},
        {"segment beyond it", 0, {0, 0, 2e-10}, {1, 0, 2e-10}, ZoGePlane::kXYPlane, gt, 0},
        {"ray within it", 1, {0, 0, -5e-11}, {0, 1, -5e-11}, ZoGePlane::kXYPlane, gt, 1},
        {"line beyond it", 2, {0, 0, 2e-10}, {1, 1, 2e-10}, ZoGePlane::kXYPlane, gt, 0},
        {"plane off the origin, reversed normal", 0, {0, 0, 3}, {4, 5, 3}, tilted, gt, 1},
        {"plane off the origin, segment above", 0, {0, 0, 3.5}, {4, 5, 3.5}, tilted, gt, 0},
        // Along the plane within the angle tolerance: the start lies on it, the end 5e-7
        // above; the nearer end decides, either way round.
        {"long segment, start on it", 0, {0, 0, 0}, {1e6, 0, 5e-7}, ZoGePlane::kXYPlane, gt, 1},
        {"long segment, end on it", 0, {1e6, 0, 5e-7}, {0, 0, 0}, ZoGePlane::kXYPlane, gt, 1},
        // Crossing at its end, 2e-10 off perpendicular: on only under the looser angle.
        {"crossing segment", 0, {0, 0, 2e-10}, {1, 0, 0}, ZoGePlane::kXYPlane, gt, 0},
        {"crossing segment, loose angle", 0, {0, 0, 2e-10}, {1, 0, 0}, ZoGePlane::kXYPlane, loose, 1},
        {"segment across the plane", 0, {0, 0, -1}, {0, 0, 1}, ZoGePlane::kXYPlane, loose, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == 0)
            EXPECT_EQ(ZoGeLineSeg3d(c.p1, c.p2).isOn(c.plane, c.tol), c.on);
        else if (c.kind == 1)
            EXPECT_EQ(ZoGeRay3d(c.p1, c.p2).isOn(c.plane, c.tol), c.on);
        else
            EXPECT_EQ(ZoGeLine3d(c.p1, c.p2).isOn(c.plane, c.tol), c.on);
    }
}
