#include "zoge/persistence/internal/companion_bridge.h"

#include "zoge/platform/internal/dynamic_library.h"

const char kZoGeCreateExternalCurveName[] = "?ZoGeCreateExternalCurve@@YAPAXABVZoGeImpEntity3d@@@Z";
const char kZoGeCreateExternalSurfaceName[] = "?ZoGeCreateExternalSurface@@YAPAXABVZoGeImpEntity3d@@@Z";
const char kZoGeDeleteExternalCurveName[] = "?ZoGeDeleteExternalCurve@@YAXPAX@Z";
const char kZoGeDeleteExternalSurfaceName[] = "?ZoGeDeleteExternalSurface@@YAXPAX@Z";

namespace {

const char kCompanionFileName[] = "zogex16.dll";

// The companion module, shared by everything that reaches the companion library. Null until
// a load succeeds; never released.
ZoGeDynamicLibrary::Handle gCompanionModule = nullptr;

} // namespace

ZoGeCompanionProc getCompanionProc(const char* exportedName)
{
    if (gCompanionModule == nullptr)
        gCompanionModule = ZoGeDynamicLibrary::loadBesideSelf(kCompanionFileName);
    if (gCompanionModule == nullptr)
        return nullptr;
    return ZoGeDynamicLibrary::findProc(gCompanionModule, exportedName);
}
