/*
 * Measures, compares and moves points of the plane. Rotation, scaling and reflection share one
 * pattern: take the vector from a fixed point, change it, then add it back to that fixed point.
 * Matrix transforms all go through setToProduct, and the editing methods return the point itself
 * so calls can be chained.
 */
#include "zoge/foundation/point2d.h"

#include <cmath>

#include "zoge/analytic/line2d.h"
#include "zoge/foundation/matrix2d.h"
#include "zoge/foundation/internal/tol_rule.h"

const ZoGePoint2d ZoGePoint2d::kOrigin(0.0, 0.0);

double ZoGePoint2d::distanceTo(const ZoGePoint2d& p) const
{
    return (*this - p).length();
}

ZoGePoint2d& ZoGePoint2d::setToProduct(const ZoGeMatrix2d& m, const ZoGePoint2d& p)
{
    // p may be this: read it completely first.
    const double px = p.x, py = p.y;
    double qx = m(0, 0) * px + m(0, 1) * py + m(0, 2);
    double qy = m(1, 0) * px + m(1, 1) * py + m(1, 2);
    // Exact comparisons: only a matrix whose last row is literally (0, 0, 1) is affine.
    if (m(2, 0) != 0.0 || m(2, 1) != 0.0 || m(2, 2) != 1.0) {
        // With an identity upper part and last row (0, 0, 2), the point (4, 6) gives w = 2 and
        // becomes (2, 3).
        const double w = m(2, 0) * px + m(2, 1) * py + m(2, 2);
        qx /= w;
        qy /= w;
    }
    return set(qx, qy);
}

ZoGePoint2d& ZoGePoint2d::transformBy(const ZoGeMatrix2d& m)
{
    return setToProduct(m, *this);
}

int ZoGePoint2d::isEqualTo(const ZoGePoint2d& p, const ZoGeTol& tol) const
{
    const double a[2] = {x, y};
    const double b[2] = {p.x, p.y};
    return zoTolIsEqual(tol.relative(), a, b, 2, tol.equalPoint());
}

ZoGePoint2d& ZoGePoint2d::rotateBy(double angle, const ZoGePoint2d& center)
{
    *this = center + (*this - center).rotateBy(angle);
    return *this;
}

ZoGePoint2d& ZoGePoint2d::scaleBy(double f, const ZoGePoint2d& center)
{
    *this = center + f * (*this - center);
    return *this;
}

ZoGePoint2d& ZoGePoint2d::mirror(const ZoGeLine2d& line)
{
    const ZoGePoint2d o = line.pointOnLine();
    ZoGeVector2d w = *this - o;
    // Only the offset from o is reflected, so which point of the line o is makes no difference.
    w.mirror(line.direction());
    *this = o + w;
    return *this;
}
