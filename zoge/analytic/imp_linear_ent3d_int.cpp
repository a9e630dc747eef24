// Intersections of linear entities that rest on the overlap test of curves on one carrier:
// the curve-pair entry with its hand-over to other curve classes, the carrier test, the
// meeting point of two lines, parallel ones included, and the common part of two of them.
#include "zoge/analytic/imp_linear_ent3d.h"

#include <cmath>

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"

namespace {

// A zero-length direction leaves the line-line solve without a denominator: the point it
// gives is not finite, and such an entity meets nothing.
bool isFinite(const ZoGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

} // namespace

int ZoGeImpLinearEnt3d::intersectWith(const ZoGeImpCurve3d& other, const ZoGeVector3d& normal,
                                      ZoGeCurveIntData& record, const ZoGeTol& tol) const
{
    record.reset();
    if (other.isKindOf(ZoGe::kLinearEnt3d, 0)) {
        const ZoGeImpLinearEnt3d& line = static_cast<const ZoGeImpLinearEnt3d&>(other);
        if (mDirection.isParallelTo(line.mDirection, tol))
            return ZoGeImpCurve3d::overlap(other, record, tol);
        ZoGePoint3d x;
        if (intersectNonParallel(line, x, tol) == 0 || !isFinite(x))
            return 0;
        const double s = mDirection.crossProduct(line.mDirection).dotProduct(normal);
        const ZoGe::ZoGeXConfig c1 = s > 0.0 ? ZoGe::kXLeftToRight : ZoGe::kXRightToLeft;
        const ZoGe::ZoGeXConfig c2 = s > 0.0 ? ZoGe::kXRightToLeft : ZoGe::kXLeftToRight;
        record.addIntPoint(x, paramOf(x, tol), other.paramOf(x, tol), c1, c2, tol.equalPoint());
        return 1;
    }
    // Lines know only lines: the generic path lets the partner compute (the record keeps
    // this call's order), or runs the generic intersection when the call was handed over.
    return ZoGeImpCurve3d::intersectWith(other, normal, record, tol);
}

int ZoGeImpLinearEnt3d::unboundedOverlap(const ZoGeImpCurve3d& other, int& sameDirection,
                                         const ZoGeTol& tol) const
{
    if (!other.isKindOf(ZoGe::kLinearEnt3d, 0))
        return 0;
    const ZoGeImpLinearEnt3d& line = static_cast<const ZoGeImpLinearEnt3d&>(other);
    if (!mDirection.isParallelTo(line.mDirection, tol))
        return 0;
    const ZoGeImpLinearEnt3d carrier(mPoint, mDirection, 0, 0);
    if (carrier.isOn(line.mPoint, tol) == 0)
        return 0;
    sameDirection = line.mDirection.dotProduct(mDirection) > 0.0 ? 1 : 0;
    return 1;
}

int ZoGeImpLinearEnt3d::intersectWithLine(const ZoGeImpLinearEnt3d& other, ZoGePoint3d& x,
                                          const ZoGeTol& tol) const
{
    if (mDirection.isParallelTo(other.mDirection, tol)) {
        ZoGeCurveIntData record;
        if (ZoGeImpCurve3d::overlap(other, record, tol) != 0 && record.numIntPoints() > 0) {
            x = record.intPnt(0);
            return 1;
        }
        return 0;
    }
    return intersectNonParallel(other, x, tol) != 0 && isFinite(x) ? 1 : 0;
}

int ZoGeImpLinearEnt3d::overlap(const ZoGeImpLinearEnt3d& other, ZoGeImpLinearEnt3d*& result,
                                const ZoGeTol& tol) const
{
    result = nullptr;
    ZoGeCurveIntData record;
    if (ZoGeImpCurve3d::overlap(other, record, tol) == 0 || record.numOverlap() == 0)
        return 0;
    ZoGeImpInterval range(ZoGeImpInterval::kDefaultTol);
    ZoGeImpInterval onOther(ZoGeImpInterval::kDefaultTol);
    ZoGePoint3d start;
    ZoGePoint3d end;
    int sameDir = 1;
    record.getOverlap(0, range, onOther, start, end, sameDir);
    result = ZOGE_NEW(ZoGeImpLinearEnt3d)(*this);
    if (result == nullptr)
        return 0;
    result->setInterval(range, 1);
    return 1;
}

int ZoGeImpLinearEnt3d::projIntersectWith(const ZoGeImpLinearEnt3d& other, const ZoGeVector3d& dir,
                                          ZoGePoint3d& onThis, ZoGePoint3d& onOther,
                                          const ZoGeTol& tol) const
{
    const ZoGeTol& gTol = ZoGeContext::gTol;
    // Seen along its own direction this entity is a point: its stored point.
    if (mDirection.isParallelTo(dir, gTol)) {
        const ZoGeImpLinearEnt3d sight(mPoint, mDirection, 0, 0);
        const int r = sight.intersectWithLine(other, onOther, tol);
        if (r != 0)
            onThis = mPoint;
        return r;
    }
    if (other.mDirection.isParallelTo(dir, gTol)) {
        const ZoGeImpLinearEnt3d sight(other.mPoint, other.mDirection, 0, 0);
        const int r = intersectWithLine(sight, onThis, tol);
        if (r != 0)
            onOther = other.mPoint;
        return r;
    }
    // The plane that holds the other entity and the viewing direction.
    const ZoGeImpPlanarEnt sheet(other.mPoint, other.mDirection.crossProduct(dir));
    if (sheet.intersectWith(*this, onThis, tol) != 0) {
        const ZoGeImpLinearEnt3d sight(onThis, dir, 0, 0);
        return other.intersectWithLine(sight, onOther, tol);
    }
    if (isOn(sheet, tol) == 0)
        return 0;
    return projectedEndsMeet(other, dir, onThis, onOther, tol);
}

// Both entities look like one line along dir: they meet there when an end of one is seen on
// an end of the other. Both end pairs that face each other are tried, in either order of the
// entities; an overlap of more than a point is not a meeting point.
int ZoGeImpLinearEnt3d::projectedEndsMeet(const ZoGeImpLinearEnt3d& other,
                                          const ZoGeVector3d& dir, ZoGePoint3d& onThis,
                                          ZoGePoint3d& onOther, const ZoGeTol& tol) const
{
    const int sameSense =
        mDirection.crossProduct(dir).dotProduct(other.mDirection.crossProduct(dir)) > 0.0;
    ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
    ZoGeImpInterval ivOther(ZoGeImpInterval::kDefaultTol);
    ZoGePoint3d start, end, otherStart, otherEnd;
    getInterval(iv, start, end);
    other.getInterval(ivOther, otherStart, otherEnd);
    struct Pair {
        int allowed;
        ZoGePoint3d a;
        ZoGePoint3d b;
    };
    const Pair pairs[2] = {
        sameSense ? Pair{iv.isBoundedBelow() && ivOther.isBoundedAbove(), start, otherEnd}
                  : Pair{iv.isBoundedBelow() && ivOther.isBoundedBelow(), start, otherStart},
        sameSense ? Pair{iv.isBoundedAbove() && ivOther.isBoundedBelow(), end, otherStart}
                  : Pair{iv.isBoundedAbove() && ivOther.isBoundedAbove(), end, otherEnd},
    };
    for (const Pair& pair : pairs) {
        if (!pair.allowed)
            continue;
        const ZoGeImpLinearEnt3d sight(pair.a, dir, 0, 0);
        if (sight.isOn(pair.b, tol)) {
            onThis = pair.a;
            onOther = pair.b;
            return 1;
        }
    }
    return 0;
}
