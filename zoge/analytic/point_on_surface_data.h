#ifndef ZOGE_ANALYTIC_POINT_ON_SURFACE_DATA_H
#define ZOGE_ANALYTIC_POINT_ON_SURFACE_DATA_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

class ZoGeMatrix3d;
class ZoGeEvaluatorDataSurface;

// The evaluation record of a point on a surface: the values at its (u, v) with one computed
// bit each. It frees nothing; the point on a surface that holds it owns the transform and
// the evaluator data.
class ZOGE_API ZoGePointOnSurfaceData {
public:
    enum ComputedBit {
        kUDeriv1 = 1,
        kUDeriv2 = 2,
        kVDeriv1 = 4,
        kVDeriv2 = 8,
        kMixedPartial = 16,
        kPoint = 32,
        kNormal = 64
    };

    ZoGePointOnSurfaceData();
    ZoGePointOnSurfaceData(const ZoGePointOnSurfaceData&) = default;
    ZoGePointOnSurfaceData& operator=(const ZoGePointOnSurfaceData&) = default;

    const ZoGePoint2d& parameter() const { return mParameter; }
    void setParameter(const ZoGePoint2d& uv) { mParameter = uv; }
    ZoGeMatrix3d* transform() const { return mTransform; }
    void setTransform(ZoGeMatrix3d* m) { mTransform = m; }
    ZoGeEvaluatorDataSurface* evalData() const { return mEvalData; }
    void setEvalData(ZoGeEvaluatorDataSurface* data) { mEvalData = data; }
    unsigned short computed() const { return mComputed; }
    // Clears every computed bit here and in the evaluator data.
    void invalidate();

    ZoGePoint3d point() const { return mPoint; }
    // Orders 1 and 2 are held; any other order answers the zero vector.
    ZoGeVector3d uDeriv(int order) const;
    ZoGeVector3d vDeriv(int order) const;
    ZoGeVector3d mixedPartial() const { return mMixed; }
    ZoGeVector3d normal() const { return mNormal; }

    void setPoint(const ZoGePoint3d& p);
    void setUDeriv(int order, const ZoGeVector3d& v);
    void setVDeriv(int order, const ZoGeVector3d& v);
    void setMixedPartial(const ZoGeVector3d& v);
    void setNormal(const ZoGeVector3d& v);

    int pointIsComputed() const { return (mComputed & kPoint) != 0; }
    int uDerivIsComputed(int order) const;
    int vDerivIsComputed(int order) const;
    int mixedPartialIsComputed() const { return (mComputed & kMixedPartial) != 0; }
    int normalIsComputed() const { return (mComputed & kNormal) != 0; }

private:
    void markComputed(unsigned short bit);

    ZoGePoint2d mParameter;
    ZoGeMatrix3d* mTransform;
    ZoGeEvaluatorDataSurface* mEvalData;
    ZoGePoint3d mPoint;
    ZoGeVector3d mUD1;
    ZoGeVector3d mUD2;
    ZoGeVector3d mVD1;
    ZoGeVector3d mVD2;
    ZoGeVector3d mMixed;
    ZoGeVector3d mNormal;
    unsigned short mComputed;
};

#endif
