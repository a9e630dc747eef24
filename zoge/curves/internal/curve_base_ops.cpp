#include "zoge/curves/internal/curve_base_ops.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"

int degenerateClosestPoint(const ZoGeImpCurve3d& curve, const ZoGePoint3d& p,
                           const ZoGeTol& tol, ZoGePoint3d& result)
{
    // Degeneracy is judged under the library-wide tolerance, not the caller's.
    ZoGe::EntityId code = ZoGe::kEntity3d;
    if (!curve.isDegenerate(code, ZoGeContext::gTol))
        return 0;
    if (code == ZoGe::kPosition3d || code == ZoGe::kPosition2d) {
        ZoGeImpInterval range;
        curve.getInterval(range, 0, 0);
        result = curve.evalPoint(range.element());
        return 1;
    }
    if (code != ZoGe::kLineSeg3d && code != ZoGe::kLineSeg2d)
        return 0;

    // A curve that doubles back on its segment (a flat full ellipse starts and ends at the
    // same point) spans more than its start-to-end chord, so only the segment the curve
    // degenerates to answers. When it cannot be had (no memory for it) the curve itself is
    // asked: a chord could answer a point far from the closest one.
    ZoGeImpEntity3d* degenerate = nullptr;
    if (!curve.isDegenerate(degenerate, ZoGeContext::gTol) || degenerate == nullptr)
        return 0;
    const int isLine = degenerate->isKindOf(ZoGe::kLinearEnt3d, 0);
    if (isLine)
        result = static_cast<ZoGeImpLinearEnt3d*>(degenerate)->closestPointTo(p, tol);
    delete degenerate;
    return isLine;
}

int setIntervalKeepingBounds(ZoGeImpCurve3d& curve, const ZoGeImpInterval& wanted)
{
    // An interval may be narrowed or widened, but a side keeps its kind.
    ZoGeImpInterval current;
    curve.getInterval(current, 0, 0);
    if (wanted.isBoundedBelow() != current.isBoundedBelow())
        return 0;
    if (wanted.isBoundedAbove() != current.isBoundedAbove())
        return 0;
    curve.setInterval(wanted, 1);
    return 1;
}
