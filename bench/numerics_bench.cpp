// Numerics toolkit: building sample sequences in an index-linked vector list, and the
// quadratures of a scalar function object. Each work runs
// on a fixed, seeded input set; where a peer does the same work, both answers are compared
// on the whole set before anything is timed.

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "zoge/zoge.h"

#ifdef ZOGE_BENCH_GSL
#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>
#endif

namespace {

using namespace zbench;

// ---------------------------------------------------------------------------------------------
// Appending to a vector list: the adaptive sampler's cap of 2^20 nodes, of a point with its
// derivative (dimension 4, a 2D record) and with two derivatives (dimension 10, 3D), beside
// push_back of the same doubles into an unreserved std::vector.

constexpr int kListNodes = 1 << 20;
constexpr std::size_t kListSources = 1024; // a power of two: the cycling index is masked
constexpr const char* kStdVector = "std_vector";

const std::vector<NmVector>& listSources(int dim)
{
    static std::vector<NmVector> sets[2];
    std::vector<NmVector>& set = sets[dim == 4 ? 0 : 1];
    if (set.empty()) {
        Rng rng(0x5e0a1157u + static_cast<unsigned>(dim));
        set.resize(kListSources);
        for (NmVector& v : set) {
            v.reset(dim);
            for (int k = 0; k < dim; ++k)
                v[k] = rng.uniform(-100, 100);
        }
    }
    return set;
}

void oursAppend(NmVectorList& list, const std::vector<NmVector>& src)
{
    for (int i = 0; i < kListNodes; ++i)
        list.append(src[static_cast<std::size_t>(i) & (kListSources - 1)]);
}

void stdAppend(std::vector<double>& out, const std::vector<NmVector>& src)
{
    for (int i = 0; i < kListNodes; ++i) {
        const NmVector& v = src[static_cast<std::size_t>(i) & (kListSources - 1)];
        for (int k = 0; k < v.dim(); ++k)
            out.push_back(v[k]);
    }
}

std::string listWork(int dim) { return "vector_list_append_2^20_d" + std::to_string(dim); }

void checkListAppend(int dim)
{
    const std::string work = listWork(dim);
    const std::vector<NmVector>& src = listSources(dim);
    NmVectorList list;
    oursAppend(list, src);
    std::vector<double> flat;
    stdAppend(flat, src);
    if (list.tail() != kListNodes - 1)
        broken(work, "the list does not end at its last node");
    // Appended nodes lie in link order 0, 1, 2, ...
    list.setCurrent(0);
    NmVector v;
    for (int i = 0; i < kListNodes; ++i, list.next()) {
        if (list.current() != i)
            broken(work, "link order differs from insertion order");
        list.currentValue(v);
        for (int k = 0; k < dim; ++k)
            expectClose(work, kStdVector, "value", v[k], flat[static_cast<std::size_t>(i) * dim + k], 0.0);
    }
    if (list.current() != -1)
        broken(work, "the last node links further");
}

void registerListAppend(int dim)
{
    add(listWork(dim), kOurs, [dim](benchmark::State& st) {
        const std::vector<NmVector>& src = listSources(dim);
        for (auto _ : st) {
            NmVectorList list;
            oursAppend(list, src);
            benchmark::DoNotOptimize(&list);
            benchmark::ClobberMemory();
        }
        st.SetItemsProcessed(st.iterations() * kListNodes);
    })->Unit(benchmark::kMillisecond);
    add(listWork(dim), kStdVector, [dim](benchmark::State& st) {
        const std::vector<NmVector>& src = listSources(dim);
        for (auto _ : st) {
            std::vector<double> out;
            stdAppend(out, src);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        st.SetItemsProcessed(st.iterations() * kListNodes);
    })->Unit(benchmark::kMillisecond);
}

// ---------------------------------------------------------------------------------------------
// Quadrature of smooth integrands to a relative tolerance of 1e-10: NmFunc::quadra and
// NmFunc::romberg beside GSL's non-adaptive Gauss-Kronrod (qng) and its adaptive routine with
// extrapolation (qags), both with epsabs 0 and epsrel 1e-10. The integrals and their exact
// values are the reference table's; the ellipse is a quarter of the perimeter of the one with
// semi-axes 8 and 3, the integral of its speed.

constexpr double kQuadTol = 1e-10;
constexpr double kQuadAgreement = 1e-9; // relative, against the exact value
constexpr std::size_t kQagsLimit = 1000;
constexpr const char* kGslQng = "gsl_qng";
constexpr const char* kGslQags = "gsl_qags";

struct Integral {
    const char* name;
    double (*f)(double);
    double a, b, exact;
};

double expOf(double t) { return std::exp(t); }
double runge(double t) { return 1.0 / (1.0 + 25.0 * t * t); }
double expCos(double t) { return std::exp(std::cos(t)); }
double ellipseSpeed(double t)
{
    const double s = std::sin(t);
    const double c = std::cos(t);
    return std::sqrt(64.0 * s * s + 9.0 * c * c);
}

constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;

const Integral kIntegrals[] = {
    {"exp_0_1", expOf, 0.0, 1.0, 1.718281828459045},
    {"runge_-1_1", runge, -1.0, 1.0, 0.5493603067780063},
    {"exp_cos_0_2pi", expCos, 0.0, kTwoPi, 7.954926521012845},
    {"ellipse_8x3_quarter", ellipseSpeed, 0.0, kHalfPi, 36.36686278316855 / 4},
};

double oursCallback(void* handle, double t) { return reinterpret_cast<double (*)(double)>(handle)(t); }

NmFunc oursFunction(const Integral& in)
{
    return NmFunc(reinterpret_cast<void*>(in.f), oursCallback, in.a, in.b);
}

// Each returns 1 on success with the integral in r.
int oursQuadra(const NmFunc& f, const Integral& in, double& r)
{
    double err = 0, failAt = 0;
    return f.quadra(in.a, in.b, r, kQuadTol, err, failAt);
}

int oursRomberg(const NmFunc& f, const Integral& in, double& r) { return f.romberg(in.a, in.b, kQuadTol, r); }

#ifdef ZOGE_BENCH_GSL
double gslCallback(double t, void* params) { return reinterpret_cast<double (*)(double)>(params)(t); }

gsl_function gslFunction(const Integral& in)
{
    gsl_function g;
    g.function = gslCallback;
    g.params = reinterpret_cast<void*>(in.f);
    return g;
}

int gslQng(const gsl_function& g, const Integral& in, double& r)
{
    double err = 0;
    std::size_t evals = 0;
    return gsl_integration_qng(&g, in.a, in.b, 0.0, kQuadTol, &r, &err, &evals) == GSL_SUCCESS;
}

int gslQags(const gsl_function& g, gsl_integration_workspace* w, const Integral& in, double& r)
{
    double err = 0;
    return gsl_integration_qags(&g, in.a, in.b, 0.0, kQuadTol, kQagsLimit, w, &r, &err) == GSL_SUCCESS;
}

gsl_integration_workspace* qagsWorkspace()
{
    static gsl_integration_workspace* w = gsl_integration_workspace_alloc(kQagsLimit);
    return w;
}
#endif

std::string quadWork(const char* method, const Integral& in) { return std::string(method) + "_" + in.name; }

// qng's fixed sequence of rules cannot certify every row at this tolerance (Runge's
// function); its answer is still compared, only its code is not required.
void checkAnswer(const std::string& work, const char* lib, int ok, double r, const Integral& in,
                 bool mustSucceed = true)
{
    if ((mustSucceed && !ok) || !(std::fabs(r - in.exact) <= kQuadAgreement * std::fabs(in.exact))) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s answers %d, %.17g for %.17g", lib, ok, r, in.exact);
        if (std::string(lib).compare(0, 6, "zoge16") == 0)
            broken(work, buf);
        disagree(work, lib, buf);
    }
}

void checkQuadrature()
{
#ifdef ZOGE_BENCH_GSL
    gsl_set_error_handler_off(); // failures are reported by the return codes checked here
#endif
    for (const Integral& in : kIntegrals) {
        const NmFunc f = oursFunction(in);
        double r = 0;
        int ok = oursQuadra(f, in, r);
        checkAnswer(quadWork("quadra", in), kOurs, ok, r, in);
        ok = oursRomberg(f, in, r);
        checkAnswer(quadWork("romberg", in), kOurs, ok, r, in);
#ifdef ZOGE_BENCH_GSL
        const gsl_function g = gslFunction(in);
        ok = gslQng(g, in, r);
        checkAnswer(quadWork("quadra", in), kGslQng, ok, r, in, false);
        ok = gslQags(g, qagsWorkspace(), in, r);
        checkAnswer(quadWork("quadra", in), kGslQags, ok, r, in);
#endif
    }
}

template <class Body>
void addQuad(const std::string& work, const char* lib, Body body)
{
    add(work, lib, [body](benchmark::State& st) {
        for (auto _ : st) {
            double r = 0;
            benchmark::DoNotOptimize(body(r));
            benchmark::DoNotOptimize(r);
        }
    });
}

void registerQuadrature()
{
    for (const Integral& in : kIntegrals) {
        const Integral* p = &in;
        const NmFunc f = oursFunction(in);
        // quadra and romberg are two rows, each beside both GSL routines.
        addQuad(quadWork("quadra", in), kOurs, [f, p](double& r) { return oursQuadra(f, *p, r); });
        addQuad(quadWork("romberg", in), kOurs, [f, p](double& r) { return oursRomberg(f, *p, r); });
#ifdef ZOGE_BENCH_GSL
        const gsl_function g = gslFunction(in);
        for (const char* method : {"quadra", "romberg"}) {
            addQuad(quadWork(method, in), kGslQng, [g, p](double& r) { return gslQng(g, *p, r); });
            addQuad(quadWork(method, in), kGslQags,
                    [g, p](double& r) { return gslQags(g, qagsWorkspace(), *p, r); });
        }
#endif
    }
}

void checkAndRegister()
{
    for (int dim : {4, 10})
        checkListAppend(dim);
    for (int dim : {4, 10})
        registerListAppend(dim);
    checkQuadrature();
    registerQuadrature();
}

} // namespace

int main(int argc, char** argv) { return zbench::runAll(argc, argv, checkAndRegister); }
