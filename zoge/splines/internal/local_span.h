#ifndef ZOGE_SPLINES_INTERNAL_LOCAL_SPAN_H
#define ZOGE_SPLINES_INTERNAL_LOCAL_SPAN_H

#include <new>

#include "zoge/splines/imp_nurb_curve3d.h"
#include "zoge/splines/internal/eval_data_nurb_crv.h"

// A span evaluator built in the caller's frame rather than through the allocation hook:
// evaluation still answers when the hook cannot give a span cache.
class ZoGeImpNurbCurve3d::LocalSpan {
public:
    LocalSpan() : mEval(nullptr) {}
    ~LocalSpan()
    {
        if (mEval != nullptr)
            mEval->~ZoGeEvalDataNurbCrv();
    }
    LocalSpan(const LocalSpan&) = delete;
    LocalSpan& operator=(const LocalSpan&) = delete;

    // Null when its tables cannot be had.
    ZoGeEvalDataNurbCrv* make(int dimension, int order, int periodic, int rational)
    {
        if (mEval == nullptr)
            mEval = new (static_cast<void*>(mStorage)) ZoGeEvalDataNurbCrv(dimension, order, periodic, rational);
        return mEval->isUsable() ? mEval : nullptr;
    }

private:
    alignas(ZoGeEvalDataNurbCrv) unsigned char mStorage[sizeof(ZoGeEvalDataNurbCrv)];
    ZoGeEvalDataNurbCrv* mEval;
};

#endif
