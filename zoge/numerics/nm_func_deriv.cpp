#include "zoge/numerics/nm_func_deriv.h"

#include <cmath>
#include <limits>

#include "zoge/numerics/internal/bracket_search.h"
#include "zoge/numerics/nm.h"

using namespace zoge_detail;

namespace {

// roots works to the caller's tolerance scaled by the double-precision epsilon.
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
// found grows by this many entries when full.
constexpr int kFoundGrowth = 10;
// Newton gives up when a step would exceed the bracket width divided by this.
constexpr double kNewtonReach = 0.3;

} // namespace

NmFuncDeriv::NmFuncDeriv(void* handle, Computer f, Computer df, double a, double b)
    : NmFunc(handle, f, a, b), mDerivative(df)
{
}

double NmFuncDeriv::derivative(double t) const
{
    return mDerivative(handle(), t);
}

void NmFuncDeriv::roots(int n, NmVector& out, double tol) const
{
    if (n < 1) {
        out.reset(0);
        return;
    }
    double lo, hi;
    bracket(lo, hi);
    if (lo > hi) {
        const double t = lo;
        lo = hi;
        hi = t;
    }
    NmVector found(n);
    int count = 0;
    const double step = (hi - lo) / n;
    const double pieceTol = tol * kEpsilon;
    // Exactly n pieces: a step below lo's resolution would never carry x1 past hi. The ends
    // still come by repeated addition.
    double x0 = lo;
    double x1 = lo + step;
    int doneA = 0;
    for (int i = 0; i < n; ++i) {
        // A piece that rounding left without width repeats its start, which is searched.
        if (i == 0 || x1 > x0) {
            int doneB = 0;
            rootsInPiece(x0, x1, found, count, doneA, doneB, pieceTol);
            doneA = doneB;
        }
        x0 = x1;
        x1 += step;
    }
    // Ascending by exchange; no merging: the done flags keep a shared end from being recorded
    // twice.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (found[j] < found[i]) {
                const double t = found[i];
                found[i] = found[j];
                found[j] = t;
            }
    out.reset(count);
    for (int i = 0; i < count; ++i)
        out[i] = found[i];
}

void NmFuncDeriv::record(double t, NmVector& found, int& count) const
{
    if (count >= found.dim())
        found.resize(count + kFoundGrowth);
    found[count++] = t;
}

// Searches [a, s] and [s, b] with one done flag for s; 0 when s falls on an end, where
// splitting would repeat the piece for ever.
int NmFuncDeriv::searchSplit(double a, double s, double b, NmVector& found, int& count, int& doneA,
                             int& doneB, double tol) const
{
    if (!(s > a && s < b))
        return 0;
    int doneS = 0;
    rootsInPiece(a, s, found, count, doneA, doneS, tol);
    rootsInPiece(s, b, found, count, doneS, doneB, tol);
    return 1;
}

void NmFuncDeriv::rootsInPiece(double a, double b, NmVector& found, int& count, int& doneA, int& doneB,
                               double tol) const
{
    double fa = compute(a);
    double da = derivative(a);
    double fb = compute(b);
    double db = derivative(b);
    // A piece without width has one point: record it once.
    if (!(b > a)) {
        if (std::fabs(fa) < tol && !doneA && !doneB)
            record(a, found, count);
        if (std::fabs(fa) < tol)
            doneA = doneB = 1;
        return;
    }
    const double slopeTol = tol / (b - a);
    if (std::fabs(fa) < tol)
        fa = 0.0;
    if (std::fabs(fb) < tol)
        fb = 0.0;
    if (std::fabs(da) < slopeTol)
        da = 0.0;
    if (std::fabs(db) < slopeTol)
        db = 0.0;

    if (fa == 0.0 && !doneA) {
        doneA = 1;
        record(a, found, count);
    }
    if (fb == 0.0 && !doneB) {
        doneB = 1;
        record(b, found, count);
    }
    // A piece whose ends are both zeros is not searched inside; the piece count is the
    // defence against zeros between them.
    if (doneA && doneB)
        return;

    const double mid = 0.5 * (a + b);
    const double fmid = compute(mid);
    if (std::fabs(fmid) < tol) {
        searchSplit(a, mid, b, found, count, doneA, doneB, tol);
        return;
    }

    // A double zero at an end: only the half beyond the midpoint can still change sign.
    if ((fa == 0.0 && da == 0.0) || (fb == 0.0 && db == 0.0)) {
        int doneMid = 0;
        if (fa == 0.0 && strictlyOpposite(fmid, fb))
            rootsInPiece(mid, b, found, count, doneMid, doneB, tol);
        else if (fb == 0.0 && strictlyOpposite(fa, fmid))
            rootsInPiece(a, mid, found, count, doneA, doneMid, tol);
        return;
    }

    if (strictlyOpposite(fa, fb)) {
        double x = mid;
        if (!newtonInBracket(x, a, b, tol)) {
            x = mid;
            NmFunc::root(x, a, b, tol);
        }
        record(x, found, count);
        return;
    }

    // Flat at both ends and no sign change: nothing to follow. Only now, so that a sign
    // change between two flat ends is still solved above.
    if (da == 0.0 && db == 0.0)
        return;
    if ((fa == 0.0 || fb == 0.0) && !strictlyOpposite(da, db))
        return;

    // The tangents at each end, carried to the other end: all four values on one side of 0
    // leave no room for a zero.
    const double w = b - a;
    const double ta = fa + da * w;
    const double tb = fb - db * w;
    // Values or slopes that are not numbers bound nothing: splitting on them would not end.
    if (!std::isfinite(ta) || !std::isfinite(tb))
        return;
    if ((fa > 0.0 && ta > 0.0 && fb > 0.0 && tb > 0.0) || (fa < 0.0 && ta < 0.0 && fb < 0.0 && tb < 0.0))
        return;
    const double s = std::fabs(fb) >= std::fabs(fa) ? kGoldLong * a + kGoldShort * b
                                                    : kGoldShort * a + kGoldLong * b;
    searchSplit(a, s, b, found, count, doneA, doneB, tol);
}

int NmFuncDeriv::newtonInBracket(double& x, double a, double b, double tol) const
{
    for (int i = 0; i < Nm::kIterationLimit; ++i) {
        const double fx = compute(x);
        if (std::fabs(fx) < tol)
            return 1;
        const double d = derivative(x);
        if (std::fabs(d) * (b - a) < tol)
            return 0;
        const double s = -fx / d;
        if ((x == a && s < 0.0) || (x == b && s > 0.0))
            return 0;
        x += s;
        if (x < a)
            x = a;
        else if (x > b)
            x = b;
    }
    return 0;
}

int NmFuncDeriv::root(double& x, double a, double b, double tol) const
{
    if (a > b) {
        const double t = a;
        a = b;
        b = t;
    }
    x = a;
    bool hit = false;
    for (int i = 0; i < Nm::kIterationLimit; ++i) {
        const double fx = compute(x);
        if (std::fabs(fx) < tol || fx == 0.0) {
            hit = true;
            break;
        }
        const double d = derivative(x);
        if (kNewtonReach * std::fabs(fx) > std::fabs(d) * (b - a))
            break;
        x -= fx / d;
        if (x < a - tol || x > b + tol)
            break;
    }
    if (!hit)
        return NmFunc::root(x, a, b, tol);

    // Widen a bracket around the Newton point until it shows a sign change or covers the
    // stored bracket; the weighted bisection refines it.
    double lo, hi;
    bracket(lo, hi);
    double h = tol;
    double lower = x - h;
    double upper = x + h;
    for (;;) {
        // A width past every double ends the widening too, whatever the bracket holds.
        if ((lower <= lo && upper >= hi) || signsDiffer(compute(lower), compute(upper)) || !std::isfinite(h))
            return NmFunc::root(x, lower, upper, tol);
        h *= 2.0;
        lower = std::fmax(x - h, lo);
        upper = std::fmin(x + h, hi);
    }
}

int NmFuncDeriv::minimum(double& a, double& x, double& b, double& fx, double tol) const
{
    const double fa = compute(a);
    const double fb = compute(b);
    if (!(x > a && x < b))
        x = startInside(a, fa, b, fb, tol);
    fx = compute(x);
    if (fx < fa - tol && fx < fb - tol)
        return minInBracket(a, x, b, fx, tol);
    if (fx > fa - tol && fx > fb - tol)
        return lowerEnd(a, fa, b, fb, x, fx);

    const auto slope = [&](double t) {
        const double d = derivative(t);
        return std::fabs(d) < tol ? 0.0 : d;
    };
    // x is clearly below one end but not below the other, the reference end. With the
    // reference end b the slopes are read as they are, with a mirrored.
    const bool refIsB = fx <= fa - tol;
    double& ref = refIsB ? b : a;
    double& other = refIsB ? a : b;
    const double fRef = refIsB ? fb : fa;
    const double sense = refIsB ? 1.0 : -1.0;
    const double dRef = sense * slope(ref);
    const double dx = sense * slope(x);
    if (dx <= 0.0 && dRef <= 0.0) {
        // Still falling towards the reference end: the minimum is there.
        x = ref;
        fx = fRef;
        return 1;
    }
    if (dx <= 0.0) {
        other = x;
        return minInBracket(a, x, b, fx, tol);
    }
    const double ref0 = ref;
    if (!minInBracket(a, x, b, fx, tol))
        return 0;
    if (fRef < fx) {
        x = ref0;
        fx = fRef;
    }
    return 1;
}

int NmFuncDeriv::minimum(double& x, double& fx, double tol) const
{
    double a, b;
    bracket(a, b);
    return minimum(a, x, b, fx, tol);
}

int NmFuncDeriv::minInBracket(double& a, double& x, double& b, double& fx, double tol) const
{
    double da = derivative(a);
    double db = derivative(b);
    if (!(da <= -tol && db >= tol)) {
        const double fa = compute(a);
        const double fb = compute(b);
        if (std::fabs(fa) > tol || std::fabs(fb) > tol) {
            // The slopes do not bracket, yet a start strictly inside below both ends still
            // brackets a minimum by value: the lower end would be the wrong answer there.
            if (x > a && x < b) {
                const double f = compute(x);
                if (f < fa && f < fb) {
                    fx = f;
                    NmFunc::minInBracket(a, x, b, fx, tol);
                    return 1;
                }
            }
            return lowerEnd(a, fa, b, fb, x, fx);
        }
    }
    const double st = tol * std::fmax(-da, db);
    for (int i = 0; i < kBracketSteps; ++i) {
        if (-da < db - tol)
            x = kGoldLong * a + kGoldShort * b;
        else if (-da > db + tol)
            x = kGoldShort * a + kGoldLong * b;
        else
            x = 0.5 * (a + b);
        const double d = derivative(x);
        if (std::fabs(d) < st || b - a < tol)
            break;
        if ((da > 0.0 && d > 0.0) || (da < 0.0 && d < 0.0)) {
            a = x;
            da = d;
        } else {
            b = x;
            db = d;
        }
    }
    fx = compute(x);
    return 1;
}
