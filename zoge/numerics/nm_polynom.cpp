// Construction, arithmetic, division, evaluation and measures of polynomials. The roots
// and the Sturm chain are in nm_polynom_roots.cpp.
#include "zoge/numerics/nm_polynom.h"

#include <cmath>

#include "zoge/numerics/internal/nm_root_support.h"
#include "zoge/numerics/internal/nm_sturm_element.h"

namespace {

// The decimal exponent of 0, below every exponent a double's digits can reach.
const double kZeroExponent = -16.0;

double decimalExponent(double v)
{
    // Zero is answered apart because its logarithm is minus infinity; otherwise 250 gives 2 and
    // 0.03 gives -2.
    if (v == 0.0)
        return kZeroExponent;
    return std::floor(std::log10(std::fabs(v)));
}

// Decimal digits lost when the smaller magnitude is taken from the larger.
double lostDigits(double a, double b)
{
    // For 1000 and -999 the difference of magnitudes is 1, so the exponents 3 and 0 give 3 lost
    // digits. Signs are ignored, so the result means something only for operands that really
    // cancel.
    const double big = std::fmax(std::fabs(a), std::fabs(b));
    const double small = std::fmin(std::fabs(a), std::fabs(b));
    return decimalExponent(big) - decimalExponent(big - small);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Construction and access

NmPolynom::NmPolynom() : mDegree(0), mCoeffs(1, 1.0), mChain(nullptr) {}

// A degree of -1 is allowed and stands for a polynomial without coefficients; the evaluating
// members answer 0 for it.
NmPolynom::NmPolynom(int n) : mDegree(n), mCoeffs(n + 1 > 0 ? n + 1 : 0), mChain(nullptr) {}

// The argument type selects the meaning: 3.0 makes the constant 3, while the integer 3 makes a
// polynomial of degree 3.
NmPolynom::NmPolynom(double c) : mDegree(0), mCoeffs(1, c), mChain(nullptr) {}

NmPolynom::NmPolynom(const NmVector& v) : mDegree(v.dim() - 1), mCoeffs(v), mChain(nullptr) {}

// The chain is owned through a raw pointer, so sharing it would delete it twice; the copy builds
// its own when it needs one.
NmPolynom::NmPolynom(const NmPolynom& p) : mDegree(p.mDegree), mCoeffs(p.mCoeffs), mChain(nullptr) {}

NmPolynom::~NmPolynom()
{
    releaseSturm();
}

NmPolynom& NmPolynom::operator=(const NmPolynom& p)
{
    if (&p == this)
        return *this;
    releaseSturm();
    mDegree = p.mDegree;
    mCoeffs = p.mCoeffs;
    return *this;
}

NmPolynom& NmPolynom::operator=(double c)
{
    releaseSturm();
    mDegree = 0;
    mCoeffs.reset(1, c);
    return *this;
}

NmPolynom& NmPolynom::reset(int n)
{
    releaseSturm();
    mDegree = n;
    mCoeffs.reset(n + 1 > 0 ? n + 1 : 0);
    return *this;
}

NmVector NmPolynom::coeff() const
{
    return mCoeffs;
}

void NmPolynom::releaseSturm()
{
    // The successor is read before its element is deleted. The loop ends with a null mChain, so a
    // repeated release does nothing.
    while (mChain != nullptr) {
        NmSturmElement* next = mChain->next;
        delete mChain->poly;
        delete mChain;
        mChain = next;
    }
}

// ---------------------------------------------------------------------------------------
// Arithmetic

NmPolynom NmPolynom::operator+(const NmPolynom& q) const
{
    const NmPolynom& longer = mDegree >= q.mDegree ? *this : q;
    const int low = mDegree < q.mDegree ? mDegree : q.mDegree;
    NmPolynom r(longer.mDegree);
    // Past low only the longer operand has coefficients to read. The degree stays that of the
    // longer one even when terms cancel: (1 + x) + (2 - x) gives the coefficients 3, 0.
    for (int i = 0; i <= longer.mDegree; ++i)
        r.mCoeffs[i] = i <= low ? mCoeffs[i] + q.mCoeffs[i] : longer.mCoeffs[i];
    return r;
}

NmPolynom NmPolynom::operator-(const NmPolynom& q) const
{
    const int high = mDegree >= q.mDegree ? mDegree : q.mDegree;
    const int low = mDegree < q.mDegree ? mDegree : q.mDegree;
    NmPolynom r(high);
    for (int i = 0; i <= high; ++i) {
        if (i <= low)
            r.mCoeffs[i] = mCoeffs[i] - q.mCoeffs[i];
        else
            r.mCoeffs[i] = mDegree > q.mDegree ? mCoeffs[i] : -q.mCoeffs[i];
    }
    return r;
}

NmPolynom NmPolynom::operator*(const NmPolynom& q) const
{
    NmPolynom r(mDegree + q.mDegree);
    // Products are accumulated by the sum of their exponents, so the result has to start from
    // zeros: (1 + x)(2 + 3x) collects 2, then 3 + 2 = 5, then 3.
    for (int i = 0; i <= mDegree; ++i)
        for (int j = 0; j <= q.mDegree; ++j)
            r.mCoeffs[i + j] += mCoeffs[i] * q.mCoeffs[j];
    return r;
}

NmPolynom& NmPolynom::operator+=(const NmPolynom& q)
{
    NmPolynom r = *this + q;
    return *this = r;
}

NmPolynom& NmPolynom::operator-=(const NmPolynom& q)
{
    NmPolynom r = *this - q;
    return *this = r;
}

NmPolynom& NmPolynom::operator*=(const NmPolynom& q)
{
    // The product is formed apart because both operands are read until the last term; this also
    // lets q be this same polynomial.
    NmPolynom r = *this * q;
    return *this = r;
}

NmPolynom& NmPolynom::operator*=(double s)
{
    mCoeffs *= s;
    return *this;
}

NmPolynom& NmPolynom::operator/=(double s)
{
    mCoeffs /= s;
    return *this;
}

NmPolynom NmPolynom::operator/(double s) const
{
    NmPolynom r(*this);
    r.mCoeffs /= s;
    return r;
}

NmPolynom& NmPolynom::negate()
{
    for (int i = 0; i <= mDegree; ++i)
        mCoeffs[i] = -mCoeffs[i];
    return *this;
}

NmPolynom NmPolynom::operator-() const
{
    // The whole vector is taken, including entries above mDegree that normalize() left in place,
    // so the degree can come out higher than this polynomial's.
    return NmPolynom(-mCoeffs);
}

NmPolynom NmPolynom::derivative() const
{
    if (mDegree < 1)
        return NmPolynom(0.0);
    NmPolynom r(mDegree - 1);
    for (int i = 0; i < mDegree; ++i)
        r.mCoeffs[i] = (i + 1) * mCoeffs[i + 1];
    return r;
}

NmPolynom& NmPolynom::reverse()
{
    releaseSturm();
    // The swap runs over the degree, not the vector length. Non-zero roots turn into their
    // reciprocals: 2 - 3x + x^2 with roots 1 and 2 becomes 1 - 3x + 2x^2 with roots 1 and 0.5.
    for (int i = 0, j = mDegree; i < j; ++i, --j) {
        const double t = mCoeffs[i];
        mCoeffs[i] = mCoeffs[j];
        mCoeffs[j] = t;
    }
    return *this;
}

NmPolynom& NmPolynom::normalize(double tol)
{
    releaseSturm();
    int n = mDegree;
    // The tolerance is absolute, not relative to the other coefficients. The negated comparison
    // also drops a leading NaN, and the constant term is kept whatever its size.
    while (n > 0 && !(std::fabs(mCoeffs[n]) > tol))
        --n;
    mDegree = n < 0 ? 0 : n;
    if (mCoeffs.dim() == 0)
        mCoeffs.reset(1);
    return *this;
}

// ---------------------------------------------------------------------------------------
// Division

NmPolynom NmPolynom::euclid(double a, double& r) const
{
    if (mDegree < 1) {
        // A constant divided by (x - a): quotient 0, the constant left over.
        r = mDegree == 0 ? mCoeffs[0] : 0.0;
        return NmPolynom(0.0);
    }
    NmPolynom q(mDegree - 1);
    r = mCoeffs[mDegree];
    // Each remainder so far is the next quotient coefficient. For 4 + 3x + 2x^2 and a = 2, r runs
    // 2, 7, 18: the quotient is 7 + 2x and p(2) = 18.
    for (int i = mDegree; i >= 1; --i) {
        q.mCoeffs[i - 1] = r;
        r = a * r + mCoeffs[i - 1];
    }
    return q;
}

NmPolynom NmPolynom::euclid(const NmPolynom& d, NmPolynom& rem) const
{
    const int n = mDegree;
    const int m = d.mDegree;
    if (m > n || m < 0) {
        rem = *this;
        return NmPolynom(0.0);
    }
    const int k = n - m;
    NmPolynom r(*this);
    NmPolynom q(k);
    // The leading coefficient of d has to be non-zero, so a divisor with cancelled leading terms
    // needs normalize() first.
    const double lead = 1.0 / d.mCoeffs[m];
    // Dividing 5 + 3x + x^2 by 1 + x gives q[1] = 1, lowers r[1] to 2, gives q[0] = 2 and leaves
    // r[0] = 3. The entries from m upward are not cleared, as they are cut off below.
    for (int i = k; i >= 0; --i) {
        q.mCoeffs[i] = r.mCoeffs[m + i] * lead;
        for (int j = m + i - 1; j >= i; --j)
            r.mCoeffs[j] = r.mCoeffs[j] - q.mCoeffs[i] * d.mCoeffs[j - i];
    }
    // Cutting the vector itself, not just the degree, matters to sturm(), whose negation of the
    // remainder takes its degree from the vector length. A constant divisor leaves degree -1.
    r.mCoeffs.resize(m);
    r.mDegree = m - 1;
    rem = r;
    return q;
}

NmPolynom NmPolynom::operator/(const NmPolynom& d) const
{
    NmPolynom rem;
    return euclid(d, rem);
}

NmPolynom& NmPolynom::operator/=(const NmPolynom& d)
{
    NmPolynom q = *this / d;
    return *this = q;
}

// ---------------------------------------------------------------------------------------
// Evaluation and measures

double NmPolynom::operator()(double x) const
{
    double v = 0.0;
    for (int i = mDegree; i >= 0; --i)
        v = x * v + mCoeffs[i];
    return v;
}

double NmPolynom::value(double x) const
{
    return (*this)(x);
}

void NmPolynom::d1value(double x, double& v, double& d) const
{
    d = 0.0;
    if (mDegree < 0) {
        v = 0.0;
        return;
    }
    v = mCoeffs[mDegree];
    for (int i = mDegree - 1; i >= 0; --i) {
        // The derivative is updated first because it needs v from before this step. For x^2 at 3,
        // d runs 0, 1, 6 while v runs 1, 3, 9.
        d = x * d + v;
        v = x * v + mCoeffs[i];
    }
}

void NmPolynom::d2value(double x, double* out) const
{
    out[0] = 0.0;
    out[1] = 0.0;
    out[2] = 0.0;
    if (mDegree < 0)
        return;
    out[0] = mCoeffs[mDegree];
    for (int i = mDegree - 1; i >= 0; --i) {
        // The order runs from the highest derivative down, since each line needs the previous
        // value of the one below it. out[2] gathers half the second derivative, hence the doubling
        // after the loop; out must have room for three values.
        out[2] = x * out[2] + out[1];
        out[1] = x * out[1] + out[0];
        out[0] = x * out[0] + mCoeffs[i];
    }
    out[2] *= 2.0;
}

double NmPolynom::longValue(double x) const
{
    double positive = 0.0;
    double negative = 0.0;
    double power = 1.0;
    for (int i = 0; i <= mDegree; ++i) {
        const double term = mCoeffs[i] * power;
        if (term >= 0.0)
            positive += term;
        else
            negative -= term;
        power *= x;
    }
    return positive - negative;
}

double NmPolynom::norm() const
{
    // fmax passes over a NaN operand, so a NaN coefficient does not show in the result.
    double m = 0.0;
    for (int i = 0; i <= mDegree; ++i)
        m = std::fmax(m, std::fabs(mCoeffs[i]));
    return m;
}

double NmPolynom::height() const
{
    if (mDegree < 0)
        return 0.0;
    // The leading coefficient is left out of the maximum and must not be zero. Adding 1 to the
    // result bounds the magnitude of every root, as root() and bracket() use it: 2 - 3x + x^2 has
    // height 3 and roots within 4.
    double m = 0.0;
    for (int i = 0; i < mDegree; ++i)
        m = std::fmax(m, std::fabs(mCoeffs[i]));
    return m / std::fabs(mCoeffs[mDegree]);
}

double NmPolynom::degradation(double x) const
{
    double worst = 0.0;
    double acc = 0.0;
    for (int i = mDegree; i >= 0; --i) {
        const double t = acc * x;
        // Only terms of opposite sign cancel. At x = 1000, -999 + x meets 1000 and -999 and loses
        // 3 digits. The first step has t = 0 and loses none. The worst single step is kept, not
        // the sum, and sturmCount() compares it with its limit.
        if (nmSign(t) != nmSign(mCoeffs[i]))
            worst = std::fmax(worst, lostDigits(t, mCoeffs[i]));
        acc = mCoeffs[i] + t;
    }
    return worst;
}
