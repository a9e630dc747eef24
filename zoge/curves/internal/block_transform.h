#ifndef ZOGE_CURVES_INTERNAL_BLOCK_TRANSFORM_H
#define ZOGE_CURVES_INTERNAL_BLOCK_TRANSFORM_H

class ZoGeMatrix3d;

// Internal: whether a bounding block can follow m, whose last row must be (0, 0, 0, w) with
// w away from 0; a block leaves itself unchanged under any other matrix.
int zoBlockAcceptsTransform(const ZoGeMatrix3d& m);

#endif
