#ifndef ZOGE_CURVES_INTERNAL_CURVE_BOUND_NODE_H
#define ZOGE_CURVES_INTERNAL_CURVE_BOUND_NODE_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/numerics/nm_bound_block.h"
#include "zoge/numerics/nm_direction_cone.h"

// Internal: one node of a curve bounding tree, a parameter range with the box and tangent
// cone of its stretch of samples, fitted when a descent first reaches it. The fields are
// open: the descents read and write them directly.
struct ZOGE_API ZoGeCurveBoundNode {
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeCurveBoundNode();
    explicit ZoGeCurveBoundNode(const ZoGeImpInterval& range);
    // A copy starts without children.
    ZoGeCurveBoundNode(const ZoGeCurveBoundNode& src);
    // Takes the data of src; the children stay.
    ZoGeCurveBoundNode& operator=(const ZoGeCurveBoundNode& src);
    // Releases the children with the node.
    ~ZoGeCurveBoundNode();

    ZoGeImpInterval range;
    NmBoundBlock box;
    NmDirectionCone cone;
    int boxValid;
    int coneValid;
    int first; // list indices of the stretch's samples, -1 when unset
    int last;
    int mid;
    ZoGeCurveBoundNode* left;
    ZoGeCurveBoundNode* right;
};

#endif
