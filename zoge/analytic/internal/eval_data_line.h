#ifndef ZOGE_ANALYTIC_INTERNAL_EVAL_DATA_LINE_H
#define ZOGE_ANALYTIC_INTERNAL_EVAL_DATA_LINE_H

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/curves/evaluator_data_curve.h"
#include "zoge/foundation/alloc.h"

// Evaluator data of lines: a copy of the evaluated line, already transformed by the point's
// matrix when the point carries one.
class ZoGeEvalDataLine : public ZoGeEvaluatorDataCurve {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeEvalDataLine() {}
    ~ZoGeEvalDataLine() override;

    ZoGeImpLinearEnt3d mLine;
};

#endif
