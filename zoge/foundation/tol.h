#ifndef ZOGE_FOUNDATION_TOL_H
#define ZOGE_FOUNDATION_TOL_H

#include "zoge/foundation/export.h"

// Tolerance pair for point and vector comparisons; relative mode scales both by the
// magnitude of the operands (never below 1).
class ZOGE_API ZoGeTol {
public:
    ZoGeTol() : mEqualPoint(1e-10), mEqualVector(1e-12), mRelative(0) {}

    double equalPoint() const { return mEqualPoint; }
    double equalVector() const { return mEqualVector; }
    void setEqualPoint(double v) { mEqualPoint = v; }
    void setEqualVector(double v) { mEqualVector = v; }

    ZoGeTol& operator=(const ZoGeTol&) = default;
    ZoGeTol(const ZoGeTol&) = default;

    // The relative flag belongs to the tolerance itself, so every comparison that takes a
    // plain ZoGeTol honours it.
    int relative() const { return mRelative; }

    // Shared comparison rule: |d|^2 <= t^2, where t is scaled by max(1, |coordinates|) in
    // relative mode. `a` and `b` hold n coordinates each. NaN anywhere never compares equal;
    // neither NaN nor an infinite coordinate raises the scale.
    int isEqual(const double* a, const double* b, int n, double t) const;

protected:
    double mEqualPoint;
    double mEqualVector;
    int mRelative;
};

class ZOGE_API ZoGeTolA : public ZoGeTol {
public:
    ZoGeTolA() { mRelative = 1; }
    ZoGeTolA(const ZoGeTolA&) = default;
    ZoGeTolA& operator=(const ZoGeTolA&) = default;

    int isRelativeTol() const { return mRelative != 0 ? 1 : 0; }
    void setToRelativeTol() { mRelative = 1; }
    void setToAbsoluteTol() { mRelative = 0; }
};

#endif
