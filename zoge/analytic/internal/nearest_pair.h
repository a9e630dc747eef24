#ifndef ZOGE_ANALYTIC_INTERNAL_NEAREST_PAIR_H
#define ZOGE_ANALYTIC_INTERNAL_NEAREST_PAIR_H

#include "zoge/foundation/point3d.h"

// The nearest of a run of candidate pairs; the first of equally near ones stays.
struct ZoNearestPair {
    int found = 0;
    double best = 0.0;
    ZoGePoint3d first;
    ZoGePoint3d second;

    void offer(const ZoGePoint3d& p, const ZoGePoint3d& q)
    {
        const double dist = p.distanceTo(q);
        if (found == 0 || dist < best) {
            found = 1;
            best = dist;
            first = p;
            second = q;
        }
    }
};

#endif
