#ifndef ZOGE_CURVES_CURVE_CURVE_INT2D_H
#define ZOGE_CURVES_CURVE_CURVE_INT2D_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/entity2d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeCurve2d;
class ZoGeInterval;
class ZoGePointOnCurve2d;

// The intersection of two 2D curves, each over a parameter range (by default its whole
// current interval), seen from +Z. It computes on the first query and keeps the answer
// until one of the curves changes.
class ZOGE_API ZoGeCurveCurveInt2d : public ZoGeEntity2d {
public:
    ZoGeCurveCurveInt2d();
    ZoGeCurveCurveInt2d(const ZoGeCurve2d& curve1, const ZoGeCurve2d& curve2,
                        const ZoGeTol& tol = ZoGeContext::gTol);
    ZoGeCurveCurveInt2d(const ZoGeCurve2d& curve1, const ZoGeCurve2d& curve2,
                        const ZoGeInterval& range1, const ZoGeInterval& range2,
                        const ZoGeTol& tol = ZoGeContext::gTol);
    ZoGeCurveCurveInt2d(const ZoGeCurveCurveInt2d& src);
    ZoGeCurveCurveInt2d& operator=(const ZoGeCurveCurveInt2d& src);

    ZoGeCurveCurveInt2d& set(const ZoGeCurve2d& curve1, const ZoGeCurve2d& curve2,
                             const ZoGeTol& tol = ZoGeContext::gTol);
    ZoGeCurveCurveInt2d& set(const ZoGeCurve2d& curve1, const ZoGeCurve2d& curve2,
                             const ZoGeInterval& range1, const ZoGeInterval& range2,
                             const ZoGeTol& tol = ZoGeContext::gTol);

    // The curves' wrappers; null after a curve was deleted.
    const ZoGeCurve2d* curve1() const;
    const ZoGeCurve2d* curve2() const;
    void getIntRanges(ZoGeInterval& range1, ZoGeInterval& range2) const;
    ZoGeTol tolerance() const;

    int numIntPoints() const;
    ZoGePoint2d intPoint(int i) const;
    void getIntParams(int i, double& param1, double& param2) const;
    void getPointOnCurve1(int i, ZoGePointOnCurve2d& pointOnCurve) const;
    void getPointOnCurve2(int i, ZoGePointOnCurve2d& pointOnCurve) const;
    void getIntConfigs(int i, ZoGe::ZoGeXConfig& config1, ZoGe::ZoGeXConfig& config2) const;
    int isTangential(int i) const;
    int isTransversal(int i) const;
    double intPointTol(int i) const;
    int overlapCount() const;
    // 1 when the curves run the same way along the first overlap, or when there is none.
    int overlapDirection() const;
    void getOverlapRanges(int i, ZoGeInterval& range1, ZoGeInterval& range2) const;

    ZoGeCurveCurveInt2d& changeCurveOrder();
    ZoGeCurveCurveInt2d& orderWrt1();
    ZoGeCurveCurveInt2d& orderWrt2();
};

#endif
