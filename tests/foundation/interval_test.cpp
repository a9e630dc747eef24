/*
 * Checks one-dimensional intervals at two levels: the implementation object, which holds bounds,
 * flags and a tolerance, and the public wrapper, which owns or borrows such an object. The first
 * group of tests builds small intervals and compares answers exactly, mostly at bounds, at gaps
 * near the tolerance, and on half-lines. Results come back through output arguments, so many tests
 * preset an output to show what a call writes or leaves alone. The wrapper tests count allocations
 * with a probe and make them fail on demand, which ties each construction, copy and assignment to
 * the lifetime of its implementation object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kTwoPi = 6.283185307179586;

// The parameters are doubles, so closed(0, 1) still picks the two-bound constructor. The next two
// helpers pass an int first, which picks the half-line constructor instead: 1 makes the value a
// lower bound, 0 an upper one.
ZoGeImpInterval closed(double l, double u, double tol = 1e-12) { return ZoGeImpInterval(l, u, tol); }
ZoGeImpInterval below(double l, double tol = 1e-12) { return ZoGeImpInterval(1, l, tol); }
ZoGeImpInterval above(double u, double tol = 1e-12) { return ZoGeImpInterval(0, u, tol); }

// Checks both flags, but a bound's value only when its side is bounded. For an unbounded side the
// l or u passed in is a mere placeholder, and the 0.0 seen in many calls asserts nothing. Values
// are compared exactly, without a tolerance.
void expectBounds(const ZoGeImpInterval& i, int isBelow, int isAbove, double l, double u)
{
    EXPECT_EQ(i.isBoundedBelow(), isBelow);
    EXPECT_EQ(i.isBoundedAbove(), isAbove);
    if (isBelow) {
        EXPECT_EQ(i.lowerBound(), l);
    }
    if (isAbove) {
        EXPECT_EQ(i.upperBound(), u);
    }
}

TEST(Interval, ConstructionAndFlags)
{
    // With no arguments neither side is bounded, yet both stored values read as 0. A bound
    // therefore means something only together with its flag.
    ZoGeImpInterval whole;
    EXPECT_EQ(whole.tolerance(), 1e-12);
    EXPECT_EQ(whole.isUnBounded(), 1);
    EXPECT_EQ(whole.lowerBound(), 0.0);
    EXPECT_EQ(whole.upperBound(), 0.0);
    EXPECT_EQ(whole.element(), 0.0);

    // Half-lines store the bound as upper in both forms.
    ZoGeImpInterval b = below(3.0);
    expectBounds(b, 1, 0, 3.0, 0.0);
    EXPECT_EQ(b.upperBound(), 3.0);
    EXPECT_EQ(b.element(), 3.0);
    ZoGeImpInterval a = above(-2.0, 0.25);
    expectBounds(a, 0, 1, 0.0, -2.0);
    EXPECT_EQ(a.tolerance(), 0.25);

    // Reversed bounds are stored as given.
    ZoGeImpInterval r(3.0, 1.0, 1e-12);
    double l = 0, u = 0;
    r.getBounds(l, u);
    EXPECT_EQ(l, 3.0);
    EXPECT_EQ(u, 1.0);
    // element() answers the stored upper value, here 1 and not 3. That is also why it gives 3 for
    // the half-line above, whose single bound is stored as upper.
    EXPECT_EQ(r.element(), 1.0);

    // The flags build up one side at a time: set() clears both, setLower and setUpper each add
    // their own side. The later set(0, 7.0) is the half-line form, so it drops the lower bound
    // again.
    r.set();
    EXPECT_EQ(r.isUnBounded(), 1);
    r.setLower(-1.0);
    expectBounds(r, 1, 0, -1.0, 0.0);
    r.setUpper(4.0);
    EXPECT_EQ(r.isBounded(), 1);
    r.set(0, 7.0).setTolerance(0.5);
    expectBounds(r, 0, 1, 0.0, 7.0);
    EXPECT_EQ(r.tolerance(), 0.5);
}

// One row of the table below, filled by position, so the order of the fields matters. The last six
// are expected answers of 0 or 1; lt stands for interval < x and gt for interval > x.
struct ValueCase {
    const char* what;
    ZoGeImpInterval i;
    double x;
    int contains, eqLower, eqUpper, lt, gt, le, ge;
};

TEST(Interval, ValueQueriesAtTheBoundsAndTolerance)
{
    // In these rows le is 1 exactly when lt or eqUpper is, and ge when gt or eqLower is. A value
    // well inside therefore answers 0 to all four order questions, so `<=` is not the negation of
    // `>`. With tolerance 0.5 the value 0.5 lies at both ends of [0, 1], and both le and ge are 1.
    // The NaN row demands 0 throughout, which a test written as a negated comparison would break.
    const ValueCase cases[] = {
        {"inside", closed(0, 1), 0.5, 1, 0, 0, 0, 0, 0, 0},
        {"at upper", closed(0, 1), 1.0, 1, 0, 1, 0, 0, 1, 0},
        {"half a tolerance above", closed(0, 1), 1 + 5e-13, 1, 0, 1, 0, 0, 1, 0},
        // U + t is the very sum 1 + 1e-12, but U - x rounds to slightly more than t.
        {"one tolerance above", closed(0, 1), 1 + 1e-12, 1, 0, 0, 0, 0, 0, 0},
        {"two tolerances above", closed(0, 1), 1 + 2e-12, 0, 0, 0, 1, 0, 1, 0},
        {"two tolerances below", closed(0, 1), -2e-12, 0, 0, 0, 0, 1, 0, 1},
        {"half-line far below", above(1), -1e9, 1, 0, 0, 0, 0, 0, 0},
        {"half-line beyond", above(1), 5.0, 0, 0, 0, 1, 0, 1, 0},
        {"exactly the tolerance from lower", closed(0, 1, 0.5), 0.5, 1, 1, 1, 0, 0, 1, 1},
        {"whole line", ZoGeImpInterval(), 1e300, 1, 0, 0, 0, 0, 0, 0},
        {"not a number", closed(0, 1), kNan, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.i.contains(c.x), c.contains);
        EXPECT_EQ(c.i.isEqualAtLower(c.x), c.eqLower);
        EXPECT_EQ(c.i.isEqualAtUpper(c.x), c.eqUpper);
        EXPECT_EQ(c.i < c.x, c.lt);
        EXPECT_EQ(c.i > c.x, c.gt);
        EXPECT_EQ(c.i <= c.x, c.le);
        EXPECT_EQ(c.i >= c.x, c.ge);
        // The mirrored global forms: x > I is I < x, and so on.
        EXPECT_EQ(c.x > c.i, c.lt);
        EXPECT_EQ(c.x < c.i, c.gt);
        EXPECT_EQ(c.x >= c.i, c.le);
        EXPECT_EQ(c.x <= c.i, c.ge);
    }
}

TEST(Interval, SingletonAndLength)
{
    // A width within the tolerance is reported as exactly 0, not as 5e-13.
    EXPECT_EQ(closed(2, 2).length(), 0.0);
    EXPECT_EQ(closed(2, 2 + 5e-13).length(), 0.0);
    EXPECT_EQ(closed(2, 2 + 5e-13).isSingleton(), 1);
    // Reversed bounds give a negative length, 1 - 3 = -2, and no singleton. Testing only upper -
    // lower <= tolerance would accept them, so the size of the difference has to count.
    EXPECT_EQ(closed(3, 1).length(), -2.0);
    EXPECT_EQ(closed(3, 1).isSingleton(), 0);
    EXPECT_EQ(closed(1, 3.5).length(), 2.5);
    // An interval with an unbounded side answers -1 instead of a length. Since reversed bounds are
    // negative too, the flags are what tell the two apart.
    EXPECT_EQ(below(0).length(), -1.0);
    EXPECT_EQ(ZoGeImpInterval().length(), -1.0);
    EXPECT_EQ(below(2).isSingleton(), 0);
}

TEST(Interval, OrderAndContinuity)
{
    // Touching ends count as continuous, not as before: `<` needs a real gap, while `<=` accepts
    // either.
    EXPECT_EQ(closed(0, 1) < closed(1, 2), 0);
    EXPECT_EQ(closed(0, 1) <= closed(1, 2), 1);
    EXPECT_EQ(closed(0, 1).isContinuousAtUpper(closed(1, 2)), 1);
    EXPECT_EQ(closed(0, 1) < closed(1.5, 2), 1);
    // The gap of 0.5 equals the tolerance exactly and is refused. The value form of isEqualAtLower
    // accepts a distance equal to the tolerance, so the two tests differ right at the limit.
    EXPECT_EQ(closed(0, 1, 0.5).isContinuousAtUpper(closed(1.5, 2)), 0); // strict
    EXPECT_EQ(closed(1, 2) > closed(0, 1), 0);
    EXPECT_EQ(closed(1, 2) >= closed(0, 1), 1);
    EXPECT_EQ(closed(1.5, 2) > closed(0, 1), 1);
    // The argument's tolerance decides operator<, this interval's decides operator>.
    EXPECT_EQ(closed(0, 1) < closed(1.5, 2, 0.75), 0);
    EXPECT_EQ(closed(1.5, 2, 0.75) > closed(0, 1), 0);
    EXPECT_EQ(closed(1.5, 2) > closed(0, 1, 0.75), 1);
    // Half-lines: an unbounded side is never before or after anything.
    EXPECT_EQ(below(0) < closed(5, 6), 0);
    EXPECT_EQ(above(0) < closed(5, 6), 1);

    EXPECT_EQ(closed(0, 1).isDisjoint(closed(2, 3)), 1);
    EXPECT_EQ(closed(2, 3).isDisjoint(closed(0, 1)), 1);
    EXPECT_EQ(closed(0, 1).isDisjoint(closed(1 + 5e-13, 3)), 0);
    EXPECT_EQ(closed(0, 1).intersectWith(closed(0.5, 3)), 1);
    // above(1) ends at 1 and below(2) starts at 2, so they miss each other. Two half-lines running
    // the same way, as in the next line, share points whatever their bounds.
    EXPECT_EQ(above(1).isDisjoint(below(2)), 1);
    EXPECT_EQ(above(1).isDisjoint(above(-5)), 0);
}

TEST(Interval, EqualityUsesThisTolerance)
{
    EXPECT_EQ(closed(0, 1) == closed(0, 1 + 5e-13), 1);
    EXPECT_EQ(closed(0, 1) == closed(0, 1 + 1e-9), 0);
    EXPECT_EQ(closed(0, 1) != closed(0, 1 + 1e-9), 1);
    // The same pair of bounds, 1e-9 apart, is equal or not depending on which operand holds the
    // wide tolerance. Equality is thus not symmetric when tolerances differ.
    EXPECT_EQ(closed(0, 1, 1e-6) == closed(0, 1 + 1e-9), 1);
    EXPECT_EQ(closed(0, 1) == closed(0, 1 + 1e-9, 1e-6), 0);
    EXPECT_EQ(closed(0, 1) == below(0), 0);
    // Unbounded sides compare equal whatever their stored values.
    ZoGeImpInterval a = above(1);
    ZoGeImpInterval b = above(1);
    // Gives b a lower bound and then drops it with the half-line form of set, so b has a different
    // past from a but the same flags and upper bound.
    b.setLower(9.0).set(0, 1.0);
    EXPECT_EQ(a == b, 1);

    // Two sides that are both unbounded match; an unbounded side against a bounded one does not.
    EXPECT_EQ(below(0).isEqualAtUpper(below(5)), 1);
    EXPECT_EQ(below(0).isEqualAtUpper(closed(0, 5)), 0);
    EXPECT_EQ(closed(0, 1).isEqualAtLower(closed(5e-13, 3)), 1);
    EXPECT_EQ(closed(0, 1).isEqualAtLower(closed(2e-12, 3)), 0);
}

TEST(Interval, ContainsInterval)
{
    EXPECT_EQ(closed(0, 1).contains(closed(0.25, 0.75)), 1);
    // The argument may stick out by less than the tolerance, here 5e-13 against 1e-12.
    EXPECT_EQ(closed(0, 1).contains(closed(0, 1 + 5e-13)), 1);
    EXPECT_EQ(closed(0, 1).contains(closed(0.5, 2)), 0);
    EXPECT_EQ(closed(0, 1).contains(closed(-1, 0.5)), 0);
    EXPECT_EQ(above(1).contains(above(0)), 1);
    EXPECT_EQ(above(1).contains(above(2)), 0);
    // A side unbounded in the argument must be unbounded in the container too, so no bounded
    // interval contains a half-line.
    EXPECT_EQ(closed(0, 1).contains(above(0.5)), 0);
    EXPECT_EQ(below(0).contains(below(3)), 1);
    EXPECT_EQ(ZoGeImpInterval().contains(closed(-5, 5)), 1);
    EXPECT_EQ(below(0).contains(ZoGeImpInterval()), 0);
}

TEST(Interval, IntersectionAndMerge)
{
    // A single argument sets the tolerance and leaves the interval unbounded. The odd value makes
    // it visible whether a call overwrites it.
    ZoGeImpInterval r(0.125);
    EXPECT_EQ(closed(0, 1).intersectWith(closed(2, 3), r), 0);
    // The result takes the larger lower bound, 2, and the smaller upper bound, 1. Callers must
    // look at the return value, since the reversed bounds are stored even when the answer is 0.
    expectBounds(r, 1, 1, 2.0, 1.0); // written even though empty
    EXPECT_EQ(r.tolerance(), 0.125); // the result keeps its tolerance

    EXPECT_EQ(closed(0, 1).intersectWith(above(0.5), r), 1);
    expectBounds(r, 1, 1, 0.0, 0.5);
    EXPECT_EQ(below(0).intersectWith(above(2), r), 1);
    expectBounds(r, 1, 1, 0.0, 2.0);
    EXPECT_EQ(above(4).intersectWith(above(2), r), 1);
    expectBounds(r, 0, 1, 0.0, 2.0);
    // Touching within the tolerance still intersects.
    EXPECT_EQ(closed(0, 1).intersectWith(closed(1 + 5e-13, 2), r), 1);

    // The result may be one of the operands.
    ZoGeImpInterval i = closed(0, 1);
    // Works only if no operand bound is overwritten while it is still needed, because i is both
    // source and result.
    EXPECT_EQ(i.intersectWith(closed(0.5, 2), i), 1);
    expectBounds(i, 1, 1, 0.5, 1.0);

    ZoGeImpInterval m = closed(0, 1);
    // Merging gives the smallest interval covering both, so the gap between 1 and 2 is filled as
    // well. A side unbounded in either operand becomes unbounded, as the next merge shows.
    m.merge(closed(2, 3));
    expectBounds(m, 1, 1, 0.0, 3.0);
    m = closed(0, 1, 0.5);
    m.merge(below(5));
    expectBounds(m, 1, 0, 0.0, 0.0);
    EXPECT_EQ(m.tolerance(), 0.5);

    ZoGeImpInterval g(0.25);
    closed(-1, 0).getMerge(closed(4, 6), g);
    expectBounds(g, 1, 1, -1.0, 6.0);
    EXPECT_EQ(g.tolerance(), 1e-12); // getMerge copies the whole value

    ZoGeImpInterval e = closed(0, 1);
    // Only a value outside moves a bound: -2 becomes the lower and 3 the upper, while 0.5 is
    // already inside and changes nothing.
    e.extend(-2).extend(0.5).extend(3);
    expectBounds(e, 1, 1, -2.0, 3.0);
    ZoGeImpInterval h = above(1);
    h.extend(-7);
    expectBounds(h, 0, 1, 0.0, 1.0);
}

TEST(Interval, Split)
{
    ZoGeImpInterval low, high;
    EXPECT_EQ(closed(0, 1).split(0.25, low, high), 1);
    expectBounds(low, 1, 1, 0.0, 0.25);
    expectBounds(high, 1, 1, 0.25, 1.0);
    EXPECT_EQ(above(1).split(-5, low, high), 1);
    expectBounds(low, 0, 1, 0.0, -5.0);
    expectBounds(high, 1, 1, -5.0, 1.0);

    // A recognisable value in low, so the check after the two refused splits can prove that it was
    // not touched.
    low = closed(7, 8);
    EXPECT_EQ(closed(0, 1).split(1 + 2e-12, low, high), 0);
    EXPECT_EQ(closed(0, 1).split(kNan, low, high), 0);
    expectBounds(low, 1, 1, 7.0, 8.0); // nothing written

    // The pieces are full copies: the wrapper record travels with them.
    ZoGeInterval w(0.0, 1.0, 1e-12);
    ZoGeImpInterval* imp = ZoGeImpInterval::impInterval(w);
    EXPECT_EQ(imp->split(0.5, low, high), 1);
    // Both pieces name w although w still uses imp. The record of a piece therefore does not show
    // that the wrapper refers to that piece.
    EXPECT_EQ(low.interval(), &w);
    EXPECT_EQ(high.interval(), &w);
}

TEST(Interval, Subtract)
{
    ZoGeImpInterval r1(0.5), r2(0.5);
    // The return value is the number of pieces left. With two, the lower goes to the first result
    // and the upper to the second.
    EXPECT_EQ(closed(0, 1).subtract(closed(0.25, 0.75), r1, r2), 2);
    expectBounds(r1, 1, 1, 0.0, 0.25);
    expectBounds(r2, 1, 1, 0.75, 1.0);
    EXPECT_EQ(r1.tolerance(), 0.5);

    // A single piece goes to the first result even when it is the upper part, here 0.5 to 1.
    EXPECT_EQ(closed(0, 1).subtract(closed(0, 0.5), r1, r2), 1);
    expectBounds(r1, 1, 1, 0.5, 1.0);
    EXPECT_EQ(closed(0, 1).subtract(closed(-1, 2), r1, r2), 0);
    // The part left below has no width, and above the subtracted interval ends beyond 1, so
    // nothing remains.
    EXPECT_EQ(closed(0, 1).subtract(closed(0, 1 + 5e-13), r1, r2), 0);
    EXPECT_EQ(closed(0, 1).subtract(closed(2, 3), r1, r2), 1);
    expectBounds(r1, 1, 1, 0.0, 1.0);
    // Cut pieces keep the tolerance of the result, 0.5 above, but an interval left whole is copied
    // with its own tolerance.
    EXPECT_EQ(r1.tolerance(), 1e-12); // a copy of the whole interval
    EXPECT_EQ(closed(0, 1).subtract(closed(1, 3), r1, r2), 1); // continuous at upper
    expectBounds(r1, 1, 1, 0.0, 1.0);

    // Half-lines leave half-line pieces.
    ZoGeImpInterval p1, p2;
    EXPECT_EQ(ZoGeImpInterval().subtract(closed(-1, 1), p1, p2), 2);
    expectBounds(p1, 0, 1, 0.0, -1.0);
    expectBounds(p2, 1, 0, 1.0, 0.0);
}

TEST(Interval, OverlapAtUpper)
{
    ZoGeImpInterval o(0.5);
    // The other interval must start inside this one and run past its upper end; the overlap then
    // goes from that start to this upper bound, 1 to 2.
    EXPECT_EQ(closed(0, 2).isOverlapAtUpper(closed(1, 3), o), 1);
    expectBounds(o, 1, 1, 1.0, 2.0);
    EXPECT_EQ(o.tolerance(), 0.5);
    EXPECT_EQ(closed(0, 2).isOverlapAtUpper(below(1.5), o), 1);
    expectBounds(o, 1, 1, 1.5, 2.0);

    // A marker value: all the refusals below must leave it in place, which the last line of the
    // test verifies once for all of them.
    o.set(9.0, 9.0);
    EXPECT_EQ(closed(0, 2).isOverlapAtUpper(closed(0, 3), o), 0);        // same start
    EXPECT_EQ(closed(0, 2).isOverlapAtUpper(closed(1, 2 + 5e-13), o), 0); // ends with I
    EXPECT_EQ(closed(0, 2).isOverlapAtUpper(closed(2, 3), o), 0);        // continuous
    EXPECT_EQ(closed(0, 2).isOverlapAtUpper(closed(3, 4), o), 0);        // disjoint
    EXPECT_EQ(closed(0, 2).isOverlapAtUpper(closed(-1, 3), o), 0);       // starts before
    EXPECT_EQ(closed(1, 1).isOverlapAtUpper(closed(1, 3), o), 0);        // singleton
    EXPECT_EQ(closed(0, 2).isOverlapAtUpper(closed(1, 1), o), 0);
    EXPECT_EQ(below(0).isOverlapAtUpper(closed(1, 3), o), 0);
    expectBounds(o, 1, 1, 9.0, 9.0);
}

TEST(Interval, PeriodicallyOn)
{
    ZoGeImpInterval i = closed(0, kTwoPi);
    double x = 7.0;
    EXPECT_EQ(i.isPeriodicallyOn(kTwoPi, x), 1);
    // Exact equality holds because one period is subtracted once, with a single rounding. The
    // third case stays as it is, since it lies within the tolerance above the upper bound.
    EXPECT_EQ(x, 7.0 - kTwoPi);
    x = -1.0;
    EXPECT_EQ(i.isPeriodicallyOn(kTwoPi, x), 1);
    EXPECT_EQ(x, -1.0 + kTwoPi);
    x = kTwoPi + 5e-13;
    EXPECT_EQ(i.isPeriodicallyOn(kTwoPi, x), 1);
    EXPECT_EQ(x, kTwoPi + 5e-13);

    // Many periods at once; these values are exact in binary, so the answers are too.
    ZoGeImpInterval unit = closed(0, 1);
    const struct {
        double x, expected;
    } far[] = {{1e6 + 0.5, 0.5}, {-12345.25, 0.75}, {4503599627370.5, 0.5}, {3.0, 1.0}};
    // Reduction stops at the first value not above the upper bound, so 3.0 becomes 1.0 and not
    // 0.0. From below, -12345.25 needs 12346 periods to reach 0.75.
    for (const auto& c : far) {
        x = c.x;
        EXPECT_EQ(unit.isPeriodicallyOn(1.0, x), 1) << c.x;
        EXPECT_EQ(x, c.expected) << c.x;
    }

    // Far away but still resolvable: reduced in one step, to within rounding of fmod.
    x = 1e12;
    EXPECT_EQ(i.isPeriodicallyOn(kTwoPi, x), 1);
    EXPECT_GE(x, 0.0);
    EXPECT_LE(x, kTwoPi);
    // Neighbouring doubles near 1e12 are about 1.2e-4 apart, so removing many periods at once
    // cannot be exact to the interval's tolerance; 1e-3 allows for a few such roundings.
    EXPECT_NEAR(x, std::fmod(1e12, kTwoPi), 1e-3);

    // An infinite period keeps an x that is on the interval and cannot bring one onto it.
    x = 1.0;
    EXPECT_EQ(i.isPeriodicallyOn(kInf, x), 1);
    EXPECT_EQ(x, 1.0);
    x = 7.0;
    EXPECT_EQ(i.isPeriodicallyOn(kInf, x), 0);
    EXPECT_EQ(x, 7.0);

    // An interval shorter than the period can miss x.
    x = 3.0;
    // The values reachable from 3 are ..., -2, 3, 8, ..., and none of them falls in [0, 1].
    EXPECT_EQ(closed(0, 1).isPeriodicallyOn(5.0, x), 0);

    // Half-lines and the whole line answer 1 and leave x alone.
    x = 1e9;
    // The answer is 1 although 1e9 lies far outside this half-line, so for unbounded intervals a 1
    // does not mean that x is contained.
    EXPECT_EQ(above(0).isPeriodicallyOn(1.0, x), 1);
    EXPECT_EQ(x, 1e9);
}

TEST(Interval, PeriodicallyOnMatchesSteppingOnOrdinaryInput)
{
    // The stepping rule, one period at a time.
    auto stepped = [](double l, double u, double t, double p, double& x) {
        // Lifting comes before lowering, so after the second loop x cannot be too high and only
        // the lower end is left to check. It fails when the interval is narrower than the period
        // and the last step jumps over it.
        while (l - t > x)
            x += p;
        while (u + t < x)
            x -= p;
        return l - t <= x ? 1 : 0;
    };
    const double lows[] = {0.0, -1.0, 0.3};
    const double widths[] = {kTwoPi, 1.0, 0.5};
    const double periods[] = {kTwoPi, 1.0, 0.75};
    for (double l : lows) {
        for (double w : widths) {
            for (double p : periods) {
                ZoGeImpInterval i(l, l + w, 1e-12);
                for (double x0 = -30.0; x0 <= 30.0; x0 += 0.37) {
                    double a = x0, b = x0;
                    const int expected = stepped(l, l + w, 1e-12, p, b);
                    EXPECT_EQ(i.isPeriodicallyOn(p, a), expected) << l << " " << w << " " << p << " " << x0;
                    // The value is compared even when the expected answer is 0, so a miss still
                    // moves x as stepping would. The margin covers the rounding of repeated
                    // additions, which one combined step does not share.
                    EXPECT_NEAR(a, b, 1e-12);
                }
            }
        }
    }
}

TEST(Interval, PeriodicallyOnRejectsWhatCannotBeReduced)
{
    ZoGeImpInterval i = closed(0, kTwoPi);
    // Stepping would not end for several of these: an infinite x stays infinite, and near 1e300
    // subtracting a period changes nothing, just as adding 1e-300 to -1 does. A negative period is
    // refused even when x is already inside, unlike an infinite one.
    const struct {
        const char* what;
        double period, x;
    } cases[] = {
        {"infinite x", kTwoPi, kInf},
        {"minus infinite x", kTwoPi, -kInf},
        {"not a number", kTwoPi, kNan},
        {"zero period", 0.0, 7.0},
        {"negative period", -kTwoPi, 7.0},
        {"negative period, x inside", -kTwoPi, 1.0},
        {"NaN period", kNan, 7.0},
        {"huge x", kTwoPi, 1e300},
        {"tiny period", 1e-300, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        double x = c.x;
        EXPECT_EQ(i.isPeriodicallyOn(c.period, x), 0);
        // NaN differs from itself, so this skips the one row where the comparison below could not
        // succeed. In the other rows a refusal must leave x as it was.
        if (c.x == c.x) {
            EXPECT_EQ(x, c.x);
        }
    }
    // Infinite bounds cannot be reached either.
    double x = 0.0;
    EXPECT_EQ(closed(kInf, kInf).isPeriodicallyOn(1.0, x), 0);
}

// ---- the public wrapper ----

TEST(IntervalWrapper, OwnsItsImplementationThroughTheHooks)
{
    // Counts start at the probe's construction, so it comes before the wrappers. They live in an
    // inner scope, and the final check runs after their destructors.
    zogetest::AllocProbe probe;
    {
        ZoGeInterval a(0.0, 1.0, 1e-9);
        EXPECT_EQ(probe.live(), 1);
        ZoGeImpInterval* imp = ZoGeImpInterval::impInterval(a);
        ASSERT_NE(imp, nullptr);
        EXPECT_EQ(imp->interval(), &a);
        EXPECT_EQ(a.tolerance(), 1e-9);

        ZoGeInterval b(a);
        EXPECT_EQ(probe.live(), 2);
        EXPECT_NE(ZoGeImpInterval::impInterval(b), imp);
        EXPECT_EQ(ZoGeImpInterval::impInterval(b)->interval(), &b);
        EXPECT_EQ(b == a, 1);

        // The int 1 selects the half-line form: this is everything from 5 upwards, not the
        // interval from 1 to 5.
        ZoGeInterval c(1, 5.0, 1e-12);
        EXPECT_EQ(c.isBoundedBelow(), 1);
        EXPECT_EQ(c.isBoundedAbove(), 0);
        EXPECT_EQ(probe.live(), 3);

        // Assignment replaces the implementation: one allocation, one release.
        c = a;
        EXPECT_EQ(probe.allocations(), 4);
        EXPECT_EQ(probe.live(), 3);
        // Construction and copying record the wrapper in the new object, but assignment leaves
        // that record null, so interval() cannot be relied on to find the owner.
        EXPECT_EQ(ZoGeImpInterval::impInterval(c)->interval(), nullptr);
        a.setUpper(2.0);
        EXPECT_EQ(c.upperBound(), 1.0); // a fresh copy
        EXPECT_EQ(c.isBounded(), 1);
    }
    EXPECT_EQ(probe.live(), 0);
}

TEST(IntervalWrapper, SelfAssignmentKeepsTheValue)
{
    ZoGeInterval a(2.0, 3.0, 1e-12);
    ZoGeImpInterval* imp = ZoGeImpInterval::impInterval(a);
    zogetest::AllocProbe probe;
    ZoGeInterval& alias = a;
    a = alias;
    // The probe was made after the wrapper, so zero means that the assignment neither allocated
    // nor replaced anything.
    EXPECT_EQ(probe.allocations(), 0);
    EXPECT_EQ(ZoGeImpInterval::impInterval(a), imp);
    EXPECT_EQ(a.lowerBound(), 2.0);
    EXPECT_EQ(a.upperBound(), 3.0);
}

TEST(IntervalWrapper, BorrowsAnEmbeddedInterval)
{
    ZoGeImpInterval embedded(0.0, 4.0, 1e-12);
    zogetest::AllocProbe probe;
    {
        ZoGeInterval borrowed = embedded; // the conversion hands out a borrowing wrapper
        EXPECT_EQ(probe.allocations(), 0);
        EXPECT_EQ(ZoGeImpInterval::impInterval(borrowed), &embedded);
        EXPECT_EQ(embedded.interval(), &borrowed);

        // Setters reach the embedded interval.
        borrowed.setLower(1.0);
        EXPECT_EQ(embedded.lowerBound(), 1.0);

        // A copy of a borrowing wrapper owns a copy.
        ZoGeInterval owned(borrowed);
        EXPECT_EQ(probe.live(), 1);
        owned.setUpper(9.0);
        EXPECT_EQ(embedded.upperBound(), 4.0);

        // Assigned to, the wrapper stops borrowing and leaves the embedded interval alone.
        ZoGeInterval other(5.0, 6.0, 1e-12);
        // The wrapper gets an object of its own here. It must not delete the old one, which is a
        // local variable of the test.
        borrowed = other;
        EXPECT_NE(ZoGeImpInterval::impInterval(borrowed), &embedded);
        borrowed.setLower(-3.0);
        EXPECT_EQ(embedded.lowerBound(), 1.0);
        EXPECT_EQ(embedded.upperBound(), 4.0);
    }
    EXPECT_EQ(probe.live(), 0);
    // The wrapper record stays as an advisory value: nothing clears it.
    EXPECT_NE(embedded.interval(), nullptr);
}

TEST(IntervalWrapper, ForwardsRelationsAndResults)
{
    ZoGeInterval a(0.0, 1.0, 1e-12);
    ZoGeInterval b(0.25, 0.75, 1e-12);
    ZoGeInterval r1, r2;
    EXPECT_EQ(a.subtract(b, r1, r2), 2);
    EXPECT_EQ(r1.upperBound(), 0.25);
    EXPECT_EQ(r2.lowerBound(), 0.75);
    EXPECT_EQ(a.contains(b), 1);
    EXPECT_EQ(b.contains(a), 0);
    EXPECT_EQ(a.intersectWith(ZoGeInterval(2.0, 3.0, 1e-12), r1), 0);
    EXPECT_EQ(r1.lowerBound(), 2.0);
    EXPECT_EQ(a.split(0.5, r1, r2), 1);
    EXPECT_EQ(r1.upperBound(), 0.5);
    EXPECT_EQ(r2.lowerBound(), 0.5);
    EXPECT_EQ(ZoGeInterval(0.0, 2.0, 1e-12).isOverlapAtUpper(ZoGeInterval(1.0, 3.0, 1e-12), r1), 1);
    EXPECT_EQ(r1.lowerBound(), 1.0);
    EXPECT_EQ(r1.upperBound(), 2.0);
    EXPECT_EQ(1.5 > a, 1);
    EXPECT_EQ(a < ZoGeInterval(1.5, 2.0, 1e-12), 1);
    // Another half-line chosen by the int 1, starting at 3. Merged with [0, 1] it gives everything
    // from 0 upwards.
    a.getMerge(ZoGeInterval(1, 3.0, 1e-12), r1);
    EXPECT_EQ(r1.isBoundedAbove(), 0);
    EXPECT_EQ(r1.lowerBound(), 0.0);
    double x = 2.5;
    EXPECT_EQ(a.isPeriodicallyOn(1.0, x), 1);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(ZoGeInterval(2.0, 2.0, 1e-12).length(), 0.0);
}

TEST(IntervalWrapper, FailedAllocationLeavesAnEmptyWrapper)
{
    // The argument is the number of allocations that still succeed, so 0 makes the very first one
    // fail and the wrapper is left without an implementation.
    zogetest::ScopedAllocFailure fail(0);
    ZoGeInterval empty(0.0, 1.0, 1e-12);
    EXPECT_EQ(ZoGeImpInterval::impInterval(empty), nullptr);
    EXPECT_EQ(empty.contains(0.5), 0);
    // Without an implementation both questions answer 0, so in this state isUnBounded is not the
    // opposite of isBounded. Setters do nothing but can still be chained, and the wrapper does not
    // even equal itself.
    EXPECT_EQ(empty.isBounded(), 0);
    EXPECT_EQ(empty.isUnBounded(), 0);
    EXPECT_EQ(empty.length(), -1.0);
    empty.set(0.0, 1.0).setTolerance(1.0);
    EXPECT_EQ(empty.tolerance(), 0.0);
    double x = 7.0;
    EXPECT_EQ(empty.isPeriodicallyOn(1.0, x), 0);
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(empty == empty, 0);
    ZoGeInterval copy(empty);
    EXPECT_EQ(ZoGeImpInterval::impInterval(copy), nullptr);
}

TEST(IntervalWrapper, FailedAssignmentKeepsTheOldValue)
{
    ZoGeInterval target(0.0, 1.0, 1e-12);
    ZoGeInterval source(5.0, 6.0, 1e-12);
    ZoGeImpInterval* before = ZoGeImpInterval::impInterval(target);
    {
        zogetest::ScopedAllocFailure fail(0);
        target = source;
    }
    // The copy has to be obtained before the old object is released; in the other order a failure
    // would leave nothing to keep.
    EXPECT_EQ(ZoGeImpInterval::impInterval(target), before);
    EXPECT_EQ(target.lowerBound(), 0.0);
    EXPECT_EQ(target.upperBound(), 1.0);

    ZoGeInterval good(2.0, 3.0, 1e-12);
    ZoGeInterval ok(target); // copying an intact wrapper still works afterwards
    EXPECT_EQ(ok.upperBound(), 1.0);
    // Assigning an empty wrapper empties the target and releases what it owned.
    zogetest::AllocProbe probe;
    {
        zogetest::ScopedAllocFailure fail(0);
        ZoGeInterval empty;
        // An empty source differs from a failed copy: here the target gives up its value instead
        // of keeping it.
        good = empty;
    }
    // The released object was allocated before the probe started counting, so one release with no
    // allocation gives -1.
    EXPECT_EQ(probe.live(), -1);
    EXPECT_EQ(ZoGeImpInterval::impInterval(good), nullptr);
}

} // namespace
