// Numeric storage that cannot be had, and the reads an empty vector must not make.
#include <gtest/gtest.h>

#include "zoge/zoge.h"

namespace {

TEST(NmStorage, EmptyVectorReadsNothing)
{
    const NmVector empty;
    EXPECT_EQ(empty.vecAbs(), 0.0);
    EXPECT_EQ(empty.vecMax(), 0.0);
    EXPECT_EQ(empty.vecMin(), 0.0);
    // An empty operand (storage that could not be had) is never read past its end.
    NmVector six(6, 1.0);
    six += empty;
    six -= empty;
    EXPECT_EQ(six.dim(), 6);
    EXPECT_EQ(six[5], 1.0);
    EXPECT_EQ(six * empty, 0.0);
}

// Resetting from the vector's own elements copies them before the old storage goes, for
// inline storage, a block, and a move between the two.
TEST(NmStorage, ResetFromOwnElements)
{
    struct Case {
        int from;
        int to;
    } cases[] = {{4, 3}, {8, 6}, {8, 3}, {6, 5}};
    for (const Case& c : cases) {
        NmVector v(c.from);
        for (int i = 0; i < c.from; ++i)
            v[i] = 10.0 + i;
        v.reset(c.to, &v[1]);
        ASSERT_EQ(v.dim(), c.to);
        for (int i = 0; i < c.to; ++i)
            EXPECT_EQ(v[i], 11.0 + i) << c.from << " -> " << c.to << " at " << i;
    }
}

// More elements than an int counts are refused before any storage is asked for; the
// routines then answer their failure values instead of touching the missing storage.
TEST(NmStorage, MatrixTooLargeIsEmptyAndRoutinesFail)
{
    NmMatrix big(100000, 100000);
    EXPECT_EQ(big.rowDim(), 0);
    EXPECT_EQ(big.colDim(), 0);
    NmIntVec p(1);
    EXPECT_EQ(big.decomposeLU(p, 1e-12), 0);
    NmVector b(3, 1.0);
    EXPECT_EQ(big.solve(b, 1e-12), 0);
    EXPECT_EQ(big.row(0).dim(), 0);
    const NmMatrix product = big * big;
    EXPECT_EQ(product.rowDim(), 0);
}

} // namespace
