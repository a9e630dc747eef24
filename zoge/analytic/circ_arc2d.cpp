/*
 * Presents a 3D elliptical arc with equal radii in the plane z = 0 as a 2D circular arc. Input
 * points and vectors are lifted to 3D, the implementation does the geometry, and results are
 * dropped back to x and y. Constructors create the implementation and then register this wrapper
 * with it, while setters reshape the object already held. The sense of rotation is not stored
 * separately but follows from the sign of the normal's z.
 */
#include "zoge/analytic/circ_arc2d.h"

#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/internal/arc_three_points.h"
#include "zoge/foundation/internal/constants.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

// Takes a const wrapper but returns a mutable implementation, so readers and setters share it. The
// compiler therefore does not stop a const method from changing the arc.
ZoGeImpEllipArc3d& imp(const ZoGeCircArc2d& w)
{
    return impOf<ZoGeImpEllipArc3d>(w);
}

// The normal of the 3D arc behind a 2D arc of the given sense.
ZoGeVector3d sense(int isClockWise)
{
    return isClockWise ? -ZoGeVector3d::kZAxis : ZoGeVector3d::kZAxis;
}

} // namespace

ZoGeCircArc2d::ZoGeCircArc2d() : ZoGeCurve2d()
{
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)();
    if (mImp != nullptr)
        mImp->setEntity2d(this, ZoGe::kCircArc2d);
}

ZoGeCircArc2d::ZoGeCircArc2d(const ZoGeCircArc2d& other) : ZoGeCurve2d(other) {}

ZoGeCircArc2d::ZoGeCircArc2d(const ZoGePoint2d& center, double radius) : ZoGeCurve2d()
{
    // X and Y as axes give the normal +Z, hence counter-clockwise.
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(lift(center), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, radius,
                                 radius, 0.0, kTwoPi);
    if (mImp != nullptr)
        mImp->setEntity2d(this, ZoGe::kCircArc2d);
}

ZoGeCircArc2d::ZoGeCircArc2d(const ZoGePoint2d& center, double radius, double startAngle,
                             double endAngle, const ZoGeVector2d& refVec, int isClockWise)
    : ZoGeCurve2d()
{
    const ZoGeVector3d ref = lift(refVec);
    // The second axis is normal x ref, which is what turns the sense into geometry. With ref (1,
    // 0) and a clockwise arc it is -Z x X = -Y, so the angle pi/2 lies below the center.
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(lift(center), ref, sense(isClockWise).crossProduct(ref), radius,
                                 radius, startAngle, endAngle);
    if (mImp != nullptr)
        mImp->setEntity2d(this, ZoGe::kCircArc2d);
}

ZoGeCircArc2d::ZoGeCircArc2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2, const ZoGePoint2d& p3)
    : ZoGeCurve2d()
{
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(lift(p1), lift(p2), lift(p3));
    if (mImp != nullptr)
        mImp->setEntity2d(this, ZoGe::kCircArc2d);
}

ZoGeCircArc2d::ZoGeCircArc2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2, double value,
                             int isHeight)
    : ZoGeCurve2d()
{
    // The object is shaped before it learns its wrapper and code.
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)();
    // set below works on the implementation, so it must not run when the allocation gave null.
    if (mImp == nullptr)
        return;
    set(p1, p2, value, isHeight);
    mImp->setEntity2d(this, ZoGe::kCircArc2d);
}

ZoGeCircArc2d& ZoGeCircArc2d::operator=(const ZoGeCircArc2d& other)
{
    ZoGeCurve2d::operator=(other);
    return *this;
}

ZoGeCircArc2d& ZoGeCircArc2d::set(const ZoGePoint2d& center, double radius)
{
    imp(*this).set(lift(center), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, radius, radius, 0.0,
                   kTwoPi);
    return *this;
}

ZoGeCircArc2d& ZoGeCircArc2d::set(const ZoGePoint2d& center, double radius, double startAngle,
                                  double endAngle, const ZoGeVector2d& refVec, int isClockWise)
{
    const ZoGeVector3d ref = lift(refVec);
    imp(*this).set(lift(center), ref, sense(isClockWise).crossProduct(ref), radius, radius,
                   startAngle, endAngle);
    return *this;
}

ZoGeCircArc2d& ZoGeCircArc2d::set(const ZoGePoint2d& p1, const ZoGePoint2d& p2,
                                  const ZoGePoint2d& p3)
{
    imp(*this).set(lift(p1), lift(p2), lift(p3));
    return *this;
}

ZoGeCircArc2d& ZoGeCircArc2d::set(const ZoGePoint2d& p1, const ZoGePoint2d& p2,
                                  const ZoGePoint2d& p3, ZoGe::ErrorCondition& err)
{
    // Shared with the 3D arc; on an error it returns before touching the arc.
    setArcThroughPoints(imp(*this), lift(p1), lift(p2), lift(p3), err);
    return *this;
}

ZoGeCircArc2d& ZoGeCircArc2d::set(const ZoGePoint2d& p1, const ZoGePoint2d& p2, double value,
                                  int isHeight)
{
    // Turns the height into a third point and uses the three-point form. m is the unit normal to
    // the left of the chord, and q lies h to its right, which makes a positive value
    // counter-clockwise. From (0, 0) to (2, 0) with bulge 1: m = (0, 1), h = 1 * 2 * 0.5 = 1, q =
    // (1, -1), a lower half circle. A value of 0 puts q on the chord, so the arc is flat.
    const ZoGeVector2d c = p2 - p1;
    ZoGeVector2d m(-c.y, c.x);
    m.normalize(ZoGeContext::gTol);
    const double h = isHeight ? value : value * c.length() * 0.5;
    const ZoGePoint2d q = p1 + c * 0.5 - m * h;
    return set(p1, q, p2);
}

ZoGeCircArc2d& ZoGeCircArc2d::setCenter(const ZoGePoint2d& center)
{
    imp(*this).setCenter(lift(center));
    return *this;
}

ZoGeCircArc2d& ZoGeCircArc2d::setRadius(double radius)
{
    // Both radii change together, or the arc would become an ellipse.
    imp(*this).setRadii(radius, radius);
    return *this;
}

ZoGeCircArc2d& ZoGeCircArc2d::setAngles(double startAngle, double endAngle)
{
    imp(*this).setAngles(startAngle, endAngle, 1);
    return *this;
}

ZoGeCircArc2d& ZoGeCircArc2d::setRefVec(const ZoGeVector2d& refVec)
{
    const ZoGeVector3d v = lift(refVec);
    // Deriving the second axis from the present normal is what keeps the sense.
    imp(*this).setAxes(v, imp(*this).normal().crossProduct(v));
    return *this;
}

ZoGeCircArc2d& ZoGeCircArc2d::setToComplement()
{
    ZoGeImpEllipArc3d& arc = imp(*this);
    const ZoGeVector3d n = arc.normal();
    const ZoGeVector3d u = arc.majorAxis();
    // The old normal, axis and angles are all read before setAxes changes the arc.
    const double s = arc.startAngle();
    const double e = arc.endAngle();
    // u x (u x n) points along -n, so the sense flips while the reference vector stays.
    arc.setAxes(u, u.crossProduct(n));
    // Mirrored angles reach the same points under the flipped axis. A counter-clockwise arc from 0
    // to pi/2 gets 2 pi and 3 pi/2, which measured clockwise from (1, 0) are again (1, 0) and (0,
    // 1).
    arc.setAngles(kTwoPi - s, kTwoPi - e, 1);
    return *this;
}

ZoGePoint2d ZoGeCircArc2d::center() const
{
    return drop(imp(*this).center());
}

double ZoGeCircArc2d::radius() const
{
    // The constructors and setters that take a radius pass it for both axes, so the major one
    // stands for the circle's.
    return imp(*this).majorRadius();
}

ZoGeVector2d ZoGeCircArc2d::refVec() const
{
    return drop(imp(*this).majorAxis());
}

double ZoGeCircArc2d::startAng() const
{
    return imp(*this).startAngle();
}

double ZoGeCircArc2d::endAng() const
{
    return imp(*this).endAngle();
}

ZoGePoint2d ZoGeCircArc2d::startPoint() const
{
    return drop(imp(*this).startPoint());
}

ZoGePoint2d ZoGeCircArc2d::endPoint() const
{
    return drop(imp(*this).endPoint());
}

int ZoGeCircArc2d::isClockWise() const
{
    // A NaN normal compares false and counts as counter-clockwise.
    return imp(*this).normal().z < 0.0 ? 1 : 0;
}

int ZoGeCircArc2d::isInside(const ZoGePoint2d& p, const ZoGeTol& tol) const
{
    return imp(*this).isInside(lift(p), tol);
}
