/*
 * Builds, combines, inverts and classifies homogeneous transformations of the plane. The setTo
 * methods overwrite this matrix and return it, and the static builders run them on a fresh local,
 * so a formula stands in one place. A product applies its right factor first, which is why turning
 * or scaling about a centre reads, from the right, as move to the origin, transform, move back.
 * The tests and the frame accessors see the matrix as columns of two entries and so do not notice
 * the last row.
 */
#include "zoge/foundation/matrix2d.h"

#include <cmath>

#include "zoge/analytic/line2d.h"
#include "zoge/foundation/internal/constants.h"
#include "zoge/foundation/scale2d.h"

// The constexpr default constructor makes this constant-initialised, so initialisers of other
// static objects can already read it, whatever order the source files start in.
const ZoGeMatrix2d ZoGeMatrix2d::kIdentity;

namespace {

ZoGeVector2d column(const ZoGeMatrix2d& m, int c)
{
    return ZoGeVector2d(m(0, c), m(1, c));
}

// Leaves entry (2, c) alone, so a caller that needs an affine matrix starts from the identity, as
// setCoordSystem does.
void setColumn(ZoGeMatrix2d& m, int c, const ZoGeVector2d& v)
{
    m(0, c) = v.x;
    m(1, c) = v.y;
}

} // namespace

ZoGeMatrix2d& ZoGeMatrix2d::setToIdentity()
{
    *this = kIdentity;
    return *this;
}

ZoGeMatrix2d ZoGeMatrix2d::operator*(const ZoGeMatrix2d& b) const
{
    ZoGeMatrix2d r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.entry[i][j] = entry[i][0] * b.entry[0][j] + entry[i][1] * b.entry[1][j] + entry[i][2] * b.entry[2][j];
    return r;
}

ZoGeMatrix2d& ZoGeMatrix2d::setToProduct(const ZoGeMatrix2d& a, const ZoGeMatrix2d& b)
{
    // The product is formed apart, so a or b may be this.
    *this = a * b;
    return *this;
}

// The result applies this matrix first and a second. In postMultBy and operator*= the new factor
// stands on the right and acts first.
ZoGeMatrix2d& ZoGeMatrix2d::preMultBy(const ZoGeMatrix2d& a)
{
    return setToProduct(a, *this);
}

ZoGeMatrix2d& ZoGeMatrix2d::postMultBy(const ZoGeMatrix2d& b)
{
    return setToProduct(*this, b);
}

ZoGeMatrix2d& ZoGeMatrix2d::operator*=(const ZoGeMatrix2d& b)
{
    return setToProduct(*this, b);
}

int ZoGeMatrix2d::isEqualTo(const ZoGeMatrix2d& b, const ZoGeTol& tol) const
{
    for (int c = 0; c < 3; ++c)
        if (!column(*this, c).isEqualTo(column(b, c), tol))
            return 0;
    return 1;
}

double ZoGeMatrix2d::det() const
{
    return entry[0][0] * entry[1][1] - entry[0][1] * entry[1][0];
}

double ZoGeMatrix2d::scale() const
{
    // A first row of (3, 4) gives 5, whatever the second row holds.
    return ZoGeVector2d(entry[0][0], entry[0][1]).length();
}

ZoGeVector2d ZoGeMatrix2d::translation() const
{
    return column(*this, 2);
}

// Keeps the linear part, while setToTranslation resets it to the identity first.
ZoGeMatrix2d& ZoGeMatrix2d::setTranslation(const ZoGeVector2d& v)
{
    setColumn(*this, 2, v);
    return *this;
}

ZoGeMatrix2d& ZoGeMatrix2d::setToTranslation(const ZoGeVector2d& v)
{
    setToIdentity();
    return setTranslation(v);
}

ZoGeMatrix2d ZoGeMatrix2d::translation(const ZoGeVector2d& v)
{
    ZoGeMatrix2d m;
    return m.setToTranslation(v);
}

ZoGeMatrix2d ZoGeMatrix2d::transpose() const
{
    ZoGeMatrix2d t(*this);
    return t.transposeIt();
}

ZoGeMatrix2d& ZoGeMatrix2d::transposeIt()
{
    // Starting j past the diagonal swaps a pair once; a sweep over all i and j would swap it back
    // again.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const double a = entry[i][j];
            entry[i][j] = entry[j][i];
            entry[j][i] = a;
        }
    return *this;
}

ZoGeMatrix2d ZoGeMatrix2d::inverse() const
{
    const double(&m)[3][3] = entry;
    // The cofactors of the first row serve twice: they expand the determinant, and they form the
    // first column of the adjugate, which is the transposed matrix of cofactors.
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    // For an affine matrix c02 is 0 and d equals det(). A linear part diag(2, 4) gives d = 8, and
    // entry (0, 0) of the inverse becomes 4 / 8 = 0.5.
    const double d = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    ZoGeMatrix2d r;
    r.entry[0][0] = c00 / d;
    r.entry[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / d;
    r.entry[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
    r.entry[1][0] = c01 / d;
    r.entry[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d;
    r.entry[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / d;
    r.entry[2][0] = c02 / d;
    r.entry[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / d;
    r.entry[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d;
    return r;
}

ZoGeMatrix2d& ZoGeMatrix2d::invert()
{
    *this = inverse();
    return *this;
}

int ZoGeMatrix2d::isSingular(const ZoGeTol& tol) const
{
    const ZoGeVector2d c0 = column(*this, 0), c1 = column(*this, 1);
    // Zero columns are settled first, as they have no direction to compare.
    if (c0.isZeroLength(tol) || c1.isZeroLength(tol))
        return 1;
    return c0.isParallelTo(c1, tol);
}

int ZoGeMatrix2d::isScaledOrtho(const ZoGeTol& tol) const
{
    return column(*this, 0).isPerpendicularTo(column(*this, 1), tol);
}

int ZoGeMatrix2d::isUniScaledOrtho(const ZoGeTol& tol) const
{
    const ZoGeVector2d c0 = column(*this, 0), c1 = column(*this, 1);
    if (!c0.isPerpendicularTo(c1, tol))
        return 0;
    // The lengths are compared by absolute difference, so the same relative mismatch weighs more
    // in a large matrix than in a small one.
    return std::fabs(c0.length() - c1.length()) <= tol.equalVector() ? 1 : 0;
}

// The scale is written even when the result is 0. The angle and isMirror are set on success, and
// the axis for a mirror alone, so callers check the result and isMirror before they read them.
int ZoGeMatrix2d::isConformal(double& scale, double& angle, int& isMirror, ZoGeVector2d& axis) const
{
    // Relative to the scale, so the test reads the same at every size.
    const double kRelative = 1e-7;
    const double s = column(*this, 0).length();
    scale = s;
    if (s < kRelative)
        return 0;
    const double e = kRelative * s;
    const double(&m)[3][3] = entry;
    if (std::fabs(column(*this, 0).dotProduct(column(*this, 1))) > e)
        return 0;
    // A scaled rotation has the form ((a, -b), (b, a)). For ((0, -2), (2, 0)) the scale is 2 and
    // the angle is atan2(2, 0), a quarter turn in radians.
    if (std::fabs(m[0][0] - m[1][1]) < e && std::fabs(m[0][1] + m[1][0]) < e) {
        isMirror = 0;
        angle = std::atan2(m[1][0], m[0][0]);
        return 1;
    }
    // A scaled reflection has the form ((a, b), (b, -a)); a matrix of neither form is rejected
    // here.
    if (!(std::fabs(m[1][1] + m[0][0]) < e && std::fabs(m[1][0] - m[0][1]) < e))
        return 0;
    isMirror = 1;
    angle = 0.0;
    // Both branches give a multiple of the mirror line's direction, and the sign of m[0][0] picks
    // the one where nothing cancels. For ((-1, 0), (0, 1)) the first gives (0, 2), the Y axis,
    // where the second would give (0, 0).
    if (m[0][0] < 0.0)
        axis.set(m[1][0], s - m[0][0]);
    else
        axis.set(s + m[0][0], m[1][0]);
    axis.normalize(ZoGeContext::gTol);
    return 1;
}

ZoGeMatrix2d& ZoGeMatrix2d::setCoordSystem(const ZoGePoint2d& origin, const ZoGeVector2d& xAxis,
                                           const ZoGeVector2d& yAxis)
{
    setToIdentity();
    setColumn(*this, 0, xAxis);
    setColumn(*this, 1, yAxis);
    setColumn(*this, 2, origin.asVector());
    return *this;
}

void ZoGeMatrix2d::getCoordSystem(ZoGePoint2d& origin, ZoGeVector2d& xAxis, ZoGeVector2d& yAxis) const
{
    xAxis = column(*this, 0);
    yAxis = column(*this, 1);
    const ZoGeVector2d t = column(*this, 2);
    origin.set(t.x, t.y);
}

ZoGeMatrix2d& ZoGeMatrix2d::setToAlignCoordSys(const ZoGePoint2d& fromOrigin, const ZoGeVector2d& fromXAxis,
                                               const ZoGeVector2d& fromYAxis, const ZoGePoint2d& toOrigin,
                                               const ZoGeVector2d& toXAxis, const ZoGeVector2d& toYAxis)
{
    // The inverse of from reads a point as coordinates in the old frame, and to places those
    // coordinates in the new one. The old axes must be independent, but need not be perpendicular
    // or of unit length. With equal axes and origins (1, 1) and (5, 0) the result is the
    // translation (4, -1).
    ZoGeMatrix2d from, to;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis);
    return setToProduct(to, from.inverse());
}

ZoGeMatrix2d ZoGeMatrix2d::alignCoordSys(const ZoGePoint2d& fromOrigin, const ZoGeVector2d& fromXAxis,
                                         const ZoGeVector2d& fromYAxis, const ZoGePoint2d& toOrigin,
                                         const ZoGeVector2d& toXAxis, const ZoGeVector2d& toYAxis)
{
    ZoGeMatrix2d m;
    return m.setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, toOrigin, toXAxis, toYAxis);
}

ZoGeMatrix2d& ZoGeMatrix2d::setToRotation(double angle, const ZoGePoint2d& center)
{
    ZoGeMatrix2d r;
    // A quarter turn about (1, 0) takes (2, 0) to (1, 0) from the centre, turns it to (0, 1) and
    // puts it back at (1, 1).
    const double c = std::cos(angle), s = std::sin(angle);
    r.entry[0][0] = c;
    r.entry[0][1] = -s;
    r.entry[1][0] = s;
    r.entry[1][1] = c;
    *this = translation(center.asVector()) * r * translation(-center.asVector());
    return *this;
}

ZoGeMatrix2d ZoGeMatrix2d::rotation(double angle, const ZoGePoint2d& center)
{
    ZoGeMatrix2d m;
    return m.setToRotation(angle, center);
}

ZoGeMatrix2d& ZoGeMatrix2d::setToScaling(double factor, const ZoGePoint2d& center)
{
    ZoGeMatrix2d s;
    ZoGeScale2d(factor).getMatrix(s);
    *this = translation(center.asVector()) * s * translation(-center.asVector());
    return *this;
}

ZoGeMatrix2d ZoGeMatrix2d::scaling(double factor, const ZoGePoint2d& center)
{
    ZoGeMatrix2d m;
    return m.setToScaling(factor, center);
}

ZoGeMatrix2d& ZoGeMatrix2d::setToMirroring(const ZoGePoint2d& point)
{
    return setToRotation(kPi, point);
}

ZoGeMatrix2d ZoGeMatrix2d::mirroring(const ZoGePoint2d& point)
{
    ZoGeMatrix2d m;
    return m.setToMirroring(point);
}

ZoGePoint2d operator*(const ZoGeMatrix2d& m, const ZoGePoint2d& p)
{
    ZoGePoint2d q;
    return q.setToProduct(m, p);
}

ZoGeVector2d operator*(const ZoGeMatrix2d& m, const ZoGeVector2d& v)
{
    ZoGeVector2d w;
    return w.setToProduct(m, v);
}

ZoGeMatrix2d& ZoGeMatrix2d::setToMirroring(const ZoGeLine2d& line)
{
    // The linear part is twice the projection onto d minus the identity, which is a reflection
    // when d has unit length.
    const ZoGeVector2d d = line.direction();
    const ZoGePoint2d o = line.pointOnLine();
    setToIdentity();
    entry[0][0] = 2.0 * d.x * d.x - 1.0;
    entry[0][1] = 2.0 * d.x * d.y;
    entry[1][0] = 2.0 * d.x * d.y;
    entry[1][1] = 2.0 * d.y * d.y - 1.0;
    // The translation is chosen so that o maps to itself, and it needs the linear entries set
    // above. For the vertical line through (1, 0) the first row becomes (-1, 0, 2), so x = 3 goes
    // to -1.
    entry[0][2] = o.x - (entry[0][0] * o.x + entry[0][1] * o.y);
    entry[1][2] = o.y - (entry[1][0] * o.x + entry[1][1] * o.y);
    return *this;
}

ZoGeMatrix2d ZoGeMatrix2d::mirroring(const ZoGeLine2d& line)
{
    ZoGeMatrix2d m;
    return m.setToMirroring(line);
}
