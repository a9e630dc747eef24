#ifndef ZOGE_CURVES_DEGENERATE_CLOSEST_H
#define ZOGE_CURVES_DEGENERATE_CLOSEST_H

// Internal: the closest point of a curve that degenerates under ZoGeContext::gTol, shared by
// the 2D and 3D public curve bases.

#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"

class ZoGeImpCurve3d;

// Answers 1 and stores the closest point when the curve is degenerate to a point or a
// segment; 0 otherwise (the caller then asks the curve itself).
int degenerateClosestPoint(const ZoGeImpCurve3d& curve, const ZoGePoint3d& p,
                           const ZoGeTol& tol, ZoGePoint3d& result);

#endif
