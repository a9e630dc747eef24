#ifndef ZOGE_ANALYTIC_ELLIP_ARC2D_H
#define ZOGE_ANALYTIC_ELLIP_ARC2D_H

#include "zoge/curves/curve2d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector2d.h"

class ZoGeCircArc2d;
class ZoGeLinearEnt2d;

// An ellipse or elliptical arc in the plane: centre + R cos(a) majorAxis + r sin(a) minorAxis.
// It runs clockwise when the minor axis lies clockwise from the major one. Held by a
// ZoGeImpEllipArc3d in the plane z = 0 (imp_ellip_arc3d.h), as every arc is.
class ZOGE_API ZoGeEllipArc2d : public ZoGeCurve2d {
public:
    // The unit circle about the origin, as an ellipse.
    ZoGeEllipArc2d();
    ZoGeEllipArc2d(const ZoGeEllipArc2d& other);
    // The same curve with the same parameters (its angle offset included).
    ZoGeEllipArc2d(const ZoGeCircArc2d& circle);
    // A full ellipse.
    ZoGeEllipArc2d(const ZoGePoint2d& center, const ZoGeVector2d& majorAxis,
                   const ZoGeVector2d& minorAxis, double majorRadius, double minorRadius);
    ZoGeEllipArc2d(const ZoGePoint2d& center, const ZoGeVector2d& majorAxis,
                   const ZoGeVector2d& minorAxis, double majorRadius, double minorRadius,
                   double startAngle, double endAngle);
    ZoGeEllipArc2d& operator=(const ZoGeEllipArc2d& other);

    // The same curve; its parameters become its angles.
    ZoGeEllipArc2d& set(const ZoGeCircArc2d& circle);
    ZoGeEllipArc2d& set(const ZoGePoint2d& center, const ZoGeVector2d& majorAxis,
                        const ZoGeVector2d& minorAxis, double majorRadius, double minorRadius);
    ZoGeEllipArc2d& set(const ZoGePoint2d& center, const ZoGeVector2d& majorAxis,
                        const ZoGeVector2d& minorAxis, double majorRadius, double minorRadius,
                        double startAngle, double endAngle);

    ZoGeEllipArc2d& setCenter(const ZoGePoint2d& center);
    ZoGeEllipArc2d& setMinorRadius(double radius);
    ZoGeEllipArc2d& setMajorRadius(double radius);
    ZoGeEllipArc2d& setAxes(const ZoGeVector2d& majorAxis, const ZoGeVector2d& minorAxis);
    ZoGeEllipArc2d& setAngles(double startAngle, double endAngle);

    int isCircular(const ZoGeTol& tol = ZoGeContext::gTol) const;
    ZoGePoint2d center() const;
    double minorRadius() const;
    double majorRadius() const;
    ZoGeVector2d minorAxis() const;
    ZoGeVector2d majorAxis() const;
    double startAng() const;
    double endAng() const;
    ZoGePoint2d startPoint() const;
    ZoGePoint2d endPoint() const;
    int isClockWise() const;
    // Inside the full circle or ellipse (not only the arc) and not on it.
    int isInside(const ZoGePoint2d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;

    // Intersection with a line; an output whose point was not found comes back as (0, 0).
    int intersectWith(const ZoGeLinearEnt2d& line, int& count, ZoGePoint2d& p1, ZoGePoint2d& p2,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
};

#endif
