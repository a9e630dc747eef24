/*
 * Evaluates positions, normals, derivatives and tangent vectors of a surface at a (u, v) parameter
 * by forwarding to a ZoGeImpPointOnSurface. Each evaluation comes in three forms: at the held
 * surface and parameter, at a given parameter, and at a given surface and parameter. A surface
 * argument is unwrapped to its ZoGeImpSurface first, so the implementation is not handed the
 * public wrapper. The surface getter goes the other way and turns the held implementation back
 * into a public object.
 */
#include "zoge/analytic/point_on_surface.h"

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/imp_point_on_surface.h"
#include "zoge/analytic/plane.h"
#include "zoge/analytic/surface.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

// Gives a writable implementation even for a const wrapper. The const members can therefore call
// implementation functions that are not const, and the compiler will not object if one of them
// changes the held object.
ZoGeImpPointOnSurface& imp(const ZoGePointOnSurface& w)
{
    return impOf<ZoGeImpPointOnSurface>(w);
}

const ZoGeImpSurface& imp(const ZoGeSurface& w)
{
    return impOf<ZoGeImpSurface>(w);
}

} // namespace

// Starts on the XY plane, so that a surface is there from the outset. That plane is a static
// object and must already be constructed, which C++ does not guarantee for a default
// ZoGePointOnSurface defined at namespace scope in another source file.
ZoGePointOnSurface::ZoGePointOnSurface()
    : ZoGePointEnt3d(ZOGE_NEW(ZoGeImpPointOnSurface)(imp(ZoGePlane::kXYPlane)))
{
}

ZoGePointOnSurface::ZoGePointOnSurface(const ZoGeSurface& surface)
    : ZoGePointEnt3d(ZOGE_NEW(ZoGeImpPointOnSurface)(imp(surface)))
{
}

ZoGePointOnSurface::ZoGePointOnSurface(const ZoGeSurface& surface, const ZoGePoint2d& uv)
    : ZoGePointEnt3d(ZOGE_NEW(ZoGeImpPointOnSurface)(imp(surface), uv))
{
}

ZoGePointOnSurface::ZoGePointOnSurface(const ZoGePointOnSurface& other) : ZoGePointEnt3d(other)
{
}

ZoGePointOnSurface& ZoGePointOnSurface::operator=(const ZoGePointOnSurface& other)
{
    ZoGePointEnt3d::operator=(other);
    return *this;
}

const ZoGeSurface* ZoGePointOnSurface::surface() const
{
    const ZoGeImpSurface* s = imp(*this).surface();
    // The next step calls through s, so the null case has to leave first. Callers must be ready
    // for a null result.
    if (s == nullptr)
        return nullptr;
    // The static_cast is unchecked and relies on the public wrapper of a ZoGeImpSurface being a
    // ZoGeSurface.
    return static_cast<const ZoGeSurface*>(s->entity3d(1));
}

ZoGePoint2d ZoGePointOnSurface::parameter() const
{
    return imp(*this).parameter();
}

ZoGePointOnSurface& ZoGePointOnSurface::setSurface(const ZoGeSurface& surface)
{
    imp(*this).setSurface(imp(surface));
    return *this;
}

ZoGePointOnSurface& ZoGePointOnSurface::setParameter(const ZoGePoint2d& uv)
{
    imp(*this).setParameter(uv);
    return *this;
}

// Works on what the object already holds, so earlier calls to setSurface and setParameter decide
// the outcome.
ZoGePoint3d ZoGePointOnSurface::point() const
{
    return imp(*this).point();
}

ZoGePoint3d ZoGePointOnSurface::point(const ZoGePoint2d& uv)
{
    return imp(*this).point(uv);
}

ZoGePoint3d ZoGePointOnSurface::point(const ZoGeSurface& surface, const ZoGePoint2d& uv)
{
    return imp(*this).point(imp(surface), uv);
}

ZoGeVector3d ZoGePointOnSurface::normal() const
{
    return imp(*this).normal();
}

ZoGeVector3d ZoGePointOnSurface::normal(const ZoGePoint2d& uv)
{
    return imp(*this).normal(uv);
}

ZoGeVector3d ZoGePointOnSurface::normal(const ZoGeSurface& surface, const ZoGePoint2d& uv)
{
    return imp(*this).normal(imp(surface), uv);
}

ZoGeVector3d ZoGePointOnSurface::uDeriv(int order) const
{
    return imp(*this).uDeriv(order);
}

ZoGeVector3d ZoGePointOnSurface::uDeriv(int order, const ZoGePoint2d& uv)
{
    return imp(*this).uDeriv(order, uv);
}

// The surface goes first and the parameter last, here and in the other evaluations that take a
// surface; further arguments such as order sit between them.
ZoGeVector3d ZoGePointOnSurface::uDeriv(const ZoGeSurface& surface, int order,
                                        const ZoGePoint2d& uv)
{
    return imp(*this).uDeriv(imp(surface), order, uv);
}

ZoGeVector3d ZoGePointOnSurface::vDeriv(int order) const
{
    return imp(*this).vDeriv(order);
}

ZoGeVector3d ZoGePointOnSurface::vDeriv(int order, const ZoGePoint2d& uv)
{
    return imp(*this).vDeriv(order, uv);
}

ZoGeVector3d ZoGePointOnSurface::vDeriv(const ZoGeSurface& surface, int order,
                                        const ZoGePoint2d& uv)
{
    return imp(*this).vDeriv(imp(surface), order, uv);
}

ZoGeVector3d ZoGePointOnSurface::mixedPartial() const
{
    return imp(*this).mixedPartial();
}

ZoGeVector3d ZoGePointOnSurface::mixedPartial(const ZoGePoint2d& uv)
{
    return imp(*this).mixedPartial(uv);
}

ZoGeVector3d ZoGePointOnSurface::mixedPartial(const ZoGeSurface& surface, const ZoGePoint2d& uv)
{
    return imp(*this).mixedPartial(imp(surface), uv);
}

ZoGeVector3d ZoGePointOnSurface::tangentVector(const ZoGeVector2d& vec) const
{
    return imp(*this).tangentVector(vec);
}

ZoGeVector3d ZoGePointOnSurface::tangentVector(const ZoGeVector2d& vec, const ZoGePoint2d& uv)
{
    return imp(*this).tangentVector(vec, uv);
}

ZoGeVector3d ZoGePointOnSurface::tangentVector(const ZoGeSurface& surface,
                                               const ZoGeVector2d& vec,
                                               const ZoGePoint2d& uv)
{
    return imp(*this).tangentVector(imp(surface), vec, uv);
}

ZoGeVector2d ZoGePointOnSurface::inverseTangentVector(const ZoGeVector3d& vec) const
{
    return imp(*this).inverseTangentVector(vec);
}

ZoGeVector2d ZoGePointOnSurface::inverseTangentVector(const ZoGeVector3d& vec,
                                                      const ZoGePoint2d& uv)
{
    return imp(*this).inverseTangentVector(vec, uv);
}

ZoGeVector2d ZoGePointOnSurface::inverseTangentVector(const ZoGeSurface& surface,
                                                      const ZoGeVector3d& vec,
                                                      const ZoGePoint2d& uv)
{
    return imp(*this).inverseTangentVector(imp(surface), vec, uv);
}
