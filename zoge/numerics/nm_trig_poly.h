#ifndef ZOGE_NUMERICS_NM_TRIG_POLY_H
#define ZOGE_NUMERICS_NM_TRIG_POLY_H

#include "zoge/foundation/export.h"
#include "zoge/numerics/nm_vector.h"

// f(t) = A cos²t + B cos t sin t + C sin²t + D cos t + E sin t + F with the tolerance of its
// solver, and the angles at which it vanishes. Such equations arise wherever a conic in
// parametric form meets a line or a plane, or is projected.
class ZOGE_API NmTrigPoly {
public:
    NmTrigPoly();
    NmTrigPoly(double a, double b, double c, double d, double e, double f, double tol);
    // The linear form D cos t + E sin t + F.
    NmTrigPoly(double d, double e, double f, double tol);
    NmTrigPoly& operator=(const NmTrigPoly& p);

    double operator()(double t) const;
    double value(double t) const;
    void value(double t, double& f, double& d) const;
    // out becomes f' (its tolerance is left as it was).
    void derivative(NmTrigPoly& out) const;
    // The roots as angles; empty when there are none, when every angle is a root, or when
    // an angle cannot be refined to where f is zero within its rounding.
    void solve(NmVector& t) const;
    // The cosines and sines of the roots, in the order of the angles.
    void solve(NmVector& cosines, NmVector& sines) const;

private:
    int polish(double& t) const;
    // f at t as small as the form's own rounding can make it.
    int atRootLevel(double t, double f, double d) const;
    void solveLinear(NmVector& t) const;

    double mA;
    double mB;
    double mC;
    double mD;
    double mE;
    double mF;
    double mTol;
};

#endif
