/*
 * Checks the box-bounded minimisers NmFuncN, which works from values alone, and NmFuncNGrad, which
 * also takes a gradient, on functions whose minima are known in closed form. A Plane2 is the
 * handle: valueOnly and withGradient wrap it, the library calls back through callF and callGrad,
 * and callF notes in the Plane2 how far outside its box a point lay. minOnRay works in place on
 * the caller's point, direction and value, so these are set again wherever a previous result would
 * disturb the next search. The Plane2 must outlive its wrapper, which is given a bare pointer to
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "tests/support/alloc_hooks.h"
#include "tests/support/slot_index.h"
#include "zoge/zoge.h"

namespace {

NmVector vec2(double x, double y)
{
    NmVector v(2);
    v[0] = x;
    v[1] = y;
    return v;
}

// A function of two variables with its gradient; the object is the callbacks' handle and
// records the farthest point evaluated beyond the box [lo, hi].
struct Plane2 {
    double (*f)(double, double);
    void (*grad)(double, double, double&, double&);
    // These bounds serve only to measure worstOutside. The box that the search obeys is passed
    // separately to valueOnly or withGradient, so the two must agree wherever worstOutside is
    // checked.
    double lo, hi;
    // Mutable because callF writes it through a const reference and the shared planes below are
    // const objects. It keeps the maximum over all calls and is not reset between searches.
    mutable double worstOutside = 0;
};

// A coordinate inside [lo, hi] makes both differences zero or negative, so worstOutside stays at
// its starting 0. With hi = 1, a coordinate of 1.00001 raises it to about 1e-5.
double callF(void* h, const NmVector& x)
{
    const Plane2& p = *static_cast<const Plane2*>(h);
    for (int i = 0; i < 2; ++i)
        p.worstOutside = std::fmax(p.worstOutside, std::fmax(p.lo - x[i], x[i] - p.hi));
    return p.f(x[0], x[1]);
}

NmVector callGrad(void* h, const NmVector& x)
{
    NmVector g(2);
    static_cast<const Plane2*>(h)->grad(x[0], x[1], g[0], g[1]);
    return g;
}

const Plane2 kMinusX = {[](double x, double) { return -x; },
                        [](double, double, double& gx, double& gy) { gx = -1, gy = 0; }, 0, 1};
const Plane2 kPlusX = {[](double x, double) { return x; },
                       [](double, double, double& gx, double& gy) { gx = 1, gy = 0; }, 0, 1};

// The handle parameter is a plain void*, hence the const_cast; callF casts back to const and
// writes nothing but the mutable member, so passing a const Plane2 is well defined.
NmFuncN valueOnly(const Plane2& p, double lo0, double lo1, double hi0, double hi1)
{
    return NmFuncN(const_cast<Plane2*>(&p), 2, callF, vec2(lo0, lo1), vec2(hi0, hi1));
}

NmFuncNGrad withGradient(const Plane2& p, double lo0, double lo1, double hi0, double hi1)
{
    return NmFuncNGrad(const_cast<Plane2*>(&p), 2, callF, callGrad, vec2(lo0, lo1), vec2(hi0, hi1));
}

TEST(NmFuncN, LayoutAndTable)
{
    // One pointer more, padded to the alignment of the corner vectors.
    const std::size_t align = alignof(NmFuncNGrad);
    // Rounds the sum up to a multiple of align. For instance, 96 bytes plus an 8-byte pointer at
    // alignment 16 gives (96 + 8 + 15) / 16 * 16 = 112.
    EXPECT_EQ(sizeof(NmFuncNGrad), (sizeof(NmFuncN) + sizeof(void*) + align - 1) / align * align);
    // Without a virtual destructor, an NmFuncNGrad must not be deleted through a pointer to
    // NmFuncN.
    EXPECT_FALSE(std::has_virtual_destructor<NmFuncN>::value);
    // The numeric values are pinned because callers may see them as plain ints; the case table of
    // the next test relies on them as well.
    EXPECT_EQ(int(Nm::kLineSearchFailed), 4);
    EXPECT_EQ(int(Nm::kInteriorMinimum), 5);
    EXPECT_EQ(int(Nm::kNoDecrease), 6);
    EXPECT_EQ(int(Nm::kNoDirection), 7);
    EXPECT_EQ(int(Nm::kBoundaryReached), 8);
#ifdef ZOGE_TEST_HAS_SLOT_INDEX
    // The same slot in both classes means the gradient form overrides the value-only search
    // instead of adding an entry, so a call through the base reaches it.
    EXPECT_EQ(zogetest::slotIndex(&NmFuncN::minOnRay), 0);
    EXPECT_EQ(zogetest::slotIndex(&NmFuncNGrad::minOnRay), 0);
#endif

    const NmFuncN empty;
    EXPECT_EQ(empty.dim(), 0);
    EXPECT_EQ(empty.handle(), nullptr);
    NmFuncN f = valueOnly(kMinusX, 0, 0, 1, 1);
    NmVector lo, hi;
    EXPECT_EQ(&f.setBracket(vec2(-1, -2), vec2(3, 4)), &f);
    // Copied after setBracket, so the copy has to carry the changed corners and not those given to
    // the constructor.
    NmFuncN copy(f);
    copy.bracket(lo, hi);
    EXPECT_TRUE(lo == vec2(-1, -2));
    EXPECT_TRUE(hi == vec2(3, 4));
    EXPECT_EQ(copy.dim(), 2);
    EXPECT_EQ(copy.computer(), &callF);
    EXPECT_EQ(copy(vec2(0.25, 9)), -0.25);
}

// Both forms of the line search on the same rays: the value-only form may end up to ten
// tolerances beyond a face, the gradient form stops on it.
TEST(NmFuncN, LineSearchCodesOfBothForms)
{
    // Stands before the functions and vectors are built, and its count must still be zero after
    // both loops.
    zogetest::AllocProbe probe;
    struct Case {
        const char* name;
        const Plane2* f;
        double px, py, dx, dy, tol;
        int code;
        double x, y, value; // value-only form
        int gradCode;
        double gx, gy, gvalue; // gradient form
        double dxAfter;        // the caller's direction afterwards (x component)
    };
    // In "to the face" the value-only form overshoots by 10 * 1e-6 and ends at 1.00001, where -x
    // is -1.00001, while the gradient form ends at exactly 1. In "only out of a face" the start
    // already lies on x = 1, so the outward component of the caller's direction is set to 0 and
    // nothing is left to follow. NAN marks a value that is not checked.
    const Case cases[] = {
        {"zero direction", &kMinusX, 0.5, 0.5, 0, 0, 1e-6, 7, 0.5, 0.5, -0.5, 7, 0.5, 0.5, -0.5, 0},
        {"only out of a face", &kMinusX, 1, 0.5, 1, 0, 1e-6, 7, 1, 0.5, -1, 7, 1, 0.5, -1, 0},
        {"uphill", &kPlusX, 0.5, 0.5, 1, 0, 1e-6, 6, 0.5, 0.5, NAN, 6, 0.5, 0.5, 0.5, 1},
        {"to the face", &kMinusX, 0.5, 0.5, 1, 0, 1e-6, 8, 1.00001, 0.5, -1.00001, 8, 1, 0.5, -1, 1},
    };
    for (const Case& c : cases) {
        for (int form = 0; form < 2; ++form) {
            const NmFuncN plain = valueOnly(*c.f, 0, 0, 1, 1);
            const NmFuncNGrad grad = withGradient(*c.f, 0, 0, 1, 1);
            // Both forms are called through a base reference, so the gradient search is reached by
            // virtual dispatch, as in code that knows only NmFuncN.
            const NmFuncN& f = form == 0 ? plain : static_cast<const NmFuncN&>(grad);
            NmVector p = vec2(c.px, c.py), d = vec2(c.dx, c.dy);
            // No case expects 99, so a search that finds no direction must still write the value
            // at its start, -0.5 or -1 here.
            double value = 99;
            const int code = f.minOnRay(p, d, value, c.tol);
            const int wantCode = form == 0 ? c.code : c.gradCode;
            EXPECT_EQ(code, wantCode) << c.name << " form " << form;
            EXPECT_NEAR(p[0], form == 0 ? c.x : c.gx, 1e-12) << c.name << " form " << form;
            EXPECT_NEAR(p[1], form == 0 ? c.y : c.gy, 1e-12) << c.name << " form " << form;
            const double want = form == 0 ? c.value : c.gvalue;
            if (!std::isnan(want)) {
                EXPECT_NEAR(value, want, 1e-12) << c.name << " form " << form;
            }
            EXPECT_EQ(d[0], c.dxAfter) << c.name << " form " << form;
        }
    }

    // No face within reach: the step limit is 1 / tol, taken whole.
    for (int form = 0; form < 2; ++form) {
        // With tolerance 1e-3 the limit is 1 / 1e-3 = 1000, far short of the faces at 1e30. The
        // search still answers kBoundaryReached, so that code does not prove that the point lies
        // on a face.
        const NmFuncN plain = valueOnly(kMinusX, -1e30, -1e30, 1e30, 1e30);
        const NmFuncNGrad grad = withGradient(kMinusX, -1e30, -1e30, 1e30, 1e30);
        const NmFuncN& f = form == 0 ? plain : static_cast<const NmFuncN&>(grad);
        NmVector p = vec2(0, 0), d = vec2(1, 0);
        double value = 0;
        EXPECT_EQ(f.minOnRay(p, d, value, 1e-3), Nm::kBoundaryReached);
        EXPECT_EQ(p[0], 1000.0);
        EXPECT_EQ(p[1], 0.0);
        EXPECT_EQ(value, -1000.0);
    }
    EXPECT_EQ(probe.allocations(), 0);
}

TEST(NmFuncN, SmallComponentsBoundTheStepToo)
{
    // The second component is below the tolerance, yet it reaches the face first.
    const Plane2 down = {[](double x, double y) { return -x - y; },
                         [](double, double, double& gx, double& gy) { gx = -1, gy = -1; }, 0, 1};
    const NmFuncN f = valueOnly(down, 0, 0, 1, 1);
    NmVector p = vec2(0.5, 0.9999), d = vec2(3e-6, 5e-7);
    double value = 0;
    EXPECT_EQ(f.minOnRay(p, d, value, 1e-6), Nm::kBoundaryReached);
    // The second component has 1.1e-4 of room including the ten tolerances, which gives t = 220
    // and p[0] = 0.50066. The first alone would allow t of about 166670 and carry p[1] to about
    // 1.083, well outside the box.
    const double t = (1 + 1e-5 - 0.9999) / 5e-7;
    EXPECT_NEAR(p[0], 0.5 + t * 3e-6, 1e-12);
    EXPECT_NEAR(p[1], 1 + 1e-5, 1e-12);
    EXPECT_LE(down.worstOutside, 1e-5 + 1e-12);
}

TEST(NmFuncN, InteriorMinimaAndAStalledSearch)
{
    // Both rise again before the far face: the halving brackets the minimum at 0.3.
    const Plane2 cosh3 = {[](double x, double) { return std::cosh(x - 0.3); },
                          [](double x, double, double& gx, double& gy) { gx = std::sinh(x - 0.3), gy = 0; }, 0, 1};
    const Plane2 bowl = {[](double x, double y) { return (x - 0.3) * (x - 0.3) + y * y; },
                         [](double x, double y, double& gx, double& gy) { gx = 2 * (x - 0.3), gy = 2 * y; }, 0, 1};
    NmVector p = vec2(0, 0), d = vec2(1, 0);
    double value = 0;
    EXPECT_EQ(valueOnly(cosh3, 0, 0, 1, 1).minOnRay(p, d, value, 1e-6), Nm::kInteriorMinimum);
    // The values are flat near the minimum: cosh rises by only 2e-6 at a distance of 2e-3, so a
    // search by values is held to a looser position than the gradient form below.
    EXPECT_NEAR(p[0], 0.3, 2e-3);
    EXPECT_EQ(p[1], 0.0);
    // Exact equality: the value handed back must be the one evaluated at the returned point, not
    // an estimate from the fitted parabola.
    EXPECT_EQ(value, std::cosh(p[0] - 0.3));
    for (const Plane2* f : {&cosh3, &bowl}) {
        // The previous search moved p to its minimum, so each gradient run needs a new start. The
        // direction can be reused because p lies on no face that d points out of.
        p = vec2(0, 0);
        EXPECT_EQ(withGradient(*f, 0, 0, 1, 1).minOnRay(p, d, value, 1e-9), Nm::kInteriorMinimum);
        EXPECT_NEAR(p[0], 0.3, 1e-8);
        EXPECT_NEAR(value, f->f(0.3, 0), 1e-15);
    }

    // On an exact quadratic the first parabola lands on the minimum and the far end of the
    // value-only bracket never comes within the tolerance: the search gives up and the
    // point stays.
    p = vec2(0, 0);
    EXPECT_EQ(valueOnly(bowl, 0, 0, 1, 1).minOnRay(p, d, value, 1e-6), Nm::kLineSearchFailed);
    EXPECT_EQ(p[0], 0.0);
}

TEST(NmFuncN, GradientFormMovesTheCallersPointOnlyWhenItFindsLess)
{
    // From outside the box, uphill: nothing found, the caller's point is not clamped.
    NmVector p = vec2(1.5, 0.5), d = vec2(1, 0);
    double value = 0;
    EXPECT_EQ(withGradient(kMinusX, 0, 0, 1, 1).minOnRay(p, d, value, 1e-6), Nm::kNoDirection);
    EXPECT_EQ(p[0], 1.5);
    // Pointing back into the box, -x grows, and along the second axis it stays the same. Neither
    // offers a smaller value, so the answer is kNoDecrease and p[0] remains 1.5.
    d = vec2(-1, 0);
    EXPECT_EQ(withGradient(kMinusX, 0, 0, 1, 1).minOnRay(p, d, value, 1e-6), Nm::kNoDecrease);
    EXPECT_EQ(p[0], 1.5);
    d = vec2(0, 1);
    EXPECT_EQ(withGradient(kMinusX, 0, 0, 1, 1).minOnRay(p, d, value, 1e-6), Nm::kNoDecrease);
    EXPECT_EQ(p[0], 1.5);

    // Vectors of another dimension give nothing to search along.
    NmVector p3(3, 0.5), d3(3, 1.0);
    EXPECT_EQ(valueOnly(kMinusX, 0, 0, 1, 1).minOnRay(p3, d3, value, 1e-6), Nm::kNoDirection);
    EXPECT_EQ(withGradient(kMinusX, 0, 0, 1, 1).minOnRay(p3, d3, value, 1e-6), Nm::kNoDirection);
    EXPECT_EQ(p3[0], 0.5);
}

TEST(NmFuncNGrad, ConjugateGradientMinimum)
{
    // The Plane2 bounds are 0, 0 here because worstOutside is not read in this test; the boxes
    // come from the case table.
    const Plane2 bowl12 = {[](double x, double y) { return (x - 1) * (x - 1) + (y - 2) * (y - 2); },
                           [](double x, double y, double& gx, double& gy) { gx = 2 * (x - 1), gy = 2 * (y - 2); }, 0, 0};
    const Plane2 bowl52 = {[](double x, double y) { return (x - 5) * (x - 5) + (y - 2) * (y - 2); },
                           [](double x, double y, double& gx, double& gy) { gx = 2 * (x - 5), gy = 2 * (y - 2); }, 0, 0};
    const Plane2 rosenbrock = {
        [](double x, double y) { return (1 - x) * (1 - x) + 100 * (y - x * x) * (y - x * x); },
        [](double x, double y, double& gx, double& gy) {
            // At the start (-1.2, 1), y - x * x is -0.44, so gx = -4.4 - 211.2 = -215.6 and gy =
            // -88. A gradient that disagrees with the value function would mislead the search.
            gx = -2 * (1 - x) - 400 * x * (y - x * x);
            gy = 200 * (y - x * x);
        },
        0, 0};
    struct Case {
        const char* name;
        const Plane2* f;
        double lo0, lo1, hi0, hi1, x0, y0, x, y, within;
    };
    // The last case keeps x at or below 0.5. For a given x the best y is x * x, which leaves (1 -
    // x)^2, still falling at the face, so the minimum is (0.5, 0.25). The bowl centred on (5, 2)
    // ends at (3, 2) by the same reasoning.
    const Case cases[] = {
        {"bowl inside", &bowl12, 0, 0, 3, 3, 0, 0, 1, 2, 1e-6},
        {"bowl beyond a face", &bowl52, 0, 0, 3, 3, 0, 0, 3, 2, 1e-6},
        {"Rosenbrock", &rosenbrock, -2, -2, 2, 2, -1.2, 1, 1, 1, 1e-6},
        {"Rosenbrock cut off", &rosenbrock, -2, -2, 0.5, 2, -1.2, 1, 0.5, 0.25, 1e-6},
    };
    for (const Case& c : cases) {
        const NmFuncNGrad f = withGradient(*c.f, c.lo0, c.lo1, c.hi0, c.hi1);
        NmVector x = vec2(c.x0, c.y0);
        double value = 0;
        EXPECT_EQ(f.minimum(x, value, 1e-12), 1) << c.name;
        EXPECT_NEAR(x[0], c.x, c.within) << c.name;
        EXPECT_NEAR(x[1], c.y, c.within) << c.name;
        // Recomputing the function at the returned x shows that value and point belong together,
        // even where x is only accurate to 1e-6.
        EXPECT_NEAR(value, c.f->f(x[0], x[1]), 1e-12) << c.name;
    }
}

} // namespace
