#include "zoge/numerics/nm_bound_block.h"

#include <cmath>
#include <initializer_list>
#include <new>

#include "zoge/numerics/internal/nm_eigen_kernels.h"
#include "zoge/numerics/internal/nm_feasibility.h"
#include "zoge/numerics/internal/nm_fits.h"
#include "zoge/numerics/internal/nm_node_walk.h"
#include "zoge/numerics/internal/nm_products.h"
#include "zoge/numerics/internal/nm_work_storage.h"
#include "zoge/numerics/nm_matrix.h"

namespace {

// Off-diagonal entries up to this magnitude leave a box a box under a map; box extents up to
// it give no edge when a box turns into a parallelepiped.
constexpr double kDiagonalTol = 1e-12;
// Pivot tolerance of the edge solve in extend, and the distance from the edges' span,
// relative to |p - base|, below which a point counts as inside the span: an absolute bound
// would be swamped by rounding at large coordinates.
constexpr double kSpanTol = 1e-12;

NmVector* newEdges(int count)
{
    return count >= 1 ? new (std::nothrow) NmVector[static_cast<unsigned>(count)] : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and setting

NmBoundBlock::NmBoundBlock() : mNumEdges(0), mEdges(nullptr) {}

NmBoundBlock::NmBoundBlock(int n, const double* base, int count, const double** edges) : NmBoundBlock()
{
    set(n, base, count, edges);
}

NmBoundBlock::NmBoundBlock(const NmBoundBlock& src) : NmBoundBlock()
{
    *this = src;
}

NmBoundBlock::~NmBoundBlock()
{
    releaseEdges();
}

NmBoundBlock& NmBoundBlock::operator=(const NmBoundBlock& src)
{
    if (&src == this)
        return *this;
    NmVector* edges = newEdges(src.mNumEdges);
    if (src.mNumEdges >= 1 && edges == nullptr)
        return *this;
    for (int k = 0; k < src.mNumEdges; ++k)
        edges[k] = src.mEdges[k];
    mBase = src.mBase;
    mUpper = src.mUpper;
    adoptEdges(edges, src.mNumEdges);
    return *this;
}

void NmBoundBlock::releaseEdges()
{
    delete[] mEdges;
    mEdges = nullptr;
    mNumEdges = 0;
}

void NmBoundBlock::adoptEdges(NmVector* edges, int count)
{
    releaseEdges();
    mEdges = edges;
    mNumEdges = edges != nullptr ? count : 0;
}

NmBoundBlock& NmBoundBlock::set(int n, const double* p)
{
    mBase.reset(n, p);
    releaseEdges();
    return *this;
}

NmBoundBlock& NmBoundBlock::set(int n, const double* p, const double* q)
{
    mBase.reset(n);
    mUpper.reset(n);
    for (int i = 0; i < n; ++i) {
        const bool pFirst = p[i] <= q[i];
        mBase[i] = pFirst ? p[i] : q[i];
        mUpper[i] = pFirst ? q[i] : p[i];
    }
    releaseEdges();
    return *this;
}

NmBoundBlock& NmBoundBlock::set(int n, const double* base, int count, const double** edges)
{
    NmVector* copies = newEdges(count);
    if (count >= 1 && copies == nullptr)
        return *this;
    for (int k = 0; k < count; ++k)
        copies[k].reset(n, edges[k]);
    mBase.reset(n, base);
    mUpper.reset(0);
    adoptEdges(copies, count);
    return *this;
}

NmBoundBlock& NmBoundBlock::set(const NmVector& base, int count, const NmVector* edges)
{
    NmVector* copies = newEdges(count);
    if (count >= 1 && copies == nullptr)
        return *this;
    for (int k = 0; k < count; ++k)
        copies[k] = edges[k];
    mBase = base;
    mUpper.reset(0);
    adoptEdges(copies, count);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Measures and maps

double NmBoundBlock::maxEdgeLengthSqrd() const
{
    double big = 0.0;
    if (isBox()) {
        for (int i = 0; i < dim(); ++i) {
            const double e = mUpper[i] - mBase[i];
            if (e > 0.0 && e * e > big)
                big = e * e;
        }
        return big;
    }
    for (int k = 0; k < mNumEdges; ++k) {
        const double l = mEdges[k] * mEdges[k];
        if (l > big)
            big = l;
    }
    return big;
}

NmBoundBlock& NmBoundBlock::translateBy(const NmVector& v)
{
    mBase += v;
    if (isBox())
        mUpper += v;
    return *this;
}

int NmBoundBlock::asParallelepiped(NmBoundBlock& out) const
{
    const int n = dim();
    NmVector* edges = newEdges(n);
    if (n >= 1 && edges == nullptr)
        return 0;
    for (int k = 0; k < n; ++k) {
        edges[k].reset(n, 0.0);
        edges[k][k] = mUpper[k] - mBase[k];
    }
    out.mBase = mBase;
    out.mUpper.reset(0);
    out.adoptEdges(edges, n);
    return 1;
}

NmBoundBlock& NmBoundBlock::transformBy(const NmMatrix& m)
{
    if (isBox()) {
        bool diagonal = true;
        for (int i = 0; i < m.rowDim() && diagonal; ++i)
            for (int j = 0; j < m.colDim() && diagonal; ++j)
                diagonal = i == j || std::fabs(m(i, j)) <= kDiagonalTol;
        if (diagonal) {
            mBase = m * mBase;
            mUpper = m * mUpper;
            for (int i = 0; i < dim(); ++i)
                if (mBase[i] > mUpper[i]) {
                    const double t = mBase[i];
                    mBase[i] = mUpper[i];
                    mUpper[i] = t;
                }
            return *this;
        }
        // One edge per coordinate with an extent; a box without any becomes its base point.
        const int n = dim();
        int count = 0;
        for (int i = 0; i < n; ++i)
            if (mUpper[i] - mBase[i] > kDiagonalTol)
                ++count;
        NmVector* edges = newEdges(count);
        if (count >= 1 && edges == nullptr)
            return *this;
        for (int i = 0, k = 0; i < n; ++i)
            if (mUpper[i] - mBase[i] > kDiagonalTol) {
                edges[k].reset(n, 0.0);
                edges[k][i] = mUpper[i] - mBase[i];
                ++k;
            }
        mUpper.reset(0);
        adoptEdges(edges, count);
    }
    mBase = m * mBase;
    for (int k = 0; k < mNumEdges; ++k)
        mEdges[k] = m * mEdges[k];
    return *this;
}

NmBoundBlock& NmBoundBlock::extend(const double* p)
{
    const int n = dim();
    if (isBox()) {
        for (int i = 0; i < n; ++i) {
            if (p[i] < mBase[i])
                mBase[i] = p[i];
            if (p[i] > mUpper[i])
                mUpper[i] = p[i];
        }
        return *this;
    }
    const NmVector v = NmVector(n, p) - mBase;
    const double vLength = v.vecAbs();
    if (!(vLength > 0.0))
        return *this; // p is the base point (or not a point at all)

    // Coefficients of v in the edges. The columns are solved normalised, so that the pivot
    // tolerance does not depend on the block's size.
    NmVector c(v);
    // Work storage that could not be had leaves the block as it was.
    if (c.dim() != v.dim())
        return *this;
    int solved = 0;
    if (mNumEdges >= 1) {
        NmMatrix e(n, mNumEdges);
        NmVector lengths(mNumEdges);
        if (e.rowDim() != n || lengths.dim() != mNumEdges)
            return *this;
        for (int k = 0; k < mNumEdges; ++k) {
            lengths[k] = mEdges[k].vecAbs();
            const double s = lengths[k] > 0.0 ? 1.0 / lengths[k] : 0.0;
            for (int i = 0; i < n; ++i)
                e(i, k) = mEdges[k][i] * s;
        }
        solved = e.solve(c, kSpanTol) && c.dim() == mNumEdges;
        for (int k = 0; solved && k < mNumEdges; ++k)
            c[k] = lengths[k] > 0.0 ? c[k] / lengths[k] : 0.0;
    }
    int inSpan = 0;
    if (solved) {
        NmVector r(n, 0.0);
        if (r.dim() != n)
            return *this;
        for (int k = 0; k < mNumEdges; ++k)
            r += c[k] * mEdges[k];
        inSpan = (v - r).vecAbs() <= kSpanTol * vLength;
    }
    // Edges that span every dimension hold every point; their residual is rounding only.
    if (!inSpan && (!solved || mNumEdges < n)) {
        NmVector* edges = newEdges(mNumEdges + 1);
        if (edges == nullptr)
            return *this;
        for (int k = 0; k < mNumEdges; ++k)
            edges[k] = mEdges[k];
        edges[mNumEdges] = v;
        adoptEdges(edges, mNumEdges + 1);
        return *this;
    }
    for (int k = 0; k < mNumEdges; ++k) {
        const double ck = c[k];
        if (ck < 0.0) {
            mBase += ck * mEdges[k];
            mEdges[k] *= 1.0 - ck;
        } else if (ck > 1.0) {
            mEdges[k] *= ck;
        }
    }
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Tests

int NmBoundBlock::contains(const double* p, double tol) const
{
    return contains(NmVector(dim(), p), tol);
}

int NmBoundBlock::contains(const NmVector& p, double tol) const
{
    if (isBox()) {
        for (int i = 0; i < dim(); ++i)
            if (!(mBase[i] <= p[i] && p[i] <= mUpper[i]))
                return 0;
        return 1;
    }
    return parallelepipedContains(p, tol);
}

// A block without edges is its base point: the tableau would have no columns.
int NmBoundBlock::parallelepipedContains(const NmVector& p, double tol) const
{
    if (mNumEdges == 0)
        return (p - mBase).vecAbs() <= tol;
    return nmParallelepipedHolds(mBase, mNumEdges, mEdges, p, tol);
}

int NmBoundBlock::meetsRay(const NmVector& p, double tol) const
{
    const int n = dim();
    if (isBox()) {
        if (n < 1 || !(p[0] <= mUpper[0]))
            return 0;
        for (int i = 1; i < n; ++i)
            if (!(mBase[i] <= p[i] && p[i] <= mUpper[i]))
                return 0;
        return 1;
    }
    // sum c_k edge_k - s e_0 = p - base, c_k <= 1, c_k >= 0, s >= 0.
    NmFeasibility lp(n + mNumEdges, mNumEdges + 1);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < mNumEdges; ++k)
            lp.a(i, k) = mEdges[k][i];
        lp.setEquality(i, p[i] - mBase[i]);
    }
    if (n >= 1)
        lp.a(0, mNumEdges) = -1.0;
    for (int k = 0; k < mNumEdges; ++k)
        lp.setAtMostOne(n + k, k);
    return lp.solve(tol);
}

int NmBoundBlock::isDisjoint(const NmBoundBlock& other, double tol) const
{
    if (other.dim() != dim())
        return 0; // blocks of different spaces: nothing to tell, so nothing is pruned
    if (isBox() && other.isBox()) {
        for (int i = 0; i < dim(); ++i)
            if (mUpper[i] < other.mBase[i] || mBase[i] > other.mUpper[i])
                return 1;
        return 0;
    }
    // A conversion that cannot get its storage answers "not disjoint", which prunes nothing.
    if (isBox()) {
        NmBoundBlock self;
        return asParallelepiped(self) ? self.parallelepipedsDisjoint(other, tol) : 0;
    }
    if (other.isBox()) {
        NmBoundBlock converted;
        return other.asParallelepiped(converted) ? parallelepipedsDisjoint(converted, tol) : 0;
    }
    return parallelepipedsDisjoint(other, tol);
}

int NmBoundBlock::parallelepipedsDisjoint(const NmBoundBlock& other, double tol) const
{
    const int n = dim();
    if (mNumEdges == 0 && other.mNumEdges == 0)
        return (other.mBase - mBase).vecAbs() > tol;
    if (other.mNumEdges == 0)
        return !parallelepipedContains(other.mBase, tol);
    if (mNumEdges == 0)
        return !other.parallelepipedContains(mBase, tol);
    // sum c_j edge_j - sum d_k other.edge_k = other.base - base, c_j <= 1, d_k <= 1.
    const int cols = mNumEdges + other.mNumEdges;
    NmFeasibility lp(n + cols, cols);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < mNumEdges; ++j)
            lp.a(i, j) = mEdges[j][i];
        for (int k = 0; k < other.mNumEdges; ++k)
            lp.a(i, mNumEdges + k) = -other.mEdges[k][i];
        lp.setEquality(i, other.mBase[i] - mBase[i]);
    }
    for (int j = 0; j < cols; ++j)
        lp.setAtMostOne(n + j, j);
    return !lp.solve(tol);
}

// ---------------------------------------------------------------------------------------------
// Oriented fit

namespace {

// Each side of the fit is widened by this part of its extent.
constexpr double kFitWidening = 0.01;
// The derivative probes may push the sides out by at most this part of the sampled extent
// (plus kFitSlack); more means the samples are too sparse for the curve between them.
constexpr double kFitSparseGrowth = 0.125;
constexpr double kFitSlack = 1e-12;
// Above this many nodes the sparsity check is skipped, which bounds the refinement.
constexpr int kFitCheckedNodes = 1000;
// Fits in up to this many dimensions keep their per-axis work on the stack.
constexpr int kFitStackDim = 4;

// Projection of (p + s d - mean) on axis column k of `axes` (p the first n values of v, d the
// next n).
double project(const NmWorkMatrix& axes, int k, const double* v, double s, const NmVector& mean)
{
    const int n = mean.dim();
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double d = s != 0.0 ? v[n + i] : 0.0;
        sum += axes(i, k) * (v[i] + s * d - mean[i]);
    }
    return sum;
}

} // namespace

int fitBoundBlock(NmVectorList& list, int n, int first, int last, double step, NmBoundBlock& out, double swell)
{
    if (n < 1)
        return 0;
    const NmNodeValues nodes(list, first, last);
    return nmFitBoundBlock(nodes, n, step, out, swell);
}

int nmFitBoundBlock(const NmNodeValues& nodes, int n, double step, NmBoundBlock& out, double swell)
{
    if (n < 1)
        return 0;
    NmVector mean(n, 0.0);
    // Work storage that could not be had gives no block.
    if (mean.dim() != n || !nodes.ok())
        return 0;
    const int count = nodes.count();
    if (count == 0 || nodes.dim() < 2 * n)
        return 0;
    // Each sum runs over the samples in their order, kept in a register rather than memory.
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int p = 0; p < count; ++p)
            sum += nodes.value(p)[i];
        mean[i] = sum;
    }
    mean /= count;

    NmWorkMatrix scatter(n, n);
    if (scatter.rowDim() != n)
        return 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int p = 0; p < count; ++p) {
                const double* v = nodes.value(p);
                sum += (v[i] - mean[i]) * (v[j] - mean[j]);
            }
            scatter(i, j) = sum;
        }
    NmVector eigenvalues;
    if (!nmSymmetricEigensystem(scatter, eigenvalues))
        return 0;

    // The principal axes with a spread, in eigenvector order.
    int m = 0;
    NmWorkMatrix axes(n, n);
    if (axes.rowDim() != n)
        return 0;
    for (int k = 0; k < n; ++k)
        if (eigenvalues[k] > 0.0) {
            for (int i = 0; i < n; ++i)
                axes(i, m) = scatter(i, k);
            ++m;
        }
    if (m == 0) {
        out.set(mean, 0, nullptr);
        return 1;
    }

    // The extreme samples along each axis (positions among the nodes read).
    NmWorkArray<double, kFitStackDim> lo(m), hi(m), loCopy(m), hiCopy(m);
    NmWorkArray<int, kFitStackDim> loAt(m), hiAt(m);
    if (lo.dim() != m || hi.dim() != m || loCopy.dim() != m || hiCopy.dim() != m || loAt.dim() != m ||
        hiAt.dim() != m)
        return 0;
    for (int p = 0; p < count; ++p) {
        const double* v = nodes.value(p);
        for (int k = 0; k < m; ++k) {
            const double t = project(axes, k, v, 0.0, mean);
            if (p == 0 || t < lo[k]) {
                lo[k] = t;
                loAt[k] = p;
            }
            if (p == 0 || t > hi[k]) {
                hi[k] = t;
                hiAt[k] = p;
            }
        }
    }

    // Between samples the curve may bulge beyond them: probe two steps along the derivative
    // at the inner extreme samples.
    for (int k = 0; k < m; ++k) {
        loCopy[k] = lo[k];
        hiCopy[k] = hi[k];
    }
    for (int k = 0; k < m; ++k) {
        if (!nodes.isEnd(loAt[k]))
            for (double s : {2.0 * step, -2.0 * step}) {
                const double t = project(axes, k, nodes.value(loAt[k]), s, mean);
                if (t < lo[k])
                    lo[k] = t;
            }
        if (!nodes.isEnd(hiAt[k]))
            for (double s : {2.0 * step, -2.0 * step}) {
                const double t = project(axes, k, nodes.value(hiAt[k]), s, mean);
                if (t > hi[k])
                    hi[k] = t;
            }
    }
    for (int k = 0; k < m; ++k) {
        const double delta = kFitWidening * (hi[k] - lo[k]);
        lo[k] -= delta;
        hi[k] += delta;
    }
    if (count <= kFitCheckedNodes)
        for (int k = 0; k < m; ++k)
            if ((loCopy[k] - lo[k]) + (hi[k] - hiCopy[k]) > kFitSparseGrowth * (hiCopy[k] - loCopy[k]) + kFitSlack)
                return 0;

    // base = mean + sum lo_k a_k, edge_k = (hi_k - lo_k) a_k, then both swollen; element by
    // element, in the order the vector operations would take.
    NmWorkArray<NmVector, kFitStackDim> edges(m);
    if (edges.dim() != m)
        return 0;
    NmVector base(mean);
    if (base.dim() != n)
        return 0;
    for (int k = 0; k < m; ++k) {
        edges[k].reset(n);
        if (edges[k].dim() != n)
            return 0;
        const double extent = hi[k] - lo[k];
        for (int i = 0; i < n; ++i) {
            base[i] += lo[k] * axes(i, k);
            edges[k][i] = axes(i, k) * extent;
        }
    }
    for (int k = 0; k < m; ++k)
        for (int i = 0; i < n; ++i) {
            const double t = edges[k][i] * swell;
            base[i] -= t;
            edges[k][i] += t * 2.0;
        }
    // set leaves out as it was when it cannot store the edges.
    out.set(base, m, edges.data());
    return !out.isBox() && out.numEdges() == m && out.dim() == n && out.edge(0) == edges[0];
}
