#ifndef ZOGE_CURVES_IMP_BOUND_BLOCK3D_H
#define ZOGE_CURVES_IMP_BOUND_BLOCK3D_H

#include "zoge/foundation/export.h"

// The bounding-block entity. The curve interface hands blocks out by value, so the type
// must be complete here; its geometry and behaviour come with the bounding-block work.
class ZOGE_API ZoGeImpBoundBlock3d {
public:
    ZoGeImpBoundBlock3d() {}
};

#endif
