#include "zoge/numerics/nm_func_n.h"

#include <cmath>
#include <initializer_list>

#include "zoge/numerics/internal/nm_products.h"
#include "zoge/numerics/internal/ray_function.h"
#include "zoge/numerics/nm_func.h"

namespace {

// The value-only search stops at the box widened by this many tolerances on every side.
constexpr double kBoxMargin = 10.0;

} // namespace

NmFuncN::NmFuncN() : mDim(0), mHandle(nullptr), mComputer(nullptr) {}

NmFuncN::NmFuncN(void* handle, int dim, Computer f, const NmVector& lo, const NmVector& hi)
    : mDim(dim), mHandle(handle), mComputer(f), mLo(lo), mHi(hi)
{
}

NmFuncN::NmFuncN(const NmFuncN& src) = default;
NmFuncN& NmFuncN::operator=(const NmFuncN& src) = default;
NmFuncN::~NmFuncN() = default;

void NmFuncN::bracket(NmVector& lo, NmVector& hi) const
{
    lo = mLo;
    hi = mHi;
}

NmFuncN& NmFuncN::setBracket(const NmVector& lo, const NmVector& hi)
{
    mLo = lo;
    mHi = hi;
    return *this;
}

double NmFuncN::operator()(const NmVector& x) const
{
    return mComputer(mHandle, x);
}

bool NmFuncN::searchable(const NmVector& point, const NmVector& direction, double tol) const
{
    return point.dim() == mDim && direction.dim() == mDim && mLo.dim() == mDim && mHi.dim() == mDim &&
           tol > 0.0 && std::isfinite(1.0 / tol);
}

Nm::Code NmFuncN::minOnRay(NmVector& p, NmVector& d, double& value, double tol) const
{
    // Vectors of another dimension than the box, or a tolerance that bounds no step, give
    // nothing to search along.
    if (!searchable(p, d, tol))
        return Nm::kNoDirection;
    RayFunction ray{{p, d, *this}};
    value = (*this)(p);

    double tmax = 1.0 / tol;
    bool moves = false;
    for (int i = 0; i < mDim; ++i) {
        if (p[i] < mLo[i] + tol && d[i] < 0.0)
            d[i] = 0.0;
        if (p[i] > mHi[i] - tol && d[i] > 0.0)
            d[i] = 0.0;
        // Every component that moves bounds the step, however small: one left out could
        // carry the point far outside the box.
        if (d[i] != 0.0) {
            for (double face : {mLo[i] - kBoxMargin * tol, mHi[i] + kBoxMargin * tol}) {
                const double t = (face - p[i]) / d[i];
                if (t >= 0.0 && t <= tmax)
                    tmax = t;
            }
        }
        if (std::fabs(d[i]) > 2.0 * tol)
            moves = true;
    }
    if (!moves)
        return Nm::kNoDirection;

    ray.direction = d;
    const NmFunc g(&ray, RayFunction::value, 0.0, tmax);
    const double g0 = g(0.0);
    const double gmax = g(tmax);
    double t = tmax;
    double gt = gmax;
    value = gt;
    while (gt >= g0 && t > tol) {
        t *= 0.5;
        gt = g(t);
        value = gt;
    }
    if (t < 2.0 * tol)
        return Nm::kNoDecrease;
    if (gmax < g0) {
        p += tmax * d;
        value = gmax;
        return Nm::kBoundaryReached;
    }
    double a = 0.0;
    double x = t;
    double b = tmax;
    if (!g.minInBracket(a, x, b, value, tol))
        return Nm::kLineSearchFailed;
    p += x * d;
    return Nm::kInteriorMinimum;
}
