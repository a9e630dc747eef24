#include "zoge/numerics/nm_vector_list.h"

#include <climits>
#include <cstring>
#include <new>

namespace {

// Nodes a list's arrays are first made for.
constexpr int kInitialCapacity = 256;
// Least number of nodes one growth adds. Growth adds at least the current capacity, so a
// list of n nodes copies O(n) nodes in all, not O(n^2 / 256).
constexpr int kMinGrowth = 256;

} // namespace

NmVectorList::NmVectorList()
    : mDim(0), mLinks(nullptr), mValues(nullptr), mTail(-1), mCurrent(-1), mCount(0), mCapacity(0)
{
}

NmVectorList::NmVectorList(int dim) : NmVectorList()
{
    mDim = dim > 0 ? dim : 0;
    allocate(kInitialCapacity, mDim);
}

NmVectorList::~NmVectorList()
{
    release();
}

void NmVectorList::release()
{
    delete[] mLinks;
    delete[] mValues;
    mLinks = nullptr;
    mValues = nullptr;
    mCapacity = 0;
}

// Zero-filled arrays for `capacity` nodes of `dim` values in place of the present ones, which
// are released. On failure the list is left without arrays (capacity 0) at that dimension.
bool NmVectorList::allocate(int capacity, int dim)
{
    release();
    mDim = dim;
    mTail = mCurrent = -1;
    mCount = 0;
    int* links = new (std::nothrow) int[capacity]();
    double* values = new (std::nothrow) double[static_cast<std::size_t>(capacity) * static_cast<std::size_t>(dim)]();
    if (!links || !values) {
        delete[] links;
        delete[] values;
        return false;
    }
    mLinks = links;
    mValues = values;
    mCapacity = capacity;
    return true;
}

bool NmVectorList::grow()
{
    const int add = mCapacity > kMinGrowth ? mCapacity : kMinGrowth;
    if (mCapacity > INT_MAX - add)
        return false;
    const std::size_t capacity = static_cast<std::size_t>(mCapacity) + static_cast<std::size_t>(add);
    const std::size_t dim = static_cast<std::size_t>(mDim);
    if (dim != 0 && capacity > static_cast<std::size_t>(-1) / sizeof(double) / dim)
        return false;
    int* links = new (std::nothrow) int[capacity];
    double* values = new (std::nothrow) double[capacity * dim];
    if (!links || !values) {
        delete[] links;
        delete[] values;
        return false;
    }
    const std::size_t old = static_cast<std::size_t>(mCapacity);
    std::memcpy(links, mLinks, old * sizeof(int));
    std::memset(links + old, 0, (capacity - old) * sizeof(int));
    if (dim != 0) {
        std::memcpy(values, mValues, old * dim * sizeof(double));
        std::memset(values + old * dim, 0, (capacity - old) * dim * sizeof(double));
    }
    delete[] mLinks;
    delete[] mValues;
    mLinks = links;
    mValues = values;
    mCapacity = static_cast<int>(capacity);
    return true;
}

void NmVectorList::zeroFill()
{
    if (mCapacity == 0)
        return;
    const std::size_t capacity = static_cast<std::size_t>(mCapacity);
    std::memset(mLinks, 0, capacity * sizeof(int));
    std::memset(mValues, 0, capacity * static_cast<std::size_t>(mDim) * sizeof(double));
}

void NmVectorList::setDimension(int dim)
{
    if (dim < 0)
        dim = 0;
    if (dim != mDim) {
        allocate(kInitialCapacity, dim);
        return;
    }
    clear();
}

void NmVectorList::clear()
{
    zeroFill();
    mTail = mCurrent = -1;
    mCount = 0;
}

int NmVectorList::insertAfterCurrent(const NmVector& v)
{
    if (mCapacity == 0) {
        // The first insertion makes the arrays and fixes the dimension.
        if (v.dim() < 0 || !allocate(kInitialCapacity, v.dim()))
            return 0;
    } else if (v.dim() != mDim) {
        return 0;
    }
    if (mCurrent == -1) {
        // No cursor: the list restarts with v as its only node. The dropped nodes are
        // zeroed so that slots beyond the count stay 0.
        if (mCount > 1) {
            const std::size_t n = static_cast<std::size_t>(mCount);
            std::memset(mLinks + 1, 0, (n - 1) * sizeof(int));
            std::memset(node(1), 0, (n - 1) * static_cast<std::size_t>(mDim) * sizeof(double));
        }
        for (int k = 0; k < mDim; ++k)
            mValues[k] = v[k];
        mLinks[0] = -1;
        mTail = mCurrent = 0;
        mCount = 1;
        return 1;
    }
    // A cursor that names no stored node would link garbage.
    if (!holds(mCurrent))
        return 0;
    if (mCount == mCapacity && !grow())
        return 0;
    double* to = node(mCount);
    for (int k = 0; k < mDim; ++k)
        to[k] = v[k];
    mLinks[mCount] = mLinks[mCurrent];
    mLinks[mCurrent] = mCount;
    if (mTail == mCurrent)
        mTail = mCount;
    mCurrent = mCount;
    ++mCount;
    return 1;
}

int NmVectorList::append(const NmVector& v)
{
    mCurrent = mTail;
    return insertAfterCurrent(v);
}

NmVectorList& NmVectorList::setCurrent(int i)
{
    mCurrent = i;
    return *this;
}

void NmVectorList::next()
{
    if (holds(mCurrent))
        mCurrent = mLinks[mCurrent];
}

int NmVectorList::isPredecessorOfCurrent(int i) const
{
    return holds(i) && mLinks[i] == mCurrent;
}

void NmVectorList::currentValue(NmVector& v) const
{
    value(mCurrent, v);
}

void NmVectorList::value(int i, NmVector& v) const
{
    if (!holds(i))
        return;
    if (v.dim() != mDim)
        v.reset(mDim);
    const double* from = node(i);
    for (int k = 0; k < mDim; ++k)
        v[k] = from[k];
}

// Counting stops at the tail when b is not reached from a.
int NmVectorList::countBetween(int a, int b) const
{
    int k = 0;
    for (int i = a; holds(i); i = mLinks[i]) {
        ++k;
        if (i == b)
            break;
    }
    return k;
}

int NmVectorList::middle(int a, int b) const
{
    const int steps = (countBetween(a, b) + 1) / 2 - 1;
    int i = a;
    for (int s = 0; s < steps; ++s)
        i = mLinks[i];
    return i;
}

void NmVectorList::translateBy(const NmVector& t)
{
    if (t.dim() != mDim)
        return;
    for (int i = 0; i < mCount; ++i) {
        double* x = node(i);
        for (int k = 0; k < mDim; ++k)
            x[k] += t[k];
    }
}

int NmVectorList::transformBy(const NmMatrix& m)
{
    if (m.colDim() != mDim || m.rowDim() < 0)
        return 0;
    const int rows = m.rowDim();
    if (mCapacity == 0) {
        mDim = rows;
        return 1;
    }
    const std::size_t cells = static_cast<std::size_t>(mCapacity) * static_cast<std::size_t>(rows);
    double* values = new (std::nothrow) double[cells]();
    if (!values)
        return 0;
    for (int i = 0; i < mCount; ++i) {
        const double* x = node(i);
        double* y = values + static_cast<std::size_t>(i) * static_cast<std::size_t>(rows);
        for (int r = 0; r < rows; ++r) {
            double s = 0.0;
            for (int c = 0; c < mDim; ++c)
                s += m(r, c) * x[c];
            y[r] = s;
        }
    }
    delete[] mValues;
    mValues = values;
    mDim = rows;
    return 1;
}
