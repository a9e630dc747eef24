#ifndef ZOGE_FOUNDATION_SCALE2D_H
#define ZOGE_FOUNDATION_SCALE2D_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/tol.h"

class ZoGeMatrix2d;
class ZoGeMatrix3d;

// Per-axis scale factors of the plane. Plain value; no factor is ever tested for zero.
class ZOGE_API ZoGeScale2d {
public:
    constexpr ZoGeScale2d() : sx(1.0), sy(1.0) {}
    constexpr ZoGeScale2d(double f) : sx(f), sy(f) {}
    constexpr ZoGeScale2d(double x, double y) : sx(x), sy(y) {}
    ZoGeScale2d(const ZoGeScale2d&) = default;
    ZoGeScale2d& operator=(const ZoGeScale2d&) = default;

    static const ZoGeScale2d kIdentity;

    ZoGeScale2d& set(double x, double y) { sx = x; sy = y; return *this; }
    // Unchecked index.
    double operator[](unsigned int i) const { return (&sx)[i]; }
    double& operator[](unsigned int i) { return (&sx)[i]; }

    ZoGeScale2d operator*(const ZoGeScale2d& b) const { return ZoGeScale2d(sx * b.sx, sy * b.sy); }
    ZoGeScale2d& setToProduct(const ZoGeScale2d& a, const ZoGeScale2d& b) { return set(a.sx * b.sx, a.sy * b.sy); }
    ZoGeScale2d& operator*=(const ZoGeScale2d& b) { return setToProduct(*this, b); }
    ZoGeScale2d& preMultBy(const ZoGeScale2d& a) { return setToProduct(a, *this); }
    ZoGeScale2d& postMultBy(const ZoGeScale2d& b) { return setToProduct(*this, b); }
    ZoGeScale2d operator*(double f) const { return ZoGeScale2d(sx * f, sy * f); }
    ZoGeScale2d& setToProduct(const ZoGeScale2d& a, double f) { return set(a.sx * f, a.sy * f); }
    ZoGeScale2d& operator*=(double f) { return setToProduct(*this, f); }
    ZoGeScale2d inverse() const { return ZoGeScale2d(1.0 / sx, 1.0 / sy); }
    ZoGeScale2d& invert() { return set(1.0 / sx, 1.0 / sy); }

    operator ZoGeMatrix2d() const;
    // Writes the linear block only; translation and last row of m stay as they were.
    void getMatrix(ZoGeMatrix2d& m) const;

    int isEqualTo(const ZoGeScale2d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    bool operator==(const ZoGeScale2d& b) const { return isEqualTo(b) != 0; }
    bool operator!=(const ZoGeScale2d& b) const { return isEqualTo(b) == 0; }
    int isProportional(const ZoGeTol& tol = ZoGeContext::gTol) const;

    // The column lengths of m's linear part; sx negative for a mirroring matrix.
    ZoGeScale2d& extractScale(const ZoGeMatrix2d& m);
    // As extractScale, and leaves m's linear part a rotation.
    ZoGeScale2d& removeScale(ZoGeMatrix2d& m);

    double sx, sy;
};

inline ZoGeScale2d operator*(double f, const ZoGeScale2d& s) { return s * f; }

// Per-axis scale factors of space. Plain value; no factor is ever tested for zero.
class ZOGE_API ZoGeScale3d {
public:
    constexpr ZoGeScale3d() : sx(1.0), sy(1.0), sz(1.0) {}
    constexpr ZoGeScale3d(double f) : sx(f), sy(f), sz(f) {}
    constexpr ZoGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
    ZoGeScale3d(const ZoGeScale3d&) = default;
    ZoGeScale3d& operator=(const ZoGeScale3d&) = default;

    static const ZoGeScale3d kIdentity;

    ZoGeScale3d& set(double x, double y, double z) { sx = x; sy = y; sz = z; return *this; }
    // Unchecked index.
    double operator[](unsigned int i) const { return (&sx)[i]; }
    double& operator[](unsigned int i) { return (&sx)[i]; }

    ZoGeScale3d operator*(const ZoGeScale3d& b) const { return ZoGeScale3d(sx * b.sx, sy * b.sy, sz * b.sz); }
    ZoGeScale3d& setToProduct(const ZoGeScale3d& a, const ZoGeScale3d& b)
    {
        return set(a.sx * b.sx, a.sy * b.sy, a.sz * b.sz);
    }
    ZoGeScale3d& operator*=(const ZoGeScale3d& b) { return setToProduct(*this, b); }
    ZoGeScale3d& preMultBy(const ZoGeScale3d& a) { return setToProduct(a, *this); }
    ZoGeScale3d& postMultBy(const ZoGeScale3d& b) { return setToProduct(*this, b); }
    ZoGeScale3d operator*(double f) const { return ZoGeScale3d(sx * f, sy * f, sz * f); }
    ZoGeScale3d& setToProduct(const ZoGeScale3d& a, double f) { return set(a.sx * f, a.sy * f, a.sz * f); }
    ZoGeScale3d& operator*=(double f) { return setToProduct(*this, f); }
    ZoGeScale3d inverse() const { return ZoGeScale3d(1.0 / sx, 1.0 / sy, 1.0 / sz); }
    ZoGeScale3d& invert() { return set(1.0 / sx, 1.0 / sy, 1.0 / sz); }

    operator ZoGeMatrix3d() const;
    // Writes the linear block only; translation and projective row of m stay as they were.
    void getMatrix(ZoGeMatrix3d& m) const;

    int isEqualTo(const ZoGeScale3d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    bool operator==(const ZoGeScale3d& b) const { return isEqualTo(b) != 0; }
    bool operator!=(const ZoGeScale3d& b) const { return isEqualTo(b) == 0; }
    int isProportional(const ZoGeTol& tol = ZoGeContext::gTol) const;

    // The column lengths of m's linear part; sz negative for a mirroring matrix.
    ZoGeScale3d& extractScale(const ZoGeMatrix3d& m);
    // As extractScale, and leaves m's linear part a rotation.
    ZoGeScale3d& removeScale(ZoGeMatrix3d& m);

    double sx, sy, sz;
};

inline ZoGeScale3d operator*(double f, const ZoGeScale3d& s) { return s * f; }

#endif
