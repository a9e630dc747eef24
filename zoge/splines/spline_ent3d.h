#ifndef ZOGE_SPLINES_SPLINE_ENT3D_H
#define ZOGE_SPLINES_SPLINE_ENT3D_H

#include "zoge/curves/curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/knot_vector.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"

// Abstract public base of the 3D spline curves: the members every spline answers, all
// forwarded to the spline implementation (zoge/splines/imp_spline_ent3d.h).
class ZOGE_API ZoGeSplineEnt3d : public ZoGeCurve3d {
public:
    int numControlPoints() const;
    ZoGePoint3d controlPointAt(int i) const;
    ZoGeSplineEnt3d& setControlPointAt(int i, const ZoGePoint3d& p);
    int degree() const;
    int order() const;
    int continuityAtKnot(int i, const ZoGeTol& tol = ZoGeContext::gTol) const;
    double startParam() const;
    double endParam() const;
    ZoGePoint3d startPoint() const;
    ZoGePoint3d endPoint() const;
    int hasFitData() const;
    int isRational() const;
    // The curve's own knot vector: valid while the curve lives, showing every later change.
    const ZoGeKnotVector& knots() const;
    int numKnots() const;
    double knotAt(int i) const;
    ZoGeSplineEnt3d& setKnotAt(int i, double value);

protected:
    ZoGeSplineEnt3d();
    ZoGeSplineEnt3d(const ZoGeSplineEnt3d& other);
};

#endif
