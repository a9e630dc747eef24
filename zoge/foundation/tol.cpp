#include "zoge/foundation/tol.h"

#include <limits>

int ZoGeTol::isEqual(const double* a, const double* b, int n, double t) const
{
    double d2 = 0.0;
    double scale = 1.0;
    for (int i = 0; i < n; ++i) {
        if (a[i] != a[i] || b[i] != b[i])
            return 0;
        const double d = a[i] - b[i];
        d2 += d * d;
        if (mRelative != 0) {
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
    if (mRelative != 0)
        t = scale * t;
    // Written as "t*t >= d2" so a NaN difference (inf - inf) compares false.
    return (t * t >= d2) ? 1 : 0;
}
