#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

// The list takes its arrays with new (std::nothrow) []; this program's replacement fails the
// n-th of them on request. It reaches the shared library by symbol interposition, which a
// Windows DLL does not do, so the test using it runs on ELF platforms only.
namespace {
long gArrayFailAfter = -1;
}

void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    if (gArrayFailAfter == 0)
        return nullptr;
    if (gArrayFailAfter > 0)
        --gArrayFailAfter;
    try {
        return ::operator new[](n);
    } catch (...) {
        return nullptr;
    }
}

namespace {

class ScopedArrayFailure {
public:
    explicit ScopedArrayFailure(long okBeforeFailing) { gArrayFailAfter = okBeforeFailing; }
    ~ScopedArrayFailure() { gArrayFailAfter = -1; }
    ScopedArrayFailure(const ScopedArrayFailure&) = delete;
    ScopedArrayFailure& operator=(const ScopedArrayFailure&) = delete;
};

NmVector vec(std::initializer_list<double> xs)
{
    NmVector v(static_cast<int>(xs.size()));
    int i = 0;
    for (double x : xs)
        v[i++] = x;
    return v;
}

// The link order from the head to the tail by the walk callers use, with the first
// coordinate of every node visited.
struct Walk {
    std::vector<int> nodes;
    std::vector<double> firsts;
};

Walk walk(NmVectorList& list)
{
    Walk w;
    const int last = list.tail();
    list.setCurrent(0);
    NmVector v;
    do {
        w.nodes.push_back(list.current());
        list.currentValue(v);
        w.firsts.push_back(v[0]);
        list.next();
    } while (!list.isPredecessorOfCurrent(last) && w.nodes.size() < 100000);
    return w;
}

TEST(NmVectorList, AppendAndInsertKeepIndicesAndLinkOrder)
{
    zogetest::AllocProbe probe;
    NmVectorList list;
    EXPECT_EQ(list.current(), -1);
    EXPECT_EQ(list.tail(), -1);

    for (double x : {10.0, 11.0, 12.0}) {
        EXPECT_EQ(list.append(vec({x, -x})), 1);
        EXPECT_EQ(list.current(), list.tail());
    }
    EXPECT_EQ(list.tail(), 2);
    EXPECT_EQ(walk(list).nodes, (std::vector<int>{0, 1, 2}));

    // A node inserted after the head goes in between; the tail stays.
    list.setCurrent(0);
    EXPECT_EQ(list.insertAfterCurrent(vec({13, -13})), 1);
    EXPECT_EQ(list.current(), 3);
    EXPECT_EQ(list.tail(), 2);
    Walk w = walk(list);
    EXPECT_EQ(w.nodes, (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(w.firsts, (std::vector<double>{10, 13, 11, 12}));

    // Inserting after the tail moves the tail.
    list.setCurrent(2);
    list.insertAfterCurrent(vec({14, -14}));
    EXPECT_EQ(list.tail(), 4);
    EXPECT_EQ(list.current(), 4);

    NmVector v(7, 1.0);
    list.value(3, v);
    EXPECT_EQ(v.dim(), 2);
    EXPECT_EQ(v[0], 13.0);
    EXPECT_EQ(v[1], -13.0);

    // The first insertion fixed the dimension: a vector of another one is refused.
    EXPECT_EQ(list.append(vec({1, 2, 3})), 0);
    EXPECT_EQ(list.tail(), 4);
    EXPECT_EQ(walk(list).nodes.size(), 5u);

    // Arrays are array storage, never the hooks.
    EXPECT_EQ(probe.allocations(), 0);
}

TEST(NmVectorList, GrowthKeepsEveryNodeAndLink)
{
    NmVectorList list(3);
    // 257 appends cross the first growth; inserting the rest after the head puts the newer
    // nodes in reverse order between node 0 and node 1, over several growths.
    for (int i = 0; i < 257; ++i)
        ASSERT_EQ(list.append(vec({double(i), 0.5 * i, -1.0})), 1);
    const int extra = 3000;
    for (int i = 0; i < extra; ++i) {
        list.setCurrent(0);
        ASSERT_EQ(list.insertAfterCurrent(vec({double(257 + i), 0, 0})), 1);
    }
    EXPECT_EQ(list.tail(), 256);
    const Walk w = walk(list);
    ASSERT_EQ(w.nodes.size(), std::size_t(257 + extra));
    EXPECT_EQ(w.nodes[0], 0);
    for (int k = 1; k <= extra; ++k)
        ASSERT_EQ(w.nodes[k], 257 + extra - k) << k;
    for (int k = extra + 1; k < 257 + extra; ++k)
        ASSERT_EQ(w.nodes[k], k - extra) << k;
    for (std::size_t k = 0; k < w.nodes.size(); ++k)
        ASSERT_EQ(w.firsts[k], double(w.nodes[k]));
    NmVector v;
    list.value(200, v);
    EXPECT_EQ(v[1], 100.0);
    EXPECT_EQ(v[2], -1.0);
}

TEST(NmVectorList, CountAndMiddleOfStretches)
{
    NmVectorList list;
    for (int i = 0; i < 5; ++i)
        list.append(vec({double(i)}));
    struct Case {
        int a, b, count, middle;
    };
    const Case cases[] = {
        {2, 2, 1, 2}, // one node
        {1, 2, 2, 1}, // two nodes: the first
        {1, 3, 3, 2}, // three nodes: the one in between
        {0, 3, 4, 1}, // four nodes: (4 + 1) / 2 - 1 = 1 step
        {0, 4, 5, 2},
        // b not reachable from a (it lies before a): counting ends at the tail.
        {3, 1, 2, 3},
        {2, 0, 3, 3},
        {-1, 2, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.countBetween(c.a, c.b), c.count) << c.a << ' ' << c.b;
        EXPECT_EQ(list.middle(c.a, c.b), c.middle) << c.a << ' ' << c.b;
    }
}

TEST(NmVectorList, InsertWithoutCursorRestartsTheList)
{
    NmVectorList list(2);
    for (int i = 0; i < 4; ++i)
        list.append(vec({double(i), 0}));
    list.setCurrent(list.tail());
    list.next();
    EXPECT_EQ(list.current(), -1);
    list.next(); // no cursor: nothing to follow
    EXPECT_EQ(list.current(), -1);

    EXPECT_EQ(list.insertAfterCurrent(vec({7, 8})), 1);
    EXPECT_EQ(list.current(), 0);
    EXPECT_EQ(list.tail(), 0);
    EXPECT_EQ(list.countBetween(0, 3), 1);
    EXPECT_EQ(walk(list).firsts, (std::vector<double>{7}));
    EXPECT_EQ(list.append(vec({9, 9})), 1);
    EXPECT_EQ(list.tail(), 1);
    EXPECT_EQ(walk(list).firsts, (std::vector<double>{7, 9}));

    // A cursor naming no stored node is refused rather than followed.
    list.setCurrent(5);
    EXPECT_EQ(list.insertAfterCurrent(vec({1, 1})), 0);
    EXPECT_EQ(list.tail(), 1);
}

TEST(NmVectorList, SetDimensionAndClearEmptyTheList)
{
    NmVectorList list(2);
    list.append(vec({1, 2}));
    list.append(vec({3, 4}));

    list.clear();
    EXPECT_EQ(list.current(), -1);
    EXPECT_EQ(list.tail(), -1);
    EXPECT_EQ(list.countBetween(0, 0), 0);
    EXPECT_EQ(list.append(vec({5, 6})), 1);
    EXPECT_EQ(list.tail(), 0);

    // The same dimension empties the list too.
    list.setDimension(2);
    EXPECT_EQ(list.tail(), -1);

    list.setDimension(3);
    EXPECT_EQ(list.tail(), -1);
    EXPECT_EQ(list.current(), -1);
    EXPECT_EQ(list.append(vec({1, 2})), 0);
    EXPECT_EQ(list.append(vec({1, 2, 3})), 1);
    NmVector v(2);
    list.currentValue(v);
    EXPECT_EQ(v.dim(), 3);
    EXPECT_EQ(v[2], 3.0);
}

TEST(NmVectorList, TranslateAndTransformEveryNode)
{
    NmVectorList list(3);
    list.append(vec({1, 2, 3}));
    list.append(vec({-1, 0, 2}));
    list.translateBy(vec({1, 1, 1}));
    NmVector v;
    list.value(1, v);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[2], 3.0);

    // Rows (1, 0, 1) and (0, 2, -1): (2, 3, 4) -> (6, 2), (0, 1, 3) -> (3, -1).
    NmMatrix m(2, 3);
    m(0, 0) = 1;
    m(0, 2) = 1;
    m(1, 1) = 2;
    m(1, 2) = -1;
    NmMatrix wrong(2, 2);
    EXPECT_EQ(list.transformBy(wrong), 0);
    list.value(0, v);
    EXPECT_EQ(v.dim(), 3);

    EXPECT_EQ(list.transformBy(m), 1);
    list.value(0, v);
    ASSERT_EQ(v.dim(), 2);
    EXPECT_EQ(v[0], 6.0);
    EXPECT_EQ(v[1], 2.0);
    list.value(1, v);
    EXPECT_EQ(v[0], 3.0);
    EXPECT_EQ(v[1], -1.0);
    // The list goes on at its new dimension.
    EXPECT_EQ(list.append(vec({1, 2, 3})), 0);
    EXPECT_EQ(list.append(vec({8, 9})), 1);
    EXPECT_EQ(walk(list).firsts, (std::vector<double>{6, 3, 8}));
}

TEST(NmVectorList, FailedArrayStorageLeavesTheListAsItWas)
{
#ifdef _WIN32
    GTEST_SKIP() << "a DLL's array allocations cannot be interposed";
#else
    // Fail the n-th array allocation for every n until a run completes: construction, the
    // first insertion, two growths and a change of dimension.
    for (long n = 0;; ++n) {
        ASSERT_LT(n, 50);
        bool complete = true;
        {
            ScopedArrayFailure failing(n);
            NmVectorList list(2);
            int stored = 0;
            for (int i = 0; i < 600 && complete; ++i) {
                if (list.append(vec({double(i), -1})) == 1)
                    ++stored;
                else
                    complete = false;
            }
            ASSERT_EQ(list.tail(), stored - 1);
            if (stored > 0) {
                const Walk w = walk(list);
                ASSERT_EQ(w.nodes.size(), std::size_t(stored));
                for (int i = 0; i < stored; ++i)
                    ASSERT_EQ(w.firsts[std::size_t(i)], double(i));
            }
            NmMatrix m(1, 2);
            if (complete && m.rowDim() != 1)
                complete = false; // the matrix's own storage was the one that failed
            if (complete) {
                m(0, 0) = 2;
                const int done = list.transformBy(m);
                NmVector v;
                list.value(5, v);
                ASSERT_EQ(v.dim(), done ? 1 : 2);
                ASSERT_EQ(v[0], done ? 10.0 : 5.0);
                complete = done == 1;
            }
        }
        if (complete)
            break;
    }
#endif
}

} // namespace
