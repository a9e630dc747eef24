#include "zoge/numerics/nm_func.h"

#include <cmath>
#include <limits>
#include <utility>

#include "zoge/numerics/internal/bracket_search.h"
#include "zoge/numerics/internal/gauss_data.h"

using namespace zoge_detail;

namespace {

// Width below which a root bracket counts as closed: 1000 machine epsilons, absolute.
constexpr double kRootWidth = 2.220446049250313e-13;

} // namespace

NmFunc::NmFunc() : mLo(0.0), mHi(0.0), mHandle(nullptr), mComputer(nullptr) {}

NmFunc::NmFunc(void* handle, Computer f) : mLo(0.0), mHi(0.0), mHandle(handle), mComputer(f) {}

NmFunc::NmFunc(void* handle, Computer f, double a, double b)
    : mLo(a < b ? a : b), mHi(a < b ? b : a), mHandle(handle), mComputer(f)
{
}

NmFunc::NmFunc(const NmFunc& src) = default;
NmFunc& NmFunc::operator=(const NmFunc& src) = default;
NmFunc::~NmFunc() = default;

void NmFunc::bracket(double& lo, double& hi) const
{
    lo = mLo;
    hi = mHi;
}

NmFunc& NmFunc::setBracket(double a, double b)
{
    mLo = a;
    mHi = b;
    return *this;
}

NmFunc::Computer NmFunc::computer() const { return mComputer; }

NmFunc& NmFunc::setComputer(Computer f)
{
    mComputer = f;
    return *this;
}

void* NmFunc::handle() const { return mHandle; }

NmFunc& NmFunc::setHandle(void* handle)
{
    mHandle = handle;
    return *this;
}

int NmFunc::root(double& x, double a, double b, double tol) const
{
    // An infinite end cannot be cut: the first trial point would be that end or no number.
    if (!std::isfinite(a) || !std::isfinite(b))
        return 0;
    double fa = compute(a);
    double fb = compute(b);
    if (!signsDiffer(fa, fb))
        return 0; // also when an end value is not a number
    // An end that is already a zero is the answer; the loop below would move off it.
    if (std::fabs(fa) <= tol) {
        x = a;
        return 1;
    }
    if (std::fabs(fb) <= tol) {
        x = b;
        return 1;
    }
    for (;;) {
        const double t = std::fabs(fb) > std::fabs(fa) ? kGoldLong * a + kGoldShort * b
                                                        : kGoldLong * b + kGoldShort * a;
        if (t == a || t == b || std::isnan(t)) {
            // The ends are neighbouring doubles (or unusable): nothing is left to cut.
            x = std::fabs(fa) <= std::fabs(fb) ? a : b;
            return 1;
        }
        x = t;
        const double fx = compute(x);
        if (strictlyOpposite(fa, fx)) {
            b = x;
            fb = fx;
        } else {
            a = x;
            fa = fx;
        }
        if (std::fabs(fa) <= tol) {
            x = a;
            return 1;
        }
        if (std::fabs(fb) <= tol) {
            x = b;
            return 1;
        }
        if (b - a <= kRootWidth)
            return 1;
    }
}

int NmFunc::root(double& x, double tol) const { return root(x, mLo, mHi, tol); }

int NmFunc::minimum(double& a, double& x, double& b, double& fx, double tol) const
{
    const double fa = compute(a);
    const double fb = compute(b);
    if (!(x > a && x < b))
        x = startInside(a, fa, b, fb, tol);
    fx = compute(x);
    if (fx < fa - tol && fx < fb - tol)
        return minInBracket(a, x, b, fx, tol);
    return lowerEnd(a, fa, b, fb, x, fx);
}

int NmFunc::minimum(double& x, double& fx, double tol) const
{
    double a = mLo;
    double b = mHi;
    return minimum(a, x, b, fx, tol);
}

int NmFunc::minInBracket(double& a, double& x, double& b, double& fx, double tol) const
{
    double fa = compute(a);
    double fb = compute(b);
    if (!(x > a && x < b))
        x = 0.5 * (a + b);
    fx = compute(x);
    if (fx >= fa || fx >= fb)
        return lowerEnd(a, fa, b, fb, x, fx);
    for (int it = 0; it < kBracketSteps; ++it) {
        const double p = x - a;
        const double q = b - a;
        const double dp = fx - fa;
        const double dq = fb - fa;
        const double den = dq * p - dp * q;
        // A flat or collapsed triple has no vertex: the bracket cannot shrink any further,
        // which happens once a parabola has hit the minimum of an exact quadratic.
        if (den == 0.0)
            return 1;
        double u = a - 0.5 * (dp * q * q - dq * p * p) / den;
        if (!std::isfinite(u))
            return 1;
        if (u < 0.5 * (a + x))
            u = 0.5 * (a + x);
        else if (u > 0.5 * (x + b))
            u = 0.5 * (x + b);
        double fu = compute(u);
        if (!(fu < fx)) {
            if (u >= x) {
                b = u;
                fb = fu;
            } else {
                a = u;
                fa = fu;
            }
            u = 0.5 * (u + x);
            fu = compute(u);
            if (!(fu < fx))
                continue;
        }
        if (u >= x) {
            a = x;
            fa = fx;
        } else {
            b = x;
            fb = fx;
        }
        x = u;
        fx = fu;
        if (fb - fx < tol && fa - fx < tol)
            return 1;
    }
    return 0;
}

namespace {

// Romberg: at most this many trapezoid levels, extrapolated from the third on.
constexpr int kRombergLevels = 20;
constexpr int kRombergFirstExtrapolation = 3;
// Step measure of the next level: the error of the trapezoid rule goes with h², and each
// level halves the spacing.
constexpr double kRombergStepRatio = 0.25;
// A trapezoid refinement below this spacing adds nothing but rounding.
constexpr double kTrapezoidMinSpacing = 1e-12;

// Iterated Simpson: starting values that make the first differences fail, the level of the
// first convergence test, and the step count of the short forms.
constexpr double kSimpsonStartValue = 1e41;
constexpr double kSimpsonStartTrapezoid = 1e21;
constexpr double kOneThird = 0.3333333333333333;
constexpr int kSimpsonFirstTest = 5;
constexpr int kSimpsonSteps = 21;

// simpsonAdapt: the walk has arrived when this close to the far end; a piece that still
// fails below this fraction of its position's magnitude cannot be resolved in doubles.
constexpr double kAdaptEndGap = 1e-8;
constexpr double kAdaptMinPiece = 1e-12;

// Neville's scheme over n points (h_i, s_i), evaluated at x; dy is its last correction.
// Romberg needs at most kRombergLevels points.
constexpr int kNevilleSize = 22;

double neville(const double* h, const double* s, int n, double x, double& dy)
{
    double c[kNevilleSize];
    double d[kNevilleSize];
    int ns = 0;
    double nearest = std::fabs(x - h[0]);
    for (int i = 0; i < n; ++i) {
        const double dist = std::fabs(x - h[i]);
        if (dist < nearest) {
            ns = i;
            nearest = dist;
        }
        c[i] = s[i];
        d[i] = s[i];
    }
    double y = s[ns--];
    // Without a single column there is no error estimate: nothing may count as converged.
    dy = std::numeric_limits<double>::infinity();
    for (int m = 1; m < n; ++m) {
        for (int i = 0; i < n - m; ++i) {
            const double ho = h[i] - x;
            const double hp = h[i + m] - x;
            const double w = c[i + 1] - d[i];
            const double den = ho - hp;
            if (den == 0.0)
                return y;
            const double q = w / den;
            d[i] = hp * q;
            c[i] = ho * q;
        }
        dy = 2 * ns < n - m - 1 ? c[ns + 1] : d[ns--];
        y += dy;
    }
    return y;
}

} // namespace

double NmFunc::trapezoid(double a, double b, double& s, int n) const
{
    if (n == 1) {
        s = 0.5 * (b - a) * (compute(a) + compute(b));
        return s;
    }
    // 2^(n - 2) new points; counted in doubles, which hold such counts exactly.
    const double k = std::ldexp(1.0, n - 2);
    const double d = (b - a) / k;
    if (std::fabs(d) < kTrapezoidMinSpacing)
        return s;
    double t = a + 0.5 * d;
    double sum = 0.0;
    for (double i = 0.0; i < k; ++i, t += d)
        sum += compute(t);
    s = 0.5 * (s + d * sum);
    return s;
}

int NmFunc::romberg(double a, double b, double tol, double& result) const
{
    double h[kRombergLevels + 1];
    double s[kRombergLevels + 1];
    double running = 0.0;
    h[0] = 1.0;
    for (int j = 1; j <= kRombergLevels; ++j) {
        s[j - 1] = trapezoid(a, b, running, j);
        if (j >= kRombergFirstExtrapolation) {
            double e = 0.0;
            const double v = neville(h, s, j, 0.0, e);
            if (std::fabs(e) < tol) {
                // The trapezoid sums carry the orientation of [a, b] already.
                result = v;
                return 1;
            }
        }
        s[j] = s[j - 1];
        h[j] = kRombergStepRatio * h[j - 1];
    }
    result = s[kRombergLevels - 1];
    return 0;
}

int NmFunc::simpson(double a, double b, double& result, int maxSteps, double tol) const
{
    if (maxSteps < 1)
        return 1;
    double os = kSimpsonStartValue;
    double ost = kSimpsonStartTrapezoid;
    double running = 0.0;
    for (int j = 1; j <= maxSteps; ++j) {
        const double st = trapezoid(a, b, running, j);
        const double s = (4.0 * st - ost) * kOneThird;
        if (j >= kSimpsonFirstTest && std::fabs(s - os) <= tol * std::fabs(os)) {
            result = s;
            return j;
        }
        os = s;
        ost = st;
    }
    return maxSteps + 1;
}

int NmFunc::simpson(double a, double b, double& result, double tol) const
{
    return simpson(a, b, result, kSimpsonSteps, tol) <= kSimpsonSteps ? 1 : 0;
}

int NmFunc::simpson(double& result, double tol) const { return simpson(mLo, mHi, result, tol); }

void NmFunc::simpsonAdapt(double a, double b, double h, int backward, double& result,
                          int maxSteps, double tol) const
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // simpson tests first at its fifth step: fewer steps never converge, and a piece width
    // that is not positive never reaches the far end.
    if (maxSteps < kSimpsonFirstTest || !(h > 0.0) || !std::isfinite(h) || !std::isfinite(a) ||
        !std::isfinite(b)) {
        result = nan;
        return;
    }
    // Pieces are integrated from their lower end, so a reversed interval is walked upwards
    // and negated.
    double sign = 1.0;
    if (a > b) {
        std::swap(a, b);
        sign = -1.0;
    }
    // The walk from b is the walk from a mirrored: dir is the direction of travel.
    const double dir = backward ? -1.0 : 1.0;
    const double end = backward ? a : b;
    double from = backward ? b : a;
    double sum = 0.0;
    double piece = 0.0;
    double width = h;
    const auto converges = [&](double p, double q) {
        return simpson(std::fmin(p, q), std::fmax(p, q), piece, maxSteps, tol) <= maxSteps;
    };
    for (;;) {
        double to = from + dir * width;
        if (dir * (to - end) > 0.0)
            to = end;
        if (!converges(from, to)) {
            // A piece this narrow that still fails cannot be resolved in doubles.
            if (std::fabs(to - from) < kAdaptMinPiece * std::fmax(1.0, std::fabs(from))) {
                result = nan;
                return;
            }
            width *= 0.5;
            continue;
        }
        sum += piece;
        from = to;
        const double rest = dir * (end - to);
        if (rest < kAdaptEndGap)
            break;
        if (rest < width && converges(to, end)) {
            sum += piece;
            break;
        }
        width *= 2.0;
    }
    result = sign * sum;
}

namespace {

// Depth limit of the Gauss recursion, its value once the evaluation budget is spent, and
// the depth past which a level is not entered at all.
constexpr int kGaussMaxDepth = 31;
constexpr int kGaussBudgetDepth = 7;
constexpr int kGaussDepthCutoff = 30;
constexpr int kGaussMaxEvaluations = 500000;
constexpr int kGaussEvaluationsPerLevel = 8;
// The 4-point Gauss-Legendre rule on [-1, 1], nodes and weights halved.
constexpr double kGaussNode1 = 0.169990521792428;
constexpr double kGaussWeight1 = 0.326072577431273;
constexpr double kGaussNode2 = 0.4305681557970265;
constexpr double kGaussWeight2 = 0.173927422568727;
// The rule's error is of eighth order: halving divides it by 2^8.
constexpr double kGaussExtrapolation = 0.00390625;
// The error estimate never claims better than the rounding of the result.
constexpr double kGaussMinRelError = 2.220446049250313e-16;

} // namespace

int NmFunc::quadra(double a, double b, double& result, double tol, double& err,
                   double& failAt) const
{
    ZoGeGaussData data;
    data.depth = 0;
    data.maxDepth = kGaussMaxDepth;
    data.evaluations = 0;
    data.maxEvaluations = kGaussMaxEvaluations;
    data.pieces = 1;
    data.tol = tol;
    data.errorSum = 0.0;
    data.lastError = 0.0;
    data.failAt = a;
    data.width = b - a;
    data.correctionSum = 0.0;
    data.estimate = 0.0;
    data.lastCorrection = 0.0;
    data.failed = 0;

    result = gauss(a, 0.5 * (a + b), b, 0.0, data) + data.correctionSum;
    failAt = data.failAt;
    if (data.failed != 0)
        return 0;
    const double floor = std::fabs(result) * kGaussMinRelError;
    if (data.errorSum < floor)
        data.errorSum = floor;
    err = data.errorSum;
    return 1;
}

double NmFunc::gauss(double x0, double x1, double x2, double prev, ZoGeGaussData& data) const
{
    if (data.depth > kGaussDepthCutoff) {
        if (data.failed == 0)
            data.failAt = x0;
        data.failed = 1;
        return prev;
    }
    data.depth += 1;
    data.pieces *= 2;
    const double h = data.width / data.pieces;
    const double m1 = 0.5 * (x0 + x1);
    const double m2 = 0.5 * (x1 + x2);
    double s1 = 0.0;
    double s2 = 0.0;
    const double nodes[2] = {kGaussNode1, kGaussNode2};
    const double weights[2] = {kGaussWeight1, kGaussWeight2};
    for (int k = 0; k < 2; ++k) {
        const double off = h * nodes[k];
        // Evaluated one by one, in this order, for callers whose function keeps state.
        const double f1Lo = compute(m1 - off);
        const double f1Hi = compute(m1 + off);
        const double f2Lo = compute(m2 - off);
        const double f2Hi = compute(m2 + off);
        s1 += weights[k] * (f1Lo + f1Hi);
        s2 += weights[k] * (f2Lo + f2Hi);
    }
    const double i1 = h * s1;
    const double i2 = h * s2;
    data.evaluations += kGaussEvaluationsPerLevel;

    const double diff = i1 + i2 - prev;
    data.estimate += diff;
    data.lastCorrection = diff * kGaussExtrapolation;
    data.lastError = std::fabs(diff) * kGaussExtrapolation;

    double value = i1 + i2;
    if (data.lastError <= data.tol * std::fabs(data.estimate) / data.pieces) {
        // accepted
    } else if (data.depth >= data.maxDepth) {
        if (data.failed == 0)
            data.failAt = x0;
        data.failed = 1;
    } else if (data.evaluations >= data.maxEvaluations) {
        // The budget is spent: accept this piece as it is and refine the rest only a little.
        data.failAt = x0;
        data.maxDepth = kGaussBudgetDepth;
        data.maxEvaluations *= 2;
    } else {
        value = gauss(x1, m2, x2, i2, data) + gauss(x0, m1, x1, i1, data);
    }

    // The level always hands its depth back, so pieces integrated after a failure keep the
    // spacing of their own level; the sums stay as they were when the failure happened.
    if (data.failed == 0) {
        data.correctionSum += data.lastCorrection;
        data.errorSum += data.lastError;
    }
    data.depth -= 1;
    data.pieces /= 2;
    return value;
}
