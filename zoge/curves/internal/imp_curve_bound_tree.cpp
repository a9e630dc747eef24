#include "zoge/curves/internal/imp_curve_bound_tree.h"

#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/internal/constants.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/foundation/link_type.h"
#include "zoge/foundation/tol.h"
#include "zoge/numerics/internal/nm_fits.h"
#include "zoge/numerics/nm_matrix.h"
#include "zoge/planar/zoge_util.h"

namespace {

// A derivative shorter than this gives no direction: the next order stands in for it.
const double kMinDerivLength = 1e-12;
// Samples of a first build, and the share of the range between two of them.
const int kFirstSamples = 9;
const double kFirstStep = 0.125;
// Open ends of a line's range stand at these parameters.
const double kLineOpenLower = -1e6;
const double kLineOpenUpper = 1e6;
// Node boxes are grown by this share of their edges.
const double kNodeSwell = 1e-7;
// A stretch with fewer samples is refined before its box is fitted.
const int kMinNodeSamples = 5;
// Above this many samples the fit's sparsity check is off, so a fit that still fails cannot
// be helped by more samples (the curve evaluates to NaN, say): the refinement stops there.
const int kMaxRefinedSamples = 1000;

// The sample record at t: the first dim coordinates of the point, then of the direction.
int appendOrInsertSample(ZoGeImpPointOnCurve3d& pc, double t, int dim, NmVectorList& list, bool append)
{
    ZoGeVector3d d = pc.deriv(1, t);
    const ZoGePoint3d p = pc.point();
    if (d.length() < kMinDerivLength) {
        d = pc.deriv(2);
        if (d.length() < kMinDerivLength)
            d = ZoGeVector3d::kXAxis;
    }
    NmVector v(2 * dim);
    if (v.dim() != 2 * dim)
        return 0;
    for (int k = 0; k < dim; ++k) {
        v[k] = p[static_cast<unsigned>(k)];
        v[dim + k] = d[static_cast<unsigned>(k)];
    }
    return append ? list.append(v) : list.insertAfterCurrent(v);
}

} // namespace

int buildCurveBoundTree(ZoGeImpPointOnCurve3d& pc, double lo, double hi, int dim, NmVectorList& list,
                        int& first, int& last, int& mid)
{
    if (list.tail() < 0) {
        const double step = (hi - lo) * kFirstStep;
        for (int k = 0; k < kFirstSamples; ++k) {
            if (!appendOrInsertSample(pc, lo + k * step, dim, list, true))
                return 0;
            if (k == kFirstSamples / 2)
                mid = list.tail();
        }
        first = 0;
        last = list.tail();
        return 1;
    }
    const int m = list.countBetween(first, last) - 1;
    if (m < 1)
        return 0;
    const double step = (hi - lo) / m;
    list.setCurrent(first);
    for (int k = 0; k < m; ++k) {
        if (list.current() < 0)
            break;
        if (!appendOrInsertSample(pc, lo + step * (k + 0.5), dim, list, false))
            return 0;
        list.next();
        if (k + 1 == m / 2)
            mid = list.current();
    }
    // Two samples gain one, which is then the middle.
    if (m < 2)
        mid = list.middle(first, last);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The tree object

ZoGeImpCurveBoundTree::ZoGeImpCurveBoundTree(const ZoGeCurveBoundNode& root, int dim,
                                             ZoGeImpPointOnCurve3d& pc, const ZoGeMatrix3d& frame,
                                             double level)
    : mFrame(frame), mSamples(2 * dim), mCursor(root), mLevel(level), mDim(dim)
{
    ZoGeCurveBoundNode* node = mCursor.root();
    if (node == nullptr)
        return;
    if (!buildCurveBoundTree(pc, node->range.lowerBound(), node->range.upperBound(), dim, mSamples,
                             node->first, node->last, node->mid)) {
        mSamples.clear();
        node->first = node->last = node->mid = -1;
    }
}

ZoGeImpCurveBoundTree::~ZoGeImpCurveBoundTree() {}

int ZoGeImpCurveBoundTree::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (id == type(flag2d))
        return 1;
    return ZoGeImpObject::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpCurveBoundTree::type(int) const { return ZoGe::kCurveBoundTree; }

// A tree belongs to the one curve and range it was sampled from.
ZoGeImpObject* ZoGeImpCurveBoundTree::copy() const { return nullptr; }

void ZoGeImpCurveBoundTree::eventModified(const ZoGeLink& link)
{
    if (link.linkType() != nullptr && link.linkType()->linkName() == kLinkBoundTree)
        delete this;
}

void ZoGeImpCurveBoundTree::eventDeleted(const ZoGeLink&) {}

void ZoGeImpCurveBoundTree::eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d& m)
{
    if (link.linkType() == nullptr || link.linkType()->linkName() != kLinkBoundTree)
        return;
    // A planar tree's frame was chosen for the curve's old plane; the next search picks the
    // frame for the new one, so the tree is dropped. A spatial tree follows its curve: its
    // samples become F M F^-1 of what they were, in the frame it keeps.
    if (mDim != 3 || !mapBy(mFrame * m * mFrame.inverse(), mDim))
        delete this;
}

void ZoGeImpCurveBoundTree::eventSetInterval(const ZoGeLink&) {}

int ZoGeImpCurveBoundTree::remap(const ZoGeMatrix3d& frame, double level, int dim)
{
    ZoGeMatrix3d t = frame * mFrame.inverse();
    // The old level enters as the third coordinate of every planar sample.
    if (mDim == 2)
        for (unsigned i = 0; i < 3; ++i)
            t(i, 3) += mLevel * t(i, 2);
    if (!mapBy(t, dim))
        return 0;
    mFrame = frame;
    mLevel = level;
    return 1;
}

namespace {

void mapNodes(ZoGeCurveBoundNode* node, const NmMatrix& a, const NmVector& b)
{
    if (node == nullptr)
        return;
    if (node->boxValid)
        node->box.transformBy(a).translateBy(b);
    // An invalid cone still gives the node's angle, so it follows too.
    node->cone.transformBy(a);
    mapNodes(node->left, a, b);
    mapNodes(node->right, a, b);
}

} // namespace

int ZoGeImpCurveBoundTree::mapBy(const ZoGeMatrix3d& t, int n)
{
    const int d0 = mDim;
    NmMatrix a(n, d0);
    NmMatrix both(2 * n, 2 * d0);
    NmVector b(n);
    NmVector shift(2 * n, 0.0);
    if (a.rowDim() != n || both.rowDim() != 2 * n || b.dim() != n || shift.dim() != 2 * n)
        return 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < d0; ++j) {
            const double v = t(static_cast<unsigned>(i), static_cast<unsigned>(j));
            a(i, j) = v;
            both(i, j) = v;
            both(n + i, d0 + j) = v;
        }
        b[i] = t(static_cast<unsigned>(i), 3);
        shift[i] = b[i];
    }
    if (!mSamples.transformBy(both))
        return 0;
    mSamples.translateBy(shift);
    mapNodes(mCursor.root(), a, b);
    mDim = n;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Finding or making a tree

namespace {

ZoGeImpInterval rootRange(const ZoGeImpCurve3d& curve, const ZoGeImpInterval& range)
{
    ZoGeImpInterval r(range);
    if (curve.isKindOf(ZoGe::kLinearEnt3d, 0)) {
        const double lo = range.isBoundedBelow() ? range.lowerBound() : kLineOpenLower;
        const double hi = range.isBoundedAbove() ? range.upperBound() : kLineOpenUpper;
        r.set(lo, hi);
    }
    return r;
}

ZoGeImpCurveBoundTree* cachedTree(const ZoGeImpCurve3d& curve, const ZoGeImpInterval& range)
{
    for (ZoGeLink* link = curve.firstLink(kLinkBoundTree); link != nullptr;
         link = curve.nextLink(link, kLinkBoundTree)) {
        ZoGeImpObject* member = link->member();
        if (link->owner() != &curve || member == nullptr || !member->isKindOf(ZoGe::kCurveBoundTree, 0))
            continue;
        ZoGeImpCurveBoundTree* tree = static_cast<ZoGeImpCurveBoundTree*>(member);
        const ZoGeCurveBoundNode* root = tree->cursor().root();
        if (root != nullptr && root->range == range)
            return tree;
    }
    return nullptr;
}

} // namespace

void getCurveBoundTree(ZoGeImpPointOnCurve3d& pc, const ZoGeImpInterval& range, int dim,
                       ZoGeImpCurveBoundTree*& tree, const ZoGeMatrix3d& frame, double level)
{
    tree = nullptr;
    const ZoGeImpCurve3d* curve = pc.curve();
    if (curve == nullptr)
        return;
    // A line's open ends are cut the same way for the lookup as for the root, so an open
    // line finds the tree it was given before.
    const ZoGeImpInterval r = rootRange(*curve, range);
    if (ZoGeImpCurveBoundTree* cached = cachedTree(*curve, r)) {
        cached->cursor().setCurrent(cached->cursor().root());
        const ZoGeTol defaultTol;
        const bool reframe = dim == 2 && !frame.isEqualTo(cached->frame(), defaultTol);
        if ((dim != cached->dim() || reframe) && !cached->remap(frame, level, dim))
            return;
        tree = cached;
        return;
    }
    ZoGeImpCurveBoundTree* made = ZOGE_NEW(ZoGeImpCurveBoundTree)(ZoGeCurveBoundNode(r), dim, pc, frame, level);
    if (made == nullptr)
        return;
    if (made->cursor().root() == nullptr || made->cursor().root()->first < 0) {
        delete made;
        return;
    }
    // A tree whose link could not be made stays the caller's: handing it to deleteIfNotUsed
    // now would delete it under the caller.
    auto release = zoOnScopeExit([made] { delete made; });
    if (ZoGeUtil::exactOffset != 0 && curve->createLink(*made, kLinkBoundTree))
        made->deleteIfNotUsed();
    release.dismiss();
    tree = made;
}

// ---------------------------------------------------------------------------------------------
// Descents

int prepareCurveBoundNode(ZoGeImpCurveBoundTree& tree, ZoGeImpPointOnCurve3d& pc, double tol, double& angle)
{
    ZoGeCurveBoundNode* node = tree.cursor().current();
    if (node == nullptr || node->first < 0 || node->last < 0)
        return 0;
    NmVectorList& list = tree.samples();
    if (!node->boxValid) {
        const double lo = node->range.lowerBound();
        const double hi = node->range.upperBound();
        for (;;) {
            int n = list.countBetween(node->first, node->last);
            if (n < 2)
                return 0;
            double step = (hi - lo) / (n - 1);
            if (n < kMinNodeSamples) {
                if (!buildCurveBoundTree(pc, lo, hi, tree.dim(), list, node->first, node->last, node->mid))
                    return 0;
                step *= 0.5;
                n = list.countBetween(node->first, node->last);
            }
            // The box and the cone read the stretch's samples once.
            const NmNodeValues samples(list, node->first, node->last);
            if (nmFitBoundBlock(samples, tree.dim(), step, node->box, kNodeSwell)) {
                node->boxValid = 1;
                node->coneValid = nmFitDirectionCone(samples, tree.dim(), node->cone);
                break;
            }
            if (n > kMaxRefinedSamples ||
                !buildCurveBoundTree(pc, lo, hi, tree.dim(), list, node->first, node->last, node->mid))
                return 0;
        }
        if (node->mid < 0)
            node->mid = list.middle(node->first, node->last);
    }
    if (node->box.maxEdgeLengthSqrd() < tol * tol)
        return 0;
    angle = node->cone.dim() > 0 ? node->cone.angle() : kPi;
    return 1;
}

ZoGeCurveBoundNode* splitCurveBoundNode(ZoGeImpCurveBoundTree& tree, int side)
{
    ZoGeCurveBoundCursor& cursor = tree.cursor();
    ZoGeCurveBoundNode* node = cursor.current();
    if (node == nullptr || !node->boxValid || node->mid < 0) {
        cursor.setCurrent(nullptr);
        return nullptr;
    }
    ZoGeCurveBoundNode* existing = side == 0 ? node->left : node->right;
    if (existing != nullptr) {
        cursor.setCurrent(existing);
        return existing;
    }
    const double lo = node->range.lowerBound();
    const double hi = node->range.upperBound();
    const double m = (lo + hi) * 0.5;
    ZoGeCurveBoundNode child(side == 0 ? ZoGeImpInterval(lo, m, node->range.tolerance())
                                       : ZoGeImpInterval(m, hi, node->range.tolerance()));
    child.first = side == 0 ? node->first : node->mid;
    child.last = side == 0 ? node->mid : node->last;
    return side == 0 ? cursor.addLeftChild(child) : cursor.addRightChild(child);
}
