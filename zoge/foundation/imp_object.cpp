#include "zoge/foundation/imp_object.h"

#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/foundation/link_type.h"

namespace {

// A list of links being delivered by one notification. Notifications of one object can
// nest (an event handler may notify the same object again), so each list leads to the
// list of the notification it interrupted.
struct NotifyList : ZoArray<ZoGeLink*> {
    NotifyList(ZoArray<ZoGeLink*>* outerList) : ZoArray<ZoGeLink*>(0, 10), outer(outerList) {}
    ZoArray<ZoGeLink*>* outer;
};

NotifyList* asNotifyList(ZoArray<ZoGeLink*>* list) { return static_cast<NotifyList*>(list); }

} // namespace

// Keeps the object's header alive while an operation on the object runs, so that a
// deletion of the object triggered meanwhile (a waiting object whose blocking link is
// removed) is carried out only when the outermost operation has returned.
class ZoGeImpObject::Operation {
public:
    explicit Operation(const ZoGeImpObject& object) : mObject(object) { ++object.mLinks->busy; }
    ~Operation() { mObject.endOperation(); }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

private:
    const ZoGeImpObject& mObject;
};

void ZoGeImpObject::endOperation() const
{
    ZoGeLinkHeader* header = mLinks;
    if (--header->busy > 0 || header->dying)
        return;
    const bool retryDelete = header->deletePending != 0;
    header->deletePending = 0;
    if (header->first == nullptr) {
        delete header;
        mLinks = nullptr;
    }
    if (retryDelete)
        const_cast<ZoGeImpObject*>(this)->deleteIfNotUsed();
}

ZoGeImpObject::~ZoGeImpObject()
{
    if (mLinks == nullptr)
        return;
    // Busy for the whole teardown: the header stays, and deletion requests are ignored.
    ++mLinks->busy;
    mLinks->dying = 1;
    notifyDeleted();
    while (mLinks->first != nullptr)
        removeLink(mLinks->first, 1);
    delete mLinks;
    mLinks = nullptr;
}

int ZoGeImpObject::isKindOf(ZoGe::EntityId id, int) const { return id == ZoGe::kObject ? 1 : 0; }

void ZoGeImpObject::eventModified(const ZoGeLink&) {}

void ZoGeImpObject::eventDeleted(const ZoGeLink&) {}

void ZoGeImpObject::eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d&)
{
    eventModified(link);
}

void ZoGeImpObject::eventSetInterval(const ZoGeLink&) {}

int ZoGeImpObject::createLink(const ZoGeImpObject& member, ZoGeLinkName kind) const
{
    ZoGeLinkType* type = ZoGeLinkTypeTable::kLinkTypeTable.linkType(kind);
    if (type == nullptr)
        return 0;
    // One chain cannot hold the same link in both roles.
    if (&member == this)
        return 0;

    ZoGeImpObject* owner = const_cast<ZoGeImpObject*>(this);
    ZoGeImpObject* mem = const_cast<ZoGeImpObject*>(&member);
    // Released again unless the link gets into both chains: a hook that fails or throws on a
    // later block leaves nothing behind.
    ZoGeLink* made = ZOGE_NEW(ZoGeLink)(owner, mem, type);
    if (made == nullptr)
        return 0;
    ZoGeLinkHeader* madeForOwner = nullptr;
    auto drop = zoOnScopeExit([&] {
        delete madeForOwner;
        delete made;
    });
    if (mLinks == nullptr) {
        madeForOwner = ZOGE_NEW(ZoGeLinkHeader)();
        if (madeForOwner == nullptr)
            return 0;
    }
    if (member.mLinks == nullptr) {
        member.mLinks = ZOGE_NEW(ZoGeLinkHeader)();
        if (member.mLinks == nullptr)
            return 0;
    }
    drop.dismiss();
    if (madeForOwner != nullptr)
        mLinks = madeForOwner;

    ZoGeLink* oldHead = mLinks->first;
    made->mNextOnOwner = oldHead;
    if (oldHead != nullptr) {
        if (oldHead->mOwner == owner)
            oldHead->mPrevOnOwner = made;
        else
            oldHead->mPrevOnMember = made;
    }
    mLinks->first = made;

    oldHead = member.mLinks->first;
    made->mNextOnMember = oldHead;
    if (oldHead != nullptr) {
        if (oldHead->mOwner == mem)
            oldHead->mPrevOnOwner = made;
        else
            oldHead->mPrevOnMember = made;
    }
    member.mLinks->first = made;
    return 1;
}

int ZoGeImpObject::removeLink(ZoGeLink* link, int fromDestructor) const
{
    ZoGeImpObject* owner = link->mOwner;
    ZoGeImpObject* member = link->mMember;

    owner->removeNotifyList(link);
    member->removeNotifyList(link);

    // Out of the owner's chain.
    ZoGeLink* prev = link->mPrevOnOwner;
    ZoGeLink* next = link->mNextOnOwner;
    if (prev == nullptr)
        owner->mLinks->first = next;
    else if (prev->mOwner == owner)
        prev->mNextOnOwner = next;
    else
        prev->mNextOnMember = next;
    if (next != nullptr) {
        if (next->mOwner == owner)
            next->mPrevOnOwner = prev;
        else
            next->mPrevOnMember = prev;
    }
    if (owner->mLinks->first == nullptr && owner->mLinks->busy == 0) {
        delete owner->mLinks;
        owner->mLinks = nullptr;
    }

    // Out of the member's chain.
    prev = link->mPrevOnMember;
    next = link->mNextOnMember;
    if (prev == nullptr)
        member->mLinks->first = next;
    else if (prev->mOwner == member)
        prev->mNextOnOwner = next;
    else
        prev->mNextOnMember = next;
    if (next != nullptr) {
        if (next->mOwner == member)
            next->mPrevOnOwner = prev;
        else
            next->mPrevOnMember = prev;
    }
    if (member->mLinks->first == nullptr && member->mLinks->busy == 0) {
        delete member->mLinks;
        member->mLinks = nullptr;
    }

    // A side that waited for this link may go now; never the object being destroyed.
    const bool destroying = fromDestructor != 0;
    if ((link->mFlags & ZoGeLink::kOwnerWaits) != 0 && !(destroying && owner == this))
        owner->deleteIfNotUsed();
    if ((link->mFlags & ZoGeLink::kMemberWaits) != 0 && !(destroying && member == this))
        member->deleteIfNotUsed();

    delete link;
    return 1;
}

int ZoGeImpObject::removeLink(const ZoGeImpObject& member, ZoGeLinkName kind) const
{
    for (ZoGeLink* link = firstLink(); link != nullptr; link = nextLink(link)) {
        if (link->mOwner == this && link->mMember == &member &&
            link->mLinkType->linkName() == kind)
            return removeLink(link, 0);
    }
    return 0;
}

int ZoGeImpObject::removeAllLinks(ZoGeLinkName kind) const
{
    if (mLinks == nullptr)
        return 0;
    Operation operation(*this);
    int removed = 0;
    for (ZoGeLink* link = firstLink(kind); link != nullptr; link = firstLink(kind)) {
        removeLink(link, 0);
        removed = 1;
    }
    return removed;
}

int ZoGeImpObject::removeAllLinks() const
{
    if (mLinks == nullptr || mLinks->first == nullptr)
        return 0;
    Operation operation(*this);
    while (mLinks->first != nullptr)
        removeLink(mLinks->first, 0);
    return 1;
}

ZoGeLink* ZoGeImpObject::firstLink() const { return mLinks == nullptr ? nullptr : mLinks->first; }

ZoGeLink* ZoGeImpObject::nextLink(const ZoGeLink* link) const
{
    if (link == nullptr)
        return nullptr;
    return link->mOwner == this ? link->mNextOnOwner : link->mNextOnMember;
}

ZoGeLink* ZoGeImpObject::firstLink(ZoGeLinkName kind) const
{
    ZoGeLink* link = firstLink();
    while (link != nullptr && link->mLinkType->linkName() != kind)
        link = nextLink(link);
    return link;
}

ZoGeLink* ZoGeImpObject::nextLink(const ZoGeLink* link, ZoGeLinkName kind) const
{
    ZoGeLink* next = nextLink(link);
    while (next != nullptr && next->mLinkType->linkName() != kind)
        next = nextLink(next);
    return next;
}

int ZoGeImpObject::numOwners(ZoGeLinkName kind) const
{
    int n = 0;
    for (ZoGeLink* link = firstLink(kind); link != nullptr; link = nextLink(link, kind)) {
        if (link->mMember == this)
            ++n;
    }
    return n;
}

int ZoGeImpObject::numMembers(ZoGeLinkName kind) const
{
    int n = 0;
    for (ZoGeLink* link = firstLink(kind); link != nullptr; link = nextLink(link, kind)) {
        if (link->mOwner == this)
            ++n;
    }
    return n;
}

int ZoGeImpObject::linked(const ZoGeImpObject& member, ZoGeLinkName kind) const
{
    for (ZoGeLink* link = firstLink(kind); link != nullptr; link = nextLink(link, kind)) {
        if (link->mOwner == this && link->mMember == &member)
            return 1;
    }
    return 0;
}

int ZoGeImpObject::dependsOnThis(const ZoGeLink* link) const
{
    // The other side depends on this object.
    if (link->mMember == this)
        return link->mLinkType->ownerDependsOnMember() != 0;
    return link->mLinkType->memberDependsOnOwner() != 0;
}

void ZoGeImpObject::notify(Event event, const ZoGeMatrix3d* matrix) const
{
    if (mLinks == nullptr)
        return;
    // Most changes reach nobody (a point on a curve moving along it during a search): those
    // cost a look at each link and nothing more.
    ZoGeLink* first = firstLink();
    while (first != nullptr && !dependsOnThis(first))
        first = nextLink(first);
    if (first == nullptr)
        return;
    Operation operation(*this);
    NotifyList list(mLinks->notifying);
    for (ZoGeLink* link = firstLink(); link != nullptr; link = nextLink(link)) {
        if (dependsOnThis(link))
            list.append(link);
    }
    mLinks->notifying = &list;
    for (int i = 0; i < list.logicalLength(); ++i) {
        ZoGeLink* link = list[i];
        if (link == nullptr)
            continue; // removed while an earlier event was delivered
        ZoGeImpObject* other = link->mMember == this ? link->mOwner : link->mMember;
        switch (event) {
        case kModified:
            other->eventModified(*link);
            break;
        case kDeleted:
            other->eventDeleted(*link);
            break;
        case kTransformed:
            other->eventTransformed(*link, *matrix);
            break;
        case kSetInterval:
            other->eventSetInterval(*link);
            break;
        }
    }
    // The header outlives the operation, so the interrupted list comes back.
    mLinks->notifying = list.outer;
}

void ZoGeImpObject::notifyModified() const { notify(kModified, nullptr); }

void ZoGeImpObject::notifyDeleted() const { notify(kDeleted, nullptr); }

void ZoGeImpObject::notifyTransformed(const ZoGeMatrix3d& matrix) const
{
    notify(kTransformed, &matrix);
}

void ZoGeImpObject::notifySetInterval() const { notify(kSetInterval, nullptr); }

int ZoGeImpObject::deleteIfNotUsed()
{
    if (mLinks != nullptr) {
        if (mLinks->dying)
            return 0; // already being destroyed
        for (ZoGeLink* link = firstLink(); link != nullptr; link = nextLink(link)) {
            // A dependent keeps this object alive unless it waits for deletion itself.
            if (link->mOwner == this) {
                if (link->mLinkType->memberDependsOnOwner() &&
                    (link->mFlags & ZoGeLink::kMemberWaits) == 0) {
                    link->mFlags |= ZoGeLink::kOwnerWaits;
                    return 0;
                }
            } else if (link->mLinkType->ownerDependsOnMember() &&
                       (link->mFlags & ZoGeLink::kOwnerWaits) == 0) {
                link->mFlags |= ZoGeLink::kMemberWaits;
                return 0;
            }
        }
        if (mLinks->busy > 0) {
            // An operation on this object is still running: it deletes the object when it
            // returns (asking again, as links may have changed by then).
            mLinks->deletePending = 1;
            return 1;
        }
    }
    delete this;
    return 1;
}

void ZoGeImpObject::undoDelete() const
{
    if (mLinks == nullptr)
        return;
    mLinks->deletePending = 0;
    for (ZoGeLink* link = firstLink(); link != nullptr; link = nextLink(link)) {
        if (!dependsOnThis(link))
            continue;
        if (link->mOwner == this)
            link->mFlags &= static_cast<unsigned char>(~ZoGeLink::kOwnerWaits);
        else
            link->mFlags &= static_cast<unsigned char>(~ZoGeLink::kMemberWaits);
    }
}

void ZoGeImpObject::removeNotifyList(ZoGeLink* link) const
{
    if (mLinks == nullptr)
        return;
    for (ZoArray<ZoGeLink*>* list = mLinks->notifying; list != nullptr;
         list = asNotifyList(list)->outer) {
        int index;
        if (list->find(link, index))
            (*list)[index] = nullptr;
    }
}

void ZoGeImpObject::traverseLinks() const
{
    for (ZoGeLink* link = firstLink(); link != nullptr; link = nextLink(link)) {
    }
}
