/*
 * Serves 3D spline curves by finding the implementation with splineImp on each call and handing it
 * the arguments unchanged. Points are already 3D, so they need no conversion in either direction.
 * Both setters return the curve itself, which lets edits be chained.
 */
#include "zoge/splines/spline_ent3d.h"

#include "zoge/splines/internal/spline_wrapper_imp.h"

ZoGeSplineEnt3d::ZoGeSplineEnt3d() : ZoGeCurve3d() {}

ZoGeSplineEnt3d::ZoGeSplineEnt3d(const ZoGeSplineEnt3d& other) : ZoGeCurve3d(other) {}

int ZoGeSplineEnt3d::numControlPoints() const { return splineImp(*this).numControlPoints(); }

ZoGePoint3d ZoGeSplineEnt3d::controlPointAt(int i) const
{
    return splineImp(*this).controlPointAt(i);
}

ZoGeSplineEnt3d& ZoGeSplineEnt3d::setControlPointAt(int i, const ZoGePoint3d& p)
{
    splineImp(*this).setControlPointAt(i, p);
    return *this;
}

int ZoGeSplineEnt3d::degree() const { return splineImp(*this).degree(); }

// By the usual B-spline convention the order is the degree plus one: a cubic has degree 3 and
// order 4.
int ZoGeSplineEnt3d::order() const { return splineImp(*this).order(); }

int ZoGeSplineEnt3d::continuityAtKnot(int i, const ZoGeTol& tol) const
{
    return splineImp(*this).continuityAtKnot(i, tol);
}

double ZoGeSplineEnt3d::startParam() const { return splineImp(*this).startParam(); }

double ZoGeSplineEnt3d::endParam() const { return splineImp(*this).endParam(); }

ZoGePoint3d ZoGeSplineEnt3d::startPoint() const { return splineImp(*this).startPoint(); }

ZoGePoint3d ZoGeSplineEnt3d::endPoint() const { return splineImp(*this).endPoint(); }

int ZoGeSplineEnt3d::hasFitData() const { return splineImp(*this).hasFitData(); }

int ZoGeSplineEnt3d::isRational() const { return splineImp(*this).isRational(); }

const ZoGeKnotVector& ZoGeSplineEnt3d::knots() const { return splineImp(*this).knots(); }

int ZoGeSplineEnt3d::numKnots() const { return splineImp(*this).numKnots(); }

double ZoGeSplineEnt3d::knotAt(int i) const { return splineImp(*this).knotAt(i); }

ZoGeSplineEnt3d& ZoGeSplineEnt3d::setKnotAt(int i, double value)
{
    // Knots of a B-spline must not decrease, and value is not compared with its neighbours here;
    // between knots 0 and 1, keep it within 0 to 1.
    splineImp(*this).setKnotAt(i, value);
    return *this;
}
