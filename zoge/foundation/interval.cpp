/*
 * Forwards interval operations to an implementation object and looks after that object's lifetime.
 * The constructors that build a value allocate one and hand it to adopt, which ties it to the
 * wrapper and marks it as owned; the destructor and assignment delete the old object only under
 * that mark. The other calls test for a missing object first and then pass on the implementation
 * objects of the wrappers involved, so bounds arithmetic and tolerance handling are left to the
 * implementation class. Results go into wrappers the caller has already built.
 */
#include "zoge/foundation/interval.h"

// Overwrites mImpl without deleting what it held, so it may run only on a wrapper that owns
// nothing yet, as in the constructors, which first set the pointer to null. A null imp, from a
// failed allocation, is accepted and leaves a wrapper that holds none.
void ZoGeInterval::adopt(ZoGeImpInterval* imp)
{
    mImpl = imp;
    if (imp != nullptr) {
        imp->setInterval(this);
        mOwnership = ZoGeOwnership::kOwns;
    } else {
        mOwnership = ZoGeOwnership::kNone;
    }
}

ZoGeInterval::ZoGeInterval(double tol) : mImpl(nullptr), mOwnership(ZoGeOwnership::kNone)
{
    adopt(ZOGE_NEW(ZoGeImpInterval)(tol));
}

ZoGeInterval::ZoGeInterval(double lower, double upper, double tol)
    : mImpl(nullptr), mOwnership(ZoGeOwnership::kNone)
{
    adopt(ZOGE_NEW(ZoGeImpInterval)(lower, upper, tol));
}

ZoGeInterval::ZoGeInterval(int boundedBelow, double bound, double tol)
    : mImpl(nullptr), mOwnership(ZoGeOwnership::kNone)
{
    adopt(ZOGE_NEW(ZoGeImpInterval)(boundedBelow, bound, tol));
}

// The new wrapper owns its copy even when src only borrows, so later changes to either one do not
// reach the other. A source without an object gives a wrapper without one, and nothing is
// allocated.
ZoGeInterval::ZoGeInterval(const ZoGeInterval& src) : mImpl(nullptr), mOwnership(ZoGeOwnership::kNone)
{
    if (src.mImpl != nullptr)
        adopt(ZOGE_NEW(ZoGeImpInterval)(*src.mImpl));
}

// No copy is made: setters called on this wrapper change imp itself, and imp must stay alive for
// as long as the wrapper is used.
ZoGeInterval::ZoGeInterval(ZoGeImpInterval& imp, int) : mImpl(&imp), mOwnership(ZoGeOwnership::kBorrows)
{
    imp.setInterval(this);
}

ZoGeInterval::~ZoGeInterval()
{
    // Only a positive ownership value allows the delete; a borrowed interval belongs to its lender
    // and is left alone.
    if (mOwnership > 0) {
        delete mImpl;
        mImpl = nullptr;
        mOwnership = ZoGeOwnership::kNone;
    }
}

ZoGeInterval& ZoGeInterval::operator=(const ZoGeInterval& other)
{
    // Besides saving an allocation, this keeps a borrowing wrapper borrowing; going on would turn
    // it into the owner of a separate copy.
    if (&other == this)
        return *this;
    // The copy is made before the old object is deleted, because other could be borrowing the very
    // interval that this wrapper owns.
    ZoGeImpInterval* fresh = nullptr;
    if (other.mImpl != nullptr) {
        fresh = ZOGE_NEW(ZoGeImpInterval)(*other.mImpl);
        if (fresh == nullptr)
            return *this; // no storage: keep the current value rather than lose it
    }
    // A borrowed interval is neither deleted nor written to. Assignment lets go of it and gives
    // this wrapper a copy of its own, so later setters here no longer reach the lender.
    if (mOwnership > 0)
        delete mImpl;
    // The copy keeps a null wrapper record, unlike the constructors.
    mImpl = fresh;
    // When other holds no object this wrapper ends up with none as well, and its setters then have
    // no effect until an interval that has one is assigned.
    mOwnership = fresh != nullptr ? ZoGeOwnership::kOwns : ZoGeOwnership::kNone;
    return *this;
}

// ---- setters ----

ZoGeInterval& ZoGeInterval::set()
{
    if (mImpl != nullptr)
        mImpl->set();
    return *this;
}

ZoGeInterval& ZoGeInterval::set(double lower, double upper)
{
    if (mImpl != nullptr)
        mImpl->set(lower, upper);
    return *this;
}

ZoGeInterval& ZoGeInterval::set(int boundedBelow, double bound)
{
    if (mImpl != nullptr)
        mImpl->set(boundedBelow, bound);
    return *this;
}

ZoGeInterval& ZoGeInterval::setLower(double lower)
{
    if (mImpl != nullptr)
        mImpl->setLower(lower);
    return *this;
}

ZoGeInterval& ZoGeInterval::setUpper(double upper)
{
    if (mImpl != nullptr)
        mImpl->setUpper(upper);
    return *this;
}

ZoGeInterval& ZoGeInterval::setTolerance(double tol)
{
    if (mImpl != nullptr)
        mImpl->setTolerance(tol);
    return *this;
}

// ---- fields ----

double ZoGeInterval::tolerance() const { return mImpl != nullptr ? mImpl->tolerance() : 0.0; }

double ZoGeInterval::lowerBound() const { return mImpl != nullptr ? mImpl->lowerBound() : 0.0; }

double ZoGeInterval::upperBound() const { return mImpl != nullptr ? mImpl->upperBound() : 0.0; }

void ZoGeInterval::getBounds(double& lower, double& upper) const
{
    if (mImpl != nullptr) {
        mImpl->getBounds(lower, upper);
    } else {
        // Both outputs are written even without an object, so callers never read uninitialised
        // bounds. The pair 0, 0 looks like a real interval at zero; length() tells them apart.
        lower = 0.0;
        upper = 0.0;
    }
}

int ZoGeInterval::isBoundedAbove() const { return mImpl != nullptr ? mImpl->isBoundedAbove() : 0; }

int ZoGeInterval::isBoundedBelow() const { return mImpl != nullptr ? mImpl->isBoundedBelow() : 0; }

int ZoGeInterval::isBounded() const { return mImpl != nullptr ? mImpl->isBounded() : 0; }

int ZoGeInterval::isUnBounded() const { return mImpl != nullptr ? mImpl->isUnBounded() : 0; }

double ZoGeInterval::element() const { return mImpl != nullptr ? mImpl->element() : 0.0; }

// The -1 keeps a wrapper without an object distinct from a single point, whose length is 0.
double ZoGeInterval::length() const { return mImpl != nullptr ? mImpl->length() : -1.0; }

// ---- value queries ----

int ZoGeInterval::contains(double x) const { return mImpl != nullptr ? mImpl->contains(x) : 0; }

int ZoGeInterval::isEqualAtLower(double x) const
{
    return mImpl != nullptr ? mImpl->isEqualAtLower(x) : 0;
}

int ZoGeInterval::isEqualAtUpper(double x) const
{
    return mImpl != nullptr ? mImpl->isEqualAtUpper(x) : 0;
}

int ZoGeInterval::isSingleton() const { return mImpl != nullptr ? mImpl->isSingleton() : 0; }

// Without an object all four comparisons with a number answer 0, so a 0 from < does not imply >=.
// Test the relation you need rather than negating its opposite.
int ZoGeInterval::operator<(double x) const { return mImpl != nullptr ? *mImpl < x : 0; }

int ZoGeInterval::operator>(double x) const { return mImpl != nullptr ? *mImpl > x : 0; }

int ZoGeInterval::operator<=(double x) const { return mImpl != nullptr ? *mImpl <= x : 0; }

int ZoGeInterval::operator>=(double x) const { return mImpl != nullptr ? *mImpl >= x : 0; }

// As non-members, the four number-first operators cannot read mImpl and ask the implementation
// class for the object. Each passes the operands on in the order given instead of swapping them
// into a member comparison.
int operator<(double x, const ZoGeInterval& i)
{
    const ZoGeImpInterval* imp = ZoGeImpInterval::impInterval(i);
    return imp != nullptr ? x < *imp : 0;
}

int operator>(double x, const ZoGeInterval& i)
{
    const ZoGeImpInterval* imp = ZoGeImpInterval::impInterval(i);
    return imp != nullptr ? x > *imp : 0;
}

int operator<=(double x, const ZoGeInterval& i)
{
    const ZoGeImpInterval* imp = ZoGeImpInterval::impInterval(i);
    return imp != nullptr ? x <= *imp : 0;
}

int operator>=(double x, const ZoGeInterval& i)
{
    const ZoGeImpInterval* imp = ZoGeImpInterval::impInterval(i);
    return imp != nullptr ? x >= *imp : 0;
}

// ---- interval relations: an empty wrapper on either side answers 0 ----

int ZoGeInterval::operator==(const ZoGeInterval& other) const
{
    return mImpl != nullptr && other.mImpl != nullptr ? *mImpl == *other.mImpl : 0;
}

// The exact negation of ==, so it is the one relation here that answers 1 when an object is
// missing: two wrappers without objects count as different, and so does such a wrapper compared
// with itself.
int ZoGeInterval::operator!=(const ZoGeInterval& other) const
{
    return *this == other ? 0 : 1;
}

int ZoGeInterval::isEqualAtLower(const ZoGeInterval& other) const
{
    return mImpl != nullptr && other.mImpl != nullptr ? mImpl->isEqualAtLower(*other.mImpl) : 0;
}

int ZoGeInterval::isEqualAtUpper(const ZoGeInterval& other) const
{
    return mImpl != nullptr && other.mImpl != nullptr ? mImpl->isEqualAtUpper(*other.mImpl) : 0;
}

int ZoGeInterval::operator<(const ZoGeInterval& other) const
{
    return mImpl != nullptr && other.mImpl != nullptr ? *mImpl < *other.mImpl : 0;
}

int ZoGeInterval::operator>(const ZoGeInterval& other) const
{
    return mImpl != nullptr && other.mImpl != nullptr ? *mImpl > *other.mImpl : 0;
}

int ZoGeInterval::isContinuousAtUpper(const ZoGeInterval& other) const
{
    return mImpl != nullptr && other.mImpl != nullptr ? mImpl->isContinuousAtUpper(*other.mImpl)
                                                      : 0;
}

int ZoGeInterval::operator<=(const ZoGeInterval& other) const
{
    return mImpl != nullptr && other.mImpl != nullptr ? *mImpl <= *other.mImpl : 0;
}

int ZoGeInterval::operator>=(const ZoGeInterval& other) const
{
    return mImpl != nullptr && other.mImpl != nullptr ? *mImpl >= *other.mImpl : 0;
}

int ZoGeInterval::isDisjoint(const ZoGeInterval& other) const
{
    return mImpl != nullptr && other.mImpl != nullptr ? mImpl->isDisjoint(*other.mImpl) : 0;
}

int ZoGeInterval::intersectWith(const ZoGeInterval& other) const
{
    return mImpl != nullptr && other.mImpl != nullptr ? mImpl->intersectWith(*other.mImpl) : 0;
}

int ZoGeInterval::contains(const ZoGeInterval& other) const
{
    return mImpl != nullptr && other.mImpl != nullptr ? mImpl->contains(*other.mImpl) : 0;
}

int ZoGeInterval::intersectWith(const ZoGeInterval& other, ZoGeInterval& result) const
{
    // The result wrapper must already hold an object, since none is allocated here. On this early
    // exit result keeps its former value, so check for the 0 before reading it.
    if (mImpl == nullptr || other.mImpl == nullptr || result.mImpl == nullptr)
        return 0;
    return mImpl->intersectWith(*other.mImpl, *result.mImpl);
}

ZoGeInterval& ZoGeInterval::merge(const ZoGeInterval& other)
{
    // If either side has no object the interval stays as it was; in particular, a wrapper without
    // one does not take over the value of other.
    if (mImpl != nullptr && other.mImpl != nullptr)
        mImpl->merge(*other.mImpl);
    return *this;
}

void ZoGeInterval::getMerge(const ZoGeInterval& other, ZoGeInterval& result) const
{
    // With no return value, a skipped merge goes unreported and result simply keeps its old
    // contents.
    if (mImpl != nullptr && other.mImpl != nullptr && result.mImpl != nullptr)
        mImpl->getMerge(*other.mImpl, *result.mImpl);
}

ZoGeInterval& ZoGeInterval::extend(double x)
{
    if (mImpl != nullptr)
        mImpl->extend(x);
    return *this;
}

int ZoGeInterval::split(double x, ZoGeInterval& low, ZoGeInterval& high) const
{
    // Both targets are needed even if the caller wants just one part: when either lacks an object,
    // neither is written.
    if (mImpl == nullptr || low.mImpl == nullptr || high.mImpl == nullptr)
        return 0;
    return mImpl->split(x, *low.mImpl, *high.mImpl);
}

int ZoGeInterval::subtract(const ZoGeInterval& other, ZoGeInterval& r1, ZoGeInterval& r2) const
{
    // All four objects are checked before any work starts, so a missing one cannot leave r1
    // written and r2 not.
    if (mImpl == nullptr || other.mImpl == nullptr || r1.mImpl == nullptr || r2.mImpl == nullptr)
        return 0;
    return mImpl->subtract(*other.mImpl, *r1.mImpl, *r2.mImpl);
}

int ZoGeInterval::isOverlapAtUpper(const ZoGeInterval& other, ZoGeInterval& overlap) const
{
    if (mImpl == nullptr || other.mImpl == nullptr || overlap.mImpl == nullptr)
        return 0;
    return mImpl->isOverlapAtUpper(*other.mImpl, *overlap.mImpl);
}

// Without an object the answer is 0 and x keeps the value the caller passed in.
int ZoGeInterval::isPeriodicallyOn(double period, double& x)
{
    return mImpl != nullptr ? mImpl->isPeriodicallyOn(period, x) : 0;
}
