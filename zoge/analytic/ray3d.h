/*
 * Declares the 3D counterpart of ZoGeRay2d, built or reset from a start point with a vector or
 * from two points.
 */
#ifndef ZOGE_ANALYTIC_RAY3D_H
#define ZOGE_ANALYTIC_RAY3D_H

#include "zoge/analytic/linear_ent3d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

// A half-line from its start point, bounded below at parameter 0.
class ZOGE_API ZoGeRay3d : public ZoGeLinearEnt3d {
public:
    ZoGeRay3d();
    ZoGeRay3d(const ZoGeRay3d& other);
    ZoGeRay3d(const ZoGePoint3d& point, const ZoGeVector3d& vector);
    ZoGeRay3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2);
    ZoGeRay3d& operator=(const ZoGeRay3d& other);

    // Changes this ray in place and returns it, so calls can be chained.
    ZoGeRay3d& set(const ZoGePoint3d& point, const ZoGeVector3d& vector);
    ZoGeRay3d& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2);
};

#endif
