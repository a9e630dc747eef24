#include "zoge/persistence/internal/companion_bridge.h"

#include <cstring>

#include "zoge/platform/internal/dynamic_library.h"

const char kZoGeCreateExternalCurveName[] = "?ZoGeCreateExternalCurve@@YAPAXABVZoGeImpEntity3d@@@Z";
const char kZoGeCreateExternalSurfaceName[] = "?ZoGeCreateExternalSurface@@YAPAXABVZoGeImpEntity3d@@@Z";
const char kZoGeDeleteExternalCurveName[] = "?ZoGeDeleteExternalCurve@@YAXPAX@Z";
const char kZoGeDeleteExternalSurfaceName[] = "?ZoGeDeleteExternalSurface@@YAXPAX@Z";

namespace {

const char kCompanionFileName[] = "zogex16.dll";

#ifdef _WIN32

const char* nativeProcName(const char* exportedName) { return exportedName; }

#else

// ELF symbols cannot carry the decorated Windows export names (the linker reads "@@" as a
// symbol version), so a companion built for this platform exports each function under the
// plain C name beside it. Every name the library looks up is listed here; another name is
// not looked up at all.
struct ProcName {
    const char* exported;
    const char* native;
};
const ProcName kProcNames[] = {
    {kZoGeCreateExternalCurveName, "zogex16_create_external_curve"},
    {kZoGeCreateExternalSurfaceName, "zogex16_create_external_surface"},
    {kZoGeDeleteExternalCurveName, "zogex16_delete_external_curve"},
    {kZoGeDeleteExternalSurfaceName, "zogex16_delete_external_surface"},
};

const char* nativeProcName(const char* exportedName)
{
    for (const ProcName& p : kProcNames)
        if (std::strcmp(p.exported, exportedName) == 0)
            return p.native;
    return nullptr;
}

#endif

// The companion module, shared by everything that reaches the companion library. Null until
// a load succeeds; never released.
ZoGeDynamicLibrary::Handle gCompanionModule = nullptr;

} // namespace

ZoGeCompanionProc getCompanionProc(const char* exportedName)
{
    if (gCompanionModule == nullptr)
        gCompanionModule = ZoGeDynamicLibrary::loadBesideSelf(kCompanionFileName);
    if (gCompanionModule == nullptr || exportedName == nullptr)
        return nullptr;
    const char* name = nativeProcName(exportedName);
    if (name == nullptr)
        return nullptr;
    return ZoGeDynamicLibrary::findProc(gCompanionModule, name);
}
