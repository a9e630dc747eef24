// The curve bounding tree: sampling and refinement, lookup and caching on the curve, the
// re-mapping to another frame or after a transformation, node preparation and splitting.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "tests/support/test_curve.h"
#include "zoge/curves/internal/imp_curve_bound_tree.h"
#include "zoge/zoge.h"

namespace {

using zogetest::TestCurve;

const double kHalfPiForTest = 1.5707963267948966;

struct CurveDeleter {
    void operator()(ZoGeImpObject* p) const { delete p; }
};
typedef std::unique_ptr<TestCurve, CurveDeleter> Curve;

// Sets ZoGeUtil::exactOffset for the scope.
struct ExactOffset {
    explicit ExactOffset(short v) : saved(ZoGeUtil::exactOffset) { ZoGeUtil::exactOffset = v; }
    ~ExactOffset() { ZoGeUtil::exactOffset = saved; }
    short saved;
};

NmVector valueAt(NmVectorList& list, int i)
{
    NmVector v;
    list.value(i, v);
    return v;
}

// The first coordinates of the samples from first to last, in list order.
std::vector<double> xs(NmVectorList& list, int first, int last)
{
    std::vector<double> out;
    list.setCurrent(first);
    for (;;) {
        out.push_back(valueAt(list, list.current())[0]);
        if (list.current() == last)
            break;
        list.next();
    }
    return out;
}

int treeLinks(const ZoGeImpCurve3d& c)
{
    int n = 0;
    for (ZoGeLink* l = c.firstLink(kLinkBoundTree); l != nullptr; l = c.nextLink(l, kLinkBoundTree))
        ++n;
    return n;
}

ZoGeImpCurveBoundTree* treeOf(ZoGeImpPointOnCurve3d& pc, double lo, double hi, int dim,
                              const ZoGeMatrix3d& frame = ZoGeMatrix3d::kIdentity, double level = 0.0)
{
    ZoGeImpCurveBoundTree* tree = nullptr;
    getCurveBoundTree(pc, ZoGeImpInterval(lo, hi, 1e-12), dim, tree, frame, level);
    return tree;
}

TEST(CurveBoundTree, FirstBuildAndRefinement)
{
    Curve line(TestCurve::parabola(0.0, 0.0, 8.0)); // (t, 0, 0)
    ZoGeImpPointOnCurve3d pc(*line);
    NmVectorList list(4);
    int first = -1, last = -1, mid = -1;
    ASSERT_EQ(buildCurveBoundTree(pc, 0.0, 8.0, 2, list, first, last, mid), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, list.tail());
    EXPECT_EQ(xs(list, first, last), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(valueAt(list, mid)[0], 4.0);
    // Record layout: x, y, x', y'.
    const NmVector r = valueAt(list, mid);
    ASSERT_EQ(r.dim(), 4);
    EXPECT_EQ(r[2], 1.0);
    EXPECT_EQ(r[3], 0.0);

    // The stretch of the first five samples, taken over [0, 4], gains the half steps.
    int a = first, b = mid, m = -1;
    ASSERT_EQ(buildCurveBoundTree(pc, 0.0, 4.0, 2, list, a, b, m), 1);
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, mid);
    EXPECT_EQ(xs(list, a, b), (std::vector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}));
    EXPECT_EQ(valueAt(list, m)[0], 2.0);
    EXPECT_EQ(list.countBetween(first, last), 13);
}

TEST(CurveBoundTree, SampleDirectionFallsBackToHigherOrders)
{
    // (0, t^2, 0): no first derivative at 0, the second is (0, 2, 0).
    Curve parabola(TestCurve::parabola(1.0, -4.0, 4.0));
    ZoGeImpPointOnCurve3d pc(*parabola);
    ZoGeMatrix3d flatten;
    flatten(0, 0) = 0.0;
    pc.transformBy(flatten);
    NmVectorList list(6);
    int first = -1, last = -1, mid = -1;
    ASSERT_EQ(buildCurveBoundTree(pc, -4.0, 4.0, 3, list, first, last, mid), 1);
    NmVector r = valueAt(list, mid);
    EXPECT_EQ(r[3], 0.0);
    EXPECT_EQ(r[4], 2.0);
    EXPECT_EQ(r[5], 0.0);
    EXPECT_EQ(valueAt(list, first)[4], -8.0); // elsewhere the first derivative, 2t
    // A curve that stays at one point has neither: the x axis stands in.
    Curve dot(TestCurve::helix(0.0, 0.0, 0.0, 1.0));
    ZoGeImpPointOnCurve3d pd(*dot);
    NmVectorList list2(4);
    ASSERT_EQ(buildCurveBoundTree(pd, 0.0, 1.0, 2, list2, first, last, mid), 1);
    r = valueAt(list2, mid);
    EXPECT_EQ(r[2], 1.0);
    EXPECT_EQ(r[3], 0.0);
}

TEST(CurveBoundTree, OpenLineGetsAClampedRoot)
{
    const ZoGeLine3d line(ZoGePoint3d(0, 0, 0), ZoGeVector3d(1, 0, 0));
    const ZoGeImpCurve3d& imp = *static_cast<ZoGeImpCurve3d*>(ZoGeImpEntity3d::impEntity3d(line));
    ZoGeImpPointOnCurve3d pc(imp);
    ZoGeImpInterval open;
    imp.getInterval(open, 0, 0);
    ASSERT_EQ(open.isUnBounded(), 1);
    ZoGeImpCurveBoundTree* tree = nullptr;
    getCurveBoundTree(pc, open, 3, tree, ZoGeMatrix3d::kIdentity, 0.0);
    ASSERT_NE(tree, nullptr);
    const ZoGeCurveBoundNode* root = tree->cursor().root();
    EXPECT_EQ(root->range.isBounded(), 1);
    EXPECT_EQ(root->range.lowerBound(), -1e6);
    EXPECT_EQ(root->range.upperBound(), 1e6);
    EXPECT_EQ(valueAt(tree->samples(), root->first)[0], -1e6);
    EXPECT_EQ(valueAt(tree->samples(), root->last)[0], 1e6);
    EXPECT_EQ(tree->type(0), 72);
    EXPECT_EQ(tree->isKindOf(ZoGe::kCurveBoundTree, 0), 1);
    EXPECT_EQ(tree->copy(), nullptr);
    EXPECT_EQ(tree->deleteIfNotUsed(), 1); // not cached: gone
}

TEST(CurveBoundTree, CachedOnlyWhileExactOffsetIsSet)
{
    Curve helix(TestCurve::helix(1.0, 0.5, 0.0, 4.0));
    ZoGeImpPointOnCurve3d pc(*helix);
    {
        const ExactOffset off(0);
        ZoGeImpCurveBoundTree* t1 = treeOf(pc, 0.0, 4.0, 3);
        ASSERT_NE(t1, nullptr);
        EXPECT_EQ(treeLinks(*helix), 0);
        EXPECT_EQ(t1->deleteIfNotUsed(), 1);
    }
    const ExactOffset off(1);
    ZoGeImpCurveBoundTree* t1 = treeOf(pc, 0.0, 4.0, 3);
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(treeLinks(*helix), 1);
    EXPECT_EQ(t1->deleteIfNotUsed(), 0); // the link keeps it
    // The same range finds it, a 3D request with another frame too, unchanged.
    const double x4 = valueAt(t1->samples(), t1->cursor().root()->mid)[0];
    EXPECT_EQ(treeOf(pc, 0.0, 4.0, 3, ZoGeMatrix3d::translation(ZoGeVector3d(5, 0, 0))), t1);
    EXPECT_EQ(valueAt(t1->samples(), t1->cursor().root()->mid)[0], x4);
    ZoGeImpCurveBoundTree* t2 = treeOf(pc, 0.0, 2.0, 3);
    EXPECT_NE(t2, t1);
    EXPECT_EQ(treeLinks(*helix), 2);
    t2->deleteIfNotUsed();
    // A modification of the curve drops them; the interval changing does not.
    helix->setInterval(ZoGeImpInterval(0.0, 1.0, 1e-12), 1);
    EXPECT_EQ(treeLinks(*helix), 2);
    helix->notifyModified();
    EXPECT_EQ(treeLinks(*helix), 0);
}

TEST(CurveBoundTree, PlanarTreeIsRemappedToAnotherFrame)
{
    const ExactOffset off(1);
    Curve circle(TestCurve::helix(2.0, 0.0, 0.0, 6.0));
    ZoGeImpPointOnCurve3d pc(*circle);
    ZoGeImpCurveBoundTree* tree = treeOf(pc, 0.0, 6.0, 2);
    ASSERT_NE(tree, nullptr);
    tree->deleteIfNotUsed();
    // Another frame: a quarter turn about z and a shift, with level 3.
    const ZoGeMatrix3d f = ZoGeMatrix3d::translation(ZoGeVector3d(1, 2, 3)) *
                           ZoGeMatrix3d::rotation(kHalfPiForTest, ZoGeVector3d::kZAxis);
    EXPECT_EQ(treeOf(pc, 0.0, 6.0, 2, f, 3.0), tree);
    EXPECT_EQ(treeLinks(*circle), 1);
    EXPECT_EQ(tree->level(), 3.0);
    EXPECT_TRUE(tree->frame().isEqualTo(f));
    // Second method: the samples of the curve seen through f, built afresh.
    ZoGeImpPointOnCurve3d seen(*circle);
    seen.transformBy(f);
    NmVectorList fresh(4);
    int first = -1, last = -1, mid = -1;
    ASSERT_EQ(buildCurveBoundTree(seen, 0.0, 6.0, 2, fresh, first, last, mid), 1);
    NmVectorList& list = tree->samples();
    list.setCurrent(tree->cursor().root()->first);
    fresh.setCurrent(first);
    for (int k = 0; k < 9; ++k) {
        const NmVector a = valueAt(list, list.current());
        const NmVector b = valueAt(fresh, fresh.current());
        ASSERT_EQ(a.dim(), 4);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a[c], b[c], 1e-12);
        list.next();
        fresh.next();
    }
    // Asked for in three dimensions, it gains z: the level of the old frame.
    EXPECT_EQ(treeOf(pc, 0.0, 6.0, 3), tree);
    EXPECT_EQ(tree->dim(), 3);
    const NmVector v = valueAt(list, tree->cursor().root()->mid);
    ASSERT_EQ(v.dim(), 6);
    zogetest::expectPoint(ZoGePoint3d(v[0], v[1], v[2]), 2.0 * std::cos(3.0), 2.0 * std::sin(3.0), 0.0, 1e-12);
}

TEST(CurveBoundTree, TransformedCurveCarriesASpatialTreeAndDropsAPlanarOne)
{
    const ExactOffset off(1);
    Curve helix(TestCurve::helix(1.0, 0.5, 0.0, 4.0));
    ZoGeImpPointOnCurve3d pc(*helix);
    ZoGeImpCurveBoundTree* spatial = treeOf(pc, 0.0, 4.0, 3);
    ZoGeImpCurveBoundTree* planar = treeOf(pc, 0.0, 2.0, 2);
    ASSERT_NE(spatial, nullptr);
    ASSERT_NE(planar, nullptr);
    spatial->deleteIfNotUsed();
    planar->deleteIfNotUsed();
    double angle = 0.0;
    ASSERT_EQ(prepareCurveBoundNode(*spatial, pc, 1e-10, angle), 1);
    const ZoGeMatrix3d m = ZoGeMatrix3d::translation(ZoGeVector3d(0.5, 0, 0)) *
                           ZoGeMatrix3d::rotation(0.3, ZoGeVector3d(1, 1, 0));
    const int before = helix->evaluations;
    helix->transformBy(m);
    EXPECT_EQ(treeLinks(*helix), 1);
    EXPECT_EQ(treeOf(pc, 0.0, 4.0, 3), spatial);
    EXPECT_EQ(helix->evaluations, before); // carried, not sampled again
    EXPECT_TRUE(spatial->frame().isEqualTo(ZoGeMatrix3d::kIdentity));
    // Every sample is the moved curve's point and derivative.
    NmVectorList& list = spatial->samples();
    const ZoGeCurveBoundNode* root = spatial->cursor().root();
    for (int k = 0; k <= 8; ++k) {
        const double t = 0.5 * k;
        const ZoGeVector3d c = helix->exact(0, t);
        const ZoGePoint3d p = m * ZoGePoint3d(c.x, c.y, c.z);
        const ZoGeVector3d d = m * helix->exact(1, t);
        // Sample k of the first build is node k.
        const NmVector v = valueAt(list, k);
        zogetest::expectPoint(ZoGePoint3d(v[0], v[1], v[2]), p.x, p.y, p.z, 1e-12);
        zogetest::expectVec(ZoGeVector3d(v[3], v[4], v[5]), d.x, d.y, d.z, 1e-12);
    }
    // The fitted root box moved with it: it holds the moved curve's points.
    NmVector q(3);
    const ZoGePoint3d p2 = m * ZoGePoint3d(std::cos(1.3), std::sin(1.3), 0.65);
    for (unsigned i = 0; i < 3; ++i)
        q[static_cast<int>(i)] = p2[i];
    EXPECT_EQ(root->box.contains(q, 1e-10), 1);
}

TEST(CurveBoundTree, PreparationSplittingAndTheSizeLimit)
{
    Curve circle(TestCurve::helix(1.0, 0.0, 0.0, 4.0));
    ZoGeImpPointOnCurve3d pc(*circle);
    ZoGeImpCurveBoundTree* tree = treeOf(pc, 0.0, 4.0, 2);
    ASSERT_NE(tree, nullptr);
    ZoGeCurveBoundCursor& cursor = tree->cursor();
    ZoGeCurveBoundNode* root = cursor.root();
    double angle = 0.0;
    ASSERT_EQ(prepareCurveBoundNode(*tree, pc, 1e-10, angle), 1);
    EXPECT_EQ(root->boxValid, 1);
    // Tangents over 4 radians: more than a half turn, so no pointed cone holds them.
    EXPECT_EQ(root->coneValid, 0);
    const ZoGeCurveBoundNode* left = splitCurveBoundNode(*tree, 0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(cursor.current(), left);
    EXPECT_EQ(left->range.lowerBound(), 0.0);
    EXPECT_EQ(left->range.upperBound(), 2.0);
    EXPECT_EQ(left->first, root->first);
    EXPECT_EQ(left->last, root->mid);
    ASSERT_EQ(prepareCurveBoundNode(*tree, pc, 1e-10, angle), 1);
    // Five samples fit without refinement; the cone spans two radians of turning.
    EXPECT_EQ(tree->samples().countBetween(left->first, left->last), 5);
    EXPECT_EQ(left->coneValid, 1);
    EXPECT_NEAR(angle, 2.0, 0.1);
    EXPECT_GE(angle, 2.0);
    cursor.setCurrent(root);
    const ZoGeCurveBoundNode* right = splitCurveBoundNode(*tree, 1);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->first, root->mid);
    EXPECT_EQ(right->last, root->last);
    cursor.setCurrent(root);
    EXPECT_EQ(splitCurveBoundNode(*tree, 0), left); // reused
    // A box smaller than the tolerance yields nothing; so does an unprepared node's split.
    EXPECT_EQ(prepareCurveBoundNode(*tree, pc, 10.0, angle), 0);
    cursor.setCurrent(const_cast<ZoGeCurveBoundNode*>(right));
    EXPECT_EQ(splitCurveBoundNode(*tree, 0), nullptr);
    EXPECT_EQ(cursor.current(), nullptr);
    EXPECT_EQ(tree->deleteIfNotUsed(), 1);
}

TEST(CurveBoundTree, CurveOfNaNStopsRefiningAndYieldsNothing)
{
    Curve bad(TestCurve::parabola(std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0));
    ZoGeImpPointOnCurve3d pc(*bad);
    ZoGeImpCurveBoundTree* tree = treeOf(pc, 0.0, 1.0, 2);
    ASSERT_NE(tree, nullptr);
    double angle = 0.0;
    EXPECT_EQ(prepareCurveBoundNode(*tree, pc, 1e-10, angle), 0);
    const ZoGeCurveBoundNode* root = tree->cursor().root();
    EXPECT_EQ(root->boxValid, 0);
    EXPECT_EQ(tree->samples().countBetween(root->first, root->last), 1025);
    tree->deleteIfNotUsed();
}

TEST(CurveBoundTree, CursorEditsAndDeletesSubtrees)
{
    ZoGeCurveBoundNode data(ZoGeImpInterval(0.0, 1.0, 1e-12));
    data.first = 3;
    ZoGeCurveBoundCursor cursor(data);
    ZoGeCurveBoundNode* root = cursor.root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(cursor.current(), root);
    EXPECT_EQ(cursor.currentNode().first, 3);
    ZoGeCurveBoundNode* child = cursor.addLeftChild(data);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(root->left, child);
    ZoGeCurveBoundNode* grandchild = cursor.addRightChild(data);
    EXPECT_EQ(child->right, grandchild);
    // Overwriting keeps the children; a copy starts without them.
    cursor.setCurrent(child);
    data.first = 7;
    cursor.setCurrentNode(data);
    EXPECT_EQ(child->first, 7);
    EXPECT_EQ(child->right, grandchild);
    EXPECT_EQ(ZoGeCurveBoundNode(*child).right, nullptr);
    cursor.setCurrent(grandchild);
    cursor.deleteSubtree(child);
    EXPECT_EQ(root->left, nullptr);
    EXPECT_EQ(cursor.current(), nullptr);
}

// Whatever allocation fails, the answer is a usable tree or none, and nothing leaks or is
// used after release, cached or not.
TEST(CurveBoundTree, AllocationFailures)
{
    for (short cache = 0; cache <= 1; ++cache) {
        zogetest::forEachAllocationFault([cache](zogetest::FaultRun& run) {
            const ExactOffset off(cache);
            const ZoGeCircArc3d arc(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
            const ZoGeImpCurve3d& imp = *static_cast<ZoGeImpCurve3d*>(ZoGeImpEntity3d::impEntity3d(arc));
            ZoGeImpPointOnCurve3d pc(imp);
            ZoGeImpCurveBoundTree* tree = nullptr;
            double angle = 0.0;
            int prepared = 0;
            ZoGeCurveBoundNode* child = nullptr;
            run.armed([&] {
                tree = treeOf(pc, 0.0, 3.0, 3);
                if (tree == nullptr)
                    return;
                prepared = prepareCurveBoundNode(*tree, pc, 1e-10, angle);
                child = splitCurveBoundNode(*tree, 0);
            });
            if (tree == nullptr) {
                EXPECT_TRUE(run.faulted());
                return;
            }
            const ZoGeCurveBoundNode* root = tree->cursor().root();
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(tree->samples().countBetween(root->first, root->last), 9);
            if (!run.faulted()) {
                EXPECT_EQ(prepared, 1);
                EXPECT_NE(child, nullptr);
                EXPECT_EQ(treeLinks(imp), cache);
            }
            tree->deleteIfNotUsed();
        });
    }
}

} // namespace
