// Arcs projected onto a plane along a direction (an ellipse, a segment or a point), the way
// back from a point of the projection to the arc, and the exact offset of a circular arc.
#include "zoge/analytic/imp_ellip_arc3d.h"

#include <cmath>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_position3d.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/foundation/link.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/numerics/nm_trig_poly.h"
#include "zoge/numerics/nm_vector.h"

namespace {

const double kTwoPi = 6.283185307179586;
// The collapse test of an offset circle uses ten times the point tolerance.
const double kCollapseTolFactor = 10.0;

// The parallel projection onto a plane given by a point and its normal.
struct AlongOnto {
    ZoGePoint3d origin;
    ZoGeVector3d normal;
    ZoGeVector3d dir;

    ZoGePoint3d operator()(const ZoGePoint3d& p) const
    {
        const double t = normal.dotProduct(p - origin) / normal.dotProduct(dir);
        return p - t * dir;
    }
    ZoGeVector3d operator()(const ZoGeVector3d& v) const { return v.project(normal, dir); }

    // The same map as a matrix (linear part and translation).
    ZoGeMatrix3d matrix() const
    {
        ZoGeMatrix3d m;
        const double k = normal.dotProduct(dir);
        const double s = normal.dotProduct(origin.asVector()) / k;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                m.entry[i][j] = (i == j ? 1.0 : 0.0) - dir[i] * normal[j] / k;
            m.entry[i][3] = s * dir[i];
        }
        return m;
    }
};

// |y| times the unit vector of the part of y perpendicular to x (x, y not parallel).
ZoGeVector3d perpendicularPart(const ZoGeVector3d& x, const ZoGeVector3d& y)
{
    const ZoGeVector3d xh = x.normal(ZoGeContext::gTol);
    const ZoGeVector3d yh = y.normal(ZoGeContext::gTol);
    return y.length() * xh.crossProduct(yh).crossProduct(xh).normal(ZoGeContext::gTol);
}

bool finite(const ZoGeVector3d& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Projection

ZoGeImpEntity3d* ZoGeImpEllipArc3d::project(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                                            const ZoGeTol& tol) const
{
    const ZoGeVector3d np = plane.normal();
    // A direction in the target plane (or none) carries no point onto it.
    if (dir.isZeroLength(tol) || dir.isPerpendicularTo(np, tol))
        return nullptr;
    const AlongOnto onto{plane.pointOnPlane(), np, dir};

    ZoGe::EntityId id = ZoGe::kEntity3d;
    if (isDegenerate(id, tol)) {
        if (id == ZoGe::kPosition3d || id == ZoGe::kPosition2d)
            return ZOGE_NEW(ZoGeImpPosition3d)(onto(evalPoint(mLower)));
        ZoGeImpEntity3d* seg = nullptr;
        isDegenerate(seg, tol);
        if (seg == nullptr)
            return nullptr;
        auto dropSegment = zoOnScopeExit([seg] { delete seg; });
        return static_cast<ZoGeImpLinearEnt3d*>(seg)->project(plane, dir, tol);
    }

    const ZoGeVector3d n = normal();
    const ZoGeVector3d a = onto(mMajorAxis * mMajorRadius);
    ZoGeVector3d b = onto(mMinorAxis * mMinorRadius);
    if (dir.isPerpendicularTo(n, tol) || a.isZeroLength(tol) || b.isZeroLength(tol))
        return projectToSegment(plane, dir, tol);

    const double ev = tol.equalVector();
    // A tiny image whose axes are not perpendicular only through rounding: make them so.
    if (std::fabs(a.normal(ZoGeContext::gTol).dotProduct(b.normal(ZoGeContext::gTol))) > ev &&
        std::fabs(a.dotProduct(b)) < ev && std::fabs(b.dotProduct(b) - a.dotProduct(a)) < ev)
        b = perpendicularPart(a, b);

    // Principal axes of a cos θ + b sin θ: where the position is perpendicular to the tangent.
    ZoGeVector3d x;
    ZoGeVector3d y;
    if (a.isPerpendicularTo(b, tol)) {
        const int bLonger = b.dotProduct(b) >= a.dotProduct(a);
        x = bLonger ? b : a;
        y = bLonger ? a : b;
    } else {
        const double ab = a.dotProduct(b);
        const NmTrigPoly stationary(ab, b.dotProduct(b) - a.dotProduct(a), -ab, 0.0, 0.0, 0.0, ev);
        NmVector cosines;
        NmVector sines;
        stationary.solve(cosines, sines);
        if (cosines.dim() == 0)
            return nullptr;
        x = a * cosines[0] + b * sines[0];
        y = b * cosines[0] - a * sines[0];
        if (y.dotProduct(y) > x.dotProduct(x)) {
            const ZoGeVector3d t = x;
            x = y;
            y = t;
        }
    }
    if (x.isZeroLength(tol) || y.isZeroLength(tol))
        return projectToSegment(plane, dir, tol);
    // The axes keep the turning sense of the image a cos θ + b sin θ, so that one angle
    // offset carries every parameter of this arc to its image.
    if (x.crossProduct(y).dotProduct(a.crossProduct(b)) < 0.0)
        y.negate();
    const ZoGeVector3d xh = x.normal(ZoGeContext::gTol);
    const ZoGeVector3d yh = y.normal(ZoGeContext::gTol);
    if (std::fabs(xh.dotProduct(yh)) > ZoGeContext::gTol.equalVector())
        y = perpendicularPart(x, y);
    if (!finite(x) || !finite(y))
        return nullptr;

    ZoGeImpEllipArc3d* image = ZOGE_NEW(ZoGeImpEllipArc3d)(onto(mCenter), x, y, x.length(), y.length());
    if (image == nullptr)
        return nullptr;
    image->setAngles(mLower, mUpper, 1);
    // The image of this arc's point at angle 0 fixes the offset.
    const double at0 = image->paramOf(onto(evalPoint(-mAngleOffset)), ZoGeContext::gTol);
    image->mAngleOffset = std::remainder(at0 + mAngleOffset, kTwoPi);
    const int heldByWrapper = entity3d(0) != nullptr;
    if (heldByWrapper && (x.length() * yh).isEqualTo(y, tol))
        image->setEntity3d(nullptr, ZoGe::kCircArc3d);
    return image;
}

ZoGeImpEntity3d* ZoGeImpEllipArc3d::projectToSegment(const ZoGeImpPlanarEnt& plane,
                                                     const ZoGeVector3d& dir, const ZoGeTol& tol) const
{
    const AlongOnto onto{plane.pointOnPlane(), plane.normal(), dir};
    const ZoGeVector3d a = mMajorAxis * mMajorRadius;
    const ZoGeVector3d b = mMinorAxis * mMinorRadius;
    // The points of the ellipse where its tangent runs along the projection direction.
    const ZoGeVector3d across = dir.crossProduct(normal());
    const double wa = across.dotProduct(a);
    const double wb = across.dotProduct(b);
    const double len = std::sqrt(wa * wa + wb * wb);
    if (!(len > 0.0))
        return nullptr;
    const ZoGeVector3d m = -(a * wa + b * wb) / len;
    const ZoGePoint3d ps = onto(evalPoint(mLower));
    const ZoGePoint3d pe = onto(evalPoint(mUpper));
    // An extreme the arc does not pass is replaced by the nearer projected end.
    const auto extreme = [&](const ZoGePoint3d& e) {
        const ZoGePoint3d image = onto(e);
        if (isWithinBounds(e, tol))
            return image;
        return image.distanceTo(ps) < image.distanceTo(pe) ? ps : pe;
    };
    return ZOGE_NEW(ZoGeImpLinearEnt3d)(extreme(mCenter + m), extreme(mCenter - m), 1, 1);
}

void ZoGeImpEllipArc3d::reverseProject(const ZoGeImpPointOnCurve3d& projected,
                                       const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& dir,
                                       ZoGeImpPointOnCurve3d& onThis, const ZoGeTol& tol) const
{
    const ZoGeVector3d np = plane.normal();
    if (dir.isZeroLength(tol) || dir.isPerpendicularTo(np, tol))
        return;
    const AlongOnto onto{plane.pointOnPlane(), np, dir};
    reverseMap(projected.point(), onto.matrix(), onThis, tol);
}

int ZoGeImpEllipArc3d::reverseMap(const ZoGePoint3d& q, const ZoGeMatrix3d& m,
                                  ZoGeImpPointOnCurve3d& onThis, const ZoGeTol& tol) const
{
    const ZoGePoint3d c = m * mCenter;
    const ZoGeVector3d a = (m * mMajorAxis) * mMajorRadius;
    const ZoGeVector3d b = (m * mMinorAxis) * mMinorRadius;
    if (c.isEqualTo(c + a, tol) || c.isEqualTo(c + b, tol))
        return 0;
    // The least-squares solution of q - c = a cos θ + b sin θ.
    const ZoGeVector3d d = q - c;
    const double aa = a.dotProduct(a);
    const double ab = a.dotProduct(b);
    const double bb = b.dotProduct(b);
    const double ad = a.dotProduct(d);
    const double bd = b.dotProduct(d);
    const double det = ab * ab - aa * bb;
    // -det / (aa bb) is the squared sine of the angle between the image axes: an image seen
    // edge-on is a segment, on which the angle is not defined.
    if (!(std::fabs(det) > tol.equalVector() * aa * bb))
        return 0;
    const double cosine = std::fmax(-1.0, std::fmin(1.0, (bd * ab - ad * bb) / det));
    double theta = std::acos(cosine);
    if ((ad * ab - bd * aa) / det < 0.0)
        theta = -theta;
    const double t = theta - mAngleOffset;
    onThis.setCurve(*this);
    onThis.setParameter(t);
    return q.isEqualTo(m * evalPoint(t), tol) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Exact offset

ZoGeImpEntity3d* ZoGeImpEllipArc3d::exactOffset(double dist, const ZoGeVector3d& planeNormal,
                                                ZoArray<double>* starts, ZoArray<double>* ends,
                                                ZoGe::OffsetCrvExtType extType,
                                                const ZoGeTol& tol) const
{
    if (!isCircular(tol))
        return ZoGeImpCurve3d::exactOffset(dist, planeNormal, starts, ends, extType, tol);
    const int withRanges = starts != nullptr && ends != nullptr;
    if (withRanges) {
        starts->setLogicalLength(0);
        ends->setLogicalLength(0);
    }
    // The offset circle shrinks to its centre.
    const ZoGeVector3d nh = planeNormal.normal(ZoGeContext::gTol);
    ZoGeTol collapseTol(tol);
    collapseTol.setEqualPoint(tol.equalPoint() * kCollapseTolFactor);
    const ZoGePoint3d onMajor = ZoGePoint3d::kOrigin + mMajorAxis * mMajorRadius;
    const ZoGePoint3d shift = ZoGePoint3d::kOrigin - dist * nh.crossProduct(mMinorAxis);
    if (onMajor.isEqualTo(shift, collapseTol)) {
        ZoGeImpPosition3d* pos = ZOGE_NEW(ZoGeImpPosition3d)(mCenter);
        if (pos != nullptr)
            setEntityType(*pos, ZoGe::kPosition3d, ZoGe::kPosition2d);
        return pos;
    }

    ZoGeImpEllipArc3d* offset = ZOGE_NEW(ZoGeImpEllipArc3d)(*this);
    if (offset == nullptr)
        return nullptr;
    auto dropOffset = zoOnScopeExit([offset] { delete offset; });
    double radius = normal().dotProduct(planeNormal) >= 0.0 ? mMajorRadius - dist : mMajorRadius + dist;
    const int turned = radius < 0.0;
    if (turned) {
        // Past the centre: the same circle seen from the other side of it.
        radius = -radius;
        offset->mMajorAxis.negate();
        offset->mMinorAxis.negate();
    }
    offset->mMajorRadius = radius;
    offset->mMinorRadius = radius;
    if (!offset->createLink(*this, kLinkOffsetBase))
        return nullptr;
    if (turned && withRanges) {
        starts->append(mLower);
        ends->append(mUpper);
    }
    dropOffset.dismiss();
    return offset;
}
