#ifndef ZOGE_PERSISTENCE_INTERNAL_COMPANION_BRIDGE_H
#define ZOGE_PERSISTENCE_INTERNAL_COMPANION_BRIDGE_H

#include "zoge/foundation/export.h"

// The address of a function of the companion library, to be cast to its real type.
typedef void (*ZoGeCompanionProc)();

// The loader of the companion library "zogex16.dll": loads it on first need, only from the
// directory that holds this library (a failed load is tried again on the next call; a loaded
// library stays loaded), and answers the address of the function exported under the given
// name, or null when the library or the function is missing. Callers keep a non-null answer
// in a static of their own and ask again while it is null.
ZOGE_API ZoGeCompanionProc getCompanionProc(const char* exportedName);

// Exported names of the companion's external-entity functions.
extern const char kZoGeCreateExternalCurveName[];
extern const char kZoGeCreateExternalSurfaceName[];
extern const char kZoGeDeleteExternalCurveName[];
extern const char kZoGeDeleteExternalSurfaceName[];

#endif
