#ifndef ZOGE_FOUNDATION_INTERNAL_SCOPE_GUARD_H
#define ZOGE_FOUNDATION_INTERNAL_SCOPE_GUARD_H

#include <utility>

// State changed for the length of a call (intervals, busy and order flags, global settings)
// must come back also when an exception from a caller's hook or filer passes through, so it
// is restored by one of these guards, never by a statement at the end of the function.

// Runs f when the scope ends, unless dismissed.
template <class F>
class ZoScopeExit {
public:
    explicit ZoScopeExit(F f) : f_(std::move(f)) {}
    ZoScopeExit(const ZoScopeExit&) = delete;
    ZoScopeExit& operator=(const ZoScopeExit&) = delete;
    ~ZoScopeExit() {
        if (active_) f_();
    }
    void dismiss() noexcept { active_ = false; }

private:
    F f_;
    bool active_ = true;
};

template <class F>
ZoScopeExit<F> zoOnScopeExit(F f) {
    return ZoScopeExit<F>(std::move(f));
}

// Saves a variable and puts the saved value back when the scope ends.
template <class T>
class ZoRestoreValue {
public:
    explicit ZoRestoreValue(T& var) : var_(var), saved_(var) {}
    ZoRestoreValue(T& var, const T& value) : var_(var), saved_(var) { var_ = value; }
    ZoRestoreValue(const ZoRestoreValue&) = delete;
    ZoRestoreValue& operator=(const ZoRestoreValue&) = delete;
    ~ZoRestoreValue() { var_ = saved_; }

private:
    T& var_;
    T saved_;
};

#endif
