/*
 * Keeps sampled points, their knots and the derivative vectors at them in step through edits,
 * transformations, reversal and splitting. Vectors may come with the samples or be filled later:
 * their getters and setters call the compute methods, which evaluate mSource at the knots while an
 * array is still empty. That works only as long as the knots are parameters of that curve, so
 * reversal and assignment from another polyline clear the pointer. As a linked cache, the object
 * answers events of its curve by moving its data along or by deleting itself.
 */
#include "zoge/splines/imp_aug_polyline3d.h"

#include <cmath>
#include <memory>

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/link.h"
#include "zoge/foundation/link_type.h"
#include "zoge/foundation/matrix3d.h"

ZoGeImpAugPolyline3d::ZoGeImpAugPolyline3d()
    : ZoGeImpPolyline3d(), mSource(nullptr), mApproxTol(0.0)
{
    setEntityType(*this, ZoGe::kAugPolyline3d, ZoGe::kAugPolyline3d);
}

ZoGeImpAugPolyline3d::ZoGeImpAugPolyline3d(const ZoGeKnotVector& knots,
                                           const ZoArray<ZoGePoint3d>& points,
                                           const ZoArray<ZoGeVector3d>& d1)
    : ZoGeImpPolyline3d(knots, points), mD1(d1), mSource(nullptr), mApproxTol(0.0)
{
    setEntityType(*this, ZoGe::kAugPolyline3d, ZoGe::kAugPolyline3d);
}

ZoGeImpAugPolyline3d::ZoGeImpAugPolyline3d(const ZoArray<ZoGePoint3d>& points,
                                           const ZoArray<ZoGeVector3d>& d1)
    : ZoGeImpPolyline3d(points, 0), mD1(d1), mSource(nullptr), mApproxTol(0.0)
{
    setEntityType(*this, ZoGe::kAugPolyline3d, ZoGe::kAugPolyline3d);
}

// Starts from the empty polyline, then lets the curve fill points and parameters together. The
// parameters become the knots, which is what allows vectors to be computed from them later. A
// derivative array the mode does not ask for is passed as null and stays empty, so it can still be
// filled on demand.
ZoGeImpAugPolyline3d::ZoGeImpAugPolyline3d(const ZoGeImpCurve3d& curve, double from, double to,
                                           double approxEps, int mode)
    : ZoGeImpAugPolyline3d()
{
    mApproxTol = approxEps;
    ZoGeImpPointOnCurve3d scratch;
    ZoArray<double> params;
    curve.getSamplePoints(from, to, approxEps, scratch, mControlPoints, params,
                          mode >= 1 ? &mD1 : nullptr, mode >= 2 ? &mD2 : nullptr);
    mKnots = params;
    mSource = &curve;
    fitIntervalToDomain();
}

ZoGeImpAugPolyline3d::ZoGeImpAugPolyline3d(const ZoGeImpAugPolyline3d& src)
    : ZoGeImpPolyline3d(src), mD1(src.mD1), mD2(src.mD2), mSource(nullptr),
      mApproxTol(src.mApproxTol)
{
}

ZoGeImpAugPolyline3d& ZoGeImpAugPolyline3d::operator=(const ZoGeImpAugPolyline3d& src)
{
    ZoGeImpPolyline3d::operator=(src);
    if (this != &src) {
        mD1 = src.mD1;
        mD2 = src.mD2;
        mApproxTol = src.mApproxTol;
        // The knots are the source's now; the curve this one was sampled from no longer
        // belongs to them.
        mSource = nullptr;
    }
    notifyModified();
    return *this;
}

ZoGeImpAugPolyline3d::~ZoGeImpAugPolyline3d() {}

int ZoGeImpAugPolyline3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (flag2d != 0 ? id == type(1) : id == ZoGe::kAugPolyline3d)
        return 1;
    return ZoGeImpPolyline3d::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpAugPolyline3d::type(int flag2d) const
{
    if (flag2d == 0)
        return ZoGe::kAugPolyline3d;
    return static_cast<ZoGe::EntityId>(std::abs(entityType()));
}

ZoGeImpObject* ZoGeImpAugPolyline3d::copy() const
{
    return ZOGE_NEW(ZoGeImpAugPolyline3d)(*this);
}

// ---------------------------------------------------------------------------------------
// The sample cache: this polyline as the member of its curve's sample-polyline link

namespace {

// The link must have this object as its member and carry the sample-polyline name. Events from
// other links leave the object alone, since only a cache may delete itself.
int isCacheLink(const ZoGeLink& link, const ZoGeImpObject* self)
{
    return link.member() == self && link.linkType() != nullptr &&
           link.linkType()->linkName() == kLinkSamplePolyline;
}

} // namespace

// A cache deletes itself here, so it must have been made on the heap, and nothing may use it after
// the event.
void ZoGeImpAugPolyline3d::eventModified(const ZoGeLink& link)
{
    if (isCacheLink(link, this))
        delete this;
}

void ZoGeImpAugPolyline3d::eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d& matrix)
{
    // Up to this scale the samples stay fine enough for the tolerance they were taken with.
    const double kMaxKeptScale = 1.1;
    if (!isCacheLink(link, this))
        return;
    // Chord error grows with the scale: samples taken for 0.01 stay within 0.0105 at scale 1.05
    // and are moved along, but at scale 2 the error could reach 0.02, so the cache goes.
    if (matrix.scale() > kMaxKeptScale) {
        delete this;
        return;
    }
    for (int i = 0; i < mControlPoints.logicalLength(); ++i)
        mControlPoints[i].transformBy(matrix);
    transformVectors(matrix);
}

// ---------------------------------------------------------------------------------------
// Entity and curve slots

int ZoGeImpAugPolyline3d::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    // The class is checked before the cast below. First derivatives are compared as stored,
    // without computing missing ones; knots and second derivatives take no part.
    if (other.type(1) != type(1) || !other.isKindOf(ZoGe::kAugPolyline3d, 0))
        return 0;
    const ZoGeImpAugPolyline3d& a = static_cast<const ZoGeImpAugPolyline3d&>(other);
    const int n = numControlPoints();
    const int nd = mD1.logicalLength();
    if (a.numControlPoints() != n || a.mD1.logicalLength() != nd)
        return 0;
    for (int i = 0; i < n; ++i)
        if (!mControlPoints[i].isEqualTo(a.mControlPoints[i], tol))
            return 0;
    for (int i = 0; i < nd; ++i)
        if (!mD1[i].isEqualTo(a.mD1[i], tol))
            return 0;
    return 1;
}

// Shared by transformBy and eventTransformed, so the derivatives follow the points on both paths.
void ZoGeImpAugPolyline3d::transformVectors(const ZoGeMatrix3d& m)
{
    for (int i = 0; i < mD1.logicalLength(); ++i)
        mD1[i].transformBy(m);
    for (int i = 0; i < mD2.logicalLength(); ++i)
        mD2[i].transformBy(m);
}

ZoGeImpEntity3d& ZoGeImpAugPolyline3d::transformBy(const ZoGeMatrix3d& m)
{
    transformVectors(m);
    return ZoGeImpPolyline3d::transformBy(m);
}

ZoGeImpCurve3d& ZoGeImpAugPolyline3d::reverseParam()
{
    // The vectors follow their points; the first derivative turns with the parameter. The
    // mirrored knots are no longer the source curve's parameters.
    mD1.reverse();
    for (int i = 0; i < mD1.logicalLength(); ++i)
        mD1[i] = -mD1[i];
    // Second derivatives change places but keep their sign, because the reversed parameter enters
    // them twice and the two minus signs cancel.
    mD2.reverse();
    mSource = nullptr;
    return ZoGeImpPolyline3d::reverseParam();
}

ZoGeImpEntity3d* ZoGeImpAugPolyline3d::project(const ZoGeImpPlanarEnt& plane,
                                               const ZoGeVector3d& dir, const ZoGeTol&) const
{
    return projectCopy(ZOGE_NEW(ZoGeImpAugPolyline3d)(*this), plane, dir);
}

void ZoGeImpAugPolyline3d::getSplitCurves(double t, ZoGeImpCurve3d*& first,
                                          ZoGeImpCurve3d*& second) const
{
    first = nullptr;
    second = nullptr;
    // Missing first derivatives have to be filled now, while this polyline can still reach its
    // source; the two pieces are built without one.
    computeD1Vectors();
    // Until both pieces are complete they are held here, so an early return frees them and the
    // caller sees two null pointers.
    std::unique_ptr<ZoGeImpAugPolyline3d> a(ZOGE_NEW(ZoGeImpAugPolyline3d)());
    if (a == nullptr)
        return;
    std::unique_ptr<ZoGeImpAugPolyline3d> b(ZOGE_NEW(ZoGeImpAugPolyline3d)());
    int i = 0;
    double f = 0.0;
    if (b == nullptr || !splitPieces(t, *a, *b, i, f))
        return;
    // The codes are set once more after the filling, so that both results carry this class's type
    // whatever splitPieces left in them.
    setEntityType(*a, ZoGe::kAugPolyline3d, ZoGe::kAugPolyline3d);
    setEntityType(*b, ZoGe::kAugPolyline3d, ZoGe::kAugPolyline3d);
    // The split point is counted in both pieces, so two come off to give the original count: 4
    // points split in segment 1 give pieces of 3 and 3, and n is 4.
    const int n = a->numControlPoints() + b->numControlPoints() - 2;
    // Vectors travel only when every point has one.
    if (mD1.logicalLength() >= n) {
        // The vector at the split is blended linearly along segment i. With i = 1 and f = 0.25 it
        // is three quarters of vector 1 plus one quarter of vector 2; the first piece gets vectors
        // 0, 1 and the blend, the second the blend, 2 and 3.
        const ZoGeVector3d atSplit = mD1[i] + (mD1[i + 1] - mD1[i]) * f;
        for (int k = 0; k <= i; ++k)
            a->mD1.append(mD1[k]);
        a->mD1.append(atSplit);
        b->mD1.append(atSplit);
        for (int k = i + 1; k < n; ++k)
            b->mD1.append(mD1[k]);
    }
    first = a.release();
    second = b.release();
}

// ---------------------------------------------------------------------------------------
// Points, vectors and tolerance

ZoGeImpAugPolyline3d& ZoGeImpAugPolyline3d::setPoint(int i, const ZoGePoint3d& p)
{
    mControlPoints[i] = p;
    notifyModified();
    return *this;
}

// The vectors are gathered aside and stored at the end, so that a run cut short (an
// exception from a hook) leaves the arrays empty, to be computed again.
void ZoGeImpAugPolyline3d::computeD1Vectors() const
{
    // An empty array stands for vectors not computed yet. A filled one is kept, so values stored
    // through setVector are not overwritten.
    if (mSource == nullptr || mD1.logicalLength() != 0)
        return;
    ZoArray<ZoGeVector3d> d1;
    ZoGeImpPointOnCurve3d poc(*mSource);
    for (int i = 0; i < numKnots(); ++i)
        d1.append(poc.deriv(1, mKnots[i]));
    mD1 = d1;
}

void ZoGeImpAugPolyline3d::computeD2Vectors() const
{
    if (mSource == nullptr || mD2.logicalLength() != 0)
        return;
    // The first derivatives are filled in the same pass when they are missing, as the point on the
    // curve is already placed at each knot.
    const int fillD1 = mD1.logicalLength() == 0;
    ZoArray<ZoGeVector3d> d1;
    ZoArray<ZoGeVector3d> d2;
    ZoGeImpPointOnCurve3d poc(*mSource);
    for (int i = 0; i < numKnots(); ++i) {
        poc.setParameter(mKnots[i]);
        if (fillD1)
            d1.append(poc.deriv(1));
        d2.append(poc.deriv(2));
    }
    if (fillD1)
        mD1 = d1;
    mD2 = d2;
}

ZoGeVector3d ZoGeImpAugPolyline3d::getVector(int i) const
{
    computeD1Vectors();
    return i >= 0 && i < mD1.logicalLength() ? mD1[i] : ZoGeVector3d::kIdentity;
}

// Filling the array first gives the index a slot to land in. An index outside it stores nothing,
// yet the change notice is still sent.
ZoGeImpAugPolyline3d& ZoGeImpAugPolyline3d::setVector(int i, const ZoGeVector3d& v)
{
    computeD1Vectors();
    if (i >= 0 && i < mD1.logicalLength())
        mD1[i] = v;
    notifyModified();
    return *this;
}

void ZoGeImpAugPolyline3d::getD1Vectors(ZoArray<ZoGeVector3d>& vectors) const
{
    computeD1Vectors();
    vectors = mD1;
}

ZoGeVector3d ZoGeImpAugPolyline3d::getD2Vector(int i) const
{
    computeD2Vectors();
    return i >= 0 && i < mD2.logicalLength() ? mD2[i] : ZoGeVector3d::kIdentity;
}

// The stored vector replaces one computed from the source, so the array must be filled first;
// filling it afterwards would be skipped.
ZoGeImpAugPolyline3d& ZoGeImpAugPolyline3d::setD2Vector(int i, const ZoGeVector3d& v)
{
    computeD2Vectors();
    if (i >= 0 && i < mD2.logicalLength())
        mD2[i] = v;
    notifyModified();
    return *this;
}

void ZoGeImpAugPolyline3d::getD2Vectors(ZoArray<ZoGeVector3d>& vectors) const
{
    computeD2Vectors();
    vectors = mD2;
}

// Changes only the recorded tolerance; the points are not sampled again to match it.
ZoGeImpAugPolyline3d& ZoGeImpAugPolyline3d::setApproxTol(double tol)
{
    mApproxTol = tol;
    notifyModified();
    return *this;
}
