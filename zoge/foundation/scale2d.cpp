/*
 * Converts per-axis scale factors to and from matrices, for the plane and for space. Equality and
 * proportionality are decided by the matrix predicates on temporary matrices. Extraction reads
 * column lengths, which carry no sign, so a negative determinant is recorded on one fixed factor:
 * sx in the plane, sz in space.
 */
#include "zoge/foundation/scale2d.h"

#include "zoge/foundation/matrix2d.h"
#include "zoge/foundation/matrix3d.h"

const ZoGeScale2d ZoGeScale2d::kIdentity(1.0, 1.0);
const ZoGeScale3d ZoGeScale3d::kIdentity(1.0, 1.0, 1.0);

ZoGeScale2d::operator ZoGeMatrix2d() const
{
    ZoGeMatrix2d m;
    getMatrix(m);
    return m;
}

void ZoGeScale2d::getMatrix(ZoGeMatrix2d& m) const
{
    m(0, 0) = sx;
    m(0, 1) = 0.0;
    m(1, 0) = 0.0;
    m(1, 1) = sy;
}

int ZoGeScale2d::isEqualTo(const ZoGeScale2d& b, const ZoGeTol& tol) const
{
    return ZoGeMatrix2d(*this).isEqualTo(ZoGeMatrix2d(b), tol);
}

int ZoGeScale2d::isProportional(const ZoGeTol& tol) const
{
    return ZoGeMatrix2d(*this).isUniScaledOrtho(tol);
}

ZoGeScale2d& ZoGeScale2d::extractScale(const ZoGeMatrix2d& m)
{
    set(ZoGeVector2d(m(0, 0), m(1, 0)).length(), ZoGeVector2d(m(0, 1), m(1, 1)).length());
    // The determinant tells that there is a mirroring, not along which axis: diag(2, -3) and
    // diag(-2, 3) both give (-2, 3).
    if (m.det() < 0.0)
        sx = -sx;
    return *this;
}

ZoGeScale2d& ZoGeScale2d::removeScale(ZoGeMatrix2d& m)
{
    set(ZoGeVector2d(m(0, 0), m(1, 0)).length(), ZoGeVector2d(m(0, 1), m(1, 1)).length());
    // Each column is divided by its own length, so a zero column turns into NaN.
    for (int r = 0; r < 2; ++r) {
        m(r, 0) /= sx;
        m(r, 1) /= sy;
    }
    // A mirroring keeps its sign in the factor, so the matrix left behind is a rotation.
    if (m.det() < 0.0) {
        // Factor and column change sign together, so the matrix left behind times the scale still
        // gives the original linear part.
        sx = -sx;
        m(0, 0) = -m(0, 0);
        m(1, 0) = -m(1, 0);
    }
    return *this;
}

ZoGeScale3d::operator ZoGeMatrix3d() const
{
    ZoGeMatrix3d m;
    getMatrix(m);
    return m;
}

void ZoGeScale3d::getMatrix(ZoGeMatrix3d& m) const
{
    const double f[3] = {sx, sy, sz};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m(i, j) = i == j ? f[i] : 0.0;
}

int ZoGeScale3d::isEqualTo(const ZoGeScale3d& b, const ZoGeTol& tol) const
{
    return ZoGeMatrix3d(*this).isEqualTo(ZoGeMatrix3d(b), tol);
}

int ZoGeScale3d::isProportional(const ZoGeTol& tol) const
{
    return ZoGeMatrix3d(*this).isUniScaledOrtho(tol);
}

namespace {

double columnLength(const ZoGeMatrix3d& m, int c)
{
    return ZoGeVector3d(m(0, c), m(1, c), m(2, c)).length();
}

} // namespace

ZoGeScale3d& ZoGeScale3d::extractScale(const ZoGeMatrix3d& m)
{
    set(columnLength(m, 0), columnLength(m, 1), columnLength(m, 2));
    // The third factor takes the sign here, whichever axis was mirrored.
    if (m.det() < 0.0)
        sz = -sz;
    return *this;
}

ZoGeScale3d& ZoGeScale3d::removeScale(ZoGeMatrix3d& m)
{
    set(columnLength(m, 0), columnLength(m, 1), columnLength(m, 2));
    const double f[3] = {sx, sy, sz};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m(r, c) /= f[c];
    // A mirroring keeps its sign in the factor, so the matrix left behind is a rotation.
    if (m.det() < 0.0) {
        // diag(1, 1, -2) has lengths (1, 1, 2) and is first reduced to diag(1, 1, -1); flipping
        // then leaves sz = -2 and the identity.
        sz = -sz;
        for (int r = 0; r < 3; ++r)
            m(r, 2) = -m(r, 2);
    }
    return *this;
}
