#ifndef ZOGE_TESTS_SUPPORT_ALLOC_HOOKS_H
#define ZOGE_TESTS_SUPPORT_ALLOC_HOOKS_H

// Counting allocation hooks installed for the whole test run. Every test is checked, when
// it ends, for library objects that it obtained through the hooks and did not release.
namespace zogetest {

struct AllocCounts {
    long allocations;
    long releases;
    long live() const { return allocations - releases; }
};

AllocCounts allocCounts();

// Lets `n` hook allocations succeed and makes every later one fail (answer null); -1
// switches failing off (the single fault below included).
void failAllocationsAfter(long n);

// What the throwing hook throws.
struct HookThrew {};

// A single fault: lets `n` hook allocations succeed, then the next one answers null or, when
// `throws`, throws HookThrew; later ones succeed. See failure_paths.h for the driver.
void faultAllocationAfter(long n, bool throws);
// True while the single fault has not happened yet.
bool faultPending();

// RAII: fails allocations after `n` successful ones while in scope.
class ScopedAllocFailure {
public:
    explicit ScopedAllocFailure(long okBeforeFailing) { failAllocationsAfter(okBeforeFailing); }
    ~ScopedAllocFailure() { failAllocationsAfter(-1); }
    ScopedAllocFailure(const ScopedAllocFailure&) = delete;
    ScopedAllocFailure& operator=(const ScopedAllocFailure&) = delete;
};

// Hook allocations made since construction (allocations, not net).
class AllocProbe {
public:
    AllocProbe() : mStart(allocCounts()) {}
    long allocations() const { return allocCounts().allocations - mStart.allocations; }
    long live() const { return allocCounts().live() - mStart.live(); }

private:
    AllocCounts mStart;
};

} // namespace zogetest

#endif
