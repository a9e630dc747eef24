/*
 * Checks the matrix class against hand-worked values: element arithmetic, diagonal and rotation
 * forms, LU factorisation, inversion, determinants, Cholesky and least squares. Inputs are written
 * as nested row lists that make and vec turn into library objects, and expectMatrix, expectVector
 * and sameElements compare the results. Solvers run through one table against systems whose
 * solution is known beforehand. Several routines overwrite their matrix or right-hand side, so the
 * tests build a fresh operand, or keep a copy, wherever the original is needed again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

using Rows = std::vector<std::vector<double>>;

// The first row fixes the column count, so rows must not be empty and no later row may be shorter
// than the first. Matrices without elements therefore come from the default constructor instead.
NmMatrix make(const Rows& rows)
{
    NmMatrix m(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int i = 0; i < m.rowDim(); ++i)
        for (int j = 0; j < m.colDim(); ++j)
            m(i, j) = rows[i][j];
    return m;
}

NmVector vec(const std::vector<double>& v)
{
    return NmVector(static_cast<int>(v.size()), v.data());
}

// With the default tolerance of 0 the comparison is exact, which suits results made of small
// integers and binary fractions. A NaN element fails at any tolerance, so use sameElements where
// NaN is expected.
void expectMatrix(const NmMatrix& m, const Rows& want, double tol = 0.0)
{
    // A failed ASSERT returns from this helper only: it keeps the loops below inside want, but the
    // calling test carries on.
    ASSERT_EQ(m.rowDim(), static_cast<int>(want.size()));
    ASSERT_EQ(m.colDim(), static_cast<int>(want[0].size()));
    for (int i = 0; i < m.rowDim(); ++i)
        for (int j = 0; j < m.colDim(); ++j)
            EXPECT_NEAR(m(i, j), want[i][j], tol) << "(" << i << ", " << j << ")";
}

void expectVector(const NmVector& v, const std::vector<double>& want, double tol)
{
    ASSERT_EQ(v.dim(), static_cast<int>(want.size()));
    for (int i = 0; i < v.dim(); ++i)
        EXPECT_NEAR(v[i], want[i], tol) << "element " << i;
}

// Serves the checks that a refused operation left its operand alone. Two NaN at the same place
// count as equal, since a plain == would report a difference even for an untouched matrix. Zeros
// of opposite sign also compare equal.
bool sameElements(const NmMatrix& a, const NmMatrix& b)
{
    if (a.rowDim() != b.rowDim() || a.colDim() != b.colDim())
        return false;
    for (int i = 0; i < a.rowDim(); ++i)
        for (int j = 0; j < a.colDim(); ++j)
            if (!(a(i, j) == b(i, j)) && !(std::isnan(a(i, j)) && std::isnan(b(i, j))))
                return false;
    return true;
}

TEST(NmMatrix, ProductsSumsAndTranspose)
{
    // Created before the first matrix, so the small matrices fall under the count taken at the end
    // as well as the large ones.
    zogetest::AllocProbe probe;
    const NmMatrix a = make({{1, 2, 3}, {4, 5, 6}});
    const NmMatrix b = make({{1, 0, 2, -1}, {0, 1, 1, 2}, {3, -1, 0, 1}});
    // Hand-worked: row i of a against column j of b.
    expectMatrix(a * b, {{10, -1, 4, 6}, {22, -1, 13, 12}});

    NmMatrix sq = make({{1, 2}, {3, 4}});
    const NmMatrix sq2 = make({{0, 1}, {1, 0}});
    expectMatrix(sq * sq2, {{2, 1}, {4, 3}});
    // The operand multiplies from the right: sq2 swaps the columns of sq, where multiplying from
    // the left would swap its rows and give {3, 4}, {1, 2}.
    sq *= sq2;
    expectMatrix(sq, {{2, 1}, {4, 3}});
    expectMatrix(sq + sq2, {{2, 2}, {5, 3}});
    expectMatrix(sq - sq2, {{2, 0}, {3, 3}});
    sq /= 4.0;
    expectMatrix(sq, {{0.5, 0.25}, {1, 0.75}});

    const double x[3] = {1, 0, -1};
    expectVector(a * NmVector(3, x), {-2, -2}, 0.0);

    const NmMatrix t = transpose(a);
    expectMatrix(t, {{1, 4}, {2, 5}, {3, 6}});
    NmMatrix a2(a);
    // The member form works on the object itself and must change its shape from 2x3 to 3x2; the
    // free function above returns a new matrix. The square case follows separately because there
    // the shape stays the same.
    a2.transpose();
    expectMatrix(a2, {{1, 4}, {2, 5}, {3, 6}});
    NmMatrix s = make({{1, 2}, {3, 4}});
    s.transpose();
    expectMatrix(s, {{1, 3}, {2, 4}});

    expectVector(a.row(1), {4, 5, 6}, 0.0);
    expectVector(a.column(2), {3, 6}, 0.0);

    // Large matrices use array storage, never the hooks.
    NmMatrix big(40, 30);
    big = 1.0;
    // A 40x30 matrix of ones times its transpose is 40x40, each element a sum of thirty ones, so
    // 30 is exact.
    NmMatrix prod = big * transpose(big);
    EXPECT_EQ(prod(39, 0), 30.0);
    EXPECT_EQ(probe.allocations(), 0);
}

TEST(NmMatrix, RowColumnSettersIgnoreWrongShapes)
{
    NmMatrix m = make({{1, 2, 3}, {4, 5, 6}});
    const NmMatrix before(m);
    // On a 2x3 matrix, row 2 and column 3 are one past the end and row -1 lies before the start.
    // The other two calls have valid indices but vectors of the wrong length: a row needs 3
    // elements, a column 2. Each must be dropped whole, without a partial write.
    m.setRow(2, vec({7, 8, 9}));
    m.setRow(-1, vec({7, 8, 9}));
    m.setRow(0, vec({7, 8}));
    m.setColumn(3, vec({7, 8}));
    m.setColumn(0, vec({7, 8, 9}));
    EXPECT_TRUE(sameElements(m, before));
    m.setRow(1, vec({7, 8, 9}));
    // Set after the row, so it replaces the 7 just stored at (1, 0) with -2.
    m.setColumn(0, vec({-1, -2}));
    expectMatrix(m, {{-1, 2, 3}, {-2, 8, 9}});
}

TEST(NmMatrix, DiagonalFormsStayInsideWideAndTallMatrices)
{
    // rows > cols: the diagonal has cols elements; nothing is written past the storage.
    NmMatrix tall(3, 2);
    tall.setDiagonal(5.0);
    expectMatrix(tall, {{5, 0}, {0, 5}, {0, 0}});
    const NmVector d = tall.diagonal();
    expectVector(d, {5, 5}, 0.0);
    // Assigning a vector keeps the 3x2 shape and clears the old elements. Only two diagonal places
    // exist, so the third value, 3, is dropped.
    tall = vec({1, 2, 3});
    expectMatrix(tall, {{1, 0}, {0, 2}, {0, 0}});
    // The arguments are two indices, cosine and sine: the cosine goes to (0, 0) and (1, 1), the
    // negated sine to (0, 1) and the sine to (1, 0). Other diagonal elements become 1, as in the
    // 3x3 case below; here row 2 has no diagonal place and stays zero.
    tall.reset(0, 1, 0.6, 0.8);
    expectMatrix(tall, {{0.6, -0.8}, {0.8, 0.6}, {0, 0}});

    NmMatrix wide(2, 3);
    wide.setDiagonal(2.0);
    expectMatrix(wide, {{2, 0, 0}, {0, 2, 0}});
    expectVector(wide.diagonal(), {2, 2}, 0.0);

    NmMatrix rot(3);
    const double c = std::cos(0.3), s = std::sin(0.3);
    rot.reset(0, 2, c, s);
    expectMatrix(rot, {{c, 0, -s}, {0, 1, 0}, {s, 0, c}});

    expectMatrix(NmMatrix(vec({1, 2})), {{1, 0}, {0, 2}});
    // The type of the second argument picks the constructor: 3.0 gives a 2x2 matrix with 3 on the
    // diagonal, while an int 3 would give a 2x3 shape.
    expectMatrix(NmMatrix(2, 3.0), {{3, 0}, {0, 3}});
}

TEST(NmMatrix, ResetAndAssignment)
{
    NmMatrix m(2, 3);
    m = 4.0;
    // The shape does not change here, so this shows that the old fours are cleared even when the
    // dimensions already fit.
    m.reset(2, 3);
    expectMatrix(m, {{0, 0, 0}, {0, 0, 0}});
    m.reset(0, 5);
    EXPECT_EQ(m.rowDim(), 0);
    NmMatrix n = make({{1, 2}, {3, 4}});
    m = n;
    expectMatrix(m, {{1, 2}, {3, 4}});
    const NmMatrix& alias = m;
    // Self-assignment through a reference: the elements must survive, so storage must not be
    // released or cleared before it has been read.
    m = alias;
    expectMatrix(m, {{1, 2}, {3, 4}});
    m = NmMatrix();
    EXPECT_EQ(m.rowDim(), 0);
    EXPECT_EQ(m.colDim(), 0);
}

TEST(NmMatrix, CroutRecordAndFailure)
{
    // Starts with one entry on purpose of size: the factorisation itself must bring the record to
    // the matrix order, 2.
    NmIntVec p(1);
    NmMatrix swap = make({{0, 1}, {1, 0}});
    EXPECT_EQ(swap.decomposeLU(p, 1e-12), 1);
    ASSERT_EQ(p.dim, 2);
    // Entry k names the row exchanged with row k at step k; it is not a finished permutation. Step
    // 0 swaps rows 0 and 1, then step 1 finds its pivot in place, hence 1 and 1 rather than 1 and
    // 0.
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[1], 1);

    NmMatrix singular = make({{1, 2}, {2, 4}});
    EXPECT_EQ(singular.decomposeLU(p, 1e-12), 0);
    EXPECT_EQ(p[0], 1); // the row of 2 wins the pivot
    EXPECT_EQ(p[1], -1); // the failing step keeps its -1

    NmMatrix wide(2, 3);
    EXPECT_EQ(wide.decomposeLU(p, 1e-12), 0);
    NmMatrix empty;
    EXPECT_EQ(empty.decomposeLU(p, 1e-12), 0);
}

TEST(NmMatrix, Determinant)
{
    EXPECT_EQ(make({{0, 1}, {1, 0}}).determinant(1e-12), -1.0);
    // Expanding along the first row: 4 (9 - 1) - 3 (3 - 2) + 2 (1 - 6) = 32 - 3 - 10 = 19.
    EXPECT_NEAR(make({{4, 3, 2}, {1, 3, 1}, {2, 1, 3}}).determinant(1e-12), 19.0, 1e-12);
    NmMatrix singular = make({{1, 2}, {2, 4}});
    EXPECT_EQ(singular.determinant(1e-12), 0.0);
    EXPECT_EQ(singular(0, 0), 2.0); // partial factors: the rows were exchanged
    EXPECT_EQ(NmMatrix(2, 3).determinant(1e-12), 0.0);
}

// A system built from a known solution: b = A x with small integers, so b is exact.
struct KnownSystem {
    Rows a;
    std::vector<double> x;
};

// Orders 1 to 5. The second and fourth systems have a zero in the top left corner, so a solver
// that does not exchange rows fails on them.
std::vector<KnownSystem> knownSystems()
{
    return {
        {{{3}}, {-2}},
        {{{0, 2}, {3, 1}}, {1.5, -2}},
        {{{2, 1, 1}, {1, 3, 2}, {1, 0, 0}}, {1, 2, 3}},
        {{{0, 2, 0, 1}, {2, 2, 3, 2}, {4, -3, 0, 1}, {6, 1, -6, -5}}, {1, -1, 2, 0.5}},
        {{{1, 2, 0, 0, 1}, {0, 0, 3, 1, 0}, {2, 1, 1, 0, 0}, {0, 1, 0, 4, 1}, {1, 0, 0, 1, 2}},
         {1, 2, 3, 4, 5}},
    };
}

NmVector rhs(const KnownSystem& s)
{
    return make(s.a) * vec(s.x);
}

using Solver = std::function<void(NmMatrix&, NmVector&)>;

// Each entry replaces b with the solution and may destroy a, so callers pass operands they can
// spare. An ASSERT inside a lambda leaves only that lambda; the caller's comparison of b still
// runs.
std::vector<std::pair<std::string, Solver>> solvers()
{
    return {
        {"decomposeLU", [](NmMatrix& a, NmVector& b) {
             NmIntVec p(1);
             ASSERT_EQ(a.decomposeLU(p, 1e-12), 1);
             a.solveLU(p, b);
         }},
        {"LUdecompose", [](NmMatrix& a, NmVector& b) {
             // Sized to the full order up front, unlike the records of the other two
             // factorisations, which start at 1. Each record goes to the solve routine paired with
             // its factorisation here, and the argument order differs: b comes first in this one.
             NmIntVec p(a.rowDim());
             ASSERT_EQ(a.LUdecompose(p), 1);
             a.solveAfterLUdecompose(b, p);
         }},
        {"decomposeLUScaling", [](NmMatrix& a, NmVector& b) {
             NmIntVec p(1);
             double d = 0.0;
             ASSERT_EQ(a.decomposeLUScaling(p, d, 1e-12), 1);
             EXPECT_TRUE(d == 1.0 || d == -1.0);
             a.solveLUs(p, b);
         }},
        {"invert", [](NmMatrix& a, NmVector& b) { b = a.invert(1e-12) * b; }},
        {"invertLUs", [](NmMatrix& a, NmVector& b) {
             bool ok = false;
             // The inverse replaces a, so the product below already is the solution.
             a.invertLUs(1e-12, ok);
             ASSERT_TRUE(ok);
             b = a * b;
         }},
        {"solve", [](NmMatrix& a, NmVector& b) { ASSERT_EQ(a.solve(b, 1e-12), 1); }},
        {"force", [](NmMatrix& a, NmVector& b) { a.force(b, 1e-12); }},
    };
}

TEST(NmMatrix, EverySolverOnKnownSystems)
{
    // The vectors, strings and function objects created in the loops do not count, otherwise the
    // final zero could not hold.
    zogetest::AllocProbe probe;
    for (const auto& solver : solvers())
        for (const KnownSystem& s : knownSystems()) {
            SCOPED_TRACE(solver.first + " n=" + std::to_string(s.x.size()));
            // Rebuilt for each pair of solver and system, because the previous run may have left
            // factors in a and the solution in b.
            NmMatrix a = make(s.a);
            NmVector b = rhs(s);
            solver.second(a, b);
            expectVector(b, s.x, 1e-12);
        }
    EXPECT_EQ(probe.allocations(), 0);
}

TEST(NmMatrix, SymmetricPositiveDefinite)
{
    NmMatrix a = make({{4, 2}, {2, 3}});
    NmVector b = vec({2, 1});
    // Success is 0 here, the reverse of the other factorisations; a failure returns the step that
    // failed, counted from 1. With L as below, forward substitution gives (1, 0) and back
    // substitution (0.5, 0).
    EXPECT_EQ(a.symmetricLU(b, 1e-12), 0);
    expectVector(b, {0.5, 0}, 1e-15);
    EXPECT_EQ(a(1, 0), 1.0);            // L = [[2, 0], [1, sqrt 2]]
    EXPECT_EQ(a(1, 1), std::sqrt(2.0));
    EXPECT_EQ(a(0, 1), 2.0);            // the strict upper triangle keeps the input

    // 3x3 from a known solution; only the upper triangle is read.
    NmMatrix s = make({{4, 2, -2}, {99, 5, 1}, {99, 99, 6}});
    const NmMatrix full = make({{4, 2, -2}, {2, 5, 1}, {-2, 1, 6}});
    NmVector c = full * vec({1, -1, 2});
    EXPECT_EQ(s.symmetricLU(c, 1e-12), 0);
    expectVector(c, {1, -1, 2}, 1e-14);

    NmMatrix indefinite = make({{0, 1}, {1, 0}});
    NmVector u = vec({3, 4});
    EXPECT_EQ(indefinite.symmetricLU(u, 1e-12), 1);
    expectVector(u, {3, 4}, 0.0);
    NmMatrix second = make({{1, 2}, {2, 4}});
    // The first pivot, 1, passes; the second is 4 - 2 * 2 = 0, so step 2 is reported.
    EXPECT_EQ(second.symmetricLU(u, 1e-12), 2);
    NmMatrix nan = make({{std::nan(""), 0}, {0, 1}});
    // A NaN pivot must fail as well. It compares false with everything, so a test that only asks
    // whether the pivot is too small would let it through.
    EXPECT_EQ(nan.symmetricLU(u, 1e-12), 1);
}

TEST(NmMatrix, LeastSquaresAndMinimumNorm)
{
    struct Case {
        Rows a;
        std::vector<double> b, x;
    };
    const Case cases[] = {
        {{{1, 1}}, {2}, {1, 1}},            // minimum norm
        {{{1}, {1}, {1}}, {1, 2, 3}, {2}},  // least squares: the mean
        // Line a + b t through (0, 1), (1, 3), (2, 4): normal equations give 7/6 and 3/2.
        {{{1, 0}, {1, 1}, {1, 2}}, {1, 3, 4}, {7.0 / 6.0, 1.5}},
        // Minimum norm on x + 2y + 2z = 9: 9 (1, 2, 2) / 9.
        {{{1, 2, 2}}, {9}, {1, 2, 2}},
    };
    for (const Case& c : cases) {
        for (int useForce = 0; useForce < 2; ++useForce) {
            NmMatrix a = make(c.a);
            const NmMatrix before(a);
            // On entry b has one element per row of a; on return it has one per column. The first
            // case goes from {2} to {1, 1}, so the solver must resize it.
            NmVector b = vec(c.b);
            if (useForce)
                a.force(b, 1e-12);
            else
                EXPECT_EQ(a.solve(b, 1e-12), 1);
            expectVector(b, c.x, 1e-14);
            EXPECT_TRUE(sameElements(a, before)); // non-square cases leave the matrix alone
        }
    }
    NmMatrix a = make({{1, 2}, {3, 4}});
    NmVector wrong = vec({1, 2, 3});
    EXPECT_EQ(a.solve(wrong, 1e-12), 0);
    NmMatrix empty;
    NmVector none;
    EXPECT_EQ(empty.solve(none, 1e-12), 0);
}

TEST(NmMatrix, SingularAndNearSingular)
{
    // Elimination leaves 1e-13 as the second pivot, below the tolerance of 1e-12 used in the loop,
    // so this matrix counts as singular there.
    const double nearOne = 1.0 + 1e-13;
    for (const Rows& rows : {Rows{{1, 2}, {2, 4}}, Rows{{1, 1}, {1, nearOne}},
                             Rows{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}) {
        SCOPED_TRACE(rows.size());
        const NmMatrix original = make(rows);
        NmMatrix a(original);
        a.invert(1e-12);
        EXPECT_TRUE(sameElements(a, original));
        // Set to the opposite of the expected answer, so the test also shows that the call writes
        // the flag.
        bool ok = true;
        a.invertLUs(1e-12, ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(sameElements(a, original));
        NmVector b(a.rowDim(), 1.0);
        const NmVector b0(b);
        EXPECT_EQ(a.solve(b, 1e-12), 0);
        EXPECT_TRUE(b == b0);
        // A separate copy, because determinant factorises in place and would overwrite its matrix.
        NmMatrix d(original);
        EXPECT_EQ(d.determinant(1e-12), 0.0);
    }

    // With a tolerance below the pivot the near-singular matrix is regular: its determinant is
    // the rounded difference of its elements.
    NmMatrix near = make({{1, 1}, {1, nearOne}});
    EXPECT_NEAR(near.determinant(1e-15), nearOne - 1.0, 1e-28);

    // force on a singular system: eigenvalues 4 and 0 of the normal matrix, only 4 counts.
    NmMatrix ones = make({{1, 1}, {1, 1}});
    NmVector b = vec({2, 2});
    // The normal matrix is {2, 2}, {2, 2} and the transformed right-hand side (4, 4). That lies
    // along the eigenvector (1, 1), so dividing by 4 gives (1, 1); the direction with eigenvalue 0
    // is left out.
    ones.force(b, 1e-12);
    expectVector(b, {1, 1}, 1e-15);
    // The minimum-norm solution of the consistent singular 3x3 x + 2y + 3z = 6 (row 2 twice row
    // 1, row 3 their sum) is 6 (1, 2, 3) / 14.
    NmMatrix rank1 = make({{1, 2, 3}, {2, 4, 6}, {3, 6, 9}});
    NmVector c = vec({6, 12, 18});
    rank1.force(c, 1e-12);
    expectVector(c, {6.0 / 14, 12.0 / 14, 18.0 / 14}, 1e-13);
}

TEST(NmMatrix, InvertLUsTriangularShortcut)
{
    // Upper triangular: its own factors; the inverse is the blockwise hand-worked one.
    NmMatrix u = make({{2, 1, 0, 0}, {0, 4, 0, 0}, {0, 0, 1, 3}, {0, 0, 0, 2}});
    bool ok = false;
    u.invertLUs(1e-12, ok);
    EXPECT_TRUE(ok);
    // The off-diagonal elements are -1 / (2 * 4) = -0.125 and -3 / (1 * 2) = -1.5. All values are
    // binary fractions, so the comparison is exact.
    expectMatrix(u, {{0.5, -0.125, 0, 0}, {0, 0.25, 0, 0}, {0, 0, 1, -1.5}, {0, 0, 0, 0.5}});

    // A zero (or tiny, or NaN) diagonal makes it singular, reported and left unchanged.
    for (double bad : {0.0, 1e-13, std::nan("")}) {
        NmMatrix s = make({{1, 5, 0, 0}, {0, 1, 0, 0}, {0, 0, bad, 0}, {0, 0, 0, 1}});
        const NmMatrix before(s);
        ok = true;
        s.invertLUs(1e-12, ok);
        EXPECT_FALSE(ok) << bad;
        EXPECT_TRUE(sameElements(s, before));
    }
}

TEST(NmMatrix, ScaledDoolittleUsesTheMatrixSize)
{
    // 2x2 and 3x3 with closed-form inverses; the 4-row loops would write past these.
    NmMatrix two = make({{4, 7}, {2, 6}});
    bool ok = false;
    two.invertLUs(1e-12, ok);
    EXPECT_TRUE(ok);
    // The determinant is 4 * 6 - 7 * 2 = 10, so the inverse is {6, -7}, {-2, 4} over 10. Tenths
    // have no exact double, hence the tolerance.
    expectMatrix(two, {{0.6, -0.7}, {-0.2, 0.4}}, 1e-15);

    NmMatrix three = make({{2, 0, 0}, {1, 1, 0}, {0, 0, 0.5}}); // lower triangular
    three.invertLUs(1e-12, ok);
    EXPECT_TRUE(ok);
    expectMatrix(three, {{0.5, 0, 0}, {-0.5, 1, 0}, {0, 0, 2}}, 1e-15);

    NmIntVec p(1);
    double d = 0.0;
    NmMatrix swap = make({{0, 1, 0}, {1, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(swap.decomposeLUScaling(p, d, 1e-12), 1);
    EXPECT_EQ(d, -1.0);
    EXPECT_EQ(p[0], 1);

    // A zero row fails before the elimination, every record entry -1.
    NmMatrix zeroRow = make({{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
    EXPECT_EQ(zeroRow.decomposeLUScaling(p, d, 1e-12), 0);
    EXPECT_EQ(p[0], -1);
    EXPECT_EQ(p[2], -1);
    NmMatrix nonSquare(2, 3);
    EXPECT_EQ(nonSquare.decomposeLUScaling(p, d, 1e-12), 0);
    nonSquare.invertLUs(1e-12, ok);
    EXPECT_FALSE(ok);
}

TEST(NmMatrix, LUdecomposeRejectsZeroRowsAndZeroPivots)
{
    NmIntVec p(2);
    // LUdecompose takes no tolerance argument, so its own limit applies: a row whose largest
    // magnitude is 1e-12 is already treated as zero.
    NmMatrix tiny = make({{1, 2}, {1e-12, -1e-12}});
    const NmMatrix before(tiny);
    EXPECT_EQ(tiny.LUdecompose(p), 0);
    EXPECT_TRUE(sameElements(tiny, before)); // rejected before any change

    // Every row has a sizeable element, but the second pivot is exactly 0.
    NmMatrix singular = make({{1, 2}, {2, 4}});
    EXPECT_EQ(singular.LUdecompose(p), 0);

    NmMatrix empty;
    // An empty matrix counts as success here, whereas decomposeLU returns 0 for it.
    EXPECT_EQ(empty.LUdecompose(p), 1);
    NmMatrix wide(1, 2);
    EXPECT_EQ(wide.LUdecompose(p), 0);
}

TEST(NmMatrix, NaNPivotColumnsFailCleanly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // With NaN throughout the first column no candidate wins a comparison, so the pivot search
    // must notice that it found no row instead of using a leftover index.
    const Rows rows = {{nan, 1, 0}, {nan, 2, 0}, {nan, 0, 3}};
    NmIntVec p(3);
    double d = 0.0;
    NmMatrix a = make(rows);
    EXPECT_EQ(a.decomposeLU(p, 1e-12), 0);
    EXPECT_EQ(p[0], -1);
    // Built anew before each call, since a failed factorisation may leave the matrix partly
    // changed.
    a = make(rows);
    EXPECT_EQ(a.LUdecompose(p), 0);
    a = make(rows);
    EXPECT_EQ(a.decomposeLUScaling(p, d, 1e-12), 0);
    a = make(rows);
    bool ok = true;
    a.invertLUs(1e-12, ok);
    EXPECT_FALSE(ok);
    a = make(rows);
    EXPECT_EQ(a.determinant(1e-12), 0.0);
}

} // namespace
