#ifndef ZOGE_NUMERICS_INTERNAL_NM_NODE_WALK_H
#define ZOGE_NUMERICS_INTERNAL_NM_NODE_WALK_H

#include <new>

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

// The values of the nodes first .. last, copied once in the order nmForEachNode visits them,
// so that a fit passes over them as often as it needs without walking the links again. The
// copies of a short stretch live inside the object (on the caller's stack); a longer one
// takes one block, sized by the list's count of the stretch.
class NmNodeValues {
public:
    NmNodeValues(NmVectorList& list, int first, int last)
        : mCount(0), mDim(0), mCapacity(0), mValues(mInlineValues), mHeap(nullptr), mOk(1), mEndsAtLast(0)
    {
        const int expected = list.countBetween(first, last);
        int lastVisited = -1;
        nmForEachNode(list, first, last, [&](int index, const NmVector& v) {
            lastVisited = index;
            if (mOk == 0)
                return;
            if (mCount == 0) {
                // The first value fixes the dimension, and with it the inline room.
                mDim = v.dim();
                mCapacity = kInlineValues / mDim;
                if (expected > mCapacity && !grow(expected))
                    return;
            }
            if (v.dim() != mDim || (mCount == mCapacity && !grow(2 * mCapacity)))
                mOk = 0;
            else
                store(v);
        });
        mEndsAtLast = mCount > 0 && lastVisited == last;
    }
    ~NmNodeValues() { delete[] mHeap; }
    NmNodeValues(const NmNodeValues&) = delete;
    NmNodeValues& operator=(const NmNodeValues&) = delete;

    // 0 when the copies could not be stored.
    int ok() const { return mOk; }
    int count() const { return mCount; }
    // The dimension of every node value (that of the list).
    int dim() const { return mDim; }
    const double* value(int k) const { return mValues + static_cast<long>(k) * mDim; }
    // Whether the k-th value read is the node `first` or the node `last` of the stretch: the
    // walk starts at first and stops right after last (or at the tail when last is not met).
    int isEnd(int k) const { return k == 0 || (k == mCount - 1 && mEndsAtLast); }

private:
    static constexpr int kInlineValues = 96;

    void store(const NmVector& v)
    {
        double* to = mValues + static_cast<long>(mCount) * mDim;
        for (int i = 0; i < mDim; ++i)
            to[i] = v[i];
        ++mCount;
    }

    // Room for `capacity` nodes in one block; false (nothing changed but the flag) when it
    // cannot be had.
    bool grow(int capacity)
    {
        if (capacity < 1)
            capacity = 1;
        double* values = new (std::nothrow) double[static_cast<unsigned long>(capacity) * static_cast<unsigned long>(mDim)];
        if (values == nullptr) {
            mOk = 0;
            return false;
        }
        for (long i = 0; i < static_cast<long>(mCount) * mDim; ++i)
            values[i] = mValues[i];
        delete[] mHeap;
        mHeap = values;
        mValues = values;
        mCapacity = capacity;
        return true;
    }

    int mCount;
    int mDim;
    int mCapacity;
    double* mValues;
    double* mHeap;
    int mOk;
    int mEndsAtLast;
    double mInlineValues[kInlineValues];
};

#endif
