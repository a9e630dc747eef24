#ifndef ZOGE_FOUNDATION_IMP_OBJECT_H
#define ZOGE_FOUNDATION_IMP_OBJECT_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/link.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeMatrix3d;

// Root of every implementation class: the virtual interface of type tests, copying and
// destruction, and the object's place in the link graph that carries change notification
// and deferred deletion.
class ZOGE_API ZoGeImpObject {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeImpObject() : mLinks(nullptr) {}
    ZoGeImpObject(const ZoGeImpObject&) : mLinks(nullptr) {} // links are never copied
    ZoGeImpObject& operator=(const ZoGeImpObject&) { return *this; }

    virtual ~ZoGeImpObject();
    virtual int isKindOf(ZoGe::EntityId id, int flag2d) const = 0;
    virtual ZoGe::EntityId type(int flag2d) const = 0;
    virtual ZoGeImpObject* copy() const = 0;
    virtual void eventModified(const ZoGeLink& link);
    virtual void eventDeleted(const ZoGeLink& link);
    virtual void eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d& matrix);
    virtual void eventSetInterval(const ZoGeLink& link);

    // The graph operations are const: they change links, never the object's own data.
    int createLink(const ZoGeImpObject& member, ZoGeLinkName kind) const;
    int removeLink(const ZoGeImpObject& member, ZoGeLinkName kind) const;
    int removeAllLinks(ZoGeLinkName kind) const;
    int removeAllLinks() const;

    ZoGeLink* firstLink() const;
    ZoGeLink* nextLink(const ZoGeLink* link) const;
    ZoGeLink* firstLink(ZoGeLinkName kind) const;
    ZoGeLink* nextLink(const ZoGeLink* link, ZoGeLinkName kind) const;
    int numOwners(ZoGeLinkName kind) const;
    int numMembers(ZoGeLinkName kind) const;
    int linked(const ZoGeImpObject& member, ZoGeLinkName kind) const;

    void notifyModified() const;
    void notifyDeleted() const;
    void notifyTransformed(const ZoGeMatrix3d& matrix) const;
    void notifySetInterval() const;

    // 1 when the object is deleted (at once, or when the operation running on it returns);
    // 0 when a dependent keeps it alive, in which case it waits for that link to go.
    int deleteIfNotUsed();
    void undoDelete() const;
    void removeNotifyList(ZoGeLink* link) const;
    void traverseLinks() const;

private:
    enum Event { kModified, kDeleted, kTransformed, kSetInterval };
    class Operation;

    int removeLink(ZoGeLink* link, int fromDestructor) const;
    void notify(Event event, const ZoGeMatrix3d* matrix) const;
    int dependsOnThis(const ZoGeLink* link) const;
    void endOperation() const;

    mutable ZoGeLinkHeader* mLinks;
};

#endif
