#ifndef ZOGE_TESTS_SUPPORT_FAILURE_PATHS_H
#define ZOGE_TESTS_SUPPORT_FAILURE_PATHS_H

// Failure-path driver for operations that create library objects: "fail the N-th hook
// allocation, for every N until a run completes", with a hook that answers null and with a
// hook that throws.
//
// A scenario builds its objects with working hooks, runs the operation under test inside
// run.armed(...), then checks the answers and the objects. The driver runs the scenario again
// and again; in run N the N-th hook allocation made inside armed() (counting from 0) fails,
// either by answering null or by throwing zogetest::HookThrew, and the later ones succeed.
// It stops after the first run whose armed part completes without reaching its fault (the
// complete run, checked like the others), and it checks after every run that nothing the
// run created is still allocated.
//
//     zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
//         ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(2, 0, 0));
//         ZoGeEntity3d* copy = nullptr;
//         run.armed([&] { copy = seg.copy(); });
//         if (run.faulted())
//             EXPECT_EQ(copy, nullptr);        // the failure value, or the throw left it unset
//         else
//             EXPECT_EQ(copy->type(), ZoGe::kLineSeg3d);
//         EXPECT_NEAR(seg.length(), 2.0, 1e-12); // the source is unchanged either way
//         delete copy;
//     });
//
// In throw mode armed() catches the HookThrew and fails the test when the library swallowed
// it (the fault happened but nothing came out). forEachAllocationFault runs the scenario under
// both faults; forEachNullAllocation and forEachThrowingAllocation run one. Each answers the
// number of hook allocations the armed part of a complete run made.
#include <functional>

#include "tests/support/alloc_hooks.h"
#include "zoge/foundation/context.h"

namespace zogetest {

enum class HookFault { kAnswerNull, kThrow };

class FaultRun {
public:
    FaultRun(HookFault fault, long index) : mFault(fault), mIndex(index) {}

    HookFault fault() const { return mFault; }
    bool throws() const { return mFault == HookFault::kThrow; }
    // The allocation, counted inside armed() from 0, that fails in this run.
    long index() const { return mIndex; }
    // True once the fault has happened inside armed().
    bool faulted() const { return mFaulted; }

    // Runs op with the fault armed; answers true when the fault happened in it.
    bool armed(const std::function<void()>& op);

    long armedAllocations() const { return mCounted; }

private:
    HookFault mFault;
    long mIndex;
    long mCounted = 0;
    bool mFaulted = false;
};

long forEachNullAllocation(const std::function<void(FaultRun&)>& scenario);
long forEachThrowingAllocation(const std::function<void(FaultRun&)>& scenario);
long forEachAllocationFault(const std::function<void(FaultRun&)>& scenario);

// RAII: ZoGeContext::gOrthoVector throws HookThrew while in scope.
class ScopedThrowingOrthoVector {
public:
    ScopedThrowingOrthoVector();
    ~ScopedThrowingOrthoVector();
    ScopedThrowingOrthoVector(const ScopedThrowingOrthoVector&) = delete;
    ScopedThrowingOrthoVector& operator=(const ScopedThrowingOrthoVector&) = delete;

private:
    void (*mSaved)(const ZoGeVector3d&, ZoGeVector3d&);
};

} // namespace zogetest

#endif
