/*
 * Implements the base behaviour of surfaces on top of a few virtual calls: evalPoint, getEnvelope,
 * getClosestPointTo and boundary. A point query binds a position to this surface, lets
 * getClosestPointTo fill it and reads the parameter or point back; the distances then measure
 * between closest points. The envelope and closedness tests compare evaluated points instead, so
 * their tolerance is a model distance and not a parameter difference. The state kept here is the
 * reversed bit, which copying, mirroring and reverseNormal maintain.
 */
#include "zoge/analytic/imp_surface.h"

#include "zoge/analytic/imp_point_on_surface.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/persistence/internal/companion_bridge.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

// Where the closed-in-u/v test samples across an open parameter range.
const double kOpenRangeExtent = 100.0;

// The two sample weights of the closed-in-u/v test; they add up to 1.
const double kSampleWeightA = 0.37483625142309;
const double kSampleWeightB = 0.6251637485769099;

} // namespace

// Just the lowest bit of the argument counts: 1 and 3 start reversed, 0 and 2 do not.
ZoGeImpSurface::ZoGeImpSurface(int reversed)
    : mSurfaceFlags(static_cast<unsigned short>(reversed & kReversedBit))
{
    setEntity3d(nullptr, ZoGe::kSurface);
}

// Takes over the reversed bit alone; the other flag bits of the new object start at zero.
ZoGeImpSurface::ZoGeImpSurface(const ZoGeImpSurface& other)
    : ZoGeImpEntity3d(other), mSurfaceFlags(other.mSurfaceFlags & kReversedBit)
{
}

ZoGeImpSurface::~ZoGeImpSurface() {}

ZoGeImpSurface& ZoGeImpSurface::operator=(const ZoGeImpSurface& other)
{
    ZoGeImpEntity3d::operator=(other);
    // Unlike the copy constructor, assignment keeps this object's other bits. With flags 5 here
    // and 2 in the other, the result is 4: the reversed bit is cleared and the rest stays.
    mSurfaceFlags = static_cast<unsigned short>((mSurfaceFlags & ~kReversedBit) |
                                                (other.mSurfaceFlags & kReversedBit));
    return *this;
}

int ZoGeImpSurface::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (id == ZoGe::kSurface)
        return 1;
    return ZoGeImpEntity3d::isKindOf(id, flag2d);
}

// ---------------------------------------------------------------------------------------
// Parameters and point tests

ZoGePoint2d ZoGeImpSurface::paramOf(const ZoGePoint3d& q, const ZoGeTol& tol) const
{
    // The position is bound to this surface first and then filled by the virtual search. The point
    // q need not lie on the surface; the answer is the parameter of the point nearest to it.
    ZoGeImpPointOnSurface pos(*this);
    getClosestPointTo(q, pos, tol);
    return pos.parameter();
}

int ZoGeImpSurface::isOn(const ZoGePoint3d& q, ZoGePoint2d& uv, const ZoGeTol& tol) const
{
    // Written before the test, so uv holds the parameter of the closest point even when the answer
    // is 0.
    uv = paramOf(q, tol);
    // The distance test alone would accept a point on the surface's extension beyond its envelope,
    // hence the second test.
    return q.isEqualTo(evalPoint(uv.x, uv.y), tol) && isWithinEnvelope(uv.x, uv.y, tol);
}

int ZoGeImpSurface::isOn(const ZoGePoint3d& q, const ZoGeTol& tol) const
{
    ZoGePoint2d uv;
    return isOn(q, uv, tol);
}

int ZoGeImpSurface::isWithinEnvelope(double u, double v, const ZoGeTol& tol) const
{
    // Moves the parameter to the nearest bound on any side it oversteps and compares the model
    // points before and after. With u in 0 to 1, u = 1.001 and v inside, the points at 1.001 and 1
    // are compared. An open side never clamps.
    ZoGeImpInterval uRange(ZoGeImpInterval::kDefaultTol);
    ZoGeImpInterval vRange(ZoGeImpInterval::kDefaultTol);
    getEnvelope(uRange, vRange);
    int clamped = 0;
    double uc = u;
    double vc = v;
    if (uRange.isBoundedBelow() && u < uRange.lowerBound()) {
        uc = uRange.lowerBound();
        clamped = 1;
    } else if (uRange.isBoundedAbove() && u > uRange.upperBound()) {
        uc = uRange.upperBound();
        clamped = 1;
    }
    if (vRange.isBoundedBelow() && v < vRange.lowerBound()) {
        vc = vRange.lowerBound();
        clamped = 1;
    } else if (vRange.isBoundedAbove() && v > vRange.upperBound()) {
        vc = vRange.upperBound();
        clamped = 1;
    }
    // Inside the envelope no evaluation is needed.
    if (!clamped)
        return 1;
    // Slightly outside in parameter still counts when the model point is within tolerance.
    return evalPoint(u, v).isEqualTo(evalPoint(uc, vc), tol);
}

ZoGeImpPointOnSurface& ZoGeImpSurface::setPoint(ZoGeImpPointOnSurface& onSurface,
                                                const ZoGePoint2d& uv,
                                                const ZoGePoint3d& point) const
{
    // Binding comes first, so that the parameter and point stored next belong to this surface.
    onSurface.setSurface(*this);
    onSurface.setPoint(uv, point);
    return onSurface;
}

// ---------------------------------------------------------------------------------------
// Closest points and distances

ZoGePoint3d ZoGeImpSurface::closestPointTo(const ZoGePoint3d& q, const ZoGeTol& tol) const
{
    ZoGeImpPointOnSurface pos(*this);
    getClosestPointTo(q, pos, tol);
    // Reads the stored point without evaluating, so an override of getClosestPointTo has to store
    // the point along with the parameter; setPoint does both.
    return pos.data().point();
}

ZoGePoint3d ZoGeImpSurface::closestPointTo(const ZoGeImpCurve3d& curve, ZoGePoint3d& onCurve,
                                           const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d onCurveP(curve);
    ZoGeImpPointOnSurface onSurfaceP(*this);
    getClosestPointTo(curve, onCurveP, onSurfaceP, tol);
    // The partner on the curve goes out through the argument, while the returned point is the one
    // on this surface.
    onCurve = onCurveP.point();
    return onSurfaceP.data().point();
}

ZoGePoint3d ZoGeImpSurface::closestPointTo(const ZoGeImpSurface& other, ZoGePoint3d& onOther,
                                           const ZoGeTol& tol) const
{
    ZoGeImpPointOnSurface first(*this);
    ZoGeImpPointOnSurface second(*this);
    getClosestPointTo(other, first, second, tol);
    onOther = first.data().point();
    return second.data().point();
}

// The three default searches do nothing and leave the positions as the caller built them. The
// closest point, parameter and distance queries rest on them, so a concrete surface overrides
// those it supports.
void ZoGeImpSurface::getClosestPointTo(const ZoGeImpSurface&, ZoGeImpPointOnSurface&,
                                       ZoGeImpPointOnSurface&, const ZoGeTol&) const
{
}

void ZoGeImpSurface::getClosestPointTo(const ZoGeImpCurve3d&, ZoGeImpPointOnCurve3d&,
                                       ZoGeImpPointOnSurface&, const ZoGeTol&) const
{
}

void ZoGeImpSurface::getClosestPointTo(const ZoGePoint3d&, ZoGeImpPointOnSurface&,
                                       const ZoGeTol&) const
{
}

// Unsigned: the side of the surface that q lies on does not show.
double ZoGeImpSurface::distanceTo(const ZoGePoint3d& q, const ZoGeTol& tol) const
{
    return q.distanceTo(closestPointTo(q, tol));
}

double ZoGeImpSurface::distanceTo(const ZoGeImpCurve3d& curve, const ZoGeTol& tol) const
{
    ZoGePoint3d onCurve;
    const ZoGePoint3d onThis = closestPointTo(curve, onCurve, tol);
    return onThis.distanceTo(onCurve);
}

double ZoGeImpSurface::distanceTo(const ZoGeImpSurface& other, const ZoGeTol& tol) const
{
    ZoGePoint3d onOther;
    const ZoGePoint3d onThis = closestPointTo(other, onOther, tol);
    return onThis.distanceTo(onOther);
}

// ---------------------------------------------------------------------------------------
// Boundary

ZoGePoint3d ZoGeImpSurface::closestPointToBoundary(const ZoGePoint3d& q,
                                                   ZoGeImpCurve3d** const curves,
                                                   const ZoGeTol& tol) const
{
    // The origin is also the answer when all four slots are null, so it cannot be told from a real
    // result by its value.
    ZoGePoint3d best = ZoGePoint3d::kOrigin;
    double bestDist = 0.0;
    int found = 0;
    for (int i = 0; i < 4; ++i) {
        if (curves[i] == nullptr)
            continue;
        const ZoGePoint3d c = curves[i]->closestPointTo(q, tol);
        const double d = q.distanceTo(c);
        // The flag is needed because bestDist starts at 0, which no distance could undercut. The
        // strict comparison keeps the earlier curve on a tie.
        if (!found || d < bestDist) {
            best = c;
            bestDist = d;
            found = 1;
        }
    }
    return best;
}

// Finds the closest pair between the curve and up to four boundary curves. The boundary's point is
// returned and the curve's goes to onCurve, which stays untouched when all slots are null.
ZoGePoint3d ZoGeImpSurface::closestCurveToBoundary(const ZoGeImpCurve3d& curve,
                                                   ZoGeImpCurve3d** const curves,
                                                   ZoGePoint3d& onCurve,
                                                   const ZoGeTol& tol) const
{
    ZoGePoint3d answer = ZoGePoint3d::kOrigin;
    double bestDist = 0.0;
    int found = 0;
    for (int i = 0; i < 4; ++i) {
        if (curves[i] == nullptr)
            continue;
        ZoGePoint3d pb;
        const ZoGePoint3d p = curve.closestPointTo(*curves[i], pb, tol);
        const double d = p.distanceTo(pb);
        if (!found || d < bestDist) {
            bestDist = d;
            found = 1;
            onCurve = p;
            answer = pb;
            if (p.isEqualTo(pb, tol))
                break; // the curve touches this boundary
        }
    }
    return answer;
}

namespace {

// The boundary curves a surface hands out belong to the caller of boundary().
void deleteBoundary(ZoGeImpCurve3d** curves)
{
    // Deleting a null pointer does nothing, so empty slots need no test.
    for (int i = 0; i < 4; ++i)
        delete curves[i];
}

} // namespace

ZoGePoint3d ZoGeImpSurface::closestPointToBoundary(const ZoGePoint3d& q, const ZoGeTol& tol) const
{
    // The slots start as null because that is how an edge without a curve is recognised, both in
    // the search and in the deletion. The return value of boundary() is not consulted.
    ZoGeImpCurve3d* curves[4] = {nullptr, nullptr, nullptr, nullptr};
    boundary(curves);
    const ZoGePoint3d answer = closestPointToBoundary(q, curves, tol);
    // The answer is held by value, so it outlives the curves.
    deleteBoundary(curves);
    return answer;
}

ZoGePoint3d ZoGeImpSurface::closestCurveToBoundary(const ZoGeImpCurve3d& curve,
                                                   ZoGePoint3d& onCurve,
                                                   const ZoGeTol& tol) const
{
    ZoGeImpCurve3d* curves[4] = {nullptr, nullptr, nullptr, nullptr};
    boundary(curves);
    const ZoGePoint3d answer = closestCurveToBoundary(curve, curves, onCurve, tol);
    deleteBoundary(curves);
    return answer;
}

// ---------------------------------------------------------------------------------------
// Closedness

namespace {

// Bounds of a range, with a finite stretch standing in for an open side.
void sampleRange(const ZoGeImpInterval& r, double& lo, double& hi)
{
    // The bounds are read first and the one on an open side is then overwritten. A range from 5
    // upwards gives 5 to 105, one up to 5 gives -95 to 5, and one open both ways gives -100 to
    // 100.
    lo = r.lowerBound();
    hi = r.upperBound();
    if (r.isBoundedBelow() && !r.isBoundedAbove()) {
        hi = lo + kOpenRangeExtent;
    } else if (!r.isBoundedBelow() && r.isBoundedAbove()) {
        lo = hi - kOpenRangeExtent;
    } else if (r.isUnBounded()) {
        lo = -kOpenRangeExtent;
        hi = kOpenRangeExtent;
    }
}

} // namespace

// Compares the two u edges at two values of v. Two samples are taken because edges that merely
// cross could agree at one of them.
int ZoGeImpSurface::isClosedInU(const ZoGeTol& tol) const
{
    ZoGeImpInterval uRange(ZoGeImpInterval::kDefaultTol);
    ZoGeImpInterval vRange(ZoGeImpInterval::kDefaultTol);
    getEnvelope(uRange, vRange);
    // A range without two ends has no edges that could meet.
    if (!uRange.isBounded())
        return 0;
    double vLo, vHi;
    sampleRange(vRange, vLo, vHi);
    // The samples mirror each other inside the range: for v from 0 to 1 they lie near 0.625 and
    // 0.375, off both the ends and the middle.
    const double sA = kSampleWeightA * vLo + kSampleWeightB * vHi;
    const double sB = kSampleWeightB * vLo + kSampleWeightA * vHi;
    const double uLo = uRange.lowerBound();
    const double uHi = uRange.upperBound();
    return evalPoint(uHi, sA).isEqualTo(evalPoint(uLo, sA), tol) &&
           evalPoint(uHi, sB).isEqualTo(evalPoint(uLo, sB), tol);
}

// The same test with the directions exchanged: for u from 0 to 2 the v edges are compared near u =
// 1.25 and 0.75.
int ZoGeImpSurface::isClosedInV(const ZoGeTol& tol) const
{
    ZoGeImpInterval uRange(ZoGeImpInterval::kDefaultTol);
    ZoGeImpInterval vRange(ZoGeImpInterval::kDefaultTol);
    getEnvelope(uRange, vRange);
    if (!vRange.isBounded())
        return 0;
    double uLo, uHi;
    sampleRange(uRange, uLo, uHi);
    const double sA = kSampleWeightA * uLo + kSampleWeightB * uHi;
    const double sB = kSampleWeightB * uLo + kSampleWeightA * uHi;
    const double vLo = vRange.lowerBound();
    const double vHi = vRange.upperBound();
    return evalPoint(sA, vHi).isEqualTo(evalPoint(sA, vLo), tol) &&
           evalPoint(sB, vHi).isEqualTo(evalPoint(sB, vLo), tol);
}

// ---------------------------------------------------------------------------------------
// Comparison, normal, transformation

int ZoGeImpSurface::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol&) const
{
    if (&other == this)
        return 1;
    // The cast below relies on this exact type match.
    if (other.type(1) != type(1))
        return 0;
    const ZoGeImpSurface& surface = static_cast<const ZoGeImpSurface&>(other);
    if (surface.isNormalReversed() != isNormalReversed())
        return 0;
    // Type, reversed flag and envelopes are all that is compared, so a derived surface has to add
    // its own geometry to this answer.
    ZoGeImpInterval u1, v1, u2, v2;
    getEnvelope(u1, v1);
    surface.getEnvelope(u2, v2);
    return u1 == u2 && v1 == v2;
}

ZoGeImpEntity3d& ZoGeImpSurface::transformBy(const ZoGeMatrix3d& m)
{
    // A mirroring matrix turns the cross product of the axes against the mirrored normal.
    // Mirroring in z leaves the x and y axes and their product (0, 0, 1) alone, while the normal
    // should become (0, 0, -1); flipping the flag makes up for it.
    if (m.det() < 0.0)
        toggleReversed();
    return *this;
}

int ZoGeImpSurface::isNormalReversed() const
{
    return (mSurfaceFlags & kReversedBit) != 0;
}

ZoGeImpSurface& ZoGeImpSurface::reverseNormal()
{
    // Toggled before the notification, so that whoever is told finds the new orientation.
    toggleReversed();
    notifyModified();
    return *this;
}

void ZoGeImpSurface::deleteExternalEntity(void* external)
{
    typedef void (*DeleteFn)(void*);
    static DeleteFn release = nullptr;
    // A null object was never created by the companion: there is nothing to give back.
    if (external == nullptr)
        return;
    // A successful lookup is kept for later calls; a failed one leaves null and is tried again
    // next time.
    if (release == nullptr)
        release = reinterpret_cast<DeleteFn>(getCompanionProc(kZoGeDeleteExternalSurfaceName));
    if (release != nullptr)
        release(external);
}

// This class is abstract, so a planar entity serves as the shared object.
ZoGeImpSurface& ZoGeImpSurface::inert() { return ZoGeImpPlanarEnt::inert(); }
