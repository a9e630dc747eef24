#ifndef ZOGE_NUMERICS_INTERNAL_NM_FITS_H
#define ZOGE_NUMERICS_INTERNAL_NM_FITS_H

#include "zoge/numerics/internal/nm_node_walk.h"
#include "zoge/numerics/nm_bound_block.h"
#include "zoge/numerics/nm_direction_cone.h"

// fitBoundBlock and fitDirectionCone on a stretch whose samples were read once, so that the
// box and the cone of one tree node share the reading. Same answers as the list forms.
int nmFitBoundBlock(const NmNodeValues& nodes, int n, double step, NmBoundBlock& out, double swell);
int nmFitDirectionCone(const NmNodeValues& nodes, int n, NmDirectionCone& out);

#endif
