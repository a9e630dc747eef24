/*
 * Checks the record that collects the result of intersecting two curves: points with one parameter
 * and one configuration per curve, and overlaps with one range per curve. A flag in the record
 * says that the roles of the curves are exchanged; adding and reading both go through it, so a
 * writer sees its own order while the flag stands and the outer caller sees the other order once
 * it is turned back. The ranges of an overlap are allocated through the library's hooks, so the
 * later tests count live allocations with a probe and force failures to check who owns and
 * releases them. The helpers compare with exact equality, because the record stores values and
 * does no arithmetic on them.
 */
#include <gtest/gtest.h>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

void expectPoint(const ZoGePoint3d& p, double x, double y, double z)
{
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.z, z);
}

// Callers give the two bounds only; a range that came back unbounded fails here even if its stored
// numbers happen to match.
void expectRange(const ZoGeImpInterval& r, double lower, double upper)
{
    EXPECT_EQ(r.isBounded(), 1);
    EXPECT_EQ(r.lowerBound(), lower);
    EXPECT_EQ(r.upperBound(), upper);
}

TEST(CurveIntData, ConfigurationValues)
{
    const int values[] = {ZoGe::kXUnclassified, ZoGe::kXUndecided,  ZoGe::kXLeftToRight,
                          ZoGe::kXRightToLeft,  ZoGe::kXTouchLeft,  ZoGe::kXTouchRight,
                          ZoGe::kXConfig64,     ZoGe::kXConfig128,  ZoGe::kXConfig256,
                          ZoGe::kXConfig512,    ZoGe::kXConfig1024, ZoGe::kXConfig2048,
                          ZoGe::kXEndsTouch};
    const int expected[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 16384};
    // The bound 13 is the length of both arrays. An enumerator added to them is not compared until
    // this number grows too.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(values[i], expected[i]);
    EXPECT_EQ(sizeof(ZoGe::ZoGeXConfig), sizeof(int));
}

TEST(CurveIntData, EmptyRecord)
{
    ZoGeCurveIntData d;
    EXPECT_EQ(d.numIntPoints(), 0);
    EXPECT_EQ(d.numOverlap(), 0);
    EXPECT_EQ(d.orderReversed(), 0);
    // Resetting a record that holds nothing must be harmless, since there are no ranges to
    // release.
    d.reset();
    EXPECT_EQ(d.numIntPoints(), 0);
    // reverseOrder toggles the flag rather than setting it, so calls have to come in pairs: 0
    // becomes 1, then 0 again.
    d.reverseOrder();
    EXPECT_EQ(d.orderReversed(), 1);
    d.reverseOrder();
    EXPECT_EQ(d.orderReversed(), 0);
}

TEST(CurveIntData, PointsReadBackInTheWritersOrder)
{
    ZoGeCurveIntData d;
    // Stored with the flag clear, so this point belongs to the outer caller's order. The next one
    // is added with the flag set, which leaves the record with points from both orders.
    d.addIntPoint(ZoGePoint3d(1, 0, 0), 0.25, 0.75, ZoGe::kXLeftToRight, ZoGe::kXRightToLeft, 1e-10);
    d.reverseOrder();
    // A partner computing with the roles exchanged adds in its own order...
    d.addIntPoint(ZoGePoint3d(2, 0, 0), 1.0, 2.0, ZoGe::kXLeftToRight, ZoGe::kXRightToLeft, 1e-9);
    ASSERT_EQ(d.numIntPoints(), 2);
    double p1 = 0, p2 = 0;
    // Neither configuration expected below is kXUndecided, so a getter that left its outputs
    // untouched would be noticed.
    ZoGe::ZoGeXConfig c1 = ZoGe::kXUndecided, c2 = ZoGe::kXUndecided;
    // ... and reads its own order back while the flag is set,
    d.getIntParams(1, p1, p2);
    EXPECT_EQ(p1, 1.0);
    EXPECT_EQ(p2, 2.0);
    d.getIntConfigs(1, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXLeftToRight);
    EXPECT_EQ(c2, ZoGe::kXRightToLeft);
    // where the outermost caller's point reads exchanged.
    d.getIntParams(0, p1, p2);
    EXPECT_EQ(p1, 0.75);
    EXPECT_EQ(p2, 0.25);

    // With the flag back at 0 the partner's point, written as (1.0, 2.0), reads as (2.0, 1.0),
    // while the caller's own point reads as it was written.
    d.reverseOrder();
    d.getIntParams(1, p1, p2);
    EXPECT_EQ(p1, 2.0);
    EXPECT_EQ(p2, 1.0);
    d.getIntConfigs(1, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXRightToLeft);
    EXPECT_EQ(c2, ZoGe::kXLeftToRight);
    d.getIntParams(0, p1, p2);
    EXPECT_EQ(p1, 0.25);
    EXPECT_EQ(p2, 0.75);
    // Tolerances and points do not depend on the flag.
    EXPECT_EQ(d.intTol(0), 1e-10);
    EXPECT_EQ(d.intTol(1), 1e-9);
    expectPoint(d.intPnt(1), 2, 0, 0);
}

TEST(CurveIntData, StoragePositionOperationsIgnoreTheFlag)
{
    ZoGeCurveIntData d;
    d.reverseOrder();
    // The values are equal in pairs, so it makes no difference here whether adding under the flag
    // exchanges them. What is read later comes from setIntPoint alone.
    d.addIntPoint(ZoGePoint3d(0, 0, 0), 0, 0, ZoGe::kXUndecided, ZoGe::kXUndecided, 0);
    // Unlike addIntPoint, this call writes to the storage position without looking at the flag:
    // 1.0 goes to the first place although the roles are exchanged.
    d.setIntPoint(0, ZoGePoint3d(5, 6, 7), 1.0, 2.0, ZoGe::kXTouchLeft, ZoGe::kXTouchRight, 1e-8);
    double p1 = 0, p2 = 0;
    ZoGe::ZoGeXConfig c1 = ZoGe::kXUndecided, c2 = ZoGe::kXUndecided;
    d.getIntParams(0, p1, p2);
    EXPECT_EQ(p1, 2.0); // stored as given, so read back exchanged under the flag
    EXPECT_EQ(p2, 1.0);
    d.getIntConfigs(0, c1, c2);
    EXPECT_EQ(c1, ZoGe::kXTouchRight);
    EXPECT_EQ(c2, ZoGe::kXTouchLeft);
    d.reverseOrder();
    d.getIntParams(0, p1, p2);
    EXPECT_EQ(p1, 1.0);
    EXPECT_EQ(p2, 2.0);
    EXPECT_EQ(d.intTol(0), 1e-8);
    expectPoint(d.intPnt(0), 5, 6, 7);
}

// Three points A, B, C with distinct parameters, tolerances and configurations.
void addThree(ZoGeCurveIntData& d)
{
    // Each point repeats one coordinate and has its own tolerance, so an entry whose fields were
    // moved only in part shows up as a mixture.
    d.addIntPoint(ZoGePoint3d(1, 1, 1), 0.1, 0.2, ZoGe::kXLeftToRight, ZoGe::kXRightToLeft, 1e-1);
    d.addIntPoint(ZoGePoint3d(2, 2, 2), 1.1, 1.2, ZoGe::kXTouchLeft, ZoGe::kXTouchRight, 1e-2);
    d.addIntPoint(ZoGePoint3d(3, 3, 3), 2.1, 2.2, ZoGe::kXUndecided, ZoGe::kXUnclassified, 1e-3);
}

// The single coord stands for x, y and z, which fits the points made by addThree. Parameters and
// configurations are read through the flag, so the expected values must be in the order the record
// currently presents.
void expectEntry(const ZoGeCurveIntData& d, int i, double coord, double p1, double p2,
                 ZoGe::ZoGeXConfig c1, ZoGe::ZoGeXConfig c2, double tol)
{
    double a = 0, b = 0;
    ZoGe::ZoGeXConfig x = ZoGe::kXUndecided, y = ZoGe::kXUndecided;
    expectPoint(d.intPnt(i), coord, coord, coord);
    d.getIntParams(i, a, b);
    EXPECT_EQ(a, p1);
    EXPECT_EQ(b, p2);
    d.getIntConfigs(i, x, y);
    EXPECT_EQ(x, c1);
    EXPECT_EQ(y, c2);
    EXPECT_EQ(d.intTol(i), tol);
}

TEST(CurveIntData, RemoveAndSwapMoveWholeEntries)
{
    ZoGeCurveIntData d;
    addThree(d);
    // Removal closes the gap and keeps the order: B moves from 1 to 0 and C from 2 to 1. Indices
    // held by a caller past the removed one are therefore stale.
    d.removeIntPoint(0);
    ASSERT_EQ(d.numIntPoints(), 2);
    expectEntry(d, 0, 2, 1.1, 1.2, ZoGe::kXTouchLeft, ZoGe::kXTouchRight, 1e-2);
    expectEntry(d, 1, 3, 2.1, 2.2, ZoGe::kXUndecided, ZoGe::kXUnclassified, 1e-3);

    d.swapIntPoint(0, 1);
    expectEntry(d, 0, 3, 2.1, 2.2, ZoGe::kXUndecided, ZoGe::kXUnclassified, 1e-3);
    expectEntry(d, 1, 2, 1.1, 1.2, ZoGe::kXTouchLeft, ZoGe::kXTouchRight, 1e-2);
    // Swapping an entry with itself must leave it whole.
    d.swapIntPoint(1, 1);
    expectEntry(d, 1, 2, 1.1, 1.2, ZoGe::kXTouchLeft, ZoGe::kXTouchRight, 1e-2);

    // Removing the last entry has nothing to move down, and the entry before it must stay as it
    // was.
    d.removeIntPoint(1);
    ASSERT_EQ(d.numIntPoints(), 1);
    expectEntry(d, 0, 3, 2.1, 2.2, ZoGe::kXUndecided, ZoGe::kXUnclassified, 1e-3);
}

TEST(CurveIntData, OverlapsUnderTheFlag)
{
    // The two tolerances differ, so that after the exchange it can be told which range a tolerance
    // came with.
    const ZoGeImpInterval r1(0.0, 1.0, 1e-12);
    const ZoGeImpInterval r2(5.0, 6.0, 1e-9);
    const ZoGePoint3d s(0, 0, 0), e(1, 0, 0);

    // Start and end follow the direction of the first curve. When the curves run opposite ways,
    // exchanging them exchanges the ends as well: written as 0 to 1 with sameDir 0, the overlap
    // reads as 1 to 0. With sameDir 1 the ends stay put.
    const struct {
        int sameDir;
        double startX, endX; // as the outermost caller reads them
    } cases[] = {{0, 1, 0}, {1, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sameDir);
        ZoGeCurveIntData d;
        d.reverseOrder();
        d.addOverlap(r1, r2, s, e, c.sameDir);
        ASSERT_EQ(d.numOverlap(), 1);
        ASSERT_EQ(d.numIntPoints(), 0);

        ZoGeImpInterval a, b;
        ZoGePoint3d ps, pe;
        // Starts at -1, which is neither direction value, so an output that is never written fails
        // the comparison.
        int same = -1;
        // Under the flag the writer reads its own order.
        d.getOverlap(0, a, b, ps, pe, same);
        expectRange(a, 0.0, 1.0);
        expectRange(b, 5.0, 6.0);
        expectPoint(ps, 0, 0, 0);
        expectPoint(pe, 1, 0, 0);
        EXPECT_EQ(same, c.sameDir);

        d.reverseOrder();
        d.getOverlap(0, a, b, ps, pe, same);
        expectRange(a, 5.0, 6.0);
        expectRange(b, 0.0, 1.0);
        EXPECT_EQ(a.tolerance(), 1e-9); // assigned whole, tolerance included
        EXPECT_EQ(a.interval(), nullptr);
        expectPoint(ps, c.startX, 0, 0);
        expectPoint(pe, c.endX, 0, 0);
        EXPECT_EQ(same, c.sameDir);
    }
}

TEST(CurveIntData, PointsAddedAfterAnOverlapGoBeforeItsEnds)
{
    ZoGeCurveIntData d;
    d.addOverlap(ZoGeImpInterval(0.0, 1.0, 1e-12), ZoGeImpInterval(2.0, 3.0, 1e-12),
                 ZoGePoint3d(10, 0, 0), ZoGePoint3d(11, 0, 0), 1);
    d.addIntPoint(ZoGePoint3d(7, 7, 7), 0.5, 2.5, ZoGe::kXLeftToRight, ZoGe::kXLeftToRight, 1e-10);
    d.addOverlap(ZoGeImpInterval(4.0, 5.0, 1e-12), ZoGeImpInterval(6.0, 7.0, 1e-12),
                 ZoGePoint3d(20, 0, 0), ZoGePoint3d(21, 0, 0), 0);
    d.addIntPoint(ZoGePoint3d(8, 8, 8), 0.6, 2.6, ZoGe::kXRightToLeft, ZoGe::kXRightToLeft, 1e-10);
    // The end points of the overlaps are not counted as intersection points, so two points and two
    // overlaps give 2 and 2.
    ASSERT_EQ(d.numIntPoints(), 2);
    ASSERT_EQ(d.numOverlap(), 2);
    expectPoint(d.intPnt(0), 7, 7, 7);
    expectPoint(d.intPnt(1), 8, 8, 8);

    ZoGeImpInterval a, b;
    ZoGePoint3d ps, pe;
    int same = -1;
    d.getOverlap(0, a, b, ps, pe, same);
    expectPoint(ps, 10, 0, 0);
    expectPoint(pe, 11, 0, 0);
    expectRange(a, 0.0, 1.0);
    EXPECT_EQ(same, 1);
    d.getOverlap(1, a, b, ps, pe, same);
    expectPoint(ps, 20, 0, 0);
    expectPoint(pe, 21, 0, 0);
    expectRange(b, 6.0, 7.0);
    EXPECT_EQ(same, 0);

    // Removing a point keeps the overlaps' end points with their overlaps.
    d.removeIntPoint(0);
    // The point count has just dropped from 2 to 1. An end point position worked out from the old
    // count would be off by one and return the wrong point here.
    d.getOverlap(1, a, b, ps, pe, same);
    expectPoint(ps, 20, 0, 0);
    expectPoint(pe, 21, 0, 0);
}

TEST(CurveIntData, RangeObjectsGoThroughTheHooks)
{
    zogetest::AllocProbe probe;
    ZoGeCurveIntData d;
    // Set before anything is stored, so that the check after reset can tell a kept flag from one
    // put back to 0.
    d.reverseOrder();
    addThree(d);
    EXPECT_EQ(probe.allocations(), 0); // points live in array storage
    d.addOverlap(ZoGeImpInterval(0.0, 1.0, 1e-12), ZoGeImpInterval(2.0, 3.0, 1e-12),
                 ZoGePoint3d(), ZoGePoint3d(), 1);
    // One overlap costs two allocations, one range for each curve.
    EXPECT_EQ(probe.allocations(), 2);
    EXPECT_EQ(probe.live(), 2);

    d.reset();
    EXPECT_EQ(probe.live(), 0);
    EXPECT_EQ(d.numIntPoints(), 0);
    EXPECT_EQ(d.numOverlap(), 0);
    EXPECT_EQ(d.orderReversed(), 1); // reset keeps the flag

    d.addOverlap(ZoGeImpInterval(0.0, 1.0, 1e-12), ZoGeImpInterval(2.0, 3.0, 1e-12),
                 ZoGePoint3d(), ZoGePoint3d(), 1);
    EXPECT_EQ(probe.live(), 2);
    {
        ZoGeCurveIntData other;
        other.addOverlap(ZoGeImpInterval(0.0, 1.0, 1e-12), ZoGeImpInterval(2.0, 3.0, 1e-12),
                         ZoGePoint3d(), ZoGePoint3d(), 0);
        EXPECT_EQ(probe.live(), 4);
    }
    EXPECT_EQ(probe.live(), 2); // the destructor releases the ranges
}

TEST(CurveIntData, CopiesOwnTheirRanges)
{
    zogetest::AllocProbe probe;
    // Created on the heap so that it can be destroyed before the copies are read. Copies that
    // shared its ranges would then be left with released storage.
    ZoGeCurveIntData* src = new ZoGeCurveIntData;
    src->reverseOrder();
    addThree(*src);
    src->addOverlap(ZoGeImpInterval(0.0, 1.0, 1e-12), ZoGeImpInterval(2.0, 3.0, 1e-12),
                    ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 0, 0), 0);

    ZoGeCurveIntData copy(*src);
    // Two ranges belong to the source and two to the copy; the records themselves do not show in
    // the count.
    EXPECT_EQ(probe.live(), 4);
    EXPECT_EQ(copy.orderReversed(), 1);

    ZoGeCurveIntData assigned;
    assigned.addOverlap(ZoGeImpInterval(8.0, 9.0, 1e-12), ZoGeImpInterval(8.0, 9.0, 1e-12),
                        ZoGePoint3d(), ZoGePoint3d(), 1);
    EXPECT_EQ(probe.live(), 6);
    assigned = *src; // its own two ranges go, two copies come
    // 6 - 2 + 2: had the assignment forgotten its old ranges, the count would be 8.
    EXPECT_EQ(probe.live(), 6);
    EXPECT_EQ(assigned.orderReversed(), 1);

    src->reset();
    delete src;
    EXPECT_EQ(probe.live(), 4);

    for (const ZoGeCurveIntData* d : {&copy, &assigned}) {
        ASSERT_EQ(d->numIntPoints(), 3);
        ASSERT_EQ(d->numOverlap(), 1);
        expectEntry(*d, 2, 3, 2.1, 2.2, ZoGe::kXUndecided, ZoGe::kXUnclassified, 1e-3);
        ZoGeImpInterval a, b;
        ZoGePoint3d ps, pe;
        int same = -1;
        d->getOverlap(0, a, b, ps, pe, same);
        expectRange(a, 0.0, 1.0);
        expectRange(b, 2.0, 3.0);
        expectPoint(ps, 1, 0, 0);
        expectPoint(pe, 2, 0, 0);
    }
}

TEST(CurveIntData, SelfAssignmentIsANoOp)
{
    ZoGeCurveIntData d;
    addThree(d);
    d.addOverlap(ZoGeImpInterval(0.0, 1.0, 1e-12), ZoGeImpInterval(2.0, 3.0, 1e-12),
                 ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 0, 0), 1);
    // Started after the set-up, so the two ranges already held do not count and both figures
    // describe the assignment alone.
    zogetest::AllocProbe probe;
    ZoGeCurveIntData& alias = d;
    d = alias;
    EXPECT_EQ(probe.allocations(), 0);
    EXPECT_EQ(probe.live(), 0);
    ASSERT_EQ(d.numOverlap(), 1);
    ZoGeImpInterval a, b;
    ZoGePoint3d ps, pe;
    int same = -1;
    d.getOverlap(0, a, b, ps, pe, same);
    expectRange(a, 0.0, 1.0);
    expectRange(b, 2.0, 3.0);
    EXPECT_EQ(d.numIntPoints(), 3);
}

TEST(CurveIntData, FailedRangeAllocationStoresNothing)
{
    const ZoGeImpInterval r(0.0, 1.0, 1e-12);
    // With 0 the first range of the pair fails; with 1 the first is obtained and the second fails,
    // which is the case where something has to be given back.
    for (long okBefore = 0; okBefore < 2; ++okBefore) {
        SCOPED_TRACE(okBefore);
        ZoGeCurveIntData d;
        // A point is already present, so the failed call can be seen to leave the earlier contents
        // alone.
        d.addIntPoint(ZoGePoint3d(), 0, 0, ZoGe::kXUndecided, ZoGe::kXUndecided, 0);
        zogetest::AllocProbe probe;
        {
            zogetest::ScopedAllocFailure fail(okBefore);
            d.addOverlap(r, r, ZoGePoint3d(1, 0, 0), ZoGePoint3d(2, 0, 0), 1);
        }
        EXPECT_EQ(probe.live(), 0); // the range obtained before the failure is released
        EXPECT_EQ(d.numOverlap(), 0);
        EXPECT_EQ(d.numIntPoints(), 1);
        // The record goes on working: the next overlap lands in the right place.
        d.addOverlap(r, r, ZoGePoint3d(3, 0, 0), ZoGePoint3d(4, 0, 0), 1);
        ZoGeImpInterval a, b;
        ZoGePoint3d ps, pe;
        int same = -1;
        d.getOverlap(0, a, b, ps, pe, same);
        expectPoint(ps, 3, 0, 0);
        expectPoint(pe, 4, 0, 0);
    }
}

TEST(CurveIntData, FailedCopiesLeaveConsistentRecords)
{
    ZoGeCurveIntData src;
    addThree(src);
    src.addOverlap(ZoGeImpInterval(0.0, 1.0, 1e-12), ZoGeImpInterval(2.0, 3.0, 1e-12),
                   ZoGePoint3d(), ZoGePoint3d(), 1);
    src.addOverlap(ZoGeImpInterval(4.0, 5.0, 1e-12), ZoGeImpInterval(6.0, 7.0, 1e-12),
                   ZoGePoint3d(), ZoGePoint3d(), 0);

    // The source's four ranges were allocated before this probe and are not in its counts.
    zogetest::AllocProbe probe;
    {
        // Two allocations succeed, enough for the first overlap, and the copy fails on the second.
        // A constructor has no earlier state to keep, so the result is an empty record.
        zogetest::ScopedAllocFailure fail(2);
        ZoGeCurveIntData copy(src);
        EXPECT_EQ(copy.numIntPoints(), 0); // empty rather than partly copied
        EXPECT_EQ(copy.numOverlap(), 0);
    }
    EXPECT_EQ(probe.live(), 0);

    ZoGeCurveIntData target;
    target.addIntPoint(ZoGePoint3d(9, 9, 9), 1, 2, ZoGe::kXTouchLeft, ZoGe::kXTouchLeft, 0);
    target.addOverlap(ZoGeImpInterval(8.0, 9.0, 1e-12), ZoGeImpInterval(8.0, 9.0, 1e-12),
                      ZoGePoint3d(), ZoGePoint3d(), 1);
    {
        // Three of the four ranges are obtained before the failure. The target can keep its old
        // contents only if all the new ranges are in hand before its own are released.
        zogetest::ScopedAllocFailure fail(3);
        target = src;
    }
    EXPECT_EQ(probe.live(), 2); // target's own ranges, nothing else
    ASSERT_EQ(target.numIntPoints(), 1); // unchanged
    ASSERT_EQ(target.numOverlap(), 1);
    expectPoint(target.intPnt(0), 9, 9, 9);
    ZoGeImpInterval a, b;
    ZoGePoint3d ps, pe;
    int same = -1;
    target.getOverlap(0, a, b, ps, pe, same);
    expectRange(a, 8.0, 9.0);
}

} // namespace
