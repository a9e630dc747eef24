// Intersections of arcs: the answer to the curve-pair protocol, and the closed forms with a
// plane, a line and another circle. Everything rests on the plane solution, which writes the
// condition that a point of the full ellipse lies on a plane as a cos u + b sin u = c.
#include "zoge/analytic/imp_ellip_arc3d.h"

#include <cmath>
#include <cstring>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/internal/plane_frame.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/internal/constants.h"
#include "zoge/foundation/internal/tol_rule.h"

namespace {

// Below this the plane is parallel to the arc's plane.
const double kParallelPlane = 1e-15;
// Above this normalised distance the plane may touch the ellipse.
const double kNearTangent = 0.99;

// All z coordinates exactly 0: the computation is in the XY plane.
bool flat(const ZoGePoint3d& p)
{
    return p.z == 0.0;
}

bool flat(const ZoGeVector3d& v)
{
    return v.z == 0.0;
}

// Bit for bit the same point (signed zeros apart, which atan2 tells apart).
bool sameBits(const ZoGePoint3d& p, const ZoGePoint3d& q)
{
    const double a[3] = {p.x, p.y, p.z};
    const double b[3] = {q.x, q.y, q.z};
    return std::memcmp(a, b, sizeof a) == 0;
}

bool isFinite(const ZoGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// An unbounded plane the closed forms cut with, as a fresh plane object (not reversed) would
// hold it: origin, axes and the unit normal normal() answers, from the same operations.
struct CutPlane {
    ZoGePoint3d origin;
    ZoGeVector3d uAxis;
    ZoGeVector3d vAxis;
    ZoGeVector3d normal;

    void finish()
    {
        normal = zoUnit(uAxis.crossProduct(vAxis), ZoGeContext::gTol);
    }
    // setFromPointAndNormal.
    void setFromPointAndNormal(const ZoGePoint3d& point, const ZoGeVector3d& m)
    {
        origin = point;
        uAxis = zoUnit(m.perpVector(), ZoGeContext::gTol);
        vAxis = zoUnit(m.crossProduct(uAxis), ZoGeContext::gTol);
        finish();
    }
    // setFromCoefficients of a * x + b * y + c * z + d = 0 whose normal has the length len.
    void setFromCoefficients(double a, double b, double c, double d, double len)
    {
        const double k = 1.0 / len;
        const ZoGeVector3d m(a * k, b * k, c * k);
        origin = ZoGePoint3d::kOrigin - (d * k) * m;
        uAxis = m.perpVector();
        vAxis = m.crossProduct(uAxis);
        finish();
    }
    // The plane's test of a candidate: every point is within its bounds; beyond the touching
    // distance the candidate must lie on it.
    int holds(const ZoGePoint3d& p, bool crossing, const ZoGeTol& tol) const
    {
        return crossing ? 1 : zoUnboundedPlaneHolds(origin, uAxis, vAxis, p, tol);
    }
};

// The plane solution behind every intersection of an arc, for the plane through p0 with the
// unit normal n: the full ellipse written as a cos u + b sin u = c, then each candidate kept
// when it lies within the arc's bounds and passes onPlane(point, crossing) (crossing: the
// plane is not beyond the touching distance). Up to two accepted points, the third and
// fourth accepted candidates in the extra group. inArc(point) is the arc's bounds test.
// onPartner(point), when given, is the test the caller applies to the accepted points
// afterwards: with two crossing candidates (no touching pair, none equal) every accepted
// point lands among the first two, so the pure tests may run in any order and the cheap
// partner test runs first; `partnerTested` then says the accepted points passed it.
template <class InArc, class OnPlane, class OnPartner>
int cutArc(const ZoGeImpEllipArc3d& arc, const InArc& inArc, const ZoGeVector3d& n,
           const ZoGePoint3d& p0, const OnPlane& onPlane, const OnPartner* onPartner,
           bool& partnerTested, int& count, ZoGePoint3d& p1, ZoGePoint3d& p2, int& extraCount,
           ZoGePoint3d& q1, ZoGePoint3d& q2, int& tangent, const ZoGeTol& tol)
{
    partnerTested = false;
    count = 0;
    extraCount = 0;
    const ZoGePoint3d center = arc.center();
    const ZoGeVector3d a = arc.majorAxis() * arc.majorRadius();
    const ZoGeVector3d b = arc.minorAxis() * arc.minorRadius();
    const double a0 = n.dotProduct(a);
    const double b0 = n.dotProduct(b);
    const double d0 = n.dotProduct(center - p0);
    const double r = std::sqrt(a0 * a0 + b0 * b0);
    if (r < kParallelPlane)
        return 0;
    const double s = d0 >= 0.0 ? r : -r;
    const double alpha = a0 / s;
    const double beta = b0 / s;
    const double gamma = d0 / s;

    ZoGePoint3d candidates[4];
    int k = 0;
    bool solve = true;
    if (gamma > kNearTangent) {
        // The ellipse point nearest the plane; when it lies on the plane within the
        // tolerance, the plane touches there.
        const ZoGePoint3d q = center - a * alpha - b * beta;
        const ZoGePoint3d onCut = q + n * (p0 - q).dotProduct(n);
        if (zoPointsEqual(q, onCut, tol)) {
            candidates[0] = q;
            candidates[1] = q;
            k = 2;
            if (gamma >= 1.0)
                solve = false;
        }
    }
    if (solve) {
        double g = gamma;
        double sigma = 0.0;
        if (gamma <= 1.0)
            sigma = std::sqrt(1.0 - gamma * gamma);
        else
            g = 1.0;
        const double cos1 = beta * sigma - alpha * g;
        const double sin1 = -alpha * sigma - beta * g;
        const double cos2 = -beta * sigma - alpha * g;
        const double sin2 = alpha * sigma - beta * g;
        candidates[k++] = center + a * cos1 + b * sin1;
        candidates[k++] = center + a * cos2 + b * sin2;
    }
    tangent = zoPointsEqual(candidates[0], candidates[1], tol);

    // An interval of a whole turn holds every finite point of the ellipse: the angle test
    // (an atan2 and the turn shifts) could only answer yes.
    const bool wholeTurn = arc.upperParam() - arc.lowerParam() >= kTwoPi;
    partnerTested = onPartner != nullptr && k == 2 && tangent == 0;
    bool kept = false;
    for (int i = 0; i < k; ++i) {
        const ZoGePoint3d& c = candidates[i];
        // A candidate equal to the one before (the nearest point twice, beyond or at the
        // touching distance) has that one's answer: the tests are pure.
        const bool same = i > 0 && sameBits(c, candidates[i - 1]);
        if (!same) {
            kept = !(partnerTested && (*onPartner)(c) == 0) && onPlane(c, gamma <= 1.0) != 0 &&
                   ((wholeTurn && isFinite(c)) || inArc(c) != 0);
        }
        if (!kept)
            continue;
        if (count < 2) {
            (count == 0 ? p1 : p2) = c;
            ++count;
            if (i > 1)
                tangent = 0;
        } else {
            (extraCount == 0 ? q1 : q2) = c;
            ++extraCount;
        }
    }
    // Two copies of one touching point count once.
    if (tangent != 0 && count == 2)
        count = 1;
    return count > 0 ? 1 : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The curve-pair protocol

int ZoGeImpEllipArc3d::intersectWith(const ZoGeImpCurve3d& other, const ZoGeVector3d& normal,
                                     ZoGeCurveIntData& record, const ZoGeTol& tol) const
{
    const ZoGeVector3d n = this->normal();
    const int sense = n.dotProduct(normal) > 0.0 ? 1 : 0;
    const ZoGeVector3d a = mMajorAxis * mMajorRadius;
    const ZoGeVector3d b = mMinorAxis * mMinorRadius;
    const double pointTol = tol.equalPoint();
    record.reset();

    if (other.isKindOf(ZoGe::kLinearEnt3d, 0)) {
        const ZoGeImpLinearEnt3d& line = static_cast<const ZoGeImpLinearEnt3d&>(other);
        int count = 0;
        int tangent = 0;
        ZoGePoint3d points[2];
        const int r = intersectWithLine(line, count, points[0], points[1], tangent, tol);
        const ZoGeVector3d d = line.direction();
        for (int i = 0; i < count; ++i) {
            const double t1 = paramOf(points[i], ZoGeContext::gTol);
            const double t2 = line.paramOf(points[i], ZoGeContext::gTol);
            const double u = t1 + mAngleOffset;
            const ZoGeVector3d t = b * std::cos(u) - a * std::sin(u);
            ZoGe::ZoGeXConfig c1;
            ZoGe::ZoGeXConfig c2;
            if (tangent == 0) {
                c1 = t.crossProduct(d).dotProduct(normal) > 0.0 ? ZoGe::kXLeftToRight
                                                                 : ZoGe::kXRightToLeft;
                c2 = c1 == ZoGe::kXLeftToRight ? ZoGe::kXRightToLeft : ZoGe::kXLeftToRight;
            } else {
                c1 = (t.dotProduct(d) > 0.0 ? 1 : 0) != sense ? ZoGe::kXTouchRight
                                                               : ZoGe::kXTouchLeft;
                c2 = sense != 0 ? ZoGe::kXTouchRight : ZoGe::kXTouchLeft;
            }
            record.addIntPoint(points[i], t1, t2, c1, c2, pointTol);
        }
        return r;
    }

    if (other.isKindOf(ZoGe::kEllipArc3d, 0)) {
        const ZoGeImpEllipArc3d& arc = static_cast<const ZoGeImpEllipArc3d&>(other);
        if (hasRoundShape(tol) && arc.hasRoundShape(tol)) {
            if (mCenter.isEqualTo(arc.mCenter, tol)) {
                const int r = ZoGeImpCurve3d::overlap(other, record, tol);
                if (r != 0)
                    return r;
                // Not on one circle: concentric circles of equal radius in two planes still
                // cross where the planes meet.
            }
            int count = 0;
            int tangent = 0;
            ZoGePoint3d points[2];
            const int r = intersectWithArc(arc, count, points[0], points[1], tangent, tol);
            const ZoGeVector3d a2 = arc.mMajorAxis * arc.mMajorRadius;
            const ZoGeVector3d b2 = arc.mMinorAxis * arc.mMinorRadius;
            const int sense2 = arc.normal().dotProduct(normal) > 0.0 ? 1 : 0;
            for (int i = 0; i < count; ++i) {
                const double t1 = paramOf(points[i], ZoGeContext::gTol);
                const double t2 = arc.paramOf(points[i], ZoGeContext::gTol);
                ZoGe::ZoGeXConfig c1;
                ZoGe::ZoGeXConfig c2;
                if (tangent == 0) {
                    const double u1 = t1 + mAngleOffset;
                    const double u2 = t2 + arc.mAngleOffset;
                    const ZoGeVector3d tan1 = b * std::cos(u1) - a * std::sin(u1);
                    const ZoGeVector3d tan2 = b2 * std::cos(u2) - a2 * std::sin(u2);
                    c1 = tan1.crossProduct(tan2).dotProduct(normal) > 0.0 ? ZoGe::kXLeftToRight
                                                                          : ZoGe::kXRightToLeft;
                    c2 = c1 == ZoGe::kXLeftToRight ? ZoGe::kXRightToLeft : ZoGe::kXLeftToRight;
                } else {
                    c1 = arc.isInside(mCenter, tol) != sense2 ? ZoGe::kXTouchRight
                                                              : ZoGe::kXTouchLeft;
                    c2 = isInside(arc.mCenter, tol) != sense ? ZoGe::kXTouchRight
                                                             : ZoGe::kXTouchLeft;
                }
                record.addIntPoint(points[i], t1, t2, c1, c2, pointTol);
            }
            return r;
        }
    }

    // Any other partner, ellipses included: the generic path hands the call over, or runs
    // the generic intersection when the call was handed over already.
    return ZoGeImpCurve3d::intersectWith(other, normal, record, tol);
}

// ---------------------------------------------------------------------------------------
// Closed forms

int ZoGeImpEllipArc3d::intersectWithPlane(const ZoGeImpPlanarEnt& plane, int& count,
                                          ZoGePoint3d& p1, ZoGePoint3d& p2, int& extraCount,
                                          ZoGePoint3d& q1, ZoGePoint3d& q2, int& tangent,
                                          const ZoGeTol& tol) const
{
    auto onPlane = [&](const ZoGePoint3d& c, bool crossing) {
        return crossing ? plane.isWithinBounds(c, tol) : plane.isOn(c, tol);
    };
    auto inArc = [&](const ZoGePoint3d& c) { return isWithinBounds(c, tol); };
    bool tested = false;
    return cutArc(*this, inArc, plane.normal(), plane.pointOnPlane(), onPlane,
                  static_cast<const decltype(inArc)*>(nullptr), tested, count, p1, p2, extraCount,
                  q1, q2, tangent, tol);
}

int ZoGeImpEllipArc3d::intersectWithPlane(const ZoGeImpPlanarEnt& plane, int& count,
                                          ZoGePoint3d& p1, ZoGePoint3d& p2, int& tangent,
                                          const ZoGeTol& tol) const
{
    int extraCount = 0;
    ZoGePoint3d q1;
    ZoGePoint3d q2;
    return intersectWithPlane(plane, count, p1, p2, extraCount, q1, q2, tangent, tol);
}

int ZoGeImpEllipArc3d::intersectWithLine(const ZoGeImpLinearEnt3d& line, int& count,
                                         ZoGePoint3d& p1, ZoGePoint3d& p2, int& tangent,
                                         const ZoGeTol& tol) const
{
    const ZoGePoint3d p = line.pointOnLine();
    const ZoGeVector3d d = line.direction();
    const bool planar = flat(p) && flat(d) && flat(mCenter) && flat(mMajorAxis) &&
                        flat(mMinorAxis);
    count = 0;
    if (zoZeroLength(d, tol)) {
        // No direction to cut with: the entity is a point, which meets the arc where it lies
        // on it, as it meets a line.
        double t = 0.0;
        if (!isOn(p, t, tol))
            return 0;
        tangent = 0;
        count = 1;
        p1 = p;
        return 1;
    }
    ZoGeVector3d m;
    if (planar) {
        m.set(-d.y, d.x, 0.0);
    } else {
        const ZoGeVector3d n = normal();
        if (n.isParallelTo(d, tol)) {
            const ZoGeImpLinearEnt3d axisLine(p, d, 0, 0);
            if (axisLine.isOn(mCenter, tol))
                return 0; // the arc's axis
            m = d.crossProduct(p - mCenter);
        } else {
            m = d.crossProduct(n);
        }
    }
    // The plane through the line perpendicular to the arc's plane.
    CutPlane cut;
    cut.setFromPointAndNormal(p, m);
    auto onCut = [&](const ZoGePoint3d& x, bool crossing) { return cut.holds(x, crossing, tol); };
    int found = 0;
    int extra = 0;
    ZoGePoint3d c[2];
    ZoGePoint3d e[2];
    auto inArc = [&](const ZoGePoint3d& x) { return isWithinBounds(x, tol); };
    auto onLine = [&](const ZoGePoint3d& x) {
        return planar ? ZoGeImpCurve3d::isWithinBounds(line, x, tol) : line.isOn(x, tol);
    };
    bool tested = false;
    cutArc(*this, inArc, cut.normal, cut.origin, onCut, &onLine, tested, found, c[0],
           c[1], extra, e[0], e[1], tangent, tol);
    for (int i = 0; i < found; ++i) {
        if (tested || onLine(c[i]))
            (count++ == 0 ? p1 : p2) = c[i];
    }
    if (count == 0) {
        tangent = 0;
        for (int i = 0; i < extra; ++i) {
            if (onLine(e[i]))
                (count++ == 0 ? p1 : p2) = e[i];
        }
    }
    return count > 0 ? 1 : 0;
}

int ZoGeImpEllipArc3d::intersectWithArc(const ZoGeImpEllipArc3d& other, int& count,
                                        ZoGePoint3d& p1, ZoGePoint3d& p2, int& tangent,
                                        const ZoGeTol& tol) const
{
    const bool planar = flat(mCenter) && flat(other.mCenter) && flat(mMajorAxis) &&
                        flat(mMinorAxis) && flat(other.mMajorAxis) && flat(other.mMinorAxis);
    count = 0;
    if (zoPointsEqual(mCenter, other.mCenter, tol)) {
        // Both points along this arc's major axis, so a relative tolerance applies.
        if (!(mCenter + mMajorAxis * mMajorRadius)
                 .isEqualTo(mCenter + mMajorAxis * other.mMajorRadius, tol))
            return 0;
        ZoGeCurveIntData local;
        ZoGeImpPlanarEnt plane;
        if (ZoGeImpCurve3d::overlap(other, local, tol) != 0) {
            count = local.numIntPoints() < 2 ? local.numIntPoints() : 2;
            if (count > 0)
                p1 = local.intPnt(0);
            if (count > 1)
                p2 = local.intPnt(1);
        } else if (!planar && isCoplanarWith(other, plane, tol) == 0) {
            // The two circles cross where their planes meet, at the radius from the centre.
            ZoGeImpPlanarEnt otherPlane;
            ZoGeImpLinearEnt3d meet;
            getPlane(plane);
            other.getPlane(otherPlane);
            if (plane.intersectWith(otherPlane, meet, tol) != 0) {
                const ZoGeVector3d d = meet.direction();
                const ZoGePoint3d x[2] = {mCenter + mMajorRadius * d, mCenter - mMajorRadius * d};
                for (int i = 0; i < 2; ++i) {
                    if (isWithinBounds(x[i], tol) && other.isOn(x[i], tol))
                        (count++ == 0 ? p1 : p2) = x[i];
                }
            }
        }
        tangent = 0;
        return count > 0 ? 1 : 0;
    }
    // The radical plane: equal power with respect to both circles.
    const ZoGeVector3d dc = other.mCenter - mCenter;
    const double c1 = mCenter.asVector().lengthSqrd();
    const double c2 = other.mCenter.asVector().lengthSqrd();
    const double ca = 2.0 * dc.x;
    const double cb = 2.0 * dc.y;
    const double cc = 2.0 * dc.z;
    const double cd = c1 - c2 + other.mMajorRadius * other.mMajorRadius - mMajorRadius * mMajorRadius;
    int found = 0;
    int extra = 0;
    ZoGePoint3d c[2];
    ZoGePoint3d e[2];
    auto onOther = [&](const ZoGePoint3d& x) {
        return planar ? ZoGeImpCurve3d::isWithinBounds(other, x, tol) : other.isOn(x, tol);
    };
    bool tested = false;
    const double len = std::sqrt(ca * ca + cb * cb + cc * cc);
    if (len > 0.0 && std::isfinite(len) && std::isfinite(cd)) {
        CutPlane radical;
        radical.setFromCoefficients(ca, cb, cc, cd, len);
        auto onRadical = [&](const ZoGePoint3d& x, bool crossing) {
            return radical.holds(x, crossing, tol);
        };
        auto inArc = [&](const ZoGePoint3d& x) { return isWithinBounds(x, tol); };
        cutArc(*this, inArc, radical.normal, radical.origin, onRadical, &onOther, tested,
               found, c[0], c[1], extra, e[0], e[1], tangent, tol);
    } else {
        // No plane in these coefficients: the default plane stands in, as ever.
        const ZoGeImpPlanarEnt radical;
        intersectWithPlane(radical, found, c[0], c[1], extra, e[0], e[1], tangent, tol);
    }
    for (int i = 0; i < found; ++i) {
        if (tested || onOther(c[i]))
            (count++ == 0 ? p1 : p2) = c[i];
    }
    if (count == 0) {
        tangent = 0;
        for (int i = 0; i < extra; ++i) {
            if (onOther(e[i]))
                (count++ == 0 ? p1 : p2) = e[i];
        }
    }
    return count > 0 ? 1 : 0;
}

int ZoGeImpEllipArc3d::projIntersectWith(const ZoGeImpLinearEnt3d& line,
                                         const ZoGeVector3d& projDir, int& count,
                                         ZoGePoint3d& onArc1, ZoGePoint3d& onArc2,
                                         ZoGePoint3d& onLine1, ZoGePoint3d& onLine2,
                                         const ZoGeTol& tol) const
{
    count = 0;
    const ZoGeVector3d d = line.direction();
    const ZoGePoint3d p = line.pointOnLine();
    int tangent = 0;
    if (d.isParallelTo(projDir, ZoGeContext::gTol)) {
        // The whole line projects onto one point.
        ZoGeImpLinearEnt3d carrier;
        line.getLine(carrier);
        intersectWithLine(carrier, count, onArc1, onArc2, tangent, tol);
        if (count > 0)
            onLine1 = p;
        if (count > 1)
            onLine2 = p;
        return count > 0 ? 1 : 0;
    }
    const ZoGeImpPlanarEnt sweep(p, d.crossProduct(projDir));
    ZoGeImpPlanarEnt arcPlane;
    getPlane(arcPlane);
    ZoGeImpLinearEnt3d meet;
    if (arcPlane.intersectWith(sweep, meet, tol) == 0)
        return 0;
    if (intersectWithLine(meet, count, onArc1, onArc2, tangent, tol) == 0 || count == 0) {
        count = 0;
        return 0;
    }
    if (count == 2) {
        ZoGeImpLinearEnt3d ray;
        ray.set(onArc2, projDir, 0, 0);
        if (ray.intersectWithLine(line, onLine2, tol) == 0)
            count -= 1;
    }
    if (count > 0) {
        ZoGeImpLinearEnt3d ray;
        ray.set(onArc1, projDir, 0, 0);
        if (ray.intersectWithLine(line, onLine1, tol) == 0) {
            count -= 1;
            if (count == 1) {
                onArc1 = onArc2;
                onLine1 = onLine2;
            }
        }
    }
    return count > 0 ? 1 : 0;
}

int ZoGeImpEllipArc3d::unboundedOverlap(const ZoGeImpCurve3d& other, int& sameDirection,
                                        const ZoGeTol& tol) const
{
    if (!other.isKindOf(ZoGe::kEllipArc3d, 0))
        return 0;
    const ZoGeImpEllipArc3d& arc = static_cast<const ZoGeImpEllipArc3d&>(other);
    if (!mCenter.isEqualTo(arc.mCenter, tol))
        return 0;
    if (hasRoundShape(tol)) {
        if (!arc.hasRoundShape(tol))
            return 0;
        if (!(mCenter + mMajorAxis * mMajorRadius)
                 .isEqualTo(arc.mCenter + mMajorAxis * arc.mMajorRadius, tol))
            return 0;
        if (!normal().isParallelTo(arc.normal(), tol))
            return 0;
    } else {
        // The same ellipse may be parametrised from the opposite vertex.
        ZoGeVector3d a2 = arc.mMajorAxis * arc.mMajorRadius;
        ZoGeVector3d b2 = arc.mMinorAxis * arc.mMinorRadius;
        if (a2.dotProduct(mMajorAxis) < 0.0)
            a2.negate();
        if (b2.dotProduct(mMinorAxis) < 0.0)
            b2.negate();
        if (!(mCenter + mMajorAxis * mMajorRadius).isEqualTo(arc.mCenter + a2, tol) ||
            !(mCenter + mMinorAxis * mMinorRadius).isEqualTo(arc.mCenter + b2, tol))
            return 0;
    }
    sameDirection = normal().dotProduct(arc.normal()) > 0.0 ? 1 : 0;
    return 1;
}

int ZoGeImpEllipArc3d::intersectSelf(ZoGeCurveIntData& record, const ZoGeVector3d& normal,
                                     double offset, const ZoGeTol& tol) const
{
    record.reset();
    if (hasRoundShape(tol))
        return 0;
    // Only an offset towards the concave side crosses itself.
    if (!(mMajorAxis.dotProduct(normal.crossProduct(mMinorAxis)) * offset < 0.0))
        return 0;
    const double e = std::fabs(offset);
    const double a = mMajorRadius;
    const double b = mMinorRadius;
    // Pairs of angles whose offset points coincide.
    ZoArray<double> first(0, 8);
    ZoArray<double> second(0, 8);
    auto addPair = [&](double u1, double u2) {
        first.append(u1);
        second.append(u2);
    };
    // Symmetric about the major axis.
    if ((mCenter - mMinorAxis * (e - b)).isEqualTo(mCenter + mMinorAxis * (e - b), tol)) {
        addPair(kHalfPi, 3.0 * kHalfPi);
    } else {
        const double k = (b * b - e * e) / (a * a - b * b);
        if (k > 0.0) {
            const double c = (a / b) * std::sqrt(k);
            if (c < 1.0) {
                const double x = std::acos(c);
                addPair(kTwoPi - x, x);
                addPair(kPi - x, kPi + x);
            }
        }
    }
    // Symmetric about the minor axis.
    if ((mCenter - mMajorAxis * (e - a)).isEqualTo(mCenter + mMajorAxis * (e - a), tol)) {
        addPair(0.0, kPi);
    } else {
        const double k = (e * e - a * a) / (a * a - b * b);
        if (k > 0.0) {
            const double c = (b / a) * std::sqrt(k);
            if (c < 1.0) {
                const double x = std::asin(c);
                addPair(x, kPi - x);
                addPair(kPi + x, kTwoPi - x);
            }
        }
    }
    const int pairs = first.logicalLength();
    const ZoGe::ZoGeXConfig c1 = pairs > 1 ? ZoGe::kXLeftToRight : ZoGe::kXTouchRight;
    const ZoGe::ZoGeXConfig c2 = pairs > 1 ? ZoGe::kXRightToLeft : ZoGe::kXTouchRight;
    const ZoGeVector3d n = this->normal();
    ZoArray<ZoGeVector3d> derivs;
    for (int i = 0; i < pairs; ++i) {
        // The pairs are angles; the curve is evaluated, and answers, in parameters.
        double t1 = first[i] - mAngleOffset;
        double t2 = second[i] - mAngleOffset;
        const ZoGePoint3d q1 = evalPoint(t1, 1, derivs);
        const ZoGePoint3d offsetPoint =
            q1 + n.crossProduct(derivs[0]).normal(ZoGeContext::gTol) * e;
        const ZoGePoint3d q2 = evalPoint(t2);
        if (isWithinBounds(q1, tol) == 0 || isWithinBounds(q2, tol) == 0 || q1.isEqualTo(q2, tol))
            continue;
        normalizeParam(t1);
        normalizeParam(t2);
        record.addIntPoint(offsetPoint, t1, t2, c1, c2, tol.equalPoint());
    }
    return record.numIntPoints() > 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// The plane's side

int ZoGeImpPlanarEnt::intersectWith(const ZoGeImpEllipArc3d& arc, int& count, ZoGePoint3d& p1,
                                    ZoGePoint3d& p2, const ZoGeTol& tol) const
{
    count = 0;
    ZoGeImpPlanarEnt arcPlane;
    arc.getPlane(arcPlane);
    ZoGeImpLinearEnt3d meet;
    if (isBounded()) {
        ZoGeImpPlanarEnt carrier(*this);
        carrier.unbound();
        if (arcPlane.intersectWith(carrier, meet, tol) == 0)
            return 0;
    } else if (arcPlane.intersectWith(*this, meet, tol) == 0) {
        return 0; // an unbounded plane is its own carrier
    }
    int found = 0;
    int tangent = 0;
    ZoGePoint3d q1;
    ZoGePoint3d q2;
    arc.intersectWithLine(meet, found, q1, q2, tangent, tol);
    if (found == 0)
        return 0;
    // An unbounded plane holds a point that equals its own point at the point's parameters.
    auto holds = [&](const ZoGePoint3d& q) {
        return isBounded() ? isOn(q, tol) : zoUnboundedPlaneHolds(mOrigin, mUAxis, mVAxis, q, tol);
    };
    const int on1 = holds(q1);
    const int on2 = found == 2 ? holds(q2) : 0;
    if (on1 && on2) {
        p1 = q1;
        p2 = q2;
        count = 2;
    } else if (on1) {
        p1 = q1;
        count = 1;
    } else if (on2) {
        p1 = q2;
        count = 1;
    } else {
        return 0;
    }
    return 1;
}
