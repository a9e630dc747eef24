/*
 * Builds, combines, inverts and classifies homogeneous transformations of space, and converts
 * between the world and the frame of a plane. The setTo methods work on this matrix and return it,
 * and the static builders run them on a local matrix. Products apply the right factor first, so a
 * change about a point or in a frame is sandwiched between a placement and its inverse. Inversion
 * comes in two kinds: one always returns a matrix, the other takes a tolerance and reports whether
 * it succeeded. The column helpers leave the projective row out of the comparisons and
 * orthogonality tests.
 */
#include "zoge/foundation/matrix3d.h"

#include <cmath>

#include "zoge/analytic/line3d.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/internal/constants.h"
#include "zoge/foundation/matrix2d.h"
#include "zoge/foundation/quaternion.h"
#include "zoge/foundation/scale2d.h"
#include "zoge/numerics/internal/lu_kernels.h"
#include "zoge/numerics/nm_matrix.h"

const ZoGeMatrix3d ZoGeMatrix3d::kIdentity;

namespace {

ZoGeVector3d column(const ZoGeMatrix3d& m, int c)
{
    return ZoGeVector3d(m(0, c), m(1, c), m(2, c));
}

void setColumn(ZoGeMatrix3d& m, int c, const ZoGeVector3d& v)
{
    m(0, c) = v.x;
    m(1, c) = v.y;
    m(2, c) = v.z;
}

} // namespace

ZoGeMatrix3d& ZoGeMatrix3d::setToIdentity()
{
    *this = kIdentity;
    return *this;
}

ZoGeMatrix3d ZoGeMatrix3d::operator*(const ZoGeMatrix3d& b) const
{
    ZoGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.entry[i][j] = entry[i][0] * b.entry[0][j] + entry[i][1] * b.entry[1][j] +
                            entry[i][2] * b.entry[2][j] + entry[i][3] * b.entry[3][j];
    return r;
}

ZoGeMatrix3d& ZoGeMatrix3d::setToProduct(const ZoGeMatrix3d& a, const ZoGeMatrix3d& b)
{
    // The product is formed apart, so a or b may be this.
    *this = a * b;
    return *this;
}

ZoGeMatrix3d& ZoGeMatrix3d::preMultBy(const ZoGeMatrix3d& a)
{
    return setToProduct(a, *this);
}

ZoGeMatrix3d& ZoGeMatrix3d::postMultBy(const ZoGeMatrix3d& b)
{
    return setToProduct(*this, b);
}

ZoGeMatrix3d& ZoGeMatrix3d::operator*=(const ZoGeMatrix3d& b)
{
    return setToProduct(*this, b);
}

// Two matrices that differ in the projective row alone compare equal, because the columns are read
// without their last entry.
int ZoGeMatrix3d::isEqualTo(const ZoGeMatrix3d& b, const ZoGeTol& tol) const
{
    for (int c = 0; c < 4; ++c)
        if (!column(*this, c).isEqualTo(column(b, c), tol))
            return 0;
    return 1;
}

// Covers the upper left 3 x 3 part alone, expanded along its first row. The sign tells handedness:
// a mirror such as diag(1, 1, -1) gives -1.
double ZoGeMatrix3d::det() const
{
    const double(&m)[4][4] = entry;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// The longest of the three axis columns, so diag(2, 3, 5) gives 5. ZoGeMatrix2d::scale reads the
// first row instead, and the two are not interchangeable.
double ZoGeMatrix3d::scale() const
{
    double s = column(*this, 0).length();
    for (int c = 1; c < 3; ++c) {
        const double len = column(*this, c).length();
        if (len > s)
            s = len;
    }
    return s;
}

// The largest absolute entry of the linear part; translation does not count.
double ZoGeMatrix3d::norm() const
{
    double n = 0.0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double a = std::fabs(entry[i][j]);
            if (a > n)
                n = a;
        }
    return n;
}

ZoGeVector3d ZoGeMatrix3d::translation() const
{
    return column(*this, 3);
}

ZoGeMatrix3d& ZoGeMatrix3d::setTranslation(const ZoGeVector3d& v)
{
    setColumn(*this, 3, v);
    return *this;
}

ZoGeMatrix3d& ZoGeMatrix3d::setToTranslation(const ZoGeVector3d& v)
{
    setToIdentity();
    return setTranslation(v);
}

ZoGeMatrix3d ZoGeMatrix3d::translation(const ZoGeVector3d& v)
{
    ZoGeMatrix3d m;
    return m.setToTranslation(v);
}

ZoGeMatrix3d ZoGeMatrix3d::transpose() const
{
    ZoGeMatrix3d t(*this);
    return t.transposeIt();
}

// On a matrix with a translation this moves the translation into the projective row, so it stands
// in for an inverse only when the axes are orthonormal and the translation is zero.
ZoGeMatrix3d& ZoGeMatrix3d::transposeIt()
{
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const double a = entry[i][j];
            entry[i][j] = entry[j][i];
            entry[j][i] = a;
        }
    return *this;
}

// Looks from the diagonal downwards, because the rows above have already served as pivots. On a
// tie the upper row stays, which avoids a needless swap.
int ZoGeMatrix3d::pivotIndex(int col) const
{
    int p = col;
    double best = std::fabs(entry[col][col]);
    for (int r = col + 1; r < 4; ++r) {
        const double a = std::fabs(entry[r][col]);
        if (a > best) {
            best = a;
            p = r;
        }
    }
    return p;
}

// Both matrices swap together, so that other keeps recording the row operations that turn the
// starting matrix into the identity.
void ZoGeMatrix3d::swapRows(int i, int j, ZoGeMatrix3d& other)
{
    for (int c = 0; c < 4; ++c) {
        double a = entry[i][c];
        entry[i][c] = entry[j][c];
        entry[j][c] = a;
        a = other.entry[i][c];
        other.entry[i][c] = other.entry[j][c];
        other.entry[j][c] = a;
    }
}

ZoGeMatrix3d ZoGeMatrix3d::inverse() const
{
    const double kAffine = 1e-10;
    const double(&m)[4][4] = entry;
    // The shortcut is taken when the last row is (0, 0, 0, 1) to within the threshold, and that
    // row is then treated as exact. A NaN there fails the comparison and leads to the general
    // elimination.
    if (std::fabs(m[3][0]) <= kAffine && std::fabs(m[3][1]) <= kAffine && std::fabs(m[3][2]) <= kAffine &&
        std::fabs(1.0 - m[3][3]) <= kAffine) {
        // Cofactors over the determinant; a singular linear part is not tested.
        const double d = det();
        ZoGeMatrix3d r;
        r.entry[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / d;
        r.entry[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / d;
        r.entry[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
        r.entry[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / d;
        r.entry[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d;
        r.entry[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / d;
        r.entry[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / d;
        r.entry[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / d;
        r.entry[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d;
        // The inverse of p' = A p + t moves by minus the inverse of A times t, so the linear part
        // of r has to be complete by now. A scale of 2 with translation (4, 0, 0) gives 0.5 and -2
        // in the first row.
        for (int i = 0; i < 3; ++i)
            r.entry[i][3] = -(r.entry[i][0] * m[0][3] + r.entry[i][1] * m[1][3] + r.entry[i][2] * m[2][3]);
        // The projective row stays exactly (0, 0, 0, 1) from the identity.
        return r;
    }

    // Gauss-Jordan with partial pivoting; entries at or below the threshold are taken as
    // already eliminated.
    const double kEliminate = 1e-10;
    ZoGeMatrix3d a(*this);
    // Starts as the identity and receives the same row operations as a, which leaves the inverse
    // in it at the end.
    ZoGeMatrix3d r;
    for (int i = 0; i < 4; ++i) {
        const int p = a.pivotIndex(i);
        if (p != i)
            a.swapRows(i, p, r);
        // Taken after the swap, when the diagonal holds the largest candidate of its column.
        // Dividing by a small pivot would magnify rounding errors.
        const double f = 1.0 / a.entry[i][i];
        for (int c = i + 1; c < 4; ++c)
            a.entry[i][c] *= f;
        for (int c = 0; c < 4; ++c)
            r.entry[i][c] *= f;
        // Rows above the pivot are cleared as well as those below, so no back substitution
        // follows.
        for (int row = 0; row < 4; ++row) {
            if (row == i)
                continue;
            const double g = a.entry[row][i];
            if (!(std::fabs(g) > kEliminate))
                continue;
            // Column i of a is not updated, because later steps look only at columns to its right.
            // The loop over r has to cover the full row.
            for (int c = i + 1; c < 4; ++c)
                a.entry[row][c] -= g * a.entry[i][c];
            for (int c = 0; c < 4; ++c)
                r.entry[row][c] -= g * r.entry[i][c];
        }
    }
    return r;
}

ZoGeMatrix3d& ZoGeMatrix3d::invert()
{
    *this = inverse();
    return *this;
}

// Tries the affine kernel first and falls back to the general inversion if that declines. It
// returns 1 on success and 0 when the general one fails too.
int ZoGeMatrix3d::inverse(ZoGeMatrix3d& result, double tol) const
{
    if (zoScaledInvertAffine(&entry[0][0], tol, &result.entry[0][0]))
        return 1;
    // The general scaled LU inversion, on storage of its fixed size.
    double a[4 * 4];
    double work[4 * 4];
    double rhs[4 * 4];
    int record[4];
    int first[4];
    // The general kernel works in place, so it gets a copy and this matrix keeps its entries while
    // it runs.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            a[i * 4 + j] = entry[i][j];
    if (!zoScaledInvert(a, 4, tol, work, rhs, record, first))
        return 0;
    // On success a holds the inverse, stored by rows as the input was.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            result.entry[i][j] = a[i * 4 + j];
    return 1;
}

// Judged from the columns, singly for length and then in pairs for direction; det() is not
// consulted.
int ZoGeMatrix3d::isSingular(const ZoGeTol& tol) const
{
    const ZoGeVector3d c0 = column(*this, 0), c1 = column(*this, 1), c2 = column(*this, 2);
    if (c0.isZeroLength(tol) || c1.isZeroLength(tol) || c2.isZeroLength(tol))
        return 1;
    if (c0.isParallelTo(c1, tol) || c1.isParallelTo(c2, tol) || c2.isParallelTo(c0, tol))
        return 1;
    return 0;
}

// The lengths of the columns are not compared, so diag(1, 2, 3) passes here and fails
// isUniScaledOrtho at a tolerance below 1.
int ZoGeMatrix3d::isScaledOrtho(const ZoGeTol& tol) const
{
    const ZoGeVector3d c0 = column(*this, 0), c1 = column(*this, 1), c2 = column(*this, 2);
    return c1.isPerpendicularTo(c2, tol) && c0.isPerpendicularTo(c2, tol) && c0.isPerpendicularTo(c1, tol)
               ? 1
               : 0;
}

int ZoGeMatrix3d::isUniScaledOrtho(const ZoGeTol& tol) const
{
    const ZoGeVector3d c[3] = {column(*this, 0), column(*this, 1), column(*this, 2)};
    const int pairs[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (const auto& pr : pairs) {
        const ZoGeVector3d& a = c[pr[0]];
        const ZoGeVector3d& b = c[pr[1]];
        if (!a.isPerpendicularTo(b, tol))
            return 0;
        // Written as a negated comparison so that a NaN length is rejected too.
        if (!(std::fabs(a.length() - b.length()) <= tol.equalVector()))
            return 0;
    }
    return 1;
}

ZoGeMatrix3d& ZoGeMatrix3d::setCoordSystem(const ZoGePoint3d& origin, const ZoGeVector3d& xAxis,
                                           const ZoGeVector3d& yAxis, const ZoGeVector3d& zAxis)
{
    setToIdentity();
    setColumn(*this, 0, xAxis);
    setColumn(*this, 1, yAxis);
    setColumn(*this, 2, zAxis);
    setColumn(*this, 3, origin.asVector());
    return *this;
}

// The inverse of setCoordSystem: the axes come back as stored, with any scale or skew they carry,
// and are not normalised.
void ZoGeMatrix3d::getCoordSystem(ZoGePoint3d& origin, ZoGeVector3d& xAxis, ZoGeVector3d& yAxis,
                                  ZoGeVector3d& zAxis) const
{
    xAxis = column(*this, 0);
    yAxis = column(*this, 1);
    zAxis = column(*this, 2);
    const ZoGeVector3d t = column(*this, 3);
    origin.set(t.x, t.y, t.z);
}

ZoGeMatrix3d& ZoGeMatrix3d::setToAlignCoordSys(const ZoGePoint3d& fromOrigin, const ZoGeVector3d& fromXAxis,
                                               const ZoGeVector3d& fromYAxis, const ZoGeVector3d& fromZAxis,
                                               const ZoGePoint3d& toOrigin, const ZoGeVector3d& toXAxis,
                                               const ZoGeVector3d& toYAxis, const ZoGeVector3d& toZAxis)
{
    // Maps through frame coordinates: the inverse of from reads them in the old frame and to
    // places them in the new one. The old axes must be independent, but they may be skewed or
    // scaled.
    ZoGeMatrix3d from, to;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
    return setToProduct(to, from.inverse());
}

ZoGeMatrix3d ZoGeMatrix3d::alignCoordSys(const ZoGePoint3d& fromOrigin, const ZoGeVector3d& fromXAxis,
                                         const ZoGeVector3d& fromYAxis, const ZoGeVector3d& fromZAxis,
                                         const ZoGePoint3d& toOrigin, const ZoGeVector3d& toXAxis,
                                         const ZoGeVector3d& toYAxis, const ZoGeVector3d& toZAxis)
{
    ZoGeMatrix3d m;
    return m.setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis, toYAxis,
                                toZAxis);
}

ZoGeMatrix3d& ZoGeMatrix3d::setToRotation(double angle, const ZoGeVector3d& axis, const ZoGePoint3d& center)
{
    // The turn is built about the origin and then carried to the centre, so points on the line
    // through center along axis stay where they are.
    ZoGeMatrix3d r;
    ZoGeQuaternion(angle, axis).getMatrix(r);
    *this = translation(center.asVector()) * r * translation(-center.asVector());
    return *this;
}

ZoGeMatrix3d ZoGeMatrix3d::rotation(double angle, const ZoGeVector3d& axis, const ZoGePoint3d& center)
{
    ZoGeMatrix3d m;
    return m.setToRotation(angle, axis, center);
}

ZoGeMatrix3d& ZoGeMatrix3d::setToScaling(double factor, const ZoGePoint3d& center)
{
    ZoGeMatrix3d s;
    ZoGeScale3d(factor).getMatrix(s);
    *this = translation(center.asVector()) * s * translation(-center.asVector());
    return *this;
}

ZoGeMatrix3d ZoGeMatrix3d::scaling(double factor, const ZoGePoint3d& center)
{
    ZoGeMatrix3d m;
    return m.setToScaling(factor, center);
}

ZoGeMatrix3d& ZoGeMatrix3d::setToMirroring(const ZoGePoint3d& point)
{
    // Negating the three axes sends x to 2 * point - x, so the point (1, 2, 3) leaves a
    // translation of (2, 4, 6). No rotation can do this in space, since the determinant is -1,
    // while in the plane a half turn is enough.
    ZoGeMatrix3d negI;
    negI.entry[0][0] = negI.entry[1][1] = negI.entry[2][2] = -1.0;
    *this = translation(point.asVector()) * negI * translation(-point.asVector());
    return *this;
}

ZoGeMatrix3d ZoGeMatrix3d::mirroring(const ZoGePoint3d& point)
{
    ZoGeMatrix3d m;
    return m.setToMirroring(point);
}

namespace {

// The frame axes of a plane normal; false when the normal is codirectional with +Z, whose
// frame is the world's own.
bool planeFrame(const ZoGeVector3d& n, ZoGeVector3d& xAxis, ZoGeVector3d& yAxis, ZoGeVector3d& zAxis)
{
    if (n.isCodirectionalTo(ZoGeVector3d::kZAxis, ZoGeContext::gTol))
        return false;
    // With zAxis and xAxis of unit length and perpendicular, their cross product is already a unit
    // vector, and the three axes are right-handed.
    zAxis = n.normal(ZoGeContext::gTol);
    xAxis = zAxis.perpVector().normal(ZoGeContext::gTol);
    yAxis = zAxis.crossProduct(xAxis);
    return true;
}

} // namespace

ZoGeMatrix3d& ZoGeMatrix3d::setToPlaneToWorld(const ZoGeVector3d& normal)
{
    ZoGeVector3d xAxis, yAxis, zAxis;
    if (!planeFrame(normal, xAxis, yAxis, zAxis))
        return setToIdentity();
    return setCoordSystem(ZoGePoint3d::kOrigin, xAxis, yAxis, zAxis);
}

// The frame is orthonormal and sits at the world origin, so its transpose is its inverse. In the
// +Z case the identity is transposed, which changes nothing.
ZoGeMatrix3d& ZoGeMatrix3d::setToWorldToPlane(const ZoGeVector3d& normal)
{
    setToPlaneToWorld(normal);
    return transposeIt();
}

ZoGeMatrix3d ZoGeMatrix3d::planeToWorld(const ZoGeVector3d& normal)
{
    ZoGeMatrix3d m;
    return m.setToPlaneToWorld(normal);
}

ZoGeMatrix3d ZoGeMatrix3d::worldToPlane(const ZoGeVector3d& normal)
{
    ZoGeMatrix3d m;
    return m.setToWorldToPlane(normal);
}

// Transforms a plane given by normal and elevation, both replaced by those of the moved plane, and
// returns the map from local 2D coordinates in the old plane to those in the new one.
ZoGeMatrix2d ZoGeMatrix3d::convertToLocal(ZoGeVector3d& normal, double& elevation) const
{
    // The local origin and axes are taken from the old normal and elevation, so this must come
    // before either argument is overwritten.
    ZoGePoint3d p = ZoGePoint3d::kOrigin + elevation * normal;
    p.transformBy(*this);
    ZoGeVector3d xAxis = normal.perpVector();
    ZoGeVector3d yAxis = normal.crossProduct(xAxis);
    xAxis.transformBy(*this);
    yAxis.transformBy(*this);
    ZoGeVector3d moved(normal);
    moved.transformBy(*this);

    ZoGeVector3d n = xAxis.crossProduct(yAxis).normal(ZoGeContext::gTol);
    // A mirroring transformation turns the cross product of the moved axes round. Mirroring X with
    // a +Z normal gives a product along -Z while the moved normal is still +Z, so n is negated to
    // stay on that side.
    if (!(n.dotProduct(moved) > 0.0))
        n.negate();
    normal = n;
    const ZoGeVector3d pv = p.asVector();
    // The signed distance from the world origin to the moved plane along its new normal.
    elevation = pv.dotProduct(n);

    // The new plane gets its axes from its own normal by the same rule as the old one, so they
    // need not match the moved axes. The matrix records the difference.
    const ZoGeVector3d x2 = n.perpVector();
    const ZoGeVector3d y2 = n.crossProduct(x2);
    ZoGeMatrix2d r;
    // The first two columns hold the moved axes and the third the moved local origin, all measured
    // along x2 and y2. The part of pv along n drops out here because elevation carries it.
    r(0, 0) = x2.dotProduct(xAxis);
    r(0, 1) = x2.dotProduct(yAxis);
    r(0, 2) = x2.dotProduct(pv);
    r(1, 0) = y2.dotProduct(xAxis);
    r(1, 1) = y2.dotProduct(yAxis);
    r(1, 2) = y2.dotProduct(pv);
    r(2, 0) = 0.0;
    r(2, 1) = 0.0;
    r(2, 2) = 1.0;
    return r;
}

ZoGeMatrix3d& ZoGeMatrix3d::setToMirroring(const ZoGeLine3d& line)
{
    // In space, reflection across a line is a half turn about it.
    return setToRotation(kPi, line.direction(), line.pointOnLine());
}

ZoGeMatrix3d ZoGeMatrix3d::mirroring(const ZoGeLine3d& line)
{
    ZoGeMatrix3d m;
    return m.setToMirroring(line);
}

ZoGeMatrix3d& ZoGeMatrix3d::setToMirroring(const ZoGePlane& plane)
{
    ZoGePoint3d o;
    ZoGeVector3d u, v;
    plane.getCoordSystem(o, u, v);
    ZoGeMatrix3d c;
    // The third axis is perpendicular to the plane whatever the angle between u and v, so negating
    // it alone reflects.
    c.setCoordSystem(o, u, v, u.crossProduct(v));
    ZoGeMatrix3d flip;
    // The full inverse is used rather than a transpose, so u and v need not be orthonormal, just
    // independent. For the plane z = 0 the product comes to diag(1, 1, -1).
    flip.entry[2][2] = -1.0;
    *this = c * flip * c.inverse();
    return *this;
}

ZoGeMatrix3d ZoGeMatrix3d::mirroring(const ZoGePlane& plane)
{
    ZoGeMatrix3d m;
    return m.setToMirroring(plane);
}

// Moves a point p along dir until it meets the plane, by p - dir * (n . (p - o)) / k. The
// direction must not lie in the plane, since k would then be 0.
ZoGeMatrix3d& ZoGeMatrix3d::setToProjection(const ZoGePlane& plane, const ZoGeVector3d& dir)
{
    const ZoGeVector3d n = plane.normal();
    const ZoGePoint3d o = plane.pointOnPlane();
    const double k = n.dotProduct(dir);
    // Both dir terms are divided by k, so the length and sign of dir cancel out. For the plane z =
    // 2 and dir (0, 0, 5), k is 5 and s is 0.4, the Z row becomes (0, 0, 0, 2), and (3, 4, 7)
    // lands on (3, 4, 2).
    const double s = n.dotProduct(o.asVector()) / k;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            entry[i][j] = (i == j ? 1.0 : 0.0) - dir[i] * n[j] / k;
        entry[i][3] = s * dir[i];
    }
    return *this;
}

ZoGeMatrix3d ZoGeMatrix3d::projection(const ZoGePlane& plane, const ZoGeVector3d& dir)
{
    ZoGeMatrix3d m;
    return m.setToProjection(plane, dir);
}

namespace {

// The frame of a plane: like the frame of a normal, with the plane's own unit normal (not
// normalised again) and placed at its origin. False in the +Z case.
bool planeFrame(const ZoGePlane& plane, ZoGeVector3d& xAxis, ZoGeVector3d& yAxis,
                ZoGeVector3d& zAxis)
{
    // Set before the +Z test, so zAxis is valid even when the result is false; the other two axes
    // are then untouched.
    zAxis = plane.normal();
    if (zAxis.isCodirectionalTo(ZoGeVector3d::kZAxis, ZoGeContext::gTol))
        return false;
    xAxis = zAxis.perpVector().normal(ZoGeContext::gTol);
    yAxis = zAxis.crossProduct(xAxis);
    return true;
}

} // namespace

ZoGeMatrix3d& ZoGeMatrix3d::setToPlaneToWorld(const ZoGePlane& plane)
{
    const ZoGePoint3d o = plane.pointOnPlane();
    ZoGeVector3d xAxis, yAxis, zAxis;
    // A plane facing +Z keeps the world's axes, and only its origin has to be carried over.
    if (!planeFrame(plane, xAxis, yAxis, zAxis))
        return setToTranslation(o.asVector());
    return setCoordSystem(o, xAxis, yAxis, zAxis);
}

ZoGeMatrix3d& ZoGeMatrix3d::setToWorldToPlane(const ZoGePlane& plane)
{
    const ZoGeVector3d o = plane.pointOnPlane().asVector();
    ZoGeVector3d xAxis, yAxis, zAxis;
    if (!planeFrame(plane, xAxis, yAxis, zAxis))
        return setToTranslation(-o);
    // The frame is set at the world origin because transposing a real translation would push it
    // into the projective row.
    setCoordSystem(ZoGePoint3d::kOrigin, xAxis, yAxis, zAxis);
    transposeIt();
    // The origin has to be expressed along the plane's axes, because the rotation acts before the
    // translation. Written after transposeIt, these entries send o to (0, 0, 0).
    entry[0][3] = -xAxis.dotProduct(o);
    entry[1][3] = -yAxis.dotProduct(o);
    entry[2][3] = -zAxis.dotProduct(o);
    return *this;
}

ZoGeMatrix3d ZoGeMatrix3d::planeToWorld(const ZoGePlane& plane)
{
    ZoGeMatrix3d m;
    return m.setToPlaneToWorld(plane);
}

ZoGeMatrix3d ZoGeMatrix3d::worldToPlane(const ZoGePlane& plane)
{
    ZoGeMatrix3d m;
    return m.setToWorldToPlane(plane);
}
