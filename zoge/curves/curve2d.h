/*
 * Declares the interface shared by planar curves: parameter range, evaluation, measuring, closest
 * points, splitting and offsetting. The constructors are protected, so callers reach it through
 * derived classes. Answers come back as return values, through reference arguments, or as wrapped
 * entities handed over by pointer. Many queries fall back to the shared ZoGeContext::gTol, while
 * length and paramAtLength need an explicit tolerance given as a plain double.
 */
#ifndef ZOGE_CURVES_CURVE2D_H
#define ZOGE_CURVES_CURVE2D_H

#include "zoge/curves/bound_block2d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/entity2d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/vector2d.h"
#include "zoge/foundation/zoge_scope.h"

class ZoGeInterval;
class ZoGeLine2d;
class ZoGePointOnCurve2d;
// ZoGeTol can stay incomplete because it is used only by reference, but the default arguments name
// ZoGeContext::gTol, so context.h has to be included.
class ZoGeTol;

// Public base of every 2D curve wrapper: the 3D curve implementation with z = 0. Points and
// vectors go in lifted to z = 0 and come back as their x and y.
class ZOGE_API ZoGeCurve2d : public ZoGeEntity2d {
public:
    ZoGeCurve2d& operator=(const ZoGeCurve2d& other);

    void getInterval(ZoGeInterval& range) const;
    // start and end are written only for the ends that are bounded; an unbounded end leaves its
    // argument as it was.
    void getInterval(ZoGeInterval& range, ZoGePoint2d& start, ZoGePoint2d& end) const;
    int setInterval(const ZoGeInterval& range);
    ZoGeCurve2d& setInterval();
    ZoGeCurve2d& reverseParam();

    int isClosed(const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isPeriodic(double& period) const;
    int isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol = ZoGeContext::gTol) const;
    // entity is always assigned: null when the curve is not degenerate, otherwise the wrapper of
    // the simpler entity if one could be made.
    int isDegenerate(ZoGeEntity2d*& entity, const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getSplitCurves(double t, ZoGeCurve2d*& first, ZoGeCurve2d*& second) const;
    // The entries of pieces are untyped wrapper pointers. isNew tells wrappers made for this call
    // from those of objects that already existed. range has no default, so pass null explicitly to
    // give none.
    int explode(ZoArray<void*>& pieces, ZoArray<int>& isNew, const ZoGeInterval* range) const;

    ZoGeBoundBlock2d boundBlock() const;
    ZoGeBoundBlock2d boundBlock(const ZoGeInterval& range) const;
    ZoGeBoundBlock2d orthoBoundBlock() const;
    ZoGeBoundBlock2d orthoBoundBlock(const ZoGeInterval& range) const;

    ZoGePoint2d evalPoint(double t) const;
    ZoGePoint2d evalPoint(double t, int numDerivs, ZoArray<ZoGeVector2d>& derivs) const;
    void getSamplePoints(int count, ZoArray<ZoGePoint2d>& points) const;
    void getSamplePoints(double from, double to, double approx, ZoArray<ZoGePoint2d>& points,
                         ZoArray<double>& params) const;
    // p is valid only when the return value is 1; the same holds for hasEndPoint.
    int hasStartPoint(ZoGePoint2d& p) const;
    int hasEndPoint(ZoGePoint2d& p) const;

    double length(double from, double to, double tol) const;
    double paramAtLength(double datum, double length, int forward, double tol) const;
    int area(double from, double to, double& value, const ZoGeTol& tol = ZoGeContext::gTol) const;

    int isLinear(ZoGeLine2d& line, const ZoGeTol& tol = ZoGeContext::gTol) const;

    int isOn(const ZoGePoint2d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isOn(const ZoGePoint2d& p, double& param, const ZoGeTol& tol = ZoGeContext::gTol) const;
    // A double picks this overload, which tests a parameter value; a point picks the ones above,
    // which test a location.
    int isOn(double param, const ZoGeTol& tol = ZoGeContext::gTol) const;
    double paramOf(const ZoGePoint2d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;

    double distanceTo(const ZoGePoint2d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;
    double distanceTo(const ZoGeCurve2d& other, const ZoGeTol& tol = ZoGeContext::gTol) const;
    ZoGePoint2d closestPointTo(const ZoGePoint2d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;
    ZoGePoint2d closestPointTo(const ZoGeCurve2d& other, ZoGePoint2d& onOther,
                               const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getClosestPointTo(const ZoGePoint2d& p, ZoGePointOnCurve2d& onThis,
                           const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getClosestPointTo(const ZoGeCurve2d& other, ZoGePointOnCurve2d& onThis,
                           ZoGePointOnCurve2d& onOther, const ZoGeTol& tol = ZoGeContext::gTol) const;
    // range may be null, but it comes before the tolerance and has no default, so it must be
    // written out.
    void getLocalClosestPoints(const ZoGePoint2d& p, ZoGePointOnCurve2d& onThis,
                               const ZoGeInterval* range, const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getLocalClosestPoints(const ZoGeCurve2d& other, ZoGePointOnCurve2d& onThis,
                               ZoGePointOnCurve2d& onOther, const ZoGeInterval* range1,
                               const ZoGeInterval* range2, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int getNormalPoint(const ZoGePoint2d& p, ZoGePointOnCurve2d& onThis, const ZoGeTol& tol = ZoGeContext::gTol) const;

    // Each entry of result is an untyped pointer to a wrapper and may be null.
    void getTrimmedOffset(double distance, ZoArray<void*>& result, ZoGe::OffsetCrvExtType extType,
                          const ZoGeTol& tol = ZoGeContext::gTol) const;

protected:
    // With the constructors protected, a plain ZoGeCurve2d cannot be created or copied by outside
    // code; only derived classes build this part.
    ZoGeCurve2d();
    explicit ZoGeCurve2d(ZoGeImpEntity3d* imp);
    ZoGeCurve2d(ZoGeImpEntity3d& imp, int borrow);
    ZoGeCurve2d(const ZoGeCurve2d& other);
};

#endif
