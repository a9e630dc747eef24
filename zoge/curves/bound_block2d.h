#ifndef ZOGE_CURVES_BOUND_BLOCK2D_H
#define ZOGE_CURVES_BOUND_BLOCK2D_H

#include "zoge/foundation/entity2d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/vector2d.h"

// A bounding block of the plane: an axis-aligned box or a parallelogram given by a base point
// and two edge vectors (a 3D block at z = 0).
class ZOGE_API ZoGeBoundBlock2d : public ZoGeEntity2d {
public:
    // The single point at the origin.
    ZoGeBoundBlock2d();
    ZoGeBoundBlock2d(const ZoGeBoundBlock2d& src);
    // The box of two points.
    ZoGeBoundBlock2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2);
    ZoGeBoundBlock2d(const ZoGePoint2d& base, const ZoGeVector2d& e1, const ZoGeVector2d& e2);

    void getMinMaxPoints(ZoGePoint2d& min, ZoGePoint2d& max) const;
    void get(ZoGePoint2d& base, ZoGeVector2d& e1, ZoGeVector2d& e2) const;
    ZoGeBoundBlock2d& set(const ZoGePoint2d& p1, const ZoGePoint2d& p2);
    ZoGeBoundBlock2d& set(const ZoGePoint2d& base, const ZoGeVector2d& e1, const ZoGeVector2d& e2);
    ZoGeBoundBlock2d& extend(const ZoGePoint2d& p);
    // Under ZoGeContext::gTol's point tolerance (boxes compare exactly); z is never read.
    int contains(const ZoGePoint2d& p) const;
    int isDisjoint(const ZoGeBoundBlock2d& other) const;
    ZoGeBoundBlock2d& swell(double d);
    int isBox() const;
    ZoGeBoundBlock2d& setToBox(int flag);

    // Assigns src's block to this wrapper's own implementation object.
    ZoGeBoundBlock2d& operator=(const ZoGeBoundBlock2d& src);
};

#endif
