#ifndef ZOGE_NUMERICS_NM_H
#define ZOGE_NUMERICS_NM_H

#include "zoge/foundation/export.h"

// Scope of the numerics toolkit's shared constants.
struct ZOGE_API Nm {
    // Every iterative algorithm of the toolkit gives up after this many iterations.
    static constexpr int kIterationLimit = 66;
    // The tolerance a numerics routine uses where it is given none.
    static constexpr double kDefaultTol = 1e-12;
};

#endif
