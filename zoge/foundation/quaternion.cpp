/*
 * Builds, multiplies and converts rotation quaternions. The public constructors that take an axis
 * lead to setToAngleAndAxis, and the product operators all go through setToProduct, where operand
 * order matters. getMatrix and extractRotation are the two directions of the matrix conversion;
 * neither rescales its input, so both count on a proper rotation.
 */
#include "zoge/foundation/quaternion.h"

#include <cmath>

#include "zoge/foundation/internal/constants.h"
#include "zoge/foundation/matrix3d.h"

const ZoGeQuaternion ZoGeQuaternion::kIdentity(1.0, 0.0, 0.0, 0.0);

ZoGeQuaternion::ZoGeQuaternion(double angle, const ZoGeVector3d& axis) : w(1.0), x(0.0), y(0.0), z(0.0)
{
    setToAngleAndAxis(angle, axis);
}

ZoGeQuaternion::ZoGeQuaternion(const ZoGeVector3d& from, const ZoGeVector3d& to, const ZoGeVector3d& axis)
    : w(1.0), x(0.0), y(0.0), z(0.0)
{
    const ZoGeTol& tol = ZoGeContext::gTol;
    if (!from.isParallelTo(to, tol)) {
        double c = to.normal(tol).dotProduct(from.normal(tol));
        // Rounding can carry the cosine of two unit vectors just past 1, where acos would return
        // NaN.
        if (c > 1.0)
            c = 1.0;
        if (c < -1.0)
            c = -1.0;
        // The cross product is the right-handed axis from `from` to `to`: x to y gives c = 0, so a
        // turn of π/2 about z.
        setToAngleAndAxis(std::acos(c), from.crossProduct(to));
    } else if (from.isCodirectionalTo(to, tol)) {
        *this = kIdentity;
    } else if (!axis.isZeroLength(tol) && from.isPerpendicularTo(axis, tol)) {
        // Opposite vectors have no unique axis, so the caller's is taken if it is perpendicular to
        // `from`; otherwise perpVector supplies one.
        setToAngleAndAxis(kPi, axis);
    } else {
        setToAngleAndAxis(kPi, from.perpVector());
    }
}

ZoGeQuaternion& ZoGeQuaternion::setToAngleAndAxis(double angle, const ZoGeVector3d& axis)
{
    const ZoGeVector3d k = axis.normal(ZoGeContext::gTol);
    // The half angle enters here: a quarter turn about z gives w = z = 0.7071.
    const double s = std::sin(angle / 2.0);
    w = std::cos(angle / 2.0);
    x = s * k.x;
    y = s * k.y;
    z = s * k.z;
    return *this;
}

// With the matrices getMatrix writes, a * b turns by b first and then by a.
ZoGeQuaternion& ZoGeQuaternion::setToProduct(const ZoGeQuaternion& a, const ZoGeQuaternion& b)
{
    // Formed apart, so a or b may be this.
    const ZoGeQuaternion r(a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z),
                           a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                           a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                           a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w);
    *this = r;
    return *this;
}

// The product formed here rather than in a call: this is the operator a caller times.
#if defined(__GNUC__)
__attribute__((flatten))
#endif
ZoGeQuaternion ZoGeQuaternion::operator*(const ZoGeQuaternion& b) const
{
    ZoGeQuaternion r;
    r.setToProduct(*this, b);
    return r;
}

// Turns by the old value first, then by a; postMultBy puts b before the old value.
ZoGeQuaternion& ZoGeQuaternion::preMultBy(const ZoGeQuaternion& a)
{
    return setToProduct(a, *this);
}

ZoGeQuaternion& ZoGeQuaternion::postMultBy(const ZoGeQuaternion& b)
{
    return setToProduct(*this, b);
}

ZoGeQuaternion& ZoGeQuaternion::operator*=(const ZoGeQuaternion& b)
{
    return setToProduct(*this, b);
}

// q and -q describe the same rotation yet compare unequal: kIdentity and its negation lie 2 apart.
int ZoGeQuaternion::isEqualTo(const ZoGeQuaternion& q, const ZoGeTol& tol) const
{
    double d2 = 0.0;
    for (unsigned int i = 0; i < 4; ++i) {
        const double d = (*this)[i] - q[i];
        d2 += d * d;
    }
    return std::sqrt(d2) <= tol.equalPoint() ? 1 : 0;
}

void ZoGeQuaternion::getMatrix(ZoGeMatrix3d& m) const
{
    m(0, 0) = 1.0 - 2.0 * (y * y + z * z);
    m(0, 1) = 2.0 * (x * y - z * w);
    m(0, 2) = 2.0 * (x * z + y * w);
    m(1, 0) = 2.0 * (x * y + z * w);
    m(1, 1) = 1.0 - 2.0 * (x * x + z * z);
    m(1, 2) = 2.0 * (y * z - x * w);
    m(2, 0) = 2.0 * (x * z - y * w);
    m(2, 1) = 2.0 * (y * z + x * w);
    m(2, 2) = 1.0 - 2.0 * (x * x + y * y);
}

ZoGeQuaternion::operator ZoGeMatrix3d() const
{
    // getMatrix fills only the rotation block, so the other elements are those of the default
    // constructor.
    ZoGeMatrix3d m;
    getMatrix(m);
    return m;
}

double ZoGeQuaternion::getAngleAndAxis(ZoGeVector3d& axis) const
{
    // A product of unit quaternions can land a rounding step outside [-1, 1]; clamp so the
    // angle comes out 0 (or 2π), not NaN.
    double c = w;
    if (c > 1.0)
        c = 1.0;
    if (c < -1.0)
        c = -1.0;
    double angle = 2.0 * std::acos(c);
    const double kNoRotation = 1e-10;
    if (std::fabs(angle) < kNoRotation)
        return 0.0;
    ZoGeVector3d candidate = ZoGeVector3d(x, y, z) / std::sin(angle / 2.0);
    // A turn by angle about k equals one by 2π - angle about -k. A quarter turn about z with the
    // hint -z comes back as 3π/2 about -z.
    if (candidate.dotProduct(axis) < 0.0) {
        candidate.negate();
        angle = kTwoPi - angle;
    }
    axis = candidate;
    return angle;
}

ZoGeQuaternion& ZoGeQuaternion::extractRotation(const ZoGeMatrix3d& m)
{
    const double t = m(0, 0) + m(1, 1) + m(2, 2);
    if (t > 0.0) {
        // The trace of a rotation is 4w² - 1, so s is 2w and f is 1/(4w); the differences below
        // are 4xw, 4yw and 4zw.
        const double s = std::sqrt(t + 1.0);
        const double f = 0.5 / s;
        w = s / 2.0;
        x = (m(2, 1) - m(1, 2)) * f;
        y = (m(0, 2) - m(2, 0)) * f;
        z = (m(1, 0) - m(0, 1)) * f;
        return *this;
    }
    // Here w may be near zero, so the root is taken of the largest vector component, which keeps s
    // well away from zero. A half turn about x has the diagonal (1, -1, -1): i = 0, s = 2, x = 1,
    // w = 0.
    unsigned int i = 0;
    if (m(1, 1) > m(0, 0))
        i = 1;
    if (m(2, 2) > m(i, i))
        i = 2;
    // Cyclic order keeps the sign of w right: i = 1 gives j = 2, k = 0.
    const unsigned int j = (i + 1) % 3, k = (i + 2) % 3;
    const double s = std::sqrt(m(i, i) - (m(k, k) + m(j, j)) + 1.0);
    const double f = 0.5 / s;
    // Components 1..3 of this are x, y, z.
    (*this)[1 + i] = s / 2.0;
    w = (m(k, j) - m(j, k)) * f;
    (*this)[1 + j] = (m(i, j) + m(j, i)) * f;
    (*this)[1 + k] = (m(i, k) + m(k, i)) * f;
    return *this;
}
