#ifndef ZOGE_ANALYTIC_CIRC_ARC2D_H
#define ZOGE_ANALYTIC_CIRC_ARC2D_H

#include "zoge/curves/curve2d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector2d.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeLine2d;
class ZoGeLinearEnt2d;

// A circle or circular arc in the plane. A counter-clockwise arc has the normal +Z of the
// 3D arc behind it, a clockwise one -Z; angles are measured in the arc's own sense from the
// reference vector. Held by a ZoGeImpEllipArc3d in the plane z = 0 (imp_ellip_arc3d.h), as
// every arc is.
class ZOGE_API ZoGeCircArc2d : public ZoGeCurve2d {
public:
    // The unit circle about the origin, counter-clockwise.
    ZoGeCircArc2d();
    ZoGeCircArc2d(const ZoGeCircArc2d& other);
    // A full counter-clockwise circle.
    ZoGeCircArc2d(const ZoGePoint2d& center, double radius);
    ZoGeCircArc2d(const ZoGePoint2d& center, double radius, double startAngle, double endAngle,
                  const ZoGeVector2d& refVec, int isClockWise);
    // From p1 through p2 to p3; collinear or coincident points give a flat arc, unreported.
    ZoGeCircArc2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2, const ZoGePoint2d& p3);
    // From p1 to p2 with a bulge (flag 0: the height over the chord's middle divided by half
    // the chord) or with that height itself (flag non-zero); positive is counter-clockwise.
    ZoGeCircArc2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2, double value, int isHeight);
    ZoGeCircArc2d& operator=(const ZoGeCircArc2d& other);

    ZoGeCircArc2d& set(const ZoGePoint2d& center, double radius);
    ZoGeCircArc2d& set(const ZoGePoint2d& center, double radius, double startAngle,
                       double endAngle, const ZoGeVector2d& refVec, int isClockWise);
    ZoGeCircArc2d& set(const ZoGePoint2d& p1, const ZoGePoint2d& p2, const ZoGePoint2d& p3);
    // As the previous form, but coincident (5, 6, 7) or collinear (8) points are reported
    // and leave the arc unchanged.
    ZoGeCircArc2d& set(const ZoGePoint2d& p1, const ZoGePoint2d& p2, const ZoGePoint2d& p3,
                       ZoGe::ErrorCondition& err);
    ZoGeCircArc2d& set(const ZoGePoint2d& p1, const ZoGePoint2d& p2, double value, int isHeight);

    // The fillet of radius |radius| between two coplanar curves, facing their corner; p1, p2
    // are the guessed touch parameters on entry and the ones found on return.
    ZoGeCircArc2d& set(const ZoGeCurve2d& curve1, const ZoGeCurve2d& curve2, double radius, double& param1,
                       double& param2, int& success);
    // The full circle tangent to three plane curves, from guessed touch parameters.
    ZoGeCircArc2d& set(const ZoGeCurve2d& curve1, const ZoGeCurve2d& curve2, const ZoGeCurve2d& curve3,
                       double& param1, double& param2, double& param3, int& success);

    ZoGeCircArc2d& setCenter(const ZoGePoint2d& center);
    // A negative radius turns the arc by half a turn.
    ZoGeCircArc2d& setRadius(double radius);
    ZoGeCircArc2d& setAngles(double startAngle, double endAngle);
    // Keeps the sense of rotation.
    ZoGeCircArc2d& setRefVec(const ZoGeVector2d& refVec);
    // The rest of the circle, with the same end points and the opposite sense.
    ZoGeCircArc2d& setToComplement();

    ZoGePoint2d center() const;
    double radius() const;
    ZoGeVector2d refVec() const;
    double startAng() const;
    double endAng() const;
    ZoGePoint2d startPoint() const;
    ZoGePoint2d endPoint() const;
    int isClockWise() const;
    // Inside the full circle or ellipse (not only the arc) and not on it.
    int isInside(const ZoGePoint2d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;
    // The unbounded line through p in the arc's plane, across p's radius; 0 and the line
    // unchanged for a point on the axis or off the plane.
    int tangent(const ZoGePoint2d& p, ZoGeLine2d& line, const ZoGeTol& tol = ZoGeContext::gTol) const;
    // As above, but first a point too far off (9), inside the circle (11) or on the arc (10)
    // is reported and gives no line.
    int tangent(const ZoGePoint2d& p, ZoGeLine2d& line, const ZoGeTol& tol,
                ZoGe::ErrorCondition& err) const;

    // Intersections with a line and with another circular arc; an output whose point was
    // not found comes back as (0, 0).
    int intersectWith(const ZoGeLinearEnt2d& line, int& count, ZoGePoint2d& p1, ZoGePoint2d& p2,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
    int intersectWith(const ZoGeCircArc2d& arc, int& count, ZoGePoint2d& p1, ZoGePoint2d& p2,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
};

#endif
