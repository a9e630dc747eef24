/*
 * Evaluates one span of a B-spline curve, rational or not, from a local copy of its control values
 * and knots. loadSpan fills row 0 of a triangular table per coordinate; de Boor's steps work
 * downwards from there, while computePowerBasis turns the same row into Taylor coefficients about
 * a chosen parameter. Point and derivative evaluation, forward differences and the second
 * derivative bound read those coefficients. The evaluators do not check that a span is loaded or
 * expanded, so callers keep that order. Rows below row 0 are shared working space, and routines
 * that overwrite them clear the validity flags.
 */
#include "zoge/splines/internal/eval_data_nurb_crv.h"

#include <cmath>
#include <new>

#include "zoge/foundation/interval.h"
#include "zoge/foundation/knot_vector.h"

namespace {

// Knot differences below this count as zero in the divided differences.
const double kZeroKnotGap = 1e-8;
// The cached parameter of a level cache that holds nothing.
const double kNoCachedParam = 1.23456789e51;
// Derivatives the coefficient arrays and the level cache serve.
const int kMaxLevel = 3;
// Orders up to this one convert to the Taylor form in the caller's frame.
const int kSmallOrder = 8;

// Each partial product is itself a binomial coefficient, so the division leaves no remainder: for
// n = 5, k = 2 the steps are 4, then 4 * 5 / 2 = 10. A k above n meets a zero factor and gives 0.
double binomial(int n, int k)
{
    double b = 1.0;
    for (int i = 1; i <= k; ++i)
        b = b * (n - k + i) / i;
    return b;
}

} // namespace

ZoGeEvalDataNurbCrv::ZoGeEvalDataNurbCrv(int dimension, int order, int periodic, int rational)
    : mDimension(dimension), mOrder(order < 1 ? 1 : order), mSpanIndex(-1),
      mSpan(-1.0, -1.0, ZoGeImpInterval::kDefaultTol), mPowerValid(0), mForwardValid(0),
      mPeriodic(periodic != 0 ? 1 : 0), mRational(rational != 0 ? 1 : 0), mExpansion(0.0),
      mTable(nullptr), mPower{nullptr, nullptr, nullptr, nullptr}, mLevels{},
      mCachedParam(kNoCachedParam), mCachedLevel(-1), mKnots(nullptr), mOwnKnots(nullptr),
      mForward(nullptr), mScaled(nullptr), mStorage(nullptr)
{
    const int k = mOrder;
    const long table = static_cast<long>(mDimension) * k * k;
    long power = 0;
    for (int level = 0; level <= kMaxLevel && level < k; ++level)
        power += static_cast<long>(k - level) * mDimension;
    // De Boor's steps on one span reach 2p + 1 knots, p being the order less one, and the span
    // itself runs from local knot p to p + 1. For dimension 4 and order 4 the block holds 2 * 64 +
    // 40 + 7 + 16 = 191 doubles.
    const long knots = 2L * k - 1;
    const long total = 2 * table + power + knots + static_cast<long>(mDimension) * k;
    // One zeroed block backs all the arrays, so the destructor frees just this pointer. When the
    // allocation fails the array pointers stay null.
    mStorage = new (std::nothrow) double[static_cast<std::size_t>(total)]();
    if (mStorage == nullptr)
        return;
    double* next = mStorage;
    mTable = next;
    next += table;
    for (int level = 0; level <= kMaxLevel && level < k; ++level) {
        // Levels at or above the order get no array and keep a null pointer, which is why the
        // evaluators compare the level with the order before they read.
        mPower[level] = next;
        next += static_cast<long>(k - level) * mDimension;
    }
    mForward = next;
    next += table;
    mScaled = next;
    next += static_cast<long>(mDimension) * k;
    // The span knots are always copied: a point on a curve may outlive a knot array that
    // knot insertion reallocated without telling it.
    mOwnKnots = next;
    mKnots = mOwnKnots;
}

ZoGeEvalDataNurbCrv::~ZoGeEvalDataNurbCrv()
{
    delete[] mStorage;
}

// Must run whenever the coefficients change: evaluateLevel compares only the parameter, and would
// otherwise return values of the former span.
void ZoGeEvalDataNurbCrv::forgetLevels()
{
    mCachedParam = kNoCachedParam;
    mCachedLevel = -1;
}

// ---------------------------------------------------------------------------------------
// Loading and storing a span

void ZoGeEvalDataNurbCrv::loadSpan(const ZoGeKnotVector& knots, const ZoArray<ZoGePoint3d>& points,
                                   const ZoArray<double>& weights, int first, int wrapCount,
                                   double)
{
    const int p = mOrder - 1;
    const int np = points.logicalLength();
    const int nk = knots.length();
    const int last = nk - 1;
    // When the whole span lies inside the arrays the indices need no care. Otherwise a negative
    // index of a periodic curve wraps by wrapCount, and one still out of range takes the nearest
    // end point.
    const int inside = first >= 0 && first + p < np && (!mRational || first + p < weights.logicalLength());
    for (int j = 0; j <= p; ++j) {
        int idx = first + j;
        if (!inside) {
            if (mPeriodic && idx < 0)
                idx += wrapCount;
            if (idx < 0 || idx >= np)
                idx = idx < 0 ? 0 : np - 1;
        }
        const ZoGePoint3d& q = points[idx];
        // The coordinates go in as stored and results are divided by the weight later, so a
        // rational curve's control points must already be multiplied by their weights. A missing
        // weight counts as 1.
        at(0, 0, j) = q.x;
        at(1, 0, j) = q.y;
        at(2, 0, j) = q.z;
        if (mDimension > 3)
            at(3, 0, j) = mRational && idx < weights.logicalLength() ? weights[idx] : 1.0;
    }
    const double* k = knots.asArrayPtr();
    if (first >= 0 && first + 2 * p <= last) {
        for (int m = 0; m < 2 * mOrder - 1; ++m)
            mKnots[m] = k[first + m];
    } else {
        // Knots beyond either end continue the period, or repeat the end knot when the curve is
        // not periodic. With periodic knots 0, 1, 2, 3, 4 the range is 4, so index -1 gives 3 - 4
        // = -1 and index 5 gives 1 + 4 = 5.
        const double range = k[last] - k[0];
        for (int m = 0; m < 2 * mOrder - 1; ++m) {
            const int q = first + m;
            double value;
            if (q < 0)
                value = mPeriodic ? k[q + last] - range : k[0];
            else if (q > last)
                value = mPeriodic ? k[q - last] + range : k[last];
            else
                value = k[q];
            mKnots[m] = value;
        }
    }
    mPowerValid = 0;
    mForwardValid = 0;
    forgetLevels();
}

// Entry i, a row and column pair, goes to point first + i. The arrays are not grown: an index that
// is out of range after the periodic wrap is dropped.
void ZoGeEvalDataNurbCrv::storeSpan(int count, const int* entries, ZoArray<ZoGePoint3d>& points,
                                    ZoArray<double>& weights, int wrapCount, int first) const
{
    for (int i = 0; i < count; ++i) {
        int idx = first + i;
        if (mPeriodic && idx < 0)
            idx += wrapCount;
        if (idx < 0 || idx >= points.logicalLength())
            continue;
        const int row = entries[2 * i];
        const int col = entries[2 * i + 1];
        points[idx].set(at(0, row, col), at(1, row, col), at(2, row, col));
        if (mRational && mDimension > 3 && idx < weights.logicalLength())
            weights[idx] = at(3, row, col);
    }
}

// ---------------------------------------------------------------------------------------
// De Boor

double ZoGeEvalDataNurbCrv::alpha(int j, int k, double t) const
{
    // A zero gap comes from repeated knots; the ratio 0 then passes on the left neighbour whole.
    // The parameter is not clamped, so a t outside the span extrapolates its polynomial.
    const double lo = mKnots[j];
    const double gap = mKnots[j + mOrder - k] - lo;
    return gap != 0.0 ? (t - lo) / gap : 0.0;
}

// Row k is blended from row k - 1, so row from - 1 must be filled already. Only columns k to p of
// a row are meaningful, and after level p the single entry (p, p) is the curve value at t.
void ZoGeEvalDataNurbCrv::deBoorLevels(int c, int from, int to, double t)
{
    const int p = mOrder - 1;
    for (int k = from; k <= to; ++k) {
        for (int j = p; j >= k; --j) {
            const double a = alpha(j, k, t);
            at(c, k, j) = (1.0 - a) * at(c, k - 1, j - 1) + a * at(c, k - 1, j);
        }
    }
}

// Continues from row r, which must hold the result of r earlier steps at the same t; r = 0 starts
// from the control values. The steps overwrite row p, where the Taylor row lives, so the power
// form stops being valid.
void ZoGeEvalDataNurbCrv::deBoorPoint(int r, double t)
{
    for (int c = 0; c < mDimension; ++c)
        deBoorLevels(c, r + 1, mOrder - 1, t);
    mPowerValid = 0;
    mForwardValid = 0;
}

// Reads the last entry that deBoorPoint leaves. The division undoes the weight carried by the
// coordinates; a zero weight gives non-finite values.
ZoGePoint3d ZoGeEvalDataNurbCrv::homogeneousResult(double* weight) const
{
    const int p = mOrder - 1;
    double w = 1.0;
    if (mRational && mDimension > 3)
        w = at(3, p, p);
    if (weight != nullptr)
        *weight = w;
    return ZoGePoint3d(at(0, p, p) / w, at(1, p, p) / w, at(2, p, p) / w);
}

// ---------------------------------------------------------------------------------------
// Power basis

// The three steps of the conversion to the Taylor form at u, on the coordinate tables.
void ZoGeEvalDataNurbCrv::taylorGeneral(double u)
{
    const int p = mOrder - 1;
    for (int c = 0; c < mDimension; ++c) {
        // First step, divided differences without their degree factors. For order 3 with knots 0,
        // 0, 0, 1, 1 and control values 0, 1, 0 the first differences are 1 and -1, and the second
        // is -2.
        for (int j = 1; j <= p; ++j) {
            for (int i = p; i >= j; --i) {
                const double gap = mKnots[i + mOrder - j] - mKnots[i];
                at(c, j, i) = std::fabs(gap) < kZeroKnotGap
                                  ? 0.0
                                  : (at(c, j - 1, i) - at(c, j - 1, i - 1)) / gap;
            }
        }
        // Second step, which fills the lower triangle from the diagonal outwards, each entry using
        // its right neighbour and the one above. At u = 0 the example's last row becomes 0, 1, -2.
        for (int j = 1; j <= p; ++j)
            for (int i = j; i <= p; ++i)
                at(c, i, i - j) = (u - mKnots[i]) * at(c, i, i - j + 1) + at(c, i - 1, i - j);
        // Third step, which restores the factors left out of the differences; they are 1 at both
        // ends of the row. The example ends as 0, 2, -2, that is 2s - 2s^2.
        for (int k = 1; k <= p - 1; ++k)
            at(c, p, k) *= binomial(p, k);
    }
}

namespace {

// Loops of a fixed small trip count, written out whole.
#if defined(__GNUC__) || defined(__clang__)
#define ZOGE_UNROLL _Pragma("GCC unroll 16")
#else
#define ZOGE_UNROLL
#endif

// Binomial coefficients of the small orders, for the last row's scaling.
struct BinomialTable {
    double b[16][16];
    BinomialTable()
    {
        for (int n = 0; n < 16; ++n)
            for (int k = 0; k < 16; ++k)
                b[n][k] = k <= n ? binomial(n, k) : 0.0;
    }
};
const BinomialTable kBinomials;

// The three steps for order K with all coordinates side by side in the caller's frame (four
// lanes, the weight lane unused for a non-rational span), unrolled by the compiler. The
// table is per coordinate K x K, row 0 the span's control values; row p gets the Taylor row.
template <int K>
void taylorRows(double* table, int dim, const double* knots, double u, double* const* power)
{
    constexpr int p = K - 1;
    double C[K][K][4];
    ZOGE_UNROLL for (int j = 0; j <= p; ++j)
        ZOGE_UNROLL for (int c = 0; c < 4; ++c)
            C[0][j][c] = c < dim ? table[c * K * K + j] : 0.0;
    ZOGE_UNROLL for (int j = 1; j <= p; ++j) {
        ZOGE_UNROLL for (int i = j; i <= p; ++i) {
            const double gap = knots[i + K - j] - knots[i];
            const bool zero = std::fabs(gap) < kZeroKnotGap;
            // One reciprocal serves all four lanes, and a gap too small to divide by makes the
            // difference zero instead.
            const double g = zero ? 0.0 : 1.0 / gap;
            ZOGE_UNROLL for (int c = 0; c < 4; ++c)
                C[j][i][c] = zero ? 0.0 : (C[j - 1][i][c] - C[j - 1][i - 1][c]) * g;
        }
    }
    ZOGE_UNROLL for (int j = 1; j <= p; ++j) {
        ZOGE_UNROLL for (int i = j; i <= p; ++i) {
            const double d = u - knots[i];
            ZOGE_UNROLL for (int c = 0; c < 4; ++c)
                C[i][i - j][c] = d * C[i][i - j + 1][c] + C[i - 1][i - j][c];
        }
    }
    // The coefficients are stored twice: in table row p, which powerBasisToControlValues reads,
    // and here with the coordinates of one coefficient side by side, as the Horner loops walk
    // them.
    double* T0 = power[0];
    ZOGE_UNROLL for (int m = 0; m <= p; ++m) {
        const double b = m >= 1 && m <= p - 1 ? kBinomials.b[p][m] : 1.0;
        for (int c = 0; c < dim; ++c) {
            const double a = C[p][m][c] * b;
            table[(c * K + p) * K + m] = a;
            T0[m * dim + c] = a;
        }
    }
    // The coefficients of the first three derivatives.
    for (int level = 1; level <= kMaxLevel && level < K; ++level) {
        // Each level differentiates the one before it, so the factorial factors are already
        // included. Coefficients 0, 2, -2 give 2, -4 and then -4.
        const double* prev = power[level - 1];
        double* cur = power[level];
        ZOGE_UNROLL for (int j = 0; j < K - level; ++j)
            for (int c = 0; c < dim; ++c)
                cur[j * dim + c] = (j + 1) * prev[(j + 1) * dim + c];
    }
}

// Turns the run-time order into a compile-time one by counting down from kSmallOrder until it
// matches, so each order gets its own unrolled body.
template <int K>
void taylorRowsFor(int order, double* table, int dim, const double* knots, double u,
                   double* const* power)
{
    if (order == K)
        taylorRows<K>(table, dim, knots, u, power);
    else
        taylorRowsFor<K - 1>(order, table, dim, knots, u, power);
}

template <>
void taylorRowsFor<1>(int, double* table, int dim, const double*, double, double* const* power)
{
    // Order 1: the constant is its own Taylor row.
    for (int c = 0; c < dim; ++c)
        power[0][c] = table[c];
}

} // namespace

// The order must not exceed kSmallOrder: a larger one would match no step of the countdown and end
// in the order 1 case, which copies only the constants.
void ZoGeEvalDataNurbCrv::taylorSmall(double u)
{
    taylorRowsFor<kSmallOrder>(mOrder, mTable, mDimension, mKnots, u, mPower);
}

// Needs a loaded span. For orders above 1 row 0 is only read, so the same span can be expanded
// again about another u without a reload. The forward differences and cached levels belong to the
// former expansion and are dropped.
void ZoGeEvalDataNurbCrv::computePowerBasis(double u)
{
    if (mOrder <= kSmallOrder) {
        taylorSmall(u);
    } else {
        taylorGeneral(u);
        const int p = mOrder - 1;
        for (int c = 0; c < mDimension; ++c)
            for (int k = 0; k <= p; ++k)
                mPower[0][k * mDimension + c] = at(c, p, k);
        for (int level = 1; level <= kMaxLevel && level < mOrder; ++level) {
            const double* prev = mPower[level - 1];
            double* cur = mPower[level];
            for (int j = 0; j < mOrder - level; ++j)
                for (int c = 0; c < mDimension; ++c)
                    cur[j * mDimension + c] = (j + 1) * prev[(j + 1) * mDimension + c];
        }
    }
    mExpansion = u;
    mPowerValid = 1;
    mForwardValid = 0;
    forgetLevels();
}

// Runs the three steps of the Taylor conversion backwards, from table row p to the control values
// in row 0. Here u must be the parameter that row p is expanded about. Row p loses its binomial
// factors on the way, so the power form is no longer valid afterwards.
void ZoGeEvalDataNurbCrv::powerBasisToControlValues(double u)
{
    const int p = mOrder - 1;
    for (int c = 0; c < mDimension; ++c) {
        for (int k = 1; k <= p - 1; ++k)
            at(c, p, k) /= binomial(p, k);
        for (int r = p - 1; r >= 0; --r)
            for (int k = r; k >= 0; --k)
                at(c, r, k) = at(c, r + 1, k) - (u - mKnots[r + 1]) * at(c, r + 1, k + 1);
        // Undoes the divided differences by multiplying with the knot gaps, so repeated knots need
        // no special case. From 0, 1, -2 and the knots 0, 0, 0, 1, 1 this recovers 0, 1, 0.
        for (int j = 1; j <= p; ++j)
            for (int i = j; i <= p; ++i)
                at(c, i - j, i) = at(c, i - j, i - 1) + (mKnots[mOrder + j - 1] - mKnots[i]) *
                                                            at(c, i - j + 1, i);
    }
    mPowerValid = 0;
    mForwardValid = 0;
    forgetLevels();
}

// Gives the derivative of order r itself, with the weight not divided out, at offset s from the
// expansion point. The level must be 0 to 3, and out needs a fourth slot only when the dimension
// is above 3.
void ZoGeEvalDataNurbCrv::hornerLevel(int r, double s, double* out) const
{
    // The sums stay in registers: storing them through out on every step would chain each
    // step to the store before it.
    double x = 0.0, y = 0.0, z = 0.0, w = 0.0;
    if (r < mOrder) {
        const int dim = mDimension;
        const double* a = mPower[r];
        for (int j = mOrder - r - 1; j >= 0; --j) {
            const double* aj = a + j * dim;
            x = x * s + aj[0];
            y = y * s + aj[1];
            z = z * s + aj[2];
            if (dim > 3)
                w = w * s + aj[3];
        }
    }
    out[0] = x;
    out[1] = y;
    out[2] = z;
    if (mDimension > 3)
        out[3] = w;
}

void ZoGeEvalDataNurbCrv::derivativeAt(double t, int r, double* out) const
{
    const int p = mOrder - 1;
    const double s = t - mExpansion;
    if (r <= kMaxLevel) {
        hornerLevel(r, s, out);
        return;
    }
    const double* a = mPower[0];
    for (int c = 0; c < mDimension; ++c) {
        // Horner over k = p down to r of k!/(k - r)! a_k s^(k - r).
        double sum = 0.0;
        // Levels above kMaxLevel have no arrays of their own, so the factor is built here: for k =
        // 5 and r = 4 it is 5 * 4 * 3 * 2 = 120.
        for (int k = p; k >= r; --k) {
            double f = 1.0;
            for (int i = 0; i < r; ++i)
                f *= k - i;
            sum = sum * s + f * a[k * mDimension + c];
        }
        out[c] = r > p ? 0.0 : sum;
    }
}

// The power form must be valid for the span that holds t. derivs needs room for n vectors and is
// not touched when n is 0 or less; entries past the third are set to kIdentity. Without rational
// set, a four-dimensional span gives its coordinates undivided and the weight 1.
void ZoGeEvalDataNurbCrv::evaluateWithDerivatives(double t, int n, ZoGePoint3d& point,
                                                  ZoGeVector3d* derivs, int rational,
                                                  double* weight) const
{
    if (n < 0)
        n = 0;
    const int levels = n > kMaxLevel ? kMaxLevel : n;
    const double s = t - mExpansion;
    // Each level by Horner's scheme from its top coefficient down, the sums in registers
    // (a zero-filled start would cost more than the sums themselves).
    double h[kMaxLevel + 1][4];
    const int dim = mDimension;
    ZOGE_UNROLL for (int k = 0; k <= kMaxLevel; ++k) {
        if (k > levels)
            break;
        // A derivative at or above the order vanishes, and mPower[k] is null there.
        if (k >= mOrder) {
            h[k][0] = h[k][1] = h[k][2] = h[k][3] = 0.0;
            continue;
        }
        const double* a = mPower[k];
        int j = mOrder - k - 1;
        double x = a[j * dim], y = a[j * dim + 1], z = a[j * dim + 2];
        double w = dim > 3 ? a[j * dim + 3] : 0.0;
        for (--j; j >= 0; --j) {
            const double* aj = a + j * dim;
            x = x * s + aj[0];
            y = y * s + aj[1];
            z = z * s + aj[2];
            if (dim > 3)
                w = w * s + aj[3];
        }
        h[k][0] = x;
        h[k][1] = y;
        h[k][2] = z;
        h[k][3] = w;
    }
    const bool rat = rational != 0 && mDimension > 3;
    if (!rat) {
        point.set(h[0][0], h[0][1], h[0][2]);
        for (int k = 1; k <= levels; ++k)
            derivs[k - 1].set(h[k][0], h[k][1], h[k][2]);
        if (weight != nullptr)
            *weight = 1.0;
    } else {
        const double w = h[0][3];
        const double c = 1.0 / w;
        const ZoGeVector3d P(c * h[0][0], c * h[0][1], c * h[0][2]);
        ZoGeVector3d H[kMaxLevel + 1];
        for (int k = 0; k <= levels; ++k)
            H[k].set(h[k][0], h[k][1], h[k][2]);
        point.set(P.x, P.y, P.z);
        ZoGeVector3d D1, D2;
        if (levels >= 1) {
            // Quotient rule: the stored coordinates are A = wP, so A' = wP' + w'P is solved for
            // P', and each higher derivative uses the lower ones just found. With A = 2, w = 2, A'
            // = 6 and w' = 1, P is 1 and P' is (6 - 1) / 2 = 2.5.
            D1 = c * (H[1] - h[1][3] * P);
            derivs[0] = D1;
        }
        if (levels >= 2) {
            D2 = c * (H[2] - 2.0 * h[1][3] * D1 - h[2][3] * P);
            derivs[1] = D2;
        }
        if (levels >= 3)
            derivs[2] = c * (H[3] - 3.0 * h[1][3] * D2 - 3.0 * h[2][3] * D1 - h[3][3] * P);
        if (weight != nullptr)
            *weight = w;
    }
    for (int k = levels + 1; k <= n; ++k)
        derivs[k - 1] = ZoGeVector3d::kIdentity;
}

// Serves callers that ask for one derivative at a time. For a rational span the weighted levels
// are kept, so asking for 0, 1 and 2 at the same t runs Horner's scheme once per level. Levels
// outside 0 to 3 give kIdentity.
ZoGeVector3d ZoGeEvalDataNurbCrv::evaluateLevel(double t, int k)
{
    if (k < 0 || k > kMaxLevel)
        return ZoGeVector3d::kIdentity;
    const double s = t - mExpansion;
    if (!(mRational && mDimension > 3)) {
        double d[4];
        hornerLevel(k, s, d);
        return ZoGeVector3d(d[0], d[1], d[2]);
    }
    // The match is exact: a parameter that differs in the last bit starts the levels afresh.
    if (t != mCachedParam)
        forgetLevels();
    for (int level = mCachedLevel + 1; level <= k; ++level)
        hornerLevel(level, s, mLevels[level]);
    if (k > mCachedLevel) {
        mCachedLevel = k;
        mCachedParam = t;
    }
    const double* D0 = mLevels[0];
    const double* D1 = mLevels[1];
    const double* D2 = mLevels[2];
    const double* D3 = mLevels[3];
    const double c = 1.0 / D0[3];
    const ZoGeVector3d A0(D0[0], D0[1], D0[2]);
    // These are the quotient rules written out in the weighted derivatives alone, so level 3 needs
    // no finished lower result. Here a, b and c * D3[3] are the weight's derivatives divided by
    // the weight.
    switch (k) {
    case 0:
        return c * A0;
    case 1: {
        const double a = c * D1[3];
        return c * (ZoGeVector3d(D1[0], D1[1], D1[2]) - a * A0);
    }
    case 2: {
        const double a = c * D1[3];
        const double b = c * D2[3];
        return c * (ZoGeVector3d(D2[0], D2[1], D2[2]) - 2.0 * a * ZoGeVector3d(D1[0], D1[1], D1[2]) +
                    (2.0 * a * a - b) * A0);
    }
    default: {
        const double a = c * D1[3];
        const double b = c * D2[3];
        return c * (ZoGeVector3d(D3[0], D3[1], D3[2]) - 3.0 * a * ZoGeVector3d(D2[0], D2[1], D2[2]) +
                    3.0 * (2.0 * a * a - b) * ZoGeVector3d(D1[0], D1[1], D1[2]) +
                    (6.0 * a * (b - a * a) - c * D3[3]) * A0);
    }
    }
}

// ---------------------------------------------------------------------------------------
// Forward differences

void ZoGeEvalDataNurbCrv::computeForwardDifferences(double u)
{
    // Reuses the Taylor form only when it is expanded about this same u.
    if (!mPowerValid || mExpansion != u)
        computePowerBasis(u);
    const int p = mOrder - 1;
    const double* a = mPower[0];
    for (int c = 0; c < mDimension; ++c) {
        double* F = mForward + c * mOrder * mOrder;
        for (int k = 0; k < mOrder * mOrder; ++k)
            F[k] = 0.0;
        // F[k][j] is the k-th difference at 0, with unit step, of the term a_j s^j. The power k^j
        // is a binomial sum of those differences, so taking off the lower ones leaves the k-th:
        // for k = 2, j = 3 it is 8 - 2 = 6 times a_3. Terms with j below k stay zero.
        for (int k = 1; k <= p; ++k) {
            for (int j = k; j <= p; ++j) {
                double v = std::pow(static_cast<double>(k), j) * a[j * mDimension + c];
                for (int i = 1; i <= k - 1; ++i)
                    v -= binomial(k, i) * F[i * mOrder + j];
                F[k * mOrder + j] = v;
            }
        }
    }
    mForwardValid = 1;
}

// Applies the step size without rebuilding the table, so one table serves several steps.
// computeForwardDifferences must have run for the current expansion. With coefficients 0, 2, -2
// and h = 0.5 the scaled differences are 0, 0.5 and -1.
void ZoGeEvalDataNurbCrv::scaleForwardDifferences(double h)
{
    const int p = mOrder - 1;
    const double* a = mPower[0];
    for (int c = 0; c < mDimension; ++c) {
        const double* F = mForward + c * mOrder * mOrder;
        mScaled[c * mOrder] = a[c];
        for (int k = 1; k <= p; ++k) {
            double sum = 0.0;
            for (int j = p; j >= k; --j)
                sum = sum * h + F[k * mOrder + j];
            for (int j = 0; j < k; ++j)
                sum *= h;
            mScaled[c * mOrder + k] = sum;
        }
    }
}

// Gives the point n steps from the expansion parameter by Newton's forward formula, using the last
// scaled step. Differences past the degree are zero, so it holds for any n from 0 up: the example
// at n = 2 gives 0 + 2 * 0.5 - 1 = 0.
ZoGePoint3d ZoGeEvalDataNurbCrv::sumForwardDifferences(int n, int rational) const
{
    const int p = mOrder - 1;
    const int top = n < p ? n : p;
    double v[4] = {};
    for (int c = 0; c < mDimension; ++c)
        for (int k = 0; k <= top; ++k)
            v[c] += binomial(n, k) * mScaled[c * mOrder + k];
    if (rational != 0 && mDimension > 3)
        return ZoGePoint3d(v[0] / v[3], v[1] / v[3], v[2] / v[3]);
    return ZoGePoint3d(v[0], v[1], v[2]);
}

// Packs just the entries that can be nonzero, p(p + 1) / 2 per coordinate, before any step is
// applied. Order 4 in three dimensions fills 18 doubles.
void ZoGeEvalDataNurbCrv::forwardDifferenceTable(double u, double* out)
{
    if (!mForwardValid || !mPowerValid || mExpansion != u)
        computeForwardDifferences(u);
    const int p = mOrder - 1;
    int n = 0;
    for (int c = 0; c < mDimension; ++c) {
        const double* F = mForward + c * mOrder * mOrder;
        for (int k = 1; k <= p; ++k)
            for (int j = k; j <= p; ++j)
                out[n++] = F[k * mOrder + j];
    }
}

// ---------------------------------------------------------------------------------------
// Basis values

double ZoGeEvalDataNurbCrv::basisValues(int i, double t)
{
    const int p = mOrder - 1;
    if (i < 0 || i > p)
        return 0.0;
    if (p == 0)
        return 1.0;
    // Runs de Boor's steps on control values that are 1 at i and 0 elsewhere, using coordinate 0's
    // lower rows as working space. Row 0 keeps the real control values, which canonicalPoint reads
    // between calls.
    for (int k = 1; k <= p; ++k)
        for (int j = 0; j <= p; ++j)
            at(0, k, j) = 0.0;
    if (i > 0)
        at(0, 1, i) = alpha(i, 1, t);
    if (i < p)
        at(0, 1, i + 1) = 1.0 - alpha(i + 1, 1, t);
    // Only columns i to i + k can be nonzero at level k, so the rest keep the zeros set above.
    for (int k = 2; k <= p; ++k) {
        const int lo = i > k ? i : k;
        const int hi = i + k < p ? i + k : p;
        for (int j = lo; j <= hi; ++j) {
            const double a = alpha(j, k, t);
            at(0, k, j) = (1.0 - a) * at(0, k - 1, j - 1) + a * at(0, k - 1, j);
        }
    }
    mPowerValid = 0;
    mForwardValid = 0;
    return at(0, p, p);
}

// Sums control values times basis values, an independent route to the point that deBoorPoint
// finds. For order 2 on the span 0 to 1, t = 0.25 weighs the two values by 0.75 and 0.25.
ZoGePoint3d ZoGeEvalDataNurbCrv::canonicalPoint(double t, double* weight)
{
    const int p = mOrder - 1;
    double v[4] = {};
    for (int i = 0; i <= p; ++i) {
        const double n = basisValues(i, t);
        for (int c = 0; c < mDimension; ++c)
            v[c] += n * at(c, 0, i);
    }
    double w = 1.0;
    if (mRational && mDimension > 3)
        w = v[3];
    if (weight != nullptr)
        *weight = w;
    return ZoGePoint3d(v[0] / w, v[1] / w, v[2] / w);
}

// ---------------------------------------------------------------------------------------
// Knot insertion and bounds

int ZoGeEvalDataNurbCrv::insertKnot(const ZoGeKnotVector& knots, ZoArray<ZoGePoint3d>& points,
                                    ZoArray<double>& weights, int first, int r, int wrapCount,
                                    double t)
{
    const int p = mOrder - 1;
    // Inserts t up to r times, at most p, and returns the count used. The knots are only read,
    // since the steps need them as they were before the insertion.
    if (r < 1)
        return 0;
    if (r > p)
        r = p;
    loadSpan(knots, points, weights, first, wrapCount, t);
    for (int c = 0; c < mDimension; ++c)
        deBoorLevels(c, 1, r, t);
    // Left edge, the row of level r, then the right edge upwards.
    const int count = mOrder + r;
    int entries[2 * 64];
    int* e = count <= 64 ? entries : new (std::nothrow) int[2 * static_cast<std::size_t>(count)];
    if (e == nullptr)
        return 0;
    int n = 0;
    // These p + 1 + r entries replace p + 1 points, so r further slots are overwritten. For p = 3
    // and r = 1 they are (0,0), (1,1), (1,2), (1,3), (0,3): the outer points stay and three new
    // ones replace the inner two.
    for (int k = 0; k < r; ++k) {
        e[2 * n] = k;
        e[2 * n + 1] = k;
        ++n;
    }
    for (int j = r; j <= p - 1; ++j) {
        e[2 * n] = r;
        e[2 * n + 1] = j;
        ++n;
    }
    for (int k = r; k >= 0; --k) {
        e[2 * n] = k;
        e[2 * n + 1] = p;
        ++n;
    }
    storeSpan(n, e, points, weights, wrapCount, first);
    if (e != entries)
        delete[] e;
    // The table still describes the points before the insertion, so the index returns to the value
    // a new object starts with.
    mSpanIndex = -1;
    mPowerValid = 0;
    mForwardValid = 0;
    return r;
}

// Takes the largest absolute second derivative of a single coordinate over offsets 0 to h, not the
// length of the vector, and a weight lane counts like the others. Only orders 3 to 5 are worked
// out; the rest return 0. The power form must be valid.
double ZoGeEvalDataNurbCrv::secondDerivativeBound(double h) const
{
    const double* a = mPower[0];
    double best = 0.0;
    for (int c = 0; c < mDimension; ++c) {
        double v = 0.0;
        if (mOrder == 3) {
            v = std::fabs(2.0 * a[2 * mDimension + c]);
        } else if (mOrder == 4) {
            const double a2 = a[2 * mDimension + c];
            const double a3 = a[3 * mDimension + c];
            v = std::fmax(std::fabs(2.0 * a2), std::fabs(2.0 * a2 + 6.0 * a3 * h));
        } else if (mOrder == 5) {
            // Vertices of the quadratic second derivative count only when they lie inside.
            const double kFlatQuadratic = 1e-14;
            const double c0 = 2.0 * a[2 * mDimension + c];
            const double c1 = 6.0 * a[3 * mDimension + c];
            const double c2 = 12.0 * a[4 * mDimension + c];
            v = std::fmax(std::fabs(c0), std::fabs(c0 + c1 * h + c2 * h * h));
            // The slope has opposite signs at the two ends exactly when the vertex lies between
            // them. For c0 = 1, c1 = -12, c2 = 12 and h = 1 both ends give 1, but the vertex gives
            // 1 - 144 / 48 = -2, so the bound is 2.
            if (std::fabs(c2) > kFlatQuadratic && c1 * (2.0 * c2 * h + c1) < 0.0)
                v = std::fmax(v, std::fabs(c0 - c1 * c1 / (4.0 * c2)));
        }
        best = std::fmax(best, v);
    }
    return best;
}

// ---------------------------------------------------------------------------------------
// Row and column copies

void ZoGeEvalDataNurbCrv::copyRow(int r, int j0, int c0, int c1, double* out) const
{
    int n = 0;
    for (int j = j0; j < mOrder; ++j)
        for (int c = c0; c <= c1; ++c)
            out[n++] = at(c, r, j);
}

// Columns the other span lacks become zero, so a Taylor row copied into a higher order still
// describes the same polynomial. Only the table is written; the coefficient arrays and validity
// flags stay as they were.
void ZoGeEvalDataNurbCrv::copyRowFrom(const ZoGeEvalDataNurbCrv& other, int r2, int r, int c0,
                                      int c1)
{
    const int cols = other.mOrder < mOrder ? other.mOrder : mOrder;
    for (int c = c0; c <= c1; ++c) {
        if (c >= mDimension || c >= other.mDimension)
            continue;
        for (int j = 0; j < mOrder; ++j)
            at(c, r, j) = j < cols ? other.at(c, r2, j) : 0.0;
    }
}

// After the full de Boor steps at t the diagonal holds the control values of the part before t, in
// order.
void ZoGeEvalDataNurbCrv::copyDiagonal(int c0, int c1, double* out) const
{
    int n = 0;
    for (int k = 0; k < mOrder; ++k)
        for (int c = c0; c <= c1; ++c)
            out[n++] = at(c, k, k);
}

// Walks from the bottom row up, so after the full de Boor steps the last column comes out as the
// control values of the part after t, starting with the point at t.
void ZoGeEvalDataNurbCrv::copyColumn(int col, int c0, int c1, double* out) const
{
    int n = 0;
    for (int k = mOrder - 1; k >= 0; --k)
        for (int c = c0; c <= c1; ++c)
            out[n++] = at(c, k, col);
}
