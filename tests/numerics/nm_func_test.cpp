#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "tests/support/alloc_hooks.h"
#include "tests/support/slot_index.h"
#include "zoge/zoge.h"

namespace {

double linear(void* handle, double t) { return t - *static_cast<double*>(handle); }

TEST(NmFunc, LayoutIsTheTableThenFourFields)
{
    // No destructor entry: the four operations are the whole table.
    EXPECT_EQ(sizeof(NmFunc), sizeof(void*) + 2 * sizeof(double) + 2 * sizeof(void*));
    EXPECT_FALSE(std::has_virtual_destructor<NmFunc>::value);
}

#ifdef ZOGE_TEST_HAS_SLOT_INDEX
struct SlotProbe : NmFunc {
    static long minInBracketSlot() { return zogetest::slotIndex(&SlotProbe::minInBracket); }
};

TEST(NmFunc, VirtualOperationsInTableOrder)
{
    using zogetest::slotIndex;
    using Root4 = int (NmFunc::*)(double&, double, double, double) const;
    using Root2 = int (NmFunc::*)(double&, double) const;
    using Min5 = int (NmFunc::*)(double&, double&, double&, double&, double) const;
    using Min3 = int (NmFunc::*)(double&, double&, double) const;
    EXPECT_EQ(slotIndex(static_cast<Root4>(&NmFunc::root)), 0);
    EXPECT_EQ(slotIndex(static_cast<Root2>(&NmFunc::root)), 1);
    EXPECT_EQ(slotIndex(static_cast<Min5>(&NmFunc::minimum)), 2);
    EXPECT_EQ(SlotProbe::minInBracketSlot(), 3);
    EXPECT_EQ(slotIndex(static_cast<Min3>(&NmFunc::minimum)), -1);
}
#endif

TEST(NmFunc, ConstructorsAccessorsAndCopies)
{
    double lo = 7, hi = 7;
    const NmFunc empty;
    empty.bracket(lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 0.0);
    EXPECT_EQ(empty.handle(), nullptr);
    EXPECT_EQ(empty.computer(), nullptr);

    double shift = 1.5;
    const NmFunc noBracket(&shift, linear);
    noBracket.bracket(lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 0.0);

    NmFunc f(&shift, linear, 3, 1); // sorted
    f.bracket(lo, hi);
    EXPECT_EQ(lo, 1.0);
    EXPECT_EQ(hi, 3.0);
    EXPECT_EQ(&f.setBracket(3, 1), &f); // not sorted
    f.bracket(lo, hi);
    EXPECT_EQ(lo, 3.0);
    EXPECT_EQ(hi, 1.0);

    EXPECT_EQ(f(4.0), 2.5);
    EXPECT_EQ(f.compute(4.0), 2.5);
    EXPECT_EQ(f.handle(), &shift);
    EXPECT_EQ(f.computer(), &linear);

    NmFunc g(f);
    g.bracket(lo, hi);
    EXPECT_EQ(lo, 3.0);
    EXPECT_EQ(hi, 1.0);
    double other = -1;
    EXPECT_EQ(&g.setHandle(&other), &g);
    EXPECT_EQ(g(1.0), 2.0);
    EXPECT_EQ(&g.setComputer(nullptr), &g);
    EXPECT_EQ(&(g = f), &g);
    EXPECT_EQ(g.handle(), &shift);
    EXPECT_EQ(g.computer(), &linear);
}

} // namespace
