#ifndef ZOGE_FOUNDATION_INTERNAL_CONSTANTS_H
#define ZOGE_FOUNDATION_INTERNAL_CONSTANTS_H

// Fractions of a turn, each the double nearest to its value (kPi is the M_PI of <cmath>, which
// not every platform declares by default). The others are kPi scaled by powers of two, so
// they are exact multiples of it.
constexpr double kPi = 3.141592653589793;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;

static_assert(kQuarterPi * 4.0 == kPi && kHalfPi * 2.0 == kPi && kPi * 2.0 == kTwoPi,
              "the fractions of a turn are exact multiples of one another");

#endif
