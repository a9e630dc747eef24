/*
 * Computes where two curves meet over a parameter range on each, and keeps the answer until
 * something makes it stale. set and the constructors pass through setCurves, which links the
 * object to both curves and empties mRecord; the first query then runs intersectCurves, which
 * fills mRecord and raises mComputed. A curve reports its changes through the link to the event
 * methods, which clear that state so that the next query computes afresh. While intersectCurves
 * moves the curves onto the requested ranges, mBusy makes the modified and interval events pass
 * without effect. transformBy and changeCurveOrder edit a finished record instead of discarding
 * it.
 */
#include "zoge/curves/imp_curve_curve_int3d.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/foundation/link.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/foundation/internal/inert_imp.h"

// A default object is given the x and y axis lines as its curves, so it passes through the same
// linking as any other and its queries have real curves to work on.
ZoGeImpCurveCurveInt3d::ZoGeImpCurveCurveInt3d()
    : mCurve1(nullptr), mCurve2(nullptr), mRange1(ZoGeImpInterval::kDefaultTol),
      mRange2(ZoGeImpInterval::kDefaultTol), mTol(ZoGeContext::gTol), mComputed(0), mBusy(0)
{
    setEntity3d(nullptr, ZoGe::kCurveCurveInt3d);
    set(ZoGeImpLinearEnt3d::kXAxis, ZoGeImpLinearEnt3d::kYAxis, ZoGeVector3d::kIdentity,
        ZoGeContext::gTol);
}

// mTol is initialised here although set stores it again: setCurves runs before that store, and
// with a zero normal commonNormal reads mTol for its coplanarity test.
ZoGeImpCurveCurveInt3d::ZoGeImpCurveCurveInt3d(const ZoGeImpCurve3d& curve1,
                                               const ZoGeImpCurve3d& curve2,
                                               const ZoGeVector3d& normal, const ZoGeTol& tol)
    : mCurve1(nullptr), mCurve2(nullptr), mRange1(ZoGeImpInterval::kDefaultTol),
      mRange2(ZoGeImpInterval::kDefaultTol), mTol(tol), mComputed(0), mBusy(0)
{
    setEntity3d(nullptr, ZoGe::kCurveCurveInt3d);
    set(curve1, curve2, normal, tol);
}

ZoGeImpCurveCurveInt3d::ZoGeImpCurveCurveInt3d(const ZoGeImpCurve3d& curve1,
                                               const ZoGeImpCurve3d& curve2,
                                               const ZoGeImpInterval& range1,
                                               const ZoGeImpInterval& range2,
                                               const ZoGeVector3d& normal, const ZoGeTol& tol)
    : mCurve1(nullptr), mCurve2(nullptr), mRange1(ZoGeImpInterval::kDefaultTol),
      mRange2(ZoGeImpInterval::kDefaultTol), mTol(tol), mComputed(0), mBusy(0)
{
    setEntity3d(nullptr, ZoGe::kCurveCurveInt3d);
    set(curve1, curve2, range1, range2, normal, tol);
}

// The copy refers to the same curves as the source but needs its own links to them. The pointers
// therefore start as null and operator= fills them through setCurves, instead of the initialiser
// list copying them without links.
ZoGeImpCurveCurveInt3d::ZoGeImpCurveCurveInt3d(const ZoGeImpCurveCurveInt3d& src)
    : ZoGeImpEntity3d(src), mCurve1(nullptr), mCurve2(nullptr),
      mRange1(ZoGeImpInterval::kDefaultTol), mRange2(ZoGeImpInterval::kDefaultTol), mTol(src.mTol),
      mComputed(0), mBusy(0)
{
    *this = src;
}

ZoGeImpCurveCurveInt3d::~ZoGeImpCurveCurveInt3d() {}

// With flag2d zero the class answers to its 3D code; otherwise it compares with the code type(1)
// reports. Anything not matched goes to the base class.
int ZoGeImpCurveCurveInt3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (flag2d == 0) {
        if (id == ZoGe::kCurveCurveInt3d)
            return 1;
    } else if (id == type(1)) {
        return 1;
    }
    return ZoGeImpEntity3d::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpCurveCurveInt3d::type(int flag2d) const
{
    if (flag2d == 0)
        return ZoGe::kCurveCurveInt3d;
    // An object in 2D use stores its code negated, so the sign is dropped here: a stored -c is
    // reported as c, and a stored positive code comes back as it is.
    const int code = entityType();
    return static_cast<ZoGe::EntityId>(code < 0 ? -code : code);
}

ZoGeImpObject* ZoGeImpCurveCurveInt3d::copy() const
{
    return ZOGE_NEW(ZoGeImpCurveCurveInt3d)(*this);
}

ZoGeImpCurveCurveInt3d& ZoGeImpCurveCurveInt3d::operator=(const ZoGeImpCurveCurveInt3d& src)
{
    // Without this test a self-assignment would lose the result, since setCurves empties mRecord
    // before it is copied below.
    if (&src == this)
        return *this;
    ZoGeImpEntity3d::operator=(src);
    // This comes before the record is copied because setCurves resets mRecord and mComputed. The
    // source's normal is passed on, so a nonzero one is taken as it stands and not derived again.
    setCurves(src.mCurve1, src.mCurve2, src.mPlaneNormal);
    mRecord = src.mRecord;
    mRange1 = src.mRange1;
    mRange2 = src.mRange2;
    // A record that could not be copied (no storage for its ranges) is computed again.
    const int copied = mRecord.numIntPoints() == src.mRecord.numIntPoints() &&
                       mRecord.numOverlap() == src.mRecord.numOverlap();
    // If the source had not computed yet, the flag stays 0 and this object computes on its own
    // first query.
    mComputed = copied ? src.mComputed : 0;
    mTol = src.mTol;
    notifyModified();
    return *this;
}

// Without explicit ranges, each range is taken from the interval the curve has at this moment. It
// is a snapshot: a later interval change on the curve clears the result but leaves mRange1 and
// mRange2 alone.
ZoGeImpCurveCurveInt3d& ZoGeImpCurveCurveInt3d::set(const ZoGeImpCurve3d& curve1,
                                                    const ZoGeImpCurve3d& curve2,
                                                    const ZoGeVector3d& normal,
                                                    const ZoGeTol& tol)
{
    setCurves(&curve1, &curve2, normal);
    curve1.getInterval(mRange1, 0, 0);
    curve2.getInterval(mRange2, 0, 0);
    mTol = tol;
    return *this;
}

ZoGeImpCurveCurveInt3d& ZoGeImpCurveCurveInt3d::set(const ZoGeImpCurve3d& curve1,
                                                    const ZoGeImpCurve3d& curve2,
                                                    const ZoGeImpInterval& range1,
                                                    const ZoGeImpInterval& range2,
                                                    const ZoGeVector3d& normal,
                                                    const ZoGeTol& tol)
{
    // setCurves drops any earlier result, which the new ranges and tolerance would make stale.
    setCurves(&curve1, &curve2, normal);
    mTol = tol;
    mRange1 = range1;
    mRange2 = range2;
    return *this;
}

namespace {

// Whether a curve already stands on the range exactly (bounds, ends and tolerance), so that
// setting it and setting the saved one back would change nothing: those two calls, with their
// notifications, are skipped.
bool standsOn(const ZoGeImpInterval& current, const ZoGeImpInterval& range)
{
    if (current.isBoundedBelow() != range.isBoundedBelow() ||
        current.isBoundedAbove() != range.isBoundedAbove() ||
        !(current.tolerance() == range.tolerance()))
        return false;
    // A bound is compared only on a side that is bounded, so the value on an open side has no
    // influence. Two intervals open at both ends with equal tolerances count as the same.
    if (current.isBoundedBelow() && !(current.lowerBound() == range.lowerBound()))
        return false;
    return !current.isBoundedAbove() || current.upperBound() == range.upperBound();
}

// Whether the object holds its kLinkCurveCurveInt link to curve.
bool holdsLink(const ZoGeImpObject& self, const ZoGeImpCurve3d& curve)
{
    for (const ZoGeLink* link = self.firstLink(kLinkCurveCurveInt); link != nullptr;
         link = self.nextLink(link, kLinkCurveCurveInt)) {
        // Links are matched by the identity of the curve object, not by its geometry: an equal
        // curve at another address needs a link of its own.
        if (link->member() == &curve)
            return true;
    }
    return false;
}

} // namespace

void ZoGeImpCurveCurveInt3d::setCurves(const ZoGeImpCurve3d* curve1,
                                       const ZoGeImpCurve3d* curve2,
                                       const ZoGeVector3d& normal)
{
    // The object holds its curves only with a link to each: without one it would never hear
    // of that curve's change or deletion. The links to new curves come first, so that an
    // exception from a hook leaves the object on its old curves; without both links (or
    // given, or being, the stand-in of a wrapper without an object) it holds no curves.
    const bool usable = curve1 != nullptr && curve2 != nullptr && !zoIsInert(curve1) &&
                        !zoIsInert(curve2) && !zoIsInert(this);
    // The plane normal of the new curves comes first too: finding it may call the caller's
    // perpendicular hook, and a throw from there must find the object unchanged.
    const ZoGeVector3d wanted = normalFor(usable ? curve1 : nullptr, usable ? curve2 : nullptr,
                                          normal);
    int made1 = 0;
    int made2 = 0;
    // made1 and made2 are set only for links created in this call, so the guard takes back just
    // those and leaves links that already served the old curves.
    auto undo = zoOnScopeExit([&] {
        if (made1 != 0)
            removeLink(*curve1, kLinkCurveCurveInt);
        if (made2 != 0)
            removeLink(*curve2, kLinkCurveCurveInt);
    });
    bool linked = false;
    // An object without such links (a fresh one) has none to seek and none to drop.
    const bool hadLinks = firstLink(kLinkCurveCurveInt) != nullptr;
    if (usable) {
        const bool held1 = hadLinks && holdsLink(*this, *curve1);
        made1 = held1 ? 0 : createLink(*curve1, kLinkCurveCurveInt);
        // When both arguments are the same curve, one link serves both, so the second is counted
        // as held as soon as the first is.
        bool held2 = held1 || made1 != 0;
        if (curve2 != curve1) {
            held2 = hadLinks && holdsLink(*this, *curve2);
            made2 = held2 ? 0 : createLink(*curve2, kLinkCurveCurveInt);
        }
        linked = (held1 || made1 != 0) && (held2 || made2 != 0);
    }
    // Both links are settled from here on, so the guard must not remove them when the function
    // ends.
    undo.dismiss();
    // Every other kLinkCurveCurveInt link goes, not only those to the stored curves: after a
    // curve was deleted the stored pointers are null, but the link to the surviving curve is
    // still there and would keep emptying the new result.
    if (!linked) {
        removeAllLinks(kLinkCurveCurveInt);
    } else if (hadLinks) {
        const ZoGeLink* link = firstLink(kLinkCurveCurveInt);
        while (link != nullptr) {
            if (link->member() != curve1 && link->member() != curve2) {
                removeLink(*link->member(), kLinkCurveCurveInt);
                // The removed link can no longer be followed to its successor, so the walk starts
                // again at the head. It ends because each restart follows the removal of one link.
                link = firstLink(kLinkCurveCurveInt);
            } else {
                link = nextLink(link, kLinkCurveCurveInt);
            }
        }
    }
    mCurve1 = linked ? curve1 : nullptr;
    mCurve2 = linked ? curve2 : nullptr;
    mBusy = 0;
    // If linking failed, wanted may have been derived from curves the object does not hold, so the
    // normal is found again as for no curves.
    mPlaneNormal = linked ? wanted : normalFor(nullptr, nullptr, normal);
    mRecord.reset();
    mComputed = 0;
    // Listeners are told last, when the curves, normal and empty record already agree.
    notifyModified();
}

// Clears the result after a change to a linked curve while keeping curves, ranges and links. A
// zero normal asks for a new one from the curves as they are now.
void ZoGeImpCurveCurveInt3d::reset(const ZoGeVector3d& normal)
{
    mPlaneNormal = normalFor(mCurve1, mCurve2, normal);
    mRecord.reset();
    mComputed = 0;
}

ZoGeVector3d ZoGeImpCurveCurveInt3d::normalFor(const ZoGeImpCurve3d* curve1,
                                               const ZoGeImpCurve3d* curve2,
                                               const ZoGeVector3d& normal) const
{
    // A normal given by the caller is used unchanged, with neither its length nor its side
    // adjusted.
    if (!normal.isZeroLength(ZoGeContext::gTol))
        return normal;
    ZoGeVector3d n = commonNormal(curve1, curve2);
    // Keep the side the caller saw before, so configurations do not flip on a change.
    if (n.dotProduct(mPlaneNormal) < 0.0)
        n.negate();
    return n;
}

// Falls back to the z axis when a curve is absent or the two share no plane within mTol, so
// callers need no separate failure case.
ZoGeVector3d ZoGeImpCurveCurveInt3d::commonNormal(const ZoGeImpCurve3d* curve1,
                                                  const ZoGeImpCurve3d* curve2) const
{
    if (curve1 == nullptr || curve2 == nullptr)
        return ZoGeVector3d::kZAxis;
    ZoGeImpPlanarEnt plane;
    if (curve1->isCoplanarWith(*curve2, plane, mTol) == 0)
        return ZoGeVector3d::kZAxis;
    return plane.normal();
}

ZoGeVector3d ZoGeImpCurveCurveInt3d::planeNormal() const
{
    // A transform can reduce the stored normal to zero: a matrix that flattens z does so to
    // (0,0,1). It is then derived from the curves on demand and kept, which is why the member is
    // mutable.
    if (mPlaneNormal.isZeroLength(ZoGeContext::gTol))
        mPlaneNormal = commonNormal(mCurve1, mCurve2);
    return mPlaneNormal;
}

// Brings mRecord up to date and does nothing if it already is. The curves are changed only for the
// duration of the call: they are put on the requested ranges, intersected and given their own
// intervals back, also when an exception is thrown.
void ZoGeImpCurveCurveInt3d::intersectCurves() const
{
    if (mComputed != 0)
        return;
    if (mCurve1 == nullptr || mCurve2 == nullptr) {
        // A curve was deleted: there is nothing to intersect until set is called again.
        mRecord.reset();
        // The empty result counts as computed, so further queries return at once.
        mComputed = 1;
        return;
    }
    ZoGeImpCurve3d& c1 = const_cast<ZoGeImpCurve3d&>(*mCurve1);
    ZoGeImpCurve3d& c2 = const_cast<ZoGeImpCurve3d&>(*mCurve2);
    ZoGeImpInterval saved1(ZoGeImpInterval::kDefaultTol);
    ZoGeImpInterval saved2(ZoGeImpInterval::kDefaultTol);
    c1.getInterval(saved1, 0, 0);
    c2.getInterval(saved2, 0, 0);
    // The interval changes below notify this object too; busy makes it ignore them. It is
    // cleared only after the curves have their intervals back.
    const ZoRestoreValue<int> busy(mBusy, 1);
    // A computation cut short by an exception from a hook leaves no partial result.
    auto partial = zoOnScopeExit([this] { mRecord.reset(); });
    const ZoGeVector3d normal = planeNormal();
    // Both decisions are taken before either interval is touched, and the same flags govern
    // setting and restoring, so a curve that was not moved is not set back either.
    const bool set1 = !standsOn(saved1, mRange1);
    const bool set2 = !standsOn(saved2, mRange2);
    if (mCurve1 != mCurve2) {
        const auto restore = zoOnScopeExit([&] {
            if (set1)
                c1.setInterval(saved1, 1);
            if (set2)
                c2.setInterval(saved2, 1);
        });
        if (set1)
            c1.setInterval(mRange1, 1);
        if (set2)
            c2.setInterval(mRange2, 1);
        // Each curve now stands on its requested range, so this call needs no ranges of its own.
        c1.intersectWith(c2, normal, mRecord, mTol);
    } else if (mRange1 == mRange2) {
        const auto restore = zoOnScopeExit([&] {
            if (set1)
                c1.setInterval(saved1, 1);
        });
        if (set1)
            c1.setInterval(mRange1, 1);
        if (c1.isKindOf(ZoGe::kNurbCurve3d, 0))
            c1.intersectWith(c1, normal, mRecord, mTol);
        else
            c1.intersectSelf(mRecord, normal, 0.0, mTol);
    } else {
        // One curve cannot stand on two different intervals at once, for example [0,1] and [2,3],
        // so the ranges are passed as arguments and its interval is left alone.
        c1.intersectWith(mRange1, mRange2, normal, mRecord, mTol);
    }
    // A result the record could not hold in full is no answer: the object answers the empty
    // result now and computes again on the next query.
    if (!mRecord.isComplete())
        return;
    partial.dismiss();
    mComputed = 1;
}

void ZoGeImpCurveCurveInt3d::eventModified(const ZoGeLink&)
{
    // The event comes from this object's own interval changes in intersectCurves. Acting on it
    // would empty the record while it is being filled.
    if (mBusy != 0)
        return;
    reset(ZoGeVector3d::kIdentity);
}

// The requested ranges do not follow the curve's new interval; the next query puts the curve back
// on them while it computes.
void ZoGeImpCurveCurveInt3d::eventSetInterval(const ZoGeLink&)
{
    if (mBusy != 0)
        return;
    reset(ZoGeVector3d::kIdentity);
}

void ZoGeImpCurveCurveInt3d::eventDeleted(const ZoGeLink&)
{
    // Both pointers go although one curve was deleted, since neither is of use without the other.
    // The reset then finds no curves, so the normal becomes the z axis on the side of the previous
    // normal.
    mCurve1 = nullptr;
    mCurve2 = nullptr;
    reset(ZoGeVector3d::kIdentity);
}

void ZoGeImpCurveCurveInt3d::eventTransformed(const ZoGeLink&, const ZoGeMatrix3d& matrix)
{
    // The normal is carried along with the curve instead of being derived again, so a direction
    // chosen by the caller survives the move. If the matrix reduces it to zero, reset derives a
    // new one.
    ZoGeVector3d normal = mPlaneNormal;
    normal.transformBy(matrix);
    reset(normal);
}

int ZoGeImpCurveCurveInt3d::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol&) const
{
    // Equal type codes are what make the cast below valid, and they also keep 2D and 3D objects
    // apart.
    if (other.type(1) != type(1))
        return 0;
    const ZoGeImpCurveCurveInt3d& o = static_cast<const ZoGeImpCurveCurveInt3d&>(other);
    auto sameCurve = [](const ZoGeImpCurve3d* a, const ZoGeImpCurve3d* b) {
        // Two absent curves match, while an absent and a present one do not. Curves are compared
        // in order, first with first, by geometry and not by address.
        if (a == nullptr || b == nullptr)
            return a == b;
        return a->isEqualTo(*b, ZoGeContext::gTol) != 0;
    };
    return sameCurve(mCurve1, o.mCurve1) && sameCurve(mCurve2, o.mCurve2) ? 1 : 0;
}

ZoGeImpEntity3d& ZoGeImpCurveCurveInt3d::transformBy(const ZoGeMatrix3d& matrix)
{
    // This comes before the normal is changed: a result not yet computed is computed inside this
    // call, and that needs the old normal, which belongs to the curves as they stand.
    rewriteRecord(0, &matrix);
    mPlaneNormal.transformBy(matrix);
    notifyTransformed(matrix);
    return *this;
}

ZoGeImpCurveCurveInt3d& ZoGeImpCurveCurveInt3d::changeCurveOrder()
{
    // A result not yet computed needs no rewriting, as the next query works on the exchanged
    // curves and ranges anyway. The links need no change because the same two curves stay in use.
    if (mComputed != 0)
        rewriteRecord(1, nullptr);
    const ZoGeImpCurve3d* c = mCurve1;
    mCurve1 = mCurve2;
    mCurve2 = c;
    const ZoGeImpInterval r = mRange1;
    mRange1 = mRange2;
    mRange2 = r;
    notifyModified();
    return *this;
}

void ZoGeImpCurveCurveInt3d::rewriteRecord(int exchange, const ZoGeMatrix3d* matrix)
{
    ZoArray<ZoGePoint3d> points;
    ZoArray<double> params1;
    ZoArray<double> params2;
    ZoArray<ZoGe::ZoGeXConfig> configs1;
    ZoArray<ZoGe::ZoGeXConfig> configs2;
    ZoArray<double> tols;
    getIntPoints(points, params1, params2, configs1, configs2, tols);
    // The copy is taken after getIntPoints, which may have computed the record, and before
    // setIntPoints, which empties it with its overlaps.
    const ZoGeCurveIntData saved(mRecord);
    const int expected = mRecord.numOverlap();
    // A rewrite cut short (a range object that could not be allocated, or a throwing hook)
    // leaves no partial result: the object computes again on the next query.
    auto incomplete = zoOnScopeExit([this] {
        mRecord.reset();
        mComputed = 0;
    });
    if (matrix != nullptr) {
        for (int i = 0; i < points.logicalLength(); ++i)
            points[i].transformBy(*matrix);
    }
    // The points stay in place and in order; only the parameters and configurations of the two
    // curves trade places.
    if (exchange != 0)
        setIntPoints(points, params2, params1, configs2, configs1, tols);
    else
        setIntPoints(points, params1, params2, configs1, configs2, tols);

    for (int i = 0; i < saved.numOverlap(); ++i) {
        ZoGeImpInterval r1(ZoGeImpInterval::kDefaultTol);
        ZoGeImpInterval r2(ZoGeImpInterval::kDefaultTol);
        ZoGePoint3d start;
        ZoGePoint3d end;
        int sameDir = 1;
        saved.getOverlap(i, r1, r2, start, end, sameDir);
        if (matrix != nullptr) {
            start.transformBy(*matrix);
            end.transformBy(*matrix);
        }
        if (exchange != 0) {
            // Start and end follow the direction of the new first curve.
            if (sameDir != 0)
                mRecord.addOverlap(r2, r1, start, end, sameDir);
            else
                mRecord.addOverlap(r2, r1, end, start, sameDir);
        } else {
            mRecord.addOverlap(r1, r2, start, end, sameDir);
        }
    }
    // expected was read from the original record, so this also catches a saved copy that lost
    // overlaps, which comparing the new record with the copy alone would miss.
    if (mRecord.numOverlap() == expected && mRecord.isComplete() &&
        saved.numOverlap() == expected)
        incomplete.dismiss();
}

// Fills six parallel arrays: entry i of each describes the same point. They are emptied first, so
// the caller may pass used ones, and the record is computed if necessary.
void ZoGeImpCurveCurveInt3d::getIntPoints(ZoArray<ZoGePoint3d>& points,
                                          ZoArray<double>& params1, ZoArray<double>& params2,
                                          ZoArray<ZoGe::ZoGeXConfig>& configs1,
                                          ZoArray<ZoGe::ZoGeXConfig>& configs2,
                                          ZoArray<double>& tols) const
{
    points.setLogicalLength(0);
    params1.setLogicalLength(0);
    params2.setLogicalLength(0);
    configs1.setLogicalLength(0);
    configs2.setLogicalLength(0);
    tols.setLogicalLength(0);
    intersectCurves();
    for (int i = 0; i < mRecord.numIntPoints(); ++i) {
        double p1 = 0.0;
        double p2 = 0.0;
        ZoGe::ZoGeXConfig c1 = ZoGe::kXUnclassified;
        ZoGe::ZoGeXConfig c2 = ZoGe::kXUnclassified;
        mRecord.getIntParams(i, p1, p2);
        mRecord.getIntConfigs(i, c1, c2);
        points.append(mRecord.intPnt(i));
        params1.append(p1);
        params2.append(p2);
        configs1.append(c1);
        configs2.append(c2);
        tols.append(mRecord.intTol(i));
    }
}

// Replaces the whole record, overlaps included, so a caller that wants to keep overlaps must add
// them again afterwards. All six arrays need the same length, since the length of points drives
// the loop.
void ZoGeImpCurveCurveInt3d::setIntPoints(const ZoArray<ZoGePoint3d>& points,
                                          const ZoArray<double>& params1,
                                          const ZoArray<double>& params2,
                                          const ZoArray<ZoGe::ZoGeXConfig>& configs1,
                                          const ZoArray<ZoGe::ZoGeXConfig>& configs2,
                                          const ZoArray<double>& tols)
{
    mRecord.reset();
    for (int i = 0; i < points.logicalLength(); ++i)
        mRecord.addIntPoint(points[i], params1[i], params2[i], configs1[i], configs2[i], tols[i]);
}

// ---------------------------------------------------------------------------------------
// Queries

int ZoGeImpCurveCurveInt3d::numberOfIntPnts() const
{
    // Each result query starts this way, which costs only a flag test once the result stands.
    // After a computation that could not be stored in full the count is 0, and the next query
    // tries again.
    intersectCurves();
    return mRecord.numIntPoints();
}

ZoGePoint3d ZoGeImpCurveCurveInt3d::intPnt(int i) const
{
    intersectCurves();
    return mRecord.intPnt(i);
}

void ZoGeImpCurveCurveInt3d::getIntParams(int i, double& param1, double& param2) const
{
    intersectCurves();
    mRecord.getIntParams(i, param1, param2);
}

void ZoGeImpCurveCurveInt3d::getConfig(int i, ZoGe::ZoGeXConfig& config1,
                                       ZoGe::ZoGeXConfig& config2) const
{
    intersectCurves();
    mRecord.getIntConfigs(i, config1, config2);
}

double ZoGeImpCurveCurveInt3d::intPntTol(int i) const
{
    intersectCurves();
    return mRecord.intTol(i);
}

int ZoGeImpCurveCurveInt3d::isTangential(int i) const
{
    ZoGe::ZoGeXConfig c1 = ZoGe::kXUnclassified;
    ZoGe::ZoGeXConfig c2 = ZoGe::kXUnclassified;
    getConfig(i, c1, c2);
    // Touching from either side is tangential. Every other configuration, kXUnclassified included,
    // makes isTransversal answer 1.
    return c1 == ZoGe::kXTouchLeft || c1 == ZoGe::kXTouchRight ? 1 : 0;
}

int ZoGeImpCurveCurveInt3d::isTransversal(int i) const
{
    return isTangential(i) == 0 ? 1 : 0;
}

int ZoGeImpCurveCurveInt3d::overlapCount() const
{
    intersectCurves();
    return mRecord.numOverlap();
}

void ZoGeImpCurveCurveInt3d::overlapRanges(int i, ZoGeImpInterval& range1,
                                           ZoGeImpInterval& range2, ZoGePoint3d& start,
                                           ZoGePoint3d& end, int& sameDir) const
{
    intersectCurves();
    mRecord.getOverlap(i, range1, range2, start, end, sameDir);
}

void ZoGeImpCurveCurveInt3d::overlapRanges(int i, ZoGeImpInterval& range1,
                                           ZoGeImpInterval& range2) const
{
    ZoGePoint3d start;
    ZoGePoint3d end;
    int sameDir = 1;
    overlapRanges(i, range1, range2, start, end, sameDir);
}

int ZoGeImpCurveCurveInt3d::overlapDirection() const
{
    if (overlapCount() == 0)
        return 1;
    ZoGeImpInterval range1;
    ZoGeImpInterval range2;
    ZoGePoint3d start;
    ZoGePoint3d end;
    int sameDir = 1;
    overlapRanges(0, range1, range2, start, end, sameDir);
    return sameDir;
}

void ZoGeImpCurveCurveInt3d::getPntOnCurve1(int i, ZoGeImpPointOnCurve3d& pointOnCurve) const
{
    double p1 = 0.0;
    double p2 = 0.0;
    getIntParams(i, p1, p2);
    // With no curve held, pointOnCurve is left as the caller passed it.
    if (mCurve1 == nullptr)
        return;
    // The curve is set before the parameter because p1 has meaning only on that curve.
    pointOnCurve.setCurve(*mCurve1);
    pointOnCurve.setParameter(p1);
}

void ZoGeImpCurveCurveInt3d::getPntOnCurve2(int i, ZoGeImpPointOnCurve3d& pointOnCurve) const
{
    double p1 = 0.0;
    double p2 = 0.0;
    getIntParams(i, p1, p2);
    if (mCurve2 == nullptr)
        return;
    pointOnCurve.setCurve(*mCurve2);
    // p2 is the parameter of the same intersection on the second curve, so it is paired with
    // mCurve2 and never with mCurve1.
    pointOnCurve.setParameter(p2);
}

void ZoGeImpCurveCurveInt3d::intRanges(ZoGeImpInterval& range1, ZoGeImpInterval& range2) const
{
    // These are the ranges the intersection is asked for, which may differ from the intervals the
    // curves have now. Reading them starts no computation.
    range1 = mRange1;
    range2 = mRange2;
}

int ZoGeImpCurveCurveInt3d::isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    intersectCurves();
    for (int i = 0; i < mRecord.numIntPoints(); ++i) {
        if (mRecord.intPnt(i).isEqualTo(p, tol))
            return 1;
    }
    // Isolated points are tested first. When there is an overlap, a point within tol of both
    // curves is accepted as well.
    if (mRecord.numOverlap() > 0 && mCurve1 != nullptr && mCurve2 != nullptr)
        return mCurve1->isOn(p, tol) && mCurve2->isOn(p, tol) ? 1 : 0;
    return 0;
}

ZoGeImpCurveCurveInt3d::ZoGeImpCurveCurveInt3d(ZoInertTag)
    : mCurve1(nullptr), mCurve2(nullptr), mRange1(ZoGeImpInterval::kDefaultTol),
      mRange2(ZoGeImpInterval::kDefaultTol), mTol(ZoGeContext::gTol), mComputed(1), mBusy(0)
{
    // mComputed starts at 1 with an empty record and no curves, so queries on this object go
    // straight to the record. setCurves recognises it through zoIsInert and gives it no curves.
    setEntity3d(nullptr, ZoGe::kCurveCurveInt3d);
    mPlaneNormal.set(zoInertValue(), zoInertValue(), zoInertValue());
}

ZoGeImpCurveCurveInt3d& ZoGeImpCurveCurveInt3d::inert()
{
    return zoInertFrom<ZoGeImpCurveCurveInt3d>([] { return ZoGeImpCurveCurveInt3d(ZoInertTag()); });
}
