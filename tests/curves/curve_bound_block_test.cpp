// Bounding blocks of the generic curve: the oriented block and the box derived from it, the
// cache per range on the curve and how it follows the curve, degenerate curves, the public
// members in 2D and 3D.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "tests/support/test_curve.h"
#include "zoge/curves/internal/imp_linked_bound_block.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::TestCurve;

struct CurveDeleter {
    void operator()(ZoGeImpObject* p) const { delete p; }
};
typedef std::unique_ptr<TestCurve, CurveDeleter> Curve;

const double kSwell = 1e-8;

int blockLinks(const ZoGeImpCurve3d& c)
{
    int n = 0;
    for (ZoGeLink* l = c.firstLink(kLinkBoundBlock); l != nullptr; l = c.nextLink(l, kLinkBoundBlock))
        ++n;
    return n;
}

void expectCorners(const ZoGeImpBoundBlock3d& b, const ZoGePoint3d& lo, const ZoGePoint3d& hi, double eps)
{
    ZoGePoint3d min, max;
    b.getMinMaxPoints(min, max);
    expectPoint(min, lo.x, lo.y, lo.z, eps);
    expectPoint(max, hi.x, hi.y, hi.z, eps);
}

const ZoGeImpInterval kUnit(0.0, 1.0, 1e-12);

TEST(CurveBoundBlock, BoxOfAStraightCurveAndTheCache)
{
    Curve line(TestCurve::parabola(0.0, 0.0, 1.0)); // (t, 0, 0)
    // The fit widens the samples' extent by 1% at each end; the answer grows by 1e-8.
    const ZoGeImpBoundBlock3d box = line->boundBlock(3, kUnit, 0);
    EXPECT_EQ(box.isBox(), 1);
    expectCorners(box, ZoGePoint3d(-0.01 - kSwell, -kSwell, -kSwell), ZoGePoint3d(1.01 + kSwell, kSwell, kSwell),
                  1e-15);
    EXPECT_EQ(blockLinks(*line), 1);
    // A second request, of either kind, copies the cached block.
    const int fitted = line->evaluations;
    const ZoGeImpBoundBlock3d oriented = line->boundBlock(3, kUnit, 1);
    EXPECT_EQ(line->evaluations, fitted);
    EXPECT_EQ(oriented.isBox(), 0);
    ZoGePoint3d base;
    ZoGeVector3d e1, e2, e3;
    oriented.get(base, e1, e2, e3);
    EXPECT_NEAR(std::fabs(e1.x), 1.02 + 2 * kSwell, 1e-14);
    EXPECT_EQ(blockLinks(*line), 1);
    // Another range, another cache object.
    line->boundBlock(3, ZoGeImpInterval(0.0, 0.5, 1e-12), 1);
    EXPECT_EQ(blockLinks(*line), 2);
    // A modification drops them; the next request fits again.
    line->notifyModified();
    EXPECT_EQ(blockLinks(*line), 0);
    const int before = line->evaluations;
    line->boundBlock(3, kUnit, 0);
    EXPECT_GT(line->evaluations, before);
}

TEST(CurveBoundBlock, CachedBlockFollowsATransformation)
{
    Curve helix(TestCurve::helix(1.0, 0.5, 0.0, 4.0));
    const ZoGeImpInterval range(0.0, 4.0, 1e-12);
    const ZoGeImpBoundBlock3d first = helix->boundBlock(3, range, 0);
    const int fitted = helix->evaluations;
    helix->transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(0.5, 0.0, 0.0)));
    const ZoGeImpBoundBlock3d moved = helix->boundBlock(3, range, 0);
    EXPECT_EQ(helix->evaluations, fitted);
    ZoGePoint3d a, b, c, d;
    first.getMinMaxPoints(a, b);
    moved.getMinMaxPoints(c, d);
    expectPoint(c, a.x + 0.5, a.y, a.z, 1e-12);
    expectPoint(d, b.x + 0.5, b.y, b.z, 1e-12);
    // The block holds every point of the moved curve.
    for (double t = 0.0; t <= 4.0; t += 0.05) {
        const ZoGeVector3d p = helix->exact(0, t);
        EXPECT_EQ(moved.contains(ZoGePoint3d(p.x + 0.5, p.y, p.z), 0.0), 1) << t;
    }
}

// A block cannot follow a perspective matrix: the cache goes rather than answer the curve
// as it was.
TEST(CurveBoundBlock, PerspectiveTransformationDropsTheCache)
{
    Curve helix(TestCurve::helix(1.0, 0.5, 0.0, 4.0));
    const ZoGeImpInterval range(0.0, 4.0, 1e-12);
    helix->boundBlock(3, range, 1);
    ASSERT_EQ(blockLinks(*helix), 1);
    ZoGeMatrix3d perspective;
    perspective(3, 0) = 0.1;
    helix->transformBy(perspective);
    EXPECT_EQ(blockLinks(*helix), 0);
}

TEST(CurveBoundBlock, DegenerateCurveAnswersItsPointUngrown)
{
    Curve dot(TestCurve::helix(0.0, 0.0, 0.0, 1.0));
    dot->transformBy(ZoGeMatrix3d::translation(ZoGeVector3d(1, 2, 3)));
    dot->degenerateToPoint = 1;
    for (int oriented = 0; oriented <= 1; ++oriented) {
        const ZoGeImpBoundBlock3d b = dot->boundBlock(3, oriented);
        EXPECT_EQ(b.isBox(), 1);
        expectCorners(b, ZoGePoint3d(1, 2, 3), ZoGePoint3d(1, 2, 3), 0.0);
    }
    EXPECT_EQ(blockLinks(*dot), 0);
}

// A curve that evaluates to NaN defeats every fit: the refinement stops, the answer is the
// box of the samples as they are, and nothing is cached.
TEST(CurveBoundBlock, CurveOfNaNEndsWithTheBoxOfItsSamples)
{
    Curve bad(TestCurve::parabola(std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0));
    const ZoGeImpBoundBlock3d b = bad->boundBlock(3, kUnit, 1);
    EXPECT_EQ(blockLinks(*bad), 0);
    ZoGePoint3d min, max;
    b.getMinMaxPoints(min, max);
    EXPECT_TRUE(std::isnan(min.y)); // the test curve's frame spreads NaN to every coordinate
    EXPECT_LT(bad->evaluations, 4000);
}

TEST(CurveBoundBlock, PublicMembers)
{
    // A counter-clockwise unit circle: the 2D blocks are fitted in the plane.
    zogetest::TestCurve2d circle2(TestCurve::helix(1.0, 0.0, 0.0, 6.283185307179586));
    const ZoGeBoundBlock2d b2 = circle2.boundBlock();
    EXPECT_EQ(b2.type(), ZoGe::kBoundBlock2d);
    EXPECT_EQ(b2.isBox(), 0);
    const ZoGeImpBoundBlock3d& imp2 = *static_cast<ZoGeImpBoundBlock3d*>(ZoGeImpEntity3d::impEntity3d(b2));
    ZoGePoint3d base;
    ZoGeVector3d e1, e2, e3;
    imp2.get(base, e1, e2, e3);
    EXPECT_EQ(base.z, -kSwell);
    EXPECT_EQ(e1.z, 0.0);
    EXPECT_EQ(e2.z, 0.0);
    EXPECT_NEAR(e3.length(), 2 * kSwell, 1e-20);
    EXPECT_EQ(b2.contains(ZoGePoint2d(0.99, 0.0)), 1);
    EXPECT_EQ(b2.contains(ZoGePoint2d(1.05, 1.05)), 0);
    ZoGePoint2d lo, hi;
    circle2.orthoBoundBlock().getMinMaxPoints(lo, hi);
    EXPECT_LE(lo.x, -1.0);
    EXPECT_GE(hi.y, 1.0);
    EXPECT_GT(lo.x, -1.1);

    zogetest::TestCurve3d line(TestCurve::parabola(0.0, 0.0, 2.0));
    const ZoGeInterval half(0.0, 1.0, 1e-12);
    ZoGePoint3d a, b;
    line.orthoBoundBlock(half).getMinMaxPoints(a, b);
    expectPoint(a, -0.01 - kSwell, -kSwell, -kSwell, 1e-15);
    expectPoint(b, 1.01 + kSwell, kSwell, kSwell, 1e-15);
    line.orthoBoundBlock().getMinMaxPoints(a, b);
    EXPECT_NEAR(b.x, 2.02 + kSwell, 1e-14);
    EXPECT_EQ(line.boundBlock().type(), ZoGe::kBoundBlock3d);
    EXPECT_EQ(line.boundBlock(half).isBox(), 0);
}

// The block's samples come from a bounding tree, which stays on the curve only while
// ZoGeUtil::exactOffset is set, and goes with a modification.
TEST(CurveBoundBlock, TreeOfTheSamplesIsCachedOnlyUnderExactOffset)
{
    const short saved = ZoGeUtil::exactOffset;
    Curve helix(TestCurve::helix(1.0, 0.5, 0.0, 4.0));
    int trees = 0;
    for (short flag = 0; flag <= 1; ++flag) {
        ZoGeUtil::exactOffset = flag;
        helix->boundBlock(3, ZoGeImpInterval(0.0, 1.0 + flag, 1e-12), 1);
        trees = 0;
        for (ZoGeLink* l = helix->firstLink(kLinkBoundTree); l != nullptr; l = helix->nextLink(l, kLinkBoundTree))
            ++trees;
        EXPECT_EQ(trees, flag);
    }
    ZoGeUtil::exactOffset = saved;
    helix->notifyModified();
    EXPECT_EQ(helix->firstLink(kLinkBoundTree), nullptr);
    EXPECT_EQ(helix->firstLink(kLinkBoundBlock), nullptr);
}

TEST(CurveBoundBlock, CacheObject)
{
    const ZoGeImpBoundBlock3d block(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 1, 1));
    ZoGeImpLinkedBoundBlock cached(block, kUnit);
    EXPECT_EQ(cached.type(0), 75);
    EXPECT_EQ(cached.isKindOf(ZoGe::kLinkedBoundBlock, 0), 1);
    EXPECT_EQ(cached.isKindOf(ZoGe::kObject, 0), 1);
    ZoGeImpObject* copy = cached.copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(static_cast<ZoGeImpLinkedBoundBlock*>(copy)->interval() == kUnit);
    delete copy;
}

// Whatever allocation fails or throws, nothing leaks; the answer is the block, or NaN where
// the curve could not be evaluated (then nothing is cached).
TEST(CurveBoundBlock, AllocationFailures)
{
    const ZoGeCircArc3d arc(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    const ZoGeImpCurve3d& imp = *static_cast<ZoGeImpCurve3d*>(ZoGeImpEntity3d::impEntity3d(arc));
    const ZoGeImpInterval range(0.0, 3.0, 1e-12);
    const ZoGeImpBoundBlock3d expected = imp.boundBlock(3, range, 0);
    imp.notifyModified();
    zogetest::forEachAllocationFault([&](zogetest::FaultRun& run) {
        ZoGeImpBoundBlock3d got;
        run.armed([&] { got = imp.boundBlock(3, range, 0); });
        ZoGePoint3d a, b, c, d;
        expected.getMinMaxPoints(a, b);
        got.getMinMaxPoints(c, d);
        if (std::isnan(c.x)) {
            EXPECT_TRUE(run.faulted());
            EXPECT_EQ(blockLinks(imp), 0);
        } else if (!run.throws() || !run.faulted()) {
            expectPoint(c, a.x, a.y, a.z, 1e-12);
            expectPoint(d, b.x, b.y, b.z, 1e-12);
        }
        EXPECT_LE(blockLinks(imp), 1);
        imp.notifyModified();
    });
}

} // namespace
