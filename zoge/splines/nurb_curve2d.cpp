/*
 * Builds plane NURBS curves on the same implementation object that space curves use. Plane control
 * points are first lifted into an array of space points, the object is made from that array,
 * stored in the wrapper and then told which wrapper holds it and of what kind. Queries run the
 * other way: they reach the object through nurbImp, and control points are turned back into plane
 * points on the way out. A wrapper left without an object still answers, through the inert curve.
 */
#include "zoge/splines/nurb_curve2d.h"

#include "zoge/splines/internal/spline_wrapper_imp.h"

namespace {

// Accepts null because the allocation can fail; the wrapper then simply keeps a null mImp.
void adopt(ZoGeNurbCurve2d* w, ZoGeImpNurbCurve3d* imp)
{
    if (imp != nullptr)
        imp->setEntity2d(w, ZoGe::kNurbCurve2d);
}

// A lifted array that could not take every point would build another curve: such a
// wrapper stays without an object, as when the object itself cannot be had.
bool converted(const ZoArray<ZoGePoint2d>& in, const ZoArray<ZoGePoint3d>& out)
{
    return in.logicalLength() == out.logicalLength();
}

} // namespace

ZoGeNurbCurve2d::ZoGeNurbCurve2d() : ZoGeSplineEnt2d()
{
    ZoGeImpNurbCurve3d* imp = ZOGE_NEW(ZoGeImpNurbCurve3d)();
    mImp = imp;
    adopt(this, imp);
}

ZoGeNurbCurve2d::ZoGeNurbCurve2d(const ZoGeNurbCurve2d& other) : ZoGeSplineEnt2d(other) {}

ZoGeNurbCurve2d::ZoGeNurbCurve2d(int degree, const ZoGeKnotVector& knots,
                                 const ZoArray<ZoGePoint2d>& controlPoints, int periodic)
    : ZoGeSplineEnt2d()
{
    ZoArray<ZoGePoint3d> points;
    ZoGeImpSplineEnt3d::convertPntArr(controlPoints, points);
    // Checked before the object is made, so a short lift, say 3 of 5 points, ends here with no
    // curve rather than one with fewer points.
    if (!converted(controlPoints, points))
        return;
    ZoGeImpNurbCurve3d* imp = ZOGE_NEW(ZoGeImpNurbCurve3d)(degree, knots, points, periodic);
    mImp = imp;
    adopt(this, imp);
}

ZoGeNurbCurve2d::ZoGeNurbCurve2d(int degree, const ZoGeKnotVector& knots,
                                 const ZoArray<ZoGePoint2d>& controlPoints,
                                 const ZoArray<double>& weights, int periodic)
    : ZoGeSplineEnt2d()
{
    ZoArray<ZoGePoint3d> points;
    ZoGeImpSplineEnt3d::convertPntArr(controlPoints, points);
    if (!converted(controlPoints, points))
        return;
    ZoGeImpNurbCurve3d* imp =
        ZOGE_NEW(ZoGeImpNurbCurve3d)(degree, knots, points, weights, periodic);
    mImp = imp;
    adopt(this, imp);
}

ZoGeNurbCurve2d& ZoGeNurbCurve2d::operator=(const ZoGeNurbCurve2d& other)
{
    ZoGeCurve2d::operator=(other);
    return *this;
}

void ZoGeNurbCurve2d::getDefinitionData(int& degree, int& rational, int& periodic,
                                        ZoGeKnotVector& knots,
                                        ZoArray<ZoGePoint2d>& controlPoints,
                                        ZoArray<double>& weights) const
{
    // Only the control points need this space array in between; the other results are written
    // straight into the caller's arguments.
    ZoArray<ZoGePoint3d> points;
    nurbImp(*this).getDefinitionData(degree, rational, periodic, knots, points, weights);
    const int n = points.logicalLength();
    controlPoints.setLogicalLength(n);
    // A shorter array than asked for means its storage could not grow: fill what there is.
    const int m = controlPoints.logicalLength() < n ? controlPoints.logicalLength() : n;
    // With n = 6 and room for only 4, m is 4: points 0 to 3 are copied and nothing is written past
    // the end.
    for (int i = 0; i < m; ++i)
        controlPoints[i] = drop(points[i]);
}

int ZoGeNurbCurve2d::numWeights() const { return nurbImp(*this).numWeights(); }

double ZoGeNurbCurve2d::weightAt(int i) const { return nurbImp(*this).weightAt(i); }

int ZoGeNurbCurve2d::evalMode() const { return nurbImp(*this).evalMode(); }

ZoGeNurbCurve2d& ZoGeNurbCurve2d::setEvalMode(int mode)
{
    nurbImp(*this).setEvalMode(mode);
    return *this;
}
