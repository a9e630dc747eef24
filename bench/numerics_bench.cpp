// Numerics toolkit: building sample sequences in an index-linked vector list. Each work runs
// on a fixed, seeded input set; where a peer does the same work, both answers are compared
// on the whole set before anything is timed.

#include <cstddef>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "zoge/zoge.h"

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

void checkAndRegister()
{
    for (int dim : {4, 10})
        checkListAppend(dim);
    for (int dim : {4, 10})
        registerListAppend(dim);
}

} // namespace

int main(int argc, char** argv) { return zbench::runAll(argc, argv, checkAndRegister); }
