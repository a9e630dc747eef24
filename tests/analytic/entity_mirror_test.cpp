// Mirroring entities in planes (3D) and lines (2D) through the generic transformation.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kPi = 3.141592653589793;
const double kRootHalf = 0.7071067811865476;

TEST(EntityMirror, SegmentsAndArcsInPlanes)
{
    struct Case {
        ZoGePoint3d origin;
        ZoGeVector3d normal;
        ZoGePoint3d start, end; // images of (1, 2, 3) and (4, 5, 6)
    };
    const Case cases[] = {
        {ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, 1), ZoGePoint3d(1, 2, -1), ZoGePoint3d(4, 5, -4)},
        {ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, -7), ZoGePoint3d(1, 2, -1), ZoGePoint3d(4, 5, -4)},
        // The plane x = y swaps x and y.
        {ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, -1, 0), ZoGePoint3d(2, 1, 3), ZoGePoint3d(5, 4, 6)},
        {ZoGePoint3d(2, 0, 0), ZoGeVector3d(1, 0, 0), ZoGePoint3d(3, 2, 3), ZoGePoint3d(0, 5, 6)},
    };
    for (const Case& c : cases) {
        const ZoGePlane plane(c.origin, c.normal);
        ZoGeLineSeg3d seg(ZoGePoint3d(1, 2, 3), ZoGePoint3d(4, 5, 6));
        zogetest::AllocProbe probe;
        EXPECT_EQ(&seg.mirror(plane), &seg);
        EXPECT_EQ(probe.allocations(), 0);
        expectPoint(seg.startPoint(), c.start.x, c.start.y, c.start.z);
        expectPoint(seg.endPoint(), c.end.x, c.end.y, c.end.z);
        // The plane is left as it was, still presented by its own wrapper.
        EXPECT_EQ(ZoGeImpEntity3d::impEntity3d(plane)->entity3d(0), &plane);
        expectPoint(plane.pointOnPlane(), c.origin.x, c.origin.y, c.origin.z);
    }

    // A quarter of the unit circle about (1, 2, 0) in the plane x = 0: every parameter keeps
    // the image of its point.
    ZoGeCircArc3d arc(ZoGePoint3d(1, 2, 0), ZoGeVector3d(0, 0, 1), ZoGeVector3d(1, 0, 0), 1.0, 0.0,
                      kPi / 2);
    arc.mirror(ZoGePlane(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0)));
    expectPoint(arc.evalPoint(0.0), -2, 2, 0);
    expectPoint(arc.evalPoint(kPi / 4), -1 - kRootHalf, 2 + kRootHalf, 0);
    expectPoint(arc.evalPoint(kPi / 2), -1, 3, 0);
    expectPoint(arc.center(), -1, 2, 0);
    EXPECT_NEAR(arc.radius(), 1.0, 1e-15);
}

// The temporary public plane the mirror needs borrows the plane object: an object without
// a wrapper is left without one, an object's own wrapper stays its wrapper.
TEST(EntityMirror, PlaneObjectsKeepTheirWrapperRecord)
{
    ZoGeImpPlanarEnt bare(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, 1));
    ZoGeImpLinearEnt3d line(ZoGePoint3d(1, 2, 3), ZoGePoint3d(4, 5, 6), 1, 1);
    line.mirror(bare);
    EXPECT_EQ(bare.entity3d(0), nullptr);
    expectPoint(line.startPoint(), 1, 2, -1);

    // The same for the library's own constant planes.
    line.mirror(ZoGeImpPlanarEnt::kXYPlane);
    EXPECT_EQ(ZoGeImpPlanarEnt::kXYPlane.entity3d(0), nullptr);
    expectPoint(line.startPoint(), 1, 2, 1);
    line.mirror(ZoGeImpPlanarEnt::kXYPlane);

    ZoGeEntity3d* own = bare.entity3d(1);
    ASSERT_NE(own, nullptr);
    line.mirror(bare);
    EXPECT_EQ(bare.entity3d(0), own);
    expectPoint(line.startPoint(), 1, 2, 3);
    // A plane mirrored in itself stays where it is.
    bare.mirror(bare);
    EXPECT_NEAR(bare.signedDistanceTo(ZoGePoint3d(5, 6, 1)), 0.0, 1e-15);
    EXPECT_NEAR(bare.signedDistanceTo(ZoGePoint3d(0, 0, 3)) * bare.signedDistanceTo(ZoGePoint3d(0, 0, 3)),
                4.0, 1e-14);
}

TEST(EntityMirror, TwoDimensionalEntitiesInLines)
{
    struct Case {
        ZoGePoint2d point;
        ZoGeVector2d dir;
        ZoGePoint2d start, end; // images of (1, 1) and (3, 2)
    };
    const Case cases[] = {
        {ZoGePoint2d(0, 1), ZoGeVector2d(2, 0), ZoGePoint2d(1, 1), ZoGePoint2d(3, 0)},
        {ZoGePoint2d(0, 0), ZoGeVector2d(1, 1), ZoGePoint2d(1, 1), ZoGePoint2d(2, 3)},
        {ZoGePoint2d(5, 0), ZoGeVector2d(0, -3), ZoGePoint2d(9, 1), ZoGePoint2d(7, 2)},
    };
    for (const Case& c : cases) {
        ZoGeLineSeg2d seg(ZoGePoint2d(1, 1), ZoGePoint2d(3, 2));
        const ZoGeLine2d line(c.point, c.dir);
        zogetest::AllocProbe probe;
        EXPECT_EQ(&seg.mirror(line), &seg);
        EXPECT_EQ(probe.allocations(), 0);
        expectPoint(seg.startPoint(), c.start.x, c.start.y);
        expectPoint(seg.endPoint(), c.end.x, c.end.y);
        // Still a 2D segment in the plane z = 0.
        const ZoGeImpEntity3d* imp = ZoGeImpEntity3d::impEntity3d(seg);
        EXPECT_EQ(imp->entityType(), -ZoGe::kLineSeg2d);
        EXPECT_NEAR(static_cast<const ZoGeImpLinearEnt3d*>(imp)->endPoint().z, 0.0, 1e-15);
    }

    // A counter-clockwise circle mirrored in the y axis runs clockwise about the image centre.
    ZoGeCircArc2d circle(ZoGePoint2d(2, 0), 1.0);
    ASSERT_EQ(circle.isClockWise(), 0);
    circle.mirror(ZoGeLine2d(ZoGePoint2d(0, 0), ZoGeVector2d(0, 1)));
    expectPoint(circle.center(), -2, 0);
    EXPECT_EQ(circle.isClockWise(), 1);
    expectPoint(circle.startPoint(), -3, 0);
    expectPoint(circle.evalPoint(kPi / 2), -2, 1);
}

// A line or plane without a direction has no mirror image: the entity keeps its geometry
// rather than take non-finite values.
TEST(EntityMirror, DegenerateMirrorsLeaveTheEntityUnchanged)
{
    ZoGeLineSeg2d seg(ZoGePoint2d(1, 1), ZoGePoint2d(3, 2));
    seg.mirror(ZoGeLine2d(ZoGePoint2d(1, 4), ZoGeVector2d(0, 0)));
    EXPECT_EQ(seg.startPoint().x, 1.0);
    EXPECT_EQ(seg.startPoint().y, 1.0);
    EXPECT_EQ(seg.endPoint().x, 3.0);
    EXPECT_EQ(seg.endPoint().y, 2.0);

    ZoGeLineSeg3d seg3(ZoGePoint3d(1, 2, 3), ZoGePoint3d(4, 5, 6));
    seg3.mirror(ZoGePlane(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, 0)));
    EXPECT_EQ(seg3.startPoint().z, 3.0);
    EXPECT_EQ(seg3.endPoint().x, 4.0);
    EXPECT_EQ(seg3.endPoint().z, 6.0);
}

} // namespace
