#ifndef ZOGE_NUMERICS_NM_POLYNOM_H
#define ZOGE_NUMERICS_NM_POLYNOM_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/numerics/nm_vector.h"

struct NmSturmElement;

// A real polynomial c[0] + c[1] x + ... + c[n] x^n with its Sturm chain. The degree is not
// kept normalised: arithmetic may leave zero or tiny leading coefficients, and after
// normalize() the coefficient vector may hold more entries than the degree uses. The chain
// is built on demand by the counting members and dropped by every operation that changes
// the coefficients or the degree (scaling and negation keep it: they change no sign-change
// count). Copies never carry a chain.
class ZOGE_API NmPolynom {
public:
    // Chain members are allocated through the library entry; a polynomial may equally live
    // on the stack or inside another object.
    ZOGE_DECLARE_ALLOC_ENTRY

    NmPolynom();
    explicit NmPolynom(int n);
    explicit NmPolynom(double c);
    explicit NmPolynom(const NmVector& v);
    NmPolynom(const NmPolynom& p);
    ~NmPolynom();

    NmPolynom& operator=(const NmPolynom& p);
    NmPolynom& operator=(double c);
    NmPolynom& reset(int n);

    int degree() const { return mDegree; }
    double operator[](int i) const { return mCoeffs[i]; }
    double& operator[](int i) { return mCoeffs[i]; }
    NmVector coeff() const;

    NmPolynom operator+(const NmPolynom& q) const;
    NmPolynom operator-(const NmPolynom& q) const;
    NmPolynom operator*(const NmPolynom& q) const;
    NmPolynom& operator+=(const NmPolynom& q);
    NmPolynom& operator-=(const NmPolynom& q);
    NmPolynom& operator*=(const NmPolynom& q);
    NmPolynom& operator*=(double s);
    NmPolynom& operator/=(double s);
    NmPolynom operator/(double s) const;
    NmPolynom& negate();
    // The negated coefficient vector as a polynomial of degree (vector length - 1).
    NmPolynom operator-() const;
    NmPolynom derivative() const;
    NmPolynom& reverse();
    NmPolynom& normalize(double tol);
    // Division by (x - a): the quotient, and r = p(a).
    NmPolynom euclid(double a, double& r) const;
    // Long division: the quotient, and rem with exactly m coefficients (m = d's degree). A
    // divisor of higher degree than this polynomial gives the quotient 0 and this polynomial
    // as the remainder.
    NmPolynom euclid(const NmPolynom& d, NmPolynom& rem) const;
    NmPolynom operator/(const NmPolynom& d) const;
    NmPolynom& operator/=(const NmPolynom& d);

    double operator()(double x) const;
    double value(double x) const;
    void d1value(double x, double& v, double& d) const;
    void d2value(double x, double* out) const;
    // The positive terms and the magnitudes of the negative ones summed apart.
    double longValue(double x) const;
    double norm() const;
    double height() const;
    // The most decimal digits that one step of Horner's rule at x loses to cancellation.
    double degradation(double x) const;

    // Real roots. A root is answered only where the polynomial's value is at the level of
    // its own rounding (or below the cube of the default tolerance).
    void root(NmVector& roots) const;
    int root(double& lo, double& hi) const;
    int root(double& x) const;
    int polish(double& x) const;

    // Sturm counts of distinct real roots; -1 when a count cannot be trusted.
    int rootCount(double a, double b, double tol);
    int rootCount(int side, double x);
    // Each distinct real root in its own interval (lo[i], hi[i]], ascending; -1 (lo and hi
    // empty) when the roots cannot be isolated.
    int bracket(NmVector& lo, NmVector& hi, double tol);
    // The smallest and largest Bernstein coefficient on [a, b]: an enclosure of the values.
    void estimate(double a, double b, double& lo, double& hi) const;

private:
    void releaseSturm();
    // Builds and keeps the chain of this polynomial normalised with tol; answers the common
    // divisor of the polynomial and its derivative. No chain is kept when an allocation fails.
    NmPolynom sturm(double tol);
    // The chain is present, or the polynomial needs none (degree 0 under tol).
    int haveSturm(double tol);
    int sturmCount(double x, double tol) const;
    // Appends the isolating intervals of the n roots in (a, b]; 0 when it gives up.
    int dichotomy(double a, double b, int n, int& k, NmVector& lo, NmVector& hi, double eps,
                  int& splits);
    // Polishes x on this polynomial, stores it and divides it out of q; 0 (roots emptied)
    // when the polish fails.
    int polishAndDeflate(NmPolynom& q, double x, NmVector& roots, int& k) const;
    // The real roots of q that its Sturm chain isolates, refined, polished and divided out;
    // 0 when a polish fails.
    int isolatedRoots(NmPolynom& q, NmVector& roots, int& k) const;
    // The copy normalised with the default tolerance.
    NmPolynom normalized() const;

    int mDegree;
    NmVector mCoeffs;
    NmSturmElement* mChain;
};

#endif
