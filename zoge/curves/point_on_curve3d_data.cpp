#include "zoge/curves/point_on_curve3d_data.h"

#include "zoge/curves/evaluator_data_curve.h"

ZoGePointOnCurve3dData::ZoGePointOnCurve3dData()
    : parameter(0.0), transform(nullptr), evalData(nullptr), computed(0)
{
}

int ZoGePointOnCurve3dData::derivIsComputed(int i) const
{
    // Bits beyond the record's derivatives are never set.
    if (i < 0 || i > kMaxDeriv)
        return 0;
    return computed & (1u << i);
}

void ZoGePointOnCurve3dData::setPoint(const ZoGePoint3d& p)
{
    mPoint = p;
    computed |= 1u;
    if (evalData != nullptr)
        evalData->computed |= 1u;
}

void ZoGePointOnCurve3dData::setDeriv(int i, const ZoGeVector3d& v)
{
    // Order 0 would share bit 0 with the point; orders above 3 have no room.
    if (i < 1 || i > kMaxDeriv)
        return;
    derivs[i] = v;
    computed |= static_cast<unsigned short>(1u << i);
    if (evalData != nullptr)
        evalData->computed |= static_cast<unsigned short>(1u << i);
}

ZoGeVector3d ZoGePointOnCurve3dData::deriv(int i) const
{
    if (i < 0 || i > kMaxDeriv)
        return ZoGeVector3d::kIdentity;
    return derivs[i];
}
