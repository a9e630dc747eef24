#ifndef ZOGE_CURVES_INTERNAL_IMP_LINKED_BOUND_BLOCK_H
#define ZOGE_CURVES_INTERNAL_IMP_LINKED_BOUND_BLOCK_H

#include "zoge/curves/imp_bound_block3d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/imp_object.h"

// Internal: a curve's fitted oriented block over one parameter range, kept on the curve by a
// link of kind 8 so that later requests for that range copy it instead of sampling again.
// It goes when its curve is modified and follows it when it is transformed. Exported only
// so that the tests can reach it.
class ZOGE_API ZoGeImpLinkedBoundBlock : public ZoGeImpObject {
public:
    ZoGeImpLinkedBoundBlock(const ZoGeImpBoundBlock3d& block, const ZoGeImpInterval& range);
    ZoGeImpLinkedBoundBlock(const ZoGeImpLinkedBoundBlock& src);
    ~ZoGeImpLinkedBoundBlock() override;

    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    void eventModified(const ZoGeLink& link) override;
    void eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d& m) override;

    ZoGeImpBoundBlock3d boundBlock() const { return mBlock; }
    ZoGeImpInterval interval() const { return mInterval; }

private:
    ZoGeImpLinkedBoundBlock& operator=(const ZoGeImpLinkedBoundBlock&) = delete;

    ZoGeImpBoundBlock3d mBlock;
    ZoGeImpInterval mInterval;
};

#endif
