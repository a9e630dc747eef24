/*
 * Implements plane-vector products, lengths, tolerance tests and angles. The direction predicates
 * and angleTo lift both operands to z = 0 and let ZoGeVector3d answer, so a change there shows
 * here too. Length, normalisation and equality are worked out on the two coordinates directly, and
 * isZeroLength and isUnitLength build on the equality test.
 */
#include "zoge/foundation/vector2d.h"

#include <cmath>

#include "zoge/foundation/internal/constants.h"
#include "zoge/foundation/internal/tol_rule.h"
#include "zoge/foundation/matrix2d.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/internal/scaled_length.h"

const ZoGeVector2d ZoGeVector2d::kIdentity(0.0, 0.0);
const ZoGeVector2d ZoGeVector2d::kXAxis(1.0, 0.0);
const ZoGeVector2d ZoGeVector2d::kYAxis(0.0, 1.0);

namespace {

// The plane vectors share the space vectors' predicates with z = 0: every sum gains an
// exact zero term, so the answers are those of the plane formulas.
ZoGeVector3d in3d(const ZoGeVector2d& v)
{
    return ZoGeVector3d(v.x, v.y, 0.0);
}

} // namespace

ZoGeVector2d& ZoGeVector2d::setToProduct(const ZoGeMatrix2d& m, const ZoGeVector2d& v)
{
    // transformBy passes this vector as v, so both coordinates are read before x is overwritten;
    // otherwise y would be formed from the new x.
    const double vx = v.x, vy = v.y;
    x = m(0, 0) * vx + m(0, 1) * vy;
    y = m(1, 0) * vx + m(1, 1) * vy;
    return *this;
}

ZoGeVector2d& ZoGeVector2d::transformBy(const ZoGeMatrix2d& m)
{
    return setToProduct(m, *this);
}

ZoGeVector2d::operator ZoGeMatrix2d() const
{
    return ZoGeMatrix2d::translation(*this);
}

double ZoGeVector2d::length() const
{
    // The sum of squares can overflow although the length fits in a double: 1e200 squares to
    // infinity. zoNeedsScaledLength decides from the sum whether the scaled route is taken.
    const double s = x * x + y * y;
    if (zoNeedsScaledLength(s)) {
        const double c[2] = {x, y};
        return zoScaledLength(c, 2);
    }
    return std::sqrt(s);
}

int ZoGeVector2d::isEqualTo(const ZoGeVector2d& b, const ZoGeTol& tol) const
{
    const double c[2] = {x, y};
    const double d[2] = {b.x, b.y};
    return zoTolIsEqual(tol.relative(), c, d, 2, tol.equalVector());
}

int ZoGeVector2d::isZeroLength(const ZoGeTol& tol) const
{
    return isEqualTo(kIdentity, tol);
}

ZoGeVector2d& ZoGeVector2d::normalize(const ZoGeTol& tol)
{
    const double len = length();
    // A vector this short is left as it is, not zeroed, so callers cannot assume unit length
    // afterwards. The threshold is absolute even for a relative tolerance.
    if (len <= tol.equalVector())
        return *this;
    return *this *= 1.0 / len;
}

ZoGeVector2d& ZoGeVector2d::normalize(const ZoGeTol& tol, ZoGe::ErrorCondition& err)
{
    err = ZoGe::kErrNone;
    if (isZeroLength(tol)) {
        err = ZoGe::kErrZeroThis;
        return *this;
    }
    return normalize(tol);
}

ZoGeVector2d ZoGeVector2d::normal(const ZoGeTol& tol) const
{
    ZoGeVector2d v(*this);
    return v.normalize(tol);
}

int ZoGeVector2d::isUnitLength(const ZoGeTol& tol) const
{
    // normal() returns a very short vector unchanged, which would then equal itself and pass as
    // unit; this floor rejects it first.
    if (length() <= 0.5)
        return 0;
    return isEqualTo(normal(tol), tol);
}

int ZoGeVector2d::isParallelTo(const ZoGeVector2d& b, const ZoGeTol& tol) const
{
    return in3d(*this).isParallelTo(in3d(b), tol);
}

int ZoGeVector2d::isParallelTo(const ZoGeVector2d& b, const ZoGeTol& tol, ZoGe::ErrorCondition& err) const
{
    return in3d(*this).isParallelTo(in3d(b), tol, err);
}

int ZoGeVector2d::isPerpendicularTo(const ZoGeVector2d& b, const ZoGeTol& tol) const
{
    return in3d(*this).isPerpendicularTo(in3d(b), tol);
}

int ZoGeVector2d::isPerpendicularTo(const ZoGeVector2d& b, const ZoGeTol& tol,
                                    ZoGe::ErrorCondition& err) const
{
    return in3d(*this).isPerpendicularTo(in3d(b), tol, err);
}

int ZoGeVector2d::isCodirectionalTo(const ZoGeVector2d& b, const ZoGeTol& tol) const
{
    return in3d(*this).isCodirectionalTo(in3d(b), tol);
}

int ZoGeVector2d::isCodirectionalTo(const ZoGeVector2d& b, const ZoGeTol& tol,
                                    ZoGe::ErrorCondition& err) const
{
    return in3d(*this).isCodirectionalTo(in3d(b), tol, err);
}

double ZoGeVector2d::angle() const
{
    // Absolute threshold on x, whatever the vector's length: near-vertical vectors snap to
    // the y axis.
    const double kVerticalX = 1e-10;
    // The zero vector also lands here and answers 3π/2, since y <= 0 holds for it.
    if (std::fabs(x) <= kVerticalX)
        return y <= 0.0 ? 1.5 * kPi : kHalfPi;
    // atan covers only the right half plane, so x < 0 adds π and a negative result a full turn.
    // (-1, -1) gives π/4 + π = 5π/4; (1, -1) gives -π/4 + 2π = 7π/4.
    double a = std::atan(y / x);
    if (x < 0.0)
        a += kPi;
    if (a < 0.0)
        a += kTwoPi;
    return a;
}

double ZoGeVector2d::angleTo(const ZoGeVector2d& b) const
{
    return in3d(*this).angleTo(in3d(b));
}

ZoGeVector2d& ZoGeVector2d::rotateBy(double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    // Both arguments are evaluated before set stores either, so the old x still serves the second.
    // Positive angles turn counter-clockwise: (1, 0) by π/2 becomes (0, 1).
    return set(x * c - y * s, x * s + y * c);
}

// Reflects across the line along d, which must have unit length, as the result grows with |d|². p
// is the part along d and q the part across it, whose sign flips: (2, 3) with d = (1, 0) gives (2,
// -3).
ZoGeVector2d& ZoGeVector2d::mirror(const ZoGeVector2d& d)
{
    const double p = d.x * x + d.y * y;
    const double q = d.x * y - d.y * x;
    return set(p * d.x + q * d.y, p * d.y - q * d.x);
}
