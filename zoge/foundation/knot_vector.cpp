#include "zoge/foundation/knot_vector.h"

#include "zoge/foundation/interval.h"

namespace {

const int kKnotGrowLength = 8;

double absVal(double v) { return v < 0.0 ? -v : v; }

} // namespace

ZoGeKnotVector::ZoGeKnotVector(double tol) : mKnots(0, kKnotGrowLength), mTolerance(tol) {}

ZoGeKnotVector::ZoGeKnotVector(int size, const double knots[], double tol)
    : mKnots(size > kKnotGrowLength ? size : (size > 0 ? kKnotGrowLength : 0), kKnotGrowLength),
      mTolerance(tol)
{
    // Storage that could not be had leaves the vector empty rather than half-filled.
    if (size > 0 && mKnots.physicalLength() >= size) {
        mKnots.setLogicalLength(size);
        for (int i = 0; i < size; ++i)
            mKnots[i] = knots[i];
    }
}

ZoGeKnotVector::ZoGeKnotVector(int size, int growSize, double tol)
    : mKnots(size, growSize), mTolerance(tol)
{
}

ZoGeKnotVector::ZoGeKnotVector(const ZoArray<double>& knots, double tol)
    : mKnots(0, kKnotGrowLength), mTolerance(tol)
{
    mKnots = knots;
}

ZoGeKnotVector::ZoGeKnotVector(int plusMult, const ZoGeKnotVector& src)
    : mKnots(0, kKnotGrowLength), mTolerance(src.mTolerance)
{
    // Size the result by the runs as they will be written. For knots that are either equal
    // or clearly apart this is length + (numIntervals + 1) * plusMult; knots closer than the
    // tolerance, or a run lowered below zero, would otherwise overrun that figure.
    const int n = src.length();
    int total = 0;
    for (int i = 0; i < n; i += src.multiplicityAt(i)) {
        const int count = src.multiplicityAt(i) + plusMult;
        if (count > 0)
            total += count;
    }
    mKnots.setLogicalLength(total);
    if (mKnots.logicalLength() != total) {
        mKnots.setLogicalLength(0);
        return;
    }
    int out = 0;
    for (int i = 0; i < n;) {
        const int m = src.multiplicityAt(i);
        const double knot = src.mKnots[i];
        for (int j = 0; j < m + plusMult; ++j)
            mKnots[out++] = knot;
        i += m;
    }
}

ZoGeKnotVector::ZoGeKnotVector(const ZoGeKnotVector& src)
    : mKnots(0, kKnotGrowLength), mTolerance(src.mTolerance)
{
    mKnots = src.mKnots;
}

ZoGeKnotVector::~ZoGeKnotVector() = default;

ZoGeKnotVector& ZoGeKnotVector::operator=(const ZoGeKnotVector& src)
{
    mKnots = src.mKnots;
    mTolerance = src.mTolerance;
    return *this;
}

ZoGeKnotVector& ZoGeKnotVector::operator=(const ZoArray<double>& src)
{
    mKnots = src;
    return *this;
}

ZoGeKnotVector& ZoGeKnotVector::set(int size, const double knots[], double tol)
{
    mTolerance = tol;
    const int n = size > 0 ? size : 0;
    mKnots.setLogicalLength(n);
    if (mKnots.logicalLength() != n)
        return *this; // the storage could not grow: the old knots stay
    for (int i = 0; i < n; ++i)
        mKnots[i] = knots[i];
    return *this;
}

ZoGeKnotVector& ZoGeKnotVector::setLogicalLength(int n)
{
    mKnots.setLogicalLength(n);
    return *this;
}

ZoGeKnotVector& ZoGeKnotVector::setPhysicalLength(int n)
{
    mKnots.setPhysicalLength(n);
    return *this;
}

ZoGeKnotVector& ZoGeKnotVector::setGrowLength(int n)
{
    mKnots.setGrowLength(n);
    return *this;
}

int ZoGeKnotVector::append(double knot)
{
    return mKnots.append(knot);
}

ZoGeKnotVector& ZoGeKnotVector::insertAt(int index, double value, int multiplicity)
{
    for (int i = 0; i < multiplicity; ++i)
        mKnots.insertAt(index, value);
    return *this;
}

ZoGeKnotVector& ZoGeKnotVector::insert(double value)
{
    // A wrapper borrowing a local interval: the search needs no allocation.
    ZoGeImpInterval local;
    ZoGeInterval span = local;
    // Without knots the search answers -1, so the value becomes the first knot.
    mKnots.insertAt(getInterval(1, value, span) + 1, value);
    return *this;
}

ZoGeKnotVector& ZoGeKnotVector::removeAt(int index)
{
    mKnots.removeAt(index);
    return *this;
}

ZoGeKnotVector& ZoGeKnotVector::removeSubVector(int start, int end)
{
    mKnots.removeRange(start, end);
    return *this;
}

ZoGeKnotVector& ZoGeKnotVector::setTolerance(double tol)
{
    mTolerance = tol;
    return *this;
}

double ZoGeKnotVector::startParam() const
{
    return mKnots[0];
}

double ZoGeKnotVector::endParam() const
{
    return mKnots[mKnots.logicalLength() - 1];
}

int ZoGeKnotVector::multiplicityAt(int i) const
{
    const int n = mKnots.logicalLength();
    const double knot = mKnots[i];
    // Knot i always counts itself, so a run has at least one knot whatever the tolerance.
    int count = 1;
    for (int j = i + 1; j < n && absVal(mKnots[j] - knot) < mTolerance; ++j)
        ++count;
    for (int j = i - 1; j >= 0 && absVal(mKnots[j] - knot) < mTolerance; --j)
        ++count;
    return count;
}

int ZoGeKnotVector::numIntervals() const
{
    const int n = mKnots.logicalLength();
    int count = 0;
    for (int i = 1; i < n; ++i) {
        if (absVal(mKnots[i] - mKnots[i - 1]) > mTolerance)
            ++count;
    }
    return count;
}

int ZoGeKnotVector::isOn(double x) const
{
    const int n = mKnots.logicalLength();
    for (int i = 0; i < n; ++i) {
        if (absVal(mKnots[i] - x) < mTolerance)
            return 1;
    }
    return 0;
}

int ZoGeKnotVector::contains(double x) const
{
    return startParam() - mTolerance <= x && x <= endParam() + mTolerance ? 1 : 0;
}

int ZoGeKnotVector::isEqualTo(const ZoGeKnotVector& other) const
{
    const int n = mKnots.logicalLength();
    if (n != other.mKnots.logicalLength())
        return 0;
    for (int i = 0; i < n; ++i) {
        if (!(absVal(mKnots[i] - other.mKnots[i]) <= mTolerance))
            return 0;
    }
    return 1;
}

int ZoGeKnotVector::getInterval(int order, double t, ZoGeInterval& span) const
{
    const int n = mKnots.logicalLength();
    // Fewer than two knots hold no span: none at all answers -1 and leaves span alone, a
    // single knot answers 0 with the span of that knot alone.
    if (n == 0)
        return -1;
    if (n == 1) {
        span.set(mKnots[0], mKnots[0]);
        return 0;
    }
    int lo = order - 1;
    int hi = n - order;
    // An order below 1 would take the search outside the knots.
    if (lo < 0)
        lo = 0;
    if (hi > n - 1)
        hi = n - 1;
    int mid = (lo + hi) / 2;
    while (lo < hi) {
        if (t < mKnots[mid])
            hi = mid - 1;
        else if (t < mKnots[mid + 1])
            break;
        else
            lo = mid + 1;
        mid = (lo + hi) / 2;
    }
    if (mid < 0)
        mid = 0;
    if (mid > n - 2)
        mid = n - 2;
    span.set(mKnots[mid], mKnots[mid + 1]);
    return mid;
}

void ZoGeKnotVector::getDistinctKnots(ZoArray<double>& out) const
{
    const int n = mKnots.logicalLength();
    out.setLogicalLength(n);
    if (out.logicalLength() != n) {
        out.setLogicalLength(0); // no room for the knots: an empty answer, not a partial one
        return;
    }
    int kept = 0;
    out[kept++] = mKnots[0];
    for (int i = 1; i < n; ++i) {
        if (absVal(mKnots[i] - mKnots[i - 1]) > mTolerance)
            out[kept++] = mKnots[i];
    }
    out.setLogicalLength(kept);
}

ZoGeKnotVector& ZoGeKnotVector::setRange(double lo, double hi)
{
    const int n = mKnots.logicalLength();
    const double first = mKnots[0];
    const double last = mKnots[n - 1];
    for (int i = 0; i < n; ++i)
        mKnots[i] = lo + (mKnots[i] - first) * (hi - lo) / (last - first);
    return *this;
}

ZoGeKnotVector& ZoGeKnotVector::reverse()
{
    const int n = mKnots.logicalLength();
    const double s = mKnots[0] + mKnots[n - 1];
    mKnots.reverse();
    for (int i = 0; i < n; ++i)
        mKnots[i] = s - mKnots[i];
    return *this;
}

ZoGeKnotVector& ZoGeKnotVector::append(ZoGeKnotVector& other, double ratio)
{
    const double a0 = startParam();
    const double a1 = endParam();
    const double w = other.endParam() - other.startParam();
    if (ratio == 0.0) {
        other.setRange(a1, a1 + w);
    } else {
        const double s = (a1 - a0 + w) / (ratio + 1.0);
        setRange(a0, a0 + s * ratio);
        const double c = endParam();
        other.setRange(c, c + s);
    }
    mKnots.removeAt(mKnots.logicalLength() - 1);
    const int m = other.length();
    for (int i = 0; i < m; ++i)
        mKnots.append(other.mKnots[i]);
    return *this;
}

int ZoGeKnotVector::split(double t, ZoGeKnotVector* first, int mult1, ZoGeKnotVector* second,
                          int mult2) const
{
    // A target that is this vector would be overwritten while it is read.
    if (first == this || second == this) {
        const ZoGeKnotVector source(*this);
        return source.split(t, first, mult1, second, mult2);
    }

    const int n = mKnots.logicalLength();
    int lo = 0;
    int hi = n - 1;
    int k = (lo + hi) / 2;
    while (lo < hi) {
        if (t < mKnots[k])
            hi = k - 1;
        else if (t < mKnots[k + 1])
            break;
        else
            lo = k + 1;
        k = (lo + hi) / 2;
    }

    // At or beyond the last knot there is no knot k + 1, and without knots no knot k.
    int c1 = k + 1 + mult1;
    if (k < n && absVal(t - mKnots[k]) <= mTolerance)
        c1 -= multiplicityAt(k);
    int c2 = n - k - 1 + mult2;
    if (k + 1 < n && absVal(mKnots[k + 1] - t) <= mTolerance)
        c2 -= multiplicityAt(k + 1);
    if (c2 < mult2)
        c2 = mult2;

    // Knots closer than the tolerance can make a run reach past the cut; keep the copied
    // counts within the knots there are.
    int keep1 = c1 - mult1;
    if (keep1 > n)
        keep1 = n;
    if (keep1 < 0)
        keep1 = 0;
    const int copies1 = mult1 > 0 ? mult1 : 0;
    const int keep2 = c2 - mult2;
    const int copies2 = mult2 > 0 ? mult2 : 0;

    first->mKnots.setLogicalLength(keep1 + copies1);
    if (first->mKnots.logicalLength() == keep1 + copies1) {
        for (int i = 0; i < keep1; ++i)
            first->mKnots[i] = mKnots[i];
        for (int i = keep1; i < keep1 + copies1; ++i)
            first->mKnots[i] = t;
    }
    second->mKnots.setLogicalLength(copies2 + keep2);
    if (second->mKnots.logicalLength() == copies2 + keep2) {
        for (int i = 0; i < copies2; ++i)
            second->mKnots[i] = t;
        for (int i = 0; i < keep2; ++i)
            second->mKnots[copies2 + i] = mKnots[n - keep2 + i];
    }
    return k;
}
