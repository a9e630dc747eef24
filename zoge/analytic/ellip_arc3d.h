#ifndef ZOGE_ANALYTIC_ELLIP_ARC3D_H
#define ZOGE_ANALYTIC_ELLIP_ARC3D_H

#include "zoge/curves/curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"

class ZoGeCircArc3d;
class ZoGeLinearEnt3d;
class ZoGePlanarEnt;
class ZoGePlane;

// An ellipse or elliptical arc in space: centre + R cos(a) majorAxis + r sin(a) minorAxis
// for the angle a from the start to the end angle. "Major" and "minor" are names only. Held
// by a ZoGeImpEllipArc3d (imp_ellip_arc3d.h), as every arc is.
class ZOGE_API ZoGeEllipArc3d : public ZoGeCurve3d {
public:
    // The unit circle about the origin in the XY plane, as an ellipse.
    ZoGeEllipArc3d();
    ZoGeEllipArc3d(const ZoGeEllipArc3d& other);
    // The same curve with the same parameters (its angle offset included).
    ZoGeEllipArc3d(const ZoGeCircArc3d& circle);
    // A full ellipse.
    ZoGeEllipArc3d(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                   const ZoGeVector3d& minorAxis, double majorRadius, double minorRadius);
    ZoGeEllipArc3d(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                   const ZoGeVector3d& minorAxis, double majorRadius, double minorRadius,
                   double startAngle, double endAngle);
    ZoGeEllipArc3d& operator=(const ZoGeEllipArc3d& other);

    // The same curve; its parameters become its angles.
    ZoGeEllipArc3d& set(const ZoGeCircArc3d& circle);
    ZoGeEllipArc3d& set(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                        const ZoGeVector3d& minorAxis, double majorRadius, double minorRadius);
    ZoGeEllipArc3d& set(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                        const ZoGeVector3d& minorAxis, double majorRadius, double minorRadius,
                        double startAngle, double endAngle);

    ZoGeEllipArc3d& setCenter(const ZoGePoint3d& center);
    ZoGeEllipArc3d& setMinorRadius(double radius);
    ZoGeEllipArc3d& setMajorRadius(double radius);
    ZoGeEllipArc3d& setAxes(const ZoGeVector3d& majorAxis, const ZoGeVector3d& minorAxis);
    ZoGeEllipArc3d& setAngles(double startAngle, double endAngle);

    int isCircular(const ZoGeTol& tol = ZoGeContext::gTol) const;
    ZoGePoint3d center() const;
    double minorRadius() const;
    double majorRadius() const;
    ZoGeVector3d minorAxis() const;
    ZoGeVector3d majorAxis() const;
    ZoGeVector3d normal() const;
    double startAng() const;
    double endAng() const;
    ZoGePoint3d startPoint() const;
    ZoGePoint3d endPoint() const;
    // Inside the full circle or ellipse (not only the arc), in its plane and not on it.
    int isInside(const ZoGePoint3d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getPlane(ZoGePlane& plane) const;
    // The point of this arc nearest to the plane; pointOnPlane receives its partner.
    ZoGePoint3d closestPointToPlane(const ZoGePlanarEnt& plane, ZoGePoint3d& pointOnPlane,
                                    const ZoGeTol& tol = ZoGeContext::gTol) const;

    // Intersections with a line and a plane.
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
