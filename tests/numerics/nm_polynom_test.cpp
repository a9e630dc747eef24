#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "tests/support/failure_paths.h"
#include "zoge/zoge.h"

namespace {

// The polynomial with these coefficients, lowest power first.
NmPolynom poly(std::initializer_list<double> ascending)
{
    NmPolynom p(static_cast<int>(ascending.size()) - 1);
    int i = 0;
    for (double c : ascending)
        p[i++] = c;
    return p;
}

void expectCoeffs(const NmPolynom& p, std::initializer_list<double> ascending)
{
    ASSERT_EQ(p.degree(), static_cast<int>(ascending.size()) - 1);
    int i = 0;
    for (double c : ascending) {
        EXPECT_DOUBLE_EQ(p[i], c) << "coefficient " << i;
        ++i;
    }
}

std::vector<double> values(const NmVector& v)
{
    std::vector<double> r;
    for (int i = 0; i < v.dim(); ++i)
        r.push_back(v[i]);
    return r;
}

// Wilkinson's polynomial with its coefficients rounded to double.
NmPolynom wilkinson20()
{
    const double fromTop[21] = {1.0,
                                -210.0,
                                20615.0,
                                -1256850.0,
                                53327946.0,
                                -1672280820.0,
                                40171771630.0,
                                -756111184500.0,
                                11310276995381.0,
                                -135585182899530.0,
                                1307535010540395.0,
                                -10142299865511450.0,
                                63030812099294896.0,
                                -311333643161390640.0,
                                1206647803780373360.0,
                                -3599979517947607200.0,
                                8037811822645051776.0,
                                -12870931245150988800.0,
                                13803759753640704000.0,
                                -8752948036761600000.0,
                                2432902008176640000.0};
    NmPolynom p(20);
    for (int i = 0; i <= 20; ++i)
        p[20 - i] = fromTop[i];
    return p;
}

// ---------------------------------------------------------------------------------------
// Construction, arithmetic and evaluation

TEST(NmPolynom, DefaultIsTheConstantOne)
{
    const NmPolynom p;
    expectCoeffs(p, {1.0});
    for (double x : {-3.0, 0.0, 1e10})
        EXPECT_EQ(p.value(x), 1.0);
}

TEST(NmPolynom, EvaluationWithDerivatives)
{
    const NmPolynom p = poly({2, 3, 1});
    EXPECT_EQ(p(1.0), 6.0);
    double v = 0.0, d = 0.0;
    p.d1value(1.0, v, d);
    EXPECT_EQ(v, 6.0);
    EXPECT_EQ(d, 5.0);
    double out[3];
    p.d2value(1.0, out);
    EXPECT_EQ(out[0], 6.0);
    EXPECT_EQ(out[1], 5.0);
    EXPECT_EQ(out[2], 2.0);
    // Off the simple point as well: p(-2.5) = 0.75, p'(-2.5) = -2.
    p.d2value(-2.5, out);
    EXPECT_DOUBLE_EQ(out[0], 0.75);
    EXPECT_DOUBLE_EQ(out[1], -2.0);
    EXPECT_DOUBLE_EQ(out[2], 2.0);
}

TEST(NmPolynom, Arithmetic)
{
    expectCoeffs(poly({1, 1}) * poly({1, 1}), {1, 2, 1});
    expectCoeffs(poly({1, 2, 3}) - poly({5, 1}), {-4, 1, 3});
    expectCoeffs(poly({5, 1}) - poly({1, 2, 3}), {4, -1, -3});
    expectCoeffs(poly({5, 1}) + poly({1, 2, 3}), {6, 3, 3});
    expectCoeffs(poly({1, 2, 3}).derivative(), {2, 6});
    expectCoeffs(NmPolynom(4.0).derivative(), {0});
    expectCoeffs(poly({2, 4}) / 2.0, {1, 2});
    NmPolynom r = poly({1, 2, 3, 4});
    expectCoeffs(r.reverse(), {4, 3, 2, 1});
    r = poly({1, 2});
    expectCoeffs(r.reverse(), {2, 1});
    expectCoeffs(-poly({1, -2}), {-1, 2});
}

TEST(NmPolynom, NormalizeLowersTheDegreeOnly)
{
    NmPolynom p = poly({1, 1, 1e-15});
    p.normalize(1e-12);
    EXPECT_EQ(p.degree(), 1);
    EXPECT_EQ(p.coeff().dim(), 3);
    NmPolynom c(1e-15);
    c.normalize(1e-12);
    EXPECT_EQ(c.degree(), 0);
}

TEST(NmPolynom, Division)
{
    NmPolynom rem;
    const NmPolynom q = poly({-1, 0, 1}).euclid(poly({-1, 1}), rem);
    expectCoeffs(q, {1, 1});
    expectCoeffs(rem, {0});

    double r = 1.0;
    expectCoeffs(poly({2, -3, 1}).euclid(2.0, r), {-1, 1});
    EXPECT_EQ(r, 0.0);

    // x^3 - 2x^2 - 4 = (x - 3)(x^2 + x + 3) + 5
    const NmPolynom q2 = poly({-4, 0, -2, 1}).euclid(poly({-3, 1}), rem);
    expectCoeffs(q2, {3, 1, 1});
    expectCoeffs(rem, {5});
    expectCoeffs(poly({-4, 0, -2, 1}) / poly({3, 1, 1}), {-3, 1});
}

TEST(NmPolynom, DivisorOfHigherDegreeGivesZeroAndTheDividend)
{
    NmPolynom rem;
    const NmPolynom q = poly({1, 1}).euclid(poly({0, 0, 1}), rem);
    expectCoeffs(q, {0});
    expectCoeffs(rem, {1, 1});
}

TEST(NmPolynom, RemainderOfADivisionByAConstantHasNoCoefficients)
{
    NmPolynom rem;
    expectCoeffs(poly({1, 0, 1}).euclid(NmPolynom(2.0), rem), {0.5, 0, 0.5});
    ASSERT_EQ(rem.degree(), -1);
    EXPECT_EQ(rem.coeff().dim(), 0);
    double v = 1.0, d = 1.0, out[3] = {1, 1, 1};
    rem.d1value(3.0, v, d);
    rem.d2value(3.0, out);
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 0.0);
    EXPECT_EQ(out[2], 0.0);
    EXPECT_EQ(rem.height(), 0.0);
    EXPECT_EQ(rem.value(3.0), 0.0);
}

TEST(NmPolynom, Measures)
{
    EXPECT_EQ(poly({2, -4, 2}).height(), 2.0);
    EXPECT_EQ(poly({2, -4, 3}).norm(), 4.0);
    // Cancellation in the last Horner step: 1 and 0.999 share their first three digits,
    // whichever sign the terms have; at the root itself all 16 digits go.
    EXPECT_EQ(poly({1, -1}).degradation(0.999), 3.0);
    EXPECT_EQ(poly({-1, 1}).degradation(0.999), 3.0);
    EXPECT_EQ(poly({1, 1}).degradation(-0.999), 3.0);
    EXPECT_EQ(poly({1, -1}).degradation(1.0), 16.0);
    EXPECT_EQ(poly({250, -1}).degradation(240.0), 1.0);
    EXPECT_EQ(poly({1, 1}).degradation(2.0), 0.0);

    const double x = 1.0 - 1e-10;
    EXPECT_EQ(poly({1, -1}).longValue(x), 1.0 - x);
    // 1 + x^2 - x^2 - 1 at 1e8: Horner loses everything to 1 + 1e16, the split sum keeps
    // both sides whole.
    EXPECT_EQ(poly({-1, 0, -1, 0, 0, 0}).longValue(2.0), -5.0);
}

// ---------------------------------------------------------------------------------------
// Sturm chain ownership

TEST(NmPolynom, ChainGoesThroughTheHooksAndIsReleased)
{
    NmPolynom p = poly({-1, -1, 0, 1, 1});
    zogetest::AllocProbe probe;
    EXPECT_EQ(p.rootCount(0, 0.0), 2);
    // Five members (p, p', three remainders), each an element and a polynomial.
    EXPECT_EQ(probe.live(), 10);
    {
        const NmPolynom copy(p);
        EXPECT_EQ(probe.live(), 10);
    }
    p *= 2.0;
    p.negate();
    EXPECT_EQ(probe.live(), 10);
    EXPECT_EQ(p.rootCount(-1.5, 1.5, 1e-12), 2);
    EXPECT_EQ(probe.allocations(), 10);
    p = 5.0;
    EXPECT_EQ(probe.live(), 0);
    EXPECT_EQ(p.degree(), 0);
}

TEST(NmPolynom, EveryChangingOperationDropsTheChain)
{
    using Op = void (*)(NmPolynom&);
    const Op ops[] = {
        [](NmPolynom& p) { p = poly({1, 2}); },
        [](NmPolynom& p) { p.reset(2); },
        [](NmPolynom& p) { p.normalize(1e-12); },
        [](NmPolynom& p) { p.reverse(); },
        [](NmPolynom& p) { p += poly({1}); },
        [](NmPolynom& p) { p -= poly({1}); },
        [](NmPolynom& p) { p *= poly({1, 1}); },
        [](NmPolynom& p) { p /= poly({1, 1}); },
    };
    for (Op op : ops) {
        NmPolynom p = poly({-1, 0, 1});
        zogetest::AllocProbe probe;
        EXPECT_EQ(p.rootCount(0, 0.0), 2);
        EXPECT_GT(probe.live(), 0);
        op(p);
        EXPECT_EQ(probe.live(), 0);
    }
}

TEST(NmPolynom, FailedAllocationsGiveNoCountAndLeakNothing)
{
    const long made = zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        NmPolynom p = poly({-1, -1, 0, 1, 1});
        NmVector lo, hi;
        int count = 7;
        int isolated = 7;
        run.armed([&] {
            count = p.rootCount(-2.5, 2.5, 1e-12);
            isolated = p.bracket(lo, hi, 1e-12);
        });
        if (!run.faulted()) {
            EXPECT_EQ(count, 2);
            EXPECT_EQ(isolated, 2);
        } else if (!run.throws()) {
            EXPECT_TRUE(count == -1 || count == 2);
            EXPECT_TRUE(isolated == -1 || isolated == 2);
            if (isolated == -1) {
                EXPECT_EQ(lo.dim(), 0);
                EXPECT_EQ(hi.dim(), 0);
            }
        }
        // The polynomial is intact: a later count builds the chain afresh.
        expectCoeffs(p, {-1, -1, 0, 1, 1});
        EXPECT_EQ(p.rootCount(0, 0.0), 2);
    });
    EXPECT_EQ(made, 10);
}

// ---------------------------------------------------------------------------------------
// Roots

TEST(NmPolynomRoots, AllRealRoots)
{
    struct Case {
        std::vector<double> ascending;
        std::vector<double> roots;
    };
    const Case cases[] = {
        {{2, -3, 1}, {1, 2}},
        {{1, -2, 1}, {1}},
        {{1, 0, 1}, {}},
        {{-4, 2}, {2}},
        {{5}, {}},
        // Found from the outside in: 1 from the left, 3 from the right, then 2.
        {{-6, 11, -6, 1}, {1, 3, 2}},
        // A leading coefficient below 1e-12 is dropped for the search; the polish on the
        // polynomial itself then moves the roots by -p(r) / p'(r) = 1e-13 and -8e-13.
        {{2, -3, 1, 1e-13}, {1.0000000000001, 1.9999999999992}},
        // One real root, reached from both ends: stored once.
        {{1, 1, 0, 1}, {-0.6823278038280193}},
        {{-5, -2, 0, 1}, {2.0945514815423265}},
    };
    for (const Case& c : cases) {
        NmPolynom p(static_cast<int>(c.ascending.size()) - 1);
        for (size_t i = 0; i < c.ascending.size(); ++i)
            p[static_cast<int>(i)] = c.ascending[i];
        NmVector roots;
        p.root(roots);
        const std::vector<double> got = values(roots);
        ASSERT_EQ(got.size(), c.roots.size()) << "degree " << p.degree();
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.roots[i], 5e-16 * std::fabs(c.roots[i])) << i;
    }
}

TEST(NmPolynomRoots, NoRootIsLostWhereNewtonStepsPassTwoAtOnce)
{
    // From both ends of the bound the lengthened steps of the second pass carry Newton past
    // two roots at once, into a stretch where it cannot converge.
    const std::vector<double> seeds = {-4.93678130687129, -3.83832770635618, -3.29066983748016,
                                       -1.31717694109821, -0.984103702196835, -0.157216076883858,
                                       0.945069456001879, 2.35492286195293,  3.37596436910303,
                                       4.70901948604381};
    NmPolynom p;
    for (double r : seeds)
        p *= poly({-r, 1});
    NmVector roots;
    p.root(roots);
    std::vector<double> got = values(roots);
    ASSERT_EQ(got.size(), seeds.size());
    std::sort(got.begin(), got.end());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], seeds[i], 1e-12) << i;
}

TEST(NmPolynomRoots, WilkinsonTwentyAllFound)
{
    NmVector roots;
    wilkinson20().root(roots);
    ASSERT_EQ(roots.dim(), 20);
    std::vector<int> hits(21, 0);
    double worst = 0.0;
    for (int i = 0; i < 20; ++i) {
        const double r = roots[i];
        const int nearest = static_cast<int>(std::lround(r));
        ASSERT_GE(nearest, 1);
        ASSERT_LE(nearest, 20);
        ++hits[nearest];
        worst = std::fmax(worst, std::fabs(r - nearest));
    }
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(hits[i], 1) << i;
    // The rounded coefficients alone move the roots by up to 6.19e-4.
    EXPECT_LT(worst, 1e-3);
    EXPECT_GT(worst, 1e-4);
}

TEST(NmPolynomRoots, ExtremeRoots)
{
    double lo = 0.0, hi = 0.0;
    EXPECT_EQ(poly({-5, 1}).root(lo, hi), 1);
    EXPECT_NEAR(lo, 5.0, 1e-15);
    EXPECT_EQ(NmPolynom(3.0).root(lo, hi), 0);
    EXPECT_EQ(poly({-6, 11, -6, 1}).root(lo, hi), 3);
    EXPECT_NEAR(lo, 1.0, 1e-15);
    EXPECT_NEAR(hi, 3.0, 1e-15);
    // The height bound 1.38e19 overflows p: the start comes from a tighter bound.
    EXPECT_EQ(wilkinson20().root(lo, hi), 3);
    EXPECT_NEAR(lo, 1.0, 1e-9);
    EXPECT_NEAR(hi, 20.0, 1e-2);
}

TEST(NmPolynomRoots, NewtonFromAPoint)
{
    struct Case {
        std::vector<double> ascending;
        double start;
        int converged;
        double root;
    };
    const Case cases[] = {
        {{-2, 0, 1}, 1.4, 1, std::sqrt(2.0)},
        // The accelerated steps overshoot into a sign change that plain Newton then crosses.
        {{-1, 0, 0, 1}, -2.0, 1, 1.0},
        // No real root: no answer, wherever the iteration stalls.
        {{1, 1, 1}, -2.0, 0, 0.0},
        // Far from the root x + 1 is x: the iteration still starts.
        {{-1, 1}, 1e17, 1, 1.0},
        {{-5, 1}, -6.0, 1, 5.0},
        // A non-zero constant has no slope.
        {{3}, 0.5, 0, 0.0},
    };
    for (const Case& c : cases) {
        NmPolynom p(static_cast<int>(c.ascending.size()) - 1);
        for (size_t i = 0; i < c.ascending.size(); ++i)
            p[static_cast<int>(i)] = c.ascending[i];
        double x = c.start;
        EXPECT_EQ(p.root(x), c.converged) << "from " << c.start;
        if (c.converged) {
            EXPECT_NEAR(x, c.root, 4e-16 * c.root) << "from " << c.start;
        }
    }
    double x = 0.0;
    EXPECT_EQ(poly({-2, 0, 1}).root(x), 0); // zero slope at the start
    x = std::nan("");
    EXPECT_EQ(poly({-2, 0, 1}).root(x), 0);
}

TEST(NmPolynomRoots, PolishConvergesToTheRoot)
{
    double x = 1.4;
    EXPECT_EQ(poly({-2, 0, 1}).polish(x), 1);
    EXPECT_NEAR(x, std::sqrt(2.0), 2.3e-16);
    x = 3.0;
    EXPECT_EQ(poly({-1, 0, 0, 1}).polish(x), 1);
    EXPECT_NEAR(x, 1.0, 2.3e-16);
    // x^2 + 1 has no real root: the slope changes sign at a value far from zero.
    x = 0.5;
    EXPECT_EQ(poly({1, 0, 1}).polish(x), 0);
}

TEST(NmPolynomRoots, Counts)
{
    EXPECT_EQ(poly({2, -3, 0, 1}).rootCount(0, 0.0), 2); // (x - 1)^2 (x + 2)
    NmPolynom p = poly({-1, 0, 1});
    EXPECT_EQ(p.rootCount(-1.5, 1.5, 1e-12), 2);
    EXPECT_EQ(p.rootCount(0.0, 2.0, 1e-12), 1);
    EXPECT_EQ(p.rootCount(-1, 0.0), 1);
    EXPECT_EQ(p.rootCount(1, 0.0), 1);
    EXPECT_EQ(p.rootCount(1, 1.5), 0);
    // At a root the vanishing member loses every digit: no trusted count.
    EXPECT_EQ(p.rootCount(1, 1.0), -1);
    EXPECT_EQ(NmPolynom(2.0).rootCount(0, 0.0), 0);
    // Held with degree 3 and a zero leading coefficient.
    NmPolynom held = poly({-1, 0, 1, 0});
    EXPECT_EQ(held.rootCount(-1.5, 1.5, 1e-12), 2);
    EXPECT_EQ(held.rootCount(0, 0.0), 2);
    NmPolynom ref = poly({-1, -1, 0, 1, 1});
    EXPECT_EQ(ref.rootCount(0, 0.0), 2);
    EXPECT_EQ(ref.rootCount(-1.5, 0.0, 1e-12), 1);
}

TEST(NmPolynomRoots, BracketIsolatesEachRoot)
{
    NmVector lo, hi;
    NmPolynom p = poly({-1, 0, 1});
    ASSERT_EQ(p.bracket(lo, hi, 1e-12), 2);
    EXPECT_EQ(values(lo), (std::vector<double>{-2.0, 0.0}));
    EXPECT_EQ(values(hi), (std::vector<double>{0.0, 2.0}));

    struct Case {
        std::vector<double> ascending;
        std::vector<double> roots;
    };
    const Case cases[] = {
        // At the bound -2 the member -32x - 64 vanishes: that end moves out.
        {{-1, -1, 0, 1, 1}, {-1, 1}},
        {{-1, 0, 1, 0}, {-1, 1}},
        {{-6, 11, -6, 1}, {1, 2, 3}},
        {{2, -3, 0, 1}, {-2, 1}},
    };
    for (const Case& c : cases) {
        NmPolynom q(static_cast<int>(c.ascending.size()) - 1);
        for (size_t i = 0; i < c.ascending.size(); ++i)
            q[static_cast<int>(i)] = c.ascending[i];
        const int n = static_cast<int>(c.roots.size());
        ASSERT_EQ(q.bracket(lo, hi, 1e-12), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_LT(lo[i], c.roots[i]) << i;
            EXPECT_GE(hi[i], c.roots[i]) << i;
            if (i > 0) {
                EXPECT_LE(hi[i - 1], lo[i]) << i;
            }
        }
    }
    EXPECT_EQ(poly({1, 0, 1}).bracket(lo, hi, 1e-12), 0);
    EXPECT_EQ(lo.dim(), 0);

    // Wilkinson's polynomial: at the height bound 1.4e19 the chain's members overflow; from
    // the tighter bound every root gets its interval.
    NmPolynom w = wilkinson20();
    EXPECT_EQ(w.rootCount(0, 0.0), 20);
    ASSERT_EQ(w.bracket(lo, hi, 1e-12), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_LT(lo[i], i + 1.0 + 1e-3) << i;
        EXPECT_GE(hi[i], i + 1.0 - 1e-3) << i;
    }
}

TEST(NmPolynomRoots, BernsteinEnclosure)
{
    double lo = 1.0, hi = 0.0;
    poly({0, 0, 1}).estimate(0.0, 1.0, lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 1.0);
    // Bernstein coefficients 0, -2/3, -4/3, 6.
    poly({0, -1, 0, 1}).estimate(0.0, 2.0, lo, hi);
    EXPECT_NEAR(lo, -4.0 / 3.0, 1e-15);
    EXPECT_NEAR(hi, 6.0, 1e-14);
}

} // namespace
