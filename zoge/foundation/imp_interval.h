#ifndef ZOGE_FOUNDATION_IMP_INTERVAL_H
#define ZOGE_FOUNDATION_IMP_INTERVAL_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"

class ZoGeInterval;

// An interval of the real line, open or closed at either end, with its own tolerance.
// Every comparison widens the bounds by a tolerance; which interval's tolerance applies is
// part of each operation's contract. Nothing enforces lower <= upper.
class ZOGE_API ZoGeImpInterval {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpInterval& inert();
    ZOGE_DECLARE_ALLOC_ENTRY

    // Flag bits.
    enum {
        kBoundedAbove = 1,
        kBoundedBelow = 2
    };

    // The tolerance of an interval made without one, and of every interval an entity builds.
    static constexpr double kDefaultTol = 1e-12;

    ZoGeImpInterval(double tol = kDefaultTol);
    ZoGeImpInterval(double lower, double upper, double tol);
    // Half-line: [bound, +inf) when boundedBelow is non-zero, else (-inf, bound].
    ZoGeImpInterval(int boundedBelow, double bound, double tol);
    // The wrapper pointer belongs to the original, so a copy starts without one.
    ZoGeImpInterval(const ZoGeImpInterval& src);
    ZoGeImpInterval& operator=(const ZoGeImpInterval& src) = default;

    ZoGeImpInterval& set();
    ZoGeImpInterval& set(double lower, double upper);
    ZoGeImpInterval& set(int boundedBelow, double bound);
    ZoGeImpInterval& setLower(double lower);
    ZoGeImpInterval& setUpper(double upper);
    ZoGeImpInterval& setTolerance(double tol);

    double tolerance() const { return mTolerance; }
    double lowerBound() const { return mLower; }
    double upperBound() const { return mUpper; }
    void getBounds(double& lower, double& upper) const;

    int isBoundedAbove() const { return (mFlags & kBoundedAbove) != 0 ? 1 : 0; }
    int isBoundedBelow() const { return (mFlags & kBoundedBelow) != 0 ? 1 : 0; }
    int isBounded() const { return isBoundedAbove() && isBoundedBelow() ? 1 : 0; }
    int isUnBounded() const { return (mFlags & (kBoundedAbove | kBoundedBelow)) == 0 ? 1 : 0; }

    // Advisory record of the wrapper last attached; never cleared, never dereferenced here.
    ZoGeInterval* interval() const { return mInterval; }
    ZoGeImpInterval& setInterval(ZoGeInterval* wrapper);
    static ZoGeImpInterval* impInterval(const ZoGeInterval& wrapper);
    // A wrapper that borrows this interval.
    operator ZoGeInterval();

    double element() const;
    double length() const;

    int contains(double x) const;
    int isEqualAtLower(double x) const;
    int isEqualAtUpper(double x) const;
    int isSingleton() const;
    int operator<(double x) const;
    int operator>(double x) const;
    int operator<=(double x) const;
    int operator>=(double x) const;

    int operator==(const ZoGeImpInterval& other) const;
    int operator!=(const ZoGeImpInterval& other) const;
    int isEqualAtLower(const ZoGeImpInterval& other) const;
    int isEqualAtUpper(const ZoGeImpInterval& other) const;
    int operator<(const ZoGeImpInterval& other) const;
    int operator>(const ZoGeImpInterval& other) const;
    int isContinuousAtUpper(const ZoGeImpInterval& other) const;
    int operator<=(const ZoGeImpInterval& other) const;
    int operator>=(const ZoGeImpInterval& other) const;
    int isDisjoint(const ZoGeImpInterval& other) const;
    int intersectWith(const ZoGeImpInterval& other) const;
    int contains(const ZoGeImpInterval& other) const;
    int intersectWith(const ZoGeImpInterval& other, ZoGeImpInterval& result) const;
    ZoGeImpInterval& merge(const ZoGeImpInterval& other);
    void getMerge(const ZoGeImpInterval& other, ZoGeImpInterval& result) const;
    ZoGeImpInterval& extend(double x);
    int split(double x, ZoGeImpInterval& low, ZoGeImpInterval& high) const;
    int subtract(const ZoGeImpInterval& other, ZoGeImpInterval& r1, ZoGeImpInterval& r2) const;
    int isOverlapAtUpper(const ZoGeImpInterval& other, ZoGeImpInterval& overlap) const;
    int isPeriodicallyOn(double period, double& x);

private:
    double mLower;
    double mUpper;
    double mTolerance;
    unsigned short mFlags;
    ZoGeInterval* mInterval;
};

ZOGE_API int operator<(double x, const ZoGeImpInterval& i);
ZOGE_API int operator>(double x, const ZoGeImpInterval& i);
ZOGE_API int operator<=(double x, const ZoGeImpInterval& i);
ZOGE_API int operator>=(double x, const ZoGeImpInterval& i);

#endif
