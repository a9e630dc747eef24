/*
 * Both reads take the point from the implementation object and return it by value.
 */
#include "zoge/foundation/point_ent3d.h"

#include "zoge/foundation/imp_point_ent3d.h"
#include "zoge/foundation/internal/inert_imp.h"

ZoGePointEnt3d::operator ZoGePoint3d() const { return zoImpOf<ZoGeImpPointEnt3d>(*this).point(); }

ZoGePoint3d ZoGePointEnt3d::point3d() const { return zoImpOf<ZoGeImpPointEnt3d>(*this).point(); }
