#ifndef ZOGE_SPLINES_IMP_NURB_CURVE3D_H
#define ZOGE_SPLINES_IMP_NURB_CURVE3D_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/knot_vector.h"
#include "zoge/splines/imp_spline_ent3d.h"

class ZoGeEvalDataNurbCrv;
class ZoGeImpFitData3d;
class ZoGeImpLinearEnt3d;
class ZoGeInterval;

// The implementation of every NURBS curve (and of the cubic spline curves, which are NURBS
// curves in evaluation mode 1). A rational curve stores its control points multiplied by
// their weights; every member that hands points out or takes them in converts. A periodic
// curve stores as many control points as knots, the last a closing copy of the first:
// public index i names stored index n - 2 for i = 0 or n - 1 and i - 1 otherwise.
// Counts that fit no form give the empty curve (no knots, no control points), on which
// every member still answers: the origin, zero derivatives, failure values.
class ZOGE_API ZoGeImpNurbCurve3d : public ZoGeImpSplineEnt3d {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    // The object of a wrapper that has none: the empty curve.
    static ZoGeImpNurbCurve3d& inert();

    ZoGeImpNurbCurve3d();
    ZoGeImpNurbCurve3d(int degree, const ZoGeKnotVector& knots,
                       const ZoArray<ZoGePoint3d>& controlPoints, int periodic);
    ZoGeImpNurbCurve3d(int degree, const ZoGeKnotVector& knots,
                       const ZoArray<ZoGePoint3d>& controlPoints, const ZoArray<double>& weights,
                       int periodic);
    ZoGeImpNurbCurve3d(const ZoGeImpNurbCurve3d& src);
    ZoGeImpNurbCurve3d& operator=(const ZoGeImpNurbCurve3d& src);

    using ZoGeImpSplineEnt3d::evalPoint;
    using ZoGeImpSplineEnt3d::isOn;
    using ZoGeImpSplineEnt3d::getClosestPointTo;
    using ZoGeImpSplineEnt3d::setInterval;

    // Slots filled here, in table order.
    ~ZoGeImpNurbCurve3d() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    ZoGeImpEntity3d& translateBy(const ZoGeVector3d& v) override;
    void* getExternalEntity() const override;
    ZoGeImpCurve3d& setInterval(const ZoGeImpInterval& range, int notify) override;
    ZoGeImpCurve3d& reverseParam() override;
    ZoGeImpEntity3d* project(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                             const ZoGeTol& tol) const override;
    void getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const override;
    ZoGePoint3d evalPoint(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const override;
    ZoGePoint3d evalPoint(double t) const override;
    int degree() const override;
    int order() const override;
    ZoGePoint3d endPoint() const override;
    int hasFitData() const override;
    ZoGePoint3d controlPointAt(int i) const override;
    ZoGeImpSplineEnt3d& setControlPointAt(int i, ZoGePoint3d p) override;

    // Point queries (imp_nurb_curve3d_query.cpp). The closest point leaves the curve in
    // evaluation mode 1; both searches keep to the curve's interval.
    void getClosestPointTo(const ZoGePoint3d& q, ZoGeImpPointOnCurve3d& onThis,
                           const ZoGeTol& tol) const override;
    int isOn(const ZoGePoint3d& q, double& t, const ZoGeTol& tol) const override;
    // Signed arc length span by span; a periodic curve's range may run past its seam.
    double length(double from, double to, double tol) const override;
    double paramAtLength(double datum, double length, int forward, double tol) const override;
    // Shape queries (imp_nurb_curve3d_shape.cpp); they compare the curve's own (unweighted)
    // control points.
    int isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol& tol) const override;
    using ZoGeImpSplineEnt3d::isDegenerate;
    void getSamplePoints(double from, double to, double approx, ZoGeImpPointOnCurve3d& poc,
                         ZoArray<ZoGePoint3d>& points, ZoArray<double>& params,
                         ZoArray<ZoGeVector3d>* d1, ZoArray<ZoGeVector3d>* d2) const override;
    using ZoGeImpSplineEnt3d::getSamplePoints;
    // Whether the control points of the span at t lie on one line: 1 with the line through
    // the span's first and last control point; the span's interval in either case.
    // A copy moved along dir onto the plane; null when it cannot be made or dir lies in the
    // plane.
    ZoGeImpEntity3d* projectedCopy(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir) const;
    int isLocallyLinear(double t, ZoGeInterval& span, ZoGeImpLinearEnt3d& line,
                        const ZoGeTol& tol) const;

protected:
    void evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int reserved) const override;
    int setKnots() override;

public:
    // The point, and its weight (1 for a non-rational curve) when asked.
    ZoGePoint3d evalPoint(double t, double* weight) const;
    // The point as a sum of basis functions times control values.
    ZoGePoint3d evalCannonPoint(double t) const;

    int numWeights() const { return mWeights.logicalLength(); }
    double weightAt(int i) const;
    int evalMode() const { return mEvalMode; }
    // A changed mode resets the span cache first; no notification.
    ZoGeImpNurbCurve3d& setEvalMode(int mode);

    // Degree, rational and periodic flags and copies of knots, control points (divided by
    // their weights) and weights; a periodic curve answers its clamped closed form.
    void getDefinitionData(int& degree, int& rational, int& periodic, ZoGeKnotVector& knots,
                           ZoArray<ZoGePoint3d>& controlPoints, ZoArray<double>& weights) const;

    // Knot editing; these send no change notification.
    ZoGeImpNurbCurve3d& insertKnot(double u, int multiplicity);
    ZoGeImpNurbCurve3d& addKnot(double u, int multiplicity);
    ZoGeImpNurbCurve3d& removeKnot(double u, const ZoGeTol& tol);
    ZoGeImpNurbCurve3d& setControlPoint(int i, ZoGePoint3d p);

    // Conversions between the clamped and the periodic representation.
    ZoGeImpNurbCurve3d& makePeriodic();
    ZoGeImpNurbCurve3d& makeNonPeriodic();

    // Appends the debug record of the curve to the named file; nothing without a name or
    // when the file cannot be opened.
    void record(const char* path) const;

protected:
    // Degree only: no knots, no control points; rational when the flag is 1.
    ZoGeImpNurbCurve3d(int degree, int rational);

    void setFromUnclampedLongFormat(int degree, const ZoGeKnotVector& knots,
                                    const ZoArray<ZoGePoint3d>& controlPoints,
                                    const ZoArray<double>* weights);
    double bringParamToBounds(double t) const;
    double intervalParam(double t) const;

    ZoGePoint3d evalPntDerivInPowerBasis(double t, int numDerivs, ZoGeVector3d* const derivs,
                                         double* weight) const;
    ZoGePoint3d evalPntInForwardDiffBasis(double t) const;
    void setCurrentStorage() const;
    void resetCurrentStorage();
    void freeCurrentStorage() const;
    void setCurrentData(double t, ZoGeEvalDataNurbCrv& eval) const;
    void setCurrentDataLeft(double t, ZoGeEvalDataNurbCrv& eval) const;
    void setCurrentData(double t) const;

    // The representation from definition data, or the empty curve when the counts fit no
    // form.
    void build(const ZoGeKnotVector& knots, const ZoArray<ZoGePoint3d>& points,
               const ZoArray<double>* weights, int periodic);
    void clearDefinition();
    // Stored index of a public control point index.
    int storedIndex(int publicIndex) const;
    // An evaluator shaped for this curve: dimension 4 when rational, else 3.
    ZoGeEvalDataNurbCrv* newEvaluator() const;
    // An evaluator in the caller's frame, for when the span cache cannot be made.
    class LocalSpan;
    // The span cache holding the span of u (made and loaded when needed), or an evaluator
    // of `local` when the cache cannot be made; null for a curve that cannot be evaluated.
    ZoGeEvalDataNurbCrv* spanFor(double u, LocalSpan& local) const;
    // The span cache, made when there is none, or an evaluator of `local`.
    ZoGeEvalDataNurbCrv* workEvaluator(LocalSpan& local) const;
    int canEvaluate() const;
    // Whether t lies in the half-open domain of a curve that is not periodic (there it is
    // its own span parameter).
    int insideDomain(double t) const;
    // Stores an entry at the stored index, weighting it for a rational curve.
    void storeControlPoint(int stored, const ZoGePoint3d& p);

    // Fields in this order, after the spline base's.
    int mDegree;
    ZoArray<double> mWeights;
    ZoGeImpFitData3d* mFitData;
    int mEvalMode;
    mutable ZoGeEvalDataNurbCrv* mSpanCache;
};

#endif
