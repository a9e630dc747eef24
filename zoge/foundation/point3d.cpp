/*
 * Carries points of space through matrices, rotations, scalings and reflections, and moves them
 * between space and a plane's own coordinates. Both matrix entry points share one local product
 * routine, and set and convert2d go opposite ways between plane coordinates and space. The
 * projections return a new point, while the transforming methods overwrite this one and return it.
 */
#include "zoge/foundation/point3d.h"

#include <cmath>

#include "zoge/analytic/planar_ent.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/internal/tol_rule.h"

const ZoGePoint3d ZoGePoint3d::kOrigin(0.0, 0.0, 0.0);

double ZoGePoint3d::distanceTo(const ZoGePoint3d& p) const
{
    return (*this - p).length();
}

namespace {

// The product M·p, shared by setToProduct and operator* and formed in each of them: the
// point is read completely before anything is written, so p may be the result.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void product(const ZoGeMatrix3d& m, const ZoGePoint3d& p, ZoGePoint3d& q)
{
    const double px = p.x, py = p.y, pz = p.z;
    double qx = m(0, 0) * px + m(0, 1) * py + m(0, 2) * pz + m(0, 3);
    double qy = m(1, 0) * px + m(1, 1) * py + m(1, 2) * pz + m(1, 3);
    double qz = m(2, 0) * px + m(2, 1) * py + m(2, 2) * pz + m(2, 3);
    // Exact comparisons: only a matrix whose last row is literally (0, 0, 0, 1) is affine.
    if (m(3, 0) != 0.0 || m(3, 1) != 0.0 || m(3, 2) != 0.0 || m(3, 3) != 1.0) {
        const double w = m(3, 0) * px + m(3, 1) * py + m(3, 2) * pz + m(3, 3);
        qx /= w;
        qy /= w;
        qz /= w;
    }
    // Written last, because q may be the same object as p and w above still needs the old
    // coordinates.
    q.x = qx;
    q.y = qy;
    q.z = qz;
}

} // namespace

ZoGePoint3d& ZoGePoint3d::setToProduct(const ZoGeMatrix3d& m, const ZoGePoint3d& p)
{
    product(m, p, *this);
    return *this;
}

ZoGePoint3d& ZoGePoint3d::transformBy(const ZoGeMatrix3d& m)
{
    return setToProduct(m, *this);
}

ZoGePoint3d operator*(const ZoGeMatrix3d& m, const ZoGePoint3d& p)
{
    ZoGePoint3d q(0.0, 0.0, 0.0);
    product(m, p, q);
    return q;
}

int ZoGePoint3d::isEqualTo(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    const double a[3] = {x, y, z};
    const double b[3] = {p.x, p.y, p.z};
    return zoTolIsEqual(tol.relative(), a, b, 3, tol.equalPoint());
}

ZoGePoint3d& ZoGePoint3d::rotateBy(double angle, const ZoGeVector3d& axis, const ZoGePoint3d& center)
{
    *this = center + (*this - center).rotateBy(angle, axis);
    return *this;
}

// A factor of 0 collapses the point onto center, and a negative one carries it to the opposite
// side.
ZoGePoint3d& ZoGePoint3d::scaleBy(double f, const ZoGePoint3d& center)
{
    *this = center + f * (*this - center);
    return *this;
}

ZoGePoint3d::ZoGePoint3d(const ZoGePlanarEnt& plane, const ZoGePoint2d& p) : x(0.0), y(0.0), z(0.0)
{
    set(plane, p);
}

ZoGePoint3d& ZoGePoint3d::set(const ZoGePlanarEnt& plane, const ZoGePoint2d& p)
{
    ZoGePoint3d o;
    ZoGeVector3d u, v;
    plane.get(o, u, v);
    *this = o + p.x * u + p.y * v;
    return *this;
}

ZoGePoint3d& ZoGePoint3d::mirror(const ZoGePlane& plane)
{
    const ZoGePoint3d o = plane.pointOnPlane();
    ZoGeVector3d w = *this - o;
    w.mirror(plane.normal());
    *this = o + w;
    return *this;
}

ZoGePoint3d ZoGePoint3d::project(const ZoGePlane& plane, const ZoGeVector3d& dir) const
{
    const ZoGePoint3d o = plane.pointOnPlane();
    const ZoGeVector3d n = plane.normal();
    // Solves n · (this - t * dir - o) = 0 for t. For the plane z = 0 with n = (0, 0, 1), the point
    // (1, 2, 6) and dir (0, 1, 2) give t = 6 / 2 = 3 and the result (1, -1, 0). The lengths of n
    // and dir cancel out, so neither has to be a unit vector.
    const double t = n.dotProduct(*this - o) / n.dotProduct(dir);
    return *this - t * dir;
}

ZoGePoint3d ZoGePoint3d::orthoProject(const ZoGePlane& plane) const
{
    return project(plane, plane.normal());
}

ZoGePoint2d ZoGePoint3d::convert2d(const ZoGePlanarEnt& plane) const
{
    // A vector carries no position, so the plane's point is subtracted before the conversion.
    const ZoGeVector2d c = (*this - plane.pointOnPlane()).convert2d(plane);
    return ZoGePoint2d(c.x, c.y);
}
