#ifndef ZOGE_CURVES_INTERNAL_CURVE_BASE_OPS_H
#define ZOGE_CURVES_INTERNAL_CURVE_BASE_OPS_H

// Internal: the logic that the 2D and 3D public curve bases share beyond plain forwarding.

#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"

class ZoGeImpCurve3d;
class ZoGeImpInterval;

// Answers 1 and stores the closest point when the curve is degenerate to a point or to a
// segment it can hand out; 0 otherwise (the caller then asks the curve itself).
int degenerateClosestPoint(const ZoGeImpCurve3d& curve, const ZoGePoint3d& p,
                           const ZoGeTol& tol, ZoGePoint3d& result);

// Sets the curve's interval, with notification, when each side of `wanted` is of the same
// kind as the current one (bounded stays bounded, open stays open); answers 1 then, else 0.
int setIntervalKeepingBounds(ZoGeImpCurve3d& curve, const ZoGeImpInterval& wanted);

#endif
