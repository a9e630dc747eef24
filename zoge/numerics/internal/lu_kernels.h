#ifndef ZOGE_NUMERICS_INTERNAL_LU_KERNELS_H
#define ZOGE_NUMERICS_INTERNAL_LU_KERNELS_H

// The dense LU factorisations on row-major n x n storage, for NmMatrix and for the fixed-size
// callers that keep their storage on the stack. Each element receives its products in the
// order of increasing k whichever caller runs them, so every caller answers the same bits.

// Crout's factors with partial pivoting (L carries the diagonal, U a unit one). p[j] is the
// row exchanged with j at step j; answers 0 when a pivot column's largest entry is below tol,
// leaving p from that step on as the caller filled it.
int zoCroutDecompose(double* a, int n, int* p, double tol);
// skipLeadingZeros starts the forward sums at the first non-zero entry of b: the same
// result for finite factors, and an infinite factor cannot turn the leading zeros into NaN.
void zoCroutSolve(const double* a, int n, const int* p, double* b, bool skipLeadingZeros = false);

// Doolittle's factors with scaled partial pivoting (unit L). scale is work storage of n
// doubles; d is the sign of the permutation.
int zoScaledDecompose(double* a, int n, int* p, double* scale, double& d, double tol);
// b holds m right-hand sides as the columns of an n x m row-major block; first is work
// storage of m ints.
void zoScaledSolve(const double* a, int n, const int* p, double* b, int m, int* first);

// The inverse of m (n x n) through the scaled factors, into m; false, m unchanged, when it is
// singular under tol. work holds n * n doubles and record n ints. With first (n ints), rhs
// holds n * n doubles and the unit columns are solved together; without, rhs holds n.
bool zoScaledInvert(double* m, int n, double tol, double* work, double* rhs, int* record, int* first);

// The same inverse of a row-major 4 x 4 m whose last row is exactly (0, 0, 0, 1), written
// out for that shape: the last row cannot become a pivot unless the matrix is singular, and
// while the factors are finite its operations give back its own entries, so only the other
// three rows are worked. true with the inverse in out (which may be m); false, out untouched,
// for every other case (another last row, tol not positive or above 1, an entry or a factor
// not finite, a singular matrix): zoScaledInvert then answers as always.
bool zoScaledInvertAffine(const double* m, double tol, double* out);

#endif
