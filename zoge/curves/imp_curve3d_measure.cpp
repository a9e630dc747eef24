// Length, parameter at length and area of the generic curve, and its shape predicates.
// Until the quadrature-based bodies are in, each answers its failure value: the datum for
// paramAtLength, 0 for area and the predicates, NaN for length (which has none).
#include <limits>

#include "zoge/curves/imp_curve3d.h"

double ZoGeImpCurve3d::length(double, double, double) const
{
    return std::numeric_limits<double>::quiet_NaN();
}

double ZoGeImpCurve3d::paramAtLength(double datum, double, int, double) const
{
    return datum;
}

int ZoGeImpCurve3d::area(double, double, double&, const ZoGeTol&) const
{
    return 0;
}

ZoGe::PointContainment ZoGeImpCurve3d::contains(const ZoGePoint3d&, int&, const ZoGeTol&) const
{
    return ZoGe::kOutside;
}

int ZoGeImpCurve3d::isCounterClock() const
{
    return 0;
}

int ZoGeImpCurve3d::isPlanar(ZoGeImpPlanarEnt&, const ZoGeTol&) const
{
    return 0;
}

int ZoGeImpCurve3d::isLinear(ZoGeImpLinearEnt3d&, const ZoGeTol&) const
{
    return 0;
}
