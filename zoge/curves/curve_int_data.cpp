/*
 * Keeps the result of a curve-pair intersection in five arrays that must stay in step. mPoints
 * holds the intersection points first, then two end points per overlap; each point also has three
 * entries in mParams and two in mConfigs, each overlap two owned pointers in mRanges and one flag
 * in mSameDir. Both counts are derived from array lengths, so an addition that fails halfway is
 * rolled back and mComplete drops to 0. The order-reversed flag is used as an index offset when
 * reading and as an exchange when adding.
 */
#include "zoge/curves/curve_int_data.h"

#include "zoge/foundation/internal/scope_guard.h"

ZoGeCurveIntData::ZoGeCurveIntData()
    : mPoints(0, 8), mParams(0, 8), mConfigs(0, 8), mRanges(0, 8), mSameDir(0, 8),
      mOrderReversed(0), mComplete(1)
{
}

ZoGeCurveIntData::ZoGeCurveIntData(const ZoGeCurveIntData& src)
    : mPoints(src.mPoints), mParams(src.mParams), mConfigs(src.mConfigs), mRanges(src.mRanges),
      mSameDir(src.mSameDir), mOrderReversed(src.mOrderReversed), mComplete(src.mComplete)
{
    // The pointers copied above are the source's; each becomes a range of our own. When
    // storage runs out the copy is left empty rather than holding part of the source.
    const int complete = mPoints.logicalLength() == src.mPoints.logicalLength() &&
                         mParams.logicalLength() == src.mParams.logicalLength() &&
                         mConfigs.logicalLength() == src.mConfigs.logicalLength() &&
                         mRanges.logicalLength() == src.mRanges.logicalLength() &&
                         mSameDir.logicalLength() == src.mSameDir.logicalLength();
    // When cloneRanges fails, mRanges still holds pointers that belong to the source, so the
    // arrays are emptied without deleting anything.
    if (!complete || !cloneRanges(mRanges))
        clearArrays();
}

ZoGeCurveIntData& ZoGeCurveIntData::operator=(const ZoGeCurveIntData& src)
{
    if (this == &src)
        return *this;
    // Copy the ranges before anything is released, so that a failed allocation leaves this
    // record as it was.
    ZoArray<ZoGeImpInterval*> fresh(src.mRanges);
    if (fresh.logicalLength() != src.mRanges.logicalLength() || !cloneRanges(fresh))
        return *this;
    // The old ranges go now, while mRanges still lists them; the assignment below overwrites those
    // pointers and would leak them.
    releaseRanges();
    mPoints = src.mPoints;
    mParams = src.mParams;
    mConfigs = src.mConfigs;
    mRanges = fresh;
    mSameDir = src.mSameDir;
    mOrderReversed = src.mOrderReversed;
    mComplete = src.mComplete;
    if (mPoints.logicalLength() != src.mPoints.logicalLength() ||
        mParams.logicalLength() != src.mParams.logicalLength() ||
        mConfigs.logicalLength() != src.mConfigs.logicalLength() ||
        mRanges.logicalLength() != src.mRanges.logicalLength() ||
        mSameDir.logicalLength() != src.mSameDir.logicalLength()) {
        // The copies are deleted through fresh, which is known to list every one of them; mRanges
        // may have come up short.
        for (int i = 0; i < fresh.logicalLength(); ++i)
            delete fresh[i];
        clearArrays();
    }
    return *this;
}

ZoGeCurveIntData::~ZoGeCurveIntData()
{
    reset();
}

void ZoGeCurveIntData::reset()
{
    releaseRanges();
    clearArrays();
    mComplete = 1;
}

void ZoGeCurveIntData::reverseOrder()
{
    // The flag stays 0 or 1, since the readers add it to an index. A second call restores the
    // first order.
    mOrderReversed = 1 - mOrderReversed;
}

void ZoGeCurveIntData::releaseRanges()
{
    const int n = mRanges.logicalLength();
    for (int i = 0; i < n; ++i)
        delete mRanges[i];
    // With the length at 0, a later reset or destructor finds no pointer to delete twice.
    mRanges.setLogicalLength(0);
}

// Drops the range pointers without deleting what they point to. A caller that owns the ranges must
// release them first.
void ZoGeCurveIntData::clearArrays()
{
    mPoints.setLogicalLength(0);
    mParams.setLogicalLength(0);
    mConfigs.setLogicalLength(0);
    mRanges.setLogicalLength(0);
    mSameDir.setLogicalLength(0);
}

int ZoGeCurveIntData::cloneRanges(ZoArray<ZoGeImpInterval*>& ranges)
{
    const int n = ranges.logicalLength();
    int i = 0;
    // The copies made so far go back when one fails or the hook throws.
    auto drop = zoOnScopeExit([&] {
        // i is captured by reference, so it counts the copies finished when the guard runs. If the
        // third copy fails, i is 2 and entries 0 and 1 are deleted; the rest still point to the
        // source's ranges.
        for (int j = 0; j < i; ++j)
            delete ranges[j];
    });
    for (; i < n; ++i) {
        ZoGeImpInterval* copy = ZOGE_NEW(ZoGeImpInterval)(*ranges[i]);
        if (copy == nullptr)
            return 0;
        ranges[i] = copy;
    }
    drop.dismiss();
    return 1;
}

void ZoGeCurveIntData::addIntPoint(const ZoGePoint3d& point, double param1, double param2,
                                   ZoGe::ZoGeXConfig c1, ZoGe::ZoGeXConfig c2, double tol)
{
    const int f = mOrderReversed;
    const int index = numIntPoints(); // before the overlap end points, if there are any
    const int points = mPoints.logicalLength();
    const int params = mParams.logicalLength();
    const int configs = mConfigs.logicalLength();

    // With 2 points and 1 overlap, mPoints has 4 entries; the new point goes in at index 2 and the
    // overlap's ends move to 3 and 4. Appending would put it behind them and break the offsets
    // that getOverlap computes.
    if (numOverlap() > 0)
        mPoints.insertAt(index, point);
    else
        mPoints.append(point);
    mParams.append(f ? param2 : param1);
    mParams.append(f ? param1 : param2);
    mParams.append(tol);
    mConfigs.append(f ? c2 : c1);
    mConfigs.append(f ? c1 : c2);

    // Storage that could not grow: take back what was added so the counts stay in step.
    if (mPoints.logicalLength() != points + 1 || mParams.logicalLength() != params + 3 ||
        mConfigs.logicalLength() != configs + 2) {
        // The overlap count has not changed since the insertion, so the same test finds where the
        // point went.
        if (mPoints.logicalLength() == points + 1)
            mPoints.removeAt(numOverlap() > 0 ? index : points);
        mParams.setLogicalLength(params);
        mConfigs.setLogicalLength(configs);
        mComplete = 0;
    }
}

// The values go straight into the slots of stored curve 1 and curve 2. While the flag is set,
// getIntParams and getIntConfigs return them exchanged.
void ZoGeCurveIntData::setIntPoint(int i, const ZoGePoint3d& point, double param1, double param2,
                                   ZoGe::ZoGeXConfig c1, ZoGe::ZoGeXConfig c2, double tol)
{
    mPoints[i] = point;
    mParams[3 * i] = param1;
    mParams[3 * i + 1] = param2;
    mParams[3 * i + 2] = tol;
    mConfigs[2 * i] = c1;
    mConfigs[2 * i + 1] = c2;
}

void ZoGeCurveIntData::removeIntPoint(int i)
{
    mPoints.removeAt(i);
    // The upper index is included: for i = 1 this removes entries 3 to 5, and the configurations
    // below lose entries 2 and 3. The count drops by one, so overlap end points are still found
    // after the move.
    mParams.removeRange(3 * i, 3 * i + 2);
    mConfigs.removeRange(2 * i, 2 * i + 1);
}

void ZoGeCurveIntData::swapIntPoint(int i, int j)
{
    if (i == j)
        return;
    mPoints.swap(i, j);
    for (int k = 0; k < 3; ++k)
        mParams.swap(3 * i + k, 3 * j + k);
    for (int k = 0; k < 2; ++k)
        mConfigs.swap(2 * i + k, 2 * j + k);
}

ZoGePoint3d ZoGeCurveIntData::intPnt(int i) const
{
    return mPoints[i];
}

void ZoGeCurveIntData::getIntParams(int i, double& param1, double& param2) const
{
    const int f = mOrderReversed;
    // With the flag at 0 this reads entries 3i and 3i + 1; with the flag at 1 it reads 3i + 1 and
    // then 3i.
    param1 = mParams[3 * i + f];
    param2 = mParams[3 * i + 1 - f];
}

void ZoGeCurveIntData::getIntConfigs(int i, ZoGe::ZoGeXConfig& c1, ZoGe::ZoGeXConfig& c2) const
{
    const int f = mOrderReversed;
    c1 = mConfigs[2 * i + f];
    c2 = mConfigs[2 * i + 1 - f];
}

double ZoGeCurveIntData::intTol(int i) const
{
    return mParams[3 * i + 2];
}

void ZoGeCurveIntData::addOverlap(const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                                  const ZoGePoint3d& start, const ZoGePoint3d& end, int sameDir)
{
    // A record never holds a missing range: without both, the overlap is not stored (the
    // first goes back also when the hook throws on the second).
    ZoGeImpInterval* r1 = ZOGE_NEW(ZoGeImpInterval)(range1);
    auto drop1 = zoOnScopeExit([&r1] { delete r1; });
    ZoGeImpInterval* r2 = r1 != nullptr ? ZOGE_NEW(ZoGeImpInterval)(range2) : nullptr;
    if (r2 == nullptr) {
        mComplete = 0;
        return;
    }
    drop1.dismiss();
    const int f = mOrderReversed;
    const int ranges = mRanges.logicalLength();
    const int points = mPoints.logicalLength();
    const int flags = mSameDir.logicalLength();

    mRanges.append(f ? r2 : r1);
    mRanges.append(f ? r1 : r2);
    // The end points run in the direction of the stored curve 1.
    const int exchangeEnds = f && sameDir == 0;
    // If the curves run in opposite directions, a start along the caller's first curve is an end
    // along the other one, so exchanging the curves also exchanges the ends.
    mPoints.append(exchangeEnds ? end : start);
    mPoints.append(exchangeEnds ? start : end);
    mSameDir.append(sameDir);

    if (mRanges.logicalLength() != ranges + 2 || mPoints.logicalLength() != points + 2 ||
        mSameDir.logicalLength() != flags + 1) {
        // The pointers leave mRanges before they are deleted, so the record never lists a dead
        // range.
        mRanges.setLogicalLength(ranges);
        mPoints.setLogicalLength(points);
        mSameDir.setLogicalLength(flags);
        delete r1;
        delete r2;
        mComplete = 0;
    }
}

void ZoGeCurveIntData::getOverlap(int i, ZoGeImpInterval& range1, ZoGeImpInterval& range2,
                                  ZoGePoint3d& start, ZoGePoint3d& end, int& sameDir) const
{
    const int f = mOrderReversed;
    const int same = mSameDir[i];
    // Overlap ends follow all the points: with 3 points, overlap 1 has its ends at 5 and 6.
    const int b = numIntPoints() + 2 * i;
    range1 = *mRanges[2 * i + f];
    range2 = *mRanges[2 * i + 1 - f];
    // Undoes the exchange made by addOverlap, so a caller working in reversed order reads back the
    // ends as it gave them.
    if (f && same == 0) {
        start = mPoints[b + 1];
        end = mPoints[b];
    } else {
        start = mPoints[b];
        end = mPoints[b + 1];
    }
    sameDir = same;
}
