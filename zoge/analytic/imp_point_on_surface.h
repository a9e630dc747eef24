/*
 * Declares a position on a surface: a (u, v) parameter, the surface it refers to and a cache of
 * values computed there. The const queries can fill that cache because it is mutable, while the
 * overloads that take a parameter or a surface are not const. ZoGeImpSurface uses the class to
 * carry the result of a closest point search: it binds a position to itself, has it filled and
 * reads the parameter or the point back.
 */
#ifndef ZOGE_ANALYTIC_IMP_POINT_ON_SURFACE_H
#define ZOGE_ANALYTIC_IMP_POINT_ON_SURFACE_H

#include "zoge/analytic/point_on_surface_data.h"
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_point_ent3d.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector2d.h"
#include "zoge/foundation/vector3d.h"

class ZoGeImpSurface;
struct ZoInertTag;

// A (u, v) parameter bound to a surface, with a lazily filled cache of the point, the
// partial derivatives and the normal there.
class ZOGE_API ZoGeImpPointOnSurface : public ZoGeImpPointEnt3d {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpPointOnSurface& inert();
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeImpPointOnSurface();
    // Not explicit, so a surface converts silently to a position on it wherever a value or const
    // reference of this class is expected.
    ZoGeImpPointOnSurface(const ZoGeImpSurface& surface);
    ZoGeImpPointOnSurface(const ZoGeImpSurface& surface, const ZoGePoint2d& uv);
    ZoGeImpPointOnSurface(const ZoGeImpPointOnSurface& other);

    ~ZoGeImpPointOnSurface() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    void eventModified(const ZoGeLink& link) override;
    void eventDeleted(const ZoGeLink& link) override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    ZoGePoint3d point() const override;

    ZoGeImpPointOnSurface& operator=(const ZoGeImpPointOnSurface& other);

    ZoGeImpPointOnSurface& setSurface(const ZoGeImpSurface& surface);
    ZoGeImpPointOnSurface& setParameter(const ZoGePoint2d& uv);
    // The parameter is kept inside the cached data, so whatever replaces mData replaces the
    // position as well.
    ZoGePoint2d parameter() const { return mData.parameter(); }
    // Null once the surface was deleted.
    const ZoGeImpSurface* surface() const { return mSurface; }
    // Hands out the cache as it stands and evaluates nothing. ZoGeImpSurface::closestPointTo reads
    // the point this way, which needs a point to have been stored beforehand, as setPoint does.
    const ZoGePointOnSurfaceData& data() const { return mData; }

    ZoGeVector3d uDeriv(int order) const;
    ZoGeVector3d vDeriv(int order) const;
    ZoGeVector3d mixedPartial() const;
    ZoGeVector3d normal() const;

    // Not const, unlike the queries above, so a caller must reckon with the position being changed
    // by the question.
    ZoGePoint3d point(const ZoGePoint2d& uv);
    ZoGeVector3d uDeriv(int order, const ZoGePoint2d& uv);
    ZoGeVector3d vDeriv(int order, const ZoGePoint2d& uv);
    ZoGeVector3d mixedPartial(const ZoGePoint2d& uv);
    ZoGeVector3d normal(const ZoGePoint2d& uv);

    ZoGePoint3d point(const ZoGeImpSurface& surface, const ZoGePoint2d& uv);
    ZoGeVector3d uDeriv(const ZoGeImpSurface& surface, int order, const ZoGePoint2d& uv);
    ZoGeVector3d vDeriv(const ZoGeImpSurface& surface, int order, const ZoGePoint2d& uv);
    ZoGeVector3d mixedPartial(const ZoGeImpSurface& surface, const ZoGePoint2d& uv);
    ZoGeVector3d normal(const ZoGeImpSurface& surface, const ZoGePoint2d& uv);

    ZoGeVector3d tangentVector(const ZoGeVector2d& vec) const;
    ZoGeVector2d inverseTangentVector(const ZoGeVector3d& vec) const;
    ZoGeVector3d tangentVector(const ZoGeVector2d& vec, const ZoGePoint2d& uv);
    ZoGeVector2d inverseTangentVector(const ZoGeVector3d& vec, const ZoGePoint2d& uv);
    ZoGeVector3d tangentVector(const ZoGeImpSurface& surface, const ZoGeVector2d& vec,
                               const ZoGePoint2d& uv);
    ZoGeVector2d inverseTangentVector(const ZoGeImpSurface& surface, const ZoGeVector3d& vec,
                                      const ZoGePoint2d& uv);

private:
    // Linked to nothing, answering failure values.
    explicit ZoGeImpPointOnSurface(ZoInertTag);

    // ZoGeImpSurface::setPoint needs this access: it calls the private setPoint below, right after
    // setSurface.
    friend class ZoGeImpSurface;
    friend class ZoGeImpPlanarEnt;

    // Stores a parameter together with a point the surface already knows.
    void setPoint(const ZoGePoint2d& uv, const ZoGePoint3d& point);
    void deleteEvalData();
    void resetComputedData();
    void deleteTransform();
    void evaluate(int numDerivs) const;
    void evalNormal() const;

    // Refers to the surface itself and not to a copy, and can be null, so test it before use.
    const ZoGeImpSurface* mSurface;
    // Filled lazily by const queries.
    mutable ZoGePointOnSurfaceData mData;
};

#endif
