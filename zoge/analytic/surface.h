/*
 * Declares what a client can ask of a surface: turning a 3D point into a (u, v) pair, testing and
 * measuring against the surface, and evaluating points and derivatives at a (u, v) pair.
 * Construction and assignment are protected, so both go through derived classes. Tolerance
 * arguments left out fall back to the shared ZoGeContext::gTol, looked up at each call.
 */
#ifndef ZOGE_ANALYTIC_SURFACE_H
#define ZOGE_ANALYTIC_SURFACE_H

#include "zoge/foundation/array.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/entity3d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"

class ZoGeInterval;
class ZoGePointOnSurface;

// Public base of every surface.
class ZOGE_API ZoGeSurface : public ZoGeEntity3d {
public:
    ZoGePoint2d paramOf(const ZoGePoint3d& point, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isOn(const ZoGePoint3d& point, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isOn(const ZoGePoint3d& point, ZoGePoint2d& uv,
             const ZoGeTol& tol = ZoGeContext::gTol) const;
    ZoGePoint3d closestPointTo(const ZoGePoint3d& point,
                               const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getClosestPointTo(const ZoGePoint3d& point, ZoGePointOnSurface& result,
                           const ZoGeTol& tol = ZoGeContext::gTol) const;
    double distanceTo(const ZoGePoint3d& point, const ZoGeTol& tol = ZoGeContext::gTol) const;

    int isNormalReversed() const;
    ZoGeSurface& reverseNormal();

    void getEnvelope(ZoGeInterval& u, ZoGeInterval& v) const;
    int isClosedInU(const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isClosedInV(const ZoGeTol& tol = ZoGeContext::gTol) const;

    ZoGePoint3d evalPoint(const ZoGePoint2d& uv) const;
    // Derivatives in the order u first .. n-th, v first .. n-th, then the mixed partial when
    // n is 2.
    ZoGePoint3d evalPoint(const ZoGePoint2d& uv, int n, ZoArray<ZoGeVector3d>& derivs) const;
    // By the order given above, n = 2 means five vectors: u first, u second, v first, v second,
    // then the mixed partial.
    ZoGePoint3d evalPoint(const ZoGePoint2d& uv, int n, ZoArray<ZoGeVector3d>& derivs,
                          ZoGeVector3d& normal) const;

protected:
    // explicit keeps a bare implementation pointer from converting silently into a surface.
    explicit ZoGeSurface(ZoGeImpEntity3d* imp);
    ZoGeSurface(ZoGeImpEntity3d& imp, int borrow);
    ZoGeSurface(const ZoGeSurface& other);
    // Being protected, this rejects assignment through two plain ZoGeSurface references outside
    // the hierarchy.
    ZoGeSurface& operator=(const ZoGeSurface& other);
};

#endif
