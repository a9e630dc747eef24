#ifndef ZOGE_CURVES_BOUND_BLOCK3D_H
#define ZOGE_CURVES_BOUND_BLOCK3D_H

#include "zoge/foundation/entity3d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

// A bounding block of space: an axis-aligned box or a parallelepiped given by a base point
// and three edge vectors (held by a ZoGeImpBoundBlock3d).
class ZOGE_API ZoGeBoundBlock3d : public ZoGeEntity3d {
public:
    // The single point at the origin.
    ZoGeBoundBlock3d();
    ZoGeBoundBlock3d(const ZoGeBoundBlock3d& src);
    ZoGeBoundBlock3d(const ZoGePoint3d& base, const ZoGeVector3d& e1, const ZoGeVector3d& e2,
                     const ZoGeVector3d& e3);

    void getMinMaxPoints(ZoGePoint3d& min, ZoGePoint3d& max) const;
    void get(ZoGePoint3d& base, ZoGeVector3d& e1, ZoGeVector3d& e2, ZoGeVector3d& e3) const;
    // The box of two points.
    ZoGeBoundBlock3d& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2);
    ZoGeBoundBlock3d& set(const ZoGePoint3d& base, const ZoGeVector3d& e1, const ZoGeVector3d& e2,
                          const ZoGeVector3d& e3);
    ZoGeBoundBlock3d& extend(const ZoGePoint3d& p);
    // Under ZoGeContext::gTol's point tolerance (boxes compare exactly).
    int contains(const ZoGePoint3d& p) const;
    int isDisjoint(const ZoGeBoundBlock3d& other) const;
    ZoGeBoundBlock3d& swell(double d);
    int isBox() const;
    ZoGeBoundBlock3d& setToBox(int flag);

    // Assigns src's block to this wrapper's own implementation object.
    ZoGeBoundBlock3d& operator=(const ZoGeBoundBlock3d& src);
};

#endif
