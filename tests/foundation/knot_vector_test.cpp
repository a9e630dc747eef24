#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

// Knot vectors whose storage holds exactly their knots, so that the address sanitizer sees
// any read beyond the last one.
ZoGeKnotVector exact(std::initializer_list<double> knots, double tol = 1e-9)
{
    ZoArray<double> a(static_cast<int>(knots.size()), 8);
    for (double k : knots)
        a.append(k);
    return ZoGeKnotVector(a, tol);
}

std::vector<double> values(const ZoGeKnotVector& kv)
{
    std::vector<double> v;
    for (int i = 0; i < kv.length(); ++i)
        v.push_back(kv[i]);
    return v;
}

std::vector<double> values(const ZoArray<double>& a)
{
    std::vector<double> v;
    for (int i = 0; i < a.logicalLength(); ++i)
        v.push_back(a[i]);
    return v;
}

using V = std::vector<double>;

TEST(KnotVector, ConstructionAndStorage)
{
    ZoGeKnotVector empty;
    EXPECT_EQ(empty.tolerance(), 1e-9);
    EXPECT_EQ(empty.isEmpty(), 1);
    EXPECT_EQ(empty.growLength(), 8);
    EXPECT_EQ(empty.physicalLength(), 0);

    const double k[] = {0, 0, 1, 2, 2, 3, 4, 5, 6, 7};
    ZoGeKnotVector three(3, k, 1e-6);
    EXPECT_EQ(three.physicalLength(), 8);
    EXPECT_EQ(values(three), (V{0, 0, 1}));
    EXPECT_EQ(three.tolerance(), 1e-6);
    ZoGeKnotVector ten(10, k, 1e-9);
    EXPECT_EQ(ten.physicalLength(), 10);
    EXPECT_EQ(ten.length(), 10);

    ZoGeKnotVector reserved(20, 4, 1e-9);
    EXPECT_EQ(reserved.length(), 0);
    EXPECT_EQ(reserved.physicalLength(), 20);
    EXPECT_EQ(reserved.growLength(), 4);

    // Copies follow the array assignment rule: exactly the knots, grow length 8.
    ZoGeKnotVector copy(reserved.setGrowLength(3).set(3, k, 1e-3));
    EXPECT_EQ(copy.physicalLength(), 3);
    EXPECT_EQ(copy.growLength(), 8);
    EXPECT_EQ(copy.tolerance(), 1e-3);
    EXPECT_EQ(values(copy), (V{0, 0, 1}));

    ZoArray<double> arr;
    arr.append(5);
    arr.append(6);
    copy = arr; // knots only
    EXPECT_EQ(values(copy), (V{5, 6}));
    EXPECT_EQ(copy.tolerance(), 1e-3);
    copy = three;
    EXPECT_EQ(copy.tolerance(), 1e-6);
    EXPECT_EQ(copy.startParam(), 0.0);
    EXPECT_EQ(copy.endParam(), 1.0);
}

TEST(KnotVector, EditingKnots)
{
    ZoGeKnotVector kv = exact({0, 1});
    kv.insertAt(2, 0.5, 3); // the index is the caller's business, order included
    EXPECT_EQ(values(kv), (V{0, 1, 0.5, 0.5, 0.5}));
    kv.insertAt(0, 9, 0);
    EXPECT_EQ(kv.length(), 5);
    EXPECT_EQ(kv.append(7), 5);
    kv.removeAt(1);
    EXPECT_EQ(values(kv), (V{0, 0.5, 0.5, 0.5, 7}));
    kv.removeSubVector(1, 2);
    EXPECT_EQ(values(kv), (V{0, 0.5, 7}));
    kv.removeSubVector(1, 10);
    EXPECT_EQ(values(kv), (V{0}));
}

TEST(KnotVector, Multiplicities)
{
    ZoGeKnotVector kv = exact({0, 0, 0, 1, 2, 2});
    const int expected[] = {3, 3, 3, 1, 2, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(kv.multiplicityAt(i), expected[i]) << i;

    ZoGeKnotVector close = exact({0, 1, 1 + 5e-10, 2});
    EXPECT_EQ(close.multiplicityAt(1), 2);
    EXPECT_EQ(close.multiplicityAt(2), 2);
    // Strictly within: a difference of exactly the tolerance is another knot.
    ZoGeKnotVector apart = exact({0, 0.5, 1}, 0.5);
    EXPECT_EQ(apart.multiplicityAt(1), 1);
    EXPECT_EQ(apart.numIntervals(), 0); // ... while numIntervals wants more than it
    // With no tolerance every knot still counts itself.
    EXPECT_EQ(exact({1, 1}, 0.0).multiplicityAt(0), 1);

    ZoGeKnotVector seven = exact({0, 0, 0, 1, 2, 2, 2});
    EXPECT_EQ(seven.numIntervals(), 2);
    ZoArray<double> distinct;
    seven.getDistinctKnots(distinct);
    EXPECT_EQ(values(distinct), (V{0, 1, 2}));
    // Each knot is compared with its neighbour, not with the last one kept.
    ZoGeKnotVector creep = exact({0, 0.6, 1.2, 1.8}, 1.0);
    creep.getDistinctKnots(distinct);
    EXPECT_EQ(values(distinct), (V{0}));
}

TEST(KnotVector, PointQueries)
{
    ZoGeKnotVector kv = exact({0, 0, 1, 2, 2});
    EXPECT_EQ(kv.isOn(1 + 5e-10), 1);
    EXPECT_EQ(kv.isOn(1 + 1e-9 + 1e-12), 0);
    EXPECT_EQ(kv.isOn(0.5), 0);
    EXPECT_EQ(ZoGeKnotVector().isOn(0.0), 0);
    EXPECT_EQ(kv.contains(2 + 5e-10), 1);
    EXPECT_EQ(kv.contains(-2e-9), 0);

    EXPECT_EQ(kv.isEqualTo(exact({0, 0, 1 + 5e-10, 2, 2})), 1);
    EXPECT_EQ(kv.isEqualTo(exact({0, 0, 1 + 2e-9, 2, 2})), 0);
    EXPECT_EQ(kv.isEqualTo(exact({0, 0, 1, 2})), 0);
    EXPECT_EQ(ZoGeKnotVector().isEqualTo(ZoGeKnotVector()), 1);
}

struct SpanCase {
    int order;
    double t;
    int span;
    double lo, hi;
};

TEST(KnotVector, SpansOfTextbookVectors)
{
    ZoGeKnotVector cubic = exact({0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
    ZoGeKnotVector quadratic = exact({0, 0, 0, 1, 2, 3, 4, 4, 5, 5, 5});
    const struct {
        const ZoGeKnotVector* kv;
        SpanCase c;
    } cases[] = {
        {&cubic, {4, 0.0, 3, 0, 1}},
        {&cubic, {4, 1.5, 4, 1, 2}},
        {&cubic, {4, 3.0, 6, 3, 3}}, // the empty last span, index n - order
        {&cubic, {4, -7.0, 3, 0, 1}},
        // Degree 2: {0, 0.5} -> 2, {1, 1.5} -> 3, {2, 2.5} -> 4, {3, 3.5} -> 5, {4, 4.5} -> 7.
        {&quadratic, {3, 0.0, 2, 0, 1}},
        {&quadratic, {3, 0.5, 2, 0, 1}},
        {&quadratic, {3, 1.0, 3, 1, 2}},
        {&quadratic, {3, 1.5, 3, 1, 2}},
        {&quadratic, {3, 2.5, 4, 2, 3}},
        {&quadratic, {3, 3.5, 5, 3, 4}},
        {&quadratic, {3, 4.0, 7, 4, 5}},
        {&quadratic, {3, 4.5, 7, 4, 5}},
        // Order 1 searches all knots; the index stays below n - 1.
        {&quadratic, {1, 4.0, 7, 4, 5}},
        {&quadratic, {1, 9.0, 9, 5, 5}},
    };
    for (const auto& e : cases) {
        ZoGeInterval span(-1.0, -1.0, 1e-12);
        EXPECT_EQ(e.kv->getInterval(e.c.order, e.c.t, span), e.c.span) << e.c.t;
        EXPECT_EQ(span.isBounded(), 1);
        EXPECT_EQ(span.lowerBound(), e.c.lo) << e.c.t;
        EXPECT_EQ(span.upperBound(), e.c.hi) << e.c.t;
    }
}

TEST(KnotVector, SpanSearchStaysWithinShortVectors)
{
    ZoGeInterval span(-1.0, -2.0, 1e-12);
    EXPECT_EQ(ZoGeKnotVector().getInterval(1, 0.5, span), -1);
    EXPECT_EQ(span.lowerBound(), -1.0); // untouched
    EXPECT_EQ(span.upperBound(), -2.0);

    ZoGeKnotVector one = exact({4});
    EXPECT_EQ(one.getInterval(1, 0.5, span), 0);
    EXPECT_EQ(span.lowerBound(), 4.0);
    EXPECT_EQ(span.upperBound(), 4.0);
    EXPECT_EQ(one.getInterval(4, 9.0, span), 0);

    // An order below 1 searches all knots rather than past them.
    ZoGeKnotVector two = exact({0, 1});
    EXPECT_EQ(two.getInterval(0, 5.0, span), 0);
    EXPECT_EQ(span.upperBound(), 1.0);
    EXPECT_EQ(exact({0, 1, 2}).getInterval(-3, 5.0, span), 1);
}

TEST(KnotVector, InsertKeepsOrder)
{
    // Knot insertion example: 5/2 goes into span 5 of the clamped cubic vector.
    ZoGeKnotVector kv = exact({0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5});
    ZoGeInterval span;
    EXPECT_EQ(kv.getInterval(4, 2.5, span), 5);
    kv.insert(2.5);
    EXPECT_EQ(values(kv), (V{0, 0, 0, 0, 1, 2, 2.5, 3, 4, 5, 5, 5, 5}));
    kv.insert(0.0);
    EXPECT_EQ(values(kv), (V{0, 0, 0, 0, 0, 1, 2, 2.5, 3, 4, 5, 5, 5, 5}));
    kv.insert(5.0);
    EXPECT_EQ(kv.length(), 15);
    EXPECT_EQ(kv[13], 5.0);
    EXPECT_EQ(kv[14], 5.0);

    ZoGeKnotVector few;
    zogetest::AllocProbe probe;
    few.insert(3.0);
    EXPECT_EQ(values(few), (V{3}));
    few.insert(4.0);
    EXPECT_EQ(values(few), (V{3, 4}));
    few.insert(3.5);
    EXPECT_EQ(values(few), (V{3, 3.5, 4}));
    EXPECT_EQ(probe.allocations(), 0); // the span search borrows a local interval
}

TEST(KnotVector, RangeReverseAndAppend)
{
    ZoGeKnotVector r = exact({0, 0, 1, 3, 3});
    r.reverse();
    EXPECT_EQ(values(r), (V{0, 0, 2, 3, 3}));
    ZoGeKnotVector s = exact({0, 0, 1, 2, 2});
    s.setRange(10, 20);
    EXPECT_EQ(values(s), (V{10, 10, 15, 20, 20}));

    ZoGeKnotVector a = exact({0, 0, 1, 1});
    ZoGeKnotVector b = exact({5, 5, 7, 7});
    a.append(b, 0.0);
    EXPECT_EQ(values(a), (V{0, 0, 1, 1, 1, 3, 3}));
    EXPECT_EQ(values(b), (V{1, 1, 3, 3}));

    ZoGeKnotVector c = exact({0, 0, 2, 2});
    ZoGeKnotVector d = exact({0, 0, 2, 2});
    c.append(d, 1.0);
    EXPECT_EQ(values(c), (V{0, 0, 2, 2, 2, 4, 4}));

    // Ratio 3 : 1 of a total width 4: this vector takes [0, 3], the other [3, 4].
    ZoGeKnotVector e = exact({0, 0, 1, 2, 2});
    ZoGeKnotVector f = exact({10, 10, 12, 12});
    e.append(f, 3.0);
    EXPECT_EQ(values(e), (V{0, 0, 1.5, 3, 3, 3, 4, 4}));
}

TEST(KnotVector, RaisedMultiplicities)
{
    ZoGeKnotVector src = exact({0, 0, 0, 1, 2, 2}, 1e-6);
    ZoGeKnotVector raised(1, src);
    EXPECT_EQ(values(raised), (V{0, 0, 0, 0, 1, 1, 2, 2, 2}));
    EXPECT_EQ(raised.tolerance(), 1e-6);
    // The size for well-separated knots: length + (numIntervals + 1) * plusMult.
    EXPECT_EQ(raised.length(), src.length() + (src.numIntervals() + 1) * 1);

    ZoGeKnotVector lowered(-1, src);
    EXPECT_EQ(values(lowered), (V{0, 0, 2}));

    // Knots closer than the tolerance: 1.2e-9 is a run of its own for multiplicityAt (it is
    // more than the tolerance from 0) but not an interval for numIntervals, and the run at
    // index 2 counts 0.6e-9 again. Every knot written lies within the result.
    ZoGeKnotVector creeping = exact({0, 0.6e-9, 1.2e-9});
    ZoGeKnotVector up(1, creeping);
    EXPECT_EQ(values(up), (V{0, 0, 0, 1.2e-9, 1.2e-9, 1.2e-9}));
    EXPECT_EQ(up.endParam(), creeping.endParam());

    // Lowering a run below zero writes nothing for it instead of more than the total.
    ZoGeKnotVector below(-2, exact({0, 0, 0, 1, 2, 2, 2}));
    EXPECT_EQ(values(below), (V{0, 2}));

    EXPECT_EQ(ZoGeKnotVector(2, ZoGeKnotVector()).length(), 0);
}

struct SplitCase {
    const char* what;
    double t;
    int mult1, mult2;
    int answer;
    V first, second;
};

TEST(KnotVector, Split)
{
    ZoGeKnotVector kv = exact({0, 0, 1, 2, 3, 3});
    const SplitCase cases[] = {
        {"inside a span", 1.5, 2, 2, 2, {0, 0, 1, 1.5, 1.5}, {1.5, 1.5, 2, 3, 3}},
        {"at a knot", 1.0, 2, 2, 2, {0, 0, 1, 1}, {1, 1, 2, 3, 3}},
        {"within the tolerance of a knot", 2 - 5e-10, 1, 1, 2, {0, 0, 1, 2 - 5e-10}, {2 - 5e-10, 3, 3}},
        {"no copies", 0.5, 0, 0, 1, {0, 0}, {1, 2, 3, 3}},
        {"at the last knot", 3.0, 2, 2, 5, {0, 0, 1, 2, 3, 3}, {3, 3}},
        {"beyond the last knot", 4.0, 1, 1, 5, {0, 0, 1, 2, 3, 3, 4}, {4}},
        {"at the first knot", 0.0, 2, 2, 1, {0, 0}, {0, 0, 1, 2, 3, 3}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.what);
        ZoGeKnotVector first(0.5), second(0.25);
        EXPECT_EQ(kv.split(c.t, &first, c.mult1, &second, c.mult2), c.answer);
        EXPECT_EQ(values(first), c.first);
        EXPECT_EQ(values(second), c.second);
        EXPECT_EQ(first.tolerance(), 0.5);
        EXPECT_EQ(second.tolerance(), 0.25);
    }
}

TEST(KnotVector, SplitOfShortVectorsAndIntoItself)
{
    ZoGeKnotVector first, second;
    EXPECT_EQ(ZoGeKnotVector().split(1.0, &first, 2, &second, 2), 0);
    EXPECT_EQ(values(first), (V{1, 1}));
    EXPECT_EQ(values(second), (V{1, 1}));

    EXPECT_EQ(exact({5}).split(5.0, &first, 1, &second, 1), 0);
    EXPECT_EQ(values(first), (V{5}));
    EXPECT_EQ(values(second), (V{5}));

    ZoGeKnotVector kv = exact({0, 0, 1, 2, 3, 3});
    EXPECT_EQ(kv.split(1.5, &kv, 1, &second, 1), 2);
    EXPECT_EQ(values(kv), (V{0, 0, 1, 1.5}));
    EXPECT_EQ(values(second), (V{1.5, 2, 3, 3}));
}

} // namespace
