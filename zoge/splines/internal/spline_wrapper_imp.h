#ifndef ZOGE_SPLINES_INTERNAL_SPLINE_WRAPPER_IMP_H
#define ZOGE_SPLINES_INTERNAL_SPLINE_WRAPPER_IMP_H

// How the public spline wrappers reach their implementation objects: a wrapper without one
// answers through the inert (empty) NURBS curve.
#include "zoge/foundation/internal/wrapper_imp.h"
#include "zoge/splines/imp_nurb_curve3d.h"

template <class W>
inline ZoGeImpSplineEnt3d& splineImp(const W& w)
{
    ZoGeImpEntity3d* imp = wrapperImp(w);
    if (imp == nullptr)
        return ZoGeImpNurbCurve3d::inert();
    return *static_cast<ZoGeImpSplineEnt3d*>(imp);
}

template <class W>
inline ZoGeImpNurbCurve3d& nurbImp(const W& w)
{
    return impOf<ZoGeImpNurbCurve3d>(w);
}

#endif
