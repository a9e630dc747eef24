// The spline base's bounding block: the generic block, and for the axis box its common part
// with the box of the control points.
#include <gtest/gtest.h>

#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::points3;

TEST(SplineBoundBlock, BoxStaysInsideTheControlPoints)
{
    // The quadratic Bezier arc (2t, 4t(1 - t), 0): its top is y = 1 at t = 1/2.
    const double knots[] = {0, 0, 0, 1, 1, 1};
    const ZoGeKnotVector kv(6, knots, 1e-9);
    const ZoGeImpNurbCurve3d arc(2, kv, points3({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}), 0);
    const ZoGeImpInterval whole(0.0, 1.0, 1e-12);
    ZoGePoint3d min, max;
    arc.boundBlock(3, whole, 0).getMinMaxPoints(min, max);
    // Cut by the control points' box where the fitted one reaches beyond it.
    expectPoint(min, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(max.x, 2.0);
    EXPECT_EQ(max.z, 0.0);
    EXPECT_GE(max.y, 1.0);
    EXPECT_LT(max.y, 1.1);
    // The oriented block is the generic one, cut by nothing.
    const ZoGeImpBoundBlock3d oriented = arc.boundBlock(3, whole, 1);
    EXPECT_EQ(oriented.isBox(), 0);
    oriented.getMinMaxPoints(min, max);
    EXPECT_LT(min.y, 0.0);
    EXPECT_LT(min.z, 0.0);
}

} // namespace
