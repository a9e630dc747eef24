#ifndef ZOGE_NUMERICS_NM_DIRECTION_CONE_H
#define ZOGE_NUMERICS_NM_DIRECTION_CONE_H

#include "zoge/foundation/export.h"
#include "zoge/numerics/nm_vector.h"

class NmMatrix;
class NmVectorList;

// A cone of directions: the conic hull of centre - axis_k and centre + axis_k over its axes
// (at most two), or the single direction centre without axes. The empty cone has an empty
// centre. Library-internal, exported only so that the tests can reach it.
class ZOGE_API NmDirectionCone {
public:
    NmDirectionCone();
    NmDirectionCone(int n, const double* centre, int count, const double** axes);

    NmDirectionCone& set(int n, const double* centre);
    NmDirectionCone& set(int n, const double* centre, int count, const double** axes);

    // Opening angle in radians: the largest angle between the two generators of an axis.
    double angle() const;
    int contains(const double* v, double tol) const;
    int containsLineDirection(const double* v, double tol) const;
    int isDisjoint(const NmDirectionCone& other, double tol) const;
    NmDirectionCone opposite() const;
    // 1 only when no direction of this cone is parallel to one of other, in either sense.
    int isDisjointBothSenses(const NmDirectionCone& other, double tol) const;
    NmDirectionCone& transformBy(const NmMatrix& m);

    int dim() const { return mCentre.dim(); }
    int numAxes() const { return mNumAxes; }
    const NmVector& centre() const { return mCentre; }
    const NmVector& axis(int k) const { return mAxes[k]; }

private:
    static constexpr int kMaxAxes = 2;

    void makeEmpty();
    int containsVector(const NmVector& v, double tol) const;
    int isPointed() const;
    // The generators centre - axis_k, centre + axis_k in that order, axis by axis.
    NmVector generator(int j) const;
    int numGenerators() const { return 2 * mNumAxes; }

    NmVector mCentre;
    int mNumAxes;
    NmVector mAxes[kMaxAxes];
};

// Cone around the tangents (the derivative halves of the nodes, n = 2 or 3) of the nodes
// first .. last: 1 when every tangent points to one side of the cone's centre; 0 when some
// point to the other (the cone is still built), when a tangent deviates by nearly a right
// angle or none is long enough (the cone is emptied), or when the eigensystem fails (out
// untouched).
ZOGE_API int fitDirectionCone(NmVectorList& list, int n, int first, int last, NmDirectionCone& out);

#endif
