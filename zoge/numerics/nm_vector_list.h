#ifndef ZOGE_NUMERICS_NM_VECTOR_LIST_H
#define ZOGE_NUMERICS_NM_VECTOR_LIST_H

#include <cstddef>

#include "zoge/foundation/export.h"
#include "zoge/numerics/nm_matrix.h"
#include "zoge/numerics/nm_vector.h"

// Vectors of one dimension linked by index: a new node goes in after any node without
// moving the stored ones, so the indices callers hold stay valid while a sample sequence is
// refined. Node 0 is always the head; links[i] is the node after i, -1 after the last.
// Library-internal, exported only so that the tests can reach it.
class ZOGE_API NmVectorList {
public:
    NmVectorList();
    explicit NmVectorList(int dim);
    ~NmVectorList();

    // The list owns its arrays; nothing in the library copies one.
    NmVectorList(const NmVectorList&) = delete;
    NmVectorList& operator=(const NmVectorList&) = delete;

    void setDimension(int dim);
    void clear();

    // 1 when v was stored (the new node is current), 0 when the storage could not grow or v
    // does not have the list's dimension; the list is then unchanged.
    int insertAfterCurrent(const NmVector& v);
    int append(const NmVector& v);

    NmVectorList& setCurrent(int i);
    void next();
    int current() const { return mCurrent; }
    int tail() const { return mTail; }
    int isPredecessorOfCurrent(int i) const;

    void currentValue(NmVector& v) const;
    void value(int i, NmVector& v) const;

    int countBetween(int a, int b) const;
    int middle(int a, int b) const;

    void translateBy(const NmVector& t);
    // 1 done; 0 when m's columns do not match the dimension or a new value array could not
    // be had (the list is then unchanged).
    int transformBy(const NmMatrix& m);

private:
    bool holds(int i) const { return i >= 0 && i < mCount; }
    double* node(int i) const { return mValues + static_cast<std::size_t>(i) * static_cast<std::size_t>(mDim); }
    bool allocate(int capacity, int dim);
    bool grow();
    void release();
    void zeroFill();

    int mDim;
    int* mLinks;
    double* mValues;
    int mTail;
    int mCurrent;
    int mCount;
    int mCapacity;
};

#endif
