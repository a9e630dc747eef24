#ifndef ZOGE_CURVES_INTERNAL_SPAN_MINIMUM_H
#define ZOGE_CURVES_INTERNAL_SPAN_MINIMUM_H

// Internal: the search of `ZoGeImpCurve3d::minimalPoint` on a point on the curve of the
// caller's, so that a search over many spans binds and evaluates through one point instead of
// making (and allocating) one per span.

#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

class ZoGeImpPointOnCurve3d;

// The parameter in [a, b] whose point of poc's curve comes nearest to p as seen along dir (a
// zero dir: nearest in space); poc is left at some parameter of the span.
double spanMinimalPoint(ZoGeImpPointOnCurve3d& poc, const ZoGePoint3d& p, double a, double b,
                        const ZoGeVector3d& dir, double tol);

#endif
