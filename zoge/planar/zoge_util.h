#ifndef ZOGE_PLANAR_ZOGE_UTIL_H
#define ZOGE_PLANAR_ZOGE_UTIL_H

#include "zoge/foundation/export.h"

// Scope of the planar utilities and the library-wide offset settings.
struct ZOGE_API ZoGeUtil {
    ZoGeUtil& operator=(const ZoGeUtil&) { return *this; }

    // 1 while a trimmed offset runs its trimming pass, 0 otherwise.
    static short exactOffset;
};

#endif
