/*
 * Declares an interval handle whose value lives in a separate implementation object, reached
 * through one pointer and an ownership code. Copying and assigning duplicate that object, while
 * the protected constructor shares an existing one. Queries and relations return int as a truth
 * value, and operations that produce intervals write into wrappers supplied by the caller.
 */
#ifndef ZOGE_FOUNDATION_INTERVAL_H
#define ZOGE_FOUNDATION_INTERVAL_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/ownership.h"

// Public interval: owns or borrows (ZoGeOwnership) a ZoGeImpInterval and forwards to it.
// A wrapper whose implementation interval could not be allocated holds none (kNone):
// its queries answer 0 (length -1, bounds and tolerance 0) and its setters do nothing.
class ZOGE_API ZoGeInterval {
public:
    // Not explicit, so a lone double converts to an interval having that number as its tolerance.
    // Since == has no overload for a number, i == 2.0 compares with such an interval and not with
    // the point 2.0.
    ZoGeInterval(double tol = ZoGeImpInterval::kDefaultTol);
    ZoGeInterval(double lower, double upper, double tol);
    ZoGeInterval(int boundedBelow, double bound, double tol);
    ZoGeInterval(const ZoGeInterval& src);
    ~ZoGeInterval();
    ZoGeInterval& operator=(const ZoGeInterval& other);

    ZoGeInterval& set();
    ZoGeInterval& set(double lower, double upper);
    // The type of the first argument picks the overload: set(0, 5.0) comes here, while set(0.0,
    // 5.0) sets both bounds.
    ZoGeInterval& set(int boundedBelow, double bound);
    ZoGeInterval& setLower(double lower);
    ZoGeInterval& setUpper(double upper);
    ZoGeInterval& setTolerance(double tol);

    double tolerance() const;
    double lowerBound() const;
    double upperBound() const;
    void getBounds(double& lower, double& upper) const;

    int isBoundedAbove() const;
    int isBoundedBelow() const;
    int isBounded() const;
    int isUnBounded() const;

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

    int operator==(const ZoGeInterval& other) const;
    int operator!=(const ZoGeInterval& other) const;
    int isEqualAtLower(const ZoGeInterval& other) const;
    int isEqualAtUpper(const ZoGeInterval& other) const;
    int operator<(const ZoGeInterval& other) const;
    int operator>(const ZoGeInterval& other) const;
    int isContinuousAtUpper(const ZoGeInterval& other) const;
    int operator<=(const ZoGeInterval& other) const;
    int operator>=(const ZoGeInterval& other) const;
    int isDisjoint(const ZoGeInterval& other) const;
    int intersectWith(const ZoGeInterval& other) const;
    int contains(const ZoGeInterval& other) const;
    // Writes into the object that result already holds, so a result that borrows passes the change
    // on to its lender.
    int intersectWith(const ZoGeInterval& other, ZoGeInterval& result) const;
    ZoGeInterval& merge(const ZoGeInterval& other);
    void getMerge(const ZoGeInterval& other, ZoGeInterval& result) const;
    ZoGeInterval& extend(double x);
    int split(double x, ZoGeInterval& low, ZoGeInterval& high) const;
    int subtract(const ZoGeInterval& other, ZoGeInterval& r1, ZoGeInterval& r2) const;
    int isOverlapAtUpper(const ZoGeInterval& other, ZoGeInterval& overlap) const;
    int isPeriodicallyOn(double period, double& x);

protected:
    // Borrows imp; the int only selects this form.
    ZoGeInterval(ZoGeImpInterval& imp, int);

private:
    // Gives the implementation class access to mImpl and to the borrowing constructor; the
    // number-first operators below go through it to find the object.
    friend class ZoGeImpInterval;

    // The owned interval (allocated through the library entry) is tied to this wrapper.
    void adopt(ZoGeImpInterval* imp);

    ZoGeImpInterval* mImpl;
    // Decides whether the destructor and assignment delete mImpl, so the two fields must change
    // together.
    int mOwnership;
};

ZOGE_API int operator<(double x, const ZoGeInterval& i);
ZOGE_API int operator>(double x, const ZoGeInterval& i);
ZOGE_API int operator<=(double x, const ZoGeInterval& i);
ZOGE_API int operator>=(double x, const ZoGeInterval& i);

#endif
