/*
 * Fits lines and planes to point sets by principal axes, and defines the shared offset and break
 * settings. Each fit takes the centroid, sums the scatter of the points about it, solves that
 * symmetric matrix for its eigenvectors and picks one as a direction: the largest eigenvalue for a
 * line, the smallest for a plane's normal. The points are then measured against the result and the
 * tolerance. Rational control points are first divided by their weights and then take the ordinary
 * plane fit. An empty or non-finite input shows up as a non-finite centroid, which the fits test
 * before they solve anything.
 */
#include "zoge/planar/zoge_util.h"

#include <cmath>

#include "zoge/analytic/line2d.h"
#include "zoge/analytic/line3d.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/vector2d.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/numerics/nm_matrix.h"
#include "zoge/numerics/nm_vector.h"

namespace {

int noBreak()
{
    return 0;
}

int isFinite(const ZoGePoint2d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) ? 1 : 0;
}

int isFinite(const ZoGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) ? 1 : 0;
}

// The column of the solved eigensystem whose eigenvalue wins: the largest or the smallest;
// on a tie the first such column, or the last when `lastOnTie` is set.
int pickEigen(const NmVector& values, int largest, int lastOnTie)
{
    // With values (2, 5, 5) and largest set, the answer is column 1, or column 2 with lastOnTie. A
    // NaN in a later column fails both comparisons and is passed over, but one in column 0 stays
    // picked, so callers check the resulting direction.
    int pick = 0;
    for (int i = 1; i < values.dim(); ++i) {
        const double v = values[i];
        const double best = values[pick];
        const int better = largest ? v > best : v < best;
        if (better || (lastOnTie && v == best))
            pick = i;
    }
    return pick;
}

ZoGeVector3d column3(const NmMatrix& m, int j)
{
    return ZoGeVector3d(m(0, j), m(1, j), m(2, j));
}

int isFinite(const ZoGeVector3d& v)
{
    return isFinite(ZoGePoint3d(v.x, v.y, v.z));
}

// The direction of the fit: the eigenvector of the extreme eigenvalue of the scatter
// matrix. 0 when the eigensystem fails or yields no finite direction.
int fitDirection(const ZoArray<ZoGePoint3d>& points, int largest, ZoGeVector3d& d)
{
    NmMatrix s = ZoGeUtil::covarianceOf(points);
    NmVector values(3);
    // The solve overwrites s with the eigenvectors, one per column, so the scatter sums are gone
    // afterwards.
    if (!s.eigensystem(values))
        return 0;
    d = column3(s, pickEigen(values, largest, 0));
    return isFinite(d);
}

} // namespace

short ZoGeUtil::offsetMethod = 2;
short ZoGeUtil::exactOffset = 0;
// Starts at a function that answers 0, so polling works before another one is installed.
int (*ZoGeUtil::gBreakFunc)() = noBreak;

ZoGePoint2d ZoGeUtil::centroidOf(const ZoArray<ZoGePoint2d>& points)
{
    double x = 0.0;
    double y = 0.0;
    for (int i = 0; i < points.logicalLength(); ++i) {
        x += points[i].x;
        y += points[i].y;
    }
    // For an empty array this is infinity, and 0 times infinity gives the NaN coordinates that the
    // fits reject.
    const double r = 1.0 / static_cast<double>(points.logicalLength());
    return ZoGePoint2d(x * r, y * r);
}

ZoGePoint3d ZoGeUtil::centroidOf(const ZoArray<ZoGePoint3d>& points)
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    for (int i = 0; i < points.logicalLength(); ++i) {
        x += points[i].x;
        y += points[i].y;
        z += points[i].z;
    }
    const double r = 1.0 / static_cast<double>(points.logicalLength());
    return ZoGePoint3d(x * r, y * r, z * r);
}

void ZoGeUtil::getMomentsOfInertiaOf(const ZoArray<ZoGePoint2d>& points, double (*moments)[2])
{
    // Points (0,0) and (2,2) have centroid (1,1) and give 2 in all four entries.
    const ZoGePoint2d c = centroidOf(points);
    double xx = 0.0;
    double yy = 0.0;
    double xy = 0.0;
    for (int i = 0; i < points.logicalLength(); ++i) {
        const double dx = points[i].x - c.x;
        const double dy = points[i].y - c.y;
        xx += dx * dx;
        yy += dy * dy;
        xy += dx * dy;
    }
    moments[0][0] = xx;
    moments[1][1] = yy;
    moments[0][1] = xy;
    moments[1][0] = xy;
}

void ZoGeUtil::getMomentsOfInertiaOf(const ZoArray<ZoGePoint3d>& points, double (*moments)[3])
{
    const ZoGePoint3d c = centroidOf(points);
    double s[3][3] = {{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}};
    for (int i = 0; i < points.logicalLength(); ++i) {
        const double d[3] = {points[i].x - c.x, points[i].y - c.y, points[i].z - c.z};
        // The matrix is symmetric, so only the upper triangle is summed; the copy below mirrors
        // it.
        for (int a = 0; a < 3; ++a)
            for (int b = a; b < 3; ++b)
                s[a][b] += d[a] * d[b];
    }
    for (int a = 0; a < 3; ++a)
        for (int b = a; b < 3; ++b) {
            moments[a][b] = s[a][b];
            moments[b][a] = s[a][b];
        }
}

NmMatrix ZoGeUtil::covarianceOf(const ZoArray<ZoGePoint3d>& points)
{
    double s[3][3];
    getMomentsOfInertiaOf(points, s);
    NmMatrix m(3, 3);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            m(a, b) = s[a][b];
    return m;
}

int ZoGeUtil::getLineDefinedBy(const ZoArray<ZoGePoint3d>& points, ZoGeLine3d& line, double tol)
{
    const ZoGePoint3d c = centroidOf(points);
    ZoGeVector3d d;
    if (!isFinite(c) || !fitDirection(points, 1, d))
        return 0;
    line.set(c, d);
    for (int i = 0; i < points.logicalLength(); ++i) {
        const ZoGePoint3d& p = points[i];
        // Projects p onto the line; leaving out a division by the squared length of d relies on d
        // being a unit vector.
        const ZoGePoint3d q = c + d * (p - c).dotProduct(d);
        // Written so that a distance that is not a number fails the test too.
        if (!(p.distanceTo(q) <= tol))
            return 0;
    }
    return 1;
}

int ZoGeUtil::getLineDefinedBy(const ZoArray<ZoGePoint2d>& points, ZoGeLine2d& line, double tol)
{
    const ZoGePoint2d c = centroidOf(points);
    if (!isFinite(c))
        return 0;
    double s[2][2];
    getMomentsOfInertiaOf(points, s);
    NmMatrix m(2, 2);
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            m(a, b) = s[a][b];
    NmVector values(2);
    if (!m.eigensystem(values))
        return 0;
    const int k = pickEigen(values, 1, 1);
    const ZoGeVector2d u(m(0, k), m(1, k));
    const ZoGeVector2d normal(-u.y, u.x);
    double hMin = 0.0;
    double hMax = 0.0;
    // Heights are signed distances from the line through the centroid. They average to zero, so
    // starting both extremes at 0 does not widen the band beyond rounding.
    for (int i = 0; i < points.logicalLength(); ++i) {
        const double h = (points[i] - c).dotProduct(normal);
        if (h > hMax)
            hMax = h;
        if (h < hMin)
            hMin = h;
    }
    // The band may be twice tol wide because the line is moved to its middle. With tol 1 and
    // heights from -0.5 to 1.5, the width 2 passes and the line shifts by 0.5, leaving both
    // extremes 1 away.
    if (!(2.0 * tol >= hMax - hMin) || !isFinite(ZoGePoint2d(u.x, u.y)))
        return 0;
    line.set(c + normal * ((hMax + hMin) / 2.0), u);
    return 1;
}

int ZoGeUtil::getPlaneDefinedBy(const ZoArray<ZoGePoint3d>& points, ZoGePlane& plane, double tol)
{
    const ZoGePoint3d c = centroidOf(points);
    ZoGeVector3d normal;
    // The normal is the direction of least spread. Collinear points leave it undetermined about
    // their line, and whichever eigenvector is picked still gives a plane through them.
    if (!isFinite(c) || !fitDirection(points, 0, normal))
        return 0;
    plane.set(c, normal);
    for (int i = 0; i < points.logicalLength(); ++i)
        if (!(std::fabs(plane.signedDistanceTo(points[i])) <= tol))
            return 0;
    return 1;
}

int ZoGeUtil::getPlaneDefinedByHomogeneous(const ZoArray<ZoGePoint3d>& points,
                                           const ZoArray<double>& weights, ZoGePlane& plane,
                                           double tol)
{
    const int n = points.logicalLength();
    // Surplus weights are ignored; too few would be read past their end below.
    if (weights.logicalLength() < n)
        return 0;
    ZoArray<ZoGePoint3d> cartesian(n, 8);
    // A point (4, 6, 2) with weight 2 becomes (2, 3, 1). A zero weight makes the coordinates
    // non-finite, which the centroid test in getPlaneDefinedBy catches.
    for (int i = 0; i < n; ++i)
        cartesian.append(points[i] * (1.0 / weights[i]));
    // A shorter array would mean that some points were not stored, and the fit would silently
    // ignore them.
    if (cartesian.logicalLength() != n)
        return 0;
    return getPlaneDefinedBy(cartesian, plane, tol);
}
