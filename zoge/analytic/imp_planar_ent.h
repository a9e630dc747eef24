/*
 * Gives a plane, or a parallelogram cut out of it, the full surface interface plus questions that
 * only a plane can answer. The carrier (the unbounded plane) and the bounds are kept apart:
 * signedDistanceTo and normal() speak of the carrier, and isWithinBounds decides whether a point
 * found there counts. The closest-point search for general curves builds on that split: it drops
 * points of the curve onto the carrier, keeps a foot that lies inside, and for a bounded plane
 * also offers the nearest point of the boundary. Evaluation writes into a caller's
 * ZoGePointOnSurfaceData, which keeps note of what has been computed.
 */
#ifndef ZOGE_ANALYTIC_IMP_PLANAR_ENT_H
#define ZOGE_ANALYTIC_IMP_PLANAR_ENT_H

#include "zoge/analytic/evaluator_data_surface.h"
#include "zoge/analytic/imp_surface.h"
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

class ZoGeImpEllipArc3d;
class ZoGeImpLinearEnt3d;

// Planes and bounded planes (parallelograms): an origin with two axes that need be neither
// unit nor orthogonal; the point at (u, v) is origin + u * uAxis + v * vAxis. Four envelope
// bits switch the bounds on u and v on one by one.
class ZOGE_API ZoGeImpPlanarEnt : public ZoGeImpSurface {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpPlanarEnt& inert();
    ZOGE_DECLARE_ALLOC_ENTRY

    enum EnvelopeBit { kULowerBit = 1, kUUpperBit = 2, kVLowerBit = 4, kVUpperBit = 8 };

    ZoGeImpPlanarEnt();
    ZoGeImpPlanarEnt(int bounded);
    ZoGeImpPlanarEnt(const ZoGePoint3d& point, const ZoGeVector3d& normal);
    ZoGeImpPlanarEnt(double a, double b, double c, double d);
    ZoGeImpPlanarEnt(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                     const ZoGeVector3d& vAxis, int bounded);
    ZoGeImpPlanarEnt(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3,
                     int bounded);
    ZoGeImpPlanarEnt(const ZoGeImpPlanarEnt& other);

    // Slots in the order of the surface interface.
    ~ZoGeImpPlanarEnt() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    ZoGeImpEntity3d& translateBy(const ZoGeVector3d& v) override;
    void* getExternalEntity() const override;
    ZoGePoint2d paramOf(const ZoGePoint3d& p, const ZoGeTol& tol) const override;
    int boundary(ZoGeImpCurve3d** const curves) const override;
    ZoGePoint3d closestPointToBoundary(const ZoGePoint3d& q, const ZoGeTol& tol) const override;
    // Returns the point on the boundary and writes its partner on the curve to onCurve.
    // closestPointToCurve offers the two in that order, plane side first, and calls this just for
    // a plane with some envelope bit set.
    ZoGePoint3d closestCurveToBoundary(const ZoGeImpCurve3d& curve, ZoGePoint3d& onCurve,
                                       const ZoGeTol& tol) const override;
    ZoGePoint3d closestPointTo(const ZoGeImpSurface& other, ZoGePoint3d& onOther,
                               const ZoGeTol& tol) const override;
    ZoGePoint3d closestPointTo(const ZoGeImpCurve3d& curve, ZoGePoint3d& onCurve,
                               const ZoGeTol& tol) const override;
    // closestPointToSurface repeats this call, first on mOrigin and then on the other surface's
    // points, and stops once two results in a row agree within tol. closestPointToCurve falls back
    // on it when it found no candidate pair.
    ZoGePoint3d closestPointTo(const ZoGePoint3d& q, const ZoGeTol& tol) const override;
    void getClosestPointTo(const ZoGeImpSurface& other, ZoGeImpPointOnSurface& first,
                           ZoGeImpPointOnSurface& second, const ZoGeTol& tol) const override;
    void getClosestPointTo(const ZoGeImpCurve3d& curve, ZoGeImpPointOnCurve3d& onCurve,
                           ZoGeImpPointOnSurface& onSurface, const ZoGeTol& tol) const override;
    void getClosestPointTo(const ZoGePoint3d& q, ZoGeImpPointOnSurface& onSurface,
                           const ZoGeTol& tol) const override;
    void getEnvelope(ZoGeImpInterval& u, ZoGeImpInterval& v) const override;
    void setEnvelope(ZoGeImpInterval& u, ZoGeImpInterval& v) override;
    int isPeriodicInU(double& period) const override;
    int isPeriodicInV(double& period) const override;
    ZoGePoint3d evalPoint(double u, double v) const override;
    // ZoGeImpPointOnSurface calls this with all = 0 and then asks the record whether the point is
    // computed, so results must go in through the record's setters, which mark them. A point left
    // unmarked is turned into NaN there.
    void evaluate(int numDerivs, ZoGePointOnSurfaceData& data, int all) const override;
    void evalNormal(ZoGePointOnSurfaceData& data) const override;

    ZoGeImpPlanarEnt& operator=(const ZoGeImpPlanarEnt& other);
    ZoGeImpPlanarEnt& set(const ZoGePoint3d& point, const ZoGeVector3d& normal);
    ZoGeImpPlanarEnt& set(double a, double b, double c, double d);
    ZoGeImpPlanarEnt& set(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                          const ZoGeVector3d& vAxis, int bounded);
    ZoGeImpPlanarEnt& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3,
                          int bounded);
    ZoGeImpPlanarEnt& unbound();

    ZoGeVector3d normal() const;
    ZoGePoint3d pointOnPlane() const { return mOrigin; }
    // Positive on the side normal() points to. closestPointToCurve takes c - distance * normal()
    // as the foot of c, which holds only for a normal of length 1: with normal (0, 0, 1) through
    // the origin, c = (2, 3, 5) gives 5 and the foot (2, 3, 0). Bounds play no part.
    double signedDistanceTo(const ZoGePoint3d& p) const;
    void getCoordSystem(ZoGePoint3d& origin, ZoGeVector3d& xAxis, ZoGeVector3d& yAxis) const;
    void get(ZoGePoint3d& origin, ZoGeVector3d& uAxis, ZoGeVector3d& vAxis) const;
    void get(ZoGePoint3d& p1, ZoGePoint3d& p2, ZoGePoint3d& p3) const;
    void getCoefficients(double& a, double& b, double& c, double& d) const;
    int isCoplanarTo(const ZoGeImpPlanarEnt& other, const ZoGeTol& tol) const;
    int isParallelTo(const ZoGeImpLinearEnt3d& line, const ZoGeTol& tol) const;
    int isPerpendicularTo(const ZoGeImpLinearEnt3d& line, const ZoGeTol& tol) const;
    int isParallelTo(const ZoGeImpPlanarEnt& other, const ZoGeTol& tol) const;
    int isPerpendicularTo(const ZoGeImpPlanarEnt& other, const ZoGeTol& tol) const;
    int isWithinBounds(const ZoGePoint3d& p, const ZoGeTol& tol) const;
    // Any of the four envelope bits set.
    int isBounded() const { return mEnvelope != 0; }

    // Intersections and closest points with lines and other planes.
    // The points where an arc meets this plane (within its bounds).
    int intersectWith(const ZoGeImpEllipArc3d& arc, int& count, ZoGePoint3d& p1, ZoGePoint3d& p2,
                      const ZoGeTol& tol) const;
    int intersectWith(const ZoGeImpLinearEnt3d& line, ZoGePoint3d& x, const ZoGeTol& tol) const;
    int intersectWith(const ZoGeImpPlanarEnt& other, ZoGeImpLinearEnt3d& line,
                      const ZoGeTol& tol) const;
    int intersectWithBoundedPlane(const ZoGeImpPlanarEnt& other, ZoGeImpLinearEnt3d& line,
                                  const ZoGeTol& tol) const;
    ZoGePoint3d closestPntPlanarEnt(const ZoGeImpPlanarEnt& other, ZoGePoint3d& onOther,
                                    const ZoGeTol& tol) const;

    // The coordinate planes: a unit normal along z, x and y, through the origin.
    static const ZoGeImpPlanarEnt kXYPlane;
    static const ZoGeImpPlanarEnt kYZPlane;
    static const ZoGeImpPlanarEnt kZXPlane;

private:
    // The curve form of the closest point for circles and elliptical arcs.
    ZoGePoint3d closestPointToArc(const ZoGeImpCurve3d& arc, ZoGePoint3d& onCurve,
                                  const ZoGeTol& tol) const;
    // The same for any other curve, and for surfaces that are not planes.
    ZoGePoint3d closestPointToCurve(const ZoGeImpCurve3d& curve, ZoGePoint3d& onCurve,
                                    const ZoGeTol& tol) const;
    // Starts from mOrigin and projects back and forth for at most 66 rounds, so where the surfaces
    // have several near spots the origin influences which one is found.
    ZoGePoint3d closestPointToSurface(const ZoGeImpSurface& other, ZoGePoint3d& onOther,
                                      const ZoGeTol& tol) const;
    void setFromCoefficients(double a, double b, double c, double d);
    void setFromPointAndNormal(const ZoGePoint3d& point, const ZoGeVector3d& normal);
    void setFromAxes(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                     const ZoGeVector3d& vAxis, int bounded);
    void setFromPoints(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3,
                       int bounded);

    // A sum of EnvelopeBit values: 0 is the unbounded plane, 15 a closed parallelogram, 3 a strip
    // bounded in u alone, and 5 (1 + 4) a corner open towards larger u and v.
    unsigned short mEnvelope;
    // Bounds are parameters, not lengths: with a uAxis of length 2, mUUpper = 3 lies 6 units from
    // the origin along that axis. Each one counts only while its bit in mEnvelope is set.
    double mULower;
    double mUUpper;
    double mVLower;
    double mVUpper;
    ZoGePoint3d mOrigin;
    // Stored v before u, while the signatures above take u first. Members are initialized in this
    // declared order, whatever order a constructor's list uses.
    ZoGeVector3d mVAxis;
    ZoGeVector3d mUAxis;
};

#endif
