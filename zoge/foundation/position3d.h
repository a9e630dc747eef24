/*
 * Declares a point entity that adds no data members of its own: copying and assignment go wholly
 * to ZoGePointEnt3d, and the setters return the object itself so that calls can be chained.
 */
#ifndef ZOGE_FOUNDATION_POSITION3D_H
#define ZOGE_FOUNDATION_POSITION3D_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/point_ent3d.h"

// A free point of space as an entity.
class ZOGE_API ZoGePosition3d : public ZoGePointEnt3d {
public:
    ZoGePosition3d();
    ZoGePosition3d(const ZoGePoint3d& p);
    ZoGePosition3d(double x, double y, double z);
    ZoGePosition3d(const ZoGePosition3d& src) : ZoGePointEnt3d(src) {}
    ZoGePosition3d& operator=(const ZoGePosition3d& src)
    {
        ZoGePointEnt3d::operator=(src);
        return *this;
    }

    ZoGePosition3d& set(const ZoGePoint3d& p);
    ZoGePosition3d& set(double x, double y, double z);
};

#endif
