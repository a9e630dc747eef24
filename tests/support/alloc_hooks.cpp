/*
 * Counts the allocations and releases that go through the library's memory hooks, and makes chosen
 * allocations fail. Two countdowns held in globals steer the failures: one fires once, the other
 * keeps failing until it is reset. Counting starts when installCountingHooks puts both functions
 * in place.
 */
#include "tests/support/alloc_hooks.h"

#include <cstdlib>

#include "zoge/foundation/context.h"

namespace zogetest {
namespace {

long gAllocations = 0;
long gReleases = 0;
long gFailAfter = -1;
long gFaultAt = -1; // allocations still to pass before the single fault; -1: none
bool gFaultThrows = false;

void* countingAlloc(unsigned int size)
{
    if (gFaultAt == 0) {
        gFaultAt = -1;
        if (gFaultThrows)
            throw HookThrew();
        return nullptr;
    }
    if (gFaultAt > 0)
        --gFaultAt;
    if (gFailAfter == 0)
        return nullptr;
    if (gFailAfter > 0)
        --gFailAfter;
    // malloc(0) may answer null, which would look like a failed allocation.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr)
        ++gAllocations;
    return p;
}

void countingFree(void* p)
{
    if (p == nullptr)
        return;
    ++gReleases;
    std::free(p);
}

} // namespace

AllocCounts allocCounts() { return AllocCounts{gAllocations, gReleases}; }

void failAllocationsAfter(long n)
{
    gFailAfter = n;
    if (n < 0)
        gFaultAt = -1;
}

void faultAllocationAfter(long n, bool throws)
{
    gFaultAt = n;
    gFaultThrows = throws;
}

bool faultPending() { return gFaultAt >= 0; }

void installCountingHooks()
{
    ZoGeContext::gAllocMem = countingAlloc;
    ZoGeContext::gFreeMem = countingFree;
}

} // namespace zogetest
