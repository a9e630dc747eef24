#ifndef ZOGE_SPLINES_SPLINE_ENT2D_H
#define ZOGE_SPLINES_SPLINE_ENT2D_H

#include "zoge/curves/curve2d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/knot_vector.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/tol.h"

// Abstract public base of the 2D spline curves: the members every spline answers, all
// forwarded to the spline implementation (zoge/splines/imp_spline_ent3d.h).
class ZOGE_API ZoGeSplineEnt2d : public ZoGeCurve2d {
public:
    int numControlPoints() const;
    ZoGePoint2d controlPointAt(int i) const;
    ZoGeSplineEnt2d& setControlPointAt(int i, const ZoGePoint2d& p);
    int degree() const;
    int order() const;
    int continuityAtKnot(int i, const ZoGeTol& tol = ZoGeContext::gTol) const;
    double startParam() const;
    double endParam() const;
    ZoGePoint2d startPoint() const;
    ZoGePoint2d endPoint() const;
    int hasFitData() const;
    int isRational() const;
    // The curve's own knot vector: valid while the curve lives, showing every later change.
    const ZoGeKnotVector& knots() const;
    int numKnots() const;
    double knotAt(int i) const;
    ZoGeSplineEnt2d& setKnotAt(int i, double value);

protected:
    ZoGeSplineEnt2d();
    ZoGeSplineEnt2d(const ZoGeSplineEnt2d& other);
};

#endif
