/*
 * Implements the bounded 2D segment as a thin layer over the 3D linear implementation. Points and
 * vectors are lifted on the way in, and results are dropped back to the plane on the way out.
 * Construction tags the new object as a 2D segment, while the set methods rework that same object
 * in place.
 */
#include "zoge/analytic/line_seg2d.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/line2d.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

const ZoGeImpLinearEnt3d& imp(const ZoGeLineSeg2d& w)
{
    return impOf<ZoGeImpLinearEnt3d>(w);
}

// Every constructor except the copy goes through this, so that the 3D object carries the 2D
// segment type.
ZoGeImpLinearEnt3d* make2d(ZoGeImpLinearEnt3d* imp)
{
    return as2d(imp, ZoGe::kLineSeg2d);
}

} // namespace

ZoGeLineSeg2d::ZoGeLineSeg2d() : ZoGeLinearEnt2d(make2d(ZOGE_NEW(ZoGeImpLinearEnt3d)(1, 1))) {}

ZoGeLineSeg2d::ZoGeLineSeg2d(const ZoGeLineSeg2d& other) : ZoGeLinearEnt2d(other) {}

// The flags 1, 1 bound the segment at both ends; 0, 0 would make an unbounded line.
ZoGeLineSeg2d::ZoGeLineSeg2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2)
    : ZoGeLinearEnt2d(make2d(ZOGE_NEW(ZoGeImpLinearEnt3d)(lift(p1), lift(p2), 1, 1)))
{
}

ZoGeLineSeg2d::ZoGeLineSeg2d(const ZoGePoint2d& point, const ZoGeVector2d& vector)
    : ZoGeLinearEnt2d(make2d(ZOGE_NEW(ZoGeImpLinearEnt3d)(lift(point), lift(vector), 1, 1)))
{
}

ZoGeLineSeg2d& ZoGeLineSeg2d::operator=(const ZoGeLineSeg2d& other)
{
    ZoGeLinearEnt2d::operator=(other);
    return *this;
}

ZoGeLineSeg2d& ZoGeLineSeg2d::set(const ZoGePoint2d& p1, const ZoGePoint2d& p2)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(lift(p1), lift(p2), 1, 1);
    return *this;
}

ZoGeLineSeg2d& ZoGeLineSeg2d::set(const ZoGePoint2d& point, const ZoGeVector2d& vector)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(lift(point), lift(vector), 1, 1);
    return *this;
}

// Turns the direction a quarter turn counterclockwise and runs the line through the midpoint. A
// direction (3, 4) gives (-4, 3), whose dot product with it is -12 + 12 = 0.
void ZoGeLineSeg2d::getBisector(ZoGeLine2d& line) const
{
    const ZoGeVector2d u = direction();
    line.set(drop(imp(*this).midPoint()), ZoGeVector2d(-u.y, u.x));
}

ZoGePoint2d ZoGeLineSeg2d::baryComb(double t) const
{
    return drop(imp(*this).baryComb(t));
}

ZoGePoint2d ZoGeLineSeg2d::startPoint() const
{
    return drop(imp(*this).startPoint());
}

ZoGePoint2d ZoGeLineSeg2d::midPoint() const
{
    return drop(imp(*this).midPoint());
}

ZoGePoint2d ZoGeLineSeg2d::endPoint() const
{
    return drop(imp(*this).endPoint());
}

// Measures between the bounds the implementation reports, using the global point tolerance in
// force at the time of the call.
double ZoGeLineSeg2d::length() const
{
    ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
    imp(*this).getInterval(iv, 0, 0);
    return imp(*this).length(iv.lowerBound(), iv.upperBound(),
                             ZoGeContext::gTol.equalPoint());
}

// Returns this segment whatever the outcome, so test success before using the segment, t1 or t2.
ZoGeLineSeg2d& ZoGeLineSeg2d::set(const ZoGeCurve2d& c1, const ZoGeCurve2d& c2, double& t1,
                                  double& t2, int& success)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(impOf<ZoGeImpCurve3d>(c1), impOf<ZoGeImpCurve3d>(c2), t1,
                                         t2, success);
    return *this;
}

ZoGeLineSeg2d& ZoGeLineSeg2d::set(const ZoGeCurve2d& c, const ZoGePoint2d& point, double& t,
                                  int& success)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(impOf<ZoGeImpCurve3d>(c), lift(point), t, success);
    return *this;
}
