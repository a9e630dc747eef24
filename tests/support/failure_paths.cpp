/*
 * Drives a scenario through run after run, moving the failing allocation one further each time
 * until a run completes without reaching it. forEachFault makes a new FaultRun per run; its
 * armed() sets the fault, runs the operation and adds up the allocations, so that the index runs
 * on across several armed parts. The hook counters before and after a run show whether anything is
 * left allocated.
 */
#include "tests/support/failure_paths.h"

#include <gtest/gtest.h>

namespace zogetest {
namespace {

// A scenario that never completes is a fault of its own; stop rather than hang.
const long kMaxRuns = 100000;

void throwingOrthoVector(const ZoGeVector3d&, ZoGeVector3d&) { throw HookThrew(); }

} // namespace

bool FaultRun::armed(const std::function<void()>& op)
{
    if (mFaulted || mIndex < mCounted) {
        // This run's fault has happened already in an earlier armed part.
        op();
        return false;
    }
    const AllocProbe probe;
    // With index 5 and 3 allocations made by an earlier armed part, 2 more succeed here before the
    // fault.
    faultAllocationAfter(mIndex - mCounted, throws());
    bool caught = false;
    try {
        op();
    } catch (const HookThrew&) {
        caught = true;
    }
    const bool happened = !faultPending();
    // Disarmed before the checks, so an unused fault can't hit the scenario's later allocations.
    failAllocationsAfter(-1);
    // The hook doesn't count a request it fails, so the fault is added by hand.
    mCounted += probe.allocations() + (happened ? 1 : 0);
    if (caught && !happened)
        ADD_FAILURE() << "HookThrew came out of an operation without a fault";
    if (happened && throws() && !caught)
        ADD_FAILURE() << "the exception of allocation " << mIndex << " did not pass through";
    mFaulted = happened;
    return happened;
}

namespace {

long forEachFault(HookFault fault, const std::function<void(FaultRun&)>& scenario)
{
    for (long n = 0; n < kMaxRuns; ++n) {
        const long liveBefore = allocCounts().live();
        FaultRun run(fault, n);
        scenario(run);
        failAllocationsAfter(-1);
        EXPECT_EQ(allocCounts().live(), liveBefore)
            << "objects left allocated when allocation " << n << " "
            << (run.throws() ? "threw" : "answered null");
        // Stops at once on a fatal failure instead of repeating it for each further index.
        if (::testing::Test::HasFatalFailure())
            return run.armedAllocations();
        if (!run.faulted())
            return run.armedAllocations();
    }
    ADD_FAILURE() << "the scenario never completed";
    return -1;
}

} // namespace

long forEachNullAllocation(const std::function<void(FaultRun&)>& scenario)
{
    return forEachFault(HookFault::kAnswerNull, scenario);
}

long forEachThrowingAllocation(const std::function<void(FaultRun&)>& scenario)
{
    return forEachFault(HookFault::kThrow, scenario);
}

long forEachAllocationFault(const std::function<void(FaultRun&)>& scenario)
{
    forEachNullAllocation(scenario);
    return forEachThrowingAllocation(scenario);
}

ScopedThrowingOrthoVector::ScopedThrowingOrthoVector() : mSaved(ZoGeContext::gOrthoVector)
{
    ZoGeContext::gOrthoVector = throwingOrthoVector;
}

ScopedThrowingOrthoVector::~ScopedThrowingOrthoVector() { ZoGeContext::gOrthoVector = mSaved; }

} // namespace zogetest
