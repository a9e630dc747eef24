#ifndef ZOGE_ANALYTIC_IMP_ELLIP_ARC3D_H
#define ZOGE_ANALYTIC_IMP_ELLIP_ARC3D_H

#include "zoge/curves/evaluator_data_curve.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeCurveIntData;
class ZoGeImpInterval;
class ZoGeImpPlanarEnt;
class ZoGeImpLinearEnt3d;
class ZoGeMatrix3d;

// Every circle, circular arc, ellipse and elliptical arc of the library, in 2D and 3D. The
// point at parameter t is C + R cos(t + w) U + r sin(t + w) V with unit perpendicular axes U
// and V; the angle t + w is what the public classes call an angle. The radii are stored as
// absolute values; "major" and "minor" are names only (nothing forces R >= r).
class ZOGE_API ZoGeImpEllipArc3d : public ZoGeImpCurve3d {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpEllipArc3d& inert();
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeImpEllipArc3d();
    ZoGeImpEllipArc3d(const ZoGePoint3d& center, const ZoGeVector3d& normal, double radius);
    ZoGeImpEllipArc3d(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                      const ZoGeVector3d& minorAxis, double majorRadius, double minorRadius);
    ZoGeImpEllipArc3d(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                      const ZoGeVector3d& minorAxis, double majorRadius, double minorRadius,
                      double startAngle, double endAngle);
    ZoGeImpEllipArc3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3);
    ZoGeImpEllipArc3d(const ZoGeImpEllipArc3d& other);
    // Circles tangent to curves, by the set forms below; a failed construction leaves an arc
    // collapsed to the origin.
    ZoGeImpEllipArc3d(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2, double radius,
                      double& p1, double& p2, int& success);
    ZoGeImpEllipArc3d(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2,
                      const ZoGeImpCurve3d& c3, double& p1, double& p2, double& p3,
                      int& success);

    using ZoGeImpCurve3d::evalPoint;
    using ZoGeImpCurve3d::isDegenerate;
    using ZoGeImpCurve3d::isOn;
    using ZoGeImpCurve3d::getInterval;
    using ZoGeImpCurve3d::setInterval;
    using ZoGeImpCurve3d::intersectWith;
    using ZoGeImpCurve3d::getClosestPointTo;
    using ZoGeImpCurve3d::closestPointTo;
    using ZoGeImpCurve3d::boundBlock;
    using ZoGeImpCurve3d::getSamplePoints;

    // Slots in the order of the curve interface.
    ~ZoGeImpEllipArc3d() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    ZoGeImpEntity3d& translateBy(const ZoGeVector3d& v) override;
    ZoGeImpEntity3d& scaleBy(double factor, const ZoGePoint3d& center) override;
    void* getExternalEntity() const override;
    void getInterval(ZoGeImpInterval& range, ZoGePoint3d& start, ZoGePoint3d& end) const override;
    void getInterval(ZoGeImpInterval& range, int fullTurnToEnd, int fullTurnFromStart) const override;
    ZoGeImpCurve3d& setInterval() override;
    ZoGeImpCurve3d& setInterval(const ZoGeImpInterval& range, int notify) override;
    ZoGeImpCurve3d& reverseParam() override;
    // The measures, blocks, samples and closest and normal points to a point are in
    // imp_ellip_arc3d_measure.cpp.
    ZoGePoint3d closestPointTo(const ZoGePoint3d& p, const ZoGeTol& tol) const override;
    // The closest points to another curve are in imp_ellip_arc3d_closest.cpp.
    void getClosestPointTo(const ZoGeImpCurve3d& other, ZoGeImpPointOnCurve3d& onThis,
                           ZoGeImpPointOnCurve3d& onOther, const ZoGeTol& tol) const override;
    void getClosestPointTo(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                           const ZoGeTol& tol) const override;
    int getNormalPoint(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                       const ZoGeTol& tol) const override;
    // Projection and exact offset are in imp_ellip_arc3d_project.cpp.
    ZoGeImpEntity3d* project(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                             const ZoGeTol& tol) const override;
    ZoGeImpEntity3d* exactOffset(double distance, const ZoGeVector3d& planeNormal,
                                 ZoArray<double>* starts, ZoArray<double>* ends,
                                 ZoGe::OffsetCrvExtType extType, const ZoGeTol& tol) const override;
    int isOn(double t, const ZoGeTol& tol) const override;
    // The point queries are in imp_ellip_arc3d_query.cpp.
    int isOn(const ZoGePoint3d& p, double& param, const ZoGeTol& tol) const override;
    double paramOf(const ZoGePoint3d& p, const ZoGeTol& tol) const override;
    int isClosed(const ZoGeTol& tol) const override;
    int isPlanar(ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const override;
    int isLinear(ZoGeImpLinearEnt3d& line, const ZoGeTol& tol) const override;
    int isPeriodic(double& period, int flag) const override;
    double length(double from, double to, double tol) const override;
    double paramAtLength(double datum, double length, int forward, double tol) const override;
    int isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol& tol) const override;
    int isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol) const override;
    void getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const override;
    ZoGePoint3d evalPoint(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const override;
    ZoGePoint3d evalPoint(double t) const override;
    int area(double from, double to, double& value, const ZoGeTol& tol) const override;
    ZoGeImpBoundBlock3d boundBlock(int dim, const ZoGeImpInterval& range, int oriented) const override;
    // An arc is never intersected over given sub-intervals: the record is emptied.
    int intersectWith(const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                      const ZoGeVector3d& normal, ZoGeCurveIntData& record,
                      const ZoGeTol& tol) const override;
    // The intersections are in imp_ellip_arc3d_int.cpp.
    int intersectWith(const ZoGeImpCurve3d& other, const ZoGeVector3d& normal,
                      ZoGeCurveIntData& record, const ZoGeTol& tol) const override;
    int intersectSelf(ZoGeCurveIntData& record, const ZoGeVector3d& normal, double offset,
                      const ZoGeTol& tol) const override;
    int unboundedOverlap(const ZoGeImpCurve3d& other, int& sameDirection,
                         const ZoGeTol& tol) const override;
    void getSamplePoints(double from, double to, double approx, ZoGeImpPointOnCurve3d& poc,
                         ZoArray<ZoGePoint3d>& points, ZoArray<double>& params,
                         ZoArray<ZoGeVector3d>* d1, ZoArray<ZoGeVector3d>* d2) const override;
    int tweak(int which, const ZoGePoint3d& p) override;

protected:
    // The point of this arc whose projection along dir onto the plane is the first point.
    void reverseProject(const ZoGeImpPointOnCurve3d& projected, const ZoGeImpPlanarEnt& plane,
                        const ZoGeVector3d& dir, ZoGeImpPointOnCurve3d& onThis,
                        const ZoGeTol& tol) const override;

private:
    void evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int reserved) const override;

protected:
    // For a point already known to lie on the full ellipse (imp_ellip_arc3d_query.cpp).
    int isWithinBounds(const ZoGePoint3d& p, const ZoGeTol& tol) const override;

public:
    ZoGeImpEllipArc3d& operator=(const ZoGeImpEllipArc3d& other);

    ZoGeImpEllipArc3d& set(const ZoGePoint3d& center, const ZoGeVector3d& normal, double radius);
    ZoGeImpEllipArc3d& set(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                           const ZoGeVector3d& minorAxis, double majorRadius, double minorRadius);
    ZoGeImpEllipArc3d& set(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                           const ZoGeVector3d& minorAxis, double majorRadius, double minorRadius,
                           double startAngle, double endAngle);
    // The circular arc from p1 through p2 to p3; coincident or collinear points give a flat
    // arc (minor radius 0) along p1 p3. Nothing is reported: the public forms test first.
    ZoGeImpEllipArc3d& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3);
    // Circles tangent to curves (imp_ellip_arc3d_tangent_circle.cpp). The parameters are the
    // caller's guesses of the touch points on entry and the touch parameters found on return.
    // The fillet of radius |radius| between two coplanar curves, facing their corner.
    ZoGeImpEllipArc3d& set(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2, double radius,
                           double& p1, double& p2, int& success);
    // The full circle tangent to three curves serving 2D wrappers.
    ZoGeImpEllipArc3d& set(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2,
                           const ZoGeImpCurve3d& c3, double& p1, double& p2, double& p3,
                           int& success);
    ZoGeImpEllipArc3d& setAxes(const ZoGeVector3d& majorAxis, const ZoGeVector3d& minorAxis);
    ZoGeImpEllipArc3d& setRadii(double majorRadius, double minorRadius);
    ZoGeImpEllipArc3d& setCenter(const ZoGePoint3d& center);
    // Angles, not parameters: the interval becomes [start - w, end - w].
    ZoGeImpEllipArc3d& setAngles(double startAngle, double endAngle, int notify);
    // The interval from a start and an end point on the full ellipse; equal points give the
    // full turn from the start.
    ZoGeImpCurve3d& setInterval(const ZoGePoint3d& start, const ZoGePoint3d& end, int notify,
                                const ZoGeTol& tol);

    ZoGePoint3d center() const { return mCenter; }
    ZoGeVector3d majorAxis() const { return mMajorAxis; }
    ZoGeVector3d minorAxis() const { return mMinorAxis; }
    double majorRadius() const { return mMajorRadius; }
    double minorRadius() const { return mMinorRadius; }
    double startAngle() const { return mLower + mAngleOffset; }
    double endAngle() const { return mUpper + mAngleOffset; }
    ZoGeVector3d normal() const { return mMajorAxis.crossProduct(mMinorAxis); }
    ZoGePoint3d startPoint() const { return evalPoint(mLower); }
    ZoGePoint3d endPoint() const { return evalPoint(mUpper); }
    double lowerParam() const { return mLower; }
    double upperParam() const { return mUpper; }
    double angleOffset() const { return mAngleOffset; }

    int isCircular(const ZoGeTol& tol) const;
    int isPlanar(const ZoGeTol& tol) const;
    void getPlane(ZoGeImpPlanarEnt& plane) const;

    // Inside the full ellipse, in its plane, and not on it.
    int isInside(const ZoGePoint3d& p, const ZoGeTol& tol) const;

    // Closed-form intersections; count receives the number of points found, tangent whether
    // the two solutions coincide (a touching point).
    int intersectWithLine(const ZoGeImpLinearEnt3d& line, int& count, ZoGePoint3d& p1,
                          ZoGePoint3d& p2, int& tangent, const ZoGeTol& tol) const;
    int intersectWithPlane(const ZoGeImpPlanarEnt& plane, int& count, ZoGePoint3d& p1,
                           ZoGePoint3d& p2, int& tangent, const ZoGeTol& tol) const;
    // Both arcs taken as circles.
    int intersectWithArc(const ZoGeImpEllipArc3d& other, int& count, ZoGePoint3d& p1,
                         ZoGePoint3d& p2, int& tangent, const ZoGeTol& tol) const;
    // The closest pair of this arc and a line; both points are bound to their curves.
    void getClosestPointToLine(const ZoGeImpLinearEnt3d& line, ZoGeImpPointOnCurve3d& onThis,
                               ZoGeImpPointOnCurve3d& onLine, const ZoGeTol& tol) const;
    // The points of this arc whose tangents pass through p (0, 1 or 2; both points are bound
    // to this arc); and the line through p in the arc's plane across p's radius (1 when set).
    int tangent(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& first, ZoGeImpPointOnCurve3d& second,
                const ZoGeTol& tol) const;
    int tangent(const ZoGePoint3d& p, ZoGeImpLinearEnt3d& line, const ZoGeTol& tol) const;
    // The closest pair of this arc and another; both points are bound to their arcs.
    void getClosestPointToArc(const ZoGeImpEllipArc3d& other, ZoGeImpPointOnCurve3d& onThis,
                              ZoGeImpPointOnCurve3d& onOther, const ZoGeTol& tol) const;
    // The arc points whose projection along projDir meets the line, and the line points met.
    int projIntersectWith(const ZoGeImpLinearEnt3d& line, const ZoGeVector3d& projDir, int& count,
                          ZoGePoint3d& onArc1, ZoGePoint3d& onArc2, ZoGePoint3d& onLine1,
                          ZoGePoint3d& onLine2, const ZoGeTol& tol) const;

private:
    // The parameter at which the image of this arc under m passes through q; 1 when it does.
    // A collapsed image (an axis or the whole ellipse seen edge-on) leaves the point alone.
    int reverseMap(const ZoGePoint3d& q, const ZoGeMatrix3d& m, ZoGeImpPointOnCurve3d& onThis,
                   const ZoGeTol& tol) const;
    // The projection of an arc whose image is flat: the segment between the projected
    // extremes across the direction.
    ZoGeImpEntity3d* projectToSegment(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                                      const ZoGeTol& tol) const;
    // The plane solution behind every intersection: up to two accepted points, and the third
    // and fourth accepted candidates in the extra group.
    int intersectWithPlane(const ZoGeImpPlanarEnt& plane, int& count, ZoGePoint3d& p1,
                           ZoGePoint3d& p2, int& extraCount, ZoGePoint3d& q1, ZoGePoint3d& q2,
                           int& tangent, const ZoGeTol& tol) const;
    // The shape alone: what the circle formulas of the intersections need, which the flat
    // arc of a circle through collinear points does not have.
    int hasRoundShape(const ZoGeTol& tol) const;
    double adjustParam(double x) const;
    // The parameter of the point of the arc nearest to p (in the arc's plane).
    double closestParamTo(const ZoGePoint3d& p, const ZoGeTol& tol) const;
    void normalizeParam(double& t) const;
    void normalizeAngles();
    void setFromTwoAxes(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                        const ZoGeVector3d& minorAxis, double majorRadius, double minorRadius);
    void setFlat(const ZoGePoint3d& p1, const ZoGeVector3d& chord, const ZoGeVector3d& normal);
    // The circle of three plane lines: the candidate whose radius best fits the guesses.
    ZoGeImpEllipArc3d& set(const ZoGeImpLinearEnt3d& l1, const ZoGeImpLinearEnt3d& l2,
                           const ZoGeImpLinearEnt3d& l3, double& p1, double& p2, double& p3,
                           int& success);
    void clearForTangentSet();
    void takeAffineImage(const ZoGeVector3d& mu, const ZoGeVector3d& mv);

    ZoGePoint3d mCenter;
    ZoGeVector3d mMajorAxis;
    ZoGeVector3d mMinorAxis;
    double mMinorRadius;
    double mMajorRadius;
    double mLower;
    double mUpper;
    double mAngleOffset;
};

#endif
