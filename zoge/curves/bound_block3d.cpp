/*
 * Implements the spatial bounding block by handing each operation to the ZoGeImpBoundBlock3d
 * behind the wrapper. Points and vectors pass straight through, since both sides work in 3D. The
 * imp helper fetches the object, which is tested for null before each use, and the setters return
 * the wrapper itself so that calls can be chained.
 */
#include "zoge/curves/bound_block3d.h"

#include "zoge/curves/imp_bound_block3d.h"
#include "zoge/foundation/context.h"

// A wrapper whose construction could not get its object holds none: its queries answer the
// empty results and its setters do nothing.
namespace {

ZoGeImpBoundBlock3d* imp(const ZoGeBoundBlock3d& w)
{
    // An unchecked downcast: the wrapper must hold a ZoGeImpBoundBlock3d or nothing.
    return static_cast<ZoGeImpBoundBlock3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

} // namespace

// The new block goes to the base with the code it was built with; the 2D wrapper sets its own code
// first.
ZoGeBoundBlock3d::ZoGeBoundBlock3d() : ZoGeEntity3d(ZOGE_NEW(ZoGeImpBoundBlock3d)()) {}

ZoGeBoundBlock3d::ZoGeBoundBlock3d(const ZoGeBoundBlock3d& src) : ZoGeEntity3d(src) {}

ZoGeBoundBlock3d::ZoGeBoundBlock3d(const ZoGePoint3d& base, const ZoGeVector3d& e1, const ZoGeVector3d& e2,
                                   const ZoGeVector3d& e3)
    : ZoGeEntity3d(ZOGE_NEW(ZoGeImpBoundBlock3d)(base, e1, e2, e3))
{
}

void ZoGeBoundBlock3d::getMinMaxPoints(ZoGePoint3d& min, ZoGePoint3d& max) const
{
    // Without an object min and max are not written, so the caller sees its old values.
    if (imp(*this) != nullptr)
        imp(*this)->getMinMaxPoints(min, max);
}

void ZoGeBoundBlock3d::get(ZoGePoint3d& base, ZoGeVector3d& e1, ZoGeVector3d& e2, ZoGeVector3d& e3) const
{
    if (imp(*this) != nullptr)
        imp(*this)->get(base, e1, e2, e3);
}

ZoGeBoundBlock3d& ZoGeBoundBlock3d::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2)
{
    if (imp(*this) != nullptr)
        imp(*this)->set(p1, p2);
    return *this;
}

ZoGeBoundBlock3d& ZoGeBoundBlock3d::set(const ZoGePoint3d& base, const ZoGeVector3d& e1, const ZoGeVector3d& e2,
                                        const ZoGeVector3d& e3)
{
    if (imp(*this) != nullptr)
        imp(*this)->set(base, e1, e2, e3);
    return *this;
}

ZoGeBoundBlock3d& ZoGeBoundBlock3d::extend(const ZoGePoint3d& p)
{
    if (imp(*this) != nullptr)
        imp(*this)->extend(p);
    return *this;
}

int ZoGeBoundBlock3d::contains(const ZoGePoint3d& p) const
{
    return imp(*this) != nullptr ? imp(*this)->contains(p, ZoGeContext::gTol.equalPoint()) : 0;
}

int ZoGeBoundBlock3d::isDisjoint(const ZoGeBoundBlock3d& other) const
{
    // Both objects are needed for a comparison; if one is missing the answer is 0, the same as for
    // blocks that are not disjoint.
    if (imp(*this) == nullptr || imp(other) == nullptr)
        return 0;
    return imp(*this)->isDisjoint(*imp(other), ZoGeContext::gTol.equalPoint());
}

ZoGeBoundBlock3d& ZoGeBoundBlock3d::swell(double d)
{
    if (imp(*this) != nullptr)
        imp(*this)->swell(d);
    return *this;
}

int ZoGeBoundBlock3d::isBox() const { return imp(*this) != nullptr ? imp(*this)->isBox() : 0; }

ZoGeBoundBlock3d& ZoGeBoundBlock3d::setToBox(int flag)
{
    if (imp(*this) != nullptr)
        imp(*this)->setToBox(flag);
    return *this;
}

// The object keeps serving this wrapper, with this class's code, whatever block it is given.
ZoGeBoundBlock3d& ZoGeBoundBlock3d::operator=(const ZoGeBoundBlock3d& src)
{
    ZoGeImpBoundBlock3d* target = imp(*this);
    // The null tests protect the two dereferences in the copy below, and self-assignment has
    // nothing to do.
    if (target == nullptr || imp(src) == nullptr || &src == this)
        return *this;
    *target = *imp(src);
    // Runs after the copy so that kBoundBlock3d is the code that stays, with the wrapper
    // entity3d(0) reports passed back in.
    target->setEntity3d(target->entity3d(0), ZoGe::kBoundBlock3d);
    return *this;
}
