/*
 * Passes each spline query and edit on a 2D curve to the implementation object that splineImp
 * finds for it; the class adds no fields of its own. The implementation works with 3D points, so
 * points go in through lift and come out through drop. Knots, degree and parameters need no such
 * conversion.
 */
#include "zoge/splines/spline_ent2d.h"

#include "zoge/splines/internal/spline_wrapper_imp.h"

ZoGeSplineEnt2d::ZoGeSplineEnt2d() : ZoGeCurve2d() {}

// The base must be named here: a hand-written copy constructor that omits it would
// default-construct the base instead of copying it from other.
ZoGeSplineEnt2d::ZoGeSplineEnt2d(const ZoGeSplineEnt2d& other) : ZoGeCurve2d(other) {}

int ZoGeSplineEnt2d::numControlPoints() const { return splineImp(*this).numControlPoints(); }

ZoGePoint2d ZoGeSplineEnt2d::controlPointAt(int i) const
{
    return drop(splineImp(*this).controlPointAt(i));
}

ZoGeSplineEnt2d& ZoGeSplineEnt2d::setControlPointAt(int i, const ZoGePoint2d& p)
{
    // Only the lifted copy of p is passed on, so changing p afterwards through the caller's
    // variable needs another call.
    splineImp(*this).setControlPointAt(i, lift(p));
    return *this;
}

int ZoGeSplineEnt2d::degree() const { return splineImp(*this).degree(); }

int ZoGeSplineEnt2d::order() const { return splineImp(*this).order(); }

int ZoGeSplineEnt2d::continuityAtKnot(int i, const ZoGeTol& tol) const
{
    return splineImp(*this).continuityAtKnot(i, tol);
}

double ZoGeSplineEnt2d::startParam() const { return splineImp(*this).startParam(); }

double ZoGeSplineEnt2d::endParam() const { return splineImp(*this).endParam(); }

ZoGePoint2d ZoGeSplineEnt2d::startPoint() const { return drop(splineImp(*this).startPoint()); }

ZoGePoint2d ZoGeSplineEnt2d::endPoint() const { return drop(splineImp(*this).endPoint()); }

int ZoGeSplineEnt2d::hasFitData() const { return splineImp(*this).hasFitData(); }

int ZoGeSplineEnt2d::isRational() const { return splineImp(*this).isRational(); }

const ZoGeKnotVector& ZoGeSplineEnt2d::knots() const { return splineImp(*this).knots(); }

int ZoGeSplineEnt2d::numKnots() const { return splineImp(*this).numKnots(); }

double ZoGeSplineEnt2d::knotAt(int i) const { return splineImp(*this).knotAt(i); }

ZoGeSplineEnt2d& ZoGeSplineEnt2d::setKnotAt(int i, double value)
{
    splineImp(*this).setKnotAt(i, value);
    return *this;
}
