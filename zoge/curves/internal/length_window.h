#ifndef ZOGE_CURVES_INTERNAL_LENGTH_WINDOW_H
#define ZOGE_CURVES_INTERNAL_LENGTH_WINDOW_H

#include "zoge/curves/imp_curve3d.h"
#include "zoge/foundation/imp_interval.h"

// The bracket a parameter-at-length search walks from datum: one period on the side it walks
// on a periodic curve, else the curve's interval with finite stand-ins for open ends.
// Answers whether the curve is periodic.
inline int zoLengthSearchWindow(const ZoGeImpCurve3d& curve, double datum, int forward,
                                double& lo, double& hi)
{
    const double kOpenEndSpan = 1e21;
    const double kUnboundedEnd = 1e11;
    double period = 0.0;
    if (curve.isPeriodic(period, 0)) {
        lo = forward ? datum : datum - period;
        hi = forward ? datum + period : datum;
        return 1;
    }
    ZoGeImpInterval range;
    curve.getInterval(range, 0, 0);
    if (range.isBounded()) {
        lo = range.lowerBound();
        hi = range.upperBound();
    } else if (range.isBoundedBelow()) {
        lo = range.lowerBound();
        hi = lo + kOpenEndSpan;
    } else if (range.isBoundedAbove()) {
        hi = range.upperBound();
        lo = hi - kOpenEndSpan;
    } else {
        lo = -kUnboundedEnd;
        hi = kUnboundedEnd;
    }
    return 0;
}

#endif
