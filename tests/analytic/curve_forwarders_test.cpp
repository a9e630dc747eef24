// The public curve members that take lines and planes, and the closest point of curves
// degenerate to a segment, on the concrete curves.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "tests/support/test_curve.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

using zogetest::TestCurve;

const double kPi = 3.141592653589793;

TEST(CurveForwarders, LinesAndPlanesOfCurves)
{
    const ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 1), ZoGePoint3d(2, 0, 3));
    ZoGeLine3d line;
    EXPECT_EQ(seg.isLinear(line, ZoGeContext::gTol), 1);
    EXPECT_TRUE(line.isOn(ZoGePoint3d(0, 0, 1), ZoGeContext::gTol));
    EXPECT_TRUE(line.isOn(ZoGePoint3d(5, 0, 6), ZoGeContext::gTol));
    ZoGePlane plane;
    EXPECT_EQ(seg.isPlanar(plane, ZoGeContext::gTol), 1);
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(0, 0, 1)), 0.0, 1e-15);
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(2, 0, 3)), 0.0, 1e-15);

    // A circle lies in its own plane.
    const ZoGeCircArc3d circle(ZoGePoint3d(0, 0, 2), ZoGeVector3d(0, 0, 1), 1.0);
    EXPECT_EQ(circle.isPlanar(plane, ZoGeContext::gTol), 1);
    EXPECT_TRUE(plane.normal().isParallelTo(ZoGeVector3d::kZAxis));
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(7, -3, 2)), 0.0, 1e-15);

    // 2D: the line found keeps its 2D code.
    const ZoGeLineSeg2d seg2d(ZoGePoint2d(1, 1), ZoGePoint2d(3, 2));
    ZoGeLine2d line2d;
    EXPECT_EQ(seg2d.isLinear(line2d, ZoGeContext::gTol), 1);
    EXPECT_TRUE(line2d.isOn(ZoGePoint2d(5, 3), ZoGeContext::gTol));
    EXPECT_EQ(ZoGeImpEntity3d::impEntity3d(line2d)->entityType(), -ZoGe::kLine2d);

    // The generic curve fits its samples: a parabola is planar, in z = 0, and not linear.
    zogetest::TestCurve3d parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    EXPECT_EQ(parabola.isLinear(line, ZoGeContext::gTol), 0);
    EXPECT_EQ(parabola.isPlanar(plane, ZoGeContext::gTol), 1);
    EXPECT_TRUE(plane.normal().isParallelTo(ZoGeVector3d::kZAxis));
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(7, -3, 0)), 0.0, 1e-15);
    zogetest::TestCurve2d parabola2d(TestCurve::parabola(1.0, -1.0, 1.0));
    EXPECT_EQ(parabola2d.isLinear(line2d, ZoGeContext::gTol), 0);
}

TEST(CurveForwarders, CoplanarityOfTwoCurves)
{
    // A segment and a circle: the plane found holds both; a segment leaving the circle's
    // plane is not coplanar with it.
    const ZoGeCircArc3d circle(ZoGePoint3d(0, 0, 2), ZoGeVector3d(0, 0, 1), 1.0);
    const ZoGeLineSeg3d inPlane(ZoGePoint3d(3, 0, 2), ZoGePoint3d(4, 5, 2));
    ZoGePlane plane;
    EXPECT_EQ(inPlane.isCoplanarWith(circle, plane), 1);
    for (const ZoGePoint3d& p : {ZoGePoint3d(3, 0, 2), ZoGePoint3d(4, 5, 2), ZoGePoint3d(0, 1, 2)})
        EXPECT_NEAR(plane.signedDistanceTo(p), 0.0, 1e-15);

    const ZoGeLineSeg3d across(ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 5));
    EXPECT_EQ(across.isCoplanarWith(circle, plane), 0);

    // Two skew segments: no plane holds both.
    const ZoGeLineSeg3d skew(ZoGePoint3d(0, 1, 1), ZoGePoint3d(1, 1, 1));
    EXPECT_EQ(skew.isCoplanarWith(across, plane), 0);
}

TEST(CurveForwarders, ProjectionsComeBackInOwningWrappers)
{
    const ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 1), ZoGePoint3d(2, 0, 3));
    const ZoGePlane ground(ZoGePoint3d(0, 0, 0), ZoGeVector3d(0, 0, 1));
    struct Case {
        bool ortho;
        ZoGeVector3d dir;
        ZoGePoint3d start, end;
    };
    const Case cases[] = {
        {true, ZoGeVector3d(), ZoGePoint3d(0, 0, 0), ZoGePoint3d(2, 0, 0)},
        {false, ZoGeVector3d(0, 1, -1), ZoGePoint3d(0, 1, 0), ZoGePoint3d(2, 3, 0)},
    };
    for (const Case& c : cases) {
        zogetest::AllocProbe probe;
        ZoGeEntity3d* e = c.ortho ? seg.orthoProject(ground, ZoGeContext::gTol)
                                  : seg.project(ground, c.dir, ZoGeContext::gTol);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type(), ZoGe::kLineSeg3d);
        EXPECT_EQ(ZoGeImpEntity3d::impEntity3d(*e)->entity3d(0), e);
        const ZoGeCurve3d* curve = static_cast<const ZoGeCurve3d*>(e);
        ZoGePoint3d start, end;
        EXPECT_EQ(curve->hasStartPoint(start), 1);
        EXPECT_EQ(curve->hasEndPoint(end), 1);
        expectPoint(start, c.start.x, c.start.y, c.start.z, 1e-15);
        expectPoint(end, c.end.x, c.end.y, c.end.z, 1e-15);
        delete e;
        EXPECT_EQ(probe.live(), 0);
    }

    // No generic projection: null, and nothing allocated.
    zogetest::TestCurve3d parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    zogetest::AllocProbe probe;
    EXPECT_EQ(parabola.orthoProject(ground, ZoGeContext::gTol), nullptr);
    EXPECT_EQ(parabola.project(ground, ZoGeVector3d(0, 1, -1), ZoGeContext::gTol), nullptr);
    EXPECT_EQ(probe.allocations(), 0);
}

// A flat elliptical arc is degenerate to a segment under the library tolerance: its closest
// points are those of the segment from its start point to its end point, whatever the
// caller's tolerance.
TEST(CurveForwarders, ClosestPointOfACurveDegenerateToASegment)
{
    ZoGeTol tiny;
    tiny.setEqualPoint(1e-300);
    // From (2, 0, 0) at t = 0 to the centre at t = pi / 2.
    for (double minor : {0.0, 1e-12}) {
        const ZoGeEllipArc3d flat(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0),
                                  2.0, minor, 0.0, kPi / 2);
        ZoGe::EntityId code = ZoGe::kEntity3d;
        ASSERT_EQ(flat.isDegenerate(code, ZoGeContext::gTol), 1);
        ASSERT_EQ(code, ZoGe::kLineSeg3d);
        const ZoGeEllipArc2d flat2d(ZoGePoint2d(0, 0), ZoGeVector2d(1, 0), ZoGeVector2d(0, 1), 2.0,
                                    minor, 0.0, kPi / 2);
        ASSERT_EQ(flat2d.isDegenerate(code, ZoGeContext::gTol), 1);
        ASSERT_EQ(code, ZoGe::kLineSeg2d);
        struct Case {
            ZoGePoint3d p;
            double x; // the foot (x, 0, 0)
        };
        const Case cases[] = {{ZoGePoint3d(1, 5, 0), 1.0},
                              {ZoGePoint3d(1.5, -2, 4), 1.5},
                              {ZoGePoint3d(-3, 1, 0), 0.0},
                              {ZoGePoint3d(7, -1, 4), 2.0}};
        for (const Case& c : cases) {
            expectPoint(flat.closestPointTo(c.p, tiny), c.x, 0, 0, 1e-11);
            if (c.p.z == 0.0) {
                const ZoGePoint2d q = flat2d.closestPointTo(ZoGePoint2d(c.p.x, c.p.y), tiny);
                EXPECT_NEAR(q.x, c.x, 1e-11);
                EXPECT_NEAR(q.y, 0.0, 1e-11);
            }
        }
    }
}

// A flat full ellipse starts and ends at the same point but covers [-2, 2] on its axis: the
// closest point comes from the whole segment it collapses to, not from its zero-length chord.
TEST(CurveForwarders, ClosestPointOfAFlatCurveThatDoublesBack)
{
    const ZoGeEllipArc3d flat(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0),
                              2.0, 0.0);
    expectPoint(flat.closestPointTo(ZoGePoint3d(-2, 1, 0), ZoGeContext::gTol), -2, 0, 0, 1e-12);
    expectPoint(flat.closestPointTo(ZoGePoint3d(0.5, -3, 1), ZoGeContext::gTol), 0.5, 0, 0, 1e-12);
    const ZoGeEllipArc2d flat2d(ZoGePoint2d(0, 0), ZoGeVector2d(1, 0), ZoGeVector2d(0, 1), 2.0, 0.0);
    const ZoGePoint2d q = flat2d.closestPointTo(ZoGePoint2d(-5, 1), ZoGeContext::gTol);
    EXPECT_NEAR(q.x, -2.0, 1e-12);
    EXPECT_NEAR(q.y, 0.0, 1e-12);

    // Without memory for the segment the answer is still the closest point or a failure
    // value (NaN), never the zero-length chord's (2, 0, 0); nothing is left allocated.
    zogetest::AllocProbe probe;
    zogetest::ScopedAllocFailure fail(0);
    const ZoGePoint3d q3 = flat.closestPointTo(ZoGePoint3d(-2, 1, 0), ZoGeContext::gTol);
    if (!std::isnan(q3.x))
        expectPoint(q3, -2, 0, 0, 1e-12);
    EXPECT_EQ(probe.live(), 0);
}

// The curve queries take the library tolerance when the caller passes none.
TEST(CurveForwarders, ToleranceDefaultsToTheLibraryTolerance)
{
    // Points 0.5 off the ray: off under the default tolerance, on once gTol allows 1.
    const ZoGeRay3d ray(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    const ZoGePoint3d offBelow(-0.5, 0, 0);
    const ZoGePoint3d offSide(3, 0.5, 0);
    EXPECT_EQ(ray.isOn(offBelow), 0);
    EXPECT_EQ(ray.isOn(offSide), 0);
    {
        ZoRestoreValue<ZoGeTol> restore(ZoGeContext::gTol);
        ZoGeContext::gTol.setEqualPoint(1.0);
        EXPECT_EQ(ray.isOn(offBelow), 1);
        EXPECT_EQ(ray.isOn(offSide), 1);
        EXPECT_EQ(ray.isOn(ZoGePoint3d(-1.5, 0, 0)), 0);
    }
    EXPECT_EQ(ray.isOn(offSide), 0);
    const ZoGeLineSeg3d seg(ZoGePoint3d(2, 1, 0), ZoGePoint3d(2, 3, 0));
    ZoGePoint3d onSeg;
    const ZoGePoint3d onRay = ray.closestPointTo(seg, onSeg);
    expectPoint(onRay, 2, 0, 0, 1e-12);
    expectPoint(onSeg, 2, 1, 0, 1e-12);
}

} // namespace
