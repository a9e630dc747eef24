/*
 * Declares the unbounded line of the plane, which is given by a point and a direction or by two
 * points and takes its queries from the linear entity base.
 */
#ifndef ZOGE_ANALYTIC_LINE2D_H
#define ZOGE_ANALYTIC_LINE2D_H

#include "zoge/analytic/linear_ent2d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/vector2d.h"

// An unbounded line.
class ZOGE_API ZoGeLine2d : public ZoGeLinearEnt2d {
public:
    ZoGeLine2d();
    ZoGeLine2d(const ZoGeLine2d& other);
    ZoGeLine2d(const ZoGePoint2d& point, const ZoGeVector2d& vector);
    ZoGeLine2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2);
    ZoGeLine2d& operator=(const ZoGeLine2d& other);

    ZoGeLine2d& set(const ZoGePoint2d& point, const ZoGeVector2d& vector);
    ZoGeLine2d& set(const ZoGePoint2d& p1, const ZoGePoint2d& p2);

    // Constructors fill these at run time, so static initialisers elsewhere must not rely on them.
    static const ZoGeLine2d kXAxis;
    static const ZoGeLine2d kYAxis;
};

#endif
