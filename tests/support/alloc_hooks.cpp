#include "tests/support/alloc_hooks.h"

#include <cstdlib>

#include "zoge/foundation/context.h"

namespace zogetest {
namespace {

long gAllocations = 0;
long gReleases = 0;
long gFailAfter = -1;

void* countingAlloc(unsigned int size)
{
    if (gFailAfter == 0)
        return nullptr;
    if (gFailAfter > 0)
        --gFailAfter;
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

void failAllocationsAfter(long n) { gFailAfter = n; }

void installCountingHooks()
{
    ZoGeContext::gAllocMem = countingAlloc;
    ZoGeContext::gFreeMem = countingFree;
}

} // namespace zogetest
