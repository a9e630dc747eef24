/*
 * Answers point queries against a sampled polyline: the nearest place on it, or the segments close
 * to a point, one after another. Both searches give a place as a segment index and a fraction from
 * 0 to 1 along it. nextCloseSegment remembers nothing between calls, so a caller starts with index
 * -1 and passes the returned index back until the answer is 0.
 */
#include "zoge/splines/internal/eval_data_nurb_closest.h"

#include <cmath>
#include <limits>

#include "zoge/foundation/context.h"

ZoGeEvalDataNurbClosest::~ZoGeEvalDataNurbClosest()
{
    if (ownsSamples != 0 && samples != nullptr)
        ZoGeContext::gFreeMem(samples);
}

ZoGePoint3d ZoGeEvalDataNurbClosest::sample(int i) const
{
    const double* s = samples + static_cast<long>(i) * dimension;
    return ZoGePoint3d(s[0], s[1], s[2]);
}

double ZoGeEvalDataNurbClosest::nearestSegment(const ZoGePoint3d& q, int& index,
                                               double& fraction, const ZoGeTol& tol) const
{
    index = 0;
    fraction = 0.0;
    if (count <= 0)
        return 0.0;
    const double eps2 = tol.equalPoint() * tol.equalPoint();
    const double inf = std::numeric_limits<double>::infinity();
    const long step = dimension;
    const double qx = q.x, qy = q.y, qz = q.z;
    const double* p = samples;
    double best = (q - sample(0)).lengthSqrd();
    // Every case is computed and one selected: a branch per segment would be taken at
    // random along a long polyline, and mispredicted branches cost more than the sums.
    for (int k = 0; k + 1 < count; ++k, p += step) {
        const double ex = qx - p[0], ey = qy - p[1], ez = qz - p[2];
        const double dx = p[step] - p[0], dy = p[step + 1] - p[1], dz = p[step + 2] - p[2];
        const double dd = dx * dx + dy * dy + dz * dz;
        const double de = dx * ex + dy * ey + dz * ez;
        const double ee = ex * ex + ey * ey + ez * ez;
        const double fx = qx - p[step], fy = qy - p[step + 1], fz = qz - p[step + 2];
        const double ff = fx * fx + fy * fy + fz * fz;
        // A zero-length segment divides by zero here; the result goes unused, because tiny then
        // selects the distance to the segment's end.
        const double along = de / dd;
        const bool tiny = dd <= eps2;
        // A projection past the end is the next segment's start: passed over.
        const bool past = !tiny && de > dd;
        const bool inside = !tiny && !past && de >= 0.0;
        const double s = tiny ? 1.0 : inside ? along : 0.0;
        const double dist = tiny ? ff : past ? inf : inside ? ee - along * de : ee;
        if (dist < best) {
            best = dist;
            index = k;
            fraction = s;
        }
    }
    // The last segment has no successor to catch a projection past its end, so the last sample is
    // tested by itself. With samples at x = 0 and x = 10 and q at x = 12, this gives index 0,
    // fraction 1 and distance 2.
    if (count >= 2) {
        const double last = (q - sample(count - 1)).lengthSqrd();
        if (last < best) {
            best = last;
            index = count - 2;
            fraction = 1.0;
        }
    }
    // Rounding in ee - along * de can leave a tiny negative square when q lies on a segment.
    return std::sqrt(best > 0.0 ? best : 0.0);
}

int ZoGeEvalDataNurbClosest::nextCloseSegment(const ZoGePoint3d& q, int& index,
                                              double& fraction, const ZoGeTol& tol) const
{
    const double eps = tol.equalPoint();
    const int start = index < -1 ? 0 : index + 1;
    for (int k = start; k + 1 < count; ++k) {
        const ZoGePoint3d a = sample(k);
        const ZoGePoint3d b = sample(k + 1);
        bool inBox = true;
        for (int c = 0; c < 3 && inBox; ++c) {
            const double lo = std::fmin(a[c], b[c]) - eps;
            const double hi = std::fmax(a[c], b[c]) + eps;
            inBox = q[c] >= lo && q[c] <= hi;
        }
        if (!inBox)
            continue;
        const ZoGeVector3d d = b - a;
        const ZoGeVector3d e = q - a;
        const double dd = d.lengthSqrd();
        const double de = d.dotProduct(e);
        const double ee = e.lengthSqrd();
        // The left side is dd times the squared distance from q to the segment's line, so no
        // division is needed and a zero-length segment passes. A projection past the end is left
        // to the next segment.
        if (dd * ee - de * de > dd * eps * eps || de > dd)
            continue;
        if (de < 0.0 && std::sqrt(ee) > eps)
            continue;
        index = k;
        // A segment shorter than the tolerance gives no direction to measure along.
        const double len = std::sqrt(dd);
        // The fraction is the distance from a, not the projection, so a q slightly before the
        // start still gets a small positive value.
        fraction = len < eps ? 0.0 : std::fmin(std::sqrt(ee) / len, 1.0);
        return 1;
    }
    // The end sample answers once: a caller that asks again after it gets no answer.
    if (count >= 2 && index < count - 2 && (q - sample(count - 1)).length() < eps) {
        index = count - 2;
        fraction = 1.0;
        return 1;
    }
    return 0;
}
