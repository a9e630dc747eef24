/*
 * Keeps a point on a surface as a parameter pair and works out its position, derivatives and
 * normal on demand. Results sit in a ZoGePointOnSurfaceData record with a flag for each: a getter
 * looks at the flag, has the surface fill the record if it is clear, and returns the stored value.
 * Changing the parameter, surface or transform clears the flags, and so does word from the
 * surface, arriving through a link, that it was modified or deleted. The point owns its transform
 * matrix and the evaluator data, but not the surface.
 */
#include "zoge/analytic/imp_point_on_surface.h"

#include "zoge/analytic/evaluator_data_surface.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/imp_surface.h"
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/link.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

// The transform a point holds is one of the library's heap objects: it goes through the
// allocation entry like every other.
ZoGeMatrix3d* newMatrix(const ZoGeMatrix3d& m)
{
    void* where = ZoGeAllocEntry::allocate(sizeof(ZoGeMatrix3d));
    return where != nullptr ? ::new (where) ZoGeMatrix3d(m) : nullptr;
}

void freeMatrix(ZoGeMatrix3d* m)
{
    if (m == nullptr)
        return;
    // The matrix was built by placement new, so its destructor is run by hand and the storage goes
    // back to the entry it came from; a plain delete would not pair with allocate.
    m->~ZoGeMatrix3d();
    ZoGeAllocEntry::release(m);
}

} // namespace

// ---------------------------------------------------------------------------------------
// The record

ZoGeEvaluatorDataSurface::~ZoGeEvaluatorDataSurface() {}

ZoGePointOnSurfaceData::ZoGePointOnSurfaceData()
    : mParameter(0.0, 0.0), mTransform(nullptr), mEvalData(nullptr), mComputed(0)
{
}

// The flags exist twice, here and in the evaluator data, and have to fall together. The values
// stay in place, so a reader that does not check the flags still sees the last ones.
void ZoGePointOnSurfaceData::invalidate()
{
    mComputed = 0;
    if (mEvalData != nullptr)
        mEvalData->setComputed(0);
}

void ZoGePointOnSurfaceData::markComputed(unsigned short bit)
{
    mComputed = static_cast<unsigned short>(mComputed | bit);
    if (mEvalData != nullptr)
        mEvalData->setComputed(static_cast<unsigned short>(mEvalData->computed() | bit));
}

ZoGeVector3d ZoGePointOnSurfaceData::uDeriv(int order) const
{
    if (order == 1)
        return mUD1;
    if (order == 2)
        return mUD2;
    // Orders other than 1 and 2 are not stored. Since uDerivIsComputed(3) is 0 as well, asking a
    // point for order 3 runs evaluate on each call and still ends here.
    return ZoGeVector3d::kIdentity;
}

ZoGeVector3d ZoGePointOnSurfaceData::vDeriv(int order) const
{
    if (order == 1)
        return mVD1;
    if (order == 2)
        return mVD2;
    return ZoGeVector3d::kIdentity;
}

void ZoGePointOnSurfaceData::setPoint(const ZoGePoint3d& p)
{
    mPoint = p;
    markComputed(kPoint);
}

void ZoGePointOnSurfaceData::setUDeriv(int order, const ZoGeVector3d& v)
{
    if (order == 1) {
        mUD1 = v;
        markComputed(kUDeriv1);
    } else if (order == 2) {
        mUD2 = v;
        markComputed(kUDeriv2);
    }
}

void ZoGePointOnSurfaceData::setVDeriv(int order, const ZoGeVector3d& v)
{
    if (order == 1) {
        mVD1 = v;
        markComputed(kVDeriv1);
    } else if (order == 2) {
        mVD2 = v;
        markComputed(kVDeriv2);
    }
}

void ZoGePointOnSurfaceData::setMixedPartial(const ZoGeVector3d& v)
{
    mMixed = v;
    markComputed(kMixedPartial);
}

void ZoGePointOnSurfaceData::setNormal(const ZoGeVector3d& v)
{
    mNormal = v;
    markComputed(kNormal);
}

int ZoGePointOnSurfaceData::uDerivIsComputed(int order) const
{
    if (order < 1 || order > 2)
        return 0;
    // Order 1 tests the value 1 and order 2 the value 2; the v version shifts two places further
    // and tests 4 and 8. The flag constants must keep these values for setters and tests to agree.
    return (mComputed & (1u << (order - 1))) != 0;
}

int ZoGePointOnSurfaceData::vDerivIsComputed(int order) const
{
    if (order < 1 || order > 2)
        return 0;
    return (mComputed & (1u << (order + 1))) != 0;
}

// ---------------------------------------------------------------------------------------
// Construction

ZoGeImpPointOnSurface::ZoGeImpPointOnSurface() : mSurface(nullptr)
{
    setEntity3d(nullptr, ZoGe::kPointOnSurface);
    // A default point lies on the xy plane at parameter (0, 0). mSurface has to be null
    // beforehand, as setSurface compares it and unlinks whatever it finds.
    setSurface(ZoGeImpPlanarEnt::kXYPlane);
}

ZoGeImpPointOnSurface::ZoGeImpPointOnSurface(const ZoGeImpSurface& surface) : mSurface(nullptr)
{
    setEntity3d(nullptr, ZoGe::kPointOnSurface);
    setSurface(surface);
}

ZoGeImpPointOnSurface::ZoGeImpPointOnSurface(const ZoGeImpSurface& surface,
                                             const ZoGePoint2d& uv)
    : mSurface(nullptr)
{
    setEntity3d(nullptr, ZoGe::kPointOnSurface);
    setSurface(surface);
    setParameter(uv);
}

ZoGeImpPointOnSurface::ZoGeImpPointOnSurface(const ZoGeImpPointOnSurface& other)
    : ZoGeImpPointEnt3d(other), mSurface(nullptr)
{
    // A point whose surface is gone copies without one.
    if (other.mSurface != nullptr)
        setSurface(*other.mSurface);
    // Follows setSurface, which clears the flags: the assignment brings back the other point's
    // results together with their flags. The evaluator data and matrix still belong to the other
    // point, so both pointers are cleared and the matrix is duplicated; sharing them would free
    // them twice.
    mData = other.mData;
    mData.setEvalData(nullptr);
    mData.setTransform(nullptr);
    if (other.mData.transform() != nullptr)
        mData.setTransform(newMatrix(*other.mData.transform()));
}

ZoGeImpPointOnSurface::~ZoGeImpPointOnSurface()
{
    // deleteTransform returns early when there is no matrix, so the evaluator data needs its own
    // call.
    deleteTransform();
    deleteEvalData();
    if (mSurface != nullptr)
        removeLink(*mSurface, kLinkPointOnSurface);
}

ZoGeImpObject* ZoGeImpPointOnSurface::copy() const
{
    return ZOGE_NEW(ZoGeImpPointOnSurface)(*this);
}

ZoGeImpPointOnSurface& ZoGeImpPointOnSurface::operator=(const ZoGeImpPointOnSurface& other)
{
    // Without this test self-assignment would delete the matrix below and then find none to copy.
    if (this == &other)
        return *this;
    ZoGeImpPointEnt3d::operator=(other);
    // Both must go before mData is overwritten, which would lose the pointers to them. setSurface
    // cannot be relied on for it, as it returns at once when the two points share a surface.
    deleteTransform();
    deleteEvalData();
    if (other.mSurface != nullptr) {
        setSurface(*other.mSurface);
    } else if (mSurface != nullptr) {
        removeLink(*mSurface, kLinkPointOnSurface);
        mSurface = nullptr;
    }
    mData = other.mData;
    mData.setEvalData(nullptr);
    mData.setTransform(nullptr);
    if (other.mData.transform() != nullptr)
        mData.setTransform(newMatrix(*other.mData.transform()));
    notifyModified();
    return *this;
}

// ---------------------------------------------------------------------------------------
// Type and events

int ZoGeImpPointOnSurface::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (id == ZoGe::kPointOnSurface)
        return 1;
    return ZoGeImpPointEnt3d::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpPointOnSurface::type(int) const
{
    return ZoGe::kPointOnSurface;
}

// The parameter is kept, so the next getter evaluates the changed surface at the same place in (u,
// v).
void ZoGeImpPointOnSurface::eventModified(const ZoGeLink&)
{
    deleteEvalData();
}

void ZoGeImpPointOnSurface::eventDeleted(const ZoGeLink&)
{
    // No removeLink here: the surface at the far end is going away. From now on evaluate returns
    // at once and getters hand out what the record last held.
    mSurface = nullptr;
    resetComputedData();
}

// ---------------------------------------------------------------------------------------
// Building blocks

void ZoGeImpPointOnSurface::deleteEvalData()
{
    delete mData.evalData();
    // The pointer is cleared before invalidate, which writes through it when it is not null.
    mData.setEvalData(nullptr);
    mData.invalidate();
}

void ZoGeImpPointOnSurface::resetComputedData()
{
    mData.invalidate();
}

void ZoGeImpPointOnSurface::deleteTransform()
{
    if (mData.transform() == nullptr)
        return;
    freeMatrix(mData.transform());
    mData.setTransform(nullptr);
    deleteEvalData();
}

void ZoGeImpPointOnSurface::evaluate(int numDerivs) const
{
    // Without a surface the record keeps what it last held.
    if (mSurface == nullptr)
        return;
    mSurface->evaluate(numDerivs, mData, 0);
    // Evaluator data the surface could not allocate leaves the point uncomputed: it is then
    // unknown, never the one an earlier parameter left.
    if (!mData.pointIsComputed()) {
        const double nan = zoInertValue();
        mData.setPoint(ZoGePoint3d(nan, nan, nan));
        // setPoint has just flagged the NaN as computed; clearing that makes the next getter try
        // again.
        mData.invalidate();
    }
}

void ZoGeImpPointOnSurface::evalNormal() const
{
    if (mSurface != nullptr)
        mSurface->evalNormal(mData);
}

// ---------------------------------------------------------------------------------------
// Setting

ZoGeImpPointOnSurface& ZoGeImpPointOnSurface::setSurface(const ZoGeImpSurface& surface)
{
    if (mSurface == &surface)
        return *this;
    if (mSurface != nullptr)
        removeLink(*mSurface, kLinkPointOnSurface);
    mSurface = nullptr;
    // Without the link the point would never hear of the surface's deletion. The stand-in
    // of a surface wrapper without an object is no surface, and a stand-in links to nothing.
    if (!zoIsInert(&surface) && !zoIsInert(this) && createLink(surface, kLinkPointOnSurface))
        mSurface = &surface;
    deleteTransform();
    deleteEvalData();
    if (mSurface == nullptr) {
        // The point of a surface the object could not hold is unknown, not the last one.
        const double nan = zoInertValue();
        mData.setPoint(ZoGePoint3d(nan, nan, nan));
    }
    // Takes back the flag setPoint may have set above. With no surface evaluate does nothing, so
    // point() still returns the NaN.
    resetComputedData();
    notifyModified();
    return *this;
}

ZoGeImpPointOnSurface& ZoGeImpPointOnSurface::setParameter(const ZoGePoint2d& uv)
{
    mData.setParameter(uv);
    resetComputedData();
    notifyModified();
    return *this;
}

void ZoGeImpPointOnSurface::setPoint(const ZoGePoint2d& uv, const ZoGePoint3d& point)
{
    // Comes first because it clears the flags: after setPoint it would leave the given point
    // marked as uncomputed, and the next point() would evaluate the surface instead.
    setParameter(uv);
    mData.setPoint(point);
    // Only the record knows the point: the evaluator data did not compute it.
    if (mData.evalData() != nullptr)
        mData.evalData()->setComputed(static_cast<unsigned short>(
            mData.evalData()->computed() & ~ZoGePointOnSurfaceData::kPoint));
}

// ---------------------------------------------------------------------------------------
// Evaluation

ZoGePoint3d ZoGeImpPointOnSurface::point() const
{
    // mData is a cache that const getters fill, asking for no more than they need: here order 0,
    // the point alone.
    if (!mData.pointIsComputed())
        evaluate(0);
    return mData.point();
}

ZoGeVector3d ZoGeImpPointOnSurface::uDeriv(int order) const
{
    if (!mData.uDerivIsComputed(order))
        evaluate(order);
    return mData.uDeriv(order);
}

ZoGeVector3d ZoGeImpPointOnSurface::vDeriv(int order) const
{
    if (!mData.vDerivIsComputed(order))
        evaluate(order);
    return mData.vDeriv(order);
}

ZoGeVector3d ZoGeImpPointOnSurface::mixedPartial() const
{
    if (!mData.mixedPartialIsComputed())
        evaluate(2);
    return mData.mixedPartial();
}

ZoGeVector3d ZoGeImpPointOnSurface::normal() const
{
    if (!mData.normalIsComputed())
        evalNormal();
    return mData.normal();
}

// Moves this object to uv for good. No flag test is needed, as setParameter has just cleared them;
// the derivative and normal overloads that take uv work in the same way.
ZoGePoint3d ZoGeImpPointOnSurface::point(const ZoGePoint2d& uv)
{
    setParameter(uv);
    evaluate(0);
    return mData.point();
}

ZoGeVector3d ZoGeImpPointOnSurface::uDeriv(int order, const ZoGePoint2d& uv)
{
    setParameter(uv);
    evaluate(order);
    return mData.uDeriv(order);
}

ZoGeVector3d ZoGeImpPointOnSurface::vDeriv(int order, const ZoGePoint2d& uv)
{
    setParameter(uv);
    evaluate(order);
    return mData.vDeriv(order);
}

ZoGeVector3d ZoGeImpPointOnSurface::mixedPartial(const ZoGePoint2d& uv)
{
    setParameter(uv);
    evaluate(2);
    return mData.mixedPartial();
}

ZoGeVector3d ZoGeImpPointOnSurface::normal(const ZoGePoint2d& uv)
{
    setParameter(uv);
    evalNormal();
    return mData.normal();
}

ZoGePoint3d ZoGeImpPointOnSurface::point(const ZoGeImpSurface& surface, const ZoGePoint2d& uv)
{
    setSurface(surface);
    return point(uv);
}

ZoGeVector3d ZoGeImpPointOnSurface::uDeriv(const ZoGeImpSurface& surface, int order,
                                           const ZoGePoint2d& uv)
{
    setSurface(surface);
    return uDeriv(order, uv);
}

ZoGeVector3d ZoGeImpPointOnSurface::vDeriv(const ZoGeImpSurface& surface, int order,
                                           const ZoGePoint2d& uv)
{
    setSurface(surface);
    return vDeriv(order, uv);
}

ZoGeVector3d ZoGeImpPointOnSurface::mixedPartial(const ZoGeImpSurface& surface,
                                                 const ZoGePoint2d& uv)
{
    setSurface(surface);
    return mixedPartial(uv);
}

ZoGeVector3d ZoGeImpPointOnSurface::normal(const ZoGeImpSurface& surface, const ZoGePoint2d& uv)
{
    setSurface(surface);
    return normal(uv);
}

// ---------------------------------------------------------------------------------------
// Tangent vectors

ZoGeVector3d ZoGeImpPointOnSurface::tangentVector(const ZoGeVector2d& vec) const
{
    const ZoGeVector3d su = uDeriv(1);
    const ZoGeVector3d sv = vDeriv(1);
    return vec.x * su + vec.y * sv;
}

ZoGeVector2d ZoGeImpPointOnSurface::inverseTangentVector(const ZoGeVector3d& vec) const
{
    const ZoGeVector3d su = uDeriv(1);
    const ZoGeVector3d sv = vDeriv(1);
    const double g11 = su.dotProduct(su);
    const double g12 = su.dotProduct(sv);
    const double g22 = sv.dotProduct(sv);
    const double det = g11 * g22 - g12 * g12;
    // Parallel derivatives span no parameter plane to fit in. Rounding seldom leaves their
    // determinant exactly 0, and what it leaves gives an arbitrary answer: test the vectors.
    if (det == 0.0 || su.isParallelTo(sv, ZoGeContext::gTol))
        return ZoGeVector2d(0.0, 0.0);
    // Least squares: solves the 2 by 2 system of dot products for the combination of su and sv
    // nearest to vec, so the part of vec off the tangent plane drops out. For su = (2, 0, 0), sv =
    // (1, 1, 0) and vec = (3, 1, 5), det = 4 * 2 - 2 * 2 = 4, suw = 6, svw = 4, and the result is
    // (1, 1).
    const double suw = su.dotProduct(vec);
    const double svw = sv.dotProduct(vec);
    return ZoGeVector2d((suw * g22 - svw * g12) / det, (g11 * svw - suw * g12) / det);
}

ZoGeVector3d ZoGeImpPointOnSurface::tangentVector(const ZoGeVector2d& vec, const ZoGePoint2d& uv)
{
    setParameter(uv);
    return tangentVector(vec);
}

ZoGeVector2d ZoGeImpPointOnSurface::inverseTangentVector(const ZoGeVector3d& vec,
                                                         const ZoGePoint2d& uv)
{
    setParameter(uv);
    return inverseTangentVector(vec);
}

ZoGeVector3d ZoGeImpPointOnSurface::tangentVector(const ZoGeImpSurface& surface,
                                                  const ZoGeVector2d& vec,
                                                  const ZoGePoint2d& uv)
{
    setSurface(surface);
    return tangentVector(vec, uv);
}

ZoGeVector2d ZoGeImpPointOnSurface::inverseTangentVector(const ZoGeImpSurface& surface,
                                                         const ZoGeVector3d& vec,
                                                         const ZoGePoint2d& uv)
{
    setSurface(surface);
    return inverseTangentVector(vec, uv);
}

// ---------------------------------------------------------------------------------------
// Transformation and comparison

ZoGeImpEntity3d& ZoGeImpPointOnSurface::transformBy(const ZoGeMatrix3d& m)
{
    // The stand-in of a wrapper without an object takes no matrix of its own.
    if (zoIsInert(this))
        return *this;
    // The surface itself is not moved; the point carries its own matrix. A further one is
    // multiplied on from the left, so the order of calls matters.
    ZoGeMatrix3d* t = mData.transform();
    if (t != nullptr) {
        *t = m * *t;
    } else {
        // Without storage for the matrix the point stays where it is, and no dependant is
        // told that it moved.
        ZoGeMatrix3d* made = newMatrix(m);
        if (made == nullptr)
            return *this;
        mData.setTransform(made);
    }
    // Results computed under the former matrix are dropped before dependants hear of the move, so
    // one that reads the point back gets it evaluated anew.
    deleteEvalData();
    resetComputedData();
    notifyTransformed(m);
    return *this;
}

int ZoGeImpPointOnSurface::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    if (other.type(1) != type(1))
        return 0;
    const ZoGeImpPointOnSurface& pos = static_cast<const ZoGeImpPointOnSurface&>(other);
    if (mSurface != pos.mSurface &&
        (mSurface == nullptr || pos.mSurface == nullptr || !mSurface->isEqualTo(*pos.mSurface, tol)))
        return 0;
    // Two points without a matrix match, but none against an identity matrix does not. The
    // matrices are compared with ==, while tol serves the surfaces and points.
    const ZoGeMatrix3d* t1 = mData.transform();
    const ZoGeMatrix3d* t2 = pos.mData.transform();
    if (t1 != t2 && (t1 == nullptr || t2 == nullptr || !(*t1 == *t2)))
        return 0;
    // Parameters are not compared: on a closed surface, values of u a full turn apart name the
    // same place and count as equal.
    return point().isEqualTo(pos.point(), tol);
}

ZoGeImpPointOnSurface::ZoGeImpPointOnSurface(ZoInertTag) : mSurface(nullptr)
{
    setEntity3d(nullptr, ZoGe::kPointOnSurface);
    const double nan = zoInertValue();
    // setPoint marks the point as computed, so point() returns NaN straight away. There is no
    // surface to evaluate, and transformBy leaves this object alone.
    mData.setParameter(ZoGePoint2d(nan, nan));
    mData.setPoint(ZoGePoint3d(nan, nan, nan));
}

ZoGeImpPointOnSurface& ZoGeImpPointOnSurface::inert()
{
    return zoInertFrom<ZoGeImpPointOnSurface>([] { return ZoGeImpPointOnSurface(ZoInertTag()); });
}
