#ifndef ZOGE_ANALYTIC_INTERNAL_EVAL_DATA_ELLIP_ARC_H
#define ZOGE_ANALYTIC_INTERNAL_EVAL_DATA_ELLIP_ARC_H

#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/curves/evaluator_data_curve.h"
#include "zoge/foundation/alloc.h"

// Evaluator data of arcs: a copy of the arc as evaluated (already transformed by the point's
// matrix when the point carries one) whose axes hold the radius vectors R U and r V, and the
// cosine and sine of the angle last evaluated.
class ZoGeEvalDataEllipArc : public ZoGeEvaluatorDataCurve {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeEvalDataEllipArc() : cosine(1.0), sine(0.0) {}
    ~ZoGeEvalDataEllipArc() override;

    ZoGeImpEllipArc3d arc;
    double cosine;
    double sine;
};

#endif
