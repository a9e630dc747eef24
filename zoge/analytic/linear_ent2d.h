/*
 * Declares the questions 2D linear entities answer about each other: where they meet, what they
 * share, and whether they are parallel, perpendicular or colinear. Each of these takes a tolerance
 * that falls back to ZoGeContext::gTol and returns an int. Points, lines and shared entities come
 * back through reference parameters, while pointOnLine and direction return by value.
 */
#ifndef ZOGE_ANALYTIC_LINEAR_ENT2D_H
#define ZOGE_ANALYTIC_LINEAR_ENT2D_H

#include "zoge/curves/curve2d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector2d.h"

class ZoGeLine2d;

// Public base of the 2D lines, segments and rays, each held by a ZoGeImpLinearEnt3d in the
// plane z = 0 (imp_linear_ent3d.h).
class ZOGE_API ZoGeLinearEnt2d : public ZoGeCurve2d {
public:
    int intersectWith(const ZoGeLinearEnt2d& other, ZoGePoint2d& point,
                      const ZoGeTol& tol = ZoGeContext::gTol) const;
    int overlap(const ZoGeLinearEnt2d& other, ZoGeLinearEnt2d*& result,
                const ZoGeTol& tol = ZoGeContext::gTol) const;

    int isParallelTo(const ZoGeLinearEnt2d& other, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isPerpendicularTo(const ZoGeLinearEnt2d& other,
                          const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isColinearTo(const ZoGeLinearEnt2d& other, const ZoGeTol& tol = ZoGeContext::gTol) const;

    void getPerpLine(const ZoGePoint2d& point, ZoGeLine2d& line) const;
    void getLine(ZoGeLine2d& line) const;

    ZoGePoint2d pointOnLine() const;
    ZoGeVector2d direction() const;

protected:
    // Takes a 3D implementation object even though the entity is 2D; a derived class such as
    // ZoGeRay2d creates it and hands it up here.
    explicit ZoGeLinearEnt2d(ZoGeImpEntity3d* imp);
    ZoGeLinearEnt2d(const ZoGeLinearEnt2d& other);
    ZoGeLinearEnt2d& operator=(const ZoGeLinearEnt2d& other);
};

#endif
