#ifndef ZOGE_OFFSETS_CURVE_AREA_PIECE_H
#define ZOGE_OFFSETS_CURVE_AREA_PIECE_H

#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

// Handle of the area integrand of a curve: a fixed point, a point on the curve and the
// normal of the curve's plane.
class ZOGE_API ZoGeCurveAreaPiece {
public:
    ZoGeCurveAreaPiece(const ZoGePoint3d& p0, const ZoGeImpPointOnCurve3d& poc,
                       const ZoGeVector3d& n);

    ZoGePoint3d P0;
    ZoGeImpPointOnCurve3d poc;
    ZoGeVector3d n;

private:
    ZoGeCurveAreaPiece(const ZoGeCurveAreaPiece&) = delete;
    ZoGeCurveAreaPiece& operator=(const ZoGeCurveAreaPiece&) = delete;
};

#endif
