#ifndef ZOGE_FOUNDATION_LINK_TYPE_H
#define ZOGE_FOUNDATION_LINK_TYPE_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/link.h"
#include "zoge/foundation/zoge_scope.h"

// One kind of link: the entity types it joins, how many of each side it allows (recorded
// for callers, not enforced), and which side depends on the other.
class ZOGE_API ZoGeLinkType {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeLinkType();
    ZoGeLinkType(ZoGeLinkName name, ZoGe::EntityId ownerType, ZoGe::EntityId memberType,
                 long numOwnerMin, long numOwnerMax, long numMemberMin, long numMemberMax,
                 int ownerDependsOnMember, int memberDependsOnOwner);
    ZoGeLinkType(const ZoGeLinkType& src);
    ~ZoGeLinkType() {}

    ZoGeLinkName linkName() const { return mLinkName; }
    ZoGe::EntityId ownerType() const { return mOwnerType; }
    ZoGe::EntityId memberType() const { return mMemberType; }
    long numOwnerMin() const { return mNumOwnerMin; }
    long numOwnerMax() const { return mNumOwnerMax; }
    long numMemberMin() const { return mNumMemberMin; }
    long numMemberMax() const { return mNumMemberMax; }
    int ownerDependsOnMember() const { return mOwnerDependsOnMember; }
    int memberDependsOnOwner() const { return mMemberDependsOnOwner; }

private:
    friend class ZoGeLinkTypeTable;

    ZoGeLinkType& operator=(const ZoGeLinkType& src);

    ZoGeLinkName mLinkName;
    ZoGe::EntityId mOwnerType;
    ZoGe::EntityId mMemberType;
    long mNumOwnerMin;
    long mNumOwnerMax;
    long mNumMemberMin;
    long mNumMemberMax;
    ZoGeLinkType* mNext;
    int mOwnerDependsOnMember;
    int mMemberDependsOnOwner;
};

// The kinds of link, as a list headed by the newest entry.
class ZOGE_API ZoGeLinkTypeTable {
public:
    ZoGeLinkTypeTable();
    // Copying would release the shared entries twice; assignment shares them on purpose.
    ZoGeLinkTypeTable(const ZoGeLinkTypeTable&) = delete;
    ZoGeLinkTypeTable& operator=(const ZoGeLinkTypeTable& src);
    ~ZoGeLinkTypeTable();

    void addLinkType(const ZoGeLinkType& type);
    ZoGeLinkType* linkType(ZoGeLinkName name) const;

    // The table every link takes its kind from.
    static ZoGeLinkTypeTable kLinkTypeTable;

private:
    friend class ZoGeLink;

    // Links refer to entries of kLinkTypeTable, and constants built before the table are
    // destroyed after it at unload: while links exist the entries outlive the table.
    static void linkCreated();
    static void linkReleased();

    ZoGeLinkType* mHead;
};

#endif
