#ifndef ZOGE_FOUNDATION_IMP_POINT_ENT3D_H
#define ZOGE_FOUNDATION_IMP_POINT_ENT3D_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_entity3d.h"
#include "zoge/foundation/point3d.h"

// Base of the entities whose whole geometry is one point: positions, points on curves and
// points on surfaces.
class ZOGE_API ZoGeImpPointEnt3d : public ZoGeImpEntity3d {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpPointEnt3d& inert();

    ZoGeImpPointEnt3d() {}
    ZoGeImpPointEnt3d(const ZoGeImpPointEnt3d& src) : ZoGeImpEntity3d(src) {}
    ~ZoGeImpPointEnt3d() override;
    ZoGeImpPointEnt3d& operator=(const ZoGeImpPointEnt3d& src)
    {
        ZoGeImpEntity3d::operator=(src);
        return *this;
    }

    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    int isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const override;
    virtual ZoGePoint3d point() const = 0;

    operator ZoGePoint3d() const { return point(); }
    ZoGePoint3d point3d() const { return point(); }
};

#endif
