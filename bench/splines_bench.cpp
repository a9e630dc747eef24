// Splines: evaluating a NURBS curve with its first two derivatives. The curve is a cubic
// with 20 seeded control points, clamped and uniform on [0, 1] (17 spans); it is evaluated at
// 1e4 seeded parameters, once in random order (a span load and a power-basis conversion at
// nearly every call) and once ascending (a sweep that stays in each span). Where Open
// CASCADE is installed, Geom_BSplineCurve::D2 and GeomAdaptor_Curve::D2 do the same work on
// the same curve, and all answers are compared on the whole set before anything is timed.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "zoge/zoge.h"

#ifdef ZOGE_BENCH_OCCT
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>
#endif

namespace {

using namespace zbench;

constexpr int kDegree = 3;
constexpr int kPoints = 20;
// With single interior knots there are kSpans + 1 = 18 distinct knots. The full knot vector holds
// 3 + 18 + 3 = 24 values, which is kPoints + kDegree + 1, so changing the degree or point count
// carries through here.
constexpr int kSpans = kPoints - kDegree; // 17
constexpr std::size_t kParams = 10000;
constexpr double kAgree = 1e-12;

const std::string kRandomWork = "nurbs_eval_d2_random";
const std::string kSweepWork = "nurbs_eval_d2_sweep";
constexpr const char* kOcctAdaptor = "occt_adaptor";
const std::string kClosestWork = "nurbs_closest_point";
// The first query on a fresh curve: nothing sampled or cached yet.
const std::string kColdClosestWork = "nurbs_closest_point_cold";
const std::string kLengthWork = "nurbs_length";
constexpr std::size_t kQueries = 1000;
constexpr double kMaxOffset = 0.15;
constexpr double kWrongBeyond = 1e-9; // distance past the reference that counts as a wrong answer
constexpr double kLengthAgree = 1e-10; // relative
constexpr double kLengthTol = 1e-10;

struct Input {
    // Each knot value is stored once. The end multiplicities are added by the two curve builders,
    // each in the form its library expects.
    std::vector<double> distinctKnots; // 0, 1/17, ..., 1
    std::vector<ZoGePoint3d> points;
    std::vector<double> randomParams;
    std::vector<double> sweepParams;
};

const Input& input()
{
    // Built on the first call and never changed afterwards. The benchmarks registered later keep
    // pointers to these vectors, so they must stay in place for the whole run.
    static const Input in = [] {
        Input r;
        // The fixed seed makes runs comparable. All values come from one stream, so an extra draw
        // or a new order changes everything drawn after it.
        Rng rng(20261226);
        // The division gives exactly 0 at i = 0 and exactly 1 at i = 17, so the end knots equal
        // the 0.0 and 1.0 repeated in newOurs.
        for (int i = 0; i <= kSpans; ++i)
            r.distinctKnots.push_back(static_cast<double>(i) / kSpans);
        for (int i = 0; i < kPoints; ++i)
            r.points.push_back(ZoGePoint3d(rng.uniform(-10, 10), rng.uniform(-10, 10), rng.uniform(-10, 10)));
        for (std::size_t i = 0; i < kParams; ++i)
            r.randomParams.push_back(rng.unit());
        // Both workloads evaluate the same set of parameters, so a difference in their timings
        // comes from the order alone.
        r.sweepParams = r.randomParams;
        std::sort(r.sweepParams.begin(), r.sweepParams.end());
        return r;
    }();
    return in;
}

// Returns a new curve that the caller must delete.
ZoGeImpNurbCurve3d* newOurs()
{
    const Input& in = input();
    ZoGeKnotVector knots(1e-9);
    // Three zeros here and the 0 that starts distinctKnots make a multiplicity of 4, degree + 1,
    // which clamps the curve to its first control point. The ones after the loop do the same at
    // the other end.
    for (int i = 0; i < kDegree; ++i)
        knots.append(0.0);
    for (double k : in.distinctKnots)
        knots.append(k);
    for (int i = 0; i < kDegree; ++i)
        knots.append(1.0);
    ZoArray<ZoGePoint3d> pts;
    for (const ZoGePoint3d& p : in.points)
        pts.append(p);
    return new ZoGeImpNurbCurve3d(kDegree, knots, pts, 0);
}

#ifdef ZOGE_BENCH_OCCT
// Builds the same curve for the peer, whose arrays count from 1, hence the i + 1 below. The handle
// counts references, so callers delete nothing.
Handle(Geom_BSplineCurve) newOcct()
{
    const Input& in = input();
    TColgp_Array1OfPnt poles(1, kPoints);
    for (int i = 0; i < kPoints; ++i)
        poles.SetValue(i + 1, gp_Pnt(in.points[i].x, in.points[i].y, in.points[i].z));
    TColStd_Array1OfReal knots(1, kSpans + 1);
    TColStd_Array1OfInteger mults(1, kSpans + 1);
    for (int i = 0; i <= kSpans; ++i) {
        knots.SetValue(i + 1, in.distinctKnots[i]);
        // Multiplicities are 4 at both ends and 1 at the 16 interior knots. Their sum, 24, must
        // equal poles + degree + 1 or the constructor rejects the curve.
        mults.SetValue(i + 1, i == 0 || i == kSpans ? kDegree + 1 : 1);
    }
    return new Geom_BSplineCurve(poles, knots, mults, kDegree);
}

void compare(const std::string& work, const char* peer, const ZoGePoint3d& p, const ZoGeVector3d& d1,
             const ZoGeVector3d& d2, const gp_Pnt& q, const gp_Vec& e1, const gp_Vec& e2)
{
    auto near = [&](const char* what, double a, double b) {
        // The tolerance is absolute near zero and relative for large values: b = 0 allows 1e-12, b
        // = 999 allows 1e-9. Derivatives need this because they are much larger than the
        // coordinates.
        expectClose(work, peer, what, a, b, kAgree * (1.0 + std::fabs(b)));
    };
    near("x", p.x, q.X());
    near("y", p.y, q.Y());
    near("z", p.z, q.Z());
    near("dx", d1.x, e1.X());
    near("dy", d1.y, e1.Y());
    near("dz", d1.z, e1.Z());
    near("ddx", d2.x, e2.X());
    near("ddy", d2.y, e2.Y());
    near("ddz", d2.z, e2.Z());
}
#endif

// Our answers against a second evaluation of our own (point on curve) and, when present,
// Open CASCADE's, on every parameter.
void check()
{
    const Input& in = input();
    ZoGeImpNurbCurve3d* ours = newOurs();
    ZoArray<ZoGeVector3d> d;
    ZoGeImpPointOnCurve3d poc(*ours);
#ifdef ZOGE_BENCH_OCCT
    Handle(Geom_BSplineCurve) occt = newOcct();
    GeomAdaptor_Curve adaptor(occt);
#endif
    // The address of the set, not its contents, selects the workload name; registerAll repeats
    // this pattern.
    for (const std::vector<double>* set : {&in.randomParams, &in.sweepParams}) {
        const std::string& work = set == &in.randomParams ? kRandomWork : kSweepWork;
        for (double t : *set) {
            const ZoGePoint3d p = ours->evalPoint(t, 2, d);
            poc.setParameter(t);
            // The array from evalPoint starts at the first derivative, so d[1] matches deriv(2).
            // The second derivative gets a looser limit because interior spans of width 1/17 scale
            // second differences of the control points by 17 * 17 = 289, and rounding error grows
            // with them.
            if (poc.point().distanceTo(p) > 1e-12 || (poc.deriv(2) - d[1]).length() > 1e-9)
                broken(work, "evalPoint and a point on the curve disagree");
#ifdef ZOGE_BENCH_OCCT
            gp_Pnt q;
            gp_Vec e1, e2;
            occt->D2(t, q, e1, e2);
            compare(work, kOcct, p, d[0], d[1], q, e1, e2);
            adaptor.D2(t, q, e1, e2);
            compare(work, kOcctAdaptor, p, d[0], d[1], q, e1, e2);
#endif
        }
    }
    delete ours;
}

// Closest-point queries: points C(t) + d n off the curve, n perpendicular to C'(t) (the
// tangent crossed with z), d in [0, kMaxOffset]; every 20th query lies on the curve.
const std::vector<ZoGePoint3d>& closestQueries()
{
    static const std::vector<ZoGePoint3d> qs = [] {
        std::vector<ZoGePoint3d> r;
        Rng rng(20261227);
        ZoGeImpNurbCurve3d* c = newOurs();
        ZoArray<ZoGeVector3d> d;
        for (std::size_t i = 0; i < kQueries; ++i) {
            const double t = rng.unit();
            // The offset is drawn even for queries that end up on the curve, so the later queries
            // do not depend on which ones those are.
            const double off = rng.uniform(0, kMaxOffset);
            const ZoGePoint3d p = c->evalPoint(t, 1, d);
            ZoGeVector3d n = d[0].crossProduct(ZoGeVector3d(0, 0, 1));
            n = n * (1.0 / n.length());
            // Indices 0, 20, 40 and so on give 50 on-curve queries out of 1000, with a distance
            // near zero. For the others, off is only an upper bound on the distance, as another
            // stretch of the curve may pass closer; that is why a reference search is needed.
            r.push_back(i % 20 == 0 ? p : p + n * off);
        }
        delete c;
        return r;
    }();
    return qs;
}

// Reference distance: dense sampling, then Newton on (C(t) - q).C'(t) from the best samples.
double referenceDistance(const ZoGeImpNurbCurve3d& c, const ZoGePoint3d& q)
{
    // 4001 samples over 17 spans is about 235 per span, dense enough to give Newton close starting
    // points.
    constexpr int kSamples = 4000;
    constexpr int kSeeds = 4;
    ZoArray<ZoGeVector3d> d;
    std::vector<std::pair<double, double>> samples; // distance, parameter
    for (int i = 0; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        samples.emplace_back(c.evalPoint(t, 0, d).distanceTo(q), t);
    }
    // Pairs compare by distance first, so the four nearest samples move to the front. They may be
    // neighbours around the same minimum.
    std::partial_sort(samples.begin(), samples.begin() + kSeeds, samples.end());
    double best = samples.front().first;
    for (int s = 0; s < kSeeds; ++s) {
        double t = samples[s].second;
        for (int it = 0; it < 50; ++it) {
            const ZoGePoint3d p = c.evalPoint(t, 2, d);
            const ZoGeVector3d r = p - q;
            const double f = r.dotProduct(d[0]);
            // The derivative of f by the product rule: C'.C' + (C - q).C''.
            const double df = d[0].dotProduct(d[0]) + r.dotProduct(d[1]);
            // A df that is zero or negative means t is not in the basin of a minimum, and a step
            // would divide by zero or head for a maximum. The negated form also stops on NaN.
            if (!(df > 0))
                break;
            // Clamping keeps the parameter in the curve's domain. When the nearest point is an
            // end, next stays at 0 or 1 and the step test below ends the loop.
            const double next = std::min(1.0, std::max(0.0, t - f / df));
            // Recorded before the convergence test so that the last step counts too. Keeping the
            // minimum means a diverging iteration can't spoil an earlier result.
            best = std::min(best, c.evalPoint(next, 0, d).distanceTo(q));
            if (std::fabs(next - t) < 1e-16)
                break;
            t = next;
        }
    }
    return best;
}

// Wrong answers of our own are passed to broken, while those of the peer are only counted and
// printed, since they say nothing about this library.
void checkClosest()
{
    ZoGeImpNurbCurve3d* c = newOurs();
    ZoGeImpPointOnCurve3d poc(*c);
    int oursWrong = 0;
#ifdef ZOGE_BENCH_OCCT
    Handle(Geom_BSplineCurve) occt = newOcct();
    GeomAPI_ProjectPointOnCurve proj;
    int occtWrong = 0;
#endif
    for (const ZoGePoint3d& q : closestQueries()) {
        const double ref = referenceDistance(*c, q);
        c->getClosestPointTo(q, poc, ZoGeTol());
        if (poc.point().distanceTo(q) > ref + kWrongBeyond)
            ++oursWrong;
#ifdef ZOGE_BENCH_OCCT
        proj.Init(gp_Pnt(q.x, q.y, q.z), occt);
        // A projection finds only perpendicular feet and may find none, for example when an end of
        // the curve is nearest. The count is tested first because LowerDistance throws when there
        // is no solution.
        if (proj.NbPoints() == 0 || proj.LowerDistance() > ref + kWrongBeyond)
            ++occtWrong;
#endif
    }
    delete c;
#ifdef ZOGE_BENCH_OCCT
    std::fprintf(stderr, "%s: occt wrong answers: %d of %zu\n", kClosestWork.c_str(), occtWrong, kQueries);
#endif
    if (oursWrong != 0)
        broken(kClosestWork, std::to_string(oursWrong) + " closest points beyond the reference distance");
}

void checkLength()
{
    ZoGeImpNurbCurve3d* c = newOurs();
    const double ours = c->length(0.0, 1.0, kLengthTol);
    delete c;
    // Written as a negation so that a NaN length fails as well.
    if (!(ours > 0))
        broken(kLengthWork, "length is not positive");
#ifdef ZOGE_BENCH_OCCT
    GeomAdaptor_Curve a(newOcct());
    const double theirs = GCPnts_AbscissaPoint::Length(a, kLengthTol);
    // The allowed difference scales with the length: for a length of 100 it is 1e-8.
    expectClose(kLengthWork, kOcct, "length", ours, theirs, kLengthAgree * theirs);
#endif
}

// Hook allocations while evaluating: the span cache is made once, then reused.
long gHookAllocations = 0;
void* (*gSavedAlloc)(unsigned int) = nullptr;
// Forwards to the saved allocator, so gSavedAlloc must be set before this function is installed as
// the hook.
void* countingAlloc(unsigned int size)
{
    ++gHookAllocations;
    return gSavedAlloc(size);
}

// The counter is never reset, so this check expects to run once per process. It sees only requests
// that go through gAllocMem.
void checkNoAllocationPerCall()
{
    const Input& in = input();
    ZoGeImpNurbCurve3d* c = newOurs();
    ZoArray<ZoGeVector3d> d;
    // A warm-up call: the one-time cache and the growth of d happen here, before counting begins.
    c->evalPoint(0.5, 2, d);
    gSavedAlloc = ZoGeContext::gAllocMem;
    ZoGeContext::gAllocMem = countingAlloc;
    for (double t : in.randomParams)
        c->evalPoint(t, 2, d);
    // The hook is restored before the curve is deleted, so only the evaluation loop runs under the
    // counting allocator.
    ZoGeContext::gAllocMem = gSavedAlloc;
    delete c;
    if (gHookAllocations != 0)
        broken(kRandomWork, "evaluation allocates through the hook");
}

// One curve serves all iterations, so its span cache carries over from call to call, as the random
// and sweep workloads intend. params must not be empty.
void runOurs(benchmark::State& st, const std::vector<double>& params)
{
    ZoGeImpNurbCurve3d* c = newOurs();
    ZoArray<ZoGeVector3d> d;
    std::size_t i = 0;
    for (auto _ : st) {
        const ZoGePoint3d p = c->evalPoint(params[i], 2, d);
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(d[1]);
        // The index wraps because the framework chooses the iteration count. In the sweep this
        // adds one jump from the last span back to the first every 10000 calls.
        if (++i == params.size())
            i = 0;
    }
    delete c;
}

// The checks run before any benchmark is added. They also build the shared input and query sets,
// so no timed loop pays for creating them.
void registerAll()
{
    check();
    checkNoAllocationPerCall();
    checkClosest();
    checkLength();
    // The warm case: the curve outlives the loop, so samples cached by earlier queries are reused
    // by later ones.
    add(kClosestWork, kOurs, [](benchmark::State& st) {
        ZoGeImpNurbCurve3d* c = newOurs();
        ZoGeImpPointOnCurve3d poc(*c);
        const std::vector<ZoGePoint3d>& qs = closestQueries();
        std::size_t i = 0;
        for (auto _ : st) {
            c->getClosestPointTo(qs[i], poc, ZoGeTol());
            benchmark::DoNotOptimize(poc.parameter());
            if (++i == qs.size())
                i = 0;
        }
        delete c;
    });
    add(kColdClosestWork, kOurs, [](benchmark::State& st) {
        const std::vector<ZoGePoint3d>& qs = closestQueries();
        std::size_t i = 0;
        for (auto _ : st) {
            st.PauseTiming();
            // A new curve for each iteration keeps every query cold. Building and deleting it
            // happen while the timer is paused.
            ZoGeImpNurbCurve3d* c = newOurs();
            st.ResumeTiming();
            {
                // The block places the construction and destruction of the point object inside the
                // timed part, along with the query itself.
                ZoGeImpPointOnCurve3d poc(*c);
                c->getClosestPointTo(qs[i], poc, ZoGeTol());
                benchmark::DoNotOptimize(poc.parameter());
            }
            st.PauseTiming();
            delete c;
            st.ResumeTiming();
            if (++i == qs.size())
                i = 0;
        }
    });
    add(kLengthWork, kOurs, [](benchmark::State& st) {
        ZoGeImpNurbCurve3d* c = newOurs();
        for (auto _ : st)
            benchmark::DoNotOptimize(c->length(0.0, 1.0, kLengthTol));
        delete c;
    });
#ifdef ZOGE_BENCH_OCCT
    add(kClosestWork, kOcct, [](benchmark::State& st) {
        Handle(Geom_BSplineCurve) c = newOcct();
        GeomAPI_ProjectPointOnCurve proj;
        const std::vector<ZoGePoint3d>& qs = closestQueries();
        std::size_t i = 0;
        for (auto _ : st) {
            proj.Init(gp_Pnt(qs[i].x, qs[i].y, qs[i].z), c);
            benchmark::DoNotOptimize(proj.LowerDistance());
            if (++i == qs.size())
                i = 0;
        }
    });
    add(kColdClosestWork, kOcct, [](benchmark::State& st) {
        const std::vector<ZoGePoint3d>& qs = closestQueries();
        std::size_t i = 0;
        for (auto _ : st) {
            st.PauseTiming();
            Handle(Geom_BSplineCurve) c = newOcct();
            st.ResumeTiming();
            {
                // Constructing the projector is part of the cold cost. The block ends its life
                // before Nullify, so that call drops the last reference and the curve is freed
                // while the timer is paused.
                GeomAPI_ProjectPointOnCurve proj(gp_Pnt(qs[i].x, qs[i].y, qs[i].z), c);
                benchmark::DoNotOptimize(proj.LowerDistance());
            }
            st.PauseTiming();
            c.Nullify();
            st.ResumeTiming();
            if (++i == qs.size())
                i = 0;
        }
    });
    add(kLengthWork, kOcct, [](benchmark::State& st) {
        GeomAdaptor_Curve a(newOcct());
        for (auto _ : st)
            benchmark::DoNotOptimize(GCPnts_AbscissaPoint::Length(a, kLengthTol));
    });
#endif
    const Input& in = input();
    for (const std::vector<double>* set : {&in.randomParams, &in.sweepParams}) {
        const std::string& work = set == &in.randomParams ? kRandomWork : kSweepWork;
        // The lambda copies the pointer, not the loop variable's address. It points into the
        // static input, so it is still valid when the benchmark runs after this function returns.
        add(work, kOurs, [set](benchmark::State& st) { runOurs(st, *set); });
#ifdef ZOGE_BENCH_OCCT
        add(work, kOcct, [set](benchmark::State& st) {
            Handle(Geom_BSplineCurve) c = newOcct();
            gp_Pnt q;
            gp_Vec e1, e2;
            std::size_t i = 0;
            for (auto _ : st) {
                c->D2((*set)[i], q, e1, e2);
                benchmark::DoNotOptimize(q);
                benchmark::DoNotOptimize(e2);
                if (++i == set->size())
                    i = 0;
            }
        });
        // The adaptor is timed apart from the plain curve because it keeps evaluation state
        // between calls, which can favour parameters that stay in one span.
        add(work, kOcctAdaptor, [set](benchmark::State& st) {
            Handle(Geom_BSplineCurve) c = newOcct();
            GeomAdaptor_Curve a(c);
            gp_Pnt q;
            gp_Vec e1, e2;
            std::size_t i = 0;
            for (auto _ : st) {
                a.D2((*set)[i], q, e1, e2);
                benchmark::DoNotOptimize(q);
                benchmark::DoNotOptimize(e2);
                if (++i == set->size())
                    i = 0;
            }
        });
#endif
    }
}

} // namespace

// registerAll is handed over as a callback, so the checks run when runAll calls it, not before.
int main(int argc, char** argv)
{
    return zbench::runAll(argc, argv, registerAll);
}
