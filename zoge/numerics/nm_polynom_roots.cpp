// Real roots of polynomials: Newton iterations with multiplicity acceleration, polishing,
// deflation from both ends of a root bound, Sturm chains with trusted sign-change counts,
// isolation of every distinct root, and the Bernstein range enclosure.
#include <cmath>
#include <limits>

#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/numerics/internal/nm_root_support.h"
#include "zoge/numerics/internal/nm_sturm_element.h"
#include "zoge/numerics/nm.h"
#include "zoge/numerics/nm_polynom.h"

namespace {

const double kTol = Nm::kDefaultTol;
const double kTol2 = kTol * kTol;
const int kIterationLimit = Nm::kIterationLimit;
// A count next to a vanishing chain member is trusted while fewer digits than this are
// lost in evaluating the members from that one on.
const double kTrustedDigits = 15.0;
// The step of the split fractions tried while a count cannot be trusted: k * sqrt(0.5)
// modulo 1 never repeats and fills the interval evenly.
const double kSplitFractionStep = 0.7071067811865476;
// The longest lengthened Newton step, in plain steps. Outside the real roots two plain steps
// never pass the second root, so a sign change brackets exactly the nearest one; longer
// steps can jump over two roots at once, which no sign shows.
const double kLongestStep = 2.0;
// Splits that one isolation may make before it gives up.
const int kSplitLimit = 2000;
// Doublings of the root bound tried while a count at it cannot be trusted.
const int kOutwardLimit = 64;
// Both ends' Newton iterations agreeing this closely (relative) found one root.
const double kSameRoot = 1e-12;
// The factor of Dekker's split of a double into two halves of 26 bits.
const double kSplitter = 134217729.0;
// The error bound of Horner's rule is about (2n) eps times the sum of the magnitudes of
// the terms; twice that is the rounding level below which a value counts as zero.
const double kRoundingFactor = 4.0;

// |p(x)| evaluated with every operation rounding against us: 4 (n + 1) eps sum |c_i| |x|^i.
double roundingLevel(const NmPolynom& p, double x)
{
    const double ax = std::fabs(x);
    double s = 0.0;
    for (int i = p.degree(); i >= 0; --i)
        s = s * ax + std::fabs(p[i]);
    return kRoundingFactor * (p.degree() + 1) * std::numeric_limits<double>::epsilon() * s;
}

// The running bound of the rounding error of Horner's rule at x (Higham): far tighter than
// the bound above where the partial sums stay small, so a refinement stops where the
// computed values become noise, not before.
double hornerErrorBound(const NmPolynom& p, double x)
{
    const int n = p.degree();
    if (n < 0)
        return 0.0;
    const double ax = std::fabs(x);
    double y = p[n];
    double mu = 0.5 * std::fabs(y);
    for (int i = n - 1; i >= 0; --i) {
        y = x * y + p[i];
        mu = ax * mu + std::fabs(y);
    }
    return std::numeric_limits<double>::epsilon() * (2.0 * mu - std::fabs(y));
}

// Whether f, the value at x, is as small as the polynomial can tell from zero there.
int atRootLevel(const NmPolynom& p, double x, double f)
{
    return std::fabs(f) < kNmRootZero || std::fabs(f) <= roundingLevel(p, x) ? 1 : 0;
}

// a * b = p + e exactly (Dekker).
void twoProduct(double a, double b, double& p, double& e)
{
    p = a * b;
    const double ca = kSplitter * a;
    const double ah = ca - (ca - a);
    const double al = a - ah;
    const double cb = kSplitter * b;
    const double bh = cb - (cb - b);
    const double bl = b - bh;
    e = al * bl - (((p - ah * bh) - al * bh) - ah * bl);
}

// a + b = s + e exactly (Knuth).
void twoSum(double a, double b, double& s, double& e)
{
    s = a + b;
    const double bv = s - a;
    e = (a - (s - bv)) + (b - bv);
}

// Horner's rule carrying the rounding error of every product and sum along: the result is
// as accurate as Horner's rule in twice the working precision.
double compensatedValue(const NmPolynom& p, double x)
{
    const int n = p.degree();
    if (n < 0)
        return 0.0;
    double s = p[n];
    double err = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        double prod = 0.0;
        double prodErr = 0.0;
        twoProduct(s, x, prod, prodErr);
        double sumErr = 0.0;
        twoSum(prod, p[i], s, sumErr);
        err = err * x + (prodErr + sumErr);
    }
    return s + err;
}

// 2 max_k |c(n-k) / c(n)|^(1/k), the last term (k = n) halved: a bound of every root.
double fujiwaraBound(const NmPolynom& p)
{
    const int n = p.degree();
    const double lead = std::fabs(p[n]);
    double m = 0.0;
    for (int k = 1; k <= n; ++k) {
        double ratio = std::fabs(p[n - k]) / lead;
        if (k == n)
            ratio *= 0.5;
        m = std::fmax(m, std::pow(ratio, 1.0 / k));
    }
    return 2.0 * m;
}

int sameRoot(double a, double b)
{
    return std::fabs(a - b) <= kSameRoot * std::fmax(std::fabs(a), std::fabs(b)) ? 1 : 0;
}

// A point different from x (x + 1.0 is x itself beyond 2^53).
double otherThan(double x)
{
    return x + std::fmax(1.0, std::fabs(x));
}

} // namespace

NmPolynom NmPolynom::normalized() const
{
    NmPolynom q(*this);
    q.normalize(kTol);
    return q;
}

// ---------------------------------------------------------------------------------------
// Newton iterations

int NmPolynom::root(double& x) const
{
    const auto horner = [this](double t, double& f, double& d) { d1value(t, f, d); };
    const auto level = [this](double t) { return hornerErrorBound(*this, t); };
    double xp = otherThan(x);
    double fp = 0.0;
    double dp = 0.0;
    double step = 0.0;
    double lambda = 1.0;
    int mode = 0;
    double q = 4.0 * std::fabs(x);
    for (int iterations = 0; iterations < kIterationLimit;) {
        double f = 0.0;
        double d = 0.0;
        d1value(x, f, d);
        if (!std::isfinite(f) || !std::isfinite(d))
            return 0;
        if (std::fabs(f) < kNmRootZero)
            return 1;
        if (x == xp || f == fp)
            return atRootLevel(*this, x, f);
        if (f * fp < 0.0) {
            // A root lies between the last two iterates: narrowed down inside that bracket.
            nmRefineSignChange(horner, xp, fp, dp, x, f, d, level, x, f);
            return atRootLevel(*this, x, f);
        }
        if (d * dp < 0.0) {
            if (mode == 2)
                return std::fabs(f) < kTol2 && atRootLevel(*this, x, f) ? 1 : 0;
            x = xp;
            f = fp;
            d = dp;
            mode = 2;
        }
        if (d == 0.0)
            return 0;
        xp = x;
        fp = f;
        dp = d;
        const double newton = -f / d;
        if (newton == 0.0)
            return 1;
        if (mode == 0) {
            // The ratio of successive steps estimates the multiplicity of the root.
            const double t = 1.0 - std::fabs(newton / q);
            if (t == 0.0) {
                lambda = 1.0;
                step = newton;
            } else {
                lambda = 1.0 / t;
                if (lambda > 1.5) {
                    lambda = std::fmin(lambda * 0.9, kLongestStep);
                    step = newton * lambda;
                    mode = 1;
                } else {
                    step = newton;
                }
            }
        } else if (mode == 1) {
            step = lambda * newton;
        } else {
            step = newton;
        }
        q = newton;
        ++iterations;
        // A step that leaves x where it is ends the iteration as the next pass would, at
        // the same value, without evaluating it again.
        const double next = x + step;
        if (next == x)
            return atRootLevel(*this, x, f);
        x = next;
    }
    return 0;
}

int NmPolynom::polish(double& x) const
{
    const auto compensated = [this](double t, double& f, double& d) {
        double v = 0.0;
        d1value(t, v, d);
        f = compensatedValue(*this, t);
    };
    double xp = otherThan(x);
    double fp = 0.0;
    double dp = 0.0;
    for (int iterations = 0;;) {
        double f = 0.0;
        double d = 0.0;
        compensated(x, f, d);
        if (!std::isfinite(f) || !std::isfinite(d))
            return 0;
        if (std::fabs(f) < kNmRootZero)
            return 1;
        if (x == xp)
            return atRootLevel(*this, x, f);
        if (f * fp < 0.0) {
            nmRefineSignChange(compensated, xp, fp, dp, x, f, d, nmNoLevel, x, f);
            return atRootLevel(*this, x, f);
        }
        if (dp * d < 0.0)
            return atRootLevel(*this, x, f);
        if (d == 0.0)
            return 0;
        ++iterations;
        xp = x;
        fp = f;
        dp = d;
        x = x - f / d;
        if (iterations == kIterationLimit)
            return 0;
        if (x == xp)
            return atRootLevel(*this, x, f);
    }
}

namespace {

// The real roots of the quadratic q, ascending: 0, 1 (a double root within the default
// tolerance) or 2.
int quadraticRoots(const NmPolynom& q, double* out)
{
    const double r = 1.0 / q[2];
    const double hb = r * q[1] * 0.5;
    const double c = r * q[0];
    const double disc = hb * hb - c;
    if (disc < -kTol)
        return 0;
    if (disc < kTol) {
        out[0] = -hb;
        return 1;
    }
    // The root of larger magnitude directly, the other from their product c.
    const double s = std::sqrt(disc);
    if (hb <= 0.0) {
        out[0] = c / (s - hb);
        out[1] = s - hb;
    } else {
        out[0] = -s - hb;
        out[1] = -(c / (s + hb));
    }
    return 2;
}

} // namespace

int NmPolynom::root(double& lo, double& hi) const
{
    const NmPolynom p = normalized();
    if (p.mDegree < 1)
        return 0;
    // The tighter of two root bounds: from the height bound, which grows with the size of
    // the coefficients, Newton walks in for dozens of steps (and beyond the overflow
    // threshold it cannot start at all).
    double h = std::fmin(p.height() + 1.0, fujiwaraBound(p));
    if (!std::isfinite(p(h)) || !std::isfinite(p(-h)))
        h = fujiwaraBound(p);
    lo = -h;
    hi = h;
    const int r1 = p.root(lo);
    if (p.mDegree == 1)
        return r1 ? 1 : 0;
    const int r2 = p.root(hi);
    return (r1 ? 1 : 0) | (r2 ? 2 : 0);
}

void NmPolynom::root(NmVector& roots) const
{
    NmPolynom q = normalized();
    if (q.mDegree == 0) {
        roots.reset(0);
        return;
    }
    if (q.mDegree == 1) {
        roots.reset(1);
        roots[0] = -(q[0] / q[1]);
        return;
    }
    if (mDegree == 2) {
        double r[2];
        const int m = quadraticRoots(q, r);
        roots.reset(m, r);
        return;
    }
    // From the outside in: the smallest and largest root of what is left, each polished on
    // this polynomial before it is divided out, so that deflation errors do not pile up.
    const int n = q.mDegree;
    roots.reset(n);
    int k = 0;
    // After the first pass Newton starts from the roots just found rather than from the
    // bound: what is left of the real roots lies on their inner side, and the long walk in
    // from the bound is saved.
    double fromLo = 0.0;
    double fromHi = 0.0;
    int haveLo = 0;
    int haveHi = 0;
    while (k < n && q.mDegree >= 1) {
        if (q.mDegree <= 2) {
            // What is left is linear or quadratic: its roots in closed form, a double one
            // twice.
            double r[2] = {-(q[0] / q[1]), 0.0};
            int m = q.mDegree == 1 ? 1 : quadraticRoots(q, r);
            if (q.mDegree == 2 && m == 1) {
                r[1] = r[0];
                m = 2;
            }
            for (int i = 0; i < m; ++i)
                if (!polishAndDeflate(q, r[i], roots, k))
                    return;
            break;
        }
        double lo = fromLo;
        double hi = fromHi;
        int found = 0;
        if (haveLo || haveHi) {
            found = haveLo && q.root(lo) ? 1 : 0;
            if (haveHi && q.mDegree > 1 && q.root(hi))
                found |= 2;
        }
        if (found == 0)
            found = q.root(lo, hi);
        if (found == 3 && sameRoot(lo, hi))
            found = 1;
        haveLo = found & 1;
        haveHi = (found & 2) >> 1;
        fromLo = lo;
        fromHi = hi;
        if (found == 0) {
            // Newton found nothing from either end. That is the rule once only complex roots
            // are left, but lengthened steps can also carry both iterations past an even
            // number of roots into a stretch without one: what the Sturm chain still counts
            // is isolated and refined.
            const int before = k;
            if (!isolatedRoots(q, roots, k))
                return;
            if (k == before)
                break;
            continue;
        }
        for (int bit = 1; bit <= 2 && k < n; ++bit) {
            if ((found & bit) == 0)
                continue;
            double x = bit == 1 ? lo : hi;
            if (!polishAndDeflate(q, x, roots, k))
                return;
        }
    }
    roots.resize(k);
}

int NmPolynom::polishAndDeflate(NmPolynom& q, double x, NmVector& roots, int& k) const
{
    if (!polish(x)) {
        roots.reset(0);
        return 0;
    }
    roots[k++] = x;
    double rest = 0.0;
    q = q.euclid(x, rest);
    return 1;
}

int NmPolynom::isolatedRoots(NmPolynom& q, NmVector& roots, int& k) const
{
    NmPolynom rest(q);
    NmVector lo;
    NmVector hi;
    const int m = rest.bracket(lo, hi, kTol);
    const auto horner = [&q](double t, double& f, double& d) { q.d1value(t, f, d); };
    const auto level = [&q](double t) { return hornerErrorBound(q, t); };
    NmVector found(m > 0 ? m : 0);
    int count = 0;
    for (int i = 0; i < m; ++i) {
        double fa = 0.0;
        double da = 0.0;
        double fb = 0.0;
        double db = 0.0;
        q.d1value(lo[i], fa, da);
        q.d1value(hi[i], fb, db);
        double x = hi[i];
        double f = fb;
        // A root of even multiplicity changes no sign: Newton from its interval's middle.
        if (fa * fb < 0.0) {
            nmRefineSignChange(horner, lo[i], fa, da, hi[i], fb, db, level, x, f);
        } else if (fb != 0.0) {
            x = 0.5 * (lo[i] + hi[i]);
            if (!q.root(x) || !(x > lo[i] && x <= hi[i]))
                continue;
        }
        found[count++] = x;
    }
    for (int i = 0; i < count && k < roots.dim(); ++i)
        if (!polishAndDeflate(q, found[i], roots, k))
            return 0;
    return 1;
}

// ---------------------------------------------------------------------------------------
// Sturm chains

NmPolynom NmPolynom::sturm(double tol)
{
    releaseSturm();
    NmPolynom p0(*this);
    p0.normalize(tol);
    if (p0.mDegree == 0)
        return p0;

    // The chain is built apart and handed over only when complete.
    NmSturmElement* head = nullptr;
    NmSturmElement** tail = &head;
    auto releaseBuilt = zoOnScopeExit([&head] {
        while (head != nullptr) {
            NmSturmElement* next = head->next;
            delete head->poly;
            delete head;
            head = next;
        }
    });
    const auto append = [&tail](const NmPolynom& member) -> NmPolynom* {
        NmSturmElement* e = ZOGE_NEW(NmSturmElement)();
        if (e == nullptr)
            return nullptr;
        *tail = e;
        tail = &e->next;
        e->poly = ZOGE_NEW(NmPolynom)(member);
        return e->poly;
    };

    NmPolynom g;
    NmPolynom* before = append(p0);
    NmPolynom* last = before != nullptr ? append(p0.derivative()) : nullptr;
    if (last == nullptr)
        return g;
    for (int k = 2; k <= p0.mDegree; ++k) {
        NmPolynom rem;
        before->euclid(*last, rem);
        NmPolynom r = -rem;
        int vanishes = 1;
        for (int i = 0; i <= r.mDegree; ++i)
            if (!(std::fabs(r[i]) < tol))
                vanishes = 0;
        if (vanishes) {
            // The common divisor: the chain of the square-free part.
            g = *last;
            for (NmSturmElement* e = head; e != nullptr; e = e->next)
                *e->poly = *e->poly / g;
            break;
        }
        r.normalize(tol);
        NmPolynom* next = append(r);
        if (next == nullptr)
            return NmPolynom();
        before = last;
        last = next;
    }
    releaseBuilt.dismiss();
    mChain = head;
    return g;
}

int NmPolynom::haveSturm(double tol)
{
    if (mChain != nullptr)
        return 1;
    NmPolynom p0(*this);
    p0.normalize(tol);
    if (p0.mDegree == 0)
        return 1;
    sturm(tol);
    return mChain != nullptr ? 1 : 0;
}

int NmPolynom::sturmCount(double x, double tol) const
{
    int count = 0;
    int haveLast = 0;
    double last = 0.0;
    const NmSturmElement* firstPassed = nullptr;
    for (const NmSturmElement* e = mChain; e != nullptr; e = e->next) {
        const double v = e->poly->value(x);
        if (!std::isfinite(v))
            return -1;
        if (std::fabs(v) < tol) {
            if (firstPassed == nullptr)
                firstPassed = e;
            continue;
        }
        if (haveLast && last * v < 0.0)
            ++count;
        last = v;
        haveLast = 1;
    }
    if (firstPassed == nullptr)
        return count;
    double worst = 0.0;
    for (const NmSturmElement* e = firstPassed; e != nullptr; e = e->next)
        worst = std::fmax(worst, e->poly->degradation(x));
    return worst < kTrustedDigits ? count : -1;
}

int NmPolynom::rootCount(double a, double b, double tol)
{
    if (!haveSturm(tol))
        return -1;
    const int na = sturmCount(a, tol);
    const int nb = sturmCount(b, tol);
    return na >= 0 && nb >= 0 ? na - nb : -1;
}

int NmPolynom::rootCount(int side, double x)
{
    if (normalized().mDegree == 0)
        return 0;
    if (!haveSturm(kTol))
        return -1;
    int vPlus = 0;
    int vMinus = 0;
    int plusBefore = 0;
    int minusBefore = 0;
    for (const NmSturmElement* e = mChain; e != nullptr; e = e->next) {
        const NmPolynom& m = *e->poly;
        const int plus = m.mDegree >= 0 ? nmSign(m[m.mDegree]) : 0;
        const int minus = m.mDegree % 2 != 0 ? -plus : plus;
        if (e != mChain) {
            vPlus += plus != plusBefore ? 1 : 0;
            vMinus += minus != minusBefore ? 1 : 0;
        }
        plusBefore = plus;
        minusBefore = minus;
    }
    if (side == 0)
        return vMinus - vPlus;
    const int n = sturmCount(x, kTol);
    if (n < 0)
        return -1;
    return side < 0 ? vMinus - n : n - vPlus;
}

int NmPolynom::bracket(NmVector& lo, NmVector& hi, double tol)
{
    const auto fail = [&]() {
        releaseSturm();
        lo.reset(0);
        hi.reset(0);
        return -1;
    };
    if (!haveSturm(tol))
        return fail();
    const int n = rootCount(0, 0.0);
    if (n < 0)
        return fail();
    lo.reset(n);
    hi.reset(n);
    if (n == 0)
        return 0;
    const NmPolynom p = normalized();
    const double eps = p.mDegree * tol;
    // Where the chain cannot be evaluated at the height bound (its members overflow there
    // for large coefficients) the tighter bound may still serve.
    double h = p.height() + 1.0;
    if (sturmCount(-h, eps) < 0 || sturmCount(h, eps) < 0)
        h = std::fmin(h, fujiwaraBound(p));
    // Beyond the bound every point bounds the roots: an end whose count cannot be trusted
    // moves outward.
    double a = -h;
    double b = h;
    for (int i = 0; i < kOutwardLimit && sturmCount(a, eps) < 0; ++i)
        a *= 2.0;
    for (int i = 0; i < kOutwardLimit && sturmCount(b, eps) < 0; ++i)
        b *= 2.0;
    if (rootCount(a, b, eps) != n)
        return fail();
    int k = 0;
    int splits = 0;
    if (!dichotomy(a, b, n, k, lo, hi, eps, splits) || k != n)
        return fail();
    releaseSturm();
    return n;
}

int NmPolynom::dichotomy(double a, double b, int n, int& k, NmVector& lo, NmVector& hi,
                         double eps, int& splits)
{
    for (;;) {
        if (n == 1) {
            if (k >= lo.dim())
                return 0;
            lo[k] = a;
            hi[k] = b;
            ++k;
            return 1;
        }
        double frac = 0.0;
        double m = a;
        int c = 0;
        for (;;) {
            if (++splits > kSplitLimit)
                return 0;
            m = (a + b) * 0.5;
            c = rootCount(a, m, eps);
            // A count that cannot be trusted, or that cannot be right: try another point.
            while (c < 0 || c > n) {
                if (++splits > kSplitLimit)
                    return 0;
                frac += kSplitFractionStep;
                if (frac > 1.0)
                    frac -= 1.0;
                m = (1.0 - frac) * a + frac * b;
                c = rootCount(a, m, eps);
            }
            if (!(m > a && m < b))
                return 0;
            if (c == 0)
                a = m;
            else if (c == n)
                b = m;
            else
                break;
        }
        if (!dichotomy(a, m, c, k, lo, hi, eps, splits))
            return 0;
        n -= c;
        a = m;
    }
}

// ---------------------------------------------------------------------------------------
// Range enclosure

void NmPolynom::estimate(double a, double b, double& lo, double& hi) const
{
    const int n = mDegree;
    if (n < 0) {
        lo = 0.0;
        hi = 0.0;
        return;
    }
    const double h = b - a;
    NmVector bern(n + 1);
    NmVector binom(n + 1);
    NmPolynom d(*this);
    double f = 1.0;
    for (int k = 0; k <= n; ++k) {
        // The row of binomial coefficients C(k, .), updated in place.
        binom[k] = 1.0;
        for (int j = k - 1; j >= 1; --j)
            binom[j] += binom[j - 1];
        double s = d.value(a) * f;
        for (int j = k - 1; j >= 0; --j) {
            const double term = binom[j] * bern[j];
            s += (k - 1 - j) % 2 != 0 ? -term : term;
        }
        bern[k] = s;
        if (k < n)
            f = f * h / (n - k);
        d = d.derivative();
    }
    lo = bern.vecMin();
    hi = bern.vecMax();
}
