/*
 * Implements the planar bounding block by forwarding to a 3D block object held through the entity
 * base. Points and vectors gain a zero z on the way in and lose their z on the way out. The imp
 * helper fetches the object, and the methods test it for null before each use. Containment and
 * disjointness take their tolerance from ZoGeContext::gTol at the time of the call.
 */
#include "zoge/curves/bound_block2d.h"

#include "zoge/curves/imp_bound_block3d.h"
#include "zoge/foundation/context.h"

// One 3D block at z = 0 serves the plane. A wrapper whose construction could not get its
// object holds none: its queries answer the empty results and its setters do nothing.
namespace {

ZoGeImpBoundBlock3d* imp(const ZoGeBoundBlock2d& w)
{
    // The cast is unchecked: it relies on the wrapper holding a ZoGeImpBoundBlock3d or nothing. A
    // const wrapper still yields a mutable object.
    return static_cast<ZoGeImpBoundBlock3d*>(ZoGeImpEntity3d::impEntity3d(w));
}

ZoGePoint3d lift(const ZoGePoint2d& p) { return ZoGePoint3d(p.x, p.y, 0.0); }

ZoGeVector3d lift(const ZoGeVector2d& v) { return ZoGeVector3d(v.x, v.y, 0.0); }

// A new block that already carries the 2D code, so that attaching it stores -61.
ZoGeImpBoundBlock3d* as2d(ZoGeImpBoundBlock3d* b)
{
    // The allocation may yield null, which must reach the base constructor unchanged. No wrapper
    // exists yet at this point, so the first argument of setEntity2d is null.
    if (b != nullptr)
        b->setEntity2d(nullptr, ZoGe::kBoundBlock2d);
    return b;
}

} // namespace

ZoGeBoundBlock2d::ZoGeBoundBlock2d() : ZoGeEntity2d(as2d(ZOGE_NEW(ZoGeImpBoundBlock3d)())) {}

ZoGeBoundBlock2d::ZoGeBoundBlock2d(const ZoGeBoundBlock2d& src) : ZoGeEntity2d(src) {}

ZoGeBoundBlock2d::ZoGeBoundBlock2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2)
    : ZoGeEntity2d(as2d(ZOGE_NEW(ZoGeImpBoundBlock3d)(lift(p1), lift(p2))))
{
}

// The 3D block takes three edges and the plane supplies two, so kIdentity fills the third place.
ZoGeBoundBlock2d::ZoGeBoundBlock2d(const ZoGePoint2d& base, const ZoGeVector2d& e1, const ZoGeVector2d& e2)
    : ZoGeEntity2d(as2d(ZOGE_NEW(ZoGeImpBoundBlock3d)(lift(base), lift(e1), lift(e2), ZoGeVector3d::kIdentity)))
{
}

void ZoGeBoundBlock2d::getMinMaxPoints(ZoGePoint2d& min, ZoGePoint2d& max) const
{
    // Without an object the outputs keep the caller's values, so initialise them if that case
    // matters.
    if (imp(*this) == nullptr)
        return;
    ZoGePoint3d lo, hi;
    imp(*this)->getMinMaxPoints(lo, hi);
    min.set(lo.x, lo.y);
    max.set(hi.x, hi.y);
}

void ZoGeBoundBlock2d::get(ZoGePoint2d& base, ZoGeVector2d& e1, ZoGeVector2d& e2) const
{
    if (imp(*this) == nullptr)
        return;
    ZoGePoint3d b;
    ZoGeVector3d v1, v2, v3;
    // v3 is there only because the 3D call returns three edges; it is dropped.
    imp(*this)->get(b, v1, v2, v3);
    base.set(b.x, b.y);
    e1.set(v1.x, v1.y);
    e2.set(v2.x, v2.y);
}

ZoGeBoundBlock2d& ZoGeBoundBlock2d::set(const ZoGePoint2d& p1, const ZoGePoint2d& p2)
{
    // The reference is returned even when nothing was set, so chained calls still work.
    if (imp(*this) != nullptr)
        imp(*this)->set(lift(p1), lift(p2));
    return *this;
}

ZoGeBoundBlock2d& ZoGeBoundBlock2d::set(const ZoGePoint2d& base, const ZoGeVector2d& e1, const ZoGeVector2d& e2)
{
    if (imp(*this) != nullptr)
        imp(*this)->set(lift(base), lift(e1), lift(e2), ZoGeVector3d::kIdentity);
    return *this;
}

ZoGeBoundBlock2d& ZoGeBoundBlock2d::extend(const ZoGePoint2d& p)
{
    if (imp(*this) != nullptr)
        imp(*this)->extend(lift(p));
    return *this;
}

int ZoGeBoundBlock2d::contains(const ZoGePoint2d& p) const
{
    return imp(*this) != nullptr ? imp(*this)->contains(lift(p), ZoGeContext::gTol.equalPoint()) : 0;
}

int ZoGeBoundBlock2d::isDisjoint(const ZoGeBoundBlock2d& other) const
{
    // A missing object on either side gives 0, so 0 alone does not prove that the blocks overlap.
    if (imp(*this) == nullptr || imp(other) == nullptr)
        return 0;
    return imp(*this)->isDisjoint(*imp(other), ZoGeContext::gTol.equalPoint());
}

ZoGeBoundBlock2d& ZoGeBoundBlock2d::swell(double d)
{
    if (imp(*this) != nullptr)
        imp(*this)->swell(d);
    return *this;
}

int ZoGeBoundBlock2d::isBox() const { return imp(*this) != nullptr ? imp(*this)->isBox() : 0; }

ZoGeBoundBlock2d& ZoGeBoundBlock2d::setToBox(int flag)
{
    if (imp(*this) != nullptr)
        imp(*this)->setToBox(flag);
    return *this;
}

// The object keeps serving this wrapper, with this class's code, whatever block it is given.
ZoGeBoundBlock2d& ZoGeBoundBlock2d::operator=(const ZoGeBoundBlock2d& src)
{
    ZoGeImpBoundBlock3d* target = imp(*this);
    // Leaves this block unchanged when either side has no object or when it is assigned to itself.
    if (target == nullptr || imp(src) == nullptr || &src == this)
        return *this;
    *target = *imp(src);
    // Must come after the copy, so that the code ends up as kBoundBlock2d whatever the source
    // object carried.
    target->setEntity2d(target->entity2d(0), ZoGe::kBoundBlock2d);
    return *this;
}
