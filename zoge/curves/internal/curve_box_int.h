#ifndef ZOGE_CURVES_INTERNAL_CURVE_BOX_INT_H
#define ZOGE_CURVES_INTERNAL_CURVE_BOX_INT_H

// Internal: the generic curve-curve intersector over bounding trees, which the intersection
// protocol runs when neither curve class knows the other, with the local solver, the
// configuration classifier and the duplicate test it shares with the composite curves and
// the trimmed offset. Exported only so that the tests can reach them.

#include "zoge/foundation/export.h"
#include "zoge/foundation/zoge_scope.h"
#include "zoge/numerics/nm_vector.h"

class ZoGeCurveIntData;
class ZoGeImpCurve3d;
class ZoGeImpInterval;
class ZoGeImpPointOnCurve3d;
class ZoGePoint3d;
class ZoGeTol;
class ZoGeVector3d;

// The handle of the distance function that the local solver minimises when Newton's steps
// run against both bounds of a parameter: a point on each curve. In line mode the second
// curve is the segment p0 + s (p1 - p0) of dim coordinates and b is unused.
struct ZoGeCurvePointPair {
    ZoGeImpPointOnCurve3d* a;
    ZoGeImpPointOnCurve3d* b;
    const NmVector* p0;
    const NmVector* p1;
    int dim;
};

// Resets the record, intersects curve1 over range1 with curve2 over range2 and adds the
// points; 1 when at least one candidate was found. When a tree or node could not be
// allocated the record is marked incomplete and the answer is 0.
ZOGE_API int intersectCurvesByBoxes(const ZoGeImpCurve3d& curve1, const ZoGeImpCurve3d& curve2,
                                    const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                                    const ZoGeVector3d& normal, ZoGeCurveIntData& record,
                                    const ZoGeTol& tol);

// Newton's method from x = (t, s) for C1(t) = C2(s), in the first n coordinates of the two
// points on curves (or of pc1 and the segment p0 p1 in line mode, s its fraction), bounded by
// range1 and range2 ([0, 1] in line mode). 1 with the solution in x; 0 with x unchanged.
ZOGE_API int intersectLocalByBoxes(ZoGeImpPointOnCurve3d& pc1, ZoGeImpPointOnCurve3d& pc2, int n,
                                   int lineMode, const NmVector& p0, const NmVector& p1,
                                   const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                                   NmVector& x, const ZoGeTol& tol);
// The same, then a second-order solve from its result for tangential meetings; the second
// result replaces the first only when that solve succeeds too.
ZOGE_API int intersectLocalRefined(ZoGeImpPointOnCurve3d& pc1, ZoGeImpPointOnCurve3d& pc2, int n,
                                   int lineMode, const NmVector& p0, const NmVector& p1,
                                   const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                                   NmVector& x, const ZoGeTol& tol);

// The configuration of b's curve relative to a's at their current parameters, seen along
// normal.
ZOGE_API ZoGe::ZoGeXConfig classifyIntersectionConfig(const ZoGeImpPointOnCurve3d& a,
                                                      const ZoGeImpPointOnCurve3d& b,
                                                      const ZoGeVector3d& normal,
                                                      const ZoGeTol& tol);

// 1 when the record holds an intersection point equal to p under tol whose parameters (in
// the caller's order) lie within 1e-6 of t1 and t2. A positive period makes parameters of
// that curve that differ by whole periods the same, so a crossing at a periodic curve's seam
// is one point whichever end found it.
ZOGE_API int containsIntPoint(const ZoGePoint3d& p, double t1, double t2,
                              const ZoGeCurveIntData& record, const ZoGeTol& tol,
                              double period1 = 0.0, double period2 = 0.0);

#endif
