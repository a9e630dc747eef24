#ifndef ZOGE_NUMERICS_NM_FUNC_N_GRAD_H
#define ZOGE_NUMERICS_NM_FUNC_N_GRAD_H

#include "zoge/foundation/export.h"
#include "zoge/numerics/nm_func_n.h"

// A function of n variables with its gradient (a callback on the same handle): a line search
// that follows the slope and a conjugate-gradient minimum over the box. Library-internal,
// exported so that the tests can reach it.
class ZOGE_API NmFuncNGrad : public NmFuncN {
public:
    typedef NmVector (*Gradient)(void* handle, const NmVector& x);

    NmFuncNGrad(void* handle, int dim, Computer f, Gradient grad, const NmVector& lo, const NmVector& hi);

    Nm::Code minOnRay(NmVector& point, NmVector& direction, double& value, double tol) const override;

    // Polak-Ribiere conjugate gradients from x, kept in the box: 1 done, 0 when the
    // iteration limit ran out (x then holds the last point reached).
    int minimum(NmVector& x, double& value, double tol) const;

    // The function and its slope along a ray.
    struct RayFunction;

private:
    NmVector gradientAt(const NmVector& x) const { return mGradient(handle(), x); }
    void clampIntoBox(NmVector& x) const;

    Gradient mGradient;
};

#endif
