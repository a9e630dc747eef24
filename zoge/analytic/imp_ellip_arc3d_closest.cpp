// Closest points between an arc and another curve. A line parallel to the arc's plane has a
// closed form: its projection meets the ellipse on the diameter conjugate to the line.
#include <cmath>
#include <limits>
#include <typeinfo>

#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/span_minimum.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/constants.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/internal/plane_frame.h"
#include "zoge/numerics/nm_matrix.h"
#include "zoge/numerics/nm_vector.h"

namespace {

// Stand-ins for the open ends of a line.
const double kOpenEnd = 1e22;
const double kBoundedEnd = 1e21;
// No distance found yet.
const double kNoDistance = 1e21;
// A plane distance beyond this is not taken as an answer.
const double kFarPlane = 1e11;
// Spans of the search along an arc that a line pierces.
const int kSpans = 9;
// The parameters of a search that could not be made.
const double kNoAnswer = std::numeric_limits<double>::quiet_NaN();

} // namespace

void ZoGeImpEllipArc3d::getClosestPointTo(const ZoGeImpCurve3d& other,
                                          ZoGeImpPointOnCurve3d& onThis,
                                          ZoGeImpPointOnCurve3d& onOther,
                                          const ZoGeTol& tol) const
{
    if (other.isKindOf(ZoGe::kLinearEnt3d, 0)) {
        getClosestPointToLine(static_cast<const ZoGeImpLinearEnt3d&>(other), onThis, onOther, tol);
        return;
    }
    // A curve of another kind answers for the pair itself, with the two points in its order.
    if (other.isKindOf(ZoGe::kEllipArc3d, 0)) {
        getClosestPointToArc(static_cast<const ZoGeImpEllipArc3d&>(other), onThis, onOther, tol);
        return;
    }
    other.getClosestPointTo(*this, onOther, onThis, tol);
}

void ZoGeImpEllipArc3d::getClosestPointToLine(const ZoGeImpLinearEnt3d& line,
                                              ZoGeImpPointOnCurve3d& onThis,
                                              ZoGeImpPointOnCurve3d& onLine,
                                              const ZoGeTol& tol) const
{
    const double eps = tol.equalPoint();
    onThis.setCurve(*this);
    onLine.setCurve(line);
    ZoArray<ZoGeVector3d> derivs;
    const ZoGePoint3d l0 = line.evalPoint(0.0, 1, derivs);
    const ZoGeVector3d d = derivs[0];
    const double dd = d.dotProduct(d);

    ZoGeImpInterval range(ZoGeImpInterval::kDefaultTol);
    line.getInterval(range, 0, 0);
    const double lo = range.isBoundedBelow() ? range.lowerBound() : -kOpenEnd;
    const double hi = range.isBoundedAbove() ? range.upperBound() : kOpenEnd;

    const double s = mLower;
    const double e = mUpper;
    const ZoGeVector3d n = normal();
    const ZoGeVector3d& u = mMajorAxis;
    const ZoGeVector3d& v = mMinorAxis;
    const double a = mMajorRadius;
    const double b = mMinorRadius;
    double best = kNoDistance;
    double bestT = s;
    double bestL = 0.0;
    // A candidate whose foot could not be found (no storage for its point on the curve) may
    // have been the nearest: then there is no answer rather than a wrong one.
    bool lost = false;
    const auto noAnswer = [&] {
        onThis.setParameter(kNoAnswer);
        onLine.setParameter(kNoAnswer);
    };

    if (std::fabs(n.dotProduct(d)) < eps) {
        int found = 0;
        double t = 0.0;
        double l = 0.0;
        // A flat arc (a radius 0) has no conjugate diameter: only its end points compete.
        if (a != 0.0 && b != 0.0) {
            const double du = d.dotProduct(u);
            const double dv = d.dotProduct(v);
            const double k = du * du / (a * a * a * a * (b * b)) + dv * dv / (a * a * (b * b * b * b));
            const double rk = std::sqrt(k);
            // The radius vector whose tangent is parallel to the line.
            const ZoGeVector3d w = ((-dv / (b * b)) / rk) * u + ((du / (a * a)) / rk) * v;
            NmMatrix m(2);
            m(0, 0) = w.dotProduct(u);
            m(1, 0) = w.dotProduct(v);
            m(0, 1) = du;
            m(1, 1) = dv;
            NmVector rhs(2);
            rhs[0] = (l0 - mCenter).dotProduct(u);
            rhs[1] = (l0 - mCenter).dotProduct(v);
            m.solve(rhs, eps);
            const double s0 = rhs[0];
            const double s1 = rhs[1];
            double c = s0;
            if (c > 1.0 - eps)
                c = 1.0;
            else if (c < eps - 1.0)
                c = -1.0;
            if (c > -1.0 && c < 1.0) {
                // The projected line crosses the full ellipse on both sides of the diameter.
                const ZoGeVector3d wc = c * w;
                const double x = wc.dotProduct(u);
                const double y = wc.dotProduct(v);
                const double h = std::sqrt((a * a * (b * b) - (b * b * (x * x) + a * a * (y * y))) /
                                           (b * b * (du * du) + a * a * (dv * dv)));
                const ZoGePoint3d x1 = mCenter + wc - h * d;
                const double t1 = paramOf(x1, ZoGeContext::gTol);
                const double l1 = -s1 - h;
                if (s <= t1 && t1 <= e && lo <= l1 && l1 <= hi) {
                    found = 1;
                    t = t1;
                    l = l1;
                } else {
                    const ZoGePoint3d x2 = mCenter + wc + h * d;
                    const double t2 = paramOf(x2, ZoGeContext::gTol);
                    const double l2 = h - s1;
                    if (s <= t2 && t2 <= e && lo <= l2 && l2 <= hi) {
                        found = 1;
                        t = t2;
                        l = l2;
                    }
                }
            } else {
                // The projection misses or touches the ellipse: the point with the parallel
                // tangent on the near side.
                const ZoGePoint3d x = mCenter + c * w;
                const double tx = paramOf(x, ZoGeContext::gTol);
                const double lx = (x - l0).dotProduct(d) / dd;
                if (s <= tx && tx <= e && lo <= lx && lx <= hi) {
                    found = 1;
                    t = tx;
                    l = lx;
                }
            }
        }
        if (found) {
            best = std::fabs((l0 - mCenter).dotProduct(n));
            bestT = t;
            bestL = l;
            if (best <= kFarPlane) {
                onThis.setParameter(t);
                onLine.setParameter(l);
                return;
            }
        } else {
            const double ends[2] = {s, e};
            for (double te : ends) {
                const ZoGePoint3d p = evalPoint(te);
                ZoGeImpPointOnCurve3d foot(line);
                line.getClosestPointTo(p, foot, ZoGeContext::gTol);
                const double dist = p.distanceTo(foot.point());
                lost = lost || std::isnan(dist);
                if (dist < best) {
                    best = dist;
                    bestT = te;
                    bestL = foot.parameter();
                }
            }
        }
    } else {
        // The line pierces the plane: the nearest point of each of nine spans of the arc, as
        // seen along the line, with its foot on the line when that lies within the line.
        // One point on this arc serves every span. Without it (its link or its evaluation
        // data not allocated) no span can be searched.
        ZoGeImpPointOnCurve3d scan(*this);
        if (scan.curve() != this || std::isnan(scan.point(s).x)) {
            noAnswer();
            return;
        }
        const auto consider = [&](double tm) {
            const ZoGePoint3d p = evalPoint(tm);
            const double l = (p - l0).dotProduct(d) / dd;
            if (l < lo || l > hi)
                return;
            const double dist = (p - l0 - l * d).length();
            if (dist < best) {
                best = dist;
                bestT = tm;
                bestL = l;
            }
        };
        if (e - s <= 0.0) {
            // No sweep to search: the arc is its start point.
            consider(s);
        } else {
            // The spans are counted, not walked up to e: a sweep of a few ulps would not move
            // t, and a tiny one would walk past the end.
            // Each span runs between its own multiples of the step, so none leaves [s, e].
            const double step = (e - s) / kSpans;
            SpanSearch search(scan, l0, d);
            for (int k = 1; k <= kSpans; ++k) {
                const double t = k == kSpans ? e : s + k * step;
                consider(search.minimalPoint(s + (k - 1) * step, t, eps));
            }
        }
    }

    // The line's bounded ends against the arc.
    const double lineEnds[2] = {lo, hi};
    const int present[2] = {lo > -kBoundedEnd, hi < kBoundedEnd};
    for (int i = 0; i < 2; ++i) {
        if (!present[i])
            continue;
        const ZoGePoint3d p = l0 + lineEnds[i] * d;
        ZoGeImpPointOnCurve3d foot(*this);
        getClosestPointTo(p, foot, tol);
        const double dist = p.distanceTo(foot.point());
        lost = lost || std::isnan(dist);
        if (dist < best) {
            best = dist;
            bestT = foot.parameter();
            bestL = lineEnds[i];
        }
    }
    if (lost) {
        noAnswer();
        return;
    }
    onThis.setParameter(bestT);
    onLine.setParameter(bestL);
}

void ZoGeImpEllipArc3d::getClosestPointToArc(const ZoGeImpEllipArc3d& other,
                                             ZoGeImpPointOnCurve3d& onThis,
                                             ZoGeImpPointOnCurve3d& onOther,
                                             const ZoGeTol& tol) const
{
    // isCoplanarWith, its virtual steps resolved for two arcs of this very class: neither is
    // linear nor only 2D, and each is planar in the plane its getPlane builds on a fresh
    // plane, so the planes' test is made on those frames without building them.
    auto coplanar = [&]() -> int {
        if (typeid(*this) != typeid(ZoGeImpEllipArc3d) ||
            typeid(other) != typeid(ZoGeImpEllipArc3d)) {
            ZoGeImpPlanarEnt plane;
            return isCoplanarWith(other, plane, tol);
        }
        if (isKindOf(ZoGe::kCurve2d, 1) && other.isKindOf(ZoGe::kCurve2d, 1))
            return 1;
        return zoPlanesCoplanar(mCenter, zoArcPlaneAxis(mCenter, mMajorAxis),
                                zoArcPlaneAxis(mCenter, mMinorAxis), 0, other.mCenter,
                                zoArcPlaneAxis(other.mCenter, other.mMajorAxis),
                                zoArcPlaneAxis(other.mCenter, other.mMinorAxis), 0, tol);
    };
    // Only two circles in one plane have the closed form below.
    if (!isCircular(tol) || !other.isCircular(tol) || !coplanar()) {
        ZoGeImpCurve3d::getClosestPointTo(other, onThis, onOther, tol);
        return;
    }
    ZoGePoint3d p1;
    ZoGePoint3d p2;
    double t1 = 0.0;
    double t2 = 0.0;
    if (mCenter.isEqualTo(other.mCenter, tol)) {
        // Concentric: every radius faces the other circle alike, so the ends decide.
        boundaryClosestPoints(other, p1, p2, t1, t2, tol);
    } else {
        ZoGeImpEllipArc3d full1(*this);
        ZoGeImpEllipArc3d full2(other);
        full1.setAngles(startAngle(), startAngle() + kTwoPi, 1);
        full2.setAngles(other.startAngle(), other.startAngle() + kTwoPi, 1);
        ZoGePoint3d meet[2];
        int count = 0;
        int touching = 0;
        full1.intersectWithArc(full2, count, meet[0], meet[1], touching, tol);
        int found = 0;
        if (count > 0) {
            // The circles cross: a crossing within both arcs is a pair at distance 0.
            testIntPoints(other, count, meet, tol);
            if (count > 0) {
                p1 = meet[0];
                p2 = meet[0];
                found = 1;
            }
        } else {
            // Apart or nested: the facing points on the line of centres.
            const ZoGeVector3d u = (other.mCenter - mCenter).normal(ZoGeContext::gTol);
            p1 = mCenter + mMajorRadius * u;
            if (other.isInside(p1, tol))
                p1 = mCenter - mMajorRadius * u;
            p2 = other.mCenter - other.mMajorRadius * u;
            if (isInside(p2, tol))
                p2 = other.mCenter + other.mMajorRadius * u;
            int n = 1;
            testIntPoints(other, n, &p1, &p2, tol);
            found = n;
        }
        if (found) {
            t1 = paramOf(p1, tol);
            t2 = other.paramOf(p2, tol);
        } else {
            boundaryClosestPoints(other, p1, p2, t1, t2, tol);
        }
    }
    onThis.setCurve(*this);
    onOther.setCurve(other);
    setPoint(onThis, t1, p1);
    setPoint(onOther, t2, p2);
}
