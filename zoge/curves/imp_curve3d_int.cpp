// Intersections and bounding blocks of the generic curve: the hand-over between curve
// classes, the overlap of curves on one carrier and coplanarity. Until the box-based
// machinery is in, the bounding block is the empty block.
#include "zoge/curves/imp_curve3d.h"

#include <cmath>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/curve_box_int.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/scope_guard.h"

namespace {

// Open parameter ends during overlap detection.
const double kOpenBelow = -1e50;
const double kOpenAbove = 1e50;

// A range from two parameters; a sentinel end is an open side again.
ZoGeImpInterval overlapRange(double lo, double hi)
{
    const int openLo = lo == kOpenBelow || lo == kOpenAbove;
    const int openHi = hi == kOpenBelow || hi == kOpenAbove;
    if (openLo && openHi)
        return ZoGeImpInterval(ZoGeImpInterval::kDefaultTol);
    if (openLo)
        return ZoGeImpInterval(0, hi, ZoGeImpInterval::kDefaultTol);
    if (openHi)
        return ZoGeImpInterval(1, lo, ZoGeImpInterval::kDefaultTol);
    return ZoGeImpInterval(lo, hi, ZoGeImpInterval::kDefaultTol);
}

} // namespace

int ZoGeImpCurve3d::intersectWith(const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                                  const ZoGeVector3d& normal, ZoGeCurveIntData& record,
                                  const ZoGeTol& tol) const
{
    return intersectCurvesByBoxes(*this, *this, range1, range2, normal, record, tol);
}

// The curve-pair protocol. An intersection asks curve 1 for the pair; each class answers the
// partners it knows in closed form and passes every other partner to this function:
//
//   pair                                   computed in
//   line, segment or ray with another      analytic/imp_linear_ent3d_int.cpp
//   arc with a line, segment or ray        analytic/imp_ellip_arc3d_int.cpp (either order)
//   two circular arcs                      analytic/imp_ellip_arc3d_int.cpp
//   any other pair (ellipses included)     here: overlap, then curves/internal/curve_box_int.cpp
//
// Hand-over: the first time here, the partner is asked with the roles exchanged while the
// record stores in reversed order, so the answer comes out in the caller's order. When the
// record is already reversed neither class knows the other, and the generic search runs.
int ZoGeImpCurve3d::intersectWith(const ZoGeImpCurve3d& other, const ZoGeVector3d& normal,
                                  ZoGeCurveIntData& record, const ZoGeTol& tol) const
{
    if (record.orderReversed() == 0) {
        // This class does not know the partner: let it compute with the roles exchanged;
        // the record keeps storing in this call's order.
        record.reverseOrder();
        const auto back = zoOnScopeExit([&record] { record.reverseOrder(); });
        return other.intersectWith(*this, normal, record, tol);
    }
    // Handed the call: neither class knows the other.
    const int r = overlap(other, record, tol);
    if (r != 0)
        return r;
    ZoGeImpInterval range1(ZoGeImpInterval::kDefaultTol);
    ZoGeImpInterval range2(ZoGeImpInterval::kDefaultTol);
    getInterval(range1, 0, 0);
    other.getInterval(range2, 0, 0);
    return intersectCurvesByBoxes(*this, other, range1, range2, normal, record, tol);
}

int ZoGeImpCurve3d::overlap(const ZoGeImpCurve3d& other, ZoGeCurveIntData& record,
                            const ZoGeTol& tol) const
{
    record.reset();
    int sameDir = 1;
    if (unboundedOverlap(other, sameDir, tol) == 0)
        return 0;

    if (isKindOf(ZoGe::kOffsetCurve3d, 0) && other.isKindOf(ZoGe::kOffsetCurve3d, 0) &&
        offsetBaseCurve() == other.offsetBaseCurve()) {
        ZoGeImpInterval ia(ZoGeImpInterval::kDefaultTol);
        ZoGeImpInterval ib(ZoGeImpInterval::kDefaultTol);
        getInterval(ia, 0, 0);
        other.getInterval(ib, 0, 0);
        if (ia.intersectWith(ib) == 0)
            return 0;
    }

    ZoGeImpInterval ivA(ZoGeImpInterval::kDefaultTol);
    ZoGeImpInterval ivB(ZoGeImpInterval::kDefaultTol);
    ZoGePoint3d startA;
    ZoGePoint3d endA;
    ZoGePoint3d startB;
    ZoGePoint3d endB;
    getInterval(ivA, startA, endA);
    other.getInterval(ivB, startB, endB);
    const double lowA = ivA.isBoundedBelow() ? ivA.lowerBound() : kOpenBelow;
    const double highA = ivA.isBoundedAbove() ? ivA.upperBound() : kOpenAbove;
    const double lowB = ivB.isBoundedBelow() ? ivB.lowerBound() : kOpenBelow;
    const double highB = ivB.isBoundedAbove() ? ivB.upperBound() : kOpenAbove;

    double a0 = 0.0;
    double a1 = 0.0;
    getOverlapParams(other, sameDir, a0, a1, tol);
    double b0 = 0.0;
    double b1 = 0.0;
    other.getOverlapParams(*this, sameDir, b0, b1, tol);

    auto inside = [&](double x) { return lowA <= x && x <= highA; };
    double s0 = a0;
    double s1 = a1;
    // The other curve's end points that lie at s0 and s1.
    ZoGePoint3d p0 = startB;
    ZoGePoint3d p1 = endB;
    if ((!inside(a0) && inside(a1)) || (inside(a0) && inside(a1) && a0 > a1)) {
        s0 = a1;
        s1 = a0;
        p0 = endB;
        p1 = startB;
    }

    // The end point that bounds a piece of this curve at parameter x.
    auto pieceEnd = [&](double x) {
        if (x == kOpenBelow || x == kOpenAbove)
            return ZoGePoint3d::kOrigin;
        if (x == lowA)
            return startA;
        if (x == highA)
            return endA;
        return x == s0 ? p0 : p1;
    };
    auto addPiece = [&](double lo, double hi, double olo, double ohi) {
        record.addOverlap(overlapRange(lo, hi), overlapRange(olo, ohi), pieceEnd(lo), pieceEnd(hi),
                          sameDir);
    };
    // The other curve's range where it depends on the direction: [x0, x1] for opposite
    // directions, [y0, y1] for the same direction.
    auto addPieceDir = [&](double lo, double hi, double x0, double x1, double y0, double y1) {
        if (sameDir != 0)
            addPiece(lo, hi, y0, y1);
        else
            addPiece(lo, hi, x0, x1);
    };
    const double pointTol = tol.equalPoint();
    auto addTouch = [&](double p, double q) {
        record.addIntPoint(evalPoint(p), p, q, ZoGe::kXEndsTouch, ZoGe::kXEndsTouch, pointTol);
    };

    const int openA = lowA == kOpenBelow || highA == kOpenAbove;
    if (s0 == lowA && s1 == highA) {
        if (openA) {
            addPiece(lowA, highA, lowB, highB);
        } else if (other.isOn(evalPoint((lowA + highA) * 0.5), tol)) {
            addPiece(lowA, highA, lowB, highB);
        } else {
            addTouch(lowA, b0);
            addTouch(highA, b1);
        }
    } else if (s0 == lowA && inside(s1)) {
        if (lowB < b1 && b1 < highB) {
            addPieceDir(s1, highA, b1, highB, lowB, b1);
            if (other.isClosed(tol) == 0)
                addTouch(lowA, b0);
        } else {
            addPiece(lowA, s1, lowB, highB);
        }
    } else if (s0 == lowA) {
        if (lowB <= b1 && b1 <= highB)
            addPieceDir(lowA, highA, b1, highB, lowB, b1);
        else
            addTouch(lowA, b0);
    } else if (!inside(s0)) {
        if (lowB <= b0 && b0 <= highB)
            addPieceDir(lowA, highA, b1, b0, b0, b1);
    } else if (s0 == highA && !inside(s1)) {
        if (lowB <= b0 && b0 <= highB)
            addPieceDir(lowA, highA, lowB, b0, b0, highB);
        else
            addTouch(highA, b1);
    } else if (lowA < s0 && s0 < highA && !inside(s1)) {
        if (lowB <= b0 && b0 <= highB)
            addPieceDir(lowA, s0, lowB, b0, b0, highB);
        else
            addPieceDir(s0, highA, b1, highB, lowB, b1);
    } else if (lowA < s0 && s1 == highA) {
        if (lowB < b0 && b0 < highB) {
            addPieceDir(lowA, s0, lowB, b0, b0, highB);
            if (other.isClosed(tol) == 0)
                addTouch(highA, b1);
        } else {
            addPiece(s0, highA, lowB, highB);
        }
    } else if (lowA < s0 && s0 <= s1 && s1 < highA) {
        if (lowB <= b1 && b1 <= highB) {
            addPieceDir(lowA, s0, lowB, b0, b0, highB);
            addPieceDir(s1, highA, b1, highB, lowB, b1);
        } else {
            addPiece(s0, s1, lowB, highB);
        }
    }
    return record.numIntPoints() > 0 || record.numOverlap() > 0 ? 1 : 0;
}

void ZoGeImpCurve3d::getOverlapParams(const ZoGeImpCurve3d& other, int sameDir, double& t0,
                                      double& t1, const ZoGeTol& tol) const
{
    ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
    ZoGePoint3d start;
    ZoGePoint3d end;
    other.getInterval(iv, start, end);
    if (iv.isBoundedBelow()) {
        t0 = paramOf(start, tol);
        snapOverlapParam(other, t0, iv.lowerBound(), 1, tol);
    } else {
        t0 = sameDir != 0 ? kOpenBelow : kOpenAbove;
    }
    if (iv.isBoundedAbove()) {
        t1 = paramOf(end, tol);
        snapOverlapParam(other, t1, iv.upperBound(), 0, tol);
    } else {
        t1 = sameDir != 0 ? kOpenAbove : kOpenBelow;
    }
}

void ZoGeImpCurve3d::snapOverlapParam(const ZoGeImpCurve3d& other, double& t, double otherParam,
                                      int atStart, const ZoGeTol& tol) const
{
    ZoGeImpPointOnCurve3d onThis(*this, t);
    ZoGeImpPointOnCurve3d onOther(other, otherParam);
    ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
    ZoGePoint3d start;
    ZoGePoint3d end;
    getInterval(iv, start, end);
    const ZoGePoint3d p = onThis.point();
    const int closed = isClosed(ZoGeContext::gTol);
    if (iv.isBoundedBelow() && p.isEqualTo(start, tol)) {
        if (closed != 0) {
            // On a closed curve the start is also the end: the other curve's direction
            // there tells which bound the shared point belongs to.
            ZoGeVector3d dOther = onOther.deriv(1);
            if (atStart == 0)
                dOther.negate();
            t = onThis.deriv(1).dotProduct(dOther) > 0.0 ? iv.lowerBound() : iv.upperBound();
        } else {
            t = iv.lowerBound();
        }
    }
    if (iv.isBoundedAbove() && p.isEqualTo(end, tol) && closed == 0)
        t = iv.upperBound();
}

int ZoGeImpCurve3d::isCoplanarWith(const ZoGeImpCurve3d& other, ZoGeImpPlanarEnt& plane,
                                   const ZoGeTol& tol) const
{
    if (isKindOf(ZoGe::kCurve2d, 1) && other.isKindOf(ZoGe::kCurve2d, 1)) {
        plane.set(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis);
        return 1;
    }
    ZoGeImpLinearEnt3d line1;
    ZoGeImpLinearEnt3d line2;
    const int linear1 = isLinear(line1, tol);
    const int linear2 = other.isLinear(line2, tol);
    if (linear1 != 0 && linear2 != 0) {
        const ZoGePoint3d p1 = line1.pointOnLine();
        const ZoGePoint3d p2 = line2.pointOnLine();
        const ZoGeVector3d d1 = line1.direction().normal(ZoGeContext::gTol);
        const ZoGeVector3d d2 = line2.direction().normal(ZoGeContext::gTol);
        const ZoGeVector3d c = d1.crossProduct(d2);
        const ZoGeVector3d v = p2 - p1;
        const double e = tol.equalPoint();
        if (c.length() < e) {
            if (v.length() < e || v.isParallelTo(d1, ZoGeContext::gTol))
                plane.set(p1, d1.perpVector());
            else
                plane.set(p1, v.crossProduct(d1));
            return 1;
        }
        if (std::fabs(c.dotProduct(v)) < e) {
            plane.set(p1, c);
            return 1;
        }
        return 0;
    }
    if (linear1 != 0)
        return other.isPlanar(plane, tol) && line1.isOn(plane, tol) ? 1 : 0;
    if (linear2 != 0)
        return isPlanar(plane, tol) && line2.isOn(plane, tol) ? 1 : 0;
    ZoGeImpPlanarEnt plane2;
    return isPlanar(plane, tol) && other.isPlanar(plane2, tol) && plane.isCoplanarTo(plane2, tol)
               ? 1
               : 0;
}

int ZoGeImpCurve3d::isWithinBounds(const ZoGeImpCurve3d& curve, const ZoGePoint3d& p,
                                   const ZoGeTol& tol) const
{
    return curve.isWithinBounds(p, tol);
}

void ZoGeImpCurve3d::testIntPoints(const ZoGeImpCurve3d& other, int& n, ZoGePoint3d* points1,
                                   ZoGePoint3d* points2, const ZoGeTol& tol) const
{
    int i = 0;
    while (i < n) {
        if (isWithinBounds(points1[i], tol) && other.isWithinBounds(points2[i], tol)) {
            ++i;
            continue;
        }
        for (int k = i; k + 1 < n; ++k) {
            points1[k] = points1[k + 1];
            if (points2 != points1)
                points2[k] = points2[k + 1];
        }
        --n;
    }
}

void ZoGeImpCurve3d::testIntPoints(const ZoGeImpCurve3d& other, int& n, ZoGePoint3d* points,
                                   const ZoGeTol& tol) const
{
    testIntPoints(other, n, points, points, tol);
}
