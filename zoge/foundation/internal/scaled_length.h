#ifndef ZOGE_FOUNDATION_INTERNAL_SCALED_LENGTH_H
#define ZOGE_FOUNDATION_INTERNAL_SCALED_LENGTH_H

#include <cfloat>
#include <cmath>

// The Euclidean length of finite components whose squares overflow (near 1e300) or underflow
// (near 1e-200): the components are divided by the largest magnitude first, so the sum of
// squares stays in range. Callers take the plain root of the plain sum whenever that sum is a
// normal number, so ordinary vectors keep exactly the length they always had.
inline bool zoNeedsScaledLength(double sumOfSquares)
{
    return !(sumOfSquares >= DBL_MIN && sumOfSquares <= DBL_MAX);
}

inline double zoScaledLength(const double* c, int n)
{
    double m = 0.0;
    for (int i = 0; i < n; ++i) {
        const double a = std::fabs(c[i]);
        // An infinite or NaN component has no finite length to recover.
        if (!std::isfinite(a))
            return a + m;
        if (a > m)
            m = a;
    }
    if (m == 0.0)
        return 0.0;
    double s = 0.0;
    for (int i = 0; i < n; ++i) {
        const double r = c[i] / m;
        s += r * r;
    }
    return m * std::sqrt(s);
}

#endif
