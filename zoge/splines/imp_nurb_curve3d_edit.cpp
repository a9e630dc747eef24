// Knot editing, periodicity, reversal and splitting of NURBS curves.
#include <cmath>
#include <memory>

#include "zoge/foundation/context.h"
#include "zoge/foundation/interval.h"
#include "zoge/splines/imp_nurb_curve3d.h"
#include "zoge/splines/internal/eval_data_nurb_crv.h"
#include "zoge/splines/internal/local_span.h"

namespace {

// Edits a NURBS curve in place and splits it into new curves. Knots, control points and weights
// change together: a clamped curve keeps as many more knots than points as its order, a periodic
// one equal numbers of both. Opening and closing the curve rest on inserting and removing the seam
// knot, and reversal of a periodic curve rests on opening and closing it. The span cache is loaded
// from these arrays, so an edit has to free it or reset its span index before the next evaluation.
// Splitting leaves the source unchanged and works in a local evaluator.
const double kKnotTolerance = 1e-9;

// The span of t: order 1 while the curve is periodic, its order otherwise.
int spanIndex(const ZoGeKnotVector& knots, int searchOrder, double t)
{
    ZoGeImpInterval local;
    ZoGeInterval span = local;
    return knots.getInterval(searchOrder, t, span);
}

// The multiplicity u already has, with s the start of its span; -1 without a span. A
// periodic curve takes a parameter at or past its last knot as its first knot.
int existingMultiplicity(const ZoGeKnotVector& knots, int periodic, int order, double& u, int& s)
{
    const double tol = knots.tolerance();
    const double last = knots[knots.length() - 1];
    // The first and last knot of a periodic curve are one seam, so the seam is edited at its
    // start. u is a reference: the caller goes on with the moved value.
    if (periodic && (u > last || std::fabs(u - last) <= tol))
        u = knots[0];
    s = spanIndex(knots, periodic ? 1 : order, u);
    if (s < 0 || s + 1 >= knots.length())
        return -1;
    if (std::fabs(u - knots[s]) <= tol)
        return knots.multiplicityAt(s);
    // A parameter just below a knot falls in the span before it, so the upper end is compared too.
    // s then stays on that earlier span.
    if (std::fabs(u - knots[s + 1]) <= tol)
        return knots.multiplicityAt(s + 1);
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Knots

ZoGeImpNurbCurve3d& ZoGeImpNurbCurve3d::insertKnot(double u, int multiplicity)
{
    if (!canEvaluate())
        return *this;
    const int k = order();
    const int periodic = (mFlags & kPeriodic) != 0;
    u = bringParamToBounds(u);
    int s = 0;
    const int m = existingMultiplicity(mKnots, periodic, k, u, s);
    if (m < 0)
        return *this;
    if (m >= k)
        return *this;
    // The total multiplicity is capped at the order. For a cubic (k = 4) with m = 1, a request for
    // 5 gives count = 3. With m = 0, a request for 4 gives count = 4, which is split into 3
    // regular insertions and one duplicated point.
    int count = multiplicity < k - m ? multiplicity : k - m;
    const int full = count == k ? 1 : 0;
    if (full)
        count = k - 1;
    LocalSpan local;
    ZoGeEvalDataNurbCrv* eval = workEvaluator(local);
    if (eval == nullptr)
        return *this;
    const int rational = isRational();
    if (count > 0) {
        // Room for the new points after the span, taken before anything changes.
        const int np = mControlPoints.logicalLength();
        ZoArray<ZoGePoint3d> points(mControlPoints);
        ZoArray<double> weights(mWeights);
        ZoGeKnotVector knots(mKnots);
        for (int i = 0; i < count; ++i) {
            points.insertAt(s + 1, points[s]);
            if (rational)
                weights.insertAt(s + 1, weights[s]);
        }
        if (points.logicalLength() != np + count ||
            (rational && weights.logicalLength() != np + count))
            return *this;
        knots.insertAt(s + 1, u, count);
        if (knots.length() != mKnots.length() + count)
            return *this;
        // The evaluator gets the old knots, which s and the span's first point index refer to, and
        // the enlarged copies of the points. The members are assigned only afterwards, so the
        // early returns above leave the curve as it was.
        eval->insertKnot(mKnots, points, weights, s - mDegree, count, mKnots.length() - 1 + count, u);
        mControlPoints = points;
        mWeights = weights;
        mKnots = knots;
    }
    if (full) {
        // The point the curve passes through at u, once more.
        mControlPoints.insertAt(s + 1, mControlPoints[s]);
        if (rational)
            mWeights.insertAt(s + 1, mWeights[s]);
        mKnots.insertAt(s + 1, u, 1);
    }
    // The insertion may have changed the first stored point, so the closing copy is written again.
    if (periodic) {
        const int n = mControlPoints.logicalLength();
        mControlPoints[n - 1] = mControlPoints[0];
        if (rational)
            mWeights[n - 1] = mWeights[0];
    }
    // Index -1 marks the evaluator as holding no span, so the next evaluation reloads it from the
    // changed arrays.
    eval->setSpanIndex(-1);
    return *this;
}

// The multiplicity is the total wanted at u, not the number to add: with one knot already there
// and 3 asked for, two are inserted. A knot that has enough copies is left alone.
ZoGeImpNurbCurve3d& ZoGeImpNurbCurve3d::addKnot(double u, int multiplicity)
{
    if (!canEvaluate())
        return *this;
    u = bringParamToBounds(u);
    int s = 0;
    const int m = existingMultiplicity(mKnots, (mFlags & kPeriodic) != 0, order(), u, s);
    if (m < 0)
        return *this;
    if (m < multiplicity)
        insertKnot(u, multiplicity - m);
    return *this;
}

// Drops copies beyond the order, then one more if the curve is continuous at u. A knot with fewer
// copies than the order keeps them all. u has to match a stored knot before it is brought to
// bounds.
ZoGeImpNurbCurve3d& ZoGeImpNurbCurve3d::removeKnot(double u, const ZoGeTol& tol)
{
    if (!canEvaluate())
        return *this;
    const double ktol = mKnots.tolerance();
    int found = 0;
    for (int i = 0; i < mKnots.length() && !found; ++i)
        found = std::fabs(mKnots[i] - u) < ktol;
    if (!found)
        return *this;
    const int k = order();
    const int periodic = (mFlags & kPeriodic) != 0;
    const int rational = isRational();
    u = bringParamToBounds(u);
    // Searching slightly above u makes s the last of the equal knots, even when u lies a little
    // below them. The index arithmetic below counts back from that last copy.
    int s = spanIndex(mKnots, periodic ? 1 : k, u + ktol);
    int m = mKnots.multiplicityAt(s);
    const int n = mKnots.length();
    const int clamped = n >= 2 * k && mKnots.multiplicityAt(0) >= k && mKnots.multiplicityAt(n - 1) >= k;
    // With more than k equal knots, point s - k has all its k + 1 knots at u, so it influences no
    // span and can go without changing the curve. For a cubic with m = 5 and s = 9 that is point
    // 5, resting on knots 5 to 9.
    for (; m > k; --m, --s) {
        const int c = s - mDegree - 1;
        if (c < 0)
            break; // a surplus at the very start of a periodic curve stays
        mKnots.removeAt(s);
        mControlPoints.removeAt(c);
        if (rational)
            mWeights.removeAt(c);
    }
    int removed = 0;
    // The surplus removal changed the arrays: the limits below must not come from a span
    // loaded before it.
    freeCurrentStorage();
    if (m == k) {
        ZoArray<ZoGeVector3d> none;
        const ZoGePoint3d left = evalPointOnLeft(u, 0, none);
        const ZoGePoint3d right = evalPointOnRight(u, 0, none);
        // At multiplicity k the curve may jump at u, with one control point ending the left part
        // and the next starting the right. Only when both limits agree within tol can the two
        // points become one.
        if (left.isEqualTo(right, tol)) {
            int c = s - mDegree;
            // The last stored point is a copy of the first, so a period has one point less than
            // the array: with 8 stored points, index -3 becomes 4.
            if (periodic && c < 0)
                c += mControlPoints.logicalLength() - 1;
            mKnots.removeAt(s);
            mControlPoints.removeAt(c);
            if (rational)
                mWeights.removeAt(c);
            --s;
            removed = 1;
        }
    }
    // A clamped curve needs k equal knots at each end. When the removal reached an end group, its
    // neighbouring knots take the end value to fill it up again.
    if (clamped && removed) {
        const int nk = mKnots.length();
        if (s >= nk - k)
            for (int i = nk - k; i <= nk - 2; ++i)
                mKnots[i] = mKnots[nk - 1];
        if (s < k)
            for (int i = 1; i <= k - 1; ++i)
                mKnots[i] = mKnots[0];
    }
    freeCurrentStorage();
    if (periodic) {
        const int np = mControlPoints.logicalLength();
        mControlPoints[np - 1] = mControlPoints[0];
        if (rational)
            mWeights[np - 1] = mWeights[0];
    }
    return *this;
}

// ---------------------------------------------------------------------------------------
// Control points

void ZoGeImpNurbCurve3d::storeControlPoint(int stored, const ZoGePoint3d& p)
{
    // The qualified call stores the plain point through the base, bypassing this class's override.
    // The weight stays and scales the point afterwards: with weight 2, (1, 2, 3) is stored as (2,
    // 4, 6).
    ZoGeImpSplineEnt3d::setControlPointAt(stored, p);
    if (isRational()) {
        const double w = mWeights[stored];
        ZoGePoint3d& q = mControlPoints[stored];
        q.set(w * q.x, w * q.y, w * q.z);
    }
}

// Takes a public index. With 8 stored points on a periodic curve, public 1 is stored 0 together
// with its closing copy at 7, public 3 is stored 2, and public 0 and 7 both name stored 6, the
// seam.
ZoGeImpNurbCurve3d& ZoGeImpNurbCurve3d::setControlPoint(int i, ZoGePoint3d p)
{
    const ZoGeTol& gt = ZoGeContext::gTol;
    const int n = mControlPoints.logicalLength();
    if ((mFlags & kPeriodic) != 0) {
        if (i == 0 || i == n - 1) {
            // The seam itself: a point on it keeps the curve periodic.
            if (p.isEqualTo(controlPointAt(i), gt))
                return *this;
            makeNonPeriodic();
            // The open form has one point less: the public last index moved down by one.
            storeControlPoint(i == 0 ? 0 : mControlPoints.logicalLength() - 1, p);
        } else if (i == 1) {
            storeControlPoint(n - 1, p);
            storeControlPoint(0, p);
        } else {
            storeControlPoint(i - 1, p);
        }
    } else {
        storeControlPoint(i, p);
        // Moving an end point onto the other end can turn the curve periodic, which changes its
        // point count and index mapping. Callers should read both again after such an edit.
        if ((i == 0 || i == n - 1) && isClosed(gt))
            makePeriodic();
    }
    freeCurrentStorage();
    notifyModified();
    return *this;
}

// ---------------------------------------------------------------------------------------
// Periodicity

ZoGeImpNurbCurve3d& ZoGeImpNurbCurve3d::makeNonPeriodic()
{
    if ((mFlags & kPeriodic) == 0 || !canEvaluate())
        return *this;
    freeCurrentStorage();
    // Raises the seam knot to full multiplicity at the start; the loop below does the same at the
    // end, and the closing copy goes. A cubic with 8 knots, 8 points and a single seam knot grows
    // to 11 of each, then to 14 knots and 10 points, which differ by the order again.
    insertKnot(mKnots[0], order());
    const int c = mKnots.length();
    const double last = mKnots[c - 1];
    for (int i = 0; i < mDegree; ++i)
        mKnots.append(last);
    const int np = mControlPoints.logicalLength();
    mControlPoints.setLogicalLength(np - 1);
    if (isRational())
        mWeights.setLogicalLength(np - 1);
    mFlags &= static_cast<unsigned char>(~kPeriodic);
    mKnownFlags |= kPeriodic;
    freeCurrentStorage();
    notifyModified();
    return *this;
}

ZoGeImpNurbCurve3d& ZoGeImpNurbCurve3d::makePeriodic()
{
    if (!canEvaluate() || (mFlags & kPeriodic) != 0)
        return *this;
    // Only a closed curve whose interval is its whole domain becomes periodic here: a curve
    // trimmed inside its domain or open at its ends keeps its form.
    if (!mInterval.isEqualAtLower(startDomain()) || !mInterval.isEqualAtUpper(endDomain()))
        return *this;
    freeCurrentStorage();
    const ZoGeTol& gt = ZoGeContext::gTol;
    if (!isClosed(gt))
        return *this;
    const int k = order();
    const int n = mKnots.length();
    if (n < 2 * k || mKnots.multiplicityAt(0) < k || mKnots.multiplicityAt(n - 1) < k)
        return *this;
    // One copy of the last knot stays and a closing point is added, so that the counts match: a
    // cubic with 14 knots and 10 points becomes 11 and 11.
    mKnots.setLogicalLength(n - mDegree);
    const int np = mControlPoints.logicalLength();
    mControlPoints.append(mControlPoints[0]);
    if (isRational())
        mWeights.append(mWeights[0]);
    if (mControlPoints.logicalLength() != np + 1 ||
        (isRational() && mWeights.logicalLength() != np + 1)) {
        // No room for the closing copy: back to the clamped form.
        mControlPoints.setLogicalLength(np);
        mWeights.setLogicalLength(isRational() ? np : 0);
        const double last = mKnots[mKnots.length() - 1];
        for (int i = 0; i < mDegree; ++i)
            mKnots.append(last);
        return *this;
    }
    // The flag has to be set before the removal below, which reads it to choose the span search
    // and to renew the closing copy.
    mFlags |= kPeriodic;
    mKnownFlags |= kPeriodic;
    freeCurrentStorage();
    // The seam still has k knots and two coincident points, the old first and last. Removing one
    // knot drops the first of them, leaving 10 of each in the cubic example.
    removeKnot(mKnots[0], gt);
    notifyModified();
    setNaturalInterval();
    return *this;
}

// ---------------------------------------------------------------------------------------
// Reversal

ZoGeImpCurve3d& ZoGeImpNurbCurve3d::reverseParam()
{
    if (!canEvaluate()) {
        notifyModified();
        return *this;
    }
    const int wasPeriodic = (mFlags & kPeriodic) != 0;
    ZoGeImpInterval mirrored = mInterval;
    const int bounded = mInterval.isBounded();
    // A periodic curve is reversed in its clamped form, where knots and points can simply be
    // turned round, and is closed again afterwards.
    if (wasPeriodic) {
        makeNonPeriodic();
    } else {
        // The interval is mirrored about the middle of the domain: on the domain [0, 10], [2, 5]
        // becomes [5, 8]. It is applied only after the arrays are reversed.
        const double sum = startDomain() + endDomain();
        mirrored.set(sum - mInterval.upperBound(), sum - mInterval.lowerBound());
    }
    mKnots.reverse();
    mControlPoints.reverse();
    if (isRational())
        mWeights.reverse();
    if (wasPeriodic)
        makePeriodic();
    else if (bounded)
        setInterval(mirrored, 1);
    freeCurrentStorage();
    notifyModified();
    return *this;
}

// ---------------------------------------------------------------------------------------
// Splitting

void ZoGeImpNurbCurve3d::getSplitCurves(double t, ZoGeImpCurve3d*& first,
                                        ZoGeImpCurve3d*& second) const
{
    // Both results stay null until both pieces are complete, so a failure on the way hands out
    // nothing. On success the caller receives two new curves.
    first = nullptr;
    second = nullptr;
    if (!canEvaluate())
        return;
    if ((mFlags & kPeriodic) != 0) {
        // A periodic curve splits as its clamped form.
        std::unique_ptr<ZoGeImpNurbCurve3d> open(static_cast<ZoGeImpNurbCurve3d*>(copy()));
        if (open == nullptr)
            return;
        const double u = bringParamToBounds(t);
        open->makeNonPeriodic();
        if ((open->mFlags & kPeriodic) != 0)
            return;
        open->getSplitCurves(u, first, second);
        return;
    }
    const double tol = mKnots.tolerance();
    const int k = order();
    const int p = mDegree;
    double u = t;
    // A parameter within the knot tolerance of a knot splits at that knot.
    const int j = spanIndex(mKnots, k, u + tol);
    if (j < 0)
        return;
    if (std::fabs(u - mKnots[j]) < tol)
        u = mKnots[j];
    // Pieces need a parameter strictly inside the domain.
    if (!(u > startDomain() + tol) || !(u < endDomain() - tol))
        return;
    const int nk = mKnots.length();
    ZoGeKnotVector leftKnots(kKnotTolerance);
    ZoGeKnotVector rightKnots(kKnotTolerance);
    // Knots equal to u are left out here because the next loop adds exactly k of them to each
    // side. Splitting the cubic knots 0 0 0 0 1 2 2 2 2 at 0.5 gives j = 3, a left piece with 4
    // points and a right piece with 5.
    for (int i = 0; i <= j; ++i)
        if (!(std::fabs(mKnots[i] - u) < tol))
            leftKnots.append(mKnots[i]);
    for (int i = 0; i < k; ++i) {
        leftKnots.append(u);
        rightKnots.append(u);
    }
    for (int i = j + 1; i < nk; ++i)
        rightKnots.append(mKnots[i]);
    const int L = leftKnots.length() - k;
    const int R = rightKnots.length() - k;
    const int rational = isRational();
    const int dim = rational ? 4 : 3;
    LocalSpan local;
    ZoGeEvalDataNurbCrv* eval = local.make(dim, k, 0, rational);
    if (eval == nullptr || L < k || R < k)
        return;
    ZoArray<ZoGePoint3d> leftPoints, rightPoints;
    ZoArray<double> leftWeights, rightWeights;
    leftPoints.setLogicalLength(L);
    rightPoints.setLogicalLength(R);
    if (rational) {
        leftWeights.setLogicalLength(L);
        rightWeights.setLogicalLength(R);
    }
    std::unique_ptr<double[]> edge(new (std::nothrow) double[static_cast<std::size_t>(dim * k)]);
    if (edge == nullptr || leftPoints.logicalLength() != L || rightPoints.logicalLength() != R ||
        leftWeights.logicalLength() != (rational ? L : 0) ||
        rightWeights.logicalLength() != (rational ? R : 0) || leftKnots.length() != L + k ||
        rightKnots.length() != R + k)
        return;
    // Points outside the split span belong to one piece unchanged. The k points next to the cut on
    // each side come from the de Boor triangle below.
    for (int i = 0; i < L - k; ++i) {
        leftPoints[i] = mControlPoints[i];
        if (rational)
            leftWeights[i] = mWeights[i];
    }
    for (int i = k; i < R; ++i) {
        rightPoints[i] = mControlPoints[j + 1 + i - k];
        if (rational)
            rightWeights[i] = mWeights[j + 1 + i - k];
    }
    auto place = [&](ZoArray<ZoGePoint3d>& pts, ZoArray<double>& ws, int at) {
        for (int i = 0; i < k; ++i) {
            const double* e = edge.get() + i * dim;
            pts[at + i].set(e[0], e[1], e[2]);
            if (rational)
                ws[at + i] = e[3];
        }
    };
    // The right piece needs the span starting at u and the left piece the span ending there; these
    // differ when u is a knot, so the triangle is computed twice. Each result must be placed
    // before edge is filled again.
    setCurrentData(u, *eval);
    eval->deBoorPoint(0, u);
    eval->copyColumn(p, 0, dim - 1, edge.get());
    place(rightPoints, rightWeights, 0);
    setCurrentDataLeft(u, *eval);
    eval->deBoorPoint(0, u);
    eval->copyDiagonal(0, dim - 1, edge.get());
    place(leftPoints, leftWeights, L - k);

    auto makePiece = [&](const ZoGeKnotVector& kn, const ZoArray<ZoGePoint3d>& pts,
                         const ZoArray<double>& ws) -> ZoGeImpNurbCurve3d* {
        ZoGeImpNurbCurve3d* piece = nullptr;
        if (rational) {
            // The split points are already multiplied by their weights, so they go straight into
            // the fields. The public constructor expects plain points and would weight them a
            // second time.
            piece = ZOGE_NEW(ZoGeImpNurbCurve3d)(p, 1);
            if (piece != nullptr) {
                piece->mKnots = kn;
                piece->mControlPoints = pts;
                piece->mWeights = ws;
                piece->mKnownFlags = kPeriodic | kRational;
                piece->setNaturalInterval();
            }
        } else {
            ZoArray<ZoGePoint3d> plain(pts);
            piece = ZOGE_NEW(ZoGeImpNurbCurve3d)(p, kn, plain, 0);
        }
        if (piece != nullptr)
            setEntityType(*piece, ZoGe::kNurbCurve3d, ZoGe::kNurbCurve2d);
        return piece;
    };
    std::unique_ptr<ZoGeImpNurbCurve3d> left(makePiece(leftKnots, leftPoints, leftWeights));
    if (left == nullptr)
        return;
    std::unique_ptr<ZoGeImpNurbCurve3d> right(makePiece(rightKnots, rightPoints, rightWeights));
    if (right == nullptr)
        return;
    // A constructor that rejects its counts yields the empty curve rather than null, so the point
    // counts are checked before anything is handed out.
    if (left->numControlPoints() != L || right->numControlPoints() != R)
        return;
    first = left.release();
    second = right.release();
}
