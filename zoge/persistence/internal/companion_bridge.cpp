#include "zoge/persistence/internal/companion_bridge.h"

#include <cstring>

#include "zoge/platform/internal/dynamic_library.h"

const char kZoGeCreateExternalCurveName[] = "?ZoGeCreateExternalCurve@@YAPAXABVZoGeImpEntity3d@@@Z";
const char kZoGeCreateExternalSurfaceName[] = "?ZoGeCreateExternalSurface@@YAPAXABVZoGeImpEntity3d@@@Z";
const char kZoGeDeleteExternalCurveName[] = "?ZoGeDeleteExternalCurve@@YAXPAX@Z";
const char kZoGeDeleteExternalSurfaceName[] = "?ZoGeDeleteExternalSurface@@YAXPAX@Z";

// The decorated names follow one pattern per kind of function.
#define ZOGE_DEFINE_COMPANION_FIELDS_NAMES(Cls, native)                                    \
    const char kZoGeOutFields##Cls##Name[] =                                               \
        "?outFields@ZoGeFileIOX@@SA?AW4ErrorStatus@Vorn@@PAVZoGeFiler@@ABVZoGe" #Cls      \
        "@@ABVZoGeLibVersion@@@Z";                                                         \
    const char kZoGeInFields##Cls##Name[] =                                                \
        "?inFields@ZoGeFileIOX@@SA?AW4ErrorStatus@Vorn@@PAVZoGeFiler@@AAVZoGe" #Cls       \
        "@@ABVZoGeLibVersion@@@Z";
#define ZOGE_DEFINE_COMPANION_CTOR_NAME(Cls, native)                                       \
    const char kZoGeCtor##Cls##Name[] = "??0ZoGe" #Cls "@@QAE@XZ";
ZOGE_COMPANION_CLASSES(ZOGE_DEFINE_COMPANION_FIELDS_NAMES)
ZOGE_COMPANION_CONSTRUCTED_CLASSES(ZOGE_DEFINE_COMPANION_CTOR_NAME)

namespace {

const char kCompanionFileName[] = "zogex16.dll";

// Exported names, each with the plain C name a companion built for an ELF platform uses.
struct ProcName {
    const char* exported;
    const char* native;
};
#define ZOGE_COMPANION_FIELDS_ENTRIES(Cls, native)                                         \
    {kZoGeOutFields##Cls##Name, "zogex16_out_fields_" #native},                            \
    {kZoGeInFields##Cls##Name, "zogex16_in_fields_" #native},
#define ZOGE_COMPANION_CTOR_ENTRY(Cls, native) {kZoGeCtor##Cls##Name, "zogex16_construct_" #native},
const ProcName kProcNames[] = {
    {kZoGeCreateExternalCurveName, "zogex16_create_external_curve"},
    {kZoGeCreateExternalSurfaceName, "zogex16_create_external_surface"},
    {kZoGeDeleteExternalCurveName, "zogex16_delete_external_curve"},
    {kZoGeDeleteExternalSurfaceName, "zogex16_delete_external_surface"},
    ZOGE_COMPANION_CLASSES(ZOGE_COMPANION_FIELDS_ENTRIES)
    ZOGE_COMPANION_CONSTRUCTED_CLASSES(ZOGE_COMPANION_CTOR_ENTRY)
};

const ProcName* findProcName(const char* exportedName)
{
    if (exportedName == nullptr)
        return nullptr;
    for (const ProcName& p : kProcNames)
        if (std::strcmp(p.exported, exportedName) == 0)
            return &p;
    return nullptr;
}

// ELF symbols cannot carry the decorated Windows export names (the linker reads "@@" as a
// symbol version), so a companion built for such a platform exports each function under
// the plain C name beside it. Another name is not looked up at all.
const char* nativeProcName(const char* exportedName)
{
    const ProcName* p = findProcName(exportedName);
    if (p == nullptr)
        return nullptr;
#ifdef _WIN32
    return p->exported;
#else
    return p->native;
#endif
}

// The companion module, shared by everything that reaches the companion library. Null until
// a load succeeds; never released.
ZoGeDynamicLibrary::Handle gCompanionModule = nullptr;

} // namespace

const char* companionNativeName(const char* exportedName)
{
    return nativeProcName(exportedName);
}

int companionNameCount()
{
    return static_cast<int>(sizeof kProcNames / sizeof kProcNames[0]);
}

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
