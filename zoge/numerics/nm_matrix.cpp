#include "zoge/numerics/nm_matrix.h"

#include <cmath>
#include <climits>
#include <cstring>
#include <limits>
#include <new>

#include "zoge/numerics/internal/lu_kernels.h"
#include "zoge/numerics/internal/nm_products.h"
#include "zoge/numerics/nm.h"

namespace {

// Null when there is nothing to hold or the block cannot be had: the library throws
// nothing, so the matrix is left empty instead. A count beyond what an int indexes is
// refused before anything is asked for.
double* allocElements(int r, int c)
{
    if (r < 1 || c < 1 || r > INT_MAX / c)
        return nullptr;
    return new (std::nothrow) double[static_cast<std::size_t>(r) * static_cast<std::size_t>(c)];
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction, storage and access

NmMatrix::NmMatrix() : mRows(0), mCols(0), mData(nullptr) {}

NmMatrix::NmMatrix(int n) : NmMatrix()
{
    reset(n, n);
}

NmMatrix::NmMatrix(int r, int c) : NmMatrix()
{
    reset(r, c);
}

NmMatrix::NmMatrix(int n, double d) : NmMatrix()
{
    reset(n, n);
    setDiagonal(d);
}

NmMatrix::NmMatrix(const NmVector& v) : NmMatrix()
{
    reset(v.dim(), v.dim());
    *this = v;
}

NmMatrix::NmMatrix(const NmMatrix& m) : NmMatrix()
{
    *this = m;
}

NmMatrix::~NmMatrix()
{
    delete[] mData;
}

NmMatrix& NmMatrix::reset(int r, int c)
{
    if (r != mRows || c != mCols) {
        delete[] mData;
        mData = allocElements(r, c);
        mRows = mData != nullptr ? r : 0;
        mCols = mData != nullptr ? c : 0;
    }
    return *this = 0.0;
}

NmMatrix& NmMatrix::reset(int n)
{
    return reset(n, n);
}

NmMatrix& NmMatrix::reset(int i, int j, double c, double s)
{
    setDiagonal(1.0);
    (*this)(i, i) = c;
    (*this)(j, j) = c;
    (*this)(i, j) = -s;
    (*this)(j, i) = s;
    return *this;
}

// The diagonal runs over min(rows, cols) elements, so a matrix with more rows than columns
// is never addressed past its storage.
NmMatrix& NmMatrix::setDiagonal(double d)
{
    *this = 0.0;
    const int n = diagonalCount();
    for (int k = 0; k < n; ++k)
        (*this)(k, k) = d;
    return *this;
}

NmMatrix& NmMatrix::operator=(double d)
{
    const int n = count();
    for (int i = 0; i < n; ++i)
        mData[i] = d;
    return *this;
}

NmMatrix& NmMatrix::operator=(const NmVector& v)
{
    *this = 0.0;
    const int n = diagonalCount();
    for (int k = 0; k < n; ++k)
        (*this)(k, k) = v[k];
    return *this;
}

NmMatrix& NmMatrix::operator=(const NmMatrix& m)
{
    if (&m == this)
        return *this;
    if (m.mRows != mRows || m.mCols != mCols) {
        delete[] mData;
        mData = allocElements(m.mRows, m.mCols);
        mRows = mData != nullptr ? m.mRows : 0;
        mCols = mData != nullptr ? m.mCols : 0;
    }
    const int n = count();
    if (n > 0)
        std::memcpy(mData, m.mData, sizeof(double) * static_cast<unsigned>(n));
    return *this;
}

NmVector NmMatrix::row(int i) const
{
    NmVector v(mCols);
    for (int j = 0; j < v.dim(); ++j)
        v[j] = (*this)(i, j);
    return v;
}

NmVector NmMatrix::column(int j) const
{
    NmVector v(mRows);
    for (int i = 0; i < v.dim(); ++i)
        v[i] = (*this)(i, j);
    return v;
}

NmVector NmMatrix::diagonal() const
{
    const int n = diagonalCount();
    NmVector v(n);
    for (int k = 0; k < v.dim(); ++k)
        v[k] = (*this)(k, k);
    return v;
}

NmMatrix& NmMatrix::setRow(int i, const NmVector& v)
{
    if (i >= 0 && i < mRows && v.dim() == mCols && mCols >= 1)
        for (int j = 0; j < mCols; ++j)
            (*this)(i, j) = v[j];
    return *this;
}

NmMatrix& NmMatrix::setColumn(int j, const NmVector& v)
{
    if (j >= 0 && j < mCols && v.dim() == mRows && mRows >= 1)
        for (int i = 0; i < mRows; ++i)
            (*this)(i, j) = v[i];
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Arithmetic

NmMatrix NmMatrix::operator+(const NmMatrix& m) const
{
    NmMatrix r(*this);
    return r += m;
}

NmMatrix NmMatrix::operator-(const NmMatrix& m) const
{
    NmMatrix r(*this);
    return r -= m;
}

NmMatrix& NmMatrix::operator+=(const NmMatrix& m)
{
    const int n = count();
    for (int i = 0; i < n; ++i)
        mData[i] += m.mData[i];
    return *this;
}

NmMatrix& NmMatrix::operator-=(const NmMatrix& m)
{
    const int n = count();
    for (int i = 0; i < n; ++i)
        mData[i] -= m.mData[i];
    return *this;
}

NmMatrix& NmMatrix::operator*=(double s)
{
    const int n = count();
    for (int i = 0; i < n; ++i)
        mData[i] *= s;
    return *this;
}

NmMatrix& NmMatrix::operator/=(double s)
{
    const double r = 1.0 / s;
    return *this *= r;
}

NmMatrix NmMatrix::operator*(const NmMatrix& m) const
{
    NmMatrix r(mRows, m.mCols);
    // Storage that could not be had leaves the product empty.
    if (r.rowDim() != mRows)
        return r;
    for (int i = 0; i < mRows; ++i)
        for (int j = 0; j < m.mCols; ++j) {
            double sum = 0.0;
            for (int k = 0; k < mCols; ++k)
                sum += (*this)(i, k) * m(k, j);
            r(i, j) = sum;
        }
    return r;
}

NmMatrix& NmMatrix::operator*=(const NmMatrix& m)
{
    const NmMatrix a(*this);
    const int n = mRows;
    if (a.rowDim() != n)
        return *this;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int k = 0; k < n; ++k)
                sum += a(i, k) * m(k, j);
            (*this)(i, j) = sum;
        }
    return *this;
}

NmVector NmMatrix::operator*(const NmVector& v) const
{
    NmVector r(mRows);
    for (int i = 0; i < r.dim(); ++i) {
        double sum = 0.0;
        for (int j = 0; j < mCols; ++j)
            sum += (*this)(i, j) * v[j];
        r[i] = sum;
    }
    return r;
}

NmVector operator*(const NmVector& v, const NmMatrix& m)
{
    const int rows = m.rowDim();
    const int cols = m.colDim();
    NmVector r(cols);
    for (int j = 0; j < r.dim(); ++j) {
        double sum = 0.0;
        for (int i = 0; i < rows; ++i)
            sum += v[i] * m(i, j);
        r[j] = sum;
    }
    return r;
}

NmMatrix& NmMatrix::transpose()
{
    if (mRows == mCols) {
        for (int i = 0; i < mRows; ++i)
            for (int j = 0; j < i; ++j) {
                const double t = (*this)(i, j);
                (*this)(i, j) = (*this)(j, i);
                (*this)(j, i) = t;
            }
        return *this;
    }
    return *this = ::transpose(*this);
}

NmMatrix transpose(const NmMatrix& m)
{
    const int rows = m.rowDim();
    const int cols = m.colDim();
    NmMatrix t(cols, rows);
    if (t.rowDim() != cols)
        return t;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            t(j, i) = m(i, j);
    return t;
}

// ---------------------------------------------------------------------------------------------
// LU decompositions and solvers

namespace {

void swapRows(double* a, int r1, int r2, int n)
{
    double* x = a + r1 * n;
    double* y = a + r2 * n;
    for (int k = 0; k < n; ++k) {
        const double t = x[k];
        x[k] = y[k];
        y[k] = t;
    }
}

// The products of column j with the finished columns before it, subtracted from each element
// in the order of increasing k. Walking k outside and the rows inside gives every element its
// own chain of subtractions, so they overlap instead of waiting on one another; each element
// still sees exactly the operations of its inner product. With `divide`, the entries above
// the diagonal are divided by their row's diagonal once they are complete (Crout's U).
void eliminateColumn(double* a, int j, int n, bool divide)
{
    double* col = a + j;
    for (int k = 0; k < j; ++k) {
        double u = col[k * n];
        if (divide) {
            u /= a[k * n + k];
            col[k * n] = u;
        }
        const double* l = a + k;
        for (int i = k + 1; i < n; ++i)
            col[i * n] -= l[i * n] * u;
    }
}

// One Crout step on column j: the U part above the diagonal, then the L candidates on and
// below it. Answers the pivot row (j when no candidate is larger than 0, e.g. all NaN) and its
// magnitude.
int croutColumn(double* a, int j, int n, double& big)
{
    eliminateColumn(a, j, n, true);
    big = 0.0;
    int pivot = j;
    for (int i = j; i < n; ++i) {
        const double s = std::fabs(a[i * n + j]);
        if (s > big) {
            big = s;
            pivot = i;
        }
    }
    return pivot;
}

bool isUpperTriangular(const double* a, int n)
{
    for (int i = 1; i < n; ++i)
        for (int j = 0; j < i; ++j)
            if (a[i * n + j] != 0.0)
                return false;
    return true;
}

// Systems up to this order keep their row record on the stack.
const int kStackOrder = 16;

} // namespace

namespace {

// Systems up to this order are factorised in a copy on the stack, a row at a time.
const int kRowOrder = 32;

// Crout's factors by rows: at step k the pivot is taken in column k, row k of U is divided
// out and the rest of the matrix loses its product with column k. Every element receives the
// products of croutColumn in the same order of k, but the inner loops run along rows, where
// they are independent of one another and contiguous. A failure leaves the columns after
// the pivot column partly reduced, which croutColumn would have left as they were.
int croutByRows(double* a, int n, int* p, double tol)
{
    for (int k = 0; k < n; ++k) {
        double big = 0.0;
        int pivot = k;
        for (int i = k; i < n; ++i) {
            const double s = std::fabs(a[i * n + k]);
            if (s > big) {
                big = s;
                pivot = i;
            }
        }
        if (big < tol)
            return 0;
        p[k] = pivot;
        if (pivot > k)
            swapRows(a, k, pivot, n);
        double* u = a + k * n;
        const double d = u[k];
        for (int j = k + 1; j < n; ++j)
            u[j] /= d;
        for (int i = k + 1; i < n; ++i) {
            double* row = a + i * n;
            const double l = row[k];
            for (int j = k + 1; j < n; ++j)
                row[j] -= l * u[j];
        }
    }
    return 1;
}

} // namespace

int zoCroutDecompose(double* a, int n, int* p, double tol)
{
    if (n <= kRowOrder) {
        double work[kRowOrder * kRowOrder];
        const std::size_t bytes = sizeof(double) * static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
        std::memcpy(work, a, bytes);
        if (croutByRows(work, n, p, tol) != 0) {
            std::memcpy(a, work, bytes);
            return 1;
        }
        // Singular: the column order below leaves the factors as far as it got, a state the
        // caller may look at; it takes the same pivots.
    }
    for (int j = 0; j < n; ++j) {
        double big;
        const int pivot = croutColumn(a, j, n, big);
        if (big < tol)
            return 0;
        p[j] = pivot;
        if (pivot > j)
            swapRows(a, j, pivot, n);
    }
    return 1;
}

void zoCroutSolve(const double* a, int n, const int* p, double* b, bool skipLeadingZeros)
{
    int first = skipLeadingZeros ? -1 : 0;
    for (int i = 0; i < n; ++i) {
        const int ip = p[i];
        double s = b[ip];
        b[ip] = b[i];
        const double* row = a + i * n;
        if (first >= 0) {
            for (int k = first; k < i; ++k)
                s -= row[k] * b[k];
        } else if (s != 0.0) {
            first = i;
        }
        b[i] = s / row[i];
    }
    for (int i = n - 2; i >= 0; --i) {
        double s = b[i];
        const double* row = a + i * n;
        for (int k = i + 1; k < n; ++k)
            s -= row[k] * b[k];
        b[i] = s;
    }
}

int zoScaledDecompose(double* a, int n, int* p, double* scale, double& d, double tol)
{
    d = 1.0;
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j)
            if (std::fabs(a[i * n + j]) > big)
                big = std::fabs(a[i * n + j]);
        if (big < tol)
            return 0;
        scale[i] = 1.0 / big;
    }
    for (int j = 0; j < n; ++j) {
        eliminateColumn(a, j, n, false);
        double big = 0.0;
        int pivot = j; // stays j when every candidate is NaN
        for (int i = j; i < n; ++i) {
            const double weighted = scale[i] * std::fabs(a[i * n + j]);
            if (weighted >= big) {
                big = weighted;
                pivot = i;
            }
        }
        if (pivot != j) {
            swapRows(a, j, pivot, n);
            d = -d;
            scale[pivot] = scale[j];
        }
        p[j] = pivot;
        // Written so that a NaN pivot fails as well.
        if (!(std::fabs(a[j * n + j]) >= tol))
            return 0;
        if (j != n - 1) {
            const double r = 1.0 / a[j * n + j];
            for (int i = j + 1; i < n; ++i)
                a[i * n + j] *= r;
        }
    }
    return 1;
}

void zoScaledSolve(const double* a, int n, const int* p, double* b, int m, int* first)
{
    // Right-hand sides side by side: each column sees exactly the operations it would alone,
    // but the columns' chains of subtractions and divisions overlap.
    for (int c = 0; c < m; ++c)
        first[c] = -1;
    for (int i = 0; i < n; ++i) {
        double* bi = b + i * m;
        double* bp = b + p[i] * m;
        const double* row = a + i * n;
        for (int c = 0; c < m; ++c) {
            double s = bp[c];
            bp[c] = bi[c];
            if (first[c] >= 0) {
                for (int k = first[c]; k < i; ++k)
                    s -= row[k] * b[k * m + c];
            } else if (s != 0.0) {
                first[c] = i;
            }
            bi[c] = s;
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        double* bi = b + i * m;
        const double* row = a + i * n;
        for (int c = 0; c < m; ++c) {
            double s = bi[c];
            for (int k = i + 1; k < n; ++k)
                s -= row[k] * b[k * m + c];
            bi[c] = s / row[i];
        }
    }
}

bool zoScaledInvert(double* m, int n, double tol, double* work, double* rhs, int* record, int* first)
{
    if (n == 4 && zoScaledInvertAffine(m, tol, m))
        return true;
    std::memcpy(work, m, sizeof(double) * static_cast<unsigned>(n) * static_cast<unsigned>(n));
    bool ok = true;
    if (isUpperTriangular(m, n)) {
        // Its own Doolittle factors, no exchanges; a diagonal below tol still makes it singular.
        for (int i = 0; i < n; ++i) {
            record[i] = i;
            if (!(std::fabs(m[i * n + i]) >= tol))
                ok = false;
        }
    } else {
        for (int i = 0; i < n; ++i)
            record[i] = -1;
        double d;
        ok = zoScaledDecompose(work, n, record, rhs, d, tol) != 0;
    }
    if (!ok)
        return false;
    if (first != nullptr) {
        // Every unit column at once; rhs holds n x n.
        for (int i = 0; i < n * n; ++i)
            rhs[i] = i % (n + 1) == 0 ? 1.0 : 0.0;
        zoScaledSolve(work, n, record, rhs, n, first);
        std::memcpy(m, rhs, sizeof(double) * static_cast<unsigned>(n) * static_cast<unsigned>(n));
        return true;
    }
    for (int i = 0; i < n; ++i)
        rhs[i] = 0.0;
    for (int j = 0; j < n; ++j) {
        rhs[j] = 1.0;
        int firstOne;
        zoScaledSolve(work, n, record, rhs, 1, &firstOne);
        for (int i = 0; i < n; ++i) {
            m[i * n + j] = rhs[i];
            rhs[i] = 0.0;
        }
    }
    return true;
}

namespace {

// Whether every value is finite: v - v is 0 for a finite v, NaN otherwise.
template <class... Values>
inline bool allFinite(Values... v)
{
    return (... + (v - v)) == 0.0;
}

// Below this magnitude (the smallest normal double) the reciprocal may not be finite.
const double kSmallestNormal = std::numeric_limits<double>::min();

// Four values side by side, one for each unit column of the inverse; each column receives
// exactly its own operations.
struct Quad {
    double c[4];
};

inline void subtractProduct(Quad& s, double f, const Quad& y)
{
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i)
        s.c[i] -= f * y.c[i];
}

inline void divide(Quad& s, double d)
{
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i)
        s.c[i] /= d;
}

const Quad kUnitRows[4] = {
    {{1.0, 0.0, 0.0, 0.0}}, {{0.0, 1.0, 0.0, 0.0}}, {{0.0, 0.0, 1.0, 0.0}}, {{0.0, 0.0, 0.0, 1.0}}};

// The scaled factors of the three upper rows of an affine 4 x 4 matrix, as zoScaledDecompose
// leaves them: U's entries uij, the multipliers lij and source[i], the row of the matrix that
// stands at place i.
struct AffineFactors {
    double u00, u01, u02, u03, u11, u12, u13, u22, u23;
    double l10, l20, l21;
    int source[3];
};

// zoScaledDecompose on the affine matrix m, the last row left out: it stays (0, 0, 0, 1)
// while the reciprocals of the pivots and the entries of U right of the diagonal are finite
// (its multipliers are zeros), takes part in the pivot search of a column only with weight
// 0, which wins only when every other weight is 0 too (and then its pivot 0 fails), and
// passes its own pivot 1 whenever tol <= 1. The rows above it see exactly the operations of
// zoScaledDecompose. false when a test fails or one of those values, or a multiplier, is
// not finite: the caller then runs the general code.
bool affineScaledFactors(const double* m, double tol, AffineFactors& f)
{
    double scale[3];
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        double big = 0.0;
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j)
            big = std::fabs(m[i * 4 + j]) > big ? std::fabs(m[i * 4 + j]) : big;
        if (big < tol)
            return false;
        scale[i] = 1.0 / big;
    }
    // Column 0: the later row wins ties; the rows exchanged are the pivot's and row 0.
    double big = 0.0;
    int p = 0;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        const double weighted = scale[i] * std::fabs(m[i * 4]);
        p = weighted >= big ? i : p;
        big = weighted >= big ? weighted : big;
    }
    if (!(big > 0.0))
        return false;
    const double* r0 = m + p * 4;
    if (!(std::fabs(r0[0]) >= tol))
        return false;
    const double q0 = 1.0 / r0[0];
    // Places 1 and 2 before the exchange of column 1.
    const int o[2] = {p == 1 ? 0 : 1, p == 2 ? 0 : 2};
    double l0[2], a1[2];
#pragma GCC unroll 2
    for (int i = 0; i < 2; ++i) {
        l0[i] = m[o[i] * 4] * q0;
        a1[i] = m[o[i] * 4 + 1] - l0[i] * r0[1];
    }
    // Column 1 (place 2 wins ties against place 1).
    const double w1 = scale[o[0]] * std::fabs(a1[0]);
    const double w2 = scale[o[1]] * std::fabs(a1[1]);
    big = w1 >= 0.0 ? w1 : 0.0;
    const int second = w2 >= big ? 1 : 0;
    big = w2 >= big ? w2 : big;
    if (!(big > 0.0))
        return false;
    const int third = 1 - second;
    const double u11 = a1[second];
    if (!(std::fabs(u11) >= tol))
        return false;
    const double q1 = 1.0 / u11;
    const double* r1 = m + o[second] * 4;
    const double* r2 = m + o[third] * 4;
    f.l10 = l0[second];
    f.l20 = l0[third];
    f.l21 = a1[third] * q1;
    f.u00 = r0[0];
    f.u01 = r0[1];
    f.u02 = r0[2];
    f.u03 = r0[3];
    f.u11 = u11;
    f.u12 = r1[2] - f.l10 * r0[2];
    f.u13 = r1[3] - f.l10 * r0[3];
    f.u22 = (r2[2] - f.l20 * r0[2]) - f.l21 * f.u12;
    f.u23 = (r2[3] - f.l20 * r0[3]) - f.l21 * f.u13;
    // Column 2: its only other candidate is the last row.
    if (!(scale[o[third]] * std::fabs(f.u22) > 0.0) || !(std::fabs(f.u22) >= tol) ||
        !(std::fabs(f.u22) >= kSmallestNormal))
        return false;
    if (!allFinite(q0, q1, f.l10, f.l20, f.l21, f.u01, f.u02, f.u03, f.u12, f.u13, f.u23))
        return false;
    f.source[0] = p;
    f.source[1] = o[second];
    f.source[2] = o[third];
    return true;
}

} // namespace

bool zoScaledInvertAffine(const double* m, double tol, double* out)
{
    static const double kLastRow[4] = {0.0, 0.0, 0.0, 1.0};
    // The last row's largest entry is 1 and its pivot 1: a tolerance above 1 fails on it.
    if (std::memcmp(m + 12, kLastRow, sizeof kLastRow) != 0 || !(tol > 0.0) || !(1.0 >= tol))
        return false;
    // Entries that are not finite are left to the general code: of two NaN operands a
    // product passes on the one the compiler happened to put first, so only that code
    // answers its own bits for them.
    if (!allFinite(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]))
        return false;
    AffineFactors f;
    if (m[4] == 0.0 && m[8] == 0.0 && m[9] == 0.0) {
        // Upper triangular: its own factors, no exchanges, only the diagonal tested; the
        // multipliers are zeros, so the last row's sums below stay its unit entries.
        if (!(std::fabs(m[0]) >= tol) || !(std::fabs(m[5]) >= tol) || !(std::fabs(m[10]) >= tol))
            return false;
        f.u00 = m[0];
        f.u01 = m[1];
        f.u02 = m[2];
        f.u03 = m[3];
        f.u11 = m[5];
        f.u12 = m[6];
        f.u13 = m[7];
        f.u22 = m[10];
        f.u23 = m[11];
        f.l10 = m[4];
        f.l20 = m[8];
        f.l21 = m[9];
        f.source[0] = 0;
        f.source[1] = 1;
        f.source[2] = 2;
    } else if (!affineScaledFactors(m, tol, f)) {
        return false;
    }
    // The four unit columns side by side. The row exchanges are applied first (each step
    // exchanges only rows not yet reached), and the forward sums start at row 0: with
    // finite factors the leading zeros add nothing, and the last row's sums stay exactly its
    // own unit entries, so the last row of the inverse is (0, 0, 0, 1).
    Quad x[4];
    x[0] = kUnitRows[f.source[0]];
    x[1] = kUnitRows[f.source[1]];
    x[2] = kUnitRows[f.source[2]];
    x[3] = kUnitRows[3];
    subtractProduct(x[1], f.l10, x[0]);
    subtractProduct(x[2], f.l20, x[0]);
    subtractProduct(x[2], f.l21, x[1]);
    // The last row's sums take products with these (x[1] is finite with finite multipliers).
    if (!allFinite(x[2].c[0], x[2].c[1], x[2].c[2], x[2].c[3]))
        return false;
    subtractProduct(x[2], f.u23, x[3]);
    divide(x[2], f.u22);
    subtractProduct(x[1], f.u12, x[2]);
    subtractProduct(x[1], f.u13, x[3]);
    divide(x[1], f.u11);
    subtractProduct(x[0], f.u01, x[1]);
    subtractProduct(x[0], f.u02, x[2]);
    subtractProduct(x[0], f.u03, x[3]);
    divide(x[0], f.u00);
    std::memcpy(out, x, sizeof x);
    return true;
}

int NmMatrix::decomposeLU(NmIntVec& p, double tol)
{
    if (mRows != mCols || mRows == 0)
        return 0;
    const int n = mRows;
    p.reset(n);
    if (p.dim != n)
        return 0;
    p = -1;
    return zoCroutDecompose(mData, n, p.data, tol);
}

void NmMatrix::solveLU(const NmIntVec& p, NmVector& b) const
{
    if (mRows != mCols || mRows == 0)
        return;
    zoCroutSolve(mData, mRows, p.data, &b[0]);
}

int NmMatrix::LUdecompose(NmIntVec& p)
{
    if (mRows != mCols || p.dim < mRows)
        return 0;
    const int n = mRows;
    for (int i = 0; i < n; ++i) {
        int nonZero = 0;
        for (int j = 0; j < n && !nonZero; ++j)
            nonZero = std::fabs((*this)(i, j)) > Nm::kDefaultTol;
        if (!nonZero)
            return 0;
    }
    for (int j = 0; j < n; ++j) {
        double big;
        const int pivot = croutColumn(mData, j, n, big);
        // No pivot tolerance here, but an exactly zero (or NaN) pivot column is singular.
        if (!(big > 0.0))
            return 0;
        p[j] = pivot;
        if (pivot > j)
            swapRows(mData, j, pivot, n);
    }
    return 1;
}

void NmMatrix::solveAfterLUdecompose(NmVector& b, const NmIntVec& p) const
{
    // Only a square matrix has factors to solve with (LUdecompose answers 0 otherwise).
    if (mRows != mCols || mRows == 0)
        return;
    zoCroutSolve(mData, mRows, p.data, &b[0], true);
}

int NmMatrix::decomposeLUScaling(NmIntVec& p, double& d, double tol)
{
    if (mRows != mCols || mRows == 0)
        return 0;
    const int n = mRows;
    p.reset(n);
    NmVector scale(n);
    if (p.dim != n || scale.dim() != n)
        return 0;
    p = -1;
    d = 1.0;
    return zoScaledDecompose(mData, n, p.data, &scale[0], d, tol);
}

void NmMatrix::solveLUs(const NmIntVec& p, NmVector& b) const
{
    int first;
    zoScaledSolve(mData, mRows, p.data, &b[0], 1, &first);
}

int NmMatrix::isUpperTriangular()
{
    if (mRows < 2)
        return 1;
    for (int i = 1; i < mRows; ++i)
        for (int j = 0; j < i && j < mCols; ++j)
            if ((*this)(i, j) != 0.0)
                return 0;
    return 1;
}

NmMatrix& NmMatrix::invertLUs(double tol, bool& ok)
{
    const int n = mRows;
    if (mRows != mCols) {
        ok = false;
        return *this;
    }
    if (n == 0) {
        ok = true;
        return *this;
    }
    NmMatrix work(n, n);
    NmIntVec record(n);
    NmVector unit(n);
    if (work.rowDim() != n || record.dim != n || unit.dim() != n) {
        ok = false;
        return *this;
    }
    ok = zoScaledInvert(mData, n, tol, work.mData, &unit[0], record.data, nullptr);
    return *this;
}

NmMatrix& NmMatrix::invert(double tol)
{
    NmMatrix work(*this);
    NmIntVec record(mRows);
    if (!work.decomposeLU(record, tol))
        return *this;
    const int n = mRows;
    NmVector unit(n);
    if (unit.dim() != n)
        return *this;
    for (int j = 0; j < n; ++j) {
        unit = 0.0;
        unit[j] = 1.0;
        work.solveLU(record, unit);
        for (int i = 0; i < n; ++i)
            (*this)(i, j) = unit[i];
    }
    return *this;
}

double NmMatrix::determinant(double tol)
{
    if (mRows != mCols)
        return 0.0;
    NmIntVec p(mRows);
    if (!decomposeLU(p, tol))
        return 0.0;
    double det = 1.0;
    for (int i = 0; i < mRows; ++i) {
        det *= (*this)(i, i);
        if (p[i] > i)
            det = -det;
    }
    return det;
}

namespace {

// G = A Aᵀ (rows x rows): the Gram matrix of the rows, computed below the diagonal and mirrored.
NmMatrix rowGram(const NmMatrix& a)
{
    const int r = a.rowDim();
    NmMatrix g(r, r);
    if (g.rowDim() != r)
        return g;
    for (int i = 0; i < r; ++i)
        for (int j = 0; j <= i; ++j) {
            double v = 0.0;
            for (int k = 0; k < a.colDim(); ++k)
                v += a(i, k) * a(j, k);
            g(i, j) = v;
            g(j, i) = v;
        }
    return g;
}

// N = AᵀA (cols x cols): the Gram matrix of the columns.
NmMatrix columnGram(const NmMatrix& a)
{
    const int c = a.colDim();
    NmMatrix g(c, c);
    if (g.rowDim() != c)
        return g;
    for (int i = 0; i < c; ++i)
        for (int j = 0; j <= i; ++j) {
            double v = 0.0;
            for (int k = 0; k < a.rowDim(); ++k)
                v += a(k, i) * a(k, j);
            g(i, j) = v;
            g(j, i) = v;
        }
    return g;
}

// Aᵀb: entry i is column i of A dotted with b.
NmVector columnProducts(const NmMatrix& a, const NmVector& b)
{
    const int c = a.colDim();
    NmVector r(c);
    for (int i = 0; i < r.dim(); ++i) {
        double v = 0.0;
        for (int k = 0; k < a.rowDim(); ++k)
            v += a(k, i) * b[k];
        r[i] = v;
    }
    return r;
}

} // namespace

int NmMatrix::solve(NmVector& b, double tol)
{
    if (mRows == 0 || mCols == 0 || b.dim() != mRows)
        return 0;
    if (mRows == mCols) {
        const int n = mRows;
        // A small system keeps its row record on the stack.
        int local[kStackOrder];
        NmIntVec heap(n > kStackOrder ? n : 0);
        int* p = n > kStackOrder ? heap.data : local;
        if (p == nullptr)
            return 0;
        for (int i = 0; i < n; ++i)
            p[i] = -1;
        const int ok = zoCroutDecompose(mData, n, p, tol);
        if (ok)
            zoCroutSolve(mData, n, p, &b[0]);
        return ok;
    }
    if (mRows < mCols) {
        NmMatrix g = rowGram(*this);
        NmVector y(b);
        const int ok = g.solve(y, tol);
        if (ok)
            b = y * *this;
        return ok;
    }
    NmMatrix normal = columnGram(*this);
    NmVector r = columnProducts(*this, b);
    const int ok = normal.solve(r, tol);
    if (ok)
        b = r;
    return ok;
}

void NmMatrix::force(NmVector& b, double tol)
{
    if (mRows == mCols) {
        const NmMatrix a0(*this);
        NmIntVec p(mRows);
        // Without storage for the work there is nothing to answer: b stays as it was.
        if (a0.rowDim() != mRows || p.dim != mRows)
            return;
        if (decomposeLU(p, tol)) {
            solveLU(p, b);
            return;
        }
        const int n = b.dim();
        // An empty system has nothing to reduce (and the reduction needs one element).
        if (n < 1)
            return;
        *this = columnGram(a0);
        const NmVector c = columnProducts(a0, b);
        NmVector lambda(n);
        NmVector e(n);
        if (lambda.dim() != n || e.dim() != n || rowDim() != n)
            return;
        band(lambda, e);
        eigen(lambda, e); // deliberately untested: the truncated expansion is the answer either way
        b = 0.0;
        for (int i = 0; i < n; ++i)
            if (lambda[i] > tol) {
                const NmVector v = column(i);
                b += ((v * c) / lambda[i]) * v;
            }
        return;
    }
    if (mRows < mCols) {
        NmMatrix g = rowGram(*this);
        g.force(b, tol);
        b = b * *this;
        return;
    }
    NmMatrix normal = columnGram(*this);
    b = columnProducts(*this, b);
    normal.force(b, tol);
}

int NmMatrix::symmetricLU(NmVector& b, double tol)
{
    const int n = b.dim();
    double* a = mData;
    // Addressed with rows of n: the system is n x n whatever the stride elsewhere.
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) {
            double s = a[i * n + j];
            for (int k = 0; k < i; ++k)
                s -= a[i * n + k] * a[j * n + k];
            if (j == i) {
                if (!(s > tol)) // a NaN diagonal fails too
                    return i + 1;
                a[i * n + i] = std::sqrt(s);
            } else {
                a[j * n + i] = s / a[i * n + i];
            }
        }
    for (int i = 0; i < n; ++i) {
        double s = b[i];
        for (int k = 0; k < i; ++k)
            s -= a[i * n + k] * b[k];
        b[i] = s / a[i * n + i];
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = b[i];
        for (int k = i + 1; k < n; ++k)
            s -= a[k * n + i] * b[k];
        b[i] = s / a[i * n + i];
    }
    return 0;
}
