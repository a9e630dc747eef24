#include "zoge/foundation/link_type.h"

namespace {

// Links alive now, and the entries of kLinkTypeTable when it was torn down while some of
// them still existed.
long gLiveLinks = 0;
ZoGeLinkType* gOrphanedEntries = nullptr;

void releaseEntries(ZoGeLinkType* head, ZoGeLinkType* ZoGeLinkType::*next)
{
    while (head != nullptr) {
        ZoGeLinkType* following = head->*next;
        delete head;
        head = following;
    }
}

// The entries of kLinkTypeTable by name, as a walk from its head would find them (the newest
// entry of a name first), so that the lookup each new link makes does not chase the list.
// Kept by the table's own changes; a name outside it, or not in it, is looked for by walking.
const int kIndexedNames = 16;
ZoGeLinkType* gByName[kIndexedNames] = {};

bool indexed(ZoGeLinkName name)
{
    return static_cast<int>(name) >= 0 && static_cast<int>(name) < kIndexedNames;
}

void indexEntries(ZoGeLinkType* head, ZoGeLinkType* ZoGeLinkType::*next)
{
    for (ZoGeLinkType*& slot : gByName)
        slot = nullptr;
    for (ZoGeLinkType* t = head; t != nullptr; t = t->*next) {
        if (indexed(t->linkName()) && gByName[t->linkName()] == nullptr)
            gByName[t->linkName()] = t;
    }
}

} // namespace

ZoGeLinkType::ZoGeLinkType()
    : mLinkName(static_cast<ZoGeLinkName>(0)), mOwnerType(static_cast<ZoGe::EntityId>(0)),
      mMemberType(static_cast<ZoGe::EntityId>(0)), mNumOwnerMin(0), mNumOwnerMax(0),
      mNumMemberMin(0), mNumMemberMax(0), mNext(nullptr), mOwnerDependsOnMember(0),
      mMemberDependsOnOwner(0)
{
}

ZoGeLinkType::ZoGeLinkType(ZoGeLinkName name, ZoGe::EntityId ownerType,
                           ZoGe::EntityId memberType, long numOwnerMin, long numOwnerMax,
                           long numMemberMin, long numMemberMax, int ownerDependsOnMember,
                           int memberDependsOnOwner)
    : mLinkName(name), mOwnerType(ownerType), mMemberType(memberType),
      mNumOwnerMin(numOwnerMin), mNumOwnerMax(numOwnerMax), mNumMemberMin(numMemberMin),
      mNumMemberMax(numMemberMax), mNext(nullptr), mOwnerDependsOnMember(ownerDependsOnMember),
      mMemberDependsOnOwner(memberDependsOnOwner)
{
}

ZoGeLinkType::ZoGeLinkType(const ZoGeLinkType& src)
    : mLinkName(src.mLinkName), mOwnerType(src.mOwnerType), mMemberType(src.mMemberType),
      mNumOwnerMin(src.mNumOwnerMin), mNumOwnerMax(src.mNumOwnerMax),
      mNumMemberMin(src.mNumMemberMin), mNumMemberMax(src.mNumMemberMax), mNext(nullptr),
      mOwnerDependsOnMember(src.mOwnerDependsOnMember),
      mMemberDependsOnOwner(src.mMemberDependsOnOwner)
{
}

ZoGeLinkType& ZoGeLinkType::operator=(const ZoGeLinkType& src)
{
    // The place in a table is not copied.
    mLinkName = src.mLinkName;
    mOwnerType = src.mOwnerType;
    mMemberType = src.mMemberType;
    mNumOwnerMin = src.mNumOwnerMin;
    mNumOwnerMax = src.mNumOwnerMax;
    mNumMemberMin = src.mNumMemberMin;
    mNumMemberMax = src.mNumMemberMax;
    mOwnerDependsOnMember = src.mOwnerDependsOnMember;
    mMemberDependsOnOwner = src.mMemberDependsOnOwner;
    return *this;
}

ZoGeLinkTypeTable::ZoGeLinkTypeTable() : mHead(nullptr)
{
    typedef ZoGe Z;
    // kind, owner type, member type, owners per member (min, max), members per owner
    // (min, max; -1 no limit), owner depends on member, member depends on owner.
    addLinkType(ZoGeLinkType(kLinkPointOnCurve, Z::kPointOnCurve3d, Z::kCurve3d, 0, -1, 1, 1, 1, 0));
    addLinkType(ZoGeLinkType(kLinkPointOnSurface, Z::kPointOnSurface, Z::kSurface, 0, -1, 1, 1, 1, 0));
    addLinkType(ZoGeLinkType(kLinkOffsetBase, Z::kCurve3d, Z::kCurve3d, 0, -1, 0, -1, 1, 0));
    addLinkType(ZoGeLinkType(kLinkOffsetSurface, Z::kOffsetSurface, Z::kSurface, 0, -1, 1, 1, 1, 0));
    addLinkType(ZoGeLinkType(kLinkCompositeComponent, Z::kCompositeCurve3d, Z::kCurve3d, 0, -1, 1, -1, 1, 0));
    addLinkType(ZoGeLinkType(kLinkCurveCurveInt, Z::kCurveCurveInt3d, Z::kCurve3d, 0, -1, 2, 2, 1, 0));
    addLinkType(ZoGeLinkType(kLinkSamplePolyline, Z::kCurve3d, Z::kAugPolyline3d, 0, 1, 0, -1, 1, 1));
    addLinkType(ZoGeLinkType(kLinkBoundBlock, Z::kCurve3d, Z::kLinkedBoundBlock, 0, 1, 0, -1, 1, 1));
    addLinkType(ZoGeLinkType(kLinkBoundTree, Z::kCurve3d, Z::kCurveBoundTree, 0, 1, 0, -1, 1, 1));
    addLinkType(ZoGeLinkType(kLinkCompositeArc, Z::kCompositeCurve3d, Z::kEllipArc3d, 0, -1, 0, -1, 1, 0));
    addLinkType(ZoGeLinkType(kLinkExternalEntity, Z::kEntity3d, Z::kExternalLink, 0, 1, 0, 1, 1, 1));
    addLinkType(ZoGeLinkType(kLinkEntityPair, Z::kEntityPairOwner, Z::kEntity3d, 0, -1, 2, 2, 1, 0));
    addLinkType(ZoGeLinkType(kLinkSurfacePair, Z::kSurfacePairOwner, Z::kSurface, 0, -1, 2, 2, 1, 0));
    addLinkType(ZoGeLinkType(kLinkCurveReference, Z::kCurve3d, Z::kCurve3d, 0, -1, 0, -1, 0, 0));
}

ZoGeLinkTypeTable& ZoGeLinkTypeTable::operator=(const ZoGeLinkTypeTable& src)
{
    mHead = src.mHead;
    if (this == &kLinkTypeTable)
        indexEntries(mHead, &ZoGeLinkType::mNext);
    return *this;
}

ZoGeLinkTypeTable::~ZoGeLinkTypeTable()
{
    if (this == &kLinkTypeTable)
        indexEntries(nullptr, &ZoGeLinkType::mNext);
    if (this == &kLinkTypeTable && gLiveLinks > 0) {
        // Links still hang on objects that die later (constants built before the table):
        // the last of them to go releases the entries.
        gOrphanedEntries = mHead;
        return;
    }
    releaseEntries(mHead, &ZoGeLinkType::mNext);
}

void ZoGeLinkTypeTable::addLinkType(const ZoGeLinkType& type)
{
    ZoGeLinkType* entry = ZOGE_NEW(ZoGeLinkType)(type);
    if (entry == nullptr)
        return;
    entry->mNext = mHead;
    mHead = entry;
    if (this == &kLinkTypeTable && indexed(entry->mLinkName))
        gByName[entry->mLinkName] = entry;
}

ZoGeLinkType* ZoGeLinkTypeTable::linkType(ZoGeLinkName name) const
{
    if (this == &kLinkTypeTable && indexed(name) && gByName[name] != nullptr)
        return gByName[name];
    for (ZoGeLinkType* t = mHead; t != nullptr; t = t->mNext) {
        if (t->mLinkName == name)
            return t;
    }
    return nullptr;
}

void ZoGeLinkTypeTable::linkCreated() { ++gLiveLinks; }

void ZoGeLinkTypeTable::linkReleased()
{
    if (--gLiveLinks == 0 && gOrphanedEntries != nullptr) {
        ZoGeLinkType* entries = gOrphanedEntries;
        gOrphanedEntries = nullptr;
        releaseEntries(entries, &ZoGeLinkType::mNext);
    }
}
