// A stand-in for the companion library "zogex16.dll", built for the tests only. It exports
// the four external-entity functions under this platform's names and records every call, so
// a test can check what the library asked of it. Its external entities are small tokens.
#include "tests/support/companion/standin_record.h"

#include <cstdlib>

#if defined(_WIN32)
#  define ZOGEX_STANDIN_EXPORT extern "C" __declspec(dllexport)
#else
#  define ZOGEX_STANDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

ZoGeStandinRecord gRecord;

void* makeToken(int kind)
{
    ZoGeStandinToken* t = static_cast<ZoGeStandinToken*>(std::malloc(sizeof(ZoGeStandinToken)));
    if (t != nullptr) {
        t->magic = kZoGeStandinTokenMagic;
        t->kind = kind;
        ++gRecord.liveTokens;
    }
    return t;
}

void dropToken(void* p)
{
    ZoGeStandinToken* t = static_cast<ZoGeStandinToken*>(p);
    if (t == nullptr || t->magic != kZoGeStandinTokenMagic) {
        ++gRecord.foreignDeletes; // null, twice-deleted or not ours
        return;
    }
    t->magic = 0;
    --gRecord.liveTokens;
    std::free(t);
}

} // namespace

ZOGEX_STANDIN_EXPORT void* zogex16_create_external_curve(const void* entity)
{
    ++gRecord.createCurveCalls;
    gRecord.lastEntity = entity;
    void* t = makeToken(15);
    gRecord.lastCreated = t;
    return t;
}

ZOGEX_STANDIN_EXPORT void* zogex16_create_external_surface(const void* entity)
{
    ++gRecord.createSurfaceCalls;
    gRecord.lastEntity = entity;
    void* t = makeToken(28);
    gRecord.lastCreated = t;
    return t;
}

ZOGEX_STANDIN_EXPORT void zogex16_delete_external_curve(void* external)
{
    ++gRecord.deleteCurveCalls;
    gRecord.lastDeleted = external;
    dropToken(external);
}

ZOGEX_STANDIN_EXPORT void zogex16_delete_external_surface(void* external)
{
    ++gRecord.deleteSurfaceCalls;
    gRecord.lastDeleted = external;
    dropToken(external);
}

// Not part of the companion's interface: how the tests read the record.
ZOGEX_STANDIN_EXPORT ZoGeStandinRecord* zogex16_standin_record() { return &gRecord; }
