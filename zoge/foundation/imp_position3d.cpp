/*
 * Stores one point and tells linked objects when it changes: assignment and set() end in
 * notifyModified, transformBy and translateBy in notifyTransformed. The coordinates are written
 * before the notice goes out, so a listener that reads point() sees the new place. The stored
 * entity code, not the class, tells a 2D position from a 3D one, and type(1), isKindOf() with
 * flag2d set and isEqualTo() rest on it.
 */
#include "zoge/foundation/imp_position3d.h"

#include "zoge/foundation/matrix3d.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/internal/inert_imp.h"

ZoGeImpPosition3d::ZoGeImpPosition3d() : mPoint(ZoGePoint3d::kOrigin) { setEntity3d(nullptr, ZoGe::kPosition3d); }

ZoGeImpPosition3d::ZoGeImpPosition3d(const ZoGePoint3d& p) : mPoint(p) { setEntity3d(nullptr, ZoGe::kPosition3d); }

ZoGeImpPosition3d::ZoGeImpPosition3d(double x, double y, double z) : mPoint(x, y, z)
{
    setEntity3d(nullptr, ZoGe::kPosition3d);
}

ZoGeImpPosition3d::ZoGeImpPosition3d(const ZoGeImpPosition3d& src) : ZoGeImpPointEnt3d(src), mPoint(src.mPoint) {}

ZoGeImpPosition3d::~ZoGeImpPosition3d() {}

int ZoGeImpPosition3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (flag2d != 0) {
        if (id == type(1))
            return 1;
    } else if (id == ZoGe::kPosition3d) {
        return 1;
    }
    return ZoGeImpPointEnt3d::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpPosition3d::type(int which) const
{
    if (which == 0)
        return ZoGe::kPosition3d;
    // A 2D code is stored negative: -4 gives 4, while 5 stays 5.
    const int code = entityType();
    return static_cast<ZoGe::EntityId>(code < 0 ? -code : code);
}

// Null when the allocation fails; the copy starts without links.
ZoGeImpObject* ZoGeImpPosition3d::copy() const { return ZOGE_NEW(ZoGeImpPosition3d)(*this); }

ZoGeImpPosition3d& ZoGeImpPosition3d::operator=(const ZoGeImpPosition3d& src)
{
    ZoGeImpPointEnt3d::operator=(src);
    mPoint = src.mPoint;
    notifyModified();
    return *this;
}

ZoGeImpPosition3d& ZoGeImpPosition3d::set(const ZoGePoint3d& p)
{
    mPoint = p;
    notifyModified();
    return *this;
}

ZoGeImpPosition3d& ZoGeImpPosition3d::set(double x, double y, double z) { return set(ZoGePoint3d(x, y, z)); }

ZoGePoint3d ZoGeImpPosition3d::point() const { return mPoint; }

int ZoGeImpPosition3d::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    // Codes 4 and 5 differ, so a 2D and a 3D position are unequal even at the same coordinates.
    // This test must precede the cast below.
    if (other.type(1) != type(1))
        return 0;
    // Codes 4 and 5 belong to positions only.
    return mPoint.isEqualTo(static_cast<const ZoGeImpPointEnt3d&>(other).point(), tol);
}

int ZoGeImpPosition3d::isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const { return mPoint.isEqualTo(p, tol); }

ZoGeImpEntity3d& ZoGeImpPosition3d::transformBy(const ZoGeMatrix3d& m)
{
    mPoint.transformBy(m);
    notifyTransformed(m);
    return *this;
}

ZoGeImpEntity3d& ZoGeImpPosition3d::translateBy(const ZoGeVector3d& v)
{
    mPoint += v;
    // Listeners receive the shift as a matrix, through the same event as transformBy.
    notifyTransformed(ZoGeMatrix3d::translation(v));
    return *this;
}

ZoGeImpPosition3d& ZoGeImpPosition3d::inert()
{
    return zoInertFrom<ZoGeImpPosition3d>([] {
        return ZoGeImpPosition3d(zoInertValue(), zoInertValue(), zoInertValue());
    });
}
