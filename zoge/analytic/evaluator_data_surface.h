#ifndef ZOGE_ANALYTIC_EVALUATOR_DATA_SURFACE_H
#define ZOGE_ANALYTIC_EVALUATOR_DATA_SURFACE_H

#include "zoge/foundation/export.h"

// Polymorphic base of the per-family data a surface keeps with a point on it between
// evaluations. The mask mirrors the computed bits of the record that owns the data.
class ZOGE_API ZoGeEvaluatorDataSurface {
public:
    ZoGeEvaluatorDataSurface() : mComputed(0) {}
    virtual ~ZoGeEvaluatorDataSurface();

    unsigned short computed() const { return mComputed; }
    void setComputed(unsigned short mask) { mComputed = mask; }

protected:
    unsigned short mComputed;

private:
    ZoGeEvaluatorDataSurface(const ZoGeEvaluatorDataSurface&) = delete;
    ZoGeEvaluatorDataSurface& operator=(const ZoGeEvaluatorDataSurface&) = delete;
};

#endif
