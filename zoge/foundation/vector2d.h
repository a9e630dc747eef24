#ifndef ZOGE_FOUNDATION_VECTOR2D_H
#define ZOGE_FOUNDATION_VECTOR2D_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeMatrix2d;

// A free vector of the plane. Plain value: no virtual functions, never allocates.
class ZOGE_API ZoGeVector2d {
public:
    constexpr ZoGeVector2d() : x(0.0), y(0.0) {}
    constexpr ZoGeVector2d(double xx, double yy) : x(xx), y(yy) {}
    ZoGeVector2d(const ZoGeVector2d&) = default;
    ZoGeVector2d& operator=(const ZoGeVector2d&) = default;

    static const ZoGeVector2d kIdentity;
    static const ZoGeVector2d kXAxis;
    static const ZoGeVector2d kYAxis;

    ZoGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

    // Unchecked: the index is the caller's responsibility.
    // By member, not by offset from x: indexing past x is undefined and optimisers use that.
    double operator[](unsigned int i) const { return i == 0 ? x : y; }
    double& operator[](unsigned int i) { return i == 0 ? x : y; }

    ZoGeVector2d operator+(const ZoGeVector2d& b) const { return ZoGeVector2d(x + b.x, y + b.y); }
    ZoGeVector2d operator-(const ZoGeVector2d& b) const { return ZoGeVector2d(x - b.x, y - b.y); }
    ZoGeVector2d operator-() const { return ZoGeVector2d(-x, -y); }
    ZoGeVector2d& operator+=(const ZoGeVector2d& b) { x += b.x; y += b.y; return *this; }
    ZoGeVector2d& operator-=(const ZoGeVector2d& b) { x -= b.x; y -= b.y; return *this; }
    ZoGeVector2d operator*(double s) const { return ZoGeVector2d(x * s, y * s); }
    ZoGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
    // The reciprocal is formed once; s = 0 gives non-finite coordinates on purpose.
    ZoGeVector2d operator/(double s) const { const double r = 1.0 / s; return ZoGeVector2d(x * r, y * r); }
    ZoGeVector2d& operator/=(double s) { const double r = 1.0 / s; x *= r; y *= r; return *this; }
    ZoGeVector2d& negate() { x = -x; y = -y; return *this; }
    ZoGeVector2d& setToSum(const ZoGeVector2d& a, const ZoGeVector2d& b) { return set(a.x + b.x, a.y + b.y); }
    ZoGeVector2d& setToProduct(const ZoGeVector2d& v, double s) { return set(v.x * s, v.y * s); }

    // Linear part only: translation and projective row do not act on vectors.
    ZoGeVector2d& setToProduct(const ZoGeMatrix2d& m, const ZoGeVector2d& v);
    ZoGeVector2d& transformBy(const ZoGeMatrix2d& m);
    // The translation matrix by this vector.
    operator ZoGeMatrix2d() const;

    double length() const;
    double lengthSqrd() const { return x * x + y * y; }
    double dotProduct(const ZoGeVector2d& b) const { return x * b.x + y * b.y; }
    // A quarter turn counter-clockwise, not normalised.
    ZoGeVector2d perpVector() const { return ZoGeVector2d(-y, x); }

    int isEqualTo(const ZoGeVector2d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    bool operator==(const ZoGeVector2d& b) const { return isEqualTo(b) != 0; }
    bool operator!=(const ZoGeVector2d& b) const { return isEqualTo(b) == 0; }
    int isZeroLength(const ZoGeTol& tol = ZoGeContext::gTol) const;

    ZoGeVector2d& normalize(const ZoGeTol& tol = ZoGeContext::gTol);
    ZoGeVector2d& normalize(const ZoGeTol& tol, ZoGe::ErrorCondition& err);
    ZoGeVector2d normal(const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isUnitLength(const ZoGeTol& tol = ZoGeContext::gTol) const;

    // The direction predicates normalise their operands under ZoGeContext::gTol whatever
    // tolerance is passed; `tol` only sets the comparison.
    int isParallelTo(const ZoGeVector2d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isParallelTo(const ZoGeVector2d& b, const ZoGeTol& tol, ZoGe::ErrorCondition& err) const;
    int isPerpendicularTo(const ZoGeVector2d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isPerpendicularTo(const ZoGeVector2d& b, const ZoGeTol& tol, ZoGe::ErrorCondition& err) const;
    int isCodirectionalTo(const ZoGeVector2d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isCodirectionalTo(const ZoGeVector2d& b, const ZoGeTol& tol, ZoGe::ErrorCondition& err) const;

    // The direction angle in [0, 2π); |x| <= 1e-10 counts as on the y axis.
    double angle() const;
    double angleTo(const ZoGeVector2d& b) const;

    ZoGeVector2d& rotateBy(double angle);
    ZoGeVector2d& mirror(const ZoGeVector2d& d);

    double x, y;
};

inline ZoGeVector2d operator*(double s, const ZoGeVector2d& v) { return ZoGeVector2d(v.x * s, v.y * s); }

#endif
