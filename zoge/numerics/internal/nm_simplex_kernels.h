#ifndef ZOGE_NUMERICS_INTERNAL_NM_SIMPLEX_KERNELS_H
#define ZOGE_NUMERICS_INTERNAL_NM_SIMPLEX_KERNELS_H

// The simplex method's steps on a tableau of any matrix type read as a(i, j) with rowDim()
// and colDim(), a right-hand side b[i] and kinds k[j]: NmMatrix and the small work tableaux
// of the block and cone tests run the same arithmetic.
#include <cmath>

#include "zoge/numerics/nm_int_vec.h"
#include "zoge/numerics/nm_matrix.h"
#include "zoge/numerics/nm_vector.h"

// Kinds of the tableau's variables.
constexpr int kNmEqualitySlack = 0;
constexpr int kNmRedundantEquality = 2;

// Only inequality slacks (1) and structural variables (3) are sign-constrained and may enter.
inline bool nmEligible(int kind) { return kind == 1 || kind == 3; }

// A value at or below -tol that is also below zero. For tol > 0 the second condition is
// implied; for tol <= 0 it keeps a zero value from counting as negative, so no scan ever takes
// a row at zero for infeasible or a zero coefficient for a pivot.
inline bool nmNegativeBeyond(double v, double tol) { return v <= -tol && v < 0.0; }

// Magnitude that counts as non-zero under tol, never zero itself.
inline bool nmMagnitudeAtLeast(double v, double tol)
{
    const double a = std::fabs(v);
    return a >= tol && a > 0.0;
}

inline int nmTableauFits(const NmMatrix& a, const NmVector& b, const NmIntVec& rowKinds, const NmIntVec& colKinds)
{
    return b.dim() == a.rowDim() && rowKinds.dim == a.rowDim() && colKinds.dim == a.colDim();
}

inline int nmCostFits(const NmMatrix& a, const NmIntVec& rowIds, const NmVector& cost, const NmIntVec& colIds)
{
    return rowIds.dim == a.rowDim() && cost.dim() == a.colDim() && colIds.dim == a.colDim();
}

// The eligible column with the largest |A(i, j)| (the first of the maximum), or -1 when none
// is non-zero.
template <class A, class K>
int nmLargestInRow(const A& a, int i, const K& colKinds)
{
    int best = -1;
    double big = 0.0;
    for (int j = 0; j < a.colDim(); ++j)
        if (nmEligible(colKinds[j]) && std::fabs(a(i, j)) > big) {
            big = std::fabs(a(i, j));
            best = j;
        }
    return best;
}

// The eligible column with the smallest A(r, j) below 1 (the first of the minimum), or -1.
template <class A, class K>
int nmSmallestInRow(const A& a, int r, const K& colKinds)
{
    int best = -1;
    double low = 1.0;
    for (int j = 0; j < a.colDim(); ++j)
        if (nmEligible(colKinds[j]) && a(r, j) < low) {
            low = a(r, j);
            best = j;
        }
    return best;
}

// The row with the smallest b[i] below `start` (the first of the minimum) among the m rows,
// over the eligible rows when kinds are given, else over all rows; -1 when none.
template <class B, class K>
int nmSmallestRow(const B& b, int m, const K* rowKinds, double start)
{
    int best = -1;
    double low = start;
    for (int i = 0; i < m; ++i)
        if ((rowKinds == nullptr || nmEligible((*rowKinds)[i])) && b[i] < low) {
            low = b[i];
            best = i;
        }
    return best;
}

// The eligible column with the smallest cost below 0 (the first of the minimum), or -1.
inline int nmEnteringColumn(const NmVector& cost, const NmIntVec& colKinds)
{
    int best = -1;
    double low = 0.0;
    for (int j = 0; j < cost.dim(); ++j)
        if (nmEligible(colKinds[j]) && cost[j] < low) {
            low = cost[j];
            best = j;
        }
    return best;
}

// The leaving row of column k by the ratio test: the least b[i] / A(i, k) over the rows whose
// coefficient is positive and at least tol, the first on ties; -1 when there is none (the
// objective grows without bound along k). Leaving by the largest coefficient instead cycles
// on small problems.
inline int nmLeavingRow(const NmMatrix& a, const NmVector& b, int k, double tol)
{
    int best = -1;
    double least = 0.0;
    for (int i = 0; i < a.rowDim(); ++i) {
        const double c = a(i, k);
        if (!(c >= tol && c > 0.0))
            continue;
        const double ratio = b[i] / c;
        if (best < 0 || ratio < least) {
            least = ratio;
            best = i;
        }
    }
    return best;
}

// Exchange of basic row r with non-basic column k on A and b, and on the cost row when given.
template <class A, class B>
void nmExchange(A& a, B& b, NmVector* cost, double* objective, int r, int k)
{
    const int m = a.rowDim();
    const int n = a.colDim();
    const double p = a(r, k);
    const double q = 1.0 / p;
    a(r, k) = q;
    // Both matrix types store rows contiguously: the rows are walked through pointers. The
    // pivot column is swept with the rest of the row and then set, which spares a branch per
    // element; every other element sees the same operations.
    double* rowR = &a(r, 0);
    const double br = b[r];
    for (int i = 0; i < m; ++i) {
        if (i == r)
            continue;
        double* rowI = &a(i, 0);
        const double aik = rowI[k];
        for (int j = 0; j < n; ++j)
            rowI[j] = rowI[j] - (q * rowR[j]) * aik;
        rowI[k] = aik / (-p);
        b[i] = b[i] + rowI[k] * br;
    }
    b[r] = q * br;
    for (int j = 0; j < n; ++j) {
        if (j == k)
            continue;
        rowR[j] = q * rowR[j];
        if (cost != nullptr)
            (*cost)[j] = (*cost)[j] - rowR[j] * (*cost)[k];
    }
    if (cost != nullptr) {
        *objective = *objective - b[r] * (*cost)[k];
        (*cost)[k] = -(q * (*cost)[k]);
    }
}

template <class K>
void nmSwapLabels(K& rows, K& cols, int r, int k)
{
    const int t = rows[r];
    rows[r] = cols[k];
    cols[k] = t;
}


// Each equality row leaves the basis through its largest usable coefficient; a row without one
// holds only when its value is zero, and is then marked redundant.
template <class A, class B, class K>
int nmSimplexExequal(A& a, B& b, K& rowKinds, K& colKinds, double tol)
{
    for (int i = 0; i < a.rowDim(); ++i) {
        if (rowKinds[i] != kNmEqualitySlack)
            continue;
        const int k = nmLargestInRow(a, i, colKinds);
        if (k >= 0 && std::fabs(a(i, k)) >= tol) {
            nmSwapLabels(rowKinds, colKinds, i, k);
            nmExchange(a, b, nullptr, nullptr, i, k);
        } else if (nmMagnitudeAtLeast(b[i], tol)) {
            return 0;
        } else {
            rowKinds[i] = kNmRedundantEquality;
        }
    }
    return 1;
}

// Exchanges every equality row out of the basis, then restores a feasible basis (the kinds
// of NmMatrix::feasible); the caller has checked that b and the kinds fit the tableau.
template <class A, class B, class K>
int nmSimplexFeasible(A& a, B& b, K& rowKinds, K& colKinds, double tol)
{
    if (!nmSimplexExequal(a, b, rowKinds, colKinds, tol))
        return 0;
    const int m = a.rowDim();
    const int limit = 2 * m * a.colDim();
    if (limit < 1)
        return 0;
    for (int pass = 0; pass < limit; ++pass) {
        const int r = nmSmallestRow(b, m, &rowKinds, 1.0);
        if (r < 0 || !nmNegativeBeyond(b[r], tol))
            return 1;
        const int k = nmSmallestInRow(a, r, colKinds);
        if (k < 0 || !nmNegativeBeyond(a(r, k), tol))
            return 0; // nothing can raise the row's value
        nmSwapLabels(rowKinds, colKinds, r, k);
        nmExchange(a, b, nullptr, nullptr, r, k);
    }
    return 0;
}

#endif
