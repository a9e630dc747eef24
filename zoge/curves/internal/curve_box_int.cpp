#include "zoge/curves/internal/curve_box_int.h"

#include "zoge/curves/curve_int_data.h"

// The bounding trees are not in the library yet: until they are, the box-based search finds
// nothing, and says so.
int intersectCurvesByBoxes(const ZoGeImpCurve3d&, const ZoGeImpCurve3d&, const ZoGeImpInterval&,
                           const ZoGeImpInterval&, const ZoGeVector3d&, ZoGeCurveIntData& record,
                           const ZoGeTol&)
{
    record.reset();
    return 0;
}
