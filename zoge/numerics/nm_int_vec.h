#ifndef ZOGE_NUMERICS_NM_INT_VEC_H
#define ZOGE_NUMERICS_NM_INT_VEC_H

#include "zoge/foundation/export.h"

// A vector of ints in owned array storage: the row-exchange record of the LU decompositions
// and the variable labels of the simplex method. Users read dim and the elements directly.
// Storage that cannot be had leaves it empty, dim 0.
class ZOGE_API NmIntVec {
public:
    NmIntVec(int n);
    NmIntVec(int n, int v);
    ~NmIntVec();

    // Nothing in the library copies a record; forbidding it rules out a shared block.
    NmIntVec(const NmIntVec&) = delete;
    NmIntVec& operator=(const NmIntVec&) = delete;

    NmIntVec& operator=(int v);
    NmIntVec& reset(int n);

    int operator[](int i) const { return data[i]; }
    int& operator[](int i) { return data[i]; }

    int dim;
    int* data;
};

#endif
