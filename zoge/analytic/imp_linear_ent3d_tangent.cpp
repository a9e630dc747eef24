// Segments tangent to planar curves: the common tangent of two curves, and the tangent of a
// curve through a point. Both searches start from the caller's parameters and leave the
// entity a segment on [0, 1] whatever they find.
#include "zoge/analytic/imp_linear_ent3d.h"

#include <cmath>

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/imp_bound_block3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/context.h"
#include "zoge/numerics/nm_matrix.h"
#include "zoge/numerics/nm_vector.h"

namespace {

// Newton passes of both searches.
constexpr int kTangentPasses = 44;
// The residual of the two-curve search that counts as tangent, and the pivot of its solve.
constexpr double kCommonTangentTol = 1e-14;
// The pivot of the point search's solve, and the smallest tangent share it accepts.
constexpr double kPointTangentTol = 1e-12;
// The sample spacing of the point search, a share of the curve's block diagonal.
constexpr double kSampleShare = 0.001;

// The z component of u x v: the curves are planar and the search works in x and y.
double planarCross(const ZoGeVector3d& u, const ZoGeVector3d& v)
{
    return u.x * v.y - u.y * v.x;
}

// Solves the 2 x 2 system in place; false when the work storage is missing.
bool solve2(double a00, double a01, double a10, double a11, double b0, double b1, double tol,
            double& x0, double& x1)
{
    NmMatrix m(2, 2);
    NmVector b(2);
    if (m.rowDim() != 2 || b.dim() != 2)
        return false;
    m(0, 0) = a00;
    m(0, 1) = a01;
    m(1, 0) = a10;
    m(1, 1) = a11;
    b[0] = b0;
    b[1] = b1;
    m.force(b, tol);
    if (b.dim() != 2)
        return false;
    x0 = b[0];
    x1 = b[1];
    return true;
}

} // namespace

ZoGeImpLinearEnt3d::ZoGeImpLinearEnt3d(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2,
                                       double& t1, double& t2)
    : mPoint(0.0, 0.0, 0.0), mDirection(0.0, 0.0, 0.0), mInterval(ZoGeImpInterval::kDefaultTol)
{
    setEntity3d(nullptr, ZoGe::kLine3d);
    int success = 0;
    set(c1, c2, t1, t2, success);
}

ZoGeImpLinearEnt3d::ZoGeImpLinearEnt3d(const ZoGeImpCurve3d& c, const ZoGePoint3d& q, double& t,
                                       int& success)
    : mPoint(0.0, 0.0, 0.0), mDirection(0.0, 0.0, 0.0), mInterval(ZoGeImpInterval::kDefaultTol)
{
    setEntity3d(nullptr, ZoGe::kLine3d);
    set(c, q, t, success);
}

ZoGeImpLinearEnt3d& ZoGeImpLinearEnt3d::set(const ZoGeImpCurve3d& c1, const ZoGeImpCurve3d& c2,
                                            double& t1, double& t2, int& success)
{
    resetInterval(1, 1);
    storeKindCode(ZoGe::kLineSeg3d, ZoGe::kLineSeg2d);
    notifyModified();
    success = 0;
    ZoGeImpPointOnCurve3d on1(c1);
    ZoGeImpPointOnCurve3d on2(c2);
    double lastStep = 0.0;
    for (int pass = 0; pass < kTangentPasses; ++pass) {
        const ZoGePoint3d p1 = on1.point(t1);
        const ZoGePoint3d p2 = on2.point(t2);
        mPoint = p1;
        mDirection = p2 - p1;
        const ZoGeVector3d a = on1.deriv(1);
        const ZoGeVector3d a2 = on1.deriv(2);
        const ZoGeVector3d b = on2.deriv(1);
        const ZoGeVector3d b2 = on2.deriv(2);
        // Both tangents run along the chord.
        const double f0 = planarCross(a, mDirection);
        const double f1 = planarCross(b, mDirection);
        if (std::fmax(std::fabs(f0), std::fabs(f1)) < kCommonTangentTol) {
            success = 1;
            return *this;
        }
        const double ab = planarCross(a, b);
        double x0 = 0.0;
        double x1 = 0.0;
        if (!solve2(planarCross(a2, mDirection), ab, ab, planarCross(b2, mDirection), f0, f1,
                    kCommonTangentTol, x0, x1))
            return *this;
        t1 -= x0;
        t2 -= x1;
        lastStep = std::sqrt(x0 * x0 + x1 * x1);
    }
    success = lastStep < ZoGeContext::gTol.equalPoint() ? 1 : 0;
    return *this;
}

ZoGeImpLinearEnt3d& ZoGeImpLinearEnt3d::set(const ZoGeImpCurve3d& c, const ZoGePoint3d& q,
                                            double& t, int& success)
{
    resetInterval(1, 1);
    storeKindCode(ZoGe::kLineSeg3d, ZoGe::kLineSeg2d);
    notifyModified();
    const ZoGeTol& gTol = ZoGeContext::gTol;
    ZoGeImpPlanarEnt plane;
    success = c.isPlanar(plane, gTol);
    if (success == 0)
        return *this;
    if (std::fabs(plane.signedDistanceTo(q)) > gTol.equalPoint()) {
        success = 0;
        return *this;
    }
    success = 0;
    double period = 0.0;
    const int periodic = c.isPeriodic(period, 0);
    ZoGeImpInterval iv(ZoGeImpInterval::kDefaultTol);
    c.getInterval(iv, 0, 0);
    // Samples need a finite range.
    if (!iv.isBounded())
        return *this;
    const double lo = iv.lowerBound();
    const double hi = iv.upperBound();
    t = tangentStart(c, plane.normal(), q, lo, hi, t);
    ZoGeImpPointOnCurve3d on(c);
    for (int pass = 0; pass < kTangentPasses; ++pass) {
        const ZoGePoint3d x = on.point(t);
        mPoint = x;
        mDirection = q - x;
        const ZoGeVector3d d1 = on.deriv(1);
        const ZoGeVector3d d2 = on.deriv(2);
        if (mDirection.length() < gTol.equalPoint()) {
            // The point is on the curve: a segment of no length there.
            mDirection.set(0.0, 0.0, 0.0);
            success = 1;
            return *this;
        }
        // The chord in the frame of the first and second derivatives.
        const double d12 = d1.dotProduct(d2);
        double x0 = 0.0;
        double x1 = 0.0;
        if (!solve2(d1.dotProduct(d1), d12, d12, d2.dotProduct(d2), d1.dotProduct(mDirection),
                    d2.dotProduct(mDirection), kPointTangentTol, x0, x1) ||
            std::fabs(x0) < kPointTangentTol)
            return *this;
        if (mDirection.isParallelTo(d1, gTol)) {
            mPoint = q;
            mDirection = x - q;
            success = 1;
            return *this;
        }
        // The shift that turns the tangent toward the chord.
        t += x1 / x0;
        if (!periodic)
            t = std::fmin(std::fmax(t, lo), hi);
    }
    return *this;
}

// The sample where the tangent turns across the line to q nearest the caller's parameter
// (around the seam on a closed curve); the caller's parameter when there is none.
double ZoGeImpLinearEnt3d::tangentStart(const ZoGeImpCurve3d& c, const ZoGeVector3d& n,
                                        const ZoGePoint3d& q, double lo, double hi, double t)
{
    ZoGePoint3d low, high;
    c.boundBlock(3, 1).getMinMaxPoints(low, high);
    ZoArray<ZoGePoint3d> points;
    ZoArray<double> params;
    ZoArray<ZoGeVector3d> tangents;
    c.getSamplePoints(lo, hi, kSampleShare * low.distanceTo(high), points, params, &tangents,
                      nullptr);
    const int count = points.logicalLength();
    if (count < 2 || params.logicalLength() != count || tangents.logicalLength() != count)
        return t;
    const int closed = points[0] == points[count - 1];
    const double span = hi - lo;
    double best = span + 1.0;
    double start = t;
    double fPrev = tangents[0].crossProduct(points[0] - q).dotProduct(n);
    for (int k = 1; k < count; ++k) {
        const double f = tangents[k].crossProduct(points[k] - q).dotProduct(n);
        double u = 0.0;
        int candidate = 1;
        if (fPrev == 0.0)
            u = params[k - 1];
        else if (f == 0.0)
            u = params[k];
        else if ((fPrev < 0.0 && f > 0.0) || (fPrev > 0.0 && f < 0.0))
            u = (params[k - 1] * f - params[k] * fPrev) / (f - fPrev);
        else
            candidate = 0;
        if (candidate) {
            double dist = std::fabs(u - t);
            if (closed)
                dist = std::fmin(dist, span - dist);
            if (dist < best) {
                best = dist;
                start = u;
            }
        }
        fPrev = f;
    }
    return start;
}
