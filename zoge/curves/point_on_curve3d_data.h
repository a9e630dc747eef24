#ifndef ZOGE_CURVES_POINT_ON_CURVE3D_DATA_H
#define ZOGE_CURVES_POINT_ON_CURVE3D_DATA_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

class ZoGeMatrix3d;
class ZoGeEvaluatorDataCurve;

// The evaluation record of a point on a curve: the parameter, the optional transform and
// evaluator data (both owned by the point on the curve that holds the record, never by the
// record), the cached point and derivatives 1..3 and one computed bit per quantity.
class ZOGE_API ZoGePointOnCurve3dData {
public:
    // Derivative orders 1..3 fit; entry 0 stays unused because order 0 is the point.
    enum { kMaxDeriv = 3 };

    ZoGePointOnCurve3dData();
    ZoGePointOnCurve3dData(const ZoGePointOnCurve3dData&) = default;
    ZoGePointOnCurve3dData& operator=(const ZoGePointOnCurve3dData&) = default;

    int pointIsComputed() const { return computed & 1u; }
    int derivIsComputed(int i) const;

    void setPoint(const ZoGePoint3d& p);
    // Orders outside 1..3 have no room in the record and are ignored.
    void setDeriv(int i, const ZoGeVector3d& v);

    ZoGeVector3d deriv(int i) const;
    ZoGePoint3d point() const { return mPoint; }

    double parameter;
    ZoGeMatrix3d* transform;
    ZoGeEvaluatorDataCurve* evalData;
    ZoGePoint3d mPoint;
    ZoGeVector3d derivs[4];
    unsigned short computed;
};

#endif
