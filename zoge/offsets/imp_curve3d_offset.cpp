// The offset members of the generic curve.
#include "zoge/curves/imp_curve3d.h"
#include "zoge/foundation/link.h"
#include "zoge/foundation/link_type.h"
#include "zoge/offsets/imp_offset_curve3d.h"

ZoGeImpEntity3d* ZoGeImpCurve3d::exactOffset(double distance, const ZoGeVector3d& normal,
                                             ZoArray<double>* starts, ZoArray<double>* ends,
                                             ZoGe::OffsetCrvExtType, const ZoGeTol& tol) const
{
    ZoGeImpOffsetCurve3d* offset = ZOGE_NEW(ZoGeImpOffsetCurve3d)(*this, normal, distance, 1);
    if (offset == nullptr)
        return nullptr;
    setEntityType(*offset, ZoGe::kOffsetCurve3d, ZoGe::kOffsetCurve2d);
    return closeOffset(offset, starts, ends, tol);
}

ZoGeImpCurve3d* ZoGeImpCurve3d::offsetBaseCurve() const
{
    for (ZoGeLink* link = firstLink(kLinkOffsetBase); link != nullptr;
         link = nextLink(link, kLinkOffsetBase)) {
        if (link->owner() == this)
            return static_cast<ZoGeImpCurve3d*>(link->member());
    }
    return nullptr;
}

ZoGeImpEntity3d* ZoGeImpCurve3d::closeOffset(ZoGeImpOffsetCurve3d* offset, ZoArray<double>*,
                                             ZoArray<double>*, const ZoGeTol&) const
{
    // The cusp ranges and the arc that closes a corner at the seam of a closed curve need the
    // arcs, composite curves and cusp search; until they are in, the offset is the answer.
    return offset;
}

void ZoGeImpCurve3d::getTrimmedOffset(double, const ZoGeVector3d&, ZoArray<void*>& result,
                                      ZoGe::OffsetCrvExtType, const ZoGeTol&) const
{
    // Nothing results until the trimming pass is in.
    result.setLogicalLength(0);
}
