#ifndef ZOGE_FOUNDATION_ENTITY3D_H
#define ZOGE_FOUNDATION_ENTITY3D_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/ownership.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeEntity2d;
class ZoGeImpEntity3d;
class ZoGeMatrix3d;
class ZoGePlane;
class ZoGePoint3d;
class ZoGeVector3d;

// Base of the public 3D entities: a small value holding the implementation object and the
// ownership word (ZoGeOwnership). Every public entity class
// derives from it or from ZoGeEntity2d and adds no field.
class ZOGE_API ZoGeEntity3d {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeEntity3d(const ZoGeEntity3d& src);
    ~ZoGeEntity3d();
    ZoGeEntity3d& operator=(const ZoGeEntity3d& src);

    // A new owning wrapper around a copy of the object, obtained through the allocation
    // entry; the caller owns it. Null when an allocation fails.
    ZoGeEntity3d* copy() const;

    ZoGe::EntityId type() const;
    int isKindOf(ZoGe::EntityId id) const;
    int isEqualTo(const ZoGeEntity3d& other, const ZoGeTol& tol = ZoGeContext::gTol) const;
    bool operator==(const ZoGeEntity3d& other) const;
    bool operator!=(const ZoGeEntity3d& other) const;
    int isOn(const ZoGePoint3d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;

    ZoGeEntity3d& transformBy(const ZoGeMatrix3d& m);
    ZoGeEntity3d& translateBy(const ZoGeVector3d& v);
    ZoGeEntity3d& rotateBy(double angle, const ZoGeVector3d& axis, const ZoGePoint3d& center);
    ZoGeEntity3d& mirror(const ZoGePlane& plane);
    ZoGeEntity3d& scaleBy(double factor, const ZoGePoint3d& center);

protected:
    friend class ZoGeEntity2d;
    friend class ZoGeImpEntity3d;
    template <class W>
    friend struct ZoGeEntityWrapperOps;

    ZoGeEntity3d();
    explicit ZoGeEntity3d(ZoGeImpEntity3d* imp);
    ZoGeEntity3d(ZoGeImpEntity3d& imp, int);

    ZoGeEntity3d* newEntity3d(ZoGeImpEntity3d* imp) const;
    ZoGeEntity2d* newEntity2d(ZoGeImpEntity3d* imp) const;
    ZoGeEntity3d* newEntity3d(ZoGeImpEntity3d& imp, int) const;
    ZoGeEntity2d* newEntity2d(ZoGeImpEntity3d& imp, int) const;

    ZoGeImpEntity3d* mImp;
    int mOwnership;
};

#endif
