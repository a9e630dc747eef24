#include "zoge/curves/imp_point_on_curve3d.h"

#include <cmath>
#include <cstdlib>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/curves/evaluator_data_curve.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/internal/owned_matrix.h"
#include "zoge/foundation/link.h"
#include "zoge/foundation/link_type.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/foundation/internal/inert_imp.h"

using zoge_detail::freeOwnedMatrix;
using zoge_detail::newOwnedMatrix;

ZoGeImpPointOnCurve3d::ZoGeImpPointOnCurve3d() : ZoGeImpPointEnt3d(), mCurve(nullptr), data()
{
    setEntity3d(nullptr, ZoGe::kPointOnCurve3d);
    // A point on a curve always has a curve: by default the x axis.
    setCurve(ZoGeImpLinearEnt3d::kXAxis);
}

ZoGeImpPointOnCurve3d::ZoGeImpPointOnCurve3d(const ZoGeImpCurve3d& curve)
    : ZoGeImpPointEnt3d(), mCurve(nullptr), data()
{
    setEntity3d(nullptr, ZoGe::kPointOnCurve3d);
    setCurve(curve);
}

ZoGeImpPointOnCurve3d::ZoGeImpPointOnCurve3d(const ZoGeImpCurve3d& curve, double t)
    : ZoGeImpPointEnt3d(), mCurve(nullptr), data()
{
    setEntity3d(nullptr, ZoGe::kPointOnCurve3d);
    setCurve(curve);
    data.parameter = t;
    resetComputedData();
    notifyModified();
}

ZoGeImpPointOnCurve3d::ZoGeImpPointOnCurve3d(const ZoGeImpPointOnCurve3d& other)
    : ZoGeImpPointEnt3d(other), mCurve(nullptr), data()
{
    // A source whose curve was deleted gives a copy without curve and link.
    if (other.mCurve != nullptr)
        setCurve(*other.mCurve);
    data = other.data;
    // The evaluator data belongs to the source; the transform is copied, never shared.
    data.evalData = nullptr;
    data.transform = other.data.transform != nullptr ? newOwnedMatrix(*other.data.transform) : nullptr;
}

ZoGeImpPointOnCurve3d& ZoGeImpPointOnCurve3d::operator=(const ZoGeImpPointOnCurve3d& other)
{
    // Self-assignment would free the record it is about to copy.
    if (this == &other)
        return *this;
    ZoGeImpPointEnt3d::operator=(other);
    freeOwnedMatrix(data.transform);
    data.transform = nullptr;
    deleteEvalData();
    if (other.mCurve != nullptr) {
        setCurve(*other.mCurve);
    } else if (mCurve != nullptr) {
        removeLink(*mCurve, kLinkPointOnCurve);
        mCurve = nullptr;
    }
    data = other.data;
    data.evalData = nullptr;
    data.transform = other.data.transform != nullptr ? newOwnedMatrix(*other.data.transform) : nullptr;
    notifyModified();
    return *this;
}

ZoGeImpPointOnCurve3d::~ZoGeImpPointOnCurve3d()
{
    freeOwnedMatrix(data.transform);
    data.transform = nullptr;
    delete data.evalData;
    data.evalData = nullptr;
    if (mCurve != nullptr)
        removeLink(*mCurve, kLinkPointOnCurve);
    mCurve = nullptr;
}

int ZoGeImpPointOnCurve3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (flag2d != 0 ? id == type(1) : id == ZoGe::kPointOnCurve3d)
        return 1;
    return ZoGeImpPointEnt3d::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpPointOnCurve3d::type(int flag2d) const
{
    if (flag2d == 0)
        return ZoGe::kPointOnCurve3d;
    return static_cast<ZoGe::EntityId>(std::abs(static_cast<int>(entityType())));
}

ZoGeImpObject* ZoGeImpPointOnCurve3d::copy() const
{
    return ZOGE_NEW(ZoGeImpPointOnCurve3d)(*this);
}

void ZoGeImpPointOnCurve3d::eventModified(const ZoGeLink&)
{
    // The curve changed: what was evaluated for it no longer holds; the transform stays.
    deleteEvalData();
}

void ZoGeImpPointOnCurve3d::eventDeleted(const ZoGeLink&)
{
    mCurve = nullptr;
    resetComputedData();
}

int ZoGeImpPointOnCurve3d::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    if (other.type(1) != type(1))
        return 0;
    const ZoGeImpPointOnCurve3d& o = static_cast<const ZoGeImpPointOnCurve3d&>(other);
    if (mCurve != o.mCurve) {
        if (mCurve == nullptr || o.mCurve == nullptr || !mCurve->isEqualTo(*o.mCurve, tol))
            return 0;
    }
    if (data.transform != o.data.transform) {
        if (data.transform == nullptr || o.data.transform == nullptr)
            return 0;
        if (!(*data.transform == *o.data.transform))
            return 0;
    }
    return o.point().isEqualTo(point(), tol) ? 1 : 0;
}

ZoGeImpEntity3d& ZoGeImpPointOnCurve3d::transformBy(const ZoGeMatrix3d& m)
{
    // The stand-in of a wrapper without an object takes no matrix of its own.
    if (zoIsInert(this))
        return *this;
    if (data.transform != nullptr) {
        *data.transform = m * *data.transform;
    } else {
        data.transform = newOwnedMatrix(m);
        // Without storage for the matrix the point stays where it is, and no dependant is
        // told that it moved.
        if (data.transform == nullptr)
            return *this;
    }
    deleteEvalData();
    notifyTransformed(m);
    return *this;
}

ZoGePoint3d ZoGeImpPointOnCurve3d::point() const
{
    if (!data.pointIsComputed())
        evaluateOrder(0);
    return data.mPoint;
}

ZoGeImpPointOnCurve3d& ZoGeImpPointOnCurve3d::setCurve(const ZoGeImpCurve3d& curve)
{
    if (&curve == mCurve)
        return *this;
    if (mCurve != nullptr)
        removeLink(*mCurve, kLinkPointOnCurve);
    mCurve = nullptr;
    // Without the link the point would never hear of the curve's deletion. The stand-in
    // of a curve wrapper without an object is no curve, and a stand-in links to nothing.
    if (!zoIsInert(&curve) && !zoIsInert(this) && createLink(curve, kLinkPointOnCurve))
        mCurve = &curve;
    freeOwnedMatrix(data.transform);
    data.transform = nullptr;
    deleteEvalData();
    if (mCurve == nullptr) {
        // The point of a curve the object could not hold is unknown, not the last one.
        const double nan = zoInertValue();
        data.mPoint.set(nan, nan, nan);
        data.computed = 1u;
    }
    notifyModified();
    return *this;
}

ZoGeImpPointOnCurve3d& ZoGeImpPointOnCurve3d::setParameter(double t)
{
    data.parameter = t;
    resetComputedData();
    notifyModified();
    return *this;
}

ZoGeVector3d ZoGeImpPointOnCurve3d::deriv(int i) const
{
    // The record holds derivatives 1..3 only.
    if (i < 1 || i > ZoGePointOnCurve3dData::kMaxDeriv)
        return ZoGeVector3d::kIdentity;
    if (!data.derivIsComputed(i))
        evaluateOrder(i);
    return formedDeriv(i);
}

ZoGePoint3d ZoGeImpPointOnCurve3d::point(double t)
{
    setParameter(t);
    evaluateOrder(0);
    return data.mPoint;
}

ZoGeVector3d ZoGeImpPointOnCurve3d::deriv(int i, double t)
{
    setParameter(t);
    if (i < 1 || i > ZoGePointOnCurve3dData::kMaxDeriv)
        return ZoGeVector3d::kIdentity;
    evaluateOrder(i);
    return formedDeriv(i);
}

ZoGePoint3d ZoGeImpPointOnCurve3d::point(const ZoGeImpCurve3d& curve, double t)
{
    setCurve(curve);
    return point(t);
}

ZoGeVector3d ZoGeImpPointOnCurve3d::deriv(int i, const ZoGeImpCurve3d& curve, double t)
{
    setCurve(curve);
    return deriv(i, t);
}

int ZoGeImpPointOnCurve3d::isSingular(const ZoGeTol& tol) const
{
    return deriv(1).isZeroLength(tol) ? 1 : 0;
}

int ZoGeImpPointOnCurve3d::curvature(double& k)
{
    ZoGeVector3d v;
    return curvature(k, v);
}

int ZoGeImpPointOnCurve3d::curvature(double& k, ZoGeVector3d& v)
{
    const ZoGeVector3d d1 = deriv(1);
    // The library-wide tolerance decides a vanishing speed, whatever the caller uses.
    if (d1.isZeroLength(ZoGeContext::gTol))
        return 0;
    const ZoGeVector3d d2 = deriv(2);
    const double len = d1.length();
    k = d1.crossProduct(d2).length() / (len * len * len);
    v = d2 - d1 * (d2.dotProduct(d1) / d1.lengthSqrd());
    return 1;
}

int ZoGeImpPointOnCurve3d::curvature(double t, double& k)
{
    setParameter(t);
    return curvature(k);
}

int ZoGeImpPointOnCurve3d::curvature(double t, double& k, ZoGeVector3d& v)
{
    setParameter(t);
    return curvature(k, v);
}

ZoGeImpPointOnCurve3d& ZoGeImpPointOnCurve3d::setPoint(double t, const ZoGePoint3d& p)
{
    setParameter(t);
    data.mPoint = p;
    data.computed |= 1u;
    return *this;
}

void ZoGeImpPointOnCurve3d::deleteEvalData() const
{
    delete data.evalData;
    data.evalData = nullptr;
    data.computed = 0;
}

void ZoGeImpPointOnCurve3d::resetComputedData() const
{
    data.computed = 0;
    if (data.evalData != nullptr)
        data.evalData->computed = 0;
}

void ZoGeImpPointOnCurve3d::deleteTransform()
{
    if (data.transform == nullptr)
        return;
    freeOwnedMatrix(data.transform);
    data.transform = nullptr;
    deleteEvalData();
}

ZoGeVector3d ZoGeImpPointOnCurve3d::formedDeriv(int i) const
{
    // An order the curve does not form (offset curves stop at the second) leaves the entry
    // as an earlier curve or parameter left it: that is no answer, the zero vector is.
    return data.derivIsComputed(i) ? data.derivs[i] : ZoGeVector3d::kIdentity;
}

void ZoGeImpPointOnCurve3d::evaluateOrder(int i) const
{
    // A point whose curve was deleted keeps what it last knew.
    if (mCurve == nullptr)
        return;
    mCurve->evaluate(i, data, 0);
    // Evaluator data the curve could not allocate leaves the point uncomputed: it is then
    // unknown, never the one an earlier parameter or position of the curve left.
    if (!data.pointIsComputed()) {
        const double nan = zoInertValue();
        data.mPoint.set(nan, nan, nan);
    }
}

ZoGeImpPointOnCurve3d::ZoGeImpPointOnCurve3d(ZoInertTag)
    : ZoGeImpPointEnt3d(), mCurve(nullptr), data()
{
    setEntity3d(nullptr, ZoGe::kPointOnCurve3d);
    const double nan = zoInertValue();
    data.parameter = nan;
    data.mPoint.set(nan, nan, nan);
}

ZoGeImpPointOnCurve3d& ZoGeImpPointOnCurve3d::inert()
{
    return zoInertFrom<ZoGeImpPointOnCurve3d>([] { return ZoGeImpPointOnCurve3d(ZoInertTag()); });
}
