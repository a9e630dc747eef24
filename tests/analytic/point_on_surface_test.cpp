#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kPi = 3.14159265358979323846;
const ZoGeTol& gt = ZoGeContext::gTol;

// A plane that counts how often it is asked to evaluate.
class CountingPlane : public ZoGeImpPlanarEnt {
public:
    CountingPlane(const ZoGePoint3d& o, const ZoGeVector3d& u, const ZoGeVector3d& v)
        : ZoGeImpPlanarEnt(o, u, v, 0)
    {
    }
    void evaluate(int numDerivs, ZoGePointOnSurfaceData& data, int all) const override
    {
        ++evaluations;
        ZoGeImpPlanarEnt::evaluate(numDerivs, data, all);
    }
    void evalNormal(ZoGePointOnSurfaceData& data) const override
    {
        ++normals;
        ZoGeImpPlanarEnt::evalNormal(data);
    }
    mutable int evaluations = 0;
    mutable int normals = 0;
};

const unsigned short kPointBit = 32, kU1 = 1, kU2 = 2, kV1 = 4, kV2 = 8, kMixed = 16,
                     kNormalBit = 64, kAllBits = 127;

} // namespace

TEST(PointOnSurface, OnTheXYPlane)
{
    ZoGePointOnSurface pos(ZoGePlane::kXYPlane, ZoGePoint2d(2, 3));
    expectPoint(pos.point(), 2, 3, 0, 0);
    expectVec(pos.normal(), 0, 0, 1, 0);
    expectVec(pos.tangentVector(ZoGeVector2d(1, 1)), 1, 1, 0, 0);
    EXPECT_EQ(pos.type(), ZoGe::kPointOnSurface);
    EXPECT_EQ(pos.surface(), &ZoGePlane::kXYPlane);
    EXPECT_EQ(pos.parameter().x, 2.0);

    // The default point lies on the xy plane too.
    ZoGePointOnSurface def;
    EXPECT_EQ(def.surface(), &ZoGePlane::kXYPlane);
    expectPoint(def.point(ZoGePoint2d(-1, 4)), -1, 4, 0, 0);

    ZoGeImpPointOnSurface imp;
    EXPECT_EQ(imp.surface(), &ZoGeImpPlanarEnt::kXYPlane);
    EXPECT_EQ(imp.type(0), 8);
    EXPECT_TRUE(imp.isKindOf(ZoGe::kPointEnt3d, 0));
}

// Each quantity is evaluated once and then answered from the record; the bits show what
// the plane stored.
TEST(PointOnSurface, CachingAndComputedBits)
{
    CountingPlane plane(ZoGePoint3d(1, 0, 0), ZoGeVector3d(2, 0, 0), ZoGeVector3d(0, 0, 3));
    ZoGeImpPointOnSurface pos(plane, ZoGePoint2d(0.5, 2));
    EXPECT_EQ(pos.data().computed(), 0);

    expectPoint(pos.point(), 2, 0, 6, 0);
    EXPECT_EQ(plane.evaluations, 1);
    EXPECT_EQ(pos.data().computed(), kPointBit);
    pos.point();
    EXPECT_EQ(plane.evaluations, 1);

    expectVec(pos.uDeriv(1), 2, 0, 0, 0);
    EXPECT_EQ(plane.evaluations, 2);
    EXPECT_EQ(pos.data().computed(), kPointBit | kU1 | kV1);
    expectVec(pos.vDeriv(1), 0, 0, 3, 0); // stored with the u derivative
    EXPECT_EQ(plane.evaluations, 2);

    // The mixed partial evaluates order 2, which stores the second derivatives as well.
    expectVec(pos.mixedPartial(), 0, 0, 0, 0);
    EXPECT_EQ(plane.evaluations, 3);
    EXPECT_EQ(pos.data().computed(), kPointBit | kU1 | kV1 | kU2 | kV2 | kMixed);
    expectVec(pos.uDeriv(2), 0, 0, 0, 0);
    expectVec(pos.vDeriv(2), 0, 0, 0, 0);
    EXPECT_EQ(plane.evaluations, 3);

    expectVec(pos.normal(), 0, -1, 0, 0); // (2,0,0) x (0,0,3) points along -y
    pos.normal();
    EXPECT_EQ(plane.normals, 1);
    EXPECT_EQ(pos.data().computed(), kAllBits);
    EXPECT_TRUE(pos.data().computed() & kNormalBit);
    ASSERT_NE(pos.data().evalData(), nullptr);
    EXPECT_EQ(pos.data().evalData()->computed(), kAllBits);

    // A new parameter clears the bits, also when it is the same parameter.
    pos.setParameter(ZoGePoint2d(0.5, 2));
    EXPECT_EQ(pos.data().computed(), 0);
    EXPECT_EQ(pos.data().evalData()->computed(), 0);
    pos.point();
    EXPECT_EQ(plane.evaluations, 4);

    // The explicit forms evaluate every time.
    expectPoint(pos.point(ZoGePoint2d(0, 0)), 1, 0, 0, 0);
    expectPoint(pos.point(ZoGePoint2d(0, 0)), 1, 0, 0, 0);
    EXPECT_EQ(plane.evaluations, 6);
    expectVec(pos.normal(ZoGePoint2d(3, 3)), 0, -1, 0, 0);
    EXPECT_EQ(plane.normals, 2);

    // Orders the record does not hold are never computed and answer zero.
    EXPECT_EQ(pos.data().uDerivIsComputed(3), 0);
    expectVec(pos.data().uDeriv(3), 0, 0, 0, 0);
}

TEST(PointOnSurface, SurfaceChangesDropTheCache)
{
    CountingPlane plane(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    ZoGeImpPointOnSurface pos(plane, ZoGePoint2d(1, 1));
    pos.point();
    ASSERT_NE(pos.data().evalData(), nullptr);

    plane.set(ZoGePoint3d(0, 0, 5), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0), 0);
    EXPECT_EQ(pos.data().evalData(), nullptr);
    EXPECT_EQ(pos.data().computed(), 0);
    expectPoint(pos.point(), 1, 1, 5, 0);

    plane.translateBy(ZoGeVector3d(1, 0, 0));
    EXPECT_EQ(pos.data().computed(), 0);
    expectPoint(pos.point(), 2, 1, 5, 0);

    // Another surface: the point follows it.
    ZoGePlane other(ZoGePoint3d(0, 0, -1), ZoGeVector3d(0, 0, 1));
    pos.setSurface(*static_cast<ZoGeImpSurface*>(ZoGeImpEntity3d::impEntity3d(other)));
    EXPECT_EQ(pos.data().computed(), 0);
    EXPECT_EQ(pos.point().z, -1.0);
}

// After its surface was deleted a point answers what it last stored, without evaluating.
TEST(PointOnSurface, DeletedSurfaceAnswersStoredValues)
{
    ZoGeImpPlanarEnt* plane =
        new ZoGeImpPlanarEnt(ZoGePoint3d(0, 0, 2), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0), 0);
    ASSERT_NE(plane, nullptr);
    ZoGeImpPointOnSurface pos(*plane, ZoGePoint2d(3, 4));
    expectPoint(pos.point(), 3, 4, 2, 0);
    expectVec(pos.uDeriv(1), 1, 0, 0, 0);
    delete plane;
    EXPECT_EQ(pos.surface(), nullptr);
    EXPECT_EQ(pos.data().computed(), 0);
    expectPoint(pos.point(), 3, 4, 2, 0);
    expectVec(pos.uDeriv(1), 1, 0, 0, 0);
    expectVec(pos.normal(), 0, 0, 0, 0); // never computed
    expectPoint(pos.point(ZoGePoint2d(7, 7)), 3, 4, 2, 0);
    EXPECT_EQ(pos.parameter().x, 7.0);

    // A copy of it has no surface either; it can be put on one again.
    ZoGeImpObject* copy = pos.copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<ZoGeImpPointOnSurface*>(copy)->surface(), nullptr);
    delete copy;
    pos.setSurface(ZoGeImpPlanarEnt::kXYPlane);
    expectPoint(pos.point(), 7, 7, 0, 0);
}

TEST(PointOnSurface, TangentVectors)
{
    const ZoGeVector3d u(2, 0, 0), v(std::cos(kPi / 3), std::sin(kPi / 3), 1);
    ZoGePlane plane(ZoGePoint3d(1, 1, 1), u, v);
    ZoGePointOnSurface pos(plane, ZoGePoint2d(0.25, 0.5));
    const ZoGeVector2d ds[] = {ZoGeVector2d(1, 0), ZoGeVector2d(0, 1), ZoGeVector2d(-3, 2.5)};
    for (const ZoGeVector2d& d : ds) {
        const ZoGeVector3d t = pos.tangentVector(d);
        expectVec(t, d.x * u.x + d.y * v.x, d.x * u.y + d.y * v.y, d.x * u.z + d.y * v.z);
        const ZoGeVector2d back = pos.inverseTangentVector(t);
        EXPECT_NEAR(back.x, d.x, 1e-14);
        EXPECT_NEAR(back.y, d.y, 1e-14);
    }
    // The least-squares fit drops the part along the normal.
    const ZoGeVector3d n = plane.normal();
    const ZoGeVector2d fit = pos.inverseTangentVector(pos.tangentVector(ZoGeVector2d(1, 2)) + 5.0 * n);
    EXPECT_NEAR(fit.x, 1.0, 1e-13);
    EXPECT_NEAR(fit.y, 2.0, 1e-13);

    // Parallel derivatives span no parameter plane: (0, 0), never NaN.
    ZoGePlane flat(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(2, 0, 0));
    ZoGePointOnSurface on(flat, ZoGePoint2d(0, 0));
    const ZoGeVector2d r = on.inverseTangentVector(ZoGeVector3d(1, 1, 0));
    EXPECT_EQ(r.x, 0.0);
    EXPECT_EQ(r.y, 0.0);
    // Parallel axes whose Gram determinant rounding leaves slightly off 0, and a zero axis:
    // the same answer, not an arbitrary least-squares pair.
    const ZoGeVector3d axes[][2] = {{ZoGeVector3d(1, 2, 3), ZoGeVector3d(0.1, 0.2, 0.3)},
                                    {ZoGeVector3d(0.3, 0.7, 1.1), ZoGeVector3d(0.9, 2.1, 3.3)},
                                    {ZoGeVector3d(0, 0, 0), ZoGeVector3d(0, 1, 0)}};
    for (const auto& a : axes) {
        SCOPED_TRACE(a[0].x);
        ZoGePlane degenerate(ZoGePoint3d(0, 0, 0), a[0], a[1]);
        ZoGePointOnSurface at(degenerate, ZoGePoint2d(0.5, 0.5));
        const ZoGeVector2d fitted = at.inverseTangentVector(ZoGeVector3d(1, 2, 0.5));
        EXPECT_EQ(fitted.x, 0.0);
        EXPECT_EQ(fitted.y, 0.0);
    }
}

TEST(PointOnSurface, TransformAccumulatesInThePoint)
{
    ZoGePlane plane;
    ZoGePointOnSurface moved(plane, ZoGePoint2d(1, 2));
    ZoGePointOnSurface still(plane, ZoGePoint2d(1, 2));
    EXPECT_TRUE(moved.isEqualTo(still, gt));
    moved.transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(0, 0, 1)));
    moved.transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(1, 0, 0)));
    expectPoint(moved.point(), 2, 2, 1, 0);
    expectPoint(still.point(), 1, 2, 0, 0); // the plane itself is unchanged
    EXPECT_FALSE(moved.isEqualTo(still, gt));

    // One transformed by the identity and one not are not equal either.
    ZoGePointOnSurface identity(plane, ZoGePoint2d(1, 2));
    identity.transformBy(ZoGeMatrix3d());
    EXPECT_FALSE(identity.isEqualTo(still, gt));

    // The transform is copied deeply, and the copy sees the transformed point.
    ZoGePointOnSurface copy(moved);
    expectPoint(copy.point(), 2, 2, 1, 0);
    ZoGePointOnSurface assigned;
    assigned = moved;
    expectPoint(assigned.point(), 2, 2, 1, 0);
    EXPECT_EQ(assigned.surface(), &plane);
    EXPECT_TRUE(assigned.isEqualTo(moved, gt));
}

TEST(PointOnSurface, WrapperForwards)
{
    ZoGeBoundedPlane square(ZoGePoint3d(0, 0, 0), ZoGeVector3d(0, 2, 0), ZoGeVector3d(0, 0, 2));
    ZoGePointOnSurface pos;
    pos.setSurface(square).setParameter(ZoGePoint2d(0.5, 0.25));
    EXPECT_EQ(pos.surface(), &square);
    expectPoint(pos.point(), 0, 1, 0.5, 0);
    expectVec(pos.uDeriv(1), 0, 2, 0, 0);
    expectVec(pos.vDeriv(1, ZoGePoint2d(0, 0)), 0, 0, 2, 0);
    expectVec(pos.mixedPartial(), 0, 0, 0, 0);
    expectVec(pos.normal(square, ZoGePoint2d(1, 1)), 1, 0, 0, 0);
    expectPoint(pos.point(ZoGePlane::kXYPlane, ZoGePoint2d(5, 6)), 5, 6, 0, 0);
    EXPECT_EQ(pos.surface(), &ZoGePlane::kXYPlane);
    expectVec(pos.tangentVector(square, ZoGeVector2d(1, 0), ZoGePoint2d(0, 0)), 0, 2, 0, 0);
    EXPECT_EQ(pos.surface(), &square);
    const ZoGeVector2d w = pos.inverseTangentVector(ZoGeVector3d(0, 0, 1), ZoGePoint2d(0, 0));
    EXPECT_EQ(w.x, 0.0);
    EXPECT_EQ(w.y, 0.5);

    // Every form that takes a surface takes it first and moves the point onto it.
    expectVec(pos.uDeriv(ZoGePlane::kXYPlane, 1, ZoGePoint2d(0, 0)), 1, 0, 0, 0);
    EXPECT_EQ(pos.surface(), &ZoGePlane::kXYPlane);
    expectVec(pos.vDeriv(square, 1, ZoGePoint2d(0, 0)), 0, 0, 2, 0);
    EXPECT_EQ(pos.surface(), &square);
    const ZoGeVector2d onXY =
        pos.inverseTangentVector(ZoGePlane::kXYPlane, ZoGeVector3d(3, 4, 0), ZoGePoint2d(0, 0));
    EXPECT_EQ(onXY.x, 3.0);
    EXPECT_EQ(onXY.y, 4.0);
    EXPECT_EQ(pos.surface(), &ZoGePlane::kXYPlane);
}
