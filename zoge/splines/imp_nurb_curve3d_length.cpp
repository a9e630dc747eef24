// Arc length of NURBS curves span by span, with the adaptive rule at rational ends whose
// weights fall steeply, and the parameter at a given length.
#include <cmath>
#include <limits>

#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/curve_integrands.h"
#include "zoge/curves/internal/length_window.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/numerics/nm_func.h"
#include "zoge/planar/zoge_util.h"
#include "zoge/splines/imp_nurb_curve3d.h"

namespace {

// An end weight below this fraction of its neighbour's makes its span steep.
const double kSteepEndRatio = 0.1;
// A steep end span is integrated adaptively only while the range reaches within this many
// end ratios of the end knot.
const double kSteepEndReach = 21.0;
// Levels of the adaptive Simpson rule on a steep end span.
const int kSteepEndLevels = 12;

double simpsonFrom(const NmFunc& speed, double a, double b, double h, int backward, double tol)
{
    double v = 0.0;
    speed.simpsonAdapt(a, b, h, backward, v, kSteepEndLevels, tol);
    return v;
}

double rombergOf(const NmFunc& speed, double a, double b, double tol)
{
    double v = 0.0;
    speed.romberg(a, b, tol, v);
    return v;
}

} // namespace

double ZoGeImpNurbCurve3d::length(double from, double to, double tol) const
{
    if (!std::isfinite(from) || !std::isfinite(to))
        return std::numeric_limits<double>::quiet_NaN();
    double lo = from < to ? from : to;
    double hi = from < to ? to : from;
    ZoGeImpPointOnCurve3d poc(*this);
    if (poc.curve() != this || numKnots() < 2)
        return poc.curve() != this ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    const NmFunc speed(&poc, curveSpeed, lo, hi);

    double r0 = 1.0;
    double r1 = 1.0;
    const int n = numWeights();
    if (n > 2) {
        r0 = weightAt(0) / weightAt(1);
        r1 = weightAt(n - 1) / weightAt(n - 2);
    }
    const int nk = numKnots();
    const double kt = mKnots.tolerance();
    if (r0 > kSteepEndRatio || knotAt(0) + kSteepEndReach * r0 < from)
        r0 = 1.0;
    if (r1 > kSteepEndRatio || knotAt(nk - 1) - kSteepEndReach * r1 > to)
        r1 = 1.0;
    // A zero end weight is no steep end: the adaptive rule cannot start with a zero step.
    const int s0 = r0 > 0.0 && r0 < kSteepEndRatio ? mKnots.multiplicityAt(0) - 1 : -1;
    const int s1 = r1 > 0.0 && r1 < kSteepEndRatio ? nk - mKnots.multiplicityAt(nk - 1) - 1 : -1;

    // A periodic curve's range may run past the seam: each lap's part is measured inside
    // the domain.
    double period = 0.0;
    const double d0 = startDomain();
    const int periodic = isPeriodic(period, 0) && period > 0.0;
    double total = 0.0;
    while (lo < hi) {
        double a0 = lo;
        double b0 = hi;
        double shift = 0.0;
        if (periodic) {
            shift = std::floor((lo - d0) / period) * period;
            a0 = lo - shift;
            b0 = std::fmin(hi - shift, d0 + period);
            // Rounding can leave a start on the seam: the lap begins at the domain start.
            if (!(b0 > a0)) {
                lo = d0 + period + shift;
                continue;
            }
        }
        for (int i = 0; i + 1 < nk; ++i) {
            const double ki = knotAt(i);
            const double kj = knotAt(i + 1);
            if (kj - ki < kt || kj < a0)
                continue;
            if (ki > b0)
                break;
            const double a = std::fmax(ki, a0);
            const double b = std::fmin(kj, b0);
            double piece = 0.0;
            if (i == s0 && i == s1) {
                const double m = 0.5 * (a0 + b0);
                piece = std::fabs(simpsonFrom(speed, a0, m, r0, 0, tol)) +
                        std::fabs(simpsonFrom(speed, m, b0, r1, 1, tol));
            } else if (i == s0) {
                piece = simpsonFrom(speed, a, b, r0, 0, tol);
            } else if (i == s1) {
                piece = simpsonFrom(speed, a, b, r1, 1, tol);
            } else if (b == kj && b - kt > a) {
                // The speed may jump at the knot: the last knot tolerance by its left value.
                piece = rombergOf(speed, a, b - kt, tol) + speed(b - kt) * kt;
            } else {
                piece = rombergOf(speed, a, b, tol);
            }
            total += std::fabs(piece);
        }
        if (!periodic)
            break;
        lo = b0 + shift;
    }
    return from > to ? -total : total;
}

double ZoGeImpNurbCurve3d::paramAtLength(double datum, double len, int forward, double tol) const
{
    const int kMaxSteps = 24;
    const int kMaxClamps = 2;
    // A search that halves its bracket this often has no better answer to find.
    const int kMaxBisections = 100;

    if (!std::isfinite(datum) || !std::isfinite(len))
        return datum;
    double lo = 0.0;
    double hi = 0.0;
    zoLengthSearchWindow(*this, datum, forward, lo, hi);
    const double available = forward ? length(datum, hi, tol) : length(lo, datum, tol);
    if (!(available - len >= tol)) {
        if (std::fabs(available - len) < tol)
            return forward ? hi : lo;
        return 0.0;
    }

    ZoGeImpPointOnCurve3d poc(*this);
    if (poc.curve() != this)
        return 0.0;
    // r: the signed length walked from the datum to t, minus the signed target.
    double r = forward ? -len : len;
    double t = datum;
    double bestT = t;
    double bestR = std::fabs(r);
    int clamps = 0;
    int steps = 0;
    int bisections = 0;
    for (;;) {
        if (std::fabs(r) < bestR) {
            bestR = std::fabs(r);
            bestT = t;
        }
        if (std::fabs(r) < tol)
            return t;
        if (ZoGeUtil::gBreakFunc != nullptr && ZoGeUtil::gBreakFunc() != 0)
            return 0.0;
        const double s = poc.deriv(1, t).length();
        bool bisect = (hi - lo) * s < tol;
        if (!bisect) {
            const double prev = t;
            t -= r / s;
            if (t < lo) {
                t = lo;
                ++clamps;
            }
            if (t > hi) {
                t = hi;
                ++clamps;
            }
            if (clamps > kMaxClamps) {
                t = prev;
                bisect = true;
            } else if (t == prev) {
                // Newton has converged as far as doubles go.
                return bestR <= std::fabs(r) ? bestT : t;
            } else {
                r += length(prev, t, tol);
                bisect = ++steps > kMaxSteps;
            }
        }
        if (!bisect)
            continue;
        if (++bisections > kMaxBisections)
            return bestT;
        const double m = 0.5 * (lo + hi);
        r += length(t, m, tol);
        t = m;
        if (r < 0.0)
            lo = m;
        else
            hi = m;
        clamps = 0;
        steps = 0;
    }
}
