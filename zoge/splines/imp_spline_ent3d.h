#ifndef ZOGE_SPLINES_IMP_SPLINE_ENT3D_H
#define ZOGE_SPLINES_IMP_SPLINE_ENT3D_H

#include "zoge/curves/imp_curve3d.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/knot_vector.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector2d.h"
#include "zoge/foundation/vector3d.h"

// The abstract base of every spline-like curve (NURBS, polylines and their descendants,
// discrete splines): a knot vector, control points, the cached property bits and the
// parameter interval. It appends the spline operations to the curve interface; their
// order below is binding, after the curve's own.
class ZOGE_API ZoGeImpSplineEnt3d : public ZoGeImpCurve3d {
public:
    // Bits of the property and known flag bytes.
    enum {
        kPeriodic = 2,
        kRational = 4,
        kLinear = 8,
        kPlanar = 16
    };

    using ZoGeImpCurve3d::boundBlock;
    using ZoGeImpCurve3d::getSamplePoints;
    using ZoGeImpCurve3d::isOn;

    // Curve slots the spline base answers itself.
    ~ZoGeImpSplineEnt3d() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override = 0;
    ZoGeImpObject* copy() const override = 0;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    ZoGeImpEntity3d& translateBy(const ZoGeVector3d& v) override;
    void getInterval(ZoGeImpInterval& range, ZoGePoint3d& start, ZoGePoint3d& end) const override;
    void getInterval(ZoGeImpInterval& range, int lowerFlag, int upperFlag) const override;
    ZoGeImpCurve3d& setInterval() override;
    ZoGeImpCurve3d& setInterval(const ZoGeImpInterval& range, int notify) override;
    ZoGeImpCurve3d& reverseParam() override;
    ZoGeImpEntity3d* project(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                             const ZoGeTol& tol) const override = 0;
    int isClosed(const ZoGeTol& tol) const override;
    int isPlanar(ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const override;
    int isLinear(ZoGeImpLinearEnt3d& line, const ZoGeTol& tol) const override;
    int isPeriodic(double& period, int flag) const override;
    int isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol& tol) const override;
    int isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol) const override;
    void getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const override = 0;
    ZoGeImpBoundBlock3d boundBlock(int dim, const ZoGeImpInterval& range, int oriented) const override;
    void getSamplePoints(double from, double to, double approx, ZoGeImpPointOnCurve3d& poc,
                         ZoArray<ZoGePoint3d>& points, ZoArray<double>& params,
                         ZoArray<ZoGeVector3d>* d1, ZoArray<ZoGeVector3d>* d2) const override;

    // The spline slots, in table order (setKnots, protected, is the last).
    virtual ZoGeImpCurve3d& setNaturalInterval();
    virtual int degree() const = 0;
    virtual int order() const;
    virtual int continuityAtKnot(int i, const ZoGeTol& tol) const;
    virtual double startParam() const;
    virtual double endParam() const;
    virtual ZoGePoint3d startPoint() const;
    virtual ZoGePoint3d endPoint() const;
    virtual double startDomain() const;
    virtual double endDomain() const;
    virtual int hasFitData() const = 0;
    virtual ZoGePoint3d controlPointAt(int i) const;
    virtual ZoGeImpSplineEnt3d& setControlPointAt(int i, ZoGePoint3d p);

protected:
    void evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int reserved) const override = 0;
    // Recomputes the knots from the control points; 1 when done.
    virtual int setKnots() = 0;

public:
    const ZoGeKnotVector& knots() const { return mKnots; }
    int numKnots() const { return mKnots.length(); }
    double knotAt(int i) const { return mKnots[i]; }
    int numControlPoints() const { return mControlPoints.logicalLength(); }
    int isRational() const { return (mFlags & kRational) != 0 ? 1 : 0; }

    ZoGeImpSplineEnt3d& setKnotAt(int i, double value);
    ZoGeImpSplineEnt3d& makePeriodic();
    ZoGeImpSplineEnt3d& makeNonPeriodic();
    // Forgets the cached linearity and planarity answers.
    void resetLinFlags();

    // 2D arrays lifted to z = 0.
    static void convertPntArr(const ZoArray<ZoGePoint2d>& in, ZoArray<ZoGePoint3d>& out);
    static void convertVecArr(const ZoArray<ZoGeVector2d>& in, ZoArray<ZoGeVector3d>& out);

protected:
    ZoGeImpSplineEnt3d();
    explicit ZoGeImpSplineEnt3d(const ZoArray<ZoGePoint3d>& controlPoints);
    ZoGeImpSplineEnt3d(const ZoGeKnotVector& knots, const ZoArray<ZoGePoint3d>& controlPoints,
                       int periodic);
    ZoGeImpSplineEnt3d(const ZoGeImpSplineEnt3d& src);
    ZoGeImpSplineEnt3d& operator=(const ZoGeImpSplineEnt3d& src);

    // An interval that covers the whole domain keeps covering it when the knots change:
    // callers ask before the change and refit after it.
    int spansDomain() const;
    double domainKnot(int index) const;
    // Same type and equal stored points, in order.
    int hasEqualPoints(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const;
    // The cached linearity or planarity answer (bit) of the fit over the control points.
    int cachedFit(unsigned char bit, int (*fit)(const ZoArray<ZoGePoint3d>&, void*, double),
                  void* target, double tol) const;
    void fitIntervalToDomain();

    ZoGeKnotVector mKnots;
    ZoArray<ZoGePoint3d> mControlPoints;
    // Property bits, and the bits whose property value is known; the linearity and
    // planarity bits are a cache that const queries fill.
    mutable unsigned char mFlags;
    mutable unsigned char mKnownFlags;
    ZoGeImpInterval mInterval;
};

#endif
