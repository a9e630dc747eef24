#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kPi = 3.14159265358979323846;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Restores the global default tolerance after a test that changes it.
class GlobalTol : public ::testing::Test {
protected:
    void TearDown() override { ZoGeContext::gTol = mSaved; }
    ZoGeTol mSaved = ZoGeContext::gTol;
};

TEST(PointsVectors, ConstantsAndIndexing)
{
    EXPECT_TRUE(ZoGePoint3d::kOrigin.x == 0.0 && ZoGePoint3d::kOrigin.y == 0.0 && ZoGePoint3d::kOrigin.z == 0.0);
    EXPECT_TRUE(ZoGePoint2d::kOrigin.x == 0.0 && ZoGePoint2d::kOrigin.y == 0.0);
    expectVec(ZoGeVector3d::kIdentity, 0, 0, 0, 0);
    expectVec(ZoGeVector3d::kXAxis, 1, 0, 0, 0);
    expectVec(ZoGeVector3d::kYAxis, 0, 1, 0, 0);
    expectVec(ZoGeVector3d::kZAxis, 0, 0, 1, 0);
    EXPECT_EQ(ZoGeVector2d::kIdentity.x, 0.0);
    EXPECT_EQ(ZoGeVector2d::kXAxis.x, 1.0);
    EXPECT_EQ(ZoGeVector2d::kYAxis.y, 1.0);

    ZoGePoint3d p(1, 2, 3);
    p[2] = 7;
    EXPECT_EQ(p[0], 1.0);
    EXPECT_EQ(p.z, 7.0);
    ZoGeVector2d v(4, 5);
    v[0] = -1;
    EXPECT_EQ(v.x, -1.0);
    EXPECT_EQ(v[1], 5.0);
}

TEST(PointsVectors, ErrorConditionCodes)
{
    // The codes are part of the binary interface: an int enum numbered 0 to 11.
    static_assert(std::is_same<std::underlying_type<ZoGe::ErrorCondition>::type, int>::value,
                  "ErrorCondition is an int enum");
    const ZoGe::ErrorCondition codes[] = {
        ZoGe::kErrNone,          ZoGe::kErrZeroThis,       ZoGe::kErrZeroArgument,
        ZoGe::kErrZeroDirection, ZoGe::kErrDirectionInPlane, ZoGe::kErrPoints12Equal,
        ZoGe::kErrPoints13Equal, ZoGe::kErrPoints23Equal,  ZoGe::kErrPointsCollinear,
        ZoGe::kErrPointTooFar,   ZoGe::kErrPointOnArc,     ZoGe::kErrPointInside,
    };
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(static_cast<int>(codes[i]), i);
}

TEST(PointsVectors, ArithmeticAndPlainDivisionByZero)
{
    const ZoGePoint3d p(1, 2, 3);
    const ZoGeVector3d v(0.5, -1, 2);
    const ZoGePoint3d q = p + v;
    EXPECT_TRUE(q.x == 1.5 && q.y == 1.0 && q.z == 5.0);
    expectVec(q - p, 0.5, -1, 2, 0);
    expectVec(2.0 * v, 1, -2, 4, 0);
    expectVec(v.crossProduct(ZoGeVector3d(1, 0, 0)), 0, 2, 1, 0);
    EXPECT_EQ(ZoGeVector3d::kXAxis.crossProduct(ZoGeVector3d::kYAxis).z, 1.0);
    EXPECT_EQ(v.dotProduct(ZoGeVector3d(2, 1, 1)), 2.0);
    EXPECT_EQ(ZoGeVector3d(2, 3, 6).length(), 7.0);
    EXPECT_EQ(ZoGePoint2d(1, 1).distanceTo(ZoGePoint2d(4, 5)), 5.0);
    EXPECT_TRUE(ZoGeVector2d(3, 4).perpVector().x == -4.0 && ZoGeVector2d(3, 4).perpVector().y == 3.0);

    // Ties of largestElement go to the lower index.
    EXPECT_EQ(ZoGeVector3d(1, -3, 3).largestElement(), 1);
    EXPECT_EQ(ZoGeVector3d(0, 0, 0).largestElement(), 0);
    EXPECT_EQ(ZoGeVector3d(0, 1, -2).largestElement(), 2);

    // Plain division makes no test.
    const ZoGeVector3d d = v / 0.0;
    EXPECT_TRUE(std::isinf(d.x) && std::isinf(d.y));
    ZoGePoint2d r(1, 0);
    r /= 0.0;
    EXPECT_TRUE(std::isinf(r.x));
    // The reciprocal is formed once and multiplied.
    EXPECT_EQ((ZoGeVector3d(1, 0, 0) / 3.0).x, 1.0 * (1.0 / 3.0));
}

TEST(PointsVectors, ToleranceRuleOnPointsAndVectors)
{
    // Points use equalPoint, vectors equalVector; exactly at the tolerance counts as equal.
    ZoGeTol tol;
    tol.setEqualPoint(0.5);
    tol.setEqualVector(0.25);
    EXPECT_EQ(ZoGePoint3d(0, 0, 0).isEqualTo(ZoGePoint3d(0, 0.5, 0), tol), 1);
    EXPECT_EQ(ZoGePoint2d(0, 0).isEqualTo(ZoGePoint2d(0.5, 0), tol), 1);
    EXPECT_EQ(ZoGePoint2d(0, 0).isEqualTo(ZoGePoint2d(0.5000001, 0), tol), 0);
    EXPECT_EQ(ZoGeVector3d(0, 0, 0).isEqualTo(ZoGeVector3d(0, 0, 0.25), tol), 1);
    EXPECT_EQ(ZoGeVector3d(0, 0, 0).isEqualTo(ZoGeVector3d(0, 0, 0.5), tol), 0);
    EXPECT_EQ(ZoGeVector2d(0.25, 0).isZeroLength(tol), 1);

    // Relative tolerance at large coordinates: scale 1e6 + 5e-5 makes 5e-5 apart equal.
    const ZoGeTolA rel;
    const ZoGePoint3d a(1e6, 0, 0), b(1e6 + 5e-5, 0, 0);
    EXPECT_EQ(a.isEqualTo(b, rel), 1);
    EXPECT_EQ(a.isEqualTo(b), 0);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    // The vector rule scales 1e-12: 5e-7 apart is equal at 1e6, not at 1.
    EXPECT_EQ(ZoGeVector3d(0, 1e6, 0).isEqualTo(ZoGeVector3d(0, 1e6 + 5e-7, 0), rel), 1);
    EXPECT_EQ(ZoGeVector3d(0, 1, 0).isEqualTo(ZoGeVector3d(0, 1 + 5e-7, 0), rel), 0);
    // A relative ZoGeTolA copied into a plain ZoGeTol keeps its mode.
    ZoGeTol copied;
    copied = rel;
    EXPECT_EQ(ZoGePoint2d(-1e6, 0).isEqualTo(ZoGePoint2d(-1e6 - 5e-5, 0), copied), 1);

    // NaN never compares equal, in either mode, and does not raise the scale for the rest.
    EXPECT_EQ(ZoGePoint3d(kNaN, 0, 0).isEqualTo(ZoGePoint3d(kNaN, 0, 0), rel), 0);
    EXPECT_EQ(ZoGeVector2d(kNaN, 1).isEqualTo(ZoGeVector2d(kNaN, 1)), 0);
    EXPECT_EQ(ZoGeVector3d(kNaN, 0, 0).isZeroLength(rel), 0);

    // An infinite coordinate (from a plain division by zero, say) is far from everything in
    // relative mode too: it must not widen the tolerance to infinity.
    const double inf = std::numeric_limits<double>::infinity();
    const ZoGeVector3d infinite(inf, 0, 0);
    EXPECT_EQ(infinite.isZeroLength(rel), 0);
    EXPECT_EQ(ZoGeVector2d(0, -inf).isZeroLength(rel), 0);
    EXPECT_EQ(ZoGePoint3d(inf, 0, 0).isEqualTo(ZoGePoint3d(1, 0, 0), rel), 0);
    EXPECT_EQ(ZoGePoint2d(0, inf).isEqualTo(ZoGePoint2d::kOrigin, rel), 0);
}

TEST(PointsVectors, NormalizeAndUnitLength)
{
    ZoGeVector3d tiny(1e-13, 0, 0);
    tiny.normalize();
    EXPECT_EQ(tiny.x, 1e-13);
    ZoGeVector3d small(2e-12, 0, 0);
    small.normalize();
    EXPECT_EQ(small.x, 1.0);
    expectVec(ZoGeVector3d(0, 3, 4).normal(), 0, 0.6, 0.8, 1e-15);

    ZoGe::ErrorCondition err = ZoGe::kErrPointInside;
    ZoGeVector2d zero(0, 0);
    zero.normalize(ZoGeContext::gTol, err);
    EXPECT_EQ(err, ZoGe::kErrZeroThis);
    EXPECT_TRUE(zero.x == 0.0 && zero.y == 0.0);
    ZoGeVector2d v(0, -2);
    v.normalize(ZoGeContext::gTol, err);
    EXPECT_EQ(err, ZoGe::kErrNone);
    EXPECT_EQ(v.y, -1.0);

    EXPECT_EQ(ZoGeVector3d(0.5, 0, 0).isUnitLength(), 0);
    EXPECT_EQ(ZoGeVector3d(1 + 5e-13, 0, 0).isUnitLength(), 1);
    EXPECT_EQ(ZoGeVector3d(1 + 5e-12, 0, 0).isUnitLength(), 0);
    EXPECT_EQ(ZoGeVector2d(0, 1).isUnitLength(), 1);
}

TEST_F(GlobalTol, DirectionPredicates)
{
    struct Case {
        ZoGeVector3d a, b;
        int parallel, codirectional, perpendicular;
    };
    const Case cases[] = {
        {{1, 0, 0}, {-3, 0, 0}, 1, 0, 0},
        {{2, 0, 0}, {5, 0, 0}, 1, 1, 0},
        {{1, 0, 0}, {0, 5, 0}, 0, 0, 1},
        {{1, 1, 0}, {1, 0, 0}, 0, 0, 0},
        // A zero operand is used unnormalised: distance 1, not parallel; perpendicular (dot 0).
        {{0, 0, 0}, {1, 0, 0}, 0, 0, 1},
        {{kNaN, 0, 0}, {1, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel);
        EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.codirectional);
        EXPECT_EQ(c.a.isPerpendicularTo(c.b), c.perpendicular);
        const ZoGeVector2d a2(c.a.x, c.a.y), b2(c.b.x, c.b.y);
        EXPECT_EQ(a2.isParallelTo(b2), c.parallel);
        EXPECT_EQ(a2.isCodirectionalTo(b2), c.codirectional);
        EXPECT_EQ(a2.isPerpendicularTo(b2), c.perpendicular);
    }

    // Error conditions: this first, then the argument; err is reset on success.
    struct ErrCase {
        ZoGeVector3d a, b;
        ZoGe::ErrorCondition err;
        int parallel;
    };
    const ErrCase errCases[] = {
        {{0, 0, 0}, {1, 0, 0}, ZoGe::kErrZeroThis, 0},
        {{0, 0, 0}, {0, 0, 0}, ZoGe::kErrZeroThis, 0},
        {{1, 0, 0}, {0, 0, 1e-13}, ZoGe::kErrZeroArgument, 0},
        {{1, 0, 0}, {-4, 0, 0}, ZoGe::kErrNone, 1},
    };
    for (const ErrCase& c : errCases) {
        ZoGe::ErrorCondition e = ZoGe::kErrPointTooFar;
        EXPECT_EQ(c.a.isParallelTo(c.b, ZoGeContext::gTol, e), c.parallel);
        EXPECT_EQ(e, c.err);
        e = ZoGe::kErrPointTooFar;
        // Even a pair that the plain form calls perpendicular answers 0 on error.
        EXPECT_EQ(c.a.isPerpendicularTo(c.b, ZoGeContext::gTol, e), 0);
        EXPECT_EQ(e, c.err);
        e = ZoGe::kErrPointTooFar;
        c.a.isCodirectionalTo(c.b, ZoGeContext::gTol, e);
        EXPECT_EQ(e, c.err);
        e = ZoGe::kErrPointTooFar;
        ZoGeVector2d(c.a.x, c.a.y).isParallelTo(ZoGeVector2d(c.b.x, c.b.y), ZoGeContext::gTol, e);
        EXPECT_EQ(e, c.err);
    }

    // The normalisation guard reads the global tolerance, not the argument.
    const ZoGeVector3d shortVec(5e-4, 0, 0);
    ZoGeTol strict;
    EXPECT_EQ(shortVec.isCodirectionalTo(ZoGeVector3d::kXAxis, strict), 1);
    ZoGeContext::gTol.setEqualVector(1e-3);
    EXPECT_EQ(shortVec.isCodirectionalTo(ZoGeVector3d::kXAxis, strict), 0);
    // The predicates ignore the relative flag: large vectors get no wider tolerance.
    ZoGeContext::gTol = mSaved;
    const ZoGeTolA rel;
    EXPECT_EQ(ZoGeVector3d(1e6, 0, 0).isCodirectionalTo(ZoGeVector3d(1e6, 1e-5, 0), rel), 0);
}

TEST(PointsVectors, ProjectionsAndTheirErrors)
{
    const ZoGeVector3d v(1, 2, 3);
    expectVec(v.orthoProject(ZoGeVector3d(0, 0, 2)), 1, 2, 0, 1e-15);
    // Along (0, 1, 1) into the XY plane: 3 steps of (0, 1, 1) remove z.
    expectVec(v.project(ZoGeVector3d(0, 0, 1), ZoGeVector3d(0, 1, 1)), 1, -1, 0, 1e-15);

    // Tested in this order: zero normal, zero direction, direction in the plane.
    struct Case {
        ZoGeVector3d n, dir;
        ZoGe::ErrorCondition err;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, ZoGe::kErrZeroArgument},
        {{0, 0, 0}, {0, 0, 1}, ZoGe::kErrZeroArgument},
        {{0, 0, 1}, {0, 0, 0}, ZoGe::kErrZeroDirection},
        {{0, 0, 1}, {1, 1, 0}, ZoGe::kErrDirectionInPlane},
        {{0, 0, 1}, {0, 1, 1}, ZoGe::kErrNone},
    };
    for (const Case& c : cases) {
        ZoGe::ErrorCondition e = ZoGe::kErrPointOnArc;
        const ZoGeVector3d r = v.project(c.n, c.dir, ZoGeContext::gTol, e);
        EXPECT_EQ(e, c.err);
        if (c.err != ZoGe::kErrNone)
            expectVec(r, 1, 2, 3, 0);
    }
    ZoGe::ErrorCondition e = ZoGe::kErrNone;
    expectVec(v.orthoProject(ZoGeVector3d(0, 0, 0), ZoGeContext::gTol, e), 1, 2, 3, 0);
    EXPECT_EQ(e, ZoGe::kErrZeroArgument);
    // The plain form makes no test: a zero normal gives NaN.
    EXPECT_TRUE(std::isnan(v.orthoProject(ZoGeVector3d(0, 0, 0)).x));
}

TEST(PointsVectors, Angles)
{
    struct Case {
        ZoGeVector2d v;
        double angle;
    };
    const Case cases[] = {
        {{0, -1}, 1.5 * kPi}, {{0, 0}, 1.5 * kPi}, {{0, 1}, 0.5 * kPi},  {{-1, 0}, kPi},
        {{1, -1}, 1.75 * kPi}, {{5e-11, 1}, 0.5 * kPi}, {{1, 0}, 0.0}, {{-1, -1}, 1.25 * kPi},
        {{1, std::sqrt(3.0)}, kPi / 3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.v.angle(), c.angle, 1e-15) << c.v.x << " " << c.v.y;
    // The threshold is absolute: a short vector with x = 5e-11 snaps to the y axis too.
    EXPECT_EQ(ZoGeVector2d(5e-11, 1e-10).angle(), 0.5 * kPi);

    const ZoGeVector3d x(1, 0, 0), y(0, 1, 0);
    EXPECT_NEAR(x.angleTo(y, ZoGeVector3d(0, 0, -1)), 1.5 * kPi, 1e-15);
    EXPECT_NEAR(x.angleTo(y, ZoGeVector3d(0, 0, 1)), 0.5 * kPi, 1e-15);
    EXPECT_EQ(x.angleTo(-x, ZoGeVector3d(0, 0, -1)), kPi);
    EXPECT_EQ(x.angleTo(-x, ZoGeVector3d(0, 0, 1)), kPi);
    EXPECT_NEAR(ZoGeVector3d(1, 1, 0).angleTo(ZoGeVector3d(0, 3, 0)), kPi / 4, 1e-15);
    EXPECT_NEAR(ZoGeVector2d(1, 0).angleTo(ZoGeVector2d(-1, 1)), 0.75 * kPi, 1e-15);
    // A zero operand has no angle.
    EXPECT_TRUE(std::isnan(x.angleTo(ZoGeVector3d())));
}

TEST(PointsVectors, RotateMirrorScale)
{
    // A third of a turn about (1, 1, 1) permutes the axes cyclically; the axis need not be unit.
    ZoGeVector3d v(1, 0, 0);
    v.rotateBy(2 * kPi / 3, ZoGeVector3d(2, 2, 2));
    expectVec(v, 0, 1, 0, 1e-15);
    ZoGeVector3d w(1, 0, 0);
    w.rotateBy(kPi / 2, ZoGeVector3d(0, 0, 1));
    expectVec(w, 0, 1, 0, 1e-15);

    // An axis too short to normalise leaves the vector unchanged (it must not shrink).
    for (const ZoGeVector3d& axis : {ZoGeVector3d(0, 0, 0), ZoGeVector3d(0, 0, 1e-13)}) {
        ZoGeVector3d u(1, 2, 3);
        u.rotateBy(kPi / 3, axis);
        expectVec(u, 1, 2, 3, 0);
        ZoGePoint3d p(1, 2, 3);
        p.rotateBy(kPi / 3, axis, ZoGePoint3d(5, 5, 5));
        EXPECT_TRUE(p.x == 1.0 && p.y == 2.0 && p.z == 3.0);
    }

    ZoGePoint3d p(2, 1, 7);
    p.rotateBy(kPi / 2, ZoGeVector3d(0, 0, 1), ZoGePoint3d(1, 1, 0));
    EXPECT_NEAR(p.x, 1, 1e-15);
    EXPECT_NEAR(p.y, 2, 1e-15);
    EXPECT_NEAR(p.z, 7, 1e-15);
    ZoGePoint2d q(2, 1);
    q.rotateBy(kPi / 2, ZoGePoint2d(1, 1));
    EXPECT_NEAR(q.x, 1, 1e-15);
    EXPECT_NEAR(q.y, 2, 1e-15);
    ZoGeVector2d r(1, 0);
    r.rotateBy(-kPi / 2);
    EXPECT_NEAR(r.x, 0, 1e-15);
    EXPECT_NEAR(r.y, -1, 1e-15);

    // Reflection across the line along d through the origin.
    ZoGeVector2d m(1, 2);
    m.mirror(ZoGeVector2d(1, 0));
    EXPECT_TRUE(m.x == 1.0 && m.y == -2.0);
    const double h = std::sqrt(0.5);
    ZoGeVector2d m2(1, 0);
    m2.mirror(ZoGeVector2d(h, h));
    EXPECT_NEAR(m2.x, 0, 1e-15);
    EXPECT_NEAR(m2.y, 1, 1e-15);
    ZoGeVector3d m3(1, 2, 3);
    m3.mirror(ZoGeVector3d(0, 0, 1));
    expectVec(m3, 1, 2, -3, 0);

    ZoGePoint2d s(3, 3);
    s.scaleBy(2, ZoGePoint2d(1, 1));
    EXPECT_TRUE(s.x == 5.0 && s.y == 5.0);
    ZoGePoint3d s3(3, 0, -1);
    s3.scaleBy(-1, ZoGePoint3d(1, 0, 0));
    EXPECT_TRUE(s3.x == -1.0 && s3.y == 0.0 && s3.z == 1.0);
}

TEST(PointsVectors, PerpVectorUsesTheHook)
{
    expectVec(ZoGeVector3d(0, 0, 2).perpVector(), 1, 0, 0, 0);
    expectVec(ZoGeVector3d(3, 4, 0).perpVector(), -0.8, 0.6, 0, 1e-15);
    expectVec(ZoGeVector3d(0, 0, 0).perpVector(), 0, 0, 0, 0);

    void (*saved)(const ZoGeVector3d&, ZoGeVector3d&) = ZoGeContext::gOrthoVector;
    ZoGeContext::gOrthoVector = [](const ZoGeVector3d&, ZoGeVector3d& r) { r.set(0, 0, 7); };
    const ZoGeVector3d fromHook = ZoGeVector3d(1, 0, 0).perpVector();
    ZoGeContext::gOrthoVector = saved;
    expectVec(fromHook, 0, 0, 1, 0);
}

TEST(PointsVectors, ValueTypesNeverAllocate)
{
    zogetest::AllocProbe probe;
    ZoGeVector3d v(1, 2, 3);
    v.normalize().rotateBy(1.0, ZoGeVector3d(0, 1, 1));
    ZoGePoint3d p(4, 5, 6);
    p.rotateBy(0.5, v, ZoGePoint3d::kOrigin);
    ZoGe::ErrorCondition err;
    v.project(ZoGeVector3d(0, 0, 1), ZoGeVector3d(1, 0, 1), ZoGeContext::gTol, err);
    (void)v.perpVector().angleTo(ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 0, 1));
    ZoGeVector2d w(1, 1);
    (void)w.angle();
    ZoGeMatrix3d m = ZoGeMatrix3d::rotation(0.3, ZoGeVector3d(1, 1, 0), ZoGePoint3d(1, 0, 0));
    m *= ZoGeMatrix3d::scaling(2.0, ZoGePoint3d(0, 1, 0));
    p.transformBy(m.inverse());
    ZoGeMatrix3d inv;
    (void)m.inverse(inv, 1e-12);
    ZoGeQuaternion qt(v, ZoGeVector3d(0, 0, 1), ZoGeVector3d(1, 0, 0));
    qt.extractRotation(m);
    ZoGeScale3d sc;
    sc.removeScale(m);
    ZoGeMatrix2d m2 = ZoGeMatrix2d::rotation(0.2, ZoGePoint2d(1, 1));
    ZoGePoint2d p2 = m2.inverse() * ZoGePoint2d(1, 2);
    (void)p2;
    EXPECT_EQ(probe.allocations(), 0);
}

} // namespace
