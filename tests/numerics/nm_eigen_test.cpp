/*
 * Checks the in-place eigensolver on small matrices with known spectra. A successful call returns
 * 1, overwrites the matrix with unit eigenvectors in its columns and puts the eigenvalue of column
 * k at index k of the vector. Since the input is destroyed, the larger tests solve a copy and
 * measure residuals against the untouched original. Eigenvalues need not come out sorted, so tests
 * that compare a whole spectrum sort it or search for its extremes first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

using Rows = std::vector<std::vector<double>>;

// Builds a square matrix: the row count also serves as the column count, so every row needs at
// least that many entries.
NmMatrix make(const Rows& rows)
{
    const int n = static_cast<int>(rows.size());
    NmMatrix m(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m(i, j) = rows[i][j];
    return m;
}

// Residual |A v - lambda v| of every pair and |VᵀV - I|, both as maxima.
void expectEigenpairs(const NmMatrix& a, const NmMatrix& v, const NmVector& d, double resTol,
                      double orthoTol)
{
    // A fatal failure here leaves only this helper; the calling test carries on.
    const int n = a.rowDim();
    ASSERT_EQ(d.dim(), n);
    for (int k = 0; k < n; ++k) {
        const NmVector col = v.column(k);
        // Scaling works in place, so it needs its own copy; the unscaled column is used again
        // below.
        NmVector scaled(col);
        scaled *= d[k];
        const NmVector r = a * col - scaled;
        EXPECT_LT(std::sqrt(r * r), resTol) << "pair " << k << " lambda " << d[k];
        // Stopping at k visits each pair of columns once, and l == k checks the unit length.
        for (int l = 0; l <= k; ++l)
            EXPECT_NEAR(col * v.column(l), k == l ? 1.0 : 0.0, orthoTol) << k << ", " << l;
    }
}

// (1, -1) maps to (1, -1) and (1, 1) to (3, 3), giving 1 and 3; h scales both to unit length. The
// signs of the vectors are pinned too.
TEST(NmEigen, TwoByTwoOrderAndVectors)
{
    NmMatrix a = make({{2, 1}, {1, 2}});
    NmVector d;
    EXPECT_EQ(a.eigensystem(d), 1);
    const double h = 1.0 / std::sqrt(2.0);
    ASSERT_EQ(d.dim(), 2);
    EXPECT_NEAR(d[0], 1.0, 1e-15);
    EXPECT_NEAR(d[1], 3.0, 1e-15);
    EXPECT_NEAR(a(0, 0), h, 1e-15);
    EXPECT_NEAR(a(1, 0), -h, 1e-15);
    EXPECT_NEAR(a(0, 1), h, 1e-15);
    EXPECT_NEAR(a(1, 1), h, 1e-15);
}

TEST(NmEigen, DiagonalAndOneByOneAreNotSorted)
{
    NmMatrix diag = make({{3, 0}, {0, 1}});
    NmVector d(5, 9.0); // wrong dimension: reset to the matrix's
    EXPECT_EQ(diag.eigensystem(d), 1);
    ASSERT_EQ(d.dim(), 2);
    EXPECT_EQ(d[0], 3.0);
    EXPECT_EQ(d[1], 1.0);
    EXPECT_EQ(diag(0, 0), 1.0);
    EXPECT_EQ(diag(0, 1), 0.0);
    EXPECT_EQ(diag(1, 0), 0.0);
    EXPECT_EQ(diag(1, 1), 1.0);

    NmMatrix one = make({{-7.5}});
    EXPECT_EQ(one.eigensystem(d), 1);
    ASSERT_EQ(d.dim(), 1);
    EXPECT_EQ(d[0], -7.5);
    EXPECT_EQ(one(0, 0), 1.0);
}

TEST(NmEigen, NearlyReducedRowIsTakenAsReduced)
{
    // Row 2 left of the diagonal sums to 1e-13 < 1e-12: no reflection, the element is dropped,
    // so 5 and (0, 0, 1) come out exactly.
    NmMatrix a = make({{1, 2, 1e-13}, {2, 1, 0}, {1e-13, 0, 5}});
    NmVector d;
    EXPECT_EQ(a.eigensystem(d), 1);
    EXPECT_EQ(d[2], 5.0);
    EXPECT_EQ(a(0, 2), 0.0);
    EXPECT_EQ(a(1, 2), 0.0);
    EXPECT_EQ(a(2, 2), 1.0);
    // The upper block {{1, 2}, {2, 1}} gives 1 - 2 = -1 and 1 + 2 = 3, in either slot, hence the
    // sort.
    std::vector<double> rest = {d[0], d[1]};
    std::sort(rest.begin(), rest.end());
    EXPECT_NEAR(rest[0], -1.0, 1e-15);
    EXPECT_NEAR(rest[1], 3.0, 1e-15);
}

TEST(NmEigen, RosserMatrix)
{
    zogetest::AllocProbe probe;
    const Rows rosser = {{611, 196, -192, 407, -8, -52, -49, 29},
                         {196, 899, 113, -192, -71, -43, -8, -44},
                         {-192, 113, 899, 196, 61, 49, 8, 52},
                         {407, -192, 196, 611, 8, 44, 59, -23},
                         {-8, -71, 61, 8, 411, -599, 208, 208},
                         {-52, -43, 49, 44, -599, 411, 208, 208},
                         {-49, -8, 8, 59, 208, 208, 99, -911},
                         {29, -44, 52, -23, 208, 208, -911, 99}};
    const NmMatrix a = make(rosser);
    NmMatrix v(a);
    NmVector d;
    ASSERT_EQ(v.eigensystem(d), 1);
    expectEigenpairs(a, v, d, 1e-10, 1e-13);

    std::vector<double> got;
    for (int i = 0; i < d.dim(); ++i)
        got.push_back(d[i]);
    std::sort(got.begin(), got.end());
    // Ascending, to match the sorted results: about -1020.05, 0, 0.098, 1000 twice, 1019.90, 1020
    // and 1020.05, so a double value and close neighbours are covered.
    const double want[8] = {-10 * std::sqrt(10405.0), 0, 510 - 100 * std::sqrt(26.0), 1000, 1000,
                            510 + 100 * std::sqrt(26.0), 1020, 10 * std::sqrt(10405.0)};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-10) << i;
    EXPECT_EQ(probe.allocations(), 0);
}

TEST(NmEigen, WilkinsonW21PlusClosePairStaysOrthogonal)
{
    const int n = 21;
    NmMatrix a(n);
    for (int i = 0; i < n; ++i) {
        // The diagonal runs 10, 9, ..., 0, ..., 9, 10.
        a(i, i) = std::fabs(10.0 - i);
        if (i > 0)
            a(i, i - 1) = a(i - 1, i) = 1.0;
    }
    NmMatrix v(a);
    NmVector d;
    ASSERT_EQ(v.eigensystem(d), 1);
    expectEigenpairs(a, v, d, 1e-13, 1e-13);

    // Indices are tracked, not values, because the matching columns are needed afterwards. The -1
    // means no runner-up yet and must be tested before it is used as an index; after i = 1 it is
    // always set.
    int top = 0, second = -1, bottom = 0;
    for (int i = 1; i < n; ++i) {
        if (d[i] > d[top]) {
            second = top;
            top = i;
        } else if (second < 0 || d[i] > d[second]) {
            second = i;
        }
        if (d[i] < d[bottom])
            bottom = i;
    }
    // The tolerance exceeds the gap between the top two values, so these checks alone cannot tell
    // them apart; the product of their columns does.
    EXPECT_NEAR(d[top], 10.746194182903393, 1e-13);
    EXPECT_NEAR(d[second], 10.746194182903322, 1e-13);
    EXPECT_NEAR(d[bottom], -1.1254415221199842, 1e-13);
    // The two eigenvalues 7e-14 apart still have orthogonal eigenvectors.
    EXPECT_LT(std::fabs(v.column(top) * v.column(second)), 1e-13);
}

TEST(NmEigen, BadInputFailsInsteadOfHanging)
{
    NmMatrix nan = make({{std::nan(""), 1}, {1, 2}});
    NmVector d;
    EXPECT_EQ(nan.eigensystem(d), 0); // never converges: stops at the iteration limit

    NmMatrix empty;
    EXPECT_EQ(empty.eigensystem(d), 0);
    // A matrix that is not square is refused with 0, like the default-constructed one.
    NmMatrix wide(2, 3);
    EXPECT_EQ(wide.eigensystem(d), 0);
}

} // namespace
