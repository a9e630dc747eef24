// Closest points of two planes, and of a plane and curves, checked against hand-worked gaps.
#include <gtest/gtest.h>

#include "tests/support/alloc_hooks.h"
#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/offsets/imp_offset_curve3d.h"
#include "zoge/zoge.h"

#include <cmath>

using zogetest::expectPoint;

namespace {

ZoGePoint3d pt(double x, double y, double z)
{
    return ZoGePoint3d(x, y, z);
}

// Each pair in both orders: the gap, and each answer on its own plane.
TEST(PlanePair, ClosestPairs)
{
    const ZoGeBoundedPlane unitSquare(pt(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    const ZoGeBoundedPlane shiftedAbove(pt(0.5, 0.5, 2), ZoGeVector3d(1, 0, 0),
                                        ZoGeVector3d(0, 1, 0));
    // Lowest along its edge u = 0, at height 1.
    const ZoGeBoundedPlane tilted(pt(0, 0, 1), ZoGeVector3d(1, 0, 0.5), ZoGeVector3d(0, 1, 0));
    const ZoGePlane ground(pt(0, 0, 0), ZoGeVector3d::kZAxis);
    const ZoGeBoundedPlane small(pt(1, 1, 1), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    const ZoGeBoundedPlane large(pt(0, 0, 0), ZoGeVector3d(4, 0, 0), ZoGeVector3d(0, 4, 0));
    const ZoGePlane wall(pt(0.5, 0, 0), ZoGeVector3d::kXAxis);
    const ZoGeBoundedPlane standing(pt(0.5, -1, -1), ZoGeVector3d(0, 0, 2), ZoGeVector3d(0, 3, 0));
    const ZoGePlane ceiling(pt(0, 0, 3), ZoGeVector3d::kZAxis);
    struct Case {
        const char* name;
        const ZoGePlanarEnt& a;
        const ZoGePlanarEnt& b;
        double gap;
    };
    const Case cases[] = {
        {"parallel squares", unitSquare, shiftedAbove, 2.0},
        {"tilted square over a plane", tilted, ground, 1.0},
        {"small square over a large one", small, large, 1.0},
        {"crossing planes", ground, wall, 0.0},
        {"crossing squares", unitSquare, standing, 0.0},
        {"square across a plane", unitSquare, wall, 0.0},
        {"parallel planes", ground, ceiling, 3.0},
    };
    const ZoGeTol tol;
    for (const Case& c : cases) {
        for (int order = 0; order < 2; ++order) {
            SCOPED_TRACE(std::string(c.name) + (order ? " (exchanged)" : ""));
            const ZoGePlanarEnt& a = order ? c.b : c.a;
            const ZoGePlanarEnt& b = order ? c.a : c.b;
            ZoGePoint3d onB;
            const ZoGePoint3d onA = a.closestPointToPlanarEnt(b, onB, tol);
            EXPECT_NEAR(onA.distanceTo(onB), c.gap, 1e-12);
            EXPECT_TRUE(a.isOn(onA, tol));
            EXPECT_TRUE(b.isOn(onB, tol));
        }
    }
}

// Where the answer is unique it is the hand-worked pair.
TEST(PlanePair, UniquePairs)
{
    const ZoGeBoundedPlane tilted(pt(0, 0, 1), ZoGeVector3d(1, 0, 0.5), ZoGeVector3d(0, 1, 0));
    const ZoGeBoundedPlane corner(pt(2, 2, 3), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    const ZoGeBoundedPlane unitSquare(pt(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    ZoGePoint3d onOther;
    // Squares apart in x, y and z: corner (1, 1, 0) to corner (2, 2, 3).
    ZoGePoint3d onThis = unitSquare.closestPointToPlanarEnt(corner, onOther);
    expectPoint(onThis, pt(1, 1, 0), 1e-12);
    expectPoint(onOther, pt(2, 2, 3), 1e-12);
    onThis = corner.closestPointToPlanarEnt(unitSquare, onOther);
    expectPoint(onThis, pt(2, 2, 3), 1e-12);
    expectPoint(onOther, pt(1, 1, 0), 1e-12);
    // The tilted square and a square beside its low edge, below it.
    const ZoGeBoundedPlane beside(pt(-2, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    onThis = tilted.closestPointToPlanarEnt(beside, onOther);
    EXPECT_NEAR(onThis.distanceTo(onOther), 1.4142135623730951, 1e-12);
    EXPECT_NEAR(onThis.x, 0.0, 1e-12);
    EXPECT_NEAR(onOther.x, -1.0, 1e-12);
}

// A curve of no kind the plane knows: a unit circle about (0, 0, 5) in the plane y = 0,
// offset outward to radius 2. The plane answers itself, from either side of the query.
TEST(PlaneCurve, OffsetCircle)
{
    const ZoGeImpEllipArc3d circle(pt(0, 0, 5), ZoGeVector3d::kYAxis, 1.0);
    const ZoGeImpOffsetCurve3d ring(circle, ZoGeVector3d::kYAxis, -1.0, 1);
    ASSERT_NEAR(ring.evalPoint(0.7).distanceTo(pt(0, 0, 5)), 2.0, 1e-12);
    const ZoGeImpPlanarEnt ground(pt(0, 0, 0), ZoGeVector3d::kZAxis);
    const ZoGeImpPlanarEnt wide(pt(-2, -1, 4), ZoGeVector3d(4, 0, 0), ZoGeVector3d(0, 2, 0), 1);
    const ZoGeImpPlanarEnt narrow(pt(-1, -1, 4), ZoGeVector3d(2, 0, 0), ZoGeVector3d(0, 2, 0), 1);
    struct Case {
        const char* name;
        const ZoGeImpPlanarEnt& plane;
        double gap;
    };
    const Case cases[] = {
        {"plane below", ground, 3.0},
        {"rectangle across", wide, 0.0},
        {"square inside the ring", narrow, 2.0 - std::sqrt(2.0)},
    };
    const ZoGeTol tol;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoGePoint3d onCurve;
        const ZoGePoint3d onPlane = c.plane.closestPointTo(ring, onCurve, tol);
        EXPECT_NEAR(onPlane.distanceTo(onCurve), c.gap, 1e-9);
        EXPECT_NEAR(onCurve.distanceTo(pt(0, 0, 5)), 2.0, 1e-9);
        EXPECT_NEAR(onCurve.y, 0.0, 1e-12);
        EXPECT_TRUE(c.plane.isWithinBounds(onPlane, tol));
        EXPECT_NEAR(c.plane.signedDistanceTo(onPlane), 0.0, 1e-12);
        // The curve's side of the query reaches the same pair.
        ZoGePoint3d onSurface;
        const ZoGePoint3d fromCurve = ring.closestPointTo(c.plane, onSurface, tol);
        EXPECT_NEAR(fromCurve.distanceTo(onSurface), c.gap, 1e-9);
    }
    // At a gap of 3 the nearest ring point is its lowest.
    ZoGePoint3d onCurve;
    const ZoGePoint3d below = ground.closestPointTo(ring, onCurve, tol);
    expectPoint(onCurve, pt(0, 0, 3), 1e-9);
    expectPoint(below, pt(0, 0, 0), 1e-9);
}

// A unit circle in y = 0 over a parallelogram it crosses at (-1, 0, 0), away from the point
// where the meeting line comes nearest to it.
TEST(PlaneCurve, ArcCrossingABoundedPlane)
{
    const ZoGeImpEllipArc3d circle(pt(0, 0, 0), ZoGeVector3d::kYAxis, 1.0);
    const ZoGeImpPlanarEnt patch(pt(-2, -1, 0), ZoGeVector3d(1.5, 0, 0), ZoGeVector3d(0, 2, 0), 1);
    ZoGePoint3d onCurve;
    const ZoGePoint3d onPlane = patch.closestPointTo(circle, onCurve, ZoGeTol());
    expectPoint(onPlane, pt(-1, 0, 0), 1e-12);
    expectPoint(onCurve, pt(-1, 0, 0), 1e-12);
    // A patch beyond the circle's reach: its edge x = -2 against the point (-1, 0, 0).
    const ZoGeImpPlanarEnt left(pt(-4, -1, 0), ZoGeVector3d(2, 0, 0), ZoGeVector3d(0, 2, 0), 1);
    const ZoGePoint3d near = left.closestPointTo(circle, onCurve, ZoGeTol());
    EXPECT_NEAR(near.distanceTo(onCurve), 1.0, 1e-9);
    EXPECT_NEAR(near.x, -2.0, 1e-9);
    EXPECT_NEAR(near.z, 0.0, 1e-12);
    EXPECT_NEAR(near.y, 0.0, 1e-6);
}

} // namespace

namespace {

// The plane's own search over a curve under failing hook allocations: no crash, no leak.
TEST(PlaneCurve, UnderFailingAllocations)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeImpEllipArc3d circle(pt(0, 0, 5), ZoGeVector3d::kYAxis, 1.0);
        const ZoGeImpOffsetCurve3d ring(circle, ZoGeVector3d::kYAxis, -1.0, 1);
        const ZoGeImpPlanarEnt narrow(pt(-1, -1, 4), ZoGeVector3d(2, 0, 0),
                                      ZoGeVector3d(0, 2, 0), 1);
        ZoGePoint3d onCurve, onPlane;
        run.armed([&] { onPlane = narrow.closestPointTo(ring, onCurve, ZoGeTol()); });
        if (!run.faulted()) {
            EXPECT_NEAR(onPlane.distanceTo(onCurve), 2.0 - std::sqrt(2.0), 1e-9);
        }
    });
}

} // namespace
