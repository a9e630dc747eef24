/*
 * Gives the 3D curve wrappers one shared interface for intervals, evaluation, measurement, closest
 * points, projection and offsets. The class declares no data of its own, so it relies on the
 * implementation object handed to the base class. Its constructors are protected: objects are made
 * by derived classes and then used through references or pointers to this type. Answers come back
 * as return values, through reference parameters that are overwritten, or as pointers to entities,
 * singly or in arrays.
 */
#ifndef ZOGE_CURVES_CURVE3D_H
#define ZOGE_CURVES_CURVE3D_H

#include "zoge/curves/bound_block3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/entity3d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/zoge_scope.h"

// Forward declarations are enough here because these types appear below only as references and
// pointers. Code that creates one of them needs the header that defines it.
class ZoGeInterval;
class ZoGeLine3d;
class ZoGePlane;
class ZoGePointOnCurve3d;
class ZoGeTol;

// Public base of every 3D curve wrapper. Every member forwards to the curve implementation;
// entities the implementation creates come back in new owning wrappers that the caller owns.
class ZOGE_API ZoGeCurve3d : public ZoGeEntity3d {
public:
    // Public although the copy constructor is protected: existing curves can be assigned through
    // base references, but outside code cannot copy one into a bare ZoGeCurve3d.
    ZoGeCurve3d& operator=(const ZoGeCurve3d& other);

    void getInterval(ZoGeInterval& range) const;
    void getInterval(ZoGeInterval& range, ZoGePoint3d& start, ZoGePoint3d& end) const;
    // Returns an int, while the overload without arguments returns the curve itself, so only that
    // one can be chained with further calls.
    int setInterval(const ZoGeInterval& range);
    ZoGeCurve3d& setInterval();
    ZoGeCurve3d& reverseParam();

    // A default argument is evaluated at each call, so calls that omit the tolerance use whatever
    // gTol holds at that moment.
    int isClosed(const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isPeriodic(double& period) const;
    int isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol = ZoGeContext::gTol) const;
    // The type of the first argument picks the overload: an EntityId variable receives only an
    // identifier, while an entity pointer receives an object that has to be deleted later.
    int isDegenerate(ZoGeEntity3d*& entity, const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getSplitCurves(double t, ZoGeCurve3d*& first, ZoGeCurve3d*& second) const;
    // The range pointer has no default, so every call has to state it. The pieces arrive as void
    // pointers and must be cast back to their entity type before use, because deleting through
    // void* is undefined.
    int explode(ZoArray<void*>& pieces, ZoArray<int>& isNew, const ZoGeInterval* range) const;

    ZoGeBoundBlock3d boundBlock() const;
    ZoGeBoundBlock3d boundBlock(const ZoGeInterval& range) const;
    ZoGeBoundBlock3d orthoBoundBlock() const;
    ZoGeBoundBlock3d orthoBoundBlock(const ZoGeInterval& range) const;

    ZoGePoint3d evalPoint(double t) const;
    ZoGePoint3d evalPoint(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const;
    void getSamplePoints(int count, ZoArray<ZoGePoint3d>& points) const;
    void getSamplePoints(double from, double to, double approx, ZoArray<ZoGePoint3d>& points,
                         ZoArray<double>& params) const;
    // The int result tells whether there is such a point, so test it before reading p; an
    // unbounded curve has no start.
    int hasStartPoint(ZoGePoint3d& p) const;
    int hasEndPoint(ZoGePoint3d& p) const;

    double length(double from, double to, double tol) const;
    // Three doubles and an int convert into each other silently, so swapped arguments still
    // compile: with (0.0, 5.0, 1, 1e-6) the datum is 0, the length 5 and the direction flag 1. The
    // tolerance is a plain number here, not a ZoGeTol, and has no default.
    double paramAtLength(double datum, double length, int forward, double tol) const;
    int area(double from, double to, double& value, const ZoGeTol& tol = ZoGeContext::gTol) const;

    int isLinear(ZoGeLine3d& line, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isPlanar(ZoGePlane& plane, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isCoplanarWith(const ZoGeCurve3d& other, ZoGePlane& plane, const ZoGeTol& tol = ZoGeContext::gTol) const;

    int isOn(const ZoGePoint3d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isOn(const ZoGePoint3d& p, double& param, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int isOn(double param, const ZoGeTol& tol = ZoGeContext::gTol) const;
    double paramOf(const ZoGePoint3d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;

    double distanceTo(const ZoGePoint3d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;
    double distanceTo(const ZoGeCurve3d& other, const ZoGeTol& tol = ZoGeContext::gTol) const;
    ZoGePoint3d closestPointTo(const ZoGePoint3d& p, const ZoGeTol& tol = ZoGeContext::gTol) const;
    // Two points result from one call: the return value carries one and onOther receives the
    // other.
    ZoGePoint3d closestPointTo(const ZoGeCurve3d& other, ZoGePoint3d& onOther,
                               const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getClosestPointTo(const ZoGePoint3d& p, ZoGePointOnCurve3d& onThis,
                           const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getClosestPointTo(const ZoGeCurve3d& other, ZoGePointOnCurve3d& onThis,
                           ZoGePointOnCurve3d& onOther, const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getLocalClosestPoints(const ZoGePoint3d& p, ZoGePointOnCurve3d& onThis,
                               const ZoGeInterval* range, const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getLocalClosestPoints(const ZoGeCurve3d& other, ZoGePointOnCurve3d& onThis,
                               ZoGePointOnCurve3d& onOther, const ZoGeInterval* range1,
                               const ZoGeInterval* range2, const ZoGeTol& tol = ZoGeContext::gTol) const;
    int getNormalPoint(const ZoGePoint3d& p, ZoGePointOnCurve3d& onThis, const ZoGeTol& tol = ZoGeContext::gTol) const;

    ZoGePoint3d projClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                                   const ZoGeTol& tol = ZoGeContext::gTol) const;
    ZoGePoint3d projClosestPointTo(const ZoGeCurve3d& other, const ZoGeVector3d& dir,
                                   ZoGePoint3d& onOther, const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getProjClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                               ZoGePointOnCurve3d& onThis, const ZoGeTol& tol = ZoGeContext::gTol) const;
    void getProjClosestPointTo(const ZoGeCurve3d& other, const ZoGeVector3d& dir,
                               ZoGePointOnCurve3d& onThis, ZoGePointOnCurve3d& onOther,
                               const ZoGeTol& tol = ZoGeContext::gTol) const;
    // Returns the general entity type because a projection need not be a curve: a line projected
    // along its own direction shrinks to a point.
    ZoGeEntity3d* project(const ZoGePlane& plane, const ZoGeVector3d& dir, const ZoGeTol& tol = ZoGeContext::gTol) const;
    ZoGeEntity3d* orthoProject(const ZoGePlane& plane, const ZoGeTol& tol = ZoGeContext::gTol) const;

    // An offset can fall apart into several curves, hence an array. Its void pointers need a cast
    // back to the entity type before use or deletion.
    void getTrimmedOffset(double distance, const ZoGeVector3d& normal, ZoArray<void*>& result,
                          ZoGe::OffsetCrvExtType extType, const ZoGeTol& tol = ZoGeContext::gTol) const;

protected:
    ZoGeCurve3d();
    explicit ZoGeCurve3d(ZoGeImpEntity3d* imp);
    // The extra int separates this constructor from the pointer one, which takes its
    // implementation by address.
    ZoGeCurve3d(ZoGeImpEntity3d& imp, int borrow);
    ZoGeCurve3d(const ZoGeCurve3d& other);
};

#endif
