#include "zoge/foundation/entity3d.h"

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/imp_entity3d.h"
#include "zoge/foundation/internal/entity_wrapper_ops.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

typedef ZoGeEntityWrapperOps<ZoGeEntity3d> Ops3d;

ZoGeEntity3d::ZoGeEntity3d() : mImp(nullptr), mOwnership(ZoGeOwnership::kOwns) {}

ZoGeEntity3d::ZoGeEntity3d(ZoGeImpEntity3d* imp) : mImp(nullptr), mOwnership(ZoGeOwnership::kOwns) { Ops3d::attachOwning(*this, imp); }

ZoGeEntity3d::ZoGeEntity3d(ZoGeImpEntity3d& imp, int) : mImp(nullptr), mOwnership(ZoGeOwnership::kBorrows)
{
    Ops3d::attachBorrowing(*this, imp);
}

ZoGeEntity3d::ZoGeEntity3d(const ZoGeEntity3d& src) : mImp(nullptr), mOwnership(ZoGeOwnership::kOwns) { Ops3d::copyConstruct(*this, src); }

ZoGeEntity3d::~ZoGeEntity3d() { Ops3d::release(*this); }

ZoGeEntity3d& ZoGeEntity3d::operator=(const ZoGeEntity3d& src)
{
    Ops3d::assign(*this, src);
    return *this;
}

ZoGeEntity3d* ZoGeEntity3d::copy() const { return Ops3d::copyWrapper(*this); }

ZoGe::EntityId ZoGeEntity3d::type() const { return mImp->type(1); }

int ZoGeEntity3d::isKindOf(ZoGe::EntityId id) const { return mImp->isKindOf(id, 1); }

int ZoGeEntity3d::isEqualTo(const ZoGeEntity3d& other, const ZoGeTol& tol) const
{
    return mImp->isEqualTo(*other.mImp, tol);
}

bool ZoGeEntity3d::operator==(const ZoGeEntity3d& other) const { return *mImp == *other.mImp; }

bool ZoGeEntity3d::operator!=(const ZoGeEntity3d& other) const { return *mImp != *other.mImp; }

int ZoGeEntity3d::isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const { return mImp->isOn(p, tol); }

ZoGeEntity3d& ZoGeEntity3d::transformBy(const ZoGeMatrix3d& m)
{
    mImp->transformBy(m);
    return *this;
}

ZoGeEntity3d& ZoGeEntity3d::translateBy(const ZoGeVector3d& v)
{
    mImp->translateBy(v);
    return *this;
}

ZoGeEntity3d& ZoGeEntity3d::rotateBy(double angle, const ZoGeVector3d& axis, const ZoGePoint3d& center)
{
    mImp->rotateBy(angle, axis, center);
    return *this;
}

ZoGeEntity3d& ZoGeEntity3d::mirror(const ZoGePlane& plane)
{
    mImp->mirror(*static_cast<const ZoGeImpPlanarEnt*>(plane.mImp));
    return *this;
}

ZoGeEntity3d& ZoGeEntity3d::scaleBy(double factor, const ZoGePoint3d& center)
{
    mImp->scaleBy(factor, center);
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
    return ZoGeEntityWrapperOps<ZoGeEntity2d>::newBorrowing(imp);
}
