#ifndef ZOGE_NUMERICS_INTERNAL_RAY_FUNCTION_H
#define ZOGE_NUMERICS_INTERNAL_RAY_FUNCTION_H

#include "zoge/numerics/internal/nm_products.h"
#include "zoge/numerics/nm_func_n.h"
#include "zoge/numerics/nm_func_n_grad.h"
#include "zoge/numerics/nm_vector.h"

namespace zoge_detail {

// g(t) = f(point + t direction), the handle of the one-variable function a line search
// minimises. It holds a copy of the function object, so the search reads nothing of the
// caller's while it runs. Self is the ray type whose address the handle holds.
template <class F, class Self>
struct RayOf {
    NmVector point;
    NmVector direction;
    F function;

    NmVector at(double t) const { return point + t * direction; }
    static const Self& of(void* handle) { return *static_cast<const Self*>(handle); }
    static double value(void* handle, double t) { return of(handle).function(of(handle).at(t)); }
};

} // namespace zoge_detail

struct NmFuncN::RayFunction : zoge_detail::RayOf<NmFuncN, NmFuncN::RayFunction> {
};

// With the gradient, the ray also gives the slope g'(t) = grad f(point + t direction) . direction.
struct NmFuncNGrad::RayFunction : zoge_detail::RayOf<NmFuncNGrad, NmFuncNGrad::RayFunction> {
    static double slope(void* handle, double t)
    {
        const RayFunction& r = of(handle);
        return r.function.gradientAt(r.at(t)) * r.direction;
    }
};

#endif
