#include "zoge/foundation/point_ent3d.h"

#include "zoge/foundation/imp_point_ent3d.h"

ZoGePointEnt3d::operator ZoGePoint3d() const { return static_cast<const ZoGeImpPointEnt3d*>(mImp)->point(); }

ZoGePoint3d ZoGePointEnt3d::point3d() const { return static_cast<const ZoGeImpPointEnt3d*>(mImp)->point(); }
