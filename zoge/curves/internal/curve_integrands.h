#ifndef ZOGE_CURVES_INTERNAL_CURVE_INTEGRANDS_H
#define ZOGE_CURVES_INTERNAL_CURVE_INTEGRANDS_H

// Internal: the integrands of the generic length and area, as plain callbacks for NmFunc.

// |C'(t)|; the handle is a ZoGeImpPointOnCurve3d on the curve, left at t.
double curveSpeed(void* handle, double t);

// ((C(t) - P0) x C'(t)) . n; the handle is a ZoGeCurveAreaPiece {P0, point on the curve, n}.
double areaIntegrand(void* handle, double t);

#endif
