#ifndef ZOGE_ANALYTIC_INTERNAL_ARC_THREE_POINTS_H
#define ZOGE_ANALYTIC_INTERNAL_ARC_THREE_POINTS_H

// Internal: the three-point circle with error report that the 2D and 3D circle classes share.

#include "zoge/foundation/point3d.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeImpEllipArc3d;

// Sets `arc` to the circular arc from p1 through p2 to p3, or reports why not (pairwise
// coincident points 5, 6, 7; collinear points 8) and leaves it unchanged.
void setArcThroughPoints(ZoGeImpEllipArc3d& arc, const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                         const ZoGePoint3d& p3, ZoGe::ErrorCondition& err);

#endif
