#ifndef ZOGE_TESTS_SUPPORT_COMPANION_STANDIN_RECORD_H
#define ZOGE_TESTS_SUPPORT_COMPANION_STANDIN_RECORD_H

// What the stand-in companion library records of the calls it receives. A test reaches it
// through the stand-in's extra export "zogex16_standin_record".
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

// An external entity of the stand-in.
struct ZoGeStandinToken {
    unsigned magic;
    int kind; // 15 curve, 28 surface
};

const unsigned kZoGeStandinTokenMagic = 0x5a6f4578u;

typedef ZoGeStandinRecord* (*ZoGeStandinRecordFunc)();

#endif
