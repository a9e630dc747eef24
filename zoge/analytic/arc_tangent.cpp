// The tangent lines of the public circular arcs: 2D forwards to the 3D body with z = 0.
#include <cmath>

#include "zoge/analytic/circ_arc2d.h"
#include "zoge/analytic/circ_arc3d.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/line2d.h"
#include "zoge/analytic/line3d.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

typedef ZoGeImpEllipArc3d Arc;

// Coordinates beyond this are refused before any arithmetic on them.
const double kTooFar = 1e66;

// A 3D point enters as it is.
ZoGePoint3d lift(const ZoGePoint3d& p)
{
    return p;
}

// The checks of the error forms after the size test, then the line.
template <class Wrapper, class Point>
int checkedTangent(const Wrapper& arc, const Point& p, ZoGeImpLinearEnt3d& line,
                   const ZoGeTol& tol, ZoGe::ErrorCondition& err)
{
    const Arc& imp = impOf<Arc>(arc);
    const ZoGePoint3d q = lift(p);
    if ((imp.center() - q).length() + tol.equalPoint() < imp.majorRadius()) {
        err = ZoGe::kErrPointInside;
        return 0;
    }
    if (arc.isOn(p, ZoGeContext::gTol)) {
        err = ZoGe::kErrPointOnArc;
        return 0;
    }
    return imp.tangent(q, line, tol);
}

} // namespace

int ZoGeCircArc3d::tangent(const ZoGePoint3d& p, ZoGeLine3d& line, const ZoGeTol& tol) const
{
    return impOf<Arc>(*this).tangent(p, impOf<ZoGeImpLinearEnt3d>(line), tol);
}

int ZoGeCircArc3d::tangent(const ZoGePoint3d& p, ZoGeLine3d& line, const ZoGeTol& tol,
                           ZoGe::ErrorCondition& err) const
{
    err = ZoGe::kErrNone;
    const ZoGeVector3d v = p.asVector();
    if (std::fabs(v[v.largestElement()]) > kTooFar) {
        err = ZoGe::kErrPointTooFar;
        return 0;
    }
    return checkedTangent(*this, p, impOf<ZoGeImpLinearEnt3d>(line), tol, err);
}

int ZoGeCircArc2d::tangent(const ZoGePoint2d& p, ZoGeLine2d& line, const ZoGeTol& tol) const
{
    return impOf<Arc>(*this).tangent(lift(p), impOf<ZoGeImpLinearEnt3d>(line), tol);
}

int ZoGeCircArc2d::tangent(const ZoGePoint2d& p, ZoGeLine2d& line, const ZoGeTol& tol,
                           ZoGe::ErrorCondition& err) const
{
    err = ZoGe::kErrNone;
    if (std::fabs(p.x) > kTooFar || std::fabs(p.y) > kTooFar) {
        err = ZoGe::kErrPointTooFar;
        return 0;
    }
    return checkedTangent(*this, p, impOf<ZoGeImpLinearEnt3d>(line), tol, err);
}
