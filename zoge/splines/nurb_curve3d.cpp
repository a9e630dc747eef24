/*
 * Builds space NURBS curves as thin wrappers around an implementation object. Each constructor
 * that makes a new curve allocates the object, stores it in mImp and then registers the wrapper
 * with it, while the copy constructor leaves all of this to the base class. Control points are
 * already in space form, so they pass through without conversion, and queries are forwarded
 * through nurbImp.
 */
#include "zoge/splines/nurb_curve3d.h"

#include "zoge/splines/internal/spline_wrapper_imp.h"

namespace {

// Must tolerate null, since the constructors pass on whatever the allocation gave without testing
// it themselves.
void adopt(ZoGeNurbCurve3d* w, ZoGeImpNurbCurve3d* imp)
{
    if (imp != nullptr)
        imp->setEntity3d(w, ZoGe::kNurbCurve3d);
}

} // namespace

ZoGeNurbCurve3d::ZoGeNurbCurve3d() : ZoGeSplineEnt3d()
{
    ZoGeImpNurbCurve3d* imp = ZOGE_NEW(ZoGeImpNurbCurve3d)();
    mImp = imp;
    adopt(this, imp);
}

ZoGeNurbCurve3d::ZoGeNurbCurve3d(const ZoGeNurbCurve3d& other) : ZoGeSplineEnt3d(other) {}

ZoGeNurbCurve3d::ZoGeNurbCurve3d(int degree, const ZoGeKnotVector& knots,
                                 const ZoArray<ZoGePoint3d>& controlPoints, int periodic)
    : ZoGeSplineEnt3d()
{
    ZoGeImpNurbCurve3d* imp = ZOGE_NEW(ZoGeImpNurbCurve3d)(degree, knots, controlPoints, periodic);
    mImp = imp;
    adopt(this, imp);
}

ZoGeNurbCurve3d::ZoGeNurbCurve3d(int degree, const ZoGeKnotVector& knots,
                                 const ZoArray<ZoGePoint3d>& controlPoints,
                                 const ZoArray<double>& weights, int periodic)
    : ZoGeSplineEnt3d()
{
    // Weights go in as given; nothing here compares their number with that of the control points.
    ZoGeImpNurbCurve3d* imp =
        ZOGE_NEW(ZoGeImpNurbCurve3d)(degree, knots, controlPoints, weights, periodic);
    mImp = imp;
    adopt(this, imp);
}

ZoGeNurbCurve3d& ZoGeNurbCurve3d::operator=(const ZoGeNurbCurve3d& other)
{
    // Assignment is left wholly to the curve base class; this level adds no state of its own to
    // copy.
    ZoGeCurve3d::operator=(other);
    return *this;
}

void ZoGeNurbCurve3d::getDefinitionData(int& degree, int& rational, int& periodic,
                                        ZoGeKnotVector& knots,
                                        ZoArray<ZoGePoint3d>& controlPoints,
                                        ZoArray<double>& weights) const
{
    nurbImp(*this).getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
}

int ZoGeNurbCurve3d::numWeights() const { return nurbImp(*this).numWeights(); }

double ZoGeNurbCurve3d::weightAt(int i) const { return nurbImp(*this).weightAt(i); }

int ZoGeNurbCurve3d::evalMode() const { return nurbImp(*this).evalMode(); }

ZoGeNurbCurve3d& ZoGeNurbCurve3d::setEvalMode(int mode)
{
    nurbImp(*this).setEvalMode(mode);
    return *this;
}
