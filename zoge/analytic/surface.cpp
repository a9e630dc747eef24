/*
 * Answers point queries on a surface and evaluates it, by forwarding to the ZoGeImpSurface behind
 * the wrapper. The derivative form of evalPoint does more: it fills a temporary
 * ZoGePointOnSurfaceData, copies the results into the caller's array in a fixed order and frees
 * the evaluator data afterwards. The shorter derivative form calls that one and drops the normal.
 */
#include "zoge/analytic/surface.h"

#include "zoge/analytic/evaluator_data_surface.h"
#include "zoge/analytic/imp_point_on_surface.h"
#include "zoge/analytic/imp_surface.h"
#include "zoge/analytic/point_on_surface.h"
#include "zoge/analytic/point_on_surface_data.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/wrapper_imp.h"
#include "zoge/foundation/interval.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

const ZoGeImpSurface& imp(const ZoGeSurface& w)
{
    return impOf<ZoGeImpSurface>(w);
}

// The record holds derivatives up to order 2 only.
const int kHeldOrders = 2;

} // namespace

ZoGeSurface::ZoGeSurface(ZoGeImpEntity3d* imp) : ZoGeEntity3d(imp) {}

ZoGeSurface::ZoGeSurface(ZoGeImpEntity3d& imp, int borrow) : ZoGeEntity3d(imp, borrow) {}

ZoGeSurface::ZoGeSurface(const ZoGeSurface& other) : ZoGeEntity3d(other) {}

ZoGeSurface& ZoGeSurface::operator=(const ZoGeSurface& other)
{
    ZoGeEntity3d::operator=(other);
    return *this;
}

ZoGePoint2d ZoGeSurface::paramOf(const ZoGePoint3d& point, const ZoGeTol& tol) const
{
    return imp(*this).paramOf(point, tol);
}

int ZoGeSurface::isOn(const ZoGePoint3d& point, const ZoGeTol& tol) const
{
    return imp(*this).isOn(point, tol);
}

int ZoGeSurface::isOn(const ZoGePoint3d& point, ZoGePoint2d& uv, const ZoGeTol& tol) const
{
    return imp(*this).isOn(point, uv, tol);
}

ZoGePoint3d ZoGeSurface::closestPointTo(const ZoGePoint3d& point, const ZoGeTol& tol) const
{
    return imp(*this).closestPointTo(point, tol);
}

void ZoGeSurface::getClosestPointTo(const ZoGePoint3d& point, ZoGePointOnSurface& result,
                                    const ZoGeTol& tol) const
{
    imp(*this).getClosestPointTo(point, impOf<ZoGeImpPointOnSurface>(result), tol);
}

double ZoGeSurface::distanceTo(const ZoGePoint3d& point, const ZoGeTol& tol) const
{
    return imp(*this).distanceTo(point, tol);
}

int ZoGeSurface::isNormalReversed() const
{
    return imp(*this).isNormalReversed();
}

// Changes the implementation in place, so it takes a writable one from impOf; imp gives only a
// const reference.
ZoGeSurface& ZoGeSurface::reverseNormal()
{
    impOf<ZoGeImpSurface>(*this).reverseNormal();
    return *this;
}

void ZoGeSurface::getEnvelope(ZoGeInterval& u, ZoGeInterval& v) const
{
    imp(*this).getEnvelope(zoImpOf(u), zoImpOf(v));
}

int ZoGeSurface::isClosedInU(const ZoGeTol& tol) const
{
    return imp(*this).isClosedInU(tol);
}

int ZoGeSurface::isClosedInV(const ZoGeTol& tol) const
{
    return imp(*this).isClosedInV(tol);
}

ZoGePoint3d ZoGeSurface::evalPoint(const ZoGePoint2d& uv) const
{
    return imp(*this).evalPoint(uv.x, uv.y);
}

// Refills derivs with the u derivatives of orders 1 to n, then the v derivatives of orders 1 to n,
// then the mixed partial if n is exactly 2. So n = 0 leaves it empty, n = 1 gives two entries, n =
// 2 gives five (u1, u2, v1, v2, mixed) and n = 3 gives six, of which the third and sixth are zero
// vectors.
ZoGePoint3d ZoGeSurface::evalPoint(const ZoGePoint2d& uv, int n, ZoArray<ZoGeVector3d>& derivs,
                                   ZoGeVector3d& normal) const
{
    const ZoGeImpSurface& surface = imp(*this);
    ZoGePointOnSurfaceData data;
    data.setParameter(uv);
    surface.evaluate(n, data, 1);
    // Drops what the caller's array held, so that the positions of the entries count from 0.
    derivs.setLogicalLength(0);
    // Orders the record does not hold are appended as zero vectors, so the count is the same.
    for (int i = 1; i <= n; ++i)
        derivs.append(i <= kHeldOrders ? data.uDeriv(i) : ZoGeVector3d::kIdentity);
    for (int i = 1; i <= n; ++i)
        derivs.append(i <= kHeldOrders ? data.vDeriv(i) : ZoGeVector3d::kIdentity);
    if (n == 2)
        derivs.append(data.mixedPartial());
    // Takes the same record that evaluate filled, so it has to run after it and before the
    // evaluator data is deleted.
    surface.evalNormal(data);
    normal = data.normal();
    // The record frees nothing, so the evaluator data attached to it is deleted here. The point
    // returned next is a member of the record itself and stays valid.
    delete data.evalData();
    return data.point();
}

ZoGePoint3d ZoGeSurface::evalPoint(const ZoGePoint2d& uv, int n,
                                   ZoArray<ZoGeVector3d>& derivs) const
{
    // Only there to satisfy the longer form; the normal is computed even though this form does not
    // return it.
    ZoGeVector3d normal;
    return evalPoint(uv, n, derivs, normal);
}
