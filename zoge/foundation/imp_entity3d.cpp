#include "zoge/foundation/imp_entity3d.h"

#include <cmath>

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/internal/entity_wrapper_ops.h"
#include "zoge/foundation/internal/imp_external_link.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/imp_position3d.h"
#include "zoge/foundation/internal/inert_imp.h"

ZoGeImpEntity3d::ZoGeImpEntity3d() : mWrapper(nullptr), mCode(0), mDeleteApiObj(0) {}

ZoGeImpEntity3d::ZoGeImpEntity3d(const ZoGeImpEntity3d& src)
    : ZoGeImpObject(src), mWrapper(nullptr), mCode(src.mCode), mDeleteApiObj(0)
{
}

ZoGeImpEntity3d::~ZoGeImpEntity3d()
{
    if (mDeleteApiObj != 0 && mWrapper != nullptr) {
        // The wrapper handed out by entity3d/entity2d: it borrows this object, so its
        // destructor leaves the object alone. (Should it have been assigned another object
        // since, it owns that one and releases it.)
        if (mCode < 0) {
            ZoGeEntity2d* w = static_cast<ZoGeEntity2d*>(mWrapper);
            if (w->mImp == this)
                w->mOwnership = ZoGeOwnership::kBorrows;
            w->~ZoGeEntity2d();
            ZoGeAllocEntry::release(w);
        } else {
            ZoGeEntity3d* w = static_cast<ZoGeEntity3d*>(mWrapper);
            if (w->mImp == this)
                w->mOwnership = ZoGeOwnership::kBorrows;
            w->~ZoGeEntity3d();
            ZoGeAllocEntry::release(w);
        }
        mWrapper = nullptr;
        mDeleteApiObj = 0;
    } else if (mWrapper != nullptr) {
        // A borrowing view that still records this object may outlive it; cut it loose so
        // that its own destructor does not come back to look at freed memory.
        if (mCode < 0) {
            ZoGeEntity2d* w = static_cast<ZoGeEntity2d*>(mWrapper);
            if (w->mImp == this && w->mOwnership == ZoGeOwnership::kBorrows)
                w->mImp = nullptr;
        } else {
            ZoGeEntity3d* w = static_cast<ZoGeEntity3d*>(mWrapper);
            if (w->mImp == this && w->mOwnership == ZoGeOwnership::kBorrows)
                w->mImp = nullptr;
        }
        mWrapper = nullptr;
    }
}

ZoGeImpEntity3d& ZoGeImpEntity3d::operator=(const ZoGeImpEntity3d& src)
{
    mCode = src.mCode;
    return *this;
}

int ZoGeImpEntity3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (flag2d != 0 && mCode < 0) {
        if (id == ZoGe::kEntity2d)
            return 1;
    } else if (id == ZoGe::kEntity3d) {
        return 1;
    }
    return ZoGeImpObject::isKindOf(id, flag2d);
}

ZoGeImpEntity3d& ZoGeImpEntity3d::translateBy(const ZoGeVector3d& v)
{
    return transformBy(ZoGeMatrix3d::translation(v));
}

ZoGeImpEntity3d& ZoGeImpEntity3d::rotateBy(double angle, const ZoGeVector3d& axis, const ZoGePoint3d& center)
{
    return transformBy(ZoGeMatrix3d::rotation(angle, axis, center));
}

ZoGeImpEntity3d& ZoGeImpEntity3d::mirror(const ZoGeImpPlanarEnt& plane)
{
    // The matrix is made from a public plane: a temporary wrapper that borrows the plane's
    // object and leaves the object's own wrapper record as it found it.
    const ZoGeMatrix3d m =
        ZoGeMatrix3d::mirroring(ZoGePlane(const_cast<ZoGeImpPlanarEnt&>(plane), 0));
    // A plane without a normal has no mirror image: rather than fill the entity with
    // non-finite values, it stays as it is.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!std::isfinite(m(i, j)))
                return *this;
    return transformBy(m);
}

ZoGeImpEntity3d& ZoGeImpEntity3d::scaleBy(double factor, const ZoGePoint3d& center)
{
    return transformBy(ZoGeMatrix3d::scaling(factor, center));
}

void* ZoGeImpEntity3d::getExternalEntity() const { return nullptr; }

void* ZoGeImpEntity3d::getLinkedExternalEntity() const
{
    const ZoGeLink* l = firstLink(kLinkExternalEntity);
    if (l != nullptr) {
        const ZoGeImpObject* other = l->member() == this ? l->owner() : l->member();
        return static_cast<const ZoGeImpExternalLink*>(other)->external();
    }

    void* ext = getExternalEntity();
    const short kind = isKindOf(ZoGe::kSurface, 1) ? ZoGe::kSurface : ZoGe::kCurve3d;
    ZoGeImpExternalLink* holder = ZOGE_NEW(ZoGeImpExternalLink)(ext, kind);
    if (holder == nullptr) {
        // Nothing would ever release the companion's object: give it back at once.
        ZoGeImpExternalLink::releaseExternal(ext, kind);
        return nullptr;
    }
    if (createLink(*holder, kLinkExternalEntity) == 0) {
        delete holder; // releases ext
        return nullptr;
    }
    // This entity depends on the holder, so the holder stays, waiting for the link to go.
    holder->deleteIfNotUsed();
    return ext;
}

void ZoGeImpEntity3d::setEntity3d(ZoGeEntity3d* w, ZoGe::EntityId id)
{
    mWrapper = w;
    mCode = static_cast<short>(id);
}

void ZoGeImpEntity3d::setEntity2d(ZoGeEntity2d* w, ZoGe::EntityId id)
{
    mWrapper = w;
    mCode = static_cast<short>(id < 0 ? id : -id);
}

void ZoGeImpEntity3d::setEntityType(ZoGeImpEntity3d& target, ZoGe::EntityId id3d, ZoGe::EntityId id2d) const
{
    target.mCode = static_cast<short>(mCode < 0 ? -id2d : id3d);
}

ZoGeImpEntity3d* ZoGeImpEntity3d::impEntity3d(const ZoGeEntity2d& w) { return w.mImp; }

ZoGeImpEntity3d* ZoGeImpEntity3d::impEntity3d(const ZoGeEntity3d& w) { return w.mImp; }

ZoGeEntity3d* ZoGeImpEntity3d::entity3d(int create) const
{
    if (mWrapper != nullptr || create == 0)
        return static_cast<ZoGeEntity3d*>(mWrapper);
    ZoGeImpEntity3d& self = const_cast<ZoGeImpEntity3d&>(*this);
    ZoGeEntity3d* w = ZoGeEntityWrapperOps<ZoGeEntity3d>::newBorrowing(self);
    if (w != nullptr)
        self.mDeleteApiObj = 1;
    return w;
}

ZoGeEntity2d* ZoGeImpEntity3d::entity2d(int create) const
{
    if (mWrapper != nullptr || create == 0)
        return static_cast<ZoGeEntity2d*>(mWrapper);
    ZoGeImpEntity3d& self = const_cast<ZoGeImpEntity3d&>(*this);
    ZoGeEntity2d* w = ZoGeEntityWrapperOps<ZoGeEntity2d>::newBorrowing(self);
    if (w != nullptr)
        self.mDeleteApiObj = 1;
    return w;
}

ZoGeImpEntity3d::operator ZoGeEntity3d() const
{
    return ZoGeEntity3d(const_cast<ZoGeImpEntity3d&>(*this), 0);
}

bool ZoGeImpEntity3d::operator==(const ZoGeImpEntity3d& other) const
{
    return isEqualTo(other, ZoGeContext::gTol) != 0;
}

bool ZoGeImpEntity3d::operator!=(const ZoGeImpEntity3d& other) const
{
    return isEqualTo(other, ZoGeContext::gTol) == 0;
}

ZoGeImpEntity3d& ZoGeImpEntity3d::inert() { return ZoGeImpPosition3d::inert(); }
