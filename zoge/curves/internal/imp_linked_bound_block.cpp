/*
 * Holds a fitted block in step with the curve it is linked to: a modified curve destroys the
 * object, a transformed one carries the stored block along. Both handlers look at the link's type
 * first, so events arriving over other links change nothing.
 */
#include "zoge/curves/internal/imp_linked_bound_block.h"

#include "zoge/curves/internal/block_transform.h"
#include "zoge/foundation/link_type.h"

namespace {

// A link without a type counts as foreign and answers 0.
int isBlockLink(const ZoGeLink& link)
{
    return link.linkType() != nullptr && link.linkType()->linkName() == kLinkBoundBlock ? 1 : 0;
}

} // namespace

ZoGeImpLinkedBoundBlock::ZoGeImpLinkedBoundBlock(const ZoGeImpBoundBlock3d& block, const ZoGeImpInterval& range)
    : ZoGeImpObject(), mBlock(block), mInterval(range)
{
}

ZoGeImpLinkedBoundBlock::ZoGeImpLinkedBoundBlock(const ZoGeImpLinkedBoundBlock& src)
    : ZoGeImpObject(src), mBlock(src.mBlock), mInterval(src.mInterval)
{
}

ZoGeImpLinkedBoundBlock::~ZoGeImpLinkedBoundBlock() {}

int ZoGeImpLinkedBoundBlock::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (id == type(flag2d))
        return 1;
    return ZoGeImpObject::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpLinkedBoundBlock::type(int) const { return ZoGe::kLinkedBoundBlock; }

ZoGeImpObject* ZoGeImpLinkedBoundBlock::copy() const { return ZOGE_NEW(ZoGeImpLinkedBoundBlock)(*this); }

void ZoGeImpLinkedBoundBlock::eventModified(const ZoGeLink& link)
{
    // Self-deletion needs an object from the heap, and nobody may use it after this call.
    if (isBlockLink(link))
        delete this;
}

void ZoGeImpLinkedBoundBlock::eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d& m)
{
    if (!isBlockLink(link))
        return;
    // A block cannot follow a matrix with a perspective row; kept, it would describe the
    // curve as it was.
    if (!zoBlockAcceptsTransform(m)) {
        delete this;
        // Falling through would transform mBlock after its object is gone.
        return;
    }
    mBlock.transformBy(m);
}
