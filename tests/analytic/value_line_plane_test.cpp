// The axis lines, and the members of points, vectors and matrices that take lines and planes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kPi = 3.14159265358979323846;

const ZoGeImpLinearEnt3d& impOf(const ZoGeEntity3d& w)
{
    return *static_cast<ZoGeImpLinearEnt3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

const ZoGeImpLinearEnt3d& impOf(const ZoGeEntity2d& w)
{
    return *static_cast<ZoGeImpLinearEnt3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

} // namespace

TEST(AxisLines, ExportedConstants)
{
    struct Case {
        const char* name;
        const ZoGeImpLinearEnt3d* imp;
        int code;
        ZoGeVector3d d;
    };
    const Case cases[] = {
        {"Line2d::kXAxis", &impOf(ZoGeLine2d::kXAxis), -18, ZoGeVector3d(1, 0, 0)},
        {"Line2d::kYAxis", &impOf(ZoGeLine2d::kYAxis), -18, ZoGeVector3d(0, 1, 0)},
        {"Line3d::kXAxis", &impOf(ZoGeLine3d::kXAxis), 19, ZoGeVector3d(1, 0, 0)},
        {"Line3d::kYAxis", &impOf(ZoGeLine3d::kYAxis), 19, ZoGeVector3d(0, 1, 0)},
        {"Line3d::kZAxis", &impOf(ZoGeLine3d::kZAxis), 19, ZoGeVector3d(0, 0, 1)},
        {"Imp::kXAxis", &ZoGeImpLinearEnt3d::kXAxis, 19, ZoGeVector3d(1, 0, 0)},
        {"Imp::kYAxis", &ZoGeImpLinearEnt3d::kYAxis, 19, ZoGeVector3d(0, 1, 0)},
        {"Imp::kZAxis", &ZoGeImpLinearEnt3d::kZAxis, 19, ZoGeVector3d(0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.imp->entityType(), c.code);
        expectPoint(c.imp->pointOnLine(), 0, 0, 0, 0);
        expectPoint(c.imp->evalPoint(1.0), c.d.x, c.d.y, c.d.z, 0);
        ZoGeImpInterval iv;
        c.imp->getInterval(iv, 0, 0);
        EXPECT_TRUE(iv.isUnBounded());
    }
    EXPECT_EQ(ZoGeLine2d::kYAxis.type(), ZoGe::kLine2d);
    EXPECT_EQ(ZoGeLine3d::kZAxis.type(), ZoGe::kLine3d);
}

TEST(ValueTypes, PointAndVectorMembersWithPlanes)
{
    // convert2d on axes u = (1, 0, 0), v = (1, 1, 0) at the origin: (2, 1, 0) is u + v.
    ZoGePlane oblique(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(1, 1, 0));
    ZoGePoint2d c = ZoGePoint3d(2, 1, 0).convert2d(oblique);
    EXPECT_DOUBLE_EQ(c.x, 1.0);
    EXPECT_DOUBLE_EQ(c.y, 1.0);
    // Off the plane the offset along the normal is dropped.
    c = ZoGePoint3d(2, 1, 5).convert2d(oblique);
    EXPECT_DOUBLE_EQ(c.x, 1.0);
    EXPECT_DOUBLE_EQ(c.y, 1.0);
    const ZoGeVector2d w = ZoGeVector3d(-1, 2, 0).convert2d(oblique);
    EXPECT_DOUBLE_EQ(w.x, -3.0);
    EXPECT_DOUBLE_EQ(w.y, 2.0);

    ZoGePlane shifted(ZoGePoint3d(1, 2, 3), ZoGeVector3d(0, 2, 0), ZoGeVector3d(0, 0, 1));
    expectPoint(ZoGePoint3d(shifted, ZoGePoint2d(0.5, 2)), 1, 3, 5, 0);
    ZoGePoint3d p;
    p.set(shifted, ZoGePoint2d(1, 1));
    expectPoint(p, 1, 4, 4, 0);
    expectVec(ZoGeVector3d(shifted, ZoGeVector2d(0.5, 2)), 0, 1, 2, 0);
    const ZoGePoint2d back = ZoGePoint3d(1, 3, 5).convert2d(shifted);
    EXPECT_DOUBLE_EQ(back.x, 0.5);
    EXPECT_DOUBLE_EQ(back.y, 2.0);

    // The direction angle in the plane's orthonormal frame: x along (0, 1, 0), y along z.
    EXPECT_NEAR(ZoGeVector3d(0, 0, 3).angleOnPlane(shifted), kPi / 2, 1e-15);
    EXPECT_NEAR(ZoGeVector3d(0, -1, -1).angleOnPlane(shifted), 5 * kPi / 4, 1e-15);

    // Mirror and projections onto z = 1.
    ZoGePlane z1(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, 1));
    ZoGePoint3d m(3, 4, 5);
    m.mirror(z1);
    expectPoint(m, 3, 4, -3);
    expectPoint(ZoGePoint3d(3, 4, 5).orthoProject(z1), 3, 4, 1);
    expectPoint(ZoGePoint3d(3, 4, 5).project(z1, ZoGeVector3d(1, 0, 1)), -1, 4, 1);

    ZoGePoint2d q(3, 5);
    q.mirror(ZoGeLine2d(ZoGePoint2d(0, 1), ZoGeVector2d(2, 0)));
    EXPECT_NEAR(q.x, 3.0, 1e-15);
    EXPECT_NEAR(q.y, -3.0, 1e-15);
}

TEST(ValueTypes, MatrixMembersWithLinesAndPlanes)
{
    // A half turn about the vertical line through (1, 0, 0).
    const ZoGeMatrix3d half =
        ZoGeMatrix3d::mirroring(ZoGeLine3d(ZoGePoint3d(1, 0, 0), ZoGeVector3d(0, 0, 3)));
    expectPoint(half * ZoGePoint3d(2, 0, 5), 0, 0, 5);
    expectPoint(half * ZoGePoint3d(1, 1, -2), 1, -1, -2);

    // Reflection in the plane z = 1.
    ZoGePlane z1(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, 1));
    const ZoGeMatrix3d mirror = ZoGeMatrix3d::mirroring(z1);
    expectPoint(mirror * ZoGePoint3d(3, 4, 5), 3, 4, -3);
    EXPECT_NEAR(mirror.det(), -1.0, 1e-15);
    // A tilted plane through the origin with normal (1, 1, 0)/sqrt 2.
    ZoGePlane tilted(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 1, 0));
    expectPoint(ZoGeMatrix3d::mirroring(tilted) * ZoGePoint3d(1, 0, 7), 0, -1, 7);

    // Parallel projection onto z = 1 along (1, 0, 1).
    const ZoGeMatrix3d proj = ZoGeMatrix3d::projection(z1, ZoGeVector3d(1, 0, 1));
    expectPoint(proj * ZoGePoint3d(3, 4, 5), -1, 4, 1);
    expectPoint(proj * ZoGePoint3d(0, 0, 1), 0, 0, 1);

    // Plane frames: the +z case is a pure translation by the origin; otherwise the two
    // frames are inverse to each other and put the origin at the plane's origin.
    ZoGePlane flat(ZoGePoint3d(1, 2, 3), ZoGeVector3d(0, 0, 1));
    expectPoint(ZoGeMatrix3d::planeToWorld(flat) * ZoGePoint3d(0, 0, 0), 1, 2, 3, 0);
    expectPoint(ZoGeMatrix3d::worldToPlane(flat) * ZoGePoint3d(1, 2, 3), 0, 0, 0, 0);
    ZoGePlane slope(ZoGePoint3d(1, 2, 3), ZoGeVector3d(1, 0, 1));
    const ZoGeMatrix3d toWorld = ZoGeMatrix3d::planeToWorld(slope);
    const ZoGeMatrix3d toPlane = ZoGeMatrix3d::worldToPlane(slope);
    EXPECT_TRUE((toPlane * toWorld).isEqualTo(ZoGeMatrix3d()));
    expectPoint(toWorld * ZoGePoint3d(0, 0, 0), 1, 2, 3);
    const ZoGeVector3d n = toWorld * ZoGeVector3d(0, 0, 1);
    expectVec(n, std::sqrt(0.5), 0, std::sqrt(0.5));
    // A point of the plane has local z = 0.
    EXPECT_NEAR((toPlane * ZoGePoint3d(2, 7, 2)).z, 0.0, 1e-14);

    // 2D: reflection across the line y = 1.
    const ZoGeMatrix2d m2 = ZoGeMatrix2d::mirroring(ZoGeLine2d(ZoGePoint2d(5, 1), ZoGeVector2d(-3, 0)));
    const ZoGePoint2d r = m2 * ZoGePoint2d(3, 5);
    EXPECT_NEAR(r.x, 3.0, 1e-14);
    EXPECT_NEAR(r.y, -3.0, 1e-14);
}
