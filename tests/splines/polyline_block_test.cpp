#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::points3;

TEST(PolylineBlock, FlagSetAsksForTheBoxOfAllPoints)
{
    // The L from (0, 0, 0) over (3, 0, 0) to (3, 4, 0); the range does not matter.
    const ZoGeImpPolyline3d p(points3({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}), 0);
    for (const ZoGeImpInterval& range : {ZoGeImpInterval(0.0, 7.0, 1e-12), ZoGeImpInterval(0.0, 1.0, 1e-12)}) {
        const ZoGeImpBoundBlock3d box = p.boundBlock(3, range, 1);
        EXPECT_EQ(box.isBox(), 1);
        ZoGePoint3d lo, hi;
        box.getMinMaxPoints(lo, hi);
        expectPoint(lo, -1e-8, -1e-8, -1e-8, 1e-15);
        expectPoint(hi, 3 + 1e-8, 4 + 1e-8, 1e-8, 1e-15);
    }
}

TEST(PolylineBlock, FlagClearAsksForThePrincipalAxesBlock)
{
    // A zigzag along the diagonal of the xy plane, 0.1 to either side of its middle: its
    // principal axes are the diagonal and the perpendicular, so its block is 4 sqrt(2) by 0.2.
    const double h = std::sqrt(0.5);
    const ZoGeImpPolyline3d p(points3({{0, 0, 0}, {2 + 0.1 * h, 2 - 0.1 * h, 0}, {2 - 0.1 * h, 2 + 0.1 * h, 0},
                                       {4, 4, 0}}), 0);
    const ZoGeImpBoundBlock3d b = p.boundBlock(3, ZoGeImpInterval(0.0, 1.0, 1e-12), 0);
    EXPECT_EQ(b.isBox(), 0);
    ZoGePoint3d base;
    ZoGeVector3d e[3];
    b.get(base, e[0], e[1], e[2]);
    double lengths[3] = {e[0].length(), e[1].length(), e[2].length()};
    std::sort(lengths, lengths + 3);
    EXPECT_NEAR(lengths[2], 4 * std::sqrt(2.0) + 2e-8, 1e-9);
    EXPECT_NEAR(lengths[1], 0.2 + 2e-8, 1e-9);
    EXPECT_NEAR(lengths[0], 2e-8, 1e-15);
    for (int i = 0; i < p.numFitPoints(); ++i)
        EXPECT_EQ(b.contains(p.fitPointAt(i), 1e-10), 1) << i;
    EXPECT_EQ(b.contains(ZoGePoint3d(4, 0, 0), 1e-10), 0);
}

} // namespace
