#ifndef ZOGE_FOUNDATION_INTERNAL_IMP_EXTERNAL_LINK_H
#define ZOGE_FOUNDATION_INTERNAL_IMP_EXTERNAL_LINK_H

#include "zoge/foundation/imp_object.h"
#include "zoge/foundation/zoge_scope.h"

// Internal: ties an entity (a kLinkExternalEntity link) to the companion library's object that represents
// it, owns that object and gives it back to the companion when it dies. It dies with any
// change of its entity, so the companion's object never outlives the geometry it was made of.
class ZoGeImpExternalLink : public ZoGeImpObject {
public:
    ZoGeImpExternalLink(void* external, short kind);
    ~ZoGeImpExternalLink() override;

    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int) const override;
    ZoGeImpObject* copy() const override;
    void eventModified(const ZoGeLink& link) override;
    void eventDeleted(const ZoGeLink& link) override;
    void eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d& m) override;
    void eventSetInterval(const ZoGeLink& link) override;

    void* external() const { return mExternal; }
    short kind() const { return mKind; }

    // Gives a companion object back to the companion library: surfaces (ZoGe::kSurface) and
    // curves (every other kind) have delete functions of their own. Null is never passed on.
    static void releaseExternal(void* external, short kind);

private:
    ZoGeImpExternalLink(const ZoGeImpExternalLink&) = delete;
    ZoGeImpExternalLink& operator=(const ZoGeImpExternalLink&) = delete;

    void* mExternal;
    short mKind; // ZoGe::kSurface for a surface's object, ZoGe::kCurve3d otherwise
};

#endif
