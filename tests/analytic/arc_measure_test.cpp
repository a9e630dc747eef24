#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "tests/support/event_log.h"
#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "zoge/curves/imp_bound_block3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::expectVec;

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Perimeters of full ellipses by their semi-axes (complete elliptic integral of the second kind).
const double kPerimeter8x3 = 36.36686278316855;
const double kPerimeter10x1 = 40.63974180100896;
const double kPerimeter2x1 = 9.688448220547676;

ZoGeImpEllipArc3d circleArc(double radius, double lower, double upper)
{
    return ZoGeImpEllipArc3d(ZoGePoint3d(0, 0, 0), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis,
                             radius, radius, lower, upper);
}

ZoGeImpEllipArc3d ellipseArc(double a, double b, double lower, double upper)
{
    return ZoGeImpEllipArc3d(ZoGePoint3d(0, 0, 0), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, a, b,
                             lower, upper);
}

// The speed of the ellipse (R cos, r sin) integrated by composite Simpson on a fine grid:
// a second method beside the library's adaptive quadrature.
double simpsonLength(double R, double r, double from, double to)
{
    const int n = 20000;
    const double h = (to - from) / n;
    const auto speed = [&](double a) {
        return std::sqrt(R * R * std::sin(a) * std::sin(a) + r * r * std::cos(a) * std::cos(a));
    };
    double sum = speed(from) + speed(to);
    for (int i = 1; i < n; ++i)
        sum += speed(from + i * h) * (i % 2 != 0 ? 4.0 : 2.0);
    return sum * h / 3.0;
}

// The nearest point of the arc by dense sampling and golden-section refinement: the
// independent answer the closed-form search is checked against.
double bruteNearestDistance(const ZoGeImpEllipArc3d& arc, const ZoGePoint3d& q)
{
    const ZoGeVector3d n = arc.normal();
    const auto dist = [&](double t) {
        ZoGeVector3d d = arc.evalPoint(t) - q;
        d -= n * n.dotProduct(d); // in the arc's plane
        return d.length();
    };
    const double lo = arc.lowerParam();
    const double hi = arc.upperParam();
    const int samples = 4000;
    const double h = (hi - lo) / samples;
    double best = lo;
    double bestDist = dist(lo);
    for (int i = 1; i <= samples; ++i) {
        const double t = i == samples ? hi : lo + i * h;
        if (dist(t) < bestDist) {
            best = t;
            bestDist = dist(t);
        }
    }
    double a = std::fmax(lo, best - h);
    double b = std::fmin(hi, best + h);
    const double g = 0.6180339887498949;
    for (int i = 0; i < 200; ++i) {
        const double c = b - g * (b - a);
        const double d = a + g * (b - a);
        if (dist(c) < dist(d))
            b = d;
        else
            a = c;
    }
    return std::fmin(bestDist, dist(0.5 * (a + b)));
}

double planeDistance(const ZoGeImpEllipArc3d& arc, const ZoGePoint3d& p, const ZoGePoint3d& q)
{
    const ZoGeVector3d n = arc.normal();
    ZoGeVector3d d = p - q;
    d -= n * n.dotProduct(d);
    return d.length();
}

// ---------------------------------------------------------------------------------------
// Length, parameter at length, area

TEST(ArcMeasure, CircleLengthsRunCounterClockwiseAndNeverPassATurn)
{
    const ZoGeImpEllipArc3d c = circleArc(2.0, 0.0, kTwoPi);
    EXPECT_NEAR(c.length(0.0, kTwoPi, 1e-10), 4.0 * kPi, 1e-14);
    EXPECT_EQ(c.length(0.0, 0.0, 1e-10), 0.0);
    EXPECT_NEAR(c.length(1.0, 0.5, 1e-10), 4.0 * kPi - 1.0, 1e-13);
    EXPECT_NEAR(c.length(0.5, 1.0, 1e-10), 1.0, 1e-14);
    EXPECT_NEAR(c.length(0.0, 3.0 * kPi, 1e-10), 2.0 * kPi, 1e-13);
    EXPECT_NEAR(c.length(-1.0, 1.0, 1e-10), 4.0, 1e-13);
}

TEST(ArcMeasure, EllipseLengthsAgreeWithTheEllipticIntegral)
{
    struct Case {
        double a, b, perimeter;
    };
    for (const Case& k : {Case{8, 3, kPerimeter8x3}, Case{10, 1, kPerimeter10x1},
                          Case{2, 1, kPerimeter2x1}, Case{3, 8, kPerimeter8x3}}) {
        const ZoGeImpEllipArc3d e = ellipseArc(k.a, k.b, 0.0, kTwoPi);
        EXPECT_NEAR(e.length(0.0, kTwoPi, 1e-10) / k.perimeter, 1.0, 1e-10) << k.a << " x " << k.b;
        // A quarter by symmetry, and the reverse direction negative.
        EXPECT_NEAR(e.length(0.0, kPi / 2, 1e-10), k.perimeter / 4, 1e-9);
        EXPECT_NEAR(e.length(kPi / 2, 0.0, 1e-10), -k.perimeter / 4, 1e-9);
    }
    // An arc with an angle offset measures along its own parameter.
    ZoGeImpEllipArc3d e = ellipseArc(8, 3, 0.3, 2.0);
    e.reverseParam();
    const double w = e.angleOffset();
    EXPECT_NEAR(e.length(0.5, 1.7, 1e-10), simpsonLength(8, 3, 0.5 + w, 1.7 + w), 1e-9);
}

TEST(ArcMeasure, ParameterAtLengthBothWays)
{
    const ZoGeImpEllipArc3d c = circleArc(2.0, 0.0, kTwoPi);
    // -π/2 shifted into the interval.
    EXPECT_NEAR(c.paramAtLength(0.0, kPi, 0, 1e-10), 1.5 * kPi, 1e-14);
    EXPECT_NEAR(c.paramAtLength(0.0, kPi, 1, 1e-10), 0.5 * kPi, 1e-14);
    EXPECT_NEAR(c.length(0.0, c.paramAtLength(0.0, 3.0, 1, 1e-10), 1e-10), 3.0, 1e-13);

    const ZoGeImpEllipArc3d e = ellipseArc(8, 3, 0.0, kTwoPi);
    EXPECT_NEAR(e.paramAtLength(0.0, kPerimeter8x3 / 4, 1, 1e-10), kPi / 2, 1e-8);
    EXPECT_NEAR(e.paramAtLength(kPi, kPerimeter8x3 / 4, 0, 1e-10), kPi / 2, 1e-8);
    const double t = e.paramAtLength(0.2, 5.0, 1, 1e-10);
    EXPECT_NEAR(simpsonLength(8, 3, 0.2, t), 5.0, 1e-8);
}

TEST(ArcMeasure, ParameterAtLengthOfACircleWithoutRadiusIsTheDatum)
{
    const ZoGeImpEllipArc3d c = circleArc(0.0, 0.0, kTwoPi);
    EXPECT_EQ(c.paramAtLength(0.75, 1.0, 1, 1e-10), 0.75);
    EXPECT_EQ(c.paramAtLength(0.75, 0.0, 0, 1e-10), 0.75);
}

TEST(ArcMeasure, AreasBetweenArcAndChordCarryTheSignOfTheSweep)
{
    const ZoGeImpEllipArc3d unit = circleArc(1.0, 0.0, kTwoPi);
    double a = 0.0;
    ASSERT_EQ(unit.area(0.0, kPi, a, ZoGeContext::gTol), 1);
    EXPECT_NEAR(a, kPi / 2, 1e-15);
    ASSERT_EQ(unit.area(kPi, 0.0, a, ZoGeContext::gTol), 1);
    EXPECT_NEAR(a, -kPi / 2, 1e-15);

    // Quarter of the ellipse 2 x 1 less the triangle of its chord: π/2 - 1; the whole one πab.
    const ZoGeImpEllipArc3d e = ellipseArc(2, 1, 0.0, kTwoPi);
    ASSERT_EQ(e.area(0.0, kPi / 2, a, ZoGeContext::gTol), 1);
    EXPECT_NEAR(a, kPi / 2 - 1.0, 1e-15);
    ASSERT_EQ(e.area(0.0, kTwoPi, a, ZoGeContext::gTol), 1);
    EXPECT_NEAR(a, 2.0 * kPi, 1e-14);

    // More than a turn, or ends that are no numbers: 0 and the value untouched.
    a = 42.0;
    EXPECT_EQ(unit.area(0.0, 7.0, a, ZoGeContext::gTol), 0);
    EXPECT_EQ(unit.area(7.0, 0.0, a, ZoGeContext::gTol), 0);
    EXPECT_EQ(unit.area(kNaN, 1.0, a, ZoGeContext::gTol), 0);
    EXPECT_EQ(a, 42.0);
}

TEST(ArcMeasure, LengthsUnderFailingHooksAnswerNoNumberOrTheDatum)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeImpEllipArc3d e = ellipseArc(8, 3, 0.0, kTwoPi);
        double len = 0.0;
        double t = 0.0;
        run.armed([&] {
            len = e.length(0.0, kTwoPi, 1e-10);
            t = e.paramAtLength(0.0, 1.0, 1, 1e-10);
        });
        if (!run.faulted()) {
            EXPECT_NEAR(len, kPerimeter8x3, 1e-8);
            EXPECT_NEAR(simpsonLength(8, 3, 0.0, t), 1.0, 1e-8);
        } else if (!run.throws()) {
            EXPECT_TRUE(std::isnan(len) || std::fabs(len - kPerimeter8x3) < 1e-8);
        }
    });
}

// ---------------------------------------------------------------------------------------
// Bounding blocks

void expectBox(const ZoGeImpBoundBlock3d& b, const ZoGePoint3d& lo, const ZoGePoint3d& hi, double eps)
{
    ZoGePoint3d mn, mx;
    b.getMinMaxPoints(mn, mx);
    expectPoint(mn, lo.x, lo.y, lo.z, eps);
    expectPoint(mx, hi.x, hi.y, hi.z, eps);
}

TEST(ArcMeasure, AxisBoxesOfQuarterAndHalfCircles)
{
    const double g = 1e-8;
    ZoGeImpEllipArc3d quarter = circleArc(1.0, 0.0, kPi / 2);
    const ZoGeImpBoundBlock3d q = quarter.boundBlock(3, ZoGeImpInterval(0.0, kPi / 2, 1e-12), 0);
    EXPECT_TRUE(q.isBox());
    expectBox(q, ZoGePoint3d(-g, -g, -g), ZoGePoint3d(1 + g, 1 + g, g), 1e-15);

    ZoGeImpEllipArc3d half = circleArc(1.0, 0.0, kPi);
    const ZoGeImpBoundBlock3d h = half.boundBlock(3, ZoGeImpInterval(0.0, kPi, 1e-12), 0);
    expectBox(h, ZoGePoint3d(-1 - g, -g, -g), ZoGePoint3d(1 + g, 1 + g, g), 1e-15);
}

TEST(ArcMeasure, ArcAlignedBlockOfTheHalfCircle)
{
    const double g = 1e-8;
    ZoGeImpEllipArc3d half = circleArc(1.0, 0.0, kPi);
    const ZoGeImpBoundBlock3d b = half.boundBlock(3, ZoGeImpInterval(0.0, kPi, 1e-12), 1);
    EXPECT_FALSE(b.isBox());
    ZoGePoint3d base;
    ZoGeVector3d e1, e2, e3;
    b.get(base, e1, e2, e3);
    // Base (1, 0, 0), edges (-2, 0, 0) and (0, 1, 0), each side pushed out by g.
    expectPoint(base, 1 + g, -g, g, 1e-15);
    expectVec(e1, -2 - 2 * g, 0, 0, 1e-15);
    expectVec(e2, 0, 1 + 2 * g, 0, 1e-15);
    expectVec(e3, 0, 0, -2 * g, 1e-15);
}

TEST(ArcMeasure, BlocksTakeTheRangeAndGiveTheIntervalBackWithNotice)
{
    ZoGeImpEllipArc3d arc = ellipseArc(3, 1, 0.5, 2.5);
    arc.reverseParam();
    zogetest::EventLog log(arc);
    const ZoGeImpBoundBlock3d b = arc.boundBlock(3, ZoGeImpInterval(-1.0, 0.5, 1e-12), 0);
    EXPECT_EQ(log.events, "SS");
    EXPECT_EQ(arc.lowerParam(), 0.5);
    EXPECT_EQ(arc.upperParam(), 2.5);
    // The block is that of the range, not of the interval.
    EXPECT_TRUE(b.contains(arc.evalPoint(-1.0), 1e-12));
    EXPECT_FALSE(b.contains(arc.evalPoint(2.0), 1e-3));
}

// Both blocks of arcs in general position hold every point of the arc and touch it: the
// extent along each block direction equals that of a dense sampling.
TEST(ArcMeasure, BlocksOfTiltedArcsHoldEveryPointAndTouchIt)
{
    const ZoGeVector3d u = ZoGeVector3d(1, 2, 2) / 3.0;
    const ZoGeVector3d v = ZoGeVector3d(2, 1, -2) / 3.0;
    struct Case {
        double R, r, lower, upper;
    };
    for (const Case& k : {Case{3, 1, 0.2, 2.9}, Case{3, 1, 4.0, 7.5}, Case{1, 2.5, -1.0, 3.0},
                          Case{2, 2, 1.0, 1.5}, Case{3, 1, 0.0, 5.0}}) {
        ZoGeImpEllipArc3d arc(ZoGePoint3d(1, -2, 3), u, v, k.R, k.r, k.lower, k.upper);
        const ZoGeImpInterval range(k.lower, k.upper, 1e-12);
        for (int oriented = 0; oriented < 2; ++oriented) {
            const ZoGeImpBoundBlock3d b = arc.boundBlock(3, range, oriented);
            ZoGePoint3d base;
            ZoGeVector3d e[3];
            b.get(base, e[0], e[1], e[2]);
            if (b.isBox()) {
                e[0] = ZoGeVector3d(e[0].x, 0, 0);
                e[1] = ZoGeVector3d(0, e[1].y, 0);
                e[2] = ZoGeVector3d(0, 0, e[2].z);
            }
            for (int i = 0; i < 3; ++i) {
                const double len = e[i].length();
                if (len < 1e-7)
                    continue;
                const ZoGeVector3d dir = e[i] / len;
                double lo = 1e300, hi = -1e300;
                for (int j = 0; j <= 20000; ++j) {
                    const double s = dir.dotProduct(arc.evalPoint(k.lower + (k.upper - k.lower) * j / 20000.0) - base);
                    lo = std::fmin(lo, s);
                    hi = std::fmax(hi, s);
                }
                EXPECT_GE(lo, 0.0) << k.lower << " " << oriented << " " << i;
                EXPECT_LE(hi, len) << k.lower << " " << oriented << " " << i;
                // Swelled by 1e-8 on each side, and tight otherwise.
                EXPECT_NEAR(lo, 1e-8, 1e-7);
                EXPECT_NEAR(hi, len - 1e-8, 1e-7);
            }
        }
    }
}

TEST(ArcMeasure, BlocksOfFullTurnsAndFlattenedArcsHoldTheWholeCurve)
{
    // A sweep beyond a turn whose ends differ covers the whole ellipse.
    ZoGeImpEllipArc3d long_ = ellipseArc(2, 1, 0.0, 7.0);
    const ZoGeImpBoundBlock3d b = long_.boundBlock(3, ZoGeImpInterval(0.0, 7.0, 1e-12), 1);
    for (int j = 0; j < 64; ++j)
        EXPECT_TRUE(b.contains(long_.evalPoint(j * kTwoPi / 64), 1e-12)) << j;

    // An ellipse flattened to a segment (minor radius 0) sweeps the whole segment.
    ZoGeImpEllipArc3d flat = ellipseArc(2, 0, 0.0, kTwoPi);
    const ZoGeImpBoundBlock3d box = flat.boundBlock(3, ZoGeImpInterval(0.0, kTwoPi, 1e-12), 0);
    EXPECT_TRUE(box.contains(ZoGePoint3d(-2, 0, 0), 1e-12));
    EXPECT_TRUE(box.contains(ZoGePoint3d(2, 0, 0), 1e-12));
}

// ---------------------------------------------------------------------------------------
// Samples

struct Samples {
    ZoArray<ZoGePoint3d> points;
    ZoArray<double> params;
    ZoArray<ZoGeVector3d> d1;
    ZoArray<ZoGeVector3d> d2;
};

Samples sample(const ZoGeImpEllipArc3d& arc, double from, double to, double approx)
{
    Samples s;
    ZoGeImpPointOnCurve3d poc;
    arc.getSamplePoints(from, to, approx, poc, s.points, s.params, &s.d1, &s.d2);
    return s;
}

// The largest distance of the arc from its chords, at the middle of each piece (where the
// chord of a circle strays farthest).
double maxChordHeight(const ZoGeImpEllipArc3d& arc, const Samples& s)
{
    double worst = 0.0;
    for (int k = 1; k < s.points.logicalLength(); ++k) {
        const ZoGePoint3d& p = s.points[k - 1];
        const ZoGeVector3d c = s.points[k] - p;
        for (int j = 1; j < 8; ++j) {
            const ZoGePoint3d m = arc.evalPoint(s.params[k - 1] + (s.params[k] - s.params[k - 1]) * j / 8.0);
            const ZoGeVector3d d = m - p;
            worst = std::fmax(worst, (d - c * (d.dotProduct(c) / c.dotProduct(c))).length());
        }
    }
    return worst;
}

TEST(ArcMeasure, SampleCountsFollowTheChordHeight)
{
    const ZoGeImpEllipArc3d unit = circleArc(1.0, 0.0, kTwoPi);
    struct Case {
        double from, to, approx;
        int count;
    };
    for (const Case& k : {Case{0, kTwoPi, -1, 34}, Case{0, kTwoPi, 5, 34}, Case{0, kTwoPi, 0.001, 72},
                          Case{0, kTwoPi, 0, 1501}, Case{0, 1000, 0.5, 1501}}) {
        const Samples s = sample(unit, k.from, k.to, k.approx);
        ASSERT_EQ(s.points.logicalLength(), k.count) << k.approx;
        ASSERT_EQ(s.params.logicalLength(), k.count);
        EXPECT_EQ(s.params[0], k.from);
        EXPECT_NEAR(s.params[k.count - 1], k.to, 1e-9);
        // Even steps by the rotation, each point on the circle at its parameter.
        for (int i = 0; i < k.count; i += 7) {
            expectPoint(s.points[i], std::cos(s.params[i]), std::sin(s.params[i]), 0, 1e-9);
            expectVec(s.d1[i], -std::sin(s.params[i]), std::cos(s.params[i]), 0, 1e-9);
            expectVec(s.d2[i], -std::cos(s.params[i]), -std::sin(s.params[i]), 0, 1e-9);
        }
    }
    EXPECT_LE(maxChordHeight(unit, sample(unit, 0, kTwoPi, 0.001)), 0.001);
    // δ = 2π/33 for the coarse case.
    const Samples coarse = sample(unit, 0, kTwoPi, -1);
    EXPECT_NEAR(coarse.params[1], kTwoPi / 33, 1e-15);
}

TEST(ArcMeasure, SamplesOfEllipsesWithTheirLargerRadiusMinorStayWithinTheValue)
{
    // R = 1, r = 10: the chord height is bounded on the larger radius.
    const ZoGeImpEllipArc3d tall = ellipseArc(1, 10, 0.0, kTwoPi);
    const Samples s = sample(tall, 0, kTwoPi, 0.001);
    EXPECT_LE(maxChordHeight(tall, s), 0.001);
    const ZoGeImpEllipArc3d wide = ellipseArc(10, 1, 0.0, kTwoPi);
    EXPECT_EQ(sample(wide, 0, kTwoPi, 0.001).points.logicalLength(), s.points.logicalLength());

    // With an angle offset the samples still lie at their parameters.
    ZoGeImpEllipArc3d turned = ellipseArc(3, 1, 0.4, 2.0);
    turned.reverseParam();
    const Samples t = sample(turned, 0.4, 2.0, 0.01);
    for (int i = 0; i < t.points.logicalLength(); ++i)
        expectPoint(t.points[i], turned.evalPoint(t.params[i]).x, turned.evalPoint(t.params[i]).y, 0, 1e-12);
}

TEST(ArcMeasure, SamplesWithoutRadiusOrDownwardsOrWithoutRange)
{
    // A zero radius counts as the zero step: 1500 intervals, all at the centre.
    const ZoGeImpEllipArc3d none = circleArc(0.0, 0.0, kTwoPi);
    const Samples z = sample(none, 0, kTwoPi, 0.01);
    ASSERT_EQ(z.points.logicalLength(), 1501);
    expectPoint(z.points[700], 0, 0, 0, 0);

    // Downwards: as many entries as upwards, parameters falling.
    const ZoGeImpEllipArc3d unit = circleArc(1.0, 0.0, kTwoPi);
    const Samples down = sample(unit, kTwoPi, 0, -1);
    ASSERT_EQ(down.points.logicalLength(), 34);
    EXPECT_NEAR(down.params[1], kTwoPi - kTwoPi / 33, 1e-14);
    EXPECT_NEAR(down.params[33], 0.0, 1e-12);
    expectPoint(down.points[1], std::cos(down.params[1]), std::sin(down.params[1]), 0, 1e-12);

    EXPECT_EQ(sample(unit, 0, kNaN, 0.01).points.logicalLength(), 0);
    EXPECT_EQ(sample(unit, 0, std::numeric_limits<double>::infinity(), 0.01).points.logicalLength(), 0);
}

// ---------------------------------------------------------------------------------------
// The interval from two points

TEST(ArcMeasure, IntervalFromTwoPoints)
{
    const ZoGeTol& tol = ZoGeContext::gTol;
    ZoGeImpEllipArc3d e = ellipseArc(2, 1, 0.3, 0.9);
    zogetest::EventLog log(e);

    // The same point twice: a full turn from it.
    e.setInterval(e.evalPoint(0.0), e.evalPoint(0.0), 1, tol);
    EXPECT_EQ(e.lowerParam(), 0.0);
    EXPECT_EQ(e.upperParam(), kTwoPi);
    EXPECT_EQ(log.events, "S");
    e.setInterval(e.evalPoint(1.0), e.evalPoint(1.0), 0, tol);
    EXPECT_NEAR(e.lowerParam(), 1.0, 1e-14);
    EXPECT_NEAR(e.upperParam(), 1.0 + kTwoPi, 1e-14);
    EXPECT_EQ(log.events, "S");

    // An end below the start is raised by a turn.
    e.setInterval(e.evalPoint(3.0), e.evalPoint(1.0), 1, tol);
    EXPECT_NEAR(e.lowerParam(), 3.0, 1e-14);
    EXPECT_NEAR(e.upperParam(), 1.0 + kTwoPi, 1e-14);

    // Angles a hair from 0, 2π and π snap to them.
    e.setInterval(e.evalPoint(-1e-12), e.evalPoint(kPi + 1e-12), 1, tol);
    EXPECT_EQ(e.lowerParam(), 0.0);
    EXPECT_EQ(e.upperParam(), kPi);
    e.setInterval(e.evalPoint(kPi - 1e-12), e.evalPoint(kTwoPi - 1e-12), 1, tol);
    EXPECT_EQ(e.lowerParam(), kPi);
    EXPECT_EQ(e.upperParam(), kTwoPi);

    // With an angle offset the interval is in parameters.
    ZoGeImpEllipArc3d r = ellipseArc(2, 1, 0.0, kTwoPi);
    r.reverseParam();
    r.setInterval(r.evalPoint(0.5), r.evalPoint(2.0), 1, tol);
    expectPoint(r.startPoint(), r.evalPoint(0.5).x, r.evalPoint(0.5).y, 0, 1e-12);
    expectPoint(r.endPoint(), r.evalPoint(2.0).x, r.evalPoint(2.0).y, 0, 1e-12);
    EXPECT_NEAR(r.upperParam() - r.lowerParam(), 1.5, 1e-12);
}

// ---------------------------------------------------------------------------------------
// Closest points

struct ClosestCase {
    double R, r, lower, upper;
    ZoGePoint3d query;
    double x, y; // expected point
};

TEST(ArcMeasure, ClosestPointsOfHandWorkedCases)
{
    const double s2 = std::sqrt(2.0);
    const ClosestCase cases[] = {
        // Circle: the foot of the radius, the z offset ignored; ties of the ends take the start.
        {1, 1, 0, kPi / 2, ZoGePoint3d(2, 2, 5), std::sqrt(0.5), std::sqrt(0.5)},
        {1, 1, 0, kPi / 2, ZoGePoint3d(-1, -1, 0), 1, 0},
        {1, 1, 0.5, 2.5, ZoGePoint3d(0, 0, 3), std::cos(0.5), std::sin(0.5)},
        // Ellipse 2 x 1: vertex, off-axis points inside the evolute, the major vertex.
        {2, 1, 0, kTwoPi, ZoGePoint3d(0, 3, 0), 0, 1},
        {2, 1, 0, kTwoPi, ZoGePoint3d(0.5, 0, 0), 2.0 / 3.0, std::sqrt(8.0 / 9.0)},
        {2, 1, 0, kTwoPi, ZoGePoint3d(3, 0, 0), 2, 0},
        // Lower half: the opposite vertex (distance 4) loses to the start.
        {2, 1, kPi, kTwoPi, ZoGePoint3d(0, 3, 0), -2, 0},
        // On the ellipse in the gap of an open arc: the nearer end.
        {2, 1, 0, kPi / 2, ZoGePoint3d(2 * std::cos(-0.3), std::sin(-0.3), 0), 2, 0},
        // On the normal line where the bound is the multiplier itself.
        {2, 1, 0, kTwoPi, ZoGePoint3d(3, 6 - 3 / s2, 0), s2, std::sqrt(0.5)},
        {2, 1, kPi + 0.3, kTwoPi - 0.3, ZoGePoint3d(1.1, 2.2 - 3 / s2, 0), 2 * std::cos(5.58255), std::sin(5.58255)},
    };
    for (const ClosestCase& k : cases) {
        const ZoGeImpEllipArc3d arc = ellipseArc(k.R, k.r, k.lower, k.upper);
        const ZoGePoint3d p = arc.closestPointTo(k.query, ZoGeContext::gTol);
        expectPoint(p, k.x, k.y, 0, 1e-5);
        ZoGeImpPointOnCurve3d poc;
        arc.getClosestPointTo(k.query, poc, ZoGeContext::gTol);
        EXPECT_EQ(poc.curve(), &arc);
        expectPoint(poc.point(), p.x, p.y, p.z, 1e-15);
    }
}

TEST(ArcMeasure, ClosestPointOnTheNormalLineOfTheMultiplierBound)
{
    // The whole normal line at (√2, √½) of the ellipse 2 x 1 has the bound as its root.
    const double s2 = std::sqrt(2.0);
    const ZoGeImpEllipArc3d e = ellipseArc(2, 1, 0, kTwoPi);
    for (double lambda : {0.3, 1.0, 3.0}) {
        // Along the normal direction (x/a², y/b²) at the foot.
        const ZoGeVector3d normal = ZoGeVector3d(s2 / 4, std::sqrt(0.5), 0).normal();
        const ZoGePoint3d q = ZoGePoint3d(s2, std::sqrt(0.5), 0) + normal * lambda;
        const ZoGePoint3d p = e.closestPointTo(q, ZoGeContext::gTol);
        EXPECT_NEAR(p.distanceTo(q), bruteNearestDistance(e, q), 1e-9) << lambda;
    }
    const ZoGePoint3d q(1.1, 2.2 - 3 / s2, 0);
    EXPECT_NEAR(e.closestPointTo(q, ZoGeContext::gTol).distanceTo(q), 0.7026, 1e-4);

    // On the arc of the lower half away from the seam the point of parameter 5.58255.
    const ZoGeImpEllipArc3d low = ellipseArc(2, 1, kPi + 0.3, kTwoPi - 0.3);
    ZoGeImpPointOnCurve3d poc;
    low.getClosestPointTo(q, poc, ZoGeContext::gTol);
    EXPECT_NEAR(poc.parameter(), 5.58255, 1e-5);
    expectPoint(poc.point(), 1.52886, -0.64471, 0, 1e-5);
}

// Queries in general position, near both axes and on the ellipse, on full and open arcs,
// with the larger radius minor and with an angle offset: the distance equals the nearest
// one of a dense sampling.
TEST(ArcMeasure, ClosestPointsAgreeWithDenseSampling)
{
    struct Arc {
        double R, r, lower, upper;
        bool reversed;
    };
    const Arc arcs[] = {{2, 1, 0, kTwoPi, false},       {2, 1, 0.5, 2.5, false},
                        {2, 1, kPi + 0.3, 5.9, false},  {1, 2.5, 0, kTwoPi, false},
                        {1, 2.5, -1.0, 1.0, false},     {5, 1, 0.2, 4.0, true},
                        {3, 2.9, 1.0, 6.0, true},       {10, 1, 0, kTwoPi, false}};
    const ZoGeVector3d u = ZoGeVector3d(1, 2, 2) / 3.0;
    const ZoGeVector3d v = ZoGeVector3d(2, 1, -2) / 3.0;
    const ZoGePoint3d c(0.5, -1, 2);
    unsigned seed = 12345;
    const auto uniform = [&](double lo, double hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + (hi - lo) * ((seed >> 8) & 0xffff) / 65535.0;
    };
    int worst = 0;
    for (const Arc& k : arcs) {
        ZoGeImpEllipArc3d arc(c, u, v, k.R, k.r, k.lower, k.upper);
        if (k.reversed)
            arc.reverseParam();
        const double span = 1.5 * std::fmax(k.R, k.r);
        for (int i = 0; i < 120; ++i) {
            double x = uniform(-span, span);
            double y = uniform(-span, span);
            if (i % 4 == 1)
                x = uniform(-1e-12, 1e-12);
            if (i % 4 == 2)
                y = uniform(-1e-12, 1e-12);
            if (i % 8 == 3) {
                const double a = uniform(0, kTwoPi);
                x = k.R * std::cos(a);
                y = k.r * std::sin(a);
            }
            const ZoGePoint3d q = c + u * x + v * y + arc.normal() * uniform(-1, 1);
            const ZoGePoint3d p = arc.closestPointTo(q, ZoGeContext::gTol);
            ZoGeImpPointOnCurve3d poc;
            arc.getClosestPointTo(q, poc, ZoGeContext::gTol);
            EXPECT_GE(poc.parameter(), arc.lowerParam());
            EXPECT_LE(poc.parameter(), arc.upperParam());
            const double got = planeDistance(arc, p, q);
            const double want = bruteNearestDistance(arc, q);
            if (std::fabs(got - want) > 1e-9 && worst++ < 10)
                ADD_FAILURE() << k.R << "x" << k.r << " [" << k.lower << ", " << k.upper << "] query ("
                              << x << ", " << y << "): " << got << " against " << want;
        }
    }
    EXPECT_EQ(worst, 0);
}

TEST(ArcMeasure, ClosestPointOfADegenerateArcStaysOnIt)
{
    // Flattened to the segment from (-2, 0) to (2, 0), which it runs twice.
    for (const ZoGeImpEllipArc3d& flat : {ellipseArc(2, 0, 0, kTwoPi), ellipseArc(0, 2, 0, kTwoPi)}) {
        expectPoint(flat.closestPointTo(ZoGePoint3d(0.5, 0.7, 0), ZoGeContext::gTol),
                    flat.majorRadius() > 0 ? 0.5 : 0, flat.majorRadius() > 0 ? 0 : 0.7, 0, 1e-12);
        expectPoint(flat.closestPointTo(ZoGePoint3d(-5, 1, 0), ZoGeContext::gTol),
                    flat.majorRadius() > 0 ? -2 : 0, flat.majorRadius() > 0 ? 0 : 1, 0, 1e-12);
    }
    const ZoGeImpEllipArc3d lowerHalf = ellipseArc(2, 0, kPi, kTwoPi);
    expectPoint(lowerHalf.closestPointTo(ZoGePoint3d(1, 3, 0), ZoGeContext::gTol), 1, 0, 0, 1e-12);

    for (const ZoGeImpEllipArc3d& arc : {ellipseArc(0, 0, 0, kTwoPi), ellipseArc(2, 0, 0, kTwoPi),
                                         ellipseArc(2, 0, 0, kPi)}) {
        ZoGeImpPointOnCurve3d poc;
        arc.getClosestPointTo(ZoGePoint3d(0.5, 0.7, 0), poc, ZoGeContext::gTol);
        EXPECT_GE(poc.parameter(), arc.lowerParam());
        EXPECT_LE(poc.parameter(), arc.upperParam());
    }
}

TEST(ArcMeasure, ClosestPointUnderFailingHooksLeavesThePointAsItWas)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeImpEllipArc3d e = ellipseArc(2, 1, 0, kTwoPi);
        ZoGeImpPointOnCurve3d poc;
        poc.setParameter(0.25);
        run.armed([&] { e.getClosestPointTo(ZoGePoint3d(0, 3, 0), poc, ZoGeContext::gTol); });
        if (run.faulted()) {
            EXPECT_EQ(poc.curve(), nullptr);
            EXPECT_EQ(poc.parameter(), 0.25);
        } else {
            EXPECT_NEAR(poc.parameter(), kPi / 2, 1e-15);
        }
    });
}

// ---------------------------------------------------------------------------------------
// Normal points

TEST(ArcMeasure, NormalPointsOfCircles)
{
    const ZoGeTol& tol = ZoGeContext::gTol;
    // Only the far candidate lies on the quarter.
    const ZoGeImpEllipArc3d quarter = circleArc(1.0, 0.0, kPi / 2);
    ZoGeImpPointOnCurve3d poc(quarter, 0.0);
    ASSERT_EQ(quarter.getNormalPoint(ZoGePoint3d(-1, -1, 0), poc, tol), 1);
    expectPoint(poc.point(), std::sqrt(0.5), std::sqrt(0.5), 0, 1e-15);
    EXPECT_NEAR(poc.parameter(), kPi / 4, 1e-15);

    // On the full circle the candidate nearer to the current point wins.
    const ZoGeImpEllipArc3d full = circleArc(1.0, 0.0, kTwoPi);
    ZoGeImpPointOnCurve3d near(full, 0.1);
    ASSERT_EQ(full.getNormalPoint(ZoGePoint3d(2, 0, 0), near, tol), 1);
    EXPECT_NEAR(near.parameter(), 0.0, 1e-15);
    ZoGeImpPointOnCurve3d far(full, 3.0);
    ASSERT_EQ(full.getNormalPoint(ZoGePoint3d(2, 0, 0), far, tol), 1);
    EXPECT_NEAR(far.parameter(), kPi, 1e-15);
    expectPoint(far.point(), -1, 0, 0, 1e-15);

    // A point on no curve (its curve is gone) compares with the query point, and is attached.
    ZoGeImpPointOnCurve3d loose;
    {
        const ZoGeImpEllipArc3d gone = circleArc(1.0, 0.0, kTwoPi);
        loose.setCurve(gone);
    }
    ASSERT_EQ(loose.curve(), nullptr);
    ASSERT_EQ(full.getNormalPoint(ZoGePoint3d(0, -3, 0), loose, tol), 1);
    EXPECT_EQ(loose.curve(), &full);
    EXPECT_NEAR(loose.parameter(), 1.5 * kPi, 1e-15);

    // Off the plane, at the centre, or with both candidates off the arc: none.
    ZoGeImpPointOnCurve3d other(full, 0.5);
    EXPECT_EQ(full.getNormalPoint(ZoGePoint3d(2, 0, 1), other, tol), 0);
    EXPECT_EQ(full.getNormalPoint(ZoGePoint3d(0, 0, 0), other, tol), 0);
    const ZoGeImpEllipArc3d small = circleArc(1.0, 1.0, 1.2);
    EXPECT_EQ(small.getNormalPoint(ZoGePoint3d(2, 0, 0), other, tol), 0);
    EXPECT_EQ(other.parameter(), 0.5);
}

// An ellipse goes through the generic search: a point where the line to the query is
// perpendicular to the tangent, the one nearer to where the point on the curve stood.
TEST(ArcMeasure, NormalPointsOfEllipsesFollowTheCurrentPoint)
{
    const ZoGeImpEllipArc3d e = ellipseArc(2, 1, 0, kTwoPi);
    const ZoGePoint3d q(0.5, 0.25, 0);
    for (double start : {0.3, 2.0, 3.5, 5.5}) {
        ZoGeImpPointOnCurve3d poc(e, start);
        ASSERT_EQ(e.getNormalPoint(q, poc, ZoGeContext::gTol), 1) << start;
        const double t = poc.parameter();
        const ZoGeVector3d d(-2 * std::sin(t), std::cos(t), 0);
        EXPECT_NEAR((q - poc.point()).dotProduct(d), 0.0, 1e-9) << start;
        // Of the four normal points (the query lies inside the evolute) the nearest in
        // parameter to the start.
        EXPECT_LT(std::fabs(std::remainder(t - start, kTwoPi)), kPi / 2 + 0.3) << start;
    }
}

TEST(ArcMeasure, PublicBlocksOfAnArc)
{
    const ZoGeCircArc3d quarter(ZoGePoint3d(0, 0, 0), ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, 1.0, 0.0,
                                kPi / 2);
    ZoGePoint3d mn, mx;
    quarter.orthoBoundBlock().getMinMaxPoints(mn, mx);
    expectPoint(mn, -1e-8, -1e-8, -1e-8, 1e-15);
    expectPoint(mx, 1 + 1e-8, 1 + 1e-8, 1e-8, 1e-15);
    const ZoGeBoundBlock3d b = quarter.boundBlock();
    EXPECT_FALSE(b.isBox());
    EXPECT_TRUE(b.contains(ZoGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0)));
    EXPECT_FALSE(b.contains(ZoGePoint3d(0.1, 0.1, 0)));
}

TEST(ArcMeasure, NormalPointUnderFailingHooks)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeImpEllipArc3d full = circleArc(1.0, 0.0, kTwoPi);
        ZoGeImpPointOnCurve3d loose;
        {
            const ZoGeImpEllipArc3d gone = circleArc(1.0, 0.0, kTwoPi);
            loose.setCurve(gone);
        }
        int found = -1;
        run.armed([&] { found = full.getNormalPoint(ZoGePoint3d(0, -3, 0), loose, ZoGeContext::gTol); });
        if (!run.faulted()) {
            EXPECT_EQ(found, 1);
            EXPECT_NEAR(loose.parameter(), 1.5 * kPi, 1e-15);
        } else if (!run.throws()) {
            EXPECT_EQ(found, 0);
            EXPECT_EQ(loose.curve(), nullptr);
        }
    });
}

} // namespace
