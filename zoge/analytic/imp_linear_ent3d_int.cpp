// Intersections of linear entities: the curve-pair entry with its hand-over to other curve
// classes, the carrier test of the overlap detection, the line-line point and the closest
// points of two lines.
#include "zoge/analytic/imp_linear_ent3d.h"

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"

int ZoGeImpLinearEnt3d::intersectWith(const ZoGeImpCurve3d& other, const ZoGeVector3d& normal,
                                      ZoGeCurveIntData& record, const ZoGeTol& tol) const
{
    record.reset();
    if (other.isKindOf(ZoGe::kLinearEnt3d, 0)) {
        const ZoGeImpLinearEnt3d& line = static_cast<const ZoGeImpLinearEnt3d&>(other);
        if (mDirection.isParallelTo(line.mDirection, tol))
            return ZoGeImpCurve3d::overlap(other, record, tol);
        ZoGePoint3d x;
        if (intersectNonParallel(line, x, tol) == 0)
            return 0;
        const double s = mDirection.crossProduct(line.mDirection).dotProduct(normal);
        const ZoGe::ZoGeXConfig c1 = s > 0.0 ? ZoGe::kXLeftToRight : ZoGe::kXRightToLeft;
        const ZoGe::ZoGeXConfig c2 = s > 0.0 ? ZoGe::kXRightToLeft : ZoGe::kXLeftToRight;
        record.addIntPoint(x, paramOf(x, tol), other.paramOf(x, tol), c1, c2, tol.equalPoint());
        return 1;
    }
    if (record.orderReversed() != 0)
        return ZoGeImpCurve3d::intersectWith(other, normal, record, tol);
    // Lines know only lines: the partner computes, and the record keeps this call's order.
    record.reverseOrder();
    const int r = other.intersectWith(*this, normal, record, tol);
    record.reverseOrder();
    return r;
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
    return intersectNonParallel(other, x, tol);
}

int ZoGeImpLinearEnt3d::intersectNonParallel(const ZoGeImpLinearEnt3d& other, ZoGePoint3d& x,
                                             const ZoGeTol& tol) const
{
    const ZoGePoint3d& p = mPoint;
    const ZoGePoint3d& q = other.mPoint;
    const ZoGeVector3d& d = mDirection;
    const ZoGeVector3d& e = other.mDirection;
    const bool planar = p.z == 0.0 && q.z == 0.0 && d.z == 0.0 && e.z == 0.0;
    // Solve in the coordinate plane where the two directions are furthest from parallel.
    const unsigned int m = static_cast<unsigned int>(d.crossProduct(e).largestElement());
    const unsigned int i = (m + 1) % 3;
    const unsigned int j = (i + 1) % 3;
    const double t = ((p[i] - q[i]) * d[j] - (p[j] - q[j]) * d[i]) / (d[j] * e[i] - d[i] * e[j]);
    x = q + t * e;
    if (other.isWithinBounds(x, tol) == 0)
        return 0;
    // Off the plane, the point must also lie on this line: skew lines meet nowhere.
    return planar ? isWithinBounds(x, tol) : isOn(x, tol);
}

ZoGePoint3d ZoGeImpLinearEnt3d::closestPointToLine(const ZoGeImpLinearEnt3d& other,
                                                   ZoGePoint3d& onOther,
                                                   const ZoGeTol& tol) const
{
    const ZoGePoint3d& p = mPoint;
    const ZoGePoint3d& q = other.mPoint;
    const ZoGeVector3d& d = mDirection;
    const ZoGeVector3d& e = other.mDirection;
    if (d.isZeroLength(tol)) {
        onOther = other.closestPointTo(p, tol);
        return p;
    }
    if (e.isZeroLength(tol)) {
        onOther = q;
        return closestPointTo(q, tol);
    }
    const ZoGeTol& gTol = ZoGeContext::gTol;
    if (!d.isParallelTo(e, gTol)) {
        const ZoGeVector3d c = d.crossProduct(e);
        const ZoGeImpLinearEnt3d line0(p, d, 0, 0);
        const ZoGeImpLinearEnt3d line1(q, e, 0, 0);
        // Nearly parallel lines still get a normal.
        ZoGeTol fine;
        fine.setEqualVector(1e-60);
        ZoGePoint3d x;
        const ZoGeImpPlanarEnt through1(q, e.crossProduct(c).normal(fine));
        through1.intersectWith(line0, x, gTol);
        const ZoGeImpPlanarEnt through0(p, d.crossProduct(c).normal(fine));
        through0.intersectWith(line1, onOther, gTol);
        if (isWithinBounds(x, gTol) && other.isWithinBounds(onOther, gTol))
            return x;
    }
    // Parallel lines, or a foot beyond a bound. The search over the end points comes with
    // the curve-curve closest points; until then the answer is this entity's point.
    onOther = other.closestPointTo(p, gTol);
    return p;
}
