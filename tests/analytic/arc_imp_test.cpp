#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/curves/imp_point_on_curve3d.h"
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

// An ellipse in a tilted plane, kept here as its own closed form.
struct TiltedEllipse {
    ZoGePoint3d c{1.0, -2.0, 0.5};
    ZoGeVector3d u{0.6, 0.0, 0.8};
    ZoGeVector3d v{0.0, 1.0, 0.0};
    double R = 3.0;
    double r = 1.25;
    ZoGePoint3d at(double a) const { return c + u * (R * std::cos(a)) + v * (r * std::sin(a)); }
    ZoGeVector3d d1(double a) const { return u * (-R * std::sin(a)) + v * (r * std::cos(a)); }
    ZoGeImpEllipArc3d arc(double s, double e) const { return ZoGeImpEllipArc3d(c, u, v, R, r, s, e); }
};

// ---------------------------------------------------------------------------------------
// Representation, codes and set forms

TEST(ArcImp, DefaultIsTheUnitCircleWithTheEllipseCode)
{
    ZoGeImpEllipArc3d a;
    expectPoint(a.center(), 0, 0, 0, 0);
    expectVec(a.majorAxis(), 1, 0, 0, 0);
    expectVec(a.minorAxis(), 0, 1, 0, 0);
    EXPECT_EQ(a.majorRadius(), 1.0);
    EXPECT_EQ(a.minorRadius(), 1.0);
    EXPECT_EQ(a.lowerParam(), 0.0);
    EXPECT_EQ(a.upperParam(), kTwoPi);
    EXPECT_EQ(a.angleOffset(), 0.0);
    EXPECT_EQ(a.type(0), ZoGe::kEllipArc3d);
    EXPECT_EQ(a.type(1), ZoGe::kEllipArc3d);
    EXPECT_TRUE(a.isKindOf(ZoGe::kEllipArc3d, 0));
    EXPECT_TRUE(a.isKindOf(ZoGe::kCurve3d, 0));
    EXPECT_FALSE(a.isKindOf(ZoGe::kCircArc3d, 1));
    EXPECT_FALSE(a.isKindOf(ZoGe::kLine3d, 0));
}

TEST(ArcImp, CodesOfTheWrappersAndWhatTypeAnswers)
{
    ZoGeCircArc3d c3;
    ZoGeCircArc2d c2;
    ZoGeEllipArc2d e2;
    const ZoGeImpEllipArc3d& i3 = *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(c3));
    const ZoGeImpEllipArc3d& i2 = *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(c2));
    const ZoGeImpEllipArc3d& ie = *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(e2));
    EXPECT_EQ(i3.entityType(), 11);
    EXPECT_EQ(i3.type(0), 17);
    EXPECT_EQ(i3.type(1), 11);
    EXPECT_TRUE(i3.isKindOf(ZoGe::kCircArc3d, 1));
    EXPECT_TRUE(i3.isKindOf(ZoGe::kEllipArc3d, 0));
    EXPECT_EQ(i2.entityType(), -10);
    EXPECT_EQ(i2.type(1), 10);
    EXPECT_TRUE(i2.isKindOf(ZoGe::kCircArc2d, 1));
    EXPECT_TRUE(i2.isKindOf(ZoGe::kCurve2d, 1));
    EXPECT_EQ(ie.entityType(), -16);
    EXPECT_EQ(ie.type(1), 16);
}

TEST(ArcImp, SetFormsStoreAbsoluteRadiiAndRaiseTheEndByWholeTurns)
{
    const ZoGePoint3d c(1, 2, 3);
    ZoGeImpEllipArc3d a(c, ZoGeVector3d(2, 0, 0), ZoGeVector3d(0, 5, 0), 2, 1, 3 * kPi / 2, kPi / 2);
    EXPECT_EQ(a.lowerParam(), 3 * kPi / 2);
    EXPECT_EQ(a.upperParam(), kPi / 2 + kTwoPi);
    expectVec(a.majorAxis(), 1, 0, 0, 0);
    expectVec(a.minorAxis(), 0, 1, 0, 0);

    a.set(c, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2, 1, 0, 7);
    EXPECT_EQ(a.upperParam() - a.lowerParam(), 7.0);

    a.set(c, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, -2, 1);
    EXPECT_EQ(a.majorRadius(), 2.0);
    expectVec(a.majorAxis(), -1, 0, 0, 0);
    expectPoint(a.evalPoint(0), -1, 2, 3);
    EXPECT_EQ(a.upperParam(), kTwoPi);

    a.setRadii(3, -4);
    EXPECT_EQ(a.majorRadius(), 3.0);
    EXPECT_EQ(a.minorRadius(), 4.0);
    expectVec(a.minorAxis(), 0, -1, 0, 0);

    // Centre, normal and radius: a full circle about the normal, both radii |radius|.
    a.set(c, ZoGeVector3d(0, 0, 2), -3);
    EXPECT_EQ(a.majorRadius(), 3.0);
    EXPECT_EQ(a.minorRadius(), 3.0);
    EXPECT_NEAR(a.majorAxis().length(), 1.0, 1e-15);
    EXPECT_NEAR(a.majorAxis().dotProduct(ZoGeVector3d::kZAxis), 0.0, 1e-15);
    expectVec(a.normal(), 0, 0, 1);
    EXPECT_EQ(a.lowerParam(), 0.0);
    EXPECT_EQ(a.upperParam(), kTwoPi);

    // Angles are parameters plus the offset.
    a.setAngles(1.0, 0.5, 0);
    EXPECT_EQ(a.startAngle(), 1.0);
    EXPECT_EQ(a.endAngle(), 0.5 + kTwoPi);
}

// ---------------------------------------------------------------------------------------
// Evaluation

TEST(ArcImp, PointsAndDerivativesFollowTheClosedForm)
{
    const TiltedEllipse e;
    const ZoGeImpEllipArc3d a = e.arc(-1.0, 2.5);
    ZoArray<ZoGeVector3d> d;
    for (double t : {-1.0, -0.1, 0.0, 0.7, kPi / 2, 2.5, 4.0, -7.3}) {
        SCOPED_TRACE(t);
        expectPoint(a.evalPoint(t), e.at(t));
        const ZoGePoint3d p = a.evalPoint(t, 3, d);
        ASSERT_EQ(d.logicalLength(), 3);
        expectPoint(p, e.at(t));
        expectVec(d[0], e.d1(t));
        // The second derivative of the ellipse points from the point to the centre.
        expectVec(d[1], e.c - e.at(t));
        expectVec(d[2], -e.d1(t));
        // Second method: central differences of the points.
        const double h = 1e-6;
        expectVec(d[0], (a.evalPoint(t + h) - a.evalPoint(t - h)) / (2 * h), 1e-8);
        ZoArray<ZoGeVector3d> dp, dm;
        a.evalPoint(t + h, 1, dp);
        a.evalPoint(t - h, 1, dm);
        expectVec(d[1], (dp[0] - dm[0]) / (2 * h), 1e-8);
    }
    a.evalPoint(0.3, 1, d);
    EXPECT_EQ(d.logicalLength(), 1);
    a.evalPoint(0.3, 0, d);
    EXPECT_EQ(d.logicalLength(), 0);
}

TEST(ArcImp, ParametersAcrossTheSeamAndFarAwayGiveTheSamePoints)
{
    const TiltedEllipse e;
    const ZoGeImpEllipArc3d a = e.arc(0, kTwoPi);
    // Both sides of the window edges -0.1 and 2π - 0.1, and angles far enough for fmod.
    for (double t : {-0.1, -0.1000000001, -0.0999999999, 6.183185307179587, 6.183185307179586,
                     1e-300, -1e-300, kTwoPi, 3.0}) {
        SCOPED_TRACE(t);
        expectPoint(a.evalPoint(t), e.at(t));
        for (int k : {-3, -1, 1, 2, 30, -30, 1000, -5000}) {
            const double tk = t + kTwoPi * k;
            expectPoint(a.evalPoint(tk), e.at(t), 1e-15 * std::fabs(tk) * 8 + 1e-14);
        }
    }
}

TEST(ArcImp, PointsOnTheArcEvaluateThroughTheEvaluatorData)
{
    const TiltedEllipse e;
    ZoGeImpEllipArc3d a = e.arc(0, kPi);
    ZoGeImpPointOnCurve3d poc(a, 0.4);
    expectPoint(poc.point(), e.at(0.4));
    expectVec(poc.deriv(1), e.d1(0.4));
    expectVec(poc.deriv(2), e.c - e.at(0.4));
    expectVec(poc.deriv(3), -e.d1(0.4));
    // A new parameter: the cached cosine and sine must not survive it.
    expectVec(poc.deriv(1, 2.0), e.d1(2.0));
    expectPoint(poc.point(2.0), e.at(2.0));

    // A point with a transform of its own evaluates the image of the arc, also under a
    // matrix that is not a similarity.
    ZoGeMatrix3d m;
    m(0, 0) = 2.0;
    m(0, 1) = 0.5;
    m(2, 3) = 4.0;
    poc.transformBy(m);
    for (double t : {0.0, 0.4, 2.0, 5.5}) {
        SCOPED_TRACE(t);
        expectPoint(poc.point(t), m * e.at(t), 1e-13);
        expectVec(poc.deriv(1, t), m * e.d1(t), 1e-13);
    }
}

// Every change of the arc reaches the points on it, which evaluate from a copy.
TEST(ArcImp, PointsOnTheArcFollowItsChanges)
{
    const TiltedEllipse e;
    ZoGeImpEllipArc3d a = e.arc(0, kPi);
    ZoGeImpPointOnCurve3d poc(a, 1.0);
    expectPoint(poc.point(), e.at(1.0));
    a.setCenter(ZoGePoint3d(0, 0, 0));
    expectPoint(poc.point(), e.at(1.0) - e.c.asVector());
    a.setRadii(1, 1);
    expectPoint(poc.point(), ZoGePoint3d::kOrigin + e.u * std::cos(1.0) + e.v * std::sin(1.0));
    a.reverseParam();
    expectPoint(poc.point(), a.evalPoint(1.0));
    a.transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(0, 0, 2)));
    expectPoint(poc.point(), a.evalPoint(1.0));
    a.set(ZoGePoint3d(1, 1, 1), ZoGeVector3d::kZAxis, 2.0);
    expectPoint(poc.point(), a.evalPoint(1.0));
    expectVec(poc.deriv(1), ZoGeVector3d(-2 * std::sin(1.0), 2 * std::cos(1.0), 0) * 1.0, 1e-14);
}

// ---------------------------------------------------------------------------------------
// Reversal

TEST(ArcImp, ReverseParamMirrorsTheParametersAndTwiceGivesTheArcBack)
{
    const TiltedEllipse e;
    ZoGeImpEllipArc3d a = e.arc(0.3, 2.0);
    const ZoGeVector3d n = a.normal();
    a.reverseParam();
    EXPECT_EQ(a.lowerParam(), 0.3);
    EXPECT_EQ(a.upperParam(), 2.0);
    EXPECT_GE(a.angleOffset(), -kPi);
    EXPECT_LE(a.angleOffset(), kPi);
    expectVec(a.normal(), -n);
    for (double t : {0.3, 1.0, 2.0, -4.0})
        expectPoint(a.evalPoint(t), e.at(0.3 + 2.0 - t), 1e-13);
    expectPoint(a.startPoint(), e.at(2.0), 1e-13);
    a.reverseParam();
    for (double t : {0.3, 1.0, 2.0, -4.0})
        expectPoint(a.evalPoint(t), e.at(t), 1e-13);
    // An offset beyond π is wrapped: the arc [3, 6] gives π - 9 + 2π.
    ZoGeImpEllipArc3d b = e.arc(3.0, 6.0);
    b.reverseParam();
    EXPECT_NEAR(b.angleOffset(), kPi - 9.0 + kTwoPi, 1e-15);
    expectPoint(b.evalPoint(3.0), e.at(6.0), 1e-13);
}

// ---------------------------------------------------------------------------------------
// Circle through three points

TEST(ArcImp, ThreePointsGiveTheCircleThroughThem)
{
    ZoGeImpEllipArc3d half(ZoGePoint3d(1, 0, 0), ZoGePoint3d(0, 1, 0), ZoGePoint3d(-1, 0, 0));
    expectPoint(half.center(), 0, 0, 0);
    EXPECT_NEAR(half.majorRadius(), 1.0, 1e-15);
    EXPECT_EQ(half.minorRadius(), half.majorRadius());
    EXPECT_EQ(half.lowerParam(), 0.0);
    EXPECT_EQ(half.upperParam(), kPi);
    expectVec(half.normal(), 0, 0, 1);

    // Clockwise in the XY plane: the normal is -Z.
    ZoGeImpEllipArc3d cw(ZoGePoint3d(0, 1, 0), ZoGePoint3d(1, 0, 0), ZoGePoint3d(0, -1, 0));
    expectPoint(cw.center(), 0, 0, 0);
    expectVec(cw.normal(), 0, 0, -1);
    EXPECT_NEAR(cw.upperParam() - cw.lowerParam(), kPi, 1e-12);

    // Three quarters of a turn.
    ZoGeImpEllipArc3d big(ZoGePoint3d(1, 0, 0), ZoGePoint3d(0, 1, 0), ZoGePoint3d(0, -1, 0));
    EXPECT_NEAR(big.upperParam() - big.lowerParam(), 3 * kPi / 2, 1e-12);
    expectPoint(big.evalPoint((big.lowerParam() + big.upperParam()) / 2), -std::sqrt(0.5), std::sqrt(0.5), 0,
                1e-12);

    // A tilted circle of radius 2 about (1, 2, 3) through the angles 0.3, 1.9 and 4.0.
    const ZoGePoint3d c(1, 2, 3);
    const ZoGeVector3d s(std::sqrt(0.5), 0, std::sqrt(0.5));
    const ZoGeVector3d t(0, 1, 0);
    auto on = [&](double ang) { return c + s * (2 * std::cos(ang)) + t * (2 * std::sin(ang)); };
    ZoGeImpEllipArc3d tilt(on(0.3), on(1.9), on(4.0));
    expectPoint(tilt.center(), c, 1e-13);
    EXPECT_NEAR(tilt.majorRadius(), 2.0, 1e-13);
    expectVec(tilt.normal(), s.crossProduct(t), 1e-13);
    EXPECT_NEAR(tilt.upperParam() - tilt.lowerParam(), 3.7, 1e-12);
    expectPoint(tilt.startPoint(), on(0.3), 1e-13);
    expectPoint(tilt.endPoint(), on(4.0), 1e-13);
    expectPoint(tilt.evalPoint(tilt.lowerParam() + 1.6), on(1.9), 1e-13);

    // Far from the origin the bisectors miss each other by more than the point tolerance;
    // the centre is then the closest point of the first to the second.
    const ZoGePoint3d far(3e7, -2e7, 1e7);
    auto onFar = [&](double ang) { return far + s * (5e5 * std::cos(ang)) + t * (5e5 * std::sin(ang)); };
    ZoGeImpEllipArc3d big2(onFar(0.1), onFar(2.0), onFar(3.0));
    expectPoint(big2.center(), far, 1e-6);
    EXPECT_NEAR(big2.majorRadius(), 5e5, 1e-6);
    EXPECT_NEAR(big2.upperParam() - big2.lowerParam(), 2.9, 1e-12);
}

TEST(ArcImp, CollinearOrCoincidentPointsGiveTheFlatArc)
{
    // Collinear: R = 1, r = 0, C = (1,0,0), (2,0,0) at 0 and (0,0,0) at π: the flat arc
    // reaches both outer points (the unit chord of the collinearity test would stop it
    // halfway).
    ZoGeImpEllipArc3d flat(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 0, 0));
    EXPECT_EQ(flat.majorRadius(), 1.0);
    EXPECT_EQ(flat.minorRadius(), 0.0);
    expectPoint(flat.center(), 1, 0, 0);
    EXPECT_EQ(flat.lowerParam(), 0.0);
    EXPECT_EQ(flat.upperParam(), kPi);
    expectPoint(flat.evalPoint(0), 2, 0, 0);
    expectPoint(flat.evalPoint(kPi), 0, 0, 0);
    ZoGe::EntityId id = ZoGe::kEntity3d;
    EXPECT_TRUE(flat.isDegenerate(id, ZoGeContext::gTol));
    EXPECT_EQ(id, ZoGe::kLineSeg3d);

    // Two coincident first points: from p3 (at 0) to p1 (at π).
    ZoGeImpEllipArc3d twin(ZoGePoint3d(1, 1, 0), ZoGePoint3d(1, 1, 0), ZoGePoint3d(3, 1, 0));
    expectPoint(twin.evalPoint(0), 3, 1, 0);
    expectPoint(twin.evalPoint(kPi), 1, 1, 0);

    // Collinear along the z axis: the plane normal comes from a perpendicular of the line.
    ZoGeImpEllipArc3d up(ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 1), ZoGePoint3d(0, 0, 2));
    expectPoint(up.center(), 0, 0, 1);
    expectPoint(up.evalPoint(0), 0, 0, 2);
    EXPECT_NEAR(up.minorAxis().length(), 1.0, 1e-15);

    // Coincident points stacked along z: the chord lies along the fallback normal, yet the
    // flat arc keeps a unit minor axis and so a plane, and a line crossing the chord in that
    // plane meets it as it meets the flat arc along x.
    ZoGeImpEllipArc3d stacked(ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 1));
    expectPoint(stacked.evalPoint(0), 0, 0, 1);
    expectPoint(stacked.evalPoint(kPi), 0, 0, 0);
    EXPECT_NEAR(stacked.minorAxis().length(), 1.0, 1e-15);
    EXPECT_NEAR(stacked.minorAxis().dotProduct(stacked.majorAxis()), 0.0, 1e-15);
    EXPECT_NEAR(stacked.normal().length(), 1.0, 1e-15);
    const ZoGeVector3d across = stacked.minorAxis();
    const ZoGeImpLinearEnt3d crossing(ZoGePoint3d(0, 0, 0.25) - across, ZoGePoint3d(0, 0, 0.25) + across, 0, 0);
    int count = 0;
    int tangent = 0;
    ZoGePoint3d q1, q2;
    EXPECT_EQ(stacked.intersectWithLine(crossing, count, q1, q2, tangent, ZoGeContext::gTol), 1);
    ASSERT_EQ(count, 1);
    expectPoint(q1, 0, 0, 0.25, 1e-14);

    // Three equal points: a point, no NaN anywhere.
    ZoGeImpEllipArc3d dot(ZoGePoint3d(5, 5, 5), ZoGePoint3d(5, 5, 5), ZoGePoint3d(5, 5, 5));
    EXPECT_EQ(dot.majorRadius(), 0.0);
    expectPoint(dot.evalPoint(1.0), 5, 5, 5);
    EXPECT_TRUE(dot.isDegenerate(id, ZoGeContext::gTol));
    EXPECT_EQ(id, ZoGe::kPosition3d);
    ZoGeImpEllipArc3d moved(dot);
    moved.transformBy(ZoGeMatrix3d::scaling(2.0, ZoGePoint3d::kOrigin));
    expectPoint(moved.evalPoint(1.0), 10, 10, 10);
    EXPECT_TRUE(finite(moved.majorAxis()) && finite(moved.minorAxis()));
}

// ---------------------------------------------------------------------------------------
// Predicates

TEST(ArcImp, EqualityComparesShapeForEllipsesAndOnlyTheNormalForCircles)
{
    const TiltedEllipse e;
    ZoGeImpEllipArc3d a = e.arc(0, kTwoPi);
    ZoGeImpEllipArc3d twice(a);
    twice.reverseParam();
    twice.reverseParam();
    EXPECT_TRUE(a.isEqualTo(twice, ZoGeContext::gTol));

    // The same ellipse turned by half a turn: axes and angles shifted by π.
    ZoGeImpEllipArc3d turned(e.c, -e.u, -e.v, e.R, e.r, kPi, 3 * kPi);
    EXPECT_TRUE(a.isEqualTo(turned, ZoGeContext::gTol));

    ZoGeImpEllipArc3d other(e.c, e.u, e.v, e.R, e.r * 2, 0, kTwoPi);
    EXPECT_FALSE(a.isEqualTo(other, ZoGeContext::gTol));
    ZoGeImpEllipArc3d shifted(ZoGePoint3d(1, -2, 0.6), e.u, e.v, e.R, e.r, 0, kTwoPi);
    EXPECT_FALSE(a.isEqualTo(shifted, ZoGeContext::gTol));

    // A full circle and a full ellipse with the same centre and start point: the circle
    // compares normals only, the ellipse its axes.
    ZoGeImpEllipArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2, 2);
    ZoGeImpEllipArc3d ellipse(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2, 1);
    EXPECT_TRUE(circle.isEqualTo(ellipse, ZoGeContext::gTol));
    EXPECT_FALSE(ellipse.isEqualTo(circle, ZoGeContext::gTol));

    // Different codes are never equal, whatever the geometry.
    ZoGeCircArc3d wrapped;
    EXPECT_FALSE(ZoGeImpEllipArc3d().isEqualTo(*ZoGeImpEntity3d::impEntity3d(wrapped), ZoGeContext::gTol));
}

TEST(ArcImp, CircularityUnderTheTolerance)
{
    ZoGeImpEllipArc3d a(ZoGePoint3d(1e6, 0, 0), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1, 1 + 1e-11);
    EXPECT_TRUE(a.isCircular(ZoGeContext::gTol));
    a.setRadii(1, 1 + 1e-9);
    EXPECT_FALSE(a.isCircular(ZoGeContext::gTol));
    // A relative tolerance scales with the coordinates.
    EXPECT_TRUE(a.isCircular(ZoGeTolA()));
}

TEST(ArcImp, DegeneracyToPointsAndSegments)
{
    ZoGe::EntityId id = ZoGe::kEntity3d;
    ZoGeImpEllipArc3d round(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1, 1);
    EXPECT_FALSE(round.isDegenerate(id, ZoGeContext::gTol));
    EXPECT_EQ(id, ZoGe::kEntity3d);

    ZoGeImpEllipArc3d point(ZoGePoint3d(1, 2, 3), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 0, 0);
    ZoGeImpEntity3d* ent = nullptr;
    ASSERT_TRUE(point.isDegenerate(ent, ZoGeContext::gTol));
    ASSERT_NE(ent, nullptr);
    EXPECT_EQ(ent->entityType(), ZoGe::kPosition3d);
    expectPoint(static_cast<ZoGeImpPosition3d*>(ent)->point(), 1, 2, 3, 0);
    delete ent;

    // A tiny sweep with coinciding ends is a point too.
    ZoGeImpEllipArc3d sliver(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1, 1, 0, 1e-12);
    EXPECT_TRUE(sliver.isDegenerate(id, ZoGeContext::gTol));
    EXPECT_EQ(id, ZoGe::kPosition3d);

    // r = 0 over [0, π/2]: the angle 0 is on the arc (extent R), π is not (extent 0).
    struct Case {
        double lower, upper, major, minor, lo, hi;
        int alongMajor;
    } cases[] = {
        {0, kPi / 2, 2, 0, 0, 2, 1},
        {0, kTwoPi, 2, 0, -2, 2, 1},
        {kPi / 4, 3 * kPi / 4, 2, 0, -std::sqrt(2.0), std::sqrt(2.0), 1},
        {0, kPi / 2, 0, 3, 0, 3, 0},
        {kPi, 3 * kPi / 2, 0, 3, -3, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lower);
        ZoGeImpEllipArc3d s(ZoGePoint3d(1, 1, 1), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, k.major,
                            k.minor, k.lower, k.upper);
        ent = nullptr;
        ASSERT_TRUE(s.isDegenerate(ent, ZoGeContext::gTol));
        ASSERT_NE(ent, nullptr);
        EXPECT_EQ(ent->entityType(), ZoGe::kLineSeg3d);
        const ZoGeImpLinearEnt3d* seg = static_cast<ZoGeImpLinearEnt3d*>(ent);
        const ZoGeVector3d axis = k.alongMajor ? ZoGeVector3d::kXAxis : ZoGeVector3d::kYAxis;
        expectPoint(seg->startPoint(), ZoGePoint3d(1, 1, 1) + axis * k.lo, 1e-14);
        expectPoint(seg->endPoint(), ZoGePoint3d(1, 1, 1) + axis * k.hi, 1e-14);
        delete ent;
    }

    // The arc of a 2D wrapper answers the 2D codes.
    ZoGeCircArc2d flat(ZoGePoint2d(0, 0), ZoGePoint2d(1, 0), ZoGePoint2d(2, 0));
    const ZoGeImpEllipArc3d& f = *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(flat));
    EXPECT_TRUE(f.isDegenerate(id, ZoGeContext::gTol));
    EXPECT_EQ(id, ZoGe::kLineSeg2d);
    ASSERT_TRUE(f.isDegenerate(ent, ZoGeContext::gTol));
    EXPECT_EQ(ent->entityType(), -ZoGe::kLineSeg2d);
    delete ent;
    ZoGeCircArc2d dot(ZoGePoint2d(3, 4), 0.0);
    const ZoGeImpEllipArc3d& d = *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(dot));
    ASSERT_TRUE(d.isDegenerate(ent, ZoGeContext::gTol));
    EXPECT_EQ(ent->entityType(), -ZoGe::kPosition2d);
    delete ent;
}

TEST(ArcImp, ClosedPeriodicAndOnAParameter)
{
    const ZoGePoint3d o = ZoGePoint3d::kOrigin;
    const ZoGeTol& tol = ZoGeContext::gTol;
    ZoGeImpEllipArc3d full(o, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1, 1);
    ZoGeImpEllipArc3d part(o, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1, 1, 0, 3 * kPi / 2);
    ZoGeImpEllipArc3d exact(o, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1e-12, 1e-12, 0,
                            4.71238898038469);
    EXPECT_TRUE(full.isClosed(tol));
    EXPECT_FALSE(part.isClosed(tol));
    // Three quarters of a turn never close, even when the ends coincide.
    EXPECT_FALSE(exact.isClosed(tol));

    double period = 0;
    EXPECT_TRUE(part.isPeriodic(period, 1));
    EXPECT_EQ(period, kTwoPi);
    EXPECT_FALSE(part.isPeriodic(period, 0));
    EXPECT_TRUE(full.isPeriodic(period, 0));

    ZoGeImpEllipArc3d quarter(o, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1, 1, 0, kPi / 2);
    struct Case {
        double t;
        int on;
    } cases[] = {{kPi / 4, 1}, {kPi / 4 + kTwoPi, 1}, {kPi / 4 - 3 * kTwoPi, 1}, {kPi, 0},
                 {-1e-12, 1}, {kPi / 2 + 1e-12, 1}, {-1e-3, 0}, {kTwoPi, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.t);
        EXPECT_EQ(quarter.isOn(k.t, tol), k.on);
    }
}

// Shifting by whole turns must end for any input: far angles are crossed in one step, and
// values beyond the resolution of a turn or not finite are left at the bound or as they are.
TEST(ArcImp, FarOrNonFiniteAnglesDoNotHang)
{
    const TiltedEllipse e;
    ZoGeImpEllipArc3d a = e.arc(0, 1);
    a.setAngles(1e6, 0.5, 0);
    EXPECT_GE(a.upperParam(), a.lowerParam());
    EXPECT_LT(a.upperParam() - a.lowerParam(), kTwoPi);
    EXPECT_NEAR(std::remainder(a.upperParam() - 0.5, kTwoPi), 0.0, 1e-6);
    a.setAngles(1e300, -1e300, 0);
    EXPECT_GE(a.upperParam(), a.lowerParam());
    a.setInterval(ZoGeImpInterval(1e18, 0.0, 1e-12), 0);
    EXPECT_GE(a.upperParam(), a.lowerParam());
    a.reverseParam();
    EXPECT_TRUE(std::isfinite(a.angleOffset()));
    EXPECT_LE(std::fabs(a.angleOffset()), kPi);

    // A far parameter is on the arc when its remainder is, as its point is.
    ZoGeImpEllipArc3d b = e.arc(1.5, 4.5);
    for (double t : {1e20, -1e20, 3e5, 3e7, 1e300}) {
        SCOPED_TRACE(t);
        double r = std::fmod(t, kTwoPi);
        if (r < 0)
            r += kTwoPi;
        EXPECT_EQ(b.isOn(t, ZoGeContext::gTol), r >= 1.5 && r <= 4.5 ? 1 : 0);
        expectPoint(b.evalPoint(t), e.at(r), 1e-13);
    }
    EXPECT_EQ(b.isOn(2.0 + 1e4 * kTwoPi, ZoGeContext::gTol), 1);
    EXPECT_EQ(b.isOn(std::nan(""), ZoGeContext::gTol), 0);
    const double inf = std::numeric_limits<double>::infinity();
    b.setAngles(-inf, inf, 0);
    b.setAngles(0.0, -inf, 0);
    ZoGeImpEllipArc3d c(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1, 1, inf, 0);
    EXPECT_EQ(c.lowerParam(), inf);
    ZoGeImpCurve3d* p1 = nullptr;
    ZoGeImpCurve3d* p2 = nullptr;
    e.arc(0, 6).getSplitCurves(1e300, p1, p2);
    ASSERT_NE(p1, nullptr);
    expectPoint(static_cast<ZoGeImpEllipArc3d*>(p1)->endPoint(), e.arc(0, 6).evalPoint(1e300), 1e-13);
    delete p1;
    delete p2;
}

TEST(ArcImp, IntervalsAndTheirSetters)
{
    const TiltedEllipse e;
    ZoGeImpEllipArc3d a = e.arc(0.5, 2.0);
    ZoGeImpInterval range(0.25);
    a.getInterval(range, 0, 0);
    EXPECT_EQ(range.lowerBound(), 0.5);
    EXPECT_EQ(range.upperBound(), 2.0);
    EXPECT_TRUE(range.isBounded());
    EXPECT_EQ(range.tolerance(), 0.25);
    a.getInterval(range, 1, 0);
    EXPECT_EQ(range.lowerBound(), 2.0 - kTwoPi);
    EXPECT_EQ(range.upperBound(), 2.0);
    a.getInterval(range, 0, 1);
    EXPECT_EQ(range.lowerBound(), 0.5);
    EXPECT_EQ(range.upperBound(), 0.5 + kTwoPi);
    ZoGePoint3d s, t;
    a.getInterval(range, s, t);
    expectPoint(s, e.at(0.5));
    expectPoint(t, e.at(2.0));
    EXPECT_EQ(range.upperBound(), 2.0);

    // Saving and setting back the interval of a reversed arc changes nothing.
    a.reverseParam();
    const double w = a.angleOffset();
    ASSERT_NE(w, 0.0);
    ZoGeImpInterval saved;
    a.getInterval(saved, 0, 0);
    a.setInterval(ZoGeImpInterval(0.1, 0.2, 1e-12), 0);
    a.setInterval(saved, 1);
    EXPECT_EQ(a.lowerParam(), 0.5);
    EXPECT_EQ(a.upperParam(), 2.0);
    EXPECT_EQ(a.angleOffset(), w);

    // The end is raised by whole turns; the full turn keeps the offset.
    a.setInterval(ZoGeImpInterval(1.0, 0.5, 1e-12), 1);
    EXPECT_EQ(a.lowerParam(), 1.0);
    EXPECT_EQ(a.upperParam(), 0.5 + kTwoPi);
    a.setInterval();
    EXPECT_EQ(a.lowerParam(), 0.0);
    EXPECT_EQ(a.upperParam(), kTwoPi);
    EXPECT_EQ(a.angleOffset(), w);
}

TEST(ArcImp, SplitInsideGivesTwoPiecesAndAtTheEndsNone)
{
    const TiltedEllipse e;
    const ZoGeImpEllipArc3d a = e.arc(0.0, kPi);
    ZoGeImpCurve3d* p1 = nullptr;
    ZoGeImpCurve3d* p2 = nullptr;
    for (double t : {0.0, kPi, kPi + 1.0, std::nan("")}) {
        a.getSplitCurves(t, p1, p2);
        EXPECT_EQ(p1, nullptr);
        EXPECT_EQ(p2, nullptr);
    }
    // One turn away is the same point of the arc.
    a.getSplitCurves(1.0 + kTwoPi, p1, p2);
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    const ZoGeImpEllipArc3d& lo = *static_cast<ZoGeImpEllipArc3d*>(p1);
    const ZoGeImpEllipArc3d& hi = *static_cast<ZoGeImpEllipArc3d*>(p2);
    EXPECT_EQ(lo.lowerParam(), 0.0);
    EXPECT_NEAR(lo.upperParam(), 1.0, 1e-15);
    EXPECT_NEAR(hi.lowerParam(), 1.0, 1e-15);
    EXPECT_EQ(hi.upperParam(), kPi);
    EXPECT_EQ(lo.type(1), a.type(1));
    expectPoint(lo.endPoint(), e.at(1.0), 1e-14);
    delete p1;
    delete p2;
}

// When the allocation entry answers null, nothing half built is handed out or left behind.
TEST(ArcImp, ExhaustedMemoryGivesNullResults)
{
    const TiltedEllipse e;
    const ZoGeImpEllipArc3d a = e.arc(0.0, kPi);
    for (long ok = 0; ok < 2; ++ok) {
        SCOPED_TRACE(ok);
        ZoGeImpCurve3d* first = reinterpret_cast<ZoGeImpCurve3d*>(1);
        ZoGeImpCurve3d* second = reinterpret_cast<ZoGeImpCurve3d*>(1);
        {
            zogetest::ScopedAllocFailure fail(ok);
            a.getSplitCurves(1.0, first, second);
        }
        EXPECT_EQ(first, nullptr); // one piece alone is no split
        EXPECT_EQ(second, nullptr);
    }
    const ZoGeImpEllipArc3d flat(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 0, 0));
    ZoGeImpEntity3d* seg = reinterpret_cast<ZoGeImpEntity3d*>(1);
    {
        zogetest::ScopedAllocFailure fail(0);
        EXPECT_EQ(flat.isDegenerate(seg, ZoGeContext::gTol), 1);
        ZoGeCircArc3d none(ZoGePoint3d(1, 1, 1), ZoGeVector3d::kZAxis, 2.0);
        EXPECT_EQ(ZoGeImpEntity3d::impEntity3d(none), nullptr); // released cleanly all the same
        ZoGeCircArc2d bulge(ZoGePoint2d(0, 0), ZoGePoint2d(2, 0), 1.0, 0);
        EXPECT_EQ(ZoGeImpEntity3d::impEntity3d(bulge), nullptr);
    }
    EXPECT_EQ(seg, nullptr);
}

TEST(ArcImp, PlaneCopyAndCompanion)
{
    const TiltedEllipse e;
    const ZoGeImpEllipArc3d a = e.arc(0.0, 1.0);
    ZoGeImpPlanarEnt plane;
    EXPECT_TRUE(a.isPlanar(plane, ZoGeContext::gTol));
    EXPECT_TRUE(plane.normal().normal().isEqualTo(a.normal()));
    EXPECT_NEAR(plane.signedDistanceTo(e.c), 0.0, 1e-14);
    EXPECT_NEAR(plane.signedDistanceTo(e.at(0.4)), 0.0, 1e-14);
    EXPECT_EQ(plane.type(1), ZoGe::kPlane);
    ZoGeImpLinearEnt3d line;
    EXPECT_FALSE(a.isLinear(line, ZoGeContext::gTol));

    ZoGeImpObject* c = a.copy();
    ASSERT_NE(c, nullptr);
    const ZoGeImpEllipArc3d& b = *static_cast<ZoGeImpEllipArc3d*>(c);
    EXPECT_TRUE(a.isEqualTo(b, ZoGeContext::gTol));
    EXPECT_EQ(b.lowerParam(), 0.0);
    EXPECT_EQ(b.upperParam(), 1.0);
    delete c;
    {
        zogetest::ScopedAllocFailure fail(0);
        EXPECT_EQ(a.copy(), nullptr);
    }
    // Intersection over sub-intervals finds nothing and leaves the record empty.
    ZoGeCurveIntData rec;
    rec.addIntPoint(e.c, 0.0, 1.0, ZoGe::kXUnclassified, ZoGe::kXUnclassified, 1e-10);
    EXPECT_EQ(a.intersectWith(ZoGeImpInterval(0, 1, 1e-12), ZoGeImpInterval(0, 1, 1e-12),
                              ZoGeVector3d::kZAxis, rec, ZoGeContext::gTol), 0);
    EXPECT_EQ(rec.numIntPoints(), 0);
    // Without the companion library there is no external entity, asked twice.
    EXPECT_EQ(a.getExternalEntity(), nullptr);
    EXPECT_EQ(a.getExternalEntity(), nullptr);
}

} // namespace
