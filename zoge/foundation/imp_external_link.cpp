#include "zoge/foundation/imp_external_link.h"

#include "zoge/persistence/companion_bridge.h"

namespace {

typedef void (*DeleteExternalFunc)(void*);

// Curves and surfaces give their companion objects back through the companion's delete
// function of their kind; each keeps the address once the loader has found it.
void deleteExternalCurve(void* external)
{
    static DeleteExternalFunc func = nullptr;
    if (func == nullptr)
        func = reinterpret_cast<DeleteExternalFunc>(getCompanionProc(kZoGeDeleteExternalCurveName));
    if (func != nullptr)
        func(external);
}

void deleteExternalSurface(void* external)
{
    static DeleteExternalFunc func = nullptr;
    if (func == nullptr)
        func = reinterpret_cast<DeleteExternalFunc>(getCompanionProc(kZoGeDeleteExternalSurfaceName));
    if (func != nullptr)
        func(external);
}

} // namespace

ZoGeImpExternalLink::ZoGeImpExternalLink(void* external, short kind) : mExternal(external), mKind(kind) {}

ZoGeImpExternalLink::~ZoGeImpExternalLink() { releaseExternal(mExternal, mKind); }

void ZoGeImpExternalLink::releaseExternal(void* external, short kind)
{
    // An entity without a companion object has a holder all the same; there is nothing to
    // give back then, and the companion's delete functions are not asked to handle null.
    if (external == nullptr)
        return;
    if (kind == ZoGe::kSurface)
        deleteExternalSurface(external);
    else
        deleteExternalCurve(external);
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
