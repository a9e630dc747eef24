#ifndef ZOGE_FOUNDATION_LINK_H
#define ZOGE_FOUNDATION_LINK_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"

class ZoGeImpObject;
class ZoGeLinkType;
class ZoGeLink;

// The kinds of link between implementation objects (entries of ZoGeLinkTypeTable).
enum ZoGeLinkName {
    kLinkPointOnCurve = 1,
    kLinkPointOnSurface = 2,
    kLinkOffsetBase = 3,
    kLinkOffsetSurface = 4,
    kLinkCompositeComponent = 5,
    kLinkCurveCurveInt = 6,
    kLinkSamplePolyline = 7,
    kLinkBoundBlock = 8,
    kLinkBoundTree = 9,
    kLinkCompositeArc = 10,
    kLinkExternalEntity = 11,
    kLinkEntityPair = 12,
    kLinkSurfacePair = 13,
    kLinkCurveReference = 14
};

// The link record of an implementation object, alive while its chain holds a link and
// while an operation on the object is running (so the object can be deleted safely only
// when that operation has returned).
struct ZoGeLinkHeader {
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeLinkHeader() : notifying(nullptr), first(nullptr), busy(0), deletePending(0), dying(0) {}

    ZoArray<ZoGeLink*>* notifying; // the innermost list being delivered (it leads to the outer ones)
    ZoGeLink* first;             // the newest link of the chain
    int busy;                    // operations on the object now running
    short deletePending;         // a deletion asked for while busy, retried when the last returns
    short dying;                 // the object's destructor is running
};

// A typed owner/member link, kept on the chains of both objects. Only the link graph of
// ZoGeImpObject creates and destroys links.
class ZOGE_API ZoGeLink {
public:
    ZoGeImpObject* owner() const { return mOwner; }
    ZoGeImpObject* member() const { return mMember; }
    ZoGeLinkType* linkType() const { return mLinkType; }

private:
    friend class ZoGeImpObject;
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeLink();
    ZoGeLink(ZoGeImpObject* owner, ZoGeImpObject* member, ZoGeLinkType* type);
    ZoGeLink(const ZoGeLink& src);
    ~ZoGeLink();
    ZoGeLink& operator=(const ZoGeLink& src);

    ZoGeImpObject* mOwner;
    ZoGeImpObject* mMember;
    ZoGeLink* mPrevOnOwner;
    ZoGeLink* mNextOnOwner;
    ZoGeLink* mPrevOnMember;
    ZoGeLink* mNextOnMember;
    ZoGeLinkType* mLinkType;
    unsigned char mFlags;

    // Bits of mFlags: the owner, or the member, has asked to be deleted and waits for this
    // link to go.
    enum { kOwnerWaits = 1, kMemberWaits = 2 };
};

#endif
