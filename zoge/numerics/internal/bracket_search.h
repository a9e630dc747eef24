#ifndef ZOGE_NUMERICS_INTERNAL_BRACKET_SEARCH_H
#define ZOGE_NUMERICS_INTERNAL_BRACKET_SEARCH_H

// What the one-variable root and minimum searches share.
namespace zoge_detail {

// Golden-section weights of the bisections, to six digits.
constexpr double kGoldLong = 0.618034;
constexpr double kGoldShort = 0.381966;
// Steps of a minimum search in a bracket before it gives up.
constexpr int kBracketSteps = 44;

// The end values a and b lie on opposite sides of zero, or one of them is zero. Signs are
// compared rather than multiplied: a product of tiny values underflows to a signed zero.
inline bool signsDiffer(double fa, double fb)
{
    return (fa <= 0.0 && fb >= 0.0) || (fa >= 0.0 && fb <= 0.0);
}

inline bool strictlyOpposite(double fa, double fb)
{
    return (fa < 0.0 && fb > 0.0) || (fa > 0.0 && fb < 0.0);
}

// The start of a minimum search in [a, b] when the caller gave none inside: the golden point
// nearer the end with the clearly lower value, else the midpoint.
inline double startInside(double a, double fa, double b, double fb, double tol)
{
    if (fa < fb - tol)
        return kGoldLong * a + kGoldShort * b;
    if (fa > fb + tol)
        return kGoldShort * a + kGoldLong * b;
    return 0.5 * (a + b);
}

// The minimum taken at the lower end (a on ties); 1.
inline int lowerEnd(double a, double fa, double b, double fb, double& x, double& fx)
{
    if (fa > fb) {
        x = b;
        fx = fb;
    } else {
        x = a;
        fx = fa;
    }
    return 1;
}

} // namespace zoge_detail

#endif
