/*
 * Checks the bounding blocks that a linear entity builds over a parameter range, either as an
 * axis-aligned box or as a parallelepiped along the entity. The tests take the entity's own range,
 * or a narrower one, ask for the block and compare its corners or edge vectors with values worked
 * out by hand. The block is swollen by 1e-8 on each side, and an open end is cut off at parameter
 * 1e12.
 */
#include <gtest/gtest.h>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::expectVec;

ZoGeImpInterval wholeRange(const ZoGeImpLinearEnt3d& line)
{
    ZoGeImpInterval range;
    line.getInterval(range, 0, 0);
    return range;
}

TEST(LinearEntBlock, SegmentBoxIsItsCornersSwollen)
{
    // The start has the larger x and y, so the box has to sort the ends per axis.
    const ZoGeImpLinearEnt3d seg(ZoGePoint3d(4, 6, 3), ZoGePoint3d(1, 2, 3), 1, 1);
    const ZoGeImpBoundBlock3d box = seg.boundBlock(3, wholeRange(seg), 0);
    EXPECT_EQ(box.isBox(), 1);
    ZoGePoint3d lo, hi;
    box.getMinMaxPoints(lo, hi);
    expectPoint(lo, 1 - 1e-8, 2 - 1e-8, 3 - 1e-8, 1e-15);
    expectPoint(hi, 4 + 1e-8, 6 + 1e-8, 3 + 1e-8, 1e-15);
}

TEST(LinearEntBlock, SegmentParallelepipedRunsAlongIt)
{
    // Direction (3, 4, 0) / 5; the swell adds the perpendiculars (-0.8, 0.6, 0) and z.
    const ZoGeImpLinearEnt3d seg(ZoGePoint3d(1, 2, 3), ZoGePoint3d(4, 6, 3), 1, 1);
    const ZoGeImpBoundBlock3d b = seg.boundBlock(3, wholeRange(seg), 1);
    EXPECT_EQ(b.isBox(), 0);
    ZoGePoint3d base;
    ZoGeVector3d e1, e2, e3;
    b.get(base, e1, e2, e3);
    const double s = 1e-8;
    // The base moves back by s along the direction, the perpendicular and z, so each edge grows by
    // 2 * s.
    expectPoint(base, 1 - s * (0.6 - 0.8), 2 - s * (0.8 + 0.6), 3 - s, 1e-15);
    expectVec(e1, (5 + 2 * s) * 0.6, (5 + 2 * s) * 0.8, 0, 1e-15);
    expectVec(e2, 2 * s * -0.8, 2 * s * 0.6, 0, 1e-22);
    expectVec(e3, 0, 0, 2 * s, 1e-22);
    for (double t : {0.0, 0.5, 1.0})
        EXPECT_EQ(b.contains(ZoGePoint3d(1 + 3 * t, 2 + 4 * t, 3), 1e-10), 1) << t;

    // A sub-range covers only its own stretch.
    const ZoGeImpBoundBlock3d part = seg.boundBlock(3, ZoGeImpInterval(0.5, 1.0, 1e-12), 0);
    ZoGePoint3d lo, hi;
    part.getMinMaxPoints(lo, hi);
    expectPoint(lo, 2.5 - s, 4 - s, 3 - s, 1e-15);
    expectPoint(hi, 4 + s, 6 + s, 3 + s, 1e-15);
}

TEST(LinearEntBlock, OpenEndsStandAtTenToTheTwelve)
{
    // A direction of length 2 puts parameter 1e12 at x = 2e12. Doubles there are more than 1e-4
    // apart, so the 1e-8 swell leaves x unchanged.
    const ZoGeImpLinearEnt3d line(ZoGePoint3d(0, 1, 0), ZoGeVector3d(2, 0, 0), 0, 0);
    ZoGePoint3d lo, hi;
    line.boundBlock(3, wholeRange(line), 0).getMinMaxPoints(lo, hi);
    expectPoint(lo, -2e12, 1 - 1e-8, -1e-8, 1e-15);
    expectPoint(hi, 2e12, 1 + 1e-8, 1e-8, 1e-15);

    // A ray: the far end at 1e12; at that size the swell is below the rounding of the closed
    // end, which the box still holds.
    const ZoGeImpLinearEnt3d ray(ZoGePoint3d(0, 0, 0), ZoGeVector3d(0, -1, 0), 1, 0);
    const ZoGeImpBoundBlock3d b = ray.boundBlock(3, wholeRange(ray), 0);
    b.getMinMaxPoints(lo, hi);
    EXPECT_EQ(lo.y, -1e12);
    EXPECT_GE(hi.y, 0.0);
    EXPECT_EQ(b.contains(ZoGePoint3d(0, 0, 0), 0.0), 1);
}

} // namespace
