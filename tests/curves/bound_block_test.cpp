/*
 * Exercises bounding blocks in 2D and 3D, both as boxes along the axes (isBox 1) and as
 * parallelepipeds held by a base point and edges (isBox 0). A test builds a block, changes it by
 * swelling, extending, transforming or fitting it to points, and then reads the base and edges
 * back or probes contains just inside and just outside the expected boundary. Expected values are
 * compared with tolerance 0 where nothing should round. The last two tests make allocations and
 * the perpendicular-vector hook fail, inside a limited scope, and look at what is left behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::expectVec;
using zogetest::points3;

// Stands for an edge that has no extent: one zero edge leaves a parallelogram, two leave a
// segment.
const ZoGeVector3d kZero(0.0, 0.0, 0.0);

// Compares just the extreme coordinates. A box and a parallelepiped can share these, so a test
// that cares about the form has to check isBox as well. Passing eps as 0.0 demands exact equality.
void expectCorners(const ZoGeImpBoundBlock3d& b, const ZoGePoint3d& lo, const ZoGePoint3d& hi, double eps = 1e-12)
{
    ZoGePoint3d min, max;
    b.getMinMaxPoints(min, max);
    expectPoint(min, lo.x, lo.y, lo.z, eps);
    expectPoint(max, hi.x, hi.y, hi.z, eps);
}

TEST(BoundBlock, BoxFromTwoPoints)
{
    // The corners come in mixed order and are sorted per coordinate: x from 1 and 0 gives 0..1, y
    // stays 2..5, z from 3 and 1 gives 1..3. Hence the base (0, 2, 1) and edge lengths 1, 3 and 2.
    ZoGeImpBoundBlock3d b(ZoGePoint3d(1, 2, 3), ZoGePoint3d(0, 5, 1));
    EXPECT_EQ(b.isBox(), 1);
    EXPECT_EQ(b.type(0), ZoGe::kBoundBlock3d);
    EXPECT_EQ(b.entityType(), 62);
    ZoGePoint3d base;
    ZoGeVector3d e1, e2, e3;
    b.get(base, e1, e2, e3);
    expectPoint(base, 0, 2, 1, 0.0);
    expectVec(e1, 1, 0, 0, 0.0);
    expectVec(e2, 0, 3, 0, 0.0);
    expectVec(e3, 0, 0, 2, 0.0);
    expectCorners(b, ZoGePoint3d(0, 2, 1), ZoGePoint3d(1, 5, 3), 0.0);
}

TEST(BoundBlock, DefaultIsThePointAtTheOrigin)
{
    const ZoGeBoundBlock3d b;
    EXPECT_EQ(b.isBox(), 0);
    EXPECT_EQ(b.type(), ZoGe::kBoundBlock3d);
    // A parallelepiped without edges contains its own point (and nothing farther).
    EXPECT_EQ(b.contains(ZoGePoint3d::kOrigin), 1);
    EXPECT_EQ(b.contains(ZoGePoint3d(0, 0, 1e-11)), 1);
    // A miss of 1e-11 counts as inside and one of 1e-6 does not, which brackets the tolerance
    // contains uses when none is passed.
    EXPECT_EQ(b.contains(ZoGePoint3d(0, 0, 1e-6)), 0);
    const ZoGeBoundBlock2d b2;
    EXPECT_EQ(b2.type(), ZoGe::kBoundBlock2d);
    EXPECT_EQ(b2.contains(ZoGePoint2d(0, 0)), 1);
}

TEST(BoundBlock, SwellOf2dBox)
{
    ZoGeBoundBlock2d b(ZoGePoint2d(0, 0), ZoGePoint2d(1, 2));
    // Each side moves out by 1, so an edge grows by twice the swell: 1 + 2 = 3 in x and 2 + 2 = 4
    // in y, with the base at (-1, -1).
    b.swell(1.0);
    ZoGePoint2d base;
    ZoGeVector2d e1, e2;
    b.get(base, e1, e2);
    EXPECT_EQ(base.x, -1.0);
    EXPECT_EQ(base.y, -1.0);
    EXPECT_EQ(e1.x, 3.0);
    EXPECT_EQ(e1.y, 0.0);
    EXPECT_EQ(e2.x, 0.0);
    EXPECT_EQ(e2.y, 4.0);
    EXPECT_EQ(b.contains(ZoGePoint2d(-1, -1)), 1);
    EXPECT_EQ(b.contains(ZoGePoint2d(-1.000001, 0)), 0);
    // The swell gave the block an extent in z; the 2D tests never read it.
    ZoGeBoundBlock2d flat(ZoGePoint2d(0, 0), ZoGeVector2d(1, 1), ZoGeVector2d(-1, 1));
    flat.swell(0.5);
    // The top corner (0, 2) moves out by 0.5 sqrt(2) along the diagonal.
    EXPECT_EQ(flat.contains(ZoGePoint2d(0, 1)), 1);
    // 0.5 sqrt(2) is about 0.7071, which puts the corner at y = 2.7071; the probes at 2.7 and 2.72
    // lie on either side of it. A corner moved by just 0.5 would fail the first one.
    EXPECT_EQ(flat.contains(ZoGePoint2d(0, 2.7)), 1);
    EXPECT_EQ(flat.contains(ZoGePoint2d(0, 2.72)), 0);
}

TEST(BoundBlock, SwellOfDegenerateBoxes)
{
    const double d = 0.25;
    // Two equal corners give a box with no edge to take a direction from, yet the swell must still
    // open it along x, y and z, to a cube of side 2d centred on the point.
    ZoGeImpBoundBlock3d point(ZoGePoint3d(1, 2, 3), ZoGePoint3d(1, 2, 3));
    point.swell(d);
    ZoGePoint3d base;
    ZoGeVector3d e1, e2, e3;
    point.get(base, e1, e2, e3);
    expectPoint(base, 1 - d, 2 - d, 3 - d);
    expectVec(e1, 2 * d, 0, 0);
    expectVec(e2, 0, 2 * d, 0);
    expectVec(e3, 0, 0, 2 * d);

    // Only z has an extent: the directions made up for x and y land on their own axes.
    const double L = 5.0;
    ZoGeImpBoundBlock3d stick(ZoGePoint3d(1, 1, 0), ZoGePoint3d(1, 1, L));
    stick.swell(1e-8);
    stick.get(base, e1, e2, e3);
    // The tolerance of 1e-20 is far finer than the error of about 1e-16 left by subtracting 1 -
    // 1e-8 from 1 + 1e-8. The thin edges therefore have to come from the swell distance itself,
    // not from the difference of the moved corners.
    expectVec(e1, 2e-8, 0, 0, 1e-20);
    expectVec(e2, 0, 2e-8, 0, 1e-20);
    expectVec(e3, 0, 0, L + 2e-8, 1e-15);
    // The block is now 2e-8 wide and 5 long; points along its axis must still count as inside with
    // a tolerance much smaller than that width.
    for (double z : {0.0, 1.0, 2.5, L})
        EXPECT_EQ(stick.contains(ZoGePoint3d(1, 1, z), 1e-10), 1) << z;

    // A parallelepiped along one slanted edge grows across it too.
    ZoGeImpBoundBlock3d seg(ZoGePoint3d(0, 0, 0), ZoGeVector3d(3, 4, 0), kZero, kZero);
    seg.swell(0.5);
    // (1.5, 2, 0) is the middle of the edge, whose length is 5, so z alone is the distance across
    // it: 0.49 is within the swell of 0.5 and 0.51 is beyond it.
    EXPECT_EQ(seg.contains(ZoGePoint3d(1.5, 2.0, 0.49), 1e-10), 1);
    EXPECT_EQ(seg.contains(ZoGePoint3d(-0.29, -0.39, 0), 1e-10), 1); // 0.49 behind the start
    EXPECT_EQ(seg.contains(ZoGePoint3d(1.5, 2.0, 0.51), 1e-10), 0);
}

TEST(BoundBlock, ExtendKeepsABox)
{
    ZoGeBoundBlock3d b;
    b.set(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 1, 1));
    // The point lies past the box in x and below it in y, but within its z range. So x grows to
    // 0..2, y to -1..1, and z stays 0..1.
    b.extend(ZoGePoint3d(2, -1, 0.5));
    EXPECT_EQ(b.isBox(), 1);
    ZoGePoint3d base;
    ZoGeVector3d e1, e2, e3;
    b.get(base, e1, e2, e3);
    expectPoint(base, 0, -1, 0, 0.0);
    expectVec(e1, 2, 0, 0, 0.0);
    expectVec(e2, 0, 2, 0, 0.0);
    expectVec(e3, 0, 0, 1, 0.0);

    // A segment's block grows into a parallelogram holding the new point.
    ZoGeBoundBlock3d seg(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), kZero, kZero);
    seg.extend(ZoGePoint3d(0.5, 2, 0));
    EXPECT_EQ(seg.contains(ZoGePoint3d(0.5, 2, 0)), 1);
    EXPECT_EQ(seg.contains(ZoGePoint3d(1, 0, 0)), 1);
    // The new point lies in z = 0, so the extended block must stay flat: a probe 0.1 above it is
    // outside.
    EXPECT_EQ(seg.contains(ZoGePoint3d(0.5, 1, 0.1)), 0);
}

TEST(BoundBlock, ExtendAtLargeCoordinatesHoldsThePoint)
{
    // The unit cube turned 30 degrees about z and scaled by 1e6.
    ZoGeImpBoundBlock3d b(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 1, 1));
    ZoGeMatrix3d m = ZoGeMatrix3d::rotation(M_PI / 6, ZoGeVector3d::kZAxis, ZoGePoint3d::kOrigin);
    m.preMultBy(ZoGeMatrix3d::scaling(1e6, ZoGePoint3d::kOrigin));
    // Both the turn and the scaling fix the origin, so it stays a corner of the block and must
    // still be inside after the extension.
    b.transformBy(m);
    const ZoGePoint3d p(2.5e6, 0.3e6, 0.7e6);
    b.extend(p);
    // Near 2.5e6 neighbouring doubles are about 4.7e-10 apart, so the tolerance of 1e-6 leaves
    // room for rounding in the edges while still showing a real miss.
    EXPECT_EQ(b.contains(p, 1e-6), 1);
    EXPECT_EQ(b.contains(ZoGePoint3d::kOrigin, 1e-6), 1);
}

TEST(BoundBlock, Transform)
{
    const ZoGeImpBoundBlock3d box(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 2, 3));

    ZoGeImpBoundBlock3d scaled(box);
    // Scaling by 2 about (1, 1, 1) maps p to 2p - (1, 1, 1): the corner (0, 0, 0) goes to (-1, -1,
    // -1) and (1, 2, 3) to (1, 3, 5). The block remains a box.
    scaled.transformBy(ZoGeMatrix3d::scaling(2.0, ZoGePoint3d(1, 1, 1)));
    EXPECT_EQ(scaled.isBox(), 1);
    expectCorners(scaled, ZoGePoint3d(-1, -1, -1), ZoGePoint3d(1, 3, 5));

    ZoGeImpBoundBlock3d turned(box);
    // A quarter turn leaves the edges parallel to the axes, but the box form is given up all the
    // same. The edges keep their order: the x edge becomes (0, 1, 0) and the y edge of length 2
    // becomes (-2, 0, 0).
    turned.transformBy(ZoGeMatrix3d::rotation(M_PI / 2, ZoGeVector3d::kZAxis, ZoGePoint3d::kOrigin));
    EXPECT_EQ(turned.isBox(), 0);
    ZoGePoint3d base;
    ZoGeVector3d e1, e2, e3;
    turned.get(base, e1, e2, e3);
    expectPoint(base, 0, 0, 0);
    expectVec(e1, 0, 1, 0, 1e-15);
    expectVec(e2, -2, 0, 0, 1e-15);
    expectVec(e3, 0, 0, 3, 1e-15);

    // Not an affine map: the block stays as it was.
    ZoGeMatrix3d projective;
    // An entry as small as 1e-9 in the last row is enough for the map to be refused, so
    // near-affine matrices are not rounded to affine ones.
    projective(3, 1) = 1e-9;
    ZoGeImpBoundBlock3d kept(box);
    kept.transformBy(projective);
    EXPECT_EQ(kept.isEqualTo(box, ZoGeContext::gTol), 1);

    // Last row (0, 0, 0, 2): points, and so the edges between them, are halved.
    ZoGeImpBoundBlock3d halved(ZoGePoint3d(2, 2, 2), ZoGeVector3d(2, 0, 0), ZoGeVector3d(0, 2, 0),
                               ZoGeVector3d(0, 0, 2));
    ZoGeMatrix3d w;
    w(3, 3) = 2.0;
    // The base (2, 2, 2) goes to (1, 1, 1) and the far corner (4, 4, 4) to (2, 2, 2). If the edges
    // were not divided by 2 as well, the far corner would come out at (3, 3, 3).
    halved.transformBy(w);
    expectCorners(halved, ZoGePoint3d(1, 1, 1), ZoGePoint3d(2, 2, 2));
}

TEST(BoundBlock, EqualityComparesStoredForms)
{
    const ZoGeImpBoundBlock3d box(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 1, 1));
    ZoGeImpBoundBlock3d para(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0),
                             ZoGeVector3d(0, 0, 1));
    EXPECT_EQ(box.isEqualTo(para, ZoGeContext::gTol), 0);
    // Switches the form in place. The edges already run along the axes, so the geometry is
    // unchanged and the comparison now succeeds.
    para.setToBox(1);
    EXPECT_EQ(box.isEqualTo(para, ZoGeContext::gTol), 1);

    const ZoGeImpBoundBlock3d nearBase(ZoGePoint3d(1e-11, 0, 0), ZoGePoint3d(1 + 1e-11, 1, 1));
    EXPECT_EQ(box.isEqualTo(nearBase, ZoGeContext::gTol), 1);
    // Here one edge is longer by 1e-11 and the blocks differ, while above the whole box was
    // shifted by 1e-11 and still counted as equal. Sizes are held to a tighter tolerance than
    // position.
    const ZoGeImpBoundBlock3d longer(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1 + 1e-11, 1, 1));
    EXPECT_EQ(box.isEqualTo(longer, ZoGeContext::gTol), 0);

    // A 2D block is not equal to a 3D one of the same geometry.
    const ZoGeBoundBlock2d flat(ZoGePoint2d(0, 0), ZoGePoint2d(1, 1));
    // The third edge is zero, so this covers the same unit square as flat; isKindOf still tells
    // the two dimensions apart.
    const ZoGeBoundBlock3d solid(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0), kZero);
    const ZoGeBoundBlock2d same(ZoGePoint2d(0, 0), ZoGePoint2d(1, 1));
    EXPECT_TRUE(flat.isEqualTo(same));
    EXPECT_TRUE(flat.isKindOf(ZoGe::kBoundBlock2d));
    EXPECT_FALSE(solid.isKindOf(ZoGe::kBoundBlock2d));
    EXPECT_TRUE(solid.isKindOf(ZoGe::kBoundBlock3d));
}

TEST(BoundBlock, FitAroundPoints)
{
    struct Case {
        const char* name;
        ZoArray<ZoGePoint3d> points;
        // Number of edges with a length; it decides whether the order of the first two lengths is
        // ignored below.
        int edges;
        double lengths[3];
    };
    // The segment's points are unsorted and two lie in between; its ends (1, 1, 1) and (3, 5, 5)
    // differ by (2, 4, 4), whose length is sqrt(4 + 16 + 16) = 6.
    Case cases[] = {
        {"a segment", points3({{1, 1, 1}, {2, 3, 3}, {3, 5, 5}, {1.5, 2, 2}}), 1, {6.0, 0, 0}},
        {"coincident points", points3({{4, 5, 6}, {4, 5, 6}}), 0, {0, 0, 0}},
        {"a 2 x 1 rectangle", points3({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}), 2, {2.0, 1.0, 0}},
    };
    for (Case& c : cases) {
        const ZoGeImpBoundBlock3d b(c.points, 1e-10);
        EXPECT_EQ(b.isBox(), 0) << c.name;
        ZoGePoint3d base;
        ZoGeVector3d e[3];
        b.get(base, e[0], e[1], e[2]);
        double got[3] = {e[0].length(), e[1].length(), e[2].length()};
        // A fit with a single edge is not reordered, so its non-zero edge has to come first.
        if (got[0] < got[1] && c.edges == 2)
            std::swap(got[0], got[1]); // the eigen order is not a size order
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[k], c.lengths[k], 1e-12) << c.name << " edge " << k;
        for (int i = 0; i < c.points.logicalLength(); ++i)
            EXPECT_EQ(b.contains(c.points[i], 1e-9), 1) << c.name << " point " << i;
    }
    // The segment's edge runs from one extreme point to the other.
    const ZoGeImpBoundBlock3d seg(cases[0].points, 1e-10);
    ZoGePoint3d lo, hi;
    seg.getMinMaxPoints(lo, hi);
    expectPoint(lo, 1, 1, 1);
    expectPoint(hi, 3, 5, 5);
    // Coincident points: the point itself.
    const ZoGeImpBoundBlock3d dot(cases[1].points, 1e-10);
    expectCorners(dot, ZoGePoint3d(4, 5, 6), ZoGePoint3d(4, 5, 6));

    // No points: the block stays as it was.
    ZoGeImpBoundBlock3d kept(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 1, 1));
    kept.set(ZoArray<ZoGePoint3d>(), 1e-10);
    EXPECT_EQ(kept.isBox(), 1);
    expectCorners(kept, ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 1, 1));
}

TEST(BoundBlock, Disjointness)
{
    // The unit cube as a parallelepiped, tested against boxes in both argument orders, so the
    // answer may not depend on which form comes first.
    const ZoGeBoundBlock3d a(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0),
                             ZoGeVector3d(0, 0, 1));
    ZoGeBoundBlock3d touching;
    // Shares the face x = 1 with the cube. Contact counts as meeting, while the gap of 0.1 in the
    // next block does not.
    touching.set(ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 1, 1));
    ZoGeBoundBlock3d apart;
    apart.set(ZoGePoint3d(1.1, 0, 0), ZoGePoint3d(2, 1, 1));
    EXPECT_EQ(a.isDisjoint(touching), 0);
    EXPECT_EQ(touching.isDisjoint(a), 0);
    EXPECT_EQ(a.isDisjoint(apart), 1);
    EXPECT_EQ(apart.isDisjoint(a), 1);

    const ZoGeBoundBlock2d square(ZoGePoint2d(0, 0), ZoGePoint2d(1, 1));
    // Its lowest corner is (1.2, 1.2), above the square's top at y = 1. The overlapping one starts
    // at (0.9, 0.9), inside the square.
    const ZoGeBoundBlock2d diamond(ZoGePoint2d(1.2, 1.2), ZoGeVector2d(1, 1), ZoGeVector2d(-1, 1));
    const ZoGeBoundBlock2d overlapping(ZoGePoint2d(0.9, 0.9), ZoGeVector2d(1, 1), ZoGeVector2d(-1, 1));
    EXPECT_EQ(square.isDisjoint(diamond), 1);
    EXPECT_EQ(square.isDisjoint(overlapping), 0);
}

TEST(BoundBlock, CopyAssignAndWrappers)
{
    ZoGeBoundBlock2d a(ZoGePoint2d(0, 0), ZoGePoint2d(1, 2));
    const ZoGeBoundBlock2d b(ZoGePoint2d(5, 5), ZoGeVector2d(1, 0), ZoGeVector2d(0, 1));
    // Remembers the address of the implementation object, to show that assignment copies into it,
    // form included, instead of replacing it.
    const ZoGeImpEntity3d* own = ZoGeImpEntity3d::impEntity3d(a);
    a = b;
    EXPECT_EQ(ZoGeImpEntity3d::impEntity3d(a), own); // the wrapper keeps its object
    EXPECT_EQ(a.isBox(), 0);
    EXPECT_EQ(a.type(), ZoGe::kBoundBlock2d);
    EXPECT_EQ(own->entityType(), -61);
    ZoGePoint2d lo, hi;
    a.getMinMaxPoints(lo, hi);
    EXPECT_EQ(lo.x, 5.0);
    EXPECT_EQ(hi.y, 6.0);

    const ZoGeBoundBlock2d c(a);
    EXPECT_EQ(c.type(), ZoGe::kBoundBlock2d);
    EXPECT_TRUE(c.isEqualTo(a));
    // The copy belongs to the caller and keeps the 2D type, although it is returned as a plain
    // entity pointer.
    ZoGeEntity2d* d = c.copy();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type(), ZoGe::kBoundBlock2d);
    delete d;

    ZoGeBoundBlock3d e;
    e.setToBox(1);
    EXPECT_EQ(e.isBox(), 1);
    e.set(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0), kZero, kZero);
    EXPECT_EQ(e.isBox(), 0);
}

TEST(BoundBlock, FailedAllocationsGiveNoObject)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeImpBoundBlock3d src(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 1, 1));
        ZoGeImpObject* copy = nullptr;
        // Just the copy runs under the armed fault; the source is built beforehand. A fault must
        // show up as a null result, and without one the copy must equal its source.
        run.armed([&] { copy = src.copy(); });
        if (run.faulted()) {
            EXPECT_EQ(copy, nullptr);
        } else {
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(static_cast<ZoGeImpEntity3d*>(copy)->isEqualTo(src, ZoGeContext::gTol), 1);
        }
        delete copy;
    });
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        ZoGeBoundBlock2d* w = nullptr;
        // Both null and a wrapper are accepted here, because the allocation that fails may be the
        // wrapper's own or a later one inside its constructor.
        run.armed([&] { w = ZOGE_NEW(ZoGeBoundBlock2d)(ZoGePoint2d(0, 0), ZoGePoint2d(1, 1)); });
        if (w != nullptr) {
            // Whatever the wrapper got, its queries answer without crashing.
            w->swell(1.0);
            (void)w->contains(ZoGePoint2d(0, 0));
            (void)w->isBox();
        }
        delete w;
    });
}

TEST(BoundBlock, ThrowingOrthoVectorLeavesTheBlockAsItWas)
{
    // A stick needs a made-up perpendicular for its swell; the hook's exception passes
    // through before the block is touched.
    ZoGeImpBoundBlock3d stick(ZoGePoint3d(0, 0, 0), ZoGeVector3d(0, 0, 1), kZero, kZero);
    {
        zogetest::ScopedThrowingOrthoVector throwing;
        EXPECT_THROW(stick.swell(0.5), zogetest::HookThrew);
    }
    ZoGePoint3d base;
    ZoGeVector3d e1, e2, e3;
    // Read back once the hook's scope has ended. Tolerance 0 shows that neither the base nor the
    // first two edges were changed before the exception left swell.
    stick.get(base, e1, e2, e3);
    expectPoint(base, 0, 0, 0, 0.0);
    expectVec(e1, 0, 0, 1, 0.0);
    expectVec(e2, 0, 0, 0, 0.0);
}

} // namespace
