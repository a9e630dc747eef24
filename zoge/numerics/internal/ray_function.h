#ifndef ZOGE_NUMERICS_INTERNAL_RAY_FUNCTION_H
#define ZOGE_NUMERICS_INTERNAL_RAY_FUNCTION_H

#include "zoge/numerics/nm_func_n.h"
#include "zoge/numerics/nm_func_n_grad.h"
#include "zoge/numerics/nm_vector.h"

// g(t) = f(point + t direction), the handle of the one-variable function a line search
// minimises. It holds a copy of the function object, so the search reads nothing of the
// caller's while it runs.
struct NmFuncN::RayFunction {
    NmVector point;
    NmVector direction;
    NmFuncN function;

    static double value(void* handle, double t)
    {
        const RayFunction& r = *static_cast<const RayFunction*>(handle);
        return r.function(r.point + t * r.direction);
    }
};

// The same with the gradient, which also gives the slope g'(t) = grad f(point + t direction) . direction.
struct NmFuncNGrad::RayFunction {
    NmVector point;
    NmVector direction;
    NmFuncNGrad function;

    static double value(void* handle, double t)
    {
        const RayFunction& r = *static_cast<const RayFunction*>(handle);
        return r.function(r.point + t * r.direction);
    }
    static double slope(void* handle, double t)
    {
        const RayFunction& r = *static_cast<const RayFunction*>(handle);
        return r.function.gradientAt(r.point + t * r.direction) * r.direction;
    }
};

#endif
