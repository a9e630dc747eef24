// A first look at the library: the typical request. A segment and a circle, the
// intersection object over them, its points with their parameters on both curves; then the
// segment moves and the object computes again. Then an ellipse and a circle, a pair that
// no curve class solves in closed form, through the same object. Last, the second request:
// a NURBS curve from degree, knots and control points, the closest point to a point and its
// parameter, then a second query, which reuses the span samples the first one left on the
// curve and samples only the spans it needs beyond them.
#include <cstdio>

#include "zoge/analytic/circ_arc3d.h"
#include "zoge/analytic/ellip_arc3d.h"
#include "zoge/analytic/line_seg3d.h"
#include "zoge/curves/curve_curve_int3d.h"
#include "zoge/curves/point_on_curve3d.h"
#include "zoge/splines/nurb_curve3d.h"
#include "zoge/zoge.h"

namespace {

const char* configName(ZoGe::ZoGeXConfig c)
{
    switch (c) {
    case ZoGe::kXLeftToRight:
        return "left to right";
    case ZoGe::kXRightToLeft:
        return "right to left";
    case ZoGe::kXTouchLeft:
        return "touching on the left";
    case ZoGe::kXTouchRight:
        return "touching on the right";
    default:
        return "other";
    }
}

void print(const ZoGeCurveCurveInt3d& intersection, const char* first = "segment",
           const char* second = "circle")
{
    const int n = intersection.numIntPoints();
    std::printf("  %d intersection point%s\n", n, n == 1 ? "" : "s");
    for (int i = 0; i < n; ++i) {
        const ZoGePoint3d p = intersection.intPoint(i);
        double on1 = 0.0;
        double on2 = 0.0;
        intersection.getIntParams(i, on1, on2);
        ZoGe::ZoGeXConfig c1 = ZoGe::kXUnclassified;
        ZoGe::ZoGeXConfig c2 = ZoGe::kXUnclassified;
        intersection.getIntConfigs(i, c1, c2);
        std::printf("  (%.6f, %.6f, %.6f)  %s at %.6f, %s at %.6f  (%s %s)\n", p.x, p.y, p.z,
                    first, on1, second, on2, first, configName(c1));
    }
}

void closest(const ZoGeNurbCurve3d& curve, const ZoGePoint3d& q)
{
    const ZoGePoint3d p = curve.closestPointTo(q);
    ZoGePointOnCurve3d onCurve;
    curve.getClosestPointTo(q, onCurve);
    std::printf("  from (%.6f, %.6f, %.6f): (%.6f, %.6f, %.6f) at %.6f\n", q.x, q.y, q.z, p.x,
                p.y, p.z, onCurve.parameter());
}

void secondRequest()
{
    const double knotValues[] = {0.0, 0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 1.0};
    const ZoGeKnotVector knots(9, knotValues, 1e-9);
    ZoArray<ZoGePoint3d> points;
    points.append(ZoGePoint3d(0.0, 0.0, 0.0));
    points.append(ZoGePoint3d(1.0, 2.0, 0.0));
    points.append(ZoGePoint3d(2.0, -1.0, 0.0));
    points.append(ZoGePoint3d(3.0, 2.0, 0.0));
    points.append(ZoGePoint3d(4.0, 0.0, 0.0));
    const ZoGeNurbCurve3d curve(3, knots, points);
    std::printf("a cubic NURBS curve through (0, 0, 0) .. (4, 0, 0), knots 0 0 0 0 0.5 1 1 1 1:\n");
    closest(curve, ZoGePoint3d(2.0, 1.0, 0.0));
    std::printf("a second query, reusing the samples cached so far:\n");
    closest(curve, ZoGePoint3d(1.0, -1.0, 0.5));
}

} // namespace

int main()
{
    const ZoGeLibVersion& v = ZoGe::gLibVersion;
    std::printf("zoge16 library version %d.%d.%d.%d\n", v.majorVersion(), v.minorVersion(),
                v.correctiveVersion(), v.schemaVersion());

    ZoGeLineSeg3d segment(ZoGePoint3d(-2.0, 0.5, 0.0), ZoGePoint3d(2.0, 0.5, 0.0));
    const ZoGeCircArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
    const ZoGeCurveCurveInt3d intersection(segment, circle);

    std::printf("segment (-2, 0.5, 0) to (2, 0.5, 0) and the unit circle about the origin:\n");
    print(intersection);

    segment.translateBy(ZoGeVector3d(0.0, 0.5, 0.0));
    std::printf("the segment moved by (0, 0.5, 0), now along y = 1:\n");
    print(intersection);

    segment.translateBy(ZoGeVector3d(0.0, 0.5, 0.0));
    std::printf("moved again, along y = 1.5:\n");
    print(intersection);

    const ZoGeEllipArc3d ellipse(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis,
                                 2.0, 1.0);
    const ZoGeCircArc3d wide(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.5);
    const ZoGeCurveCurveInt3d crossing(ellipse, wide);
    std::printf("the ellipse x^2/4 + y^2 = 1 and the circle of radius 1.5 about the origin:\n");
    print(crossing, "ellipse", "circle");

    secondRequest();
    return 0;
}
