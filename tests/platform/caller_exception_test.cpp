// An exception thrown by a caller's hook passes through the library's frames back to the
// caller. On Windows this holds only while the library and the program share one C++
// runtime (the MinGW runtime DLLs): with a runtime linked into each module, the unwinder of
// one cannot walk the frames of the other and the process ends instead.
#include <gtest/gtest.h>

#include <stdexcept>

#include "zoge/foundation/context.h"
#include "zoge/foundation/vector3d.h"

namespace {

class ScopedOrthoHook {
public:
    explicit ScopedOrthoHook(void (*hook)(const ZoGeVector3d&, ZoGeVector3d&))
        : mSaved(ZoGeContext::gOrthoVector)
    {
        ZoGeContext::gOrthoVector = hook;
    }
    ~ScopedOrthoHook() { ZoGeContext::gOrthoVector = mSaved; }
    ScopedOrthoHook(const ScopedOrthoHook&) = delete;
    ScopedOrthoHook& operator=(const ScopedOrthoHook&) = delete;

private:
    void (*mSaved)(const ZoGeVector3d&, ZoGeVector3d&);
};

void throwingHook(const ZoGeVector3d& v, ZoGeVector3d&)
{
    throw std::runtime_error(v.x == 5.0 ? "from the hook" : "wrong argument");
}

} // namespace

TEST(CallerException, PassesThroughTheLibrary)
{
    ScopedOrthoHook hook(throwingHook);
    try {
        // perpVector lives in the library and calls the hook.
        (void)ZoGeVector3d(5, 0, 0).perpVector();
        ADD_FAILURE() << "the hook's exception did not arrive";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "from the hook");
    }
}
