// The public circle forms tangent to curves: both dimensions forward to the one
// implementation on the wrapped objects.
#include "zoge/analytic/circ_arc2d.h"
#include "zoge/analytic/circ_arc3d.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/curves/curve2d.h"
#include "zoge/curves/curve3d.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

// Serves 2D and 3D curves alike, because both kinds of wrapper hold a ZoGeImpCurve3d; the caller
// keeps the curve alive while the reference is in use.
template <class Curve>
const ZoGeImpCurve3d& curveImp(const Curve& c)
{
    return impOf<ZoGeImpCurve3d>(c);
}

} // namespace

// The touch parameters go through by reference, so the caller's guesses are overwritten in place.
// The arc is returned whatever the outcome, so success has to be read before the circle is used.
ZoGeCircArc2d& ZoGeCircArc2d::set(const ZoGeCurve2d& curve1, const ZoGeCurve2d& curve2,
                                  double radius, double& param1, double& param2, int& success)
{
    impOf<ZoGeImpEllipArc3d>(*this).set(curveImp(curve1), curveImp(curve2), radius, param1,
                                        param2, success);
    return *this;
}

// No radius goes in here: three tangencies determine the circle, where the two-curve form needs
// the radius as its third condition.
ZoGeCircArc2d& ZoGeCircArc2d::set(const ZoGeCurve2d& curve1, const ZoGeCurve2d& curve2,
                                  const ZoGeCurve2d& curve3, double& param1, double& param2,
                                  double& param3, int& success)
{
    impOf<ZoGeImpEllipArc3d>(*this).set(curveImp(curve1), curveImp(curve2), curveImp(curve3),
                                        param1, param2, param3, success);
    return *this;
}

// Runs the same implementation overload as the planar form; only the wrapper types differ.
ZoGeCircArc3d& ZoGeCircArc3d::set(const ZoGeCurve3d& curve1, const ZoGeCurve3d& curve2,
                                  double radius, double& param1, double& param2, int& success)
{
    impOf<ZoGeImpEllipArc3d>(*this).set(curveImp(curve1), curveImp(curve2), radius, param1,
                                        param2, success);
    return *this;
}

ZoGeCircArc3d& ZoGeCircArc3d::set(const ZoGeCurve3d& curve1, const ZoGeCurve3d& curve2,
                                  const ZoGeCurve3d& curve3, double& param1, double& param2,
                                  double& param3, int& success)
{
    // The implementation rejects curves that do not serve 2D wrappers.
    impOf<ZoGeImpEllipArc3d>(*this).set(curveImp(curve1), curveImp(curve2), curveImp(curve3),
                                        param1, param2, param3, success);
    // Returning the arc allows chaining but says nothing about success.
    return *this;
}
