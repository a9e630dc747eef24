#ifndef ZOGE_FOUNDATION_VECTOR3D_H
#define ZOGE_FOUNDATION_VECTOR3D_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/tol.h"

// Minimal form; the full member set follows.
class ZOGE_API ZoGeVector3d {
public:
    ZoGeVector3d() : x(0.0), y(0.0), z(0.0) {}
    ZoGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    ZoGeVector3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
    int isZeroLength(const ZoGeTol& tol = ZoGeContext::gTol) const;

    double x, y, z;
};

#endif
