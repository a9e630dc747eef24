#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "tests/support/alloc_hooks.h"
#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;

namespace {

const double kPi = 3.141592653589793;
const ZoGePoint3d kOrigin(0.0, 0.0, 0.0);
const ZoGeVector3d kX(1.0, 0.0, 0.0);
const ZoGeVector3d kY(0.0, 1.0, 0.0);
const ZoGeVector3d kZ(0.0, 0.0, 1.0);

struct Pair {
    ZoGeImpPointOnCurve3d onArc;
    ZoGeImpPointOnCurve3d onLine;
    double distance() const { return onArc.point().distanceTo(onLine.point()); }
};

void closest(const ZoGeImpEllipArc3d& arc, const ZoGeImpCurve3d& other, Pair& pair)
{
    arc.getClosestPointTo(other, pair.onArc, pair.onLine, ZoGeContext::gTol);
}

// ---------------------------------------------------------------------------------------
// A line piercing the arc's plane

TEST(ArcLineClosest, PiercingLineAgainstFullAndHalfCircle)
{
    // The line through (0, 2, 0) along (0, 1, 1) passes at distance sqrt(1/2) from (0, 1, 0).
    const ZoGeImpLinearEnt3d line(ZoGePoint3d(0.0, 2.0, 0.0), ZoGeVector3d(0.0, 1.0, 1.0), 0, 0);
    const ZoGeImpEllipArc3d full(kOrigin, kZ, 1.0);
    const ZoGeImpEllipArc3d half(kOrigin, kX, kY, 1.0, 1.0, 0.0, kPi);
    for (const ZoGeImpEllipArc3d* arc : {&full, &half}) {
        Pair pair;
        closest(*arc, line, pair);
        EXPECT_EQ(pair.onArc.curve(), arc);
        EXPECT_EQ(pair.onLine.curve(), &line);
        expectPoint(pair.onArc.point(), 0.0, 1.0, 0.0, 1e-7);
        expectPoint(pair.onLine.point(), 0.0, 1.5, -0.5, 1e-7);
        EXPECT_NEAR(pair.onLine.parameter(), -0.5, 1e-7);
        EXPECT_NEAR(pair.distance(), std::sqrt(0.5), 1e-12);
    }
}

TEST(ArcLineClosest, SegmentBeyondTheNearestLinePointAnswersItsEnd)
{
    // On the same line, the part from (0, 3, 1) to (0, 4, 2): every arc point's foot falls
    // before the segment, so its near end wins, against (0, 1, 0).
    const ZoGeImpLinearEnt3d seg(ZoGePoint3d(0.0, 3.0, 1.0), ZoGePoint3d(0.0, 4.0, 2.0), 1, 1);
    const ZoGeImpEllipArc3d full(kOrigin, kZ, 1.0);
    Pair pair;
    closest(full, seg, pair);
    expectPoint(pair.onLine.point(), 0.0, 3.0, 1.0, 1e-12);
    expectPoint(pair.onArc.point(), 0.0, 1.0, 0.0, 1e-9);
    EXPECT_NEAR(pair.distance(), std::sqrt(5.0), 1e-12);
}

TEST(ArcLineClosest, ZeroAndTinySweepsEndOnTheArc)
{
    const ZoGeImpLinearEnt3d line(ZoGePoint3d(2.0, 0.0, 0.0), kZ, 0, 0);
    // A whole circle first: (1, 0, 0), at distance 1.
    {
        const ZoGeImpEllipArc3d full(kOrigin, kZ, 1.0);
        Pair pair;
        closest(full, line, pair);
        expectPoint(pair.onArc.point(), 1.0, 0.0, 0.0, 1e-7);
        EXPECT_NEAR(pair.distance(), 1.0, 1e-12);
    }
    const double sweeps[] = {1.0, std::nextafter(1.0, 2.0), 1.0 + 4e-16, 1.0 + 1e-8, 1.0 + 5e-7};
    for (double end : sweeps) {
        ZoGeImpEllipArc3d arc(kOrigin, kZ, 1.0);
        arc.setAngles(1.0, end, 1);
        Pair pair;
        closest(arc, line, pair);
        const double t = pair.onArc.parameter();
        EXPECT_GE(t, arc.lowerParam()) << end - 1.0;
        EXPECT_LE(t, arc.upperParam()) << end - 1.0;
        expectPoint(pair.onArc.point(), std::cos(1.0), std::sin(1.0), 0.0, 1e-6);
        expectPoint(pair.onLine.point(), 2.0, 0.0, 0.0, 1e-6);
        if (end == 1.0) {
            EXPECT_NEAR(pair.distance(), 1.684871145378, 1e-12);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Two arcs

TEST(ArcArcClosest, CoplanarCirclesApartNestedAndCrossing)
{
    struct Case {
        ZoGePoint3d c1;
        double r1;
        ZoGePoint3d c2;
        double r2;
        ZoGePoint3d p1;
        ZoGePoint3d p2;
    };
    const double h = std::sqrt(3.0) / 2.0;
    const Case cases[] = {
        // Apart: the facing points on the line of centres.
        {kOrigin, 1.0, ZoGePoint3d(3.0, 0.0, 0.0), 1.0, ZoGePoint3d(1.0, 0.0, 0.0),
         ZoGePoint3d(2.0, 0.0, 0.0)},
        // This inside the other, then the other inside this: the side of the smaller gap.
        {kOrigin, 1.0, ZoGePoint3d(0.5, 0.0, 0.0), 3.0, ZoGePoint3d(-1.0, 0.0, 0.0),
         ZoGePoint3d(-2.5, 0.0, 0.0)},
        {ZoGePoint3d(0.5, 0.0, 0.0), 3.0, kOrigin, 1.0, ZoGePoint3d(-2.5, 0.0, 0.0),
         ZoGePoint3d(-1.0, 0.0, 0.0)},
        // Crossing: both points are one crossing.
        {kOrigin, 1.0, ZoGePoint3d(1.0, 0.0, 0.0), 1.0, ZoGePoint3d(0.5, h, 0.0),
         ZoGePoint3d(0.5, h, 0.0)},
    };
    for (const Case& c : cases) {
        const ZoGeImpEllipArc3d a1(c.c1, kZ, c.r1);
        const ZoGeImpEllipArc3d a2(c.c2, kZ, c.r2);
        Pair pair;
        closest(a1, a2, pair);
        EXPECT_EQ(pair.onArc.curve(), &a1);
        EXPECT_EQ(pair.onLine.curve(), &a2);
        const ZoGePoint3d q1 = pair.onArc.point();
        const ZoGePoint3d q2 = pair.onLine.point();
        // Crossings come in either order: the other one mirrors y.
        const double flip = (c.p1.y != 0.0 && q1.y * c.p1.y < 0.0) ? -1.0 : 1.0;
        expectPoint(q1, c.p1.x, flip * c.p1.y, 0.0, 1e-12);
        expectPoint(q2, c.p2.x, flip * c.p2.y, 0.0, 1e-12);
        // The stored parameters give the stored points.
        expectPoint(a1.evalPoint(pair.onArc.parameter()), q1, 1e-12);
        expectPoint(a2.evalPoint(pair.onLine.parameter()), q2, 1e-12);
    }
}

TEST(ArcArcClosest, FacingPointsOffTheArcsAndConcentricArcsUseTheEnds)
{
    // The left half of the unit circle against a circle at (3, 0, 0): the facing point (1, 0, 0)
    // is off the arc, so an end, (0, +-1, 0), is nearest: sqrt(10) - 1 away.
    const ZoGeImpEllipArc3d left(kOrigin, kX, kY, 1.0, 1.0, kPi / 2.0, 3.0 * kPi / 2.0);
    const ZoGeImpEllipArc3d far(ZoGePoint3d(3.0, 0.0, 0.0), kZ, 1.0);
    Pair pair;
    closest(left, far, pair);
    EXPECT_NEAR(std::fabs(pair.onArc.point().y), 1.0, 1e-12);
    EXPECT_NEAR(pair.distance(), std::sqrt(10.0) - 1.0, 1e-9);

    // Concentric: a quarter of radius 2 against the opposite quarter of radius 1; the nearest
    // ends are a quarter turn apart: sqrt(1 + 4).
    const ZoGeImpEllipArc3d inner(kOrigin, kX, kY, 1.0, 1.0, kPi, 3.0 * kPi / 2.0);
    const ZoGeImpEllipArc3d outer(kOrigin, kX, kY, 2.0, 2.0, 0.0, kPi / 2.0);
    Pair pair2;
    closest(inner, outer, pair2);
    EXPECT_NEAR(pair2.distance(), std::sqrt(5.0), 1e-9);
}

TEST(ArcArcClosest, CirclesInTwoPlanesAndAnEllipseGoToTheGenericSearch)
{
    const ZoGeImpEllipArc3d flat(kOrigin, kZ, 1.0);
    const ZoGeImpEllipArc3d upright(ZoGePoint3d(3.0, 0.0, 0.0), kY, 1.0);
    Pair pair;
    closest(flat, upright, pair);
    expectPoint(pair.onArc.point(), 1.0, 0.0, 0.0, 1e-6);
    expectPoint(pair.onLine.point(), 2.0, 0.0, 0.0, 1e-6);
    EXPECT_NEAR(pair.distance(), 1.0, 1e-9);

    const ZoGeImpEllipArc3d ellipse(kOrigin, kX, kY, 2.0, 1.0);
    const ZoGeImpEllipArc3d circle(ZoGePoint3d(5.0, 0.0, 0.0), kZ, 1.0);
    Pair pair2;
    closest(ellipse, circle, pair2);
    expectPoint(pair2.onArc.point(), 2.0, 0.0, 0.0, 1e-6);
    expectPoint(pair2.onLine.point(), 4.0, 0.0, 0.0, 1e-6);
    EXPECT_NEAR(pair2.distance(), 2.0, 1e-9);
}

// ---------------------------------------------------------------------------------------
// Failing and throwing allocation hooks, through the public arcs

// What a curve is, read through its public interface: compared before and after a run.
struct CurveState {
    ZoGePoint3d points[3];
    double lower;
    double upper;
};

CurveState stateOf(const ZoGeCurve3d& c)
{
    ZoGeInterval range;
    c.getInterval(range);
    const double lo = range.isBoundedBelow() ? range.lowerBound() : -1.0;
    const double hi = range.isBoundedAbove() ? range.upperBound() : 1.0;
    return {{c.evalPoint(lo), c.evalPoint(0.5 * (lo + hi)), c.evalPoint(hi)}, lo, hi};
}

void expectSameState(const CurveState& a, const CurveState& b)
{
    for (int i = 0; i < 3; ++i)
        expectPoint(a.points[i], b.points[i], 0.0);
    EXPECT_EQ(a.lower, b.lower);
    EXPECT_EQ(a.upper, b.upper);
}

bool isUnknown(const ZoGePoint3d& p) { return std::isnan(p.x) && std::isnan(p.y) && std::isnan(p.z); }

TEST(ArcClosestFailures, EveryAllocationFailingOrThrowing)
{
    const double h = std::sqrt(3.0) / 2.0;
    const double r10 = std::sqrt(10.0);
    struct Case {
        const char* name;
        std::function<ZoGeCircArc3d*()> arc;
        std::function<ZoGeCurve3d*()> other;
        ZoGePoint3d onArc;
        ZoGePoint3d onOther;
        // Two answers mirrored in y are both right; the generic search is only so exact.
        bool mirrorY;
        double eps;
    };
    const Case cases[] = {
        {"piercing line", [] { return new ZoGeCircArc3d(kOrigin, kZ, 1.0); },
         [] { return new ZoGeLine3d(ZoGePoint3d(0.0, 2.0, 0.0), ZoGeVector3d(0.0, 1.0, 1.0)); },
         ZoGePoint3d(0.0, 1.0, 0.0), ZoGePoint3d(0.0, 1.5, -0.5), false, 1e-7},
        // The segment's end wins: the closest point of the arc to it, searched as well.
        {"segment beyond", [] { return new ZoGeCircArc3d(kOrigin, kZ, 1.0); },
         [] { return new ZoGeLineSeg3d(ZoGePoint3d(0.0, 3.0, 1.0), ZoGePoint3d(0.0, 4.0, 2.0)); },
         ZoGePoint3d(0.0, 1.0, 0.0), ZoGePoint3d(0.0, 3.0, 1.0), false, 1e-9},
        {"apart", [] { return new ZoGeCircArc3d(kOrigin, kZ, 1.0); },
         [] { return new ZoGeCircArc3d(ZoGePoint3d(3.0, 0.0, 0.0), kZ, 1.0); },
         ZoGePoint3d(1.0, 0.0, 0.0), ZoGePoint3d(2.0, 0.0, 0.0), false, 1e-12},
        {"nested", [] { return new ZoGeCircArc3d(kOrigin, kZ, 1.0); },
         [] { return new ZoGeCircArc3d(ZoGePoint3d(0.5, 0.0, 0.0), kZ, 3.0); },
         ZoGePoint3d(-1.0, 0.0, 0.0), ZoGePoint3d(-2.5, 0.0, 0.0), false, 1e-12},
        {"crossing", [] { return new ZoGeCircArc3d(kOrigin, kZ, 1.0); },
         [] { return new ZoGeCircArc3d(ZoGePoint3d(1.0, 0.0, 0.0), kZ, 1.0); },
         ZoGePoint3d(0.5, h, 0.0), ZoGePoint3d(0.5, h, 0.0), true, 1e-12},
        // The facing point is off the left half: the ends decide.
        {"ends", [] { return new ZoGeCircArc3d(kOrigin, kZ, kX, 1.0, kPi / 2.0, 3.0 * kPi / 2.0); },
         [] { return new ZoGeCircArc3d(ZoGePoint3d(3.0, 0.0, 0.0), kZ, 1.0); },
         ZoGePoint3d(0.0, 1.0, 0.0), ZoGePoint3d(3.0 - 3.0 / r10, 1.0 / r10, 0.0), true, 1e-12},
        // The same, this arc the full circle: the winning end is the last candidate.
        {"ends, nearest last", [] { return new ZoGeCircArc3d(ZoGePoint3d(3.0, 0.0, 0.0), kZ, 1.0); },
         [] { return new ZoGeCircArc3d(kOrigin, kZ, kX, 1.0, kPi / 2.0, 1.5 * kPi - 0.3); },
         ZoGePoint3d(3.0 - 3.0 / r10, 1.0 / r10, 0.0), ZoGePoint3d(0.0, 1.0, 0.0), false, 1e-12},
        {"two planes", [] { return new ZoGeCircArc3d(kOrigin, kZ, 1.0); },
         [] { return new ZoGeCircArc3d(ZoGePoint3d(3.0, 0.0, 0.0), kY, 1.0); },
         ZoGePoint3d(1.0, 0.0, 0.0), ZoGePoint3d(2.0, 0.0, 0.0), false, 1e-6},
        {"ellipse", [] { return new ZoGeCircArc3d(ZoGePoint3d(5.0, 0.0, 0.0), kZ, 1.0); },
         [] { return new ZoGeEllipArc3d(kOrigin, kX, kY, 2.0, 1.0); },
         ZoGePoint3d(4.0, 0.0, 0.0), ZoGePoint3d(2.0, 0.0, 0.0), false, 1e-6},
    };
    const ZoGePoint3d untouched(7.0, 7.0, 7.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zogetest::forEachAllocationFault([&](zogetest::FaultRun& run) {
            SCOPED_TRACE(run.index());
            const std::unique_ptr<ZoGeCircArc3d> arc(c.arc());
            const std::unique_ptr<ZoGeCurve3d> other(c.other());
            const CurveState arcBefore = stateOf(*arc);
            const CurveState otherBefore = stateOf(*other);
            ZoGePoint3d onArc = untouched;
            ZoGePoint3d onOther = untouched;
            run.armed([&] { onArc = arc->closestPointTo(*other, onOther); });
            expectSameState(stateOf(*arc), arcBefore);
            expectSameState(stateOf(*other), otherBefore);
            if (run.faulted() && run.throws()) {
                // The exception passed through before anything was answered.
                expectPoint(onArc, untouched, 0.0);
                expectPoint(onOther, untouched, 0.0);
                return;
            }
            // A point that could not be found is unknown, never a wrong one.
            if (run.faulted() && (isUnknown(onArc) || isUnknown(onOther)))
                return;
            const double flip = c.mirrorY && onArc.y * c.onArc.y < 0.0 ? -1.0 : 1.0;
            expectPoint(onArc, c.onArc.x, flip * c.onArc.y, c.onArc.z, c.eps);
            expectPoint(onOther, c.onOther.x, flip * c.onOther.y, c.onOther.z, c.eps);
        });
    }
}

} // namespace
