/*
 * Answers set and order questions about stretches of the real line and builds new ones from them.
 * Two flag bits decide whether each end exists; a stored bound means something only while its flag
 * is set, so queries test the flag before trusting the number. Point tests use the interval's own
 * tolerance, while pairwise tests build on a few primitives, chiefly the disjoint and touching
 * tests. Operations that write results return a success flag or a piece count, and read or copy
 * their inputs first because an output may be one of the inputs.
 */
#include "zoge/foundation/imp_interval.h"

#include <cmath>

#include "zoge/foundation/interval.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

// NaN comes back as NaN, so a following "<= tolerance" test is false and NaN never counts as equal
// to a bound.
double absVal(double v) { return v < 0.0 ? -v : v; }

// Beyond this many periods between x and the interval, x + k * period can no longer be
// resolved to within a period (2^52: one unit in the last place of k reaches 1).
const double kMaxPeriodSteps = 4503599627370496.0;

// Rounding of the quotient can leave the step count one off; a few corrections suffice.
const int kStepCorrections = 4;

} // namespace

// With no flag set this is the whole line; the zeros are only placeholders.
ZoGeImpInterval::ZoGeImpInterval(double tol)
    : mLower(0.0), mUpper(0.0), mTolerance(tol), mFlags(0), mInterval(nullptr)
{
}

ZoGeImpInterval::ZoGeImpInterval(double lower, double upper, double tol)
    : mLower(lower), mUpper(upper), mTolerance(tol), mFlags(kBoundedAbove | kBoundedBelow),
      mInterval(nullptr)
{
}

// Both bounds are zeroed before set() runs because its upper half-line branch does not write
// mLower.
ZoGeImpInterval::ZoGeImpInterval(int boundedBelow, double bound, double tol)
    : mLower(0.0), mUpper(0.0), mTolerance(tol), mFlags(0), mInterval(nullptr)
{
    set(boundedBelow, bound);
}

ZoGeImpInterval::ZoGeImpInterval(const ZoGeImpInterval& src)
    : mLower(src.mLower), mUpper(src.mUpper), mTolerance(src.mTolerance),
      mFlags(static_cast<unsigned short>(src.mFlags & (kBoundedAbove | kBoundedBelow))),
      mInterval(nullptr)
{
}

// Back to the whole line; the tolerance and the wrapper record are kept, as in the other setters
// of bounds.
ZoGeImpInterval& ZoGeImpInterval::set()
{
    mFlags = 0;
    mLower = 0.0;
    mUpper = 0.0;
    return *this;
}

ZoGeImpInterval& ZoGeImpInterval::set(double lower, double upper)
{
    mFlags = kBoundedAbove | kBoundedBelow;
    mLower = lower;
    mUpper = upper;
    return *this;
}

// The bound lands in mUpper for either direction, while (-inf, bound] leaves the old mLower in
// place. Callers of getBounds() or lowerBound() therefore have to check the flags before using the
// numbers.
ZoGeImpInterval& ZoGeImpInterval::set(int boundedBelow, double bound)
{
    if (boundedBelow != 0) {
        mFlags = kBoundedBelow;
        mLower = bound;
    } else {
        mFlags = kBoundedAbove;
    }
    mUpper = bound;
    return *this;
}

// Adds a lower end without touching the upper one: (-inf, 5] becomes [2, 5] after setLower(2).
ZoGeImpInterval& ZoGeImpInterval::setLower(double lower)
{
    mLower = lower;
    mFlags |= kBoundedBelow;
    return *this;
}

ZoGeImpInterval& ZoGeImpInterval::setUpper(double upper)
{
    mUpper = upper;
    mFlags |= kBoundedAbove;
    return *this;
}

ZoGeImpInterval& ZoGeImpInterval::setTolerance(double tol)
{
    mTolerance = tol;
    return *this;
}

void ZoGeImpInterval::getBounds(double& lower, double& upper) const
{
    lower = mLower;
    upper = mUpper;
}

ZoGeImpInterval& ZoGeImpInterval::setInterval(ZoGeInterval* wrapper)
{
    mInterval = wrapper;
    return *this;
}

ZoGeImpInterval* ZoGeImpInterval::impInterval(const ZoGeInterval& wrapper)
{
    return wrapper.mImpl;
}

// The wrapper refers to this interval, which must outlive it.
ZoGeImpInterval::operator ZoGeInterval()
{
    return ZoGeInterval(*this, 0);
}

// Some point of the interval: the upper bound if there is one, else the lower, else 0 for the
// whole line.
double ZoGeImpInterval::element() const
{
    if (isBoundedAbove())
        return mUpper;
    if (isBoundedBelow())
        return mLower;
    return 0.0;
}

// -1 stands for infinite length. Ends that agree within the tolerance give exactly 0 rather than a
// tiny or slightly negative difference.
double ZoGeImpInterval::length() const
{
    if (!isBounded())
        return -1.0;
    if (isSingleton())
        return 0.0;
    return mUpper - mLower;
}

// ---- value queries ----

int ZoGeImpInterval::contains(double x) const
{
    // A missing end passes its half of the test, so NaN is rejected only by an end that exists.
    const double t = mTolerance;
    const int okBelow = !isBoundedBelow() || mLower - t <= x;
    const int okAbove = !isBoundedAbove() || x <= mUpper + t;
    return okBelow && okAbove ? 1 : 0;
}

int ZoGeImpInterval::isEqualAtLower(double x) const
{
    return isBoundedBelow() && absVal(mLower - x) <= mTolerance ? 1 : 0;
}

int ZoGeImpInterval::isEqualAtUpper(double x) const
{
    return isBoundedAbove() && absVal(mUpper - x) <= mTolerance ? 1 : 0;
}

// Both comparisons are strict: ends exactly one tolerance apart are not a single point.
int ZoGeImpInterval::isSingleton() const
{
    const double t = mTolerance;
    return isBounded() && mUpper - t < mLower && mLower < mUpper + t ? 1 : 0;
}

// True when the whole interval lies below x by more than the tolerance; an interval without an
// upper end is never below anything.
int ZoGeImpInterval::operator<(double x) const
{
    return isBoundedAbove() && mUpper + mTolerance < x ? 1 : 0;
}

int ZoGeImpInterval::operator>(double x) const
{
    return isBoundedBelow() && mLower - mTolerance > x ? 1 : 0;
}

// Also accepts x near the upper bound. For [0, 10] with tolerance 0.5, "<" needs x above 10.5,
// while "<=" holds from 9.5 upwards.
int ZoGeImpInterval::operator<=(double x) const
{
    return isBoundedAbove() && (mUpper + mTolerance < x || absVal(mUpper - x) <= mTolerance)
               ? 1
               : 0;
}

int ZoGeImpInterval::operator>=(double x) const
{
    return isBoundedBelow() && (mLower - mTolerance > x || absVal(mLower - x) <= mTolerance)
               ? 1
               : 0;
}

// The four operators with the number on the left mirror the members: x < i gives the same answer
// as i > x, again with the interval's tolerance.
int operator<(double x, const ZoGeImpInterval& i)
{
    return i.isBoundedBelow() && x < i.lowerBound() - i.tolerance() ? 1 : 0;
}

int operator>(double x, const ZoGeImpInterval& i)
{
    return i.isBoundedAbove() && x > i.upperBound() + i.tolerance() ? 1 : 0;
}

int operator<=(double x, const ZoGeImpInterval& i)
{
    const double l = i.lowerBound();
    const double t = i.tolerance();
    return i.isBoundedBelow() && (x < l - t || absVal(l - x) <= t) ? 1 : 0;
}

int operator>=(double x, const ZoGeImpInterval& i)
{
    const double u = i.upperBound();
    const double t = i.tolerance();
    return i.isBoundedAbove() && (x > u + t || absVal(u - x) <= t) ? 1 : 0;
}

// ---- interval relations ----

int ZoGeImpInterval::operator==(const ZoGeImpInterval& other) const
{
    // Only the left operand's tolerance counts, so a == b and b == a can differ when the
    // tolerances do. The negated comparisons below make a NaN bound unequal.
    const double t = mTolerance;
    if (isBoundedAbove() != other.isBoundedAbove())
        return 0;
    if (isBoundedAbove() && !(absVal(mUpper - other.mUpper) <= t))
        return 0;
    if (isBoundedBelow() != other.isBoundedBelow())
        return 0;
    if (isBoundedBelow() && !(absVal(mLower - other.mLower) <= t))
        return 0;
    return 1;
}

int ZoGeImpInterval::operator!=(const ZoGeImpInterval& other) const
{
    return *this == other ? 0 : 1;
}

// Two missing lower ends count as equal; a missing end never equals a finite one.
int ZoGeImpInterval::isEqualAtLower(const ZoGeImpInterval& other) const
{
    if (!isBoundedBelow() && !other.isBoundedBelow())
        return 1;
    if (!isBoundedBelow() || !other.isBoundedBelow())
        return 0;
    return absVal(mLower - other.mLower) <= mTolerance ? 1 : 0;
}

int ZoGeImpInterval::isEqualAtUpper(const ZoGeImpInterval& other) const
{
    if (!isBoundedAbove() && !other.isBoundedAbove())
        return 1;
    if (!isBoundedAbove() || !other.isBoundedAbove())
        return 0;
    return absVal(mUpper - other.mUpper) <= mTolerance ? 1 : 0;
}

// The tolerance comes from the interval lying higher, here the other one. operator> uses its own
// for the same reason, so a < b and b > a agree.
int ZoGeImpInterval::operator<(const ZoGeImpInterval& other) const
{
    return isBoundedAbove() && other.isBoundedBelow() &&
                   mUpper < other.mLower - other.mTolerance
               ? 1
               : 0;
}

int ZoGeImpInterval::operator>(const ZoGeImpInterval& other) const
{
    return other.isBoundedAbove() && isBoundedBelow() && mLower - mTolerance > other.mUpper
               ? 1
               : 0;
}

// Tests only whether this upper end meets the other's lower end, strictly within this tolerance;
// where the remaining ends lie plays no part.
int ZoGeImpInterval::isContinuousAtUpper(const ZoGeImpInterval& other) const
{
    const double t = mTolerance;
    return isBoundedAbove() && other.isBoundedBelow() && other.mLower - t < mUpper &&
                   mUpper < other.mLower + t
               ? 1
               : 0;
}

int ZoGeImpInterval::operator<=(const ZoGeImpInterval& other) const
{
    return *this < other || isContinuousAtUpper(other) ? 1 : 0;
}

// The touching test is asked of the other interval, the lower one here, which keeps a >= b
// identical to b <= a.
int ZoGeImpInterval::operator>=(const ZoGeImpInterval& other) const
{
    return *this > other || other.isContinuousAtUpper(*this) ? 1 : 0;
}

// True when one interval lies wholly above the other, by the higher one's tolerance. Intervals
// that merely touch are not disjoint.
int ZoGeImpInterval::isDisjoint(const ZoGeImpInterval& other) const
{
    if (other.isBoundedAbove() && isBoundedBelow() && mLower - mTolerance > other.mUpper)
        return 1;
    if (isBoundedAbove() && other.isBoundedBelow() && other.mLower - other.mTolerance > mUpper)
        return 1;
    return 0;
}

int ZoGeImpInterval::intersectWith(const ZoGeImpInterval& other) const
{
    return isDisjoint(other) ? 0 : 1;
}

int ZoGeImpInterval::contains(const ZoGeImpInterval& other) const
{
    if (isUnBounded())
        return 1;
    // A bounded argument needs both of its ends inside. A half-line fits only if this interval is
    // open in the same direction, and the whole line fits only in the whole line.
    if (other.isBounded()) {
        const double uj = other.mUpper;
        const double t = mTolerance;
        const int okBelow = !isBoundedBelow() || uj >= mLower - t;
        const int okAbove = !isBoundedAbove() || uj <= mUpper + t;
        if (!(okBelow && okAbove))
            return 0;
        return contains(other.mLower);
    }
    if (other.isBoundedAbove())
        return !isBoundedBelow() ? contains(other.mUpper) : 0;
    if (other.isBoundedBelow())
        return !isBoundedAbove() ? contains(other.mLower) : 0;
    return 0;
}

int ZoGeImpInterval::intersectWith(const ZoGeImpInterval& other, ZoGeImpInterval& result) const
{
    // Read everything first: result may be this interval or the other one.
    const int belowI = isBoundedBelow();
    const int belowJ = other.isBoundedBelow();
    const int aboveI = isBoundedAbove();
    const int aboveJ = other.isBoundedAbove();
    const double li = mLower;
    const double lj = other.mLower;
    const double ui = mUpper;
    const double uj = other.mUpper;
    const double t = mTolerance;

    // If neither interval has a lower end, this value is a leftover and the flags below mark it as
    // meaningless; the same goes for upper.
    double lower = lj;
    if (belowI && belowJ)
        lower = li > lj ? li : lj;
    else if (belowI)
        lower = li;

    double upper = uj;
    if (aboveI && aboveJ)
        upper = ui < uj ? ui : uj;
    else if (aboveI)
        upper = ui;

    unsigned short flags = 0;
    if (belowI || belowJ)
        flags |= kBoundedBelow;
    if (aboveI || aboveJ)
        flags |= kBoundedAbove;

    // The result is written even when 0 is returned: [0, 2] and [4, 6] leave lower 4 and upper 2.
    // Its tolerance and wrapper record are not changed.
    result.mLower = lower;
    result.mUpper = upper;
    result.mFlags = flags;

    // Ends crossed by no more than this interval's tolerance still count as an intersection.
    if (result.isBounded() && upper + t < lower)
        return 0;
    return 1;
}

// Grows to the smallest interval covering both, swallowing any gap: [0, 1] and [4, 5] give [0, 5].
// An end stays bounded only if both intervals are bounded there.
ZoGeImpInterval& ZoGeImpInterval::merge(const ZoGeImpInterval& other)
{
    const int below = isBoundedBelow() && other.isBoundedBelow();
    const int above = isBoundedAbove() && other.isBoundedAbove();
    const double lower = mLower < other.mLower ? mLower : other.mLower;
    const double upper = mUpper > other.mUpper ? mUpper : other.mUpper;
    mFlags = 0;
    if (below) {
        mFlags |= kBoundedBelow;
        mLower = lower;
    }
    if (above) {
        mFlags |= kBoundedAbove;
        mUpper = upper;
    }
    return *this;
}

void ZoGeImpInterval::getMerge(const ZoGeImpInterval& other, ZoGeImpInterval& result) const
{
    // Copy the argument first in case result aliases it.
    const ZoGeImpInterval j(other);
    // Assignment, unlike the copy constructor, also hands over the wrapper record, along with the
    // tolerance.
    result = *this;
    result.merge(j);
}

// Moves an existing end out to x exactly, without regard to the tolerance. Missing ends already
// reach x, and NaN changes nothing.
ZoGeImpInterval& ZoGeImpInterval::extend(double x)
{
    if (isBoundedBelow() && x < mLower)
        mLower = x;
    if (isBoundedAbove() && x > mUpper)
        mUpper = x;
    return *this;
}

int ZoGeImpInterval::split(double x, ZoGeImpInterval& low, ZoGeImpInterval& high) const
{
    // NaN would slip through both range tests below, since its comparisons are false.
    if (x != x)
        return 0;
    if (isBoundedBelow() && x < mLower - mTolerance)
        return 0;
    if (isBoundedAbove() && x > mUpper + mTolerance)
        return 0;
    ZoGeImpInterval self(*this); // low or high may be this interval
    self.mInterval = mInterval;  // the pieces are full copies, wrapper record included
    // Each piece then has one end replaced: [0, 10] at 4 gives [0, 4] and [4, 10], and the whole
    // line gives two half-lines.
    low = self;
    high = self;
    low.setUpper(x);
    high.setLower(x);
    return 1;
}

int ZoGeImpInterval::subtract(const ZoGeImpInterval& other, ZoGeImpInterval& r1,
                              ZoGeImpInterval& r2) const
{
    // Nothing substantial is shared, so this interval survives whole as the single piece.
    if (isDisjoint(other) || isContinuousAtUpper(other) || other.isContinuousAtUpper(*this)) {
        r1 = *this;
        return 1;
    }
    if (*this == other)
        return 0;

    // Work on copies so that outputs aliasing the inputs cannot change the tests.
    const ZoGeImpInterval i(*this);
    const ZoGeImpInterval j(other);
    int count = 0;
    // The next free output: a piece above the cut goes to r1 when there is none below it. [0, 10]
    // minus [3, 5] gives [0, 3] and [5, 10], returning 2; minus [-2, 4] it gives only r1 = [4,
    // 10], returning 1. Outputs beyond the count are not written.
    ZoGeImpInterval* out = &r1;
    // A cut at the lower end within tolerance would leave only a sliver, so it makes no piece.
    if (j.isBoundedBelow() && i.contains(j.mLower) && !i.isEqualAtLower(j.mLower)) {
        if (i.isBoundedBelow())
            out->set(i.mLower, j.mLower);
        else
            out->set(0, j.mLower);
        ++count;
        out = &r2;
    }
    if (j.isBoundedAbove() && i.contains(j.mUpper) && !i.isEqualAtUpper(j.mUpper)) {
        if (i.isBoundedAbove())
            out->set(j.mUpper, i.mUpper);
        else
            out->set(1, j.mUpper);
        ++count;
    }
    return count;
}

int ZoGeImpInterval::isOverlapAtUpper(const ZoGeImpInterval& other,
                                      ZoGeImpInterval& overlap) const
{
    if (isDisjoint(other))
        return 0;
    if (isSingleton())
        return 0;
    if (other.isSingleton() || !isBoundedAbove() || !other.isBoundedBelow())
        return 0;
    // The other interval must start strictly inside this one, neither at its lower end nor merely
    // touching its upper end.
    if (!contains(other.mLower) || isEqualAtLower(other) || isContinuousAtUpper(other))
        return 0;
    // It must also run past this upper end by more than the tolerance. [0, 5] and [3, 9] overlap
    // in [3, 5], while [0, 9] and [3, 5] return 0.
    if (other.isBoundedAbove() && !(other.mUpper > *this))
        return 0;
    const double lower = other.mLower;
    const double upper = mUpper;
    overlap.set(lower, upper);
    return 1;
}

int ZoGeImpInterval::isPeriodicallyOn(double period, double& x)
{
    // Without two ends there is nothing to reduce onto: x is accepted unchanged, even when it lies
    // outside a half-line.
    if (!isBounded())
        return 1;
    // A period that is not a positive number, or an x that is not finite, cannot be
    // reduced onto the interval.
    if (!(period > 0.0) || !std::isfinite(x))
        return 0;

    const double lo = mLower - mTolerance;
    const double hi = mUpper + mTolerance;
    if (lo <= x && x <= hi)
        return 1;
    // No whole number of infinite periods moves x.
    if (!std::isfinite(period))
        return 0;
    double v = x;

    // Whole periods in one step instead of one period at a time; the corrections make v the
    // first value at or above lo (then the last at or below hi), as stepping would.
    if (lo > v) {
        // With bounds [0, 10], no tolerance, period 4 and x = -7, the quotient 1.75 rounds up to 2
        // steps and v becomes 1.
        double k = std::ceil((lo - v) / period);
        // Written negated so that an infinite or NaN count is refused too; x is still untouched
        // here.
        if (!(k <= kMaxPeriodSteps))
            return 0;
        // First drop steps that were not needed, then add those still missing.
        for (int i = 0; i < kStepCorrections && k > 1.0 && v + (k - 1.0) * period >= lo; ++i)
            k -= 1.0;
        for (int i = 0; i < kStepCorrections && v + k * period < lo; ++i)
            k += 1.0;
        v += k * period;
    }
    // Also reached after stepping up past a short interval. With [0, 2], period 5 and x = -1, v
    // goes to 4 and then back to -1, which misses the interval.
    if (hi < v) {
        double k = std::ceil((v - hi) / period);
        if (!(k <= kMaxPeriodSteps))
            return 0;
        for (int i = 0; i < kStepCorrections && k > 1.0 && v - (k - 1.0) * period <= hi; ++i)
            k -= 1.0;
        for (int i = 0; i < kStepCorrections && v - k * period > hi; ++i)
            k += 1.0;
        v -= k * period;
    }
    // x takes the reduced value even if it misses the interval and 0 is returned.
    x = v;
    return lo <= v && v <= hi ? 1 : 0;
}

ZoGeImpInterval& ZoGeImpInterval::inert()
{
    return zoInertFrom<ZoGeImpInterval>([] {
        ZoGeImpInterval r;
        r.mLower = zoInertValue();
        r.mUpper = zoInertValue();
        // Both ends are flagged as present so that queries such as element() read the stored
        // values instead of taking their unbounded branches.
        r.mFlags = kBoundedAbove | kBoundedBelow;
        return r;
    });
}
