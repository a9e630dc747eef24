#ifndef ZOGE_OFFSETS_IMP_OFFSET_CURVE3D_H
#define ZOGE_OFFSETS_IMP_OFFSET_CURVE3D_H

#include "zoge/curves/imp_curve3d.h"
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/vector3d.h"

class ZoGeMatrix3d;

// The curve at a signed distance from a base curve, measured along normal x unit tangent of
// the base, evaluated exactly from the base at the base's parameters. The base is referred
// to (a kLinkOffsetBase link), never copied or changed. An optional transformation is applied after
// the offset is formed.
class ZOGE_API ZoGeImpOffsetCurve3d : public ZoGeImpCurve3d {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    // keepNested 0 merges a base that is itself an offset curve into one offset over the
    // innermost base; non-zero keeps the given base as it is.
    ZoGeImpOffsetCurve3d(const ZoGeImpCurve3d& base, const ZoGeVector3d& normal, double distance,
                         int keepNested);
    ZoGeImpOffsetCurve3d(const ZoGeImpOffsetCurve3d& other);
    ZoGeImpOffsetCurve3d& operator=(const ZoGeImpOffsetCurve3d& other);

    using ZoGeImpCurve3d::evalPoint;
    using ZoGeImpCurve3d::getInterval;
    using ZoGeImpCurve3d::isDegenerate;
    using ZoGeImpCurve3d::setInterval;

    // Slots overridden here, in table order.
    ~ZoGeImpOffsetCurve3d() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    void eventModified(const ZoGeLink& link) override;
    void eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d& m) override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    void getInterval(ZoGeImpInterval& range, int lowerFlag, int upperFlag) const override;
    ZoGeImpCurve3d& setInterval() override;
    ZoGeImpCurve3d& setInterval(const ZoGeImpInterval& range, int notify) override;
    ZoGeImpCurve3d& reverseParam() override;
    double paramOf(const ZoGePoint3d& p, const ZoGeTol& tol) const override;
    int isClosed(const ZoGeTol& tol) const override;
    int isPeriodic(double& period, int flag) const override;
    int isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol& tol) const override;
    int isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol) const override;
    void getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const override;
    ZoGePoint3d evalPoint(double u, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const override;
    ZoGePoint3d evalPoint(double u) const override;

protected:
    void evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int reserved) const override;

public:
    // The immediate base curve.
    const ZoGeImpCurve3d* curve() const { return mBase; }
    // The innermost base that is not an offset curve, with the accumulated description of
    // the whole chain of offsets in the four out-arguments.
    const ZoGeImpCurve3d* curve(double& distance, ZoGeVector3d& normal, ZoGeMatrix3d& transform,
                                int& paramDirection) const;
    ZoGeVector3d normal() const { return mNormal; }
    double offsetDistance() const { return mDistance; }
    int paramDirection() const { return mParamDirection; }
    ZoGeMatrix3d transformation() const;

    // These three change the curve without notifying its dependants.
    ZoGeImpOffsetCurve3d& setCurve(const ZoGeImpCurve3d& base);
    ZoGeImpOffsetCurve3d& setNormal(const ZoGeVector3d& normal);
    ZoGeImpOffsetCurve3d& setOffsetDistance(double distance);

private:
    // Whether curve is base or lies on the chain of offsets inside base.
    static int leadsTo(const ZoGeImpCurve3d& base, const ZoGeImpCurve3d* curve);
    void releaseTransformation();

    ZoGeVector3d mNormal;
    double mDistance;
    ZoGeImpInterval mInterval;
    const ZoGeImpCurve3d* mBase;
    ZoGeMatrix3d* mTransformation;
    int mParamDirection;
};

#endif
