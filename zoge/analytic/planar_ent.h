/*
 * Declares what can be asked of a plane, bounded or not: where it meets a line, which points are
 * closest to a line or another plane, how the two are oriented, and the data that describes it.
 * ZoGePlane builds on this and adds intersections between planes and ways to redefine the plane.
 */
#ifndef ZOGE_ANALYTIC_PLANAR_ENT_H
#define ZOGE_ANALYTIC_PLANAR_ENT_H

#include "zoge/analytic/surface.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"

class ZoGeLinearEnt3d;

// Public base of planes and bounded planes.
class ZOGE_API ZoGePlanarEnt : public ZoGeSurface {
public:
    // ZoGePlane declares more overloads of this name and needs a using-declaration to keep this
    // one visible.
    int intersectWith(const ZoGeLinearEnt3d& line, ZoGePoint3d& point,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
    ZoGePoint3d closestPointToLinearEnt(const ZoGeLinearEnt3d& line, ZoGePoint3d& pointOnLine,
                                        const ZoGeTol& tol = ZoGeContext::gTol) const;
    ZoGePoint3d closestPointToPlanarEnt(const ZoGePlanarEnt& other, ZoGePoint3d& pointOnOther,
                                        const ZoGeTol& tol = ZoGeContext::gTol) const;

    int isParallelTo(const ZoGeLinearEnt3d& line, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isParallelTo(const ZoGePlanarEnt& other, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isPerpendicularTo(const ZoGeLinearEnt3d& line,
                          const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isPerpendicularTo(const ZoGePlanarEnt& other,
                          const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isCoplanarTo(const ZoGePlanarEnt& other, const ZoGeTol& tol = ZoGeContext::gTol) const;

    void get(ZoGePoint3d& origin, ZoGeVector3d& uAxis, ZoGeVector3d& vAxis) const;
    void get(ZoGePoint3d& p1, ZoGePoint3d& p2, ZoGePoint3d& p3) const;
    ZoGePoint3d pointOnPlane() const;
    ZoGeVector3d normal() const;
    // Gives the four numbers in the order in which ZoGePlane takes them in its constructor and in
    // set.
    void getCoefficients(double& a, double& b, double& c, double& d) const;
    void getCoordSystem(ZoGePoint3d& origin, ZoGeVector3d& xAxis, ZoGeVector3d& yAxis) const;

protected:
    // No constructor is public, so client code creates planar entities only through derived
    // classes.
    explicit ZoGePlanarEnt(ZoGeImpEntity3d* imp);
    ZoGePlanarEnt(ZoGeImpEntity3d& imp, int borrow);
    ZoGePlanarEnt(const ZoGePlanarEnt& other);
    ZoGePlanarEnt& operator=(const ZoGePlanarEnt& other);
};

#endif
