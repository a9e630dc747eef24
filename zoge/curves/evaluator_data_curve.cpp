/*
 * Defines the virtual destructor out of line; it releases nothing itself.
 */
#include "zoge/curves/evaluator_data_curve.h"

ZoGeEvaluatorDataCurve::~ZoGeEvaluatorDataCurve() {}
