#ifndef ZOGE_NUMERICS_NM_FUNC_DERIV_H
#define ZOGE_NUMERICS_NM_FUNC_DERIV_H

#include "zoge/foundation/export.h"
#include "zoge/numerics/nm_func.h"
#include "zoge/numerics/nm_vector.h"

class NmFuncNGrad;

// A scalar function with its derivative, both plain callbacks on one handle: all zeros on an
// interval, a Newton-accelerated root and a minimum that follows the slope. Library-internal
// (other modules see NmFunc only), exported so that the tests can reach it. Like NmFunc it
// owns nothing and has no virtual destructor.
class ZOGE_API NmFuncDeriv : public NmFunc {
public:
    // The bracket is stored sorted.
    NmFuncDeriv(void* handle, Computer f, Computer df, double a, double b);

    double derivative(double t) const;

    // Every zero in the stored bracket, searched on n equal pieces, ascending in out.
    void roots(int n, NmVector& out, double tol) const;
    // Appends the zeros of [a, b] to found (count entries used; it grows by 10 entries when
    // full). doneA and doneB say whether the zero at a or at b is already recorded, and are
    // set when this call records it.
    void rootsInPiece(double a, double b, NmVector& found, int& count, int& doneA, int& doneB,
                      double tol) const;
    // 1 when Newton kept inside [a, b] reaches |f(x)| < tol from x, else 0.
    int newtonInBracket(double& x, double a, double b, double tol) const;

    using NmFunc::root;
    int root(double& x, double a, double b, double tol) const override;
    int minimum(double& a, double& x, double& b, double& fx, double tol) const override;
    // The minimum over the stored bracket from x, through the table.
    virtual int minimum(double& x, double& fx, double tol) const;

protected:
    // A minimum from a triple a < x < b by a search for the zero of the slope; always 1.
    int minInBracket(double& a, double& x, double& b, double& fx, double tol) const override;

private:
    // The gradient line search calls minInBracket directly.
    friend class NmFuncNGrad;

    void record(double t, NmVector& found, int& count) const;
    int searchSplit(double a, double s, double b, NmVector& found, int& count, int& doneA, int& doneB,
                    double tol) const;

    Computer mDerivative;
};

#endif
