// The intersection members of the public arc classes. The circular and elliptical forms of
// one kind share one body: both hold the same implementation.
#include "zoge/analytic/circ_arc2d.h"
#include "zoge/analytic/circ_arc3d.h"
#include "zoge/analytic/ellip_arc2d.h"
#include "zoge/analytic/ellip_arc3d.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/linear_ent2d.h"
#include "zoge/analytic/linear_ent3d.h"
#include "zoge/analytic/planar_ent.h"
#include "zoge/foundation/internal/wrapper_imp.h"

namespace {

// Circular and elliptical wrappers, 2D and 3D, are all unwrapped to this one class, so a helper
// written for Arc serves the four kinds.
typedef ZoGeImpEllipArc3d Arc;

// intersectWithLine also reports tangency, but the public signatures have no output for it, so the
// flag ends in a local. p1 and p2 are passed straight on, so what they hold after a miss is up to
// the implementation.
int withLine(const Arc& arc, const ZoGeImpLinearEnt3d& line, int& count, ZoGePoint3d& p1,
             ZoGePoint3d& p2, const ZoGeTol& tol)
{
    int tangent = 0;
    return arc.intersectWithLine(line, count, p1, p2, tangent, tol);
}

// 2D results: both outputs always receive x and y, so a point not found is (0, 0).
int withLine2d(const Arc& arc, const ZoGeLinearEnt2d& line, int& count, ZoGePoint2d& p1,
               ZoGePoint2d& p2, const ZoGeTol& tol)
{
    // Starting from zero gives drop a defined value if the implementation leaves a point
    // unwritten. A hit at the origin looks the same as a point not found, so the coordinates alone
    // cannot tell the two apart.
    ZoGePoint3d q1(0.0, 0.0, 0.0);
    ZoGePoint3d q2(0.0, 0.0, 0.0);
    // The 2D line is unwrapped to a ZoGeImpLinearEnt3d too, so the 3D body solves the plane case
    // as well.
    const int r = withLine(arc, impOf<ZoGeImpLinearEnt3d>(line), count, q1, q2, tol);
    // The copy is made whatever r is, so values the caller had in p1 and p2 are lost even when
    // nothing was found.
    p1 = drop(q1);
    p2 = drop(q2);
    return r;
}

int withPlane(const Arc& arc, const ZoGePlanarEnt& plane, int& count, ZoGePoint3d& p1,
              ZoGePoint3d& p2, const ZoGeTol& tol)
{
    // The roles turn round here: the plane's implementation does the work and receives the arc as
    // its argument, so a change to how arcs meet planes starts in ZoGeImpPlanarEnt.
    return impOf<ZoGeImpPlanarEnt>(plane).intersectWith(arc, count, p1, p2, tol);
}

int projected(const Arc& arc, const ZoGeLinearEnt3d& line, const ZoGeVector3d& projDir,
              int& count, ZoGePoint3d& onArc1, ZoGePoint3d& onArc2, ZoGePoint3d& onLine1,
              ZoGePoint3d& onLine2, const ZoGeTol& tol)
{
    // The two points on the arc come before the two on the line. All four have the same type, so
    // the compiler would not notice a swap.
    return arc.projIntersectWith(impOf<ZoGeImpLinearEnt3d>(line), projDir, count, onArc1, onArc2,
                                 onLine1, onLine2, tol);
}

} // namespace

int ZoGeCircArc2d::intersectWith(const ZoGeLinearEnt2d& line, int& count, ZoGePoint2d& p1,
                                 ZoGePoint2d& p2, const ZoGeTol& tol) const
{
    return withLine2d(impOf<Arc>(*this), line, count, p1, p2, tol);
}

int ZoGeCircArc2d::intersectWith(const ZoGeCircArc2d& arc, int& count, ZoGePoint2d& p1,
                                 ZoGePoint2d& p2, const ZoGeTol& tol) const
{
    // Same zero start as in withLine2d, repeated because this case calls intersectWithArc and
    // cannot go through that helper.
    ZoGePoint3d q1(0.0, 0.0, 0.0);
    ZoGePoint3d q2(0.0, 0.0, 0.0);
    int tangent = 0;
    const int r = impOf<Arc>(*this).intersectWithArc(impOf<Arc>(arc), count, q1, q2, tangent, tol);
    p1 = drop(q1);
    p2 = drop(q2);
    return r;
}

int ZoGeEllipArc2d::intersectWith(const ZoGeLinearEnt2d& line, int& count, ZoGePoint2d& p1,
                                  ZoGePoint2d& p2, const ZoGeTol& tol) const
{
    return withLine2d(impOf<Arc>(*this), line, count, p1, p2, tol);
}

int ZoGeCircArc3d::intersectWith(const ZoGeCircArc3d& arc, int& count, ZoGePoint3d& p1,
                                 ZoGePoint3d& p2, const ZoGeTol& tol) const
{
    // The points are 3D already, so they go to the implementation directly; unlike the 2D form,
    // nothing here resets them first.
    int tangent = 0;
    return impOf<Arc>(*this).intersectWithArc(impOf<Arc>(arc), count, p1, p2, tangent, tol);
}

int ZoGeCircArc3d::intersectWith(const ZoGeLinearEnt3d& line, int& count, ZoGePoint3d& p1,
                                 ZoGePoint3d& p2, const ZoGeTol& tol) const
{
    return withLine(impOf<Arc>(*this), impOf<ZoGeImpLinearEnt3d>(line), count, p1, p2, tol);
}

int ZoGeCircArc3d::intersectWith(const ZoGePlanarEnt& plane, int& count, ZoGePoint3d& p1,
                                 ZoGePoint3d& p2, const ZoGeTol& tol) const
{
    return withPlane(impOf<Arc>(*this), plane, count, p1, p2, tol);
}

int ZoGeCircArc3d::projIntersectWith(const ZoGeLinearEnt3d& line, const ZoGeVector3d& projDir,
                                     int& count, ZoGePoint3d& onArc1, ZoGePoint3d& onArc2,
                                     ZoGePoint3d& onLine1, ZoGePoint3d& onLine2,
                                     const ZoGeTol& tol) const
{
    return projected(impOf<Arc>(*this), line, projDir, count, onArc1, onArc2, onLine1, onLine2,
                     tol);
}

int ZoGeEllipArc3d::intersectWith(const ZoGeLinearEnt3d& line, int& count, ZoGePoint3d& p1,
                                  ZoGePoint3d& p2, const ZoGeTol& tol) const
{
    // Here the line is unwrapped by the caller, while withLine2d, withPlane and projected take the
    // public wrapper and unwrap it themselves.
    return withLine(impOf<Arc>(*this), impOf<ZoGeImpLinearEnt3d>(line), count, p1, p2, tol);
}

int ZoGeEllipArc3d::intersectWith(const ZoGePlanarEnt& plane, int& count, ZoGePoint3d& p1,
                                  ZoGePoint3d& p2, const ZoGeTol& tol) const
{
    return withPlane(impOf<Arc>(*this), plane, count, p1, p2, tol);
}

int ZoGeEllipArc3d::projIntersectWith(const ZoGeLinearEnt3d& line, const ZoGeVector3d& projDir,
                                      int& count, ZoGePoint3d& onArc1, ZoGePoint3d& onArc2,
                                      ZoGePoint3d& onLine1, ZoGePoint3d& onLine2,
                                      const ZoGeTol& tol) const
{
    return projected(impOf<Arc>(*this), line, projDir, count, onArc1, onArc2, onLine1, onLine2,
                     tol);
}
