#ifndef ZOGE_SPLINES_INTERNAL_EVAL_DATA_NURB_CRV_H
#define ZOGE_SPLINES_INTERNAL_EVAL_DATA_NURB_CRV_H

#include "zoge/curves/evaluator_data_curve.h"
#include "zoge/foundation/alloc.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

class ZoGeKnotVector;

// One knot span of a NURBS curve: its control values, its knots and the tables made from
// them (the de Boor triangle, the Taylor form at an expansion point, forward differences).
// Each coordinate (x, y, z and, for a rational curve, the weight w; the point coordinates
// are the stored, weighted ones) has an order x order table whose row 0 holds the span's
// control values; the other rows are work rows. A curve keeps one as its span cache, and a
// point on a curve keeps one as its evaluator data.
class ZoGeEvalDataNurbCrv : public ZoGeEvaluatorDataCurve {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    // The tables come from array storage; isUsable() is 0 when it could not be had.
    ZoGeEvalDataNurbCrv(int dimension, int order, int periodic, int rational);
    ~ZoGeEvalDataNurbCrv() override;

    int isUsable() const { return mStorage != nullptr ? 1 : 0; }
    int dimension() const { return mDimension; }
    int order() const { return mOrder; }
    int isPeriodic() const { return mPeriodic; }
    int isRational() const { return mRational; }
    int spanIndex() const { return mSpanIndex; }
    void setSpanIndex(int i) { mSpanIndex = i; }
    // The span found for a parameter (the knot search writes it).
    ZoGeImpInterval& span() { return mSpan; }
    const ZoGeImpInterval& span() const { return mSpan; }
    // Whether a loaded span holds u: lower <= u < upper.
    int holds(double u) const
    {
        return mSpanIndex >= 0 && mSpan.lowerBound() <= u && u < mSpan.upperBound() ? 1 : 0;
    }
    int powerBasisValid() const { return mPowerValid; }
    int forwardDifferencesValid() const { return mForwardValid; }
    double expansionPoint() const { return mExpansion; }
    // Entry (row, col) of coordinate c.
    double& at(int c, int row, int col) { return mTable[(c * mOrder + row) * mOrder + col]; }
    double at(int c, int row, int col) const { return mTable[(c * mOrder + row) * mOrder + col]; }
    const double* spanKnots() const { return mKnots; }

    // Copies the control values of the span whose first control point is `first` (row 0)
    // and its 2p + 1 knots. A periodic curve wraps: indices before the first control point
    // take the values at index + wrapCount, knots before the first or past the last are
    // taken from the other end, shifted by the knot range.
    void loadSpan(const ZoGeKnotVector& knots, const ZoArray<ZoGePoint3d>& points,
                  const ZoArray<double>& weights, int first, int wrapCount, double t);
    // Writes `count` values, taken as (row, col) pairs from `entries`, to the control points
    // from `first` on (the weight coordinate into weights), wrapping as loadSpan does.
    void storeSpan(int count, const int* entries, ZoArray<ZoGePoint3d>& points,
                   ZoArray<double>& weights, int wrapCount, int first) const;

    // De Boor levels r + 1 to p at t; C[p][p] is the homogeneous value.
    void deBoorPoint(int r, double t);
    // The de Boor value divided by its weight (1 for a non-rational curve), which is reported.
    ZoGePoint3d homogeneousResult(double* weight) const;

    void computePowerBasis(double u);
    void powerBasisToControlValues(double u);
    // Derivative r of the span polynomial at t, per coordinate, into out[0..dimension).
    void derivativeAt(double t, int r, double* out) const;
    // The point and derivatives 1..n (at most 3; more are zero vectors).
    void evaluateWithDerivatives(double t, int n, ZoGePoint3d& point, ZoGeVector3d* derivs,
                                 int rational, double* weight) const;
    // Derivative k (0 the point) of the curve at t, through the coefficient arrays and, for
    // a rational span, the cache of the homogeneous levels already evaluated at t.
    ZoGeVector3d evaluateLevel(double t, int k);

    void computeForwardDifferences(double u);
    void scaleForwardDifferences(double h);
    ZoGePoint3d sumForwardDifferences(int n, int rational) const;
    // The unit-step table: per coordinate, for k = 1 to p, the values F_k[k] to F_k[p].
    void forwardDifferenceTable(double u, double* out);

    double basisValues(int i, double t);
    ZoGePoint3d canonicalPoint(double t, double* weight);

    // Boehm insertion of t, r times, into arrays that already have room for r more control
    // points after the span; answers r.
    int insertKnot(const ZoGeKnotVector& knots, ZoArray<ZoGePoint3d>& points,
                   ZoArray<double>& weights, int first, int r, int wrapCount, double t);
    double secondDerivativeBound(double h) const;

    void copyRow(int r, int j0, int c0, int c1, double* out) const;
    void copyRowFrom(const ZoGeEvalDataNurbCrv& other, int r2, int r, int c0, int c1);
    void copyDiagonal(int c0, int c1, double* out) const;
    void copyColumn(int col, int c0, int c1, double* out) const;

private:
    // The value of the de Boor level computations of coordinate c over levels from..to.
    void deBoorLevels(int c, int from, int to, double t);
    double alpha(int j, int k, double t) const;
    // Derivative r (at most 3) of the span polynomial at s = t - u, from its coefficients.
    void hornerLevel(int r, double s, double* out) const;
    void taylorGeneral(double u);
    void taylorSmall(double u);
    void forgetLevels();

    // Fields in this order.
    int mDimension;
    int mOrder;
    int mSpanIndex;
    ZoGeImpInterval mSpan;
    int mPowerValid;
    int mForwardValid;
    int mPeriodic;
    int mRational;
    double mExpansion;
    double* mTable;
    double* mPower[4];
    double mLevels[4][4];
    double mCachedParam;
    int mCachedLevel;
    double* mKnots;
    double* mOwnKnots;
    // Forward-difference table (dimension x order x order) and the scaled differences.
    double* mForward;
    double* mScaled;
    // The one array block every table above lives in.
    double* mStorage;
};

#endif
