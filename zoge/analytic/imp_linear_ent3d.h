/*
 * Holds a straight curve as a stored point, a direction and a parameter interval, and answers the
 * curve interface's queries on it. The intersection methods first ask whether the two directions
 * are parallel. Parallel pairs go to the base class overlap(), which fills a record of points and
 * stretches, while the others are solved by intersectNonParallel() and count only if the point is
 * finite. intersectWithLine() reads the first point of that record, so parallel entities whose
 * record holds a stretch but no point do not meet there. Results come back through reference
 * arguments, and these int methods return nonzero when they found something.
 */
#ifndef ZOGE_ANALYTIC_IMP_LINEAR_ENT3D_H
#define ZOGE_ANALYTIC_IMP_LINEAR_ENT3D_H

#include "zoge/curves/evaluator_data_curve.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

// A forward declaration is enough because the class appears here only by reference; a source file
// that builds a plane, as projIntersectWith() does, has to include its full header.
class ZoGeImpPlanarEnt;

// Every straight curve of the library: lines, segments and rays, in 3D and (with z = 0 and
// a negated code) in 2D. The point at t is point + t * direction; the direction is never
// normalised, so a two-point form keeps its parameterisation on [0, 1].
class ZOGE_API ZoGeImpLinearEnt3d : public ZoGeImpCurve3d {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpLinearEnt3d& inert();
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeImpLinearEnt3d();
    ZoGeImpLinearEnt3d(int boundedBelow, int boundedAbove);
    // With both flags 0 this gives the endless carrier. The intersection code builds such
    // temporaries on the stack when it must test against the whole line and not against the
    // stretch an interval leaves of it.
    ZoGeImpLinearEnt3d(const ZoGePoint3d& point, const ZoGeVector3d& vector, int boundedBelow,
                       int boundedAbove);
    // The parameter runs from 0 at p1 to 1 at p2, whatever their distance: for (1,0,0) and
    // (4,0,0), t = 0.5 is (2.5,0,0).
    ZoGeImpLinearEnt3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2, int boundedBelow,
                       int boundedAbove);
    ZoGeImpLinearEnt3d(const ZoGeImpLinearEnt3d& other);
    // Tangent constructions from other curves.
    ZoGeImpLinearEnt3d(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2, double& t1,
                       double& t2);
    ZoGeImpLinearEnt3d(const ZoGeImpCurve3d& c, const ZoGePoint3d& q, double& t, int& success);

    using ZoGeImpCurve3d::getClosestPointTo;
    using ZoGeImpCurve3d::getProjClosestPointTo;

    // Slots in the order of the curve interface.
    ~ZoGeImpLinearEnt3d() override;
    // intersectWith() and unboundedOverlap() static_cast their argument to this class once it
    // answers nonzero for kLinearEnt3d with flag 0, so a class not derived from this one must not
    // give that answer.
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    ZoGeImpEntity3d& translateBy(const ZoGeVector3d& v) override;
    int isOn(const ZoGePoint3d& q, const ZoGeTol& tol) const override;
    void* getExternalEntity() const override;
    // projectedEndsMeet() uses start or end only after the range reports a bound on that side,
    // since an unbounded side has no end point.
    void getInterval(ZoGeImpInterval& range, ZoGePoint3d& start,
                     ZoGePoint3d& end) const override;
    void getInterval(ZoGeImpInterval& range, int dropLower, int dropUpper) const override;
    ZoGeImpCurve3d& setInterval() override;
    ZoGeImpCurve3d& setInterval(const ZoGeImpInterval& range, int notify) override;
    ZoGeImpCurve3d& reverseParam() override;
    ZoGePoint3d closestPointTo(const ZoGeImpSurface& surface, ZoGePoint3d& onSurface,
                               const ZoGeTol& tol) const override;
    ZoGePoint3d closestPointTo(const ZoGeImpCurve3d& other, ZoGePoint3d& onOther,
                               const ZoGeTol& tol) const override;
    ZoGePoint3d closestPointTo(const ZoGePoint3d& q, const ZoGeTol& tol) const override;
    void getClosestPointTo(const ZoGeImpCurve3d& other, ZoGeImpPointOnCurve3d& onThis,
                           ZoGeImpPointOnCurve3d& onOther, const ZoGeTol& tol) const override;
    void getClosestPointTo(const ZoGePoint3d& q, ZoGeImpPointOnCurve3d& pointOnCurve,
                           const ZoGeTol& tol) const override;
    void getProjClosestPointTo(const ZoGePoint3d& q, const ZoGeVector3d& dir,
                               ZoGeImpPointOnCurve3d& pointOnCurve,
                               const ZoGeTol& tol) const override;
    int getNormalPoint(const ZoGePoint3d& q, ZoGeImpPointOnCurve3d& pointOnCurve,
                       const ZoGeTol& tol) const override;
    ZoGeImpEntity3d* project(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                             const ZoGeTol& tol) const override;
    ZoGeImpEntity3d* exactOffset(double dist, const ZoGeVector3d& normal, ZoArray<double>* lower,
                                 ZoArray<double>* upper, ZoGe::OffsetCrvExtType extType,
                                 const ZoGeTol& tol) const override;
    int isOn(double t, const ZoGeTol& tol) const override;
    int isOn(const ZoGePoint3d& q, double& t, const ZoGeTol& tol) const override;
    double paramOf(const ZoGePoint3d& q, const ZoGeTol& tol) const override;
    int isClosed(const ZoGeTol& tol) const override;
    int isPlanar(ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const override;
    int isLinear(ZoGeImpLinearEnt3d& line, const ZoGeTol& tol) const override;
    int isPeriodic(double& period, int flag) const override;
    double length(double from, double to, double tol) const override;
    double paramAtLength(double from, double len, int forward, double tol) const override;
    int isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol& tol) const override;
    int isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol) const override;
    void getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const override;
    ZoGePoint3d evalPoint(double t, int n, ZoArray<ZoGeVector3d>& derivs) const override;
    ZoGePoint3d evalPoint(double t) const override;
    int area(double from, double to, double& result, const ZoGeTol& tol) const override;
    void reverseProject(const ZoGeImpPointOnCurve3d& onProjection, const ZoGeImpPlanarEnt& plane,
                        const ZoGeVector3d& dir, ZoGeImpPointOnCurve3d& result,
                        const ZoGeTol& tol) const override;
    ZoGeImpBoundBlock3d boundBlock(int unused, const ZoGeImpInterval& range,
                                   int parallelepiped) const override;
    int intersectWith(const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                      const ZoGeVector3d& normal, ZoGeCurveIntData& record,
                      const ZoGeTol& tol) const override;
    // The sign of (this direction x other direction) . normal picks the crossing sense. With
    // directions (1,0,0) and (0,1,0) and normal (0,0,1) it is 1, so this curve is recorded as
    // kXLeftToRight and the other as kXRightToLeft; zero or a negative value swaps them. The
    // record is reset before any test, so results of an earlier call do not survive a miss.
    int intersectWith(const ZoGeImpCurve3d& other, const ZoGeVector3d& normal,
                      ZoGeCurveIntData& record, const ZoGeTol& tol) const override;
    int intersectSelf(ZoGeCurveIntData& record, const ZoGeVector3d& normal, double param,
                      const ZoGeTol& tol) const override;
    // Compares carriers only: two segments far apart on one line still give 1. The other entity's
    // stored point is tested against an unbounded line through this one, after the directions have
    // proved parallel. sameDirection is written only when 1 is returned; directions (1,0,0) and
    // (-2,0,0) have dot product -2 and set it to 0.
    int unboundedOverlap(const ZoGeImpCurve3d& other, int& sameDirection,
                         const ZoGeTol& tol) const override;
    int tweak(int which, const ZoGePoint3d& q) override;

protected:
    void evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int reserved) const override;
    int isWithinBounds(const ZoGePoint3d& q, const ZoGeTol& tol) const override;

public:
    ZoGeImpLinearEnt3d& operator=(const ZoGeImpLinearEnt3d& other);
    ZoGeImpLinearEnt3d& set(const ZoGePoint3d& point, const ZoGeVector3d& vector, int boundedBelow,
                            int boundedAbove);
    ZoGeImpLinearEnt3d& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2, int boundedBelow,
                            int boundedAbove);
    ZoGeImpLinearEnt3d& set(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2, double& t1,
                            double& t2, int& success);
    ZoGeImpLinearEnt3d& set(const ZoGeImpCurve3d& c, const ZoGePoint3d& q, double& t,
                            int& success);

    ZoGePoint3d pointOnLine() const { return mPoint; }
    ZoGeVector3d direction() const;
    ZoGePoint3d startPoint() const;
    ZoGePoint3d endPoint() const;
    ZoGePoint3d midPoint() const;
    ZoGePoint3d baryComb(double t) const;

    int isParallelTo(const ZoGeImpLinearEnt3d& other, const ZoGeTol& tol) const;
    int isPerpendicularTo(const ZoGeImpLinearEnt3d& other, const ZoGeTol& tol) const;
    int isParallelTo(const ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const;
    int isPerpendicularTo(const ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const;
    int isColinearTo(const ZoGeImpLinearEnt3d& other, const ZoGeTol& tol) const;
    // projIntersectWith() asks this after the plane gave no crossing point, to tell an entity
    // lying in the plane, whose ends may still meet the other's, from one that misses it.
    int isOn(const ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const;
    void getPerpPlane(const ZoGePoint3d& q, ZoGeImpPlanarEnt& plane) const;
    void getBisector(ZoGeImpPlanarEnt& plane) const;
    int intersectWithPlane(const ZoGeImpPlanarEnt& plane, ZoGePoint3d& x,
                           const ZoGeTol& tol) const;

    // Intersections and closest points with another linear entity.
    int intersectWithLine(const ZoGeImpLinearEnt3d& other, ZoGePoint3d& x,
                          const ZoGeTol& tol) const;
    // The result is a new copy of this entity cut to the first recorded stretch, so it keeps this
    // entity's parameterisation, and the caller must release it. For a segment from (0,0,0) with
    // direction (4,0,0) on [0, 1] and another covering x from 2 to 6, the range is [0.5, 1].
    // Contact without a stretch returns 0 and leaves result null.
    int overlap(const ZoGeImpLinearEnt3d& other, ZoGeImpLinearEnt3d*& result,
                const ZoGeTol& tol) const;
    // The curves' overlap into a record stays callable beside the line's own.
    using ZoGeImpCurve3d::overlap;
    // Entities parallel to dir are handled first, because crossing such a direction with dir would
    // give the plane no normal. Otherwise this entity is cut with the plane through the other one
    // along dir, and a sight line from that point finds onOther. With this on the x axis, the
    // other through (0,0,5) along y and dir (0,0,1), the normal is (1,0,0), onThis is (0,0,0) and
    // onOther (0,0,5). onThis may already be written when 0 is returned.
    int projIntersectWith(const ZoGeImpLinearEnt3d& other, const ZoGeVector3d& dir,
                          ZoGePoint3d& onThis, ZoGePoint3d& onOther, const ZoGeTol& tol) const;
    ZoGePoint3d closestPointToLine(const ZoGeImpLinearEnt3d& other, ZoGePoint3d& onOther,
                                   const ZoGeTol& tol) const;
    void projectBlockTo(const ZoGeImpBoundBlock3d& block, ZoGeImpInterval& range) const;
    void getLine(ZoGeImpLinearEnt3d& line) const;

    // The axes through the origin (unbounded, code 19).
    static const ZoGeImpLinearEnt3d kXAxis;
    static const ZoGeImpLinearEnt3d kYAxis;
    static const ZoGeImpLinearEnt3d kZAxis;

protected:
    double closestParamTo(const ZoGePoint3d& q, ZoGePoint3d& foot, const ZoGeTol& tol) const;
    // Callers rule out parallel directions first and check the point for finite coordinates
    // afterwards, since a nonzero return alone does not prove a usable point.
    int intersectNonParallel(const ZoGeImpLinearEnt3d& other, ZoGePoint3d& x,
                             const ZoGeTol& tol) const;

private:
    // The code a kind-changing set form stores: the new kind's 3D code, unless the entity
    // already is of that kind in 2D or 3D.
    void storeKindCode(ZoGe::EntityId code3d, ZoGe::EntityId code2d);
    static ZoGe::EntityId kindCode(int boundedBelow, int boundedAbove);
    void resetInterval(int boundedBelow, int boundedAbove);
    static double tangentStart(const ZoGeImpCurve3d& c, const ZoGeVector3d& n,
                               const ZoGePoint3d& q, double lo, double hi, double t);
    // Expects neither direction to be parallel to dir, which projIntersectWith() has settled.
    // Crossing both with dir shows whether they run the same way as seen along it; if so, a start
    // faces the other's end, otherwise start faces start and end faces end. Segments along x from
    // 0 to 2 and, at z = 1, from 2 to 5, seen along z, meet with onThis (2,0,0) and onOther
    // (2,0,1).
    int projectedEndsMeet(const ZoGeImpLinearEnt3d& other, const ZoGeVector3d& dir,
                          ZoGePoint3d& onThis, ZoGePoint3d& onOther, const ZoGeTol& tol) const;

    // The point at t = 0, from which all parameters count.
    ZoGePoint3d mPoint;
    // Its length is the distance covered by one unit of t: with (3,4,0), t = 0.5 lies 2.5 from
    // mPoint. Its sign matters too, as it decides sameDirection and the crossing sense.
    ZoGeVector3d mDirection;
    // Bounds are values of t, not distances, so they only have meaning together with the current
    // mDirection.
    ZoGeImpInterval mInterval;
};

#endif
