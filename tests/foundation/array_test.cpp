#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

// Element types whose array storage is observable: each storage block is counted, filled
// with junk before the array sees it (so value-initialisation shows), and can be refused.
struct StorageProbe {
    static long blocks;
    static long released;
    static bool refuse;
    static void reset()
    {
        blocks = 0;
        released = 0;
        refuse = false;
    }
};
long StorageProbe::blocks = 0;
long StorageProbe::released = 0;
bool StorageProbe::refuse = false;

template <std::size_t N>
struct Probed {
    unsigned char bytes[N];

    static void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
    {
        if (StorageProbe::refuse)
            return nullptr;
        void* p = std::malloc(size);
        if (p != nullptr) {
            std::memset(p, 0xA5, size);
            ++StorageProbe::blocks;
        }
        return p;
    }
    static void operator delete[](void* p) noexcept
    {
        if (p != nullptr)
            ++StorageProbe::released;
        std::free(p);
    }
};

using Elem4 = Probed<4>;
using Elem16 = Probed<16>;
using Elem24 = Probed<24>; // the size of a 3D point or vector

template <std::size_t N>
Probed<N> mk(int v)
{
    Probed<N> e;
    std::memset(e.bytes, 0, N);
    std::memcpy(e.bytes, &v, sizeof v);
    return e;
}

template <std::size_t N>
int val(const Probed<N>& e)
{
    int v;
    std::memcpy(&v, e.bytes, sizeof v);
    return v;
}

class ArrayTest : public ::testing::Test {
protected:
    void SetUp() override { StorageProbe::reset(); }
    void TearDown() override
    {
        StorageProbe::refuse = false;
        EXPECT_EQ(StorageProbe::blocks, StorageProbe::released) << "array storage leaked";
    }
};

// Appends one element at a time up to `target` elements and answers the physical lengths
// that the array passed through (one entry per storage block obtained).
template <class T>
std::vector<int> growthSteps(int target, int growLength)
{
    std::vector<int> steps;
    ZoArray<T> a(0, growLength);
    for (int i = 0; i < target; ++i) {
        const int before = a.physicalLength();
        a.append(T());
        if (a.physicalLength() != before)
            steps.push_back(a.physicalLength());
    }
    return steps;
}

TEST_F(ArrayTest, GrowthOfThreeDimensionalElements)
{
    // Doubling while below 64 KiB of elements, then steps of 65536 / 24 = 2730 (not 2731).
    const std::vector<int> expected = {8,    16,   32,   64,   128,  256,  512,
                                       1024, 2048, 4096, 6826, 9556, 12286};
    EXPECT_EQ(growthSteps<Elem24>(10000, 8), expected);
    EXPECT_EQ(StorageProbe::blocks, 13);
}

TEST_F(ArrayTest, GrowthCapPerElementSize)
{
    struct Case {
        int size;
        int logical;
        int growLength;
        int expectedPhysical;
    };
    // A full array of `logical` elements grows on the next insertion.
    const Case cases[] = {
        {4, 20000, 8, 36384}, // 20000 + 16384
        {4, 3, 8, 11},        // growLength wins over a small length
        {4, 16384, 8, 32768}, // exactly 64 KiB: the cap, which here equals the length
        {16, 5000, 8, 9096},  // 5000 + 4096
        {24, 2730, 8, 5460},  // 65520 bytes, still below 64 KiB: doubles
        {24, 2731, 8, 5461},  // 65544 bytes: the cap 2730
        {24, 3, 100, 103},
    };
    for (const Case& c : cases) {
        int physical = 0;
        if (c.size == 4) {
            ZoArray<Elem4> a(c.logical, c.growLength);
            a.setLogicalLength(c.logical);
            a.append(mk<4>(1));
            physical = a.physicalLength();
        } else if (c.size == 16) {
            ZoArray<Elem16> a(c.logical, c.growLength);
            a.setLogicalLength(c.logical);
            a.append(mk<16>(1));
            physical = a.physicalLength();
        } else {
            ZoArray<Elem24> a(c.logical, c.growLength);
            a.setLogicalLength(c.logical);
            a.append(mk<24>(1));
            physical = a.physicalLength();
        }
        EXPECT_EQ(physical, c.expectedPhysical) << c.size << " bytes, " << c.logical;
    }
    // The cap of doubles is 8192.
    ZoArray<double> d(10000, 8);
    d.setLogicalLength(10000);
    d.append(1.0);
    EXPECT_EQ(d.physicalLength(), 18192);
}

TEST_F(ArrayTest, SetLogicalAndPhysicalLength)
{
    ZoArray<double> a;
    EXPECT_EQ(a.physicalLength(), 0);
    EXPECT_EQ(a.growLength(), 8);
    a.setLogicalLength(100);
    EXPECT_EQ(a.physicalLength(), 100); // max(100, 0 + 8)
    EXPECT_EQ(a.logicalLength(), 100);

    ZoArray<double> b(8, 8);
    b.setLogicalLength(9);
    EXPECT_EQ(b.physicalLength(), 16);

    ZoArray<Elem24> c;
    for (int i = 0; i < 5; ++i)
        c.append(mk<24>(i));
    c.setPhysicalLength(2);
    EXPECT_EQ(c.physicalLength(), 2);
    ASSERT_EQ(c.logicalLength(), 2);
    EXPECT_EQ(val(c[0]), 0);
    EXPECT_EQ(val(c[1]), 1);

    // Storage once in use keeps its values when the logical length comes back up.
    ZoArray<int> d(4, 8);
    d.setLogicalLength(4);
    d[3] = 42;
    d.setLogicalLength(1);
    d.setLogicalLength(4);
    EXPECT_EQ(d[3], 42);

    d.setPhysicalLength(0);
    EXPECT_EQ(d.data(), nullptr);
    EXPECT_EQ(d.logicalLength(), 0);
}

TEST_F(ArrayTest, CopyAndAssignment)
{
    ZoArray<Elem24> three(0, 5);
    for (int i = 0; i < 3; ++i)
        three.append(mk<24>(10 + i));

    ZoArray<Elem24> big(10, 8);
    big = three;
    EXPECT_EQ(big.physicalLength(), 10); // large enough storage stays
    EXPECT_EQ(big.logicalLength(), 3);
    EXPECT_EQ(big.growLength(), 8); // not copied

    ZoArray<Elem24> small(2, 8);
    small = three;
    EXPECT_EQ(small.physicalLength(), 3); // exactly the source's logical length
    EXPECT_EQ(val(small[2]), 12);

    const ZoArray<Elem24>& alias = small;
    small = alias; // self-assignment
    EXPECT_EQ(small.logicalLength(), 3);
    EXPECT_EQ(val(small[0]), 10);

    const ZoArray<Elem24> copy(three);
    EXPECT_EQ(copy.physicalLength(), three.physicalLength());
    EXPECT_EQ(copy.logicalLength(), 3);
    EXPECT_EQ(copy.growLength(), 5);
    EXPECT_EQ(val(copy[1]), 11);
    EXPECT_NE(copy.data(), three.data());
}

TEST_F(ArrayTest, InsertRemoveFindReverse)
{
    ZoArray<int> a;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a.append(i), i);

    a.insertAt(0, a[5]); // an element of the same array, while the array is not full
    a.insertAt(3, 77);
    const int afterInsert[] = {5, 0, 1, 77, 2, 3, 4, 5};
    ASSERT_EQ(a.logicalLength(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(a[i], afterInsert[i]);

    // Inserting an element of a full array into it: the value was copied before growing.
    ASSERT_EQ(a.physicalLength(), 8);
    a.insertAt(1, a[7]);
    EXPECT_EQ(a[1], 5);
    EXPECT_EQ(a.physicalLength(), 16);

    ZoArray<int> r;
    for (int i = 0; i < 6; ++i)
        r.append(i);
    r.removeRange(1, 2);
    const int afterRange[] = {0, 3, 4, 5};
    ASSERT_EQ(r.logicalLength(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r[i], afterRange[i]);
    r.removeAt(0);
    EXPECT_EQ(r[0], 3);
    EXPECT_EQ(r.logicalLength(), 3);

    ZoArray<int> s;
    for (int i = 0; i < 6; ++i)
        s.append(i);
    s.removeRange(2, 10);
    EXPECT_EQ(s.logicalLength(), 2);
    EXPECT_EQ(s.physicalLength(), 8); // removal never releases storage

    ZoArray<int> v;
    for (int i = 0; i < 5; ++i)
        v.append(i);
    v.reverse();
    const int reversed[] = {4, 3, 2, 1, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(v[i], reversed[i]);
    v.swap(0, 4).swap(2, 2);
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[4], 4);
    EXPECT_EQ(v[2], 2);

    int index = -1;
    EXPECT_TRUE(v.find(3, index));
    EXPECT_EQ(index, 1);
    index = -1;
    EXPECT_FALSE(v.find(3, index, 2));
    EXPECT_FALSE(v.find(0, index, 5)); // start at the logical length
    EXPECT_FALSE(v.find(0, index, 9));
    EXPECT_EQ(index, -1); // not written on failure
}

TEST_F(ArrayTest, GrowLengthZeroOrNegativeStillGrows)
{
    for (int growLength : {0, -5}) {
        ZoArray<int> a(0, growLength);
        EXPECT_EQ(a.append(7), 0);
        EXPECT_EQ(a.physicalLength(), 1);
        EXPECT_EQ(a[0], 7);
        a.append(8);
        EXPECT_EQ(a.physicalLength(), 2);
        a.append(9);
        EXPECT_EQ(a.physicalLength(), 4);
        EXPECT_EQ(a[2], 9);
    }
}

TEST_F(ArrayTest, FailedGrowthKeepsTheElements)
{
    ZoArray<Elem24> a(0, 8);
    for (int i = 0; i < 8; ++i)
        a.append(mk<24>(i));
    const Elem24* storage = a.data();

    StorageProbe::refuse = true;
    a.append(mk<24>(99));
    a.insertAt(0, mk<24>(98));
    a.setLogicalLength(20);
    a.setPhysicalLength(30);
    StorageProbe::refuse = false;

    EXPECT_EQ(a.data(), storage);
    EXPECT_EQ(a.physicalLength(), 8);
    ASSERT_EQ(a.logicalLength(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(val(a[i]), i);

    // A constructor or copy that gets no storage has none.
    StorageProbe::refuse = true;
    ZoArray<Elem24> none(5, 8);
    const ZoArray<Elem24> copy(a);
    StorageProbe::refuse = false;
    EXPECT_EQ(none.physicalLength(), 0);
    EXPECT_EQ(none.data(), nullptr);
    EXPECT_EQ(copy.physicalLength(), 0);
    EXPECT_EQ(copy.logicalLength(), 0);

    // Assignment that needs fresh storage and cannot get it leaves the target empty.
    ZoArray<Elem24> target(2, 8);
    target.setLogicalLength(1);
    StorageProbe::refuse = true;
    target = a;
    StorageProbe::refuse = false;
    EXPECT_EQ(target.physicalLength(), 0);
    EXPECT_EQ(target.logicalLength(), 0);
}

TEST_F(ArrayTest, FreshStorageIsValueInitialised)
{
    // The probe fills every block with junk before the array gets it.
    ZoArray<Elem4> a(6, 8);
    a.setLogicalLength(6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(val(a[i]), 0);
    a.setLogicalLength(40); // reallocated: the new tail is fresh storage as well
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(val(a[i]), 0) << i;

    ZoArray<double> d(3, 8);
    d.setLogicalLength(3);
    EXPECT_EQ(d[0], 0.0);
    EXPECT_EQ(d[2], 0.0);
    ZoArray<void*> p(2, 8);
    p.setLogicalLength(2);
    EXPECT_EQ(p[1], nullptr);
}

TEST_F(ArrayTest, StorageNeverUsesTheHooks)
{
    zogetest::AllocProbe probe;
    ZoArray<double> a;
    for (int i = 0; i < 1000; ++i)
        a.append(i);
    ZoArray<double> b(a);
    b = a;
    EXPECT_EQ(probe.allocations(), 0);
}

} // namespace
