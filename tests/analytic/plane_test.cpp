#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "tests/support/slot_index.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kPi = 3.14159265358979323846;
const ZoGeTol& gt = ZoGeContext::gTol;

ZoGeImpPlanarEnt& impOf(const ZoGeEntity3d& w)
{
    return *static_cast<ZoGeImpPlanarEnt*>(ZoGeImpEntity3d::impEntity3d(w));
}

bool finite(const ZoGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool finite(const ZoGeVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct Envelope {
    int uBelow, uAbove, vBelow, vAbove;
    double uLo, uHi, vLo, vHi;
};

void expectEnvelope(const ZoGePlanarEnt& plane, const Envelope& e)
{
    ZoGeImpInterval u, v;
    impOf(plane).getEnvelope(u, v);
    EXPECT_EQ(u.isBoundedBelow(), e.uBelow);
    EXPECT_EQ(u.isBoundedAbove(), e.uAbove);
    EXPECT_EQ(v.isBoundedBelow(), e.vBelow);
    EXPECT_EQ(v.isBoundedAbove(), e.vAbove);
    if (e.uBelow) {
        EXPECT_EQ(u.lowerBound(), e.uLo);
    }
    if (e.uAbove) {
        EXPECT_EQ(u.upperBound(), e.uHi);
    }
    if (e.vBelow) {
        EXPECT_EQ(v.lowerBound(), e.vLo);
    }
    if (e.vAbove) {
        EXPECT_EQ(v.upperBound(), e.vHi);
    }
}

const Envelope kNoBounds = {0, 0, 0, 0, 0, 0, 0, 0};
const Envelope kUnitSquare = {1, 1, 1, 1, 0, 1, 0, 1};

} // namespace

TEST(Plane, ConstructionForms)
{
    struct Case {
        const char* name;
        const ZoGePlanarEnt* plane;
        int code;
        ZoGePoint3d origin;
        ZoGeVector3d u, v, n;
        Envelope env;
    };
    const ZoGePoint3d p1(2, 1, 1), p2(1, 1, 1), p3(1, 3, 1);
    ZoGePlane def;
    // z = 2, written as 0x + 0y + 2z - 4 = 0: unit normal +z; the default orthogonal-vector
    // hook gives the axes x and y.
    ZoGePlane coeff(0, 0, 2, -4);
    ZoGePlane pointNormal(ZoGePoint3d(1, 2, 3), ZoGeVector3d(0, 0, 5));
    ZoGePlane axes(ZoGePoint3d(1, 2, 3), ZoGeVector3d(2, 0, 0), ZoGeVector3d(1, 1, 0));
    ZoGePlane three(p1, p2, p3);
    ZoGeBoundedPlane bdef;
    ZoGeBoundedPlane baxes(ZoGePoint3d(1, 2, 3), ZoGeVector3d(2, 0, 0), ZoGeVector3d(1, 1, 0));
    ZoGeBoundedPlane bthree(p1, p2, p3);
    const ZoGePoint3d o(0, 0, 0);
    const ZoGeVector3d x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const Case cases[] = {
        {"Plane()", &def, 25, o, x, y, z, kNoBounds},
        {"Plane(a,b,c,d)", &coeff, 25, ZoGePoint3d(0, 0, 2), x, y, z, kNoBounds},
        {"Plane(p, n)", &pointNormal, 25, ZoGePoint3d(1, 2, 3), x, y, z, kNoBounds},
        {"Plane(o, u, v)", &axes, 25, ZoGePoint3d(1, 2, 3), ZoGeVector3d(2, 0, 0),
         ZoGeVector3d(1, 1, 0), z, kNoBounds},
        {"Plane(p1, p2, p3)", &three, 25, p2, x, ZoGeVector3d(0, 2, 0), z, kNoBounds},
        // A default bounded plane is the unit square, all four bounds set.
        {"BoundedPlane()", &bdef, 9, o, x, y, z, kUnitSquare},
        {"BoundedPlane(o, u, v)", &baxes, 9, ZoGePoint3d(1, 2, 3), ZoGeVector3d(2, 0, 0),
         ZoGeVector3d(1, 1, 0), z, kUnitSquare},
        {"BoundedPlane(p1, p2, p3)", &bthree, 9, p2, x, ZoGeVector3d(0, 2, 0), z, kUnitSquare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoGeImpPlanarEnt& imp = impOf(*c.plane);
        EXPECT_EQ(imp.entityType(), c.code);
        EXPECT_EQ(c.plane->type(), c.code);
        EXPECT_EQ(imp.type(0), 24);
        EXPECT_TRUE(c.plane->isKindOf(ZoGe::kPlanarEnt));
        EXPECT_TRUE(c.plane->isKindOf(ZoGe::kSurface));
        ZoGePoint3d org;
        ZoGeVector3d u, v;
        c.plane->get(org, u, v);
        expectPoint(org, c.origin.x, c.origin.y, c.origin.z);
        expectVec(u, c.u.x, c.u.y, c.u.z);
        expectVec(v, c.v.x, c.v.y, c.v.z);
        expectVec(c.plane->normal(), c.n.x, c.n.y, c.n.z);
        expectEnvelope(*c.plane, c.env);
    }
    EXPECT_TRUE(bdef.isKindOf(ZoGe::kBoundedPlane));
    EXPECT_FALSE(bdef.isKindOf(ZoGe::kPlane));

    // The three-point forms give their points back.
    ZoGePoint3d q1, q2, q3;
    bthree.get(q1, q2, q3);
    expectPoint(q1, 2, 1, 1, 0);
    expectPoint(q2, 1, 1, 1, 0);
    expectPoint(q3, 1, 3, 1, 0);

    // An oblique coefficient form: x + y + z = 3 has its origin at the foot of the
    // coordinate origin, (1, 1, 1), and unit normal (1, 1, 1) / sqrt 3.
    ZoGePlane oblique(1, 1, 1, -3);
    expectPoint(oblique.pointOnPlane(), 1, 1, 1);
    const double r = 1.0 / std::sqrt(3.0);
    expectVec(oblique.normal(), r, r, r);
    double a, b, c, d;
    oblique.getCoefficients(a, b, c, d);
    EXPECT_NEAR(a, r, 1e-15);
    EXPECT_NEAR(d, -std::sqrt(3.0), 1e-14);
}

// a = b = c = 0 describes no plane: the constructor keeps the default frame and set()
// leaves the plane as it was, without a non-finite value anywhere.
TEST(Plane, CoefficientsWithoutANormalChangeNothing)
{
    ZoGePlane none(0, 0, 0, 5);
    expectPoint(none.pointOnPlane(), 0, 0, 0, 0);
    expectVec(none.normal(), 0, 0, 1, 0);
    EXPECT_EQ(impOf(none).entityType(), 25);

    ZoGePlane p(ZoGePoint3d(1, 2, 3), ZoGeVector3d(0, 1, 0));
    ZoGePoint3d o0;
    ZoGeVector3d u0, v0;
    p.get(o0, u0, v0);
    p.set(0, 0, 0, 1);
    ZoGePoint3d o;
    ZoGeVector3d u, v;
    p.get(o, u, v);
    EXPECT_TRUE(o == o0 && u == u0 && v == v0);
    EXPECT_TRUE(finite(o) && finite(u) && finite(v));

    const double nan = std::nan("");
    p.set(nan, 0, 0, 1);
    p.get(o, u, v);
    EXPECT_TRUE(o == o0 && u == u0 && v == v0);
    // A normal with no finite offset places the plane nowhere either.
    p.set(0, 0, 1, nan);
    p.get(o, u, v);
    EXPECT_TRUE(o == o0 && u == u0 && v == v0);
    p.set(0, 0, 1, HUGE_VAL);
    p.get(o, u, v);
    EXPECT_TRUE(o == o0 && u == u0 && v == v0);
}

TEST(Plane, SignedDistanceAndCoefficients)
{
    ZoGePlane p(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, 2));
    EXPECT_DOUBLE_EQ(p.signedDistanceTo(ZoGePoint3d(3, 4, 5)), 4.0);
    EXPECT_DOUBLE_EQ(p.signedDistanceTo(ZoGePoint3d(3, 4, -1)), -2.0);
    double a, b, c, d;
    p.getCoefficients(a, b, c, d);
    EXPECT_TRUE(a == 0.0 && b == 0.0 && c == 1.0 && d == -1.0);
    // The reversed normal turns the sign.
    p.reverseNormal();
    EXPECT_EQ(p.isNormalReversed(), 1);
    EXPECT_DOUBLE_EQ(p.signedDistanceTo(ZoGePoint3d(3, 4, 5)), -4.0);
    expectVec(p.normal(), 0, 0, -1, 0);
    p.reverseNormal();
    EXPECT_EQ(p.isNormalReversed(), 0);
}

// Oblique axes 60 degrees apart: paramOf answers the (u, v) of evalPoint and ignores an
// offset along the normal.
TEST(Plane, ParametersOfObliqueAxes)
{
    const ZoGeVector3d u(2, 0, 0), v(std::cos(kPi / 3), std::sin(kPi / 3), 0);
    ZoGePlane plane(ZoGePoint3d(1, 1, 1), u, v);
    const double params[][2] = {{0, 0}, {1, 1}, {-2.5, 0.75}, {3, -4}};
    for (const auto& uv : params) {
        SCOPED_TRACE(testing::Message() << uv[0] << "," << uv[1]);
        const ZoGePoint3d p = ZoGePoint3d(1, 1, 1) + uv[0] * u + uv[1] * v;
        ZoGePoint2d r = plane.paramOf(p, gt);
        EXPECT_NEAR(r.x, uv[0], 1e-14);
        EXPECT_NEAR(r.y, uv[1], 1e-14);
        r = plane.paramOf(p + ZoGeVector3d(0, 0, 7), gt);
        EXPECT_NEAR(r.x, uv[0], 1e-14);
        EXPECT_NEAR(r.y, uv[1], 1e-14);
        expectPoint(plane.evalPoint(ZoGePoint2d(uv[0], uv[1])), p.x, p.y, p.z);
    }
}

// Axes that span no plane: the parameter along the axis that has a length, never NaN.
TEST(Plane, ParametersOfParallelAxesStayFinite)
{
    struct Case {
        ZoGeVector3d u, v;
        ZoGePoint3d q;
        double eu, ev;
    };
    const Case cases[] = {
        {ZoGeVector3d(1, 0, 0), ZoGeVector3d(2, 0, 0), ZoGePoint3d(3, 1, 0), 3, 0},
        {ZoGeVector3d(0, 0, 0), ZoGeVector3d(0, 2, 0), ZoGePoint3d(3, 1, 0), 0, 0.5},
        {ZoGeVector3d(0, 0, 0), ZoGeVector3d(0, 0, 0), ZoGePoint3d(3, 1, 0), 0, 0},
    };
    for (const Case& c : cases) {
        ZoGePlane plane(ZoGePoint3d(0, 0, 0), c.u, c.v);
        const ZoGePoint2d r = plane.paramOf(c.q, gt);
        EXPECT_EQ(r.x, c.eu);
        EXPECT_EQ(r.y, c.ev);
    }
}

TEST(Plane, IsOnHonoursTheBoundsWithTheModelSpaceTolerance)
{
    ZoGeBoundedPlane square(ZoGePoint3d(0, 0, 0), ZoGeVector3d(2, 0, 0), ZoGeVector3d(0, 2, 0));
    ZoGePlane plane(ZoGePoint3d(0, 0, 0), ZoGeVector3d(2, 0, 0), ZoGeVector3d(0, 2, 0));
    struct Case {
        ZoGePoint3d q;
        int onSquare;
        int onPlane;
    };
    const Case cases[] = {
        {ZoGePoint3d(1, 1, 0), 1, 1},
        {ZoGePoint3d(2, 1, 0), 1, 1},
        {ZoGePoint3d(2 + 5e-11, 1, 0), 1, 1},    // just outside, within the point tolerance
        {ZoGePoint3d(1, -5e-11, 0), 1, 1},
        {ZoGePoint3d(2 + 1e-9, 1, 0), 0, 1},
        {ZoGePoint3d(3, 3, 0), 0, 1},
        {ZoGePoint3d(1, 1, 1e-9), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q.x << "," << c.q.y << "," << c.q.z);
        EXPECT_EQ(square.isOn(c.q, gt), c.onSquare);
        EXPECT_EQ(plane.isOn(c.q, gt), c.onPlane);
        if (c.q.z == 0.0) {
            EXPECT_EQ(impOf(square).isWithinBounds(c.q, gt), c.onSquare);
        }
    }
    ZoGePoint2d uv;
    EXPECT_TRUE(square.isOn(ZoGePoint3d(1, 0.5, 0), uv, gt));
    EXPECT_DOUBLE_EQ(uv.x, 0.5);
    EXPECT_DOUBLE_EQ(uv.y, 0.25);
}

TEST(Plane, ClosestPointsAndDistances)
{
    ZoGeBoundedPlane square(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    ZoGePlane plane;
    struct Case {
        ZoGePoint3d q;
        ZoGePoint3d onSquare;
        ZoGePoint3d onPlane;
    };
    const Case cases[] = {
        {ZoGePoint3d(0.5, 0.25, 3), ZoGePoint3d(0.5, 0.25, 0), ZoGePoint3d(0.5, 0.25, 0)},
        {ZoGePoint3d(2, 0.5, 3), ZoGePoint3d(1, 0.5, 0), ZoGePoint3d(2, 0.5, 0)},
        {ZoGePoint3d(-2, 0.5, -1), ZoGePoint3d(0, 0.5, 0), ZoGePoint3d(-2, 0.5, 0)},
        {ZoGePoint3d(2, 2, 1), ZoGePoint3d(1, 1, 0), ZoGePoint3d(2, 2, 0)},
        {ZoGePoint3d(0.5, -3, 0), ZoGePoint3d(0.5, 0, 0), ZoGePoint3d(0.5, -3, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.q.x << "," << c.q.y << "," << c.q.z);
        const ZoGePoint3d a = square.closestPointTo(c.q, gt);
        expectPoint(a, c.onSquare.x, c.onSquare.y, c.onSquare.z);
        EXPECT_NEAR(square.distanceTo(c.q, gt), c.q.distanceTo(c.onSquare), 1e-14);
        const ZoGePoint3d b = plane.closestPointTo(c.q, gt);
        expectPoint(b, c.onPlane.x, c.onPlane.y, c.onPlane.z);
    }

    // The point on the surface carries the parameter and the point.
    ZoGePointOnSurface pos;
    square.getClosestPointTo(ZoGePoint3d(2, 0.5, 3), pos, gt);
    EXPECT_EQ(pos.surface(), &square);
    EXPECT_DOUBLE_EQ(pos.parameter().x, 1.0);
    EXPECT_DOUBLE_EQ(pos.parameter().y, 0.5);
    expectPoint(pos.point(), 1, 0.5, 0);

    // An unbounded plane has no boundary: the nearest boundary point is the origin.
    expectPoint(impOf(plane).closestPointToBoundary(ZoGePoint3d(5, 5, 5), gt), 0, 0, 0, 0);
}

// The four edges run once around the parallelogram.
TEST(Plane, BoundaryEdgesRunAround)
{
    ZoGeBoundedPlane bp(ZoGePoint3d(1, 0, 0), ZoGeVector3d(2, 0, 0), ZoGeVector3d(1, 1, 0));
    ZoGeImpLinearEnt3d e0, e1, e2, e3;
    ZoGeImpCurve3d* curves[4] = {&e0, &e1, &e2, &e3};
    EXPECT_EQ(impOf(bp).boundary(curves), 1);
    const ZoGePoint3d corners[5] = {ZoGePoint3d(1, 0, 0), ZoGePoint3d(3, 0, 0),
                                    ZoGePoint3d(4, 1, 0), ZoGePoint3d(2, 1, 0),
                                    ZoGePoint3d(1, 0, 0)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(curves[i], nullptr);
        const ZoGeImpLinearEnt3d* edge = static_cast<ZoGeImpLinearEnt3d*>(curves[i]);
        expectPoint(edge->startPoint(), corners[i].x, corners[i].y, corners[i].z);
        expectPoint(edge->endPoint(), corners[i + 1].x, corners[i + 1].y, corners[i + 1].z);
    }

    // Only the sides that are bounded have edges.
    ZoGePlane plane;
    ZoGeImpInterval u(1, 0.25, 1e-12), v;
    impOf(plane).setEnvelope(u, v);
    ZoGeImpLinearEnt3d f0, f1, f2, f3;
    ZoGeImpCurve3d* more[4] = {&f0, &f1, &f2, &f3};
    EXPECT_EQ(impOf(plane).boundary(more), 1);
    EXPECT_EQ(more[0], nullptr);
    EXPECT_EQ(more[1], nullptr);
    EXPECT_EQ(more[2], nullptr);
    ASSERT_NE(more[3], nullptr);
    EXPECT_EQ(more[3]->entityType(), 19); // the edge u = 0.25 is a whole line
    ZoGeImpLinearEnt3d g0, g1, g2, g3;
    ZoGeImpCurve3d* none[4] = {&g0, &g1, &g2, &g3};
    EXPECT_EQ(impOf(ZoGePlane::kXYPlane).boundary(none), 0);
}

TEST(Plane, Envelope)
{
    ZoGeBoundedPlane bp;
    expectEnvelope(bp, kUnitSquare);
    ZoGeInterval u, v;
    bp.getEnvelope(u, v);
    EXPECT_TRUE(u.isBounded() && v.isBounded());

    // Bounded below only in u: only bit 1, with the lower bound copied.
    ZoGeImpInterval uh(1, 0.25, 1e-12), vn;
    impOf(bp).setEnvelope(uh, vn);
    expectEnvelope(bp, {1, 0, 0, 0, 0.25, 0, 0, 0});
    EXPECT_EQ(impOf(bp).entityType(), 9); // the envelope does not change the code

    ZoGeImpInterval u2(-1.0, 2.0, 1e-12), v2(0, 3.0, 1e-12);
    impOf(bp).setEnvelope(u2, v2);
    expectEnvelope(bp, {1, 1, 0, 1, -1, 2, 0, 3});

    impOf(bp).unbound();
    expectEnvelope(bp, kNoBounds);
    EXPECT_EQ(impOf(bp).entityType(), 9);
    EXPECT_TRUE(bp.isOn(ZoGePoint3d(100, -100, 0), gt));

    // A set form of the bounded plane bounds it again.
    bp.set(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    expectEnvelope(bp, kUnitSquare);
    EXPECT_FALSE(bp.isClosedInU(gt));
    EXPECT_FALSE(ZoGePlane::kXYPlane.isClosedInV(gt));
}

// A reflection toggles the reversed bit, so that normal() follows the transformed normal;
// the coordinate system ignores the bit.
TEST(Plane, Transformations)
{
    ZoGePlane p(ZoGePoint3d(1, 2, 3), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    ZoGeMatrix3d flipZ;
    flipZ.entry[2][2] = -1.0;
    p.transformBy(flipZ);
    EXPECT_EQ(p.isNormalReversed(), 1);
    expectVec(p.normal(), 0, 0, -1, 0);
    expectPoint(p.pointOnPlane(), 1, 2, -3, 0);
    ZoGePoint3d o;
    ZoGeVector3d x, y;
    p.getCoordSystem(o, x, y);
    expectVec(x, 1, 0, 0, 0);
    expectVec(y, 0, 1, 0, 0);

    // A rotation keeps the bit and turns the normal.
    ZoGePlane q;
    q.rotateBy(kPi / 2, ZoGeVector3d(1, 0, 0), ZoGePoint3d(0, 0, 0));
    EXPECT_EQ(q.isNormalReversed(), 0);
    expectVec(q.normal(), 0, -1, 0);
    q.translateBy(ZoGeVector3d(0, 5, 0));
    EXPECT_NEAR(q.signedDistanceTo(ZoGePoint3d(0, 0, 0)), 5.0, 1e-14);
}

TEST(Plane, ComparisonsAndRelations)
{
    ZoGePlane a(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    ZoGePlane b(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    ZoGePlane c(ZoGePoint3d(0, 0, 0), ZoGeVector3d(0, 1, 0), ZoGeVector3d(-1, 0, 0));
    EXPECT_TRUE(a.isEqualTo(b, gt));
    EXPECT_FALSE(a.isEqualTo(c, gt)); // the same point set with other axes
    EXPECT_TRUE(a.isCoplanarTo(c, gt));
    ZoGeBoundedPlane bounded(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    EXPECT_FALSE(impOf(a).isEqualTo(impOf(bounded), gt)); // 25 against 9
    // Bounds and the normal's sense play no part: a unit square far off in z = 0, facing
    // down, is coplanar with the one at the origin either way round; 1e-6 above it is not.
    ZoGeBoundedPlane far(ZoGePoint3d(10, 10, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0));
    far.reverseNormal();
    EXPECT_TRUE(bounded.isCoplanarTo(far, gt));
    EXPECT_TRUE(far.isCoplanarTo(bounded, gt));
    EXPECT_TRUE(far.isCoplanarTo(a, gt));
    ZoGeBoundedPlane above(ZoGePoint3d(10, 10, 1e-6), ZoGeVector3d(1, 0, 0),
                           ZoGeVector3d(0, 1, 0));
    EXPECT_FALSE(bounded.isCoplanarTo(above, gt));
    EXPECT_FALSE(above.isCoplanarTo(bounded, gt));

    ZoGePlane shifted(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, 1));
    EXPECT_FALSE(a.isCoplanarTo(shifted, gt));
    EXPECT_TRUE(a.isParallelTo(shifted, gt));
    EXPECT_TRUE(a.isPerpendicularTo(ZoGePlane::kYZPlane, gt));
    ZoGeLine3d inX(ZoGePoint3d(0, 0, 4), ZoGeVector3d(3, 0, 0));
    ZoGeLine3d alongZ(ZoGePoint3d(1, 1, 1), ZoGeVector3d(0, 0, -2));
    EXPECT_TRUE(a.isParallelTo(inX, gt));
    EXPECT_FALSE(a.isParallelTo(alongZ, gt));
    EXPECT_TRUE(a.isPerpendicularTo(alongZ, gt));

    // A plane and a linear entity: the crossing point, and none outside the bounds.
    ZoGeBoundedPlane unit;
    ZoGeLineSeg3d through(ZoGePoint3d(0.5, 0.5, 1), ZoGePoint3d(0.5, 0.5, -1));
    ZoGeLineSeg3d outside(ZoGePoint3d(2, 0.5, 1), ZoGePoint3d(2, 0.5, -1));
    ZoGePoint3d x;
    EXPECT_EQ(unit.intersectWith(through, x, gt), 1);
    expectPoint(x, 0.5, 0.5, 0);
    EXPECT_EQ(unit.intersectWith(outside, x, gt), 0);
    expectPoint(x, 2, 0.5, 0); // the computed point is written all the same
    EXPECT_EQ(a.intersectWith(inX, x, gt), 0);

    // Closest points of a line parallel to an unbounded plane: the foot of its point.
    ZoGePoint3d onLine;
    const ZoGePoint3d onPlane = a.closestPointToLinearEnt(inX, onLine, gt);
    expectPoint(onPlane, 0, 0, 0);
    expectPoint(onLine, 0, 0, 4);
}

// The surface's evalPoint: u derivatives 1..n, v derivatives 1..n, the mixed partial for
// n = 2 only; orders beyond the second are zero vectors.
TEST(Plane, SurfaceEvalPointDerivativeOrder)
{
    ZoGePlane p(ZoGePoint3d(1, 0, 0), ZoGeVector3d(2, 0, 0), ZoGeVector3d(0, 3, 0));
    ZoArray<ZoGeVector3d> d;
    ZoGeVector3d n;
    zogetest::AllocProbe probe;
    ZoGePoint3d q = p.evalPoint(ZoGePoint2d(0.5, 1), 2, d, n);
    EXPECT_EQ(probe.live(), 0); // the evaluator data is released again
    expectPoint(q, 2, 3, 0, 0);
    expectVec(n, 0, 0, 1, 0);
    ASSERT_EQ(d.logicalLength(), 5);
    expectVec(d[0], 2, 0, 0, 0);
    expectVec(d[1], 0, 0, 0, 0);
    expectVec(d[2], 0, 3, 0, 0);
    expectVec(d[3], 0, 0, 0, 0);
    expectVec(d[4], 0, 0, 0, 0);

    d.append(ZoGeVector3d(9, 9, 9));
    q = p.evalPoint(ZoGePoint2d(0, 0), 3, d);
    expectPoint(q, 1, 0, 0, 0);
    ASSERT_EQ(d.logicalLength(), 6);
    expectVec(d[0], 2, 0, 0, 0);
    expectVec(d[2], 0, 0, 0, 0);
    expectVec(d[3], 0, 3, 0, 0);
    expectVec(d[5], 0, 0, 0, 0);

    q = p.evalPoint(ZoGePoint2d(1, 1), 1, d);
    ASSERT_EQ(d.logicalLength(), 2);
    expectVec(d[1], 0, 3, 0, 0);
    expectPoint(p.evalPoint(ZoGePoint2d(1, 1)), 3, 3, 0, 0);
}

TEST(Plane, ExportedConstants)
{
    struct Case {
        const char* name;
        const ZoGePlane* pub;
        const ZoGeImpPlanarEnt* imp;
        ZoGeVector3d u, v, n;
    };
    const Case cases[] = {
        {"XY", &ZoGePlane::kXYPlane, &ZoGeImpPlanarEnt::kXYPlane, ZoGeVector3d(1, 0, 0),
         ZoGeVector3d(0, 1, 0), ZoGeVector3d(0, 0, 1)},
        {"YZ", &ZoGePlane::kYZPlane, &ZoGeImpPlanarEnt::kYZPlane, ZoGeVector3d(0, 1, 0),
         ZoGeVector3d(0, 0, 1), ZoGeVector3d(1, 0, 0)},
        {"ZX", &ZoGePlane::kZXPlane, &ZoGeImpPlanarEnt::kZXPlane, ZoGeVector3d(-1, 0, 0),
         ZoGeVector3d(0, 0, 1), ZoGeVector3d(0, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoGeImpPlanarEnt* imps[2] = {&impOf(*c.pub), c.imp};
        for (const ZoGeImpPlanarEnt* imp : imps) {
            ZoGePoint3d o;
            ZoGeVector3d u, v;
            imp->get(o, u, v);
            expectPoint(o, 0, 0, 0, 0);
            expectVec(u, c.u.x, c.u.y, c.u.z, 0);
            expectVec(v, c.v.x, c.v.y, c.v.z, 0);
            expectVec(imp->normal(), c.n.x, c.n.y, c.n.z, 0);
            EXPECT_EQ(imp->entityType(), 25);
            EXPECT_EQ(imp->isBounded(), 0);
        }
    }
    EXPECT_EQ(ZoGePlane::kXYPlane.type(), ZoGe::kPlane);
}

namespace {

// Reaches the borrowing constructor the library uses for its temporary plane wrappers.
struct TemporaryPlane : ZoGePlane {
    explicit TemporaryPlane(ZoGeImpEntity3d& imp) : ZoGePlane(imp, 0) {}
};

} // namespace

// A temporary wrapper records itself only on an object without a wrapper and forgets itself
// when it dies; it never displaces the object's own wrapper.
TEST(Plane, TemporaryBorrowingWrapper)
{
    ZoGeImpPlanarEnt imp(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, 1));
    {
        TemporaryPlane tmp(imp);
        EXPECT_EQ(imp.entity3d(0), &tmp);
        // The wrapper works as a plane: the reflection in z = 1.
        const ZoGePoint3d r = ZoGeMatrix3d::mirroring(tmp) * ZoGePoint3d(1, 2, 3);
        expectPoint(r, 1, 2, -1);
    }
    EXPECT_EQ(imp.entity3d(0), nullptr);

    zogetest::AllocProbe probe;
    ZoGeEntity3d* own = imp.entity3d(1);
    ASSERT_NE(own, nullptr);
    {
        TemporaryPlane tmp(imp);
        EXPECT_EQ(imp.entity3d(0), own);
    }
    EXPECT_EQ(imp.entity3d(0), own);
    EXPECT_EQ(probe.live(), 1); // the object's own wrapper, released with the object
}

#if ZOGE_TEST_HAS_SLOT_INDEX
using zogetest::slotIndex;

// The companion library derives its surfaces from this table: its 40 entries are pinned.
TEST(Plane, TableOrderOfTheSurfaceInterface)
{
    typedef ZoGeImpSurface S;
    typedef ZoGePoint3d P;
    typedef ZoGeTol T;
    const long rows[][2] = {
        {slotIndex(&S::isKindOf), 2},
        {slotIndex(&S::type), 3},
        {slotIndex(&S::copy), 4},
        {slotIndex(&S::eventModified), 5},
        {slotIndex(&S::eventDeleted), 6},
        {slotIndex(&S::eventTransformed), 7},
        {slotIndex(&S::eventSetInterval), 8},
        {slotIndex(&S::isEqualTo), 9},
        {slotIndex(&S::transformBy), 10},
        {slotIndex(&S::translateBy), 11},
        {slotIndex(&S::rotateBy), 12},
        {slotIndex(&S::mirror), 13},
        {slotIndex(&S::scaleBy), 14},
        {slotIndex(static_cast<int (S::*)(const P&, const T&) const>(&S::isOn)), 15},
        {slotIndex(&S::getExternalEntity), 16},
        {slotIndex(&S::getLinkedExternalEntity), 17},
        {slotIndex(&S::paramOf), 18},
        {slotIndex(static_cast<int (S::*)(const P&, ZoGePoint2d&, const T&) const>(&S::isOn)),
         19},
        {slotIndex(&S::boundary), 20},
        {slotIndex(static_cast<P (S::*)(const P&, const T&) const>(&S::closestPointToBoundary)),
         21},
        {slotIndex(static_cast<P (S::*)(const ZoGeImpCurve3d&, P&, const T&) const>(
             &S::closestCurveToBoundary)),
         22},
        {slotIndex(static_cast<P (S::*)(const S&, P&, const T&) const>(&S::closestPointTo)), 23},
        {slotIndex(static_cast<P (S::*)(const ZoGeImpCurve3d&, P&, const T&) const>(
             &S::closestPointTo)),
         24},
        {slotIndex(static_cast<P (S::*)(const P&, const T&) const>(&S::closestPointTo)), 25},
        {slotIndex(static_cast<void (S::*)(const S&, ZoGeImpPointOnSurface&,
                                           ZoGeImpPointOnSurface&, const T&) const>(
             &S::getClosestPointTo)),
         26},
        {slotIndex(static_cast<void (S::*)(const ZoGeImpCurve3d&, ZoGeImpPointOnCurve3d&,
                                           ZoGeImpPointOnSurface&, const T&) const>(
             &S::getClosestPointTo)),
         27},
        {slotIndex(static_cast<void (S::*)(const P&, ZoGeImpPointOnSurface&, const T&) const>(
             &S::getClosestPointTo)),
         28},
        {slotIndex(static_cast<double (S::*)(const S&, const T&) const>(&S::distanceTo)), 29},
        {slotIndex(static_cast<double (S::*)(const ZoGeImpCurve3d&, const T&) const>(
             &S::distanceTo)),
         30},
        {slotIndex(static_cast<double (S::*)(const P&, const T&) const>(&S::distanceTo)), 31},
        {slotIndex(&S::isNormalReversed), 32},
        {slotIndex(&S::reverseNormal), 33},
        {slotIndex(&S::getEnvelope), 34},
        {slotIndex(&S::setEnvelope), 35},
        {slotIndex(&S::isPeriodicInU), 36},
        {slotIndex(&S::isPeriodicInV), 37},
        {slotIndex(&S::evalPoint), 38},
        {slotIndex(&S::evaluate), 39},
        {slotIndex(&S::evalNormal), 40},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r[0], r[1]);
}
#endif

// Without the companion library no external entity exists, on any ask; handing an object
// back to a missing companion does nothing.
TEST(Plane, ExternalEntitiesWithoutTheCompanion)
{
    ZoGePlane plane(ZoGePoint3d(0, 0, 1), ZoGeVector3d(0, 0, 1));
    ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0));
    for (int ask = 0; ask < 2; ++ask) {
        EXPECT_EQ(impOf(plane).getExternalEntity(), nullptr);
        EXPECT_EQ(ZoGeImpEntity3d::impEntity3d(seg)->getExternalEntity(), nullptr);
    }
    int notAnEntity = 0;
    ZoGeImpSurface::deleteExternalEntity(&notAnEntity);
    ZoGeImpSurface::deleteExternalEntity(nullptr);
    EXPECT_EQ(notAnEntity, 0);
}
