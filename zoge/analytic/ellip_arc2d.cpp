/*
 * Presents an elliptical arc in the plane as a shell over a ZoGeImpEllipArc3d, which holds all the
 * geometry. Constructors allocate that object into mImp and then tag it as a 2D ellipse; setters
 * and queries reach it through imp. Points and vectors pass through lift on the way in and drop on
 * the way out, while radii and angles pass unchanged. Setters return the wrapper so that calls can
 * be chained.
 */
#include "zoge/analytic/ellip_arc2d.h"

#include "zoge/analytic/circ_arc2d.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

// Takes a const wrapper but gives a modifiable object, so setters and const queries can share it;
// the compiler will not stop a const method from changing the arc.
ZoGeImpEllipArc3d& imp(const ZoGeEllipArc2d& w)
{
    return impOf<ZoGeImpEllipArc3d>(w);
}

} // namespace

ZoGeEllipArc2d::ZoGeEllipArc2d() : ZoGeCurve2d()
{
    // The new object tags itself as a 3D ellipse without an owner, so the 2D tag has to be set
    // afterwards. A failed allocation leaves mImp null and skips the tag.
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)();
    if (mImp != nullptr)
        mImp->setEntity2d(this, ZoGe::kEllipArc2d);
}

ZoGeEllipArc2d::ZoGeEllipArc2d(const ZoGeEllipArc2d& other) : ZoGeCurve2d(other) {}

ZoGeEllipArc2d::ZoGeEllipArc2d(const ZoGeCircArc2d& circle) : ZoGeCurve2d()
{
    // Copying the whole object keeps the circle's interval and angle offset, so a parameter means
    // the same point on both curves.
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(impOf<ZoGeImpEllipArc3d>(circle));
    if (mImp != nullptr)
        mImp->setEntity2d(this, ZoGe::kEllipArc2d);
}

ZoGeEllipArc2d::ZoGeEllipArc2d(const ZoGePoint2d& center, const ZoGeVector2d& majorAxis,
                               const ZoGeVector2d& minorAxis, double majorRadius,
                               double minorRadius)
    : ZoGeCurve2d()
{
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(lift(center), lift(majorAxis), lift(minorAxis), majorRadius,
                                 minorRadius);
    if (mImp != nullptr)
        mImp->setEntity2d(this, ZoGe::kEllipArc2d);
}

ZoGeEllipArc2d::ZoGeEllipArc2d(const ZoGePoint2d& center, const ZoGeVector2d& majorAxis,
                               const ZoGeVector2d& minorAxis, double majorRadius,
                               double minorRadius, double startAngle, double endAngle)
    : ZoGeCurve2d()
{
    // An end below the start is raised by whole turns: 3 to 1 becomes 3 to about 7.283.
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(lift(center), lift(majorAxis), lift(minorAxis), majorRadius,
                                 minorRadius, startAngle, endAngle);
    if (mImp != nullptr)
        mImp->setEntity2d(this, ZoGe::kEllipArc2d);
}

ZoGeEllipArc2d& ZoGeEllipArc2d::operator=(const ZoGeEllipArc2d& other)
{
    ZoGeCurve2d::operator=(other);
    return *this;
}

ZoGeEllipArc2d& ZoGeEllipArc2d::set(const ZoGeCircArc2d& circle)
{
    const ZoGeImpEllipArc3d& c = impOf<ZoGeImpEllipArc3d>(circle);
    // Passing angles to this form resets the offset to 0, so unlike the converting constructor it
    // may renumber the parameters while the points stay the same.
    imp(*this).set(c.center(), c.majorAxis(), c.minorAxis(), c.majorRadius(), c.minorRadius(),
                   c.startAngle(), c.endAngle());
    return *this;
}

ZoGeEllipArc2d& ZoGeEllipArc2d::set(const ZoGePoint2d& center, const ZoGeVector2d& majorAxis,
                                    const ZoGeVector2d& minorAxis, double majorRadius,
                                    double minorRadius)
{
    imp(*this).set(lift(center), lift(majorAxis), lift(minorAxis), majorRadius, minorRadius);
    return *this;
}

ZoGeEllipArc2d& ZoGeEllipArc2d::set(const ZoGePoint2d& center, const ZoGeVector2d& majorAxis,
                                    const ZoGeVector2d& minorAxis, double majorRadius,
                                    double minorRadius, double startAngle, double endAngle)
{
    imp(*this).set(lift(center), lift(majorAxis), lift(minorAxis), majorRadius, minorRadius,
                   startAngle, endAngle);
    return *this;
}

ZoGeEllipArc2d& ZoGeEllipArc2d::setCenter(const ZoGePoint2d& center)
{
    imp(*this).setCenter(lift(center));
    return *this;
}

ZoGeEllipArc2d& ZoGeEllipArc2d::setMinorRadius(double radius)
{
    // The stored major radius is never negative, so passing it back leaves its axis alone. A new
    // minor radius of -2 is stored as 2 with the minor axis negated, which reverses the running
    // direction.
    imp(*this).setRadii(imp(*this).majorRadius(), radius);
    return *this;
}

ZoGeEllipArc2d& ZoGeEllipArc2d::setMajorRadius(double radius)
{
    imp(*this).setRadii(radius, imp(*this).minorRadius());
    return *this;
}

ZoGeEllipArc2d& ZoGeEllipArc2d::setAxes(const ZoGeVector2d& majorAxis, const ZoGeVector2d& minorAxis)
{
    // Both vectors are reduced to unit length and the radii stay as they were, so a longer vector
    // does not enlarge the ellipse. Nothing makes the axes perpendicular.
    imp(*this).setAxes(lift(majorAxis), lift(minorAxis));
    return *this;
}

ZoGeEllipArc2d& ZoGeEllipArc2d::setAngles(double startAngle, double endAngle)
{
    imp(*this).setAngles(startAngle, endAngle, 1);
    return *this;
}

int ZoGeEllipArc2d::isCircular(const ZoGeTol& tol) const
{
    return imp(*this).isCircular(tol);
}

ZoGePoint2d ZoGeEllipArc2d::center() const
{
    return drop(imp(*this).center());
}

double ZoGeEllipArc2d::minorRadius() const
{
    return imp(*this).minorRadius();
}

double ZoGeEllipArc2d::majorRadius() const
{
    return imp(*this).majorRadius();
}

ZoGeVector2d ZoGeEllipArc2d::minorAxis() const
{
    return drop(imp(*this).minorAxis());
}

ZoGeVector2d ZoGeEllipArc2d::majorAxis() const
{
    return drop(imp(*this).majorAxis());
}

double ZoGeEllipArc2d::startAng() const
{
    return imp(*this).startAngle();
}

double ZoGeEllipArc2d::endAng() const
{
    return imp(*this).endAngle();
}

ZoGePoint2d ZoGeEllipArc2d::startPoint() const
{
    return drop(imp(*this).startPoint());
}

ZoGePoint2d ZoGeEllipArc2d::endPoint() const
{
    return drop(imp(*this).endPoint());
}

// With major axis (1, 0) and minor axis (0, -1) the normal's z is -1, so the answer is 1.
int ZoGeEllipArc2d::isClockWise() const
{
    // A NaN normal compares false and counts as counter-clockwise.
    return imp(*this).normal().z < 0.0 ? 1 : 0;
}

int ZoGeEllipArc2d::isInside(const ZoGePoint2d& p, const ZoGeTol& tol) const
{
    return imp(*this).isInside(lift(p), tol);
}
