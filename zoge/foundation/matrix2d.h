#ifndef ZOGE_FOUNDATION_MATRIX2D_H
#define ZOGE_FOUNDATION_MATRIX2D_H

#include "zoge/foundation/context.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector2d.h"

class ZoGeLine2d;

// A 3 x 3 homogeneous transformation of the plane, row-major, with the same conventions as
// ZoGeMatrix3d: p' = M·p, translation in the last column, last row (0, 0, 1) when affine.
class ZOGE_API ZoGeMatrix2d {
public:
    constexpr ZoGeMatrix2d() : entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}
    ZoGeMatrix2d(const ZoGeMatrix2d&) = default;
    ZoGeMatrix2d& operator=(const ZoGeMatrix2d&) = default;

    static const ZoGeMatrix2d kIdentity;

    // Unchecked indices.
    double operator()(unsigned int row, unsigned int col) const { return entry[row][col]; }
    double& operator()(unsigned int row, unsigned int col) { return entry[row][col]; }

    ZoGeMatrix2d& setToIdentity();

    ZoGeMatrix2d operator*(const ZoGeMatrix2d& b) const;
    ZoGeMatrix2d& setToProduct(const ZoGeMatrix2d& a, const ZoGeMatrix2d& b);
    ZoGeMatrix2d& preMultBy(const ZoGeMatrix2d& a);
    ZoGeMatrix2d& postMultBy(const ZoGeMatrix2d& b);
    ZoGeMatrix2d& operator*=(const ZoGeMatrix2d& b);

    // Columns of the upper two rows compared as vectors; the last row is ignored.
    int isEqualTo(const ZoGeMatrix2d& b, const ZoGeTol& tol = ZoGeContext::gTol) const;
    bool operator==(const ZoGeMatrix2d& b) const { return isEqualTo(b) != 0; }
    bool operator!=(const ZoGeMatrix2d& b) const { return isEqualTo(b) == 0; }

    // Of the 2 x 2 linear part.
    double det() const;
    // The length of the first ROW of the linear part, (entry (0, 0), entry (0, 1)); callers
    // rely on this reading.
    double scale() const;

    ZoGeVector2d translation() const;
    ZoGeMatrix2d& setTranslation(const ZoGeVector2d& v);
    ZoGeMatrix2d& setToTranslation(const ZoGeVector2d& v);
    static ZoGeMatrix2d translation(const ZoGeVector2d& v);

    ZoGeMatrix2d transpose() const;
    ZoGeMatrix2d& transposeIt();

    // The full 3 x 3 inverse by the adjugate; a zero determinant is not tested.
    ZoGeMatrix2d inverse() const;
    ZoGeMatrix2d& invert();

    int isSingular(const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isScaledOrtho(const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isUniScaledOrtho(const ZoGeTol& tol = ZoGeContext::gTol) const;
    // Whether the linear part is a uniform scale times a rotation or a reflection.
    int isConformal(double& scale, double& angle, int& isMirror, ZoGeVector2d& axis) const;

    ZoGeMatrix2d& setCoordSystem(const ZoGePoint2d& origin, const ZoGeVector2d& xAxis,
                                 const ZoGeVector2d& yAxis);
    void getCoordSystem(ZoGePoint2d& origin, ZoGeVector2d& xAxis, ZoGeVector2d& yAxis) const;
    ZoGeMatrix2d& setToAlignCoordSys(const ZoGePoint2d& fromOrigin, const ZoGeVector2d& fromXAxis,
                                     const ZoGeVector2d& fromYAxis, const ZoGePoint2d& toOrigin,
                                     const ZoGeVector2d& toXAxis, const ZoGeVector2d& toYAxis);
    static ZoGeMatrix2d alignCoordSys(const ZoGePoint2d& fromOrigin, const ZoGeVector2d& fromXAxis,
                                      const ZoGeVector2d& fromYAxis, const ZoGePoint2d& toOrigin,
                                      const ZoGeVector2d& toXAxis, const ZoGeVector2d& toYAxis);

    ZoGeMatrix2d& setToRotation(double angle, const ZoGePoint2d& center = ZoGePoint2d::kOrigin);
    static ZoGeMatrix2d rotation(double angle, const ZoGePoint2d& center = ZoGePoint2d::kOrigin);
    ZoGeMatrix2d& setToScaling(double factor, const ZoGePoint2d& center);
    static ZoGeMatrix2d scaling(double factor, const ZoGePoint2d& center);
    // Reflection through a point: the half turn about it.
    ZoGeMatrix2d& setToMirroring(const ZoGePoint2d& point);
    static ZoGeMatrix2d mirroring(const ZoGePoint2d& point);
    // Reflection across the line.
    ZoGeMatrix2d& setToMirroring(const ZoGeLine2d& line);
    static ZoGeMatrix2d mirroring(const ZoGeLine2d& line);

    double entry[3][3];
};

ZOGE_API ZoGePoint2d operator*(const ZoGeMatrix2d& m, const ZoGePoint2d& p);
ZOGE_API ZoGeVector2d operator*(const ZoGeMatrix2d& m, const ZoGeVector2d& v);

#endif
