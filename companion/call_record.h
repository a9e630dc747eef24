#ifndef ZOGE_COMPANION_CALL_RECORD_H
#define ZOGE_COMPANION_CALL_RECORD_H

// What the companion library zogex16 records of the calls it receives, a diagnostic a test
// or a host reaches through the extra export "zogex16_standin_record".
struct ZoGeStandinRecord {
    long createCurveCalls;
    long createSurfaceCalls;
    long deleteCurveCalls;
    long deleteSurfaceCalls;
    long foreignDeletes; // deletes of null, of a token deleted before, or of a foreign pointer
    long liveTokens;     // tokens created and not yet deleted
    const void* lastEntity;
    void* lastCreated;
    void* lastDeleted;
};

// An external entity of the companion: the kind of object and the type code the entity it
// was made for had then (negative for an entity that serves a 2D wrapper).
struct ZoGeStandinToken {
    unsigned magic;
    int kind; // 15 curve, 28 surface
    int code;
};

const unsigned kZoGeStandinTokenMagic = 0x5a6f4578u;

typedef ZoGeStandinRecord* (*ZoGeStandinRecordFunc)();

#endif
