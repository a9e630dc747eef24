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

    // How one curve behaves at an intersection point relative to the other: single bits.
    // "Left" is the side of the other curve towards N x T (plane normal N, the other curve's
    // tangent T in its parameter direction).
    enum ZoGeXConfig {
        kXUnclassified = 1,   // the curves do not lie in one plane
        kXUndecided = 2,      // the classifier cannot decide
        kXLeftToRight = 4,    // crosses from the other curve's left to its right
        kXRightToLeft = 8,    // crosses from the other curve's right to its left
        kXTouchLeft = 16,     // touches, staying on the other curve's left
        kXTouchRight = 32,    // touches, staying on the other curve's right
        kXConfig64 = 64,      // one-sided, at an end point of a curve
        kXConfig128 = 128,    // the opposite one-sided configuration at an end point
        kXConfig256 = 256,    // 256 to 2048: at a junction of components next to an overlap
        kXConfig512 = 512,
        kXConfig1024 = 1024,
        kXConfig2048 = 2048,
        kXEndsTouch = 16384   // curves on one carrier meeting end to end without overlapping
    };

    // The version of this library (a copy of ZoGeLibVersion::kReleaseNup made at start-up).
    static const ZoGeLibVersion gLibVersion;
};

#endif
