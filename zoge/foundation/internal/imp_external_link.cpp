#include "zoge/foundation/internal/imp_external_link.h"

#include "zoge/analytic/imp_surface.h"
#include "zoge/curves/imp_curve3d.h"

ZoGeImpExternalLink::ZoGeImpExternalLink(void* external, short kind) : mExternal(external), mKind(kind) {}

ZoGeImpExternalLink::~ZoGeImpExternalLink() { releaseExternal(mExternal, mKind); }

void ZoGeImpExternalLink::releaseExternal(void* external, short kind)
{
    // An entity without a companion object has a holder all the same; there is nothing to
    // give back then, and the companion's delete functions are not asked to handle null.
    if (external == nullptr)
        return;
    if (kind == ZoGe::kSurface)
        ZoGeImpSurface::deleteExternalEntity(external);
    else
        ZoGeImpCurve3d::deleteExternalEntity(external);
}

int ZoGeImpExternalLink::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    if (id == ZoGe::kExternalLink)
        return 1;
    return ZoGeImpObject::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpExternalLink::type(int) const { return ZoGe::kExternalLink; }

// The holder is never duplicated: it stands for one companion object.
ZoGeImpObject* ZoGeImpExternalLink::copy() const { return const_cast<ZoGeImpExternalLink*>(this); }

void ZoGeImpExternalLink::eventModified(const ZoGeLink&) { delete this; }

void ZoGeImpExternalLink::eventDeleted(const ZoGeLink&) {}

void ZoGeImpExternalLink::eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d&) { eventModified(link); }

void ZoGeImpExternalLink::eventSetInterval(const ZoGeLink& link) { eventModified(link); }
