#ifndef ZOGE_SPLINES_INTERNAL_BORROWED_WRAPPERS_H
#define ZOGE_SPLINES_INTERNAL_BORROWED_WRAPPERS_H

// Temporary public wrappers that borrow an implementation line or plane, for the members
// that take or fill a public one (the fits, projection matrices). The object's own wrapper
// record stays as it was.
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/line3d.h"
#include "zoge/analytic/plane.h"

struct ZoBorrowedLine3d : ZoGeLine3d {
    explicit ZoBorrowedLine3d(const ZoGeImpLinearEnt3d& imp)
        : ZoGeLine3d(const_cast<ZoGeImpLinearEnt3d&>(imp), 0) {}
};

struct ZoBorrowedPlane : ZoGePlane {
    explicit ZoBorrowedPlane(const ZoGeImpPlanarEnt& imp)
        : ZoGePlane(const_cast<ZoGeImpPlanarEnt&>(imp), 0) {}
};

#endif
