// One-argument constructors a caller's code converts through implicitly, as the classes
// declare them: `ZoGeScale3d s = 2.0;`, a double where a scale is expected, a curve where a
// point on it is expected.
#include <gtest/gtest.h>

#include <type_traits>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

template <class To, class From>
constexpr bool converts = std::is_convertible<From, To>::value;

static_assert(converts<ZoGeScale2d, double> && converts<ZoGeScale3d, double>, "scales");
static_assert(converts<NmVector, int> && converts<NmMatrix, int> && converts<NmIntVec, int>,
              "numeric sizes");
static_assert(converts<NmMatrix, const NmVector&>, "diagonal matrix");
static_assert(converts<ZoGeInterval, double> && converts<ZoGeImpInterval, double>,
              "interval tolerance");
static_assert(converts<ZoGeKnotVector, double>, "knot tolerance");
static_assert(converts<ZoGePointOnCurve3d, const ZoGeLineSeg3d&> &&
                  converts<ZoGePointOnCurve2d, const ZoGeLineSeg2d&> &&
                  converts<ZoGeImpPointOnCurve3d, const ZoGeImpLinearEnt3d&>,
              "points on curves");
static_assert(converts<ZoGePointOnSurface, const ZoGePlane&> &&
                  converts<ZoGeImpPointOnSurface, const ZoGeImpPlanarEnt&>,
              "points on surfaces");
static_assert(converts<ZoGeImpPosition3d, const ZoGePoint3d&>, "position");
static_assert(converts<ZoGeImpPlanarEnt, int>, "bounded flag of a plane");
// A growable array is sized with both its lengths.
static_assert(!std::is_constructible<ZoArray<double>, int>::value &&
                  std::is_constructible<ZoArray<double>, int, int>::value,
              "array lengths");

ZoGeScale3d uniform(const ZoGeScale3d& s) { return s; }

TEST(DeclaredConversions, ValuesThroughTheOneArgumentConstructors)
{
    const ZoGeScale3d s = 2.0;
    EXPECT_EQ(s.sx, 2.0);
    EXPECT_EQ(s.sy, 2.0);
    EXPECT_EQ(s.sz, 2.0);
    const ZoGeScale3d passed = uniform(-0.5);
    EXPECT_EQ(passed.sx, -0.5);
    EXPECT_EQ(passed.sz, -0.5);
    // The scale's own products keep taking a plain factor, not a converted scale.
    const ZoGeScale2d twice = ZoGeScale2d(1.0, 3.0) * 2.0;
    EXPECT_EQ(twice.sx, 2.0);
    EXPECT_EQ(twice.sy, 6.0);

    const NmVector v = 3;
    EXPECT_EQ(v.dim(), 3);
    EXPECT_EQ(v[2], 0.0);
    const NmMatrix d = NmVector(2, 5.0);
    int rows = 0, cols = 0;
    d.dim(rows, cols);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 2);
    EXPECT_EQ(d(1, 1), 5.0);
    EXPECT_EQ(d(0, 1), 0.0);

    const ZoGeInterval range = 1e-6;
    EXPECT_EQ(range.tolerance(), 1e-6);
    EXPECT_FALSE(range.isBounded());

    const ZoGeLineSeg3d seg(ZoGePoint3d(0, 0, 0), ZoGePoint3d(2, 0, 0));
    const ZoGePointOnCurve3d onSeg = seg;
    EXPECT_EQ(onSeg.curve(), &seg);
}

} // namespace
