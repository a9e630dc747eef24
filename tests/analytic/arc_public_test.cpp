/*
 * Checks the four public arc classes, circles and ellipses in 2D and 3D, through their
 * constructors, setters and queries. Each wrapper holds an elliptical arc implementation object,
 * and impOf() reaches it when a test needs state the wrapper does not show, such as the entity
 * code, the angle offset or a circle's minor radius. Many tests change one object step by step, so
 * later expectations depend on the calls before them. Expected points are small hand-worked cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kPi = 3.141592653589793;
// Written out because end angles are compared with it by EXPECT_EQ, so it has to be the very
// double that the classes store for a full turn.
const double kTwoPi = 6.283185307179586;

// Read-only view of the implementation object. The cast is unchecked and the reference must not
// outlive the wrapper.
template <class W>
const ZoGeImpEllipArc3d& impOf(const W& w)
{
    return *static_cast<ZoGeImpEllipArc3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

TEST(ArcPublic, EachClassStoresItsCodeAndOwnsItsObject)
{
    // Created ahead of the inner block, so that the final count of 0 is read after the destructors
    // have run.
    zogetest::AllocProbe probe;
    {
        ZoGeCircArc3d c3;
        ZoGeEllipArc3d e3;
        ZoGeCircArc2d c2;
        ZoGeEllipArc2d e2;
        EXPECT_EQ(c3.type(), ZoGe::kCircArc3d);
        EXPECT_EQ(e3.type(), ZoGe::kEllipArc3d);
        EXPECT_EQ(c2.type(), ZoGe::kCircArc2d);
        EXPECT_EQ(e2.type(), ZoGe::kEllipArc2d);
        // The 2D classes carry negative codes, -10 and -16, against 11 and 17 in 3D, although
        // impOf() reads them through the same implementation class.
        EXPECT_EQ(impOf(c3).entityType(), 11);
        EXPECT_EQ(impOf(e3).entityType(), 17);
        EXPECT_EQ(impOf(c2).entityType(), -10);
        EXPECT_EQ(impOf(e2).entityType(), -16);
        EXPECT_TRUE(c2.isKindOf(ZoGe::kCurve2d));
        // One live allocation for each of the four wrappers. This must be read before the copies
        // below add their own.
        EXPECT_EQ(probe.live(), 4);
        // Copies and assignment keep the class's code.
        ZoGeCircArc2d copy(c2);
        EXPECT_EQ(impOf(copy).entityType(), -10);
        ZoGeEllipArc3d other(ZoGePoint3d(1, 0, 0), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 3, 1);
        // Assignment replaces the geometry as well: the major radius goes from 3 to the default 1.
        other = e3;
        EXPECT_EQ(impOf(other).entityType(), 17);
        EXPECT_EQ(other.majorRadius(), 1.0);
        // Full circles start and end at the same point.
        expectPoint(c3.startPoint(), 1, 0, 0, 0);
        // The start is checked exactly (tolerance 0), but the end is not: the sine of the double
        // nearest to 2 pi is not exactly zero.
        expectPoint(c3.endPoint(), 1, 0, 0);
    }
    EXPECT_EQ(probe.live(), 0);
}

TEST(ArcPublic, CircleFromCentreNormalAndReferenceVector)
{
    ZoGeCircArc3d full(ZoGePoint3d(1, 2, 3), ZoGeVector3d(0, 0, 5), 2);
    // The normal was given with length 5 and comes back as a unit vector, without affecting the
    // radius.
    expectPoint(full.center(), 1, 2, 3, 0);
    EXPECT_EQ(full.radius(), 2.0);
    expectVec(full.normal(), 0, 0, 1);
    EXPECT_EQ(full.startAng(), 0.0);
    EXPECT_EQ(full.endAng(), kTwoPi);

    ZoGeCircArc3d ccw(ZoGePoint3d(1, 1, 1), ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 2, 0, kPi / 2);
    expectPoint(ccw.startPoint(), 3, 1, 1);
    expectPoint(ccw.endPoint(), 1, 3, 1);
    expectVec(ccw.refVec(), 1, 0, 0);
    ZoGeCircArc3d cw(ZoGePoint3d(1, 1, 1), -ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 2, 0, kPi / 2);
    // The second axis is normal x reference vector. With -z and x that is -y, so the quarter turn
    // ends at (1, 1 - 2, 1), the mirror image of the arc above.
    expectPoint(cw.endPoint(), 1, -1, 1);
    expectVec(cw.normal(), 0, 0, -1);

    // The set form does the same; setAxes turns the reference vector.
    full.set(ZoGePoint3d(0, 0, 0), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1, 0, kPi);
    expectPoint(full.endPoint(), 0, -1, 0);
    expectVec(full.normal(), 1, 0, 0);
    full.setAxes(ZoGeVector3d::kZAxis, ZoGeVector3d::kYAxis);
    // Radius 1 and the range 0 to pi survive setAxes. The arc now starts on the new reference
    // vector y and ends opposite to it.
    expectPoint(full.startPoint(), 0, 1, 0);
    expectPoint(full.endPoint(), 0, -1, 0);
    expectVec(full.normal(), 0, 0, 1);

    ZoGePlane plane;
    ccw.getPlane(plane);
    // The arc lies in z = 1, so the first point has distance 0 and the second, at z = 3, has
    // distance 2. The absolute value leaves the side of the plane open.
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(5, -7, 1)), 0.0, 1e-14);
    EXPECT_NEAR(std::fabs(plane.signedDistanceTo(ZoGePoint3d(5, -7, 3))), 2.0, 1e-14);
}

TEST(ArcPublic, TwoDimensionalArcsTurnClockwiseAboutMinusZ)
{
    ZoGeCircArc2d cw(ZoGePoint2d(0, 0), 1, 0, kPi / 2, ZoGeVector2d(1, 0), 1);
    EXPECT_EQ(cw.isClockWise(), 1);
    // The clockwise flag is kept as a normal of -z. Angles still grow from 0 to pi / 2, but the
    // end lies at (0, -1) instead of (0, 1).
    expectVec(impOf(cw).normal(), 0, 0, -1);
    expectPoint(cw.startPoint(), 1, 0);
    expectPoint(cw.endPoint(), 0, -1);
    ZoGeCircArc2d ccw(ZoGePoint2d(0, 0), 1, 0, kPi / 2, ZoGeVector2d(1, 0), 0);
    EXPECT_EQ(ccw.isClockWise(), 0);
    expectPoint(ccw.endPoint(), 0, 1);

    // A new reference vector keeps the sense.
    cw.setRefVec(ZoGeVector2d(0, 1));
    EXPECT_EQ(cw.isClockWise(), 1);
    // The start follows the new reference vector and the end lies a clockwise quarter turn on, at
    // (1, 0).
    expectPoint(cw.startPoint(), 0, 1);
    expectPoint(cw.endPoint(), 1, 0);

    ZoGeCircArc2d full(ZoGePoint2d(2, 3), 4);
    expectPoint(full.center(), 2, 3, 0);
    EXPECT_EQ(full.radius(), 4.0);
    EXPECT_EQ(full.endAng(), kTwoPi);
    EXPECT_EQ(full.refVec().x, 1.0);
    EXPECT_EQ(full.refVec().y, 0.0);

    // An ellipse has no clockwise flag in its constructor: the sense comes from the side of the
    // major axis on which the minor axis lies. Here that is -y, hence clockwise.
    ZoGeEllipArc2d e(ZoGePoint2d(0, 0), ZoGeVector2d(1, 0), ZoGeVector2d(0, -1), 2, 1);
    EXPECT_EQ(e.isClockWise(), 1);
    ZoGeEllipArc2d f(ZoGePoint2d(0, 0), ZoGeVector2d(0, 2), ZoGeVector2d(-3, 0), 2, 1, 0, kPi / 2);
    // The axes (0, 2) and (-3, 0) turn counterclockwise. Their lengths don't matter, since the end
    // points below use the radii 2 and 1.
    EXPECT_EQ(f.isClockWise(), 0);
    expectPoint(f.startPoint(), 0, 2);
    expectPoint(f.endPoint(), -1, 0);

    // Evaluation through the 2D curve base drops z.
    ZoArray<ZoGeVector2d> d;
    // Order 1 asks for one derivative, so d ends with a single vector, the tangent (-sin, cos) at
    // 45 degrees.
    const ZoGePoint2d p = ccw.evalPoint(kPi / 4, 1, d);
    expectPoint(p, std::sqrt(0.5), std::sqrt(0.5));
    ASSERT_EQ(d.logicalLength(), 1);
    EXPECT_NEAR(d[0].x, -std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(d[0].y, std::sqrt(0.5), 1e-15);
}

TEST(ArcPublic, ThreePointFormsReportCoincidentAndCollinearPoints)
{
    // If several pairs coincide, the pair 1-2 is reported, as the first row shows. Points 1e-11
    // apart count as equal, so the comparison uses a tolerance. Collinear points are refused in
    // either order along the line.
    struct Case {
        ZoGePoint2d p1, p2, p3;
        ZoGe::ErrorCondition err;
    } cases[] = {
        {{0, 0}, {0, 0}, {0, 0}, ZoGe::kErrPoints12Equal},
        {{1, 0}, {0, 1}, {1, 0}, ZoGe::kErrPoints13Equal},
        {{0, 0}, {1, 0}, {1, 0}, ZoGe::kErrPoints23Equal},
        {{0, 0}, {1, 1}, {2, 2}, ZoGe::kErrPointsCollinear},
        {{0, 0}, {1, 1}, {1, 1 + 1e-11}, ZoGe::kErrPoints23Equal},
        {{0, 0}, {2, 2}, {1, 1}, ZoGe::kErrPointsCollinear},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.err));
        // Given values unlike any default, so that the checks after set() show that a refused call
        // leaves centre, radius and angles untouched.
        ZoGeCircArc2d a(ZoGePoint2d(5, 5), 2, 0.5, 1.5, ZoGeVector2d(1, 0), 0);
        ZoGe::ErrorCondition err = ZoGe::kErrNone;
        a.set(k.p1, k.p2, k.p3, err);
        EXPECT_EQ(err, k.err);
        expectPoint(a.center(), 5, 5, 0);
        EXPECT_EQ(a.radius(), 2.0);
        EXPECT_EQ(a.startAng(), 0.5);
        EXPECT_EQ(a.endAng(), 1.5);

        ZoGeCircArc3d b(ZoGePoint3d(5, 5, 5), ZoGeVector3d::kZAxis, 2);
        // Cleared again, otherwise the code left by the 2D call would satisfy the check for the 3D
        // one.
        err = ZoGe::kErrNone;
        b.set(ZoGePoint3d(k.p1.x, k.p1.y, 1), ZoGePoint3d(k.p2.x, k.p2.y, 1),
              ZoGePoint3d(k.p3.x, k.p3.y, 1), err);
        EXPECT_EQ(err, k.err);
        expectPoint(b.center(), 5, 5, 5, 0);
        EXPECT_EQ(b.radius(), 2.0);
    }

    // Success: from (0,0) over (1,1) to (2,0) is the clockwise half circle about (1,0).
    ZoGeCircArc2d a;
    // Begins with an error code, because a successful set() has to write kErrNone itself.
    ZoGe::ErrorCondition err = ZoGe::kErrPointsCollinear;
    a.set(ZoGePoint2d(0, 0), ZoGePoint2d(1, 1), ZoGePoint2d(2, 0), err);
    EXPECT_EQ(err, ZoGe::kErrNone);
    expectPoint(a.center(), 1, 0);
    EXPECT_NEAR(a.radius(), 1.0, 1e-15);
    EXPECT_EQ(a.isClockWise(), 1);
    expectPoint(a.startPoint(), 0, 0);
    expectPoint(a.endPoint(), 2, 0, 1e-14);
    EXPECT_EQ(impOf(a).entityType(), -10);

    // The plain form builds the flat arc of collinear points instead of failing.
    ZoGeCircArc3d flat(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 0, 0));
    // The flat arc has half the outer distance as its major radius, here 1, and no minor radius.
    // It runs from the third point back to the first, the reverse of the order in which the points
    // were given.
    EXPECT_EQ(impOf(flat).minorRadius(), 0.0);
    EXPECT_EQ(flat.radius(), 1.0);
    expectPoint(flat.startPoint(), 2, 0, 0);
    expectPoint(flat.endPoint(), 0, 0, 0);
    ZoGeCircArc2d flat2(ZoGePoint2d(0, 0), ZoGePoint2d(1, 0), ZoGePoint2d(2, 0));
    flat2.set(ZoGePoint2d(0, 0), ZoGePoint2d(0, 1), ZoGePoint2d(0, 3));
    // The middle point (0, 1) is not halfway, and the ends are still the outer two points.
    expectPoint(flat2.startPoint(), 0, 3);
    expectPoint(flat2.endPoint(), 0, 0);
}

TEST(ArcPublic, BulgeArcsFromTwoPoints)
{
    // With isHeight 0 the value is the bulge, otherwise the height of the arc over its chord. For
    // height 0.5 and half chord 1 the radius is (1 + 0.25) / (2 * 0.5) = 1.25, and the centre lies
    // 1.25 - 0.5 = 0.75 above the chord. A negative value mirrors the arc and makes it clockwise.
    struct Case {
        double value;
        int isHeight;
        double cx, cy, radius, midX, midY;
        int clockwise;
    } cases[] = {
        {1.0, 0, 1, 0, 1, 1, -1, 0},
        {-1.0, 0, 1, 0, 1, 1, 1, 1},
        {0.5, 1, 1, 0.75, 1.25, 1, -0.5, 0},
        {-0.5, 1, 1, -0.75, 1.25, 1, 0.5, 1},
        // Bulge tan(θ/4) = √2 - 1 for a quarter turn: centre (1, 1), radius √2.
        {std::sqrt(2.0) - 1, 0, 1, 1, std::sqrt(2.0), 1, 1 - std::sqrt(2.0), 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        ZoGeCircArc2d a(ZoGePoint2d(0, 0), ZoGePoint2d(2, 0), k.value, k.isHeight);
        EXPECT_EQ(impOf(a).entityType(), -10);
        expectPoint(a.center(), k.cx, k.cy, 1e-14);
        EXPECT_NEAR(a.radius(), k.radius, 1e-14);
        EXPECT_EQ(a.isClockWise(), k.clockwise);
        expectPoint(a.startPoint(), 0, 0, 1e-14);
        expectPoint(a.endPoint(), 2, 0, 1e-14);
        const ZoGeImpEllipArc3d& i = impOf(a);
        // The midpoint tells the arc from its complement, which has the same ends, centre and
        // radius.
        expectPoint(i.evalPoint((i.lowerParam() + i.upperParam()) / 2), k.midX, k.midY, 0, 1e-14);
    }
    // A zero bulge: the flat arc along the chord, degenerate to a 2D segment.
    ZoGeCircArc2d flat(ZoGePoint2d(0, 0), ZoGePoint2d(2, 0), 0.0, 0);
    EXPECT_EQ(impOf(flat).minorRadius(), 0.0);
    // Starts as a different id, so the check below shows that isDegenerate() has written its
    // answer.
    ZoGe::EntityId id = ZoGe::kEntity2d;
    EXPECT_TRUE(flat.isDegenerate(id, ZoGeContext::gTol));
    EXPECT_EQ(id, ZoGe::kLineSeg2d);
    // Coincident end points: a point, no NaN.
    ZoGeCircArc2d dot(ZoGePoint2d(1, 1), ZoGePoint2d(1, 1), 1.0, 0);
    expectPoint(dot.startPoint(), 1, 1);
    // The chord length is 0 here, and a division by it would show up as a centre or radius that is
    // not finite.
    EXPECT_TRUE(std::isfinite(dot.center().x) && std::isfinite(dot.radius()));
}

TEST(ArcPublic, ComplementKeepsTheEndsAndReversesTheSense)
{
    ZoGeCircArc2d a(ZoGePoint2d(1, 1), 2, 0, kPi / 2, ZoGeVector2d(1, 0), 0);
    a.setToComplement();
    // The start moves from 0 to 2 pi and the range becomes 3 pi / 2 long, taken clockwise. The
    // end, at -7 pi / 2, is the same direction as pi / 2, so both end points stay where they were.
    EXPECT_EQ(a.startAng(), kTwoPi);
    EXPECT_EQ(a.endAng(), 7 * kPi / 2);
    EXPECT_EQ(a.isClockWise(), 1);
    expectPoint(a.startPoint(), 3, 1);
    expectPoint(a.endPoint(), 1, 3, 1e-14);
    // The middle of the complement is on the far side of the circle.
    const ZoGeImpEllipArc3d& i = impOf(a);
    expectPoint(i.evalPoint((i.lowerParam() + i.upperParam()) / 2), 1 - std::sqrt(2.0),
                1 - std::sqrt(2.0), 0, 1e-14);
    // A second complement brings back the sense and the end point, though the test does not ask
    // for the original angles.
    a.setToComplement();
    EXPECT_EQ(a.isClockWise(), 0);
    expectPoint(a.endPoint(), 1, 3, 1e-14);

    ZoGeCircArc2d full(ZoGePoint2d(0, 0), 1);
    full.setToComplement();
    // Nothing remains beside a full circle, so its complement is an empty range, with both angles
    // at 2 pi.
    EXPECT_EQ(full.startAng(), kTwoPi);
    EXPECT_EQ(full.endAng(), kTwoPi);
}

TEST(ArcPublic, SettersOfCircles)
{
    ZoGeCircArc2d a(ZoGePoint2d(0, 0), 1, 0, kPi / 2, ZoGeVector2d(1, 0), 0);
    // A negative radius is stored as its absolute value and both axes are flipped. The start moves
    // to (-2, 0), but the sense stays, as two flips cancel out.
    a.setRadius(-2);
    EXPECT_EQ(a.radius(), 2.0);
    expectPoint(a.startPoint(), -2, 0);
    EXPECT_EQ(a.isClockWise(), 0);
    a.setCenter(ZoGePoint2d(1, 1));
    expectPoint(a.startPoint(), -1, 1);
    a.setAngles(3 * kPi / 2, kPi / 2);
    EXPECT_EQ(a.startAng(), 3 * kPi / 2);
    // An end below the start is raised by a full turn: pi / 2 becomes 5 pi / 2, which keeps the
    // range ascending.
    EXPECT_EQ(a.endAng(), 5 * kPi / 2);

    ZoGeCircArc3d c(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1);
    // The setters return the object itself, so the calls can be chained and act in turn on c.
    c.setRadius(3).setCenter(ZoGePoint3d(0, 0, 1)).setAngles(0, kPi);
    expectPoint(c.endPoint(), -3, 0, 1);
    // A circle has one public radius but two inside. Both must change together or the curve would
    // become an ellipse.
    EXPECT_EQ(impOf(c).minorRadius(), 3.0);
}

TEST(ArcPublic, EllipsesFromCirclesAndTheirSetters)
{
    ZoGeCircArc3d c(ZoGePoint3d(1, 0, 0), ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 2, 0.5, 2.0);
    // Reversing the parameter leaves an angle offset between parameter and angle. Without it the
    // two ways of converting below could not be told apart.
    c.reverseParam();
    const double w = impOf(c).angleOffset();
    ASSERT_NE(w, 0.0);

    // The copy keeps the parametrisation, the set form makes parameters into angles.
    ZoGeEllipArc3d copied(c);
    EXPECT_EQ(copied.type(), ZoGe::kEllipArc3d);
    EXPECT_EQ(impOf(copied).angleOffset(), w);
    ZoGeEllipArc3d reset;
    reset.set(c);
    EXPECT_EQ(impOf(reset).angleOffset(), 0.0);
    EXPECT_EQ(impOf(reset).entityType(), 17);
    for (double t : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(t);
        const ZoGePoint3d p = c.evalPoint(t);
        expectPoint(copied.evalPoint(t), p.x, p.y, p.z, 1e-15);
        // With the offset gone, the point that c has at t is found at t + w. The start angle is
        // the same for both, since startAng() already includes the offset.
        expectPoint(reset.evalPoint(t + w), p.x, p.y, p.z, 1e-14);
    }
    EXPECT_NEAR(reset.startAng(), c.startAng(), 1e-15);
    EXPECT_TRUE(reset.isCircular());

    ZoGeCircArc2d c2(ZoGePoint2d(0, 0), 1, 0, 1, ZoGeVector2d(0, 1), 1);
    ZoGeEllipArc2d e2(c2);
    EXPECT_EQ(impOf(e2).entityType(), -16);
    EXPECT_EQ(e2.isClockWise(), 1);
    ZoGeEllipArc2d s2;
    s2.set(c2);
    expectPoint(s2.endPoint(), c2.endPoint().x, c2.endPoint().y);

    // A full ellipse from its axes.
    const ZoGeEllipArc3d full(ZoGePoint3d(1, 2, 3), ZoGeVector3d(0, 2, 0), ZoGeVector3d(0, 0, 3), 4, 1);
    EXPECT_EQ(full.startAng(), 0.0);
    EXPECT_EQ(full.endAng(), kTwoPi);
    // The start is 4 along y from the centre: (1, 2 + 4, 3). The given axis lengths 2 and 3 are
    // dropped in favour of the radii.
    expectPoint(full.startPoint(), 1, 6, 3);
    expectPoint(full.endPoint(), 1, 6, 3, 1e-14);
    expectPoint(full.evalPoint(kPi / 2), 1, 2, 4);
    expectVec(full.normal(), 1, 0, 0);
    EXPECT_TRUE(full.isClosed(ZoGeContext::gTol));

    // Setters: a negative radius flips its axis.
    ZoGeEllipArc3d e(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2, 1, 0, kPi);
    e.setMajorRadius(-3);
    EXPECT_EQ(e.majorRadius(), 3.0);
    // Only the major axis flips here, unlike setRadius() on a circle, which turns both axes.
    expectVec(e.majorAxis(), -1, 0, 0);
    EXPECT_EQ(e.minorRadius(), 1.0);
    e.setMinorRadius(0.5);
    EXPECT_EQ(e.minorRadius(), 0.5);
    EXPECT_FALSE(e.isCircular());
    e.setAxes(ZoGeVector3d(0, 2, 0), ZoGeVector3d(0, 0, 4));
    expectVec(e.normal(), 1, 0, 0);
    // setAxes keeps the radii, so the start lies at 3 along the new major axis y.
    expectPoint(e.startPoint(), 0, 3, 0);
    e.setAngles(3 * kPi / 2, kPi / 2);
    EXPECT_EQ(e.endAng(), 5 * kPi / 2);
    e.setCenter(ZoGePoint3d(1, 1, 1));
    expectPoint(e.center(), 1, 1, 1, 0);
    ZoGePlane plane;
    e.getPlane(plane);
    // The plane passes through the centre (1, 1, 1) with its normal along x, so the point at x = 3
    // is 2 away.
    EXPECT_NEAR(std::fabs(plane.signedDistanceTo(ZoGePoint3d(3, 1, 1))), 2.0, 1e-14);

    ZoGeEllipArc2d f(ZoGePoint2d(1, 1), ZoGeVector2d(1, 0), ZoGeVector2d(0, 1), 3, 2, 0, kPi / 2);
    f.setAxes(ZoGeVector2d(0, 1), ZoGeVector2d(1, 0));
    // Swapping the axes reverses the sense. The end at pi / 2 then lies 2 along the new minor axis
    // x, from (1, 1) to (3, 1).
    EXPECT_EQ(f.isClockWise(), 1);
    expectPoint(f.endPoint(), 3, 1);
    f.setMajorRadius(1).setMinorRadius(1).setCenter(ZoGePoint2d(0, 0)).setAngles(0, kPi);
    EXPECT_TRUE(f.isCircular());
    expectPoint(f.endPoint(), 0, -1);
    EXPECT_EQ(f.majorAxis().y, 1.0);
    EXPECT_EQ(f.minorAxis().x, 1.0);
}

// Inside means inside the whole circle or ellipse, whatever part the arc covers.
TEST(ArcPublic, InsideTheFullCurveOfEachClass)
{
    const ZoGeTol& tol = ZoGeContext::gTol;
    const ZoGeCircArc3d c3(ZoGePoint3d(1, 1, 1), ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 2, 0, kPi / 2);
    const ZoGeEllipArc3d e3(ZoGePoint3d(0, 0, 0), ZoGeVector3d::kXAxis, ZoGeVector3d::kZAxis, 2, 1);
    const ZoGeCircArc2d c2(ZoGePoint2d(0, 0), 1, 0, kPi / 2, ZoGeVector2d(1, 0), 1);
    const ZoGeEllipArc2d e2(ZoGePoint2d(1, 0), ZoGeVector2d(0, 1), ZoGeVector2d(1, 0), 2, 1);
    // Points on the curve count as outside, and in 3D so do points off the plane. For example (0,
    // 0, 1) is sqrt(2) from the centre (1, 1, 1), less than the radius 2, so it is inside although
    // the arc covers just the opposite quarter.
    struct Case3 {
        const char* name;
        int isEllipse;
        ZoGePoint3d p;
        int inside;
    } cases3[] = {
        {"circle centre", 0, {1, 1, 1}, 1},
        {"circle, opposite quarter", 0, {0, 0, 1}, 1},
        {"circle, on it", 0, {3, 1, 1}, 0},
        {"circle, outside", 0, {3.5, 1, 1}, 0},
        {"circle, off its plane", 0, {1.5, 1, 2}, 0},
        {"ellipse along x", 1, {1.9, 0, 0}, 1},
        {"ellipse beyond its minor radius", 1, {0, 0, 1.1}, 0},
        {"ellipse off its plane", 1, {0.5, 0.1, 0}, 0},
    };
    for (const Case3& k : cases3) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.isEllipse ? e3.isInside(k.p, tol) : c3.isInside(k.p, tol), k.inside);
    }
    // The ellipse has its major axis along y about (1, 0): (1, 1.9) is within the radius 2, while
    // (2.1, 0) is 1.1 away along x, beyond the minor radius 1.
    struct Case2 {
        const char* name;
        int isEllipse;
        ZoGePoint2d p;
        int inside;
    } cases2[] = {
        {"clockwise circle, outside the arc's quarter", 0, {-0.5, 0.5}, 1},
        {"clockwise circle, on it", 0, {0, 1}, 0},
        {"clockwise circle, outside", 0, {1, 1}, 0},
        {"ellipse along its major axis (y)", 1, {1, 1.9}, 1},
        {"ellipse beyond its minor radius (x)", 1, {2.1, 0}, 0},
    };
    for (const Case2& k : cases2) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.isEllipse ? e2.isInside(k.p, tol) : c2.isInside(k.p, tol), k.inside);
    }
}

TEST(ArcPublic, WrappersTransformThroughTheImplementation)
{
    ZoGeCircArc2d a(ZoGePoint2d(1, 0), 1, 0, kPi / 2, ZoGeVector2d(1, 0), 0);
    ZoGeMatrix2d mirror;
    // Negates x. The start (2, 0) goes to (-2, 0) and the end (1, 1) to (-1, 1), and the mirroring
    // turns the counterclockwise arc into a clockwise one.
    mirror(0, 0) = -1.0;
    a.transformBy(mirror);
    EXPECT_EQ(a.isClockWise(), 1);
    expectPoint(a.startPoint(), -2, 0);
    expectPoint(a.endPoint(), -1, 1);

    ZoGeEllipArc3d e(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 1, 1);
    ZoGeMatrix3d stretch;
    stretch(1, 1) = 3.0;
    e.transformBy(stretch);
    // The stretch by 3 along y lands on the minor radius, which is now longer than the major
    // radius of 1: the transform does not swap the axes to put the longer one first.
    EXPECT_NEAR(e.minorRadius(), 3.0, 1e-15);
    EXPECT_FALSE(e.isCircular());
    EXPECT_NEAR(e.minorAxis().dotProduct(e.majorAxis()), 0.0, 1e-15);
}

} // namespace
