#ifndef ZOGE_CURVES_IMP_POINT_ON_CURVE3D_H
#define ZOGE_CURVES_IMP_POINT_ON_CURVE3D_H

#include "zoge/curves/point_on_curve3d_data.h"
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_point_ent3d.h"

class ZoGeImpCurve3d;
struct ZoInertTag;

// A parameter bound to a curve, with a lazily filled cache of the point and derivatives
// there. Every evaluation of a curve in the library goes through one of these.
class ZOGE_API ZoGeImpPointOnCurve3d : public ZoGeImpPointEnt3d {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpPointOnCurve3d& inert();
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeImpPointOnCurve3d();
    ZoGeImpPointOnCurve3d(const ZoGeImpCurve3d& curve);
    ZoGeImpPointOnCurve3d(const ZoGeImpCurve3d& curve, double t);
    ZoGeImpPointOnCurve3d(const ZoGeImpPointOnCurve3d& other);
    ZoGeImpPointOnCurve3d& operator=(const ZoGeImpPointOnCurve3d& other);

    // Slots of the point entity overridden here.
    ~ZoGeImpPointOnCurve3d() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    void eventModified(const ZoGeLink& link) override;
    void eventDeleted(const ZoGeLink& link) override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    ZoGePoint3d point() const override;

    ZoGeImpPointOnCurve3d& setCurve(const ZoGeImpCurve3d& curve);
    ZoGeImpPointOnCurve3d& setParameter(double t);
    double parameter() const { return data.parameter; }
    const ZoGeImpCurve3d* curve() const { return mCurve; }
    // 1 when the point evaluates through a transform (transformBy could store its matrix).
    int hasTransform() const { return data.transform != nullptr ? 1 : 0; }

    ZoGeVector3d deriv(int i) const;
    ZoGePoint3d point(double t);
    ZoGeVector3d deriv(int i, double t);
    ZoGePoint3d point(const ZoGeImpCurve3d& curve, double t);
    ZoGeVector3d deriv(int i, const ZoGeImpCurve3d& curve, double t);

    int isSingular(const ZoGeTol& tol) const;
    int curvature(double& k);
    int curvature(double& k, ZoGeVector3d& v);
    int curvature(double t, double& k);
    int curvature(double t, double& k, ZoGeVector3d& v);

private:
    // Linked to nothing, answering failure values.
    explicit ZoGeImpPointOnCurve3d(ZoInertTag);

    friend class ZoGeImpCurve3d;
    // An offset's evaluation checks that its base point took the offset's transformation.
    friend class ZoGeImpOffsetCurve3d;

    ZoGeImpPointOnCurve3d& setPoint(double t, const ZoGePoint3d& p);
    void deleteEvalData() const;
    void resetComputedData() const;
    void deleteTransform();
    void evaluateOrder(int i) const;
    ZoGeVector3d formedDeriv(int i) const;

    const ZoGeImpCurve3d* mCurve;
    // Filled by const queries through the curve's evaluate.
    mutable ZoGePointOnCurve3dData data;
};

#endif
