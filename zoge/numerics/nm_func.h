#ifndef ZOGE_NUMERICS_NM_FUNC_H
#define ZOGE_NUMERICS_NM_FUNC_H

#include "zoge/foundation/export.h"

class NmFuncN;
struct ZoGeGaussData;

// A real function of one real variable handed to the numerics: a plain callback with the
// caller's opaque handle, and a bracket [lo, hi] to search or integrate on. The object owns
// nothing and no algorithm changes it. Exported with its table of virtual operations so that
// other modules can derive from it; the order of the virtual operations is part of the
// interface, and there is deliberately no virtual destructor.
class ZOGE_API NmFunc {
public:
    typedef double (*Computer)(void* handle, double t);

    NmFunc();
    NmFunc(void* handle, Computer f);
    // The bracket is stored sorted.
    NmFunc(void* handle, Computer f, double a, double b);
    NmFunc(const NmFunc& src);
    NmFunc& operator=(const NmFunc& src);
    ~NmFunc();

    // A zero between a and b (a <= b): 1 found, 0 when the ends have the same strict sign.
    virtual int root(double& x, double a, double b, double tol) const;
    // The same over the stored bracket, through the first operation.
    virtual int root(double& x, double tol) const;
    // A minimum within [a, b]; x is an optional start inside (a, b). On return a, x, b are
    // the final bracket and abscissa and fx the value at x.
    virtual int minimum(double& a, double& x, double& b, double& fx, double tol) const;

    // The minimum over the stored bracket, starting from x; the bracket is not changed.
    int minimum(double& x, double& fx, double tol) const;

    void bracket(double& lo, double& hi) const;
    // Stores the ends as given, unsorted.
    NmFunc& setBracket(double a, double b);
    Computer computer() const;
    NmFunc& setComputer(Computer f);
    void* handle() const;
    NmFunc& setHandle(void* handle);

    // Inline: the quadratures call it hundreds of times per integral.
    double operator()(double t) const { return mComputer(mHandle, t); }
    double compute(double t) const { return mComputer(mHandle, t); }

    // Romberg integration over [a, b]: 1 converged, 0 not within 20 levels (result then
    // holds the last trapezoid value).
    int romberg(double a, double b, double tol, double& result) const;
    // Iterated Simpson: the step at which the relative test passed (5 to maxSteps), or
    // maxSteps + 1 with result unchanged.
    int simpson(double a, double b, double& result, int maxSteps, double tol) const;
    // 1 when the form above with 21 steps converges, else 0.
    int simpson(double a, double b, double& result, double tol) const;
    int simpson(double& result, double tol) const;
    // Integral over [a, b] by pieces of adapted width, starting with width h from a
    // (backward 0) or from b. result is NaN when no piece width down to the resolution of
    // the interval converges, or when h, maxSteps or the ends are unusable.
    void simpsonAdapt(double a, double b, double h, int backward, double& result, int maxSteps,
                      double tol) const;
    // Adaptive Gauss-Legendre integration to the relative tolerance tol: 1 with err the error
    // estimate, 0 with failAt the left end of the first piece that did not converge.
    int quadra(double a, double b, double& result, double tol, double& err,
               double& failAt) const;

protected:
    // A minimum from a bracketing triple a < x < b by safeguarded parabolic interpolation.
    virtual int minInBracket(double& a, double& x, double& b, double& fx, double tol) const;

private:
    // The line search along a ray calls minInBracket directly.
    friend class NmFuncN;

    double trapezoid(double a, double b, double& s, int n) const;
    double gauss(double x0, double x1, double x2, double prev, ZoGeGaussData& data) const;

    double mLo;
    double mHi;
    void* mHandle;
    Computer mComputer;
};

#endif
