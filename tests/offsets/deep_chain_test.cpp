// A chain of a hundred thousand nested offsets: built in linear time, evaluated without
// deep recursion, released without a leak.
#include <gtest/gtest.h>

#include <vector>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/offsets/imp_offset_curve3d.h"
#include "zoge/zoge.h"

namespace {

// Offsets of the x axis segment by d along +Z x tangent move it by d along +y: after n
// offsets of 1/n each the point at t is (t, 1, 0).
TEST(DeepOffsetChain, EvaluatesLikeOneOffsetOfTheSum)
{
    const int n = 100000;
    const ZoGeImpLinearEnt3d base(ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0), 1, 1);
    std::vector<ZoGeImpOffsetCurve3d*> chain;
    chain.reserve(n);
    const ZoGeImpCurve3d* inner = &base;
    for (int i = 0; i < n; ++i) {
        ZoGeImpOffsetCurve3d* off =
            ZOGE_NEW(ZoGeImpOffsetCurve3d)(*inner, ZoGeVector3d::kZAxis, 1.0 / n, 1);
        ASSERT_NE(off, nullptr);
        chain.push_back(off);
        inner = off;
    }
    const ZoGePoint3d p = chain.back()->evalPoint(0.5);
    EXPECT_NEAR(p.x, 0.5, 1e-9);
    EXPECT_NEAR(p.y, 1.0, 1e-9);
    EXPECT_NEAR(p.z, 0.0, 1e-12);
    // Outermost first, so no deletion has dependants left to tell.
    for (int i = n - 1; i >= 0; --i)
        delete chain[static_cast<std::size_t>(i)];
}

} // namespace
