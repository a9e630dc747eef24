/*
 * Builds and resets unbounded 3D lines by passing points and vectors directly to the linear
 * implementation. Unlike the 2D line, it needs no lifting and no type tag. Two zero flags
 * accompany each definition and leave both ends open.
 */
#include "zoge/analytic/line3d.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/foundation/internal/wrapper_imp.h"

ZoGeLine3d::ZoGeLine3d() : ZoGeLinearEnt3d(ZOGE_NEW(ZoGeImpLinearEnt3d)()) {}

ZoGeLine3d::ZoGeLine3d(const ZoGeLine3d& other) : ZoGeLinearEnt3d(other) {}

// Allocates nothing: it wraps the caller's implementation object, which must therefore outlive
// this wrapper.
ZoGeLine3d::ZoGeLine3d(ZoGeImpEntity3d& imp, int borrow) : ZoGeLinearEnt3d(imp, borrow) {}

ZoGeLine3d::ZoGeLine3d(const ZoGePoint3d& point, const ZoGeVector3d& vector)
    : ZoGeLinearEnt3d(ZOGE_NEW(ZoGeImpLinearEnt3d)(point, vector, 0, 0))
{
}

ZoGeLine3d::ZoGeLine3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2)
    : ZoGeLinearEnt3d(ZOGE_NEW(ZoGeImpLinearEnt3d)(p1, p2, 0, 0))
{
}

ZoGeLine3d& ZoGeLine3d::operator=(const ZoGeLine3d& other)
{
    ZoGeLinearEnt3d::operator=(other);
    return *this;
}

ZoGeLine3d& ZoGeLine3d::set(const ZoGePoint3d& point, const ZoGeVector3d& vector)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(point, vector, 0, 0);
    return *this;
}

ZoGeLine3d& ZoGeLine3d::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(p1, p2, 0, 0);
    return *this;
}
