/*
 * Builds and resets 3D rays by handing points and vectors straight to a ZoGeImpLinearEnt3d,
 * without the lifting that the 2D ray needs.
 */
#include "zoge/analytic/ray3d.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/foundation/internal/wrapper_imp.h"

ZoGeRay3d::ZoGeRay3d() : ZoGeLinearEnt3d(ZOGE_NEW(ZoGeImpLinearEnt3d)(1, 0)) {}

ZoGeRay3d::ZoGeRay3d(const ZoGeRay3d& other) : ZoGeLinearEnt3d(other) {}

ZoGeRay3d::ZoGeRay3d(const ZoGePoint3d& point, const ZoGeVector3d& vector)
    : ZoGeLinearEnt3d(ZOGE_NEW(ZoGeImpLinearEnt3d)(point, vector, 1, 0))
{
}

ZoGeRay3d::ZoGeRay3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2)
    : ZoGeLinearEnt3d(ZOGE_NEW(ZoGeImpLinearEnt3d)(p1, p2, 1, 0))
{
}

ZoGeRay3d& ZoGeRay3d::operator=(const ZoGeRay3d& other)
{
    ZoGeLinearEnt3d::operator=(other);
    return *this;
}

ZoGeRay3d& ZoGeRay3d::set(const ZoGePoint3d& point, const ZoGeVector3d& vector)
{
    // Repeats the pair 1, 0 that the constructors pass; changing it in one place alone would leave
    // built and reset rays defined differently.
    impOf<ZoGeImpLinearEnt3d>(*this).set(point, vector, 1, 0);
    return *this;
}

ZoGeRay3d& ZoGeRay3d::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2)
{
    impOf<ZoGeImpLinearEnt3d>(*this).set(p1, p2, 1, 0);
    return *this;
}
