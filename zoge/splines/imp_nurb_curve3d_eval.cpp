// Evaluation of NURBS curves through the span evaluator.
#include <cmath>

#include "zoge/curves/point_on_curve3d_data.h"
#include "zoge/foundation/interval.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/splines/imp_nurb_curve3d.h"
#include "zoge/splines/internal/eval_data_nurb_crv.h"
#include "zoge/splines/internal/local_span.h"

namespace {

// Derivatives the span evaluator serves; higher ones are zero vectors.
const int kMaxDerivs = 3;

} // namespace

// ---------------------------------------------------------------------------------------
// The span cache

ZoGeEvalDataNurbCrv* ZoGeImpNurbCurve3d::newEvaluator() const
{
    // Turns a parameter into points and derivatives by finding its knot span, loading that span
    // into an evaluator and running either the de Boor scheme or a polynomial form on it. The
    // evaluator is kept in a mutable cache, so repeated calls in one span skip the search and the
    // loading. Const evaluations therefore write shared state, and one curve must not be evaluated
    // by several threads at once. If the cache cannot be made, an evaluator in the caller's frame
    // takes its place. A curve that cannot be evaluated answers with the origin and zero
    // derivatives.
    const int rational = isRational();
    ZoGeEvalDataNurbCrv* made = ZOGE_NEW(ZoGeEvalDataNurbCrv)(rational ? 4 : 3, order(),
                                                              (mFlags & kPeriodic) != 0 ? 1 : 0,
                                                              rational);
    // An evaluator that failed to set itself up is deleted here, so callers need to test only for
    // null.
    if (made != nullptr && !made->isUsable()) {
        delete made;
        made = nullptr;
    }
    return made;
}

void ZoGeImpNurbCurve3d::setCurrentStorage() const
{
    freeCurrentStorage();
    mSpanCache = newEvaluator();
}

void ZoGeImpNurbCurve3d::resetCurrentStorage()
{
    const int periodic = (mFlags & kPeriodic) != 0 ? 1 : 0;
    // The evaluator is kept when its order, dimension and periodicity still fit a non-rational
    // curve; only its span is marked as not loaded. A rational curve gets a new one each time.
    if (mSpanCache != nullptr && mSpanCache->order() == order() && !isRational() &&
        mSpanCache->dimension() == 3 && mSpanCache->isPeriodic() == periodic) {
        mSpanCache->setSpanIndex(-1);
        return;
    }
    setCurrentStorage();
}

void ZoGeImpNurbCurve3d::freeCurrentStorage() const
{
    // Deleting null is harmless, so this may be called without a cache. The cleared pointer makes
    // the next evaluation build a new one.
    delete mSpanCache;
    mSpanCache = nullptr;
}

namespace {

// The span of t strictly inside [knots[lo], knots[hi]): the last i with knots[i] <= t,
// found without branches (parameters in random order would mispredict nearly every step of
// a branching search). Answers the span the knot vector's own search finds there.
int spanInside(const double* knots, int lo, int hi, double t)
{
    // Needs knots[lo] <= t < knots[hi]. With knots 0 0 0 0 1 2 3 3 3 3, lo = 3, hi = 6 and t =
    // 1.5, base starts at knot 4 and stays there while n shrinks from 3 to 1; the last step moves
    // it to knot 5, and the answer is 4.
    const double* base = knots + lo + 1;
    int n = hi - lo;
    while (n > 1) {
        const int half = n / 2;
        base = base[half] <= t ? base + half : base;
        n -= half;
    }
    base += *base <= t ? 1 : 0;
    return static_cast<int>(base - knots) - 1;
}

} // namespace

void ZoGeImpNurbCurve3d::setCurrentData(double t, ZoGeEvalDataNurbCrv& eval) const
{
    t = bringParamToBounds(t);
    const int periodic = (mFlags & kPeriodic) != 0;
    const int k = mDegree + 1;
    const int lo = k - 1;
    const int hi = mKnots.length() - k;
    const double* knots = mKnots.asArrayPtr();
    int i;
    // The fast search serves only the half-open domain of a clamped curve. The upper end,
    // parameters outside and periodic curves go through the knot vector's own search.
    if (!periodic && lo >= 0 && hi > lo && knots[lo] <= t && t < knots[hi]) {
        i = spanInside(knots, lo, hi, t);
        eval.span().set(knots[i], knots[i + 1]);
    } else {
        ZoGeInterval span = eval.span();
        i = mKnots.getInterval(periodic ? 1 : k, t, span);
    }
    eval.setSpanIndex(i);
    // The span's first point is i - mDegree, which can be negative on a periodic curve: -2 for
    // span 1 of a cubic. There the knot count less one is the number of distinct points.
    eval.loadSpan(mKnots, mControlPoints, mWeights, i - mDegree, mKnots.length() - 1, t);
}

void ZoGeImpNurbCurve3d::setCurrentDataLeft(double t, ZoGeEvalDataNurbCrv& eval) const
{
    t = bringParamToBounds(t);
    const int periodic = (mFlags & kPeriodic) != 0;
    ZoGeInterval span = eval.span();
    int i = mKnots.getInterval(periodic ? 1 : order(), t, span);
    // At a knot, i is its last copy, and going back by the multiplicity gives the span that ends
    // there. With knots 0 0 0 0 1 1 2 2 2 2 and t = 1, i goes from 5 to 3. At the domain start no
    // earlier span exists and i stays.
    if (std::fabs(mKnots[i] - t) < mKnots.tolerance()) {
        const int m = mKnots.multiplicityAt(i);
        if (i - m >= 0)
            i -= m;
    }
    eval.setSpanIndex(i);
    eval.loadSpan(mKnots, mControlPoints, mWeights, i - mDegree, mKnots.length() - 1, t);
}

void ZoGeImpNurbCurve3d::setCurrentData(double t) const
{
    if (mSpanCache == nullptr)
        setCurrentStorage();
    if (mSpanCache != nullptr && canEvaluate())
        setCurrentData(t, *mSpanCache);
}

// The evaluator returned need not have any span loaded. It may live inside local, so it must not
// be used after local is gone.
ZoGeEvalDataNurbCrv* ZoGeImpNurbCurve3d::workEvaluator(LocalSpan& local) const
{
    if (mSpanCache == nullptr)
        setCurrentStorage();
    if (mSpanCache != nullptr)
        return mSpanCache;
    const int rational = isRational();
    return local.make(rational ? 4 : 3, order(), (mFlags & kPeriodic) != 0 ? 1 : 0, rational);
}

ZoGeEvalDataNurbCrv* ZoGeImpNurbCurve3d::spanFor(double u, LocalSpan& local) const
{
    if (!canEvaluate())
        return nullptr;
    ZoGeEvalDataNurbCrv* eval = workEvaluator(local);
    // Loading is skipped when u lies in the span already held, which is why edits have to
    // invalidate the cache.
    if (eval != nullptr && !eval->holds(u))
        setCurrentData(u, *eval);
    return eval;
}

// ---------------------------------------------------------------------------------------
// Points and derivatives

int ZoGeImpNurbCurve3d::insideDomain(double t) const
{
    // A parameter in the cached span needs no look at the knots. The upper end of the domain
    // answers 0, and callers then ask intervalParam for the span to use.
    if (mSpanCache != nullptr && mSpanCache->holds(t))
        return 1;
    const int k = mDegree + 1;
    const int n = mKnots.length();
    if ((mFlags & kPeriodic) != 0 || k < 1 || n < 2 * k)
        return 0;
    return mKnots[k - 1] <= t && t < mKnots[n - k] ? 1 : 0;
}

ZoGePoint3d ZoGeImpNurbCurve3d::evalPoint(double t) const
{
    return evalPoint(t, static_cast<double*>(nullptr));
}

ZoGePoint3d ZoGeImpNurbCurve3d::evalPoint(double t, double* weight) const
{
    if (weight != nullptr)
        *weight = 1.0;
    t = bringParamToBounds(t);
    // u selects the span while t is the parameter evaluated; they differ where t is not its own
    // span parameter.
    const double u = mSpanCache != nullptr && mSpanCache->holds(t) ? t : intervalParam(t);
    LocalSpan local;
    ZoGeEvalDataNurbCrv* eval = spanFor(u, local);
    if (eval == nullptr)
        return ZoGePoint3d::kOrigin;
    // De Boor runs only in mode 0 with t in its own span. Otherwise the polynomial of u's span is
    // evaluated at t.
    if (mEvalMode == 0 && u == t) {
        eval->deBoorPoint(0, t);
        return eval->homogeneousResult(weight);
    }
    if (!eval->powerBasisValid())
        eval->computePowerBasis(u);
    ZoGePoint3d p;
    eval->evaluateWithDerivatives(t, 0, p, nullptr, isRational(), weight);
    return p;
}

ZoGePoint3d ZoGeImpNurbCurve3d::evalPntDerivInPowerBasis(double t, int numDerivs,
                                                         ZoGeVector3d* const derivs,
                                                         double* weight) const
{
    // The caller's array needs room for three vectors at most, whatever number was asked for.
    if (numDerivs > kMaxDerivs)
        numDerivs = kMaxDerivs;
    if (weight != nullptr)
        *weight = 1.0;
    // A parameter inside the domain is its own span parameter.
    const double u = insideDomain(t) ? t : intervalParam(t);
    LocalSpan local;
    ZoGeEvalDataNurbCrv* eval = spanFor(u, local);
    if (eval == nullptr) {
        for (int i = 0; i < numDerivs; ++i)
            derivs[i] = ZoGeVector3d::kIdentity;
        return ZoGePoint3d::kOrigin;
    }
    if (!eval->powerBasisValid())
        eval->computePowerBasis(u);
    ZoGePoint3d p;
    eval->evaluateWithDerivatives(t, numDerivs, p, derivs, isRational(), weight);
    return p;
}

ZoGePoint3d ZoGeImpNurbCurve3d::evalPoint(double t, int numDerivs,
                                          ZoArray<ZoGeVector3d>& derivs) const
{
    const int n = numDerivs > 0 ? numDerivs : 0;
    ZoGeVector3d local[kMaxDerivs];
    ZoGePoint3d p;
    // Here t has not been brought to bounds yet, so a periodic curve takes the other branch.
    if ((mFlags & kPeriodic) == 0 && mSpanCache != nullptr && mSpanCache->holds(t) &&
        mSpanCache->powerBasisValid()) {
        // Again in the span of the last call: only the polynomial is left to evaluate.
        mSpanCache->evaluateWithDerivatives(t, n < kMaxDerivs ? n : kMaxDerivs, p, local,
                                            isRational(), nullptr);
    } else {
        t = bringParamToBounds(t);
        p = evalPntDerivInPowerBasis(t, n, local, nullptr);
    }
    derivs.setLogicalLength(n);
    // The array's real length bounds the loop in case it could not grow. With 5 derivatives asked
    // for, the first three are computed and the last two are zero.
    for (int i = 0; i < derivs.logicalLength(); ++i)
        derivs[i] = i < kMaxDerivs ? local[i] : ZoGeVector3d::kIdentity;
    return p;
}

ZoGePoint3d ZoGeImpNurbCurve3d::evalPntInForwardDiffBasis(double t) const
{
    t = bringParamToBounds(t);
    const double u = intervalParam(t);
    LocalSpan local;
    ZoGeEvalDataNurbCrv* eval = spanFor(u, local);
    if (eval == nullptr)
        return ZoGePoint3d::kOrigin;
    // Both forms must share one expansion point, so that of a valid power basis is reused.
    if (!eval->forwardDifferencesValid() || !eval->powerBasisValid())
        eval->computeForwardDifferences(eval->powerBasisValid() ? eval->expansionPoint() : u);
    // The step is chosen so that mDegree steps from the expansion point end at t: for a cubic
    // expanded at 1 and t = 1.6 it is 0.2.
    eval->scaleForwardDifferences((t - eval->expansionPoint()) / mDegree);
    return eval->sumForwardDifferences(mDegree, isRational());
}

ZoGePoint3d ZoGeImpNurbCurve3d::evalCannonPoint(double t) const
{
    t = bringParamToBounds(t);
    // The span is looked up inside the domain, so that the domain's upper end finds the last
    // span and not the empty one after it.
    LocalSpan local;
    ZoGeEvalDataNurbCrv* eval = spanFor(intervalParam(t), local);
    if (eval == nullptr)
        return ZoGePoint3d::kOrigin;
    return eval->canonicalPoint(t, nullptr);
}

// Computes just the one level asked for, 0 being the point; a level outside 0 to 3 gives zero. The
// evaluator is kept in data, not in the curve's cache, so later calls with the same data reuse its
// span. An evaluator already in data must have been made for a curve of this shape.
void ZoGeImpNurbCurve3d::evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int) const
{
    const int k = numDerivs;
    ZoGeVector3d v = ZoGeVector3d::kIdentity;
    if (canEvaluate() && k >= 0 && k <= kMaxDerivs) {
        const double t = bringParamToBounds(data.parameter);
        ZoGeEvalDataNurbCrv* eval = static_cast<ZoGeEvalDataNurbCrv*>(data.evalData);
        LocalSpan local;
        if (eval == nullptr) {
            eval = newEvaluator();
            if (eval != nullptr) {
                data.evalData = eval;
            } else {
                const int rational = isRational();
                // This evaluator ends with the call, so it is not stored in data.
                eval = local.make(rational ? 4 : 3, order(), (mFlags & kPeriodic) != 0 ? 1 : 0,
                                  rational);
            }
        }
        if (eval != nullptr) {
            // A parameter in the loaded span lies inside the domain, so it is its own
            // span parameter; the domain ends are looked up only when the span changes.
            double u = t;
            if (!eval->holds(t)) {
                u = intervalParam(t);
                if (!eval->holds(u))
                    setCurrentData(u, *eval);
            }
            if (!eval->powerBasisValid())
                eval->computePowerBasis(u);
            v = eval->evaluateLevel(t, k);
        }
    }
    // Level 0 is transformed as a point, so a translation applies to it; derivatives are
    // transformed as vectors.
    if (k == 0) {
        ZoGePoint3d p(v.x, v.y, v.z);
        if (data.transform != nullptr)
            p.transformBy(*data.transform);
        data.setPoint(p);
        return;
    }
    if (data.transform != nullptr)
        v.transformBy(*data.transform);
    data.setDeriv(k, v);
}
