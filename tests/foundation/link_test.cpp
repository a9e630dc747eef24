#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

// A small implementation object that records the events it receives and can react to
// them. Its destruction is reported through an optional flag.
class Probe : public ZoGeImpObject {
public:
    explicit Probe(ZoGe::EntityId code = ZoGe::kCurve3d, bool* alive = nullptr)
        : mCode(code), mAlive(alive)
    {
        if (mAlive != nullptr)
            *mAlive = true;
    }
    ~Probe() override
    {
        if (mAlive != nullptr)
            *mAlive = false;
    }

    int isKindOf(ZoGe::EntityId id, int flag2d) const override
    {
        return id == mCode ? 1 : ZoGeImpObject::isKindOf(id, flag2d);
    }
    ZoGe::EntityId type(int) const override { return mCode; }
    ZoGeImpObject* copy() const override { return new Probe(mCode); }

    void eventModified(const ZoGeLink& link) override
    {
        ++modified;
        lastLink = &link;
        if (onModified)
            onModified(link);
    }
    void eventDeleted(const ZoGeLink& link) override
    {
        ++deleted;
        lastLink = &link;
    }
    void eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d& m) override
    {
        if (!recordTransforms) {
            ZoGeImpObject::eventTransformed(link, m); // the default: a modification
            return;
        }
        ++transformed;
        lastLink = &link;
        lastMatrix = &m;
    }
    void eventSetInterval(const ZoGeLink& link) override
    {
        ++setInterval;
        lastLink = &link;
    }

    int modified = 0;
    int deleted = 0;
    int transformed = 0;
    int setInterval = 0;
    bool recordTransforms = false;
    const ZoGeLink* lastLink = nullptr;
    const ZoGeMatrix3d* lastMatrix = nullptr;
    std::function<void(const ZoGeLink&)> onModified;

private:
    ZoGe::EntityId mCode;
    bool* mAlive;
};

// The link graph only passes the matrix on; any storage serves as its identity here.
alignas(16) unsigned char gMatrixStorage[128];
const ZoGeMatrix3d& someMatrix() { return *reinterpret_cast<const ZoGeMatrix3d*>(gMatrixStorage); }

struct KindRow {
    ZoGeLinkName name;
    int ownerType, memberType;
    long ownerMin, ownerMax, memberMin, memberMax;
    int ownerDependsOnMember, memberDependsOnOwner;
};

// The fourteen kinds as documented.
const KindRow kKinds[] = {
    {kLinkPointOnCurve, 7, 15, 0, -1, 1, 1, 1, 0},
    {kLinkPointOnSurface, 8, 28, 0, -1, 1, 1, 1, 0},
    {kLinkOffsetBase, 15, 15, 0, -1, 0, -1, 1, 0},
    {kLinkOffsetSurface, 51, 28, 0, -1, 1, 1, 1, 0},
    {kLinkCompositeComponent, 47, 15, 0, -1, 1, -1, 1, 0},
    {kLinkCurveCurveInt, 60, 15, 0, -1, 2, 2, 1, 0},
    {kLinkSamplePolyline, 15, 41, 0, 1, 0, -1, 1, 1},
    {kLinkBoundBlock, 15, 75, 0, 1, 0, -1, 1, 1},
    {kLinkBoundTree, 15, 72, 0, 1, 0, -1, 1, 1},
    {kLinkCompositeArc, 47, 17, 0, -1, 0, -1, 1, 0},
    {kLinkExternalEntity, 1, 77, 0, 1, 0, 1, 1, 1},
    {kLinkEntityPair, 78, 1, 0, -1, 2, 2, 1, 0},
    {kLinkSurfacePair, 79, 28, 0, -1, 2, 2, 1, 0},
    {kLinkCurveReference, 15, 15, 0, -1, 0, -1, 0, 0},
};

TEST(LinkTypeTable, TheFourteenKinds)
{
    int value = 1;
    for (const KindRow& row : kKinds) {
        EXPECT_EQ(static_cast<int>(row.name), value++);
        const ZoGeLinkType* t = ZoGeLinkTypeTable::kLinkTypeTable.linkType(row.name);
        ASSERT_NE(t, nullptr) << row.name;
        EXPECT_EQ(t->linkName(), row.name);
        EXPECT_EQ(static_cast<int>(t->ownerType()), row.ownerType) << row.name;
        EXPECT_EQ(static_cast<int>(t->memberType()), row.memberType) << row.name;
        EXPECT_EQ(t->numOwnerMin(), row.ownerMin) << row.name;
        EXPECT_EQ(t->numOwnerMax(), row.ownerMax) << row.name;
        EXPECT_EQ(t->numMemberMin(), row.memberMin) << row.name;
        EXPECT_EQ(t->numMemberMax(), row.memberMax) << row.name;
        EXPECT_EQ(t->ownerDependsOnMember(), row.ownerDependsOnMember) << row.name;
        EXPECT_EQ(t->memberDependsOnOwner(), row.memberDependsOnOwner) << row.name;
    }
    EXPECT_EQ(ZoGeLinkTypeTable::kLinkTypeTable.linkType(static_cast<ZoGeLinkName>(0)), nullptr);
    EXPECT_EQ(ZoGeLinkTypeTable::kLinkTypeTable.linkType(static_cast<ZoGeLinkName>(15)), nullptr);
}

TEST(LinkTypeTable, EntriesComeFromTheHooksAndNewestIsFound)
{
    zogetest::AllocProbe probe;
    {
        ZoGeLinkTypeTable table;
        EXPECT_EQ(probe.allocations(), 14);
        // A second entry of kind 9 goes to the head and hides the first.
        table.addLinkType(ZoGeLinkType(kLinkBoundTree, ZoGe::kEntity3d, ZoGe::kObject, 3, 4, 5,
                                       6, 0, 1));
        EXPECT_EQ(probe.allocations(), 15);
        const ZoGeLinkType* t = table.linkType(kLinkBoundTree);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->ownerType(), ZoGe::kEntity3d);
        EXPECT_EQ(t->numMemberMax(), 6);
        EXPECT_EQ(t->ownerDependsOnMember(), 0);

        {
            zogetest::ScopedAllocFailure failing(0);
            table.addLinkType(ZoGeLinkType(kLinkBoundTree, ZoGe::kPlane, ZoGe::kPlane, 0, 0, 0,
                                           0, 0, 0));
        }
        EXPECT_EQ(table.linkType(kLinkBoundTree), t); // nothing added
    }
    EXPECT_EQ(probe.live(), 0);

    const ZoGeLinkType blank;
    EXPECT_EQ(static_cast<int>(blank.linkName()), 0);
    const ZoGeLinkType copied(*ZoGeLinkTypeTable::kLinkTypeTable.linkType(kLinkSamplePolyline));
    EXPECT_EQ(copied.linkName(), kLinkSamplePolyline);
    EXPECT_EQ(copied.memberType(), ZoGe::kAugPolyline3d);
    EXPECT_EQ(copied.numOwnerMax(), 1);
}

TEST(LinkGraph, WhichEndOfWhichKindIsNotified)
{
    for (const KindRow& row : kKinds) {
        Probe* owner = new Probe;
        Probe* member = new Probe;
        ASSERT_EQ(owner->createLink(*member, row.name), 1);

        owner->notifyModified();
        EXPECT_EQ(member->modified, row.memberDependsOnOwner) << row.name;
        EXPECT_EQ(owner->modified, 0);
        member->notifyModified();
        EXPECT_EQ(owner->modified, row.ownerDependsOnMember) << row.name;
        EXPECT_EQ(member->modified, row.memberDependsOnOwner);

        // Destroying the owner tells a dependent member and takes the link away.
        delete owner;
        EXPECT_EQ(member->deleted, row.memberDependsOnOwner) << row.name;
        EXPECT_EQ(member->firstLink(), nullptr);
        delete member;
    }
}

TEST(LinkGraph, EachEventReachesItsSlot)
{
    Probe* curve = new Probe(ZoGe::kCurve3d);
    Probe* point = new Probe(ZoGe::kPointOnCurve3d);
    Probe* plain = new Probe(ZoGe::kPointOnCurve3d);
    point->recordTransforms = true;
    ASSERT_EQ(plain->createLink(*curve, kLinkPointOnCurve), 1);
    ASSERT_EQ(point->createLink(*curve, kLinkPointOnCurve), 1);
    const ZoGeLink* pointLink = point->firstLink();
    ASSERT_NE(pointLink, nullptr);
    EXPECT_EQ(pointLink->owner(), point);
    EXPECT_EQ(pointLink->member(), curve);
    EXPECT_EQ(pointLink->linkType(), ZoGeLinkTypeTable::kLinkTypeTable.linkType(kLinkPointOnCurve));

    curve->notifySetInterval();
    EXPECT_EQ(point->setInterval, 1);
    EXPECT_EQ(point->lastLink, pointLink);

    curve->notifyTransformed(someMatrix());
    EXPECT_EQ(point->transformed, 1);
    EXPECT_EQ(point->lastMatrix, &someMatrix());
    EXPECT_EQ(point->modified, 0);
    EXPECT_EQ(plain->modified, 1); // the default transformed event is a modification
    EXPECT_EQ(plain->transformed, 0);

    curve->notifyDeleted();
    EXPECT_EQ(point->deleted, 1);
    EXPECT_EQ(plain->deleted, 1);
    EXPECT_EQ(curve->numOwners(kLinkPointOnCurve), 2); // notifying removes nothing

    // The point's changes reach nobody: in kind 1 only the owner depends on the member.
    point->notifyModified();
    point->notifyTransformed(someMatrix());
    EXPECT_EQ(curve->modified + curve->transformed + curve->deleted, 0);

    delete curve;
    EXPECT_EQ(point->deleted, 2);
    EXPECT_EQ(point->firstLink(), nullptr);
    EXPECT_EQ(plain->firstLink(), nullptr);
    delete point;
    delete plain;
}

TEST(LinkGraph, ChainRunsFromNewestToOldest)
{
    Probe* x = new Probe;
    Probe* a = new Probe;
    Probe* b = new Probe;
    Probe* c = new Probe;
    Probe* d = new Probe(ZoGe::kPointOnCurve3d);
    ASSERT_EQ(x->createLink(*a, kLinkOffsetBase), 1);
    ASSERT_EQ(x->createLink(*b, kLinkCurveReference), 1);
    ASSERT_EQ(d->createLink(*x, kLinkPointOnCurve), 1); // x is the member here
    ASSERT_EQ(x->createLink(*c, kLinkOffsetBase), 1);

    struct Expected {
        ZoGeImpObject* owner;
        ZoGeImpObject* member;
        ZoGeLinkName kind;
    };
    const Expected chain[] = {{x, c, kLinkOffsetBase},
                              {d, x, kLinkPointOnCurve},
                              {x, b, kLinkCurveReference},
                              {x, a, kLinkOffsetBase}};
    const ZoGeLink* link = x->firstLink();
    for (const Expected& e : chain) {
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->owner(), e.owner);
        EXPECT_EQ(link->member(), e.member);
        EXPECT_EQ(link->linkType()->linkName(), e.kind);
        link = x->nextLink(link);
    }
    EXPECT_EQ(link, nullptr);
    x->traverseLinks();

    const ZoGeLink* offset = x->firstLink(kLinkOffsetBase);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->member(), c);
    offset = x->nextLink(offset, kLinkOffsetBase);
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->member(), a);
    EXPECT_EQ(x->nextLink(offset, kLinkOffsetBase), nullptr);
    EXPECT_EQ(x->firstLink(kLinkBoundBlock), nullptr);
    EXPECT_EQ(a->firstLink(kLinkCurveReference), nullptr);

    EXPECT_EQ(x->numMembers(kLinkOffsetBase), 2);
    EXPECT_EQ(x->numOwners(kLinkOffsetBase), 0);
    EXPECT_EQ(x->numOwners(kLinkPointOnCurve), 1);
    EXPECT_EQ(x->numMembers(kLinkPointOnCurve), 0);
    EXPECT_EQ(a->numOwners(kLinkOffsetBase), 1);
    EXPECT_EQ(x->linked(*a, kLinkOffsetBase), 1);
    EXPECT_EQ(x->linked(*a, kLinkCurveReference), 0);
    EXPECT_EQ(a->linked(*x, kLinkOffsetBase), 0); // a is not the owner
    EXPECT_EQ(x->linked(*d, kLinkPointOnCurve), 0);

    EXPECT_EQ(x->removeLink(*a, kLinkCurveReference), 0);
    EXPECT_EQ(x->removeLink(*d, kLinkPointOnCurve), 0); // x is the member of that link
    EXPECT_EQ(x->removeLink(*a, kLinkOffsetBase), 1);
    EXPECT_EQ(a->firstLink(), nullptr);
    EXPECT_EQ(x->removeAllLinks(kLinkPointOnCurve), 1); // in either role
    EXPECT_EQ(d->firstLink(), nullptr);
    EXPECT_EQ(x->removeAllLinks(kLinkBoundTree), 0);
    EXPECT_EQ(x->firstLink()->member(), c);
    EXPECT_EQ(x->nextLink(x->firstLink())->member(), b);
    EXPECT_EQ(x->removeAllLinks(), 1);
    EXPECT_EQ(x->firstLink(), nullptr);
    EXPECT_EQ(x->removeAllLinks(), 0);
    EXPECT_EQ(x->removeAllLinks(kLinkOffsetBase), 0);
    EXPECT_EQ(x->numMembers(kLinkOffsetBase), 0);
    EXPECT_EQ(x->nextLink(nullptr), nullptr);

    // The count limits are recorded, not enforced.
    Probe* intersection = new Probe(ZoGe::kCurveCurveInt3d);
    for (Probe* curve : {a, b, c})
        EXPECT_EQ(intersection->createLink(*curve, kLinkCurveCurveInt), 1);
    EXPECT_EQ(intersection->numMembers(kLinkCurveCurveInt), 3);

    for (Probe* p : {x, a, b, c, d, intersection})
        delete p;
}

TEST(LinkGraph, LinksAndHeadersComeFromTheHooks)
{
    Probe* a = new Probe;
    Probe* b = new Probe;
    Probe* c = new Probe;
    zogetest::AllocProbe probe;

    ASSERT_EQ(a->createLink(*b, kLinkOffsetBase), 1);
    EXPECT_EQ(probe.allocations(), 3); // the link and a header for each end
    ASSERT_EQ(a->createLink(*b, kLinkCurveReference), 1);
    EXPECT_EQ(probe.allocations(), 4); // both headers exist already
    ASSERT_EQ(a->createLink(*c, kLinkOffsetBase), 1);
    EXPECT_EQ(probe.allocations(), 6);

    EXPECT_EQ(a->removeLink(*b, kLinkOffsetBase), 1);
    EXPECT_EQ(probe.live(), 5);
    EXPECT_EQ(a->removeLink(*b, kLinkCurveReference), 1);
    EXPECT_EQ(probe.live(), 3); // b's header went with its last link
    EXPECT_EQ(a->removeAllLinks(), 1);
    EXPECT_EQ(probe.live(), 0);

    // Refused links obtain nothing.
    EXPECT_EQ(a->createLink(*a, kLinkOffsetBase), 0); // an object linked to itself
    EXPECT_EQ(a->createLink(*b, static_cast<ZoGeLinkName>(15)), 0);
    EXPECT_EQ(probe.allocations(), 6);
    EXPECT_EQ(a->firstLink(), nullptr);

    // Exhaustion at the link, at the owner's header and at the member's header.
    for (long okBefore : {0L, 1L, 2L}) {
        {
            zogetest::ScopedAllocFailure failing(okBefore);
            EXPECT_EQ(a->createLink(*b, kLinkOffsetBase), 0) << okBefore;
        }
        EXPECT_EQ(a->firstLink(), nullptr);
        EXPECT_EQ(b->firstLink(), nullptr);
        EXPECT_EQ(probe.live(), 0) << okBefore;
    }
    // With the owner's header in place only the member's header can fail.
    ASSERT_EQ(a->createLink(*c, kLinkCurveReference), 1);
    {
        zogetest::ScopedAllocFailure failing(1);
        EXPECT_EQ(a->createLink(*b, kLinkOffsetBase), 0);
    }
    EXPECT_EQ(a->numMembers(kLinkOffsetBase), 0);
    EXPECT_EQ(a->firstLink()->member(), c);
    EXPECT_EQ(a->nextLink(a->firstLink()), nullptr);

    delete a;
    EXPECT_EQ(c->firstLink(), nullptr);
    EXPECT_EQ(probe.live(), -1); // a itself was made before the probe
    delete b;
    delete c;
}

TEST(DeferredDeletion, RulesOfKeepingAlive)
{
    bool alive = false;
    Probe* lone = new Probe(ZoGe::kCurve3d, &alive);
    EXPECT_EQ(lone->deleteIfNotUsed(), 1);
    EXPECT_FALSE(alive);

    // A plain reference keeps nobody alive.
    bool refAlive = false;
    Probe* ref = new Probe(ZoGe::kCurve3d, &refAlive);
    Probe* other = new Probe;
    ASSERT_EQ(ref->createLink(*other, kLinkCurveReference), 1);
    EXPECT_EQ(other->deleteIfNotUsed(), 1);
    EXPECT_TRUE(refAlive);
    EXPECT_EQ(ref->firstLink(), nullptr);
    delete ref;

    // A curve with a point on it waits for the point; the point never waits for the curve.
    bool curveAlive = false;
    bool pointAlive = false;
    Probe* curve = new Probe(ZoGe::kCurve3d, &curveAlive);
    Probe* point = new Probe(ZoGe::kPointOnCurve3d, &pointAlive);
    ASSERT_EQ(point->createLink(*curve, kLinkPointOnCurve), 1);
    EXPECT_EQ(curve->deleteIfNotUsed(), 0);
    EXPECT_TRUE(curveAlive);
    EXPECT_EQ(point->deleteIfNotUsed(), 1); // its link's removal retries the curve
    EXPECT_FALSE(pointAlive);
    EXPECT_FALSE(curveAlive);

    // A link whose dependent side waits itself does not keep the other side alive.
    bool treeAlive = false;
    curve = new Probe(ZoGe::kCurve3d, &curveAlive);
    Probe* tree = new Probe(ZoGe::kCurveBoundTree, &treeAlive);
    ASSERT_EQ(curve->createLink(*tree, kLinkBoundTree), 1);
    EXPECT_EQ(tree->deleteIfNotUsed(), 0);
    EXPECT_EQ(curve->deleteIfNotUsed(), 1);
    EXPECT_FALSE(curveAlive);
    EXPECT_FALSE(treeAlive); // released by the removal of the link it waited for

    // An object waiting for a link and then destroyed directly is destroyed once.
    curve = new Probe(ZoGe::kCurve3d, &curveAlive);
    tree = new Probe(ZoGe::kCurveBoundTree, &treeAlive);
    ASSERT_EQ(curve->createLink(*tree, kLinkBoundTree), 1);
    EXPECT_EQ(curve->deleteIfNotUsed(), 0);
    delete curve;
    EXPECT_TRUE(treeAlive);
    EXPECT_EQ(tree->deleted, 1);
    delete tree;
}

// A curve with a cached bounding tree that drops itself when the curve changes.
struct CurveWithTree {
    bool curveAlive = false;
    bool treeAlive = false;
    Probe* curve = nullptr;
    Probe* tree = nullptr;

    CurveWithTree()
    {
        curve = new Probe(ZoGe::kCurve3d, &curveAlive);
        tree = new Probe(ZoGe::kCurveBoundTree, &treeAlive);
        Probe* self = tree;
        tree->onModified = [self](const ZoGeLink&) { delete self; };
        curve->createLink(*tree, kLinkBoundTree);
    }
};

TEST(DeferredDeletion, WaitingCurveGoesWhenItsTreeDropsDuringItsNotification)
{
    CurveWithTree f;
    EXPECT_EQ(f.curve->deleteIfNotUsed(), 0); // the tree depends on the curve
    EXPECT_TRUE(f.curveAlive);

    // The tree deletes itself while the curve's notification runs; the curve, waiting for
    // that link, is deleted only after its notification has returned.
    f.curve->notifyModified();
    EXPECT_FALSE(f.treeAlive);
    EXPECT_FALSE(f.curveAlive);
}

TEST(DeferredDeletion, UndoDeleteWithdrawsTheWait)
{
    CurveWithTree f;
    EXPECT_EQ(f.curve->deleteIfNotUsed(), 0);
    f.curve->undoDelete();
    f.curve->notifyModified();
    EXPECT_FALSE(f.treeAlive);
    EXPECT_TRUE(f.curveAlive);
    EXPECT_EQ(f.curve->firstLink(), nullptr);
    delete f.curve;
}

TEST(DeferredDeletion, WaitingObjectRemovingAllItsLinks)
{
    for (int byKind = 0; byKind < 2; ++byKind) {
        bool curveAlive = false;
        Probe* curve = new Probe(ZoGe::kCurve3d, &curveAlive);
        Probe* tree1 = new Probe(ZoGe::kCurveBoundTree);
        Probe* tree2 = new Probe(ZoGe::kCurveBoundTree);
        curve->createLink(*tree1, kLinkBoundTree);
        curve->createLink(*tree2, kLinkBoundTree);
        EXPECT_EQ(curve->deleteIfNotUsed(), 0);

        // Each removal retries the deletion; the last one succeeds, but only after the
        // removal loop has finished with the curve.
        const int answer = byKind ? curve->removeAllLinks(kLinkBoundTree) : curve->removeAllLinks();
        EXPECT_EQ(answer, 1);
        EXPECT_FALSE(curveAlive);
        EXPECT_EQ(tree1->firstLink(), nullptr);
        EXPECT_EQ(tree2->firstLink(), nullptr);
        delete tree1;
        delete tree2;
    }
}

TEST(DeferredDeletion, WaitsForTheOutermostOperation)
{
    bool curveAlive = false;
    bool treeAlive = false;
    Probe* curve = new Probe(ZoGe::kCurve3d, &curveAlive);
    Probe* tree = new Probe(ZoGe::kCurveBoundTree, &treeAlive);
    curve->createLink(*tree, kLinkBoundTree);
    EXPECT_EQ(curve->deleteIfNotUsed(), 0);

    // The tree's handler removes all links of the curve: a nested operation on the curve
    // releases the blocking link while the curve's notification is still running.
    bool curveAliveInHandler = false;
    tree->onModified = [&](const ZoGeLink&) {
        EXPECT_EQ(curve->removeAllLinks(), 1);
        curveAliveInHandler = curveAlive;
    };
    curve->notifyModified();
    EXPECT_TRUE(curveAliveInHandler);
    EXPECT_FALSE(curveAlive);
    EXPECT_TRUE(treeAlive);
    EXPECT_EQ(tree->firstLink(), nullptr);
    delete tree;
}

// A curve with three points on it, notified in the order a, b, c (newest link first).
struct CurveWithPoints {
    Probe* curve = new Probe(ZoGe::kCurve3d);
    Probe* a = new Probe(ZoGe::kPointOnCurve3d);
    Probe* b = new Probe(ZoGe::kPointOnCurve3d);
    Probe* c = new Probe(ZoGe::kPointOnCurve3d);

    CurveWithPoints()
    {
        c->createLink(*curve, kLinkPointOnCurve);
        b->createLink(*curve, kLinkPointOnCurve);
        a->createLink(*curve, kLinkPointOnCurve);
    }
};

TEST(Notification, LinkRemovedDuringDeliveryIsSkipped)
{
    CurveWithPoints f;
    f.a->onModified = [&](const ZoGeLink&) { f.c->removeLink(*f.curve, kLinkPointOnCurve); };
    f.b->onModified = [&](const ZoGeLink& link) {
        EXPECT_EQ(link.owner(), f.b);
        f.b->removeAllLinks(); // the link being delivered
    };
    f.curve->notifyModified();
    EXPECT_EQ(f.a->modified, 1);
    EXPECT_EQ(f.b->modified, 1);
    EXPECT_EQ(f.c->modified, 0);
    EXPECT_EQ(f.curve->numOwners(kLinkPointOnCurve), 1);

    // The next notification collects afresh.
    f.a->onModified = nullptr;
    f.curve->notifyModified();
    EXPECT_EQ(f.a->modified, 2);
    for (Probe* p : {f.curve, f.a, f.b, f.c})
        delete p;
}

TEST(Notification, HandlerRemovingTheLastLinkReleasesTheHeader)
{
    Probe* curve = new Probe;
    Probe* point = new Probe(ZoGe::kPointOnCurve3d);
    point->createLink(*curve, kLinkPointOnCurve);
    zogetest::AllocProbe probe;
    point->onModified = [&](const ZoGeLink&) { point->removeAllLinks(); };
    curve->notifyModified();
    EXPECT_EQ(point->modified, 1);
    EXPECT_EQ(curve->firstLink(), nullptr);
    EXPECT_EQ(probe.live(), -3); // the link and both headers
    curve->notifyModified();      // no header: nothing happens
    EXPECT_EQ(point->modified, 1);
    delete curve;
    delete point;
}

TEST(Notification, NestedNotificationOfTheSameObject)
{
    CurveWithPoints f;
    bool bAlive = true;
    bool cAlive = true;
    // a notifies the curve again, then destroys c; b destroys itself when modified.
    f.a->onModified = [&](const ZoGeLink&) {
        if (f.a->modified == 1) {
            f.curve->notifyModified();
            delete f.c;
            cAlive = false;
        }
    };
    Probe* b = f.b;
    f.b->onModified = [b, &bAlive](const ZoGeLink&) {
        bAlive = false;
        delete b; // nothing of this handler is touched afterwards
    };

    // The inner notification delivers to a, b and c; b's link goes while both lists are
    // active, c's after the inner one has ended: the outer delivery skips both.
    f.curve->notifyModified();
    EXPECT_EQ(f.a->modified, 2);
    EXPECT_FALSE(bAlive);
    EXPECT_FALSE(cAlive);
    EXPECT_EQ(f.curve->numOwners(kLinkPointOnCurve), 1);

    f.a->onModified = nullptr;
    f.curve->notifyModified();
    EXPECT_EQ(f.a->modified, 3);
    delete f.curve;
    delete f.a;
}

TEST(Unload, LinkTypesOutliveTheTableWhileLinksExist)
{
    // Constants built before the table are destroyed after it at unload and may still
    // carry links. Tear the table down in a child process while a link exists, then
    // destroy the linked objects; the link types must still be readable.
    EXPECT_EXIT(
        {
            Probe* curve = new Probe;
            Probe* tree = new Probe(ZoGe::kCurveBoundTree);
            curve->createLink(*tree, kLinkBoundTree);
            const long releasesBefore = zogetest::allocCounts().releases;
            ZoGeLinkTypeTable::kLinkTypeTable.~ZoGeLinkTypeTable();
            int ok = curve->firstLink()->linkType()->linkName() == kLinkBoundTree;
            delete curve; // notifies the tree through the link's type
            ok = ok && tree->deleted == 1;
            delete tree;
            // Two objects, one link, two headers, and then the fourteen entries.
            ok = ok && zogetest::allocCounts().releases - releasesBefore == 2 + 1 + 2 + 14;
            _exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
