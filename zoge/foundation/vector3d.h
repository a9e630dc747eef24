#ifndef ZOGE_FOUNDATION_VECTOR3D_H
#define ZOGE_FOUNDATION_VECTOR3D_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeMatrix3d;
class ZoGePlanarEnt;
class ZoGeVector2d;

// A free vector of space. Plain value: no virtual functions, never allocates.
class ZOGE_API ZoGeVector3d {
public:
    constexpr ZoGeVector3d() : x(0.0), y(0.0), z(0.0) {}
    constexpr ZoGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // w.x * uAxis + w.y * vAxis of the plane.
    ZoGeVector3d(const ZoGePlanarEnt& plane, const ZoGeVector2d& w);
    ZoGeVector3d(const ZoGeVector3d&) = default;
    ZoGeVector3d& operator=(const ZoGeVector3d&) = default;

    static const ZoGeVector3d kIdentity;
    static const ZoGeVector3d kXAxis;
    static const ZoGeVector3d kYAxis;
    static const ZoGeVector3d kZAxis;

    ZoGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
    ZoGeVector3d& set(const ZoGePlanarEnt& plane, const ZoGeVector2d& w);

    // Unchecked: the index is the caller's responsibility.
    // By member, not by offset from x: indexing past x is undefined and optimisers use that.
    double operator[](unsigned int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](unsigned int i) { return i == 0 ? x : i == 1 ? y : z; }

    ZoGeVector3d operator+(const ZoGeVector3d& b) const { return ZoGeVector3d(x + b.x, y + b.y, z + b.z); }
    ZoGeVector3d operator-(const ZoGeVector3d& b) const { return ZoGeVector3d(x - b.x, y - b.y, z - b.z); }
    ZoGeVector3d operator-() const { return ZoGeVector3d(-x, -y, -z); }
    ZoGeVector3d& operator+=(const ZoGeVector3d& b) { x += b.x; y += b.y; z += b.z; return *this; }
    ZoGeVector3d& operator-=(const ZoGeVector3d& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    ZoGeVector3d operator*(double s) const { return ZoGeVector3d(x * s, y * s, z * s); }
    ZoGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
    // The reciprocal is formed once; s = 0 gives non-finite coordinates on purpose.
    ZoGeVector3d operator/(double s) const { const double r = 1.0 / s; return ZoGeVector3d(x * r, y * r, z * r); }
    ZoGeVector3d& operator/=(double s) { const double r = 1.0 / s; x *= r; y *= r; z *= r; return *this; }
    ZoGeVector3d& negate() { x = -x; y = -y; z = -z; return *this; }
    ZoGeVector3d& setToSum(const ZoGeVector3d& a, const ZoGeVector3d& b)
    {
        return set(a.x + b.x, a.y + b.y, a.z + b.z);
    }
    ZoGeVector3d& setToProduct(const ZoGeVector3d& v, double s) { return set(v.x * s, v.y * s, v.z * s); }

    // Linear part only: translation and projective row do not act on vectors.
    ZoGeVector3d& setToProduct(const ZoGeMatrix3d& m, const ZoGeVector3d& v);
    ZoGeVector3d& transformBy(const ZoGeMatrix3d& m);
    // The translation matrix by this vector.
    operator ZoGeMatrix3d() const;
    // The rotation matrix that turns this vector into `target` (see ZoGeQuaternion).
    ZoGeMatrix3d rotateTo(const ZoGeVector3d& target, const ZoGeVector3d& axis) const;

    double length() const;
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double dotProduct(const ZoGeVector3d& b) const { return x * b.x + y * b.y + z * b.z; }
    ZoGeVector3d crossProduct(const ZoGeVector3d& b) const
    {
        return ZoGeVector3d(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
    }
    // A unit vector perpendicular to this, from ZoGeContext::gOrthoVector.
    ZoGeVector3d perpVector() const;
    int largestElement() const;

    int isEqualTo(const ZoGeVector3d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    bool operator==(const ZoGeVector3d& b) const { return isEqualTo(b) != 0; }
    bool operator!=(const ZoGeVector3d& b) const { return isEqualTo(b) == 0; }
    int isZeroLength(const ZoGeTol& tol = ZoGeContext::gTol) const;

    ZoGeVector3d& normalize(const ZoGeTol& tol = ZoGeContext::gTol);
    ZoGeVector3d& normalize(const ZoGeTol& tol, ZoGe::ErrorCondition& err);
    ZoGeVector3d normal(const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isUnitLength(const ZoGeTol& tol = ZoGeContext::gTol) const;

    // The direction predicates normalise their operands under ZoGeContext::gTol whatever
    // tolerance is passed; `tol` only sets the comparison.
    int isParallelTo(const ZoGeVector3d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isParallelTo(const ZoGeVector3d& b, const ZoGeTol& tol, ZoGe::ErrorCondition& err) const;
    int isPerpendicularTo(const ZoGeVector3d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isPerpendicularTo(const ZoGeVector3d& b, const ZoGeTol& tol, ZoGe::ErrorCondition& err) const;
    int isCodirectionalTo(const ZoGeVector3d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isCodirectionalTo(const ZoGeVector3d& b, const ZoGeTol& tol, ZoGe::ErrorCondition& err) const;

    // Plain forms make no test (a zero normal or n·dir = 0 gives non-finite coordinates).
    ZoGeVector3d orthoProject(const ZoGeVector3d& n) const;
    ZoGeVector3d orthoProject(const ZoGeVector3d& n, const ZoGeTol& tol, ZoGe::ErrorCondition& err) const;
    ZoGeVector3d project(const ZoGeVector3d& n, const ZoGeVector3d& dir) const;
    ZoGeVector3d project(const ZoGeVector3d& n, const ZoGeVector3d& dir, const ZoGeTol& tol,
                         ZoGe::ErrorCondition& err) const;

    double angleTo(const ZoGeVector3d& b) const;
    double angleTo(const ZoGeVector3d& b, const ZoGeVector3d& ref) const;
    // The direction angle, in [0, 2 pi), of this vector in the plane's coordinate system.
    double angleOnPlane(const ZoGePlanarEnt& plane) const;
    // The coordinates of this vector in the plane's axes (oblique along the normal).
    ZoGeVector2d convert2d(const ZoGePlanarEnt& plane) const;

    ZoGeVector3d& rotateBy(double angle, const ZoGeVector3d& axis);
    ZoGeVector3d& mirror(const ZoGeVector3d& n);

    double x, y, z;
};

inline ZoGeVector3d operator*(double s, const ZoGeVector3d& v)
{
    return ZoGeVector3d(v.x * s, v.y * s, v.z * s);
}

#endif
