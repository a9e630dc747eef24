/*
 * Builds a public 2D spline around a NURBS implementation, which it tags with its owner and type
 * before choosing the evaluation mode; a failed allocation ends construction with mImp null.
 */
#include "zoge/splines/cubic_spline_curve2d.h"

#include "zoge/splines/internal/spline_wrapper_imp.h"

ZoGeCubicSplineCurve2d::ZoGeCubicSplineCurve2d() : ZoGeSplineEnt2d()
{
    ZoGeImpNurbCurve3d* imp = ZOGE_NEW(ZoGeImpNurbCurve3d)();
    mImp = imp;
    if (imp == nullptr)
        return;
    imp->setEntity2d(this, ZoGe::kCubicSplineCurve2d);
    imp->setEvalMode(1);
}

ZoGeCubicSplineCurve2d::ZoGeCubicSplineCurve2d(const ZoGeCubicSplineCurve2d& other)
    : ZoGeSplineEnt2d(other)
{
}

ZoGeCubicSplineCurve2d& ZoGeCubicSplineCurve2d::operator=(const ZoGeCubicSplineCurve2d& other)
{
    ZoGeCurve2d::operator=(other);
    return *this;
}
