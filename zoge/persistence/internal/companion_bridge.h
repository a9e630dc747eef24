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

// The companion classes: X(class name without its prefix, the name in the native names).
#define ZOGE_COMPANION_CLASSES(X)                                                          \
    X(Cone, cone)                                                                          \
    X(EllipCone, ellip_cone)                                                               \
    X(Cylinder, cylinder)                                                                  \
    X(Torus, torus)                                                                        \
    X(Sphere, sphere)                                                                      \
    X(OffsetSurface, offset_surface)                                                       \
    X(NurbSurface, nurb_surface)                                                           \
    X(ExternalSurface, external_surface)                                                   \
    X(ExternalBoundedSurface, external_bounded_surface)                                    \
    X(ExternalCurve2d, external_curve2d)                                                   \
    X(ExternalCurve3d, external_curve3d)                                                   \
    X(CurveBoundary, curve_boundary)
// The classes whose default constructor the companion exports (all but the curve boundary).
#define ZOGE_COMPANION_CONSTRUCTED_CLASSES(X)                                              \
    X(Cone, cone)                                                                          \
    X(EllipCone, ellip_cone)                                                               \
    X(Cylinder, cylinder)                                                                  \
    X(Torus, torus)                                                                        \
    X(Sphere, sphere)                                                                      \
    X(OffsetSurface, offset_surface)                                                       \
    X(NurbSurface, nurb_surface)                                                           \
    X(ExternalSurface, external_surface)                                                   \
    X(ExternalBoundedSurface, external_bounded_surface)                                    \
    X(ExternalCurve2d, external_curve2d)                                                   \
    X(ExternalCurve3d, external_curve3d)

// Exported names of the companion's persistence functions and default constructors (the
// tests read them too):
// kZoGeOutFieldsConeName, kZoGeInFieldsConeName, kZoGeCtorConeName, and so on.
#define ZOGE_DECLARE_COMPANION_FIELDS_NAMES(Cls, native)                                   \
    extern ZOGE_API const char kZoGeOutFields##Cls##Name[];                                \
    extern ZOGE_API const char kZoGeInFields##Cls##Name[];
#define ZOGE_DECLARE_COMPANION_CTOR_NAME(Cls, native) extern ZOGE_API const char kZoGeCtor##Cls##Name[];
ZOGE_COMPANION_CLASSES(ZOGE_DECLARE_COMPANION_FIELDS_NAMES)
ZOGE_COMPANION_CONSTRUCTED_CLASSES(ZOGE_DECLARE_COMPANION_CTOR_NAME)
#undef ZOGE_DECLARE_COMPANION_FIELDS_NAMES
#undef ZOGE_DECLARE_COMPANION_CTOR_NAME

// The name a companion built for this platform exports for an exported name (the name
// itself on Windows); null for a name the library never looks up.
ZOGE_API const char* companionNativeName(const char* exportedName);
// The number of names the library looks up.
ZOGE_API int companionNameCount();

#endif
