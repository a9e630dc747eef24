/*
 * Declares a 2D ray that can be built or reset from a start point and a direction, or from two
 * points.
 */
#ifndef ZOGE_ANALYTIC_RAY2D_H
#define ZOGE_ANALYTIC_RAY2D_H

#include "zoge/analytic/linear_ent2d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/vector2d.h"

// A half-line from its start point, bounded below at parameter 0.
class ZOGE_API ZoGeRay2d : public ZoGeLinearEnt2d {
public:
    ZoGeRay2d();
    ZoGeRay2d(const ZoGeRay2d& other);
    ZoGeRay2d(const ZoGePoint2d& point, const ZoGeVector2d& vector);
    // The second point does not end the ray: from (1, 1) through (4, 1) it also contains (9, 1).
    ZoGeRay2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2);
    ZoGeRay2d& operator=(const ZoGeRay2d& other);

    ZoGeRay2d& set(const ZoGePoint2d& point, const ZoGeVector2d& vector);
    ZoGeRay2d& set(const ZoGePoint2d& p1, const ZoGePoint2d& p2);
};

#endif
