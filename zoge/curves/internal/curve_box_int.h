#ifndef ZOGE_CURVES_INTERNAL_CURVE_BOX_INT_H
#define ZOGE_CURVES_INTERNAL_CURVE_BOX_INT_H

// Internal: the generic curve-curve intersector over bounding trees, which the intersection
// protocol runs when neither curve class knows the other.

class ZoGeCurveIntData;
class ZoGeImpCurve3d;
class ZoGeImpInterval;
class ZoGeTol;
class ZoGeVector3d;

// Resets the record, intersects curve1 over range1 with curve2 over range2 and adds the
// points; 1 when at least one candidate was found.
int intersectCurvesByBoxes(const ZoGeImpCurve3d& curve1, const ZoGeImpCurve3d& curve2,
                           const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                           const ZoGeVector3d& normal, ZoGeCurveIntData& record,
                           const ZoGeTol& tol);

#endif
