#ifndef ZOGE_NUMERICS_NM_BOUND_BLOCK_H
#define ZOGE_NUMERICS_NM_BOUND_BLOCK_H

#include "zoge/foundation/export.h"
#include "zoge/numerics/nm_vector.h"

class NmMatrix;
class NmVectorList;

// A block in n dimensions: an axis-aligned box (base is the lower corner, upper the upper one)
// or, when upper is empty, a parallelepiped base + sum c_k edge_k with every c_k in [0, 1]
// (the single point base without edges). Tests on parallelepipeds are small feasibility
// problems of the simplex method. Library-internal, exported only so that the tests can
// reach it.
class ZOGE_API NmBoundBlock {
public:
    NmBoundBlock();
    NmBoundBlock(int n, const double* base, int count, const double** edges);
    NmBoundBlock(const NmBoundBlock& src);
    ~NmBoundBlock();
    NmBoundBlock& operator=(const NmBoundBlock& src);

    // The edge array is array storage; when it cannot be had, the block stays as it was.
    NmBoundBlock& set(int n, const double* p);
    NmBoundBlock& set(int n, const double* p, const double* q);
    NmBoundBlock& set(int n, const double* base, int count, const double** edges);
    NmBoundBlock& set(const NmVector& base, int count, const NmVector* edges);

    double maxEdgeLengthSqrd() const;
    NmBoundBlock& translateBy(const NmVector& v);
    NmBoundBlock& transformBy(const NmMatrix& m);
    NmBoundBlock& extend(const double* p);
    int contains(const double* p, double tol) const;
    int contains(const NmVector& p, double tol) const;
    // Whether the ray from p towards increasing first coordinate meets the block.
    int meetsRay(const NmVector& p, double tol) const;
    int isDisjoint(const NmBoundBlock& other, double tol) const;

    int dim() const { return mBase.dim(); }
    int isBox() const { return mUpper.dim() >= 1; }
    const NmVector& base() const { return mBase; }
    const NmVector& upper() const { return mUpper; }
    int numEdges() const { return mNumEdges; }
    const NmVector& edge(int k) const { return mEdges[k]; }

private:
    // Takes over `edges` (count of them, array storage) as the parallelepiped's edges.
    void adoptEdges(NmVector* edges, int count);
    void releaseEdges();
    // The same point set as a parallelepiped: a box gets one axis edge per coordinate.
    int asParallelepiped(NmBoundBlock& out) const;
    int parallelepipedContains(const NmVector& p, double tol) const;
    int parallelepipedsDisjoint(const NmBoundBlock& other, double tol) const;

    NmVector mBase;
    NmVector mUpper;
    int mNumEdges;
    NmVector* mEdges;
};

// Oriented block around the nodes first .. last of a list whose nodes hold a point and a
// derivative scaled by `step` (2n values): 1 done, 0 when the eigensystem fails or the samples
// are too sparse for the fit (out untouched).
ZOGE_API int fitBoundBlock(NmVectorList& list, int n, int first, int last, double step, NmBoundBlock& out,
                           double swell);

#endif
