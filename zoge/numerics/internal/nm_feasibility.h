#ifndef ZOGE_NUMERICS_INTERNAL_NM_FEASIBILITY_H
#define ZOGE_NUMERICS_INTERNAL_NM_FEASIBILITY_H

#include "zoge/numerics/nm_int_vec.h"
#include "zoge/numerics/nm_matrix.h"
#include "zoge/numerics/nm_vector.h"

// A feasibility problem in non-negative structural variables (one per column), as the block and
// cone tests pose it: rows are equalities or bounds x_k <= 1; every coefficient starts at 0.
class NmFeasibility {
public:
    NmFeasibility(int rows, int cols) : mA(rows, cols), mB(rows, 0.0), mRowKinds(rows), mColKinds(cols, kStructural)
    {
    }

    double& a(int i, int j) { return mA(i, j); }

    // Row i: sum_j a(i, j) x_j = rhs.
    void setEquality(int i, double rhs)
    {
        mB[i] = rhs;
        mRowKinds[i] = kEquality;
    }

    // Row i: x_k <= 1.
    void setAtMostOne(int i, int k)
    {
        mA(i, k) = 1.0;
        mB[i] = 1.0;
        mRowKinds[i] = kInequality;
    }

    int solve(double tol) { return mA.feasible(mB, mRowKinds, mColKinds, tol); }

private:
    enum { kEquality = 0, kInequality = 1, kStructural = 3 };

    NmMatrix mA;
    NmVector mB;
    NmIntVec mRowKinds;
    NmIntVec mColKinds;
};

#endif
