#ifndef ZOGE_TESTS_SUPPORT_NURBS_REFERENCE_H
#define ZOGE_TESTS_SUPPORT_NURBS_REFERENCE_H

// An independent NURBS evaluator for tests: Cox-de Boor basis functions by their recursive
// definition, their derivatives by the derivative recursion, and the rational quotient by
// Leibniz's rule. Slow and plain on purpose; it shares nothing with the library's span
// evaluator.
#include <cmath>
#include <vector>

#include "zoge/foundation/array.h"
#include "zoge/foundation/knot_vector.h"
#include "zoge/foundation/point3d.h"

namespace zogetest {

struct RefVec {
    double x, y, z;
};

class NurbsReference {
public:
    // weights empty: non-rational. The curve is open (numKnots = points + degree + 1).
    NurbsReference(int degree, std::vector<double> knots, std::vector<RefVec> points,
                   std::vector<double> weights = {})
        : p(degree), U(std::move(knots)), P(std::move(points)), W(std::move(weights))
    {
    }

    // N_{i,k}(t), with the last non-empty span closed at the domain end.
    double basis(int i, int k, double t) const
    {
        if (k == 0) {
            const double a = U[i];
            const double b = U[i + 1];
            if (a <= t && t < b)
                return 1.0;
            const double end = U[U.size() - p - 1];
            return t == end && b == end && a < b ? 1.0 : 0.0;
        }
        double v = 0.0;
        const double d1 = U[i + k] - U[i];
        const double d2 = U[i + k + 1] - U[i + 1];
        if (d1 != 0.0)
            v += (t - U[i]) / d1 * basis(i, k - 1, t);
        if (d2 != 0.0)
            v += (U[i + k + 1] - t) / d2 * basis(i + 1, k - 1, t);
        return v;
    }

    // The r-th derivative of N_{i,k} at t.
    double basisDeriv(int i, int k, int r, double t) const
    {
        if (r == 0)
            return basis(i, k, t);
        if (k == 0)
            return 0.0;
        double v = 0.0;
        const double d1 = U[i + k] - U[i];
        const double d2 = U[i + k + 1] - U[i + 1];
        if (d1 != 0.0)
            v += k / d1 * basisDeriv(i, k - 1, r - 1, t);
        if (d2 != 0.0)
            v -= k / d2 * basisDeriv(i + 1, k - 1, r - 1, t);
        return v;
    }

    // Derivative r (0 the point) of the curve at t.
    RefVec deriv(int r, double t) const
    {
        const int n = static_cast<int>(P.size());
        std::vector<RefVec> A(r + 1, RefVec{0, 0, 0});
        std::vector<double> w(r + 1, 0.0);
        for (int k = 0; k <= r; ++k) {
            for (int i = 0; i < n; ++i) {
                const double N = basisDeriv(i, p, k, t);
                const double wi = W.empty() ? 1.0 : W[i];
                A[k].x += N * wi * P[i].x;
                A[k].y += N * wi * P[i].y;
                A[k].z += N * wi * P[i].z;
                w[k] += N * wi;
            }
        }
        std::vector<RefVec> C(r + 1);
        for (int k = 0; k <= r; ++k) {
            RefVec v = A[k];
            for (int i = 1; i <= k; ++i) {
                const double b = binom(k, i) * w[i];
                v.x -= b * C[k - i].x;
                v.y -= b * C[k - i].y;
                v.z -= b * C[k - i].z;
            }
            C[k] = RefVec{v.x / w[0], v.y / w[0], v.z / w[0]};
        }
        return C[r];
    }

private:
    static double binom(int n, int k)
    {
        double b = 1.0;
        for (int i = 1; i <= k; ++i)
            b = b * (n - k + i) / i;
        return b;
    }

    int p;
    std::vector<double> U;
    std::vector<RefVec> P;
    std::vector<double> W;
};

// Library arrays from plain ones.
inline ZoGeKnotVector knotsOf(const std::vector<double>& k)
{
    return ZoGeKnotVector(static_cast<int>(k.size()), k.data(), 1e-9);
}

inline ZoArray<ZoGePoint3d> pointsOf(const std::vector<RefVec>& v)
{
    ZoArray<ZoGePoint3d> a;
    for (const RefVec& p : v)
        a.append(ZoGePoint3d(p.x, p.y, p.z));
    return a;
}

inline ZoArray<double> doublesOf(const std::vector<double>& v)
{
    ZoArray<double> a;
    for (double d : v)
        a.append(d);
    return a;
}

} // namespace zogetest

#endif
