#ifndef ZOGE_FOUNDATION_ZOGE_SCOPE_H
#define ZOGE_FOUNDATION_ZOGE_SCOPE_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/lib_version.h"

// Scope for the library-wide enums and the library version. It has no instance data.
struct ZOGE_API ZoGe {
    ZoGe& operator=(const ZoGe&) { return *this; }

    // Why an operation did not do its job. Every function taking one stores kErrNone first
    // and overwrites it at most once.
    enum ErrorCondition : int {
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

    // Type code of every entity class; an implementation object serving a 2D wrapper stores
    // the negated 2D code. Codes absent here are not used by this library.
    enum EntityId : int {
        kEntity2d = 0,
        kEntity3d = 1,
        kPointEnt2d = 2,
        kPointEnt3d = 3,
        kPosition2d = 4,
        kPosition3d = 5,
        kPointOnCurve2d = 6,
        kPointOnCurve3d = 7,
        kPointOnSurface = 8,
        kBoundedPlane = 9,
        kCircArc2d = 10,
        kCircArc3d = 11,
        kCurve2d = 14,
        kCurve3d = 15,
        kEllipArc2d = 16,
        kEllipArc3d = 17,
        kLine2d = 18,
        kLine3d = 19,
        kLinearEnt2d = 20,
        kLinearEnt3d = 21,
        kLineSeg2d = 22,
        kLineSeg3d = 23,
        kPlanarEnt = 24,
        kPlane = 25,
        kRay2d = 26,
        kRay3d = 27,
        kSurface = 28,
        kSphere = 29,
        kCylinder = 30,
        kTorus = 31,
        kCone = 32,
        kSplineEnt2d = 33,
        kPolyline2d = 34,
        kNurbCurve2d = 36,
        kCubicSplineCurve2d = 38,
        kSplineEnt3d = 39,
        kPolyline3d = 40,
        kAugPolyline3d = 41,
        kNurbCurve3d = 42,
        kDiscreteSpline3d = 43,
        kCubicSplineCurve3d = 44,
        kCompositeCurve2d = 46,
        kCompositeCurve3d = 47,
        kExternalSurface = 48,
        kNurbSurface = 49,
        kOffsetSurface = 51,
        kExternalCurve3d = 54,
        kExternalCurve2d = 55,
        kExternalBoundedSurface = 58,
        kCurveCurveInt2d = 59,
        kCurveCurveInt3d = 60,
        kBoundBlock2d = 61,
        kBoundBlock3d = 62,
        kOffsetCurve2d = 63,
        kOffsetCurve3d = 64,
        kObject = 67,
        kHatch = 69,
        kCurveBoundTree = 72,
        kEllipCone = 73,
        kLinkedBoundBlock = 75,
        kClipBoundary2d = 76,
        kExternalLink = 77,
        kEntityPairOwner = 78,
        kSurfacePairOwner = 79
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
