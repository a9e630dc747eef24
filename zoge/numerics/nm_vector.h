#ifndef ZOGE_NUMERICS_NM_VECTOR_H
#define ZOGE_NUMERICS_NM_VECTOR_H

#include "zoge/foundation/export.h"

// Variable-length vector of doubles. Up to four elements live inside the object, so the many
// small temporaries of the geometry never touch the heap; five or more live in an owned block
// of array storage. No operation checks a dimension or an index. A block that cannot be had
// (the library throws nothing) leaves the vector empty, dimension 0; routines given or making
// such a vector answer their failure values.
class ZOGE_API NmVector {
public:
    NmVector();
    NmVector(int n);
    NmVector(int n, double v);
    NmVector(int n, const double* a);
    NmVector(const NmVector& v);
    ~NmVector();

    NmVector& reset(int n);
    NmVector& reset(int n, double v);
    NmVector& reset(int n, const double* a);
    NmVector& reset(const NmVector& v);
    NmVector& operator=(const NmVector& v);
    NmVector& reset(double v);
    NmVector& operator=(double v);
    NmVector& resize(int n);

    int dim() const { return mDim; }
    double operator[](int i) const { return mData[i]; }
    double& operator[](int i) { return mData[i]; }

    NmVector operator+(const NmVector& w) const;
    NmVector operator-(const NmVector& w) const;
    NmVector operator/(double s) const;
    NmVector& operator+=(const NmVector& w);
    NmVector& operator-=(const NmVector& w);
    NmVector& operator*=(double s);
    NmVector& operator/=(double s);
    NmVector& negate();
    NmVector operator-() const;
    double operator*(const NmVector& w) const;
    NmVector coord(double (*f)(double)) const;
    NmVector& coordSet(double (*f)(double));

    double vecAbs() const;
    double vecMax() const;
    double vecMin() const;

    int operator==(const NmVector& w) const;
    int operator!=(const NmVector& w) const;
    int operator<(const NmVector& w) const;
    int operator<=(const NmVector& w) const;
    int operator>(const NmVector& w) const;
    int operator>=(const NmVector& w) const;
    int operator==(double s) const;
    int operator!=(double s) const;
    int operator<(double s) const;
    int operator<=(double s) const;
    int operator>(double s) const;
    int operator>=(double s) const;

private:
    static constexpr int kInline = 4;

    double* storageFor(int n);
    void releaseBlock();
    // Takes target as the storage of n elements; a null target leaves the vector empty.
    void adopt(double* target, int n);
    int commonDim(const NmVector& w) const;

    int mDim;
    double* mData;
    double mInline[kInline];
};

#endif
