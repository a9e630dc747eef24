/*
 * Keeps a surface and a (u, v) parameter together so that a caller can move the parameter and read
 * off the geometry there. The setters return the object itself, which allows
 * setSurface(s).setParameter(uv).point() in one expression. Evaluations without a uv argument are
 * const; those with one are not, so they cannot be called on a const object.
 */
#ifndef ZOGE_ANALYTIC_POINT_ON_SURFACE_H
#define ZOGE_ANALYTIC_POINT_ON_SURFACE_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/point_ent3d.h"
#include "zoge/foundation/vector2d.h"
#include "zoge/foundation/vector3d.h"

class ZoGeSurface;

// A point at a (u, v) parameter of a surface, evaluated on demand.
class ZOGE_API ZoGePointOnSurface : public ZoGePointEnt3d {
public:
    ZoGePointOnSurface();
    // Not explicit, so a surface converts silently wherever a const ZoGePointOnSurface reference
    // is expected.
    ZoGePointOnSurface(const ZoGeSurface& surface);
    ZoGePointOnSurface(const ZoGeSurface& surface, const ZoGePoint2d& uv);
    ZoGePointOnSurface(const ZoGePointOnSurface& other);
    ZoGePointOnSurface& operator=(const ZoGePointOnSurface& other);

    // Null when the implementation holds no surface.
    const ZoGeSurface* surface() const;
    ZoGePoint2d parameter() const;
    ZoGePointOnSurface& setSurface(const ZoGeSurface& surface);
    ZoGePointOnSurface& setParameter(const ZoGePoint2d& uv);

    ZoGePoint3d point() const;
    ZoGePoint3d point(const ZoGePoint2d& uv);
    ZoGePoint3d point(const ZoGeSurface& surface, const ZoGePoint2d& uv);

    ZoGeVector3d normal() const;
    ZoGeVector3d normal(const ZoGePoint2d& uv);
    ZoGeVector3d normal(const ZoGeSurface& surface, const ZoGePoint2d& uv);

    ZoGeVector3d uDeriv(int order) const;
    ZoGeVector3d uDeriv(int order, const ZoGePoint2d& uv);
    ZoGeVector3d uDeriv(const ZoGeSurface& surface, int order, const ZoGePoint2d& uv);

    ZoGeVector3d vDeriv(int order) const;
    ZoGeVector3d vDeriv(int order, const ZoGePoint2d& uv);
    ZoGeVector3d vDeriv(const ZoGeSurface& surface, int order, const ZoGePoint2d& uv);

    ZoGeVector3d mixedPartial() const;
    ZoGeVector3d mixedPartial(const ZoGePoint2d& uv);
    ZoGeVector3d mixedPartial(const ZoGeSurface& surface, const ZoGePoint2d& uv);

    // Takes a 2D vector and gives a 3D one; inverseTangentVector takes a 3D vector and gives a 2D
    // one.
    ZoGeVector3d tangentVector(const ZoGeVector2d& vec) const;
    ZoGeVector3d tangentVector(const ZoGeVector2d& vec, const ZoGePoint2d& uv);
    ZoGeVector3d tangentVector(const ZoGeSurface& surface, const ZoGeVector2d& vec,
                               const ZoGePoint2d& uv);

    ZoGeVector2d inverseTangentVector(const ZoGeVector3d& vec) const;
    ZoGeVector2d inverseTangentVector(const ZoGeVector3d& vec, const ZoGePoint2d& uv);
    ZoGeVector2d inverseTangentVector(const ZoGeSurface& surface, const ZoGeVector3d& vec,
                                      const ZoGePoint2d& uv);
};

#endif
