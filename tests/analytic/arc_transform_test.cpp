#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

bool finite(const ZoGeVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

ZoGeMatrix3d linear(double a00, double a01, double a02, double a10, double a11, double a12,
                    double a20, double a21, double a22)
{
    ZoGeMatrix3d m;
    m(0, 0) = a00;
    m(0, 1) = a01;
    m(0, 2) = a02;
    m(1, 0) = a10;
    m(1, 1) = a11;
    m(1, 2) = a12;
    m(2, 0) = a20;
    m(2, 1) = a21;
    m(2, 2) = a22;
    return m;
}

// The fields of an arc after transformBy with a similarity, worked out by hand: U and V
// mapped, both divided by the length of the mapped U, the radii multiplied by it.
struct SimilarityImage {
    ZoGePoint3d c;
    ZoGeVector3d u, v;
    double R, r;
    SimilarityImage(const ZoGeImpEllipArc3d& a, const ZoGeMatrix3d& m)
    {
        c = m * a.center();
        u = m * a.majorAxis();
        v = m * a.minorAxis();
        const double len = u.length();
        u = u / len;
        v = v / len;
        R = a.majorRadius() * len;
        r = a.minorRadius() * len;
    }
};

// Axes that are not perpendicular (setAxes takes them as given): C + 2 cos(a) U + sin(a) V.
ZoGeImpEllipArc3d skewedEllipse()
{
    return ZoGeImpEllipArc3d(ZoGePoint3d(1, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(1, 1, 0), 2.0, 1.0,
                             0.0, 2.0);
}

ZoGeImpEllipArc3d tiltedEllipse()
{
    return ZoGeImpEllipArc3d(ZoGePoint3d(1, -2, 0.5), ZoGeVector3d(0.6, 0, 0.8), ZoGeVector3d(0, 1, 0),
                             3.0, 1.25, -0.5, 2.5);
}

TEST(ArcTransform, SimilaritiesMapTheAxesAndRadiiAsWritten)
{
    ZoGeMatrix3d rotation = ZoGeMatrix3d::rotation(0.7, ZoGeVector3d(1, 1, 1), ZoGePoint3d(2, 0, -1));
    ZoGeMatrix3d scaled = ZoGeMatrix3d::scaling(2.5, ZoGePoint3d(1, 1, 1)) * rotation;
    ZoGeMatrix3d mirror = linear(1, 0, 0, 0, 1, 0, 0, 0, -1);
    for (int skewed : {0, 1}) {
        for (const ZoGeMatrix3d* m : {&rotation, &scaled, &mirror}) {
            SCOPED_TRACE(skewed);
            // A similarity keeps axes that were not perpendicular as they are, mapped.
            ZoGeImpEllipArc3d a = skewed ? skewedEllipse() : tiltedEllipse();
            const ZoGeImpEllipArc3d before(a);
            const SimilarityImage want(a, *m);
            a.transformBy(*m);
            // Bit for bit the written formula.
            EXPECT_EQ(a.center().x, want.c.x);
            EXPECT_EQ(a.center().y, want.c.y);
            EXPECT_EQ(a.center().z, want.c.z);
            EXPECT_EQ(a.majorAxis().x, want.u.x);
            EXPECT_EQ(a.majorAxis().y, want.u.y);
            EXPECT_EQ(a.majorAxis().z, want.u.z);
            EXPECT_EQ(a.minorAxis().x, want.v.x);
            EXPECT_EQ(a.minorAxis().y, want.v.y);
            EXPECT_EQ(a.minorAxis().z, want.v.z);
            EXPECT_EQ(a.majorRadius(), want.R);
            EXPECT_EQ(a.minorRadius(), want.r);
            EXPECT_EQ(a.angleOffset(), 0.0);
            for (double t : {-0.5, 0.0, 1.0, 2.5, 4.0})
                expectPoint(a.evalPoint(t), *m * before.evalPoint(t), 1e-13);
        }
    }
    // A reflection turns the normal with the plane's orientation.
    ZoGeImpEllipArc3d flat(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2, 1);
    flat.transformBy(mirror);
    EXPECT_TRUE(flat.normal().isEqualTo(ZoGeVector3d(0, 0, 1)));
    flat.transformBy(linear(-1, 0, 0, 0, 1, 0, 0, 0, 1));
    EXPECT_TRUE(flat.normal().isEqualTo(ZoGeVector3d(0, 0, -1)));
}

TEST(ArcTransform, ScaleAndTranslateAgreeWithTheirMatrices)
{
    const ZoGePoint3d p(1, 2, 3);
    ZoGeImpEllipArc3d a(ZoGePoint3d(3, 2, 3), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2, 1, 0, 1);
    ZoGeImpEllipArc3d b(a);
    a.scaleBy(-2, p);
    b.transformBy(ZoGeMatrix3d::scaling(-2, p));
    EXPECT_TRUE(a.center().isEqualTo(b.center()));
    EXPECT_EQ(a.majorAxis().x, b.majorAxis().x);
    EXPECT_EQ(a.minorAxis().y, b.minorAxis().y);
    EXPECT_EQ(a.majorRadius(), b.majorRadius());
    EXPECT_EQ(a.minorRadius(), b.minorRadius());
    EXPECT_EQ(a.majorRadius(), 4.0);
    EXPECT_EQ(a.majorAxis().x, -1.0);
    a.translateBy(ZoGeVector3d(1, 0, 0));
    EXPECT_TRUE(a.center().isEqualTo(ZoGePoint3d(-2, 2, 3)));
    a.scaleBy(0.0, p);
    EXPECT_EQ(a.majorRadius(), 0.0);
    EXPECT_EQ(a.minorRadius(), 0.0);
}

// A circle scaled by (2, 1, 1) is an ellipse with the semi-axes 2 and 1; a sheared unit
// circle has the singular values of the shear, the golden ratio and its inverse, as radii.
TEST(ArcTransform, OtherMatricesGiveTheImageEllipseWithPerpendicularUnitAxes)
{
    struct Case {
        const char* name;
        ZoGeImpEllipArc3d arc;
        ZoGeMatrix3d m;
        double bigRadius, smallRadius; // 0 when only checked through the points
    } cases[] = {
        {"circle (2,1,1)", ZoGeImpEllipArc3d(ZoGePoint3d(1, 1, 0), ZoGeVector3d::kZAxis, 1.0),
         linear(2, 0, 0, 0, 1, 0, 0, 0, 1), 2.0, 1.0},
        {"turned circle (2,1,1)",
         ZoGeImpEllipArc3d(ZoGePoint3d::kOrigin, ZoGeVector3d(1, 1, 0), ZoGeVector3d(-1, 1, 0), 1, 1, 0.2, 5.0),
         linear(2, 0, 0, 0, 1, 0, 0, 0, 1), 2.0, 1.0},
        {"sheared circle", ZoGeImpEllipArc3d(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0),
         linear(1, 1, 0, 0, 1, 0, 0, 0, 1), 1.6180339887498949, 0.6180339887498949},
        {"ellipse squeezed along its major axis",
         ZoGeImpEllipArc3d(ZoGePoint3d(0, 0, 1), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 3, 2, 0, kPi),
         linear(0.5, 0, 0, 0, 1, 0, 0, 0, 1), 2.0, 1.5},
        {"tilted ellipse, general matrix", tiltedEllipse(),
         linear(1.5, 0.3, -0.2, 0.1, 0.7, 0.4, -0.6, 0.2, 1.1), 0, 0},
        {"skewed axes, (2,1,1)", skewedEllipse(), linear(2, 0, 0, 0, 1, 0, 0, 0, 1), 0, 0},
    };
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.m(0, 3) = 0.5; // with a translation
        const ZoGeImpEllipArc3d before(k.arc);
        ZoGeImpEllipArc3d& a = k.arc;
        a.transformBy(k.m);
        EXPECT_NEAR(a.majorAxis().length(), 1.0, 1e-15);
        EXPECT_NEAR(a.minorAxis().length(), 1.0, 1e-15);
        EXPECT_NEAR(a.majorAxis().dotProduct(a.minorAxis()), 0.0, 1e-15);
        EXPECT_EQ(a.lowerParam(), before.lowerParam());
        EXPECT_EQ(a.upperParam(), before.upperParam());
        if (k.bigRadius > 0) {
            EXPECT_NEAR(std::max(a.majorRadius(), a.minorRadius()), k.bigRadius, 1e-14);
            EXPECT_NEAR(std::min(a.majorRadius(), a.minorRadius()), k.smallRadius, 1e-14);
            EXPECT_FALSE(a.isCircular(ZoGeContext::gTol));
        }
        // Every parameter keeps its image point, and the tangent is the image tangent.
        ZoArray<ZoGeVector3d> d0, d1;
        for (double t : {-3.0, -0.5, 0.0, 0.2, 1.0, 2.5, 3.0, 5.0, 40.0}) {
            SCOPED_TRACE(t);
            expectPoint(a.evalPoint(t), k.m * before.evalPoint(t), 2e-14);
            a.evalPoint(t, 1, d1);
            before.evalPoint(t, 1, d0);
            const ZoGeVector3d want = k.m * d0[0];
            EXPECT_NEAR(d1[0].x, want.x, 2e-14);
            EXPECT_NEAR(d1[0].y, want.y, 2e-14);
            EXPECT_NEAR(d1[0].z, want.z, 2e-14);
        }
        // The image is again centred: the second derivative points to the image centre.
        a.evalPoint(0.7, 2, d1);
        expectPoint(a.evalPoint(0.7) + d1[1], k.m * before.center(), 1e-13);
    }
}

TEST(ArcTransform, ACircleWrapperScaledUnevenlyIsNoLongerCircular)
{
    ZoGeCircArc3d c(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 2.0);
    c.transformBy(linear(2, 0, 0, 0, 1, 0, 0, 0, 1));
    const ZoGeImpEllipArc3d& a = *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(c));
    EXPECT_EQ(c.type(), ZoGe::kCircArc3d);
    EXPECT_FALSE(a.isCircular(ZoGeContext::gTol));
    EXPECT_NEAR(std::max(a.majorRadius(), a.minorRadius()), 4.0, 1e-14);
    EXPECT_NEAR(std::min(a.majorRadius(), a.minorRadius()), 2.0, 1e-14);
    // A similarity keeps it a circle.
    ZoGeCircArc3d d(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 2.0);
    d.transformBy(ZoGeMatrix3d::rotation(1.0, ZoGeVector3d::kXAxis));
    const ZoGeImpEllipArc3d& b = *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(d));
    EXPECT_TRUE(b.isCircular(ZoGeTol()));
    EXPECT_EQ(b.majorRadius(), b.minorRadius());
}

TEST(ArcTransform, CollapsingMatricesGiveDegenerateArcsWithoutNaN)
{
    // The major axis mapped to zero: the image is the segment from (0,-1) to (0,1).
    ZoGeImpEllipArc3d a(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1, 1);
    const ZoGeImpEllipArc3d before(a);
    const ZoGeMatrix3d flatten = linear(0, 0, 0, 0, 1, 0, 0, 0, 1);
    a.transformBy(flatten);
    EXPECT_TRUE(finite(a.majorAxis()) && finite(a.minorAxis()));
    EXPECT_TRUE(std::isfinite(a.majorRadius()) && std::isfinite(a.minorRadius()));
    EXPECT_TRUE(std::isfinite(a.angleOffset()));
    for (double t : {0.0, 1.0, 2.0, 4.0})
        expectPoint(a.evalPoint(t), flatten * before.evalPoint(t), 1e-15);
    ZoGe::EntityId id = ZoGe::kEntity3d;
    EXPECT_TRUE(a.isDegenerate(id, ZoGeContext::gTol));
    EXPECT_EQ(id, ZoGe::kLineSeg3d);
    ZoGeImpEntity3d* seg = nullptr;
    ASSERT_TRUE(a.isDegenerate(seg, ZoGeContext::gTol));
    ASSERT_NE(seg, nullptr);
    const ZoGeImpLinearEnt3d& s = *static_cast<ZoGeImpLinearEnt3d*>(seg);
    const double y0 = s.startPoint().y;
    const double y1 = s.endPoint().y;
    EXPECT_NEAR(std::min(y0, y1), -1.0, 1e-15);
    EXPECT_NEAR(std::max(y0, y1), 1.0, 1e-15);
    EXPECT_NEAR(s.startPoint().x, 0.0, 1e-15);
    delete seg;

    // Mapped to a point: both radii 0, unit axes kept.
    ZoGeImpEllipArc3d b(ZoGePoint3d(1, 2, 3), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2, 1);
    ZoGeMatrix3d zero = linear(0, 0, 0, 0, 0, 0, 0, 0, 0);
    zero(0, 3) = 7;
    b.transformBy(zero);
    EXPECT_EQ(b.majorRadius(), 0.0);
    EXPECT_EQ(b.minorRadius(), 0.0);
    EXPECT_TRUE(finite(b.majorAxis()) && finite(b.minorAxis()));
    EXPECT_TRUE(b.evalPoint(1.0).isEqualTo(ZoGePoint3d(7, 0, 0)));
    EXPECT_TRUE(b.isDegenerate(id, ZoGeContext::gTol));
    EXPECT_EQ(id, ZoGe::kPosition3d);

    // The flat arc of three collinear points survives a shear.
    ZoGeImpEllipArc3d f(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 0, 0));
    const ZoGeImpEllipArc3d fb(f);
    const ZoGeMatrix3d shear = linear(1, 0, 0, 1, 1, 0, 0, 0, 1);
    f.transformBy(shear);
    EXPECT_TRUE(finite(f.majorAxis()) && finite(f.minorAxis()));
    for (double t : {0.0, 1.0, kPi})
        expectPoint(f.evalPoint(t), shear * fb.evalPoint(t), 1e-14);
    EXPECT_NEAR(f.evalPoint(0).distanceTo(f.evalPoint(kTwoPi)), 0.0, 1e-14);
}

} // namespace

// A circle's code makes it circular, also the flat arc of three collinear points; the
// intersections still see that arc by its shape, so it lies on no circle.
TEST(ArcTransform, TheFlatCircleOfCollinearPointsIsCircularByItsCode)
{
    ZoGeCircArc3d flat(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 0, 0));
    const ZoGeImpEllipArc3d& a = *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(flat));
    EXPECT_EQ(flat.type(), ZoGe::kCircArc3d);
    EXPECT_EQ(a.minorRadius(), 0.0);
    EXPECT_TRUE(a.isCircular(ZoGeContext::gTol));

    // Same centre, plane and radius as the flat arc's half chord.
    const ZoGeCircArc3d circle(ZoGePoint3d(1, 0, 0), ZoGeVector3d::kZAxis, 1.0);
    ZoGeCurveCurveInt3d x(flat, circle);
    EXPECT_EQ(x.overlapCount(), 0);
    int sameDirection = 0;
    const ZoGeImpCurve3d& round = *static_cast<ZoGeImpCurve3d*>(ZoGeImpEntity3d::impEntity3d(circle));
    EXPECT_EQ(a.unboundedOverlap(round, sameDirection, ZoGeContext::gTol), 0);
}
