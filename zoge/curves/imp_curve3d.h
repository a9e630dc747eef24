#ifndef ZOGE_CURVES_IMP_CURVE3D_H
#define ZOGE_CURVES_IMP_CURVE3D_H

#include "zoge/curves/imp_bound_block3d.h"
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_entity3d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeImpInterval;
class ZoGeImpSurface;
class ZoGeImpPointOnSurface;
class ZoGeImpPlanarEnt;
class ZoGeImpLinearEnt3d;
class ZoGeImpPointOnCurve3d;
class ZoGeImpOffsetCurve3d;
class ZoGeCurveIntData;
class ZoGePointOnCurve3dData;
class ZoGeEvaluatorDataCurve;

// The abstract implementation of every curve. Its table of virtual operations is the
// interface the whole library and the companion library use to talk to any curve, so the
// order of the declarations below is binding: new slots go after the last one. The generic
// bodies work only through evaluation (points on curves), the interval and sampling.
class ZOGE_API ZoGeImpCurve3d : public ZoGeImpEntity3d {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpCurve3d& inert();

    ZoGeImpCurve3d();
    ZoGeImpCurve3d(const ZoGeImpCurve3d& other);
    ZoGeImpCurve3d& operator=(const ZoGeImpCurve3d& other);

    // Entity slots overridden by every curve.
    ~ZoGeImpCurve3d() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    int isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const override;

    // The curve slots, in table order.
    virtual void getInterval(ZoGeImpInterval& range, ZoGePoint3d& start, ZoGePoint3d& end) const;
    virtual void getInterval(ZoGeImpInterval& range, int lowerFlag, int upperFlag) const = 0;
    virtual ZoGeImpCurve3d& setInterval() = 0;
    virtual ZoGeImpCurve3d& setInterval(const ZoGeImpInterval& range, int notify) = 0;
    virtual ZoGeImpCurve3d& reverseParam() = 0;
    virtual double distanceTo(const ZoGeImpSurface& surface, const ZoGeTol& tol) const;
    virtual double distanceTo(const ZoGeImpCurve3d& curve, const ZoGeTol& tol) const;
    virtual double distanceTo(const ZoGePoint3d& p, const ZoGeTol& tol) const;
    virtual ZoGePoint3d closestPointTo(const ZoGeImpSurface& surface, ZoGePoint3d& onSurface,
                                       const ZoGeTol& tol) const;
    virtual ZoGePoint3d closestPointTo(const ZoGeImpCurve3d& curve, ZoGePoint3d& onOther,
                                       const ZoGeTol& tol) const;
    virtual ZoGePoint3d closestPointTo(const ZoGePoint3d& p, const ZoGeTol& tol) const;
    virtual void getClosestPointTo(const ZoGeImpSurface& surface, ZoGeImpPointOnCurve3d& onThis,
                                   ZoGeImpPointOnSurface& onSurface, const ZoGeTol& tol) const;
    virtual void getClosestPointTo(const ZoGeImpCurve3d& curve, ZoGeImpPointOnCurve3d& onThis,
                                   ZoGeImpPointOnCurve3d& onOther, const ZoGeTol& tol) const;
    virtual void getClosestPointTo(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                                   const ZoGeTol& tol) const;
    virtual ZoGePoint3d projClosestPointTo(const ZoGeImpCurve3d& curve, const ZoGeVector3d& dir,
                                           ZoGePoint3d& onOther, const ZoGeTol& tol) const;
    virtual ZoGePoint3d projClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                                           const ZoGeTol& tol) const;
    virtual void getProjClosestPointTo(const ZoGeImpCurve3d& curve, const ZoGeVector3d& dir,
                                       ZoGeImpPointOnCurve3d& onThis,
                                       ZoGeImpPointOnCurve3d& onOther, const ZoGeTol& tol) const;
    virtual void getProjClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                                       ZoGeImpPointOnCurve3d& onThis, const ZoGeTol& tol) const;
    virtual int getNormalPoint(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                               const ZoGeTol& tol) const;
    virtual ZoGeImpEntity3d* project(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                                     const ZoGeTol& tol) const;
    virtual ZoGeImpEntity3d* exactOffset(double distance, const ZoGeVector3d& normal,
                                         ZoArray<double>* starts, ZoArray<double>* ends,
                                         ZoGe::OffsetCrvExtType extType, const ZoGeTol& tol) const;
    virtual ZoGeImpCurve3d* offsetBaseCurve() const;
    virtual int isOn(double param, const ZoGeTol& tol) const;
    virtual int isOn(const ZoGePoint3d& p, double& param, const ZoGeTol& tol) const;
    virtual ZoGe::PointContainment contains(const ZoGePoint3d& p, int& counterClockwise,
                                            const ZoGeTol& tol) const;
    virtual int isCounterClock() const;
    virtual double paramOf(const ZoGePoint3d& p, const ZoGeTol& tol) const;
    virtual int isClosed(const ZoGeTol& tol) const;
    virtual int isPlanar(ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const;
    virtual int isLinear(ZoGeImpLinearEnt3d& line, const ZoGeTol& tol) const;
    virtual int isPeriodic(double& period, int flag) const = 0;
    virtual double length(double from, double to, double tol) const;
    virtual double paramAtLength(double datum, double length, int forward, double tol) const;
    virtual int isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol& tol) const = 0;
    virtual int isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol) const = 0;
    virtual void getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const = 0;
    virtual int explode(ZoArray<void*>& pieces, ZoArray<int>& isNew,
                        const ZoGeImpInterval* range) const;
    virtual ZoGePoint3d evalPoint(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const;
    virtual ZoGePoint3d evalPoint(double t) const;
    virtual ZoGePoint3d evalPointOnLeft(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const;
    virtual ZoGePoint3d evalPointOnRight(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const;
    virtual int area(double from, double to, double& value, const ZoGeTol& tol) const;
    virtual void reverseProject(const ZoGeImpPointOnCurve3d& projected, const ZoGeImpPlanarEnt& plane,
                                const ZoGeVector3d& dir, ZoGeImpPointOnCurve3d& onThis,
                                const ZoGeTol& tol) const;
    virtual ZoGeImpBoundBlock3d boundBlock(int dim, const ZoGeImpInterval& range, int oriented) const;
    virtual int intersectWith(const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                              const ZoGeVector3d& normal, ZoGeCurveIntData& record,
                              const ZoGeTol& tol) const;
    // The curve-pair protocol; its map of which file computes which pair is at the definition
    // (imp_curve3d_int.cpp).
    virtual int intersectWith(const ZoGeImpCurve3d& other, const ZoGeVector3d& normal,
                              ZoGeCurveIntData& record, const ZoGeTol& tol) const;
    virtual int intersectSelf(ZoGeCurveIntData& record, const ZoGeVector3d& normal, double offset,
                              const ZoGeTol& tol) const;
    virtual int unboundedOverlap(const ZoGeImpCurve3d& other, int& sameDir, const ZoGeTol& tol) const;
    virtual void getSamplePoints(double from, double to, double approx, ZoGeImpPointOnCurve3d& poc,
                                 ZoArray<ZoGePoint3d>& points, ZoArray<double>& params,
                                 ZoArray<ZoGeVector3d>* d1, ZoArray<ZoGeVector3d>* d2) const;
    virtual int tweak(int which, const ZoGePoint3d& p);

protected:
    // Fills the record: the point and at least derivatives 1..numDerivs at its parameter,
    // creating the family's evaluator data on first use. The last argument is reserved.
    virtual void evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int reserved) const = 0;
    virtual int isWithinBounds(const ZoGePoint3d& p, const ZoGeTol& tol) const;

public:
    // Non-virtual members used by the public bases and the concrete classes.
    void getSamplePoints(int count, ZoArray<ZoGePoint3d>& points) const;
    void getSamplePoints(double from, double to, double approx, ZoArray<ZoGePoint3d>& points,
                         ZoArray<double>& params, ZoArray<ZoGeVector3d>* d1 = nullptr,
                         ZoArray<ZoGeVector3d>* d2 = nullptr) const;
    int hasStartPoint(ZoGePoint3d& p) const;
    int hasEndPoint(ZoGePoint3d& p) const;
    void getLocalClosestPoints(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                               const ZoGeImpInterval* range, const ZoGeTol& tol) const;
    void getLocalClosestPoints(const ZoGeImpCurve3d& other, ZoGeImpPointOnCurve3d& onThis,
                               ZoGeImpPointOnCurve3d& onOther, const ZoGeImpInterval* range1,
                               const ZoGeImpInterval* range2, const ZoGeTol& tol) const;
    ZoGeImpEntity3d* orthoProject(const ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const;
    // The parameter in [a, b] whose point comes nearest to p as seen along dir.
    double minimalPoint(const ZoGePoint3d& p, double a, double b, const ZoGeVector3d& dir,
                        double tol) const;
    // The given curve's reverseProject; this curve takes no part.
    void reverseProject(const ZoGeImpCurve3d& curve, const ZoGeImpPointOnCurve3d& projected,
                        const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                        ZoGeImpPointOnCurve3d& onCurve, const ZoGeTol& tol) const;
    int isCoplanarWith(const ZoGeImpCurve3d& other, ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const;
    // One local solve of this curve against other from (t1, t2), over both current
    // intervals, comparing n coordinates: 1 with t1, t2 and the point set, else 0 with
    // nothing changed.
    int intersectLocal(const ZoGeImpCurve3d& other, double& t1, double& t2, int n,
                       ZoGePoint3d& point, const ZoGeTol& tol) const;
    // Moves this curve's end and other's start to their nearest common point with a
    // parameter above param1 on this curve and below param2 on other: 1 when it did, 0 with
    // both curves unchanged.
    int extendCurves(ZoGeImpCurve3d& other, double param1, double param2,
                     const ZoGeVector3d& normal, const ZoGeTol& tol);
    ZoGeImpBoundBlock3d boundBlock(int dim, int oriented) const;
    void getTrimmedOffset(double distance, const ZoGeVector3d& normal, ZoArray<void*>& result,
                          ZoGe::OffsetCrvExtType extType, const ZoGeTol& tol) const;
    static void deleteExternalEntity(void* external);

protected:
    // The nearest pair of an end of either curve and its closest point on the other, into
    // the points and parameters on this curve and on the other; answers the pairs examined.
    int boundaryClosestPoints(const ZoGeImpCurve3d& other, ZoGePoint3d& onThis, ZoGePoint3d& onOther,
                              double& thisParam, double& otherParam, const ZoGeTol& tol) const;
    // Stores a parameter with an already known point, so a search that produced the point
    // as a by-product need not evaluate it again.
    void setPoint(ZoGeImpPointOnCurve3d& poc, double t, const ZoGePoint3d& p) const;
    ZoGeEvaluatorDataCurve* curveEvalData(const ZoGeImpPointOnCurve3d& poc) const;
    // Turns an offset of this curve into the result of an exact offset.
    ZoGeImpEntity3d* closeOffset(ZoGeImpOffsetCurve3d* offset, ZoArray<double>* starts,
                                 ZoArray<double>* ends, const ZoGeTol& tol) const;
    // The block cache (link kind 8): 1 and the cached block fitted for range, or 0; and
    // caching a fitted block for range (nothing is cached when that cannot be allocated).
    int linkedBoundBlock(const ZoGeImpInterval& range, ZoGeImpBoundBlock3d& block) const;
    void linkBoundBlock(const ZoGeImpBoundBlock3d& block, const ZoGeImpInterval& range) const;

public:
    // Overlaps and end-to-end touching points of two curves on one carrier; 1 when the
    // record received anything.
    int overlap(const ZoGeImpCurve3d& other, ZoGeCurveIntData& record, const ZoGeTol& tol) const;
    // Resets the record and adds the self-intersections of curve over range; 1 when
    // candidates remained after the seam of a periodic curve was dropped.
    static int intersectSelfByBoxes(const ZoGeImpCurve3d& curve, const ZoGeImpInterval& range,
                                    const ZoGeVector3d& normal, ZoGeCurveIntData& record,
                                    const ZoGeTol& tol);
    // Moves t into [lo, lo + period] by whole periods.
    static void toPeriodWindow(double& t, double lo, double period);
    // Both curves are linear entities whose direction vectors, as they stand, are equal or
    // opposite within tol.
    int linesParallel(const ZoGeImpCurve3d& other, double tol) const;

protected:
    // Parameters on this curve of the other curve's start and end (sentinels for open ends).
    void getOverlapParams(const ZoGeImpCurve3d& other, int sameDir, double& t0, double& t1,
                          const ZoGeTol& tol) const;
    void snapOverlapParam(const ZoGeImpCurve3d& other, double& t, double otherParam, int atStart,
                          const ZoGeTol& tol) const;
    // The bounds test of any curve, for derived classes that cannot reach it themselves.
    int isWithinBounds(const ZoGeImpCurve3d& curve, const ZoGePoint3d& p, const ZoGeTol& tol) const;
    // Keeps, in order, the candidates that lie within the bounds of both curves.
    void testIntPoints(const ZoGeImpCurve3d& other, int& n, ZoGePoint3d* points1,
                       ZoGePoint3d* points2, const ZoGeTol& tol) const;
    void testIntPoints(const ZoGeImpCurve3d& other, int& n, ZoGePoint3d* points,
                       const ZoGeTol& tol) const;

private:
    friend class ZoGeImpPointOnCurve3d;
};

#endif
