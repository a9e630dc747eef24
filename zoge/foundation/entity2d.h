#ifndef ZOGE_FOUNDATION_ENTITY2D_H
#define ZOGE_FOUNDATION_ENTITY2D_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/ownership.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeEntity3d;
class ZoGeImpEntity3d;
class ZoGeLine2d;
class ZoGeMatrix2d;
class ZoGePoint2d;
class ZoGeVector2d;

// Base of the public 2D entities. A 2D entity is the 3D implementation of its kind in the
// plane z = 0; its implementation object stores the negated 2D type code.
class ZOGE_API ZoGeEntity2d {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeEntity2d(const ZoGeEntity2d& src);
    ~ZoGeEntity2d();
    ZoGeEntity2d& operator=(const ZoGeEntity2d& src);

    // A new owning wrapper around a copy of the object; null when an allocation fails.
    ZoGeEntity2d* copy() const;

    ZoGe::EntityId type() const;
    int isKindOf(ZoGe::EntityId id) const;
    int isEqualTo(const ZoGeEntity2d& other, const ZoGeTol& tol = ZoGeContext::gTol) const;
    bool operator==(const ZoGeEntity2d& other) const;
    bool operator!=(const ZoGeEntity2d& other) const;
    int isOn(const ZoGePoint2d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;

    ZoGeEntity2d& transformBy(const ZoGeMatrix2d& m);
    ZoGeEntity2d& translateBy(const ZoGeVector2d& v);
    ZoGeEntity2d& rotateBy(double angle, const ZoGePoint2d& center);
    ZoGeEntity2d& mirror(const ZoGeLine2d& line);
    ZoGeEntity2d& scaleBy(double factor, const ZoGePoint2d& center);

protected:
    friend class ZoGeEntity3d;
    friend class ZoGeImpEntity3d;
    template <class W>
    friend struct ZoGeEntityWrapperOps;

    ZoGeEntity2d();
    explicit ZoGeEntity2d(ZoGeImpEntity3d* imp);
    ZoGeEntity2d(ZoGeImpEntity3d& imp, int);

    ZoGeEntity3d* newEntity3d(ZoGeImpEntity3d* imp) const;
    ZoGeEntity2d* newEntity2d(ZoGeImpEntity3d* imp) const;
    ZoGeEntity3d* newEntity3d(ZoGeImpEntity3d& imp, int) const;
    ZoGeEntity2d* newEntity2d(ZoGeImpEntity3d& imp, int) const;

    ZoGeImpEntity3d* mImp;
    int mOwnership;
};

#endif
