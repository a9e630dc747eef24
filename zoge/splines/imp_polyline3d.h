#ifndef ZOGE_SPLINES_IMP_POLYLINE3D_H
#define ZOGE_SPLINES_IMP_POLYLINE3D_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/splines/imp_spline_ent3d.h"

// The piecewise-linear curve through its points (the spline's control points), one knot per
// point: segment i runs from point i at knot i to point i + 1 at knot i + 1. Polylines
// built by this class carry the interval [first knot, last knot] unless it is set otherwise,
// and an interval that covers all knots keeps covering them when the knots change.
class ZOGE_API ZoGeImpPolyline3d : public ZoGeImpSplineEnt3d {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    class SegmentEvaluator;

    ZoGeImpPolyline3d();
    ZoGeImpPolyline3d(const ZoArray<ZoGePoint3d>& points, int periodic);
    ZoGeImpPolyline3d(const ZoGeKnotVector& knots, const ZoArray<ZoGePoint3d>& points);
    ZoGeImpPolyline3d(const ZoGeImpCurve3d& curve, double approxEps);
    ZoGeImpPolyline3d(const ZoGeImpCurve3d& curve, ZoGeImpInterval range, double approxEps);
    ZoGeImpPolyline3d(const ZoGeImpPolyline3d& src);
    ZoGeImpPolyline3d& operator=(const ZoGeImpPolyline3d& src);

    using ZoGeImpSplineEnt3d::evalPoint;
    using ZoGeImpSplineEnt3d::getProjClosestPointTo;
    using ZoGeImpSplineEnt3d::isOn;
    using ZoGeImpSplineEnt3d::projClosestPointTo;

    // Slots filled here, in table order.
    ~ZoGeImpPolyline3d() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    int isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const override;
    void* getExternalEntity() const override;
    ZoGePoint3d projClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                                   const ZoGeTol& tol) const override;
    void getProjClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                               ZoGeImpPointOnCurve3d& onThis, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d* project(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                             const ZoGeTol& tol) const override;
    int isOn(double param, const ZoGeTol& tol) const override;
    int isOn(const ZoGePoint3d& p, double& param, const ZoGeTol& tol) const override;
    double paramOf(const ZoGePoint3d& p, const ZoGeTol& tol) const override;
    void getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const override;
    ZoGePoint3d evalPoint(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const override;
    // Around all points, whatever the range: a non-zero flag asks for the axis-aligned box,
    // zero for the block along the points' principal axes.
    ZoGeImpBoundBlock3d boundBlock(int dim, const ZoGeImpInterval& range, int box) const override;
    int intersectSelf(ZoGeCurveIntData& record, const ZoGeVector3d& normal, double offset,
                      const ZoGeTol& tol) const override;
    int degree() const override;
    int order() const override;
    ZoGePoint3d startPoint() const override;
    ZoGePoint3d endPoint() const override;
    int hasFitData() const override;

protected:
    void evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int reserved) const override;
    int setKnots() override;

public:
    // The points are sampled from the curve over the range; the knots become the curve's
    // parameters at them.
    ZoGeImpPolyline3d& set(const ZoGeImpCurve3d& curve, ZoGeImpInterval range, double approxEps);

    int numFitPoints() const { return numControlPoints(); }
    ZoGePoint3d fitPointAt(int i) const;
    int getFitPointAt(int i, ZoGePoint3d& p) const;
    void getFitPoints(ZoArray<ZoGePoint3d>& points) const;
    // Moves a point and keeps every knot.
    ZoGeImpPolyline3d& setFitPointAt(int i, const ZoGePoint3d& p);
    // These recompute the chord-length knots.
    ZoGeImpPolyline3d& setControlPoint(int i, const ZoGePoint3d& p);
    ZoGeImpPolyline3d& addFitPointAt(int i, const ZoGePoint3d& p);
    ZoGeImpPolyline3d& deleteFitPointAt(int i);
    // Drops points within tol of the point kept before them; the last point stays.
    ZoGeImpPolyline3d& compressFitData(const ZoGeTol& tol);

    // The segment and the fraction along it where p lies; 1 when p is on the polyline.
    int isOn(const ZoGePoint3d& p, int& segment, double& s, const ZoGeTol& tol) const;

protected:
    // The chord-length knots of the points, with the interval kept over all knots when it
    // covered them; no notification.
    void chordLengthKnots();
    // The span of t (clamped to the segments, a zero-width end span replaced by the nearest
    // real one) and the point and first derivative there; 0 when there is no segment.
    int segmentAt(double t, ZoGePoint3d& p, ZoGeVector3d& d1, ZoGeInterval* span) const;
    // The parameter of the point at fraction s along segment i.
    double paramAt(int segment, double s) const;
    // Fills two empty polylines with the pieces before and after t, which keep their
    // parameters; with the span of t and the fraction of t along it. 0 when t does not lie
    // within the knots, the polyline has no segment or there was no room for the pieces.
    // The copy (null when it could not be made) projected onto the plane along dir, with
    // chord-length knots; null, and the copy deleted, for a direction within the plane.
    ZoGeImpEntity3d* projectCopy(ZoGeImpPolyline3d* copy, const ZoGeImpPlanarEnt& plane,
                                 const ZoGeVector3d& dir) const;
    int splitPieces(double t, ZoGeImpPolyline3d& first, ZoGeImpPolyline3d& second, int& span,
                    double& fraction) const;
};

#endif
