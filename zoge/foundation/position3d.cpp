/*
 * Each constructor allocates a ZoGeImpPosition3d and hands it to the ZoGePointEnt3d base. Both
 * setters reach that object again through zoImpOf, overwrite its coordinates in place and return
 * the wrapper for chaining.
 */
#include "zoge/foundation/position3d.h"

#include "zoge/foundation/imp_position3d.h"
#include "zoge/foundation/internal/inert_imp.h"

ZoGePosition3d::ZoGePosition3d() : ZoGePointEnt3d(ZOGE_NEW(ZoGeImpPosition3d)()) {}

ZoGePosition3d::ZoGePosition3d(const ZoGePoint3d& p) : ZoGePointEnt3d(ZOGE_NEW(ZoGeImpPosition3d)(p)) {}

ZoGePosition3d::ZoGePosition3d(double x, double y, double z) : ZoGePointEnt3d(ZOGE_NEW(ZoGeImpPosition3d)(x, y, z)) {}

ZoGePosition3d& ZoGePosition3d::set(const ZoGePoint3d& p)
{
    zoImpOf<ZoGeImpPosition3d>(*this).set(p);
    return *this;
}

ZoGePosition3d& ZoGePosition3d::set(double x, double y, double z)
{
    zoImpOf<ZoGeImpPosition3d>(*this).set(x, y, z);
    return *this;
}
