#ifndef ZOGE_FOUNDATION_QUATERNION_H
#define ZOGE_FOUNDATION_QUATERNION_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"

class ZoGeMatrix3d;

// A rotation as a quaternion: w the scalar part, (x, y, z) the vector part. Plain value.
class ZOGE_API ZoGeQuaternion {
public:
    constexpr ZoGeQuaternion() : w(1.0), x(0.0), y(0.0), z(0.0) {}
    // The rotation by `angle` about `axis` (right-handed).
    ZoGeQuaternion(double angle, const ZoGeVector3d& axis);
    // The rotation that turns `from` into `to`; `axis` is the preferred axis of a half turn.
    ZoGeQuaternion(const ZoGeVector3d& from, const ZoGeVector3d& to, const ZoGeVector3d& axis);
    ZoGeQuaternion(const ZoGeQuaternion&) = default;
    ZoGeQuaternion& operator=(const ZoGeQuaternion&) = default;

    static const ZoGeQuaternion kIdentity;

    ZoGeQuaternion& setToAngleAndAxis(double angle, const ZoGeVector3d& axis);

    ZoGeQuaternion& setToProduct(const ZoGeQuaternion& a, const ZoGeQuaternion& b);
    ZoGeQuaternion operator*(const ZoGeQuaternion& b) const;
    ZoGeQuaternion& preMultBy(const ZoGeQuaternion& a);
    ZoGeQuaternion& postMultBy(const ZoGeQuaternion& b);
    ZoGeQuaternion& operator*=(const ZoGeQuaternion& b);

    ZoGeQuaternion operator-() const { return ZoGeQuaternion(-w, -x, -y, -z); }
    ZoGeQuaternion& negate() { w = -w; x = -x; y = -y; z = -z; return *this; }
    ZoGeQuaternion conjugate() const { return ZoGeQuaternion(w, -x, -y, -z); }
    ZoGeQuaternion& conjugateIt() { x = -x; y = -y; z = -z; return *this; }

    // Four-dimensional distance against tol.equalPoint, always absolute.
    int isEqualTo(const ZoGeQuaternion& q, const ZoGeTol& tol = ZoGeContext::gTol) const;
    bool operator==(const ZoGeQuaternion& q) const { return isEqualTo(q) != 0; }
    bool operator!=(const ZoGeQuaternion& q) const { return isEqualTo(q) == 0; }

    // Writes the rotation block only; the rest of m stays as it was.
    void getMatrix(ZoGeMatrix3d& m) const;
    operator ZoGeMatrix3d() const;

    // The rotation angle; `axis` holds a hint on entry (the answer's axis points to its side)
    // and is left as it was for a rotation by (almost) nothing.
    double getAngleAndAxis(ZoGeVector3d& axis) const;
    // From the linear part of m, taken as a rotation.
    ZoGeQuaternion& extractRotation(const ZoGeMatrix3d& m);

private:
    constexpr ZoGeQuaternion(double ww, double xx, double yy, double zz) : w(ww), x(xx), y(yy), z(zz) {}
    // 0 = w, then x, y, z; unchecked.
    double operator[](unsigned int i) const { return (&w)[i]; }
    double& operator[](unsigned int i) { return (&w)[i]; }

    double w, x, y, z;
};

#endif
