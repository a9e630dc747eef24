#include "zoge/numerics/nm_direction_cone.h"

#include <cmath>

#include "zoge/numerics/internal/nm_eigen_kernels.h"
#include "zoge/numerics/internal/nm_feasibility.h"
#include "zoge/numerics/internal/nm_fits.h"
#include "zoge/numerics/internal/nm_node_walk.h"
#include "zoge/numerics/internal/nm_products.h"
#include "zoge/numerics/internal/nm_work_storage.h"
#include "zoge/numerics/nm_matrix.h"

namespace {

// Tolerance of the pointedness test: a cone whose axes reach back to its centre's opposite
// would hold opposite directions.
constexpr double kPointedTol = 1e-12;

} // namespace

NmDirectionCone::NmDirectionCone() : mNumAxes(0) {}

NmDirectionCone::NmDirectionCone(int n, const double* centre, int count, const double** axes) : NmDirectionCone()
{
    set(n, centre, count, axes);
}

void NmDirectionCone::makeEmpty()
{
    mCentre.reset(0);
    mNumAxes = 0;
}

NmDirectionCone& NmDirectionCone::set(int n, const double* centre)
{
    mCentre.reset(n, centre);
    mNumAxes = 0;
    bool zero = true;
    for (int i = 0; i < n; ++i)
        zero = zero && centre[i] == 0.0;
    if (zero)
        makeEmpty();
    return *this;
}

NmDirectionCone& NmDirectionCone::set(int n, const double* centre, int count, const double** axes)
{
    set(n, centre);
    if (dim() == 0)
        return *this;
    mNumAxes = count < 0 ? 0 : (count > kMaxAxes ? kMaxAxes : count);
    for (int k = 0; k < mNumAxes; ++k)
        mAxes[k].reset(n, axes[k]);
    if (!isPointed())
        makeEmpty();
    return *this;
}

// The axes span a segment (one axis) or a parallelogram (two) around the origin; the cone is
// pointed when that figure misses its centre.
int NmDirectionCone::isPointed() const
{
    if (mNumAxes == 0)
        return 1;
    const NmVector corner = -mAxes[0];
    if (mNumAxes == 1) {
        const NmVector edge = 2.0 * mAxes[0];
        return !nmParallelepipedHolds(corner, 1, &edge, mCentre, kPointedTol);
    }
    const NmVector edges[2] = {mAxes[0] - mAxes[1], mAxes[0] + mAxes[1]};
    return !nmParallelepipedHolds(corner, 2, edges, mCentre, kPointedTol);
}

namespace {

// Element i of generator j of the cone with these centre and axes; the tableaux take their
// coefficients from it without making the generator vectors.
double generatorElement(const NmVector& centre, const NmVector* axes, int j, int i)
{
    const double a = axes[j / 2][i];
    return j % 2 == 0 ? centre[i] - a : centre[i] + a;
}

} // namespace

NmVector NmDirectionCone::generator(int j) const
{
    NmVector g(dim());
    for (int i = 0; i < g.dim(); ++i)
        g[i] = generatorElement(mCentre, mAxes, j, i);
    return g;
}

double NmDirectionCone::angle() const
{
    const double cc = mCentre * mCentre;
    double smallest = 1.0;
    for (int k = 0; k < mNumAxes; ++k) {
        const double aa = mAxes[k] * mAxes[k];
        const double ca = mCentre * mAxes[k];
        const double c = (cc - aa) / std::sqrt((aa + cc - 2.0 * ca) * (aa + cc + 2.0 * ca));
        if (c < smallest)
            smallest = c;
    }
    return std::acos(smallest < -1.0 ? -1.0 : smallest);
}

int NmDirectionCone::contains(const double* v, double tol) const
{
    return dim() == 0 ? 0 : containsVector(NmVector(dim(), v), tol);
}

int NmDirectionCone::containsVector(const NmVector& v, double tol) const
{
    const int n = dim();
    if (n == 0)
        return 0; // the empty cone holds no direction
    NmVector u(v);
    const double length = u.vecAbs();
    if (length < tol)
        return 1; // the zero vector lies in every cone
    u /= length;
    if (mNumAxes == 0)
        return (mCentre * u) / std::sqrt((u * u) * (mCentre * mCentre)) > 1.0 - tol;
    // u = sum lambda_j g_j with every lambda_j >= 0.
    NmFeasibility lp(n, numGenerators());
    for (int j = 0; j < numGenerators(); ++j)
        for (int i = 0; i < n; ++i)
            lp.a(i, j) = generatorElement(mCentre, mAxes, j, i);
    for (int i = 0; i < n; ++i)
        lp.setEquality(i, u[i]);
    return lp.solve(tol);
}

int NmDirectionCone::containsLineDirection(const double* v, double tol) const
{
    if (dim() == 0)
        return 0;
    const NmVector u(dim(), v);
    return containsVector(u, tol) || containsVector(-u, tol);
}

// An empty cone proves nothing: it is never reported disjoint, so no caller prunes by it.
int NmDirectionCone::isDisjoint(const NmDirectionCone& other, double tol) const
{
    const int n = dim();
    if (n == 0 || other.dim() != n)
        return 0;
    if (other.mNumAxes == 0)
        return !containsVector(other.mCentre, tol);
    if (mNumAxes == 0)
        return !other.containsVector(mCentre, tol);
    if (mCentre.vecAbs() < tol || other.mCentre.vecAbs() < tol)
        return 0;
    // sum lambda_j g_j - sum mu_j g'_j = 0 with sum lambda_j = 1, lambda, mu >= 0.
    const int mine = numGenerators();
    const int cols = mine + other.numGenerators();
    NmFeasibility lp(n + 1, cols);
    for (int j = 0; j < mine; ++j) {
        for (int i = 0; i < n; ++i)
            lp.a(i, j) = generatorElement(mCentre, mAxes, j, i);
        lp.a(n, j) = 1.0;
    }
    for (int j = 0; j < other.numGenerators(); ++j)
        for (int i = 0; i < n; ++i)
            lp.a(i, mine + j) = -generatorElement(other.mCentre, other.mAxes, j, i);
    for (int i = 0; i < n; ++i)
        lp.setEquality(i, 0.0);
    lp.setEquality(n, 1.0);
    return !lp.solve(tol);
}

NmDirectionCone NmDirectionCone::opposite() const
{
    NmDirectionCone o(*this);
    o.mCentre.negate();
    return o;
}

int NmDirectionCone::isDisjointBothSenses(const NmDirectionCone& other, double tol) const
{
    return isDisjoint(other, tol) && isDisjoint(other.opposite(), tol);
}

NmDirectionCone& NmDirectionCone::transformBy(const NmMatrix& m)
{
    if (dim() == 0)
        return *this;
    mCentre = m * mCentre;
    for (int k = 0; k < mNumAxes; ++k)
        mAxes[k] = m * mAxes[k];
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Tangent fit

namespace {

// Tangents with a squared length below this are skipped.
constexpr double kMinSpeedSqrd = 1e-12;
// A tangent that deviates from the centre this much (the sine of its angle to the centre
// along one axis) makes the cone useless: it would be nearly a half-space.
constexpr double kMaxDeviation = 0.9999999;

// Unit tangents of a fit kept on the stack up to this many nodes.
constexpr int kStackTangents = 16;

// The derivative half of node value v (n coordinates from v + n), normalised into t, as
// NmVector's product and division would: false when it is too short to count.
bool unitTangent(const double* v, int n, double* t)
{
    double ss = 0.0;
    for (int i = 0; i < n; ++i) {
        t[i] = v[n + i];
        ss += t[i] * t[i];
    }
    if (!(ss >= kMinSpeedSqrd))
        return false;
    const double r = 1.0 / std::sqrt(ss);
    for (int i = 0; i < n; ++i)
        t[i] *= r;
    return true;
}

double dot(const double* t, const NmVector& w, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += w[i] * t[i];
    return sum;
}

} // namespace

int fitDirectionCone(NmVectorList& list, int n, int first, int last, NmDirectionCone& out)
{
    if (n != 2 && n != 3)
        return 0;
    const NmNodeValues nodes(list, first, last);
    return nmFitDirectionCone(nodes, n, out);
}

int nmFitDirectionCone(const NmNodeValues& nodes, int n, NmDirectionCone& out)
{
    if (n != 2 && n != 3)
        return 0;
    NmWorkMatrix s(n, n);
    if (s.rowDim() != n || !nodes.ok())
        return 0;
    const int count = nodes.count();
    if (count > 0 && nodes.dim() < 2 * n)
        return 0;
    // The unit tangents of the first nodes are kept for the second pass; those of a longer
    // stretch are normalised again there, to the same values.
    double kept[kStackTangents * 3];
    bool counted[kStackTangents];
    auto tangent = [&](int p, double* t) {
        if (p >= kStackTangents)
            return unitTangent(nodes.value(p), n, t);
        for (int i = 0; i < n; ++i)
            t[i] = kept[p * n + i];
        return counted[p];
    };
    for (int p = 0; p < count && p < kStackTangents; ++p)
        counted[p] = unitTangent(nodes.value(p), n, &kept[p * n]);
    // The sums run over the tangents in their order, in locals rather than the matrix.
    double sums[3][3] = {};
    for (int p = 0; p < count; ++p) {
        double t[3];
        if (!tangent(p, t))
            continue;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                sums[i][j] += t[i] * t[j];
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            s(i, j) = sums[i][j];
    NmVector eigenvalues;
    if (!nmSymmetricEigensystem(s, eigenvalues))
        return 0;
    int ci = -1;
    double largest = 0.0;
    for (int k = 0; k < n; ++k)
        if (eigenvalues[k] > largest) {
            largest = eigenvalues[k];
            ci = k;
        }
    if (ci < 0) {
        out.set(0, nullptr); // no tangent counted: the empty cone
        return 0;
    }
    const NmVector c = s.column(ci);
    NmVector e[2];
    for (int j = 0; j < n - 1; ++j)
        e[j] = s.column((ci + 1 + j) % n);

    // The spread along each axis as the tangent of the largest deviation from the centre,
    // |t . e_j| / (c . t): the cone's generators c +- axis reach exactly that far.
    int sign = 0;
    int oneSided = 1;
    int tooWide = 0;
    double spread[2] = {0.0, 0.0};
    const double minAlong = std::sqrt(1.0 - kMaxDeviation * kMaxDeviation);
    for (int p = 0; p < count; ++p) {
        double t[3];
        if (!tangent(p, t))
            continue;
        double along = dot(t, c, n);
        if (sign == 0)
            sign = along < 0.0 ? -1 : 1;
        else if (sign * along <= 0.0) {
            oneSided = 0;
            for (int i = 0; i < n; ++i)
                t[i] = -t[i];
            along = -along;
        }
        along *= sign;
        if (!(along > minAlong))
            tooWide = 1;
        for (int j = 0; j < n - 1; ++j) {
            const double across = std::fabs(dot(t, e[j], n));
            if (across > kMaxDeviation)
                tooWide = 1;
            else if (!tooWide && across / along > spread[j])
                spread[j] = across / along;
        }
    }
    if (tooWide) {
        out.set(0, nullptr);
        return 0;
    }
    NmVector centre(c);
    if (sign < 0)
        centre.negate();
    NmVector axes[2];
    if (n == 2) {
        axes[0] = spread[0] * e[0];
    } else {
        axes[0] = spread[0] * e[0] - spread[1] * e[1];
        axes[1] = spread[0] * e[0] + spread[1] * e[1];
    }
    const double* axisValues[2] = {&axes[0][0], n == 3 ? &axes[1][0] : nullptr};
    out.set(n, &centre[0], n - 1, axisValues);
    return oneSided;
}
