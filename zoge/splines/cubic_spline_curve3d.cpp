/*
 * Gives a 3D spline entity its own new NURBS implementation, registered under the cubic spline
 * code and evaluated in mode 1; if the allocation fails, mImp stays null and neither is set.
 */
#include "zoge/splines/cubic_spline_curve3d.h"

#include "zoge/splines/internal/spline_wrapper_imp.h"

ZoGeCubicSplineCurve3d::ZoGeCubicSplineCurve3d() : ZoGeSplineEnt3d()
{
    ZoGeImpNurbCurve3d* imp = ZOGE_NEW(ZoGeImpNurbCurve3d)();
    mImp = imp;
    if (imp == nullptr)
        return;
    imp->setEntity3d(this, ZoGe::kCubicSplineCurve3d);
    imp->setEvalMode(1);
}

ZoGeCubicSplineCurve3d::ZoGeCubicSplineCurve3d(const ZoGeCubicSplineCurve3d& other)
    : ZoGeSplineEnt3d(other)
{
}

ZoGeCubicSplineCurve3d& ZoGeCubicSplineCurve3d::operator=(const ZoGeCubicSplineCurve3d& other)
{
    ZoGeCurve3d::operator=(other);
    return *this;
}
