#ifndef ZOGE_FOUNDATION_POSITION2D_H
#define ZOGE_FOUNDATION_POSITION2D_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point_ent2d.h"

// A free point of the plane as an entity (a 3D position at z = 0).
class ZOGE_API ZoGePosition2d : public ZoGePointEnt2d {
public:
    ZoGePosition2d();
    ZoGePosition2d(const ZoGePoint2d& p);
    ZoGePosition2d(double x, double y);
    ZoGePosition2d(const ZoGePosition2d& src) : ZoGePointEnt2d(src) {}
    ZoGePosition2d& operator=(const ZoGePosition2d& src)
    {
        ZoGePointEnt2d::operator=(src);
        return *this;
    }

    ZoGePosition2d& set(const ZoGePoint2d& p);
    ZoGePosition2d& set(double x, double y);
};

#endif
