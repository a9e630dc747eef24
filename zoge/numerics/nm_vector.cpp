#include "zoge/numerics/nm_vector.h"

#include <cmath>
#include <cstring>
#include <new>

#include "zoge/numerics/internal/nm_products.h"
#include "zoge/numerics/nm.h"

// Inline slots for 1..4 elements, a fresh block for 5 or more, nothing for an empty vector.
// A block that cannot be had is null: the library throws nothing, so the vector is left
// empty instead.
double* NmVector::storageFor(int n)
{
    if (n < 1)
        return nullptr;
    if (n <= kInline)
        return mInline;
    return new (std::nothrow) double[static_cast<std::size_t>(n)];
}

void NmVector::adopt(double* target, int n)
{
    releaseBlock();
    if (target == nullptr)
        n = 0;
    mData = target;
    mDim = n;
}

void NmVector::releaseBlock()
{
    if (mDim > kInline)
        delete[] mData;
}

NmVector::NmVector() : mDim(0), mData(nullptr), mInline{} {}

NmVector::NmVector(int n) : NmVector()
{
    reset(n);
}

NmVector::NmVector(int n, double v) : NmVector()
{
    reset(n, v);
}

NmVector::NmVector(int n, const double* a) : NmVector()
{
    reset(n, a);
}

NmVector::NmVector(const NmVector& v) : NmVector()
{
    reset(v);
}

NmVector::~NmVector()
{
    releaseBlock();
}

NmVector& NmVector::reset(int n)
{
    if (n != mDim)
        adopt(storageFor(n), n);
    // The inline slots are cleared whole: a few stores instead of a call for the few in use.
    if (mData == mInline) {
        for (double& slot : mInline)
            slot = 0.0;
        return *this;
    }
    for (int i = 0; i < mDim; ++i)
        mData[i] = 0.0;
    return *this;
}

NmVector& NmVector::reset(int n, double v)
{
    reset(n);
    return reset(v);
}

NmVector& NmVector::reset(int n, const double* a)
{
    // a may point into this vector's own storage: copy before the old block goes. A few
    // elements go through registers, which also makes the overlap harmless.
    double* target = n == mDim ? mData : storageFor(n);
    if (target != nullptr && n > 0) {
        if (n <= kInline) {
            double copy[kInline];
            for (int i = 0; i < n; ++i)
                copy[i] = a[i];
            for (int i = 0; i < n; ++i)
                target[i] = copy[i];
        } else {
            std::memmove(target, a, sizeof(double) * static_cast<std::size_t>(n));
        }
    }
    if (n != mDim)
        adopt(target, n);
    return *this;
}

NmVector& NmVector::reset(const NmVector& v)
{
    if (&v == this)
        return *this;
    // Every element is overwritten: the storage is taken without clearing it first.
    if (v.mDim != mDim)
        adopt(storageFor(v.mDim), v.mDim);
    // Two inline vectors copy their slots whole (unused slots hold zeros or old elements).
    if (mData == mInline && v.mData == v.mInline) {
        for (int i = 0; i < kInline; ++i)
            mInline[i] = v.mInline[i];
        return *this;
    }
    for (int i = 0; i < mDim; ++i)
        mData[i] = v.mData[i];
    return *this;
}

NmVector& NmVector::operator=(const NmVector& v)
{
    return reset(v);
}

NmVector& NmVector::reset(double v)
{
    for (int i = 0; i < mDim; ++i)
        mData[i] = v;
    return *this;
}

NmVector& NmVector::operator=(double v)
{
    return reset(v);
}

NmVector& NmVector::resize(int n)
{
    if (n == mDim)
        return *this;
    // A block is never reused: growing or shrinking always moves to the target storage.
    double* target = storageFor(n);
    if (target != nullptr && target != mData) {
        const int keep = n < mDim ? n : mDim;
        for (int i = 0; i < keep; ++i)
            target[i] = mData[i];
        for (int i = keep; i < n; ++i)
            target[i] = 0.0;
    }
    adopt(target, n);
    return *this;
}

// Operands of equal dimension, as the callers pass them, run over every element; an operand
// left empty by storage that could not be had is never read past its end.
int NmVector::commonDim(const NmVector& w) const
{
    return w.mDim < mDim ? w.mDim : mDim;
}

NmVector NmVector::operator+(const NmVector& w) const
{
    NmVector r(*this);
    return r += w;
}

NmVector NmVector::operator-(const NmVector& w) const
{
    NmVector r(*this);
    return r -= w;
}

NmVector NmVector::operator/(double s) const
{
    NmVector r(*this);
    return r /= s;
}

NmVector& NmVector::operator+=(const NmVector& w)
{
    const int n = commonDim(w);
    for (int i = 0; i < n; ++i)
        mData[i] += w.mData[i];
    return *this;
}

NmVector& NmVector::operator-=(const NmVector& w)
{
    const int n = commonDim(w);
    for (int i = 0; i < n; ++i)
        mData[i] -= w.mData[i];
    return *this;
}

NmVector& NmVector::operator*=(double s)
{
    for (int i = 0; i < mDim; ++i)
        mData[i] *= s;
    return *this;
}

NmVector& NmVector::operator/=(double s)
{
    // One reciprocal, then products: the rounding callers depend on.
    const double r = 1.0 / s;
    return *this *= r;
}

NmVector& NmVector::negate()
{
    for (int i = 0; i < mDim; ++i)
        mData[i] = -mData[i];
    return *this;
}

NmVector NmVector::operator-() const
{
    NmVector r(*this);
    return r.negate();
}

NmVector operator*(double s, const NmVector& v)
{
    NmVector r(v);
    return r *= s;
}

double NmVector::operator*(const NmVector& w) const
{
    double sum = 0.0;
    const int n = commonDim(w);
    for (int i = 0; i < n; ++i)
        sum += mData[i] * w.mData[i];
    return sum;
}

NmVector NmVector::coord(double (*f)(double)) const
{
    NmVector r(*this);
    return r.coordSet(f);
}

NmVector& NmVector::coordSet(double (*f)(double))
{
    for (int i = 0; i < mDim; ++i)
        mData[i] = f(mData[i]);
    return *this;
}

// An empty vector has no element to read: its norms and extremes are 0.
double NmVector::vecAbs() const
{
    if (mDim < 1)
        return 0.0;
    double m = std::fabs(mData[0]);
    for (int i = 1; i < mDim; ++i)
        if (std::fabs(mData[i]) > m)
            m = std::fabs(mData[i]);
    return m;
}

double NmVector::vecMax() const
{
    if (mDim < 1)
        return 0.0;
    double m = mData[0];
    for (int i = 1; i < mDim; ++i)
        if (mData[i] > m)
            m = mData[i];
    return m;
}

double NmVector::vecMin() const
{
    if (mDim < 1)
        return 0.0;
    double m = mData[0];
    for (int i = 1; i < mDim; ++i)
        if (mData[i] < m)
            m = mData[i];
    return m;
}

// The relations hold only when they hold for every element.
namespace {

template <class Rel>
int allOf(int n, const double* a, Rel rel)
{
    for (int i = 0; i < n; ++i)
        if (!rel(a[i], i))
            return 0;
    return 1;
}

} // namespace

int NmVector::operator==(const NmVector& w) const
{
    const double* b = w.mData;
    return allOf(mDim, mData, [b](double x, int i) { return std::fabs(x - b[i]) <= Nm::kDefaultTol; });
}

int NmVector::operator!=(const NmVector& w) const
{
    for (int i = 0; i < mDim; ++i)
        if (std::fabs(mData[i] - w.mData[i]) > Nm::kDefaultTol)
            return 1;
    return 0;
}

int NmVector::operator<(const NmVector& w) const
{
    const double* b = w.mData;
    return allOf(mDim, mData, [b](double x, int i) { return x < b[i]; });
}

int NmVector::operator<=(const NmVector& w) const
{
    const double* b = w.mData;
    return allOf(mDim, mData, [b](double x, int i) { return x <= b[i]; });
}

int NmVector::operator>(const NmVector& w) const
{
    const double* b = w.mData;
    return allOf(mDim, mData, [b](double x, int i) { return x > b[i]; });
}

int NmVector::operator>=(const NmVector& w) const
{
    const double* b = w.mData;
    return allOf(mDim, mData, [b](double x, int i) { return x >= b[i]; });
}

int NmVector::operator==(double s) const
{
    return allOf(mDim, mData, [s](double x, int) { return std::fabs(x - s) <= Nm::kDefaultTol; });
}

int NmVector::operator!=(double s) const
{
    for (int i = 0; i < mDim; ++i)
        if (std::fabs(mData[i] - s) > Nm::kDefaultTol)
            return 1;
    return 0;
}

int NmVector::operator<(double s) const
{
    return allOf(mDim, mData, [s](double x, int) { return x < s; });
}

int NmVector::operator<=(double s) const
{
    return allOf(mDim, mData, [s](double x, int) { return x <= s; });
}

int NmVector::operator>(double s) const
{
    return allOf(mDim, mData, [s](double x, int) { return x > s; });
}

int NmVector::operator>=(double s) const
{
    return allOf(mDim, mData, [s](double x, int) { return x >= s; });
}
