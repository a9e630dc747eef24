/*
 * Checks how elliptical arcs are projected along a direction onto a plane, how a point on the
 * image is carried back to the source arc, and how circles and ellipses are offset. The tests work
 * on implementation objects directly, reading numeric entity codes and downcasting the result to
 * the matching class. project() and exactOffset() return heap objects that the tests delete.
 * Expected points come either from hand-worked numbers or from along(), a separate formula for the
 * same projection. Two further tests fail allocations during a call and expect null from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::expectVec;

const double kPi = 3.141592653589793;

// The parallel projection written out: p moved along dir until it lies in the plane.
ZoGePoint3d along(const ZoGePoint3d& p, const ZoGePoint3d& o, const ZoGeVector3d& n,
                  const ZoGeVector3d& dir)
{
    // Solves (p - dir * t - o) . n = 0 for t. The lengths of n and dir both cancel out, so neither
    // has to be a unit vector, but dir . n must not be zero.
    const double t = (p - o).dotProduct(n) / dir.dotProduct(n);
    return p - dir * t;
}

// Gives access to the implementation object behind a public wrapper. The cast is unchecked, so W
// has to be one of the arc classes, and the reference is good only as long as the wrapper keeps
// that object.
template <class W>
ZoGeImpEllipArc3d& impOf(const W& w)
{
    return *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

// Unchecked downcast: the caller must already know that e is an arc (code 17 in these tests),
// since a wrong type here is undefined behaviour rather than a failed expectation.
const ZoGeImpEllipArc3d& asArc(const ZoGeImpEntity3d* e)
{
    return *static_cast<const ZoGeImpEllipArc3d*>(e);
}

// The same unchecked cast for linear entities; the tests below use it on results with code 23.
const ZoGeImpLinearEnt3d& asLine(const ZoGeImpEntity3d* e)
{
    return *static_cast<const ZoGeImpLinearEnt3d*>(e);
}

// A circle tilted by 60 degrees about the x axis, its major axis turned by 0.7 in its plane
// so that the image axes are not the images of its own axes.
ZoGeImpEllipArc3d tiltedCircle(double start, double end)
{
    // ex and ey are orthonormal and span the tilted plane. Turning both by 0.7 gives u and v,
    // which are still orthonormal, so with both radii 1.0 the curve is a true unit circle about
    // (1, 2, 3). The turn moves only the point where parameter 0 lies.
    const ZoGeVector3d ex(1, 0, 0);
    const ZoGeVector3d ey(0, std::cos(kPi / 3), std::sin(kPi / 3));
    const ZoGeVector3d u = ex * std::cos(0.7) + ey * std::sin(0.7);
    const ZoGeVector3d v = ey * std::cos(0.7) - ex * std::sin(0.7);
    return ZoGeImpEllipArc3d(ZoGePoint3d(1, 2, 3), u, v, 1.0, 1.0, start, end);
}

// ---------------------------------------------------------------------------------------
// Projection

TEST(ArcProject, CircleOntoAParallelPlaneKeepsItsShape)
{
    const ZoGeImpPlanarEnt plane(ZoGePoint3d(0, 0, 5), ZoGeVector3d(0, 0, 1));
    const ZoGeImpEllipArc3d bare(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    // The result belongs to the caller, hence the delete at the end of the block.
    ZoGeImpEntity3d* e = bare.project(plane, ZoGeVector3d(0, 0, 1), ZoGeContext::gTol);
    ASSERT_NE(e, nullptr);
    // The bare object carries the general arc code 17 although its radii are equal, and the image
    // takes the same code.
    EXPECT_EQ(e->entityType(), 17);
    const ZoGeImpEllipArc3d& image = asArc(e);
    expectPoint(image.center(), 0, 0, 5);
    EXPECT_NEAR(image.majorRadius(), 1.0, 1e-15);
    EXPECT_NEAR(image.minorRadius(), 1.0, 1e-15);
    // Compared exactly: the image must take over the arc's parameter range, not a recomputed one.
    EXPECT_EQ(image.lowerParam(), 0.0);
    EXPECT_EQ(image.upperParam(), 2 * kPi);
    delete e;

    // Held by a public wrapper the image is coded as a circle.
    const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    ZoGeEntity3d* w = circle.project(ZoGePlane(ZoGePoint3d(0, 0, 5), ZoGeVector3d::kZAxis),
                                     ZoGeVector3d::kZAxis);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->type(), ZoGe::kCircArc3d);
    delete w;
}

TEST(ArcProject, ImageAgreesWithProjectedPointsAtEveryParameter)
{
    struct Case {
        const char* name;
        ZoGePoint3d origin;
        ZoGeVector3d normal;
        ZoGeVector3d dir;
    };
    // The sense follows from the signs of dir against the two normals. The arc's normal is (0,
    // -0.866, 0.5). In the last case dir gives about -0.42 with it but +0.5 with the plane's
    // normal (1, 0, 1), and the opposite signs mean the image is traversed the other way round.
    const Case cases[] = {
        {"onto z = 0 along z", ZoGePoint3d(0, 0, 0), ZoGeVector3d(0, 0, 1), ZoGeVector3d(0, 0, 1)},
        {"oblique", ZoGePoint3d(0, 0, -2), ZoGeVector3d(0, 0, 1), ZoGeVector3d(0.3, -0.4, 1)},
        // The image turns the other way about the arc's normal than the arc does.
        {"sense reversed", ZoGePoint3d(1, 0, 0), ZoGeVector3d(1, 0, 1), ZoGeVector3d(1, 0.2, -0.5)},
    };
    for (const Case& c : cases) {
        for (int reversed = 0; reversed < 2; ++reversed) {
            ZoGeImpEllipArc3d arc = tiltedCircle(0.4, 2.9);
            // The second pass repeats the case with the parameter direction reversed, so an image
            // that matched as a curve but ran the wrong way would fail the pointwise check below.
            if (reversed)
                arc.reverseParam();
            const ZoGeImpPlanarEnt plane(c.origin, c.normal);
            ZoGeImpEntity3d* e = arc.project(plane, c.dir, ZoGeContext::gTol);
            ASSERT_NE(e, nullptr) << c.name;
            ASSERT_EQ(e->entityType(), 17) << c.name;
            const ZoGeImpEllipArc3d& image = asArc(e);
            EXPECT_EQ(image.lowerParam(), arc.lowerParam());
            EXPECT_EQ(image.upperParam(), arc.upperParam());
            const ZoGeVector3d n = c.normal.normal();
            // Both curves are evaluated at the same t, which is stricter than comparing shapes:
            // projecting the arc's point and evaluating the image must commute over the whole
            // range, both ends included.
            for (double f : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                const double t = arc.lowerParam() + f * (arc.upperParam() - arc.lowerParam());
                expectPoint(image.evalPoint(t), along(arc.evalPoint(t), c.origin, n, c.dir), 1e-12);
            }
            // An oblique projection does not in general keep perpendicular axes perpendicular. The
            // image therefore needs axes of its own, at right angles and with the longer one as
            // major, while its parameters still match those of the arc.
            EXPECT_GE(image.majorRadius(), image.minorRadius());
            EXPECT_LE(std::fabs(image.majorAxis().dotProduct(image.minorAxis())),
                      ZoGeContext::gTol.equalVector());
            delete e;
        }
    }
}

TEST(ArcProject, TiltedCircleBecomesTheHalfEllipse)
{
    // Seen along z the x extent of the circle stays 1 and the extent across it shrinks by cos(60
    // degrees) = 0.5, which gives the two radii below.
    const ZoGeImpEllipArc3d arc = tiltedCircle(0.0, 2 * kPi);
    const ZoGeImpPlanarEnt plane(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis);
    ZoGeImpEntity3d* e = arc.project(plane, ZoGeVector3d::kZAxis, ZoGeContext::gTol);
    ASSERT_NE(e, nullptr);
    const ZoGeImpEllipArc3d& image = asArc(e);
    expectPoint(image.center(), 1, 2, 0);
    EXPECT_NEAR(image.majorRadius(), 1.0, 1e-15);
    EXPECT_NEAR(image.minorRadius(), 0.5, 1e-15);
    // The absolute value leaves the sign of the axes open: an ellipse axis may point either way
    // along its line.
    EXPECT_NEAR(std::fabs(image.majorAxis().x), 1.0, 1e-15);
    EXPECT_NEAR(std::fabs(image.minorAxis().y), 1.0, 1e-15);
    delete e;
}

TEST(ArcProject, DirectionInTheArcPlaneGivesTheSegmentOfTheExtremes)
{
    // The arc lies in the XY plane and dir is x, so the point at parameter t lands on (0, sin t,
    // 0). Over a full turn that covers y from -1 to 1, over the quarter turn only y from 0 to 1.
    const ZoGeImpPlanarEnt plane(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis);
    struct Case {
        double end;
        ZoGePoint3d from;
        ZoGePoint3d to;
    };
    // The full circle passes both extremes; the quarter arc misses (0, -1, 0), which gives
    // way to the nearer projected end (0, 0, 0).
    const Case cases[] = {{2 * kPi, {0, 1, 0}, {0, -1, 0}}, {kPi / 2, {0, 1, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        const ZoGeImpEllipArc3d arc(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis,
                                    ZoGeVector3d::kYAxis, 1.0, 1.0, 0.0, c.end);
        ZoGeImpEntity3d* e = arc.project(plane, ZoGeVector3d::kXAxis, ZoGeContext::gTol);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->entityType(), 23);
        const ZoGeImpLinearEnt3d& seg = asLine(e);
        // The segment runs from parameter 0 to 1, and the order of its ends is fixed too: the
        // extreme at y = 1 comes first.
        expectPoint(seg.evalPoint(0.0), c.from, 1e-15);
        expectPoint(seg.evalPoint(1.0), c.to, 1e-15);
        delete e;
    }
}

TEST(ArcProject, DegenerateArcsProjectAsWhatTheyAre)
{
    const ZoGeImpPlanarEnt plane(ZoGePoint3d(0, 0, -1), ZoGeVector3d::kZAxis);
    // Radius 0: a point.
    const ZoGeImpEllipArc3d dot(ZoGePoint3d(1, 2, 3), ZoGeVector3d::kZAxis, 0.0);
    // Here t = (3 + 1) / 1 = 4, so (1, 2, 3) moves by -4 * (1, 0, 1) to (-3, 2, -1).
    ZoGeImpEntity3d* e = dot.project(plane, ZoGeVector3d(1, 0, 1), ZoGeContext::gTol);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->entityType(), 5);
    expectPoint(static_cast<ZoGeImpPosition3d*>(e)->point(), -3, 2, -1);
    delete e;
    // Minor radius 0: the segment along the major axis, projected.
    const ZoGeImpEllipArc3d flat(ZoGePoint3d(0, 0, 1), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis,
                                 2.0, 0.0);
    // With no minor radius the curve sweeps x from -2 to 2 at z = 1. Projecting along z changes
    // just the height, to -1.
    e = flat.project(plane, ZoGeVector3d::kZAxis, ZoGeContext::gTol);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->entityType(), 23);
    expectPoint(asLine(e).evalPoint(0.0), -2, 0, -1);
    expectPoint(asLine(e).evalPoint(1.0), 2, 0, -1);
    delete e;
}

TEST(ArcProject, NoProjectionAlongTheTargetPlane)
{
    const ZoGeImpEllipArc3d arc = tiltedCircle(0.0, 2.0);
    const ZoGeImpPlanarEnt plane(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis);
    // Both directions have a zero dot product with the plane's normal, the first by lying in the
    // plane and the second by having no length. The projection would divide by that product, so
    // null is the required answer.
    EXPECT_EQ(arc.project(plane, ZoGeVector3d(1, 1, 0), ZoGeContext::gTol), nullptr);
    EXPECT_EQ(arc.project(plane, ZoGeVector3d(0, 0, 0), ZoGeContext::gTol), nullptr);
}

TEST(ArcProject, FailedAllocationsGiveNull)
{
    // An ellipse, and a segment (a direction in the arc's plane).
    const ZoGeVector3d dirs[] = {ZoGeVector3d(0.2, 0, 1),
                                 ZoGeVector3d(0, std::cos(kPi / 3), std::sin(kPi / 3))};
    for (const ZoGeVector3d& dir : dirs) {
        // The arc and the plane are built outside armed(), so that the projection alone runs
        // inside it. A run that met a fault must give null, and a run without one must give a real
        // result.
        zogetest::forEachAllocationFault([&](zogetest::FaultRun& run) {
            const ZoGeImpEllipArc3d arc = tiltedCircle(0.0, 2.0);
            const ZoGeImpPlanarEnt plane(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis);
            ZoGeImpEntity3d* e = nullptr;
            run.armed([&] { e = arc.project(plane, dir, ZoGeContext::gTol); });
            if (run.faulted())
                EXPECT_EQ(e, nullptr);
            else
                EXPECT_NE(e, nullptr);
            // Needed for the runs that succeed; after a fault e is null and delete does nothing.
            delete e;
        });
    }
}

// ---------------------------------------------------------------------------------------
// From the projection back to the arc

void reverseProject(const ZoGeImpCurve3d& arc, const ZoGeImpPointOnCurve3d& projected,
                    const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                    ZoGeImpPointOnCurve3d& onArc)
{
    // onArc is the output. The tests below rely on it being bound to the arc on success and left
    // as it was when no answer exists.
    arc.reverseProject(projected, plane, dir, onArc, ZoGeContext::gTol);
}

TEST(ArcProject, ReverseProjectFindsTheSourcePoint)
{
    ZoGeImpEllipArc3d arc = tiltedCircle(0.4, 2.9);
    arc.reverseParam();
    const ZoGeImpPlanarEnt plane(ZoGePoint3d(0, 0, -2), ZoGeVector3d::kZAxis);
    const ZoGeVector3d dir(0.3, -0.4, 1);
    ZoGeImpEntity3d* e = arc.project(plane, dir, ZoGeContext::gTol);
    ASSERT_NE(e, nullptr);
    const ZoGeImpEllipArc3d& image = asArc(e);
    for (double t : {0.5, 1.1, 2.8}) {
        const ZoGeImpPointOnCurve3d onImage(image, t);
        // Starts without a curve, so the check on curve() shows that the call bound it to the
        // source arc itself and not to the image.
        ZoGeImpPointOnCurve3d onArc;
        reverseProject(arc, onImage, plane, dir, onArc);
        ASSERT_EQ(onArc.curve(), &arc);
        // Compares points instead of parameters, because different parameters one period apart
        // would name the same point.
        expectPoint(arc.evalPoint(onArc.parameter()), arc.evalPoint(t), 1e-12);
    }
    delete e;
}

TEST(ArcProject, ReverseProjectOfAnEdgeOnImageLeavesThePoint)
{
    // Along (1, 1, 0) onto x = 0 the circle in the XY plane is seen edge-on: both image axes
    // lie along y.
    const ZoGeImpEllipArc3d arc(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    // A point (x, y, 0) goes to (0, y - x, 0), so the x axis maps to -y and the y axis to +y. The
    // cosine and sine of the angle can't be separated from one coordinate, and the point must keep
    // its 0.3.
    const ZoGeImpPlanarEnt plane(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis);
    const ZoGeVector3d dir(1, 1, 0);
    const ZoGeImpLinearEnt3d seg(ZoGePoint3d(0, -1, 0), ZoGePoint3d(0, 1, 0), 1, 1);
    const ZoGeImpPointOnCurve3d onSeg(seg, 0.25);
    ZoGeImpPointOnCurve3d onArc(arc, 0.3);
    reverseProject(arc, onSeg, plane, dir, onArc);
    EXPECT_EQ(onArc.parameter(), 0.3);
    EXPECT_EQ(onArc.curve(), &arc);
}

TEST(ArcProject, ReverseProjectJustOutsideTheVertexStaysFinite)
{
    // A point on the image within tolerance but outside it by rounding: its least-squares
    // cosine is 1 + 1e-14.
    const double turn = 0.2945;
    const ZoGeVector3d u(std::cos(turn), std::sin(turn), 0);
    const ZoGeVector3d v(-std::sin(turn), std::cos(turn), 0);
    const ZoGeImpEllipArc3d arc(ZoGePoint3d::kOrigin, u, v, 3.0, 1.3);
    const ZoGeImpPlanarEnt plane(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis);
    // The arc already lies in the target plane, so only the recovery of the angle is tested. The
    // offset of 3e-14 over the major radius 3 gives the cosine 1 + 1e-14, for which acos would
    // return NaN without clamping.
    const ZoGeImpLinearEnt3d carrier(arc.evalPoint(0.0) + u * 3e-14, ZoGeVector3d::kXAxis, 0, 0);
    const ZoGeImpPointOnCurve3d onImage(carrier, 0.0);
    ZoGeImpPointOnCurve3d onArc;
    reverseProject(arc, onImage, plane, ZoGeVector3d::kZAxis, onArc);
    ASSERT_TRUE(std::isfinite(onArc.parameter()));
    EXPECT_EQ(onArc.parameter(), 0.0);
}

// ---------------------------------------------------------------------------------------
// Exact offset

TEST(ArcOffset, CircleOffsetsAreCircles)
{
    const ZoGeImpEllipArc3d circle(ZoGePoint3d(1, 1, 0), ZoGeVector3d::kZAxis, 1.0);
    struct Case {
        double dist;
        ZoGeVector3d normal;
        double radius;
        int turned;
    };
    // Against the circle's own normal a positive distance shrinks the radius: 1 - 0.25 = 0.75. A
    // flipped normal turns the sign round, giving 1.25. A distance of 3 gives 1 - 3 = -2, stored
    // as radius 2 with the axes reversed.
    const Case cases[] = {
        {0.25, ZoGeVector3d::kZAxis, 0.75, 0},
        {-0.5, ZoGeVector3d::kZAxis, 1.5, 0},
        {0.25, -ZoGeVector3d::kZAxis, 1.25, 0},
        {3.0, ZoGeVector3d::kZAxis, 2.0, 1},
    };
    for (const Case& c : cases) {
        ZoArray<double> starts;
        ZoArray<double> ends;
        // A leftover value, so that the test notices if the call appends to the array without
        // emptying it first.
        starts.append(9.0);
        ZoGeImpEntity3d* e = circle.exactOffset(c.dist, c.normal, &starts, &ends,
                                                ZoGe::kArcJoin, ZoGeContext::gTol);
        ASSERT_NE(e, nullptr);
        const ZoGeImpEllipArc3d& off = asArc(e);
        EXPECT_NEAR(off.majorRadius(), c.radius, 1e-15);
        EXPECT_EQ(off.minorRadius(), off.majorRadius());
        expectPoint(off.center(), 1, 1, 0, 0.0);
        // Compares addresses: the offset refers to the source circle itself, not to a copy.
        EXPECT_EQ(off.offsetBaseCurve(), &circle);
        const double sign = c.turned ? -1.0 : 1.0;
        expectVec(off.majorAxis(), circle.majorAxis().x * sign, circle.majorAxis().y * sign, 0, 0.0);
        if (c.turned) {
            ASSERT_EQ(starts.logicalLength(), 1);
            ASSERT_EQ(ends.logicalLength(), 1);
            // When the offset has passed through the centre it runs against the source along its
            // whole length, so the single reported interval is the full parameter range.
            EXPECT_EQ(starts[0], circle.lowerParam());
            EXPECT_EQ(ends[0], circle.upperParam());
        } else {
            EXPECT_EQ(starts.logicalLength(), 0);
            EXPECT_EQ(ends.logicalLength(), 0);
        }
        delete e;
    }
}

TEST(ArcOffset, OffsetByTheRadiusIsTheCentre)
{
    const ZoGeImpEllipArc3d circle(ZoGePoint3d(1, 1, 0), ZoGeVector3d::kZAxis, 1.0);
    ZoGeImpEntity3d* e =
        circle.exactOffset(1.0, ZoGeVector3d::kZAxis, nullptr, nullptr, ZoGe::kArcJoin, ZoGeContext::gTol);
    ASSERT_NE(e, nullptr);
    // Radius 1 minus distance 1 leaves nothing of the circle, so a position entity (code 5) is
    // returned in place of an arc of radius 0.
    EXPECT_EQ(e->entityType(), 5);
    expectPoint(static_cast<ZoGeImpPosition3d*>(e)->point(), 1, 1, 0, 0.0);
    delete e;

    const ZoGeCircArc2d flat(ZoGePoint2d(1, 1), 1.0);
    e = impOf(flat).exactOffset(1.0, ZoGeVector3d::kZAxis, nullptr, nullptr, ZoGe::kArcJoin,
                                ZoGeContext::gTol);
    ASSERT_NE(e, nullptr);
    // The implementation behind a 2D wrapper yields a 2D result, with code -4 where the 3D circle
    // gave 5.
    EXPECT_EQ(e->entityType(), -4);
    delete e;
}

TEST(ArcOffset, EllipseTakesTheGenericOffset)
{
    const ZoGeImpEllipArc3d ellipse(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis,
                                    2.0, 1.0);
    // The parallel curve of an ellipse is not an ellipse in general, so no arc can represent it
    // exactly. The result is an offset curve that points back to the ellipse.
    ZoGeImpEntity3d* e = ellipse.exactOffset(0.5, ZoGeVector3d::kZAxis, nullptr, nullptr,
                                             ZoGe::kArcJoin, ZoGeContext::gTol);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->entityType(), ZoGe::kOffsetCurve3d);
    EXPECT_EQ(static_cast<ZoGeImpCurve3d*>(e)->offsetBaseCurve(), &ellipse);
    delete e;
}

TEST(ArcOffset, FailedAllocationsGiveNull)
{
    // 0.25 takes the path that builds a circle, 1.0 the one that builds a point, so both
    // allocating branches are covered.
    const double dists[] = {0.25, 1.0};
    for (double dist : dists) {
        zogetest::forEachAllocationFault([&](zogetest::FaultRun& run) {
            const ZoGeImpEllipArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
            ZoGeImpEntity3d* e = nullptr;
            run.armed([&] {
                e = circle.exactOffset(dist, ZoGeVector3d::kZAxis, nullptr, nullptr, ZoGe::kArcJoin,
                                       ZoGeContext::gTol);
            });
            if (run.faulted())
                EXPECT_EQ(e, nullptr);
            else
                EXPECT_NE(e, nullptr);
            delete e;
            // The source circle must come through a failed call unchanged.
            EXPECT_EQ(circle.majorRadius(), 1.0);
        });
    }
}

} // namespace
