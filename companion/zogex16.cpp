// The companion library "zogex16.dll" (libzogex16.so here): the external-entity functions
// the library looks up by name. Its external entities are small tokens holding the type
// code of the entity they were made for; every call is recorded for diagnosis.
#include <cstdlib>

#include "companion/call_record.h"
#include "zoge/foundation/imp_entity3d.h"

#if defined(_WIN32)
#  define ZOGEX_EXPORT extern "C" __declspec(dllexport)
#else
#  define ZOGEX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

ZoGeStandinRecord gRecord;

// The live tokens, linked, so that a delete can tell its own tokens from anything else
// without reading through a pointer it did not make.
struct LiveToken {
    ZoGeStandinToken token;
    LiveToken* next;
};
LiveToken* gLive = nullptr;

void* makeToken(int kind, const ZoGeImpEntity3d& entity)
{
    LiveToken* t = static_cast<LiveToken*>(std::malloc(sizeof(LiveToken)));
    if (t == nullptr)
        return nullptr;
    t->token.magic = kZoGeStandinTokenMagic;
    t->token.kind = kind;
    t->token.code = entity.entityType();
    t->next = gLive;
    gLive = t;
    ++gRecord.liveTokens;
    return &t->token;
}

void dropToken(void* p)
{
    for (LiveToken** link = &gLive; *link != nullptr; link = &(*link)->next) {
        LiveToken* t = *link;
        if (&t->token == p) {
            *link = t->next;
            t->token.magic = 0;
            --gRecord.liveTokens;
            std::free(t);
            return;
        }
    }
    ++gRecord.foreignDeletes; // null, deleted before or not ours: ignored
}

const int kCurveToken = 15;
const int kSurfaceToken = 28;

} // namespace

ZOGEX_EXPORT void* zogex16_create_external_curve(const ZoGeImpEntity3d& entity)
{
    ++gRecord.createCurveCalls;
    gRecord.lastEntity = &entity;
    void* t = makeToken(kCurveToken, entity);
    gRecord.lastCreated = t;
    return t;
}

ZOGEX_EXPORT void* zogex16_create_external_surface(const ZoGeImpEntity3d& entity)
{
    ++gRecord.createSurfaceCalls;
    gRecord.lastEntity = &entity;
    void* t = makeToken(kSurfaceToken, entity);
    gRecord.lastCreated = t;
    return t;
}

ZOGEX_EXPORT void zogex16_delete_external_curve(void* external)
{
    ++gRecord.deleteCurveCalls;
    gRecord.lastDeleted = external;
    dropToken(external);
}

ZOGEX_EXPORT void zogex16_delete_external_surface(void* external)
{
    ++gRecord.deleteSurfaceCalls;
    gRecord.lastDeleted = external;
    dropToken(external);
}

// Not part of the interface the library uses: the diagnostic call record.
ZOGEX_EXPORT ZoGeStandinRecord* zogex16_standin_record() { return &gRecord; }
