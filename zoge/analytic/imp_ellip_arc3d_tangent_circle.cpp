// Circles tangent to curves: the fillet of two coplanar curves, the circle tangent to three
// plane lines, and the circle tangent to three plane curves.
#include <cmath>

#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/internal/tangent_circles2d.h"
#include "zoge/curves/imp_curve_curve_int3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/internal/constants.h"
#include "zoge/numerics/nm_polynom.h"
#include "zoge/numerics/nm_vector.h"
#include "zoge/offsets/imp_offset_curve3d.h"

namespace {

// The three-curve iteration: its step limit, and the thresholds of convergence (parameter
// step along the tangent), of equal distances and of perpendicular touch, all relative to the
// size of the configuration.
const int kTangentIterations = 66;
const double kStepTolerance = 1e-15;
const double kDistanceTolerance = 1e-12;
const double kTouchTolerance = 1e-10;
const double kOneThird = 0.3333333333333333;

// Dropping z loses nothing only for geometry in the xy plane. The line and three-curve solvers
// below work on such flattened points and put their centre back at z = 0.
ZoGePoint2d flat(const ZoGePoint3d& p)
{
    return ZoGePoint2d(p.x, p.y);
}

ZoGeVector2d flat(const ZoGeVector3d& v)
{
    return ZoGeVector2d(v.x, v.y);
}

// A line entity as the solver takes it: its point and that point moved by the unit direction.
void solverPair(const ZoGeImpLinearEnt3d& line, ZoGePoint2d& a, ZoGePoint2d& b)
{
    // direction() has unit length whatever the stored vector, so a line through (1, 2) with
    // direction (0, 5) gives the pair (1, 2) and (1, 3).
    a = flat(line.pointOnLine());
    b = a + flat(line.direction());
}

// Positive when b lies counterclockwise of a: (1, 0) and (0, 1) give 1. It is zero for parallel
// vectors, which is how the three-curve set() detects a system without a solution.
double cross2(const ZoGeVector2d& a, const ZoGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

// The step of the touch parameter that makes the tangent perpendicular to the radius, to
// second order: the root of smaller magnitude, 0 when there is none.
double touchStep(const ZoGeVector2d& w, const ZoGeVector2d& t, const ZoGeVector2d& s)
{
    // The constant and linear terms form the Newton equation for w . tangent = 0. With s zero, w =
    // (3, 4) and t = (2, 0) give -6 + 4u = 0, so u = 1.5 and the touch point slides by 3 until it
    // stands under the centre.
    NmPolynom q(2);
    q[0] = -w.dotProduct(t);
    q[1] = t.lengthSqrd() - w.dotProduct(s);
    q[2] = t.dotProduct(s);
    NmVector roots;
    q.root(roots);
    // The caller counts a zero step as converged, so its perpendicularity test is what rejects a
    // circle when no root was found.
    if (roots.dim() < 1)
        return 0.0;
    if (roots.dim() == 1)
        return roots[0];
    // The smaller root stays with the touch point nearest the current one; the larger would jump
    // to another part of the curve.
    return std::fabs(roots[1]) < std::fabs(roots[0]) ? roots[1] : roots[0];
}

} // namespace

// p1 and p2 carry guesses in and touch parameters out. The fields are cleared before set() because
// set() can return early without writing the arc.
ZoGeImpEllipArc3d::ZoGeImpEllipArc3d(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2,
                                     double radius, double& p1, double& p2, int& success)
    : ZoGeImpEllipArc3d()
{
    clearForTangentSet();
    set(c1, c2, radius, p1, p2, success);
}

ZoGeImpEllipArc3d::ZoGeImpEllipArc3d(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2,
                                     const ZoGeImpCurve3d& c3, double& p1, double& p2,
                                     double& p3, int& success)
    : ZoGeImpEllipArc3d()
{
    clearForTangentSet();
    set(c1, c2, c3, p1, p2, p3, success);
}

void ZoGeImpEllipArc3d::clearForTangentSet()
{
    // A construction that fails evaluates to the origin rather than to a stale unit circle.
    mCenter.set(0.0, 0.0, 0.0);
    mMajorAxis.set(0.0, 0.0, 0.0);
    mMinorAxis.set(0.0, 0.0, 0.0);
    mMajorRadius = 0.0;
    mMinorRadius = 0.0;
    mLower = 0.0;
    mUpper = 0.0;
    mAngleOffset = 0.0;
}

// The centre is where the two curves, each offset by the radius, cross near the guesses p1 and p2;
// the arc then runs between the touch points. The early returns leave the arc and the parameters
// as they were.
ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::set(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2,
                                          double radius, double& p1, double& p2, int& success)
{
    const ZoGeTol& tol = ZoGeContext::gTol;
    // Only the size of the radius counts; the side to offset to is worked out from the guess
    // points below.
    const double r = std::fabs(radius);
    // The guesses are kept because p1 and p2 are overwritten while the centre is sought, and the
    // fallback search ranks its candidates against them.
    const double q1 = p1;
    const double q2 = p2;
    ZoGeImpPointOnCurve3d pc1(c1);
    ZoGeImpPointOnCurve3d pc2(c2);
    ZoGeImpPlanarEnt plane;
    success = c1.isCoplanarWith(c2, plane, tol);
    if (!success)
        return *this;

    const ZoGeVector3d n = plane.normal();
    const ZoGePoint3d a1 = pc1.point(p1);
    const ZoGeVector3d t1 = pc1.deriv(1);
    const ZoGePoint3d a2 = pc2.point(p2);
    const ZoGeVector3d t2 = pc2.deriv(1);
    const ZoGeVector3d d = a2 - a1;

    // The tangents are taken as unbounded lines because their crossing may lie beyond both touch
    // points. That corner later tells which of the two possible arcs is the fillet.
    const ZoGeImpLinearEnt3d tangent1(a1, t1, 0, 0);
    const ZoGeImpLinearEnt3d tangent2(a2, t2, 0, 0);
    ZoGePoint3d corner;
    success = tangent1.intersectWithLine(tangent2, corner, tol);
    if (!success)
        return *this;

    // Each curve is offset towards the other touch point's side.
    const ZoGeVector3d side1 = n.crossProduct(t1);
    const ZoGeVector3d side2 = n.crossProduct(t2);
    // d runs from the first point to the second, so the test is reversed for the second curve.
    // With n = +z, a1 = (4, 0), t1 = (1, 0), a2 = (0, 4) and t2 = (0, 1), e1 is 1 and e2 is -1:
    // the curves move up and to the right, and radius 1 puts the centre at (1, 1).
    const double e1 = side1.dotProduct(d) >= 0.0 ? 1.0 : -1.0;
    const double e2 = side2.dotProduct(d) < 0.0 ? 1.0 : -1.0;
    const ZoGeImpOffsetCurve3d o1(c1, n, e1 * r, 1);
    const ZoGeImpOffsetCurve3d o2(c2, n, e2 * r, 1);

    ZoGePoint3d centre;
    success = 0;
    // Two crossing lines have up to four tangent circles of one radius, found here in closed form.
    // The casts rely on the kind test just made.
    if (c1.isKindOf(ZoGe::kLinearEnt2d, 1) && c2.isKindOf(ZoGe::kLinearEnt2d, 1)) {
        ZoGePoint2d a, b, c, e;
        solverPair(static_cast<const ZoGeImpLinearEnt3d&>(c1), a, b);
        solverPair(static_cast<const ZoGeImpLinearEnt3d&>(c2), c, e);
        const ZoGeTangentCircles2d circles(a, b, c, e, r, tol);
        if (circles.count() >= 1) {
            success = 1;
            const ZoGePoint3d m1 = c1.evalPoint(p1) + side1 * (e1 * r);
            const ZoGePoint3d m2 = c2.evalPoint(p2) + side2 * (e2 * r);
            // The guess points, shifted to their offset sides, give a reference midway between
            // them; the candidate centre nearest to it is the one in the sector the guesses point
            // to.
            const ZoGePoint2d reference(0.5 * (m1.x + m2.x), 0.5 * (m1.y + m2.y));
            ZoGePoint2d found;
            double unused = 0.0;
            circles.getCandidate(circles.nearestCandidate(reference), found, unused);
            centre.set(found.x, found.y, 0.0);
            // The parameters are read off the offset curves but used on the base curves below, so
            // an offset must keep its base's parameterisation.
            p1 = o1.paramOf(centre, tol);
            p2 = o2.paramOf(centre, tol);
        }
    } else {
        success = o1.intersectLocal(o2, p1, p2, 3, centre, tol);
    }
    // When neither search above gave a centre, every crossing of the offsets is ranked by its
    // parameter distance from the guesses. For guesses (1, 2), a crossing at (1.5, 2.25) scores
    // 0.75 and beats one at (0, 5), which scores 4; the first wins a tie.
    if (!success) {
        const ZoGeImpCurveCurveInt3d all(o1, o2, ZoGeVector3d::kIdentity, tol);
        double best = 0.0;
        for (int i = 0; i < all.numberOfIntPnts(); ++i) {
            double s1 = 0.0;
            double s2 = 0.0;
            all.getIntParams(i, s1, s2);
            const double score = std::fabs(s1 - q1) + std::fabs(s2 - q2);
            if (i == 0 || score < best) {
                p1 = s1;
                p2 = s2;
                centre = o1.evalPoint(s1);
                best = score;
                success = 1;
            }
        }
        if (!success)
            return *this;
    }

    const ZoGeVector3d w1 = pc1.point(p1) - centre;
    const ZoGeVector3d w2 = pc2.point(p2) - centre;
    // m is the point of the circle facing the corner, and the fillet is the arc that passes
    // through it. The side of the chord from w1 to w2 on which m lies therefore fixes the turning
    // sense. For centre (1, 1), corner (0, 0), w1 = (0, -1) and w2 = (-1, 0), the product is
    // negative, so the minor axis is w1 x n = (-1, 0) and the arc leaves w1 towards w2.
    const ZoGeVector3d m = (corner - centre).normal(tol) * r;
    if ((m - w1).crossProduct(w2 - w1).dotProduct(n) > 0.0)
        set(centre, w1, n.crossProduct(w1), r, r, 0.0, w1.angleTo(w2, n));
    else
        set(centre, w1, w1.crossProduct(n), r, r, 0.0, w2.angleTo(w1, n));

    ZoGe::EntityId id;
    // An arc shrunk to a point or closed to a full circle is no fillet. success is cleared, but
    // the arc and parameters just computed stay in place.
    if (isDegenerate(id, tol) || isClosed(tol))
        success = 0;
    return *this;
}

// Three lines can have several tangent circles, one inside their triangle and others outside it,
// so the guesses serve only to choose among them. Without a candidate the arc and the parameters
// stay unchanged.
ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::set(const ZoGeImpLinearEnt3d& l1,
                                          const ZoGeImpLinearEnt3d& l2,
                                          const ZoGeImpLinearEnt3d& l3, double& p1, double& p2,
                                          double& p3, int& success)
{
    const ZoGeTol& tol = ZoGeContext::gTol;
    ZoGePoint2d a1, b1, a2, b2, a3, b3;
    solverPair(l1, a1, b1);
    solverPair(l2, a2, b2);
    solverPair(l3, a3, b3);
    const ZoGeTangentCircles2d circles(a1, b1, a2, b2, a3, b3, tol);
    if (circles.count() < 1) {
        success = 0;
        return *this;
    }
    // The guesses must be turned into points here, before the loop below overwrites the
    // parameters.
    const ZoGePoint2d r2 = flat(l2.evalPoint(p2));
    const ZoGePoint2d r3 = flat(l3.evalPoint(p3));
    ZoGePoint2d found;
    double radius = 0.0;
    circles.getCandidate(circles.bestRadiusFit(flat(l1.evalPoint(p1)), &r2, &r3), found, radius);
    const ZoGePoint3d centre(found.x, found.y, 0.0);
    set(centre, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, radius, radius);

    const ZoGeImpLinearEnt3d* lines[3] = {&l1, &l2, &l3};
    double* params[3] = {&p1, &p2, &p3};
    // The touch parameters come from the closest points to the centre, which are clamped to a
    // bounded line: if the circle touches beyond the end of a segment, the parameter of that end
    // is returned.
    for (int k = 0; k < 3; ++k) {
        ZoGeImpPointOnCurve3d touch;
        lines[k]->getClosestPointTo(centre, touch, tol);
        *params[k] = touch.parameter();
    }
    success = 1;
    return *this;
}

ZoGeImpEllipArc3d& ZoGeImpEllipArc3d::set(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2,
                                          const ZoGeImpCurve3d& c3, double& p1, double& p2,
                                          double& p3, int& success)
{
    // Each pass replaces the curves by their tangents at the current touch points, finds the
    // circle tangent to those, and slides each touch point under its centre. The parameters are
    // advanced in place, so a failed search can leave them moved; the arc is written only on
    // success.
    const ZoGeTol& tol = ZoGeContext::gTol;
    success = 0;
    const ZoGeImpCurve3d* curves[3] = {&c1, &c2, &c3};
    for (const ZoGeImpCurve3d* c : curves)
        if (!c->isKindOf(ZoGe::kCurve2d, 1))
            return *this;
    int lines = 0;
    for (const ZoGeImpCurve3d* c : curves)
        lines += c->isKindOf(ZoGe::kLinearEnt2d, 1) ? 1 : 0;
    if (lines == 3)
        return set(static_cast<const ZoGeImpLinearEnt3d&>(c1),
                   static_cast<const ZoGeImpLinearEnt3d&>(c2),
                   static_cast<const ZoGeImpLinearEnt3d&>(c3), p1, p2, p3, success);

    ZoGeImpPointOnCurve3d pc[3] = {ZoGeImpPointOnCurve3d(c1), ZoGeImpPointOnCurve3d(c2),
                                   ZoGeImpPointOnCurve3d(c3)};
    double* params[3] = {&p1, &p2, &p3};
    // The thresholds scale with the size of the configuration, so that a far or large one
    // converges and is accepted as a unit one is.
    double size = 1.0;
    // size is at least 1. A guess point at (3000, 4000) makes it 5000, which loosens the step
    // tolerance to 5e-12 and the distance tolerance to 5e-9.
    for (int k = 0; k < 3; ++k) {
        const ZoGePoint3d q = pc[k].point(*params[k]);
        size = std::fmax(size, ZoGeVector2d(q.x, q.y).length());
    }
    for (int iteration = 0; iteration < kTangentIterations; ++iteration) {
        ZoGePoint2d p[3];
        ZoGeVector2d t[3];
        ZoGeVector2d nrm[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = flat(pc[k].point(*params[k]));
            t[k] = flat(pc[k].deriv(1));
            nrm[k] = t[k].perpVector();
            nrm[k].normalize(tol);
        }
        for (int k = 0; k < 3; ++k) {
            const ZoGePoint2d& other1 = p[(k + 1) % 3];
            const ZoGePoint2d& other2 = p[(k + 2) % 3];
            // Each normal is turned towards the other two touch points so that the distances below
            // share a sign; one point behind the tangent is enough to flip it.
            if ((other1 - p[k]).dotProduct(nrm[k]) < 0.0 || (other2 - p[k]).dotProduct(nrm[k]) < 0.0)
                nrm[k] = -nrm[k];
        }
        // The point at equal signed distance from the three tangent lines.
        const ZoGeVector2d r1 = nrm[0] - nrm[1];
        const ZoGeVector2d r2 = nrm[1] - nrm[2];
        // Equal distances mean (c - p[k]) . nrm[k] is the same for each k, and subtracting
        // neighbours leaves two linear equations in c. For tangents y = 0, x = 0 and y = 2 with
        // inward normals, h1 = 0, h2 = 2 and det = -2, so the centre is (1, 1).
        const double h1 = ZoGeVector2d(p[0].x, p[0].y).dotProduct(nrm[0]) -
                          ZoGeVector2d(p[1].x, p[1].y).dotProduct(nrm[1]);
        const double h2 = ZoGeVector2d(p[1].x, p[1].y).dotProduct(nrm[1]) -
                          ZoGeVector2d(p[2].x, p[2].y).dotProduct(nrm[2]);
        const double det = cross2(r1, r2);
        // The determinant vanishes when two of the turned normals coincide. Values close to zero
        // pass here and are caught below only if the centre overflows.
        if (det == 0.0)
            return *this;
        const double inv = 1.0 / det;
        const ZoGePoint2d centre((h1 * r2.y - h2 * r1.y) * inv, (r1.x * h2 - r2.x * h1) * inv);
        if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
            return *this;

        double step[3];
        int converged = 1;
        for (int k = 0; k < 3; ++k) {
            const ZoGeVector2d s = flat(pc[k].deriv(2));
            step[k] = touchStep(centre - p[k], t[k], s);
            // Multiplying by the tangent's length turns the parameter step into a distance. The
            // negated comparison makes a NaN step count as not converged.
            if (!(std::fabs(step[k]) * t[k].length() < kStepTolerance * size))
                converged = 0;
        }
        if (converged) {
            double dist[3];
            for (int k = 0; k < 3; ++k) {
                dist[k] = (centre - p[k]).length();
                // Small steps alone do not prove a tangent circle, so the touch is tested too. A
                // tangent of zero length fails, since 0 < 0 is false.
                if (!(std::fabs((centre - p[k]).dotProduct(t[k])) <
                      kTouchTolerance * size * t[k].length()))
                    return *this;
            }
            const double equal = kDistanceTolerance * size;
            if (!(std::fabs(dist[0] - dist[1]) < equal && std::fabs(dist[0] - dist[2]) < equal &&
                  std::fabs(dist[1] - dist[2]) < equal))
                return *this;
            const double radius = (dist[0] + dist[1] + dist[2]) * kOneThird;
            set(ZoGePoint3d(centre.x, centre.y, 0.0), ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis,
                radius, radius);
            success = 1;
            return *this;
        }
        // The parameters move only after the three steps are known, so each step of a pass comes
        // from the same centre. They are not clamped to the curves' intervals.
        for (int k = 0; k < 3; ++k)
            *params[k] += step[k];
    }
    return *this;
}
