#ifndef ZOGE_FOUNDATION_POINT2D_H
#define ZOGE_FOUNDATION_POINT2D_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector2d.h"

class ZoGeLine2d;
class ZoGeMatrix2d;

// A point of the plane. Plain value: no virtual functions, never allocates.
class ZOGE_API ZoGePoint2d {
public:
    constexpr ZoGePoint2d() : x(0.0), y(0.0) {}
    constexpr ZoGePoint2d(double xx, double yy) : x(xx), y(yy) {}
    ZoGePoint2d(const ZoGePoint2d&) = default;
    ZoGePoint2d& operator=(const ZoGePoint2d&) = default;

    static const ZoGePoint2d kOrigin;

    ZoGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }

    // Unchecked: the index is the caller's responsibility.
    // By member, not by offset from x: indexing past x is undefined and optimisers use that.
    double operator[](unsigned int i) const { return i == 0 ? x : y; }
    double& operator[](unsigned int i) { return i == 0 ? x : y; }

    ZoGePoint2d operator+(const ZoGeVector2d& v) const { return ZoGePoint2d(x + v.x, y + v.y); }
    ZoGePoint2d operator-(const ZoGeVector2d& v) const { return ZoGePoint2d(x - v.x, y - v.y); }
    ZoGeVector2d operator-(const ZoGePoint2d& p) const { return ZoGeVector2d(x - p.x, y - p.y); }
    ZoGePoint2d& operator+=(const ZoGeVector2d& v) { x += v.x; y += v.y; return *this; }
    ZoGePoint2d& operator-=(const ZoGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
    ZoGePoint2d operator*(double s) const { return ZoGePoint2d(x * s, y * s); }
    ZoGePoint2d& operator*=(double s) { x *= s; y *= s; return *this; }
    // The reciprocal is formed once; s = 0 gives non-finite coordinates on purpose.
    ZoGePoint2d operator/(double s) const { const double r = 1.0 / s; return ZoGePoint2d(x * r, y * r); }
    ZoGePoint2d& operator/=(double s) { const double r = 1.0 / s; x *= r; y *= r; return *this; }
    ZoGePoint2d& setToSum(const ZoGePoint2d& p, const ZoGeVector2d& v) { return set(p.x + v.x, p.y + v.y); }

    ZoGeVector2d asVector() const { return ZoGeVector2d(x, y); }
    double distanceTo(const ZoGePoint2d& p) const;

    // Linear part and translation; divided by the projective row when it is not (0, 0, 1).
    ZoGePoint2d& setToProduct(const ZoGeMatrix2d& m, const ZoGePoint2d& p);
    ZoGePoint2d& transformBy(const ZoGeMatrix2d& m);

    int isEqualTo(const ZoGePoint2d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;
    bool operator==(const ZoGePoint2d& p) const { return isEqualTo(p) != 0; }
    bool operator!=(const ZoGePoint2d& p) const { return isEqualTo(p) == 0; }

    ZoGePoint2d& rotateBy(double angle, const ZoGePoint2d& center);
    ZoGePoint2d& scaleBy(double f, const ZoGePoint2d& center);
    // Reflection across the line.
    ZoGePoint2d& mirror(const ZoGeLine2d& line);

    double x, y;
};

#endif
