/*
 * Passes this tolerance's relative flag and the operands to zoTolIsEqual.
 */
#include "zoge/foundation/tol.h"

#include "zoge/foundation/internal/tol_rule.h"

int ZoGeTol::isEqual(const double* a, const double* b, int n, double t) const
{
    return zoTolIsEqual(mRelative, a, b, n, t);
}
