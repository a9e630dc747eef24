// The creating operations under a hook that fails, and under a hook that throws, at every
// allocation in turn (tests/support/failure_paths.h): each answer is a failure value or the
// right one, nothing leaks, and after a throw the objects answer as before the call.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/failure_paths.h"
#include "zoge/zoge.h"

namespace {

using zogetest::FaultRun;

const double kHalfRoot3 = 0.8660254037844386; // sqrt(3) / 2
const double kEps = 1e-12;

// EXPECT_NEAR fails on a NaN coordinate, so a caller for which an unknown point is an acceptable
// answer has to filter it out first.
void expectAt(const ZoGePoint3d& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
    EXPECT_NEAR(p.z, z, kEps);
}

void expectAt(const ZoGePoint2d& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
}

// The segment y = 0.5 from x = -2 to 2 and the unit circle: the typical request, crossing at
// (+-sqrt(3)/2, 0.5).
struct Crossing {
    // The segment is 4 long over the parameter range 0 to 1, so x = -2 + 4t and the crossings lie
    // at t of about 0.283 and 0.717.
    ZoGeLineSeg3d segment{ZoGePoint3d(-2.0, 0.5, 0.0), ZoGePoint3d(2.0, 0.5, 0.0)};
    ZoGeCircArc3d circle{ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0};

    // The range and the radius are compared exactly, because a call that leaves the curves alone
    // has no reason to round them. A range still narrowed by an interrupted computation would show
    // up here.
    void expectUnchanged() const
    {
        ZoGeInterval range;
        segment.getInterval(range);
        EXPECT_EQ(range.lowerBound(), 0.0);
        EXPECT_EQ(range.upperBound(), 1.0);
        expectAt(segment.startPoint(), -2.0, 0.5, 0.0);
        expectAt(segment.endPoint(), 2.0, 0.5, 0.0);
        EXPECT_EQ(circle.radius(), 1.0);
        expectAt(circle.center(), 0.0, 0.0, 0.0);
    }
};

// An object that holds its curves answers both crossings; one that could not take them
// answers none and says so.
void expectCrossings(const ZoGeCurveCurveInt3d& cci)
{
    // A null first curve marks the object that could not take its curves. The second must then be
    // null too, since half a pair would be neither state.
    if (cci.curve1() == nullptr) {
        EXPECT_EQ(cci.curve2(), nullptr);
        EXPECT_EQ(cci.numIntPoints(), 0);
        return;
    }
    // A failed ASSERT leaves this helper but not the calling test, which still reaches its
    // deletes.
    ASSERT_EQ(cci.numIntPoints(), 2);
    for (int i = 0; i < 2; ++i) {
        // The absolute value accepts the two crossings in either order along the segment.
        EXPECT_NEAR(std::fabs(cci.intPoint(i).x), kHalfRoot3, kEps);
        EXPECT_NEAR(cci.intPoint(i).y, 0.5, kEps);
    }
}

TEST(FailureScenarios, TypicalRequest)
{
    // The body runs again for another fault, so it builds its curves afresh and carries nothing
    // over from the run before.
    zogetest::forEachAllocationFault([](FaultRun& run) {
        Crossing c;
        ZoGeCurveCurveInt3d* cci = nullptr;
        ZoGePointOnCurve3d* onCurve = nullptr;
        // The results live outside the armed block and start as null. If a throw cuts the block
        // short, what was already created can still be checked and deleted, and the rest stays
        // null.
        run.armed([&] {
            cci = ZOGE_NEW(ZoGeCurveCurveInt3d)(c.segment, c.circle);
            if (cci == nullptr)
                return;
            // The count is dropped here: the call is made so that the allocations of the
            // computation fall under the fault too. expectCrossings asks again once the block is
            // over.
            cci->numIntPoints();
            onCurve = ZOGE_NEW(ZoGePointOnCurve3d)();
            // Index 0 needs a crossing to exist, and an object without curves answers a count of
            // 0.
            if (onCurve != nullptr && cci->numIntPoints() > 0)
                cci->getPointOnCurve1(0, *onCurve);
        });
        if (cci != nullptr)
            expectCrossings(*cci);
        c.expectUnchanged();
        delete onCurve;
        delete cci;
    });
}

TEST(FailureScenarios, Copies)
{
    zogetest::forEachAllocationFault([](FaultRun& run) {
        Crossing c;
        // The source is built before the fault is armed and has not been asked for its points yet,
        // so the copy is taken from an intersection that still has to compute.
        const ZoGeCurveCurveInt3d cci(c.segment, c.circle);
        ZoGeEntity3d* segCopy = nullptr;
        ZoGeEntity3d* arcCopy = nullptr;
        ZoGeCurveCurveInt3d* cciCopy = nullptr;
        // The target has length 1 and the source length 4, so the length alone tells afterwards
        // whether the assignment happened.
        ZoGeLineSeg3d assigned(ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 1));
        run.armed([&] {
            segCopy = c.segment.copy();
            arcCopy = c.circle.copy();
            cciCopy = ZOGE_NEW(ZoGeCurveCurveInt3d)(cci);
            assigned = c.segment;
        });
        if (segCopy != nullptr) {
            EXPECT_TRUE(segCopy->isEqualTo(c.segment));
        }
        if (arcCopy != nullptr) {
            EXPECT_TRUE(arcCopy->isEqualTo(c.circle));
        }
        if (cciCopy != nullptr)
            expectCrossings(*cciCopy);
        // Assignment either took the source or left the target as it was.
        const double len = assigned.length();
        // A throw in one of the copies above also ends here with length 1, because the assignment
        // was never reached. A length in between would mean a half-written segment.
        EXPECT_TRUE(std::fabs(len - 4.0) < kEps || std::fabs(len - 1.0) < kEps) << len;
        expectCrossings(cci);
        c.expectUnchanged();
        delete segCopy;
        delete arcCopy;
        delete cciCopy;
    });
}

TEST(FailureScenarios, Splits)
{
    zogetest::forEachAllocationFault([](FaultRun& run) {
        Crossing c;
        ZoGeCurve3d* a = nullptr;
        ZoGeCurve3d* b = nullptr;
        ZoGeCurve3d* arcA = nullptr;
        ZoGeCurve3d* arcB = nullptr;
        // At 0.25 the segment splits at x = -2 + 4 * 0.25 = -1. The circle splits at the angle
        // 1.0, so its pieces meet at (cos 1, sin 1).
        run.armed([&] {
            c.segment.getSplitCurves(0.25, a, b);
            c.circle.getSplitCurves(1.0, arcA, arcB);
        });
        // Both pieces or none.
        EXPECT_EQ(a == nullptr, b == nullptr);
        EXPECT_EQ(arcA == nullptr, arcB == nullptr);
        ZoGePoint3d at;
        // Testing one pointer is enough to use both pieces, given the pairing checked above.
        if (a != nullptr) {
            ASSERT_EQ(a->hasStartPoint(at), 1);
            expectAt(at, -2.0, 0.5, 0.0);
            ASSERT_EQ(a->hasEndPoint(at), 1);
            expectAt(at, -1.0, 0.5, 0.0);
            ASSERT_EQ(b->hasEndPoint(at), 1);
            expectAt(at, 2.0, 0.5, 0.0);
        }
        if (arcA != nullptr) {
            ASSERT_EQ(arcA->hasEndPoint(at), 1);
            expectAt(at, std::cos(1.0), std::sin(1.0), 0.0);
            ASSERT_EQ(arcB->hasStartPoint(at), 1);
            expectAt(at, std::cos(1.0), std::sin(1.0), 0.0);
        }
        c.expectUnchanged();
        delete a;
        delete b;
        delete arcA;
        delete arcB;
    });
}

TEST(FailureScenarios, Projections)
{
    zogetest::forEachAllocationFault([](FaultRun& run) {
        Crossing c;
        const ZoGePlane plane(ZoGePoint3d(0, 0, 3), ZoGeVector3d::kZAxis);
        ZoGeEntity3d* along = nullptr;
        ZoGeEntity3d* ortho = nullptr;
        run.armed([&] {
            along = c.segment.project(plane, ZoGeVector3d(0, 1, 1));
            ortho = c.segment.orthoProject(plane);
        });
        // Along (0, 1, 1) onto z = 3 every point moves by (0, 3, 3).
        if (along != nullptr) {
            // The projection comes back as a general entity, so its kind is asserted before the
            // static_cast relies on it.
            ASSERT_TRUE(along->isKindOf(ZoGe::kLineSeg3d));
            const ZoGeLineSeg3d& s = static_cast<const ZoGeLineSeg3d&>(*along);
            expectAt(s.startPoint(), -2.0, 3.5, 3.0);
            expectAt(s.endPoint(), 2.0, 3.5, 3.0);
        }
        // The orthogonal projection moves points along the plane's normal, here the z axis: (-2,
        // 0.5, 0) goes to (-2, 0.5, 3) and y stays as it was.
        if (ortho != nullptr) {
            ASSERT_TRUE(ortho->isKindOf(ZoGe::kLineSeg3d));
            expectAt(static_cast<const ZoGeLineSeg3d&>(*ortho).startPoint(), -2.0, 0.5, 3.0);
        }
        c.expectUnchanged();
        delete along;
        delete ortho;
    });
}

TEST(FailureScenarios, PointsOnCurvesAndSurfaces)
{
    zogetest::forEachAllocationFault([](FaultRun& run) {
        Crossing c;
        const ZoGePlane plane(ZoGePoint3d(0, 0, 2), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis);
        ZoGePointOnCurve3d* onCircle = nullptr;
        ZoGePointOnSurface* onPlane = nullptr;
        ZoGePointOnCurve3d moved(c.circle, 0.0);
        ZoGeMatrix3d shift;
        shift.setToTranslation(ZoGeVector3d(0, 0, 1));
        // Evaluating once before the fault gives the point a stored value, so a transform that
        // failed to refresh it would show in the check at the end.
        moved.point();
        // No right answer below has x = 7, so a 7 left in place means that point() did not return
        // a value.
        ZoGePoint3d p(7, 7, 7);
        ZoGePoint3d q(7, 7, 7);
        run.armed([&] {
            // A quarter turn on the unit circle is the point (0, 1, 0).
            onCircle = ZOGE_NEW(ZoGePointOnCurve3d)(c.circle, 0.5 * 3.141592653589793);
            if (onCircle != nullptr)
                p = onCircle->point();
            // The plane passes through z = 2 with the x and y axes as its directions, so the
            // parameters (3, 4) give (3, 4, 2).
            onPlane = ZOGE_NEW(ZoGePointOnSurface)(plane, ZoGePoint2d(3, 4));
            if (onPlane != nullptr)
                q = onPlane->point();
            moved.transformBy(shift);
        });
        // Each answer is the point or unknown (NaN), never a wrong point.
        if (onCircle != nullptr && !std::isnan(p.x) && p.x != 7) {
            expectAt(p, 0.0, 1.0, 0.0);
        }
        if (onPlane != nullptr && !std::isnan(q.x) && q.x != 7)
            expectAt(q, 3.0, 4.0, 2.0);
        // The transform either happened or the point is where it was.
        const ZoGePoint3d m = moved.point();
        // Parameter 0 on the circle is (1, 0, 0), and the shift makes it (1, 0, 1). The circle
        // must not move with the point, which expectUnchanged confirms through its center.
        EXPECT_TRUE(m.isEqualTo(ZoGePoint3d(1, 0, 1)) || m.isEqualTo(ZoGePoint3d(1, 0, 0)))
            << m.x << " " << m.y << " " << m.z;
        c.expectUnchanged();
        delete onCircle;
        delete onPlane;
    });
}

// Collinear segments [-1, 1] and [0, 3] on the x axis overlap along [0, 1].
TEST(FailureScenarios, IntersectionsWithOverlaps)
{
    zogetest::forEachAllocationFault([](FaultRun& run) {
        const ZoGeLineSeg3d first(ZoGePoint3d(-1, 0, 0), ZoGePoint3d(1, 0, 0));
        const ZoGeLineSeg3d second(ZoGePoint3d(0, 0, 0), ZoGePoint3d(3, 0, 0));
        ZoGeCurveCurveInt3d* cci = nullptr;
        ZoGeLinearEnt3d* common = nullptr;
        // The value -1 stands for a call that did not return, which keeps it apart from an answer
        // of 0 overlaps.
        int overlaps = -1;
        int found = -1;
        run.armed([&] {
            cci = ZOGE_NEW(ZoGeCurveCurveInt3d)(first, second);
            if (cci != nullptr)
                overlaps = cci->overlapCount();
            found = first.overlap(second, common);
        });
        if (cci != nullptr && overlaps >= 0 && cci->curve1() != nullptr) {
            // An overlap the object could not store is no answer: it computes again.
            ASSERT_EQ(cci->overlapCount(), 1);
            ZoGeInterval r1;
            ZoGeInterval r2;
            cci->getOverlapRanges(0, r1, r2);
            if (r1.isBounded()) {
                // The first segment runs from x = -1 to 1, so x = 0 is at (0 + 1) / 2 = 0.5 and x
                // = 1 is at its end, 1.0.
                EXPECT_NEAR(r1.lowerBound(), 0.5, kEps);
                EXPECT_NEAR(r1.upperBound(), 1.0, kEps);
            }
        }
        // This also holds when a throw came before the result: found is still -1 and common is
        // still null.
        EXPECT_EQ(found == 1, common != nullptr);
        if (common != nullptr) {
            const ZoGeLineSeg3d& s = static_cast<const ZoGeLineSeg3d&>(*common);
            // Length and midpoint do not depend on the direction in which the common segment runs.
            EXPECT_NEAR(s.length(), 1.0, kEps);
            expectAt(s.midPoint(), 0.5, 0.0, 0.0);
        }
        EXPECT_NEAR(first.length(), 2.0, kEps);
        delete common;
        delete cci;
    });
}

TEST(FailureScenarios, TwoDimensional)
{
    zogetest::forEachAllocationFault([](FaultRun& run) {
        const ZoGeLineSeg2d segment(ZoGePoint2d(-2.0, 0.5), ZoGePoint2d(2.0, 0.5));
        const ZoGeCircArc2d circle(ZoGePoint2d(0, 0), 1.0);
        // It shares x = 1 to 2 with the first segment on the line y = 0.5, so the overlap has
        // length 1.
        const ZoGeLineSeg2d along(ZoGePoint2d(1.0, 0.5), ZoGePoint2d(3.0, 0.5));
        ZoGeCurveCurveInt2d* cci = nullptr;
        ZoGeCurve2d* a = nullptr;
        ZoGeCurve2d* b = nullptr;
        ZoGeEntity2d* copied = nullptr;
        ZoGeLinearEnt2d* common = nullptr;
        int found = -1;
        // The four operations do not depend on each other. A null or failed answer from one lets
        // the next go on, while a throw leaves the later results at their starting values.
        run.armed([&] {
            cci = ZOGE_NEW(ZoGeCurveCurveInt2d)(segment, circle);
            if (cci != nullptr)
                cci->numIntPoints();
            segment.getSplitCurves(0.25, a, b);
            copied = circle.copy();
            found = segment.overlap(along, common);
        });
        // An intersection that could not take its curves would answer 0 points, so the count of 2
        // is demanded just from one that holds them.
        if (cci != nullptr && cci->curve1() != nullptr) {
            ASSERT_EQ(cci->numIntPoints(), 2);
            EXPECT_NEAR(std::fabs(cci->intPoint(0).x), kHalfRoot3, kEps);
        }
        EXPECT_EQ(a == nullptr, b == nullptr);
        ZoGePoint2d at;
        if (a != nullptr && a->hasEndPoint(at) == 1)
            expectAt(at, -1.0, 0.5);
        if (copied != nullptr) {
            EXPECT_TRUE(copied->isEqualTo(circle));
        }
        EXPECT_EQ(found == 1, common != nullptr);
        if (common != nullptr) {
            EXPECT_NEAR(static_cast<const ZoGeLineSeg2d&>(*common).length(), 1.0, kEps);
        }
        // The segment was an operand of three of the calls and must still start where it did.
        expectAt(segment.startPoint(), -2.0, 0.5);
        delete cci;
        delete a;
        delete b;
        delete copied;
        delete common;
    });
}

} // namespace
