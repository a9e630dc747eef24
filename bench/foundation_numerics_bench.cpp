// Foundation and numerics: point transformation, matrix inversion, quaternion composition,
// LU solves, the symmetric eigensystem, and the link graph (creation, destruction,
// notification). Each work runs on a fixed, seeded input set; where a peer library does the
// same work, both answers are compared on the whole set before anything is timed.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "zoge/zoge.h"

#ifdef ZOGE_BENCH_EIGEN
#include <Eigen/Dense>
#include <Eigen/Geometry>
#endif
#ifdef ZOGE_BENCH_GSL
#include <gsl/gsl_eigen.h>
#include <gsl/gsl_linalg.h>
#include <gsl/gsl_matrix.h>
#endif
#ifdef ZOGE_BENCH_GLPK
#include <glpk.h>
#endif
#ifdef ZOGE_BENCH_OCCT
#include <Geom_CartesianPoint.hxx>
#include <gp_Pnt.hxx>
#include <gp_Quaternion.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>
#endif

namespace {

using namespace zbench;

// Bound for the random rotation angles: randomPlacement and quatInput both draw from -kPi to kPi,
// one full turn, so rotations in either sense occur.
constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------
// Inputs

ZoGeVector3d randomUnit(Rng& rng)
{
    // Rejection sampling: points are drawn in the cube and kept only inside the unit ball, because
    // normalising the cube's corners as well would favour the diagonal directions. About half the
    // draws pass, so the loop ends after two tries on average.
    for (;;) {
        const ZoGeVector3d v(rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1));
        const double l = v.length();
        // The lower bound keeps the division away from tiny lengths, where rounding would spoil
        // the unit length. For example (0.9, 0.9, 0.9) has length 1.56 and is drawn again, while
        // (0.3, 0, 0.4) has length 0.5 and becomes (0.6, 0, 0.8).
        if (l > 0.1 && l <= 1.0)
            return ZoGeVector3d(v.x / l, v.y / l, v.z / l);
    }
}

// Rotation about an axis through a point, then a uniform scale and a translation: the
// placements a drawing is full of (uniform scale, so every peer represents them exactly).
ZoGeMatrix3d randomPlacement(Rng& rng)
{
    // The centre is off the origin, so the rotation alone already gives the matrix a translation
    // column.
    const ZoGePoint3d center(rng.uniform(-100, 100), rng.uniform(-100, 100), rng.uniform(-100, 100));
    ZoGeMatrix3d m = ZoGeMatrix3d::rotation(rng.uniform(-kPi, kPi), randomUnit(rng), center);
    // Each factor is multiplied on the left and so acts after what m already does. The scale comes
    // before the translation so that the offset itself is not scaled: 10 scaled by 2 and moved by
    // 5 gives 25, not 30.
    m.preMultBy(ZoGeMatrix3d::scaling(rng.uniform(0.5, 2.0), ZoGePoint3d::kOrigin));
    m.preMultBy(ZoGeMatrix3d::translation(
        ZoGeVector3d(rng.uniform(-1000, 1000), rng.uniform(-1000, 1000), rng.uniform(-1000, 1000))));
    return m;
}

// A drawing's worth of points: coordinates up to 1e4 units.
std::vector<ZoGePoint3d> randomPoints(Rng& rng, std::size_t n)
{
    std::vector<ZoGePoint3d> pts(n);
    for (auto& p : pts)
        p.set(rng.uniform(-1e4, 1e4), rng.uniform(-1e4, 1e4), rng.uniform(-1e4, 1e4));
    return pts;
}

// Dense general matrices with entries in [-1, 1]; the right-hand sides likewise.
struct LinearSystems {
    // Order shared by the matrices and vectors of the set; systems() also finds a set by it.
    int n = 0;
    // Parallel to b: a[k] and b[k] form system k, so the two vectors must stay the same length.
    std::vector<NmMatrix> a;
    std::vector<NmVector> b;
};

// Matrix row and right-hand side element are drawn in turn from the one generator, so changing n,
// count or the loop order changes the numbers of every later system drawn from the same rng.
LinearSystems randomSystems(Rng& rng, int n, int count)
{
    LinearSystems s;
    s.n = n;
    for (int k = 0; k < count; ++k) {
        NmMatrix m(n, n);
        NmVector v(n);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                m(i, j) = rng.uniform(-1, 1);
            v[i] = rng.uniform(-1, 1);
        }
        s.a.push_back(m);
        s.b.push_back(v);
    }
    return s;
}

// Draws the lower triangle with its diagonal and mirrors each value, so symmetry is exact and not
// merely within rounding. For n = 3 that is 6 draws for 9 entries. The solvers compared later may
// read only one triangle, which makes exact symmetry matter.
std::vector<NmMatrix> randomSymmetric(Rng& rng, int n, int count)
{
    std::vector<NmMatrix> out;
    for (int k = 0; k < count; ++k) {
        NmMatrix m(n, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j <= i; ++j)
                m(i, j) = m(j, i) = rng.uniform(-1, 1);
        out.push_back(m);
    }
    return out;
}

// Builds the row name used by both the check and the registration of a work, for example
// "lu_solve" with 8 gives "lu_solve_n8". Peers share a row only if they pass the same stem and
// size.
std::string sizeName(const char* stem, int n) { return std::string(stem) + "_n" + std::to_string(n); }

// ---------------------------------------------------------------------------------------------
// Point transformation by a placement, 1e5 points per iteration

constexpr std::size_t kPointCount = 100000;

// One placement and the points it is applied to; the checks and the timed loops read the same
// instance.
struct TransformInput {
    ZoGeMatrix3d m;
    std::vector<ZoGePoint3d> pts;
};

// Built on the first call and kept for the life of the program, so references to it stay valid.
// checkTransform makes that first call, which keeps the generation out of the timed loops. The
// seed is its own, so other input sets do not shift these numbers.
const TransformInput& transformInput()
{
    static const TransformInput in = [] {
        Rng rng(0x7a05e001);
        TransformInput t;
        t.m = randomPlacement(rng);
        t.pts = randomPoints(rng, kPointCount);
        return t;
    }();
    return in;
}

// Shared by the check and the benchmark, so the code that is timed is the code that was compared.
// It writes by index and does not resize: out must already hold at least as many points as in.pts.
void oursTransform(const TransformInput& in, std::vector<ZoGePoint3d>& out)
{
    const ZoGeMatrix3d& m = in.m;
    for (std::size_t i = 0; i < in.pts.size(); ++i)
        out[i] = m * in.pts[i];
}

const char* const kTransformWork = "transform_1e5_points";

// Runs our transformation once over the full set, then lets each peer compiled in transform the
// same points and compares coordinate by coordinate. With no peer defined there is nothing to
// compare, hence the maybe_unused tolerance.
void checkTransform()
{
    const TransformInput& in = transformInput();
    std::vector<ZoGePoint3d> ours(in.pts.size());
    oursTransform(in, ours);
    // Coordinates up to ~1e5 after the placement: agreement to a few ulps of that.
    [[maybe_unused]] const double tol = 1e-9;
#ifdef ZOGE_BENCH_EIGEN
    {
        // A default-constructed Affine3d leaves its matrix uninitialised, so all 16 entries are
        // copied, the bottom row included.
        Eigen::Affine3d t;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                t.matrix()(i, j) = in.m(i, j);
        for (std::size_t i = 0; i < in.pts.size(); ++i) {
            const Eigen::Vector3d q = t * Eigen::Vector3d(in.pts[i].x, in.pts[i].y, in.pts[i].z);
            for (int c = 0; c < 3; ++c)
                expectClose(kTransformWork, kEigen, "coordinate", ours[i][c], q[c], tol);
        }
    }
#endif
#ifdef ZOGE_BENCH_OCCT
    {
        const ZoGeMatrix3d& m = in.m;
        gp_Trsf t;
        // SetValues takes the upper three rows only, the fourth being implied. It stores a
        // similarity, that is a scale factor and a rotation, which is why the placements carry one
        // uniform scale and no shear.
        t.SetValues(m(0, 0), m(0, 1), m(0, 2), m(0, 3), m(1, 0), m(1, 1), m(1, 2), m(1, 3), m(2, 0), m(2, 1),
                    m(2, 2), m(2, 3));
        for (std::size_t i = 0; i < in.pts.size(); ++i) {
            const gp_Pnt q = gp_Pnt(in.pts[i].x, in.pts[i].y, in.pts[i].z).Transformed(t);
            expectClose(kTransformWork, kOcct, "x", ours[i].x, q.X(), tol);
            expectClose(kTransformWork, kOcct, "y", ours[i].y, q.Y(), tol);
            expectClose(kTransformWork, kOcct, "z", ours[i].z, q.Z(), tol);
        }
    }
#endif
}

// Registers one row per library. Each lambda converts the input to the library's own types before
// its loop, so only the transformation and the writing of results are timed.
void registerTransform()
{
    add(kTransformWork, kOurs, [](benchmark::State& st) {
        const TransformInput& in = transformInput();
        // Allocated once outside the loop: the timing covers no allocation, and oursTransform
        // finds the size it needs.
        std::vector<ZoGePoint3d> out(in.pts.size());
        for (auto _ : st) {
            oursTransform(in, out);
            // Handing over the pointer makes the buffer visible to the outside, and ClobberMemory
            // then forces the writes to count as observed. Without the pair the compiler could
            // drop the stores of an iteration that the next one overwrites.
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        // One iteration handles 100000 points, so the item count lets the report give points per
        // second beside the time per pass.
        st.SetItemsProcessed(st.iterations() * static_cast<long>(in.pts.size()));
    })->Unit(benchmark::kMicrosecond);
#ifdef ZOGE_BENCH_EIGEN
    add(kTransformWork, kEigen, [](benchmark::State& st) {
        const TransformInput& in = transformInput();
        Eigen::Affine3d t;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                t.matrix()(i, j) = in.m(i, j);
        // Points are copied into Eigen's own vector type beforehand, so the loop does not pay for
        // converting from ZoGePoint3d.
        std::vector<Eigen::Vector3d> pts(in.pts.size()), out(in.pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i)
            pts[i] = Eigen::Vector3d(in.pts[i].x, in.pts[i].y, in.pts[i].z);
        for (auto _ : st) {
            for (std::size_t i = 0; i < pts.size(); ++i)
                out[i] = t * pts[i];
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        st.SetItemsProcessed(st.iterations() * static_cast<long>(pts.size()));
    })->Unit(benchmark::kMicrosecond);
#endif
#ifdef ZOGE_BENCH_OCCT
    add(kTransformWork, kOcct, [](benchmark::State& st) {
        const TransformInput& in = transformInput();
        const ZoGeMatrix3d& m = in.m;
        gp_Trsf t;
        t.SetValues(m(0, 0), m(0, 1), m(0, 2), m(0, 3), m(1, 0), m(1, 1), m(1, 2), m(1, 3), m(2, 0), m(2, 1),
                    m(2, 2), m(2, 3));
        std::vector<gp_Pnt> pts(in.pts.size()), out(in.pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i)
            pts[i].SetCoord(in.pts[i].x, in.pts[i].y, in.pts[i].z);
        for (auto _ : st) {
            // Transformed returns a new point and leaves pts[i] as it was, so each iteration
            // starts from the same input; transforming in place would compound the placement from
            // pass to pass.
            for (std::size_t i = 0; i < pts.size(); ++i)
                out[i] = pts[i].Transformed(t);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        st.SetItemsProcessed(st.iterations() * static_cast<long>(pts.size()));
    })->Unit(benchmark::kMicrosecond);
#endif
}

// ---------------------------------------------------------------------------------------------
// Matrix inversion, one matrix per iteration, cycling through a set of placements

constexpr std::size_t kSetSize = 1024; // a power of two: the cycling index is masked

// The shared set of kSetSize placements, built on first use. Its length must stay kSetSize,
// because the timed loops index it through the mask without a bounds check.
const std::vector<ZoGeMatrix3d>& placements()
{
    static const std::vector<ZoGeMatrix3d> set = [] {
        Rng rng(0x7a05e002);
        std::vector<ZoGeMatrix3d> v(kSetSize);
        for (auto& m : v)
            m = randomPlacement(rng);
        return v;
    }();
    return set;
}

// Two works are kept apart because they do different amounts of computing: the plain inverse
// returns its result directly, the checked one takes a tolerance and also reports whether the
// matrix was singular.
const char* const kInverseWork = "matrix3d_inverse";
const char* const kCheckedInverseWork = "matrix3d_inverse_checked";

// Compares both inverse forms over all 1024 placements. Eigen's affine inverse is set against the
// plain form and its general 4 x 4 inverse with check against the checked form, while Open CASCADE
// is compared with the plain form only.
void checkInverse()
{
    const auto& set = placements();
    for (const ZoGeMatrix3d& m : set) {
        [[maybe_unused]] const ZoGeMatrix3d ours = m.inverse();
        ZoGeMatrix3d checked;
        // A placement is a rotation with a scale of at least 0.5, so its linear part has a
        // determinant of at least 0.125 and a report of singular can only be wrong.
        if (!m.inverse(checked, Nm::kDefaultTol))
            broken(kCheckedInverseWork, "a placement reported singular");
        // Entries of the inverse are at most ~2 (scale >= 0.5), the translation up to ~4e3.
        [[maybe_unused]] const double tol = 1e-9;
#ifdef ZOGE_BENCH_EIGEN
        Eigen::Affine3d t;
        Eigen::Matrix4d g;
        // The chained assignment fills the affine transform and the plain 4 x 4 matrix from the
        // same entry, so both Eigen routes start from identical numbers.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                t.matrix()(i, j) = g(i, j) = m(i, j);
        // The Affine hint tells Eigen to take the last row as 0 0 0 1 and to invert the 3 x 3 part
        // in general form, without assuming a pure rotation; the scale in the placements rules out
        // the Isometry shortcut.
        const Eigen::Affine3d ti = t.inverse(Eigen::Affine);
        Eigen::Matrix4d gi;
        bool invertible = false;
        g.computeInverseWithCheck(gi, invertible);
        if (!invertible)
            disagree(kCheckedInverseWork, kEigen, "Eigen reports a placement singular");
        // Three rows suffice: the bottom row of an affine inverse is 0 0 0 1 again.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) {
                expectClose(kInverseWork, kEigen, "entry", ours(i, j), ti.matrix()(i, j), tol);
                expectClose(kCheckedInverseWork, kEigen, "entry", checked(i, j), gi(i, j), tol);
            }
#endif
#ifdef ZOGE_BENCH_OCCT
        gp_Trsf tr;
        tr.SetValues(m(0, 0), m(0, 1), m(0, 2), m(0, 3), m(1, 0), m(1, 1), m(1, 2), m(1, 3), m(2, 0), m(2, 1),
                     m(2, 2), m(2, 3));
        const gp_Trsf tri = tr.Inverted();
        // Value counts rows and columns from 1, hence the shift, and includes the scale in the
        // entries it returns, so they compare directly with ours.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                expectClose(kInverseWork, kOcct, "entry", ours(i, j), tri.Value(i + 1, j + 1), tol);
#endif
    }
}

// Registers the plain and the checked inverse, each under its own work name. Every loop inverts
// one matrix per iteration and walks the set, so the branch and cache behaviour is not that of a
// single repeated input.
void registerInverse()
{
    add(kInverseWork, kOurs, [](benchmark::State& st) {
        const auto& set = placements();
        std::size_t i = 0;
        for (auto _ : st) {
            // With a set of 1024 the mask is 1023: index 1023 stays 1023 and 1024 wraps to 0. The
            // mask costs less than a division, which would be noticeable beside so short an
            // operation.
            ZoGeMatrix3d r = set[i++ & (kSetSize - 1)].inverse();
            benchmark::DoNotOptimize(r);
        }
    });
#ifdef ZOGE_BENCH_EIGEN
    add(kInverseWork, kEigen, [](benchmark::State& st) {
        // The conversion happens before the loop and makes a private copy, so the timed part
        // touches only Eigen's own types.
        std::vector<Eigen::Affine3d> set(kSetSize);
        for (std::size_t k = 0; k < kSetSize; ++k)
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    set[k].matrix()(i, j) = placements()[k](i, j);
        std::size_t i = 0;
        for (auto _ : st) {
            Eigen::Affine3d r = set[i++ & (kSetSize - 1)].inverse(Eigen::Affine);
            benchmark::DoNotOptimize(r);
        }
    });
#endif
#ifdef ZOGE_BENCH_OCCT
    add(kInverseWork, kOcct, [](benchmark::State& st) {
        std::vector<gp_Trsf> set(kSetSize);
        for (std::size_t k = 0; k < kSetSize; ++k) {
            const ZoGeMatrix3d& m = placements()[k];
            set[k].SetValues(m(0, 0), m(0, 1), m(0, 2), m(0, 3), m(1, 0), m(1, 1), m(1, 2), m(1, 3), m(2, 0),
                             m(2, 1), m(2, 2), m(2, 3));
        }
        std::size_t i = 0;
        for (auto _ : st) {
            gp_Trsf r = set[i++ & (kSetSize - 1)].Inverted();
            benchmark::DoNotOptimize(r);
        }
    });
#endif

    add(kCheckedInverseWork, kOurs, [](benchmark::State& st) {
        const auto& set = placements();
        std::size_t i = 0;
        // Declared outside the loop and overwritten by each call, as in the Eigen row below, so
        // both sides reuse one result object.
        ZoGeMatrix3d r;
        for (auto _ : st) {
            // The returned flag is passed to DoNotOptimize as well as the result, since otherwise
            // the singularity test could be removed as unused work.
            const int ok = set[i++ & (kSetSize - 1)].inverse(r, Nm::kDefaultTol);
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(r);
        }
    });
#ifdef ZOGE_BENCH_EIGEN
    add(kCheckedInverseWork, kEigen, [](benchmark::State& st) {
        std::vector<Eigen::Matrix4d> set(kSetSize);
        for (std::size_t k = 0; k < kSetSize; ++k)
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                    set[k](i, j) = placements()[k](i, j);
        std::size_t i = 0;
        Eigen::Matrix4d r;
        for (auto _ : st) {
            // Reset in each iteration because Eigen writes the flag through a reference, and the
            // value must come from this call.
            bool ok = false;
            set[i++ & (kSetSize - 1)].computeInverseWithCheck(r, ok);
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(r);
        }
    });
#endif
}

// ---------------------------------------------------------------------------------------------
// Quaternion composition, one product per iteration

struct QuatInput {
    // Angle-axis pairs, so every library builds its own quaternions from the same rotations.
    std::vector<std::array<double, 4>> a, b;
};

// Draws kSetSize pairs of rotations; a[k] and b[k] are the two factors of product k. Sides
// alternate in the draw, so both come from one stream without sharing values.
const QuatInput& quatInput()
{
    static const QuatInput in = [] {
        Rng rng(0x7a05e003);
        QuatInput q;
        for (std::size_t k = 0; k < kSetSize; ++k) {
            for (auto* side : {&q.a, &q.b}) {
                const ZoGeVector3d u = randomUnit(rng);
                // The layout is angle first, then the unit axis: index 0 is the angle and 1 to 3
                // are x, y, z. The three converters below rely on this order.
                side->push_back({rng.uniform(-kPi, kPi), u.x, u.y, u.z});
            }
        }
        return q;
    }();
    return in;
}

// Converts angle-axis rows to our quaternions, keeping the order, so element k still matches
// element k of the other libraries.
std::vector<ZoGeQuaternion> oursQuats(const std::vector<std::array<double, 4>>& aa)
{
    std::vector<ZoGeQuaternion> v;
    for (const auto& r : aa)
        v.emplace_back(r[0], ZoGeVector3d(r[1], r[2], r[3]));
    return v;
}

#ifdef ZOGE_BENCH_EIGEN
// Goes through AngleAxisd, which expects a unit axis and does not normalise it; randomUnit
// provides that.
std::vector<Eigen::Quaterniond> eigenQuats(const std::vector<std::array<double, 4>>& aa)
{
    std::vector<Eigen::Quaterniond> v;
    for (const auto& r : aa)
        v.emplace_back(Eigen::AngleAxisd(r[0], Eigen::Vector3d(r[1], r[2], r[3])));
    return v;
}
#endif
#ifdef ZOGE_BENCH_OCCT
// This constructor takes the axis before the angle, the reverse of the other two libraries, hence
// r[0] comes last.
std::vector<gp_Quaternion> occtQuats(const std::vector<std::array<double, 4>>& aa)
{
    std::vector<gp_Quaternion> v;
    for (const auto& r : aa)
        v.emplace_back(gp_Vec(r[1], r[2], r[3]), r[0]);
    return v;
}
#endif

// Used by the check and by each library's registration, which keeps their rows under one name.
const char* const kQuatWork = "quaternion_product";

// Multiplies each pair in every library compiled in and compares the resulting rotation matrices.
// Matrices also settle the sign question: q and -q are different quaternions but the same
// rotation, so comparing components could report a difference where there is none.
void checkQuaternion()
{
    const QuatInput& in = quatInput();
    const auto qa = oursQuats(in.a), qb = oursQuats(in.b);
    [[maybe_unused]] const double tol = 1e-12;
#ifdef ZOGE_BENCH_EIGEN
    const auto ea = eigenQuats(in.a), eb = eigenQuats(in.b);
#endif
#ifdef ZOGE_BENCH_OCCT
    // As with the other conversions, this is done once before the loop; only the product and the
    // matrix are formed per pair.
    const auto oa = occtQuats(in.a), ob = occtQuats(in.b);
#endif
    for (std::size_t k = 0; k < kSetSize; ++k) {
        // The quaternion's parts are private: compare the rotations they stand for.
        ZoGeMatrix3d ours;
        (qa[k] * qb[k]).getMatrix(ours);
#ifdef ZOGE_BENCH_EIGEN
        // The factors keep the same order in all libraries. Quaternion products do not commute, so
        // swapping a and b on one side would give another rotation.
        const Eigen::Matrix3d e = (ea[k] * eb[k]).toRotationMatrix();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                expectClose(kQuatWork, kEigen, "rotation entry", ours(i, j), e(i, j), tol);
#endif
#ifdef ZOGE_BENCH_OCCT
        const gp_Mat o = (oa[k] * ob[k]).GetMatrix();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                expectClose(kQuatWork, kOcct, "rotation entry", ours(i, j), o.Value(i + 1, j + 1), tol);
#endif
    }
}

// Registers one product per iteration for each library, with the operands converted beforehand and
// the results written to a preallocated array of kSetSize.
void registerQuaternion()
{
    add(kQuatWork, kOurs, [](benchmark::State& st) {
        const auto a = oursQuats(quatInput().a), b = oursQuats(quatInput().b);
        std::vector<ZoGeQuaternion> out(kSetSize);
        std::size_t i = 0;
        for (auto _ : st) {
            // The same masked index picks both factors and the result slot, so k stays below
            // kSetSize and every array is walked in step.
            const std::size_t k = i++ & (kSetSize - 1);
            out[k] = a[k] * b[k];
            benchmark::DoNotOptimize(out[k]);
        }
    });
#ifdef ZOGE_BENCH_EIGEN
    add(kQuatWork, kEigen, [](benchmark::State& st) {
        const auto a = eigenQuats(quatInput().a), b = eigenQuats(quatInput().b);
        std::vector<Eigen::Quaterniond> out(kSetSize);
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            out[k] = a[k] * b[k];
            benchmark::DoNotOptimize(out[k]);
        }
    });
#endif
#ifdef ZOGE_BENCH_OCCT
    add(kQuatWork, kOcct, [](benchmark::State& st) {
        const auto a = occtQuats(quatInput().a), b = occtQuats(quatInput().b);
        std::vector<gp_Quaternion> out(kSetSize);
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            out[k] = a[k] * b[k];
            benchmark::DoNotOptimize(out[k]);
        }
    });
#endif
}

// ---------------------------------------------------------------------------------------------
// LU solve of one dense system per iteration (the factorisation included)

const int kLuSizes[] = {3, 4, 8, 32};

// Returns the set of the given order. All sets are drawn from one generator in the order of
// kLuSizes, so inserting a size changes the systems of the sizes after it. References remain valid
// because the vector is never changed after it is built.
const LinearSystems& systems(int n)
{
    static const std::vector<LinearSystems> all = [] {
        std::vector<LinearSystems> v;
        Rng rng(0x7a05e004);
        // The largest order gets fewer systems to limit the memory walked: 256 matrices of order 8
        // take 128 KiB, and 64 of order 32 take 512 KiB.
        for (int n : kLuSizes)
            v.push_back(randomSystems(rng, n, n <= 8 ? 256 : 64));
        return v;
    }();
    for (const auto& s : all)
        if (s.n == n)
            return s;
    // Reached only for an order that is not in kLuSizes, and then yields the set of order 3.
    // Callers must pass a listed order, since they size their own storage by n.
    return all.front();
}

#ifdef ZOGE_BENCH_EIGEN
// The systems in Eigen's dynamically sized types; a[k] and b[k] belong together as in
// LinearSystems.
struct EigenSystems {
    std::vector<Eigen::MatrixXd> a;
    std::vector<Eigen::VectorXd> b;
};

// Copies entry by entry through (i, j), so the result does not depend on how either library lays
// out its storage.
EigenSystems eigenSystems(const LinearSystems& s)
{
    EigenSystems e;
    for (std::size_t k = 0; k < s.a.size(); ++k) {
        Eigen::MatrixXd m(s.n, s.n);
        Eigen::VectorXd v(s.n);
        for (int i = 0; i < s.n; ++i) {
            for (int j = 0; j < s.n; ++j)
                m(i, j) = s.a[k](i, j);
            v[i] = s.b[k][i];
        }
        e.a.push_back(m);
        e.b.push_back(v);
    }
    return e;
}
#endif

#ifdef ZOGE_BENCH_GSL
// GSL keeps its operands in its own allocations; copies of the set and the workspace live
// for one benchmark.
struct GslSystems {
    // Copies the systems into GSL matrices and allocates one set of working storage of order n,
    // which solve() uses again for each system. That keeps allocation out of the timed loop.
    explicit GslSystems(const LinearSystems& s) : n(s.n)
    {
        for (std::size_t k = 0; k < s.a.size(); ++k) {
            gsl_matrix* m = gsl_matrix_alloc(n, n);
            gsl_vector* v = gsl_vector_alloc(n);
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j)
                    gsl_matrix_set(m, i, j, s.a[k](i, j));
                gsl_vector_set(v, i, s.b[k][i]);
            }
            a.push_back(m);
            b.push_back(v);
        }
        work = gsl_matrix_alloc(n, n);
        x = gsl_vector_alloc(n);
        perm = gsl_permutation_alloc(n);
    }
    // The raw GSL pointers have no destructors of their own, so everything the constructor
    // allocated is released here.
    ~GslSystems()
    {
        for (auto* m : a)
            gsl_matrix_free(m);
        for (auto* v : b)
            gsl_vector_free(v);
        gsl_matrix_free(work);
        gsl_vector_free(x);
        gsl_permutation_free(perm);
    }
    // Copying would leave two objects holding the same pointers, and the second destructor would
    // free them again.
    GslSystems(const GslSystems&) = delete;
    GslSystems& operator=(const GslSystems&) = delete;

    // x = A⁻¹b for system k.
    void solve(std::size_t k)
    {
        // GSL's interface demands the sign of the row permutation, which matters for determinants
        // but not for a solve.
        int signum = 0;
        // The decomposition replaces its matrix by the factors L and U, so it works on a copy and
        // a[k] survives for the next round. The copy is timed, just as oursSolve pays for its own.
        gsl_matrix_memcpy(work, a[k]);
        gsl_linalg_LU_decomp(work, perm, &signum);
        gsl_linalg_LU_solve(work, perm, b[k], x);
    }

    int n;
    std::vector<gsl_matrix*> a;
    std::vector<gsl_vector*> b;
    gsl_matrix* work;
    // Holds the solution of the latest solve() only; read it before solving the next system.
    gsl_vector* x;
    gsl_permutation* perm;
};
#endif

#ifdef ZOGE_BENCH_EIGEN
// The same systems in Eigen's fixed-size types, whose factorisation the compiler unrolls.
template <int N>
struct EigenFixedSystems {
    // Fixed-size Eigen matrices may need stricter alignment than the default allocator is bound to
    // give before C++17, hence Eigen's aligned allocator.
    std::vector<Eigen::Matrix<double, N, N>, Eigen::aligned_allocator<Eigen::Matrix<double, N, N>>> a;
    std::vector<Eigen::Matrix<double, N, 1>, Eigen::aligned_allocator<Eigen::Matrix<double, N, 1>>> b;
};

// N must equal s.n: the loops run to N, known at compile time, and do not look at the order stored
// in the set.
template <int N>
EigenFixedSystems<N> eigenFixedSystems(const LinearSystems& s)
{
    EigenFixedSystems<N> e;
    for (std::size_t k = 0; k < s.a.size(); ++k) {
        Eigen::Matrix<double, N, N> m;
        Eigen::Matrix<double, N, 1> v;
        for (int i = 0; i < N; ++i) {
            for (int j = 0; j < N; ++j)
                m(i, j) = s.a[k](i, j);
            v[i] = s.b[k][i];
        }
        e.a.push_back(m);
        e.b.push_back(v);
    }
    return e;
}

// Solves every system with ours and with Eigen's fixed-size LU and compares the solutions. Whether
// our solver accepts these systems is tested in checkLu, which goes through the same sets.
template <int N>
void checkLuFixed(const std::string& work, const LinearSystems& s)
{
    const EigenFixedSystems<N> es = eigenFixedSystems<N>(s);
    Eigen::PartialPivLU<Eigen::Matrix<double, N, N>> lu;
    NmMatrix m;
    NmVector x;
    for (std::size_t k = 0; k < s.a.size(); ++k) {
        m = s.a[k];
        // The vector goes into solve() as the right-hand side and comes out as the solution, so it
        // is loaded again for each system.
        x = s.b[k];
        m.solve(x, Nm::kDefaultTol);
        double scale = 1.0;
        for (int i = 0; i < N; ++i)
            scale = std::max(scale, std::fabs(x[i]));
        lu.compute(es.a[k]);
        const Eigen::Matrix<double, N, 1> ex = lu.solve(es.b[k]);
        for (int i = 0; i < N; ++i)
            expectClose(work, kEigenFixed, "solution element", x[i], ex[i], 1e-9 * scale);
    }
}

// Takes the order as a template argument, because Eigen needs it at compile time. The lambda
// fetches systems(N), so N has to be one of kLuSizes.
template <int N>
void registerLuFixed(const std::string& work)
{
    add(work, kEigenFixed, [](benchmark::State& st) {
        const EigenFixedSystems<N> es = eigenFixedSystems<N>(systems(N));
        Eigen::PartialPivLU<Eigen::Matrix<double, N, N>> lu;
        Eigen::Matrix<double, N, 1> x;
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ % es.a.size();
            // Factorisation and solve both lie inside the loop; moving compute() out would time
            // the back substitution alone.
            lu.compute(es.a[k]);
            x = lu.solve(es.b[k]);
            benchmark::DoNotOptimize(x.data());
            benchmark::ClobberMemory();
        }
    });
}

// The fixed-size rows exist for the orders a geometry program meets most.
void checkLuFixedSizes()
{
    checkLuFixed<3>(sizeName("lu_solve", 3), systems(3));
    checkLuFixed<4>(sizeName("lu_solve", 4), systems(4));
    checkLuFixed<8>(sizeName("lu_solve", 8), systems(8));
}

// Must list the same orders as checkLuFixedSizes, so that no row is timed whose answers were not
// compared.
void registerLuFixedSizes()
{
    registerLuFixed<3>(sizeName("lu_solve", 3));
    registerLuFixed<4>(sizeName("lu_solve", 4));
    registerLuFixed<8>(sizeName("lu_solve", 8));
}
#endif

// Solves into x; the matrix work is the caller's, so its storage is reused as a caller would.
int oursSolve(const LinearSystems& s, std::size_t k, NmMatrix& work, NmVector& x)
{
    // Both operands are copied in afresh because solve() works in place, so the copies are part of
    // our timed work.
    work = s.a[k];
    x = s.b[k];
    return work.solve(x, Nm::kDefaultTol);
}

// Goes through each size and each system, requires our solver to accept it, and compares the
// solution with those of the peers compiled in. The fixed-size Eigen types are compared separately
// in checkLuFixed.
void checkLu()
{
    for (int n : kLuSizes) {
        const LinearSystems& s = systems(n);
        const std::string work = sizeName("lu_solve", n);
        // Left without a size here: the assignments in oursSolve give both the shape of the
        // system.
        NmMatrix m;
        NmVector x;
#ifdef ZOGE_BENCH_EIGEN
        const EigenSystems es = eigenSystems(s);
        // Passing n lets the solver allocate its storage up front, so compute() can reuse it for
        // each matrix of that order.
        Eigen::PartialPivLU<Eigen::MatrixXd> lu(n);
#endif
#ifdef ZOGE_BENCH_GSL
        GslSystems gs(s);
#endif
        for (std::size_t k = 0; k < s.a.size(); ++k) {
            if (!oursSolve(s, k, m, x))
                broken(work, "a random system reported singular");
            // The solutions' size varies with the conditioning; agreement relative to it.
            double scale = 1.0;
            for (int i = 0; i < n; ++i)
                scale = std::max(scale, std::fabs(x[i]));
            [[maybe_unused]] const double tol = 1e-9 * scale;
#ifdef ZOGE_BENCH_EIGEN
            lu.compute(es.a[k]);
            const Eigen::VectorXd ex = lu.solve(es.b[k]);
            for (int i = 0; i < n; ++i)
                expectClose(work, kEigen, "solution element", x[i], ex[i], tol);
#endif
#ifdef ZOGE_BENCH_GSL
            gs.solve(k);
            for (int i = 0; i < n; ++i)
                expectClose(work, kGsl, "solution element", x[i], gsl_vector_get(gs.x, i), tol);
#endif
        }
    }
}

// Adds one row per size and library under the names checkLu used. The lambdas capture n by value,
// because they may run after the loop variable is gone.
void registerLu()
{
    for (int n : kLuSizes) {
        const std::string work = sizeName("lu_solve", n);
        add(work, kOurs, [n](benchmark::State& st) {
            const LinearSystems& s = systems(n);
            NmMatrix m(n, n);
            NmVector x(n);
            std::size_t i = 0;
            for (auto _ : st) {
                // The index wraps by remainder here, not by mask, since the set length differs by
                // size: 256 for orders up to 8 and 64 for order 32.
                const int ok = oursSolve(s, i++ % s.a.size(), m, x);
                benchmark::DoNotOptimize(ok);
                benchmark::DoNotOptimize(x[0]);
            }
        });
#ifdef ZOGE_BENCH_EIGEN
        add(work, kEigen, [n](benchmark::State& st) {
            const EigenSystems es = eigenSystems(systems(n));
            Eigen::PartialPivLU<Eigen::MatrixXd> lu(n);
            Eigen::VectorXd x(n);
            std::size_t i = 0;
            for (auto _ : st) {
                const std::size_t k = i++ % es.a.size();
                lu.compute(es.a[k]);
                x = lu.solve(es.b[k]);
                benchmark::DoNotOptimize(x.data());
                benchmark::ClobberMemory();
            }
        });
#endif
#ifdef ZOGE_BENCH_GSL
        add(work, kGsl, [n](benchmark::State& st) {
            // Constructed inside the lambda but before the loop, so copying the set is not timed
            // and the destructor releases everything when the benchmark returns.
            GslSystems gs(systems(n));
            std::size_t i = 0;
            for (auto _ : st) {
                gs.solve(i++ % gs.a.size());
                benchmark::DoNotOptimize(gs.x->data);
                benchmark::ClobberMemory();
            }
        });
#endif
    }
}

// ---------------------------------------------------------------------------------------------
// Symmetric eigensystem, values and vectors, one matrix per iteration

const int kEigenSizes[] = {3, 10};

// Serves the two orders in kEigenSizes. Each has its own seed, so either set can change without
// altering the other. An order other than 3 selects the 10 x 10 set, so a new size needs a set of
// its own here.
const std::vector<NmMatrix>& symmetric(int n)
{
    static const std::vector<NmMatrix> three = [] {
        Rng rng(0x7a05e005);
        return randomSymmetric(rng, 3, 256);
    }();
    static const std::vector<NmMatrix> ten = [] {
        Rng rng(0x7a05e006);
        return randomSymmetric(rng, 10, 256);
    }();
    return n == 3 ? three : ten;
}

// A neutral form for the results of all libraries, so that comparePairs needs to know nothing of
// their matrix types.
struct EigenPairs {
    std::vector<double> values;
    std::vector<std::vector<double>> vectors; // vectors[i] belongs to values[i]
};

// Matches each of our eigenpairs with the peer's pair of the nearest value: values equal,
// vectors parallel (either sign). The random spectra are well separated, so the match is unique.
[[maybe_unused]] void comparePairs(const std::string& work, const char* peer, const EigenPairs& ours, const EigenPairs& theirs)
{
    const std::size_t n = ours.values.size();
    // The largest eigenvalue magnitude, at least 1, sets the scale of the eigenvalue tolerance,
    // since rounding errors follow the size of the whole spectrum and not of the single value.
    double scale = 1.0;
    for (double v : ours.values)
        scale = std::max(scale, std::fabs(v));
    for (std::size_t i = 0; i < n; ++i) {
        // The libraries may return their values in different orders, so position says nothing. For
        // ours = 2.0 and theirs = {-1.5, 0.3, 2.0} the distances are 3.5, 1.7 and 0, and best
        // moves from 0 through 1 to 2.
        std::size_t best = 0;
        for (std::size_t j = 1; j < n; ++j)
            if (std::fabs(theirs.values[j] - ours.values[i]) < std::fabs(theirs.values[best] - ours.values[i]))
                best = j;
        expectClose(work, peer, "eigenvalue", ours.values[i], theirs.values[best], 1e-10 * scale);
        // Two unit vectors have a dot product of 1 or -1 exactly when they are parallel, so this
        // tests the normalisation along with the direction. A deviation of 1e-7 corresponds to an
        // angle of about 4.5e-4 radians.
        double dot = 0.0;
        for (std::size_t r = 0; r < n; ++r)
            dot += ours.vectors[i][r] * theirs.vectors[best][r];
        expectClose(work, peer, "|cosine| of the eigenvectors", std::fabs(dot), 1.0, 1e-7);
    }
}

// Copies the matrix first, because eigensystem() puts the eigenvectors in its place, one per
// column, and the eigenvalues into d. A zero return means that it did not converge.
int oursEigen(const NmMatrix& a, NmMatrix& work, NmVector& d)
{
    work = a;
    return work.eigensystem(d);
}

#ifdef ZOGE_BENCH_GSL
// Owns the working matrix, the results and the workspace for one order n, so run() allocates
// nothing. The input matrices belong to the caller and must be of the same order.
struct GslEigen {
    explicit GslEigen(int n)
        : work(gsl_matrix_alloc(n, n)), evec(gsl_matrix_alloc(n, n)), eval(gsl_vector_alloc(n)),
          ws(gsl_eigen_symmv_alloc(n))
    {
    }
    ~GslEigen()
    {
        gsl_matrix_free(work);
        gsl_matrix_free(evec);
        gsl_vector_free(eval);
        gsl_eigen_symmv_free(ws);
    }
    // Not copyable, since a copy would share the raw pointers and free them a second time.
    GslEigen(const GslEigen&) = delete;
    GslEigen& operator=(const GslEigen&) = delete;

    // Leaves the eigenvalues in eval and the matching eigenvectors in the columns of evec,
    // replacing those of the previous run. GSL returns the values unsorted, which comparePairs
    // allows for.
    void run(const gsl_matrix* a)
    {
        gsl_matrix_memcpy(work, a); // the solver destroys its input
        gsl_eigen_symmv(work, eval, evec, ws);
    }

    gsl_matrix* work;
    gsl_matrix* evec;
    gsl_vector* eval;
    gsl_eigen_symmv_workspace* ws;
};

// Returns newly allocated matrices that the caller owns: each user must call gsl_matrix_free on
// every element once finished.
std::vector<gsl_matrix*> gslCopies(const std::vector<NmMatrix>& set)
{
    std::vector<gsl_matrix*> v;
    for (const NmMatrix& m : set) {
        gsl_matrix* g = gsl_matrix_alloc(m.rowDim(), m.colDim());
        for (int i = 0; i < m.rowDim(); ++i)
            for (int j = 0; j < m.colDim(); ++j)
                gsl_matrix_set(g, i, j, m(i, j));
        v.push_back(g);
    }
    return v;
}
#endif

#ifdef ZOGE_BENCH_EIGEN
// The Eigen matrices manage their own memory, so unlike gslCopies nothing has to be released by
// the caller.
std::vector<Eigen::MatrixXd> eigenCopies(const std::vector<NmMatrix>& set)
{
    std::vector<Eigen::MatrixXd> v;
    for (const NmMatrix& m : set) {
        Eigen::MatrixXd e(m.rowDim(), m.colDim());
        for (int i = 0; i < m.rowDim(); ++i)
            for (int j = 0; j < m.colDim(); ++j)
                e(i, j) = m(i, j);
        v.push_back(e);
    }
    return v;
}
#endif

// For each order, solves every matrix with our code, gathers the eigenpairs in EigenPairs and
// compares them with each peer compiled in.
void checkEigen()
{
    for (int n : kEigenSizes) {
        // Order 3 gives "eigensystem_3x3", the literal that the fixed-size check and registration
        // spell out. Changing the pattern here without changing them would split the 3 x 3 rows
        // into two works.
        const std::string work = "eigensystem_" + std::to_string(n) + "x" + std::to_string(n);
        const auto& set = symmetric(n);
        NmMatrix m;
        NmVector d(n);
#ifdef ZOGE_BENCH_EIGEN
        const auto es = eigenCopies(set);
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(n);
#endif
#ifdef ZOGE_BENCH_GSL
        const auto gs = gslCopies(set);
        GslEigen g(n);
#endif
        for (std::size_t k = 0; k < set.size(); ++k) {
            if (!oursEigen(set[k], m, d))
                broken(work, "the iteration did not converge");
            EigenPairs ours;
            // Column i of m holds the vector for d[i], so the inner loop runs over rows with the
            // column fixed.
            for (int i = 0; i < n; ++i) {
                ours.values.push_back(d[i]);
                std::vector<double> v(n);
                for (int r = 0; r < n; ++r)
                    v[r] = m(r, i);
                ours.vectors.push_back(v);
            }
#ifdef ZOGE_BENCH_EIGEN
            solver.compute(es[k]);
            EigenPairs e;
            for (int i = 0; i < n; ++i) {
                e.values.push_back(solver.eigenvalues()[i]);
                std::vector<double> v(n);
                for (int r = 0; r < n; ++r)
                    v[r] = solver.eigenvectors()(r, i);
                e.vectors.push_back(v);
            }
            comparePairs(work, kEigen, ours, e);
#endif
#ifdef ZOGE_BENCH_GSL
            g.run(gs[k]);
            EigenPairs p;
            for (int i = 0; i < n; ++i) {
                p.values.push_back(gsl_vector_get(g.eval, i));
                std::vector<double> v(n);
                for (int r = 0; r < n; ++r)
                    v[r] = gsl_matrix_get(g.evec, r, i);
                p.vectors.push_back(v);
            }
            comparePairs(work, kGsl, ours, p);
#endif
        }
#ifdef ZOGE_BENCH_GSL
        // Frees what gslCopies allocated, after the last comparison for this order has used it.
        for (auto* x : gs)
            gsl_matrix_free(x);
#endif
    }
}

#ifdef ZOGE_BENCH_EIGEN
// The 3 x 3 case in Eigen's fixed-size Matrix3d (its general iterative solver, as ours is).
std::vector<Eigen::Matrix3d, Eigen::aligned_allocator<Eigen::Matrix3d>> eigenFixed3(const std::vector<NmMatrix>& set)
{
    std::vector<Eigen::Matrix3d, Eigen::aligned_allocator<Eigen::Matrix3d>> v;
    for (const NmMatrix& m : set) {
        Eigen::Matrix3d e;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                e(i, j) = m(i, j);
        v.push_back(e);
    }
    return v;
}

// Repeats the 3 x 3 comparison for Eigen's fixed-size solver, which is separate code from the
// dynamic one in checkEigen and so needs its own agreement test.
void checkEigenFixed3()
{
    const std::string work = "eigensystem_3x3";
    const auto& set = symmetric(3);
    const auto es = eigenFixed3(set);
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver;
    NmMatrix m;
    NmVector d(3);
    for (std::size_t k = 0; k < set.size(); ++k) {
        if (!oursEigen(set[k], m, d))
            broken(work, "the iteration did not converge");
        // Both are new for each matrix, since the pairs are appended and must not pile up from one
        // matrix to the next.
        EigenPairs ours, e;
        solver.compute(es[k]);
        for (int i = 0; i < 3; ++i) {
            ours.values.push_back(d[i]);
            ours.vectors.push_back({m(0, i), m(1, i), m(2, i)});
            e.values.push_back(solver.eigenvalues()[i]);
            e.vectors.push_back({solver.eigenvectors()(0, i), solver.eigenvectors()(1, i), solver.eigenvectors()(2, i)});
        }
        comparePairs(work, kEigenFixed, ours, e);
    }
}

// Calls compute(), the iterative method that checkEigenFixed3 compared. Eigen also offers a
// closed-form solver for this size, which would be a different algorithm from ours.
void registerEigenFixed3()
{
    add("eigensystem_3x3", kEigenFixed, [](benchmark::State& st) {
        const auto set = eigenFixed3(symmetric(3));
        Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver;
        std::size_t i = 0;
        for (auto _ : st) {
            solver.compute(set[i++ % set.size()]);
            benchmark::DoNotOptimize(solver.eigenvalues().data());
            benchmark::ClobberMemory();
        }
    });
}
#endif

// Registers the eigensystem for both orders. Each row computes values and vectors, with the solver
// object and result storage made before the loop.
void registerEigen()
{
    for (int n : kEigenSizes) {
        const std::string work = "eigensystem_" + std::to_string(n) + "x" + std::to_string(n);
        add(work, kOurs, [n](benchmark::State& st) {
            const auto& set = symmetric(n);
            NmMatrix m(n, n);
            NmVector d(n);
            std::size_t i = 0;
            for (auto _ : st) {
                // The copy of the input inside oursEigen is timed, as is GSL's copy in run();
                // Eigen's solver likewise copies its argument into its own storage.
                const int ok = oursEigen(set[i++ % set.size()], m, d);
                benchmark::DoNotOptimize(ok);
                benchmark::DoNotOptimize(d[0]);
            }
        });
#ifdef ZOGE_BENCH_EIGEN
        add(work, kEigen, [n](benchmark::State& st) {
            const auto set = eigenCopies(symmetric(n));
            Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> solver(n);
            std::size_t i = 0;
            for (auto _ : st) {
                solver.compute(set[i++ % set.size()]);
                benchmark::DoNotOptimize(solver.eigenvalues().data());
                benchmark::ClobberMemory();
            }
        });
#endif
#ifdef ZOGE_BENCH_GSL
        add(work, kGsl, [n](benchmark::State& st) {
            const auto set = gslCopies(symmetric(n));
            GslEigen g(n);
            std::size_t i = 0;
            for (auto _ : st) {
                g.run(set[i++ % set.size()]);
                benchmark::DoNotOptimize(g.eval->data);
                benchmark::ClobberMemory();
            }
            // These matrices are not owned by g, so they are freed by hand when the loop is over.
            for (auto* x : set)
                gsl_matrix_free(x);
        });
#endif
    }
}

// ---------------------------------------------------------------------------------------------
// The link graph: creating and destroying linked objects, notification of dependants

// The smallest implementation object: a curve that counts the modifications it is told of.
class BenchCurve : public ZoGeImpObject {
public:
    // Answers for the 3D curve kind itself and leaves other ids to the base class, whatever flag2d
    // says for that one id.
    int isKindOf(ZoGe::EntityId id, int flag2d) const override
    {
        return id == ZoGe::kCurve3d ? 1 : ZoGeImpObject::isKindOf(id, flag2d);
    }
    ZoGe::EntityId type(int) const override { return ZoGe::kCurve3d; }
    // The copy is a new object with its count at zero; neither the count nor the links of this one
    // are carried over.
    ZoGeImpObject* copy() const override { return new BenchCurve; }
    // Only counts, so the notification rows measure the walk over the links and the virtual call,
    // with next to no work in the receiver.
    void eventModified(const ZoGeLink&) override { ++modified; }

    // Calls received since construction. It is never reset, so checkLinks uses new objects for
    // each count.
    long modified = 0;
};

// A base curve and its dependants (offset curves of it: each depends on the base).
struct Dependants {
    explicit Dependants(int count) : base(new BenchCurve)
    {
        for (int i = 0; i < count; ++i) {
            // The dependant creates the link and thereby owns it, while the base is the object
            // pointed at. Notification then runs from the base to the owners of its links.
            BenchCurve* d = new BenchCurve;
            if (d == nullptr || !d->createLink(*base, kLinkOffsetBase))
                broken("notify", "a link could not be created");
            deps.push_back(d);
        }
    }
    ~Dependants()
    {
        // Dependants go first: deleting a link's owner also removes the link, which checkLinks
        // tests, so the base has no links left when its turn comes.
        for (BenchCurve* d : deps)
            delete d;
        delete base;
    }
    // The object owns its curves through raw pointers, so a copy would delete them twice.
    Dependants(const Dependants&) = delete;
    Dependants& operator=(const Dependants&) = delete;

    long delivered() const
    {
        long sum = 0;
        for (const BenchCurve* d : deps)
            sum += d->modified;
        return sum;
    }

    // The object whose changes are announced; owned here and deleted last.
    BenchCurve* base;
    std::vector<BenchCurve*> deps;
};

const int kDependantCounts[] = {1, 10, 1000};

// Gives "notify_1_dependant" but "notify_10_dependants", and serves both the check and the
// registration.
std::string notifyName(int n) { return "notify_" + std::to_string(n) + (n == 1 ? "_dependant" : "_dependants"); }

// Verifies notification for each number of dependants and then the life of a single link. These
// works have no peer, so the expected counts are known in advance.
void checkLinks()
{
    for (int n : kDependantCounts) {
        Dependants g(n);
        g.base->notifyModified();
        g.base->notifyModified();
        // Two notifications to 1000 dependants must add up to 2000.
        if (g.delivered() != 2L * n)
            broken(notifyName(n), "not every dependant was told of each modification");
        // The sum alone could hide an error, for instance one dependant told three times and
        // another once, so each count is tested as well.
        for (const BenchCurve* d : g.deps)
            if (d->modified != 2)
                broken(notifyName(n), "a dependant was told more or less than twice");
    }
    BenchCurve* a = new BenchCurve;
    BenchCurve* b = new BenchCurve;
    if (!b->createLink(*a, kLinkOffsetBase) || a->numOwners(kLinkOffsetBase) != 1)
        broken("create_destroy_linked_pair", "the link was not made");
    // The owner is deleted while the other object lives on, so that a link left behind would show
    // in a->firstLink().
    delete b;
    if (a->firstLink() != nullptr)
        broken("create_destroy_linked_pair", "the link outlived its owner");
    delete a;
}

// These rows have no peer either. The notification graph is built once per run outside the loop,
// whereas the creation rows do their allocating inside it, since that is what they measure.
void registerLinks()
{
    for (int n : kDependantCounts) {
        add(notifyName(n), kOurs, [n](benchmark::State& st) {
            Dependants g(n);
            for (auto _ : st)
                g.base->notifyModified();
            // Counts single deliveries, so the rates for 1, 10 and 1000 dependants can be compared
            // per dependant.
            st.SetItemsProcessed(st.iterations() * n);
        });
    }
    // The allocation entry and the virtual destructor alone.
    add("create_destroy_object", kOurs, [](benchmark::State& st) {
        for (auto _ : st) {
            BenchCurve* c = new BenchCurve;
            benchmark::DoNotOptimize(c);
            delete c;
        }
    });
    // Two objects, the link between them (the link and both headers), then both gone.
    add("create_destroy_linked_pair", kOurs, [](benchmark::State& st) {
        for (auto _ : st) {
            BenchCurve* a = new BenchCurve;
            BenchCurve* b = new BenchCurve;
            const int ok = b->createLink(*a, kLinkOffsetBase);
            benchmark::DoNotOptimize(ok);
            // The link's owner is deleted before the object it refers to, the same order as in
            // Dependants and the one checkLinks has tested.
            delete b;
            delete a;
        }
    });
    // Linking and unlinking two objects that stay.
    add("create_remove_link", kOurs, [](benchmark::State& st) {
        // On the stack and outside the loop, so the timing holds the link operations alone. Each
        // iteration ends with the link removed, and the next starts from two unlinked objects.
        BenchCurve a, b;
        for (auto _ : st) {
            const int made = b.createLink(a, kLinkOffsetBase);
            const int removed = b.removeLink(a, kLinkOffsetBase);
            benchmark::DoNotOptimize(made);
            benchmark::DoNotOptimize(removed);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Creating and destroying a point entity: the wrapper and its implementation object

const std::vector<ZoGePoint3d>& entityPoints()
{
    // Again kSetSize points, so that registerPosition can mask its index, and a seed of their own.
    static const std::vector<ZoGePoint3d> pts = [] {
        Rng rng(0x7a05e007);
        return randomPoints(rng, kSetSize);
    }();
    return pts;
}

const char* const kPositionWork = "create_destroy_position";

// Checks that a position gives back the coordinates it was built from, bit for bit in effect:
// nothing is computed on the way, so no tolerance is allowed.
void checkPosition()
{
    for (const ZoGePoint3d& p : entityPoints()) {
        const ZoGePosition3d ours(p.x, p.y, p.z);
        const ZoGePoint3d held = ours.point3d();
        if (held.x != p.x || held.y != p.y || held.z != p.z)
            broken(kPositionWork, "the position does not hold its point");
#ifdef ZOGE_BENCH_OCCT
        // The tolerance of zero in the comparisons below is meant: both entities merely store the
        // three doubles.
        const Handle(Geom_CartesianPoint) theirs = new Geom_CartesianPoint(p.x, p.y, p.z);
        expectClose(kPositionWork, kOcct, "x", ours.point3d().x, theirs->X(), 0.0);
        expectClose(kPositionWork, kOcct, "y", ours.point3d().y, theirs->Y(), 0.0);
        expectClose(kPositionWork, kOcct, "z", ours.point3d().z, theirs->Z(), 0.0);
#endif
    }
}

void registerPosition()
{
    add(kPositionWork, kOurs, [](benchmark::State& st) {
        const auto& pts = entityPoints();
        std::size_t i = 0;
        for (auto _ : st) {
            const ZoGePoint3d& p = pts[i++ & (kSetSize - 1)];
            // Lives for one iteration only, so the loop times construction and destruction
            // together. Passing its address keeps the compiler from removing the object.
            ZoGePosition3d e(p.x, p.y, p.z);
            benchmark::DoNotOptimize(&e);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    // The same kind of object there: a point entity on the heap, reference counted.
    add(kPositionWork, kOcct, [](benchmark::State& st) {
        const auto& pts = entityPoints();
        std::size_t i = 0;
        for (auto _ : st) {
            const ZoGePoint3d& p = pts[i++ & (kSetSize - 1)];
            // The handle holds the only reference, so the heap object is deleted when e leaves
            // scope at the end of the iteration, and the loop again covers both ends of its life.
            Handle(Geom_CartesianPoint) e = new Geom_CartesianPoint(p.x, p.y, p.z);
            benchmark::DoNotOptimize(e.get());
        }
    });
#endif
}

// ---------------------------------------------------------------------------------------------
// Linear programs: maximise c.x with A x <= b, x >= 0, one problem per iteration, built from its
// data each time (A ~ U(0, 1), b ~ U(1, 2) n / 4, c ~ U(0, 1): bounded and feasible at 0)

const int kLpSizes[] = {10, 50};
// Problems per size. The timed loops wrap by remainder, so this need not be a power of two.
constexpr int kLpCount = 100;

struct LpProblem {
    int n = 0;
    // Element (i, j) is at i * n + j; for n = 10, row 2 and column 3 are at 23.
    std::vector<double> a; // row-major n x n
    std::vector<double> b;
    std::vector<double> c;
};

// Fills matrix, bounds and objective in that order from one generator. Positive bounds make x = 0
// feasible, and nonnegative coefficients in every row keep the variables from growing without
// limit.
std::vector<LpProblem> randomLps(Rng& rng, int n, int count)
{
    std::vector<LpProblem> out(static_cast<std::size_t>(count));
    for (LpProblem& p : out) {
        p.n = n;
        p.a.resize(static_cast<std::size_t>(n) * n);
        p.b.resize(n);
        p.c.resize(n);
        for (double& v : p.a)
            v = rng.unit();
        for (double& v : p.b)
            v = rng.uniform(1.0, 2.0) * n / 4.0;
        for (double& v : p.c)
            v = rng.unit();
    }
    return out;
}

// Holds the two sizes in kLpSizes, each with its own seed. A size other than 10 selects the set of
// order 50, so a further size needs its own set here.
const std::vector<LpProblem>& lpProblems(int n)
{
    static const std::vector<LpProblem> ten = [] {
        Rng rng(0x7a05e00a);
        return randomLps(rng, 10, kLpCount);
    }();
    static const std::vector<LpProblem> fifty = [] {
        Rng rng(0x7a05e00b);
        return randomLps(rng, 50, kLpCount);
    }();
    return n == 10 ? ten : fifty;
}

// Our tableau in storage reused from problem to problem: the structural variables are the
// columns (kind 3, ids 0 .. n-1), the slacks the rows (kind 1, ids n .. 2n-1), cost -c.
struct OursLp {
    explicit OursLp(int n)
        : n(n), a(n, n), b(n), cost(n), rowKinds(n), rowIds(n), colKinds(n), colIds(n)
    {
    }

    // Loads the whole tableau again before solving, because the solver leaves its final state in
    // the same members. The result is nonzero on success, and the final b, cost and ids stay in
    // place for checkOptimum to read.
    int solve(const LpProblem& p)
    {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                a(i, j) = p.a[static_cast<std::size_t>(i) * n + j];
            b[i] = p.b[i];
            rowKinds[i] = 1;
            rowIds[i] = n + i;
        }
        for (int j = 0; j < n; ++j) {
            // Negated because we maximise: a negative cost marks a column whose entry raises the
            // objective, and at the optimum no cost is left negative.
            cost[j] = -p.c[j];
            colKinds[j] = 3;
            colIds[j] = j;
        }
        // Passed by reference to receive the optimum; the start value is that of x = 0.
        objective = 0.0;
        return a.optimal(b, rowKinds, rowIds, cost, colKinds, colIds, objective, Nm::kDefaultTol);
    }

    int n;
    NmMatrix a;
    NmVector b;
    NmVector cost;
    NmIntVec rowKinds;
    // After the solve this tells which variable each row stands for: an id below n is a structural
    // variable, an id from n up is the slack of constraint id - n.
    NmIntVec rowIds;
    NmIntVec colKinds;
    NmIntVec colIds;
    double objective = 0.0;
};

// Optimality proved from the final tableau alone: x (basic structurals) is feasible, the
// duals y (reduced costs of the non-basic slacks) are feasible, and c.x = b.y.
void checkOptimum(const std::string& work, const LpProblem& p, const OursLp& t)
{
    const int n = p.n;
    // Variables not found in the matching list below are zero: non-basic structurals in x, and the
    // duals of constraints whose slack is basic in y.
    std::vector<double> x(n, 0.0), y(n, 0.0);
    // With n = 10, rowIds[4] = 7 means x[7] = b[4], while rowIds[4] = 12 is a slack and is
    // skipped.
    for (int i = 0; i < n; ++i)
        if (t.rowIds[i] < n)
            x[t.rowIds[i]] = t.b[i];
    // Likewise with n = 10, colIds[2] = 13 is the slack of constraint 3, so y[3] = cost[2].
    for (int j = 0; j < n; ++j)
        if (t.colIds[j] >= n)
            y[t.colIds[j] - n] = t.cost[j];
    double cx = 0.0, by = 0.0;
    // Index i serves twice: row i of A for the primal constraint, and column i, read as a[j * n +
    // i], for the dual one.
    for (int i = 0; i < n; ++i) {
        double ax = 0.0, aty = 0.0;
        for (int j = 0; j < n; ++j) {
            ax += p.a[static_cast<std::size_t>(i) * n + j] * x[j];
            aty += p.a[static_cast<std::size_t>(j) * n + i] * y[j];
        }
        // Four conditions, each with a margin of 1e-9 for rounding: A x <= b, x >= 0, y >= 0 and A
        // transposed times y >= c.
        if (ax > p.b[i] + 1e-9 || x[i] < -1e-9 || y[i] < -1e-9 || aty < p.c[i] - 1e-9)
            broken(work, "the final tableau is not primal and dual feasible");
        cx += p.c[i] * x[i];
        by += p.b[i] * y[i];
    }
    // For feasible x and y, c.x can never exceed b.y, so equal values prove both optimal without a
    // second solver. Comparing each with the objective also confirms the value the solver
    // returned.
    if (std::fabs(cx - t.objective) > 1e-9 || std::fabs(by - t.objective) > 1e-9)
        broken(work, "the objective is not the value of the primal and dual solutions");
}

#ifdef ZOGE_BENCH_GLPK
// GLPK's primal simplex without presolve, the problem built from the same data each time.
struct GlpkLp {
    // GLPK counts from 1 and ignores element 0 of these arrays, hence the extra place. Positions
    // are the same for each problem of this order, so ia and ja are filled once and only the
    // values change.
    explicit GlpkLp(int n) : n(n), ia(1 + n * n), ja(1 + n * n), ar(1 + n * n)
    {
        glp_term_out(GLP_OFF);
        // Sets every control parameter to its default, so it must come before the choices below or
        // it would undo them.
        glp_init_smcp(&parm);
        parm.msg_lev = GLP_MSG_OFF;
        parm.meth = GLP_PRIMAL;
        parm.presolve = GLP_OFF;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // For n = 10, the entry in row 2 and column 3 (from 0) goes to place 24 with ia =
                // 3 and ja = 4; solve() stores its value at the same place.
                ia[1 + i * n + j] = i + 1;
                ja[1 + i * n + j] = j + 1;
            }
    }

    // The optimum, or NaN when GLPK finds none.
    double solve(const LpProblem& p)
    {
        // A new problem object for each call means the simplex starts without a basis left over
        // from an earlier problem.
        glp_prob* lp = glp_create_prob();
        glp_set_obj_dir(lp, GLP_MAX);
        glp_add_rows(lp, n);
        glp_add_cols(lp, n);
        // GLP_UP uses only the upper bound and ignores the 0.0 given as the lower one.
        for (int i = 0; i < n; ++i)
            glp_set_row_bnds(lp, i + 1, GLP_UP, 0.0, p.b[i]);
        for (int j = 0; j < n; ++j) {
            // Necessary because GLPK fixes new columns at zero. GLP_LO sets x >= 0 and ignores the
            // last argument.
            glp_set_col_bnds(lp, j + 1, GLP_LO, 0.0, 0.0);
            glp_set_obj_coef(lp, j + 1, p.c[j]);
        }
        for (int k = 0; k < n * n; ++k)
            ar[1 + k] = p.a[k];
        glp_load_matrix(lp, n * n, ia.data(), ja.data(), ar.data());
        const int rc = glp_simplex(lp, &parm);
        // A return code of 0 only says that the simplex ran to its end; the status tells whether
        // it ended at an optimum. The value is read before the problem object is deleted.
        const double z = (rc == 0 && glp_get_status(lp) == GLP_OPT) ? glp_get_obj_val(lp) : NAN;
        glp_delete_prob(lp);
        return z;
    }

    int n;
    std::vector<int> ia;
    std::vector<int> ja;
    std::vector<double> ar;
    glp_smcp parm;
};
#endif

// Tests each problem twice over: checkOptimum proves our answer from the final tableau, with or
// without a peer, and GLPK's optimum is compared where it is compiled in.
void checkLp()
{
    for (int n : kLpSizes) {
        const std::string work = sizeName("lp_optimal", n);
        OursLp ours(n);
#ifdef ZOGE_BENCH_GLPK
        GlpkLp glpk(n);
#endif
        for (const LpProblem& p : lpProblems(n)) {
            if (!ours.solve(p))
                broken(work, "a bounded feasible problem was not solved");
            // Must follow the solve of the same problem directly, since ours keeps only the latest
            // tableau.
            checkOptimum(work, p, ours);
#ifdef ZOGE_BENCH_GLPK
            expectClose(work, kGlpk, "optimum", ours.objective, glpk.solve(p), 1e-9 * std::max(1.0, ours.objective));
#endif
        }
    }
}

// Both sides build their problem inside the loop from the same LpProblem, so the timings include
// setting it up as well as solving it.
void registerLp()
{
    for (int n : kLpSizes) {
        const std::string work = sizeName("lp_optimal", n);
        add(work, kOurs, [n](benchmark::State& st) {
            const std::vector<LpProblem>& ps = lpProblems(n);
            // One tableau serves the whole run, so our row pays for filling the storage but not
            // for allocating it.
            OursLp ours(n);
            std::size_t i = 0;
            for (auto _ : st) {
                const int ok = ours.solve(ps[i++ % ps.size()]);
                benchmark::DoNotOptimize(ok);
                benchmark::DoNotOptimize(ours.objective);
            }
        });
#ifdef ZOGE_BENCH_GLPK
        add(work, kGlpk, [n](benchmark::State& st) {
            const std::vector<LpProblem>& ps = lpProblems(n);
            GlpkLp glpk(n);
            std::size_t i = 0;
            for (auto _ : st) {
                const double z = glpk.solve(ps[i++ % ps.size()]);
                benchmark::DoNotOptimize(z);
            }
        });
#endif
    }
}

// Runs the checks first, then registers the rows. The checks also build the static input sets, so
// no benchmark has to generate them. A new work needs a line in both halves, and inside the Eigen
// guards if it uses Eigen's types.
void checkAndRegister()
{
    checkTransform();
    checkInverse();
    checkQuaternion();
    checkLu();
#ifdef ZOGE_BENCH_EIGEN
    checkLuFixedSizes();
    checkEigenFixed3();
#endif
    checkEigen();
    checkLinks();
    checkPosition();
    checkLp();

    registerTransform();
    registerInverse();
    registerQuaternion();
    registerLu();
    registerEigen();
#ifdef ZOGE_BENCH_EIGEN
    registerLuFixedSizes();
    registerEigenFixed3();
#endif
    registerPosition();
    registerLinks();
    registerLp();
}

} // namespace

// Passes checkAndRegister as a callback, which leaves it to runAll to decide when the checks and
// registrations take place.
int main(int argc, char** argv) { return zbench::runAll(argc, argv, checkAndRegister); }
