// Intersections and overlaps of two linear entities: crossing, skew, collinear, degenerate.
#include <gtest/gtest.h>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;

namespace {

// Collinear segments meeting end to end share a point, not an overlap.
TEST(LineLine, CollinearSegmentsMeetingEndToEnd)
{
    const ZoGeLineSeg3d seg1(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(1.0, 0.0, 0.0));
    const ZoGeLineSeg3d next(ZoGePoint3d(1.0, 0.0, 0.0), ZoGePoint3d(2.0, 0.0, 0.0));
    const ZoGeTol tol;
    // The segments run over [0, 1], so the shared point (1, 0, 0) is the end of the first,
    // parameter 1, and the start of the second, parameter 0.
    const ZoGeCurveCurveInt3d ends(seg1, next, ZoGeVector3d::kZAxis, tol);
    EXPECT_EQ(ends.overlapCount(), 0);
    ASSERT_EQ(ends.numIntPoints(), 1);
    expectPoint(ends.intPoint(0), ZoGePoint3d(1.0, 0.0, 0.0), 1e-12);
    double t1 = 0.0;
    double t2 = 0.0;
    ends.getIntParams(0, t1, t2);
    EXPECT_EQ(t1, 1.0);
    EXPECT_EQ(t2, 0.0);
    ZoGe::ZoGeXConfig x1;
    ZoGe::ZoGeXConfig x2;
    ends.getIntConfigs(0, x1, x2);
    EXPECT_EQ(x1, ZoGe::kXEndsTouch);
    EXPECT_EQ(x2, ZoGe::kXEndsTouch);
    EXPECT_EQ(ends.intPointTol(0), tol.equalPoint());
}

// Overlapping collinear curves: the ranges of the common part on each curve. An unbounded
// line over a segment takes the segment's span; the other way round the whole segment
// overlaps.
TEST(LineLine, OverlapRangesOfCollinearCurves)
{
    // The common part is x from 1 to 2. On longer, 2 units long, that is 1 / 2 = 0.5 up to 1; on
    // shifted, which starts at x = 1, it is 0 up to (2 - 1) / 2 = 0.5.
    const ZoGeLineSeg3d longer(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(2.0, 0.0, 0.0));
    const ZoGeLineSeg3d shifted(ZoGePoint3d(1.0, 0.0, 0.0), ZoGePoint3d(3.0, 0.0, 0.0));
    // With its base at the origin and a unit direction, the line's parameter equals x, so the
    // segment from x = 1 to 3 covers [1, 3] on it.
    const ZoGeLine3d line(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis);
    const ZoGeLineSeg3d segment(ZoGePoint3d(1.0, 0.0, 0.0), ZoGePoint3d(3.0, 0.0, 0.0));
    struct Case {
        const char* name;
        const ZoGeCurve3d& curve1;
        const ZoGeCurve3d& curve2;
        double lower1, upper1, lower2, upper2;
    };
    const Case cases[] = {
        {"segment over segment", longer, shifted, 0.5, 1.0, 0.0, 0.5},
        {"line over segment", line, segment, 1.0, 3.0, 0.0, 1.0},
        {"segment over line", segment, line, 0.0, 1.0, 1.0, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZoGeCurveCurveInt3d cci(c.curve1, c.curve2);
        ASSERT_EQ(cci.overlapCount(), 1);
        EXPECT_EQ(cci.overlapDirection(), 1);
        ZoGeInterval r1;
        ZoGeInterval r2;
        cci.getOverlapRanges(0, r1, r2);
        // Boundedness is checked for the line too: its overlap ends where the segment ends.
        EXPECT_EQ(r1.isBounded(), 1);
        EXPECT_EQ(r2.isBounded(), 1);
        EXPECT_EQ(r1.lowerBound(), c.lower1);
        EXPECT_EQ(r1.upperBound(), c.upper1);
        EXPECT_EQ(r2.lowerBound(), c.lower2);
        EXPECT_EQ(r2.upperBound(), c.upper2);
    }
}

TEST(LineLine, CrossingAndSkew)
{
    const ZoGeTol tol;
    const ZoGeImpLinearEnt3d a(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(2.0, 2.0, 0.0), 1, 1);
    const ZoGeImpLinearEnt3d b(ZoGePoint3d(0.0, 2.0, 0.0), ZoGePoint3d(2.0, 0.0, 0.0), 1, 1);
    ZoGePoint3d x;
    EXPECT_EQ(a.intersectWithLine(b, x, tol), 1);
    expectPoint(x, ZoGePoint3d(1.0, 1.0, 0.0), 1e-12);
    ZoGeCurveIntData record;
    EXPECT_EQ(a.intersectWith(b, ZoGeVector3d::kZAxis, record, tol), 1);
    ASSERT_EQ(record.numIntPoints(), 1);
    ZoGe::ZoGeXConfig c1;
    ZoGe::ZoGeXConfig c2;
    record.getIntConfigs(0, c1, c2);
    // (2, 2, 0) x (2, -2, 0) points down.
    EXPECT_EQ(c1, ZoGe::kXRightToLeft);
    EXPECT_EQ(c2, ZoGe::kXLeftToRight);
    // The same record is filled again. Swapping the operands flips the sign of the cross product,
    // so the configurations trade places; an entry left over from the first call would be read at
    // index 0 and fail here.
    EXPECT_EQ(b.intersectWith(a, ZoGeVector3d::kZAxis, record, tol), 1);
    record.getIntConfigs(0, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXLeftToRight);
    EXPECT_EQ(c2, ZoGe::kXRightToLeft);

    // This is b raised to z = 1: seen along z it still crosses a at (1, 1), but the two stay 1
    // apart, so neither call may report a point.
    const ZoGeImpLinearEnt3d skew(ZoGePoint3d(0.0, 2.0, 1.0), ZoGePoint3d(2.0, 0.0, 1.0), 1, 1);
    EXPECT_EQ(a.intersectWithLine(skew, x, tol), 0);
    // The record still holds the earlier crossing, so a count of 0 shows that a miss clears it
    // too.
    EXPECT_EQ(a.intersectWith(skew, ZoGeVector3d::kZAxis, record, tol), 0);
    EXPECT_EQ(record.numIntPoints(), 0);

    ZoGePoint3d onOther;
    const ZoGePoint3d onA = a.closestPointToLine(skew, onOther, tol);
    expectPoint(onA, ZoGePoint3d(1.0, 1.0, 0.0), 1e-12);
    expectPoint(onOther, ZoGePoint3d(1.0, 1.0, 1.0), 1e-12);
}

// The common part of two collinear segments is a copy of the first, over its own range.
TEST(LineLine, OverlapOfCollinearSegments)
{
    const ZoGeTol tol;
    const ZoGeImpLinearEnt3d a(ZoGePoint3d(0.0, 0.0, 0.0), ZoGePoint3d(2.0, 0.0, 0.0), 1, 1);
    // The second pair is the first reversed: the common part must still run from (1, 0, 0) to (2,
    // 0, 0), in the direction of a, whichever way b runs.
    const ZoGePoint3d ends[2][2] = {{ZoGePoint3d(1.0, 0.0, 0.0), ZoGePoint3d(3.0, 0.0, 0.0)},
                                    {ZoGePoint3d(3.0, 0.0, 0.0), ZoGePoint3d(1.0, 0.0, 0.0)}};
    for (const auto& e : ends) {
        const ZoGeImpLinearEnt3d b(e[0], e[1], 1, 1);
        // On success overlap hands out an object that the caller must delete.
        ZoGeImpLinearEnt3d* common = nullptr;
        ASSERT_EQ(a.overlap(b, common, tol), 1);
        ASSERT_NE(common, nullptr);
        expectPoint(common->startPoint(), ZoGePoint3d(1.0, 0.0, 0.0), 1e-12);
        expectPoint(common->endPoint(), ZoGePoint3d(2.0, 0.0, 0.0), 1e-12);
        delete common;
    }
    // None of these shares a stretch with a: the first leaves a gap from x = 2 to 3, the second
    // shares only the end (2, 0, 0), the third crosses at (1, 0, 0).
    const ZoGeImpLinearEnt3d apart(ZoGePoint3d(3.0, 0.0, 0.0), ZoGePoint3d(4.0, 0.0, 0.0), 1, 1);
    const ZoGeImpLinearEnt3d touching(ZoGePoint3d(2.0, 0.0, 0.0), ZoGePoint3d(4.0, 0.0, 0.0), 1,
                                      1);
    const ZoGeImpLinearEnt3d across(ZoGePoint3d(1.0, -1.0, 0.0), ZoGePoint3d(1.0, 1.0, 0.0), 1, 1);
    ZoGeImpLinearEnt3d stale;
    for (const ZoGeImpLinearEnt3d* b : {&apart, &touching, &across}) {
        // The pointer starts at a real object, so null afterwards shows that overlap wrote it.
        // That object lives on the stack and must not be deleted.
        ZoGeImpLinearEnt3d* common = &stale;
        EXPECT_EQ(a.overlap(*b, common, tol), 0);
        EXPECT_EQ(common, nullptr);
    }
}

// A zero-length segment in the XY plane has no direction for the line-line solve: it is a
// point, which meets the line where it lies on it and nowhere else, never at a point of NaNs.
TEST(LineLine, ZeroLengthSegmentMeetsOnlyWhereItLies)
{
    const ZoGeTol tol;
    // The base sits at x = -1 so that the origin has parameter 1, which cannot be confused with
    // the zero onLine starts from.
    const ZoGeImpLinearEnt3d line(ZoGePoint3d(-1.0, 0.0, 0.0), ZoGeVector3d(1.0, 0.0, 0.0), 0, 0);
    struct Case {
        ZoGePoint3d q;
        int meets;
    };
    const Case cases[] = {{ZoGePoint3d(0.0, 0.0, 0.0), 1}, {ZoGePoint3d(0.0, 1.0, 0.0), 0}};
    for (const Case& c : cases) {
        const ZoGeImpLinearEnt3d dot(c.q, c.q, 1, 1);
        // Neither query point is (7, 7, 7), so an x left unwritten on a reported meeting fails the
        // comparison.
        ZoGePoint3d x(7.0, 7.0, 7.0);
        EXPECT_EQ(dot.intersectWithLine(line, x, tol), c.meets);
        if (c.meets) {
            EXPECT_TRUE(x.isEqualTo(c.q));
        }
        EXPECT_EQ(line.intersectWithLine(dot, x, tol), c.meets);
        ZoGeCurveIntData record;
        EXPECT_EQ(dot.intersectWith(line, ZoGeVector3d::kZAxis, record, tol), c.meets);
        EXPECT_EQ(record.numIntPoints(), c.meets);
        if (c.meets) {
            EXPECT_TRUE(record.intPnt(0).isEqualTo(c.q));
            // onDot is not compared: with a zero direction every parameter gives the same point.
            double onDot = 0.0, onLine = 0.0;
            record.getIntParams(0, onDot, onLine);
            EXPECT_NEAR(onLine, 1.0, 1e-12); // (-1, 0, 0) + 1 * (1, 0, 0)
        }
        // The record is reused; in the meeting case it already holds one point, so a count of 1
        // requires it to be emptied first.
        EXPECT_EQ(line.intersectWith(dot, ZoGeVector3d::kZAxis, record, tol), c.meets);
        EXPECT_EQ(record.numIntPoints(), c.meets);
    }
}

} // namespace
