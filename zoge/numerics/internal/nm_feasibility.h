#ifndef ZOGE_NUMERICS_INTERNAL_NM_FEASIBILITY_H
#define ZOGE_NUMERICS_INTERNAL_NM_FEASIBILITY_H

#include "zoge/numerics/internal/nm_simplex_kernels.h"
#include "zoge/numerics/internal/nm_work_storage.h"

// A feasibility problem in non-negative structural variables (one per column), as the block and
// cone tests pose it: rows are equalities or bounds x_k <= 1; every coefficient starts at 0.
// The tableau of a block or cone test in up to three dimensions lives on the stack; it is
// solved by the steps of NmMatrix::feasible. Storage that cannot be had makes it infeasible.
class NmFeasibility {
public:
    NmFeasibility(int rows, int cols) : mA(rows, cols), mB(rows), mRowKinds(rows), mColKinds(cols)
    {
        mFits = mA.rowDim() == rows && mA.colDim() == cols && mB.dim() == rows && mRowKinds.dim() == rows &&
                mColKinds.dim() == cols;
        for (int i = 0; mFits && i < rows; ++i) {
            mB[i] = 0.0;
            mRowKinds[i] = kEquality;
        }
        for (int j = 0; mFits && j < cols; ++j)
            mColKinds[j] = kStructural;
    }

    double& a(int i, int j) { return mFits ? mA(i, j) : mUnused; }

    // Row i: sum_j a(i, j) x_j = rhs.
    void setEquality(int i, double rhs)
    {
        if (!mFits)
            return;
        mB[i] = rhs;
        mRowKinds[i] = kEquality;
    }

    // Row i: x_k <= 1.
    void setAtMostOne(int i, int k)
    {
        if (!mFits)
            return;
        mA(i, k) = 1.0;
        mB[i] = 1.0;
        mRowKinds[i] = kInequality;
    }

    int solve(double tol) { return mFits && nmSimplexFeasible(mA, mB, mRowKinds, mColKinds, tol); }

private:
    enum { kEquality = 0, kInequality = 1, kStructural = 3 };
    // Rows and columns of the largest test kept on the stack (two parallelepipeds in three
    // dimensions: 3 + 6 rows, 6 columns).
    static constexpr int kStackLength = 16;

    NmWorkMatrix mA;
    NmWorkArray<double, kStackLength> mB;
    NmWorkArray<int, kStackLength> mRowKinds;
    NmWorkArray<int, kStackLength> mColKinds;
    bool mFits;
    double mUnused = 0.0;
};

// Whether the parallelepiped base + sum c_k edges[k], every c_k in [0, 1], holds p under tol
// (count >= 1 edges of base's dimension): sum c_k edge_k = p - base, c_k <= 1, c_k >= 0.
inline int nmParallelepipedHolds(const NmVector& base, int count, const NmVector* edges, const NmVector& p,
                                 double tol)
{
    const int n = base.dim();
    NmFeasibility lp(n + count, count);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < count; ++k)
            lp.a(i, k) = edges[k][i];
        lp.setEquality(i, p[i] - base[i]);
    }
    for (int k = 0; k < count; ++k)
        lp.setAtMostOne(n + k, k);
    return lp.solve(tol);
}

#endif
