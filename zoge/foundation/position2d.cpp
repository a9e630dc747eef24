#include "zoge/foundation/position2d.h"

#include "zoge/foundation/imp_position3d.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

// A position in the plane z = 0 that already carries the 2D code, so that attaching it to
// the wrapper stores -4.
ZoGeImpPosition3d* newPosition2d(double x, double y)
{
    ZoGeImpPosition3d* p = ZOGE_NEW(ZoGeImpPosition3d)(x, y, 0.0);
    if (p != nullptr)
        p->setEntity2d(nullptr, ZoGe::kPosition2d);
    return p;
}

} // namespace

ZoGePosition2d::ZoGePosition2d() : ZoGePointEnt2d(newPosition2d(0.0, 0.0)) {}

ZoGePosition2d::ZoGePosition2d(const ZoGePoint2d& p) : ZoGePointEnt2d(newPosition2d(p.x, p.y)) {}

ZoGePosition2d::ZoGePosition2d(double x, double y) : ZoGePointEnt2d(newPosition2d(x, y)) {}

ZoGePosition2d& ZoGePosition2d::set(const ZoGePoint2d& p)
{
    zoImpOf<ZoGeImpPosition3d>(*this).set(p.x, p.y, 0.0);
    return *this;
}

ZoGePosition2d& ZoGePosition2d::set(double x, double y)
{
    zoImpOf<ZoGeImpPosition3d>(*this).set(x, y, 0.0);
    return *this;
}
