#include "zoge/numerics/nm_trig_poly.h"

#include <cmath>
#include <limits>

#include "zoge/numerics/internal/nm_root_support.h"
#include "zoge/numerics/nm.h"
#include "zoge/numerics/nm_polynom.h"

namespace {

// The value of pi of the solver and of its angles (rounded, not the double nearest pi).
const double kPi = 3.14159265359;
const int kIterationLimit = Nm::kIterationLimit;
// The rounding of f at t: a few units of the working precision in each of its terms, and
// in the angle itself (the slope times the spacing of the doubles near t).
const double kRoundingFactor = 8.0;

// The angle with cosine c and sine s, the arc sine or arc cosine always taken of the
// smaller magnitude, where it is well conditioned; between -pi and 3pi/2.
double angleFromCosSin(double c, double s)
{
    if (std::fabs(c) >= std::fabs(s))
        return c >= 0.0 ? std::asin(s) : kPi - std::asin(s);
    return s >= 0.0 ? std::acos(c) : -std::acos(c);
}

} // namespace

NmTrigPoly::NmTrigPoly() : mA(0.0), mB(0.0), mC(0.0), mD(0.0), mE(0.0), mF(0.0), mTol(Nm::kDefaultTol) {}

NmTrigPoly::NmTrigPoly(double a, double b, double c, double d, double e, double f, double tol)
    : mA(a), mB(b), mC(c), mD(d), mE(e), mF(f), mTol(tol)
{
}

NmTrigPoly::NmTrigPoly(double d, double e, double f, double tol)
    : mA(0.0), mB(0.0), mC(0.0), mD(d), mE(e), mF(f), mTol(tol)
{
}

NmTrigPoly& NmTrigPoly::operator=(const NmTrigPoly& p)
{
    mA = p.mA;
    mB = p.mB;
    mC = p.mC;
    mD = p.mD;
    mE = p.mE;
    mF = p.mF;
    mTol = p.mTol;
    return *this;
}

double NmTrigPoly::operator()(double t) const
{
    const double c = std::cos(t);
    const double s = std::sin(t);
    return (mC * s + mB * c + mE) * s + (mA * c + mD) * c + mF;
}

double NmTrigPoly::value(double t) const
{
    return (*this)(t);
}

void NmTrigPoly::value(double t, double& f, double& d) const
{
    const double c = std::cos(t);
    const double s = std::sin(t);
    f = (mC * s + mB * c + mE) * s + (mA * c + mD) * c + mF;
    d = (2.0 * (mC - mA) * s + mB * c) * c - mB * s * s + mE * c - mD * s;
}

void NmTrigPoly::derivative(NmTrigPoly& out) const
{
    out.mA = mB;
    out.mB = 2.0 * (mC - mA);
    out.mC = -mB;
    out.mD = mE;
    out.mE = -mD;
    out.mF = 0.0;
}

int NmTrigPoly::atRootLevel(double t, double f, double d) const
{
    const double c = std::fabs(std::cos(t));
    const double s = std::fabs(std::sin(t));
    const double terms = std::fabs(mA) * c * c + std::fabs(mB) * c * s + std::fabs(mC) * s * s +
                         std::fabs(mD) * c + std::fabs(mE) * s + std::fabs(mF);
    const double level = kRoundingFactor * std::numeric_limits<double>::epsilon() *
                         (terms + std::fmax(1.0, std::fabs(t)) * std::fabs(d));
    return std::fabs(f) < kNmRootZero || std::fabs(f) <= level ? 1 : 0;
}

int NmTrigPoly::polish(double& t) const
{
    const auto eval = [this](double x, double& f, double& d) { value(x, f, d); };
    double tp = t + std::fmax(1.0, std::fabs(t));
    double fp = 0.0;
    double dp = 0.0;
    double step = 0.0;
    for (int iterations = 0;;) {
        double v = 0.0;
        double d = 0.0;
        value(t, v, d);
        if (!std::isfinite(v) || !std::isfinite(d))
            return 0;
        if (v == 0.0) {
            if (step == 0.0)
                return 1;
            // A stretch of exact zeros: its middle.
            const double h = step * 0.5;
            double lastZero = t;
            for (int i = 1; i <= kIterationLimit && value(t + i * h) == 0.0; ++i)
                lastZero = t + i * h;
            t = 0.5 * (t + lastZero);
            return 1;
        }
        if (std::fabs(v) < kNmRootZero)
            return 1;
        if (t == tp || v == fp)
            return atRootLevel(t, v, d);
        if (fp * v < 0.0) {
            nmRefineSignChange(eval, tp, fp, dp, t, v, d, nmNoLevel, t, v);
            value(t, v, d);
            return atRootLevel(t, v, d);
        }
        if (dp * d < 0.0)
            return atRootLevel(t, v, d);
        if (d == 0.0)
            return 0;
        ++iterations;
        tp = t;
        fp = v;
        dp = d;
        step = v / d;
        t = t - step;
        if (iterations == kIterationLimit)
            return 0;
    }
}

void NmTrigPoly::solveLinear(NmVector& t) const
{
    // D = E = 0 leaves no angle to solve for (with F = 0 every angle would do).
    const double norm2 = mD * mD + mE * mE;
    const double r = 1.0 / std::sqrt(norm2);
    if (!(norm2 > 0.0) || !std::isfinite(r)) {
        t.reset(0);
        return;
    }
    const double k = r * mF;
    if (!(std::fabs(k) <= 1.0 + mTol)) {
        t.reset(0);
        return;
    }
    // D cos t + E sin t = cos(t - phi) / r.
    const double phi = angleFromCosSin(r * mD, r * mE);
    if (std::fabs(k) <= 1.0 - mTol) {
        const double alpha = std::acos(-k);
        t.reset(2);
        t[0] = phi + alpha;
        t[1] = phi - alpha;
        return;
    }
    // Tangential: one double root.
    t.reset(1);
    t[0] = k >= 0.0 ? phi + kPi : phi;
}

void NmTrigPoly::solve(NmVector& t) const
{
    if (std::fabs(mA) <= mTol && std::fabs(mB) <= mTol && std::fabs(mC) <= mTol) {
        solveLinear(t);
        return;
    }
    if (std::fabs(mD) < mTol && std::fabs(mE) < mTol) {
        // In u = 2t: (A - C) cos u + B sin u + (A + C + 2F) = 0.
        NmVector u;
        NmTrigPoly(mA - mC, mB, mA + mC + 2.0 * mF, mTol).solve(u);
        u /= 2.0;
        const int m = u.dim();
        t.reset(2 * m);
        for (int i = 0; i < m; ++i) {
            t[i] = u[i];
            t[m + i] = u[i] + kPi;
        }
        return;
    }
    // z = tan(t / 2) turns f (1 + z²)² into a quartic; t = pi is the one angle it cannot
    // reach.
    const double atPi = mA - mD + mF;
    const int piIsRoot = std::fabs(atPi) < mTol ? 1 : 0;
    NmPolynom quartic(4);
    quartic[0] = mA + mD + mF;
    quartic[1] = 2.0 * (mB + mE);
    quartic[2] = 4.0 * mC + 2.0 * mF - 2.0 * mA;
    quartic[3] = 2.0 * mE - 2.0 * mB;
    quartic[4] = atPi;
    quartic.normalize(mTol);
    NmVector z;
    quartic.root(z);
    z.coordSet(std::atan);
    z *= 2.0;
    t.reset(piIsRoot + z.dim());
    if (piIsRoot)
        t[0] = kPi;
    for (int i = 0; i < z.dim(); ++i)
        t[piIsRoot + i] = z[i];
    for (int i = 0; i < t.dim(); ++i) {
        double angle = t[i];
        if (!polish(angle)) {
            t.reset(0);
            return;
        }
        t[i] = angle;
    }
}

void NmTrigPoly::solve(NmVector& cosines, NmVector& sines) const
{
    NmVector t;
    solve(t);
    cosines.reset(t.dim());
    sines.reset(t.dim());
    for (int i = 0; i < t.dim(); ++i) {
        cosines[i] = std::cos(t[i]);
        sines[i] = std::sin(t[i]);
    }
}
