// Closest points of two planes, bounded or not, checked against the hand-worked gaps.
#include <gtest/gtest.h>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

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

} // namespace
