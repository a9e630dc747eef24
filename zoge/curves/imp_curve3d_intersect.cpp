// Intersections, sampling and bounding blocks of the generic curve. Until the box-based
// machinery is in, the intersectors find nothing, the samplers deliver no samples and the
// bounding block is the empty block.
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"

// Returns 0 and leaves the record untouched rather than resetting it, so entries from an earlier
// call are still there afterwards.
int ZoGeImpCurve3d::intersectWith(const ZoGeImpInterval&, const ZoGeImpInterval&, const ZoGeVector3d&,
                                  ZoGeCurveIntData&, const ZoGeTol&) const
{
    return 0;
}

// Unlike a pair search, this neither swaps the roles nor calls the other curve, so the record's
// storing order stays as it was.
int ZoGeImpCurve3d::intersectWith(const ZoGeImpCurve3d&, const ZoGeVector3d&, ZoGeCurveIntData&,
                                  const ZoGeTol&) const
{
    return 0;
}

int ZoGeImpCurve3d::intersectSelf(ZoGeCurveIntData&, const ZoGeVector3d&, double, const ZoGeTol&) const
{
    return 0;
}

// The three numeric arguments are ignored; poc is still set to this curve, although no samples
// follow.
void ZoGeImpCurve3d::getSamplePoints(double, double, double, ZoGeImpPointOnCurve3d& poc,
                                     ZoArray<ZoGePoint3d>& points, ZoArray<double>& params,
                                     ZoArray<ZoGeVector3d>* d1, ZoArray<ZoGeVector3d>* d2) const
{
    poc.setCurve(*this);
    // Emptying both arrays together keeps points and params equal in length and drops results of
    // an earlier call.
    points.setLogicalLength(0);
    params.setLogicalLength(0);
    // The derivative arrays are optional: null skips them.
    if (d1 != nullptr)
        d1->setLogicalLength(0);
    if (d2 != nullptr)
        d2->setLogicalLength(0);
}

void ZoGeImpCurve3d::getSamplePoints(double, double, double, ZoArray<ZoGePoint3d>& points,
                                     ZoArray<double>& params, ZoArray<ZoGeVector3d>* d1,
                                     ZoArray<ZoGeVector3d>* d2) const
{
    points.setLogicalLength(0);
    params.setLogicalLength(0);
    if (d1 != nullptr)
        d1->setLogicalLength(0);
    if (d2 != nullptr)
        d2->setLogicalLength(0);
}

// Whatever the arguments, the result is a default-constructed block, returned by value.
ZoGeImpBoundBlock3d ZoGeImpCurve3d::boundBlock(int, const ZoGeImpInterval&, int) const
{
    return ZoGeImpBoundBlock3d();
}

ZoGeImpBoundBlock3d ZoGeImpCurve3d::boundBlock(int, int) const
{
    return ZoGeImpBoundBlock3d();
}
