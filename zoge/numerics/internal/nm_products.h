#ifndef ZOGE_NUMERICS_INTERNAL_NM_PRODUCTS_H
#define ZOGE_NUMERICS_INTERNAL_NM_PRODUCTS_H

#include "zoge/numerics/nm_matrix.h"
#include "zoge/numerics/nm_vector.h"

// Products the library's own numerics use and does not export.

// s times every element of v.
NmVector operator*(double s, const NmVector& v);

// The row vector v times m (cols elements), which equals the transpose of m times v.
NmVector operator*(const NmVector& v, const NmMatrix& m);

#endif
