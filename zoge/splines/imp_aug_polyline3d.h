#ifndef ZOGE_SPLINES_IMP_AUG_POLYLINE3D_H
#define ZOGE_SPLINES_IMP_AUG_POLYLINE3D_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/splines/imp_polyline3d.h"

// A polyline whose points carry the first and second derivative vectors of the curve they
// were sampled from, with the chord tolerance of the sampling. It is also the sample cache
// of a curve (linked from it by a sample-polyline link), which drops itself when the curve
// changes. The source curve is only referenced, for vectors computed on demand; copies,
// projections and assigned polylines keep none, since they may outlive it.
class ZOGE_API ZoGeImpAugPolyline3d : public ZoGeImpPolyline3d {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeImpAugPolyline3d();
    ZoGeImpAugPolyline3d(const ZoGeKnotVector& knots, const ZoArray<ZoGePoint3d>& points,
                         const ZoArray<ZoGeVector3d>& d1);
    ZoGeImpAugPolyline3d(const ZoArray<ZoGePoint3d>& points, const ZoArray<ZoGeVector3d>& d1);
    // Samples of the curve over [from, to]; mode 0 points only, 1 with first derivatives,
    // 2 with first and second derivatives.
    ZoGeImpAugPolyline3d(const ZoGeImpCurve3d& curve, double from, double to, double approxEps,
                         int mode);
    ZoGeImpAugPolyline3d(const ZoGeImpAugPolyline3d& src);
    ZoGeImpAugPolyline3d& operator=(const ZoGeImpAugPolyline3d& src);

    // Slots filled here, in table order.
    ~ZoGeImpAugPolyline3d() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    void eventModified(const ZoGeLink& link) override;
    void eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d& matrix) override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    ZoGeImpCurve3d& reverseParam() override;
    ZoGeImpEntity3d* project(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                             const ZoGeTol& tol) const override;
    void getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const override;

    ZoGePoint3d getPoint(int i) const { return controlPointAt(i); }
    ZoGeImpAugPolyline3d& setPoint(int i, const ZoGePoint3d& p);
    void getPoints(ZoArray<ZoGePoint3d>& points) const { getFitPoints(points); }

    ZoGeVector3d getVector(int i) const;
    ZoGeImpAugPolyline3d& setVector(int i, const ZoGeVector3d& v);
    void getD1Vectors(ZoArray<ZoGeVector3d>& vectors) const;
    ZoGeVector3d getD2Vector(int i) const;
    ZoGeImpAugPolyline3d& setD2Vector(int i, const ZoGeVector3d& v);
    void getD2Vectors(ZoArray<ZoGeVector3d>& vectors) const;

    double approxTol() const { return mApproxTol; }
    ZoGeImpAugPolyline3d& setApproxTol(double tol);

protected:
    // Fill the vector arrays from the source curve at the knots when they are empty.
    void computeD1Vectors() const;
    void computeD2Vectors() const;

private:
    void transformVectors(const ZoGeMatrix3d& m);

    mutable ZoArray<ZoGeVector3d> mD1;
    mutable ZoArray<ZoGeVector3d> mD2;
    const ZoGeImpCurve3d* mSource;
    double mApproxTol;
};

#endif
