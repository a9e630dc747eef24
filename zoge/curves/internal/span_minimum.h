#ifndef ZOGE_CURVES_INTERNAL_SPAN_MINIMUM_H
#define ZOGE_CURVES_INTERNAL_SPAN_MINIMUM_H

// Internal: the search of `ZoGeImpCurve3d::minimalPoint` over consecutive spans of one curve,
// through one point on the curve of the caller's instead of one made (and allocated) per
// span. A span that starts where the previous one ended reuses that end's evaluation.

#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

class ZoGeImpPointOnCurve3d;

class SpanSearch {
public:
    // The spans are of poc's curve; p and dir as for minimalPoint (a zero dir: in space).
    SpanSearch(ZoGeImpPointOnCurve3d& poc, const ZoGePoint3d& p, const ZoGeVector3d& dir);
    SpanSearch(const SpanSearch&) = delete;
    SpanSearch& operator=(const SpanSearch&) = delete;

    // The parameter in [a, b] whose point comes nearest to p as seen along dir.
    double minimalPoint(double a, double b, double tol);

private:
    ZoGeImpPointOnCurve3d& mPoc;
    ZoGePoint3d mP;
    ZoGeVector3d mU;
    // The previous span's end: its parameter, and its seen offset and tangent.
    bool mHaveEnd = false;
    double mEnd = 0.0;
    ZoGeVector3d mEndOffset;
    ZoGeVector3d mEndTangent;
};

#endif
