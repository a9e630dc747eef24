#ifndef ZOGE_TESTS_SUPPORT_GEOM_EXPECT_H
#define ZOGE_TESTS_SUPPORT_GEOM_EXPECT_H

// Coordinate-wise expectations for points and vectors (within 1e-14 unless told otherwise),
// and array makers for point lists.
#include <gtest/gtest.h>

#include <initializer_list>

#include "zoge/foundation/array.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/vector3d.h"

namespace zogetest {

inline void expectPoint(const ZoGePoint3d& p, double x, double y, double z, double eps = 1e-14)
{
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
    EXPECT_NEAR(p.z, z, eps);
}

inline void expectVec(const ZoGeVector3d& v, double x, double y, double z, double eps = 1e-14)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

inline void expectPoint(const ZoGePoint3d& p, const ZoGePoint3d& q, double eps = 1e-14)
{
    expectPoint(p, q.x, q.y, q.z, eps);
}

inline void expectVec(const ZoGeVector3d& v, const ZoGeVector3d& w, double eps = 1e-14)
{
    expectVec(v, w.x, w.y, w.z, eps);
}

// A vector, or a point given by its position vector, against the expected vector.
inline void expectNear(const ZoGeVector3d& a, const ZoGeVector3d& b, double eps = 1e-14)
{
    expectVec(a, b, eps);
}

inline void expectNear(const ZoGePoint3d& a, const ZoGeVector3d& b, double eps = 1e-14)
{
    expectVec(a.asVector(), b, eps);
}

inline void expectPoint(const ZoGePoint2d& p, double x, double y, double eps = 1e-14)
{
    EXPECT_NEAR(p.x, x, eps);
    EXPECT_NEAR(p.y, y, eps);
}

// A tolerance with the given point tolerance.
inline ZoGeTol pointTol(double eps)
{
    ZoGeTol t;
    t.setEqualPoint(eps);
    return t;
}

inline ZoArray<ZoGePoint3d> points3(std::initializer_list<ZoGePoint3d> list)
{
    ZoArray<ZoGePoint3d> a;
    for (const ZoGePoint3d& p : list)
        a.append(p);
    return a;
}

inline ZoArray<ZoGePoint2d> points2(std::initializer_list<ZoGePoint2d> list)
{
    ZoArray<ZoGePoint2d> a;
    for (const ZoGePoint2d& p : list)
        a.append(p);
    return a;
}

// (0,0,0), (3,0,0), (3,4,0): a polyline with chord-length knots 0, 3, 7.
inline ZoArray<ZoGePoint3d> ellPolylinePoints()
{
    return points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(3, 0, 0), ZoGePoint3d(3, 4, 0)});
}

} // namespace zogetest

#endif
