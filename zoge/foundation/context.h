#ifndef ZOGE_FOUNDATION_CONTEXT_H
#define ZOGE_FOUNDATION_CONTEXT_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/tol.h"

class ZoGeVector3d;

// Library-wide hooks and the default tolerance. Plain data the caller may overwrite.
struct ZOGE_API ZoGeContext {
    ZoGeContext& operator=(const ZoGeContext&) { return *this; }

    static void (*gErrorFunc)();
    static void* (*gAllocMem)(unsigned int size);
    static void (*gFreeMem)(void*);
    static void (*gOrthoVector)(const ZoGeVector3d& v, ZoGeVector3d& result);
    static ZoGeTol gTol;

    // The default of gOrthoVector: some vector perpendicular to v, not normalised.
    static void defaultOrthoVector(const ZoGeVector3d& v, ZoGeVector3d& result);
};

#endif
