#ifndef ZOGE_SPLINES_INTERNAL_EVAL_DATA_NURB_CLOSEST_H
#define ZOGE_SPLINES_INTERNAL_EVAL_DATA_NURB_CLOSEST_H

#include "zoge/curves/evaluator_data_curve.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"

// A view of a sample polyline for the NURBS point searches: the samples, dimension doubles
// each. It releases them only when it owns them; the searches lend their own.
class ZoGeEvalDataNurbClosest : public ZoGeEvaluatorDataCurve {
public:
    ZoGeEvalDataNurbClosest(const double* samples, int count)
        : dimension(3), samples(const_cast<double*>(samples)), count(count), ownsSamples(0)
    {
    }
    ~ZoGeEvalDataNurbClosest() override;

    // Distance from q to the polyline, with the segment and the fraction along it of the
    // nearest point.
    double nearestSegment(const ZoGePoint3d& q, int& index, double& fraction,
                          const ZoGeTol& tol) const;
    // The next segment after index that may hold q; 1 with its index and fraction, else 0.
    int nextCloseSegment(const ZoGePoint3d& q, int& index, double& fraction,
                         const ZoGeTol& tol) const;

    int dimension;
    double* samples;
    int count;
    int ownsSamples;

private:
    ZoGePoint3d sample(int i) const;
};

#endif
