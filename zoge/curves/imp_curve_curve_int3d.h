#ifndef ZOGE_CURVES_IMP_CURVE_CURVE_INT3D_H
#define ZOGE_CURVES_IMP_CURVE_CURVE_INT3D_H

#include "zoge/curves/curve_int_data.h"
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_entity3d.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeImpCurve3d;
struct ZoInertTag;
class ZoGeImpPointOnCurve3d;
class ZoGeLink;
class ZoGeMatrix3d;

// The intersection of two curves over a parameter range on each. Nothing is computed until
// the first query; the result is then kept until one of the curves changes, which the
// object learns through its links to them. 2D use stores the negated 2D code.
class ZOGE_API ZoGeImpCurveCurveInt3d : public ZoGeImpEntity3d {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpCurveCurveInt3d& inert();
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeImpCurveCurveInt3d();
    ZoGeImpCurveCurveInt3d(const ZoGeImpCurve3d& curve1, const ZoGeImpCurve3d& curve2,
                           const ZoGeVector3d& normal, const ZoGeTol& tol);
    ZoGeImpCurveCurveInt3d(const ZoGeImpCurve3d& curve1, const ZoGeImpCurve3d& curve2,
                           const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                           const ZoGeVector3d& normal, const ZoGeTol& tol);
    ZoGeImpCurveCurveInt3d(const ZoGeImpCurveCurveInt3d& src);

    // Slots, in table order.
    ~ZoGeImpCurveCurveInt3d() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    void eventModified(const ZoGeLink& link) override;
    void eventDeleted(const ZoGeLink& link) override;
    void eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d& matrix) override;
    void eventSetInterval(const ZoGeLink& link) override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& matrix) override;
    int isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const override;

    ZoGeImpCurveCurveInt3d& operator=(const ZoGeImpCurveCurveInt3d& src);

    ZoGeImpCurveCurveInt3d& set(const ZoGeImpCurve3d& curve1, const ZoGeImpCurve3d& curve2,
                                const ZoGeVector3d& normal, const ZoGeTol& tol);
    ZoGeImpCurveCurveInt3d& set(const ZoGeImpCurve3d& curve1, const ZoGeImpCurve3d& curve2,
                                const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                                const ZoGeVector3d& normal, const ZoGeTol& tol);

    // Queries; each computes first when the result is not current.
    int numberOfIntPnts() const;
    ZoGePoint3d intPnt(int i) const;
    void getIntParams(int i, double& param1, double& param2) const;
    void getConfig(int i, ZoGe::ZoGeXConfig& config1, ZoGe::ZoGeXConfig& config2) const;
    double intPntTol(int i) const;
    int isTangential(int i) const;
    int isTransversal(int i) const;
    int overlapCount() const;
    void overlapRanges(int i, ZoGeImpInterval& range1, ZoGeImpInterval& range2,
                       ZoGePoint3d& start, ZoGePoint3d& end, int& sameDir) const;
    // What the public wrappers answer: the ranges of overlap i alone, and the same-direction
    // flag of overlap 0 (1 when the curves do not overlap).
    void overlapRanges(int i, ZoGeImpInterval& range1, ZoGeImpInterval& range2) const;
    int overlapDirection() const;
    void getPntOnCurve1(int i, ZoGeImpPointOnCurve3d& pointOnCurve) const;
    void getPntOnCurve2(int i, ZoGeImpPointOnCurve3d& pointOnCurve) const;

    // These never compute.
    const ZoGeImpCurve3d* curve1() const { return mCurve1; }
    const ZoGeImpCurve3d* curve2() const { return mCurve2; }
    void intRanges(ZoGeImpInterval& range1, ZoGeImpInterval& range2) const;
    ZoGeTol tolerance() const { return mTol; }
    ZoGeVector3d planeNormal() const;

    ZoGeImpCurveCurveInt3d& changeCurveOrder();
    // No reordering: the points keep the order they were computed in.
    ZoGeImpCurveCurveInt3d& orderWrt1() { return *this; }
    ZoGeImpCurveCurveInt3d& orderWrt2() { return *this; }

private:
    // Linked to nothing, answering failure values.
    explicit ZoGeImpCurveCurveInt3d(ZoInertTag);

    void setCurves(const ZoGeImpCurve3d* curve1, const ZoGeImpCurve3d* curve2,
                   const ZoGeVector3d& normal);
    void reset(const ZoGeVector3d& normal);
    // The given normal, or when it is zero the curves' common plane's (z without one), on
    // the side of the current normal.
    ZoGeVector3d normalFor(const ZoGeImpCurve3d* curve1, const ZoGeImpCurve3d* curve2,
                           const ZoGeVector3d& normal) const;
    ZoGeVector3d commonNormal(const ZoGeImpCurve3d* curve1, const ZoGeImpCurve3d* curve2) const;
    void intersectCurves() const;
    void getIntPoints(ZoArray<ZoGePoint3d>& points, ZoArray<double>& params1,
                      ZoArray<double>& params2, ZoArray<ZoGe::ZoGeXConfig>& configs1,
                      ZoArray<ZoGe::ZoGeXConfig>& configs2, ZoArray<double>& tols) const;
    void setIntPoints(const ZoArray<ZoGePoint3d>& points, const ZoArray<double>& params1,
                      const ZoArray<double>& params2,
                      const ZoArray<ZoGe::ZoGeXConfig>& configs1,
                      const ZoArray<ZoGe::ZoGeXConfig>& configs2, const ZoArray<double>& tols);
    // Rewrites a computed result with the curves exchanged or its points transformed, the
    // overlaps included, so such an edit keeps them. When not every overlap can be stored
    // again the result is marked for computing again.
    void rewriteRecord(int exchange, const ZoGeMatrix3d* matrix);

    mutable ZoGeVector3d mPlaneNormal;
    const ZoGeImpCurve3d* mCurve1;
    const ZoGeImpCurve3d* mCurve2;
    ZoGeImpInterval mRange1;
    ZoGeImpInterval mRange2;
    mutable ZoGeCurveIntData mRecord;
    ZoGeTol mTol;
    mutable int mComputed;
    mutable int mBusy;
};

#endif
