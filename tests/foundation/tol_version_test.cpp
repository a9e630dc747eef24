#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

TEST(Tolerance, DefaultsAndRelativeFlag)
{
    ZoGeTol t;
    EXPECT_EQ(t.equalPoint(), 1e-10);
    EXPECT_EQ(t.equalVector(), 1e-12);
    EXPECT_EQ(t.relative(), 0);

    ZoGeTolA a;
    EXPECT_EQ(a.equalPoint(), 1e-10);
    EXPECT_EQ(a.equalVector(), 1e-12);
    EXPECT_EQ(a.isRelativeTol(), 1);
    a.setToAbsoluteTol();
    EXPECT_EQ(a.isRelativeTol(), 0);
    a.setToRelativeTol();

    t = a; // the relative flag travels with the value
    EXPECT_EQ(t.relative(), 1);

    // Stored unchanged, even when negative.
    t.setEqualPoint(-3.0);
    EXPECT_EQ(t.equalPoint(), -3.0);
}

TEST(Tolerance, ComparisonRule)
{
    ZoGeTol abs;
    ZoGeTolA rel;
    // Large coordinates: relative scaling makes 5e-5 apart equal (scale ~1e6).
    const double a[3] = {1e6, 0, 0};
    const double b[3] = {1e6 + 5e-5, 0, 0};
    EXPECT_EQ(rel.isEqual(a, b, 3, 1e-10), 1);
    EXPECT_EQ(abs.isEqual(a, b, 3, 1e-10), 0);

    // Near the origin the scale never drops below 1.
    const double c[2] = {0.1, 0.0};
    const double d[2] = {0.1, 2e-10};
    EXPECT_EQ(rel.isEqual(c, d, 2, 1e-10), abs.isEqual(c, d, 2, 1e-10));

    // Exactly at the tolerance counts as equal (0.5 and 0.25 are exact in binary).
    const double e[2] = {0.0, 0.0};
    const double f[2] = {0.5, 0.0};
    EXPECT_EQ(abs.isEqual(e, f, 2, 0.5), 1);
    EXPECT_EQ(abs.isEqual(e, f, 2, 0.25), 0);

    // NaN never compares equal and never raises the scale.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double g[2] = {nan, 0.0};
    EXPECT_EQ(abs.isEqual(g, g, 2, 1.0), 0);
    EXPECT_EQ(rel.isEqual(g, g, 2, 1.0), 0);
    const double inf = std::numeric_limits<double>::infinity();
    const double h[2] = {inf, 0.0};
    EXPECT_EQ(rel.isEqual(h, h, 2, 1.0), 0); // inf - inf is NaN

    // An infinite coordinate never raises the scale either: otherwise the tolerance becomes
    // infinite and a point at infinity equals every point, in relative mode only.
    const double finite[2] = {1.0, 0.0};
    const double zero[2] = {0.0, 0.0};
    const double negInf[2] = {0.0, -inf};
    EXPECT_EQ(abs.isEqual(h, finite, 2, 1e-10), 0);
    EXPECT_EQ(rel.isEqual(h, finite, 2, 1e-10), 0);
    EXPECT_EQ(rel.isEqual(zero, negInf, 2, 1e-12), 0);
    // The finite coordinates next to it still scale as before: 1e6 apart by 5e-5 on y.
    const double far1[3] = {inf, 1e6, 0};
    const double far2[3] = {1e6, 1e6 + 5e-5, 0};
    EXPECT_EQ(rel.isEqual(far1, far2, 3, 1e-10), 0);
}

TEST(LibVersion, ConstantsAndOrdering)
{
    EXPECT_TRUE(ZoGeLibVersion() == ZoGeLibVersion::kReleaseNup);
    EXPECT_TRUE(ZoGe::gLibVersion == ZoGeLibVersion::kReleaseNup);
    EXPECT_EQ(ZoGeLibVersion::kReleaseKor.majorVersion(), 1);
    EXPECT_EQ(ZoGeLibVersion::kRelease0_95.majorVersion(), 0);
    EXPECT_EQ(ZoGeLibVersion::kRelease0_95 < ZoGeLibVersion::kReleaseKor, 1);
    EXPECT_EQ(ZoGeLibVersion::kReleaseKor < ZoGeLibVersion::kReleaseNup, 1);

    struct Case {
        ZoGeLibVersion a, b;
        int lt, le, gt, ge, eq;
    };
    const Case cases[] = {
        {ZoGeLibVersion(1, 2, 0, 0), ZoGeLibVersion(1, 10, 0, 0), 1, 1, 0, 0, 0},
        {ZoGeLibVersion(2, 0, 0, 255), ZoGeLibVersion(2, 0, 0, 1), 0, 0, 1, 1, 0},
        {ZoGeLibVersion(3, 1, 4, 1), ZoGeLibVersion(3, 1, 4, 1), 0, 1, 0, 1, 1},
        {ZoGeLibVersion(200, 0, 0, 0), ZoGeLibVersion(100, 255, 255, 255), 0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a < c.b, c.lt);
        EXPECT_EQ(c.a <= c.b, c.le);
        EXPECT_EQ(c.a > c.b, c.gt);
        EXPECT_EQ(c.a >= c.b, c.ge);
        EXPECT_EQ(c.a == c.b, c.eq);
        EXPECT_EQ(c.a != c.b, 1 - c.eq);
    }

    ZoGeLibVersion v;
    v.setMajorVersion(7).setMinorVersion(6).setCorrectiveVersion(5).setSchemaVersion(4);
    EXPECT_TRUE(v == ZoGeLibVersion(7, 6, 5, 4));
}

TEST(Context, DefaultOrthoVector)
{
    struct Case {
        ZoGeVector3d in, out;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}},
        {{0.01, 0.01, 0}, {0, 0, -0.01}},
        {{1.0 / 64.0, 0, 1}, {0, 1.0 / 64.0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 1e-13, 0}, {-1e-13, 0, 0}}, // first candidate zero-length: second rule
    };
    for (const Case& c : cases) {
        ZoGeVector3d r(9, 9, 9);
        ZoGeContext::gOrthoVector(c.in, r);
        EXPECT_EQ(r.x, c.out.x);
        EXPECT_EQ(r.y, c.out.y);
        EXPECT_EQ(r.z, c.out.z);
    }
}

// Stand-in class to exercise the allocation entry; with an argument it takes a second object
// from the entry in its constructor, as the intersection object takes its links.
struct Probe {
    ZOGE_DECLARE_ALLOC_ENTRY
    Probe() { ++constructed; }
    explicit Probe(int) : inner(ZOGE_NEW(Probe)()) { ++constructed; }
    ~Probe() { delete inner; }
    Probe* inner = nullptr;
    static int constructed;
};
int Probe::constructed = 0;

TEST(AllocEntry, GoesThroughHooksAndNullRunsNoConstructor)
{
    zogetest::AllocProbe probe;
    Probe* p = ZOGE_NEW(Probe)();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(probe.allocations(), 1);
    EXPECT_EQ(probe.live(), 1);
    delete p;
    EXPECT_EQ(probe.live(), 0);

    int before = Probe::constructed;
    void (*errorFunc)() = ZoGeContext::gErrorFunc;
    static int errorCalls = 0;
    ZoGeContext::gErrorFunc = [] { ++errorCalls; };
    {
        zogetest::ScopedAllocFailure fail(0);
        Probe* q = ZOGE_NEW(Probe)();
        EXPECT_EQ(q, nullptr);
    }
    ZoGeContext::gErrorFunc = errorFunc;
    EXPECT_EQ(Probe::constructed, before);
    EXPECT_EQ(errorCalls, 0);
}

TEST(AllocEntry, HookExceptionPassesThroughAndReleasesWhatWasTaken)
{
    const int before = Probe::constructed;
    // The hook throws on the object itself: nothing is constructed, nothing taken.
    zogetest::faultAllocationAfter(0, true);
    EXPECT_THROW(ZOGE_NEW(Probe)(1), zogetest::HookThrew);
    EXPECT_EQ(Probe::constructed, before);
    // The hook throws inside the constructor: the outer block goes back to the hook.
    zogetest::AllocProbe probe;
    zogetest::faultAllocationAfter(1, true);
    EXPECT_THROW(ZOGE_NEW(Probe)(1), zogetest::HookThrew);
    EXPECT_EQ(probe.allocations(), 1);
    EXPECT_EQ(probe.live(), 0);
}

TEST(AllocEntry, CallersPlainNewNeverConstructsOnNull)
{
    // A caller's own new-expression uses the throwing form: a null answer of the hook becomes
    // std::bad_alloc, never a constructor run on null.
    const int before = Probe::constructed;
    {
        zogetest::ScopedAllocFailure fail(0);
        EXPECT_THROW(new Probe, std::bad_alloc);
    }
    EXPECT_EQ(Probe::constructed, before);
    Probe* p = new Probe;
    EXPECT_EQ(Probe::constructed, before + 1);
    delete p;
}

} // namespace
