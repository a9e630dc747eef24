#include "zoge/offsets/curve_area_piece.h"

ZoGeCurveAreaPiece::ZoGeCurveAreaPiece(const ZoGePoint3d& p0, const ZoGeImpPointOnCurve3d& other,
                                       const ZoGeVector3d& normal)
    : P0(p0), poc(), n(normal)
{
    // Same curve, parameter and cached values; its own copy of the transform.
    poc = other;
}
