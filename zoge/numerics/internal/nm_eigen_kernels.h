#ifndef ZOGE_NUMERICS_INTERNAL_NM_EIGEN_KERNELS_H
#define ZOGE_NUMERICS_INTERNAL_NM_EIGEN_KERNELS_H

// Symmetric eigensystem: Householder reduction to tridiagonal form, then the QL algorithm
// with implicit shifts, both in place on any matrix type read as a(i, j) with rowDim().
#include <cmath>

#include "zoge/numerics/nm.h"
#include "zoge/numerics/nm_vector.h"


// Matrices up to this order keep the off-diagonal work vector on the stack.
constexpr int kNmEigenStackOrder = 8;

// The off-diagonal work vector of a small matrix, read and written as an NmVector is.
struct NmEigenStackVector {
    double& operator[](int i) { return v[i]; }
    double operator[](int i) const { return v[i]; }
    double v[kNmEigenStackOrder];
};

// The bodies serve every kind of matrix and work vector; each element sees the same
// operations, so NmMatrix and the work matrices of the fits get the same eigensystems.
template <class A, class D, class E>
void nmReduceToBand(A& a, D& d, E& e)
{
    const int n = a.rowDim();
    for (int i = n - 1; i >= 1; --i) {
        const int l = i - 1;
        double h = 0.0;
        if (l > 0) {
            double scale = 0.0;
            for (int k = 0; k <= l; ++k)
                scale += std::fabs(a(i, k));
            if (scale < 1e-12) {
                // Left of the diagonal the row is already reduced (to within the threshold).
                e[i] = a(i, l);
            } else {
                const double r = 1.0 / scale;
                for (int k = 0; k <= l; ++k) {
                    a(i, k) = a(i, k) * r;
                    h += a(i, k) * a(i, k);
                }
                double f = a(i, l);
                double g = f >= 0.0 ? -std::sqrt(h) : std::sqrt(h);
                e[i] = scale * g;
                h = h - f * g;
                a(i, l) = f - g;
                f = 0.0;
                const double q = 1.0 / h;
                for (int j = 0; j <= l; ++j) {
                    a(j, i) = q * a(i, j);
                    g = 0.0;
                    for (int k = 0; k <= j; ++k)
                        g += a(j, k) * a(i, k);
                    for (int k = j + 1; k <= l; ++k)
                        g += a(k, j) * a(i, k);
                    e[j] = q * g;
                    f += e[j] * a(i, j);
                }
                const double hh = f / h * 0.5;
                for (int j = 0; j <= l; ++j) {
                    f = a(i, j);
                    g = e[j] - hh * f;
                    e[j] = g;
                    for (int k = 0; k <= j; ++k)
                        a(j, k) = a(j, k) - (f * e[k] + g * a(i, k));
                }
            }
        } else {
            e[i] = a(i, 0);
        }
        d[i] = h;
    }
    d[0] = 0.0;
    e[0] = 0.0;
    // Accumulate the reflections into the orthogonal transformation.
    for (int i = 0; i < n; ++i) {
        const int l = i - 1;
        if (d[i] != 0.0) {
            for (int j = 0; j <= l; ++j) {
                double g = 0.0;
                for (int k = 0; k <= l; ++k)
                    g += a(i, k) * a(k, j);
                for (int k = 0; k <= l; ++k)
                    a(k, j) = a(k, j) - g * a(k, i);
            }
        }
        d[i] = a(i, i);
        a(i, i) = 1.0;
        for (int j = 0; j <= l; ++j) {
            a(j, i) = 0.0;
            a(i, j) = 0.0;
        }
    }
}

template <class A, class D, class E>
int nmTridiagonalQL(A& a, D& d, E& e)
{
    const int n = a.rowDim();
    for (int i = 1; i < n; ++i)
        e[i - 1] = e[i];
    e[n - 1] = 0.0;
    for (int l = 0; l < n; ++l) {
        int iterations = 0;
        for (;;) {
            // A negligible off-diagonal element is one that does not change the sum of its
            // diagonal neighbours' magnitudes in double precision.
            int m = l;
            for (; m < n - 1; ++m) {
                const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
                if (std::fabs(e[m]) + dd == dd)
                    break;
            }
            if (m == l)
                break;
            if (iterations == Nm::kIterationLimit)
                return 0;
            ++iterations;
            double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
            double r = std::sqrt(g * g + 1.0);
            g = d[m] - d[l] + e[l] / (g >= 0.0 ? g + r : g - r);
            double s = 1.0;
            double c = 1.0;
            double p = 0.0;
            bool underflow = false;
            for (int i = m - 1; i >= l; --i) {
                const double f = s * e[i];
                const double b = c * e[i];
                r = std::sqrt(f * f + g * g);
                e[i + 1] = r;
                if (r == 0.0) {
                    d[i + 1] = d[i + 1] - p;
                    e[m] = 0.0;
                    underflow = true;
                    break;
                }
                const double q = 1.0 / r;
                s = f * q;
                c = g * q;
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2.0 * c * b;
                p = s * r;
                d[i + 1] = g + p;
                g = c * r - b;
                for (int k = 0; k < n; ++k) {
                    const double t = a(k, i + 1);
                    a(k, i + 1) = s * a(k, i) + c * t;
                    a(k, i) = c * a(k, i) - s * t;
                }
            }
            if (underflow)
                continue;
            d[l] = d[l] - p;
            e[l] = g;
            e[m] = 0.0;
        }
    }
    return 1;
}


// Eigenvalues into d, unit eigenvectors into the columns of the square matrix a (at least
// 1 x 1); 0 when an eigenvalue does not converge or work storage cannot be had.
template <class A>
int nmSymmetricEigensystem(A& a, NmVector& d)
{
    const int n = a.rowDim();
    if (n != a.colDim() || n < 1)
        return 0;
    if (d.dim() != n)
        d.reset(n);
    if (d.dim() != n)
        return 0;
    if (n <= kNmEigenStackOrder) {
        NmEigenStackVector e;
        nmReduceToBand(a, d, e);
        return nmTridiagonalQL(a, d, e);
    }
    NmVector e(n);
    if (e.dim() != n)
        return 0;
    nmReduceToBand(a, d, e);
    return nmTridiagonalQL(a, d, e);
}

#endif
