#ifndef ZOGE_SPLINES_NURB_CURVE3D_H
#define ZOGE_SPLINES_NURB_CURVE3D_H

#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/knot_vector.h"
#include "zoge/foundation/point3d.h"
#include "zoge/splines/spline_ent3d.h"

// A NURBS curve in space, held by a ZoGeImpNurbCurve3d (zoge/splines/imp_nurb_curve3d.h).
class ZOGE_API ZoGeNurbCurve3d : public ZoGeSplineEnt3d {
public:
    // Degree 1 from (0, 0, 0) to (1, 0, 0) on knots {0, 0, 1, 1}.
    ZoGeNurbCurve3d();
    ZoGeNurbCurve3d(const ZoGeNurbCurve3d& other);
    ZoGeNurbCurve3d(int degree, const ZoGeKnotVector& knots,
                    const ZoArray<ZoGePoint3d>& controlPoints, int periodic = 0);
    ZoGeNurbCurve3d(int degree, const ZoGeKnotVector& knots,
                    const ZoArray<ZoGePoint3d>& controlPoints, const ZoArray<double>& weights,
                    int periodic = 0);
    ZoGeNurbCurve3d& operator=(const ZoGeNurbCurve3d& other);

    // Degree, rational and periodic flags, knots, control points and weights.
    void getDefinitionData(int& degree, int& rational, int& periodic, ZoGeKnotVector& knots,
                           ZoArray<ZoGePoint3d>& controlPoints, ZoArray<double>& weights) const;
    int numWeights() const;
    double weightAt(int i) const;
    // 0 evaluates through the span cache, 1 point by point.
    int evalMode() const;
    ZoGeNurbCurve3d& setEvalMode(int mode);
};

#endif
