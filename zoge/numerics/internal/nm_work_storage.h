#ifndef ZOGE_NUMERICS_INTERNAL_NM_WORK_STORAGE_H
#define ZOGE_NUMERICS_INTERNAL_NM_WORK_STORAGE_H

#include <new>

#include "zoge/numerics/nm_vector.h"

// Work storage of the small problems the block, cone and fit code poses once per tree node:
// up to N elements live inside the object (on the caller's stack), more in array storage.
// Storage that cannot be had leaves it empty (dim 0), which callers answer as a failure.
template <class T, int N>
class NmWorkArray {
public:
    explicit NmWorkArray(int n) : mDim(0), mData(mInline), mHeap(nullptr)
    {
        if (n > N) {
            mHeap = new (std::nothrow) T[static_cast<unsigned>(n)];
            if (mHeap == nullptr)
                return;
            mData = mHeap;
        }
        mDim = n < 0 ? 0 : n;
    }
    ~NmWorkArray() { delete[] mHeap; }
    NmWorkArray(const NmWorkArray&) = delete;
    NmWorkArray& operator=(const NmWorkArray&) = delete;

    int dim() const { return mDim; }
    T& operator[](int i) { return mData[i]; }
    const T& operator[](int i) const { return mData[i]; }
    T* data() { return mData; }

private:
    int mDim;
    T* mData;
    T* mHeap;
    T mInline[N];
};

// A zero-filled r x c work matrix, row-major like NmMatrix, read through the same calls the
// numeric kernels make on one. Empty (0 x 0) when its storage cannot be had.
class NmWorkMatrix {
public:
    static constexpr int kInline = 64;

    NmWorkMatrix(int r, int c) : mValues(r >= 0 && c >= 0 ? r * c : -1), mRows(0), mCols(0)
    {
        if (r < 0 || c < 0 || mValues.dim() != r * c)
            return;
        mRows = r;
        mCols = c;
        for (int i = 0; i < r * c; ++i)
            mValues[i] = 0.0;
    }

    int rowDim() const { return mRows; }
    int colDim() const { return mCols; }
    double& operator()(int i, int j) { return mValues[i * mCols + j]; }
    double operator()(int i, int j) const { return mValues[i * mCols + j]; }

    // Column j as a vector (empty when the vector's storage cannot be had).
    NmVector column(int j) const
    {
        NmVector v(mRows);
        for (int i = 0; i < v.dim(); ++i)
            v[i] = (*this)(i, j);
        return v;
    }

private:
    NmWorkArray<double, kInline> mValues;
    int mRows;
    int mCols;
};

#endif
