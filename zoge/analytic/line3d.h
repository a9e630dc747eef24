#ifndef ZOGE_ANALYTIC_LINE3D_H
#define ZOGE_ANALYTIC_LINE3D_H

#include "zoge/analytic/linear_ent3d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

// An unbounded line.
class ZOGE_API ZoGeLine3d : public ZoGeLinearEnt3d {
public:
    ZoGeLine3d();
    ZoGeLine3d(const ZoGeLine3d& other);
    ZoGeLine3d(const ZoGePoint3d& point, const ZoGeVector3d& vector);
    ZoGeLine3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2);
    ZoGeLine3d& operator=(const ZoGeLine3d& other);

    ZoGeLine3d& set(const ZoGePoint3d& point, const ZoGeVector3d& vector);
    ZoGeLine3d& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2);

    static const ZoGeLine3d kXAxis;
    static const ZoGeLine3d kYAxis;
    static const ZoGeLine3d kZAxis;

protected:
    // A temporary wrapper that borrows a line implementation object, for the members that
    // fill a public line (the fits behind the curves' linearity test).
    ZoGeLine3d(ZoGeImpEntity3d& imp, int borrow);
};

#endif
