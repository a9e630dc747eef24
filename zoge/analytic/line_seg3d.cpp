/*
 * Implements the bounded 3D segment by forwarding to the linear implementation, with no conversion
 * of coordinates. Constructors allocate an object bounded at both ends, and the set methods
 * redefine the held object with the same bounds. Queries read through a const view of it, so they
 * cannot alter the segment.
 */
#include "zoge/analytic/line_seg3d.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

const ZoGeImpLinearEnt3d& imp(const ZoGeLineSeg3d& w)
{
    return impOf<ZoGeImpLinearEnt3d>(w);
}

} // namespace

ZoGeLineSeg3d::ZoGeLineSeg3d() : ZoGeLinearEnt3d(ZOGE_NEW(ZoGeImpLinearEnt3d)(1, 1)) {}

ZoGeLineSeg3d::ZoGeLineSeg3d(const ZoGeLineSeg3d& other) : ZoGeLinearEnt3d(other) {}

ZoGeLineSeg3d::ZoGeLineSeg3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2)
    : ZoGeLinearEnt3d(ZOGE_NEW(ZoGeImpLinearEnt3d)(p1, p2, 1, 1))
{
}

ZoGeLineSeg3d::ZoGeLineSeg3d(const ZoGePoint3d& point, const ZoGeVector3d& vector)
    : ZoGeLinearEnt3d(ZOGE_NEW(ZoGeImpLinearEnt3d)(point, vector, 1, 1))
{
}

ZoGeLineSeg3d& ZoGeLineSeg3d::operator=(const ZoGeLineSeg3d& other)
{
    ZoGeLinearEnt3d::operator=(other);
    return *this;
}

// The flags 1, 1 must stay in step with the constructors, or a reset segment would lose its
// bounds.
ZoGeLineSeg3d& ZoGeLineSeg3d::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(p1, p2, 1, 1);
    return *this;
}

ZoGeLineSeg3d& ZoGeLineSeg3d::set(const ZoGePoint3d& point, const ZoGeVector3d& vector)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(point, vector, 1, 1);
    return *this;
}

// In space the perpendiculars at the midpoint fill a plane, so the result is a plane where the 2D
// segment yields a line. The implementation writes directly into the object held by the caller's
// plane.
void ZoGeLineSeg3d::getBisector(ZoGePlane& plane) const
{
    imp(*this).getBisector(impOf<ZoGeImpPlanarEnt>(plane));
}

ZoGePoint3d ZoGeLineSeg3d::baryComb(double t) const
{
    return imp(*this).baryComb(t);
}

ZoGePoint3d ZoGeLineSeg3d::startPoint() const
{
    return imp(*this).startPoint();
}

ZoGePoint3d ZoGeLineSeg3d::midPoint() const
{
    return imp(*this).midPoint();
}

ZoGePoint3d ZoGeLineSeg3d::endPoint() const
{
    return imp(*this).endPoint();
}

// Asks for the parameter interval first, since the implementation measures between two explicit
// bounds. The global point tolerance applies.
double ZoGeLineSeg3d::length() const
{
    ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
    imp(*this).getInterval(iv, 0, 0);
    return imp(*this).length(iv.lowerBound(), iv.upperBound(),
                             ZoGeContext::gTol.equalPoint());
}

// A chained call cannot reveal failure, because the segment itself is returned; success is the
// only signal.
ZoGeLineSeg3d& ZoGeLineSeg3d::set(const ZoGeCurve3d& c1, const ZoGeCurve3d& c2, double& t1,
                                  double& t2, int& success)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(impOf<ZoGeImpCurve3d>(c1), impOf<ZoGeImpCurve3d>(c2), t1,
                                         t2, success);
    return *this;
}

ZoGeLineSeg3d& ZoGeLineSeg3d::set(const ZoGeCurve3d& c, const ZoGePoint3d& point, double& t,
                                  int& success)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(impOf<ZoGeImpCurve3d>(c), point, t, success);
    return *this;
}
