#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "tests/support/slot_index.h"
#include "zoge/zoge.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A function and its derivative as plain functions; the object is the callbacks' handle.
struct Scalar {
    double (*f)(double);
    double (*df)(double);
};

double callF(void* h, double t) { return static_cast<const Scalar*>(h)->f(t); }
double callDf(void* h, double t) { return static_cast<const Scalar*>(h)->df(t); }

NmFuncDeriv make(const Scalar& s, double a, double b)
{
    return NmFuncDeriv(const_cast<Scalar*>(&s), callF, callDf, a, b);
}

const Scalar kSine = {[](double t) { return std::sin(t); }, [](double t) { return std::cos(t); }};
const Scalar kLinear = {[](double t) { return t - 0.5; }, [](double) { return 1.0; }};
// Values +-0.5 and zero slopes at both ends of [0, 1]; one zero, 0.5, inside.
const Scalar kFlatEnds = {[](double t) { return 2 * t * t * t - 3 * t * t + 0.5; },
                          [](double t) { return 6 * t * t - 6 * t; }};
const Scalar kThreeZeros = {[](double t) { return t * (t - 0.5) * (t - 1); },
                            [](double t) { return 3 * t * t - 3 * t + 0.5; }};
const Scalar kTouching = {[](double t) { return (t - 0.3) * (t - 0.3); }, [](double t) { return 2 * (t - 0.3); }};
// Touches 0 at 1e6 + 1/3, where no double makes it exactly 0.
const Scalar kFarTouching = {[](double t) { return ((t - 1e6) - 1.0 / 3) * ((t - 1e6) - 1.0 / 3); },
                             [](double t) { return 2 * ((t - 1e6) - 1.0 / 3); }};

std::vector<double> roots(const Scalar& s, double a, double b, int n, double tol)
{
    NmVector out(3, 9.0);
    make(s, a, b).roots(n, out, tol);
    std::vector<double> r;
    for (int i = 0; i < out.dim(); ++i)
        r.push_back(out[i]);
    return r;
}

TEST(NmFuncDeriv, LayoutAddsOneFieldAndOneSlot)
{
    // One pointer more, padded to the alignment of the doubles (8 on 32-bit Windows too).
    const std::size_t align = alignof(NmFuncDeriv);
    EXPECT_EQ(sizeof(NmFuncDeriv), (sizeof(NmFunc) + sizeof(void*) + align - 1) / align * align);
    EXPECT_FALSE(std::has_virtual_destructor<NmFuncDeriv>::value);
    EXPECT_TRUE((std::is_base_of<NmFunc, NmFuncDeriv>::value));
}

#ifdef ZOGE_TEST_HAS_SLOT_INDEX
struct DerivSlotProbe : NmFuncDeriv {
    static long minInBracketSlot() { return zogetest::slotIndex(&DerivSlotProbe::minInBracket); }
};

TEST(NmFuncDeriv, VirtualOperationsInTableOrder)
{
    using zogetest::slotIndex;
    using Root4 = int (NmFuncDeriv::*)(double&, double, double, double) const;
    using Root2 = int (NmFuncDeriv::*)(double&, double) const;
    using Min5 = int (NmFuncDeriv::*)(double&, double&, double&, double&, double) const;
    using Min3 = int (NmFuncDeriv::*)(double&, double&, double) const;
    EXPECT_EQ(slotIndex(static_cast<Root4>(&NmFuncDeriv::root)), 0);
    EXPECT_EQ(slotIndex(static_cast<Root2>(&NmFuncDeriv::root)), 1);
    EXPECT_EQ(slotIndex(static_cast<Min5>(&NmFuncDeriv::minimum)), 2);
    EXPECT_EQ(DerivSlotProbe::minInBracketSlot(), 3);
    EXPECT_EQ(slotIndex(static_cast<Min3>(&NmFuncDeriv::minimum)), 4);
}
#endif

TEST(NmFuncDeriv, RootsOnPiecesAscendingAndOnce)
{
    zogetest::AllocProbe probe;
    struct Case {
        const char* name;
        const Scalar* s;
        double a, b;
        int n;
        std::vector<double> expected;
    };
    const Case cases[] = {
        // 2 pi and 3 pi lie near piece boundaries; 0 is the first end.
        {"sine", &kSine, 0, 10, 18, {0, kPi, 2 * kPi, 3 * kPi}},
        // The midpoint is the zero: the first half records it, the second does not.
        {"linear", &kLinear, 0, 1, 1, {0.5}},
        // Flat ends with a sign change between them.
        {"flat ends", &kFlatEnds, 0, 1, 1, {0.5}},
        // A piece whose ends are zeros is not searched inside.
        {"zeros at both ends", &kThreeZeros, 0, 1, 1, {0, 1}},
        {"two pieces", &kThreeZeros, 0, 1, 2, {0, 0.5, 1}},
        {"no pieces", &kSine, 0, 10, 0, {}},
        {"negative count", &kSine, 0, 10, -3, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> r = roots(*c.s, c.a, c.b, c.n, 1e-6);
        ASSERT_EQ(r.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < r.size(); ++i)
            EXPECT_NEAR(r[i], c.expected[i], 1e-12) << c.name << ' ' << i;
    }
    EXPECT_EQ(probe.allocations(), 0);
}

TEST(NmFuncDeriv, RootsOfTouchingZeros)
{
    // Found as the ends of small pieces whose values fall below the tolerance.
    const std::vector<double> r = roots(kTouching, 0, 1, 1, 1e-6);
    ASSERT_GE(r.size(), 1u);
    ASSERT_LE(r.size(), 2u);
    for (double x : r)
        EXPECT_NEAR(x, 0.3, 1e-9);

    // No double reaches this zero: the golden split comes to rest on an end and the
    // search ends, with nothing reported away from the zero.
    const double c = 1e6 + 1.0 / 3;
    for (double x : roots(kFarTouching, 0, 2e6 + 0.77, 1, 1e-6))
        EXPECT_NEAR(x, c, 1e-4);

    // A step below the resolution of lo: exactly n pieces, the zero at lo once.
    const Scalar shifted = {[](double t) { return t - 1e16; }, [](double) { return 1.0; }};
    const std::vector<double> s = roots(shifted, 1e16, 1e16 + 1, 10, 1e-6);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0], 1e16);
}

TEST(NmFuncDeriv, RootsGrowTheirWorkVector)
{
    // 31 zeros on 24 pieces, some holding two: the work vector of 24 entries grows.
    const std::vector<double> r = roots(kSine, -0.5, 30 * kPi + 0.5, 24, 1e-6);
    ASSERT_EQ(r.size(), 31u);
    for (int k = 0; k <= 30; ++k)
        EXPECT_NEAR(r[static_cast<std::size_t>(k)], k * kPi, 1e-9) << k;
}

TEST(NmFuncDeriv, NewtonAndRoot)
{
    const Scalar shift = {[](double t) { return t + 1; }, [](double) { return 1.0; }};
    double x = 0;
    // The first step points below a.
    EXPECT_EQ(make(shift, 0, 1).newtonInBracket(x, 0, 1, 1e-12), 0);
    EXPECT_EQ(x, 0.0);

    const Scalar seven = {[](double t) { return t - 0.7; }, [](double) { return 1.0; }};
    const Scalar square = {[](double t) { return t * t - 0.25; }, [](double t) { return 2 * t; }};
    struct Case {
        const Scalar* s;
        double a, b, root;
    };
    // t - 0.7 by one Newton step; t^2 - 0.25 has slope 0 at a, so the weighted bisection
    // decides at once; the reversed ends are swapped.
    const Case cases[] = {{&seven, 0, 1, 0.7}, {&square, 0, 1, 0.5}, {&seven, 1, 0, 0.7}};
    for (const Case& c : cases) {
        x = -5;
        EXPECT_EQ(make(*c.s, c.a, c.b).root(x, c.a, c.b, 1e-12), 1);
        EXPECT_NEAR(x, c.root, 1e-12);
        x = -5;
        EXPECT_EQ(make(*c.s, c.a, c.b).root(x, 1e-12), 1);
        EXPECT_NEAR(x, c.root, 1e-12);
    }
    x = 0.25;
    const Scalar positive = {[](double t) { return t * t + 1; }, [](double t) { return 2 * t; }};
    EXPECT_EQ(make(positive, 0, 1).root(x, 0, 1, 1e-12), 0);
}

struct MinProbe : NmFuncDeriv {
    using NmFuncDeriv::NmFuncDeriv;
    using NmFuncDeriv::minInBracket;
};

TEST(NmFuncDeriv, MinimumCases)
{
    const Scalar quartic = {[](double t) { return ((t - 14) * t + 60) * t * t - 70 * t; },
                            [](double t) { return ((4 * t - 42) * t + 120) * t - 70; }};
    // Squared distance from (2 cos 0.4, 2 sin 0.4) to the unit circle point at angle t.
    const Scalar circle = {[](double t) { return 5 - 4 * std::cos(t - 0.4); },
                           [](double t) { return 4 * std::sin(t - 0.4); }};
    // Falls to 0 at b with a zero slope there.
    const Scalar toOne = {[](double t) { return (t - 1) * (t - 1); }, [](double t) { return 2 * (t - 1); }};
    // Both ends lower than the interior.
    const Scalar hump = {[](double t) { return 0.1 * t - (t - 0.5) * (t - 0.5); },
                         [](double t) { return 0.1 - 2 * (t - 0.5); }};
    struct Case {
        const char* name;
        const Scalar* s;
        double a, b, start, tol, x, fx, within;
    };
    const Case cases[] = {
        {"quartic", &quartic, 0, 2, -1, 1e-12, 0.7808840530880757, -24.36960156735504, 1e-6},
        {"circle half turn each side", &circle, 0.4 - kPi, 0.4 + kPi, 0.5, 1e-10, 0.4, 1, 1e-6},
        {"circle one turn", &circle, 0, 2 * kPi, 0.5, 1e-10, 0.4, 1, 1e-6},
        {"lowest at the flat end", &toOne, 0, 1, 0.5, 1e-9, 1, 0, 0},
        {"both ends below", &hump, 0, 1, -1, 1e-9, 0, -0.25, 0},
    };
    for (const Case& c : cases) {
        const NmFuncDeriv f = make(*c.s, c.a, c.b);
        double a = c.a, x = c.start, b = c.b, fx = 7;
        EXPECT_EQ(f.minimum(a, x, b, fx, c.tol), 1) << c.name;
        EXPECT_NEAR(x, c.x, c.within) << c.name;
        EXPECT_NEAR(fx, c.fx, 1e-9) << c.name;
        // The form over the stored bracket, through the table, leaves it as it was.
        x = c.start;
        EXPECT_EQ(static_cast<const NmFunc&>(f).minimum(x, fx, c.tol), 1) << c.name;
        EXPECT_NEAR(x, c.x, c.within) << c.name;
        double lo, hi;
        f.bracket(lo, hi);
        EXPECT_EQ(lo, c.a);
        EXPECT_EQ(hi, c.b);
    }

    // Below the rounding noise of the values the value-only search gives up; the slope
    // search still answers 1 at the minimum.
    const Scalar cosh3 = {[](double t) { return std::cosh(t - 0.3); }, [](double t) { return std::sinh(t - 0.3); }};
    const MinProbe probe(const_cast<Scalar*>(&cosh3), callF, callDf, 0, 1);
    double a = 0, x = 0.5, b = 1, fx = 0;
    EXPECT_EQ(probe.minInBracket(a, x, b, fx, 1e-12), 1);
    EXPECT_NEAR(x, 0.3, 1e-10);
    EXPECT_EQ(fx, std::cosh(x - 0.3));
}

TEST(NmFuncDeriv, NotANumberEndsTheSearches)
{
    const Scalar nan = {[](double) { return std::nan(""); }, [](double) { return std::nan(""); }};
    EXPECT_TRUE(roots(nan, 0, 1, 4, 1e-6).empty());
    double a = 0, x = 0.5, b = 1, fx = 0;
    make(nan, 0, 1).minimum(a, x, b, fx, 1e-9);
    double r = 0.5;
    EXPECT_EQ(make(nan, 0, 1).root(r, 0, 1, 1e-9), 0);

    // A touching zero and a bracket that is not a number: the widening around the Newton
    // point cannot reach the bracket's ends, and still ends.
    NmFuncDeriv touching = make(kTouching, 0, 1);
    touching.setBracket(std::nan(""), std::nan(""));
    r = 0;
    EXPECT_EQ(touching.root(r, 0, 1, 1e-6), 0);
    EXPECT_NEAR(r, 0.3, 1e-3);
}

} // namespace
