#ifndef ZOGE_NUMERICS_NM_H
#define ZOGE_NUMERICS_NM_H

#include "zoge/foundation/export.h"

// Scope of the numerics toolkit's shared constants.
struct ZOGE_API Nm {
    // Every iterative algorithm of the toolkit gives up after this many iterations.
    static constexpr int kIterationLimit = 66;
    // The tolerance a numerics routine uses where it is given none.
    static constexpr double kDefaultTol = 1e-12;

    // How a line search along a ray ended.
    enum Code {
        kLineSearchFailed = 4, // the minimisation in the bracket found did not converge
        kInteriorMinimum = 5,  // moved to a minimum strictly inside the admissible steps
        kNoDecrease = 6,       // no lower value along the direction
        kNoDirection = 7,      // nothing left of the direction inside the box
        kBoundaryReached = 8   // still decreasing at the largest admissible step, moved there
    };
};

#endif
