// Closest points, distances, parameters of points and projected closest points of the
// generic curve. The searches between curves, to surfaces and along a direction are not in
// yet: until they are, such a search leaves its answer as NaN (or the failure value of its
// kind), so no caller mistakes it for a result.
#include <limits>

#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/point_curve_dist.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/numerics/nm_func_deriv.h"
#include "zoge/numerics/nm_vector.h"

namespace {

const double kNoAnswer = std::numeric_limits<double>::quiet_NaN();

ZoGePoint3d noPoint()
{
    return ZoGePoint3d(kNoAnswer, kNoAnswer, kNoAnswer);
}

} // namespace

// Point queries.

double ZoGeImpCurve3d::distanceTo(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    return p.distanceTo(closestPointTo(p, tol));
}

ZoGePoint3d ZoGeImpCurve3d::closestPointTo(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d poc(*this);
    getClosestPointTo(p, poc, tol);
    return poc.point();
}

double ZoGeImpCurve3d::paramOf(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d poc;
    getClosestPointTo(p, poc, tol);
    return poc.parameter();
}

int ZoGeImpCurve3d::isOn(const ZoGePoint3d& p, double& param, const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d poc(*this);
    getClosestPointTo(p, poc, tol);
    param = poc.parameter();
    return poc.point().isEqualTo(p, tol) ? 1 : 0;
}

void ZoGeImpCurve3d::getClosestPointTo(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                                       const ZoGeTol& tol) const
{
    // The zeros of the distance's slope are searched on this many equal pieces.
    const int kRootPieces = 18;

    onThis.setCurve(*this);
    if (onThis.curve() != this)
        return;
    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    const double lo = range.lowerBound();
    const double hi = range.upperBound();

    PointCurveDist dist(p, onThis);
    if (dist.poc.curve() != this) {
        onThis.setParameter(kNoAnswer);
        return;
    }
    const NmFuncDeriv slope(&dist, distSqToPointDeriv, distSqToPointDeriv2, lo, hi);
    NmVector roots;
    slope.roots(kRootPieces, roots, tol.equalPoint());

    // The roots in the order found, then the ends; a later candidate wins only when strictly
    // nearer, so of equal distances the first stays.
    double best = lo;
    double bestDist = 0.0;
    bool any = false;
    const auto consider = [&](double t) {
        const double d = distSqToPoint(&dist, t);
        if (!any || d < bestDist) {
            best = t;
            bestDist = d;
            any = true;
        }
    };
    for (int i = 0; i < roots.dim(); ++i)
        consider(roots[i]);
    consider(lo);
    consider(hi);
    onThis.setParameter(best);
}

void ZoGeImpCurve3d::getLocalClosestPoints(const ZoGePoint3d& p, ZoGeImpPointOnCurve3d& onThis,
                                           const ZoGeImpInterval* range, const ZoGeTol& tol) const
{
    // Squared distances below this are not resolved further.
    const double kMinPrecision = 1e-16;

    PointCurveDist dist(p, onThis);
    double x = onThis.parameter();
    ZoGeImpInterval own;
    if (range == nullptr) {
        getInterval(own, 0, 0);
        range = &own;
    }
    double precision = tol.equalPoint() * tol.equalPoint();
    if (precision < kMinPrecision)
        precision = kMinPrecision;
    const NmFuncDeriv distance(&dist, distSqToPoint, distSqToPointDeriv, range->lowerBound(),
                               range->upperBound());
    double fx = 0.0;
    distance.minimum(x, fx, precision);
    onThis.setParameter(x);
}

// Curve-curve queries.

double ZoGeImpCurve3d::distanceTo(const ZoGeImpCurve3d& curve, const ZoGeTol& tol) const
{
    ZoGePoint3d onOther;
    const ZoGePoint3d onThis = closestPointTo(curve, onOther, tol);
    return onThis.distanceTo(onOther);
}

ZoGePoint3d ZoGeImpCurve3d::closestPointTo(const ZoGeImpCurve3d& curve, ZoGePoint3d& onOther,
                                           const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d a(*this);
    ZoGeImpPointOnCurve3d b(curve);
    getClosestPointTo(curve, a, b, tol);
    onOther = b.point();
    return a.point();
}

void ZoGeImpCurve3d::getClosestPointTo(const ZoGeImpCurve3d& curve, ZoGeImpPointOnCurve3d& onThis,
                                       ZoGeImpPointOnCurve3d& onOther, const ZoGeTol&) const
{
    onThis.setCurve(*this);
    onThis.setParameter(kNoAnswer);
    onOther.setCurve(curve);
    onOther.setParameter(kNoAnswer);
}

void ZoGeImpCurve3d::getLocalClosestPoints(const ZoGeImpCurve3d&, ZoGeImpPointOnCurve3d&,
                                           ZoGeImpPointOnCurve3d&, const ZoGeImpInterval*,
                                           const ZoGeImpInterval*, const ZoGeTol&) const
{
}

// Curve-surface queries: answered by the surface.

double ZoGeImpCurve3d::distanceTo(const ZoGeImpSurface&, const ZoGeTol&) const
{
    return kNoAnswer;
}

ZoGePoint3d ZoGeImpCurve3d::closestPointTo(const ZoGeImpSurface&, ZoGePoint3d& onSurface,
                                           const ZoGeTol&) const
{
    onSurface = noPoint();
    return noPoint();
}

void ZoGeImpCurve3d::getClosestPointTo(const ZoGeImpSurface&, ZoGeImpPointOnCurve3d& onThis,
                                       ZoGeImpPointOnSurface&, const ZoGeTol&) const
{
    onThis.setCurve(*this);
    onThis.setParameter(kNoAnswer);
}

// Projected closest points.

ZoGePoint3d ZoGeImpCurve3d::projClosestPointTo(const ZoGeImpCurve3d& curve, const ZoGeVector3d& dir,
                                               ZoGePoint3d& onOther, const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d a;
    ZoGeImpPointOnCurve3d b;
    getProjClosestPointTo(curve, dir, a, b, tol);
    onOther = b.point();
    return a.point();
}

ZoGePoint3d ZoGeImpCurve3d::projClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                                               const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d poc;
    getProjClosestPointTo(p, dir, poc, tol);
    return poc.point();
}

void ZoGeImpCurve3d::getProjClosestPointTo(const ZoGeImpCurve3d& curve, const ZoGeVector3d&,
                                           ZoGeImpPointOnCurve3d& onThis,
                                           ZoGeImpPointOnCurve3d& onOther, const ZoGeTol&) const
{
    onThis.setCurve(*this);
    onThis.setParameter(kNoAnswer);
    onOther.setCurve(curve);
    onOther.setParameter(kNoAnswer);
}

void ZoGeImpCurve3d::getProjClosestPointTo(const ZoGePoint3d&, const ZoGeVector3d&,
                                           ZoGeImpPointOnCurve3d& onThis, const ZoGeTol&) const
{
    onThis.setCurve(*this);
    onThis.setParameter(kNoAnswer);
}

void ZoGeImpCurve3d::reverseProject(const ZoGeImpPointOnCurve3d&, const ZoGeImpPlanarEnt&,
                                    const ZoGeVector3d&, ZoGeImpPointOnCurve3d& onThis,
                                    const ZoGeTol&) const
{
    // What a projection that finds no intersection answers: the interval's element.
    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    onThis.setCurve(*this);
    onThis.setParameter(range.element());
}
