#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/alloc_hooks.h"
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

} // namespace
