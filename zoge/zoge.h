#ifndef ZOGE_ZOGE_H
#define ZOGE_ZOGE_H

// Umbrella header: every public header of the library.
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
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
