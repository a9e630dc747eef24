#ifndef ZOGE_CURVES_CURVE_CURVE_INT3D_H
#define ZOGE_CURVES_CURVE_CURVE_INT3D_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/entity3d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeCurve3d;
class ZoGeInterval;
class ZoGePointOnCurve3d;

// The intersection of two 3D curves, each over a parameter range (by default its whole
// current interval). It computes on the first query and keeps the answer until one of the
// curves changes. A zero plane normal lets the object take the curves' common plane.
class ZOGE_API ZoGeCurveCurveInt3d : public ZoGeEntity3d {
public:
    ZoGeCurveCurveInt3d();
    ZoGeCurveCurveInt3d(const ZoGeCurve3d& curve1, const ZoGeCurve3d& curve2,
                        const ZoGeVector3d& planeNormal = ZoGeVector3d::kIdentity,
                        const ZoGeTol& tol = ZoGeContext::gTol);
    ZoGeCurveCurveInt3d(const ZoGeCurve3d& curve1, const ZoGeCurve3d& curve2,
                        const ZoGeInterval& range1, const ZoGeInterval& range2,
                        const ZoGeVector3d& planeNormal = ZoGeVector3d::kIdentity,
                        const ZoGeTol& tol = ZoGeContext::gTol);
    ZoGeCurveCurveInt3d(const ZoGeCurveCurveInt3d& src);
    ZoGeCurveCurveInt3d& operator=(const ZoGeCurveCurveInt3d& src);

    ZoGeCurveCurveInt3d& set(const ZoGeCurve3d& curve1, const ZoGeCurve3d& curve2,
                             const ZoGeVector3d& planeNormal = ZoGeVector3d::kIdentity,
                             const ZoGeTol& tol = ZoGeContext::gTol);
    ZoGeCurveCurveInt3d& set(const ZoGeCurve3d& curve1, const ZoGeCurve3d& curve2,
                             const ZoGeInterval& range1, const ZoGeInterval& range2,
                             const ZoGeVector3d& planeNormal = ZoGeVector3d::kIdentity,
                             const ZoGeTol& tol = ZoGeContext::gTol);

    // The curves' wrappers; null after a curve was deleted.
    const ZoGeCurve3d* curve1() const;
    const ZoGeCurve3d* curve2() const;
    void getIntRanges(ZoGeInterval& range1, ZoGeInterval& range2) const;
    ZoGeVector3d planeNormal() const;
    ZoGeTol tolerance() const;

    int numIntPoints() const;
    ZoGePoint3d intPoint(int i) const;
    void getIntParams(int i, double& param1, double& param2) const;
    void getPointOnCurve1(int i, ZoGePointOnCurve3d& pointOnCurve) const;
    void getPointOnCurve2(int i, ZoGePointOnCurve3d& pointOnCurve) const;
    void getIntConfigs(int i, ZoGe::ZoGeXConfig& config1, ZoGe::ZoGeXConfig& config2) const;
    int isTangential(int i) const;
    int isTransversal(int i) const;
    double intPointTol(int i) const;
    int overlapCount() const;
    // 1 when the curves run the same way along the first overlap, or when there is none.
    int overlapDirection() const;
    void getOverlapRanges(int i, ZoGeInterval& range1, ZoGeInterval& range2) const;

    ZoGeCurveCurveInt3d& changeCurveOrder();
    ZoGeCurveCurveInt3d& orderWrt1();
    ZoGeCurveCurveInt3d& orderWrt2();
};

#endif
