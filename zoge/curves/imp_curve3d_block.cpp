// Bounding blocks of the generic curve: the oriented block fitted to the bounding tree's
// samples, cached on the curve per range, and the axis-aligned box derived from it.
#include <algorithm>

#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/imp_curve_bound_tree.h"
#include "zoge/curves/internal/imp_linked_bound_block.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/numerics/nm_bound_block.h"
#include "zoge/numerics/nm_vector_list.h"

namespace {

// Every block handed out is grown by this on every side.
const double kBlockSwell = 1e-8;
// Above this many samples the fit no longer checks their density, so a fit that still fails
// is not helped by more of them (a curve that evaluates to NaN).
const int kMaxFitSamples = 1000;

// The axis box of the points of the samples first .. last.
ZoGeImpBoundBlock3d sampleBox(NmVectorList& list, int dim, int first, int last)
{
    ZoGePoint3d lo(ZoGePoint3d::kOrigin);
    ZoGePoint3d hi(ZoGePoint3d::kOrigin);
    NmVector v;
    list.setCurrent(first);
    bool seen = false;
    for (;;) {
        list.currentValue(v);
        for (int k = 0; k < dim && k < v.dim(); ++k) {
            const unsigned i = static_cast<unsigned>(k);
            lo[i] = seen ? std::min(lo[i], v[k]) : v[k];
            hi[i] = seen ? std::max(hi[i], v[k]) : v[k];
        }
        seen = true;
        if (list.current() == last)
            break;
        list.next();
        if (list.current() < 0)
            break;
    }
    return ZoGeImpBoundBlock3d(lo, hi);
}

} // namespace

ZoGeImpBoundBlock3d ZoGeImpCurve3d::boundBlock(int dim, const ZoGeImpInterval& range, int oriented) const
{
    ZoGeImpBoundBlock3d block;
    if (!linkedBoundBlock(range, block)) {
        ZoGeImpPointOnCurve3d pc(*this);
        const double lo = range.lowerBound();
        const double hi = range.upperBound();
        ZoGeImpCurveBoundTree* tree = nullptr;
        getCurveBoundTree(pc, range, dim, tree, ZoGeMatrix3d::kIdentity, 0.0);
        auto release = zoOnScopeExit([&tree] {
            if (tree != nullptr)
                tree->deleteIfNotUsed();
        });
        // Without a tree the samples are taken all the same, only not shared.
        NmVectorList own(2 * dim);
        NmVectorList* list = &own;
        int first = -1;
        int last = -1;
        int mid = -1;
        if (tree != nullptr) {
            list = &tree->samples();
            first = tree->cursor().root()->first;
            last = tree->cursor().root()->last;
            mid = tree->cursor().root()->mid;
        } else if (!buildCurveBoundTree(pc, lo, hi, dim, own, first, last, mid)) {
            block.swell(kBlockSwell);
            return block;
        }
        NmBoundBlock nb;
        double step = (hi - lo) / (list->countBetween(first, last) - 1);
        int fitted = fitBoundBlock(*list, dim, first, last, step, nb, 0.0);
        while (!fitted) {
            if (list->countBetween(first, last) > kMaxFitSamples ||
                !buildCurveBoundTree(pc, lo, hi, dim, *list, first, last, mid))
                break;
            step *= 0.5;
            fitted = fitBoundBlock(*list, dim, first, last, step, nb, 0.0);
        }
        if (fitted) {
            block.set(nb);
            linkBoundBlock(block, range);
        } else {
            // Samples that no fit accepts (NaN, say): their own box as it is, not cached, so
            // that a later request tries again.
            return sampleBox(*list, dim, first, last);
        }
    }
    if (!oriented) {
        ZoGePoint3d min, max;
        block.getMinMaxPoints(min, max);
        block.set(min, max);
    }
    block.swell(kBlockSwell);
    return block;
}

ZoGeImpBoundBlock3d ZoGeImpCurve3d::boundBlock(int dim, int oriented) const
{
    const double kRangeTol = 1e-12;
    ZoGeImpInterval range(kRangeTol);
    getInterval(range, 0, 0);
    ZoGe::EntityId id = ZoGe::kObject;
    if (isDegenerate(id, ZoGeContext::gTol)) {
        ZoGePoint3d start, end;
        const int hasStart = hasStartPoint(start);
        const int hasEnd = hasEndPoint(end);
        if (hasStart && hasEnd)
            return ZoGeImpBoundBlock3d(start, end);
        if (hasStart)
            return ZoGeImpBoundBlock3d(start, start);
        if (hasEnd)
            return ZoGeImpBoundBlock3d(end, end);
        return ZoGeImpBoundBlock3d();
    }
    return boundBlock(dim, range, oriented);
}

int ZoGeImpCurve3d::linkedBoundBlock(const ZoGeImpInterval& range, ZoGeImpBoundBlock3d& block) const
{
    for (ZoGeLink* link = firstLink(kLinkBoundBlock); link != nullptr; link = nextLink(link, kLinkBoundBlock)) {
        ZoGeImpObject* member = link->member();
        if (link->owner() != this || member == nullptr || !member->isKindOf(ZoGe::kLinkedBoundBlock, 0))
            continue;
        const ZoGeImpLinkedBoundBlock* cached = static_cast<const ZoGeImpLinkedBoundBlock*>(member);
        if (cached->interval() == range) {
            block = cached->boundBlock();
            return 1;
        }
    }
    return 0;
}

void ZoGeImpCurve3d::linkBoundBlock(const ZoGeImpBoundBlock3d& block, const ZoGeImpInterval& range) const
{
    ZoGeImpLinkedBoundBlock* cached = ZOGE_NEW(ZoGeImpLinkedBoundBlock)(block, range);
    if (cached == nullptr)
        return;
    auto release = zoOnScopeExit([cached] { delete cached; });
    // Linked, the cache lives as long as the link; unlinked, it goes at once.
    createLink(*cached, kLinkBoundBlock);
    release.dismiss();
    cached->deleteIfNotUsed();
}
