// The simplex method in tableau form: feasibility of linear systems in non-negative variables
// (the block and cone tests) and maximisation with a cost row.
#include <cmath>

#include "zoge/numerics/nm.h"
#include "zoge/numerics/nm_matrix.h"

namespace {

// Kinds of the tableau's variables.
constexpr int kEqualitySlack = 0;
constexpr int kRedundantEquality = 2;

// Only inequality slacks (1) and structural variables (3) are sign-constrained and may enter.
bool eligible(int kind) { return kind == 1 || kind == 3; }

// A value at or below -tol that is also below zero. For tol > 0 the second condition is
// implied; for tol <= 0 it keeps a zero value from counting as negative, so no scan ever takes
// a row at zero for infeasible or a zero coefficient for a pivot.
bool negativeBeyond(double v, double tol) { return v <= -tol && v < 0.0; }

// Magnitude that counts as non-zero under tol, never zero itself.
bool magnitudeAtLeast(double v, double tol)
{
    const double a = std::fabs(v);
    return a >= tol && a > 0.0;
}

int tableauFits(const NmMatrix& a, const NmVector& b, const NmIntVec& rowKinds, const NmIntVec& colKinds)
{
    return b.dim() == a.rowDim() && rowKinds.dim == a.rowDim() && colKinds.dim == a.colDim();
}

int costFits(const NmMatrix& a, const NmIntVec& rowIds, const NmVector& cost, const NmIntVec& colIds)
{
    return rowIds.dim == a.rowDim() && cost.dim() == a.colDim() && colIds.dim == a.colDim();
}

// The eligible column with the largest |A(i, j)| (the first of the maximum), or -1 when none
// is non-zero.
int largestInRow(const NmMatrix& a, int i, const NmIntVec& colKinds)
{
    int best = -1;
    double big = 0.0;
    for (int j = 0; j < a.colDim(); ++j)
        if (eligible(colKinds[j]) && std::fabs(a(i, j)) > big) {
            big = std::fabs(a(i, j));
            best = j;
        }
    return best;
}

// The eligible column with the smallest A(r, j) below 1 (the first of the minimum), or -1.
int smallestInRow(const NmMatrix& a, int r, const NmIntVec& colKinds)
{
    int best = -1;
    double low = 1.0;
    for (int j = 0; j < a.colDim(); ++j)
        if (eligible(colKinds[j]) && a(r, j) < low) {
            low = a(r, j);
            best = j;
        }
    return best;
}

// The row with the smallest b[i] below `start` (the first of the minimum), over the eligible
// rows when kinds are given, else over all rows; -1 when none.
int smallestRow(const NmVector& b, const NmIntVec* rowKinds, double start)
{
    int best = -1;
    double low = start;
    for (int i = 0; i < b.dim(); ++i)
        if ((rowKinds == nullptr || eligible((*rowKinds)[i])) && b[i] < low) {
            low = b[i];
            best = i;
        }
    return best;
}

// The eligible column with the smallest cost below 0 (the first of the minimum), or -1.
int enteringColumn(const NmVector& cost, const NmIntVec& colKinds)
{
    int best = -1;
    double low = 0.0;
    for (int j = 0; j < cost.dim(); ++j)
        if (eligible(colKinds[j]) && cost[j] < low) {
            low = cost[j];
            best = j;
        }
    return best;
}

// The leaving row of column k by the ratio test: the least b[i] / A(i, k) over the rows whose
// coefficient is positive and at least tol, the first on ties; -1 when there is none (the
// objective grows without bound along k). Leaving by the largest coefficient instead cycles
// on small problems.
int leavingRow(const NmMatrix& a, const NmVector& b, int k, double tol)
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
void exchange(NmMatrix& a, NmVector& b, NmVector* cost, double* objective, int r, int k)
{
    const int m = a.rowDim();
    const int n = a.colDim();
    const double p = a(r, k);
    const double q = 1.0 / p;
    a(r, k) = q;
    for (int i = 0; i < m; ++i) {
        if (i == r)
            continue;
        const double aik = a(i, k);
        for (int j = 0; j < n; ++j)
            if (j != k)
                a(i, j) = a(i, j) - (q * a(r, j)) * aik;
    }
    for (int i = 0; i < m; ++i) {
        if (i == r)
            continue;
        a(i, k) = a(i, k) / (-p);
        b[i] = b[i] + a(i, k) * b[r];
    }
    b[r] = q * b[r];
    for (int j = 0; j < n; ++j) {
        if (j == k)
            continue;
        a(r, j) = q * a(r, j);
        if (cost != nullptr)
            (*cost)[j] = (*cost)[j] - a(r, j) * (*cost)[k];
    }
    if (cost != nullptr) {
        *objective = *objective - b[r] * (*cost)[k];
        (*cost)[k] = -(q * (*cost)[k]);
    }
}

void swapLabels(NmIntVec& rows, NmIntVec& cols, int r, int k)
{
    const int t = rows[r];
    rows[r] = cols[k];
    cols[k] = t;
}

} // namespace

void NmMatrix::pivot(NmVector& b, NmIntVec& rowKinds, NmIntVec& colKinds, int r, int k, double)
{
    swapLabels(rowKinds, colKinds, r, k);
    exchange(*this, b, nullptr, nullptr, r, k);
}

void NmMatrix::pivot(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
                     NmIntVec& colIds, double& objective, int r, int k, double)
{
    swapLabels(rowKinds, colKinds, r, k);
    swapLabels(rowIds, colIds, r, k);
    exchange(*this, b, &cost, &objective, r, k);
}

// Each equality row leaves the basis through its largest usable coefficient; a row without one
// holds only when its value is zero, and is then marked redundant.
int NmMatrix::exequal(NmVector& b, NmIntVec& rowKinds, NmIntVec& colKinds, double tol)
{
    for (int i = 0; i < mRows; ++i) {
        if (rowKinds[i] != kEqualitySlack)
            continue;
        const int k = largestInRow(*this, i, colKinds);
        if (k >= 0 && std::fabs((*this)(i, k)) >= tol)
            pivot(b, rowKinds, colKinds, i, k, tol);
        else if (magnitudeAtLeast(b[i], tol))
            return 0;
        else
            rowKinds[i] = kRedundantEquality;
    }
    return 1;
}

int NmMatrix::exequal(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
                      NmIntVec& colIds, double& objective, double tol)
{
    if (!tableauFits(*this, b, rowKinds, colKinds) || !costFits(*this, rowIds, cost, colIds))
        return 0;
    for (int i = 0; i < mRows; ++i) {
        if (rowKinds[i] != kEqualitySlack)
            continue;
        const int k = largestInRow(*this, i, colKinds);
        if (k >= 0 && std::fabs((*this)(i, k)) >= tol)
            pivot(b, rowKinds, rowIds, cost, colKinds, colIds, objective, i, k, tol);
        else if (magnitudeAtLeast(b[i], tol))
            return 0;
        else
            rowKinds[i] = kRedundantEquality;
    }
    return 1;
}

int NmMatrix::feasible(NmVector& b, NmIntVec& rowKinds, NmIntVec& colKinds, double tol)
{
    if (!tableauFits(*this, b, rowKinds, colKinds))
        return 0;
    if (!exequal(b, rowKinds, colKinds, tol))
        return 0;
    const int limit = 2 * mRows * mCols;
    if (limit < 1)
        return 0;
    for (int pass = 0; pass < limit; ++pass) {
        const int r = smallestRow(b, &rowKinds, 1.0);
        if (r < 0 || !negativeBeyond(b[r], tol))
            return 1;
        const int k = smallestInRow(*this, r, colKinds);
        if (k < 0 || !negativeBeyond((*this)(r, k), tol))
            return 0; // nothing can raise the row's value
        pivot(b, rowKinds, colKinds, r, k, tol);
    }
    return 0;
}

int NmMatrix::feasible(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
                       NmIntVec& colIds, double& objective, double tol)
{
    if (!tableauFits(*this, b, rowKinds, colKinds) || !costFits(*this, rowIds, cost, colIds))
        return 0;
    for (int pass = 0; pass < Nm::kIterationLimit; ++pass) {
        const int r = smallestRow(b, nullptr, 0.0);
        if (r < 0 || !negativeBeyond(b[r], tol))
            return 1;
        const int k = smallestInRow(*this, r, colKinds);
        if (k < 0 || !negativeBeyond((*this)(r, k), tol))
            return 0;
        pivot(b, rowKinds, rowIds, cost, colKinds, colIds, objective, r, k, tol);
    }
    return 0;
}

int NmMatrix::optimal(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
                      NmIntVec& colIds, double& objective, double tol)
{
    for (int pass = 0; pass < Nm::kIterationLimit; ++pass) {
        if (!feasible(b, rowKinds, rowIds, cost, colKinds, colIds, objective, tol))
            return 0;
        const int k = enteringColumn(cost, colKinds);
        if (k < 0 || !negativeBeyond(cost[k], tol))
            return 1; // no column raises the objective
        const int r = leavingRow(*this, b, k, tol);
        if (r < 0)
            return 0; // unbounded along column k
        pivot(b, rowKinds, rowIds, cost, colKinds, colIds, objective, r, k, tol);
    }
    return 0;
}
