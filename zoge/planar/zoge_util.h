#ifndef ZOGE_PLANAR_ZOGE_UTIL_H
#define ZOGE_PLANAR_ZOGE_UTIL_H

#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"

class NmMatrix;
class ZoGeLine2d;
class ZoGeLine3d;
class ZoGePlane;

// Scope of the point-set utilities (centroids, scatter matrices, line and plane fits) and
// the library-wide offset and break settings.
struct ZOGE_API ZoGeUtil {
    ZoGeUtil& operator=(const ZoGeUtil&) { return *this; }

    // The mean point. An empty array has none: its coordinates are not numbers.
    static ZoGePoint2d centroidOf(const ZoArray<ZoGePoint2d>& points);
    static ZoGePoint3d centroidOf(const ZoArray<ZoGePoint3d>& points);

    // The scatter matrix about the centroid (sums, not divided by the count).
    static void getMomentsOfInertiaOf(const ZoArray<ZoGePoint2d>& points, double (*moments)[2]);
    static void getMomentsOfInertiaOf(const ZoArray<ZoGePoint3d>& points, double (*moments)[3]);

    // Least-squares fits: 1 when every point lies within tol of the fitted line or plane.
    // The 3D fits store what they fitted even when a point lies too far; the 2D line fit
    // stores the middle line of the points' band only on success. Input that gives no
    // finite fit (no points, a non-finite point, a weight missing or zero) answers 0 and
    // leaves the argument as it was.
    static int getLineDefinedBy(const ZoArray<ZoGePoint3d>& points, ZoGeLine3d& line, double tol);
    static int getLineDefinedBy(const ZoArray<ZoGePoint2d>& points, ZoGeLine2d& line, double tol);
    static int getPlaneDefinedBy(const ZoArray<ZoGePoint3d>& points, ZoGePlane& plane, double tol);
    // The points carry their weights in every coordinate (rational control points).
    static int getPlaneDefinedByHomogeneous(const ZoArray<ZoGePoint3d>& points,
                                            const ZoArray<double>& weights, ZoGePlane& plane,
                                            double tol);

    // The 3 x 3 scatter matrix of the points.
    static NmMatrix covarianceOf(const ZoArray<ZoGePoint3d>& points);

    // Sign: how a composite exact offset reports the reversed arc at a concave corner;
    // magnitude: which loop-removal method the trimmed offset uses. Nothing writes it.
    static short offsetMethod;
    // 1 while a trimmed offset runs its trimming pass, 0 otherwise.
    static short exactOffset;
    // Polled by long iterations; a non-zero answer asks them to stop early.
    static int (*gBreakFunc)();
};

#endif
