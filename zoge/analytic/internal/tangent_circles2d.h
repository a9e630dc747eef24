#ifndef ZOGE_ANALYTIC_INTERNAL_TANGENT_CIRCLES2D_H
#define ZOGE_ANALYTIC_INTERNAL_TANGENT_CIRCLES2D_H

// Internal: the circles tangent to two or three plane entities, each given as a pair of
// points (two distinct points: the unbounded line through them; two equal points: a point the
// circle passes through). Used by the arc's fillet and three-line forms.

#include "zoge/foundation/point2d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector2d.h"

class ZoGeTangentCircles2d {
public:
    // Two entities and a radius.
    ZoGeTangentCircles2d(const ZoGePoint2d& a1, const ZoGePoint2d& b1, const ZoGePoint2d& a2,
                         const ZoGePoint2d& b2, double r, const ZoGeTol& tol);
    // Three entities; the radius follows from them.
    ZoGeTangentCircles2d(const ZoGePoint2d& a1, const ZoGePoint2d& b1, const ZoGePoint2d& a2,
                         const ZoGePoint2d& b2, const ZoGePoint2d& a3, const ZoGePoint2d& b3,
                         const ZoGeTol& tol);

    int count() const { return mCount; }
    // i must lie in 0 .. count() - 1; callers test the count.
    void getCandidate(int i, ZoGePoint2d& centre, double& radius) const;
    // -1 without candidates; the first of equally near centres wins.
    int nearestCandidate(const ZoGePoint2d& p) const;
    // The candidate whose radius best matches its distances to the given points (null p2, p3
    // are skipped); -1 without candidates, the first of equal errors wins.
    int bestRadiusFit(const ZoGePoint2d& p1, const ZoGePoint2d* p2, const ZoGePoint2d* p3) const;

    // Real roots x1 <= x2 of a x^2 + b x + c = 0; 0 when there are none.
    static int solveQuadratic(double a, double b, double c, double& x1, double& x2);

private:
    // A line by a point and its unit direction.
    struct Line {
        ZoGePoint2d p;
        ZoGeVector2d d;
    };

    void tangentToTwo(const ZoGePoint2d& a1, const ZoGePoint2d& b1, const ZoGePoint2d& a2,
                      const ZoGePoint2d& b2, double r);
    void tangentToThree(const ZoGePoint2d& a1, const ZoGePoint2d& b1, const ZoGePoint2d& a2,
                        const ZoGePoint2d& b2, const ZoGePoint2d& a3, const ZoGePoint2d& b3);
    void tangentToLineAndPoint(const ZoGePoint2d& l1, const ZoGePoint2d& l2, const ZoGePoint2d& p,
                               double r);
    void throughTwoPoints(const ZoGePoint2d& p1, const ZoGePoint2d& p2, double r);
    void tangentToParallelPairAndLine(const Line& la, const Line& lb, const Line& lc);
    void tangentToTwoLinesAndPoint(const ZoGePoint2d& a1, const ZoGePoint2d& a2,
                                   const ZoGePoint2d& b1, const ZoGePoint2d& b2,
                                   const ZoGePoint2d& p);
    void tangentToLineThroughTwoPoints(const ZoGePoint2d& a1, const ZoGePoint2d& a2,
                                       const ZoGePoint2d& p, const ZoGePoint2d& q);
    void tangentToLineAtPointAndLine(const ZoGePoint2d& a1, const ZoGePoint2d& a2,
                                     const ZoGePoint2d& b1, const ZoGePoint2d& b2);
    void tangentToLineAtPointThroughPoint(const ZoGePoint2d& a1, const ZoGePoint2d& a2,
                                          const ZoGePoint2d& q);

    static double angleBetweenLines(const Line& l, const Line& m);
    static int inSameSector(const ZoGeVector2d& s, const ZoGeVector2d& nA, const ZoGeVector2d& w,
                            const ZoGeVector2d& nB);

    Line lineThrough(const ZoGePoint2d& a, const ZoGePoint2d& b) const;
    int isParallel(const Line& l, const Line& m) const;
    void add(const ZoGePoint2d& centre, double radius);

    ZoGePoint2d mCentres[4];
    double mRadii[4];
    int mCount;
    ZoGeTol mTol;
};

#endif
