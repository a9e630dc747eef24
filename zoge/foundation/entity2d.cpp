/*
 * Carries out operations on plane entities by lifting their arguments into the plane z = 0 and
 * forwarding them to the 3D implementation object. Construction, copying, assignment and release
 * go through the wrapper operations template, which works on the object pointer and the ownership
 * word. Type and equality queries test the pointer first and answer for an empty wrapper
 * themselves, while the geometric calls go through ZOGE_IMP and so reach the inert object instead
 * of null.
 */
#include "zoge/foundation/entity2d.h"

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/line2d.h"
#include "zoge/foundation/imp_entity3d.h"
#include "zoge/foundation/internal/entity_wrapper_ops.h"
#include "zoge/foundation/internal/inert_imp.h"
#include "zoge/foundation/matrix2d.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector2d.h"
#include "zoge/foundation/vector3d.h"

// The object, or the inert one of a wrapper that has none.
#define ZOGE_IMP zoImpOf<ZoGeImpEntity3d>(*this)

typedef ZoGeEntityWrapperOps<ZoGeEntity2d> Ops2d;

ZoGeEntity2d::ZoGeEntity2d() : mImp(nullptr), mOwnership(ZoGeOwnership::kOwns) {}

ZoGeEntity2d::ZoGeEntity2d(ZoGeImpEntity3d* imp) : mImp(nullptr), mOwnership(ZoGeOwnership::kOwns) { Ops2d::attachOwning(*this, imp); }

// The unnamed int only selects this overload. The ownership word starts as borrowing because imp
// belongs to someone else and must survive this wrapper.
ZoGeEntity2d::ZoGeEntity2d(ZoGeImpEntity3d& imp, int) : mImp(nullptr), mOwnership(ZoGeOwnership::kBorrows)
{
    Ops2d::attachBorrowing(*this, imp);
}

ZoGeEntity2d::ZoGeEntity2d(const ZoGeEntity2d& src) : mImp(nullptr), mOwnership(ZoGeOwnership::kOwns) { Ops2d::copyConstruct(*this, src); }

ZoGeEntity2d::~ZoGeEntity2d() { Ops2d::release(*this); }

ZoGeEntity2d& ZoGeEntity2d::operator=(const ZoGeEntity2d& src)
{
    Ops2d::assign(*this, src);
    return *this;
}

ZoGeEntity2d* ZoGeEntity2d::copy() const { return Ops2d::copyWrapper(*this); }

// Without an object the wrapper is an entity of no more specific kind.
ZoGe::EntityId ZoGeEntity2d::type() const { return mImp != nullptr ? ZOGE_IMP.type(1) : ZoGe::kEntity2d; }

int ZoGeEntity2d::isKindOf(ZoGe::EntityId id) const
{
    // The 1 asks for the 2D view: an object with a negative code then matches kEntity2d, and its
    // entity-level test no longer accepts kEntity3d.
    return mImp != nullptr ? ZOGE_IMP.isKindOf(id, 1) : id == ZoGe::kEntity2d;
}

int ZoGeEntity2d::isEqualTo(const ZoGeEntity2d& other, const ZoGeTol& tol) const
{
    // An empty wrapper equals nothing, not even itself, so operator!= is true for two empty
    // wrappers.
    return mImp != nullptr && other.mImp != nullptr ? ZOGE_IMP.isEqualTo(*other.mImp, tol) : 0;
}

bool ZoGeEntity2d::operator==(const ZoGeEntity2d& other) const 
{
    return mImp != nullptr && other.mImp != nullptr && *mImp == *other.mImp;
}

bool ZoGeEntity2d::operator!=(const ZoGeEntity2d& other) const { return !(*this == other); }

int ZoGeEntity2d::isOn(const ZoGePoint2d& p, const ZoGeTol& tol) const
{
    return ZOGE_IMP.isOn(ZoGePoint3d(p.x, p.y, 0.0), tol);
}

// The plane's transformation in space: z is scaled by the factor by which m scales the x
// axis, so that a uniform 2D scaling scales the implementation's z as well.
ZoGeEntity2d& ZoGeEntity2d::transformBy(const ZoGeMatrix2d& m)
{
    const ZoGeVector2d xImage(m(0, 0), m(1, 0));
    // A length within tolerance of 1 counts as exactly 1, so rounding in a rotation adds no z
    // scale. A uniform scaling by 3 gives xImage (3, 0) and s = 3; a reflection gives s = 1, since
    // a length has no sign.
    const double s = xImage.isUnitLength(ZoGeContext::gTol) ? 1.0 : xImage.length();
    ZoGeMatrix3d m3;
    // Index 2 of m moves to index 3 of m3, which frees row and column 2 for z. A translation by
    // (5, 7) sits in m(0, 2) and m(1, 2) and lands in m3(0, 3) and m3(1, 3).
    m3(0, 0) = m(0, 0); m3(0, 1) = m(0, 1); m3(0, 2) = 0.0; m3(0, 3) = m(0, 2);
    m3(1, 0) = m(1, 0); m3(1, 1) = m(1, 1); m3(1, 2) = 0.0; m3(1, 3) = m(1, 2);
    m3(2, 0) = 0.0;     m3(2, 1) = 0.0;     m3(2, 2) = s;   m3(2, 3) = 0.0;
    m3(3, 0) = m(2, 0); m3(3, 1) = m(2, 1); m3(3, 2) = 0.0; m3(3, 3) = m(2, 2);
    ZOGE_IMP.transformBy(m3);
    return *this;
}

ZoGeEntity2d& ZoGeEntity2d::translateBy(const ZoGeVector2d& v)
{
    ZOGE_IMP.translateBy(ZoGeVector3d(v.x, v.y, 0.0));
    return *this;
}

ZoGeEntity2d& ZoGeEntity2d::rotateBy(double angle, const ZoGePoint2d& center)
{
    ZOGE_IMP.rotateBy(angle, ZoGeVector3d::kZAxis, ZoGePoint3d(center.x, center.y, 0.0));
    return *this;
}

// The reflection in a line of the plane z = 0 is the reflection in the vertical plane
// through it.
ZoGeEntity2d& ZoGeEntity2d::mirror(const ZoGeLine2d& line)
{
    const ZoGePoint2d p = line.pointOnLine();
    const ZoGeVector2d d = line.direction();
    // The normal is the line's direction turned by a quarter: direction (1, 0) gives (0, 1, 0), so
    // mirroring in the x axis flips y. The plane is a local that lasts only for the call below.
    const ZoGeImpPlanarEnt plane(ZoGePoint3d(p.x, p.y, 0.0), ZoGeVector3d(-d.y, d.x, 0.0));
    ZOGE_IMP.mirror(plane);
    return *this;
}

ZoGeEntity2d& ZoGeEntity2d::scaleBy(double factor, const ZoGePoint2d& center)
{
    ZOGE_IMP.scaleBy(factor, ZoGePoint3d(center.x, center.y, 0.0));
    return *this;
}

ZoGeEntity3d* ZoGeEntity2d::newEntity3d(ZoGeImpEntity3d* imp) const
{
    // The template argument picks the wrapper class, whatever type code imp holds.
    return ZoGeEntityWrapperOps<ZoGeEntity3d>::newOwning(imp);
}

ZoGeEntity2d* ZoGeEntity2d::newEntity2d(ZoGeImpEntity3d* imp) const { return Ops2d::newOwning(imp); }

ZoGeEntity3d* ZoGeEntity2d::newEntity3d(ZoGeImpEntity3d& imp, int) const
{
    return ZoGeEntityWrapperOps<ZoGeEntity3d>::newBorrowing(imp);
}

ZoGeEntity2d* ZoGeEntity2d::newEntity2d(ZoGeImpEntity3d& imp, int) const { return Ops2d::newBorrowing(imp); }
