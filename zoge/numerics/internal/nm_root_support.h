#ifndef ZOGE_NUMERICS_INTERNAL_NM_ROOT_SUPPORT_H
#define ZOGE_NUMERICS_INTERNAL_NM_ROOT_SUPPORT_H

// What the polynomial and trigonometric root finders share: the sign of a value and the
// refinement of a root once two iterates have bracketed it.

#include <cmath>

// -1, 0 or +1; a NaN counts as 0.
inline int nmSign(double v)
{
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

// Values below this count as zero wherever a root finder takes no tolerance: the cube of
// the default tolerance 1e-12.
const double kNmRootZero = 1e-36;

// The stop level of a refinement that runs down to adjacent doubles.
inline double nmNoLevel(double)
{
    return 0.0;
}

// Enough halvings to take any finite bracket down to adjacent doubles.
const int kNmRefineLimit = 2200;

// A sign change of f between a and b (fa, fb of opposite signs, da, db the slopes there)
// narrowed by Newton steps kept inside the bracket, with a halving wherever a step would
// leave it or would not shrink it fast enough, until the ends are adjacent doubles or
// |f| <= zero(x), the level of f's own rounding (or below kNmRootZero). The first step is taken from the end whose Newton step stays inside.
// x and fx receive the point of smallest |f| seen. eval(t, f, d) gives the value and slope
// at t.
template <class Eval, class Level>
void nmRefineSignChange(const Eval& eval, double a, double fa, double da, double b, double fb,
                        double db, const Level& zero, double& x, double& fx)
{
    if (a > b) {
        double t = a;
        a = b;
        b = t;
        t = fa;
        fa = fb;
        fb = t;
        t = da;
        da = db;
        db = t;
    }
    const int signA = nmSign(fa);
    const auto inside = [a, b](double from, double f0, double d0) {
        const double to = from - f0 / d0;
        return d0 != 0.0 && to > a && to < b;
    };
    const int fromA = inside(a, fa, da);
    const int fromB = inside(b, fb, db);
    const int takeA = fromA && (!fromB || std::fabs(fa) <= std::fabs(fb));
    x = takeA ? a : b;
    double f = takeA ? fa : fb;
    double d = takeA ? da : db;
    double step = b - a;
    double stepBefore = step;
    for (int i = 0; i < kNmRefineLimit && !(std::fabs(f) < kNmRootZero) && !(std::fabs(f) <= zero(x));
         ++i) {
        const double mid = a + 0.5 * (b - a);
        if (!(mid > a && mid < b))
            break;
        double next = mid;
        const double newton = d != 0.0 ? x - f / d : mid;
        if (newton > a && newton < b && std::fabs(2.0 * f) <= std::fabs(stepBefore * d)) {
            stepBefore = step;
            step = f / d;
            next = newton;
        } else {
            stepBefore = step;
            step = 0.5 * (b - a);
        }
        double fn = 0.0;
        double dn = 0.0;
        eval(next, fn, dn);
        x = next;
        f = fn;
        d = dn;
        if (fn == 0.0)
            break;
        if (nmSign(fn) == signA) {
            a = next;
            fa = fn;
        } else {
            b = next;
            fb = fn;
        }
    }
    fx = f;
    if (std::fabs(fa) < std::fabs(fx)) {
        x = a;
        fx = fa;
    }
    if (std::fabs(fb) < std::fabs(fx)) {
        x = b;
        fx = fb;
    }
}

#endif
