#ifndef ZOGE_ANALYTIC_INTERNAL_EVAL_DATA_PLANE_H
#define ZOGE_ANALYTIC_INTERNAL_EVAL_DATA_PLANE_H

#include "zoge/analytic/evaluator_data_surface.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/foundation/alloc.h"

// Evaluator data of planes: origin and the two axes as evaluated, already transformed by the
// point's matrix when the point carries one.
class ZoGeEvalDataPlane : public ZoGeEvaluatorDataSurface {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeEvalDataPlane(const ZoGePoint3d& origin, const ZoGeVector3d& uDeriv,
                      const ZoGeVector3d& vDeriv)
        : mOrigin(origin), mUDeriv(uDeriv), mVDeriv(vDeriv)
    {
    }
    ~ZoGeEvalDataPlane() override;

    ZoGePoint3d mOrigin;
    ZoGeVector3d mUDeriv;
    ZoGeVector3d mVDeriv;
};

#endif
