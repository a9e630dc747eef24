// Length, parameter at length and area of the generic curve, by quadrature of its speed and
// of its area integrand, and its shape predicates.
#include <cmath>
#include <limits>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/line3d.h"
#include "zoge/analytic/plane.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/curve_integrands.h"
#include "zoge/curves/internal/length_window.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/numerics/nm_func.h"
#include "zoge/offsets/curve_area_piece.h"
#include "zoge/planar/zoge_util.h"

double curveSpeed(void* handle, double t)
{
    const ZoGeVector3d d1 = static_cast<ZoGeImpPointOnCurve3d*>(handle)->deriv(1, t);
    return std::sqrt(d1.lengthSqrd());
}

double areaIntegrand(void* handle, double t)
{
    ZoGeCurveAreaPiece& piece = *static_cast<ZoGeCurveAreaPiece*>(handle);
    // The derivative first: its evaluation brings the point along.
    const ZoGeVector3d d1 = piece.poc.deriv(1, t);
    return (piece.poc.point() - piece.P0).crossProduct(d1).dotProduct(piece.n);
}

namespace {

// 1 when the quadrature converged; value holds what it produced either way.
int integrate(const NmFunc& f, double a, double b, double tol, double& value)
{
    double err = 0.0;
    double failAt = 0.0;
    return f.quadra(a, b, value, tol, err, failAt);
}

// Brings a length of more than one period's length Lp > 0 into (0, Lp], one of less than -Lp
// into [-Lp, 0), as repeated subtraction would, but in one step whatever the quotient.
double reduceToPeriod(double length, double lp)
{
    if (length > lp) {
        const double r = std::fmod(length, lp);
        return r > 0.0 ? r : lp;
    }
    if (length < -lp) {
        const double r = std::fmod(length, lp);
        return r < 0.0 ? r : -lp;
    }
    return length;
}

} // namespace

double ZoGeImpCurve3d::length(double from, double to, double tol) const
{
    ZoGeImpPointOnCurve3d poc(*this);
    // Without a point on this curve there is nothing to integrate.
    if (poc.curve() != this)
        return std::numeric_limits<double>::quiet_NaN();
    const NmFunc speed(&poc, curveSpeed, from, to);
    double result = 0.0;
    integrate(speed, from, to, tol, result);
    return result;
}

double ZoGeImpCurve3d::paramAtLength(double datum, double length, int forward, double tol) const
{
    // Finite stand-ins for open ends of the bracket.
    // Newton steps of one pass, and the clamps at the bracket that send a pass to bisection.
    const int kMaxSteps = 24;
    const int kMaxClamps = 2;

    // No parameter lies at an infinite or undefined length.
    if (!std::isfinite(length))
        return datum;
    // What the first step of the search would answer, whatever a period reduction did
    // (it only shortens a length); known without evaluating.
    if (std::fabs(length) < tol)
        return datum;

    double lo = 0.0;
    double hi = 0.0;
    const int periodic = zoLengthSearchWindow(*this, datum, forward, lo, hi);

    double x = datum;
    ZoGeImpPointOnCurve3d poc(*this);
    if (poc.curve() != this)
        return datum;
    const NmFunc speed(&poc, curveSpeed, lo, hi);

    if (periodic) {
        double lp = 0.0;
        // A period without length (a curve at rest) cannot shorten the walk.
        if (integrate(speed, lo, hi, tol, lp) && lp > 0.0)
            length = reduceToPeriod(length, lp);
    }

    // r is the arc length walked from the datum to x, signed by the parameter direction,
    // minus the signed target; it grows with x.
    double r = forward ? -length : length;
    for (;;) {
        int clamps = 0;
        int steps = 0;
        for (;;) {
            if (std::fabs(r) < tol)
                return x;
            const double xprev = x;
            const double s = poc.deriv(1, x).length();
            if ((hi - lo) * s < tol)
                return datum;
            x -= r / s;
            if (x < lo) {
                x = lo;
                ++clamps;
            }
            if (x > hi) {
                x = hi;
                ++clamps;
            }
            if (clamps > kMaxClamps) {
                x = xprev;
                break;
            }
            double seg = 0.0;
            if (!integrate(speed, xprev, x, tol, seg))
                return datum;
            r += seg;
            if (++steps == kMaxSteps)
                return datum;
        }
        const double mid = 0.5 * (hi + lo);
        // A bracket that no longer halves brings r no nearer (a tolerance of 0 gets here).
        if (!(mid > lo && mid < hi))
            return datum;
        double seg = 0.0;
        if (!integrate(speed, x, mid, tol, seg))
            return datum;
        r += seg;
        x = mid;
        if (r < 0.0)
            lo = mid;
        else
            hi = mid;
    }
}

int ZoGeImpCurve3d::area(double from, double to, double& value, const ZoGeTol& tol) const
{
    ZoGeImpPlanarEnt plane;
    if (!isPlanar(plane, tol))
        return 0;
    const ZoGeVector3d n = plane.normal();

    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    const double lower = range.lowerBound();
    const double upper = range.upperBound();
    // Written to fail for NaN ends too.
    if (!(from >= lower && from <= upper && to >= lower && to <= upper))
        return 0;

    ZoGeImpPointOnCurve3d poc(*this);
    if (poc.curve() != this)
        return 0;
    const ZoGePoint3d cFrom = poc.point(from);
    const ZoGePoint3d cTo = poc.point(to);
    const ZoGePoint3d p0 = cFrom + (cTo - cFrom) * 0.5;

    ZoGeCurveAreaPiece piece(p0, poc, n);
    if (piece.poc.curve() != this)
        return 0;
    const NmFunc integrand(&piece, areaIntegrand, from, to);
    // A curve that could not be evaluated leaves no number, whatever the quadrature says.
    if (!integrate(integrand, from, to, tol.equalPoint(), value) || !std::isfinite(value))
        return 0;
    value *= 0.5;
    if (from > to)
        value = -value;
    // The triangle of P0 with the chord: zero but for rounding, P0 being on the chord.
    value -= 0.5 * (cFrom - p0).crossProduct(cTo - p0).dotProduct(n);
    return 1;
}

int ZoGeImpCurve3d::isPlanar(ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const
{
    const int kPlanarSamples = 17;
    ZoArray<ZoGePoint3d> points;
    getSamplePoints(kPlanarSamples, points);
    // The fit writes through the plane's wrapper, so the result lands in the caller's object.
    ZoGePlane* wrapper = static_cast<ZoGePlane*>(plane.entity3d(1));
    if (wrapper == nullptr)
        return 0;
    return ZoGeUtil::getPlaneDefinedBy(points, *wrapper, tol.equalPoint());
}

int ZoGeImpCurve3d::isLinear(ZoGeImpLinearEnt3d& line, const ZoGeTol& tol) const
{
    const int kLinearSamples = 11;
    ZoArray<ZoGePoint3d> points;
    getSamplePoints(kLinearSamples, points);
    ZoGeLine3d* wrapper = static_cast<ZoGeLine3d*>(line.entity3d(1));
    if (wrapper == nullptr)
        return 0;
    return ZoGeUtil::getLineDefinedBy(points, *wrapper, tol.equalPoint());
}
