/*
 * Presents an elliptical arc implementation with equal radii as a circular arc in space, and holds
 * the checked three-point construction that the 2D arc uses too. Constructors create the
 * implementation and register the wrapper with it; setters reshape it in place, and readers
 * forward to it. Callers describe orientation by a normal and a reference vector, whereas the
 * implementation takes two in-plane axes, so the second axis is computed here as a cross product.
 */
#include "zoge/analytic/circ_arc3d.h"

#include <cmath>

#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/internal/arc_three_points.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

ZoGeImpEllipArc3d& imp(const ZoGeCircArc3d& w)
{
    return impOf<ZoGeImpEllipArc3d>(w);
}

} // namespace

// Lies outside the unnamed namespace because the 2D arc calls it as well. All checks come before
// the first write to arc, so an error leaves it as it was.
void setArcThroughPoints(ZoGeImpEllipArc3d& arc, const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                         const ZoGePoint3d& p3, ZoGe::ErrorCondition& err)
{
    err = ZoGe::kErrNone;
    // Equal points are sorted out first, since a line through two of them would have no direction
    // for the collinearity test further down.
    if (p1 == p2) {
        err = ZoGe::kErrPoints12Equal;
        return;
    }
    if (p1 == p3) {
        err = ZoGe::kErrPoints13Equal;
        return;
    }
    if (p2 == p3) {
        err = ZoGe::kErrPoints23Equal;
        return;
    }
    // Points so far apart that products of their differences overflow are solved relative to
    // p1 in a frame scaled to unit size, then scaled and moved back.
    const double kScaleAbove = 1e100;
    // Differences from p1 are taken once and serve both to measure the size and to build the
    // scaled points.
    const ZoGeVector3d d2 = p2 - p1;
    const ZoGeVector3d d3 = p3 - p1;
    // s is the largest absolute coordinate of the two differences.
    const double s = std::fmax(std::fmax(std::fmax(std::fabs(d2.x), std::fabs(d2.y)),
                                         std::fmax(std::fabs(d2.z), std::fabs(d3.x))),
                               std::fmax(std::fabs(d3.y), std::fabs(d3.z)));
    // An infinite s is left unscaled, as dividing by it would give zeros or NaN. With p1 at the
    // origin, p2 = (1e200, 0, 0) and p3 = (0, 1e200, 0), a product would reach 1e400, beyond a
    // double; scaled, the points are (1, 0, 0) and (0, 1, 0).
    const bool scaled = std::isfinite(s) && s > kScaleAbove;
    const ZoGePoint3d q1 = scaled ? ZoGePoint3d::kOrigin : p1;
    const ZoGePoint3d q2 = scaled ? ZoGePoint3d::kOrigin + d2 / s : p2;
    const ZoGePoint3d q3 = scaled ? ZoGePoint3d::kOrigin + d3 / s : p3;
    const ZoGeImpLinearEnt3d l12(q1, q2, 0, 0);
    const ZoGeImpLinearEnt3d l13(q1, q3, 0, 0);
    const ZoGeImpLinearEnt3d l23(q2, q3, 0, 0);
    // The signature has no tolerance, so the global one decides what counts as collinear.
    const ZoGeTol& tol = ZoGeContext::gTol;
    // Exact arithmetic would need one pair of lines, but under a tolerance the pairs can disagree,
    // for instance when two points lie close together. One positive answer is enough to refuse.
    if (l12.isColinearTo(l13, tol) || l12.isColinearTo(l23, tol) || l13.isColinearTo(l23, tol)) {
        err = ZoGe::kErrPointsCollinear;
        return;
    }
    arc.set(q1, q2, q3);
    if (scaled) {
        // Scaling must come before moving: q1 is the origin and stays there, then lands on p1. In
        // the reverse order p1 itself would be multiplied by s.
        arc.scaleBy(s, ZoGePoint3d::kOrigin);
        arc.translateBy(p1.asVector());
    }
}

// Each constructor builds the implementation object, then makes it present this wrapper
// with the circle's code.
ZoGeCircArc3d::ZoGeCircArc3d() : ZoGeCurve3d()
{
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)();
    if (mImp != nullptr)
        mImp->setEntity3d(this, ZoGe::kCircArc3d);
}

ZoGeCircArc3d::ZoGeCircArc3d(const ZoGeCircArc3d& other) : ZoGeCurve3d(other) {}

ZoGeCircArc3d::ZoGeCircArc3d(const ZoGePoint3d& center, const ZoGeVector3d& normal, double radius)
    : ZoGeCurve3d()
{
    // No reference vector is given, so where angle 0 lies is left to the implementation; use the
    // longer form when that matters.
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(center, normal, radius);
    if (mImp != nullptr)
        mImp->setEntity3d(this, ZoGe::kCircArc3d);
}

ZoGeCircArc3d::ZoGeCircArc3d(const ZoGePoint3d& center, const ZoGeVector3d& normal,
                             const ZoGeVector3d& refVec, double radius, double startAngle,
                             double endAngle)
    : ZoGeCurve3d()
{
    // The normal is not passed on but enters through the second axis: normal Z and refVec X give
    // Y, so pi/2 lies in the +Y direction from the center. refVec must not be parallel to normal,
    // as the cross product would then be zero.
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(center, refVec, normal.crossProduct(refVec), radius, radius,
                                 startAngle, endAngle);
    if (mImp != nullptr)
        mImp->setEntity3d(this, ZoGe::kCircArc3d);
}

ZoGeCircArc3d::ZoGeCircArc3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2, const ZoGePoint3d& p3)
    : ZoGeCurve3d()
{
    // Goes to the implementation without the checks of setArcThroughPoints, so there is no error
    // report; the set form with err gives one.
    mImp = ZOGE_NEW(ZoGeImpEllipArc3d)(p1, p2, p3);
    if (mImp != nullptr)
        mImp->setEntity3d(this, ZoGe::kCircArc3d);
}

ZoGeCircArc3d& ZoGeCircArc3d::operator=(const ZoGeCircArc3d& other)
{
    ZoGeCurve3d::operator=(other);
    return *this;
}

ZoGeCircArc3d& ZoGeCircArc3d::set(const ZoGePoint3d& center, const ZoGeVector3d& normal,
                                  double radius)
{
    imp(*this).set(center, normal, radius);
    return *this;
}

ZoGeCircArc3d& ZoGeCircArc3d::set(const ZoGePoint3d& center, const ZoGeVector3d& normal,
                                  const ZoGeVector3d& refVec, double radius, double startAngle,
                                  double endAngle)
{
    imp(*this).set(center, refVec, normal.crossProduct(refVec), radius, radius, startAngle,
                   endAngle);
    return *this;
}

ZoGeCircArc3d& ZoGeCircArc3d::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                                  const ZoGePoint3d& p3)
{
    imp(*this).set(p1, p2, p3);
    return *this;
}

ZoGeCircArc3d& ZoGeCircArc3d::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                                  const ZoGePoint3d& p3, ZoGe::ErrorCondition& err)
{
    setArcThroughPoints(imp(*this), p1, p2, p3, err);
    return *this;
}

ZoGeCircArc3d& ZoGeCircArc3d::setCenter(const ZoGePoint3d& center)
{
    imp(*this).setCenter(center);
    return *this;
}

ZoGeCircArc3d& ZoGeCircArc3d::setRadius(double radius)
{
    imp(*this).setRadii(radius, radius);
    return *this;
}

ZoGeCircArc3d& ZoGeCircArc3d::setAngles(double startAngle, double endAngle)
{
    imp(*this).setAngles(startAngle, endAngle, 1);
    return *this;
}

ZoGeCircArc3d& ZoGeCircArc3d::setAxes(const ZoGeVector3d& normal, const ZoGeVector3d& refVec)
{
    // The order changes here: the caller names the normal first, the implementation wants the
    // reference axis first. As the normal is given anew, this can also reverse the sense of
    // rotation.
    imp(*this).setAxes(refVec, normal.crossProduct(refVec));
    return *this;
}

ZoGePoint3d ZoGeCircArc3d::center() const
{
    return imp(*this).center();
}

double ZoGeCircArc3d::radius() const
{
    return imp(*this).majorRadius();
}

ZoGeVector3d ZoGeCircArc3d::refVec() const
{
    return imp(*this).majorAxis();
}

ZoGeVector3d ZoGeCircArc3d::normal() const
{
    return imp(*this).normal();
}

double ZoGeCircArc3d::startAng() const
{
    return imp(*this).startAngle();
}

double ZoGeCircArc3d::endAng() const
{
    return imp(*this).endAngle();
}

ZoGePoint3d ZoGeCircArc3d::startPoint() const
{
    return imp(*this).startPoint();
}

ZoGePoint3d ZoGeCircArc3d::endPoint() const
{
    return imp(*this).endPoint();
}

void ZoGeCircArc3d::getPlane(ZoGePlane& plane) const
{
    // Fills the implementation object that the caller's plane already holds.
    imp(*this).getPlane(impOf<ZoGeImpPlanarEnt>(plane));
}

ZoGePoint3d ZoGeCircArc3d::closestPointToPlane(const ZoGePlanarEnt& plane, ZoGePoint3d& pointOnPlane,
                                   const ZoGeTol& tol) const
{
    // Gives the returned point a defined value before the call.
    ZoGePoint3d onArc = ZoGePoint3d::kOrigin;
    // The search is run from the plane's side, so its result is the point on the plane and its
    // output the point on the arc; this method hands them back the other way round. The cast
    // presents the arc as a general curve when the overload is chosen.
    pointOnPlane = impOf<ZoGeImpPlanarEnt>(plane).closestPointTo(
        static_cast<const ZoGeImpCurve3d&>(imp(*this)), onArc, tol);
    return onArc;
}

int ZoGeCircArc3d::isInside(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    return imp(*this).isInside(p, tol);
}
