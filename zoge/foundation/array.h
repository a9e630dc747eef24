#ifndef ZOGE_FOUNDATION_ARRAY_H
#define ZOGE_FOUNDATION_ARRAY_H

#include <cstring>
#include <new>
#include <type_traits>

// Reallocation policy of ZoArray: elements travel as bytes, never through constructors or
// assignment, so an element must be a plain value without owned resources.
template <class T>
class ZoArrayMemCopyReallocator {
public:
    // Copies n elements between storage blocks that do not overlap.
    static void copy(T* dst, const T* src, int n)
    {
        if (n > 0)
            std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src),
                        static_cast<std::size_t>(n) * sizeof(T));
    }

    // Moves n elements within one storage block (the ranges may overlap).
    static void move(T* dst, const T* src, int n)
    {
        if (n > 0)
            std::memmove(static_cast<void*>(dst), static_cast<const void*>(src),
                         static_cast<std::size_t>(n) * sizeof(T));
    }
};

// The growable array behind every collection of the library. Its storage is plain array
// storage (new[]/delete[]), never the library allocation hooks. Growth is geometric while
// the storage is below 64 KiB (counted in bytes, whatever the element size) and adds 64 KiB
// worth of elements a step from then on.
template <class T, class R = ZoArrayMemCopyReallocator<T>>
class ZoArray {
    static_assert(std::is_trivially_copyable<T>::value,
                  "ZoArray moves its elements bytewise: the element type must be trivially "
                  "copyable");

public:
    ZoArray() : mData(nullptr), mPhysicalLength(0), mLogicalLength(0), mGrowLength(8) {}

    ZoArray(int physicalLength, int growLength)
        : mData(nullptr), mPhysicalLength(0), mLogicalLength(0), mGrowLength(growLength)
    {
        if (physicalLength >= 1) {
            mData = allocate(physicalLength);
            if (mData != nullptr)
                mPhysicalLength = physicalLength;
        }
    }

    ZoArray(const ZoArray& src)
        : mData(nullptr), mPhysicalLength(0), mLogicalLength(0), mGrowLength(src.mGrowLength)
    {
        if (src.mPhysicalLength >= 1) {
            mData = allocate(src.mPhysicalLength);
            if (mData != nullptr) {
                mPhysicalLength = src.mPhysicalLength;
                mLogicalLength = src.mLogicalLength;
                R::copy(mData, src.mData, mLogicalLength);
            }
        }
    }

    ZoArray& operator=(const ZoArray& src)
    {
        if (this == &src)
            return *this;
        if (mPhysicalLength < src.mLogicalLength) {
            // Fresh block first, then release the old one: the same result, in an order
            // GCC's use-after-free check can follow (the 32-bit Windows build flags it).
            T* fresh = allocate(src.mLogicalLength);
            delete[] mData;
            mData = fresh;
            if (mData == nullptr) {
                mPhysicalLength = 0;
                mLogicalLength = 0;
                return *this;
            }
            mPhysicalLength = src.mLogicalLength;
        }
        mLogicalLength = src.mLogicalLength;
        R::copy(mData, src.mData, mLogicalLength);
        return *this;
    }

    ~ZoArray() { delete[] mData; }

    int logicalLength() const { return mLogicalLength; }
    int physicalLength() const { return mPhysicalLength; }
    int growLength() const { return mGrowLength; }
    ZoArray& setGrowLength(int n)
    {
        mGrowLength = n;
        return *this;
    }

    T& operator[](int i) { return mData[i]; }
    const T& operator[](int i) const { return mData[i]; }
    T* data() { return mData; }
    const T* data() const { return mData; }

    // Reallocates to exactly n elements. When fresh storage cannot be obtained the array
    // keeps its storage and lengths, so nothing is lost; callers see the failure as a
    // physical length other than n.
    ZoArray& setPhysicalLength(int n)
    {
        if (n == mPhysicalLength)
            return *this;
        if (n <= 0) {
            delete[] mData;
            mData = nullptr;
            mPhysicalLength = 0;
            mLogicalLength = 0;
            return *this;
        }
        T* fresh = allocate(n);
        if (fresh == nullptr)
            return *this;
        R::copy(fresh, mData, n < mLogicalLength ? n : mLogicalLength);
        delete[] mData;
        mData = fresh;
        mPhysicalLength = n;
        if (mPhysicalLength < mLogicalLength)
            mLogicalLength = mPhysicalLength;
        return *this;
    }

    // Elements that come into use keep what the storage held. When the storage cannot grow
    // the logical length stays as it was.
    ZoArray& setLogicalLength(int n)
    {
        if (n > mPhysicalLength) {
            int g = mPhysicalLength;
            if (static_cast<long long>(mPhysicalLength) * static_cast<long long>(sizeof(T)) >=
                kGrowthBytes)
                g = growthCap();
            if (g < mGrowLength)
                g = mGrowLength;
            const int grown = mPhysicalLength + g;
            setPhysicalLength(n > grown ? n : grown);
            if (n > mPhysicalLength)
                return *this;
        }
        mLogicalLength = n;
        return *this;
    }

    // When a full array cannot grow, nothing changes and the value is not stored.
    ZoArray& insertAt(int index, const T& value)
    {
        const T copyOfValue = value; // the value may live in this array's storage
        if (mLogicalLength >= mPhysicalLength) {
            int g = mLogicalLength;
            if (static_cast<long long>(mLogicalLength) * static_cast<long long>(sizeof(T)) >=
                kGrowthBytes)
                g = growthCap();
            if (g < mGrowLength)
                g = mGrowLength;
            if (g < 1)
                g = 1; // a grow length of 0 or less must still make room
            setPhysicalLength(mLogicalLength + g);
            if (mLogicalLength >= mPhysicalLength)
                return *this;
        }
        if (index < mLogicalLength)
            R::move(mData + index + 1, mData + index, mLogicalLength - index);
        R::copy(mData + index, &copyOfValue, 1);
        ++mLogicalLength;
        return *this;
    }

    int append(const T& value)
    {
        insertAt(mLogicalLength, value);
        return mLogicalLength - 1;
    }

    ZoArray& removeAt(int index)
    {
        R::move(mData + index, mData + index + 1, mLogicalLength - index - 1);
        --mLogicalLength;
        return *this;
    }

    // Removes the elements start..end inclusive.
    ZoArray& removeRange(int start, int end)
    {
        if (end >= mLogicalLength - 1) {
            mLogicalLength = start;
        } else {
            R::move(mData + start, mData + end + 1, mLogicalLength - end - 1);
            mLogicalLength -= end - start + 1;
        }
        return *this;
    }

    // Elements compare as plain values: byte for byte.
    bool find(const T& value, int& index, int start = 0) const
    {
        for (int i = start; i < mLogicalLength; ++i) {
            if (std::memcmp(static_cast<const void*>(mData + i),
                            static_cast<const void*>(&value), sizeof(T)) == 0) {
                index = i;
                return true;
            }
        }
        return false;
    }

    ZoArray& swap(int i, int j)
    {
        if (i != j) {
            T t;
            R::copy(&t, mData + i, 1);
            R::copy(mData + i, mData + j, 1);
            R::copy(mData + j, &t, 1);
        }
        return *this;
    }

    ZoArray& reverse()
    {
        for (int i = 0; i < mLogicalLength / 2; ++i)
            swap(i, mLogicalLength - 1 - i);
        return *this;
    }

private:
    static constexpr long long kGrowthBytes = 65536;

    // The elements one growth step adds once the storage holds 64 KiB: 64 KiB of them.
    static int growthCap() { return static_cast<int>(kGrowthBytes / static_cast<long long>(sizeof(T))); }

    // Fresh storage is value-initialised, so scalar elements start at zero.
    static T* allocate(int n) { return new (std::nothrow) T[static_cast<std::size_t>(n)](); }

    T* mData;
    int mPhysicalLength;
    int mLogicalLength;
    int mGrowLength;
};

#endif
