#ifndef ZOGE_NUMERICS_INTERNAL_NM_NODE_WALK_H
#define ZOGE_NUMERICS_INTERNAL_NM_NODE_WALK_H

#include "zoge/numerics/nm_vector.h"
#include "zoge/numerics/nm_vector_list.h"

// Calls visit(index, value) for the nodes first .. last of the list in link order. Answers the
// number of nodes visited; the walk also ends after the tail, so a last node that cannot be
// reached does not make it run on.
template <class Visit>
int nmForEachNode(NmVectorList& list, int first, int last, Visit&& visit)
{
    NmVector v;
    int count = 0;
    list.setCurrent(first);
    while (list.current() >= 0) {
        const int index = list.current();
        list.currentValue(v);
        if (v.dim() == 0)
            break; // first is not a stored node (later nodes come from the links)
        visit(index, static_cast<const NmVector&>(v));
        ++count;
        list.next();
        if (list.isPredecessorOfCurrent(last))
            break;
    }
    return count;
}

#endif
