// The span evaluator is internal to the library (its symbols are not exported), so the
// tests that drive it directly build their own copy of it.
#include "zoge/splines/internal/eval_data_nurb_crv.cpp"
