#ifndef ZOGE_ANALYTIC_CIRC_ARC3D_H
#define ZOGE_ANALYTIC_CIRC_ARC3D_H

#include "zoge/curves/curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeLine3d;
class ZoGeLinearEnt3d;
class ZoGePlanarEnt;
class ZoGePlane;

// A circle or circular arc in space. Angles are measured about the normal from the
// reference vector; the arc runs counter-clockwise about the normal. Held by a
// ZoGeImpEllipArc3d (imp_ellip_arc3d.h), as every arc is.
class ZOGE_API ZoGeCircArc3d : public ZoGeCurve3d {
public:
    // The unit circle about the origin in the XY plane.
    ZoGeCircArc3d();
    ZoGeCircArc3d(const ZoGeCircArc3d& other);
    // A full circle.
    ZoGeCircArc3d(const ZoGePoint3d& center, const ZoGeVector3d& normal, double radius);
    ZoGeCircArc3d(const ZoGePoint3d& center, const ZoGeVector3d& normal, const ZoGeVector3d& refVec,
                  double radius, double startAngle, double endAngle);
    // From p1 through p2 to p3; collinear or coincident points give a flat arc, unreported.
    ZoGeCircArc3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3);
    ZoGeCircArc3d& operator=(const ZoGeCircArc3d& other);

    ZoGeCircArc3d& set(const ZoGePoint3d& center, const ZoGeVector3d& normal, double radius);
    ZoGeCircArc3d& set(const ZoGePoint3d& center, const ZoGeVector3d& normal,
                       const ZoGeVector3d& refVec, double radius, double startAngle,
                       double endAngle);
    ZoGeCircArc3d& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3);
    // As the previous form, but coincident (5, 6, 7) or collinear (8) points are reported
    // and leave the arc unchanged.
    ZoGeCircArc3d& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3,
                       ZoGe::ErrorCondition& err);

    // The fillet of radius |radius| between two coplanar curves, facing their corner; p1, p2
    // are the guessed touch parameters on entry and the ones found on return.
    ZoGeCircArc3d& set(const ZoGeCurve3d& curve1, const ZoGeCurve3d& curve2, double radius, double& param1,
                       double& param2, int& success);
    // The full circle tangent to three plane curves, from guessed touch parameters.
    // Space curves are not handled: success is always 0.
    ZoGeCircArc3d& set(const ZoGeCurve3d& curve1, const ZoGeCurve3d& curve2, const ZoGeCurve3d& curve3,
                       double& param1, double& param2, double& param3, int& success);

    ZoGeCircArc3d& setCenter(const ZoGePoint3d& center);
    // A negative radius turns the arc by half a turn in its plane.
    ZoGeCircArc3d& setRadius(double radius);
    ZoGeCircArc3d& setAngles(double startAngle, double endAngle);
    ZoGeCircArc3d& setAxes(const ZoGeVector3d& normal, const ZoGeVector3d& refVec);

    ZoGePoint3d center() const;
    double radius() const;
    ZoGeVector3d refVec() const;
    ZoGeVector3d normal() const;
    double startAng() const;
    double endAng() const;
    ZoGePoint3d startPoint() const;
    ZoGePoint3d endPoint() const;
    // Inside the full circle or ellipse (not only the arc), in its plane and not on it.
    int isInside(const ZoGePoint3d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;
    // The unbounded line through p in the arc's plane, across p's radius; 0 and the line
    // unchanged for a point on the axis or off the plane.
    int tangent(const ZoGePoint3d& p, ZoGeLine3d& line, const ZoGeTol& tol = ZoGeContext::gTol) const;
    // As above, but first a point too far off (9), inside the circle (11) or on the arc (10)
    // is reported and gives no line.
    int tangent(const ZoGePoint3d& p, ZoGeLine3d& line, const ZoGeTol& tol,
                ZoGe::ErrorCondition& err) const;
    void getPlane(ZoGePlane& plane) const;
    // The point of this arc nearest to the plane; pointOnPlane receives its partner.
    ZoGePoint3d closestPointToPlane(const ZoGePlanarEnt& plane, ZoGePoint3d& pointOnPlane,
                                    const ZoGeTol& tol = ZoGeContext::gTol) const;

    // Intersections with another circular arc, a line and a plane.
    int intersectWith(const ZoGeCircArc3d& arc, int& count, ZoGePoint3d& p1, ZoGePoint3d& p2,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
    int intersectWith(const ZoGeLinearEnt3d& line, int& count, ZoGePoint3d& p1, ZoGePoint3d& p2,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
    int intersectWith(const ZoGePlanarEnt& plane, int& count, ZoGePoint3d& p1, ZoGePoint3d& p2,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
    // The arc points whose projection along projDir meets the line, and the line points met.
    int projIntersectWith(const ZoGeLinearEnt3d& line, const ZoGeVector3d& projDir, int& count,
                          ZoGePoint3d& onArc1, ZoGePoint3d& onArc2, ZoGePoint3d& onLine1,
                          ZoGePoint3d& onLine2, const ZoGeTol& tol = ZoGeContext::gTol) const;
};

#endif
