#ifndef ZOGE_FOUNDATION_INTERNAL_TOL_RULE_H
#define ZOGE_FOUNDATION_INTERNAL_TOL_RULE_H

#include <cmath>
#include <limits>

#include "zoge/foundation/internal/scaled_length.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"

// The shared comparison rule of ZoGeTol::isEqual (one home: isEqual itself runs it). Inline,
// so that the closed forms that compare a few points per call do it without a call and a loop
// of run-time length; the operations and their order are those of isEqual, so are the answers.
inline int zoTolIsEqual(int relative, const double* a, const double* b, int n, double t)
{
    double d2 = 0.0;
    double scale = 1.0;
    for (int i = 0; i < n; ++i) {
        if (a[i] != a[i] || b[i] != b[i])
            return 0;
        const double d = a[i] - b[i];
        d2 += d * d;
        if (relative != 0) {
            // Only finite coordinates set the scale: an infinite one would make the tolerance
            // infinite, and an infinite point would then equal every point (and an infinite
            // vector count as zero-length).
            const double kHuge = std::numeric_limits<double>::max();
            const double fa = a[i] < 0.0 ? -a[i] : a[i];
            const double fb = b[i] < 0.0 ? -b[i] : b[i];
            if (fa > scale && fa <= kHuge)
                scale = fa;
            if (fb > scale && fb <= kHuge)
                scale = fb;
        }
    }
    if (relative != 0)
        t = scale * t;
    // Written as "t*t >= d2" so a NaN difference (inf - inf) compares false.
    return (t * t >= d2) ? 1 : 0;
}

// ZoGePoint3d::isEqualTo.
inline int zoPointsEqual(const ZoGePoint3d& p, const ZoGePoint3d& q, const ZoGeTol& tol)
{
    const double a[3] = {p.x, p.y, p.z};
    const double b[3] = {q.x, q.y, q.z};
    return zoTolIsEqual(tol.relative(), a, b, 3, tol.equalPoint());
}

// ZoGeVector3d::isZeroLength.
inline int zoZeroLength(const ZoGeVector3d& v, const ZoGeTol& tol)
{
    const double a[3] = {v.x, v.y, v.z};
    const double b[3] = {0.0, 0.0, 0.0};
    return zoTolIsEqual(tol.relative(), a, b, 3, tol.equalVector());
}

// ZoGeVector3d::length.
inline double zoLength(const ZoGeVector3d& v)
{
    const double s = v.x * v.x + v.y * v.y + v.z * v.z;
    if (zoNeedsScaledLength(s)) {
        const double c[3] = {v.x, v.y, v.z};
        return zoScaledLength(c, 3);
    }
    return std::sqrt(s);
}

// ZoGeVector3d::normal(tol): unchanged when not longer than the vector tolerance.
inline ZoGeVector3d zoUnit(const ZoGeVector3d& v, const ZoGeTol& tol)
{
    const double len = zoLength(v);
    if (len <= tol.equalVector())
        return v;
    const double k = 1.0 / len;
    return ZoGeVector3d(v.x * k, v.y * k, v.z * k);
}

#endif
