#ifndef ZOGE_CURVES_EVALUATOR_DATA_CURVE_H
#define ZOGE_CURVES_EVALUATOR_DATA_CURVE_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"

// Base of the per-family state a curve keeps for one point on it between evaluations.
// Created by the curve's evaluate on first use and owned by the point on the curve, which
// deletes it through the virtual destructor.
class ZOGE_API ZoGeEvaluatorDataCurve {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeEvaluatorDataCurve() : computed(0) {}
    virtual ~ZoGeEvaluatorDataCurve();

    // Mirror of the computed bits of the record that owns it (bit 0 point, bit i
    // derivative i), so an evaluator can tell a fresh parameter from one it worked on.
    unsigned short computed;

private:
    ZoGeEvaluatorDataCurve(const ZoGeEvaluatorDataCurve&) = delete;
    ZoGeEvaluatorDataCurve& operator=(const ZoGeEvaluatorDataCurve&) = delete;
};

#endif
