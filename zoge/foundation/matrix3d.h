#ifndef ZOGE_FOUNDATION_MATRIX3D_H
#define ZOGE_FOUNDATION_MATRIX3D_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"

class ZoGeLine3d;
class ZoGeMatrix2d;
class ZoGePlane;

// A 4 x 4 homogeneous transformation of space, row-major. Points and vectors are column
// vectors multiplied on the right (p' = M·p); the translation is the last column and the
// last row is (0, 0, 0, 1) for every affine matrix. Plain value: never allocates.
class ZOGE_API ZoGeMatrix3d {
public:
    constexpr ZoGeMatrix3d()
        : entry{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}}
    {
    }
    ZoGeMatrix3d(const ZoGeMatrix3d&) = default;
    ZoGeMatrix3d& operator=(const ZoGeMatrix3d&) = default;

    static const ZoGeMatrix3d kIdentity;

    // Unchecked indices.
    double operator()(unsigned int row, unsigned int col) const { return entry[row][col]; }
    double& operator()(unsigned int row, unsigned int col) { return entry[row][col]; }

    ZoGeMatrix3d& setToIdentity();

    ZoGeMatrix3d operator*(const ZoGeMatrix3d& b) const;
    ZoGeMatrix3d& setToProduct(const ZoGeMatrix3d& a, const ZoGeMatrix3d& b);
    ZoGeMatrix3d& preMultBy(const ZoGeMatrix3d& a);
    ZoGeMatrix3d& postMultBy(const ZoGeMatrix3d& b);
    ZoGeMatrix3d& operator*=(const ZoGeMatrix3d& b);

    // Columns of the upper three rows compared as vectors; the projective row is ignored.
    int isEqualTo(const ZoGeMatrix3d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    bool operator==(const ZoGeMatrix3d& b) const { return isEqualTo(b) != 0; }
    bool operator!=(const ZoGeMatrix3d& b) const { return isEqualTo(b) == 0; }

    // These read the linear (upper-left 3 x 3) part.
    double det() const;
    double scale() const;
    double norm() const;

    ZoGeVector3d translation() const;
    ZoGeMatrix3d& setTranslation(const ZoGeVector3d& v);
    ZoGeMatrix3d& setToTranslation(const ZoGeVector3d& v);
    static ZoGeMatrix3d translation(const ZoGeVector3d& v);

    ZoGeMatrix3d transpose() const;
    ZoGeMatrix3d& transposeIt();

    // Closed form for affine matrices, Gauss-Jordan otherwise; neither tests for a
    // singular matrix (the result is then non-finite).
    ZoGeMatrix3d inverse() const;
    ZoGeMatrix3d& invert();
    // The checked inversion: 0 and `result` untouched when the matrix is singular under
    // `tol`. This, not isSingular, is the reliable singularity test.
    int inverse(ZoGeMatrix3d& result, double tol) const;

    // A quick test on the columns of the linear part: a zero column or two parallel
    // columns. Three coplanar columns that are pairwise not parallel are NOT reported.
    int isSingular(const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isScaledOrtho(const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isUniScaledOrtho(const ZoGeTol& tol = ZoGeContext::gTol) const;

    ZoGeMatrix3d& setCoordSystem(const ZoGePoint3d& origin, const ZoGeVector3d& xAxis,
                                 const ZoGeVector3d& yAxis, const ZoGeVector3d& zAxis);
    void getCoordSystem(ZoGePoint3d& origin, ZoGeVector3d& xAxis, ZoGeVector3d& yAxis,
                        ZoGeVector3d& zAxis) const;
    // Maps the first frame onto the second.
    ZoGeMatrix3d& setToAlignCoordSys(const ZoGePoint3d& fromOrigin, const ZoGeVector3d& fromXAxis,
                                     const ZoGeVector3d& fromYAxis, const ZoGeVector3d& fromZAxis,
                                     const ZoGePoint3d& toOrigin, const ZoGeVector3d& toXAxis,
                                     const ZoGeVector3d& toYAxis, const ZoGeVector3d& toZAxis);
    static ZoGeMatrix3d alignCoordSys(const ZoGePoint3d& fromOrigin, const ZoGeVector3d& fromXAxis,
                                      const ZoGeVector3d& fromYAxis, const ZoGeVector3d& fromZAxis,
                                      const ZoGePoint3d& toOrigin, const ZoGeVector3d& toXAxis,
                                      const ZoGeVector3d& toYAxis, const ZoGeVector3d& toZAxis);

    ZoGeMatrix3d& setToRotation(double angle, const ZoGeVector3d& axis,
                                const ZoGePoint3d& center = ZoGePoint3d::kOrigin);
    static ZoGeMatrix3d rotation(double angle, const ZoGeVector3d& axis,
                                 const ZoGePoint3d& center = ZoGePoint3d::kOrigin);
    ZoGeMatrix3d& setToScaling(double factor, const ZoGePoint3d& center);
    static ZoGeMatrix3d scaling(double factor, const ZoGePoint3d& center);
    // Reflection through a point.
    ZoGeMatrix3d& setToMirroring(const ZoGePoint3d& point);
    static ZoGeMatrix3d mirroring(const ZoGePoint3d& point);
    // Half turn about the line.
    ZoGeMatrix3d& setToMirroring(const ZoGeLine3d& line);
    static ZoGeMatrix3d mirroring(const ZoGeLine3d& line);
    // Reflection in the plane.
    ZoGeMatrix3d& setToMirroring(const ZoGePlane& plane);
    static ZoGeMatrix3d mirroring(const ZoGePlane& plane);
    // Parallel projection onto the plane along dir: only the linear part and the translation
    // are written; dir must not be parallel to the plane (no test).
    ZoGeMatrix3d& setToProjection(const ZoGePlane& plane, const ZoGeVector3d& dir);
    static ZoGeMatrix3d projection(const ZoGePlane& plane, const ZoGeVector3d& dir);

    // Frames of the plane through the origin with normal n (+Z gives the identity).
    ZoGeMatrix3d& setToPlaneToWorld(const ZoGeVector3d& normal);
    ZoGeMatrix3d& setToWorldToPlane(const ZoGeVector3d& normal);
    static ZoGeMatrix3d planeToWorld(const ZoGeVector3d& normal);
    static ZoGeMatrix3d worldToPlane(const ZoGeVector3d& normal);
    // The same frames placed at the plane's origin.
    ZoGeMatrix3d& setToPlaneToWorld(const ZoGePlane& plane);
    ZoGeMatrix3d& setToWorldToPlane(const ZoGePlane& plane);
    static ZoGeMatrix3d planeToWorld(const ZoGePlane& plane);
    static ZoGeMatrix3d worldToPlane(const ZoGePlane& plane);

    // This transformation as a 2D one between the plane systems of (normal, elevation)
    // before and after it; normal and elevation are updated to the transformed plane.
    ZoGeMatrix2d convertToLocal(ZoGeVector3d& normal, double& elevation) const;

    double entry[4][4];

private:
    int pivotIndex(int col) const;
    void swapRows(int i, int j, ZoGeMatrix3d& other);
};

ZOGE_API ZoGePoint3d operator*(const ZoGeMatrix3d& m, const ZoGePoint3d& p);
ZOGE_API ZoGeVector3d operator*(const ZoGeMatrix3d& m, const ZoGeVector3d& v);

#endif
