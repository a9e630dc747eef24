// Point-set utilities and the library-wide settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"
#include "zoge/planar/zoge_util.h"

namespace {

using zogetest::expectPoint;
using zogetest::points2;
using zogetest::points3;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ZoGeUtilSettings, Defaults)
{
    EXPECT_EQ(ZoGeUtil::offsetMethod, 2);
    EXPECT_EQ(ZoGeUtil::exactOffset, 0);
    // The assertion ends the test on a null pointer, so the call through it on the next line is
    // reached only with a function set.
    ASSERT_NE(ZoGeUtil::gBreakFunc, nullptr);
    EXPECT_EQ(ZoGeUtil::gBreakFunc(), 0);
}

TEST(ZoGeUtilMoments, HandWorkedScatterMatrices)
{
    double m2[2][2];
    // The centroid is (1, 0), so the x deviations are -1 and 1 and their squares add up to 2. The
    // sum is not divided by the number of points, otherwise the entry would be 1.
    ZoGeUtil::getMomentsOfInertiaOf(points2({ZoGePoint2d(0, 0), ZoGePoint2d(2, 0)}), m2);
    EXPECT_EQ(m2[0][0], 2.0);
    EXPECT_EQ(m2[1][1], 0.0);
    EXPECT_EQ(m2[0][1], 0.0);
    EXPECT_EQ(m2[1][0], 0.0);

    // Centroid at the origin: xx = 2, yy = 8, zz = 2, yz = 4, no x coupling.
    const ZoArray<ZoGePoint3d> p = points3({ZoGePoint3d(1, 0, 0), ZoGePoint3d(-1, 0, 0),
                                            ZoGePoint3d(0, 2, 1), ZoGePoint3d(0, -2, -1)});
    expectPoint(ZoGeUtil::centroidOf(p), 0, 0, 0, 0.0);
    double m3[3][3];
    ZoGeUtil::getMomentsOfInertiaOf(p, m3);
    // For example yy = 2 * 2 + (-2) * (-2) = 8 and yz = 2 * 1 + (-2) * (-1) = 4. These small
    // integers are exact in floating point, so both functions are held to the same table without a
    // tolerance.
    const double expected[3][3] = {{2, 0, 0}, {0, 8, 4}, {0, 4, 2}};
    const NmMatrix cov = ZoGeUtil::covarianceOf(p);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(m3[a][b], expected[a][b]) << a << b;
            EXPECT_EQ(cov(a, b), expected[a][b]) << a << b;
        }
}

TEST(ZoGeUtilFits, CollinearPointsGiveTheirLineAndAPlaneThroughIt)
{
    const ZoArray<ZoGePoint3d> p =
        points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 0, 0)});
    ZoGeLine3d line;
    EXPECT_EQ(ZoGeUtil::getLineDefinedBy(p, line, 1e-9), 1);
    expectPoint(line.pointOnLine(), 1, 0, 0);
    // The sign of a fitted direction is arbitrary, so only its size along x is checked.
    EXPECT_NEAR(std::fabs(line.direction().x), 1.0, 1e-12);

    ZoGePlane plane;
    EXPECT_EQ(ZoGeUtil::getPlaneDefinedBy(p, plane, 1e-9), 1);
    // Each plane containing the x axis fits these points equally well, so the normal itself is
    // left unchecked. The probes at x = -40 and x = 40 magnify a small tilt of the plane against
    // the axis.
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(1, 0, 0)), 0.0, 1e-12);
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(-40, 0, 0)), 0.0, 1e-12);
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(40, 0, 0)), 0.0, 1e-12);
}

TEST(ZoGeUtilFits, TwoDimensionalBandOfWidthOne)
{
    // About the X direction the points span h from -1/3 to 2/3 around the centroid.
    const ZoArray<ZoGePoint2d> p = points2({ZoGePoint2d(0, 0), ZoGePoint2d(2, 0), ZoGePoint2d(1, 1)});
    ZoGeLine2d line;
    // The band is 1 wide, so a line through its middle is 0.5 from the outermost points, just
    // within the tolerance.
    ASSERT_EQ(ZoGeUtil::getLineDefinedBy(p, line, 0.5), 1);
    // The centroid has y = 1/3. Moving to the middle of the span adds (2/3 - 1/3) / 2 = 1/6, which
    // gives 0.5, so the 2D line does not run through the centroid here.
    EXPECT_NEAR(line.pointOnLine().y, 0.5, 1e-12);
    EXPECT_NEAR(std::fabs(line.direction().x), 1.0, 1e-12);

    ZoGeLine2d untouched(ZoGePoint2d(7, 8), ZoGeVector2d(0, 1));
    // A tolerance of 0.4 is below the half width of 0.5. On this failure the 2D fit leaves its
    // output alone, whereas the 3D fits in the next test store their result.
    EXPECT_EQ(ZoGeUtil::getLineDefinedBy(p, untouched, 0.4), 0);
    EXPECT_EQ(untouched.pointOnLine().x, 7.0);
    EXPECT_EQ(untouched.pointOnLine().y, 8.0);
    EXPECT_EQ(untouched.direction().y, 1.0);
}

TEST(ZoGeUtilFits, FailedPlaneFitStillHoldsTheFittedPlane)
{
    // The square's centre raised by 0.1: centroid (0.5, 0.5, 0.02), scatter diagonal, so
    // the fitted normal is Z.
    const ZoArray<ZoGePoint3d> p =
        points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), ZoGePoint3d(1, 1, 0),
                 ZoGePoint3d(0, 1, 0), ZoGePoint3d(0.5, 0.5, 0.1)});
    // The starting plane x = 9 is 6 away from the first probe below, so a plane left unwritten
    // cannot pass for the fitted one.
    ZoGePlane plane(ZoGePoint3d(9, 9, 9), ZoGeVector3d(1, 0, 0));
    EXPECT_EQ(ZoGeUtil::getPlaneDefinedBy(p, plane, 0.01), 0);
    // The distance 0.02 shows that the plane passes through the centroid. A plane centred between
    // the lowest and highest points would lie at z = 0.05.
    EXPECT_NEAR(std::fabs(plane.signedDistanceTo(ZoGePoint3d(3, -4, 0))), 0.02, 1e-12);
    EXPECT_NEAR(std::fabs(plane.signedDistanceTo(ZoGePoint3d(3, -4, 1.02))), 1.0, 1e-12);
    // The raised centre is 0.1 - 0.02 = 0.08 above the plane and the corners are 0.02 below it, so
    // 0.1 is enough where 0.01 was not.
    EXPECT_EQ(ZoGeUtil::getPlaneDefinedBy(p, plane, 0.1), 1);

    // The 3D line fit also keeps what it fitted: the square's diagonal direction is not
    // unique, but the line runs through the centroid.
    ZoGeLine3d line(ZoGePoint3d(9, 9, 9), ZoGeVector3d(0, 0, 1));
    // Whichever horizontal direction is picked, some corner is at least 0.5 from the line, far
    // beyond the tolerance.
    EXPECT_EQ(ZoGeUtil::getLineDefinedBy(p, line, 0.01), 0);
    EXPECT_NEAR(line.pointOnLine().z, 0.02, 1e-12);
}

TEST(ZoGeUtilFits, HomogeneousPointsAreDividedByTheirWeights)
{
    // Cartesian (1, 1, 0), (1, 0, 0), (1, 0, 1): the plane x = 1.
    const ZoArray<ZoGePoint3d> p =
        points3({ZoGePoint3d(2, 2, 0), ZoGePoint3d(3, 0, 0), ZoGePoint3d(1, 0, 1)});
    ZoArray<double> w;
    w.append(2.0);
    w.append(3.0);
    w.append(1.0);
    ZoGePlane plane;
    ASSERT_EQ(ZoGeUtil::getPlaneDefinedByHomogeneous(p, w, plane, 1e-9), 1);
    // Three points determine a plane even without the division, so the return value alone proves
    // little. The undivided points give a plane that misses (1, 5, 7).
    EXPECT_NEAR(plane.signedDistanceTo(ZoGePoint3d(1, 5, 7)), 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(plane.signedDistanceTo(ZoGePoint3d(0, 0, 0))), 1.0, 1e-12);
}

TEST(ZoGeUtilFits, SinglePointTiesPickTheEigensolversColumn)
{
    // A zero scatter matrix: every fit succeeds, with the column the tie rules pick from
    // the eigensystem of that matrix (the first for the 3D fits, the second in 2D).
    NmMatrix zero3(3, 3);
    NmVector v3(3);
    // The call replaces the matrix with its eigenvectors, stored as columns. Every direction is an
    // eigenvector of a zero matrix, so the expected values are read from the solver, not written
    // out by hand.
    ASSERT_EQ(zero3.eigensystem(v3), 1);
    NmMatrix zero2(2, 2);
    NmVector v2(2);
    ASSERT_EQ(zero2.eigensystem(v2), 1);

    for (int copies = 1; copies <= 3; ++copies) {
        ZoArray<ZoGePoint3d> p;
        ZoArray<ZoGePoint2d> q;
        for (int i = 0; i < copies; ++i) {
            p.append(ZoGePoint3d(1, 2, 3));
            q.append(ZoGePoint2d(1, 2));
        }
        ZoGeLine3d line;
        // Coinciding points have no deviation from their centroid, so even a tolerance of zero is
        // met.
        ASSERT_EQ(ZoGeUtil::getLineDefinedBy(p, line, 0.0), 1);
        expectPoint(line.pointOnLine(), 1, 2, 3);
        zogetest::expectVec(line.direction(), zero3(0, 0), zero3(1, 0), zero3(2, 0));

        ZoGePlane plane;
        ASSERT_EQ(ZoGeUtil::getPlaneDefinedBy(p, plane, 0.0), 1);
        // With all eigenvalues equal, the plane normal comes from the same column as the line
        // direction above.
        zogetest::expectVec(plane.normal(), zero3(0, 0), zero3(1, 0), zero3(2, 0));

        ZoGeLine2d line2;
        ASSERT_EQ(ZoGeUtil::getLineDefinedBy(q, line2, 0.0), 1);
        // Column index 1 is the second eigenvector, unlike the 3D fits, which take column 0.
        EXPECT_NEAR(line2.direction().x, zero2(0, 1), 1e-12);
        EXPECT_NEAR(line2.direction().y, zero2(1, 1), 1e-12);
        EXPECT_NEAR(line2.pointOnLine().x, 1.0, 1e-12);
        EXPECT_NEAR(line2.pointOnLine().y, 2.0, 1e-12);
    }
}

TEST(ZoGeUtilFits, InputWithoutAFiniteFitAnswersZeroAndTouchesNothing)
{
    const ZoArray<ZoGePoint3d> empty;
    const ZoArray<ZoGePoint3d> withNaN =
        points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(kNaN, 1, 0), ZoGePoint3d(2, 0, 0)});
    // An infinite coordinate makes the centroid infinite, and subtracting infinity from infinity
    // gives NaN.
    const ZoArray<ZoGePoint3d> infinite =
        points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(HUGE_VAL, 0, 0)});
    const ZoArray<ZoGePoint3d>* bad[] = {&empty, &withNaN, &infinite};
    for (const ZoArray<ZoGePoint3d>* p : bad) {
        ZoGeLine3d line(ZoGePoint3d(5, 5, 5), ZoGeVector3d(0, 0, 1));
        EXPECT_EQ(ZoGeUtil::getLineDefinedBy(*p, line, 1.0), 0);
        expectPoint(line.pointOnLine(), 5, 5, 5, 0.0);
        zogetest::expectVec(line.direction(), 0, 0, 1, 0.0);
        ZoGePlane plane(ZoGePoint3d(5, 5, 5), ZoGeVector3d(0, 1, 0));
        EXPECT_EQ(ZoGeUtil::getPlaneDefinedBy(*p, plane, 1.0), 0);
        // The probe lies one unit along the original normal, so the exact signed value detects
        // both a moved and a flipped plane.
        EXPECT_EQ(plane.signedDistanceTo(ZoGePoint3d(5, 6, 5)), 1.0);
    }

    const ZoArray<ZoGePoint2d> empty2;
    const ZoArray<ZoGePoint2d> nan2 = points2({ZoGePoint2d(0, 0), ZoGePoint2d(kNaN, 0)});
    for (const ZoArray<ZoGePoint2d>* q : {&empty2, &nan2}) {
        ZoGeLine2d line(ZoGePoint2d(7, 8), ZoGeVector2d(0, 1));
        EXPECT_EQ(ZoGeUtil::getLineDefinedBy(*q, line, 1.0), 0);
        EXPECT_EQ(line.pointOnLine().x, 7.0);
        EXPECT_EQ(line.direction().y, 1.0);
    }

    // A zero weight, or fewer weights than points.
    const ZoArray<ZoGePoint3d> p =
        points3({ZoGePoint3d(2, 2, 0), ZoGePoint3d(3, 0, 0), ZoGePoint3d(1, 0, 1)});
    ZoArray<double> zeroWeight;
    zeroWeight.append(2.0);
    zeroWeight.append(0.0);
    zeroWeight.append(1.0);
    ZoArray<double> shortWeights;
    shortWeights.append(2.0);
    // The first list would divide the second point by zero, and the second has one weight for
    // three points. Both must be refused before the plane is written.
    for (const ZoArray<double>* w : {&zeroWeight, &shortWeights}) {
        ZoGePlane plane(ZoGePoint3d(5, 5, 5), ZoGeVector3d(0, 1, 0));
        EXPECT_EQ(ZoGeUtil::getPlaneDefinedByHomogeneous(p, *w, plane, 1.0), 0);
        EXPECT_EQ(plane.signedDistanceTo(ZoGePoint3d(5, 6, 5)), 1.0);
    }
}

} // namespace
