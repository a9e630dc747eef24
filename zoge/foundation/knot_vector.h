/*
 * Declares an array of B-spline knots paired with a comparison tolerance. Editing calls pass
 * through to the array without checking that knots stay in ascending order, yet the searches in
 * getInterval, insert and split rely on that order. Most mutators return the vector itself so that
 * calls can be chained.
 */
#ifndef ZOGE_FOUNDATION_KNOT_VECTOR_H
#define ZOGE_FOUNDATION_KNOT_VECTOR_H

#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"

class ZoGeInterval;

// The knots of a B-spline and the tolerance under which two knots count as one. Indices are
// not checked, and startParam, endParam, contains, getDistinctKnots, setRange and reverse
// need at least one knot.
class ZOGE_API ZoGeKnotVector {
public:
    ZoGeKnotVector(double tol = 1e-9);
    ZoGeKnotVector(int size, const double knots[], double tol);
    ZoGeKnotVector(int size, int growSize, double tol);
    ZoGeKnotVector(const ZoArray<double>& knots, double tol);
    // src with the multiplicity of every run of equal knots raised by plusMult.
    ZoGeKnotVector(int plusMult, const ZoGeKnotVector& src);
    ZoGeKnotVector(const ZoGeKnotVector& src);
    ~ZoGeKnotVector();

    ZoGeKnotVector& operator=(const ZoGeKnotVector& src);
    ZoGeKnotVector& operator=(const ZoArray<double>& src);

    ZoGeKnotVector& set(int size, const double knots[], double tol);

    double operator[](int i) const { return mKnots[i]; }
    double& operator[](int i) { return mKnots[i]; }
    const double* asArrayPtr() const { return mKnots.data(); }
    double* asArrayPtr() { return mKnots.data(); }

    int length() const { return mKnots.logicalLength(); }
    int logicalLength() const { return mKnots.logicalLength(); }
    int physicalLength() const { return mKnots.physicalLength(); }
    int growLength() const { return mKnots.growLength(); }
    int isEmpty() const { return mKnots.logicalLength() == 0 ? 1 : 0; }

    ZoGeKnotVector& setLogicalLength(int n);
    ZoGeKnotVector& setPhysicalLength(int n);
    ZoGeKnotVector& setGrowLength(int n);

    int append(double knot);
    ZoGeKnotVector& insertAt(int index, double value, int multiplicity = 1);
    ZoGeKnotVector& insert(double value);
    ZoGeKnotVector& removeAt(int index);
    ZoGeKnotVector& removeSubVector(int start, int end);

    double tolerance() const { return mTolerance; }
    ZoGeKnotVector& setTolerance(double tol);

    double startParam() const;
    double endParam() const;

    // Compares neighbours with knot i itself, so close knots can give different counts: with
    // tolerance 1 and knots 0, 0.6, 1.2 the answer is 2 at index 0 but 3 at index 1.
    int multiplicityAt(int i) const;
    int numIntervals() const;
    int isOn(double x) const;
    int contains(double x) const;
    int isEqualTo(const ZoGeKnotVector& other) const;
    int getInterval(int order, double t, ZoGeInterval& span) const;
    void getDistinctKnots(ZoArray<double>& out) const;
    ZoGeKnotVector& setRange(double lo, double hi);
    ZoGeKnotVector& reverse();
    // Rescales other as well. A nonzero ratio shares the total width as ratio to 1: ranges 0..2
    // and 0..4 with ratio 2 become 0..4 and 4..6. This vector's last knot is dropped at the joint.
    ZoGeKnotVector& append(ZoGeKnotVector& other, double ratio);
    // Both targets must be non-null. Knots equal to t are replaced by the requested copies:
    // 0,0,1,2,2 split at 1 with both counts 2 gives 0,0,1,1 and 1,1,2,2.
    int split(double t, ZoGeKnotVector* first, int mult1, ZoGeKnotVector* second,
              int mult2) const;

protected:
    int isValid(int i) const { return i >= 0 && i < mKnots.logicalLength() ? 1 : 0; }

private:
    ZoArray<double> mKnots;
    double mTolerance;
};

#endif
