// Finite input whose squares overflow or underflow: lengths, unit vectors and three-point
// circles come out right, while ordinary input keeps its plain results.
#include <gtest/gtest.h>

#include <cmath>

#include "zoge/zoge.h"

namespace {

TEST(Overflow, LengthsAndUnitVectorsOfHugeAndTinyVectors)
{
    struct Case {
        double x, y, z;
        double length; // hand-worked: 3-4-5 and 1-1-sqrt(2) triangles, scaled
    } cases[] = {
        {3e300, 4e300, 0, 5e300},
        {1e300, 1e300, 0, std::sqrt(2.0) * 1e300},
        {3e-200, 4e-200, 0, 5e-200},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ZoGeVector3d v(c.x, c.y, c.z);
        EXPECT_NEAR(v.length() / (c.length == 0 ? 1 : c.length), c.length == 0 ? 0 : 1, 1e-15)
            << c.x;
        const ZoGeVector2d w(c.x, c.y);
        EXPECT_NEAR(w.length() / (c.length == 0 ? 1 : c.length), c.length == 0 ? 0 : 1, 1e-15);
    }
    ZoGeVector3d huge(1e300, 1e300, 0);
    ZoGe::ErrorCondition err = ZoGe::kErrZeroThis;
    huge.normalize(ZoGeContext::gTol, err);
    EXPECT_EQ(err, ZoGe::kErrNone);
    EXPECT_NEAR(huge.x, std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(huge.y, std::sqrt(0.5), 1e-15);
    // Ordinary vectors keep the plain root of the plain sum, to the bit.
    const ZoGeVector3d plain(0.1, 0.2, 0.3);
    EXPECT_EQ(plain.length(), std::sqrt(0.1 * 0.1 + 0.2 * 0.2 + 0.3 * 0.3));
}

// The right triangle (0, 0), (2s, 0), (0, 2s) has its circumcentre at (s, s), radius s*sqrt(2).
TEST(Overflow, ThreePointCircleThroughFarPoints)
{
    const double s = 1e300;
    ZoGeCircArc3d arc;
    ZoGe::ErrorCondition err = ZoGe::kErrPointsCollinear;
    arc.set(ZoGePoint3d(0, 0, 0), ZoGePoint3d(2 * s, 0, 0), ZoGePoint3d(0, 2 * s, 0), err);
    EXPECT_EQ(err, ZoGe::kErrNone);
    EXPECT_NEAR(arc.center().x / s, 1.0, 1e-12);
    EXPECT_NEAR(arc.center().y / s, 1.0, 1e-12);
    EXPECT_NEAR(arc.radius() / s, std::sqrt(2.0), 1e-12);

    ZoGeCircArc2d arc2;
    ZoGe::ErrorCondition err2 = ZoGe::kErrPointsCollinear;
    arc2.set(ZoGePoint2d(s, s), ZoGePoint2d(3 * s, s), ZoGePoint2d(s, 3 * s), err2);
    EXPECT_EQ(err2, ZoGe::kErrNone);
    EXPECT_NEAR(arc2.center().x / s, 2.0, 1e-12);
    EXPECT_NEAR(arc2.radius() / s, std::sqrt(2.0), 1e-12);
}

} // namespace
