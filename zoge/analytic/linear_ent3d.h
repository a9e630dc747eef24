/*
 * Declares the queries and constructions shared by 3D lines, rays and segments, against each other
 * and against planar entities. The relations and intersections take an optional tolerance and
 * return an int, while points and shared entities come back through reference parameters.
 * Construction and copying are protected, so client code meets a ZoGeLinearEnt3d only as the base
 * of a derived object.
 */
#ifndef ZOGE_ANALYTIC_LINEAR_ENT3D_H
#define ZOGE_ANALYTIC_LINEAR_ENT3D_H

#include "zoge/curves/curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"

class ZoGeLine3d;
class ZoGePlane;
class ZoGePlanarEnt;

// Public base of the 3D lines, segments and rays, each held by a ZoGeImpLinearEnt3d
// (imp_linear_ent3d.h).
class ZOGE_API ZoGeLinearEnt3d : public ZoGeCurve3d {
public:
    using ZoGeCurve3d::isOn;
    // The using-declaration above keeps the isOn overloads of ZoGeCurve3d visible; declaring this
    // one alone would hide them.
    int isOn(const ZoGePlane& plane, const ZoGeTol& tol = ZoGeContext::gTol) const;

    int intersectWith(const ZoGeLinearEnt3d& other, ZoGePoint3d& point,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
    int intersectWith(const ZoGePlanarEnt& plane, ZoGePoint3d& point,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
    int projIntersectWith(const ZoGeLinearEnt3d& other, const ZoGeVector3d& dir,
                          ZoGePoint3d& onThis, ZoGePoint3d& onOther,
                          const ZoGeTol& tol = ZoGeContext::gTol) const;
    // On 1, result holds the shared entity; on 0 it is set to null, whatever it held before.
    int overlap(const ZoGeLinearEnt3d& other, ZoGeLinearEnt3d*& result,
                const ZoGeTol& tol = ZoGeContext::gTol) const;

    int isParallelTo(const ZoGeLinearEnt3d& other, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isParallelTo(const ZoGePlanarEnt& plane, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isPerpendicularTo(const ZoGeLinearEnt3d& other,
                          const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isPerpendicularTo(const ZoGePlanarEnt& plane,
                          const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isColinearTo(const ZoGeLinearEnt3d& other, const ZoGeTol& tol = ZoGeContext::gTol) const;

    void getPerpPlane(const ZoGePoint3d& point, ZoGePlane& plane) const;
    void getLine(ZoGeLine3d& line) const;

    ZoGePoint3d pointOnLine() const;
    ZoGeVector3d direction() const;

protected:
    explicit ZoGeLinearEnt3d(ZoGeImpEntity3d* imp);
    // Forwards a borrowed implementation object, while the constructor above takes a pointer to
    // one that a derived class created.
    ZoGeLinearEnt3d(ZoGeImpEntity3d& imp, int borrow);
    ZoGeLinearEnt3d(const ZoGeLinearEnt3d& other);
    ZoGeLinearEnt3d& operator=(const ZoGeLinearEnt3d& other);
};

#endif
