/*
 * Forwards the calls on a public 3D entity to the implementation object behind it, with the
 * arguments passed on as they are. The wrapper's life cycle is left to the wrapper operations
 * template, which reads and sets the object pointer and the ownership word. Modifying calls change
 * the object in place and return the wrapper, so they can be chained.
 */
#include "zoge/foundation/entity3d.h"

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/imp_entity3d.h"
#include "zoge/foundation/internal/entity_wrapper_ops.h"
#include "zoge/foundation/internal/inert_imp.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

// The object, or the inert one of a wrapper that has none.
#define ZOGE_IMP zoImpOf<ZoGeImpEntity3d>(*this)

typedef ZoGeEntityWrapperOps<ZoGeEntity3d> Ops3d;

ZoGeEntity3d::ZoGeEntity3d() : mImp(nullptr), mOwnership(ZoGeOwnership::kOwns) {}

ZoGeEntity3d::ZoGeEntity3d(ZoGeImpEntity3d* imp) : mImp(nullptr), mOwnership(ZoGeOwnership::kOwns) { Ops3d::attachOwning(*this, imp); }

ZoGeEntity3d::ZoGeEntity3d(ZoGeImpEntity3d& imp, int) : mImp(nullptr), mOwnership(ZoGeOwnership::kBorrows)
{
    Ops3d::attachBorrowing(*this, imp);
}

ZoGeEntity3d::ZoGeEntity3d(const ZoGeEntity3d& src) : mImp(nullptr), mOwnership(ZoGeOwnership::kOwns) { Ops3d::copyConstruct(*this, src); }

// Derived public entities add no field, so the pointer and the ownership word are all that has to
// be dealt with here.
ZoGeEntity3d::~ZoGeEntity3d() { Ops3d::release(*this); }

ZoGeEntity3d& ZoGeEntity3d::operator=(const ZoGeEntity3d& src)
{
    Ops3d::assign(*this, src);
    return *this;
}

ZoGeEntity3d* ZoGeEntity3d::copy() const { return Ops3d::copyWrapper(*this); }

// Without an object the wrapper is an entity of no more specific kind.
ZoGe::EntityId ZoGeEntity3d::type() const { return mImp != nullptr ? ZOGE_IMP.type(1) : ZoGe::kEntity3d; }

int ZoGeEntity3d::isKindOf(ZoGe::EntityId id) const
{
    // With the flag set to 1, an object whose code is negative answers as a 2D entity even through
    // this wrapper; otherwise kEntity3d matches.
    return mImp != nullptr ? ZOGE_IMP.isKindOf(id, 1) : id == ZoGe::kEntity3d;
}

int ZoGeEntity3d::isEqualTo(const ZoGeEntity3d& other, const ZoGeTol& tol) const
{
    return mImp != nullptr && other.mImp != nullptr ? ZOGE_IMP.isEqualTo(*other.mImp, tol) : 0;
}

bool ZoGeEntity3d::operator==(const ZoGeEntity3d& other) const 
{
    // The objects are compared by value within the current ZoGeContext::gTol, not by address, so
    // changing that global tolerance can change the answer.
    return mImp != nullptr && other.mImp != nullptr && *mImp == *other.mImp;
}

bool ZoGeEntity3d::operator!=(const ZoGeEntity3d& other) const { return !(*this == other); }

int ZoGeEntity3d::isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const { return ZOGE_IMP.isOn(p, tol); }

ZoGeEntity3d& ZoGeEntity3d::transformBy(const ZoGeMatrix3d& m)
{
    ZOGE_IMP.transformBy(m);
    return *this;
}

ZoGeEntity3d& ZoGeEntity3d::translateBy(const ZoGeVector3d& v)
{
    ZOGE_IMP.translateBy(v);
    return *this;
}

ZoGeEntity3d& ZoGeEntity3d::rotateBy(double angle, const ZoGeVector3d& axis, const ZoGePoint3d& center)
{
    ZOGE_IMP.rotateBy(angle, axis, center);
    return *this;
}

ZoGeEntity3d& ZoGeEntity3d::mirror(const ZoGePlane& plane)
{
    // The implementation needs the plane's own object, so it is unwrapped first, with the inert
    // one standing in for an empty plane. If the resulting mirror matrix has a non-finite entry,
    // the entity stays unchanged.
    ZOGE_IMP.mirror(zoImpOf<ZoGeImpPlanarEnt>(plane));
    return *this;
}

ZoGeEntity3d& ZoGeEntity3d::scaleBy(double factor, const ZoGePoint3d& center)
{
    ZOGE_IMP.scaleBy(factor, center);
    return *this;
}

ZoGeEntity3d* ZoGeEntity3d::newEntity3d(ZoGeImpEntity3d* imp) const { return Ops3d::newOwning(imp); }

ZoGeEntity2d* ZoGeEntity3d::newEntity2d(ZoGeImpEntity3d* imp) const
{
    return ZoGeEntityWrapperOps<ZoGeEntity2d>::newOwning(imp);
}

ZoGeEntity3d* ZoGeEntity3d::newEntity3d(ZoGeImpEntity3d& imp, int) const { return Ops3d::newBorrowing(imp); }

ZoGeEntity2d* ZoGeEntity3d::newEntity2d(ZoGeImpEntity3d& imp, int) const
{
    // The new wrapper borrows imp, so the caller must still see to the release of imp itself.
    return ZoGeEntityWrapperOps<ZoGeEntity2d>::newBorrowing(imp);
}
