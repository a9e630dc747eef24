/*
 * Lets a 2D point entity be copied, assigned and read as a plain point, leaving its entity state
 * to ZoGeEntity2d. Constructors other than the copy are protected, so only derived classes can
 * supply an implementation object.
 */
#ifndef ZOGE_FOUNDATION_POINT_ENT2D_H
#define ZOGE_FOUNDATION_POINT_ENT2D_H

#include "zoge/foundation/entity2d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"

// Base of the public 2D entities that are one point.
class ZOGE_API ZoGePointEnt2d : public ZoGeEntity2d {
public:
    ZoGePointEnt2d(const ZoGePointEnt2d& src) : ZoGeEntity2d(src) {}
    ZoGePointEnt2d& operator=(const ZoGePointEnt2d& src)
    {
        ZoGeEntity2d::operator=(src);
        return *this;
    }

    operator ZoGePoint2d() const;
    ZoGePoint2d point2d() const;

protected:
    ZoGePointEnt2d() {}
    explicit ZoGePointEnt2d(ZoGeImpEntity3d* imp) : ZoGeEntity2d(imp) {}
    ZoGePointEnt2d(ZoGeImpEntity3d& imp, int i) : ZoGeEntity2d(imp, i) {}
};

#endif
