/*
 * Pins down the observable behaviour of NmVector and NmIntVec: where elements are stored, when a
 * block is kept or replaced, and what comparisons and arithmetic return. The storage tests compare
 * element addresses before and after a call, while an allocation probe opened first must still
 * read zero at the end. The remaining tests use small exact values, so most results are compared
 * for equality without a margin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

bool storedInside(const NmVector& v)
{
    // The cast selects the non-const operator[], whose result has an address inside the vector's
    // storage. The vector must have at least one element, since element 0 is named.
    const char* p = reinterpret_cast<const char*>(&const_cast<NmVector&>(v)[0]);
    const char* self = reinterpret_cast<const char*>(&v);
    return p >= self && p < self + sizeof(NmVector);
}

TEST(NmVector, SmallBufferBoundaryFourVersusFive)
{
    zogetest::AllocProbe probe;
    const double a[5] = {1, 2, 3, 4, 5};

    NmVector four(4, a);
    NmVector five(5, a);
    EXPECT_TRUE(storedInside(four));
    EXPECT_FALSE(storedInside(five));

    // Growing to five moves the elements to a block, shrinking back moves them inline.
    NmVector v(4, a);
    v.resize(5);
    EXPECT_FALSE(storedInside(v));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v[i], a[i]);
    v[4] = 9.0;
    v.resize(4);
    EXPECT_TRUE(storedInside(v));
    EXPECT_EQ(v.dim(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(v[i], a[i]);

    // reset to the same dimension keeps the block and clears it.
    const double* block = &five[0];
    five.reset(5);
    EXPECT_EQ(&five[0], block);
    EXPECT_TRUE(five == 0.0);

    // A block is never reused by resize, even between two heap sizes.
    NmVector big(6, 1.5);
    // Kept for comparing addresses only, as the elements may no longer be there after the resize.
    const double* old = &big[0];
    big.resize(7);
    EXPECT_NE(&big[0], old);
    EXPECT_EQ(big[5], 1.5);

    // Copies never share storage.
    NmVector copy(five);
    EXPECT_NE(&copy[0], &five[0]);
    const NmVector& alias = copy;
    copy = alias; // self-assignment is harmless
    EXPECT_EQ(copy.dim(), 5);

    NmVector empty;
    EXPECT_EQ(empty.dim(), 0);
    empty.reset(0);
    EXPECT_EQ(empty.dim(), 0);

    // Array storage never goes through the library's allocation hooks.
    EXPECT_EQ(probe.allocations(), 0);
}

TEST(NmVector, ExtremesAreMaximumNormAndStrict)
{
    // The largest magnitude is 3, from -3; a Euclidean length would be about 3.606.
    const double a[2] = {-3, 2};
    EXPECT_EQ(NmVector(2, a).vecAbs(), 3.0);
    const double b[3] = {2, -1, -1};
    EXPECT_EQ(NmVector(3, b).vecMin(), -1.0);
    EXPECT_EQ(NmVector(3, b).vecMax(), 2.0);
}

TEST(NmVector, EqualityUsesFixedAbsoluteTolerance)
{
    const double a[2] = {1.0, 2.0};
    NmVector v(2, a);
    NmVector w(v);
    // Half of 1e-12 still counts as equal and twice it does not, which brackets the tolerance from
    // both sides.
    w[1] += 0.5e-12;
    EXPECT_EQ(v == w, 1);
    EXPECT_EQ(v != w, 0);
    w[1] = 2.0 + 2e-12;
    EXPECT_EQ(v == w, 0);
    EXPECT_EQ(v != w, 1);
    EXPECT_EQ(v == 1.0, 0);
    EXPECT_EQ(NmVector(3, 7.0) == 7.0 + 0.5e-12, 1);
    EXPECT_EQ(NmVector(3, 7.0) != 7.0 + 2e-12, 1);

    // NaN is never equal.
    w[1] = std::nan("");
    EXPECT_EQ(v == w, 0);
}

TEST(NmVector, OrderRelationsHoldForEveryElement)
{
    const double p[2] = {1, 2}, q[2] = {2, 3}, r[2] = {2, 2};
    const NmVector a(2, p), b(2, q), c(2, r);
    EXPECT_EQ(a < b, 1);
    // The second elements tie at 2, so a < c fails; the first pair, 1 against 2, makes a >= c fail
    // as well.
    EXPECT_EQ(a < c, 0);
    EXPECT_EQ(a >= c, 0); // not a total order
    EXPECT_EQ(a <= c, 1);
    EXPECT_EQ(b > a, 1);
    EXPECT_EQ(c >= 2.0, 1);
    EXPECT_EQ(c > 2.0, 0);
    EXPECT_EQ(a < 3.0, 1);
    EXPECT_EQ(a <= 1.0, 0);

    // With no elements to contradict them, even < and > hold together; != stays 0 as the opposite
    // of ==.
    const NmVector e, f;
    EXPECT_EQ(e == f, 1);
    EXPECT_EQ(e != f, 0);
    EXPECT_EQ(e < f, 1);
    EXPECT_EQ(e <= f, 1);
    EXPECT_EQ(e > f, 1);
    EXPECT_EQ(e >= f, 1);
    EXPECT_EQ(e == 1.0, 1);
    EXPECT_EQ(e != 1.0, 0);
    EXPECT_EQ(e < 1.0, 1);
    EXPECT_EQ(e * f, 0.0);
}

TEST(NmVector, ArithmeticAndReciprocalDivision)
{
    const double p[5] = {1, 2, 3, 4, 5}, q[5] = {5, 4, 3, 2, 1};
    const NmVector a(5, p), b(5, q);
    EXPECT_TRUE((a + b) == 6.0);
    const NmVector d = a - b;
    EXPECT_EQ(d[0], -4.0);
    EXPECT_EQ(d[4], 4.0);
    EXPECT_EQ(a * b, 5.0 + 8 + 9 + 8 + 5);
    NmVector n = -a;
    EXPECT_EQ(n[2], -3.0);
    n.negate();
    EXPECT_TRUE(n == a);
    NmVector s(a);
    s += b;
    s -= a;
    EXPECT_TRUE(s == b);
    s *= 2.0;
    EXPECT_EQ(s[0], 10.0);

    // Division multiplies by one reciprocal: 5 / 3 and 5 * (1/3) differ in the last bit.
    const NmVector five(1, 5.0);
    // If both quotients rounded alike, the checks below could not tell which way the division was
    // done.
    ASSERT_NE(5.0 / 3.0, 5.0 * (1.0 / 3.0));
    EXPECT_EQ((five / 3.0)[0], 5.0 * (1.0 / 3.0));
    NmVector g(1, 5.0);
    g /= 3.0;
    EXPECT_EQ(g[0], 5.0 * (1.0 / 3.0));
    g.reset(1, 10.0);
    // The reciprocal 0.25 is exact in binary, so this result has no rounding error.
    g /= 4.0;
    EXPECT_EQ(g[0], 2.5);

    const double m[3] = {-1.5, 2.0, -0.0};
    NmVector c(3, m);
    const NmVector absC = c.coord(std::fabs);
    EXPECT_EQ(absC[0], 1.5);
    EXPECT_EQ(c[0], -1.5); // coord leaves the vector alone
    c.coordSet(std::fabs);
    EXPECT_TRUE(c == absC);
}

TEST(NmVector, ResetForms)
{
    NmVector v(3, 2.0);
    v.reset(6, 1.25);
    EXPECT_EQ(v.dim(), 6);
    EXPECT_TRUE(v == 1.25);
    // Assigning a scalar fills the existing elements and keeps the dimension at 6.
    v = 0.5;
    EXPECT_EQ(v.dim(), 6);
    EXPECT_TRUE(v == 0.5);
    v.reset(2);
    EXPECT_TRUE(storedInside(v));
    EXPECT_TRUE(v == 0.0);
    v.resize(0);
    EXPECT_EQ(v.dim(), 0);
}

TEST(NmIntVec, ResetKeepsBlockOfSameSize)
{
    zogetest::AllocProbe probe;
    NmIntVec p(3, 7);
    EXPECT_EQ(p.dim, 3);
    EXPECT_EQ(p[2], 7);
    const int* block = p.data;
    p.reset(3);
    EXPECT_EQ(p.data, block);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[2], 0);
    p = -1;
    EXPECT_EQ(p[1], -1);
    // Dimension zero leaves a null pointer, so the next reset starts from no block and must still
    // deliver zeroed elements.
    p.reset(0);
    EXPECT_EQ(p.data, nullptr);
    p.reset(5);
    EXPECT_EQ(p[4], 0);
    EXPECT_EQ(probe.allocations(), 0);
}

} // namespace
