#ifndef ZOGE_SPLINES_NURB_CURVE2D_H
#define ZOGE_SPLINES_NURB_CURVE2D_H

#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/knot_vector.h"
#include "zoge/foundation/point2d.h"
#include "zoge/splines/spline_ent2d.h"

// A NURBS curve in the plane, held by a ZoGeImpNurbCurve3d at z = 0.
class ZOGE_API ZoGeNurbCurve2d : public ZoGeSplineEnt2d {
public:
    // Degree 1 from (0, 0) to (1, 0) on knots {0, 0, 1, 1}.
    ZoGeNurbCurve2d();
    ZoGeNurbCurve2d(const ZoGeNurbCurve2d& other);
    ZoGeNurbCurve2d(int degree, const ZoGeKnotVector& knots,
                    const ZoArray<ZoGePoint2d>& controlPoints, int periodic = 0);
    ZoGeNurbCurve2d(int degree, const ZoGeKnotVector& knots,
                    const ZoArray<ZoGePoint2d>& controlPoints, const ZoArray<double>& weights,
                    int periodic = 0);
    ZoGeNurbCurve2d& operator=(const ZoGeNurbCurve2d& other);

    // Degree, rational and periodic flags, knots, control points and weights.
    void getDefinitionData(int& degree, int& rational, int& periodic, ZoGeKnotVector& knots,
                           ZoArray<ZoGePoint2d>& controlPoints, ZoArray<double>& weights) const;
    int numWeights() const;
    double weightAt(int i) const;
    // 0 evaluates through the span cache, 1 point by point.
    int evalMode() const;
    ZoGeNurbCurve2d& setEvalMode(int mode);
};

#endif
