// The generic length, parameter at length, area, planarity and linearity, on the test curve
// and on an ellipse through the generic bodies (called by qualified name, so an arc's own
// closed forms do not take over).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/failure_paths.h"
#include "tests/support/test_curve.h"
#include "zoge/zoge.h"

namespace {

using zogetest::TestCurve;

const double kPi = 3.141592653589793;
// Perimeter of the ellipse with semi-axes 2 and 1 (the complete elliptic integral).
const double kEllipse21Perimeter = 9.6884482205476762;

using zogetest::CurvePtr;

ZoGeImpEllipArc3d ellipse21()
{
    return ZoGeImpEllipArc3d(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, 2.0, 1.0);
}

double genericLength(const ZoGeImpCurve3d& c, double from, double to, double tol)
{
    return c.ZoGeImpCurve3d::length(from, to, tol);
}

double genericParamAtLength(const ZoGeImpCurve3d& c, double datum, double l, int forward,
                            double tol = 1e-12)
{
    return c.ZoGeImpCurve3d::paramAtLength(datum, l, forward, tol);
}

TEST(GenericLength, ClosedFormsAndDirection)
{
    const ZoGeImpEllipArc3d e = ellipse21();
    const double full = genericLength(e, 0.0, 2.0 * kPi, 1e-12);
    EXPECT_NEAR(full / kEllipse21Perimeter, 1.0, 1e-10);
    EXPECT_NEAR(genericLength(e, 2.0 * kPi, 0.0, 1e-12) / kEllipse21Perimeter, -1.0, 1e-10);
    EXPECT_EQ(genericLength(e, 1.0, 1.0, 1e-12), 0.0);

    // Helix r = 2, pitch c = 0.5: speed sqrt(r^2 + c^2) everywhere.
    CurvePtr helix(TestCurve::helix(2.0, 0.5, 0.0, 3.0));
    EXPECT_NEAR(helix->length(0.0, 3.0, 1e-12), std::sqrt(4.25) * 3.0, 1e-10);
    EXPECT_NEAR(helix->length(2.5, -1.0, 1e-12), -std::sqrt(4.25) * 3.5, 1e-10);

    // (t, t^2): [t sqrt(1 + 4t^2) / 2 + asinh(2t) / 4] from -1 to 2.
    CurvePtr parabola(TestCurve::parabola(1.0, -1.0, 2.0));
    EXPECT_NEAR(parabola->length(-1.0, 2.0, 1e-12), 6.1257266199775333, 1e-10);
}

TEST(GenericParamAtLength, EllipseForwardBackwardAndPastAPeriod)
{
    const ZoGeImpEllipArc3d e = ellipse21();
    // Parameters at which the arc length from the datum is the target (mpmath).
    EXPECT_NEAR(genericParamAtLength(e, 0.0, 3.0, 1), 1.8628301846875266, 1e-9);
    EXPECT_NEAR(genericParamAtLength(e, kPi, 2.0, 0), 1.7830428075424249, 1e-9);
    EXPECT_NEAR(genericParamAtLength(e, 0.0, kEllipse21Perimeter + 3.0, 1), 1.8628301846875266, 1e-9);
    EXPECT_NEAR(genericParamAtLength(e, 0.0, 5.0 * kEllipse21Perimeter + 3.0, 1), 1.8628301846875266,
                1e-8);
}

TEST(GenericParamAtLength, ZeroLengthAnswersTheDatumWithoutEvaluating)
{
    CurvePtr circle(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    CurvePtr parabola(TestCurve::parabola(1.0, -1.0, 2.0));
    for (TestCurve* c : {circle.get(), parabola.get()}) {
        const int before = c->evaluations;
        EXPECT_EQ(c->paramAtLength(0.25, 0.0, 1, 1e-10), 0.25);
        EXPECT_EQ(c->evaluations, before);
    }
}

TEST(GenericParamAtLength, BoundedCurveAndItsEnd)
{
    // Unit speed along the helix with r^2 + c^2 = 1.
    CurvePtr helix(TestCurve::helix(0.6, 0.8, 0.0, 4.0));
    EXPECT_NEAR(helix->paramAtLength(1.0, 2.0, 1, 1e-12), 3.0, 1e-10);
    EXPECT_NEAR(helix->paramAtLength(3.0, 2.5, 0, 1e-12), 0.5, 1e-10);
    // A target past the end: the search clamps there, bisects towards it and, the bracket
    // shrinking below what the speed can cover, gives up with the datum.
    EXPECT_EQ(helix->paramAtLength(1.0, 10.0, 1, 1e-12), 1.0);
    EXPECT_EQ(helix->paramAtLength(3.0, 5.0, 0, 1e-12), 3.0);
}

// Cases that ran for ever: a period of length 0, an infinite length, and a quotient L / Lp
// beyond 2^53, where subtracting Lp no longer changes L.
TEST(GenericParamAtLength, HopelessReductionsReturn)
{
    CurvePtr atRest(TestCurve::helix(0.0, 0.0, 0.0, 2.0 * kPi));
    EXPECT_EQ(atRest->paramAtLength(0.5, 3.0, 1, 1e-10), 0.5);

    CurvePtr circle(TestCurve::helix(1.0, 0.0, 0.0, 2.0 * kPi));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(circle->paramAtLength(0.5, inf, 1, 1e-10), 0.5);
    EXPECT_EQ(circle->paramAtLength(0.5, -inf, 1, 1e-10), 0.5);
    EXPECT_EQ(circle->paramAtLength(0.5, std::numeric_limits<double>::quiet_NaN(), 1, 1e-10), 0.5);

    // Unit speed: the answer lies the remainder of 1e300 by 2 pi beyond the datum. The
    // quadrature of the period is good to about 1e-12 relative, which the remainder of a
    // quotient near 1.6e299 multiplies: only the range is certain.
    const double t = circle->paramAtLength(0.5, 1e300, 1, 1e-10);
    EXPECT_GT(t, 0.5);
    EXPECT_LE(t, 0.5 + 2.0 * kPi);
    // A zero tolerance never meets |r| < tol: the search gives up with the datum.
    EXPECT_EQ(circle->paramAtLength(0.5, 1.0, 1, 0.0), 0.5);
}

// The expected signs follow the normal of the fitted plane, whichever way the fit turned it.
double fittedNormalSign(const ZoGeImpCurve3d& c)
{
    ZoGeImpPlanarEnt plane;
    EXPECT_EQ(c.isPlanar(plane, ZoGeContext::gTol), 1);
    return plane.normal().z > 0.0 ? 1.0 : -1.0;
}

TEST(GenericArea, EllipseParabolaAndSwappedBounds)
{
    const ZoGeImpEllipArc3d e = ellipse21();
    const ZoGeTol tol;
    const double sign = e.normal().z; // the arc's plane is its own: +Z here
    double a = 0.0;
    ASSERT_EQ(e.ZoGeImpCurve3d::area(0.0, 2.0 * kPi, a, tol), 1);
    EXPECT_NEAR(a, sign * 2.0 * kPi, 1e-9);
    ASSERT_EQ(e.ZoGeImpCurve3d::area(0.0, kPi, a, tol), 1);
    EXPECT_NEAR(a, sign * kPi, 1e-9);
    ASSERT_EQ(e.ZoGeImpCurve3d::area(kPi, 0.0, a, tol), 1);
    EXPECT_NEAR(a, sign * kPi, 1e-9);

    // Between (t, t^2) and its chord y = 1: the integral of 1 - t^2 over [-1, 1].
    CurvePtr parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    const double ps = fittedNormalSign(*parabola);
    ASSERT_EQ(parabola->area(-1.0, 1.0, a, tol), 1);
    EXPECT_NEAR(a, ps * 4.0 / 3.0, 1e-9);
    ASSERT_EQ(parabola->area(1.0, -1.0, a, tol), 1);
    EXPECT_NEAR(a, ps * 4.0 / 3.0, 1e-9);
}

TEST(GenericArea, NotPlanarOrOutsideLeavesTheAreaAlone)
{
    const ZoGeTol tol;
    CurvePtr helix(TestCurve::helix(1.0, 0.5, 0.0, 2.0 * kPi));
    double a = 7.0;
    EXPECT_EQ(helix->area(0.0, 2.0 * kPi, a, tol), 0);
    EXPECT_EQ(a, 7.0);

    CurvePtr parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double cases[][2] = {{-1.5, 1.0}, {-1.0, 1.5}, {nan, 0.0}, {0.0, nan}};
    for (const auto& c : cases) {
        EXPECT_EQ(parabola->area(c[0], c[1], a, tol), 0) << c[0] << " " << c[1];
        EXPECT_EQ(a, 7.0);
    }
}

TEST(GenericShape, PlanarityAndLinearityBySamples)
{
    const ZoGeTol tol;
    CurvePtr helix(TestCurve::helix(1.0, 0.5, 0.0, 2.0 * kPi));
    ZoGeImpPlanarEnt plane;
    EXPECT_EQ(helix->isPlanar(plane, tol), 0);

    CurvePtr parabola(TestCurve::parabola(1.0, -1.0, 1.0));
    EXPECT_EQ(parabola->isPlanar(plane, tol), 1);
    EXPECT_NEAR(std::fabs(plane.normal().normal().z), 1.0, 1e-12);
    ZoGeImpLinearEnt3d line;
    EXPECT_EQ(parabola->isLinear(line, tol), 0);

    // (t, 2t, 3t) on [0, 1]: the fitted line runs through the centroid of the samples.
    const ZoGeImpLinearEnt3d seg(ZoGePoint3d::kOrigin, ZoGePoint3d(1.0, 2.0, 3.0), 1, 1);
    ASSERT_EQ(seg.ZoGeImpCurve3d::isLinear(line, tol), 1);
    EXPECT_TRUE(line.isOn(ZoGePoint3d(0.5, 1.0, 1.5), tol));
    EXPECT_TRUE(line.direction().isParallelTo(ZoGeVector3d(1.0, 2.0, 3.0), tol));
}

// Every allocation the measures make is a temporary: a failed or throwing hook gives the
// failure value or the right answer, and leaves nothing behind.
TEST(GenericMeasures, AllocationFaults)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeImpEllipArc3d e = ellipse21();
        const ZoGeTol tol;
        double len = 0.0, t = 0.0, a = 5.0;
        int ok = 0;
        run.armed([&] {
            len = genericLength(e, 0.0, 2.0 * kPi, 1e-12);
            t = genericParamAtLength(e, 0.0, 3.0, 1);
            ok = e.ZoGeImpCurve3d::area(0.0, kPi, a, tol);
        });
        if (!run.faulted()) {
            EXPECT_NEAR(len, kEllipse21Perimeter, 1e-9);
            EXPECT_NEAR(t, 1.8628301846875266, 1e-9);
            EXPECT_EQ(ok, 1);
        } else if (!run.throws()) {
            EXPECT_TRUE(std::isnan(len) || std::fabs(len - kEllipse21Perimeter) < 1e-9);
            EXPECT_TRUE(t == 0.0 || std::fabs(t - 1.8628301846875266) < 1e-9);
            // A failed quadrature leaves what it produced: nothing, or no number.
            EXPECT_TRUE(ok == 0 ? a == 5.0 || std::isnan(a) : std::fabs(a - kPi) < 1e-9) << a;
        }
    });
}

} // namespace
