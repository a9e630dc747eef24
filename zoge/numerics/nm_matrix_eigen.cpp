// Symmetric eigensystem of NmMatrix: Householder reduction to tridiagonal form, then the QL
// algorithm with implicit shifts, both in place (the kernels are shared with the fits).
#include "zoge/numerics/internal/nm_eigen_kernels.h"
#include "zoge/numerics/nm_matrix.h"

int NmMatrix::eigensystem(NmVector& d)
{
    // The reduction needs a square matrix with at least one element; anything else has no
    // eigensystem to report.
    return nmSymmetricEigensystem(*this, d);
}

void NmMatrix::band(NmVector& d, NmVector& e)
{
    nmReduceToBand(*this, d, e);
}

int NmMatrix::eigen(NmVector& d, NmVector& e)
{
    return nmTridiagonalQL(*this, d, e);
}
