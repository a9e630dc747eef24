/*
 * Checks the one-variable class NmFunc: its memory layout and virtual table, then its root search,
 * minimisation and quadrature, against known results. Most numerical tests wrap a Probe, which is
 * passed as the handle; NmFunc calls probed, which counts the call, records the abscissa and may
 * throw, so a test can check how the library got a result as well as the result itself. Output
 * variables are usually preset to a value that no correct result equals, which shows whether a
 * call wrote them. Counters in a Probe carry over between calls, so tests that compare counts set
 * them to zero first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "tests/support/slot_index.h"
#include "zoge/zoge.h"

namespace {

// The handle points to the shift, so changing that double or the handle changes the function
// without a new callback.
double linear(void* handle, double t) { return t - *static_cast<double*>(handle); }

// A function of t with a call counter, the abscissae it was called at, and optionally the
// caller's x read at each call.
struct Probe {
    explicit Probe(double (*fn)(double)) : g(fn) {}
    double (*g)(double);
    // Includes a call that ends in an exception, since the count is raised before the throw.
    long calls = 0;
    std::vector<double> at;
    const double* watched = nullptr;
    std::vector<double> watchedAt;
    // Zero-based index of the call that throws; the default -1 never matches, because calls starts
    // at 0 and goes up.
    long throwAt = -1;
};

double probed(void* handle, double t)
{
    Probe& p = *static_cast<Probe*>(handle);
    // The comparison uses the count before the increment: throwAt = 3 lets three calls through and
    // fails the fourth.
    if (p.calls++ == p.throwAt)
        throw std::runtime_error("callback failed");
    // The first 64 abscissae are enough for the checks below; some integrations make over 500000
    // calls.
    if (p.at.size() < 64)
        p.at.push_back(t);
    // Read during the callback, so it shows what the caller's variable holds while the search is
    // still running.
    if (p.watched)
        p.watchedAt.push_back(*p.watched);
    return p.g(t);
}

// The protected search, reachable for tests.
struct Open : NmFunc {
    using NmFunc::NmFunc;
    using NmFunc::minInBracket;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The layout the exported class must have: a table pointer, then lo, hi, handle, computer.
struct LayoutMirror {
    // One virtual function gives the mirror its table pointer; without it lo would sit at offset
    // 0.
    virtual void op() {}
    double lo, hi;
    void* handle;
    double (*computer)(void*, double);
};

TEST(NmFunc, LayoutIsTheTableThenFourFields)
{
    EXPECT_EQ(sizeof(NmFunc), sizeof(LayoutMirror));
    double shift = 0;
    // The ends are given in reverse, so the bytes must show the sorted pair 1, 2.
    const NmFunc f(&shift, linear, 2, 1);
    const LayoutMirror m{};
    // Takes offsets from a real mirror object, since offsetof is only conditionally supported for
    // a class with virtual functions.
    const auto at = [&](const void* field) {
        return static_cast<const char*>(field) - reinterpret_cast<const char*>(&m);
    };
    const char* bytes = reinterpret_cast<const char*>(&f);
    double lo = 0, hi = 0;
    void* handle = nullptr;
    double (*computer)(void*, double) = nullptr;
    // Copying raw bytes reads the fields without needing access to them by name and without
    // aliasing a double or pointer through another type.
    std::memcpy(&lo, bytes + at(&m.lo), sizeof lo);
    std::memcpy(&hi, bytes + at(&m.hi), sizeof hi);
    std::memcpy(&handle, bytes + at(&m.handle), sizeof handle);
    std::memcpy(&computer, bytes + at(&m.computer), sizeof computer);
    EXPECT_EQ(lo, 1.0);
    EXPECT_EQ(hi, 2.0);
    EXPECT_EQ(handle, &shift);
    EXPECT_EQ(computer, &linear);
    EXPECT_FALSE(std::has_virtual_destructor<NmFunc>::value);
}

#ifdef ZOGE_TEST_HAS_SLOT_INDEX
struct SlotProbe : NmFunc {
    // minInBracket is protected, so its member pointer can be formed only inside a derived class
    // and through that class's name.
    static long minInBracketSlot() { return zogetest::slotIndex(&SlotProbe::minInBracket); }
};

TEST(NmFunc, VirtualOperationsInTableOrder)
{
    using zogetest::slotIndex;
    using Root4 = int (NmFunc::*)(double&, double, double, double) const;
    using Root2 = int (NmFunc::*)(double&, double) const;
    using Min5 = int (NmFunc::*)(double&, double&, double&, double&, double) const;
    using Min3 = int (NmFunc::*)(double&, double&, double) const;
    // root and minimum are overloaded; the casts to the aliases above pick the signature whose
    // slot is asked for.
    EXPECT_EQ(slotIndex(static_cast<Root4>(&NmFunc::root)), 0);
    EXPECT_EQ(slotIndex(static_cast<Root2>(&NmFunc::root)), 1);
    EXPECT_EQ(slotIndex(static_cast<Min5>(&NmFunc::minimum)), 2);
    EXPECT_EQ(SlotProbe::minInBracketSlot(), 3);
    // This overload is expected outside the table, so a derived class cannot change it by
    // overriding; it customises the five-argument form instead.
    EXPECT_EQ(slotIndex(static_cast<Min3>(&NmFunc::minimum)), -1);
}
#endif

TEST(NmFunc, ConstructorsAccessorsAndCopies)
{
    // Preset to 7 so that the zeros below prove that bracket wrote both ends.
    double lo = 7, hi = 7;
    const NmFunc empty;
    empty.bracket(lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 0.0);
    EXPECT_EQ(empty.handle(), nullptr);
    EXPECT_EQ(empty.computer(), nullptr);

    double shift = 1.5;
    const NmFunc noBracket(&shift, linear);
    noBracket.bracket(lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 0.0);

    // The constructor puts the ends in order but setBracket stores them as given, so code reading
    // the bracket cannot assume lo <= hi.
    NmFunc f(&shift, linear, 3, 1); // sorted
    f.bracket(lo, hi);
    EXPECT_EQ(lo, 1.0);
    EXPECT_EQ(hi, 3.0);
    EXPECT_EQ(&f.setBracket(3, 1), &f); // not sorted
    f.bracket(lo, hi);
    EXPECT_EQ(lo, 3.0);
    EXPECT_EQ(hi, 1.0);

    EXPECT_EQ(f(4.0), 2.5);
    EXPECT_EQ(f.compute(4.0), 2.5);
    EXPECT_EQ(f.handle(), &shift);
    EXPECT_EQ(f.computer(), &linear);

    NmFunc g(f);
    g.bracket(lo, hi);
    EXPECT_EQ(lo, 3.0);
    EXPECT_EQ(hi, 1.0);
    double other = -1;
    EXPECT_EQ(&g.setHandle(&other), &g);
    // The new handle holds -1, so the result is 1 - (-1) = 2.
    EXPECT_EQ(g(1.0), 2.0);
    // g must not be evaluated while its computer is null; the assignment from f brings back both
    // the function and the handle.
    EXPECT_EQ(&g.setComputer(nullptr), &g);
    EXPECT_EQ(&(g = f), &g);
    EXPECT_EQ(g.handle(), &shift);
    EXPECT_EQ(g.computer(), &linear);
}

} // namespace

namespace {

// ---- roots ----

struct RootCase {
    const char* name;
    double (*g)(double);
    double a, b, tol;
    double expect; // the zero, or NaN when the ends do not bracket one
    double within;
};

TEST(NmFuncRoot, Table)
{
    // The tolerance applies to function values too: t - 1e-13 is -1e-13 at 0, below 1e-12 in size,
    // so that end is returned exactly although the true zero lies just beside it. The tiny-step
    // case runs with tolerance 0 and still has to finish.
    const RootCase cases[] = {
        {"t - 1 on [0, 2]", [](double t) { return t - 1; }, 0, 2, 1e-12, 1.0, 1e-12},
        {"t - 1 on [2, 3]", [](double t) { return t - 1; }, 2, 3, 1e-12, kNaN, 0},
        {"Wallis", [](double t) { return t * t * t - 2 * t - 5; }, 2, 3, 1e-12,
         2.0945514815423265, 1e-13},
        // A zero end is the answer, and the search stops there.
        {"t on [0, 2]", [](double t) { return t; }, 0, 2, 1e-12, 0.0, 0},
        {"t - 2 on [0, 2]", [](double t) { return t - 2; }, 0, 2, 1e-12, 2.0, 0},
        {"t - 1e-13 on [0, 2]", [](double t) { return t - 1e-13; }, 0, 2, 1e-12, 0.0, 0},
        // A step of ±1e-200: products of the values underflow to zero, signs do not.
        {"tiny step", [](double t) { return t < 0.5 ? -1e-200 : 1e-200; }, 0, 1, 0, 0.5, 3e-13},
        {"NaN end", [](double t) { return t > 0.5 ? kNaN : -1.0; }, 0, 1, 1e-12, kNaN, 0},
        {"infinite end", [](double t) { return t - 1; }, -kInf, 2, 1e-12, kNaN, 0},
        // Ends so large that neighbouring doubles are 1.2e-10 apart: the bracket closes on
        // two neighbours, and the one nearer the zero is the answer.
        {"far ends", [](double t) { return (t - 1e6) - 1.0 / 3.0; }, 1e6, 2e6, 1e-12,
         1e6 + 1.0 / 3.0, 1.2e-10},
    };
    for (const RootCase& c : cases) {
        Probe p{c.g};
        const NmFunc f(&p, probed);
        double x = 42;
        const int ok = f.root(x, c.a, c.b, c.tol);
        // A refused search returns 0 and leaves x alone. The infinite end is refused although its
        // value, minus infinity, and the 1 at the other end differ in sign.
        if (std::isnan(c.expect)) {
            EXPECT_EQ(ok, 0) << c.name;
            EXPECT_EQ(x, 42.0) << c.name;
        } else {
            EXPECT_EQ(ok, 1) << c.name;
            EXPECT_NEAR(x, c.expect, c.within) << c.name;
        }
        // Bounds the work, so a bracket that stops shrinking fails here instead of running on.
        EXPECT_LT(p.calls, 200) << c.name;
    }
}

TEST(NmFuncRoot, TrialPointIsInTheCallersVariableDuringTheCall)
{
    Probe p{[](double t) { return t; }};
    double x = 9;
    p.watched = &x;
    const NmFunc f(&p, probed, -1, 1);
    EXPECT_EQ(f.root(x, 1e-12), 1);
    // Equal end values: the first cut lies towards b.
    ASSERT_GE(p.at.size(), 3u);
    // The first two calls are the ends, so index 2 is the first trial: -1 + 2 * 0.618034 =
    // 0.236068. Exact comparison also pins the order of rounding, and the next line shows that x
    // is assigned before the callback runs.
    EXPECT_EQ(p.at[2], 0.23606799999999994);
    EXPECT_EQ(p.watchedAt[2], 0.23606799999999994);
    EXPECT_NEAR(x, 0.0, 1e-12);
}

struct ShiftedRoot : NmFunc {
    using NmFunc::NmFunc;
    // Answers without evaluating anything, which is why the object can be built with a null handle
    // and a null computer. The using declaration below is needed because this override would
    // otherwise hide the two-argument root.
    int root(double& x, double, double, double) const override
    {
        x = -5;
        return 1;
    }
    using NmFunc::root;
};

TEST(NmFuncRoot, StoredBracketGoesThroughTheTable)
{
    const ShiftedRoot f(nullptr, nullptr, 0, 1);
    double x = 0;
    // The two-argument form has to forward by virtual dispatch; calling NmFunc's own search
    // directly would evaluate the null computer.
    EXPECT_EQ(static_cast<const NmFunc&>(f).root(x, 1e-12), 1);
    EXPECT_EQ(x, -5.0);
}

// ---- minima ----

double quartic(double t) { return std::pow(t, 4) - 14 * std::pow(t, 3) + 60 * std::pow(t, 2) - 70 * t; }

TEST(NmFuncMinimum, EndsAndChosenStart)
{
    struct Case {
        const char* name;
        double (*g)(double);
        // The first interior point leans to the end with the smaller value: 0.381966 when a is
        // lower, 0.618034 when b is lower, and the middle when they are equal.
        double x, fx, firstInterior;
    } cases[] = {
        {"increasing", [](double t) { return t; }, 0, 0, 0.381966},
        {"decreasing", [](double t) { return -t; }, 1, -1, 0.618034},
        {"constant", [](double) { return 2.0; }, 0, 2, 0.5},
    };
    for (const Case& c : cases) {
        Probe p{c.g};
        const NmFunc f(&p, probed);
        // The start 5 lies outside [0, 1], so the search must choose its own.
        double a = 0, x = 5, b = 1, fx = 0; // x outside: replaced
        EXPECT_EQ(f.minimum(a, x, b, fx, 1e-9), 1) << c.name;
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(fx, c.fx) << c.name;
        // Two ends and one interior point: when the interior value is not below both ends, the
        // lower end is the answer and no further call is made. The constant function shows that a
        // tie goes to a.
        ASSERT_EQ(p.at.size(), 3u) << c.name;
        EXPECT_DOUBLE_EQ(p.at[2], c.firstInterior) << c.name;
        EXPECT_EQ(a, 0.0);
        EXPECT_EQ(b, 1.0);
    }
}

TEST(NmFuncMinimum, QuarticOverTheStoredBracketLeavesItAlone)
{
    Probe p{quartic};
    const NmFunc f(&p, probed, 0, 2);
    double x = -1, fx = 0;
    // The three-argument form takes its interval from the object; the bracket read back below must
    // not have been narrowed by the search.
    EXPECT_EQ(f.minimum(x, fx, 1e-12), 1);
    EXPECT_NEAR(x, 0.7808840530880757, 1e-9);
    EXPECT_NEAR(fx, -24.36960156735504, 1e-12);
    double lo = 0, hi = 0;
    f.bracket(lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 2.0);
}

TEST(NmFuncMinInBracket, CoshConvergesOrStallsNearTheMinimum)
{
    Probe p{[](double t) { return std::cosh(t - 0.3); }};
    const Open f(&p, probed);
    double a = 0, x = 0.5, b = 1, fx = 0;
    EXPECT_EQ(f.minInBracket(a, x, b, fx, 1e-6), 1);
    EXPECT_NEAR(x, 0.3, 1e-4);
    // Below the rounding noise of the values: gives up after its 44 steps, x still usable.
    a = 0, x = 0.5, b = 1;
    // Counted afresh, because the bound below covers this second search alone.
    p.calls = 0;
    EXPECT_EQ(f.minInBracket(a, x, b, fx, 1e-12), 0);
    EXPECT_NEAR(x, 0.3, 1e-10);
    // Even after giving up, fx must be the function's value at the returned x.
    EXPECT_EQ(fx, std::cosh(x - 0.3));
    // Three starting values and at most two evaluations for each of the 44 steps, 91 in all.
    EXPECT_LE(p.calls, 3 + 2 * 44);
}

TEST(NmFuncMinInBracket, ExactQuadraticsStopOnTheirVertex)
{
    struct Case {
        double (*g)(double);
        double vertex, value;
    } cases[] = {
        {[](double t) { return (t - 0.3) * (t - 0.3) + 1; }, 0.3, 1.0},
        // 9.25 t² - 7.6 t + 2.7
        {[](double t) { return (3 * t - 1.1) * (3 * t - 1.1) + (1 - t / 2) * (1 - t / 2) + 0.49; },
         7.6 / 18.5, 2.7 - 7.6 * 7.6 / 37},
    };
    for (const Case& c : cases) {
        for (double tol : {1e-6, 1e-9, 1e-12}) {
            Probe p{c.g};
            const Open f(&p, probed);
            double a = 0, x = 0.5, b = 1, fx = 0;
            EXPECT_EQ(f.minInBracket(a, x, b, fx, tol), 1) << c.vertex << " " << tol;
            EXPECT_NEAR(x, c.vertex, 1e-12);
            EXPECT_NEAR(fx, c.value, 1e-14);
            // Once the points coincide, another parabola fit would be 0 / 0; the ends must still
            // come back finite and enclose x.
            EXPECT_TRUE(std::isfinite(a) && std::isfinite(b) && a <= x && x <= b);
        }
    }
}

TEST(NmFuncMinInBracket, NoStrictBracketAnswersTheLowerEnd)
{
    Probe p{[](double t) { return t; }};
    const Open f(&p, probed);
    double a = 0, x = 0.5, b = 1, fx = 7;
    // The middle value 0.5 is not below the 0 at a, so there is no minimum to close in on. That
    // counts as success, and fx is overwritten with the value at a.
    EXPECT_EQ(f.minInBracket(a, x, b, fx, 1e-9), 1);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(fx, 0.0);
}

// ---- quadrature ----

double closedTrapezoidOfExp(int panels)
{
    // The composite trapezoid sum of e^t over [0, 1] with n panels of width h is
    // (e - 1) (h/2) coth(h/2).
    const double h = 1.0 / panels;
    // With one panel this gives 0.859141 / tanh(0.5) = 1.859141, which is (1 + e) / 2 as the
    // trapezoid rule requires.
    return (std::exp(1.0) - 1) * (h / 2) / std::tanh(h / 2);
}

TEST(NmFuncRomberg, ConstantsCarryTheOrientation)
{
    struct Case {
        double c, a, b, expect;
    } cases[] = {{1, 0, 2, 2}, {1, 2, 0, -2}, {-1, 0, 1, -1}};
    for (const Case& k : cases) {
        // A local copy, because the handle is a non-const void* and the case is const.
        double c = k.c;
        const NmFunc f(&c, [](void* h, double) { return *static_cast<double*>(h); });
        double r = 0;
        EXPECT_EQ(f.romberg(k.a, k.b, 1e-10, r), 1);
        EXPECT_EQ(r, k.expect);
    }
    Probe p{[](double) { return 1.0; }};
    const NmFunc f(&p, probed);
    double r = 0;
    EXPECT_EQ(f.romberg(0, 2, 1e-10, r), 1);
    // Two ends, one midpoint, then two more points. Agreement is not accepted earlier, even for a
    // constant.
    EXPECT_EQ(p.calls, 5); // three levels
}

TEST(NmFuncRomberg, SignedIntegralAndTheUnconvergedValue)
{
    Probe neg{[](double t) { return -std::exp(t); }};
    const NmFunc g(&neg, probed);
    double r = 0;
    EXPECT_EQ(g.romberg(0, 1, 1e-10, r), 1);
    EXPECT_NEAR(r, -1.718281828459045, 1e-10);

    Probe p{[](double t) { return std::exp(t); }};
    const NmFunc f(&p, probed);
    // Tolerance 0 forces every level to run. The 524289 calls are the points of 2^19 panels, and r
    // is then the plain trapezoid sum, about 5e-13 above e - 1, so the 1e-14 check tells it apart
    // from an extrapolated value.
    EXPECT_EQ(f.romberg(0, 1, 0, r), 0);
    EXPECT_EQ(p.calls, 524289);
    EXPECT_NEAR(r, closedTrapezoidOfExp(1 << 19), 1e-14);

    // Levels whose spacing falls below 1e-12 leave the sum as it is: no new evaluations.
    p.calls = 0;
    EXPECT_EQ(f.romberg(0, 1e-11, 0, r), 0);
    // The level with 8 new points spaces them 1e-11 / 8 = 1.25e-12 apart; the next would use
    // 6.25e-13, below the limit, so evaluation ends at 17 calls.
    EXPECT_EQ(p.calls, 2 + 1 + 2 + 4 + 8);
}

TEST(NmFuncSimpson, StepCountsAndTheRelativeTest)
{
    Probe cubic{[](double t) { return t * t * t - t; }};
    const NmFunc f(&cubic, probed, 0, 2);
    double r = 0;
    // With a step limit the result is the number of steps used, or the limit plus one when the
    // test never passed. Hence 5 is success under a limit of 21 but failure under a limit of 4,
    // where r keeps its 7. The forms without a limit return 1 for success.
    EXPECT_EQ(f.simpson(0, 2, r, 21, 1e-10), 5);
    EXPECT_NEAR(r, 2.0, 1e-14);
    r = 0;
    EXPECT_EQ(f.simpson(0, 2, r, 1e-10), 1);
    EXPECT_NEAR(r, 2.0, 1e-14);
    r = 0;
    EXPECT_EQ(f.simpson(r, 1e-10), 1);
    EXPECT_NEAR(r, 2.0, 1e-14);
    r = 7;
    EXPECT_EQ(f.simpson(0, 2, r, 4, 1e-10), 5);
    EXPECT_EQ(r, 7.0);
    cubic.calls = 0;
    // A limit of 0 also answers limit plus one, so this 1 means failure, without a single
    // evaluation.
    EXPECT_EQ(f.simpson(0, 2, r, 0, 1e-10), 1);
    EXPECT_EQ(r, 7.0);
    EXPECT_EQ(cubic.calls, 0);

    Probe zero{[](double) { return 0.0; }};
    const NmFunc z(&zero, probed);
    EXPECT_EQ(z.simpson(0, 1, r, 1e-10), 1);
    EXPECT_EQ(r, 0.0);
    // A zero integral of a function that is not zero never passes a relative test.
    Probe sine{[](double t) { return std::sin(t); }};
    const NmFunc s(&sine, probed);
    r = 7;
    EXPECT_EQ(s.simpson(0, 2 * M_PI, r, 12, 1e-10), 13);
    EXPECT_EQ(r, 7.0);
}

TEST(NmFuncSimpsonAdapt, BothDirectionsAndReversedIntervals)
{
    Probe p{[](double t) { return 1 / (1 + 25 * t * t); }};
    const NmFunc f(&p, probed);
    // The antiderivative is atan(5t) / 5, taken from -1 to 1.
    const double exact = 0.4 * std::atan(5.0);
    struct Case {
        double a, b, h;
        int backward;
        double expect;
    } cases[] = {
        {-1, 1, 0.1, 0, exact}, {-1, 1, 0.1, 1, exact},
        // The first piece fails and must shrink, also when the ends come reversed.
        {1, -1, 2, 0, -exact},  {1, -1, 2, 1, -exact},
        {0.5, 0.5, 0.1, 0, 0},
    };
    for (const Case& c : cases) {
        // simpsonAdapt returns nothing and signals failure by NaN in r; presetting NaN makes an
        // unwritten result fail the comparison.
        double r = kNaN;
        f.simpsonAdapt(c.a, c.b, c.h, c.backward, r, 12, 1e-10);
        EXPECT_NEAR(r, c.expect, 1e-8) << c.a << " " << c.b << " " << c.backward;
    }
}

TEST(NmFuncSimpsonAdapt, UnusableArgumentsAndIntegrandsEndWithNaN)
{
    Probe exp{[](double t) { return std::exp(t); }};
    const NmFunc f(&exp, probed);
    struct Case {
        double a, b, h;
        int maxSteps;
    } cases[] = {
        {0, 1, 0.1, 4}, {0, 1, 0, 12},    {0, 1, -0.1, 12},    {0, 1, kNaN, 12},
        {0, 1, kInf, 12}, {0, kInf, 0.1, 12}, {kNaN, 1, 0.1, 12},
    };
    for (const Case& c : cases) {
        double r = 1;
        exp.calls = 0;
        f.simpsonAdapt(c.a, c.b, c.h, 0, r, c.maxSteps, 1e-10);
        EXPECT_TRUE(std::isnan(r)) << c.a << " " << c.b << " " << c.h << " " << c.maxSteps;
        EXPECT_EQ(exp.calls, 0);
    }
    // No piece ever converges where the function is not a number: the walk gives up once
    // the pieces reach the resolution of the doubles there.
    Probe hole{[](double t) { return t > 0.5 ? kNaN : t; }};
    const NmFunc g(&hole, probed);
    for (int backward : {0, 1}) {
        double r = 1;
        hole.calls = 0;
        g.simpsonAdapt(0, 1, 0.1, backward, r, 8, 1e-10);
        EXPECT_TRUE(std::isnan(r));
        // Termination is the point here: the pieces shrink in front of 0.5 or of 1, depending on
        // the direction, and the walk must end within this bound.
        EXPECT_LT(hole.calls, 200000);
    }
}

TEST(NmFuncQuadra, PolynomialsAndTheEmptyInterval)
{
    Probe p{[](double t) { return std::pow(t, 7); }};
    const NmFunc f(&p, probed);
    double r = 0, err = -1, failAt = -1;
    EXPECT_EQ(f.quadra(0, 1, r, 1e-10, err, failAt), 1);
    EXPECT_EQ(r, 0.125); // exact after one subdivision
    // Eight points on the whole interval and eight on each half.
    EXPECT_EQ(p.calls, 24);
    EXPECT_GE(err, 0.0);
    EXPECT_LE(err, 1e-16);

    // Accepted at once: the top level's own correction is added.
    p.calls = 0;
    // The looser tolerance accepts the first eight points, leaving r too high by 1 / 2048.
    EXPECT_EQ(f.quadra(0, 1, r, 0.01, err, failAt), 1);
    EXPECT_NEAR(r, 0.12548828125, 1e-16);
    EXPECT_EQ(p.calls, 8);

    p.calls = 0;
    EXPECT_EQ(f.quadra(0.5, 0.5, r, 1e-10, err, failAt), 1);
    EXPECT_EQ(r, 0.0);
    EXPECT_EQ(err, 0.0);
    // An empty interval is not short-circuited; the callback still runs eight times.
    EXPECT_EQ(p.calls, 8);
}

TEST(NmFuncQuadra, ReferenceIntegrals)
{
    struct Case {
        const char* name;
        double (*g)(double);
        double a, b, exact;
        int ok;
        double failAt;
    } cases[] = {
        {"e^x", [](double t) { return std::exp(t); }, 0, 1, 1.718281828459045, 1, 0},
        {"Runge", [](double t) { return 1 / (1 + 25 * t * t); }, -1, 1, 0.5493603067780063, 1, 0},
        {"e^cos", [](double t) { return std::exp(std::cos(t)); }, 0, 2 * M_PI, 7.954926521012845, 1, 0},
        {"x ln(1 + x)", [](double t) { return t * std::log1p(t); }, 0, 1, 0.25, 1, 0},
        {"x² atan x", [](double t) { return t * t * std::atan(t); }, 0, 1, 0.2106572512258070, 1, 0},
        {"e^x cos x", [](double t) { return std::exp(t) * std::cos(t); }, 0, M_PI / 2,
         1.905238690482676, 1, 0},
        // Singular ends: the last piece never settles, the sum is still good.
        {"sqrt(1 - x²)", [](double t) { return std::sqrt(1 - t * t); }, 0, 1, M_PI / 4, 0, 1},
        {"sqrt(x) ln x", [](double t) { return std::sqrt(t) * std::log(t); }, 0, 1, -4.0 / 9, 0, 0},
    };
    for (const Case& c : cases) {
        Probe p{c.g};
        const NmFunc f(&p, probed);
        double r = 0, err = -1, failAt = -1;
        // A result of 0 does not make r useless: it says that some piece stayed unsettled and
        // failAt tells where. err is written only on success.
        EXPECT_EQ(f.quadra(c.a, c.b, r, 1e-10, err, failAt), c.ok) << c.name;
        EXPECT_NEAR(r, c.exact, 1e-9 * std::fabs(c.exact)) << c.name;
        if (c.ok) {
            EXPECT_GT(err, 0.0) << c.name;
            EXPECT_LT(err, 1e-9 * std::fabs(c.exact)) << c.name;
        } else {
            EXPECT_EQ(err, -1.0) << c.name; // not written
            EXPECT_NEAR(failAt, c.failAt, 1e-6) << c.name;
        }
    }
}

TEST(NmFuncQuadra, SpentBudgetKeepsTheSpacingOfLaterPieces)
{
    Probe p{[](double t) { return std::fabs(std::sin(t)); }};
    const NmFunc f(&p, probed);
    double r = 0, err = -1, failAt = -1;
    EXPECT_EQ(f.quadra(0, 20000, r, 1e-8, err, failAt), 0);
    // 6366 whole arches of area 2 and the start of the next one.
    const double exact = 2 * 6366 + 1 - std::cos(20000 - 6366 * M_PI);
    EXPECT_NEAR(r, exact, 1e-3 * exact);
    EXPECT_EQ(p.calls, 500568);
    EXPECT_GT(failAt, 0.0);
    EXPECT_LT(failAt, 20000.0);

    // A zero integral fails the relative test on every piece, within the budget's bound.
    Probe s{[](double t) { return std::sin(t); }};
    const NmFunc g(&s, probed);
    // Reported as unconverged although r is within 1e-12 of the true 0, so callers integrating to
    // zero cannot go by the return value alone.
    EXPECT_EQ(g.quadra(0, 2 * M_PI, r, 1e-10, err, failAt), 0);
    EXPECT_NEAR(r, 0.0, 1e-12);
    // Which pieces pass the relative test turns on the last bits of sin near its zeros, so
    // the count is exact only with the C library the figure was traced with.
#ifdef __GLIBC__
    EXPECT_EQ(s.calls, 225016);
#else
    EXPECT_GT(s.calls, 100000);
    EXPECT_LE(s.calls, 500568);
#endif
}

TEST(NmFunc, AllocatesNothingAndLetsCallbackExceptionsThrough)
{
    const zogetest::AllocProbe allocs;
    Probe p{[](double t) { return std::exp(t); }};
    // By the count of 24 seen above, index 30 falls after the first subdivision, so the exception
    // has to pass out of a deeper level. The three outputs must keep their presets.
    p.throwAt = 30;
    const NmFunc f(&p, probed, 0, 1);
    double r = 5, err = 6, failAt = 7;
    EXPECT_THROW(f.quadra(0, 1, r, 1e-14, err, failAt), std::runtime_error);
    EXPECT_EQ(r, 5.0);
    EXPECT_EQ(err, 6.0);
    EXPECT_EQ(failAt, 7.0);
    p.calls = 0;
    p.throwAt = 3;
    // f holds a pointer to p, so replacing g changes the function it evaluates. Index 3 is the
    // second trial point after the two ends; x is not checked afterwards because the search uses
    // it for its trials.
    p.g = [](double t) { return t; };
    double x = 1;
    EXPECT_THROW(f.root(x, -1, 1, 1e-12), std::runtime_error);
    EXPECT_EQ(allocs.allocations(), 0);
}

} // namespace
