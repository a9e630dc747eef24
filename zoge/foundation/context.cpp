#include "zoge/foundation/context.h"

#include <cstdlib>

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/vector3d.h"

namespace {

void defaultErrorFunc() {}

void* defaultAllocMem(unsigned int size) { return std::malloc(size); }

void defaultFreeMem(void* p) { std::free(p); }

} // namespace

// The hooks are constant-initialised, so they hold their defaults before any start-up code.
void (*ZoGeContext::gErrorFunc)() = defaultErrorFunc;
void* (*ZoGeContext::gAllocMem)(unsigned int) = defaultAllocMem;
void (*ZoGeContext::gFreeMem)(void*) = defaultFreeMem;
void (*ZoGeContext::gOrthoVector)(const ZoGeVector3d&, ZoGeVector3d&) =
    ZoGeContext::defaultOrthoVector;

void ZoGeContext::defaultOrthoVector(const ZoGeVector3d& v, ZoGeVector3d& result)
{
    // Arbitrary-axis rule: near the z axis take a vector in the XZ plane.
    const double kThreshold = 1.0 / 64.0;
    const double ax = v.x < 0.0 ? -v.x : v.x;
    const double ay = v.y < 0.0 ? -v.y : v.y;
    if (ax < kThreshold && ay < kThreshold) {
        result.set(v.z, 0.0, -v.x);
        if (result.isZeroLength(ZoGeTol()))
            result.set(-v.y, v.x, 0.0);
    } else {
        result.set(-v.y, v.x, 0.0);
    }
}

void* ZoGeAllocEntry::allocate(std::size_t size)
{
    return ZoGeContext::gAllocMem(static_cast<unsigned int>(size));
}

void ZoGeAllocEntry::release(void* p) noexcept
{
    ZoGeContext::gFreeMem(p);
}
