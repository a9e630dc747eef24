// A first look at the library: the typical request. A segment and a circle, the
// intersection object over them, its points with their parameters on both curves; then the
// segment moves and the object computes again.
#include <cstdio>

#include "zoge/analytic/circ_arc3d.h"
#include "zoge/analytic/line_seg3d.h"
#include "zoge/curves/curve_curve_int3d.h"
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

void print(const ZoGeCurveCurveInt3d& intersection)
{
    const int n = intersection.numIntPoints();
    std::printf("  %d intersection point%s\n", n, n == 1 ? "" : "s");
    for (int i = 0; i < n; ++i) {
        const ZoGePoint3d p = intersection.intPoint(i);
        double onSegment = 0.0;
        double onCircle = 0.0;
        intersection.getIntParams(i, onSegment, onCircle);
        ZoGe::ZoGeXConfig c1 = ZoGe::kXUnclassified;
        ZoGe::ZoGeXConfig c2 = ZoGe::kXUnclassified;
        intersection.getIntConfigs(i, c1, c2);
        std::printf("  (%.6f, %.6f, %.6f)  segment at %.6f, circle at %.6f  (segment %s)\n", p.x,
                    p.y, p.z, onSegment, onCircle, configName(c1));
    }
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
    return 0;
}
