#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "zoge/zoge.h"

namespace {

const double kPi = 3.141592653589793;
// The solver's own, rounded value of pi.
const double kSolverPi = 3.14159265359;

std::vector<double> solved(const NmTrigPoly& f)
{
    NmVector t;
    f.solve(t);
    std::vector<double> r;
    for (int i = 0; i < t.dim(); ++i)
        r.push_back(t[i]);
    return r;
}

void expectAngles(const std::vector<double>& got, const std::vector<double>& want, double tol)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tol) << "angle " << i;
}

TEST(NmTrigPoly, LinearForms)
{
    const double third = std::acos(0.5);
    expectAngles(solved(NmTrigPoly(1, 0, -0.5, 1e-12)), {third, -third}, 1e-15);
    // Tangential: one root, phi + pi with the solver's pi.
    expectAngles(solved(NmTrigPoly(1, 0, 1, 1e-12)), {kSolverPi}, 0.0);
    expectAngles(solved(NmTrigPoly(1, 0, 2, 1e-12)), {}, 0.0);
    expectAngles(solved(NmTrigPoly(0, 1, 0, 1e-12)), {kPi, 0.0}, 1e-15);
    // -sin t - 1: phi = -acos(0), the tangential root itself.
    expectAngles(solved(NmTrigPoly(0, -1, -1, 1e-12)), {-kPi / 2}, 1e-15);
    // 3 cos t + 4 sin t = 5 touches at atan2(4, 3); = 2.5 crosses twice.
    expectAngles(solved(NmTrigPoly(3, 4, -5, 1e-12)), {0.9272952180016122}, 1e-15);
    expectAngles(solved(NmTrigPoly(3, 4, -2.5, 1e-12)),
                 {1.974492769198210, 6.163282973984601 - 2 * kPi}, 1e-14);
}

TEST(NmTrigPoly, PureQuadraticHalvesTheDoubleAngle)
{
    const double third = kPi / 3;
    expectAngles(solved(NmTrigPoly(1, 0, 0, 0, 0, -0.25, 1e-12)),
                 {third, -third, third + kSolverPi, -third + kSolverPi}, 1e-15);
}

TEST(NmTrigPoly, GeneralFormsArePolished)
{
    // cos²t + cos t vanishes at pi (found first) and at ±pi/2.
    const std::vector<double> t = solved(NmTrigPoly(1, 0, 0, 1, 0, 0, 1e-12));
    expectAngles(t, {kPi, -kPi / 2, kPi / 2}, 1e-8);
    EXPECT_NEAR(t[1], -kPi / 2, 1e-15);

    // The ellipse (2 cos t, sin t) on the circle about (1, 0) of radius 1.5:
    // 4c² + s² - 4c + 1 - 2.25 = 3c² - 4c - 0.25 = 0.
    const NmTrigPoly meet(4, 0, 1, -4, 0, -1.25, 1e-12);
    std::vector<double> m = solved(meet);
    std::sort(m.begin(), m.end());
    const double a = std::acos((4 - std::sqrt(19.0)) / 6);
    expectAngles(m, {-a, a}, 1e-15);

    NmVector c, s;
    meet.solve(c, s);
    ASSERT_EQ(c.dim(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(c[i], (4 - std::sqrt(19.0)) / 6, 1e-15);
        EXPECT_NEAR(s[i] * s[i] + c[i] * c[i], 1.0, 1e-15);
    }
}

TEST(NmTrigPoly, LoneRootOfTheHalfAngleCubicIsAnsweredOnce)
{
    // cos²t + cos t + sin t: pi, and one real root of the cubic in tan(t/2).
    const NmTrigPoly f(1, 0, 0, 1, 1, 0, 1e-12);
    const std::vector<double> t = solved(f);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NEAR(t[0], kPi, 1e-8);
    EXPECT_NEAR(t[1], -0.99597, 1e-5);
    for (double x : t)
        EXPECT_LT(std::fabs(f(x)), 1e-15) << x;
}

TEST(NmTrigPoly, FormsWithoutALinearPartToSolveHaveNoRoots)
{
    // cos² + sin² - 1 reduces to the zero linear form; the zero form itself likewise.
    expectAngles(solved(NmTrigPoly(1, 0, 1, 0, 0, -1, 1e-12)), {}, 0.0);
    expectAngles(solved(NmTrigPoly()), {}, 0.0);
    expectAngles(solved(NmTrigPoly(0, 0, 3, 1e-12)), {}, 0.0);
}

TEST(NmTrigPoly, ValueAndDerivative)
{
    const NmTrigPoly f(0.7, -1.3, 2.1, 0.4, -0.9, 0.25, 1e-12);
    NmTrigPoly d;
    f.derivative(d);
    for (double t : {-2.0, 0.3, 1.7, 4.0}) {
        const double c = std::cos(t), s = std::sin(t);
        double v = 0.0, slope = 0.0;
        f.value(t, v, slope);
        EXPECT_NEAR(v, 0.7 * c * c - 1.3 * c * s + 2.1 * s * s + 0.4 * c - 0.9 * s + 0.25, 1e-15);
        EXPECT_NEAR(f.value(t), v, 1e-15);
        const double h = 1e-5;
        const double central = (f(t + h) - f(t - h)) / (2 * h);
        EXPECT_NEAR(slope, central, 1e-9);
        EXPECT_NEAR(d(t), slope, 1e-14);
    }
    // cos²t has the derivative -2 cos t sin t.
    NmTrigPoly sq(1, 0, 0, 0, 0, 0, 1e-12);
    sq.derivative(d);
    EXPECT_NEAR(d(0.3), -2 * std::cos(0.3) * std::sin(0.3), 1e-15);
}

} // namespace
