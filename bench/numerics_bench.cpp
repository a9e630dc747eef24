// Numerics toolkit: building sample sequences in an index-linked vector list, the
// quadratures of a scalar function object, and the real roots of polynomials. Each work runs
// on a fixed, seeded input set; where a peer does the same work, both answers are compared
// on the whole set before anything is timed.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "zoge/zoge.h"

#ifdef ZOGE_BENCH_GSL
#include <gsl/gsl_errno.h>
#include <gsl/gsl_integration.h>
#include <gsl/gsl_poly.h>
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

// ---------------------------------------------------------------------------------------------
// All real roots of a polynomial: degree 5 and 10 from fixed seeded roots, all real or half of
// them in complex pairs, and Wilkinson's polynomial of degree 20 with its coefficients rounded
// to double; beside GSL's companion-matrix solver, whose real answers are those with a zero
// imaginary part.

constexpr std::size_t kPolySetSize = 64;
// Real roots of one polynomial stay this far apart, so that both solvers resolve each one.
constexpr double kRootSeparation = 0.25;

struct PolyCase {
    NmPolynom poly;
    std::vector<double> real; // ascending
};

// (x - r) for each real root, (x² - 2 re x + re² + im²) for each pair.
PolyCase polyFromRoots(Rng& rng, int degree, bool mixed)
{
    PolyCase c;
    c.poly = NmPolynom(1.0);
    const int pairs = mixed ? degree / 4 : 0;
    while (static_cast<int>(c.real.size()) < degree - 2 * pairs) {
        const double r = rng.uniform(-5, 5);
        bool apart = true;
        for (double q : c.real)
            apart = apart && std::fabs(q - r) >= kRootSeparation;
        if (!apart)
            continue;
        c.real.push_back(r);
        NmPolynom f(1);
        f[0] = -r;
        f[1] = 1.0;
        c.poly *= f;
    }
    for (int k = 0; k < pairs; ++k) {
        const double re = rng.uniform(-5, 5);
        const double im = rng.uniform(0.5, 3.0);
        NmPolynom q(2);
        q[0] = re * re + im * im;
        q[1] = -2.0 * re;
        q[2] = 1.0;
        c.poly *= q;
    }
    std::sort(c.real.begin(), c.real.end());
    return c;
}

NmPolynom wilkinson20()
{
    static const double fromTop[21] = {
        1.0, -210.0, 20615.0, -1256850.0, 53327946.0, -1672280820.0, 40171771630.0,
        -756111184500.0, 11310276995381.0, -135585182899530.0, 1307535010540395.0,
        -10142299865511450.0, 63030812099294896.0, -311333643161390640.0,
        1206647803780373360.0, -3599979517947607200.0, 8037811822645051776.0,
        -12870931245150988800.0, 13803759753640704000.0, -8752948036761600000.0,
        2432902008176640000.0};
    NmPolynom p(20);
    for (int i = 0; i <= 20; ++i)
        p[20 - i] = fromTop[i];
    return p;
}

std::string polyWork(int degree, bool mixed)
{
    return "poly_roots_deg" + std::to_string(degree) + (mixed ? "_mixed" : "_real");
}
const char* const kWilkinsonWork = "poly_roots_wilkinson20";

const std::vector<PolyCase>& polySet(int degree, bool mixed)
{
    static std::vector<PolyCase> sets[4];
    std::vector<PolyCase>& set = sets[(degree == 5 ? 0 : 2) + (mixed ? 1 : 0)];
    if (set.empty()) {
        Rng rng(0x7017u + static_cast<unsigned>(degree) * 2u + (mixed ? 1u : 0u));
        for (std::size_t i = 0; i < kPolySetSize; ++i)
            set.push_back(polyFromRoots(rng, degree, mixed));
    }
    return set;
}

std::vector<double> ourRealRoots(const NmPolynom& p)
{
    NmVector r;
    p.root(r);
    std::vector<double> v;
    for (int i = 0; i < r.dim(); ++i)
        v.push_back(r[i]);
    std::sort(v.begin(), v.end());
    return v;
}

// The largest distance of a root to the nearest of 1 .. 20.
double wilkinsonError(const std::vector<double>& roots)
{
    double worst = 0.0;
    for (double r : roots)
        worst = std::max(worst, std::fabs(r - std::max(1.0, std::min(20.0, std::round(r)))));
    return worst;
}

void checkOurWilkinson()
{
    const std::vector<double> roots = ourRealRoots(wilkinson20());
    if (roots.size() != 20)
        broken(kWilkinsonWork, "not all 20 real roots found");
    for (int i = 0; i < 20; ++i)
        if (std::round(roots[static_cast<std::size_t>(i)]) != i + 1)
            broken(kWilkinsonWork, "a root is missing or found twice");
    if (wilkinsonError(roots) > 1e-3)
        broken(kWilkinsonWork, "a root is off by more than 1e-3");
}

#ifdef ZOGE_BENCH_GSL
// GSL's roots: all complex roots; the real ones are those with no imaginary part.
struct GslSolver {
    explicit GslSolver(int degree)
        : ws(gsl_poly_complex_workspace_alloc(static_cast<std::size_t>(degree) + 1)),
          coeffs(static_cast<std::size_t>(degree) + 1), z(2 * static_cast<std::size_t>(degree))
    {
    }
    ~GslSolver() { gsl_poly_complex_workspace_free(ws); }
    GslSolver(const GslSolver&) = delete;
    GslSolver& operator=(const GslSolver&) = delete;

    int solve(const NmPolynom& p)
    {
        for (int i = 0; i <= p.degree(); ++i)
            coeffs[static_cast<std::size_t>(i)] = p[i];
        return gsl_poly_complex_solve(coeffs.data(), coeffs.size(), ws, z.data());
    }
    std::vector<double> realRoots() const
    {
        std::vector<double> v;
        for (std::size_t i = 0; i + 1 < z.size(); i += 2)
            if (z[i + 1] == 0.0)
                v.push_back(z[i]);
        std::sort(v.begin(), v.end());
        return v;
    }
    // The largest distance of any root, complex or not, to the nearest of 1 .. 20.
    double wilkinsonError() const
    {
        double worst = 0.0;
        for (std::size_t i = 0; i + 1 < z.size(); i += 2) {
            const double n = std::max(1.0, std::min(20.0, std::round(z[i])));
            worst = std::max(worst, std::hypot(z[i] - n, z[i + 1]));
        }
        return worst;
    }

    gsl_poly_complex_workspace* ws;
    std::vector<double> coeffs;
    std::vector<double> z;
};
#endif

void checkPolyRoots(int degree, bool mixed)
{
    const std::string work = polyWork(degree, mixed);
    for (const PolyCase& c : polySet(degree, mixed)) {
        const std::vector<double> ours = ourRealRoots(c.poly);
        if (ours.size() != c.real.size())
            broken(work, "a real root is missing or found twice");
        for (std::size_t i = 0; i < ours.size(); ++i)
            if (!(std::fabs(ours[i] - c.real[i]) <= 1e-9 * std::max(1.0, std::fabs(c.real[i]))))
                broken(work, "a root is off its seed");
#ifdef ZOGE_BENCH_GSL
        GslSolver gsl(degree);
        if (gsl.solve(c.poly) != GSL_SUCCESS)
            disagree(work, kGsl, "no convergence");
        const std::vector<double> theirs = gsl.realRoots();
        if (theirs.size() != ours.size())
            disagree(work, kGsl, "different numbers of real roots");
        for (std::size_t i = 0; i < ours.size(); ++i)
            expectClose(work, kGsl, "root", ours[i], theirs[i], 1e-8 * std::max(1.0, std::fabs(ours[i])));
#endif
    }
}

void registerPolyRoots(int degree, bool mixed)
{
    const std::string work = polyWork(degree, mixed);
    add(work, kOurs, [degree, mixed](benchmark::State& st) {
        const std::vector<PolyCase>& set = polySet(degree, mixed);
        NmVector roots;
        std::size_t i = 0;
        for (auto _ : st) {
            set[i++ % kPolySetSize].poly.root(roots);
            benchmark::DoNotOptimize(roots[0]);
        }
    })->Unit(benchmark::kMicrosecond);
#ifdef ZOGE_BENCH_GSL
    add(work, kGsl, [degree, mixed](benchmark::State& st) {
        const std::vector<PolyCase>& set = polySet(degree, mixed);
        GslSolver gsl(degree);
        std::size_t i = 0;
        for (auto _ : st) {
            gsl.solve(set[i++ % kPolySetSize].poly);
            benchmark::DoNotOptimize(gsl.z.data());
        }
    })->Unit(benchmark::kMicrosecond);
#endif
}

void registerWilkinson()
{
    const NmPolynom w = wilkinson20();
    add(kWilkinsonWork, kOurs, [w](benchmark::State& st) {
        NmVector roots;
        for (auto _ : st) {
            w.root(roots);
            benchmark::DoNotOptimize(roots[0]);
        }
        st.counters["worst_error"] = wilkinsonError(ourRealRoots(w));
    })->Unit(benchmark::kMicrosecond);
#ifdef ZOGE_BENCH_GSL
    add(kWilkinsonWork, kGsl, [w](benchmark::State& st) {
        GslSolver gsl(20);
        for (auto _ : st) {
            gsl.solve(w);
            benchmark::DoNotOptimize(gsl.z.data());
        }
        st.counters["worst_error"] = gsl.wilkinsonError();
        st.counters["real_roots"] = static_cast<double>(gsl.realRoots().size());
    })->Unit(benchmark::kMicrosecond);
#endif
}

void checkAndRegister()
{
    for (int dim : {4, 10})
        checkListAppend(dim);
    for (int dim : {4, 10})
        registerListAppend(dim);
    checkQuadrature();
    registerQuadrature();
    for (int degree : {5, 10})
        for (bool mixed : {false, true})
            checkPolyRoots(degree, mixed);
    checkOurWilkinson();
    for (int degree : {5, 10})
        for (bool mixed : {false, true})
            registerPolyRoots(degree, mixed);
    registerWilkinson();
}

} // namespace

int main(int argc, char** argv) { return zbench::runAll(argc, argv, checkAndRegister); }
