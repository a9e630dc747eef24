#include "zoge/offsets/imp_offset_curve3d.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/owned_matrix.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/foundation/link.h"
#include "zoge/foundation/link_type.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/offsets/internal/eval_data_offset_crv.h"

using zoge_detail::freeOwnedMatrix;
using zoge_detail::newOwnedMatrix;

namespace {

// Exact comparison with the identity: a transformation that differs in any bit is applied.
int isExactIdentity(const ZoGeMatrix3d& m)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m(i, j) != ZoGeMatrix3d::kIdentity(i, j))
                return 0;
    return 1;
}

// Base parameter of offset parameter u: reversed offsets mirror u through the base's
// interval [a, b], or negate it when that interval is open.
double baseParam(double u, int paramDirection, int bounded, double a, double b)
{
    if (paramDirection != 0)
        return u;
    return bounded ? a + b - u : -u;
}

// A straight curve lies in the planes of every normal square to it, and the plane its
// planarity answer picks need not be the offset's own: a normal square to a straight base
// is kept, so an offset in a plane stays in it when it gets a line of that plane as base.
int isStraightAndSquareTo(const ZoGeImpCurve3d& base, const ZoGeVector3d& normal)
{
    if (!base.isKindOf(ZoGe::kLinearEnt3d, 1) && !base.isKindOf(ZoGe::kLinearEnt2d, 1))
        return 0;
    const ZoGeVector3d dir = static_cast<const ZoGeImpLinearEnt3d&>(base).direction();
    return !dir.isZeroLength(ZoGeContext::gTol) && dir.isPerpendicularTo(normal, ZoGeContext::gTol);
}

// The terms the offset's derivatives are made of, from the base's derivatives b1, b2, b3 at
// one parameter: T = b1/|b1|, A = b2/|b1|, k = A.T, W = A - kT, A2 = b3/|b1|,
// g = A2.T + A.A - 2k^2 and W2 = A2 - (W + A)k - gT. With the offset vector v (the normal
// times the distance) the offset is p + v x T, its first derivative b1 + v x W and its
// second b2 + v x W2. Both evaluation paths form them here, so they agree to the bit.
void tangentTerms(const ZoGeVector3d& b1, double& speed, ZoGeVector3d& T)
{
    speed = b1.length();
    T = b1 / speed;
}

void firstTerms(const ZoGeVector3d& b2, double speed, const ZoGeVector3d& T, ZoGeVector3d& A,
                double& k, ZoGeVector3d& W)
{
    A = b2 / speed;
    k = A.dotProduct(T);
    W = A - T * k;
}

void secondTerms(const ZoGeVector3d& b3, double speed, const ZoGeVector3d& T,
                 const ZoGeVector3d& A, const ZoGeVector3d& W, double k, ZoGeVector3d& A2,
                 double& g, ZoGeVector3d& W2)
{
    A2 = b3 / speed;
    g = A2.dotProduct(T) + A.dotProduct(A) - 2.0 * k * k;
    W2 = A2 - (W + A) * k - T * g;
}

} // namespace

ZoGeEvalDataOffsetCrv::ZoGeEvalDataOffsetCrv()
    : distance(0.0), s(0.0), lower(0.0), upper(0.0), speed(0.0), k(0.0), g(0.0),
      paramDirection(0), baseBounded(0)
{
}

ZoGeEvalDataOffsetCrv::~ZoGeEvalDataOffsetCrv() {}

ZoGeImpOffsetCurve3d::ZoGeImpOffsetCurve3d(const ZoGeImpCurve3d& base, const ZoGeVector3d& normal,
                                           double distance, int keepNested)
    : ZoGeImpCurve3d(), mNormal(), mDistance(0.0), mInterval(ZoGeImpInterval::kDefaultTol),
      mBase(nullptr), mTransformation(nullptr), mParamDirection(1)
{
    const int givenZero = normal.isZeroLength(ZoGeContext::gTol);
    int localDirection = 1;
    if (keepNested == 0 && base.isKindOf(ZoGe::kOffsetCurve3d, 0)) {
        // Merge the chain of offsets into one offset over the innermost base.
        const ZoGeImpOffsetCurve3d& inner = static_cast<const ZoGeImpOffsetCurve3d&>(base);
        double d = 0.0;
        ZoGeVector3d n;
        ZoGeMatrix3d m;
        mBase = inner.curve(d, n, m, localDirection);
        if (n.isZeroLength(ZoGeContext::gTol))
            n = normal;
        if (!givenZero && n.dotProduct(normal) < 0.0) {
            n = -n;
            d = -d;
        }
        if (!n.isZeroLength(ZoGeContext::gTol))
            n.normalize(ZoGeContext::gTol);
        if (localDirection == 0)
            d -= distance;
        else
            d += distance;
        mNormal = n;
        mDistance = d;
        if (!m.isEqualTo(ZoGeMatrix3d::kIdentity, ZoGeContext::gTol))
            mTransformation = newOwnedMatrix(m);
    } else {
        mBase = &base;
        mNormal = normal;
        if (!givenZero)
            mNormal.normalize(ZoGeContext::gTol);
        mDistance = distance;
    }
    mParamDirection = 1;
    mBase->getInterval(mInterval, 0, 0);
    createLink(*mBase, kLinkOffsetBase);
    setEntity3d(nullptr, ZoGe::kOffsetCurve3d);
    if (localDirection == 0)
        reverseParam();
}

ZoGeImpOffsetCurve3d::ZoGeImpOffsetCurve3d(const ZoGeImpOffsetCurve3d& other)
    : ZoGeImpCurve3d(other), mNormal(other.mNormal), mDistance(other.mDistance),
      mInterval(other.mInterval), mBase(other.mBase), mTransformation(nullptr),
      mParamDirection(other.mParamDirection)
{
    if (other.mTransformation != nullptr)
        mTransformation = newOwnedMatrix(*other.mTransformation);
    if (mBase != nullptr)
        createLink(*mBase, kLinkOffsetBase);
}

ZoGeImpOffsetCurve3d& ZoGeImpOffsetCurve3d::operator=(const ZoGeImpOffsetCurve3d& other)
{
    if (this == &other)
        return *this;
    ZoGeImpCurve3d::operator=(other);
    // Every field that attaching the other's base would set is overwritten below, so the
    // base is simply relinked; a base offset from this curve is refused as setCurve does.
    if (mBase != other.mBase && !leadsTo(*other.mBase, this)) {
        if (mBase != nullptr)
            removeLink(*mBase, kLinkOffsetBase);
        mBase = other.mBase;
        if (mBase != nullptr)
            createLink(*mBase, kLinkOffsetBase);
    }
    mNormal = other.mNormal;
    mDistance = other.mDistance;
    releaseTransformation();
    if (other.mTransformation != nullptr)
        mTransformation = newOwnedMatrix(*other.mTransformation);
    mInterval = other.mInterval;
    mParamDirection = other.mParamDirection;
    return *this;
}

ZoGeImpOffsetCurve3d::~ZoGeImpOffsetCurve3d()
{
    // The base is only referred to; the curve destructor removes the link to it.
    releaseTransformation();
}

int ZoGeImpOffsetCurve3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (id == type(flag2d))
        return 1;
    return ZoGeImpCurve3d::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpOffsetCurve3d::type(int flag2d) const
{
    if (flag2d == 0)
        return ZoGe::kOffsetCurve3d;
    return static_cast<ZoGe::EntityId>(std::abs(static_cast<int>(entityType())));
}

ZoGeImpObject* ZoGeImpOffsetCurve3d::copy() const
{
    return ZOGE_NEW(ZoGeImpOffsetCurve3d)(*this);
}

void ZoGeImpOffsetCurve3d::eventModified(const ZoGeLink&)
{
    // The base changed, so this curve changed for its own dependants.
    notifyModified();
}

void ZoGeImpOffsetCurve3d::eventTransformed(const ZoGeLink&, const ZoGeMatrix3d&)
{
    notifyModified();
}

int ZoGeImpOffsetCurve3d::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    if (other.type(1) != type(1))
        return 0;
    const ZoGeImpOffsetCurve3d& o = static_cast<const ZoGeImpOffsetCurve3d&>(other);
    double d = 0.0, od = 0.0;
    ZoGeVector3d n, on;
    ZoGeMatrix3d m, om;
    int dir = 1, odir = 1;
    const ZoGeImpCurve3d* c = curve(d, n, m, dir);
    const ZoGeImpCurve3d* oc = o.curve(od, on, om, odir);
    if (c != oc && !c->isEqualTo(*oc, tol))
        return 0;
    if (!(std::fabs(d - od) < tol.equalPoint()))
        return 0;
    if (!(n.dotProduct(on) > 0.0))
        return 0;
    if (!m.isEqualTo(om, tol))
        return 0;
    return dir == odir ? 1 : 0;
}

ZoGeImpEntity3d& ZoGeImpOffsetCurve3d::transformBy(const ZoGeMatrix3d& m)
{
    // Applied after the offset is formed; the base is not touched.
    if (mTransformation != nullptr) {
        *mTransformation = m * *mTransformation;
    } else {
        mTransformation = newOwnedMatrix(m);
        // Without storage for the matrix the curve stays where it is, and no dependant is
        // told that it moved.
        if (mTransformation == nullptr)
            return *this;
    }
    notifyTransformed(m);
    return *this;
}

void ZoGeImpOffsetCurve3d::getInterval(ZoGeImpInterval& range, int lowerFlag, int upperFlag) const
{
    // The current interval is this curve's own: no walk down the chain of bases (each new
    // offset of an offset asks for it, and a long chain would be built in quadratic time).
    if (lowerFlag == 0 && upperFlag == 0) {
        range = mInterval;
        return;
    }
    double d = 0.0;
    ZoGeVector3d n;
    ZoGeMatrix3d m;
    int dir = 1;
    const ZoGeImpCurve3d* c = curve(d, n, m, dir);
    ZoGeImpInterval natural;
    c->getInterval(natural, lowerFlag, upperFlag);
    if (lowerFlag != 0 && upperFlag != 0) {
        range = natural;
    } else if (lowerFlag != 0) {
        // Lower end from the base's natural interval, upper end from this curve's own.
        if (natural.isBoundedBelow() && mInterval.isBoundedAbove())
            range.set(natural.lowerBound(), mInterval.upperBound());
        else if (natural.isBoundedBelow())
            range.set(1, natural.lowerBound());
        else if (mInterval.isBoundedAbove())
            range.set(0, mInterval.upperBound());
        else
            range.set();
    } else {
        if (natural.isBoundedAbove() && mInterval.isBoundedBelow())
            range.set(mInterval.lowerBound(), natural.upperBound());
        else if (natural.isBoundedAbove())
            range.set(0, natural.upperBound());
        else if (mInterval.isBoundedBelow())
            range.set(1, mInterval.lowerBound());
        else
            range.set();
    }
}

ZoGeImpCurve3d& ZoGeImpOffsetCurve3d::setInterval()
{
    // The natural interval of the immediate base, read by resetting the base for a moment.
    ZoGeImpCurve3d* base = const_cast<ZoGeImpCurve3d*>(mBase);
    ZoGeImpInterval saved;
    base->getInterval(saved, 0, 0);
    {
        const auto restore = zoOnScopeExit([&] { base->setInterval(saved, 1); });
        base->setInterval();
        base->getInterval(mInterval, 0, 0);
    }
    notifySetInterval();
    return *this;
}

ZoGeImpCurve3d& ZoGeImpOffsetCurve3d::setInterval(const ZoGeImpInterval& range, int notify)
{
    mInterval = range;
    if (notify != 0)
        notifySetInterval();
    return *this;
}

ZoGeImpCurve3d& ZoGeImpOffsetCurve3d::reverseParam()
{
    ZoGeImpInterval base;
    mBase->getInterval(base, 0, 0);
    // The interval is mirrored the way evaluation maps a reversed parameter: through the
    // base's bounds, or u to -u over a base that is open at an end. An open end of the
    // offset's own interval stays open, on the other side.
    const int baseBounded = base.isBounded();
    const double sum = baseBounded ? base.lowerBound() + base.upperBound() : 0.0;
    const double lower = mInterval.lowerBound();
    const double upper = mInterval.upperBound();
    const double newLower = baseBounded ? sum - upper : -upper;
    const double newUpper = baseBounded ? sum - lower : -lower;
    const int hadLower = mInterval.isBoundedBelow();
    const int hadUpper = mInterval.isBoundedAbove();
    if (hadLower && hadUpper)
        mInterval.set(newLower, newUpper);
    else if (hadUpper)
        mInterval.set(1, newLower);
    else if (hadLower)
        mInterval.set(0, newUpper);
    else
        mInterval.set();
    mParamDirection = mParamDirection != 0 ? 0 : 1;
    notifyModified();
    return *this;
}

double ZoGeImpOffsetCurve3d::paramOf(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    double d = 0.0;
    ZoGeVector3d n;
    ZoGeMatrix3d m;
    int dir = 1;
    const ZoGeImpCurve3d* c = curve(d, n, m, dir);
    const int linear = c->isKindOf(ZoGe::kLinearEnt2d, 1) || c->isKindOf(ZoGe::kLinearEnt3d, 1);
    if (!linear || !isExactIdentity(m))
        return ZoGeImpCurve3d::paramOf(p, tol);
    // The offset of a straight base runs parallel to it: the foot on the base has the
    // same parameter as the foot on the offset.
    ZoGeImpPointOnCurve3d poc(*c);
    c->getClosestPointTo(p, poc, tol);
    const double t = poc.parameter();
    if (dir != 0)
        return t;
    ZoGeImpInterval range;
    c->getInterval(range, 0, 0);
    return range.isBounded() ? range.lowerBound() + range.upperBound() - t : -t;
}

int ZoGeImpOffsetCurve3d::isClosed(const ZoGeTol& tol) const
{
    // Without two bounds there are no two ends to compare.
    if (!mInterval.isBounded())
        return 0;
    const double lo = mInterval.lowerBound();
    const double hi = mInterval.upperBound();
    if (evalPoint(lo).isEqualTo(evalPoint(hi), tol))
        return 1;
    double d = 0.0;
    ZoGeVector3d n;
    ZoGeMatrix3d m;
    int dir = 1;
    const ZoGeImpCurve3d* c = curve(d, n, m, dir);
    ZoArray<ZoGeVector3d> dlo;
    ZoArray<ZoGeVector3d> dhi;
    const ZoGePoint3d plo = c->evalPoint(lo, 1, dlo);
    const ZoGePoint3d phi = c->evalPoint(hi, 1, dhi);
    return plo.isEqualTo(phi, tol) && dlo[0].isEqualTo(dhi[0], tol) ? 1 : 0;
}

int ZoGeImpOffsetCurve3d::isPeriodic(double& period, int flag) const
{
    if (flag == 0 && !isClosed(ZoGeContext::gTol))
        return 0;
    if (!mBase->isPeriodic(period, 0))
        return 0;
    if (flag != 0)
        return 1;
    ZoGeImpInterval base;
    mBase->getInterval(base, 0, 0);
    return mInterval == base ? 1 : 0;
}

int ZoGeImpOffsetCurve3d::isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol&) const
{
    // Only the offset of a circular arc can degenerate: to the point that the arc's exact
    // offset collapses to. Arcs form no exact offset yet, so no offset answers degenerate.
    entity = nullptr;
    return 0;
}

int ZoGeImpOffsetCurve3d::isDegenerate(ZoGe::EntityId& id, const ZoGeTol&) const
{
    // Degeneracy is decided under the library-wide tolerance.
    ZoGeImpEntity3d* entity = nullptr;
    if (!isDegenerate(entity, ZoGeContext::gTol))
        return 0;
    if (entity != nullptr) {
        id = entity->type(1);
        delete entity;
    }
    return 1;
}

void ZoGeImpOffsetCurve3d::getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const
{
    first = nullptr;
    second = nullptr;
    if (!mInterval.contains(t))
        return;
    // Both pieces or none, also when the hook throws.
    ZoGeImpOffsetCurve3d* a = ZOGE_NEW(ZoGeImpOffsetCurve3d)(*this);
    auto dropA = zoOnScopeExit([&a] { delete a; });
    if (a == nullptr)
        return;
    ZoGeImpOffsetCurve3d* b = ZOGE_NEW(ZoGeImpOffsetCurve3d)(*this);
    if (b == nullptr)
        return;
    dropA.dismiss();
    a->mInterval.setUpper(t);
    b->mInterval.setLower(t);
    first = a;
    second = b;
}

ZoGePoint3d ZoGeImpOffsetCurve3d::evalPoint(double u, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const
{
    double d = 0.0;
    ZoGeVector3d n;
    ZoGeMatrix3d m;
    int dir = 1;
    const ZoGeImpCurve3d* c = curve(d, n, m, dir);
    derivs.setLogicalLength(0);
    // The offset forms its first two derivatives only.
    const int wanted = numDerivs < 0 ? 0 : (numDerivs > 2 ? 2 : numDerivs);

    ZoGeImpInterval range;
    if (dir == 0)
        c->getInterval(range, 0, 0);
    const double s = baseParam(u, dir, range.isBounded(), range.lowerBound(), range.upperBound());

    ZoArray<ZoGeVector3d> bd;
    ZoGePoint3d p = c->evalPoint(s, wanted + (d != 0.0 ? 1 : 0), bd);
    const ZoGeVector3d dn = n * d;
    double len = 0.0;
    ZoGeVector3d t, a, w;
    double k = 0.0;
    if (d != 0.0) {
        tangentTerms(bd[0], len, t);
        p = p + dn.crossProduct(t);
    }
    if (wanted >= 1) {
        ZoGeVector3d d1 = bd[0];
        if (d != 0.0) {
            firstTerms(bd[1], len, t, a, k, w);
            d1 = bd[0] + dn.crossProduct(w);
        }
        if (dir == 0)
            d1 = -d1;
        derivs.append(d1);
    }
    if (wanted >= 2) {
        ZoGeVector3d d2 = bd[1];
        if (d != 0.0) {
            ZoGeVector3d a2, w2;
            double g = 0.0;
            secondTerms(bd[2], len, t, a, w, k, a2, g, w2);
            d2 = bd[1] + dn.crossProduct(w2);
        }
        derivs.append(d2);
    }
    if (!isExactIdentity(m)) {
        p.transformBy(m);
        for (int i = 0; i < derivs.logicalLength(); ++i)
            derivs[i].transformBy(m);
    }
    // Orders the offset does not form answer the zero vector, so a caller may read every
    // entry it asked for.
    for (int i = wanted; i < numDerivs; ++i)
        derivs.append(ZoGeVector3d::kIdentity);
    return p;
}

ZoGePoint3d ZoGeImpOffsetCurve3d::evalPoint(double u) const
{
    ZoArray<ZoGeVector3d> derivs;
    return evalPoint(u, 0, derivs);
}

void ZoGeImpOffsetCurve3d::evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int) const
{
    ZoGeEvalDataOffsetCrv* ed = static_cast<ZoGeEvalDataOffsetCrv*>(data.evalData);
    if (ed == nullptr) {
        ed = ZOGE_NEW(ZoGeEvalDataOffsetCrv)();
        if (ed == nullptr)
            return;
        data.evalData = ed;
        double d = 0.0;
        ZoGeVector3d n;
        ZoGeMatrix3d m;
        int dir = 1;
        const ZoGeImpCurve3d* c = curve(d, n, m, dir);
        ed->basePoint.setCurve(*c);
        // The base's values come back already seen through both transformations.
        const ZoGeMatrix3d e = data.transform != nullptr ? *data.transform * m : m;
        ed->basePoint.transformBy(e);
        // A base point that could not take its curve or the transformation would give the
        // point of another curve: no evaluator data, so the point stays unknown.
        if (ed->basePoint.curve() == nullptr || ed->basePoint.data.transform == nullptr) {
            delete ed;
            data.evalData = nullptr;
            return;
        }
        ed->offsetVector = n * d;
        ed->offsetVector.transformBy(e);
        ed->distance = d;
        ed->paramDirection = dir;
        ZoGeImpInterval range;
        c->getInterval(range, 0, 0);
        ed->lower = range.lowerBound();
        ed->upper = range.upperBound();
        ed->baseBounded = range.isBounded();
    }
    ed->s = baseParam(data.parameter, ed->paramDirection, ed->baseBounded, ed->lower, ed->upper);
    ed->basePoint.setParameter(ed->s);
    const int offsetting = ed->distance != 0.0;

    if (!data.pointIsComputed()) {
        ZoGePoint3d p = ed->basePoint.point();
        if (offsetting) {
            tangentTerms(ed->basePoint.deriv(1), ed->speed, ed->T);
            p = p + ed->offsetVector.crossProduct(ed->T);
        }
        ed->point = p;
        data.setPoint(p);
    }
    if (data.derivIsComputed(numDerivs))
        return;
    // The first derivative always comes from the base's first derivative at s.
    ZoGeVector3d d1 = ed->basePoint.deriv(1);
    ZoGeVector3d bd2;
    if (offsetting) {
        bd2 = ed->basePoint.deriv(2);
        tangentTerms(d1, ed->speed, ed->T);
        firstTerms(bd2, ed->speed, ed->T, ed->A, ed->k, ed->W);
        d1 = d1 + ed->offsetVector.crossProduct(ed->W);
    }
    if (ed->paramDirection == 0)
        d1 = -d1;
    ed->d1 = d1;
    data.setDeriv(1, d1);
    if (numDerivs < 2)
        return;
    ZoGeVector3d d2;
    if (offsetting) {
        secondTerms(ed->basePoint.deriv(3), ed->speed, ed->T, ed->A, ed->W, ed->k, ed->A2, ed->g,
                    ed->W2);
        d2 = bd2 + ed->offsetVector.crossProduct(ed->W2);
    } else {
        d2 = ed->basePoint.deriv(2);
    }
    ed->d2 = d2;
    data.setDeriv(2, d2);
}

const ZoGeImpCurve3d* ZoGeImpOffsetCurve3d::curve(double& distance, ZoGeVector3d& normal,
                                                  ZoGeMatrix3d& transform, int& paramDirection) const
{
    // The chain is walked, not recursed: chains of many thousand offsets would overflow the
    // stack. The offsets are taken innermost first, as each one's distance is measured in the
    // frame the inner ones leave behind; a short chain is held on the stack, a long one in
    // array storage. Without that storage each offset is found by walking in from this one
    // again: slower, but the same description.
    const int kOnStack = 32;
    const ZoGeImpOffsetCurve3d* local[kOnStack];
    int depth = 1;
    for (const ZoGeImpOffsetCurve3d* o = this; o->mBase->isKindOf(ZoGe::kOffsetCurve3d, 0);) {
        o = static_cast<const ZoGeImpOffsetCurve3d*>(o->mBase);
        ++depth;
    }
    const ZoGeImpOffsetCurve3d** chain = local;
    if (depth > kOnStack)
        chain = new (std::nothrow) const ZoGeImpOffsetCurve3d*[static_cast<std::size_t>(depth)];
    const auto release = zoOnScopeExit([&] {
        if (chain != local)
            delete[] chain;
    });
    auto walkIn = [this](int k) {
        const ZoGeImpOffsetCurve3d* o = this;
        for (int i = 0; i < k; ++i)
            o = static_cast<const ZoGeImpOffsetCurve3d*>(o->mBase);
        return o;
    };
    if (chain != nullptr) {
        const ZoGeImpOffsetCurve3d* o = this;
        for (int k = 0; k < depth; ++k) {
            chain[k] = o;
            if (k + 1 < depth)
                o = static_cast<const ZoGeImpOffsetCurve3d*>(o->mBase);
        }
    }
    auto at = [&](int k) { return chain != nullptr ? chain[k] : walkIn(k); };

    // The innermost offset starts the description.
    const ZoGeImpOffsetCurve3d& first = *at(depth - 1);
    distance = first.mDistance;
    normal = first.mNormal;
    transform = first.mTransformation != nullptr ? *first.mTransformation : ZoGeMatrix3d::kIdentity;
    paramDirection = first.mParamDirection;
    for (int k = depth - 2; k >= 0; --k) {
        const ZoGeImpOffsetCurve3d& outer = *at(k);
        const ZoGeImpOffsetCurve3d& inner = *at(k + 1);
        // This offset's distance, measured in the frame the inner offsets leave behind.
        ZoGeVector3d v = inner.mNormal;
        v.transformBy(transform);
        double value = outer.mDistance / v.length();
        if (v.dotProduct(outer.mNormal) < 0.0)
            value = -value;
        if (paramDirection == 0)
            value = -value;
        distance += value;
        if (outer.mTransformation != nullptr)
            transform = *outer.mTransformation * transform;
        if (outer.mParamDirection == 0)
            paramDirection = paramDirection != 0 ? 0 : 1;
    }
    return first.mBase;
}

ZoGeMatrix3d ZoGeImpOffsetCurve3d::transformation() const
{
    return mTransformation != nullptr ? *mTransformation : ZoGeMatrix3d::kIdentity;
}

ZoGeImpOffsetCurve3d& ZoGeImpOffsetCurve3d::setCurve(const ZoGeImpCurve3d& base)
{
    // A base that is this curve, or is offset from it, would send every evaluation round
    // the chain for ever: such a base is refused and the curve stays as it was.
    if (leadsTo(base, this))
        return *this;
    if (mBase != nullptr)
        removeLink(*mBase, kLinkOffsetBase);
    mBase = &base;
    createLink(base, kLinkOffsetBase);
    base.getInterval(mInterval, 0, 0);
    // The offset plane follows the new base: its own plane when it is planar (the current
    // normal when that is parallel to it), none when it is not.
    if (!mNormal.isZeroLength(ZoGeContext::gTol) && !isStraightAndSquareTo(base, mNormal)) {
        ZoGeImpPlanarEnt plane;
        if (base.isPlanar(plane, ZoGeContext::gTol)) {
            const ZoGeVector3d n = plane.normal();
            if (!n.isParallelTo(mNormal, ZoGeContext::gTol))
                setNormal(n);
        } else {
            mNormal = ZoGeVector3d(0.0, 0.0, 0.0);
        }
    }
    mParamDirection = 1;
    releaseTransformation();
    return *this;
}

ZoGeImpOffsetCurve3d& ZoGeImpOffsetCurve3d::setNormal(const ZoGeVector3d& normal)
{
    mNormal = normal;
    if (!mNormal.isZeroLength(ZoGeContext::gTol))
        mNormal.normalize(ZoGeContext::gTol);
    return *this;
}

ZoGeImpOffsetCurve3d& ZoGeImpOffsetCurve3d::setOffsetDistance(double distance)
{
    mDistance = distance;
    return *this;
}

int ZoGeImpOffsetCurve3d::leadsTo(const ZoGeImpCurve3d& base, const ZoGeImpCurve3d* curve)
{
    for (const ZoGeImpCurve3d* c = &base; c != nullptr;) {
        if (c == curve)
            return 1;
        if (!c->isKindOf(ZoGe::kOffsetCurve3d, 0))
            break;
        c = static_cast<const ZoGeImpOffsetCurve3d*>(c)->mBase;
    }
    return 0;
}

void ZoGeImpOffsetCurve3d::releaseTransformation()
{
    freeOwnedMatrix(mTransformation);
    mTransformation = nullptr;
}
