#ifndef ZOGE_CURVES_CURVE_INT_DATA_H
#define ZOGE_CURVES_CURVE_INT_DATA_H

#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/zoge_scope.h"

// The result of a curve-pair intersection: intersection points with their parameters,
// tolerances and configurations, then overlaps with their parameter ranges (owned range
// objects), end points and same-direction flags.
//
// The arrays always hold curve 1 before curve 2 of the outermost call. While the
// order-reversed flag is set, the adding and reading operations exchange the two curves, so
// a partner computing with the roles exchanged reads and writes its own order; the
// operations by storage position (setIntPoint, swapIntPoint, removeIntPoint, intPnt, intTol)
// ignore the flag. Indices are not checked.
class ZOGE_API ZoGeCurveIntData {
public:
    ZoGeCurveIntData();
    ZoGeCurveIntData(const ZoGeCurveIntData& src);
    ZoGeCurveIntData& operator=(const ZoGeCurveIntData& src);
    ~ZoGeCurveIntData();

    // Empties the record and releases the range objects; the flag stays.
    void reset();
    void reverseOrder();
    int orderReversed() const { return mOrderReversed; }

    int numIntPoints() const { return mConfigs.logicalLength() / 2; }
    int numOverlap() const { return mRanges.logicalLength() / 2; }
    // 0 once a point or overlap could not be stored for want of memory: the record then
    // holds part of a result, which no caller may report as the answer. reset() clears it.
    int isComplete() const { return mComplete; }
    // For an intersector that could not finish for want of memory.
    void markIncomplete() { mComplete = 0; }

    void addIntPoint(const ZoGePoint3d& point, double param1, double param2,
                     ZoGe::ZoGeXConfig c1, ZoGe::ZoGeXConfig c2, double tol);
    void setIntPoint(int i, const ZoGePoint3d& point, double param1, double param2,
                     ZoGe::ZoGeXConfig c1, ZoGe::ZoGeXConfig c2, double tol);
    void removeIntPoint(int i);
    void swapIntPoint(int i, int j);
    ZoGePoint3d intPnt(int i) const;
    void getIntParams(int i, double& param1, double& param2) const;
    void getIntConfigs(int i, ZoGe::ZoGeXConfig& c1, ZoGe::ZoGeXConfig& c2) const;
    double intTol(int i) const;

    // Stores nothing when the range objects cannot be allocated.
    void addOverlap(const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                    const ZoGePoint3d& start, const ZoGePoint3d& end, int sameDir);
    void getOverlap(int i, ZoGeImpInterval& range1, ZoGeImpInterval& range2, ZoGePoint3d& start,
                    ZoGePoint3d& end, int& sameDir) const;

private:
    void releaseRanges();
    void clearArrays();
    // Replaces every range pointer by an owned copy of what it points to. On failure the
    // copies made so far are released and the answer is 0 (the pointers are then not owned).
    static int cloneRanges(ZoArray<ZoGeImpInterval*>& ranges);

    ZoArray<ZoGePoint3d> mPoints;
    ZoArray<double> mParams;
    ZoArray<ZoGe::ZoGeXConfig> mConfigs;
    ZoArray<ZoGeImpInterval*> mRanges;
    ZoArray<int> mSameDir;
    int mOrderReversed;
    int mComplete;
};

#endif
