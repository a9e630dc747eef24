// The simplex method in tableau form: feasibility of linear systems in non-negative variables
// (the block and cone tests) and maximisation with a cost row.
#include <cmath>

#include "zoge/numerics/internal/nm_simplex_kernels.h"
#include "zoge/numerics/nm.h"
#include "zoge/numerics/nm_matrix.h"

// The unnamed tolerance goes unused: whether element (r, k) is large enough to pivot on has to be
// settled before the call. The two null arguments stand for the absent cost row and objective.
void NmMatrix::pivot(NmVector& b, NmIntVec& rowKinds, NmIntVec& colKinds, int r, int k, double)
{
    nmSwapLabels(rowKinds, colKinds, r, k);
    nmExchange(*this, b, nullptr, nullptr, r, k);
}

void NmMatrix::pivot(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
                     NmIntVec& colIds, double& objective, int r, int k, double)
{
    // Kinds and identifiers are swapped at the same r and k, so a variable keeps both of its
    // labels when it changes sides.
    nmSwapLabels(rowKinds, colKinds, r, k);
    nmSwapLabels(rowIds, colIds, r, k);
    nmExchange(*this, b, &cost, &objective, r, k);
}

int NmMatrix::exequal(NmVector& b, NmIntVec& rowKinds, NmIntVec& colKinds, double tol)
{
    return nmSimplexExequal(*this, b, rowKinds, colKinds, tol);
}

int NmMatrix::exequal(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
                      NmIntVec& colIds, double& objective, double tol)
{
    if (!nmTableauFits(*this, b, rowKinds, colKinds) || !nmCostFits(*this, rowIds, cost, colIds))
        return 0;
    for (int i = 0; i < mRows; ++i) {
        if (rowKinds[i] != kNmEqualitySlack)
            continue;
        // A usable element takes the equality slack out of the basis. Without one the row reads
        // slack = b[i] up to tol, and as that slack has to be zero, b[i] = 5 contradicts the
        // equality, while a negligible b[i] makes the row redundant.
        const int k = nmLargestInRow(*this, i, colKinds);
        if (k >= 0 && std::fabs((*this)(i, k)) >= tol)
            pivot(b, rowKinds, rowIds, cost, colKinds, colIds, objective, i, k, tol);
        else if (nmMagnitudeAtLeast(b[i], tol))
            return 0;
        else
            rowKinds[i] = kNmRedundantEquality;
    }
    return 1;
}

int NmMatrix::feasible(NmVector& b, NmIntVec& rowKinds, NmIntVec& colKinds, double tol)
{
    if (!nmTableauFits(*this, b, rowKinds, colKinds))
        return 0;
    return nmSimplexFeasible(*this, b, rowKinds, colKinds, tol);
}

int NmMatrix::feasible(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
                       NmIntVec& colIds, double& objective, double tol)
{
    if (!nmTableauFits(*this, b, rowKinds, colKinds) || !nmCostFits(*this, rowIds, cost, colIds))
        return 0;
    for (int pass = 0; pass < Nm::kIterationLimit; ++pass) {
        const int r = nmSmallestRow(b, mRows, static_cast<const NmIntVec*>(nullptr), 0.0);
        if (r < 0 || !nmNegativeBeyond(b[r], tol))
            return 1;
        // Row r reads basic = b[r] - A(r, k) x_k, so only a negative element lets a growing x_k
        // lift it: with b[r] = -4 and A(r, k) = -2, x_k = 2 brings it to zero. With no such
        // element no non-negative choice helps, hence the 0.
        const int k = nmSmallestInRow(*this, r, colKinds);
        if (k < 0 || !nmNegativeBeyond((*this)(r, k), tol))
            return 0;
        pivot(b, rowKinds, rowIds, cost, colKinds, colIds, objective, r, k, tol);
    }
    return 0;
}

int NmMatrix::optimal(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
                      NmIntVec& colIds, double& objective, double tol)
{
    // Feasibility is restored before each choice of column, and that call also makes the size
    // checks this method relies on.
    for (int pass = 0; pass < Nm::kIterationLimit; ++pass) {
        if (!feasible(b, rowKinds, rowIds, cost, colKinds, colIds, objective, tol))
            return 0;
        // A negative cost raises the objective as x_k grows: cost[k] = -3 gains 3 per unit.
        const int k = nmEnteringColumn(cost, colKinds);
        if (k < 0 || !nmNegativeBeyond(cost[k], tol))
            return 1; // no column raises the objective
        const int r = nmLeavingRow(*this, b, k, tol);
        if (r < 0)
            return 0; // unbounded along column k
        pivot(b, rowKinds, rowIds, cost, colKinds, colIds, objective, r, k, tol);
    }
    return 0;
}
