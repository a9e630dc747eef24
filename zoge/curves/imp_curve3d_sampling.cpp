// The chord-tolerance samplers of the generic curve: the adaptive one, which refines a
// linked list of sample records until every span passes three chord tests, and the cached
// one, which keeps the adaptive result of a range as a polyline linked to the curve.
#include <cmath>

#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/foundation/link.h"
#include "zoge/numerics/nm_vector.h"
#include "zoge/numerics/nm_vector_list.h"
#include "zoge/splines/imp_aug_polyline3d.h"

namespace {

// The inner chord tests look at the parameter and the chord point this far from one end and
// from the other (both weights sum to 1).
const double kChordNear = 0.6897362819287;
const double kChordFar = 0.31026371807130004;
// Refinement levels at most: between two ends, 2^20 + 1 samples.
const int kMaxDepth = 20;

// Records [t, x, y, z] followed by the first derivative when asked for, and by the second.
class AdaptiveSampler {
public:
    AdaptiveSampler(ZoGeImpPointOnCurve3d& poc, double eps, int derivs)
        : mPoc(poc), mEps(eps), mDerivs(derivs), mDim(4 + 3 * derivs), mList(mDim), mRecord(mDim),
          mNode(mDim), mFailed(false)
    {
    }

    bool failed() const { return mFailed; }

    void appendEnd(double t)
    {
        if (!mFailed)
            mFailed = mList.append(record(t, mPoc.point(t))) == 0;
    }

    void refine(int a, int b, int depth)
    {
        if (mFailed || depth > kMaxDepth)
            return;
        double ta, tb;
        ZoGePoint3d pa, pb;
        node(a, ta, pa);
        node(b, tb, pb);
        const double tm = 0.5 * (ta + tb);
        const ZoGePoint3d pm = mPoc.point(tm);
        if (spanPasses(ta, pa, tb, pb, pm))
            return;
        mList.setCurrent(a);
        if (mList.insertAfterCurrent(record(tm, pm)) == 0) {
            mFailed = true;
            return;
        }
        const int m = mList.current();
        refine(a, m, depth + 1);
        refine(m, b, depth + 1);
    }

    // Fills the arrays from the head along the links to node `last`; false when an array
    // could not take them all (the arrays are then left empty).
    bool deliver(int last, ZoArray<ZoGePoint3d>& points, ZoArray<double>& params,
                 ZoArray<ZoGeVector3d>* d1, ZoArray<ZoGeVector3d>* d2)
    {
        const int n = mList.countBetween(0, last);
        if (!sized(points, n) || !sized(params, n) || (d1 != nullptr && !sized(*d1, n)) ||
            (d2 != nullptr && !sized(*d2, n)))
            return false;
        mList.setCurrent(0);
        for (int i = 0; i < n; ++i, mList.next()) {
            mList.currentValue(mNode);
            params[i] = mNode[0];
            points[i].set(mNode[1], mNode[2], mNode[3]);
            if (d1 != nullptr)
                (*d1)[i].set(mNode[4], mNode[5], mNode[6]);
            if (d2 != nullptr)
                (*d2)[i].set(mNode[7], mNode[8], mNode[9]);
        }
        return true;
    }

private:
    template <class T>
    static bool sized(ZoArray<T>& a, int n)
    {
        a.setLogicalLength(n);
        return a.logicalLength() == n;
    }

    // The three chord tests, strict: a distance equal to eps fails.
    bool spanPasses(double ta, const ZoGePoint3d& pa, double tb, const ZoGePoint3d& pb,
                    const ZoGePoint3d& pm)
    {
        const ZoGePoint3d mid(0.5 * (pa.x + pb.x), 0.5 * (pa.y + pb.y), 0.5 * (pa.z + pb.z));
        if (!(pm.distanceTo(mid) < mEps))
            return false;
        const double t1 = kChordNear * ta + kChordFar * tb;
        if (!(mPoc.point(t1).distanceTo(pb + (pa - pb) * kChordNear) < mEps))
            return false;
        const double t2 = kChordNear * tb + kChordFar * ta;
        return mPoc.point(t2).distanceTo(pa + (pb - pa) * kChordNear) < mEps;
    }

    // The record of t whose point p is known; the derivatives put the point on the curve
    // back to t.
    const NmVector& record(double t, const ZoGePoint3d& p)
    {
        mRecord[0] = t;
        mRecord[1] = p.x;
        mRecord[2] = p.y;
        mRecord[3] = p.z;
        if (mDerivs >= 1) {
            const ZoGeVector3d v1 = mPoc.deriv(mDerivs, t);
            const ZoGeVector3d d1 = mDerivs == 1 ? v1 : mPoc.deriv(1);
            mRecord[4] = d1.x;
            mRecord[5] = d1.y;
            mRecord[6] = d1.z;
            if (mDerivs == 2) {
                mRecord[7] = v1.x;
                mRecord[8] = v1.y;
                mRecord[9] = v1.z;
            }
        }
        return mRecord;
    }

    void node(int i, double& t, ZoGePoint3d& p)
    {
        mList.value(i, mNode);
        t = mNode[0];
        p.set(mNode[1], mNode[2], mNode[3]);
    }

    ZoGeImpPointOnCurve3d& mPoc;
    double mEps;
    int mDerivs;
    int mDim;
    NmVectorList mList;
    NmVector mRecord;
    NmVector mNode;
    bool mFailed;
};

template <class T>
void empty(ZoArray<T>* a)
{
    if (a != nullptr)
        a->setLogicalLength(0);
}

void emptyAll(ZoArray<ZoGePoint3d>& points, ZoArray<double>& params, ZoArray<ZoGeVector3d>* d1,
              ZoArray<ZoGeVector3d>* d2)
{
    empty(&points);
    empty(&params);
    empty(d1);
    empty(d2);
}

// Copies the samples a cached polyline holds into the arrays: all of them, or none.
void takeCachedSamples(const ZoGeImpAugPolyline3d& cached, ZoArray<ZoGePoint3d>& points,
                       ZoArray<double>& params, ZoArray<ZoGeVector3d>* d1,
                       ZoArray<ZoGeVector3d>* d2)
{
    cached.getFitPoints(points);
    const int n = points.logicalLength();
    const ZoGeKnotVector& knots = cached.knots();
    params.setLogicalLength(n);
    bool complete = n == cached.numControlPoints() && params.logicalLength() == n &&
                    knots.length() == n;
    if (complete) {
        for (int i = 0; i < n; ++i)
            params[i] = knots[i];
    }
    if (d2 != nullptr) {
        cached.getD2Vectors(*d2);
        complete = complete && d2->logicalLength() == n;
    }
    if (d1 != nullptr) {
        cached.getD1Vectors(*d1);
        complete = complete && d1->logicalLength() == n;
    }
    // Part of the samples is no sampling of the range.
    if (!complete)
        emptyAll(points, params, d1, d2);
}

} // namespace

void ZoGeImpCurve3d::getSamplePoints(double from, double to, double approx,
                                     ZoGeImpPointOnCurve3d& poc, ZoArray<ZoGePoint3d>& points,
                                     ZoArray<double>& params, ZoArray<ZoGeVector3d>* d1,
                                     ZoArray<ZoGeVector3d>* d2) const
{
    // Nodes 0 and 1 of the list are the two ends; every refinement goes in between them.
    const int kFirst = 0;
    const int kLast = 1;

    poc.setCurve(*this);
    // Without a point on this curve, or without a range to sample, there are no samples.
    if (poc.curve() != this || !std::isfinite(from) || !std::isfinite(to)) {
        emptyAll(points, params, d1, d2);
        return;
    }
    AdaptiveSampler sampler(poc, approx, d2 != nullptr ? 2 : d1 != nullptr ? 1 : 0);
    sampler.appendEnd(from);
    sampler.appendEnd(to);
    sampler.refine(kFirst, kLast, 1);
    // Half a refinement is no sampling to the tolerance: a failure gives no samples.
    if (sampler.failed() || !sampler.deliver(kLast, points, params, d1, d2))
        emptyAll(points, params, d1, d2);
}

void ZoGeImpCurve3d::getSamplePoints(double from, double to, double approx,
                                     ZoArray<ZoGePoint3d>& points, ZoArray<double>& params,
                                     ZoArray<ZoGeVector3d>* d1, ZoArray<ZoGeVector3d>* d2) const
{
    // A cached range serves a request whose ends lie this close to its own.
    const double kSameRange = 1e-10;

    for (ZoGeLink* link = firstLink(kLinkSamplePolyline); link != nullptr;
         link = nextLink(link, kLinkSamplePolyline)) {
        if (link->owner() != this)
            continue;
        ZoGeImpAugPolyline3d* cached = static_cast<ZoGeImpAugPolyline3d*>(link->member());
        ZoGeImpInterval range;
        cached->getInterval(range, 0, 0);
        if (std::fabs(range.lowerBound() - from) < kSameRange &&
            std::fabs(range.upperBound() - to) < kSameRange) {
            if (cached->approxTol() <= approx) {
                takeCachedSamples(*cached, points, params, d1, d2);
                return;
            }
            // Too coarse for this request: a finer one takes its place.
            delete cached;
            break;
        }
    }

    const int mode = d2 != nullptr ? 2 : d1 != nullptr ? 1 : 0;
    ZoGeImpAugPolyline3d* made = ZOGE_NEW(ZoGeImpAugPolyline3d)(*this, from, to, approx, mode);
    if (made == nullptr) {
        // Nothing to cache in: the samples themselves can still be had.
        ZoGeImpPointOnCurve3d poc(*this);
        getSamplePoints(from, to, approx, poc, points, params, d1, d2);
        return;
    }
    // Until the link holds it, the polyline is this call's to release.
    auto drop = zoOnScopeExit([made] { delete made; });
    // A sampling that failed gives nothing, and nothing to keep.
    if (made->numControlPoints() == 0) {
        emptyAll(points, params, d1, d2);
        return;
    }
    made->setInterval(ZoGeImpInterval(from, to, ZoGeImpInterval::kDefaultTol), 1);
    // The samples are taken before the polyline is handed to the link: should the link not
    // be made, the polyline goes, the samples stay.
    takeCachedSamples(*made, points, params, d1, d2);
    if (!createLink(*made, kLinkSamplePolyline))
        return;
    drop.dismiss();
    // From now on the polyline lives as long as its link.
    made->deleteIfNotUsed();
}
