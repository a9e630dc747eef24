// The entity model on its simplest complete entity, the position: type codes and the
// isKindOf chain in 2D and 3D, ownership of implementation objects and wrappers, the
// generic and the 2D-to-3D transformations, and the external-entity holder's life.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/foundation/imp_position3d.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kPi = 3.14159265358979323846;

// Reads the protected wrapper fields through pointers to members, which any derived class
// may form.
struct Peek3d : ZoGeEntity3d {
    static int ownership(const ZoGeEntity3d& w) { return w.*(&Peek3d::mOwnership); }
    static ZoGeImpEntity3d* imp(const ZoGeEntity3d& w) { return w.*(&Peek3d::mImp); }
};
struct Peek2d : ZoGeEntity2d {
    static int ownership(const ZoGeEntity2d& w) { return w.*(&Peek2d::mOwnership); }
    static ZoGeImpEntity3d* imp(const ZoGeEntity2d& w) { return w.*(&Peek2d::mImp); }
};

// A position that records what reaches it: the matrices it is transformed by and the
// events of the objects it depends on.
class RecordingPosition : public ZoGeImpPosition3d {
public:
    RecordingPosition() {}
    RecordingPosition(const RecordingPosition& src) : ZoGeImpPosition3d(src) {}
    ZoGeImpObject* copy() const override { return new RecordingPosition(*this); }
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override
    {
        last = m;
        ++transforms;
        return ZoGeImpPosition3d::transformBy(m);
    }
    void eventModified(const ZoGeLink&) override { ++modified; }
    void eventTransformed(const ZoGeLink&, const ZoGeMatrix3d&) override { ++transformed; }

    ZoGeMatrix3d last;
    int transforms = 0;
    int modified = 0;
    int transformed = 0;
};

// Public wrappers around an implementation object the test made.
struct TestEntity3d : ZoGeEntity3d {
    explicit TestEntity3d(ZoGeImpEntity3d* imp) : ZoGeEntity3d(imp) {}
};
struct TestEntity2d : ZoGeEntity2d {
    explicit TestEntity2d(ZoGeImpEntity3d* imp) : ZoGeEntity2d(imp) {}
};

TEST(EntityTypes, CodesAndKindsAlongTheChain)
{
    ZoGePosition3d p3(1, 2, 3);
    ZoGePosition2d p2(3, 4);
    const ZoGeImpEntity3d* i3 = ZoGeImpEntity3d::impEntity3d(p3);
    const ZoGeImpEntity3d* i2 = ZoGeImpEntity3d::impEntity3d(p2);

    EXPECT_EQ(i3->entityType(), 5);
    EXPECT_EQ(i2->entityType(), -4);
    EXPECT_EQ(p3.type(), 5);
    EXPECT_EQ(p2.type(), 4);
    EXPECT_EQ(i3->type(0), 5);
    EXPECT_EQ(i2->type(0), 5); // the class's fixed 3D code
    EXPECT_EQ(i2->type(1), 4);
    expectPoint(static_cast<const ZoGeImpPointEnt3d*>(i2)->point(), 3, 4, 0, 0.0);

    // (code, answer for the 3D position, answer for the 2D position) as the wrappers ask,
    // with the 2D flag set.
    struct Case {
        int id, in3d, in2d;
    };
    const Case cases[] = {
        {5, 1, 0}, {4, 0, 1}, {3, 1, 0}, {2, 0, 1}, {1, 1, 0}, {0, 0, 1}, {67, 1, 1},
        {7, 0, 0}, {15, 0, 0}, {77, 0, 0}, {28, 0, 0},
    };
    for (const Case& c : cases) {
        const ZoGe::EntityId id = static_cast<ZoGe::EntityId>(c.id);
        EXPECT_EQ(p3.isKindOf(id), c.in3d) << c.id;
        EXPECT_EQ(p2.isKindOf(id), c.in2d) << c.id;
    }

    // Without the flag every level answers for its 3D code, whatever the stored code.
    for (int id : {5, 3, 1, 67})
        EXPECT_EQ(i2->isKindOf(static_cast<ZoGe::EntityId>(id), 0), 1) << id;
    for (int id : {4, 2, 0})
        EXPECT_EQ(i2->isKindOf(static_cast<ZoGe::EntityId>(id), 0), 0) << id;
}

TEST(EntityOwnership, ConstructionCopyAndAssignment)
{
    zogetest::AllocProbe probe;
    ZoGePosition3d a(1, 2, 3);
    EXPECT_EQ(probe.allocations(), 1); // the implementation object only
    EXPECT_EQ(Peek3d::ownership(a), 37);
    EXPECT_EQ(Peek3d::imp(a)->entity3d(0), &a);

    ZoGePosition3d b(a);
    EXPECT_EQ(Peek3d::ownership(b), 37);
    EXPECT_NE(Peek3d::imp(b), Peek3d::imp(a));
    EXPECT_EQ(Peek3d::imp(b)->entity3d(0), &b);
    expectPoint(b.point3d(), 1, 2, 3, 0.0);
    EXPECT_EQ(probe.live(), 2);

    ZoGePosition3d c(7, 8, 9);
    const ZoGeImpEntity3d* old = Peek3d::imp(c);
    c = a;
    EXPECT_NE(Peek3d::imp(c), old);
    EXPECT_EQ(Peek3d::imp(c)->entity3d(0), &c);
    expectPoint(c.point3d(), 1, 2, 3, 0.0);
    EXPECT_EQ(probe.live(), 3); // the old object went

    // Self-assignment leaves the object in place.
    const ZoGeImpEntity3d* before = Peek3d::imp(c);
    const long allocs = probe.allocations();
    ZoGePosition3d& self = c;
    c = self;
    EXPECT_EQ(Peek3d::imp(c), before);
    EXPECT_EQ(probe.allocations(), allocs);
    expectPoint(c.point3d(), 1, 2, 3, 0.0);

    // 2D copies store the negated code again.
    ZoGePosition2d d(3, 4);
    ZoGePosition2d e(d);
    ZoGePosition2d f;
    f = d;
    EXPECT_EQ(Peek2d::imp(e)->entityType(), -4);
    EXPECT_EQ(Peek2d::imp(f)->entityType(), -4);
    EXPECT_EQ(Peek2d::imp(f)->entity2d(0), &f);
    EXPECT_EQ(f.type(), 4);
}

TEST(EntityOwnership, CopyHandsOutAnOwningBaseWrapper)
{
    ZoGePosition2d p(3, 4);
    zogetest::AllocProbe probe;
    ZoGeEntity2d* c = p.copy();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(probe.allocations(), 2); // the wrapper and the object
    EXPECT_EQ(Peek2d::ownership(*c), 37);
    EXPECT_EQ(Peek2d::imp(*c)->entityType(), -4);
    EXPECT_EQ(Peek2d::imp(*c)->entity2d(0), c);
    EXPECT_EQ(c->isEqualTo(p), 1);
    delete c;
    EXPECT_EQ(probe.live(), 0);
}

TEST(EntityOwnership, ObjectOwnedWrappers)
{
    zogetest::AllocProbe probe;
    ZoGeImpPosition3d* imp = new ZoGeImpPosition3d(1, 2, 3);
    EXPECT_EQ(imp->entity3d(0), nullptr);
    EXPECT_EQ(probe.allocations(), 1); // entity3d(0) creates nothing

    ZoGeEntity3d* w = imp->entity3d(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(probe.allocations(), 2);
    EXPECT_EQ(Peek3d::ownership(*w), -37);
    EXPECT_EQ(Peek3d::imp(*w), imp);
    EXPECT_EQ(imp->entity3d(1), w); // once
    EXPECT_EQ(probe.allocations(), 2);
    EXPECT_EQ(w->type(), 5);

    delete imp; // takes its wrapper with it
    EXPECT_EQ(probe.live(), 0);

    // entity2d negates the code it stores.
    ZoGeImpPosition3d* imp2 = new ZoGeImpPosition3d(1, 2, 0);
    imp2->setEntity2d(nullptr, ZoGe::kPosition2d);
    ZoGeEntity2d* w2 = imp2->entity2d(1);
    ASSERT_NE(w2, nullptr);
    EXPECT_EQ(imp2->entityType(), -4);
    EXPECT_EQ(w2->type(), 4);
    EXPECT_EQ(w2->isKindOf(ZoGe::kPointEnt2d), 1);
    delete imp2;
    EXPECT_EQ(probe.live(), 0);
}

TEST(EntityOwnership, BorrowingWrapperLeavesObjectAlone)
{
    zogetest::AllocProbe probe;
    ZoGeImpPosition3d* imp = new ZoGeImpPosition3d(1, 2, 3);
    {
        ZoGeEntity3d tmp = *imp; // a temporary borrowing wrapper
        EXPECT_EQ(Peek3d::ownership(tmp), -37);
        EXPECT_EQ(imp->entity3d(0), &tmp);
        EXPECT_EQ(tmp.type(), 5);
    }
    // The object is alive and no longer points at the dead temporary.
    EXPECT_EQ(probe.live(), 1);
    EXPECT_EQ(imp->entity3d(0), nullptr);

    // An object that owns its wrapper keeps it: a temporary does not take its place.
    ZoGeEntity3d* own = imp->entity3d(1);
    {
        ZoGeEntity3d tmp = *imp;
        EXPECT_EQ(imp->entity3d(0), own);
    }
    EXPECT_EQ(imp->entity3d(0), own);
    EXPECT_EQ(probe.live(), 2);
    delete imp;
    EXPECT_EQ(probe.live(), 0);
}

// A view kept past its object's death: destroying it afterwards must not read the dead
// object (asan reports the read otherwise), in 3D and 2D.
TEST(EntityOwnership, BorrowingViewOutlivingItsObject)
{
    zogetest::AllocProbe probe;
    {
        ZoGeImpPosition3d* imp = new ZoGeImpPosition3d(1, 2, 3);
        ZoGeEntity3d view = *imp;
        EXPECT_EQ(imp->entity3d(0), &view);
        delete imp;
        EXPECT_EQ(Peek3d::imp(view), nullptr);
        EXPECT_EQ(Peek3d::ownership(view), -37);
    }
    {
        ZoGeImpPosition3d* imp = new ZoGeImpPosition3d(1, 2, 0);
        imp->setEntity2d(nullptr, ZoGe::kPosition2d);
        struct View2d : ZoGeEntity2d {
            explicit View2d(ZoGeImpEntity3d& imp) : ZoGeEntity2d(imp, 0) {}
        } view(*imp);
        EXPECT_EQ(imp->entity2d(0), &view);
        delete imp;
        EXPECT_EQ(Peek2d::imp(view), nullptr);
    }
    EXPECT_EQ(probe.live(), 0);
}

TEST(EntityOwnership, FailedAllocations)
{
    zogetest::AllocProbe probe;
    {
        zogetest::ScopedAllocFailure fail(0);
        ZoGePosition3d p(1, 2, 3);
        EXPECT_EQ(Peek3d::imp(p), nullptr);
        ZoGePosition3d q(p); // copies nothing, touches nothing
        EXPECT_EQ(Peek3d::imp(q), nullptr);
        EXPECT_EQ(p.copy(), nullptr);
    }
    ZoGePosition3d a(1, 2, 3);
    {
        // The object's copy succeeds, the wrapper does not: the copy goes again.
        zogetest::ScopedAllocFailure fail(1);
        EXPECT_EQ(a.copy(), nullptr);
    }
    {
        // A failed assignment leaves the target as it was.
        ZoGePosition3d b(4, 5, 6);
        zogetest::ScopedAllocFailure fail(0);
        b = a;
        expectPoint(b.point3d(), 4, 5, 6, 0.0);
    }
    ZoGeImpPosition3d* imp = new ZoGeImpPosition3d;
    {
        zogetest::ScopedAllocFailure fail(0);
        EXPECT_EQ(imp->entity3d(1), nullptr);
    }
    EXPECT_EQ(imp->entity3d(0), nullptr);
    delete imp;
    EXPECT_EQ(probe.live(), 1); // a's object
}

TEST(Position, EqualityAndIsOn)
{
    ZoGePosition3d a(1, 2, 3);
    ZoGePosition3d b(1 + 1e-11, 2, 3);
    ZoGePosition3d c(1 + 1e-9, 2, 3);
    ZoGePosition2d d(1, 2);
    ZoGePosition3d e(1, 2, 0);
    EXPECT_EQ(a.isEqualTo(b), 1);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.isEqualTo(c), 0);
    EXPECT_TRUE(a != c);
    // Same point, different kinds: 5 against 4.
    EXPECT_EQ(ZoGeImpEntity3d::impEntity3d(e)->isEqualTo(*ZoGeImpEntity3d::impEntity3d(d), ZoGeContext::gTol), 0);
    EXPECT_EQ(a.isOn(ZoGePoint3d(1, 2, 3)), 1);
    EXPECT_EQ(a.isOn(ZoGePoint3d(1, 2, 3.1)), 0);
    ZoGeTol coarse;
    coarse.setEqualPoint(0.2);
    EXPECT_EQ(a.isOn(ZoGePoint3d(1, 2, 3.1), coarse), 1);
    EXPECT_EQ(d.isOn(ZoGePoint2d(1, 2)), 1);
    const ZoGePoint2d p2 = d;
    EXPECT_EQ(p2.x, 1);
    EXPECT_EQ(p2.y, 2);
}

TEST(Position, Transformations3d)
{
    ZoGePosition3d p(2, 0, 0);
    p.rotateBy(kPi / 2, ZoGeVector3d::kZAxis, ZoGePoint3d(1, 0, 0));
    expectPoint(p.point3d(), 1, 1, 0, 1e-15);

    p.set(2, 3, 4).scaleBy(2, ZoGePoint3d(1, 1, 1));
    expectPoint(p.point3d(), 3, 5, 7, 1e-15);

    p.set(1, 1, 1).translateBy(ZoGeVector3d(-1, 2, 0.5));
    expectPoint(p.point3d(), 0, 3, 1.5, 0.0);

    // A projective row (0, 0, 0, 2) halves every coordinate.
    ZoGeMatrix3d m;
    m(3, 3) = 2;
    p.set(2, 4, 6).transformBy(m);
    expectPoint(p.point3d(), 1, 2, 3, 0.0);

    // About an axis through itself it stays.
    p.set(1, 2, 3).rotateBy(1.0, ZoGeVector3d(1, 1, 0), ZoGePoint3d(1, 2, 3));
    expectPoint(p.point3d(), 1, 2, 3, 1e-15);
}

TEST(Position, Transformations2d)
{
    ZoGePosition2d p(3, 4);
    p.translateBy(ZoGeVector2d(1, 2));
    EXPECT_EQ(p.point2d().x, 4);
    EXPECT_EQ(p.point2d().y, 6);

    p.set(2, 1).rotateBy(kPi / 2, ZoGePoint2d(1, 1));
    EXPECT_NEAR(p.point2d().x, 1, 1e-15);
    EXPECT_NEAR(p.point2d().y, 2, 1e-15);

    p.set(ZoGePoint2d(2, 1)).scaleBy(3, ZoGePoint2d(1, 0));
    EXPECT_NEAR(p.point2d().x, 4, 1e-15);
    EXPECT_NEAR(p.point2d().y, 3, 1e-15);

    // Mirror in the line x = 1 as a 2D matrix: (x, y) -> (2 - x, y).
    ZoGeMatrix2d m;
    m(0, 0) = -1;
    m(0, 2) = 2;
    p.set(5, 7).transformBy(m);
    EXPECT_EQ(p.point2d().x, -3);
    EXPECT_EQ(p.point2d().y, 7);
    expectPoint(static_cast<const ZoGeImpPointEnt3d*>(ZoGeImpEntity3d::impEntity3d(p))->point(), -3, 7, 0, 0.0);
}

// The 4 x 4 matrix a 2D transformation becomes: rows and columns of the plane's matrix
// spread around a z row, z scaled as the x axis is.
TEST(Position, MatrixOf2dTransformation)
{
    struct Case {
        double m[3][3];
        double s; // expected z scale
    };
    const Case cases[] = {
        {{{2, 0, 0}, {0, 2, 0}, {0, 0, 1}}, 2},               // uniform scaling by 2
        {{{0.6, -0.8, 5}, {0.8, 0.6, -1}, {0, 0, 1}}, 1},     // rotation with translation
        {{{3, 5, 7}, {4, 11, 13}, {17, 19, 23}}, 5},          // any matrix: |(3, 4)| = 5
        {{{1, 0, 0}, {1e-13, 1, 0}, {0, 0, 1}}, 1},           // unit length under the tolerance
    };
    for (const Case& c : cases) {
        RecordingPosition* imp = new RecordingPosition;
        imp->setEntity2d(nullptr, ZoGe::kPosition2d);
        TestEntity2d w(imp);
        ZoGeMatrix2d m;
        for (unsigned r = 0; r < 3; ++r)
            for (unsigned k = 0; k < 3; ++k)
                m(r, k) = c.m[r][k];
        w.transformBy(m);
        ASSERT_EQ(imp->transforms, 1);
        const double expected[4][4] = {
            {c.m[0][0], c.m[0][1], 0, c.m[0][2]},
            {c.m[1][0], c.m[1][1], 0, c.m[1][2]},
            {0, 0, c.s, 0},
            {c.m[2][0], c.m[2][1], 0, c.m[2][2]},
        };
        for (unsigned r = 0; r < 4; ++r)
            for (unsigned k = 0; k < 4; ++k)
                EXPECT_EQ(imp->last(r, k), expected[r][k]) << r << "," << k;
    }
}

TEST(Position, ChangesReachDependentObjects)
{
    ZoGePosition3d p(1, 2, 3);
    ZoGeImpEntity3d* imp = ZoGeImpEntity3d::impEntity3d(p);
    RecordingPosition* watcher = new RecordingPosition;
    // Kind 1: the owner depends on the member.
    ASSERT_EQ(watcher->createLink(*imp, kLinkPointOnCurve), 1);

    p.set(4, 5, 6);
    EXPECT_EQ(watcher->modified, 1);
    p.translateBy(ZoGeVector3d(1, 0, 0));
    p.rotateBy(1.0, ZoGeVector3d::kZAxis, ZoGePoint3d::kOrigin);
    EXPECT_EQ(watcher->transformed, 2);
    ZoGeImpPosition3d other(0, 0, 0);
    *static_cast<ZoGeImpPosition3d*>(imp) = other;
    EXPECT_EQ(watcher->modified, 2);
    expectPoint(p.point3d(), 0, 0, 0, 0.0);

    // The other way round nothing is delivered.
    watcher->set(1, 1, 1);
    delete watcher;
}

// The holder without a companion library: the entity's own external entity is null, the
// holder lives until its entity changes.
TEST(ExternalHolder, LifeFollowsTheEntity)
{
    ZoGePosition3d p(1, 2, 3);
    ZoGeImpEntity3d* imp = ZoGeImpEntity3d::impEntity3d(p);
    zogetest::AllocProbe probe;

    EXPECT_EQ(imp->getLinkedExternalEntity(), nullptr);
    const long made = probe.allocations(); // holder, link and the two link headers
    EXPECT_EQ(probe.live(), made);
    EXPECT_GE(made, 2);
    const ZoGeLink* link = imp->firstLink(kLinkExternalEntity);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->owner(), imp);
    const ZoGeImpObject* holder = link->member();
    EXPECT_EQ(holder->type(0), 77);
    EXPECT_EQ(holder->isKindOf(ZoGe::kExternalLink, 0), 1);
    EXPECT_EQ(holder->isKindOf(ZoGe::kObject, 1), 1);
    EXPECT_EQ(holder->isKindOf(ZoGe::kEntity3d, 0), 0);
    EXPECT_EQ(holder->copy(), holder); // one holder per companion object

    // Answered from the holder: nothing new.
    EXPECT_EQ(imp->getLinkedExternalEntity(), nullptr);
    EXPECT_EQ(probe.allocations(), made);

    // Each kind of change takes the holder away; the next call makes a new one.
    p.set(0, 0, 0); // modified
    EXPECT_EQ(imp->firstLink(kLinkExternalEntity), nullptr);
    EXPECT_EQ(probe.live(), 0);
    imp->getLinkedExternalEntity();
    p.translateBy(ZoGeVector3d(1, 0, 0)); // transformed
    EXPECT_EQ(probe.live(), 0);
    imp->getLinkedExternalEntity();
    imp->notifySetInterval();
    EXPECT_EQ(probe.live(), 0);
    imp->getLinkedExternalEntity();
    EXPECT_EQ(probe.live(), made);
    // The entity's death takes it too (checked by the leak check at the end).
}

TEST(ExternalHolder, FailedAllocationLeavesNothing)
{
    ZoGePosition3d p(1, 2, 3);
    ZoGeImpEntity3d* imp = ZoGeImpEntity3d::impEntity3d(p);
    zogetest::AllocProbe probe;
    for (long ok = 0; ok < 4; ++ok) {
        zogetest::ScopedAllocFailure fail(ok);
        imp->getLinkedExternalEntity();
        if (imp->firstLink(kLinkExternalEntity) == nullptr) {
            EXPECT_EQ(probe.live(), 0) << ok;
        }
        imp->notifyModified();
        EXPECT_EQ(probe.live(), 0) << ok;
    }
}

} // namespace
