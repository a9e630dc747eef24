// The box-based intersections through the intersection objects: pairs no curve class knows
// (ellipses), skew and touching curves, a periodic seam, lines, a curve that evaluates NaN,
// the self-intersection of a curve and of its offset, and allocation faults.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "tests/support/test_curve.h"
#include "zoge/analytic/circ_arc2d.h"
#include "zoge/analytic/ellip_arc2d.h"
#include "zoge/analytic/ellip_arc3d.h"
#include "zoge/analytic/line_seg3d.h"
#include "zoge/curves/curve_curve_int2d.h"
#include "zoge/curves/curve_curve_int3d.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/planar/zoge_util.h"

namespace {

const double kPi = 3.141592653589793;

ZoGeImpCurve3d& imp(const ZoGeEntity3d& w)
{
    return *static_cast<ZoGeImpCurve3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

// The index of the point nearest (x, y, z), or -1.
int pointNear(const ZoGeCurveCurveInt3d& cci, double x, double y, double z, double eps)
{
    for (int i = 0; i < cci.numIntPoints(); ++i) {
        const ZoGePoint3d p = cci.intPoint(i);
        if (std::fabs(p.x - x) < eps && std::fabs(p.y - y) < eps && std::fabs(p.z - z) < eps)
            return i;
    }
    return -1;
}

int pointNear(const ZoGeCurveCurveInt2d& cci, double x, double y, double eps)
{
    for (int i = 0; i < cci.numIntPoints(); ++i) {
        const ZoGePoint2d p = cci.intPoint(i);
        if (std::fabs(p.x - x) < eps && std::fabs(p.y - y) < eps)
            return i;
    }
    return -1;
}

// x^2/4 + y^2 = 1: (2 cos t, sin t).
ZoGeEllipArc3d wideEllipse()
{
    return ZoGeEllipArc3d(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2.0,
                          1.0);
}

TEST(BoxIntersection, TwoEllipsesCrossFourTimes)
{
    const ZoGeEllipArc3d a = wideEllipse();
    // x^2 + y^2/4 = 1 with its major axis along y and its minor axis along -x:
    // (-sin u, 2 cos u). At (c, c), c = 2/sqrt(5): cos t = 1/sqrt(5), sin t > 0 on the
    // first, cos u = 1/sqrt(5), sin u < 0 on the second.
    const ZoGeEllipArc3d b(ZoGePoint3d::kOrigin, ZoGeVector3d::kYAxis, -ZoGeVector3d::kXAxis, 2.0,
                           1.0);
    const ZoGeTol tol;
    const ZoGeCurveCurveInt3d cci(a, b, ZoGeVector3d::kZAxis, tol);
    ASSERT_EQ(cci.numIntPoints(), 4);
    const double c = 2.0 / std::sqrt(5.0);
    for (const double sx : {1.0, -1.0})
        for (const double sy : {1.0, -1.0})
            EXPECT_GE(pointNear(cci, sx * c, sy * c, 0.0, 1e-9), 0) << sx << " " << sy;
    const int i = pointNear(cci, c, c, 0.0, 1e-9);
    ASSERT_GE(i, 0);
    double t1 = 0.0;
    double t2 = 0.0;
    cci.getIntParams(i, t1, t2);
    EXPECT_NEAR(t1, 1.1071487177940905, 1e-9);
    EXPECT_NEAR(t2, 5.176036589385496, 1e-9);
    ZoGe::ZoGeXConfig c1;
    ZoGe::ZoGeXConfig c2;
    cci.getIntConfigs(i, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXRightToLeft);
    EXPECT_EQ(c2, ZoGe::kXLeftToRight);
}

// With cached trees a curve keeps its tree across queries; after the curve moves, the tree
// must describe the moved curve, or its old boxes prune the new crossings.
TEST(BoxIntersection, CachedTreesFollowAMovedCurve)
{
    const ZoRestoreValue<short> cached(ZoGeUtil::exactOffset, 1);
    // x^2/4 + y^2 = 1 moved by (0.5, 0) against x^2 + y^2/4 = 1: y^2 = 4 (1 - x^2) gives
    // 15 x^2 + x - 12.25 = 0, so x = (-1 +- sqrt(736)) / 30.
    const double xs[2] = {(-1.0 + std::sqrt(736.0)) / 30.0, (-1.0 - std::sqrt(736.0)) / 30.0};
    const ZoGeTol tol;
    {
        ZoGeEllipArc3d a = wideEllipse();
        const ZoGeEllipArc3d b(ZoGePoint3d::kOrigin, ZoGeVector3d::kYAxis, -ZoGeVector3d::kXAxis,
                               2.0, 1.0);
        const ZoGeCurveCurveInt3d first(a, b, ZoGeVector3d::kZAxis, tol);
        ASSERT_EQ(first.numIntPoints(), 4);
        a.translateBy(ZoGeVector3d(0.5, 0.0, 0.0));
        for (int pass = 0; pass < 2; ++pass) {
            // The first object computes again after the move; a fresh one finds the tree cached.
            const ZoGeCurveCurveInt3d fresh(a, b, ZoGeVector3d::kZAxis, tol);
            const ZoGeCurveCurveInt3d& cci = pass == 0 ? first : fresh;
            ASSERT_EQ(cci.numIntPoints(), 4) << pass;
            for (const double x : xs) {
                const double y = 2.0 * std::sqrt(1.0 - x * x);
                EXPECT_GE(pointNear(cci, x, y, 0.0, 1e-9), 0) << pass << " " << x;
                EXPECT_GE(pointNear(cci, x, -y, 0.0, 1e-9), 0) << pass << " " << x;
            }
        }
    }
    {
        ZoGeEllipArc2d a(ZoGePoint2d::kOrigin, ZoGeVector2d::kXAxis, ZoGeVector2d::kYAxis, 2.0, 1.0);
        const ZoGeEllipArc2d b(ZoGePoint2d::kOrigin, ZoGeVector2d::kYAxis, -ZoGeVector2d::kXAxis,
                               2.0, 1.0);
        const ZoGeCurveCurveInt2d first(a, b, tol);
        ASSERT_EQ(first.numIntPoints(), 4);
        a.translateBy(ZoGeVector2d(0.5, 0.0));
        const ZoGeCurveCurveInt2d fresh(a, b, tol);
        for (const ZoGeCurveCurveInt2d* cci : {&first, &fresh}) {
            ASSERT_EQ(cci->numIntPoints(), 4);
            for (const double x : xs) {
                const double y = 2.0 * std::sqrt(1.0 - x * x);
                EXPECT_GE(pointNear(*cci, x, y, 1e-9), 0) << x;
                EXPECT_GE(pointNear(*cci, x, -y, 1e-9), 0) << x;
            }
        }
    }
}

TEST(BoxIntersection, CircleAndEllipseIn2d)
{
    const ZoGeCircArc2d circle(ZoGePoint2d::kOrigin, 1.0);
    const ZoGeEllipArc2d ellipse(ZoGePoint2d::kOrigin, ZoGeVector2d::kXAxis, ZoGeVector2d::kYAxis,
                                 2.0, 0.5);
    const ZoGeTol tol;
    const ZoGeCurveCurveInt2d cci(circle, ellipse, tol);
    ASSERT_EQ(cci.numIntPoints(), 4);
    // x^2 + y^2 = 1 and x^2/4 + 4 y^2 = 1: x^2 = 4/5, y^2 = 1/5.
    const double x = 2.0 / std::sqrt(5.0);
    const double y = 1.0 / std::sqrt(5.0);
    const struct {
        double sx;
        double sy;
        ZoGe::ZoGeXConfig c1;
        ZoGe::ZoGeXConfig c2;
    } cases[] = {
        {1, 1, ZoGe::kXLeftToRight, ZoGe::kXRightToLeft},
        {-1, -1, ZoGe::kXLeftToRight, ZoGe::kXRightToLeft},
        {-1, 1, ZoGe::kXRightToLeft, ZoGe::kXLeftToRight},
        {1, -1, ZoGe::kXRightToLeft, ZoGe::kXLeftToRight},
    };
    for (const auto& c : cases) {
        const int i = pointNear(cci, c.sx * x, c.sy * y, 1e-9);
        ASSERT_GE(i, 0) << c.sx << " " << c.sy;
        ZoGe::ZoGeXConfig c1;
        ZoGe::ZoGeXConfig c2;
        cci.getIntConfigs(i, c1, c2);
        EXPECT_EQ(c1, c.c1) << c.sx << " " << c.sy;
        EXPECT_EQ(c2, c.c2) << c.sx << " " << c.sy;
        EXPECT_EQ(cci.intPointTol(i), 1e-10);
    }
}

TEST(BoxIntersection, SkewEllipsesMeetUnclassified)
{
    const ZoGeEllipArc3d a = wideEllipse();
    // (0, sin u, 3 cos u) stands on the y axis, across the plane of the first.
    const ZoGeEllipArc3d b(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, ZoGeVector3d::kYAxis, 3.0,
                           1.0);
    const ZoGeTol tol;
    const ZoGeCurveCurveInt3d cci(a, b, ZoGeVector3d::kZAxis, tol);
    ASSERT_EQ(cci.numIntPoints(), 2);
    for (const double y : {1.0, -1.0}) {
        const int i = pointNear(cci, 0, y, 0, 1e-9);
        ASSERT_GE(i, 0) << y;
        double t1 = 0.0;
        double t2 = 0.0;
        cci.getIntParams(i, t1, t2);
        const double expected = y > 0 ? kPi / 2 : 3 * kPi / 2;
        EXPECT_NEAR(t1, expected, 1e-9);
        EXPECT_NEAR(t2, expected, 1e-9);
        ZoGe::ZoGeXConfig c1;
        ZoGe::ZoGeXConfig c2;
        cci.getIntConfigs(i, c1, c2);
        EXPECT_EQ(c1, ZoGe::kXUnclassified);
        EXPECT_EQ(c2, ZoGe::kXUnclassified);
    }
}

TEST(BoxIntersection, EllipsesTouchingFromEachSide)
{
    const ZoGeEllipArc3d a = wideEllipse();
    // The same ellipse moved up by 2 touches it at (0, 1), its bottom on a's top.
    const ZoGeEllipArc3d b(ZoGePoint3d(0, 2, 0), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2.0,
                           1.0);
    const ZoGeTol tol;
    const ZoGeCurveCurveInt3d cci(a, b, ZoGeVector3d::kZAxis, tol);
    ASSERT_EQ(cci.numIntPoints(), 1);
    zogetest::expectPoint(cci.intPoint(0), 0, 1, 0, 1e-5);
    ZoGe::ZoGeXConfig c1;
    ZoGe::ZoGeXConfig c2;
    cci.getIntConfigs(0, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXTouchRight);
    EXPECT_EQ(c2, ZoGe::kXTouchRight);
    EXPECT_EQ(cci.isTangential(0), 1);
}

TEST(BoxIntersection, ACrossingAtBothSeamsIsOnePoint)
{
    // (2 cos t, sin t, 0) and (2 cos u, 0, sin u / 2) meet at (2, 0, 0) with t = u = 0 (also
    // 2 pi: the ends of both trees find it) and at (-2, 0, 0).
    const ZoGeEllipArc3d a = wideEllipse();
    const ZoGeEllipArc3d b(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kZAxis, 2.0,
                           0.5);
    const ZoGeTol tol;
    const ZoGeCurveCurveInt3d cci(a, b, ZoGeVector3d::kZAxis, tol);
    ASSERT_EQ(cci.numIntPoints(), 2);
    EXPECT_GE(pointNear(cci, 2, 0, 0, 1e-9), 0);
    EXPECT_GE(pointNear(cci, -2, 0, 0, 1e-9), 0);
}

TEST(BoxIntersection, AStraightCurveBesideAParallelSegment)
{
    // (t, 0, 0) is straight but no linear entity: the generic search runs, in either order
    // (curve against the segment, and the segment's tree against the curve's).
    zogetest::TestCurve3d straight(zogetest::TestCurve::cubic(0.0, 0.0, -2.0, 2.0));
    const ZoGeLineSeg3d seg(ZoGePoint3d(-3, 1, 0), ZoGePoint3d(3, 1, 0));
    const ZoGeTol tol;
    const ZoGeCurveCurveInt3d one(straight, seg, ZoGeVector3d::kZAxis, tol);
    EXPECT_EQ(one.numIntPoints(), 0);
    const ZoGeCurveCurveInt3d two(seg, straight, ZoGeVector3d::kZAxis, tol);
    EXPECT_EQ(two.numIntPoints(), 0);
    ZoGeCurveIntData record;
    EXPECT_EQ(imp(straight).intersectWith(imp(seg), ZoGeVector3d::kZAxis, record, tol), 0);
}

TEST(BoxIntersection, CurveAgainstASegmentCrossingIt)
{
    // y = x^2 - 1 against y = 0 from x = -3 to 3: (+-1, 0); the segment's parameter is
    // (x + 3) / 6.
    zogetest::TestCurve3d parabola(zogetest::TestCurve::parabola(1.0, -2.0, 2.0));
    ZoGeMatrix3d down;
    down.setToTranslation(ZoGeVector3d(0, -1, 0));
    imp(parabola).transformBy(down);
    const ZoGeLineSeg3d seg(ZoGePoint3d(-3, 0, 0), ZoGePoint3d(3, 0, 0));
    const ZoGeTol tol;
    for (int order = 0; order < 2; ++order) {
        const ZoGeCurveCurveInt3d cci = order == 0
                                            ? ZoGeCurveCurveInt3d(seg, parabola, ZoGeVector3d::kZAxis, tol)
                                            : ZoGeCurveCurveInt3d(parabola, seg, ZoGeVector3d::kZAxis, tol);
        ASSERT_EQ(cci.numIntPoints(), 2) << order;
        for (const double x : {1.0, -1.0}) {
            const int i = pointNear(cci, x, 0, 0, 1e-9);
            ASSERT_GE(i, 0);
            double t1 = 0.0;
            double t2 = 0.0;
            cci.getIntParams(i, t1, t2);
            const double onSeg = (x + 3) / 6;
            EXPECT_NEAR(order == 0 ? t1 : t2, onSeg, 1e-9);
            EXPECT_NEAR(order == 0 ? t2 : t1, x, 1e-9);
        }
    }
}

TEST(BoxIntersection, ANanCurveFindsNothing)
{
    zogetest::TestCurve3d bad(zogetest::TestCurve::nan(0.0, 1.0));
    const ZoGeEllipArc3d e = wideEllipse();
    const ZoGeTol tol;
    const ZoGeCurveCurveInt3d one(bad, e, ZoGeVector3d::kZAxis, tol);
    EXPECT_EQ(one.numIntPoints(), 0);
    const ZoGeCurveCurveInt3d two(e, bad, ZoGeVector3d::kZAxis, tol);
    EXPECT_EQ(two.numIntPoints(), 0);
    ZoGeCurveIntData record;
    EXPECT_EQ(imp(bad).intersectSelf(record, ZoGeVector3d::kZAxis, 0.0, tol), 0);
    EXPECT_EQ(record.numIntPoints(), 0);
}

TEST(BoxIntersection, AJumpEndsWhereItsRangeNoLongerHalves)
{
    // Around 0 the curve jumps from (0, 0) to (0, 1) and turns: the boxes there never shrink
    // and the cones stay wide, so only the halving in double ends the descent. Elsewhere
    // the segment y = 0.5 meets nothing.
    zogetest::TestCurve3d step(zogetest::TestCurve::cornerStep(-1.0, 1.0));
    const ZoGeLineSeg3d seg(ZoGePoint3d(-1, 0.5, 0), ZoGePoint3d(1, 0.5, 0));
    zogetest::TestCurve3d across(zogetest::TestCurve::cubic(0.0, 0.0, -1.0, 1.0));
    ZoGeMatrix3d up;
    up.setToTranslation(ZoGeVector3d(0, 0.5, 0));
    imp(across).transformBy(up);
    const ZoGeTol tol;
    const ZoGeCurveCurveInt3d withSegment(step, seg, ZoGeVector3d::kZAxis, tol);
    EXPECT_EQ(withSegment.numIntPoints(), 0);
    const ZoGeCurveCurveInt3d withCurve(step, across, ZoGeVector3d::kZAxis, tol);
    EXPECT_EQ(withCurve.numIntPoints(), 0);
}

// ---------------------------------------------------------------------------------------
// Self-intersection

TEST(SelfIntersection, FigureEightCrossesOnceAtTheOrigin)
{
    zogetest::TestCurve3d eight(zogetest::TestCurve::figureEight(0.0, 2 * kPi));
    const ZoGeTol tol;
    ZoGeCurveIntData record;
    EXPECT_EQ(imp(eight).intersectSelf(record, ZoGeVector3d::kZAxis, 0.0, tol), 1);
    ASSERT_EQ(record.numIntPoints(), 1);
    zogetest::expectPoint(record.intPnt(0), 0, 0, 0, 1e-10);
    double t = 0.0;
    double s = 0.0;
    record.getIntParams(0, t, s);
    EXPECT_NEAR(t, kPi / 2, 1e-9);
    EXPECT_NEAR(s, 3 * kPi / 2, 1e-9);
    ZoGe::ZoGeXConfig c1;
    ZoGe::ZoGeXConfig c2;
    record.getIntConfigs(0, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXLeftToRight);
    EXPECT_EQ(c2, ZoGe::kXRightToLeft);
    // The largest speed, sqrt(2) at pi/2, turns the point tolerance into a parameter one.
    EXPECT_NEAR(record.intTol(0), 1e-10 / std::sqrt(2.0), 1e-12);

    // The intersection object of a curve with itself over one range runs the same.
    const ZoGeCurveCurveInt3d cci(eight, eight, ZoGeVector3d::kZAxis, tol);
    ASSERT_EQ(cci.numIntPoints(), 1);
    zogetest::expectPoint(cci.intPoint(0), 0, 0, 0, 1e-10);
}

TEST(SelfIntersection, OffsetOfTheFigureEight)
{
    zogetest::TestCurve3d eight(zogetest::TestCurve::figureEight(0.0, 2 * kPi));
    const ZoGeTol tol;
    ZoGeCurveIntData record;
    EXPECT_EQ(imp(eight).intersectSelf(record, ZoGeVector3d::kZAxis, 0.01, tol), 1);
    ASSERT_EQ(record.numIntPoints(), 1);
    double t = 0.0;
    double s = 0.0;
    record.getIntParams(0, t, s);
    EXPECT_NEAR(t, 1.5637247580243347, 1e-9);
    EXPECT_NEAR(s, 4.7194605491552518, 1e-9);
    // The offset curve is gone with its link to the base.
    EXPECT_EQ(imp(eight).firstLink(), nullptr);
}

TEST(SelfIntersection, ClosedCurvesWithoutCrossings)
{
    const ZoGeTol tol;
    zogetest::TestCurve3d circle(zogetest::TestCurve::helix(1.0, 0.0, 0.0, 2 * kPi));
    const ZoGeEllipArc3d ellipse = wideEllipse();
    for (const ZoGeEntity3d* c : {static_cast<const ZoGeEntity3d*>(&circle),
                                  static_cast<const ZoGeEntity3d*>(&ellipse)}) {
        ZoGeCurveIntData record;
        imp(*c).ZoGeImpCurve3d::intersectSelf(record, ZoGeVector3d::kZAxis, 0.0, tol);
        EXPECT_EQ(record.numIntPoints(), 0);
    }
}

// ---------------------------------------------------------------------------------------
// Allocation faults

TEST(BoxIntersection, AllocationFaultsGiveTheWholeResultOrNone)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeEllipArc3d a = wideEllipse();
        const ZoGeEllipArc3d b(ZoGePoint3d::kOrigin, ZoGeVector3d::kYAxis, -ZoGeVector3d::kXAxis,
                               2.0, 1.0);
        const ZoGeTol tol;
        const ZoGeCurveCurveInt3d cci(a, b, ZoGeVector3d::kZAxis, tol);
        int count = -1;
        run.armed([&] { count = cci.numIntPoints(); });
        if (!run.throws()) {
            EXPECT_TRUE(count == 0 || count == 4) << count;
        }
        // Nothing partial was kept: asked again with working hooks, the object computes anew.
        EXPECT_EQ(cci.numIntPoints(), 4);
    });
}

TEST(SelfIntersection, AllocationFaultsGiveTheWholeResultOrNone)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        zogetest::TestCurve3d eight(zogetest::TestCurve::figureEight(0.0, 2 * kPi));
        const ZoGeTol tol;
        ZoGeCurveIntData record;
        int answer = -1;
        run.armed([&] { answer = imp(eight).intersectSelf(record, ZoGeVector3d::kZAxis, 0.01, tol); });
        if (!run.faulted()) {
            EXPECT_EQ(answer, 1);
            EXPECT_EQ(record.numIntPoints(), 1);
        } else if (!run.throws()) {
            EXPECT_TRUE(record.numIntPoints() == 0 || record.isComplete() == 0 ||
                        record.numIntPoints() == 1);
        }
        EXPECT_EQ(imp(eight).firstLink(), nullptr);
    });
}

} // namespace
