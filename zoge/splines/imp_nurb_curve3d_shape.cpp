// Shape queries of NURBS curves: degeneracy of the control polygon, the projection onto a
// plane, local linearity of a span, and sampling in point-by-point evaluation.
#include <cmath>
#include <memory>

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/foundation/interval.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/splines/imp_nurb_curve3d.h"
#include "zoge/splines/internal/borrowed_wrappers.h"

namespace {

bool finiteMatrix(const ZoGeMatrix3d& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!std::isfinite(m(r, c)))
                return false;
    return true;
}

} // namespace

int ZoGeImpNurbCurve3d::isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol& tol) const
{
    const int base = ZoGeImpSplineEnt3d::isDegenerate(entity, tol);
    const int n = numControlPoints();
    if (n == 0)
        return base;
    // The longest run of two or more equal neighbours, in points (0 without one), and whether
    // the polygon turns straight back somewhere.
    int run = 0;
    int current = 1;
    bool reverse = false;
    ZoGeVector3d previous;
    bool havePrevious = false;
    ZoGePoint3d p = controlPointAt(0);
    for (int i = 1; i < n; ++i) {
        const ZoGePoint3d q = controlPointAt(i);
        if (q.isEqualTo(p, tol)) {
            ++current;
            if (current > run)
                run = current;
        } else {
            current = 1;
            const ZoGeVector3d edge = q - p;
            if (havePrevious && previous.isCodirectionalTo(-edge, ZoGeContext::gTol))
                reverse = true;
            previous = edge;
            havePrevious = true;
        }
        p = q;
    }
    const int left = mDegree - run;
    if (!(left < 1 || (left == 1 && reverse)))
        return base;
    // A copy stands for the curve: it takes the place of a point answer of the base.
    if (entity != nullptr && entity->type(0) == type(0))
        return 1;
    ZoGeImpEntity3d* made = static_cast<ZoGeImpEntity3d*>(copy());
    if (made == nullptr)
        return base;
    delete entity;
    entity = made;
    return 1;
}

ZoGeImpEntity3d* ZoGeImpNurbCurve3d::projectedCopy(const ZoGeImpPlanarEnt& plane,
                                                   const ZoGeVector3d& dir) const
{
    std::unique_ptr<ZoGeImpNurbCurve3d> held(static_cast<ZoGeImpNurbCurve3d*>(copy()));
    if (held == nullptr)
        return nullptr;
    const ZoGeMatrix3d m = ZoGeMatrix3d::projection(ZoBorrowedPlane(plane), dir);
    // A direction within the plane projects nowhere.
    if (!finiteMatrix(m))
        return nullptr;
    held->transformBy(m);
    return held.release();
}

int ZoGeImpNurbCurve3d::isLocallyLinear(double t, ZoGeInterval& span, ZoGeImpLinearEnt3d& line,
                                        const ZoGeTol& tol) const
{
    const int periodic = (mFlags & kPeriodic) != 0;
    const int stored = mControlPoints.logicalLength();
    if (stored == 0 || numKnots() == 0)
        return 0;
    const int i = mKnots.getInterval(periodic ? 1 : order(), t, span);
    int first = i - order() + 1;
    // The span loader's wrap: the last stored point is the closing copy of the first.
    if (periodic && first < 0)
        first += numKnots() - 1;
    if (first < 0 || first >= stored || i < 0 || i >= stored)
        return 0;
    // Stored points carry their weights: the curve's own points are compared.
    auto point = [&](int k) {
        const ZoGePoint3d& s = mControlPoints[k];
        if (!isRational() || k >= mWeights.logicalLength() || mWeights[k] == 0.0)
            return s;
        const double w = mWeights[k];
        return ZoGePoint3d(s.x / w, s.y / w, s.z / w);
    };
    const ZoGePoint3d a = point(first);
    const ZoGePoint3d b = point(i);
    if (a.isEqualTo(b, tol))
        return 0;
    line.set(a, b, 0, 0);
    auto onLine = [&](int from, int to) {
        for (int k = from; k < to; ++k)
            if (!line.isOn(point(k), tol))
                return false;
        return true;
    };
    if (first < i)
        return onLine(first + 1, i) ? 1 : 0;
    return onLine(first + 1, stored) && onLine(0, i) ? 1 : 0;
}

void ZoGeImpNurbCurve3d::getSamplePoints(double from, double to, double approx,
                                         ZoGeImpPointOnCurve3d& poc, ZoArray<ZoGePoint3d>& points,
                                         ZoArray<double>& params, ZoArray<ZoGeVector3d>* d1,
                                         ZoArray<ZoGeVector3d>* d2) const
{
    ZoGeImpNurbCurve3d& self = const_cast<ZoGeImpNurbCurve3d&>(*this);
    self.setEvalMode(1);
    self.resetCurrentStorage();
    ZoGeImpSplineEnt3d::getSamplePoints(from, to, approx, poc, points, params, d1, d2);
}
