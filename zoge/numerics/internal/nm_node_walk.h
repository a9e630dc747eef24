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
// copies of a short stretch live inside the object (on the caller's stack).
class NmNodeValues {
public:
    NmNodeValues(NmVectorList& list, int first, int last)
        : mCount(0), mDim(0), mCapacity(kInlineNodes), mValues(mInlineValues), mIndices(mInlineIndices), mOk(1)
    {
        nmForEachNode(list, first, last, [this](int index, const NmVector& v) {
            if (mOk == 0)
                return;
            if (mCount == 0) {
                mDim = v.dim();
                const int fit = kInlineNodes * kInlineDim / mDim;
                mCapacity = fit < kInlineNodes ? fit : kInlineNodes;
            }
            if (v.dim() != mDim || (mCount == mCapacity && !grow()))
                mOk = 0;
            else
                store(index, v);
        });
    }
    ~NmNodeValues() { release(); }
    NmNodeValues(const NmNodeValues&) = delete;
    NmNodeValues& operator=(const NmNodeValues&) = delete;

    // 0 when the copies could not be stored.
    int ok() const { return mOk; }
    int count() const { return mCount; }
    // The dimension of every node value (that of the list).
    int dim() const { return mDim; }
    int index(int k) const { return mIndices[k]; }
    const double* value(int k) const { return mValues + static_cast<long>(k) * mDim; }

private:
    static constexpr int kInlineNodes = 16;
    static constexpr int kInlineDim = 6;

    void store(int index, const NmVector& v)
    {
        double* to = mValues + static_cast<long>(mCount) * mDim;
        for (int i = 0; i < mDim; ++i)
            to[i] = v[i];
        mIndices[mCount] = index;
        ++mCount;
    }

    // Room for twice the nodes (for some at all when one node is longer than the inline room).
    bool grow()
    {
        const int capacity = mCapacity < 1 ? kInlineNodes : 2 * mCapacity;
        double* values = new (std::nothrow) double[static_cast<unsigned long>(capacity) * static_cast<unsigned long>(mDim)];
        int* indices = new (std::nothrow) int[static_cast<unsigned>(capacity)];
        if (values == nullptr || indices == nullptr) {
            delete[] values;
            delete[] indices;
            return false;
        }
        for (long i = 0; i < static_cast<long>(mCount) * mDim; ++i)
            values[i] = mValues[i];
        for (int k = 0; k < mCount; ++k)
            indices[k] = mIndices[k];
        release();
        mValues = values;
        mIndices = indices;
        mCapacity = capacity;
        return true;
    }

    void release()
    {
        if (mValues != mInlineValues)
            delete[] mValues;
        if (mIndices != mInlineIndices)
            delete[] mIndices;
    }

    int mCount;
    int mDim;
    int mCapacity;
    double* mValues;
    int* mIndices;
    int mOk;
    double mInlineValues[kInlineNodes * kInlineDim];
    int mInlineIndices[kInlineNodes];
};

#endif
