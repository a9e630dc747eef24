#ifndef ZOGE_FOUNDATION_ZOGE_SCOPE_H
#define ZOGE_FOUNDATION_ZOGE_SCOPE_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/lib_version.h"

// Scope for the library-wide enums and the library version. It has no instance data.
struct ZOGE_API ZoGe {
    ZoGe& operator=(const ZoGe&) { return *this; }

    // Why an operation did not do its job. Every function taking one stores kErrNone first
    // and overwrites it at most once.
    enum ErrorCondition {
        kErrNone = 0,
        kErrZeroThis = 1,
        kErrZeroArgument = 2,
        kErrZeroDirection = 3,
        kErrDirectionInPlane = 4,
        kErrPoints12Equal = 5,
        kErrPoints13Equal = 6,
        kErrPoints23Equal = 7,
        kErrPointsCollinear = 8,
        kErrPointTooFar = 9,
        kErrPointOnArc = 10,
        kErrPointInside = 11
    };

    // The version of this library (a copy of ZoGeLibVersion::kReleaseNup made at start-up).
    static const ZoGeLibVersion gLibVersion;

    // Where a point lies with respect to a closed curve.
    enum PointContainment {
        kInside = 0,
        kOutside = 1,
        kOnBoundary = 2
    };

    // How a gap at a convex corner of a composite offset is closed; other values leave it.
    enum OffsetCrvExtType {
        kArcJoin = 0,
        kLineJoin = 1,
        kExtendJoin = 2
    };
};

#endif
