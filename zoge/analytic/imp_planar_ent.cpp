/*
 * Represents a plane, or a part of one, as an origin and two axes that need be neither unit nor
 * perpendicular, with four optional limits on the parameters u and v. The constructors and the set
 * overloads share the setFrom helpers, which fill the frame silently; the set overloads then
 * notify. Evaluation, distances and crossings work from the frame alone, and the envelope bits
 * then decide whether a result lies on the part kept. Where it does not, the edges are laid out by
 * boundary() as linear entities and the search continues on them. Harder cases reduce to simpler
 * ones by working on an unbounded copy, the carrier, and cutting its answer back.
 */
#include "zoge/analytic/imp_planar_ent.h"

#include <cmath>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/imp_point_on_surface.h"
#include "zoge/analytic/internal/nearest_pair.h"
#include "zoge/analytic/internal/eval_data_plane.h"
#include "zoge/analytic/internal/plane_frame.h"
#include "zoge/analytic/point_on_surface_data.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/persistence/internal/companion_bridge.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

// Each bit says that one limit is in force. A limit's number counts only while its bit is set, so
// an envelope of 0 is the whole plane whatever the four numbers hold.
const unsigned short kAllEnvelopeBits = ZoGeImpPlanarEnt::kULowerBit |
                                        ZoGeImpPlanarEnt::kUUpperBit |
                                        ZoGeImpPlanarEnt::kVLowerBit |
                                        ZoGeImpPlanarEnt::kVUpperBit;

// Whether a * x + b * y + c * z + d = 0 describes a plane the coefficient form can store.
bool hasCoefficientPlane(double a, double b, double c, double d)
{
    // The tests also catch what the squares do to extreme input: with a = 1e200 the sum overflows
    // to infinity and isfinite fails, with a = 1e-200 it underflows to 0 and the first test fails.
    // A NaN coefficient fails the comparison as well.
    const double len = std::sqrt(a * a + b * b + c * c);
    return len > 0.0 && std::isfinite(len) && std::isfinite(d);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Construction

ZoGeImpPlanarEnt::ZoGeImpPlanarEnt()
    : ZoGeImpSurface(0), mEnvelope(0), mULower(0.0), mUUpper(0.0), mVLower(0.0), mVUpper(0.0),
      mOrigin(0.0, 0.0, 0.0), mVAxis(0.0, 1.0, 0.0), mUAxis(1.0, 0.0, 0.0)
{
    // The default frame is the xy plane through the origin with no limits. No outer entity is
    // known yet, hence the null; the setters later hand back whatever entity3d(0) holds by then.
    setEntity3d(nullptr, ZoGe::kPlane);
}

ZoGeImpPlanarEnt::ZoGeImpPlanarEnt(int bounded)
    : ZoGeImpSurface(0), mEnvelope(0), mULower(0.0), mUUpper(0.0), mVLower(0.0), mVUpper(0.0),
      mOrigin(0.0, 0.0, 0.0), mVAxis(0.0, 1.0, 0.0), mUAxis(1.0, 0.0, 0.0)
{
    // A bounded plane starts as the unit square of its axes, as the other bounded forms do.
    if (bounded) {
        // The lower limits keep the 0.0 of the initialiser list, so setting the bits and the two
        // upper limits gives u and v in [0, 1].
        mEnvelope = kAllEnvelopeBits;
        mUUpper = 1.0;
        mVUpper = 1.0;
    }
    setEntity3d(nullptr, bounded ? ZoGe::kBoundedPlane : ZoGe::kPlane);
}

ZoGeImpPlanarEnt::ZoGeImpPlanarEnt(const ZoGePoint3d& point, const ZoGeVector3d& normal)
    : ZoGeImpPlanarEnt()
{
    // The delegated constructor has to finish first: the helper reads the reversed bit and the
    // entity link of the base. No notification follows, unlike in the set overload with the same
    // arguments.
    setFromPointAndNormal(point, normal);
}

ZoGeImpPlanarEnt::ZoGeImpPlanarEnt(double a, double b, double c, double d) : ZoGeImpPlanarEnt()
{
    // Coefficients that describe no plane leave the delegated default in place, so the object is
    // then the unbounded xy plane rather than half built.
    setFromCoefficients(a, b, c, d);
}

ZoGeImpPlanarEnt::ZoGeImpPlanarEnt(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                                   const ZoGeVector3d& vAxis, int bounded)
    : ZoGeImpPlanarEnt()
{
    setFromAxes(origin, uAxis, vAxis, bounded);
}

ZoGeImpPlanarEnt::ZoGeImpPlanarEnt(const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                                   const ZoGePoint3d& p3, int bounded)
    : ZoGeImpPlanarEnt()
{
    setFromPoints(p1, p2, p3, bounded);
}

ZoGeImpPlanarEnt::ZoGeImpPlanarEnt(const ZoGeImpPlanarEnt& other)
    : ZoGeImpSurface(other), mEnvelope(other.mEnvelope), mULower(other.mULower),
      mUUpper(other.mUUpper), mVLower(other.mVLower), mVUpper(other.mVUpper),
      mOrigin(other.mOrigin), mVAxis(other.mVAxis), mUAxis(other.mUAxis)
{
}

ZoGeImpPlanarEnt::~ZoGeImpPlanarEnt() {}

ZoGeEvalDataPlane::~ZoGeEvalDataPlane() {}

void ZoGeImpPlanarEnt::setFromPointAndNormal(const ZoGePoint3d& point, const ZoGeVector3d& normal)
{
    mOrigin = point;
    // Any direction across the normal serves as the u axis. The v axis is then normal x u, which
    // makes u x v point along the given normal.
    mUAxis = normal.perpVector().normal(ZoGeContext::gTol);
    mVAxis = normal.crossProduct(mUAxis).normal(ZoGeContext::gTol);
    // normal() turns u x v round when the reversed bit is set, so v is turned here to cancel that.
    // With normal (0, 0, 1) and u = (1, 0, 0), v becomes (0, -1, 0), u x v is (0, 0, -1), and
    // normal() still answers (0, 0, 1).
    if (isNormalReversed())
        mVAxis = -mVAxis;
    // The old limit numbers stay behind but have no effect once their bits are clear.
    mEnvelope = 0;
    setEntity3d(entity3d(0), ZoGe::kPlane);
}

void ZoGeImpPlanarEnt::setFromCoefficients(double a, double b, double c, double d)
{
    // No normal or no finite offset, no plane: keep the present one rather than store
    // non-finite values.
    if (!hasCoefficientPlane(a, b, c, d))
        return;
    // Dividing by the length turns d into a distance, and the origin becomes the point of the
    // plane nearest to the world origin. For (0, 0, 2, -6) the length is 2, m is (0, 0, 1), d * k
    // is -3 and the origin is (0, 0, 3), which satisfies 2 * 3 - 6 = 0.
    const double len = std::sqrt(a * a + b * b + c * c);
    const double k = 1.0 / len;
    const ZoGeVector3d m(a * k, b * k, c * k);
    mOrigin = ZoGePoint3d::kOrigin - (d * k) * m;
    mUAxis = m.perpVector();
    mVAxis = m.crossProduct(mUAxis);
    if (isNormalReversed())
        mVAxis = -mVAxis;
    mEnvelope = 0;
    setEntity3d(entity3d(0), ZoGe::kPlane);
}

void ZoGeImpPlanarEnt::setFromAxes(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                                   const ZoGeVector3d& vAxis, int bounded)
{
    // The axes are kept exactly as given, because their lengths scale the parameters: with a u
    // axis of (4, 0, 0), u = 1 lies 4 units from the origin. A bounded plane is therefore the
    // parallelogram spanned by the two vectors. The reversed bit is not compensated here, so
    // normal() may oppose uAxis x vAxis.
    mOrigin = origin;
    mUAxis = uAxis;
    mVAxis = vAxis;
    if (bounded) {
        mEnvelope = kAllEnvelopeBits;
        mULower = 0.0;
        mUUpper = 1.0;
        mVLower = 0.0;
        mVUpper = 1.0;
    } else {
        mEnvelope = 0;
    }
    setEntity3d(entity3d(0), bounded ? ZoGe::kBoundedPlane : ZoGe::kPlane);
}

void ZoGeImpPlanarEnt::setFromPoints(const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                                     const ZoGePoint3d& p3, int bounded)
{
    // The middle point p2 becomes the origin, with p1 - p2 as u axis and p3 - p2 as v axis.
    // Turning v under the reversed bit keeps normal() along (p1 - p2) x (p3 - p2) in either case:
    // p1 = (1, 0, 0), p2 = (0, 0, 0), p3 = (0, 1, 0) gives (0, 0, 1) with or without the bit.
    ZoGeVector3d v = p3 - p2;
    if (isNormalReversed())
        v = -v;
    setFromAxes(p2, p1 - p2, v, bounded);
}

ZoGeImpPlanarEnt& ZoGeImpPlanarEnt::set(const ZoGePoint3d& point, const ZoGeVector3d& normal)
{
    setFromPointAndNormal(point, normal);
    // Notification comes last, so that whatever reacts to it sees the finished frame and envelope.
    // The other set overloads keep the same order.
    notifyModified();
    return *this;
}

ZoGeImpPlanarEnt& ZoGeImpPlanarEnt::set(double a, double b, double c, double d)
{
    // The helper makes the same test but cannot report the outcome, so it is repeated here to keep
    // a rejected call from notifying.
    if (!hasCoefficientPlane(a, b, c, d))
        return *this; // nothing changed, nothing to tell
    setFromCoefficients(a, b, c, d);
    notifyModified();
    return *this;
}

ZoGeImpPlanarEnt& ZoGeImpPlanarEnt::set(const ZoGePoint3d& origin, const ZoGeVector3d& uAxis,
                                        const ZoGeVector3d& vAxis, int bounded)
{
    setFromAxes(origin, uAxis, vAxis, bounded);
    notifyModified();
    return *this;
}

ZoGeImpPlanarEnt& ZoGeImpPlanarEnt::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2,
                                        const ZoGePoint3d& p3, int bounded)
{
    setFromPoints(p1, p2, p3, bounded);
    notifyModified();
    return *this;
}

ZoGeImpPlanarEnt& ZoGeImpPlanarEnt::operator=(const ZoGeImpPlanarEnt& other)
{
    if (this == &other)
        return *this;
    ZoGeImpSurface::operator=(other);
    mEnvelope = other.mEnvelope;
    mULower = other.mULower;
    mUUpper = other.mUUpper;
    mVLower = other.mVLower;
    mVUpper = other.mVUpper;
    mOrigin = other.mOrigin;
    mVAxis = other.mVAxis;
    mUAxis = other.mUAxis;
    notifyModified();
    return *this;
}

ZoGeImpPlanarEnt& ZoGeImpPlanarEnt::unbound()
{
    // Only the bits are cleared; frame and limit numbers stay. The closest point and intersection
    // code applies this to a copy to get the carrier plane of a parallelogram.
    mEnvelope = 0;
    notifyModified();
    return *this;
}

// ---------------------------------------------------------------------------------------
// Type

int ZoGeImpPlanarEnt::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    // Every instance answers to kPlanarEnt. With flag2d set it also answers to the code stored by
    // setEntity3d, such as kPlane or kBoundedPlane, before the base class is asked.
    if (id == ZoGe::kPlanarEnt)
        return 1;
    if (flag2d != 0 && id == type(1))
        return 1;
    return ZoGeImpSurface::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpPlanarEnt::type(int flag2d) const
{
    if (flag2d == 0)
        return ZoGe::kPlanarEnt;
    // The stored code may carry a sign; its magnitude is the entity id.
    const int code = entityType();
    return static_cast<ZoGe::EntityId>(code < 0 ? -code : code);
}

ZoGeImpObject* ZoGeImpPlanarEnt::copy() const
{
    return ZOGE_NEW(ZoGeImpPlanarEnt)(*this);
}

// ---------------------------------------------------------------------------------------
// Frame queries

ZoGeVector3d ZoGeImpPlanarEnt::normal() const
{
    // Worked out from the axes on every call, so there is no cached value to refresh when a setter
    // changes the frame. The distance and projection code multiplies by this vector without
    // dividing by its length, and so depends on it being a unit vector.
    return zoPlaneNormal(mUAxis, mVAxis, isNormalReversed());
}

double ZoGeImpPlanarEnt::signedDistanceTo(const ZoGePoint3d& p) const
{
    // Positive on the side normal() points to, so setting the reversed bit changes the sign. The
    // limits play no part: the distance is to the whole plane even for a parallelogram.
    return (p - mOrigin).dotProduct(normal());
}

void ZoGeImpPlanarEnt::getCoordSystem(ZoGePoint3d& origin, ZoGeVector3d& xAxis,
                                      ZoGeVector3d& yAxis) const
{
    origin = mOrigin;
    xAxis = mUAxis.normal(ZoGeContext::gTol);
    // The frame follows the axes, not the reversed bit.
    ZoGeVector3d n = mUAxis.crossProduct(mVAxis);
    n.normalize(ZoGeContext::gTol);
    // The y axis is taken from n x u and not from the v axis, which may be skew. With u = (2, 0,
    // 0) and v = (1, 3, 0), n normalises to (0, 0, 1), n x u is (0, 2, 0) and y comes out as (0,
    // 1, 0). The result is a right-handed orthonormal frame whose y axis leans to the side of v.
    yAxis = n.crossProduct(mUAxis);
    yAxis.normalize(ZoGeContext::gTol);
}

void ZoGeImpPlanarEnt::get(ZoGePoint3d& origin, ZoGeVector3d& uAxis, ZoGeVector3d& vAxis) const
{
    // Unlike getCoordSystem, this returns the stored axes with their lengths and skew, which is
    // what the parameters u and v refer to.
    origin = mOrigin;
    uAxis = mUAxis;
    vAxis = mVAxis;
}

void ZoGeImpPlanarEnt::get(ZoGePoint3d& p1, ZoGePoint3d& p2, ZoGePoint3d& p3) const
{
    // The points come in the order setFromPoints takes them, with the origin in the middle.
    p1 = mOrigin + mUAxis;
    p2 = mOrigin;
    p3 = mOrigin + mVAxis;
}

void ZoGeImpPlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const
{
    const ZoGeVector3d n = normal();
    a = n.x;
    b = n.y;
    c = n.z;
    // The sign makes a * x + b * y + c * z + d vanish at the origin point. For an origin of (0, 0,
    // 3) and normal (0, 0, 1) this gives d = -3, so coefficients set as (0, 0, 2, -6) come back
    // scaled to (0, 0, 1, -3).
    d = -n.dotProduct(mOrigin.asVector());
}

int ZoGeImpPlanarEnt::isCoplanarTo(const ZoGeImpPlanarEnt& other, const ZoGeTol& tol) const
{
    // Both planes taken unbounded, without copying them: this one holds the other's origin,
    // and the normals are parallel. An unbounded copy would answer the reversed bit itself.
    return zoPlanesCoplanar(mOrigin, mUAxis, mVAxis, ZoGeImpSurface::isNormalReversed(),
                            other.mOrigin, other.mUAxis, other.mVAxis,
                            other.ZoGeImpSurface::isNormalReversed(), tol);
}

int ZoGeImpPlanarEnt::isParallelTo(const ZoGeImpLinearEnt3d& line, const ZoGeTol& tol) const
{
    // A line runs along the plane when it is square to the normal. Only directions are compared,
    // so a line lying in the plane also counts as parallel, and the limits are ignored.
    return line.direction().isPerpendicularTo(normal(), tol);
}

int ZoGeImpPlanarEnt::isPerpendicularTo(const ZoGeImpLinearEnt3d& line, const ZoGeTol& tol) const
{
    return line.direction().isParallelTo(normal(), tol);
}

int ZoGeImpPlanarEnt::isParallelTo(const ZoGeImpPlanarEnt& other, const ZoGeTol& tol) const
{
    return normal().isParallelTo(other.normal(), tol);
}

int ZoGeImpPlanarEnt::isPerpendicularTo(const ZoGeImpPlanarEnt& other, const ZoGeTol& tol) const
{
    return normal().isPerpendicularTo(other.normal(), tol);
}

// ---------------------------------------------------------------------------------------
// Evaluation and parameters

ZoGePoint3d ZoGeImpPlanarEnt::evalPoint(double u, double v) const
{
    // The parameters are not held against the limits. isWithinBounds and boundary() rely on this
    // to get points on limit lines beyond the corners.
    return zoPlaneEval(mOrigin, mUAxis, mVAxis, u, v);
}

void ZoGeImpPlanarEnt::evaluate(int numDerivs, ZoGePointOnSurfaceData& data, int all) const
{
    // The frame is stored in data on first use and reused by later evaluations. The cast requires
    // that evaluation data already present was made by a plane.
    ZoGeEvalDataPlane* eval = static_cast<ZoGeEvalDataPlane*>(data.evalData());
    if (eval == nullptr) {
        ZoGePoint3d o = mOrigin;
        ZoGeVector3d u = mUAxis;
        ZoGeVector3d v = mVAxis;
        // Transforming origin and axes once is enough, since each later point is a linear
        // combination of them. The plane itself stays unchanged.
        if (data.transform() != nullptr) {
            o.transformBy(*data.transform());
            u.transformBy(*data.transform());
            v.transformBy(*data.transform());
        }
        eval = ZOGE_NEW(ZoGeEvalDataPlane)(o, u, v);
        if (eval == nullptr)
            return;
        data.setEvalData(eval);
    }
    const ZoGePoint2d& uv = data.parameter();
    // A point already present is kept, so a call that only needs derivatives does not recompute
    // it.
    if (!data.pointIsComputed())
        data.setPoint(eval->mOrigin + uv.x * eval->mUDeriv + uv.y * eval->mVDeriv);
    if (numDerivs != 0) {
        // A request for second derivatives writes the first ones only when all is set; with
        // numDerivs 2 and all 0, just the second-order values below are written.
        if (numDerivs == 1 || all != 0) {
            data.setUDeriv(1, eval->mUDeriv);
            data.setVDeriv(1, eval->mVDeriv);
        }
        if (numDerivs == 2) {
            // The point is linear in u and v, so both second derivatives and the mixed one are
            // zero everywhere.
            data.setUDeriv(2, ZoGeVector3d::kIdentity);
            data.setVDeriv(2, ZoGeVector3d::kIdentity);
            data.setMixedPartial(ZoGeVector3d::kIdentity);
        }
    }
}

void ZoGeImpPlanarEnt::evalNormal(ZoGePointOnSurfaceData& data) const
{
    // Asking for zero derivatives builds the cached frame, and sets the point as well if it was
    // missing. If the frame is still absent afterwards, the allocation failed and the normal is
    // left unset.
    if (data.evalData() == nullptr)
        evaluate(0, data, 0);
    const ZoGeEvalDataPlane* eval = static_cast<const ZoGeEvalDataPlane*>(data.evalData());
    if (eval == nullptr)
        return;
    // Taken from the cached derivatives instead of normal(), so that it belongs to the transformed
    // frame when data carries a transform.
    ZoGeVector3d n = eval->mUDeriv.crossProduct(eval->mVDeriv).normal(ZoGeContext::gTol);
    if (isNormalReversed())
        n = -n;
    data.setNormal(n);
}

ZoGePoint2d ZoGeImpPlanarEnt::paramOf(const ZoGePoint3d& p, const ZoGeTol&) const
{
    return zoPlaneParamOf(mOrigin, mUAxis, mVAxis, p);
}

int ZoGeImpPlanarEnt::isPeriodicInU(double&) const
{
    // No direction of a plane repeats, and the caller's period argument is left as it was. The
    // same holds for v.
    return 0;
}

int ZoGeImpPlanarEnt::isPeriodicInV(double&) const
{
    return 0;
}

// ---------------------------------------------------------------------------------------
// Bounds

int ZoGeImpPlanarEnt::isWithinBounds(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    // An unbounded plane accepts every point without working out parameters. Height above the
    // plane is not measured here; the callers in this class pass points already projected onto it
    // or found on it.
    if (mEnvelope == 0)
        return 1;
    const ZoGePoint2d uv = paramOf(p, tol);
    // A parameter beyond a limit still passes if the point on the limit line beside it equals p
    // within tol. The comparison is made in space because the axes scale the parameters: with a u
    // axis 1000 long and u = 1.0000005 against a limit of 1, the overshoot is 0.0005 units, which
    // a point tolerance of 0.001 accepts.
    if ((mEnvelope & kULowerBit) && uv.x < mULower && !p.isEqualTo(evalPoint(mULower, uv.y), tol))
        return 0;
    if ((mEnvelope & kUUpperBit) && uv.x > mUUpper && !p.isEqualTo(evalPoint(mUUpper, uv.y), tol))
        return 0;
    if ((mEnvelope & kVLowerBit) && uv.y < mVLower && !p.isEqualTo(evalPoint(uv.x, mVLower), tol))
        return 0;
    if ((mEnvelope & kVUpperBit) && uv.y > mVUpper)
        return p.isEqualTo(evalPoint(uv.x, mVUpper), tol);
    return 1;
}

void ZoGeImpPlanarEnt::getEnvelope(ZoGeImpInterval& u, ZoGeImpInterval& v) const
{
    struct Side {
        // A reference to the caller's interval, so setting the range below fills the output
        // argument directly.
        ZoGeImpInterval& range;
        unsigned short lowerBit;
        unsigned short upperBit;
        double lower;
        double upper;
    };
    const Side sides[2] = {{u, kULowerBit, kUUpperBit, mULower, mUUpper},
                           {v, kVLowerBit, kVUpperBit, mVLower, mVUpper}};
    for (const Side& s : sides) {
        const int below = (mEnvelope & s.lowerBit) != 0;
        const int above = (mEnvelope & s.upperBit) != 0;
        // The overloads of set cover the four cases: two numbers bound both ends, a leading 1
        // bounds only from below, a leading 0 only from above, and no argument leaves the range
        // open.
        if (below && above)
            s.range.set(s.lower, s.upper);
        else if (below)
            s.range.set(1, s.lower);
        else if (above)
            s.range.set(0, s.upper);
        else
            s.range.set();
    }
}

void ZoGeImpPlanarEnt::setEnvelope(ZoGeImpInterval& u, ZoGeImpInterval& v)
{
    // The bits are rebuilt from nothing, so a side on which the given interval is open loses its
    // earlier limit. Only the bounded sides overwrite their stored numbers.
    mEnvelope = 0;
    if (u.isBoundedBelow()) {
        mEnvelope |= kULowerBit;
        mULower = u.lowerBound();
    }
    if (u.isBoundedAbove()) {
        mEnvelope |= kUUpperBit;
        mUUpper = u.upperBound();
    }
    if (v.isBoundedBelow()) {
        mEnvelope |= kVLowerBit;
        mVLower = v.lowerBound();
    }
    if (v.isBoundedAbove()) {
        mEnvelope |= kVUpperBit;
        mVUpper = v.upperBound();
    }
    notifySetInterval();
}

int ZoGeImpPlanarEnt::boundary(ZoGeImpCurve3d** const curves) const
{
    // The array serves as input and output. The caller supplies a linear entity in each slot it
    // wants filled, and a slot is set to null where the plane has no such edge. Overwriting a slot
    // drops its pointer, so the callers here keep the entities as locals of their own. The result
    // is 0 when no edge was filled.
    ZoGeImpInterval uRange(ZoGeImpInterval::kDefaultTol);
    ZoGeImpInterval vRange(ZoGeImpInterval::kDefaultTol);
    getEnvelope(uRange, vRange);
    const int uBelow = (mEnvelope & kULowerBit) != 0;
    const int uAbove = (mEnvelope & kUUpperBit) != 0;
    const int vBelow = (mEnvelope & kVLowerBit) != 0;
    const int vAbove = (mEnvelope & kVUpperBit) != 0;

    // The edges run once around the parallelogram: v = vLower, u = uUpper, v = vUpper and
    // u = uLower, the last two reversed.
    struct Edge {
        int present;
        ZoGePoint3d point;
        // This and the range below are references to the member axes and the local intervals, so
        // the table is valid only inside this call.
        const ZoGeVector3d& direction;
        int below;
        int above;
        const ZoGeImpInterval& range;
        int reverse;
    };
    // Each base point has the running parameter at 0, so the parameter along the edge equals u or
    // v and the plane's own range fits unchanged. With u in [2, 5], the first edge starts at
    // evalPoint(0, vLower) and is then cut to [2, 5]. An edge is open at an end where the crossing
    // side has no limit.
    const Edge edges[4] = {
        {vBelow, evalPoint(0.0, mVLower), mUAxis, uBelow, uAbove, uRange, 0},
        {uAbove, evalPoint(mUUpper, 0.0), mVAxis, vBelow, vAbove, vRange, 0},
        {vAbove, evalPoint(0.0, mVUpper), mUAxis, uBelow, uAbove, uRange, 1},
        {uBelow, evalPoint(mULower, 0.0), mVAxis, vBelow, vAbove, vRange, 1},
    };
    int any = 0;
    for (int i = 0; i < 4; ++i) {
        // An absent limit and a slot the caller left null are treated alike, so the loops over the
        // edges need only one null test.
        if (!edges[i].present || curves[i] == nullptr) {
            curves[i] = nullptr;
            continue;
        }
        ZoGeImpLinearEnt3d* edge = static_cast<ZoGeImpLinearEnt3d*>(curves[i]);
        edge->set(edges[i].point, edges[i].direction, edges[i].below, edges[i].above);
        edge->setInterval(edges[i].range, 1);
        // Reversal comes after the interval is set, because the range is given in the direction of
        // the axis. It makes the four edges follow one another head to tail, which the entering
        // test in intersectWithBoundedPlane depends on.
        if (edges[i].reverse)
            edge->reverseParam();
        any = 1;
    }
    return any;
}

ZoGePoint3d ZoGeImpPlanarEnt::closestPointToBoundary(const ZoGePoint3d& q,
                                                     const ZoGeTol& tol) const
{
    // The edges live on the stack for this call only. An unbounded plane would leave all four
    // slots null; closestPointTo does not get here in that case, as isWithinBounds has already
    // accepted the foot.
    ZoGeImpLinearEnt3d e0, e1, e2, e3;
    ZoGeImpCurve3d* curves[4] = {&e0, &e1, &e2, &e3};
    boundary(curves);
    return ZoGeImpSurface::closestPointToBoundary(q, curves, tol);
}

ZoGePoint3d ZoGeImpPlanarEnt::closestCurveToBoundary(const ZoGeImpCurve3d& curve,
                                                     ZoGePoint3d& onCurve,
                                                     const ZoGeTol& tol) const
{
    ZoGeImpLinearEnt3d e0, e1, e2, e3;
    ZoGeImpCurve3d* curves[4] = {&e0, &e1, &e2, &e3};
    boundary(curves);
    return ZoGeImpSurface::closestCurveToBoundary(curve, curves, onCurve, tol);
}

// ---------------------------------------------------------------------------------------
// Closest points

ZoGePoint3d ZoGeImpPlanarEnt::closestPointTo(const ZoGePoint3d& q, const ZoGeTol& tol) const
{
    const ZoGePoint3d foot = q - signedDistanceTo(q) * normal();
    if (isWithinBounds(foot, tol))
        return foot;
    // From the point itself: the nearest edge point need not be nearest to the foot.
    return closestPointToBoundary(q, tol);
}

void ZoGeImpPlanarEnt::getClosestPointTo(const ZoGePoint3d& q, ZoGeImpPointOnSurface& onSurface,
                                         const ZoGeTol& tol) const
{
    const ZoGePoint3d c = closestPointTo(q, tol);
    const ZoGePoint2d uv = paramOf(c, tol);
    setPoint(onSurface, uv, c);
}

ZoGePoint3d ZoGeImpPlanarEnt::closestPointTo(const ZoGeImpCurve3d& curve, ZoGePoint3d& onCurve,
                                             const ZoGeTol& tol) const
{
    // The kind is tested before the cast below: arcs and other non-linear curves have their own
    // searches, and only linear entities go on from here.
    if (curve.isKindOf(ZoGe::kEllipArc3d, 0))
        return closestPointToArc(curve, onCurve, tol);
    if (!curve.isKindOf(ZoGe::kLinearEnt3d, 0))
        return closestPointToCurve(curve, onCurve, tol);
    const ZoGeImpLinearEnt3d& line = static_cast<const ZoGeImpLinearEnt3d&>(curve);
    // A crossing has distance zero and nothing can beat it. If the call fails it may already have
    // written onCurve, which the branches below set again.
    if (intersectWith(line, onCurve, tol))
        return onCurve;
    ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
    line.getInterval(iv, 0, 0);
    // An unbounded line that misses an unbounded plane runs parallel to it, so any of its points
    // is as near as any other.
    if (iv.isUnBounded() && !isBounded()) {
        onCurve = line.pointOnLine();
        return closestPointTo(onCurve, tol);
    }
    ZoGePoint3d answer = ZoGePoint3d::kOrigin;
    int haveCandidate = 0;
    double best = 0.0;
    // Without a crossing, the nearest pair involves an edge of the plane or an end of the line.
    // The edges are tried first and set the distance to beat.
    if (isBounded()) {
        ZoGePoint3d q;
        answer = closestCurveToBoundary(line, q, tol);
        onCurve = q;
        best = answer.distanceTo(q);
        haveCandidate = 1;
    }
    const int bounds[2] = {iv.isBoundedBelow(), iv.isBoundedAbove()};
    for (int i = 0; i < 2; ++i) {
        if (!bounds[i])
            continue;
        const ZoGePoint3d e = i == 0 ? line.startPoint() : line.endPoint();
        const ZoGePoint3d c = closestPointTo(e, tol);
        const double dist = c.distanceTo(e);
        // An end replaces the present answer only when strictly nearer, so ties keep the earlier
        // pair. For the unbounded plane z = 0 and a segment from z = 2 to z = 5, the start is
        // taken first at distance 2 and the end at distance 5 is refused.
        if ((!haveCandidate || dist < best) && isWithinBounds(c, tol)) {
            answer = c;
            onCurve = e;
            best = dist;
            haveCandidate = 1;
        }
    }
    return answer;
}

ZoGePoint3d ZoGeImpPlanarEnt::closestPointToArc(const ZoGeImpCurve3d& arc, ZoGePoint3d& onCurve,
                                                const ZoGeTol& tol) const
{
    ZoGeImpPlanarEnt arcPlane;
    arc.isPlanar(arcPlane, tol);
    // The arc comes nearest to the plane where the plane's carrier crosses the arc's plane;
    // planes that do not cross are parallel (the intersection fails only at the parallel test's
    // own threshold).
    ZoGeImpPlanarEnt carrier(*this);
    carrier.unbound();
    ZoGeImpLinearEnt3d meet;
    if (normal().isParallelTo(arcPlane.normal(), tol) ||
        carrier.intersectWith(arcPlane, meet, tol) == 0) {
        // Every arc point is equally far from a parallel unbounded plane.
        ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
        arc.getInterval(iv, 0, 0);
        onCurve = arc.evalPoint(iv.element());
        ZoGeImpLinearEnt3d e0, e1, e2, e3;
        ZoGeImpCurve3d* edges[4] = {&e0, &e1, &e2, &e3};
        if (!boundary(edges))
            return closestPointTo(onCurve, tol);
        // Over a parallelogram an arc point above it is as near as any point can be; the edges
        // decide only when that point is not above it (the arc then crosses an edge, or lies
        // wholly outside).
        const ZoGePoint3d foot = onCurve - signedDistanceTo(onCurve) * normal();
        if (isWithinBounds(foot, tol))
            return foot;
        return closestCurveToBoundary(arc, onCurve, tol);
    }
    // Within the arc's plane, distance to the carrier is distance to the meeting line times the
    // sine of the angle between the planes, so one arc point minimises both. At 30 degrees an arc
    // point 4 units from the line is 2 from the carrier. Only onCurve is used; the point on the
    // line is not the nearest one on the plane.
    meet.closestPointTo(arc, onCurve, tol);
    // The orthogonal projection onto the plane, written as the point's own projection does.
    const ZoGeVector3d n = carrier.normal();
    // Dividing by n . n keeps the projection exact even if rounding leaves the normal slightly off
    // unit length.
    const double t = n.dotProduct(onCurve - carrier.pointOnPlane()) / n.dotProduct(n);
    const ZoGePoint3d y = onCurve - t * n;
    if (!isBounded())
        return y;
    // Over a parallelogram the arc may cross it away from that point, or come nearest at one
    // of its own ends or at an edge.
    ZoNearestPair nearest;
    int count = 0;
    ZoGePoint3d x1, x2;
    if (intersectWith(static_cast<const ZoGeImpEllipArc3d&>(arc), count, x1, x2, tol)) {
        // A crossing is offered as the same point twice, a pair at distance zero.
        if (count >= 1)
            nearest.offer(x1, x1);
        if (count >= 2)
            nearest.offer(x2, x2);
    }
    // The carrier's answer counts only if its foot lies on the parallelogram; the same condition
    // applies to the arc's ends below.
    if (isWithinBounds(y, tol))
        nearest.offer(y, onCurve);
    ZoGePoint3d end;
    for (int i = 0; i < 2; ++i) {
        if (!(i == 0 ? arc.hasStartPoint(end) : arc.hasEndPoint(end)))
            continue;
        const ZoGePoint3d foot = end - signedDistanceTo(end) * normal();
        if (isWithinBounds(foot, tol))
            nearest.offer(foot, end);
    }
    ZoGePoint3d q;
    // The edge pair is offered without any condition, so there is a candidate even when the
    // crossings, the projection and the ends all drop out.
    const ZoGePoint3d p = closestCurveToBoundary(arc, q, tol);
    nearest.offer(p, q);
    onCurve = nearest.second;
    return nearest.first;
}

ZoGePoint3d ZoGeImpPlanarEnt::closestPointTo(const ZoGeImpSurface& other, ZoGePoint3d& onOther,
                                             const ZoGeTol& tol) const
{
    if (other.isKindOf(ZoGe::kPlanarEnt, 1))
        return closestPntPlanarEnt(static_cast<const ZoGeImpPlanarEnt&>(other), onOther, tol);
    return closestPointToSurface(other, onOther, tol);
}

void ZoGeImpPlanarEnt::getClosestPointTo(const ZoGeImpCurve3d& curve,
                                         ZoGeImpPointOnCurve3d& onCurve,
                                         ZoGeImpPointOnSurface& onSurface,
                                         const ZoGeTol& tol) const
{
    ZoGePoint3d y;
    const ZoGePoint3d x = closestPointTo(curve, y, tol);
    setPoint(onSurface, paramOf(x, tol), x);
    // The curve is attached before the parameter, since the parameter has a meaning only on that
    // curve. It is recovered from the point y, because the search returns points and not
    // parameters.
    onCurve.setCurve(curve);
    onCurve.setParameter(curve.paramOf(y, ZoGeContext::gTol));
}

void ZoGeImpPlanarEnt::getClosestPointTo(const ZoGeImpSurface& other, ZoGeImpPointOnSurface& first,
                                         ZoGeImpPointOnSurface& second, const ZoGeTol& tol) const
{
    ZoGePoint3d y;
    const ZoGePoint3d x = closestPointTo(other, y, tol);
    setPoint(first, paramOf(x, tol), x);
    second.setSurface(other);
    second.setPoint(other.paramOf(y, tol), y);
}

// ---------------------------------------------------------------------------------------
// Intersections

int ZoGeImpPlanarEnt::intersectWith(const ZoGeImpLinearEnt3d& line, ZoGePoint3d& x,
                                    const ZoGeTol& tol) const
{
    const ZoGeVector3d u = line.direction();
    // Besides detecting parallel lines, this keeps the divisor below away from zero.
    if (u.isPerpendicularTo(normal(), tol))
        return 0;
    // The raw product of the axes will do: its length and sign cancel in the quotient. With axes
    // (2, 0, 0) and (0, 3, 0), m is (0, 0, 6); a line from (0, 0, 5) along (0, 0, 1) gives t = -30
    // / 6 = -5 and meets the plane at (0, 0, 0).
    const ZoGeVector3d m = mUAxis.crossProduct(mVAxis);
    const ZoGePoint3d p = line.pointOnLine();
    const double t = (mOrigin - p).dotProduct(m) / u.dotProduct(m);
    x = p + t * u;
    // x is written before the limits of the line and the plane are checked, so it holds the
    // carrier's crossing even when the result is 0.
    return line.isOn(line.paramOf(x, tol), tol) && isWithinBounds(x, tol);
}

int ZoGeImpPlanarEnt::intersectWith(const ZoGeImpPlanarEnt& other, ZoGeImpLinearEnt3d& line,
                                    const ZoGeTol& tol) const
{
    const ZoGeVector3d n = normal();
    const ZoGeVector3d nOther = other.normal();
    // Parallel planes, coincident ones included, share no line.
    if (n.isParallelTo(nOther, tol))
        return 0;
    const int bounded = isBounded();
    const int otherBounded = other.isBounded();
    if (!bounded && !otherBounded) {
        // The meeting line lies in both planes and is therefore square to both normals. For z = 0
        // through the origin and x = 3 with normal (1, 0, 0), d is (0, 1, 0) and w is (-1, 0, 0);
        // following w from the origin reaches (3, 0, 0), the point of the meeting line nearest to
        // mOrigin.
        const ZoGeVector3d d = n.crossProduct(nOther);
        // Across the meeting line within this plane, from the origin to the other plane.
        const ZoGeVector3d w = n.crossProduct(d);
        const ZoGeImpLinearEnt3d across(mOrigin, w, 0, 0);
        ZoGePoint3d x;
        // Only normals within a hair of the parallel test can leave the across line parallel
        // to the other plane; no point, no line.
        if (across.intersectWithPlane(other, x, tol) == 0)
            return 0;
        line.set(x, d, 0, 0);
        return 1;
    }
    // The clipping is done by whichever plane is bounded, with the unbounded one as argument.
    if (bounded && !otherBounded)
        return intersectWithBoundedPlane(other, line, tol);
    if (!bounded)
        return other.intersectWithBoundedPlane(*this, line, tol);
    // Two parallelograms meet along the common part of their chords.
    ZoGeImpPlanarEnt thisCarrier(*this);
    // Each chord is found against an unbounded copy of the other plane. Passing two bounded planes
    // on would lead straight back to this branch without end.
    thisCarrier.unbound();
    ZoGeImpPlanarEnt otherCarrier(other);
    otherCarrier.unbound();
    ZoGeImpLinearEnt3d chordOfOther(1, 1);
    ZoGeImpLinearEnt3d chordOfThis(1, 1);
    if (other.intersectWith(thisCarrier, chordOfOther, tol) == 0 ||
        intersectWith(otherCarrier, chordOfThis, tol) == 0)
        return 0;
    ZoGeImpLinearEnt3d* common = nullptr;
    // Both chords lie on the same carrier line, so what they share is an interval on it. The
    // result arrives as a separate object; its value is copied into line before it is deleted.
    if (chordOfOther.overlap(chordOfThis, common, tol) == 0 || common == nullptr)
        return 0;
    line = *common;
    delete common;
    return 1;
}

int ZoGeImpPlanarEnt::intersectWithBoundedPlane(const ZoGeImpPlanarEnt& other,
                                                ZoGeImpLinearEnt3d& line,
                                                const ZoGeTol& tol) const
{
    ZoGeImpPlanarEnt carrier(*this);
    carrier.unbound();
    ZoGeImpLinearEnt3d meet;
    // Both planes are unbounded in this call, since the callers pass an unbounded other, so it
    // takes the first branch of intersectWith and yields an endless line.
    if (other.intersectWith(carrier, meet, tol) == 0)
        return 0;
    ZoGeImpLinearEnt3d e0, e1, e2, e3;
    ZoGeImpCurve3d* edges[4] = {&e0, &e1, &e2, &e3};
    boundary(edges);
    // m follows the axes and ignores the reversed bit, as the edge order does. Using normal() here
    // would swap entering and leaving on a reversed plane.
    const ZoGeVector3d m = mUAxis.crossProduct(mVAxis);
    const ZoGeVector3d k = meet.direction();
    ZoGePoint3d points[4];
    int entering[4];
    int kept[4];
    int found = 0;
    for (ZoGeImpCurve3d* curve : edges) {
        if (curve == nullptr)
            continue;
        const ZoGeImpLinearEnt3d& edge = *static_cast<ZoGeImpLinearEnt3d*>(curve);
        ZoGePoint3d x;
        if (meet.intersectWithLine(edge, x, tol) == 0)
            continue;
        points[found] = x;
        // The edges run counterclockwise about m: turning left from an edge is going inside.
        entering[found] = edge.direction().crossProduct(k).dotProduct(m) > 0.0 ? 1 : 0;
        kept[found] = 1;
        ++found;
    }
    // A corner is met by two edges: the same sense means the line passes through it, opposite
    // senses that it only touches the parallelogram there.
    for (int i = 0; i < found; ++i) {
        if (!kept[i])
            continue;
        // The diagonal of the unit square meets all four edges: bottom and left at (0, 0), both
        // entering, right and top at (1, 1), both leaving. One hit of each pair is dropped and two
        // points remain.
        for (int j = i + 1; j < found; ++j) {
            if (!kept[j] || !points[j].isEqualTo(points[i], tol))
                continue;
            if (entering[j] != entering[i])
                return 0;
            kept[j] = 0;
            break;
        }
    }
    int remaining[4];
    int count = 0;
    for (int i = 0; i < found; ++i)
        if (kept[i])
            remaining[count++] = i;
    if (count == 2) {
        // The end points follow the order of the edges, so the segment need not run in the
        // direction of k.
        line.set(points[remaining[0]], points[remaining[1]], 1, 1);
        return 1;
    }
    if (count == 1) {
        const int i = remaining[0];
        // With a single crossing the region is open on one side, and the result is a ray starting
        // there. It has to point inward: along k where the line enters, against k where it leaves.
        line.set(points[i], entering[i] ? k : -k, 1, 0);
        return 1;
    }
    return 0;
}

ZoGePoint3d ZoGeImpPlanarEnt::closestPntPlanarEnt(const ZoGeImpPlanarEnt& other,
                                                  ZoGePoint3d& onOther, const ZoGeTol& tol) const
{
    const int parallel = normal().isParallelTo(other.normal(), tol);
    if (!isBounded()) {
        if (parallel) {
            onOther = other.mOrigin;
            return closestPointTo(onOther, tol);
        }
        if (!other.isBounded()) {
            ZoGeImpLinearEnt3d meet;
            // Planes that are not parallel touch all along their meeting line, so any point of it
            // serves for both with distance zero.
            intersectWith(other, meet, tol);
            onOther = meet.pointOnLine();
            return onOther;
        }
        ZoGePoint3d onThis;
        // The bounded plane does the edge search. In the exchanged call this plane is the
        // argument, so the return value lies on other and the output argument on this one; they
        // are swapped back here. The callee is bounded and does not exchange again.
        onOther = other.closestPntPlanarEnt(*this, onThis, tol);
        return onThis;
    }
    // Every point is equally near a parallel unbounded plane.
    if (!other.isBounded() && parallel) {
        onOther = other.closestPointTo(mOrigin, tol);
        return mOrigin;
    }
    // A parallelogram comes nearest to the other plane along one of its edges, or at the
    // other parallelogram's edges.
    ZoNearestPair nearest;
    ZoGeImpLinearEnt3d e0, e1, e2, e3;
    ZoGeImpCurve3d* edges[4] = {&e0, &e1, &e2, &e3};
    boundary(edges);
    for (ZoGeImpCurve3d* edge : edges) {
        if (edge == nullptr)
            continue;
        ZoGePoint3d p;
        // closestPointTo returns the point on the plane it is called on and writes the curve point
        // to its argument. Here the edge belongs to this plane, so p is the curve point; in the
        // loop below the roles are the other way round. Both loops offer this plane's point first,
        // which the final return relies on.
        const ZoGePoint3d q = other.closestPointTo(*edge, p, tol);
        nearest.offer(p, q);
    }
    // Its edges must be tried too: a parallelogram can pierce the middle of this one while the
    // edges of this one stay well away from it.
    if (other.isBounded()) {
        ZoGeImpLinearEnt3d f0, f1, f2, f3;
        ZoGeImpCurve3d* otherEdges[4] = {&f0, &f1, &f2, &f3};
        other.boundary(otherEdges);
        for (ZoGeImpCurve3d* edge : otherEdges) {
            if (edge == nullptr)
                continue;
            ZoGePoint3d q;
            const ZoGePoint3d p = closestPointTo(*edge, q, tol);
            nearest.offer(p, q);
        }
    }
    if (nearest.found == 0)
        return mOrigin;
    onOther = nearest.second;
    return nearest.first;
}

// ---------------------------------------------------------------------------------------
// Transformation and comparison

ZoGeImpEntity3d& ZoGeImpPlanarEnt::transformBy(const ZoGeMatrix3d& m)
{
    // Transforming the axes carries scale and skew along, so the limits in u and v keep their
    // numbers and still mark the same parts of the plane.
    mOrigin.transformBy(m);
    mUAxis.transformBy(m);
    mVAxis.transformBy(m);
    // A reflection turns the axes' normal; the reversed bit keeps normal() with the
    // transformed normal.
    ZoGeImpSurface::transformBy(m);
    notifyTransformed(m);
    return *this;
}

ZoGeImpEntity3d& ZoGeImpPlanarEnt::translateBy(const ZoGeVector3d& v)
{
    mOrigin += v;
    // A shift leaves axes, limits and orientation alone. It is reported as a matrix so that it
    // takes the same notification path as a general transformation.
    notifyTransformed(ZoGeMatrix3d::translation(v));
    return *this;
}

int ZoGeImpPlanarEnt::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    if (!ZoGeImpSurface::isEqualTo(other, tol))
        return 0;
    const ZoGeImpPlanarEnt& plane = static_cast<const ZoGeImpPlanarEnt&>(other);
    // The frames are compared member by member, so the same plane described from another origin or
    // with longer axes is unequal; isCoplanarTo answers the geometric question.
    return mOrigin.isEqualTo(plane.mOrigin, tol) && mUAxis.isEqualTo(plane.mUAxis, tol) &&
           mVAxis.isEqualTo(plane.mVAxis, tol);
}

void* ZoGeImpPlanarEnt::getExternalEntity() const
{
    typedef void* (*CreateFn)(const ZoGeImpEntity3d&);
    static CreateFn create = nullptr;
    // The pointer is static, so a successful lookup serves all later calls, while a failed one is
    // tried again next time. Without the companion function the result is null.
    if (create == nullptr)
        create = reinterpret_cast<CreateFn>(getCompanionProc(kZoGeCreateExternalSurfaceName));
    return create != nullptr ? create(*this) : nullptr;
}

ZoGeImpPlanarEnt& ZoGeImpPlanarEnt::inert()
{
    return zoInertFrom<ZoGeImpPlanarEnt>([] {
        ZoGeImpPlanarEnt plane;
        // Origin and both axes all receive the inert value, so no part of the default xy frame is
        // left to pass for a usable plane.
        const double nan = zoInertValue();
        plane.mOrigin.set(nan, nan, nan);
        plane.mUAxis.set(nan, nan, nan);
        plane.mVAxis.set(nan, nan, nan);
        return plane;
    });
}
