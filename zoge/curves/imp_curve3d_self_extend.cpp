// Generic operations built on the intersection machinery: the self-intersection of a curve
// or of its offset, the local intersection from given parameters, the extension of two
// curves to a common point, and their small helpers.
#include <cmath>

#include "zoge/curves/curve_int_data.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_curve_curve_int3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/curve_box_int.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/numerics/nm_vector.h"
#include "zoge/offsets/imp_offset_curve3d.h"

namespace {

// Open ends of a linear partner of the local intersection.
const double kOpenLineEnd = 1e10;
// Lines whose direction vectors differ by less than this never meet beyond their ends.
const double kParallelLinesTol = 0.001;

// One match is enough. The answer decides whether intersectLocal hands the partner to the box
// search as two end points or as a general curve.
int isLinearPartner(const ZoGeImpCurve3d& curve)
{
    static const ZoGe::EntityId kLinearIds[] = {ZoGe::kLine2d,      ZoGe::kLine3d,
                                                ZoGe::kLinearEnt2d, ZoGe::kLinearEnt3d,
                                                ZoGe::kLineSeg2d,   ZoGe::kLineSeg3d,
                                                ZoGe::kRay2d,       ZoGe::kRay3d};
    for (const ZoGe::EntityId id : kLinearIds)
        if (curve.isKindOf(id, 1) != 0)
            return 1;
    return 0;
}

// Needs n from 1 to 3, since c holds three values; intersectLocal turns away other counts before
// it calls this.
NmVector firstCoords(const ZoGePoint3d& p, int n)
{
    const double c[3] = {p.x, p.y, p.z};
    return NmVector(n, c);
}

} // namespace

// Searches this curve, or with a nonzero offset a temporary offset curve built from it, then drops
// the point a closed curve reports merely because its end meets its start. Results go to record;
// the offset curve lives only for this call.
int ZoGeImpCurve3d::intersectSelf(ZoGeCurveIntData& record, const ZoGeVector3d& normal,
                                  double offset, const ZoGeTol& tol) const
{
    // The closing junction of a closed curve is found within this of both ends.
    const double kJunctionGap = 0.001;
    ZoGeImpInterval r(ZoGeImpInterval::kDefaultTol);
    ZoGePoint3d start;
    ZoGePoint3d end;
    getInterval(r, start, end);

    ZoGeImpOffsetCurve3d* made = nullptr;
    // The guard captures made by reference, so it sees the curve assigned further down and frees
    // it on each return; with no offset it deletes a null pointer, which does nothing.
    const auto release = zoOnScopeExit([&made] { delete made; });
    const ZoGeImpCurve3d* c = this;
    if (offset != 0.0) {
        made = ZOGE_NEW(ZoGeImpOffsetCurve3d)(*this, normal, offset, 1);
        if (made == nullptr) {
            record.reset();
            return 0;
        }
        c = made;
    }
    const int answer = intersectSelfByBoxes(*c, r, normal, record, tol);

    // Closure is judged on the ends of this curve, but the junction point is taken from c, because
    // an offset moves it.
    if (start.isEqualTo(end, tol) != 0) {
        const ZoGePoint3d closing = c->evalPoint(r.lowerBound());
        for (int i = 0; i < record.numIntPoints(); ++i) {
            double t = 0.0;
            double s = 0.0;
            record.getIntParams(i, t, s);
            // Position alone is not enough: a real crossing may pass through the same point at
            // other parameters. On [0, 1] a pair such as t = 0.0004, s = 0.9997 is the junction,
            // while t = 0.3, s = 0.9997 stays.
            if (record.intPnt(i).isEqualTo(closing, tol) != 0 &&
                std::fabs(t - r.lowerBound()) < kJunctionGap &&
                std::fabs(s - r.upperBound()) < kJunctionGap) {
                record.removeIntPoint(i);
                // Removal ends the loop, so at most one point goes and the index is not used on
                // the changed record.
                break;
            }
        }
    }
    return answer;
}

// t1 and t2 carry the starting parameters in and the solution out. When the answer is 0, they and
// point keep their old values.
int ZoGeImpCurve3d::intersectLocal(const ZoGeImpCurve3d& other, double& t1, double& t2, int n,
                                   ZoGePoint3d& point, const ZoGeTol& tol) const
{
    if (n < 1 || n > 3)
        return 0;
    ZoGeImpInterval range1(ZoGeImpInterval::kDefaultTol);
    ZoGeImpInterval range2(ZoGeImpInterval::kDefaultTol);
    getInterval(range1, 0, 0);
    other.getInterval(range2, 0, 0);
    ZoGeImpPointOnCurve3d pc1(*this);
    ZoGeImpPointOnCurve3d pc2(other);
    NmVector x(2);
    x[0] = t1;
    x[1] = t2;
    double s = t2;
    if (isLinearPartner(other) != 0) {
        const double lo2 = range2.isBoundedBelow() ? range2.lowerBound() : -kOpenLineEnd;
        const double hi2 = range2.isBoundedAbove() ? range2.upperBound() : kOpenLineEnd;
        const NmVector p0 = firstCoords(pc2.point(lo2), n);
        const NmVector p1 = firstCoords(pc2.point(hi2), n);
        // The search sees the line as the stretch from p0 to p1, so its parameter becomes a
        // fraction of that stretch. With bounds 2 and 6, t2 = 3 enters as 0.25, and a solution of
        // 0.5 is turned back into s = 4.
        x[1] = (t2 - lo2) / (hi2 - lo2);
        if (intersectLocalByBoxes(pc1, pc2, n, 1, p0, p1, range1, range2, x, tol) == 0)
            return 0;
        s = lo2 + x[1] * (hi2 - lo2);
    } else {
        const NmVector unused;
        if (intersectLocalByBoxes(pc1, pc2, n, 0, unused, unused, range1, range2, x, tol) == 0)
            return 0;
        s = x[1];
    }
    t1 = x[0];
    t2 = s;
    const ZoGePoint3d a = pc1.point(t1);
    const ZoGePoint3d b = pc2.point(t2);
    // The two curves need only meet within tolerance, so the result is midway between their
    // points, in all three coordinates even when n is less than 3.
    point.set((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
    return 1;
}

// Shifts t by whole periods into [lo, lo + period], both ends included. With lo = 0 and period 6,
// 14 becomes 2, -1 becomes 5 and 6 stays 6.
void ZoGeImpCurve3d::toPeriodWindow(double& t, double lo, double period)
{
    // Without a positive period (or with a NaN) there is no window to move into.
    if (!(period > 0.0) || !std::isfinite(t) || !std::isfinite(lo))
        return;
    while (t < lo)
        t += period;
    while (t > lo + period)
        t -= period;
}

int ZoGeImpCurve3d::linesParallel(const ZoGeImpCurve3d& other, double tol) const
{
    if (isKindOf(ZoGe::kLinearEnt3d, 0) == 0 || other.isKindOf(ZoGe::kLinearEnt3d, 0) == 0)
        return 0;
    // The stored directions, as the first derivatives give them (direction() is the unit
    // vector).
    ZoArray<ZoGeVector3d> derivs;
    evalPoint(0.0, 1, derivs);
    if (derivs.logicalLength() < 1)
        return 0;
    const ZoGeVector3d d1 = derivs[0];
    other.evalPoint(0.0, 1, derivs);
    if (derivs.logicalLength() < 1)
        return 0;
    const ZoGeVector3d d2 = derivs[0];
    // Opposite directions count as parallel, hence the sum when the dot product is negative: (1,
    // 0, 0) and (-1, 0, 0) leave no gap. Lengths matter too: (1, 0, 0) and (2, 0, 0) leave a gap
    // of 1.
    const ZoGeVector3d gap = d1.dotProduct(d2) >= 0.0 ? d1 - d2 : d1 + d2;
    return gap.dotProduct(gap) < tol * tol ? 1 : 0;
}

int ZoGeImpCurve3d::extendCurves(ZoGeImpCurve3d& other, double param1, double param2,
                                 const ZoGeVector3d& normal, const ZoGeTol& tol)
{
    // This curve free beyond its end, the other free before its start.
    ZoGeImpInterval rangeA(ZoGeImpInterval::kDefaultTol);
    ZoGeImpInterval rangeB(ZoGeImpInterval::kDefaultTol);
    getInterval(rangeA, 0, 1);
    other.getInterval(rangeB, 1, 0);

    ZoGeImpCurveCurveInt3d cci(*this, other, rangeA, rangeB, normal, tol);
    const int k = cci.numberOfIntPnts();
    if (k == 0)
        return 0;
    if (linesParallel(other, kParallelLinesTol) != 0)
        return 0;

    double periodA = 0.0;
    double periodB = 0.0;
    const int periodicA = isPeriodic(periodA, 1);
    const int periodicB = other.isPeriodic(periodB, 1);
    if (k == 1) {
        const ZoGePoint3d p = cci.intPnt(0);
        if (periodicA != 0 && p.isEqualTo(evalPoint(rangeA.lowerBound()), tol))
            return 0;
        if (periodicB != 0 && p.isEqualTo(other.evalPoint(rangeB.lowerBound()), tol))
            return 0;
        ZoGe::ZoGeXConfig c1 = ZoGe::kXUnclassified;
        ZoGe::ZoGeXConfig c2 = ZoGe::kXUnclassified;
        cci.getConfig(0, c1, c2);
        auto touching = [](ZoGe::ZoGeXConfig c) {
            return c == ZoGe::kXTouchLeft || c == ZoGe::kXTouchRight;
        };
        // Only a touch on both curves rules the point out; a touch on one alone goes on to the
        // parameter test.
        if (touching(c1) && touching(c2))
            return 0;
    }

    int found = 0;
    double best = 0.0;
    double end1 = 0.0;
    double start2 = 0.0;
    for (int i = 0; i < k; ++i) {
        double t1 = 0.0;
        double t2 = 0.0;
        cci.getIntParams(i, t1, t2);
        if (periodicA != 0)
            toPeriodWindow(t1, rangeA.lowerBound(), periodA);
        // The window of the other curve ends at its upper bound, as it grows backwards from there.
        // With upper bound 4 and period 6 it is [-2, 4], so t2 = 5 becomes -1.
        if (periodicB != 0)
            toPeriodWindow(t2, rangeB.upperBound() - periodB, periodB);
        // The comparisons are strict, so a hit exactly at either given parameter is no extension.
        if (!(t1 > param1 && t2 < param2))
            continue;
        const double d = std::fabs(t1 - param1) + std::fabs(t2 - param2);
        if (found == 0 || d < best) {
            found = 1;
            best = d;
            end1 = t1;
            start2 = t2;
        }
    }
    if (found == 0)
        return 0;
    // Both intervals change only here, after the last test that can answer 0, so a refused
    // extension leaves both curves as they were.
    rangeA.setUpper(end1);
    rangeB.setLower(start2);
    setInterval(rangeA, 1);
    other.setInterval(rangeB, 1);
    return 1;
}
