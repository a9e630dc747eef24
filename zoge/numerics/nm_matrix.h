#ifndef ZOGE_NUMERICS_NM_MATRIX_H
#define ZOGE_NUMERICS_NM_MATRIX_H

#include "zoge/foundation/export.h"
#include "zoge/numerics/nm_int_vec.h"
#include "zoge/numerics/nm_vector.h"

// Dense row-major matrix of doubles in owned array storage. The decompositions work in place:
// afterwards the matrix holds the factors, not its former elements. No operation checks an
// index; operations combining two operands compare dimensions only where they say so.
// Storage that cannot be had (the library throws nothing), or more elements than an int
// counts, leaves the matrix empty, 0 x 0; the routines then answer their failure values.
class ZOGE_API NmMatrix {
public:
    NmMatrix();
    NmMatrix(int n);
    NmMatrix(int r, int c);
    NmMatrix(int n, double d);
    NmMatrix(const NmVector& v);
    NmMatrix(const NmMatrix& m);
    ~NmMatrix();

    NmMatrix& reset(int r, int c);
    NmMatrix& reset(int n);
    NmMatrix& reset(int i, int j, double c, double s);
    NmMatrix& setDiagonal(double d);
    NmMatrix& operator=(double d);
    NmMatrix& operator=(const NmVector& v);
    NmMatrix& operator=(const NmMatrix& m);

    void dim(int& r, int& c) const { r = mRows; c = mCols; }
    int rowDim() const { return mRows; }
    int colDim() const { return mCols; }
    double& operator()(int i, int j) { return mData[i * mCols + j]; }
    double operator()(int i, int j) const { return mData[i * mCols + j]; }
    NmVector row(int i) const;
    NmVector column(int j) const;
    NmVector diagonal() const;
    NmMatrix& setRow(int i, const NmVector& v);
    NmMatrix& setColumn(int j, const NmVector& v);

    NmMatrix operator+(const NmMatrix& m) const;
    NmMatrix operator-(const NmMatrix& m) const;
    NmMatrix& operator+=(const NmMatrix& m);
    NmMatrix& operator-=(const NmMatrix& m);
    NmMatrix& operator*=(double s);
    NmMatrix& operator/=(double s);
    NmMatrix operator*(const NmMatrix& m) const;
    NmMatrix& operator*=(const NmMatrix& m);
    NmVector operator*(const NmVector& v) const;
    NmMatrix& transpose();

    int decomposeLU(NmIntVec& p, double tol);
    void solveLU(const NmIntVec& p, NmVector& b) const;
    int LUdecompose(NmIntVec& p);
    void solveAfterLUdecompose(NmVector& b, const NmIntVec& p) const;
    int decomposeLUScaling(NmIntVec& p, double& d, double tol);
    void solveLUs(const NmIntVec& p, NmVector& b) const;
    NmMatrix& invertLUs(double tol, bool& ok);
    NmMatrix& invert(double tol);
    double determinant(double tol);
    int solve(NmVector& b, double tol);
    void force(NmVector& b, double tol);
    int symmetricLU(NmVector& b, double tol);

    // Symmetric eigensystem: eigenvalues into d (in the order the iteration leaves them),
    // unit eigenvectors into the columns of this matrix. 1 on success, 0 when an eigenvalue
    // did not converge within the iteration limit.
    int eigensystem(NmVector& d);

    // Simplex tableau: this matrix is A (m x n), b the right-hand side, one kind per row
    // (basic variable) and per column (non-basic variable): 0 equality slack, 1 inequality
    // slack, 2 redundant equality, 3 structural. Row i reads basic_i = b[i] - sum A(i, j) x_j.
    // Everything is changed in place. 1 when a feasible basis was reached; 0 when infeasible,
    // an equality cannot hold, the tableau is empty or 2mn exchanges did not succeed.
    int feasible(NmVector& b, NmIntVec& rowKinds, NmIntVec& colKinds, double tol);

    // The same tableau with a cost row: the objective is objective - sum cost[j] x_j over the
    // non-basic variables. The identifiers travel with the kinds, so the caller can tell which
    // variable ends where. exequal exchanges every equality row out of the basis (0 when one
    // cannot hold); feasible restores a feasible basis; optimal maximises the objective
    // (0 when infeasible, unbounded or out of iterations).
    int exequal(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
                NmIntVec& colIds, double& objective, double tol);
    int feasible(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
                 NmIntVec& colIds, double& objective, double tol);
    int optimal(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
                NmIntVec& colIds, double& objective, double tol);

private:
    int exequal(NmVector& b, NmIntVec& rowKinds, NmIntVec& colKinds, double tol);
    void pivot(NmVector& b, NmIntVec& rowKinds, NmIntVec& colKinds, int r, int k, double tol);
    void pivot(NmVector& b, NmIntVec& rowKinds, NmIntVec& rowIds, NmVector& cost, NmIntVec& colKinds,
               NmIntVec& colIds, double& objective, int r, int k, double tol);

    int isUpperTriangular();
    void band(NmVector& d, NmVector& e);
    int eigen(NmVector& d, NmVector& e);

    int count() const { return mData ? mRows * mCols : 0; }
    int diagonalCount() const { return mRows < mCols ? mRows : mCols; }

    int mRows;
    int mCols;
    double* mData;
};

// The cols x rows transpose of m in new storage.
ZOGE_API NmMatrix transpose(const NmMatrix& m);

#endif
