#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

using Values = std::vector<double>;

NmDirectionCone cone(const Values& centre, const std::vector<Values>& axes)
{
    std::vector<const double*> a;
    for (const Values& v : axes)
        a.push_back(v.data());
    return NmDirectionCone(static_cast<int>(centre.size()), centre.data(), static_cast<int>(a.size()), a.data());
}

int contains(const NmDirectionCone& c, const Values& v, double tol = 1e-10) { return c.contains(v.data(), tol); }

TEST(NmDirectionCone, QuarterTurnAroundX)
{
    const NmDirectionCone c = cone({1.0, 0.0, 0.0}, {{0.0, 1.0, 0.0}});
    EXPECT_NEAR(c.angle(), M_PI / 2, 1e-15);
    EXPECT_EQ(contains(c, {1.0, 1.0, 0.0}), 1);
    EXPECT_EQ(contains(c, {1.0, -0.5, 0.0}), 1);
    EXPECT_EQ(contains(c, {1.0, 0.0, 0.1}), 0); // out of the cone's plane
    EXPECT_EQ(contains(c, {-1.0, 0.0, 0.0}), 0);
    EXPECT_EQ(contains(c, {0.0, 0.0, 0.0}), 1); // the zero vector lies in every cone
    const Values back = {-1.0, 0.0, 0.0};
    EXPECT_EQ(c.containsLineDirection(back.data(), 1e-10), 1);
    const Values up = {0.0, 0.0, 1.0};
    EXPECT_EQ(c.containsLineDirection(up.data(), 1e-10), 0);
}

TEST(NmDirectionCone, DegenerateSetsGiveTheEmptyCone)
{
    EXPECT_EQ(cone({0.0, 0.0, 0.0}, {}).dim(), 0);
    EXPECT_EQ(cone({1.0, 0.0, 0.0}, {{2.0, 0.0, 0.0}}).dim(), 0); // holds opposite directions
    EXPECT_EQ(cone({1.0, 0.0}, {{0.0, 1.0}, {1.5, 0.0}}).dim(), 0);
    const NmDirectionCone pointed = cone({1.0, 0.0}, {{0.5, 0.5}});
    EXPECT_EQ(pointed.dim(), 2);
    EXPECT_EQ(pointed.numAxes(), 1);

    // The empty cone holds nothing and is disjoint from nothing, so it never prunes.
    const NmDirectionCone empty = cone({0.0, 0.0}, {});
    EXPECT_EQ(contains(empty, {1.0, 0.0}), 0);
    EXPECT_EQ(empty.isDisjoint(pointed, 1e-10), 0);
    EXPECT_EQ(pointed.isDisjoint(empty, 1e-10), 0);
    EXPECT_EQ(empty.angle(), 0.0);
}

TEST(NmDirectionCone, SingleDirection)
{
    const NmDirectionCone c = cone({2.0, 0.0}, {});
    EXPECT_EQ(c.angle(), 0.0);
    EXPECT_EQ(contains(c, {5.0, 0.0}), 1);
    EXPECT_EQ(contains(c, {1.0, 1e-3}), 0);
    EXPECT_EQ(contains(c, {-1.0, 0.0}), 0);
}

TEST(NmDirectionCone, Disjointness)
{
    // Half-angle atan(0.5) around x, around y, around -x; and one straddling the diagonal.
    const NmDirectionCone x = cone({1.0, 0.0}, {{0.0, 0.5}});
    const NmDirectionCone y = cone({0.0, 1.0}, {{0.5, 0.0}});
    const NmDirectionCone minusX = cone({-1.0, 0.0}, {{0.0, 0.5}});
    const NmDirectionCone diagonal = cone({1.0, 1.0}, {{1.0, -1.0}});
    const NmDirectionCone alongX = cone({1.0, 0.0}, {});
    struct Case {
        const char* name;
        const NmDirectionCone* a;
        const NmDirectionCone* b;
        int disjoint;
        int bothSenses;
    };
    const Case cases[] = {
        {"x and y", &x, &y, 1, 1},
        {"x and -x", &x, &minusX, 1, 0},
        {"x and the diagonal cone", &x, &diagonal, 0, 0},
        {"x and its own centre", &x, &alongX, 0, 0},
        {"y and the direction x", &y, &alongX, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a->isDisjoint(*c.b, 1e-10), c.disjoint) << c.name;
        EXPECT_EQ(c.b->isDisjoint(*c.a, 1e-10), c.disjoint) << c.name << " (swapped)";
        EXPECT_EQ(c.a->isDisjointBothSenses(*c.b, 1e-10), c.bothSenses) << c.name;
    }
    const NmDirectionCone o = x.opposite();
    EXPECT_EQ(o.centre()[0], -1.0);
    EXPECT_EQ(o.axis(0)[1], 0.5);
}

TEST(NmDirectionCone, TransformTurnsCentreAndAxes)
{
    NmDirectionCone c = cone({1.0, 0.0}, {{0.0, 0.5}});
    NmMatrix m(2, 2);
    m(0, 1) = -1.0;
    m(1, 0) = 1.0;
    c.transformBy(m);
    EXPECT_EQ(contains(c, {0.0, 1.0}), 1);
    EXPECT_EQ(contains(c, {-0.4, 1.0}), 1);
    EXPECT_EQ(contains(c, {1.0, 0.0}), 0);
}

// Nodes (point, derivative) of a curve with derivative d(t) at n + 1 parameters over [a, b].
template <class D>
void sampleTangents(NmVectorList& list, int dim, double a, double b, int n, D d)
{
    for (int k = 0; k <= n; ++k) {
        const double t = a + (b - a) * k / n;
        const Values dv = d(t);
        NmVector v(2 * dim, 0.0);
        for (int i = 0; i < dim; ++i)
            v[dim + i] = dv[i];
        list.append(v);
    }
}

TEST(NmDirectionCone, FitHoldsEveryTangentOfAHelix)
{
    // (cos t, sin t, t) on [0, 1], nine samples: the cone must hold each tangent.
    NmVectorList list(6);
    auto d = [](double t) { return Values{-std::sin(t), std::cos(t), 1.0}; };
    sampleTangents(list, 3, 0.0, 1.0, 8, d);
    NmDirectionCone out;
    ASSERT_EQ(fitDirectionCone(list, 3, 0, 8, out), 1);
    ASSERT_EQ(out.numAxes(), 2);
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(contains(out, d(k / 8.0), 1e-9), 1) << k;
    EXPECT_EQ(contains(out, {0.0, 0.0, -1.0}, 1e-9), 0);
    // The tangents turn by less than the arc's 1 radian; the cone stays below a right angle.
    EXPECT_GT(out.angle(), 0.3);
    EXPECT_LT(out.angle(), 1.0);
}

TEST(NmDirectionCone, FitInThePlane)
{
    // Tangents of the unit circle over [0, 1]: turning by exactly 1 radian.
    NmVectorList list(4);
    auto d = [](double t) { return Values{-std::sin(t), std::cos(t)}; };
    sampleTangents(list, 2, 0.0, 1.0, 8, d);
    NmDirectionCone out;
    ASSERT_EQ(fitDirectionCone(list, 2, 0, 8, out), 1);
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(contains(out, d(k / 8.0), 1e-9), 1) << k;
    EXPECT_NEAR(out.angle(), 1.0, 1e-12);
}

TEST(NmDirectionCone, FitFailures)
{
    // Tangents of both senses: 0, but the cone is built around both.
    NmVectorList both(4);
    both.append(NmVector(4, Values{0, 0, 1, 0.1}.data()));
    both.append(NmVector(4, Values{1, 0, -1, 0.1}.data()));
    NmDirectionCone out;
    EXPECT_EQ(fitDirectionCone(both, 2, 0, 1, out), 0);
    EXPECT_EQ(out.dim(), 2);

    // A half turn of tangents: a deviation of a right angle empties the cone.
    NmVectorList half(4);
    sampleTangents(half, 2, 0.0, M_PI, 8, [](double t) { return Values{-std::sin(t), std::cos(t)}; });
    EXPECT_EQ(fitDirectionCone(half, 2, 0, 8, out), 0);
    EXPECT_EQ(out.dim(), 0);

    // Every tangent too short to count: the empty cone.
    NmVectorList still(6);
    sampleTangents(still, 3, 0.0, 1.0, 4, [](double) { return Values{1e-7, 0.0, 0.0}; });
    NmDirectionCone kept = cone({1.0, 0.0, 0.0}, {});
    EXPECT_EQ(fitDirectionCone(still, 3, 0, 4, kept), 0);
    EXPECT_EQ(kept.dim(), 0);
}

} // namespace
