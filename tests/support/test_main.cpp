// main() of every test program: installs the counting hooks and checks each test for
// library objects it left allocated.
#include <gtest/gtest.h>

#include "tests/support/alloc_hooks.h"

namespace zogetest {
void installCountingHooks();
}

namespace {

class LeakChecker : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        zogetest::failAllocationsAfter(-1);
        mLiveAtStart = zogetest::allocCounts().live();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        zogetest::failAllocationsAfter(-1);
        const long leaked = zogetest::allocCounts().live() - mLiveAtStart;
        EXPECT_EQ(leaked, 0) << "library objects left allocated by the test";
    }

    long mLiveAtStart = 0;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    zogetest::installCountingHooks();
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeakChecker);
    return RUN_ALL_TESTS();
}
