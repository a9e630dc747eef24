/*
 * Declares a wrapper without data members: curve and parameter sit in the implementation that the
 * base class holds.
 */
#ifndef ZOGE_CURVES_POINT_ON_CURVE2D_H
#define ZOGE_CURVES_POINT_ON_CURVE2D_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point_ent2d.h"
#include "zoge/foundation/vector2d.h"

// Enough here, as the class appears only in references and pointers.
class ZoGeCurve2d;

// Public point on a 2D curve: the 3D implementation with z = 0, results as x and y.
class ZOGE_API ZoGePointOnCurve2d : public ZoGePointEnt2d {
public:
    ZoGePointOnCurve2d();
    // Not explicit, so a ZoGeCurve2d converts silently where a ZoGePointOnCurve2d is expected.
    ZoGePointOnCurve2d(const ZoGeCurve2d& curve);
    ZoGePointOnCurve2d(const ZoGeCurve2d& curve, double t);
    ZoGePointOnCurve2d(const ZoGePointOnCurve2d& other);
    ZoGePointOnCurve2d& operator=(const ZoGePointOnCurve2d& other);

    const ZoGeCurve2d* curve() const;
    double parameter() const;
    ZoGePointOnCurve2d& setParameter(double t);
    ZoGePointOnCurve2d& setCurve(const ZoGeCurve2d& curve);

    ZoGePoint2d point(double t);
    ZoGePoint2d point(const ZoGeCurve2d& curve, double t);
    ZoGeVector2d deriv(int i) const;
    // Not const, unlike the overload above, because it moves the stored parameter.
    ZoGeVector2d deriv(int i, double t);
    ZoGeVector2d deriv(int i, const ZoGeCurve2d& curve, double t);
};

#endif
