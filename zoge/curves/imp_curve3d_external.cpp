// Companion-library objects of curves go back to the companion library for deletion.
#include "zoge/curves/imp_curve3d.h"
#include "zoge/persistence/internal/companion_bridge.h"

void ZoGeImpCurve3d::deleteExternalEntity(void* external)
{
    typedef void (*DeleteExternalFunc)(void*);
    // The address is kept once found; while the companion is missing it is asked again.
    static DeleteExternalFunc func = nullptr;
    // A null object was never created by the companion: there is nothing to give back.
    if (external == nullptr)
        return;
    if (func == nullptr)
        func = reinterpret_cast<DeleteExternalFunc>(getCompanionProc(kZoGeDeleteExternalCurveName));
    if (func != nullptr)
        func(external);
}
