#ifndef ZOGE_CURVES_POINT_ON_CURVE3D_H
#define ZOGE_CURVES_POINT_ON_CURVE3D_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/point_ent3d.h"
#include "zoge/foundation/vector3d.h"

class ZoGeCurve3d;
class ZoGeTol;

// Public point on a 3D curve: a wrapper over ZoGeImpPointOnCurve3d.
class ZOGE_API ZoGePointOnCurve3d : public ZoGePointEnt3d {
public:
    ZoGePointOnCurve3d();
    ZoGePointOnCurve3d(const ZoGeCurve3d& curve);
    ZoGePointOnCurve3d(const ZoGeCurve3d& curve, double t);
    ZoGePointOnCurve3d(const ZoGePointOnCurve3d& other);
    ZoGePointOnCurve3d& operator=(const ZoGePointOnCurve3d& other);

    // The curve's public wrapper (handed out by the curve's implementation), or null once
    // the curve was deleted.
    const ZoGeCurve3d* curve() const;
    double parameter() const;
    ZoGePointOnCurve3d& setParameter(double t);
    ZoGePointOnCurve3d& setCurve(const ZoGeCurve3d& curve);

    ZoGePoint3d point() const;
    ZoGePoint3d point(double t);
    ZoGePoint3d point(const ZoGeCurve3d& curve, double t);
    ZoGeVector3d deriv(int i) const;
    ZoGeVector3d deriv(int i, double t);
    ZoGeVector3d deriv(int i, const ZoGeCurve3d& curve, double t);

    int isSingular(const ZoGeTol& tol) const;
    int curvature(double& k);
    int curvature(double t, double& k);
};

#endif
