#ifndef ZOGE_OFFSETS_INTERNAL_EVAL_DATA_OFFSET_CRV_H
#define ZOGE_OFFSETS_INTERNAL_EVAL_DATA_OFFSET_CRV_H

#include "zoge/curves/evaluator_data_curve.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

// What a point on an offset curve keeps between evaluations: a point on the innermost base
// (seen through the point's transform and the offset's own), the offset vector in the same
// frame, the terms of the last evaluation and the base interval for reversed offsets.
class ZoGeEvalDataOffsetCrv : public ZoGeEvaluatorDataCurve {
public:
    ZoGeEvalDataOffsetCrv();
    ~ZoGeEvalDataOffsetCrv() override;

    ZoGeImpPointOnCurve3d basePoint;
    ZoGePoint3d point;
    ZoGeVector3d offsetVector;
    ZoGeVector3d d1;
    ZoGeVector3d d2;
    ZoGeVector3d T;
    ZoGeVector3d A;
    ZoGeVector3d W;
    ZoGeVector3d A2;
    ZoGeVector3d W2;
    double distance;
    double s;
    double lower;
    double upper;
    double speed;
    double k;
    double g;
    int paramDirection;
    int baseBounded;
};

#endif
