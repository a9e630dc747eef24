#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

using Values = std::vector<double>;

NmVector vec(const Values& v) { return NmVector(static_cast<int>(v.size()), v.data()); }

NmBoundBlock box(const Values& p, const Values& q)
{
    NmBoundBlock b;
    b.set(static_cast<int>(p.size()), p.data(), q.data());
    return b;
}

NmBoundBlock parallelepiped(const Values& base, const std::vector<Values>& edges)
{
    std::vector<const double*> e;
    for (const Values& v : edges)
        e.push_back(v.data());
    return NmBoundBlock(static_cast<int>(base.size()), base.data(), static_cast<int>(e.size()), e.data());
}

NmMatrix rotation2d(double angle)
{
    NmMatrix m(2, 2);
    m(0, 0) = std::cos(angle);
    m(0, 1) = -std::sin(angle);
    m(1, 0) = std::sin(angle);
    m(1, 1) = std::cos(angle);
    return m;
}

int contains(const NmBoundBlock& b, const Values& p, double tol) { return b.contains(p.data(), tol); }

// Coordinate-wise extremes over the corners base + sum of any subset of the edges.
void cornerRange(const NmBoundBlock& b, NmVector& lo, NmVector& hi)
{
    const int n = b.dim();
    lo = b.base();
    hi = b.base();
    for (int mask = 0; mask < (1 << b.numEdges()); ++mask) {
        NmVector c(b.base());
        for (int k = 0; k < b.numEdges(); ++k)
            if (mask & (1 << k))
                c += b.edge(k);
        for (int i = 0; i < n; ++i) {
            lo[i] = std::min(lo[i], c[i]);
            hi[i] = std::max(hi[i], c[i]);
        }
    }
}

TEST(NmBoundBlock, BoxSortsCornersAndMeasuresItsLongestSide)
{
    const NmBoundBlock b = box({2.0, 0.0}, {0.0, 1.0});
    ASSERT_TRUE(b.isBox());
    EXPECT_EQ(b.base()[0], 0.0);
    EXPECT_EQ(b.base()[1], 0.0);
    EXPECT_EQ(b.upper()[0], 2.0);
    EXPECT_EQ(b.upper()[1], 1.0);
    EXPECT_EQ(b.maxEdgeLengthSqrd(), 4.0);
    EXPECT_EQ(parallelepiped({0.0, 0.0}, {{3.0, 4.0}, {1.0, 0.0}}).maxEdgeLengthSqrd(), 25.0);
    EXPECT_EQ(parallelepiped({1.0, 1.0}, {}).maxEdgeLengthSqrd(), 0.0);

    NmBoundBlock copy(b);
    NmBoundBlock moved = parallelepiped({0.0, 0.0}, {{1.0, 1.0}});
    moved = copy;
    moved.translateBy(vec({1.0, -1.0}));
    EXPECT_EQ(moved.base()[1], -1.0);
    EXPECT_EQ(moved.upper()[0], 3.0);
    EXPECT_EQ(b.upper()[0], 2.0); // copies are deep
}

TEST(NmBoundBlock, ContainsOnBoxIsExact)
{
    const NmBoundBlock b = box({0.0, 0.0}, {1.0, 1.0});
    EXPECT_EQ(contains(b, {1.0, 0.5}, 0.0), 1);
    EXPECT_EQ(contains(b, {1.0 + 1e-15, 0.5}, 1.0), 0);
    EXPECT_EQ(contains(b, {-1e-15, 0.5}, 1.0), 0);
}

TEST(NmBoundBlock, ParallelepipedContainment)
{
    // The square [0, 1]^2 turned by 45 degrees about the origin.
    const double h = std::sqrt(0.5);
    const NmBoundBlock b = parallelepiped({0.0, 0.0}, {{h, h}, {-h, h}});
    struct Case {
        Values p;
        double tol;
        int inside;
    };
    const Case cases[] = {
        {{0.0, 1.0}, 1e-10, 1},           // the centre
        {{0.0, 2 * h}, 1e-10, 1},         // the far corner
        {{0.0, 2 * h + 1e-6}, 1e-10, 0},  // just beyond it
        {{0.0, 2 * h + 1e-11}, 1e-10, 1}, // beyond it within the tolerance
        {{0.6, 0.5}, 1e-10, 0},           // inside the unturned square only
        {{-0.1, -0.1}, 1e-10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contains(b, c.p, c.tol), c.inside) << c.p[0] << ", " << c.p[1];

    // Without edges the block is its base point.
    const NmBoundBlock point = parallelepiped({1.0, 2.0, 3.0}, {});
    EXPECT_EQ(contains(point, {1.0, 2.0, 3.0}, 1e-10), 1);
    EXPECT_EQ(contains(point, {1.0, 2.0, 3.0 + 1e-11}, 1e-10), 1);
    EXPECT_EQ(contains(point, {1.0, 2.0, 3.001}, 1e-10), 0);
}

TEST(NmBoundBlock, TransformKeepsOrTurnsTheBox)
{
    const NmBoundBlock b = box({0.0, 0.0}, {2.0, 1.0});

    NmBoundBlock turned(b);
    turned.transformBy(rotation2d(M_PI / 4));
    ASSERT_FALSE(turned.isBox());
    ASSERT_EQ(turned.numEdges(), 2);
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(turned.edge(0)[0], 2 * h, 1e-15);
    EXPECT_NEAR(turned.edge(0)[1], 2 * h, 1e-15);
    EXPECT_NEAR(turned.edge(1)[0], -h, 1e-15);
    EXPECT_NEAR(turned.edge(1)[1], h, 1e-15);
    EXPECT_EQ(contains(turned, {h, 2 * h}, 1e-10), 1); // image of (1.5, 0.5)
    EXPECT_EQ(contains(turned, {1.5, 0.5}, 1e-10), 0);

    NmBoundBlock mirrored(b);
    NmMatrix d(2, 2);
    d(0, 0) = -1.0;
    d(1, 1) = 2.0;
    mirrored.transformBy(d);
    ASSERT_TRUE(mirrored.isBox());
    EXPECT_EQ(mirrored.base()[0], -2.0);
    EXPECT_EQ(mirrored.upper()[0], 0.0);
    EXPECT_EQ(mirrored.base()[1], 0.0);
    EXPECT_EQ(mirrored.upper()[1], 2.0);

    // A flat box keeps only its one extent; a box of no extent becomes its mapped base point.
    NmBoundBlock flat = box({1.0, 1.0}, {3.0, 1.0});
    flat.transformBy(rotation2d(M_PI / 2));
    ASSERT_EQ(flat.numEdges(), 1);
    EXPECT_NEAR(flat.edge(0)[1], 2.0, 1e-15);
    NmBoundBlock dot = box({1.0, 0.0}, {1.0, 0.0});
    dot.transformBy(rotation2d(M_PI / 2));
    EXPECT_FALSE(dot.isBox());
    EXPECT_EQ(dot.numEdges(), 0);
    EXPECT_NEAR(dot.base()[0], 0.0, 1e-15);
    EXPECT_NEAR(dot.base()[1], 1.0, 1e-15);
}

TEST(NmBoundBlock, ExtendGrowsEdgesOrAddsOne)
{
    NmBoundBlock b = box({0.0, 0.0}, {1.0, 1.0});
    const Values p = {2.0, -1.0};
    b.extend(p.data());
    EXPECT_EQ(b.base()[1], -1.0);
    EXPECT_EQ(b.upper()[0], 2.0);

    // Beyond the far face of edge 0: that edge grows by c_0 = 3.
    NmBoundBlock q = parallelepiped({0.0, 0.0}, {{1.0, 1.0}, {-1.0, 1.0}});
    const Values far = {3.0, 3.0};
    q.extend(far.data());
    ASSERT_EQ(q.numEdges(), 2);
    EXPECT_NEAR(q.edge(0)[0], 3.0, 1e-15);
    EXPECT_NEAR(q.edge(1)[0], -1.0, 1e-15);
    // Behind the base along edge 1 (c_1 = -1): the base moves and edge 1 doubles.
    const Values behind = {1.0, -1.0};
    q.extend(behind.data());
    EXPECT_NEAR(q.base()[0], 1.0, 1e-15);
    EXPECT_NEAR(q.base()[1], -1.0, 1e-15);
    EXPECT_NEAR(q.edge(1)[0], -2.0, 1e-15);
    EXPECT_EQ(contains(q, far, 1e-10), 1);
    EXPECT_EQ(contains(q, behind, 1e-10), 1);

    // Off the span of a segment's edge: the offset becomes a second edge.
    NmBoundBlock s = parallelepiped({0.0, 0.0, 0.0}, {{1.0, 0.0, 0.0}});
    const Values off = {0.5, 0.0, 2.0};
    s.extend(off.data());
    ASSERT_EQ(s.numEdges(), 2);
    EXPECT_EQ(contains(s, off, 1e-10), 1);
    // A point without edges to span it becomes the first edge.
    NmBoundBlock point = parallelepiped({1.0, 1.0}, {});
    const Values other = {2.0, 3.0};
    point.extend(other.data());
    ASSERT_EQ(point.numEdges(), 1);
    EXPECT_EQ(contains(point, other, 1e-10), 1);
}

TEST(NmBoundBlock, ExtendAtLargeCoordinatesKeepsThreeEdges)
{
    // The unit cube turned 30 degrees about z and scaled by 1e6: rounding leaves |v - r| far
    // above 1e-12, yet the edges already span space.
    NmBoundBlock b = box({0.0, 0.0, 0.0}, {1.0, 1.0, 1.0});
    NmMatrix m(3, 3);
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    m(0, 0) = 1e6 * c;
    m(0, 1) = -1e6 * s;
    m(1, 0) = 1e6 * s;
    m(1, 1) = 1e6 * c;
    m(2, 2) = 1e6;
    b.transformBy(m);
    ASSERT_EQ(b.numEdges(), 3);
    const Values p = {2.5e6, 0.3e6, 0.7e6};
    b.extend(p.data());
    ASSERT_EQ(b.numEdges(), 3);
    // The edges stay orthogonal: p's coefficients are its projections on them.
    for (int k = 0; k < 3; ++k) {
        const NmVector e = b.edge(k);
        const double ck = ((vec(p) - b.base()) * e) / (e * e);
        EXPECT_GE(ck, -1e-12) << k;
        EXPECT_LE(ck, 1.0 + 1e-12) << k;
    }
}

TEST(NmBoundBlock, RayFromLeftMeetsRightMisses)
{
    const NmBoundBlock b = box({0.0, 0.0}, {1.0, 1.0});
    const double h = std::sqrt(0.5);
    const NmBoundBlock diamond = parallelepiped({0.0, 0.0}, {{h, h}, {-h, h}});
    const NmBoundBlock point = parallelepiped({1.0, 2.0}, {});
    struct Case {
        const NmBoundBlock* block;
        Values p;
        int meets;
    };
    const Case cases[] = {
        {&b, {-5.0, 0.5}, 1}, {&b, {0.5, 0.5}, 1}, {&b, {1.5, 0.5}, 0}, {&b, {-5.0, 1.5}, 0},
        {&diamond, {-5.0, 0.7}, 1}, {&diamond, {0.0, 0.7}, 1}, {&diamond, {0.8, 0.7}, 0},
        {&diamond, {-5.0, 1.5}, 0}, {&point, {-1.0, 2.0}, 1}, {&point, {1.0, 2.0}, 1},
        {&point, {1.5, 2.0}, 0},    {&point, {0.0, 2.5}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.block->meetsRay(vec(c.p), 1e-10), c.meets) << c.p[0] << ", " << c.p[1];
}

TEST(NmBoundBlock, Disjointness)
{
    const NmBoundBlock a = box({0.0, 0.0}, {1.0, 1.0});
    const double h = std::sqrt(0.5);
    struct Case {
        const char* name;
        NmBoundBlock other;
        int disjoint;
    };
    const Case cases[] = {
        {"squares touching along an edge", box({1.0, 0.0}, {2.0, 1.0}), 0},
        {"squares apart", box({1.5, 0.0}, {2.0, 1.0}), 1},
        {"diamond over a corner", parallelepiped({1.0, 0.5}, {{h, h}, {-h, h}}), 0},
        {"diamond beyond a corner", parallelepiped({1.2, 1.2}, {{h, h}, {-h, h}}), 1},
        {"point inside", parallelepiped({0.5, 0.5}, {}), 0},
        {"point outside", parallelepiped({0.5, 1.5}, {}), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.isDisjoint(c.other, 1e-10), c.disjoint) << c.name;
        EXPECT_EQ(c.other.isDisjoint(a, 1e-10), c.disjoint) << c.name << " (swapped)";
    }
    const NmBoundBlock p = parallelepiped({0.5, 0.5}, {});
    EXPECT_EQ(p.isDisjoint(parallelepiped({0.5, 0.5 + 1e-11}, {}), 1e-10), 0);
    EXPECT_EQ(p.isDisjoint(parallelepiped({0.5, 0.6}, {}), 1e-10), 1);
}

// A list of 2n-vectors (point, then derivative).
void fill(NmVectorList& list, const std::vector<Values>& nodes)
{
    for (const Values& v : nodes)
        list.append(vec(v));
}

TEST(NmBoundBlock, FitAlongALineWidensAndSwells)
{
    NmVectorList list(4);
    fill(list, {{0, 0, 1, 0}, {1, 0, 1, 0}, {2, 0, 1, 0}});
    NmBoundBlock out;
    ASSERT_EQ(fitBoundBlock(list, 2, 0, 2, 0.1, out, 0.0), 1);
    ASSERT_EQ(out.numEdges(), 1);
    EXPECT_NEAR(out.maxEdgeLengthSqrd(), 4.1616, 1e-13);
    ASSERT_EQ(fitBoundBlock(list, 2, 0, 2, 0.1, out, 0.1), 1);
    EXPECT_NEAR(out.maxEdgeLengthSqrd(), 5.992704, 1e-13);
    NmVector lo, hi;
    cornerRange(out, lo, hi);
    EXPECT_NEAR(lo[0], -0.02 - 0.204, 1e-13);
    EXPECT_NEAR(hi[0], 2.02 + 0.204, 1e-13);
    EXPECT_NEAR(hi[1], 0.0, 1e-15);
}

TEST(NmBoundBlock, FitOfCoincidentPointsIsThePoint)
{
    NmVectorList list(6);
    fill(list, {{1, 2, 3, 1, 0, 0}, {1, 2, 3, 0, 1, 0}});
    NmBoundBlock out = box({0.0, 0.0, 0.0}, {1.0, 1.0, 1.0});
    ASSERT_EQ(fitBoundBlock(list, 3, 0, 1, 0.1, out, 0.0), 1);
    EXPECT_FALSE(out.isBox());
    EXPECT_EQ(out.numEdges(), 0);
    EXPECT_EQ(out.base()[0], 1.0);
    EXPECT_EQ(out.base()[2], 3.0);
}

TEST(NmBoundBlock, FitProbesInnerExtremesAlongTheDerivative)
{
    // The middle node is the highest; two steps along its derivative reach y = 0.52.
    NmVectorList list(4);
    fill(list, {{0, 0, 1, 0}, {1, 0.5, 1, 0.1}, {2, 0, 1, 0}});
    NmBoundBlock out;
    ASSERT_EQ(fitBoundBlock(list, 2, 0, 2, 0.1, out, 0.0), 1);
    ASSERT_EQ(out.numEdges(), 2);
    NmVector lo, hi;
    cornerRange(out, lo, hi);
    EXPECT_NEAR(lo[0], -0.02, 1e-14);
    EXPECT_NEAR(hi[0], 2.02, 1e-14);
    EXPECT_NEAR(lo[1], -0.0052, 1e-14);
    EXPECT_NEAR(hi[1], 0.5252, 1e-14);

    // A derivative that takes the probe far past the samples: too sparse, out untouched.
    NmVectorList steep(4);
    fill(steep, {{0, 0, 1, 0}, {1, 0.5, 1, 5}, {2, 0, 1, 0}});
    NmBoundBlock kept = box({7.0, 7.0}, {8.0, 8.0});
    EXPECT_EQ(fitBoundBlock(steep, 2, 0, 2, 0.1, kept, 0.0), 0);
    EXPECT_TRUE(kept.isBox());
    EXPECT_EQ(kept.base()[0], 7.0);
}

TEST(NmBoundBlock, SparsityIsCheckedUpToAThousandNodes)
{
    // Nodes along x with one steep interior node at the top: its probe grows the fit too much
    // while the stretch holds 1000 nodes; with 1001 the check is skipped.
    for (int count : {1000, 1001}) {
        NmVectorList list(4);
        for (int k = 0; k < count; ++k) {
            const double x = k / (count - 1.0);
            const bool top = k == count / 2;
            list.append(vec({x, top ? 0.5 : 0.0, 1.0, top ? 50.0 : 0.0}));
        }
        NmBoundBlock out;
        EXPECT_EQ(fitBoundBlock(list, 2, 0, count - 1, 1.0 / (count - 1), out, 0.0), count > 1000 ? 1 : 0)
            << count;
    }
}

TEST(NmBoundBlock, FitOfAStretchInsideTheList)
{
    // Nodes 1 .. 2 of four, linked 0, 3, 1, 2: the stretch from node 3 to node 1 is two nodes.
    NmVectorList list(4);
    fill(list, {{0, 0, 1, 0}, {2, 0, 1, 0}, {9, 9, 1, 0}});
    list.setCurrent(0);
    list.insertAfterCurrent(vec({1, 0, 1, 0}));
    NmBoundBlock out;
    ASSERT_EQ(fitBoundBlock(list, 2, 3, 1, 0.1, out, 0.0), 1);
    ASSERT_EQ(out.numEdges(), 1);
    NmVector lo, hi;
    cornerRange(out, lo, hi);
    EXPECT_NEAR(lo[0], 0.99, 1e-14);
    EXPECT_NEAR(hi[0], 2.01, 1e-14);
}

} // namespace
