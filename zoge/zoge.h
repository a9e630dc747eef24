#ifndef ZOGE_ZOGE_H
#define ZOGE_ZOGE_H

// Umbrella header: every public header of the library.
#include "zoge/analytic/circ_arc2d.h"
#include "zoge/analytic/circ_arc3d.h"
#include "zoge/analytic/ellip_arc2d.h"
#include "zoge/analytic/ellip_arc3d.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/interval.h"
#include "zoge/foundation/knot_vector.h"
#include "zoge/foundation/lib_version.h"
#include "zoge/foundation/matrix2d.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/quaternion.h"
#include "zoge/foundation/scale2d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector2d.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/zoge_scope.h"
#include "zoge/numerics/nm.h"
#include "zoge/numerics/nm_int_vec.h"
#include "zoge/numerics/nm_matrix.h"
#include "zoge/numerics/nm_vector.h"

#endif
