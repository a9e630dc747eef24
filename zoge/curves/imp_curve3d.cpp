/*
 * Supplies the general behaviour of a curve, built on its parameter interval and on point
 * evaluation. Evaluation goes through a temporary ZoGeImpPointOnCurve3d, and the other evaluating
 * forms lead to the evalPoint that makes it. Closure, end points, sampling and the parameter test
 * combine the interval with these evaluations, so they depend on which ends are bounded.
 * Projection, explosion and tweaking simply answer that there is nothing to give.
 */
#include "zoge/curves/imp_curve3d.h"

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/foundation/internal/inert_imp.h"

ZoGeImpCurve3d::ZoGeImpCurve3d() : ZoGeImpEntity3d() {}

ZoGeImpCurve3d::ZoGeImpCurve3d(const ZoGeImpCurve3d& other) : ZoGeImpEntity3d(other) {}

ZoGeImpCurve3d& ZoGeImpCurve3d::operator=(const ZoGeImpCurve3d& other)
{
    ZoGeImpEntity3d::operator=(other);
    return *this;
}

ZoGeImpCurve3d::~ZoGeImpCurve3d() {}

int ZoGeImpCurve3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    // A negative entity code marks a 2D curve. It answers to kCurve2d when the flag is set and to
    // kCurve3d when it is not; a curve with a positive code answers to kCurve3d either way.
    if (flag2d != 0 && static_cast<int>(entityType()) < 0) {
        if (id == ZoGe::kCurve2d)
            return 1;
    } else if (id == ZoGe::kCurve3d) {
        return 1;
    }
    return ZoGeImpEntity3d::isKindOf(id, flag2d);
}

int ZoGeImpCurve3d::isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    double param = 0.0;
    return isOn(p, param, tol);
}

void ZoGeImpCurve3d::getInterval(ZoGeImpInterval& range, ZoGePoint3d& start, ZoGePoint3d& end) const
{
    // With no bound at either end, start and end keep the values the caller put in them.
    getInterval(range, 0, 0);
    // A curve bounded at one end only reports that end as both start and end.
    if (range.isBoundedBelow()) {
        start = evalPoint(range.lowerBound());
        if (!range.isBoundedAbove())
            end = start;
    }
    if (range.isBoundedAbove()) {
        end = evalPoint(range.upperBound());
        if (!range.isBoundedBelow())
            start = end;
    }
}

ZoGeImpEntity3d* ZoGeImpCurve3d::project(const ZoGeImpPlanarEnt&, const ZoGeVector3d&,
                                         const ZoGeTol&) const
{
    return nullptr;
}

// A projection along the plane's own normal.
ZoGeImpEntity3d* ZoGeImpCurve3d::orthoProject(const ZoGeImpPlanarEnt& plane, const ZoGeTol& tol) const
{
    // Has no result of its own: where project answers null, so does this.
    return project(plane, plane.normal(), tol);
}

int ZoGeImpCurve3d::isOn(double param, const ZoGeTol& tol) const
{
    ZoGeImpInterval range;
    ZoGePoint3d start(ZoGePoint3d::kOrigin);
    ZoGePoint3d end(ZoGePoint3d::kOrigin);
    getInterval(range, start, end);
    const int belowLower = range.isBoundedBelow() && param < range.lowerBound();
    const int aboveUpper = range.isBoundedAbove() && param > range.upperBound();
    // A parameter inside the interval, bounds included, is accepted without evaluating; the
    // tolerance applies to points, not to the parameter.
    if (!belowLower && !aboveUpper)
        return 1;
    // Outside the interval a closed or periodic curve may still close onto an end.
    const ZoGePoint3d p = evalPoint(param);
    return p.isEqualTo(start, tol) || p.isEqualTo(end, tol) ? 1 : 0;
}

int ZoGeImpCurve3d::isClosed(const ZoGeTol& tol) const
{
    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    if (!range.isBounded())
        return 0;
    // Only the positions of the two ends are compared; a corner where they meet still counts as
    // closed.
    return evalPoint(range.lowerBound()).isEqualTo(evalPoint(range.upperBound()), tol) ? 1 : 0;
}

int ZoGeImpCurve3d::explode(ZoArray<void*>& pieces, ZoArray<int>& isNew, const ZoGeImpInterval*) const
{
    // Only composite curves have pieces.
    pieces.setLogicalLength(0);
    isNew.setLogicalLength(0);
    return 0;
}

ZoGePoint3d ZoGeImpCurve3d::evalPoint(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const
{
    ZoGeImpPointOnCurve3d poc(*this, t);
    // The array is refilled from empty, so entry 0 is the first derivative and the length matches
    // numDerivs: asking for 5 gives three derivatives and two zero vectors.
    derivs.setLogicalLength(0);
    for (int i = 1; i <= numDerivs; ++i) {
        // The record holds derivatives up to order 3; higher orders answer the zero vector.
        if (i <= ZoGePointOnCurve3dData::kMaxDeriv)
            derivs.append(poc.deriv(i));
        else
            derivs.append(ZoGeVector3d::kIdentity);
    }
    return poc.point();
}

ZoGePoint3d ZoGeImpCurve3d::evalPoint(double t) const
{
    ZoArray<ZoGeVector3d> derivs;
    return evalPoint(t, 0, derivs);
}

ZoGePoint3d ZoGeImpCurve3d::evalPointOnLeft(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const
{
    // The nearest representable parameter below t (within a factor of two), which picks the
    // left limit at a discontinuity of a piecewise curve.
    double eps = 1e-20;
    // A fixed step would vanish in rounding for larger parameters. At t = 0 the first value
    // already works; at t = 1 it doubles 13 times, to about 8.2e-17.
    while (t - eps == t)
        eps *= 2.0;
    return evalPoint(t - eps, numDerivs, derivs);
}

ZoGePoint3d ZoGeImpCurve3d::evalPointOnRight(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const
{
    double eps = 1e-20;
    // Mirrors the search on the left. At t = 1 it takes one doubling more, to about 1.6e-16,
    // because doubles are spaced twice as widely above 1 as below.
    while (t + eps == t)
        eps *= 2.0;
    return evalPoint(t + eps, numDerivs, derivs);
}

int ZoGeImpCurve3d::unboundedOverlap(const ZoGeImpCurve3d& other, int& sameDir, const ZoGeTol& tol) const
{
    // Set even when the curves turn out not to be equal, so sameDir means something only with a
    // nonzero answer.
    sameDir = 1;
    return isEqualTo(other, tol);
}

int ZoGeImpCurve3d::tweak(int, const ZoGePoint3d&)
{
    // The curve is left untouched, whatever the arguments.
    return 0;
}

int ZoGeImpCurve3d::isWithinBounds(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    return isOn(p, tol);
}

void ZoGeImpCurve3d::getSamplePoints(int count, ZoArray<ZoGePoint3d>& points) const
{
    // Fixed stand-ins for open ends, so an unbounded curve still samples a finite stretch.
    const double kOpenSpan = 1000.0;
    ZoGeImpInterval range;
    getInterval(range, 0, 0);
    double start = 0.0;
    double end = 0.0;
    if (range.isBounded()) {
        start = range.lowerBound();
        end = range.upperBound();
    } else if (range.isBoundedBelow()) {
        start = range.lowerBound();
        end = start + kOpenSpan;
    } else if (range.isBoundedAbove()) {
        end = range.upperBound();
        start = end - kOpenSpan;
    } else {
        start = -kOpenSpan;
        end = kOpenSpan;
    }
    // Both ends are included, so count points leave count - 1 gaps: 5 points over 0 to 10 are 2.5
    // apart.
    const double step = (end - start) / (count - 1);
    points.setLogicalLength(0);
    double period = 0.0;
    const int periodic = isPeriodic(period, 0);
    double t = start;
    for (int i = 0; i < count; ++i, t += step) {
        // The last point of a periodic curve repeats the first.
        if (periodic && i == count - 1)
            break;
        points.append(evalPoint(t));
    }
}

int ZoGeImpCurve3d::hasStartPoint(ZoGePoint3d& p) const
{
    ZoGeImpInterval range;
    ZoGePoint3d scratch;
    // p is also written when only the upper end is bounded, and then holds the end point; use it
    // only when the answer is nonzero.
    getInterval(range, p, scratch);
    return range.isBoundedBelow();
}

int ZoGeImpCurve3d::hasEndPoint(ZoGePoint3d& p) const
{
    ZoGeImpInterval range;
    ZoGePoint3d scratch;
    // The same holds here with the ends exchanged: a curve bounded only below puts its start point
    // in p and answers 0.
    getInterval(range, scratch, p);
    return range.isBoundedAbove();
}

void ZoGeImpCurve3d::setPoint(ZoGeImpPointOnCurve3d& poc, double t, const ZoGePoint3d& p) const
{
    poc.setPoint(t, p);
}

ZoGeEvaluatorDataCurve* ZoGeImpCurve3d::curveEvalData(const ZoGeImpPointOnCurve3d& poc) const
{
    // The state remains the property of poc, so the pointer must not be deleted or kept beyond it.
    return poc.data.evalData;
}

ZoGeImpCurve3d& ZoGeImpCurve3d::inert() { return ZoGeImpLinearEnt3d::inert(); }
