/*
 * Minimises a function of several variables inside a box by following its gradient. The outer loop
 * chooses a conjugate direction and passes it to the line search, which reduces the ray to a
 * one-variable function with a slope and searches that. Point and direction are both rewritten in
 * place by the line search, so the loop hands over a working copy of its direction.
 */
#include "zoge/numerics/nm_func_n_grad.h"

#include <cmath>
#include <limits>

#include "zoge/numerics/internal/ray_function.h"
#include "zoge/numerics/nm_func_deriv.h"

namespace {

// The halving gives up below this step, or when the rise it sees is rounding noise: below
// this many epsilons of the values compared.
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kNoiseEpsilons = 100.0;

} // namespace

NmFuncNGrad::NmFuncNGrad(void* handle, int dim, Computer f, Gradient grad, const NmVector& lo,
                         const NmVector& hi)
    : NmFuncN(handle, dim, f, lo, hi), mGradient(grad)
{
}

void NmFuncNGrad::clampIntoBox(NmVector& x) const
{
    const NmVector& lo = lower();
    const NmVector& hi = upper();
    for (int i = 0; i < dim(); ++i) {
        if (x[i] < lo[i])
            x[i] = lo[i];
        else if (x[i] > hi[i])
            x[i] = hi[i];
    }
}

Nm::Code NmFuncNGrad::minOnRay(NmVector& p, NmVector& d, double& value, double tol) const
{
    if (!searchable(p, d, tol))
        return Nm::kNoDirection;
    value = (*this)(p);
    // The search runs from a clamped copy: the caller's point moves only when a lower value
    // is found.
    NmVector q(p);
    clampIntoBox(q);
    const NmVector& lo = lower();
    const NmVector& hi = upper();
    double tmax = 1.0 / tol;
    bool moves = false;
    for (int i = 0; i < dim(); ++i) {
        if (d[i] != 0.0) {
            // Distance to the face this component moves towards: with q 0.2, lo 0 and d -0.5 the
            // room is 0.2, which caps the step at 0.4.
            const double room = d[i] < 0.0 ? q[i] - lo[i] : hi[i] - q[i];
            if (room < tol) {
                d[i] = 0.0;
            } else {
                const double t = room / std::fabs(d[i]);
                if (t >= 0.0 && t < tmax)
                    tmax = t;
            }
        }
        if (std::fabs(d[i]) > 2.0 * tol)
            moves = true;
    }
    if (!moves)
        return Nm::kNoDirection;

    // Built after the loop above, so that the ray runs along the direction with its blocked
    // components already zeroed.
    RayFunction ray{{q, d, *this}};
    const NmFuncDeriv g(&ray, RayFunction::value, RayFunction::slope, 0.0, tmax);
    const double g0 = g(0.0);
    if (g.derivative(0.0) >= 0.0) {
        value = g0;
        return Nm::kNoDecrease;
    }
    double t = tmax;
    double tPrev = tmax;
    double gt = g(t);
    double gPrev = gt;
    value = gt;
    // tPrev trails t by one halving and keeps the last step whose value was above g0. If steps 8
    // and 4 are too high and 2 is not, the bracket becomes 0, 2, 4.
    while (gt > g0) {
        if (t < kEpsilon || gt - g0 < kNoiseEpsilons * kEpsilon * (std::fabs(gt) + std::fabs(g0))) {
            value = g0;
            return Nm::kNoDecrease;
        }
        tPrev = t;
        gPrev = gt;
        t *= 0.5;
        gt = g(t);
        value = gt;
    }
    // True only when no halving took place, since each one stores a value above g0; tPrev is then
    // still tmax.
    if (gPrev < g0) {
        p = q + tPrev * d;
        clampIntoBox(p);
        value = gPrev;
        return Nm::kBoundaryReached;
    }
    double a = 0.0;
    double x = t;
    double b = tPrev;
    if (!g.NmFuncDeriv::minInBracket(a, x, b, value, tol))
        return Nm::kLineSearchFailed;
    // Rounding in the sum can carry a component just past a face, hence the second clamp.
    p = q + x * d;
    clampIntoBox(p);
    return Nm::kInteriorMinimum;
}

int NmFuncNGrad::minimum(NmVector& x, double& value, double tol) const
{
    if (x.dim() != dim() || lower().dim() != dim() || upper().dim() != dim())
        return 0;
    clampIntoBox(x);
    double f0 = (*this)(x);
    NmVector g = -gradientAt(x);
    NmVector h = g;
    NmVector xi = h;
    for (int iter = 0; iter < Nm::kIterationLimit; ++iter) {
        const NmVector x0 = x;
        const Nm::Code code = minOnRay(x, xi, value, tol);
        bool settled = true;
        // With tol 0.01, a coordinate that moved 0.5 passes if the value changed by at most
        // 0.0025.
        for (int i = 0; i < dim() && settled; ++i)
            settled = tol * std::fabs(x[i] - x0[i]) >= 2.0 * std::fabs(value - f0);
        if (settled)
            return 1;
        if (code == Nm::kBoundaryReached) {
            // Stopped at the box: start again along the steepest descent.
            f0 = (*this)(x);
            g = -gradientAt(x);
            h = g;
            xi = h;
            continue;
        }
        if (code == Nm::kNoDirection)
            return 1;
        f0 = (*this)(x);
        xi = gradientAt(x);
        const double gg = g * g;
        if (gg == 0.0)
            return 1;
        // g still holds the old gradient negated, so xi + g is the change in gradient. Old (2, 0)
        // and new (0, 1) give gamma 0.25 and, after a first step, h = (-0.5, -1).
        const double gamma = ((xi + g) * xi) / gg;
        g = -xi;
        h = g + gamma * h;
        xi = h;
    }
    return 0;
}
