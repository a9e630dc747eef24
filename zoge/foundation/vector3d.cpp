/*
 * Implements the space vector: products, normalisation, tolerance predicates, projections, angles
 * and rotations. The plain direction predicates compare operands scaled by guardedUnit; their
 * overloads with an error argument first turn away zero operands, then call the plain form.
 * Because guardedUnit reads ZoGeContext::gTol, changing that global can shift answers even where a
 * tolerance is passed. Conversions to and from plane coordinates take their axes from
 * ZoGePlanarEnt, and rotateTo works through ZoGeQuaternion.
 */
#include "zoge/foundation/vector3d.h"

#include <cmath>

#include "zoge/analytic/planar_ent.h"
#include "zoge/foundation/internal/constants.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/quaternion.h"
#include "zoge/foundation/vector2d.h"
#include "zoge/foundation/internal/tol_rule.h"

const ZoGeVector3d ZoGeVector3d::kIdentity(0.0, 0.0, 0.0);
const ZoGeVector3d ZoGeVector3d::kXAxis(1.0, 0.0, 0.0);
const ZoGeVector3d ZoGeVector3d::kYAxis(0.0, 1.0, 0.0);
const ZoGeVector3d ZoGeVector3d::kZAxis(0.0, 0.0, 1.0);

namespace {

// The predicates' normalisation guard: only operands longer than the global vector
// tolerance are normalised, whatever tolerance the caller passed.
ZoGeVector3d guardedUnit(const ZoGeVector3d& v)
{
    // A shorter vector comes back unscaled, which avoids a division by zero. Under the default
    // tolerance a zero vector therefore tests perpendicular to a unit vector, but not parallel to
    // it.
    const double len = v.length();
    if (len > ZoGeContext::gTol.equalVector())
        return v * (1.0 / len);
    return v;
}

} // namespace

ZoGeVector3d& ZoGeVector3d::setToProduct(const ZoGeMatrix3d& m, const ZoGeVector3d& v)
{
    // Copied first because transformBy passes this vector as v, and x and y are overwritten while
    // later rows still need the old values.
    const double vx = v.x, vy = v.y, vz = v.z;
    x = m(0, 0) * vx + m(0, 1) * vy + m(0, 2) * vz;
    y = m(1, 0) * vx + m(1, 1) * vy + m(1, 2) * vz;
    z = m(2, 0) * vx + m(2, 1) * vy + m(2, 2) * vz;
    return *this;
}

ZoGeVector3d& ZoGeVector3d::transformBy(const ZoGeMatrix3d& m)
{
    return setToProduct(m, *this);
}

// Beside setToProduct, so that the product is formed in place of the call.
#if defined(__GNUC__)
__attribute__((flatten))
#endif
ZoGeVector3d operator*(const ZoGeMatrix3d& m, const ZoGeVector3d& v)
{
    ZoGeVector3d w;
    w.setToProduct(m, v);
    return w;
}

ZoGeVector3d::operator ZoGeMatrix3d() const
{
    return ZoGeMatrix3d::translation(*this);
}

ZoGeMatrix3d ZoGeVector3d::rotateTo(const ZoGeVector3d& target, const ZoGeVector3d& axis) const
{
    // The quaternion turns the direction of this vector into that of target and leaves lengths
    // alone; `axis` matters only when the two are opposite.
    return ZoGeMatrix3d(ZoGeQuaternion(*this, target, axis));
}

double ZoGeVector3d::length() const
{
    return zoLength(*this);
}

ZoGeVector3d ZoGeVector3d::perpVector() const
{
    ZoGeVector3d result;
    ZoGeContext::gOrthoVector(*this, result);
    // A fresh default tolerance is used rather than gTol, so changing the global threshold does
    // not affect this normalisation.
    result.normalize(ZoGeTol());
    return result;
}

int ZoGeVector3d::largestElement() const
{
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    int i = 0;
    double best = ax;
    // The strict comparison gives ties to the lower index: (-3, 3, 1) answers 0.
    if (ay > best) {
        i = 1;
        best = ay;
    }
    if (az > best)
        i = 2;
    return i;
}

int ZoGeVector3d::isEqualTo(const ZoGeVector3d& b, const ZoGeTol& tol) const
{
    const double c[3] = {x, y, z};
    const double d[3] = {b.x, b.y, b.z};
    return zoTolIsEqual(tol.relative(), c, d, 3, tol.equalVector());
}

int ZoGeVector3d::isZeroLength(const ZoGeTol& tol) const
{
    return isEqualTo(kIdentity, tol);
}

ZoGeVector3d& ZoGeVector3d::normalize(const ZoGeTol& tol)
{
    const double len = length();
    // At or below the threshold the vector stays unchanged, which also keeps 1 / len finite for a
    // zero vector.
    if (len <= tol.equalVector())
        return *this;
    return *this *= 1.0 / len;
}

ZoGeVector3d& ZoGeVector3d::normalize(const ZoGeTol& tol, ZoGe::ErrorCondition& err)
{
    err = ZoGe::kErrNone;
    // This test follows the tolerance's relative mode, while the threshold in the plain normalize
    // does not. On failure the vector is left unchanged.
    if (isZeroLength(tol)) {
        err = ZoGe::kErrZeroThis;
        return *this;
    }
    return normalize(tol);
}

ZoGeVector3d ZoGeVector3d::normal(const ZoGeTol& tol) const
{
    ZoGeVector3d v(*this);
    return v.normalize(tol);
}

int ZoGeVector3d::isUnitLength(const ZoGeTol& tol) const
{
    // Without this floor a zero vector would pass, because normal() returns it unchanged and it
    // equals itself.
    if (length() <= 0.5)
        return 0;
    return isEqualTo(normal(tol), tol);
}

int ZoGeVector3d::isParallelTo(const ZoGeVector3d& b, const ZoGeTol& tol) const
{
    const ZoGeVector3d ua = guardedUnit(*this);
    ZoGeVector3d ub = guardedUnit(b);
    // Flipping one operand makes opposite directions count as parallel. The length of the
    // remaining difference is close to the angle between the lines in radians when that angle is
    // small.
    if (ua.dotProduct(ub) < 0.0)
        ub.negate();
    return (ua - ub).length() <= tol.equalVector() ? 1 : 0;
}

int ZoGeVector3d::isPerpendicularTo(const ZoGeVector3d& b, const ZoGeTol& tol) const
{
    // For unit operands this is the cosine of the angle, which near a right angle is about the
    // deviation from it in radians.
    const double d = guardedUnit(*this).dotProduct(guardedUnit(b));
    return std::fabs(d) <= tol.equalVector() ? 1 : 0;
}

int ZoGeVector3d::isCodirectionalTo(const ZoGeVector3d& b, const ZoGeTol& tol) const
{
    // There is no sign flip as in isParallelTo, so opposite unit vectors differ by 2 and fail.
    return (guardedUnit(*this) - guardedUnit(b)).length() <= tol.equalVector() ? 1 : 0;
}

namespace {

// The shared error rule of the predicates: this first, then the argument.
bool predicateOperandsZero(const ZoGeVector3d& a, const ZoGeVector3d& b, const ZoGeTol& tol,
                           ZoGe::ErrorCondition& err)
{
    err = ZoGe::kErrNone;
    // If both operands are zero, kErrZeroThis is reported. Zero is judged by the caller's
    // tolerance here, not by the global one guardedUnit uses.
    if (a.isZeroLength(tol)) {
        err = ZoGe::kErrZeroThis;
        return true;
    }
    if (b.isZeroLength(tol)) {
        err = ZoGe::kErrZeroArgument;
        return true;
    }
    return false;
}

} // namespace

int ZoGeVector3d::isParallelTo(const ZoGeVector3d& b, const ZoGeTol& tol, ZoGe::ErrorCondition& err) const
{
    return predicateOperandsZero(*this, b, tol, err) ? 0 : isParallelTo(b, tol);
}

int ZoGeVector3d::isPerpendicularTo(const ZoGeVector3d& b, const ZoGeTol& tol,
                                    ZoGe::ErrorCondition& err) const
{
    return predicateOperandsZero(*this, b, tol, err) ? 0 : isPerpendicularTo(b, tol);
}

int ZoGeVector3d::isCodirectionalTo(const ZoGeVector3d& b, const ZoGeTol& tol,
                                    ZoGe::ErrorCondition& err) const
{
    return predicateOperandsZero(*this, b, tol, err) ? 0 : isCodirectionalTo(b, tol);
}

ZoGeVector3d ZoGeVector3d::orthoProject(const ZoGeVector3d& n) const
{
    // Removes the component along n. Dividing by n·n means n need not be unit: (1, 2, 3) with n =
    // (0, 0, 2) subtracts 6/4 of n and leaves (1, 2, 0). A zero n gives NaN, which the overload
    // with an error argument heads off.
    return *this - (dotProduct(n) / n.dotProduct(n)) * n;
}

ZoGeVector3d ZoGeVector3d::orthoProject(const ZoGeVector3d& n, const ZoGeTol& tol,
                                        ZoGe::ErrorCondition& err) const
{
    err = ZoGe::kErrNone;
    if (n.isZeroLength(tol)) {
        err = ZoGe::kErrZeroArgument;
        return *this;
    }
    return orthoProject(n);
}

ZoGeVector3d ZoGeVector3d::project(const ZoGeVector3d& n, const ZoGeVector3d& dir) const
{
    // Slides the vector along dir until it is perpendicular to n. (0, 0, 2) with n = (0, 0, 1) and
    // dir = (1, 0, 1) subtracts 2 * dir and gives (-2, 0, 0).
    return *this - (dotProduct(n) / n.dotProduct(dir)) * dir;
}

ZoGeVector3d ZoGeVector3d::project(const ZoGeVector3d& n, const ZoGeVector3d& dir, const ZoGeTol& tol,
                                   ZoGe::ErrorCondition& err) const
{
    err = ZoGe::kErrNone;
    if (n.isZeroLength(tol)) {
        err = ZoGe::kErrZeroArgument;
        return *this;
    }
    if (dir.isZeroLength(tol)) {
        err = ZoGe::kErrZeroDirection;
        return *this;
    }
    // n·dir is the divisor in the projection, so a direction lying in the plane is refused. The
    // zero tests come first because a zero operand would pass as perpendicular and be reported
    // under this code.
    if (dir.isPerpendicularTo(n, tol)) {
        err = ZoGe::kErrDirectionInPlane;
        return *this;
    }
    return project(n, dir);
}

double ZoGeVector3d::angleTo(const ZoGeVector3d& b) const
{
    const double c = dotProduct(b) / (b.length() * length());
    // Rounding can push the cosine of nearly parallel vectors outside acos's domain. A zero
    // operand makes c NaN; both tests are then false and NaN is returned.
    if (c > 1.0)
        return 0.0;
    if (c < -1.0)
        return kPi;
    return std::acos(c);
}

double ZoGeVector3d::angleTo(const ZoGeVector3d& b, const ZoGeVector3d& ref) const
{
    const double c = dotProduct(b) / (b.length() * length());
    if (c > 1.0)
        return 0.0;
    if (c < -1.0)
        return kPi;
    const double theta = std::acos(c);
    // `ref` decides from which side the turn is seen. From x to y the cross product is z, so ref =
    // z gives π/2 and ref = -z gives 3π/2.
    if (crossProduct(b).dotProduct(ref) < 0.0)
        return kTwoPi - theta;
    return theta;
}

ZoGeVector3d& ZoGeVector3d::rotateBy(double angle, const ZoGeVector3d& axis)
{
    // An axis too short to normalise defines no rotation: keep the vector as it is rather
    // than shrink it to v·cos(angle).
    const double len = axis.length();
    if (len <= ZoGeContext::gTol.equalVector())
        return *this;
    const ZoGeVector3d k = axis * (1.0 / len);
    // Only the part across the axis turns; p, the part along it, is added back unchanged. (1, 0,
    // 5) by π/2 about z splits into p = (0, 0, 5) and w = (1, 0, 0), giving (0, 1, 5).
    const ZoGeVector3d p = dotProduct(k) * k;
    const ZoGeVector3d w = *this - p;
    *this = w * std::cos(angle) + k.crossProduct(w) * std::sin(angle) + p;
    return *this;
}

// Here n is the normal of the mirror plane, unlike the plane version, where the argument lies
// along the mirror line. It must be unit, as nothing divides by n·n: (1, 2, 3) with n = z gives
// (1, 2, -3).
ZoGeVector3d& ZoGeVector3d::mirror(const ZoGeVector3d& n)
{
    *this -= (2.0 * dotProduct(n)) * n;
    return *this;
}

ZoGeVector3d::ZoGeVector3d(const ZoGePlanarEnt& plane, const ZoGeVector2d& w) : x(0.0), y(0.0), z(0.0)
{
    set(plane, w);
}

ZoGeVector3d& ZoGeVector3d::set(const ZoGePlanarEnt& plane, const ZoGeVector2d& w)
{
    ZoGePoint3d o;
    ZoGeVector3d u, v;
    // The origin is fetched only because get returns it as well; a free vector has no position, so
    // it plays no part in the sum.
    plane.get(o, u, v);
    *this = w.x * u + w.y * v;
    return *this;
}

double ZoGeVector3d::angleOnPlane(const ZoGePlanarEnt& plane) const
{
    ZoGePoint3d o;
    ZoGeVector3d axis1, axis2;
    plane.getCoordSystem(o, axis1, axis2);
    // The two dot products drop the part along the plane's normal. The angle runs from axis1
    // towards axis2 and takes over the 2D rule that snaps a tiny first coordinate to the second
    // axis.
    return ZoGeVector2d(axis1.dotProduct(*this), axis2.dotProduct(*this)).angle();
}

ZoGeVector2d ZoGeVector3d::convert2d(const ZoGePlanarEnt& plane) const
{
    ZoGePoint3d o;
    ZoGeVector3d u, v;
    plane.get(o, u, v);
    // The axes need be neither unit nor perpendicular. nv is perpendicular to v, so the dot
    // product with it cancels the v share, and dividing by nv·u leaves the coordinate on u; nu
    // does the same for v. With u = (1, 0, 0) and v = (1, 1, 0), the vector (3, 2, 0) gives -1/-1
    // = 1 and 2/1 = 2, and 1u + 2v is the vector again.
    const ZoGeVector3d n = u.crossProduct(v);
    const ZoGeVector3d nv = n.crossProduct(v);
    const ZoGeVector3d nu = n.crossProduct(u);
    return ZoGeVector2d(nv.dotProduct(*this) / nv.dotProduct(u),
                        nu.dotProduct(*this) / nu.dotProduct(v));
}
