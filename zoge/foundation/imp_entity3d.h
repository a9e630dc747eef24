#ifndef ZOGE_FOUNDATION_IMP_ENTITY3D_H
#define ZOGE_FOUNDATION_IMP_ENTITY3D_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_object.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeEntity2d;
class ZoGeEntity3d;
class ZoGeImpPlanarEnt;
class ZoGeMatrix3d;
class ZoGePoint3d;
class ZoGeVector3d;

// Base of every entity implementation. It knows the public wrapper that presents it, its
// type code (the negated 2D code when it serves a 2D wrapper: there are no 2D implementation
// classes) and whether it owns that wrapper.
class ZOGE_API ZoGeImpEntity3d : public ZoGeImpObject {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpEntity3d& inert();

    ZoGeImpEntity3d();
    ZoGeImpEntity3d(const ZoGeImpEntity3d& src);
    ~ZoGeImpEntity3d() override;

    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int) const override = 0;
    ZoGeImpObject* copy() const override = 0;
    virtual int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const = 0;
    virtual ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) = 0;
    virtual ZoGeImpEntity3d& translateBy(const ZoGeVector3d& v);
    virtual ZoGeImpEntity3d& rotateBy(double angle, const ZoGeVector3d& axis, const ZoGePoint3d& center);
    virtual ZoGeImpEntity3d& mirror(const ZoGeImpPlanarEnt& plane);
    virtual ZoGeImpEntity3d& scaleBy(double factor, const ZoGePoint3d& center);
    virtual int isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const = 0;
    virtual void* getExternalEntity() const;
    virtual void* getLinkedExternalEntity() const;

    // Copies the code only: the wrapper, the wrapper ownership and the links stay.
    ZoGeImpEntity3d& operator=(const ZoGeImpEntity3d& src);

    // The code as stored (negative for 2D use, hence an int: the enum holds no negative codes).
    int entityType() const { return mCode; }
    void setEntity3d(ZoGeEntity3d* w, ZoGe::EntityId id);
    void setEntity2d(ZoGeEntity2d* w, ZoGe::EntityId id);
    void setDeleteApiObj(int own) { mDeleteApiObj = static_cast<short>(own); }
    // Gives `target`, made from this object, a code of this object's dimension.
    void setEntityType(ZoGeImpEntity3d& target, ZoGe::EntityId id3d, ZoGe::EntityId id2d) const;

    static ZoGeImpEntity3d* impEntity3d(const ZoGeEntity2d& w);
    static ZoGeImpEntity3d* impEntity3d(const ZoGeEntity3d& w);

    // The wrapper; with `create` set and no wrapper yet, a borrowing wrapper that this
    // object owns and releases when it dies.
    ZoGeEntity3d* entity3d(int create) const;
    ZoGeEntity2d* entity2d(int create) const;

    // A temporary borrowing wrapper.
    operator ZoGeEntity3d() const;

    bool operator==(const ZoGeImpEntity3d& other) const;
    bool operator!=(const ZoGeImpEntity3d& other) const;

private:
    friend class ZoGeEntity2d;
    friend class ZoGeEntity3d;
    template <class W>
    friend struct ZoGeEntityWrapperOps;

    void* mWrapper;      // ZoGeEntity3d*, or ZoGeEntity2d* when the code is negative
    short mCode;         // ZoGe::EntityId
    short mDeleteApiObj; // non-zero: this object owns mWrapper
};

#endif
