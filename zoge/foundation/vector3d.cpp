#include "zoge/foundation/vector3d.h"

int ZoGeVector3d::isZeroLength(const ZoGeTol& tol) const
{
    const double zero[3] = {0.0, 0.0, 0.0};
    const double c[3] = {x, y, z};
    return tol.isEqual(c, zero, 3, tol.equalVector());
}
