#include "zoge/foundation/internal/inert_imp.h"

namespace {

// One slot per implementation class that has an inert object.
const int kMaxInert = 32;
const void* gInert[kMaxInert];
int gInertCount = 0;

} // namespace

void zoRegisterInert(const void* object)
{
    if (gInertCount < kMaxInert)
        gInert[gInertCount++] = object;
}

bool zoIsInert(const void* object)
{
    for (int i = 0; i < gInertCount; ++i) {
        if (gInert[i] == object)
            return true;
    }
    return false;
}
