#ifndef ZOGE_FOUNDATION_POINT3D_H
#define ZOGE_FOUNDATION_POINT3D_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"

class ZoGeMatrix3d;
class ZoGePlanarEnt;
class ZoGePlane;
class ZoGePoint2d;

// A point of space. Plain value: no virtual functions, never allocates.
class ZOGE_API ZoGePoint3d {
public:
    constexpr ZoGePoint3d() : x(0.0), y(0.0), z(0.0) {}
    constexpr ZoGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // The point at the plane coordinates p: origin + p.x * uAxis + p.y * vAxis.
    ZoGePoint3d(const ZoGePlanarEnt& plane, const ZoGePoint2d& p);
    ZoGePoint3d(const ZoGePoint3d&) = default;
    ZoGePoint3d& operator=(const ZoGePoint3d&) = default;

    static const ZoGePoint3d kOrigin;

    ZoGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
    ZoGePoint3d& set(const ZoGePlanarEnt& plane, const ZoGePoint2d& p);

    // Unchecked: the index is the caller's responsibility.
    // By member, not by offset from x: indexing past x is undefined and optimisers use that.
    double operator[](unsigned int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](unsigned int i) { return i == 0 ? x : i == 1 ? y : z; }

    ZoGePoint3d operator+(const ZoGeVector3d& v) const { return ZoGePoint3d(x + v.x, y + v.y, z + v.z); }
    ZoGePoint3d operator-(const ZoGeVector3d& v) const { return ZoGePoint3d(x - v.x, y - v.y, z - v.z); }
    ZoGeVector3d operator-(const ZoGePoint3d& p) const { return ZoGeVector3d(x - p.x, y - p.y, z - p.z); }
    ZoGePoint3d& operator+=(const ZoGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    ZoGePoint3d& operator-=(const ZoGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    ZoGePoint3d operator*(double s) const { return ZoGePoint3d(x * s, y * s, z * s); }
    ZoGePoint3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
    // The reciprocal is formed once; s = 0 gives non-finite coordinates on purpose.
    ZoGePoint3d operator/(double s) const { const double r = 1.0 / s; return ZoGePoint3d(x * r, y * r, z * r); }
    ZoGePoint3d& operator/=(double s) { const double r = 1.0 / s; x *= r; y *= r; z *= r; return *this; }
    ZoGePoint3d& setToSum(const ZoGePoint3d& p, const ZoGeVector3d& v)
    {
        return set(p.x + v.x, p.y + v.y, p.z + v.z);
    }

    ZoGeVector3d asVector() const { return ZoGeVector3d(x, y, z); }
    double distanceTo(const ZoGePoint3d& p) const;

    // Linear part and translation; divided by the projective row when it is not (0, 0, 0, 1).
    ZoGePoint3d& setToProduct(const ZoGeMatrix3d& m, const ZoGePoint3d& p);
    ZoGePoint3d& transformBy(const ZoGeMatrix3d& m);

    int isEqualTo(const ZoGePoint3d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;
    bool operator==(const ZoGePoint3d& p) const { return isEqualTo(p) != 0; }
    bool operator!=(const ZoGePoint3d& p) const { return isEqualTo(p) == 0; }

    ZoGePoint3d& rotateBy(double angle, const ZoGeVector3d& axis, const ZoGePoint3d& center);
    ZoGePoint3d& scaleBy(double f, const ZoGePoint3d& center);
    // Reflection in the plane.
    ZoGePoint3d& mirror(const ZoGePlane& plane);

    // Along dir onto the plane; dir must not be parallel to it (no test).
    ZoGePoint3d project(const ZoGePlane& plane, const ZoGeVector3d& dir) const;
    ZoGePoint3d orthoProject(const ZoGePlane& plane) const;
    // The coordinates of this - origin in the plane's axes (oblique along the normal).
    ZoGePoint2d convert2d(const ZoGePlanarEnt& plane) const;

    double x, y, z;
};

#endif
