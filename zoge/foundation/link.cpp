/*
 * Builds, copies and destroys the links between an owner and a member, counting each one in and
 * out of the type table, because the last release may free entries that outlived the table.
 */
#include "zoge/foundation/link.h"

#include "zoge/foundation/link_type.h"

// Every link holds an entry of the link-type table, so the table learns how many exist.

ZoGeLink::ZoGeLink()
    : mOwner(nullptr), mMember(nullptr), mPrevOnOwner(nullptr), mNextOnOwner(nullptr),
      mPrevOnMember(nullptr), mNextOnMember(nullptr), mLinkType(nullptr), mFlags(0)
{
    ZoGeLinkTypeTable::linkCreated();
}

ZoGeLink::ZoGeLink(ZoGeImpObject* owner, ZoGeImpObject* member, ZoGeLinkType* type)
    : mOwner(owner), mMember(member), mPrevOnOwner(nullptr), mNextOnOwner(nullptr),
      mPrevOnMember(nullptr), mNextOnMember(nullptr), mLinkType(type), mFlags(0)
{
    ZoGeLinkTypeTable::linkCreated();
}

// Copies the ends and the type but starts unchained with clear flags, since no neighbour points at
// the new link.
ZoGeLink::ZoGeLink(const ZoGeLink& src)
    : mOwner(src.mOwner), mMember(src.mMember), mPrevOnOwner(nullptr), mNextOnOwner(nullptr),
      mPrevOnMember(nullptr), mNextOnMember(nullptr), mLinkType(src.mLinkType), mFlags(0)
{
    ZoGeLinkTypeTable::linkCreated();
}

ZoGeLink::~ZoGeLink() { ZoGeLinkTypeTable::linkReleased(); }

// Takes the chain pointers and flags too. The count stays unchanged because this link was counted
// when it was built.
ZoGeLink& ZoGeLink::operator=(const ZoGeLink& src)
{
    mOwner = src.mOwner;
    mMember = src.mMember;
    mPrevOnOwner = src.mPrevOnOwner;
    mNextOnOwner = src.mNextOnOwner;
    mPrevOnMember = src.mPrevOnMember;
    mNextOnMember = src.mNextOnMember;
    mLinkType = src.mLinkType;
    mFlags = src.mFlags;
    return *this;
}
