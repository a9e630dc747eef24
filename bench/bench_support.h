#ifndef ZOGE_BENCH_BENCH_SUPPORT_H
#define ZOGE_BENCH_BENCH_SUPPORT_H

// What every benchmark program shares: reproducible inputs, the agreement check that runs
// before any timing, and the naming that bench/compare reads ("<work>/<library>").

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace zbench {

// A fixed generator with its own uniform mapping: std::uniform_real_distribution is not
// the same sequence on every standard library, and the inputs must be.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : mState(seed) {}

    // splitmix64
    std::uint64_t next()
    {
        std::uint64_t z = (mState += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t mState;
};

// Timing answers that disagree would compare different work: stop the whole run.
[[noreturn]] inline void disagree(const std::string& work, const std::string& peer, const std::string& detail)
{
    std::fprintf(stderr, "zoge16 benchmarks: %s: zoge16 and %s disagree: %s\nNo timing was run.\n",
                 work.c_str(), peer.c_str(), detail.c_str());
    std::exit(2);
}

// Our own answer is plainly wrong (a contract the library documents is broken): stop too.
[[noreturn]] inline void broken(const std::string& work, const std::string& detail)
{
    std::fprintf(stderr, "zoge16 benchmarks: %s: %s\nNo timing was run.\n", work.c_str(), detail.c_str());
    std::exit(2);
}

inline void expectClose(const std::string& work, const std::string& peer, const char* what, double ours,
                        double theirs, double tol)
{
    if (!(std::fabs(ours - theirs) <= tol)) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s: %.17g against %.17g (allowed %.3g)", what, ours, theirs, tol);
        disagree(work, peer, buf);
    }
}

// The name bench/compare splits: the work, then the library that did it.
inline std::string benchName(const std::string& work, const char* library) { return work + "/" + library; }

template <class F>
benchmark::internal::Benchmark* add(const std::string& work, const char* library, F&& body)
{
    return benchmark::RegisterBenchmark(benchName(work, library).c_str(), std::forward<F>(body));
}

constexpr const char* kOurs = "zoge16";
constexpr const char* kEigen = "eigen";
// Eigen's fixed-size types (Matrix3d, Matrix4d, ...), beside its dynamic MatrixXd ("eigen").
constexpr const char* kEigenFixed = "eigen_fixed";
constexpr const char* kGsl = "gsl";
constexpr const char* kOcct = "occt";
constexpr const char* kGlpk = "glpk";
// Open CASCADE's closed-form routine for a special case, beside its general API ("occt").
constexpr const char* kOcctClosed = "occt_closed";

// The peers compiled into this program, for the run's context.
inline std::string peerList()
{
    std::string s;
#ifdef ZOGE_BENCH_EIGEN
    s += " eigen";
#endif
#ifdef ZOGE_BENCH_GSL
    s += " gsl";
#endif
#ifdef ZOGE_BENCH_OCCT
    s += " occt";
#endif
#ifdef ZOGE_BENCH_GLPK
    s += " glpk";
#endif
    return s.empty() ? std::string("none") : s.substr(1);
}

// Checks first (each program's own), then the timed runs.
inline int runAll(int argc, char** argv, void (*checkAndRegister)())
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    checkAndRegister();
    benchmark::AddCustomContext("zoge16_peers", peerList());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace zbench

#endif
