/*
 * Presents an elliptical arc in space as a shell over a ZoGeImpEllipArc3d, which stores the
 * centre, axes, radii and parameter range. Constructors allocate that object and tag it as a 3D
 * ellipse, and later calls reach it through imp and forward to it. Arguments need no conversion,
 * since wrapper and object both work in 3D. The plane queries also unwrap the plane they are
 * given, so that the work runs between the two wrapped objects.
 */
#include "zoge/analytic/ellip_arc3d.h"

#include "zoge/analytic/circ_arc3d.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

// The cast is fixed to the arc type, which holds because each constructor that allocates here
// creates a ZoGeImpEllipArc3d.
ZoGeImpEllipArc3d& imp(const ZoGeEllipArc3d& w)
{
    return impOf<ZoGeImpEllipArc3d>(w);
}

} // namespace

ZoGeEllipArc3d::ZoGeEllipArc3d() : ZoGeCurve3d()
{
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)();
    if (mImp != nullptr)
        mImp->setEntity3d(this, ZoGe::kEllipArc3d);
}

// The class adds no data of its own, so the base copy covers everything.
ZoGeEllipArc3d::ZoGeEllipArc3d(const ZoGeEllipArc3d& other) : ZoGeCurve3d(other) {}

ZoGeEllipArc3d::ZoGeEllipArc3d(const ZoGeCircArc3d& circle) : ZoGeCurve3d()
{
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(impOf<ZoGeImpEllipArc3d>(circle));
    // The tag matters beyond naming: isCircular answers 1 early for an object tagged as a circle,
    // whereas one tagged as an ellipse is judged by its radii.
    if (mImp != nullptr)
        mImp->setEntity3d(this, ZoGe::kEllipArc3d);
}

ZoGeEllipArc3d::ZoGeEllipArc3d(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                               const ZoGeVector3d& minorAxis, double majorRadius,
                               double minorRadius)
    : ZoGeCurve3d()
{
    // Gives the range 0 to 2π with no angle offset. A negative radius is stored as its absolute
    // value and its axis is negated.
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(center, majorAxis, minorAxis, majorRadius, minorRadius);
    if (mImp != nullptr)
        mImp->setEntity3d(this, ZoGe::kEllipArc3d);
}

ZoGeEllipArc3d::ZoGeEllipArc3d(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                               const ZoGeVector3d& minorAxis, double majorRadius,
                               double minorRadius, double startAngle, double endAngle)
    : ZoGeCurve3d()
{
    // Only an end below the start is moved: 2 to 1 becomes 2 to about 7.283, while 0 to 4π stays a
    // sweep of two turns.
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(center, majorAxis, minorAxis, majorRadius, minorRadius,
                                 startAngle, endAngle);
    if (mImp != nullptr)
        mImp->setEntity3d(this, ZoGe::kEllipArc3d);
}

ZoGeEllipArc3d& ZoGeEllipArc3d::operator=(const ZoGeEllipArc3d& other)
{
    ZoGeCurve3d::operator=(other);
    return *this;
}

ZoGeEllipArc3d& ZoGeEllipArc3d::set(const ZoGeCircArc3d& circle)
{
    const ZoGeImpEllipArc3d& c = impOf<ZoGeImpEllipArc3d>(circle);
    // The angles already include the circle's offset and the target's offset becomes 0, so from
    // here on parameter and angle agree.
    imp(*this).set(c.center(), c.majorAxis(), c.minorAxis(), c.majorRadius(), c.minorRadius(),
                   c.startAngle(), c.endAngle());
    return *this;
}

ZoGeEllipArc3d& ZoGeEllipArc3d::set(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                                    const ZoGeVector3d& minorAxis, double majorRadius,
                                    double minorRadius)
{
    imp(*this).set(center, majorAxis, minorAxis, majorRadius, minorRadius);
    return *this;
}

ZoGeEllipArc3d& ZoGeEllipArc3d::set(const ZoGePoint3d& center, const ZoGeVector3d& majorAxis,
                                    const ZoGeVector3d& minorAxis, double majorRadius,
                                    double minorRadius, double startAngle, double endAngle)
{
    imp(*this).set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
    return *this;
}

ZoGeEllipArc3d& ZoGeEllipArc3d::setCenter(const ZoGePoint3d& center)
{
    imp(*this).setCenter(center);
    return *this;
}

ZoGeEllipArc3d& ZoGeEllipArc3d::setMinorRadius(double radius)
{
    // Both radii are set together, so the current major one is read back first. A negative value
    // flips the minor axis, and with it the side the normal points to.
    imp(*this).setRadii(imp(*this).majorRadius(), radius);
    return *this;
}

ZoGeEllipArc3d& ZoGeEllipArc3d::setMajorRadius(double radius)
{
    imp(*this).setRadii(radius, imp(*this).minorRadius());
    return *this;
}

ZoGeEllipArc3d& ZoGeEllipArc3d::setAxes(const ZoGeVector3d& majorAxis, const ZoGeVector3d& minorAxis)
{
    imp(*this).setAxes(majorAxis, minorAxis);
    return *this;
}

ZoGeEllipArc3d& ZoGeEllipArc3d::setAngles(double startAngle, double endAngle)
{
    // The object subtracts its angle offset before storing: with an offset of 0.5, a start angle
    // of 1 is kept as parameter 0.5. The final 1 asks it to announce the changed interval.
    imp(*this).setAngles(startAngle, endAngle, 1);
    return *this;
}

int ZoGeEllipArc3d::isCircular(const ZoGeTol& tol) const
{
    // Compares the points lying one major and one minor radius along the major axis, so the
    // tolerance acts as a distance between points.
    return imp(*this).isCircular(tol);
}

ZoGePoint3d ZoGeEllipArc3d::center() const
{
    return imp(*this).center();
}

double ZoGeEllipArc3d::minorRadius() const
{
    return imp(*this).minorRadius();
}

double ZoGeEllipArc3d::majorRadius() const
{
    return imp(*this).majorRadius();
}

ZoGeVector3d ZoGeEllipArc3d::minorAxis() const
{
    return imp(*this).minorAxis();
}

ZoGeVector3d ZoGeEllipArc3d::majorAxis() const
{
    return imp(*this).majorAxis();
}

ZoGeVector3d ZoGeEllipArc3d::normal() const
{
    return imp(*this).normal();
}

double ZoGeEllipArc3d::startAng() const
{
    return imp(*this).startAngle();
}

double ZoGeEllipArc3d::endAng() const
{
    return imp(*this).endAngle();
}

ZoGePoint3d ZoGeEllipArc3d::startPoint() const
{
    return imp(*this).startPoint();
}

ZoGePoint3d ZoGeEllipArc3d::endPoint() const
{
    return imp(*this).endPoint();
}

void ZoGeEllipArc3d::getPlane(ZoGePlane& plane) const
{
    // The plane is built from the centre and the unit axes, not the scaled ones, so a zero radius
    // alone does not leave it undefined.
    imp(*this).getPlane(impOf<ZoGeImpPlanarEnt>(plane));
}

ZoGePoint3d ZoGeEllipArc3d::closestPointToPlane(const ZoGePlanarEnt& plane, ZoGePoint3d& pointOnPlane,
                                   const ZoGeTol& tol) const
{
    ZoGePoint3d onArc = ZoGePoint3d::kOrigin;
    // The search runs from the plane's side, so its return value is the point on the plane and
    // onArc is the output; this method swaps the roles and returns the arc point. The cast passes
    // the arc as a general curve to select that overload.
    pointOnPlane = impOf<ZoGeImpPlanarEnt>(plane).closestPointTo(
        static_cast<const ZoGeImpCurve3d&>(imp(*this)), onArc, tol);
    return onArc;
}

int ZoGeEllipArc3d::isInside(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    return imp(*this).isInside(p, tol);
}
