/*
 * Lets a 3D point entity be copied, assigned and read as a plain point, with copying handed on to
 * ZoGeEntity3d.
 */
#ifndef ZOGE_FOUNDATION_POINT_ENT3D_H
#define ZOGE_FOUNDATION_POINT_ENT3D_H

#include "zoge/foundation/entity3d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"

// Base of the public 3D entities that are one point.
class ZOGE_API ZoGePointEnt3d : public ZoGeEntity3d {
public:
    ZoGePointEnt3d(const ZoGePointEnt3d& src) : ZoGeEntity3d(src) {}
    ZoGePointEnt3d& operator=(const ZoGePointEnt3d& src)
    {
        ZoGeEntity3d::operator=(src);
        return *this;
    }

    // Not explicit, so an entity can be passed directly where a ZoGePoint3d is expected.
    operator ZoGePoint3d() const;
    ZoGePoint3d point3d() const;

protected:
    ZoGePointEnt3d() {}
    explicit ZoGePointEnt3d(ZoGeImpEntity3d* imp) : ZoGeEntity3d(imp) {}
    ZoGePointEnt3d(ZoGeImpEntity3d& imp, int i) : ZoGeEntity3d(imp, i) {}
};

#endif
