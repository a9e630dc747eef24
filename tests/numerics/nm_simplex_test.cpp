#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

using Rows = std::vector<std::vector<double>>;

constexpr int kEquality = 0;
constexpr int kSlack = 1;
constexpr int kRedundant = 2;
constexpr int kStructural = 3;

// A tableau: A, b, kinds, and for the optimisation family the cost row, the objective and
// identifiers (rows 100 + i, columns j) that let a test see which variable ends where.
struct Tableau {
    NmMatrix a;
    NmVector b;
    NmIntVec rowKinds;
    NmIntVec colKinds;
    NmIntVec rowIds;
    NmIntVec colIds;
    NmVector cost;
    double objective = 0.0;

    // maxCost: the objective's coefficients to maximise, stored negated in the cost row.
    Tableau(const Rows& rows, const std::vector<double>& rhs, const std::vector<int>& kinds, int cols,
            const std::vector<double>& maxCost = {})
        : a(static_cast<int>(rows.size()), cols), b(static_cast<int>(rhs.size())),
          rowKinds(static_cast<int>(rows.size())), colKinds(cols, kStructural),
          rowIds(static_cast<int>(rows.size())), colIds(cols), cost(cols, 0.0)
    {
        for (int i = 0; i < a.rowDim(); ++i) {
            for (int j = 0; j < cols; ++j)
                a(i, j) = rows[i][j];
            b[i] = rhs[i];
            rowKinds[i] = kinds[i];
            rowIds[i] = 100 + i;
        }
        for (int j = 0; j < cols; ++j)
            colIds[j] = j;
        for (std::size_t j = 0; j < maxCost.size(); ++j)
            cost[static_cast<int>(j)] = -maxCost[j];
    }

    int feasible4(double tol) { return a.feasible(b, rowKinds, colKinds, tol); }
    int exequal8(double tol) { return a.exequal(b, rowKinds, rowIds, cost, colKinds, colIds, objective, tol); }
    int feasible8(double tol) { return a.feasible(b, rowKinds, rowIds, cost, colKinds, colIds, objective, tol); }
    int optimal(double tol) { return a.optimal(b, rowKinds, rowIds, cost, colKinds, colIds, objective, tol); }

    // Value of structural column j at the current basis: b of the row holding it, else 0.
    double valueOf(int id) const
    {
        for (int i = 0; i < rowIds.dim; ++i)
            if (rowIds[i] == id)
                return b[i];
        return 0.0;
    }
};

// Maximise c.x with A x <= b, x >= 0: one slack row per constraint, cost -c.
Tableau maximise(const Rows& a, const std::vector<double>& rhs, const std::vector<double>& c)
{
    return Tableau(a, rhs, std::vector<int>(rhs.size(), kSlack), static_cast<int>(c.size()), c);
}

struct FeasibleCase {
    const char* name;
    double a;
    double b;
    int rowKind;
    int answer;
    double bAfter;
    int rowKindAfter;
    int colKindAfter;
};

TEST(NmSimplex, OneVariableFeasibility)
{
    const FeasibleCase cases[] = {
        {"1 - x >= 0 holds at once", 1.0, 1.0, kSlack, 1, 1.0, kSlack, kStructural},
        {"-1 - x >= 0 cannot hold", 1.0, -1.0, kSlack, 0, -1.0, kSlack, kStructural},
        {"-1 + x >= 0 after one exchange", -1.0, -1.0, kSlack, 1, 1.0, kStructural, kSlack},
        {"2 - x = 0 exchanged by exequal", 1.0, 2.0, kEquality, 1, 2.0, kStructural, kEquality},
    };
    for (const FeasibleCase& c : cases) {
        Tableau t({{c.a}}, {c.b}, {c.rowKind}, 1);
        EXPECT_EQ(t.feasible4(1e-12), c.answer) << c.name;
        EXPECT_EQ(t.b[0], c.bAfter) << c.name;
        EXPECT_EQ(t.rowKinds[0], c.rowKindAfter) << c.name;
        EXPECT_EQ(t.colKinds[0], c.colKindAfter) << c.name;
    }
}

TEST(NmSimplex, EqualityWithoutUsableCoefficient)
{
    // Coefficients below tol: redundant when its value is zero, else it cannot hold; both families.
    for (double tol : {1e-12, 0.0}) {
        Tableau zero({{1e-13 * (tol > 0), 0.0}, {1.0, 1.0}}, {0.0, 1.0}, {kEquality, kSlack}, 2);
        EXPECT_EQ(zero.feasible4(tol), 1) << tol;
        EXPECT_EQ(zero.rowKinds[0], kRedundant) << tol;
        Tableau zero8({{1e-13 * (tol > 0), 0.0}}, {0.0}, {kEquality}, 2);
        EXPECT_EQ(zero8.exequal8(tol), 1) << tol;
        EXPECT_EQ(zero8.rowKinds[0], kRedundant) << tol;
    }
    for (double rhs : {1.0, -1.0}) {
        Tableau t({{1e-13}}, {rhs}, {kEquality}, 1);
        EXPECT_EQ(t.feasible4(1e-12), 0) << rhs;
        Tableau t8({{1e-13}}, {rhs}, {kEquality}, 1);
        EXPECT_EQ(t8.exequal8(1e-12), 0) << rhs;
    }
}

TEST(NmSimplex, EmptyTableauIsInfeasible)
{
    Tableau noRows({}, {}, {}, 2);
    EXPECT_EQ(noRows.feasible4(1e-12), 0);
    Tableau noCols({{}}, {1.0}, {kSlack}, 0);
    EXPECT_EQ(noCols.feasible4(1e-12), 0);
    // A right-hand side that does not fit the matrix is refused rather than read past.
    Tableau t({{1.0}}, {1.0}, {kSlack}, 1);
    NmVector shortB(0);
    EXPECT_EQ(t.a.feasible(shortB, t.rowKinds, t.colKinds, 1e-12), 0);
}

TEST(NmSimplex, ZeroToleranceNeverPivotsOnZero)
{
    // Every value already non-negative: the row at exactly zero is feasible, not to be raised.
    Tableau degenerate({{1.0, 0.0}, {0.0, 1.0}}, {0.0, 2.0}, {kSlack, kSlack}, 2);
    EXPECT_EQ(degenerate.feasible4(0.0), 1);
    EXPECT_EQ(degenerate.feasible8(0.0), 1);
    EXPECT_EQ(degenerate.a(0, 0), 1.0);
    EXPECT_EQ(degenerate.rowIds[0], 100);

    // Raising a negative row through a zero coefficient would divide by zero.
    Tableau zeroColumn({{0.0, 1.0}}, {-1.0}, {kSlack}, 2);
    EXPECT_EQ(zeroColumn.feasible4(0.0), 0);
    EXPECT_TRUE(std::isfinite(zeroColumn.b[0]));

    // Already optimal: every cost non-negative.
    Tableau optimum = maximise({{1.0}}, {1.0}, {0.0});
    optimum.objective = 4.0;
    EXPECT_EQ(optimum.optimal(0.0), 1);
    EXPECT_EQ(optimum.objective, 4.0);
}

TEST(NmSimplex, OptimalWithNonNegativeCostsKeepsObjective)
{
    Tableau t = maximise({{1.0, 2.0}, {3.0, 1.0}}, {4.0, 5.0}, {0.0, -1.0});
    t.objective = 2.5;
    EXPECT_EQ(t.optimal(1e-12), 1);
    EXPECT_EQ(t.objective, 2.5);
    EXPECT_EQ(t.rowIds[0], 100);
    EXPECT_EQ(t.rowIds[1], 101);
    EXPECT_EQ(t.b[0], 4.0);
}

TEST(NmSimplex, MaximiseWithTwoBoundsExchangesBoth)
{
    // max 3x + 2y, x <= 1, y <= 2: 7 at (1, 2); the slacks' reduced costs are (3, 2).
    Tableau t = maximise({{1.0, 0.0}, {0.0, 1.0}}, {1.0, 2.0}, {3.0, 2.0});
    ASSERT_EQ(t.optimal(1e-12), 1);
    EXPECT_EQ(t.objective, 7.0);
    EXPECT_EQ(t.rowKinds[0], kStructural);
    EXPECT_EQ(t.rowKinds[1], kStructural);
    EXPECT_EQ(t.colKinds[0], kSlack);
    EXPECT_EQ(t.colKinds[1], kSlack);
    EXPECT_EQ(t.cost[0], 3.0);
    EXPECT_EQ(t.cost[1], 2.0);
    EXPECT_EQ(t.rowIds[0], 0);
    EXPECT_EQ(t.rowIds[1], 1);
    EXPECT_EQ(t.colIds[0], 100);
    EXPECT_EQ(t.colIds[1], 101);
    EXPECT_EQ(t.b[0], 1.0);
    EXPECT_EQ(t.b[1], 2.0);
}

TEST(NmSimplex, ProblemThatCyclesByLargestCoefficient)
{
    // max 5x + 3y, 2x + y <= 4, x + y <= 3: 11 at (1, 2).
    Tableau t = maximise({{2.0, 1.0}, {1.0, 1.0}}, {4.0, 3.0}, {5.0, 3.0});
    ASSERT_EQ(t.optimal(1e-12), 1);
    EXPECT_NEAR(t.objective, 11.0, 1e-12);
    EXPECT_NEAR(t.valueOf(0), 1.0, 1e-12);
    EXPECT_NEAR(t.valueOf(1), 2.0, 1e-12);
}

TEST(NmSimplex, InfeasibleUnboundedAndEqualities)
{
    Tableau infeasible = maximise({{1.0}}, {-1.0}, {1.0});
    EXPECT_EQ(infeasible.optimal(1e-12), 0);
    Tableau unbounded = maximise({{-1.0}}, {1.0}, {1.0});
    EXPECT_EQ(unbounded.optimal(1e-12), 0);

    // max x + 2y with x + y = 2 and y <= 1.5: 3.5 at (0.5, 1.5); the equality's slack never
    // re-enters.
    Tableau eq({{1.0, 1.0}, {0.0, 1.0}}, {2.0, 1.5}, {kEquality, kSlack}, 2);
    eq.cost[0] = -1.0;
    eq.cost[1] = -2.0;
    ASSERT_EQ(eq.exequal8(1e-12), 1);
    ASSERT_EQ(eq.optimal(1e-12), 1);
    EXPECT_NEAR(eq.objective, 3.5, 1e-12);
    EXPECT_NEAR(eq.valueOf(0), 0.5, 1e-12);
    EXPECT_NEAR(eq.valueOf(1), 1.5, 1e-12);
    for (int j = 0; j < 2; ++j) {
        if (eq.colIds[j] == 100) {
            EXPECT_EQ(eq.colKinds[j], kEquality);
        }
    }
}

// Optimum of max c.x, A x <= b, x >= 0 in three variables by enumerating every vertex: each
// choice of three tight constraints among the six (three rows, three bounds x_j >= 0).
double vertexOptimum(const Rows& a, const std::vector<double>& b, const std::vector<double>& c)
{
    std::vector<std::vector<double>> planes; // n . x = d as (n0, n1, n2, d)
    for (int i = 0; i < 3; ++i)
        planes.push_back({a[i][0], a[i][1], a[i][2], b[i]});
    for (int j = 0; j < 3; ++j) {
        std::vector<double> p(4, 0.0);
        p[j] = 1.0;
        planes.push_back(p);
    }
    double best = -1.0;
    for (int p = 0; p < 6; ++p)
        for (int q = p + 1; q < 6; ++q)
            for (int r = q + 1; r < 6; ++r) {
                const auto& u = planes[p];
                const auto& v = planes[q];
                const auto& w = planes[r];
                // Cramer's rule.
                auto det = [](double a0, double a1, double a2, double b0, double b1, double b2, double c0,
                              double c1, double c2) {
                    return a0 * (b1 * c2 - b2 * c1) - a1 * (b0 * c2 - b2 * c0) + a2 * (b0 * c1 - b1 * c0);
                };
                const double d = det(u[0], u[1], u[2], v[0], v[1], v[2], w[0], w[1], w[2]);
                if (std::fabs(d) < 1e-9)
                    continue;
                const double x[3] = {det(u[3], u[1], u[2], v[3], v[1], v[2], w[3], w[1], w[2]) / d,
                                     det(u[0], u[3], u[2], v[0], v[3], v[2], w[0], w[3], w[2]) / d,
                                     det(u[0], u[1], u[3], v[0], v[1], v[3], w[0], w[1], w[3]) / d};
                bool ok = true;
                for (int j = 0; j < 3; ++j)
                    ok = ok && x[j] >= -1e-9;
                for (int i = 0; i < 3; ++i)
                    ok = ok && a[i][0] * x[0] + a[i][1] * x[1] + a[i][2] * x[2] <= b[i] + 1e-9;
                if (ok)
                    best = std::max(best, c[0] * x[0] + c[1] * x[1] + c[2] * x[2]);
            }
    return best;
}

TEST(NmSimplex, RandomProblemsAgreeWithVertexEnumeration)
{
    std::uint64_t state = 12345;
    auto unit = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) * 0x1.0p-53;
    };
    for (int n = 0; n < 200; ++n) {
        Rows a(3, std::vector<double>(3));
        std::vector<double> b(3), c(3);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                a[i][j] = unit();
            b[i] = 0.5 + unit();
            c[i] = unit();
        }
        Tableau t = maximise(a, b, c);
        ASSERT_EQ(t.optimal(1e-12), 1) << n;
        EXPECT_NEAR(t.objective, vertexOptimum(a, b, c), 1e-9) << n;
        // The basis read back is a feasible point with that objective.
        const double x[3] = {t.valueOf(0), t.valueOf(1), t.valueOf(2)};
        for (int i = 0; i < 3; ++i)
            EXPECT_LE(a[i][0] * x[0] + a[i][1] * x[1] + a[i][2] * x[2], b[i] + 1e-9) << n;
        EXPECT_NEAR(c[0] * x[0] + c[1] * x[1] + c[2] * x[2], t.objective, 1e-9) << n;
    }
}

} // namespace
