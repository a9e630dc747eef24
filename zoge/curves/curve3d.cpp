/*
 * Implements spatial curves as a thin layer over ZoGeImpCurve3d. Each method gets the
 * implementation objects behind the wrappers it was given and forwards the call; points, vectors
 * and arrays need no conversion, so the implementation writes directly into the caller's
 * arguments. The real work lies in results that are objects: blocks are copied into a public
 * block, and new entities are put in 3D wrappers or deleted when that fails. Optional ranges are
 * passed as pointers that may be null.
 */
#include "zoge/curves/curve3d.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/line3d.h"
#include "zoge/analytic/plane.h"
#include "zoge/curves/imp_bound_block3d.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/curve_base_ops.h"
#include "zoge/curves/point_on_curve3d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/entity_wrapper_ops.h"
#include "zoge/foundation/internal/wrapper_imp.h"
#include "zoge/foundation/interval.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

// Gives const access to the curve behind any 3D entity. The type is assumed and not checked here,
// so it must be called only with wrappers that hold a curve.
const ZoGeImpCurve3d& impCurve(const ZoGeEntity3d& w)
{
    return impOf<const ZoGeImpCurve3d>(w);
}

// The wrapper is const but the result is not: the closest-point queries use it as the place to
// write their answer.
ZoGeImpPointOnCurve3d& impPoint(const ZoGePointOnCurve3d& w)
{
    return impOf<ZoGeImpPointOnCurve3d>(w);
}

ZoGeImpLinearEnt3d& impLine(const ZoGeLine3d& w)
{
    return impOf<ZoGeImpLinearEnt3d>(w);
}

ZoGeImpPlanarEnt& impPlane(const ZoGePlane& w)
{
    return impOf<ZoGeImpPlanarEnt>(w);
}

// Serves both directions: ranges that are read and the range that getInterval fills.
ZoGeImpInterval& impRange(const ZoGeInterval& w)
{
    return zoImpOf(w);
}

// A public block holding the implementation's answer under the code of its own class.
ZoGeBoundBlock3d publicBlock(const ZoGeImpBoundBlock3d& answer)
{
    // The block first gets an object of its own and then receives a copy of the answer, so it
    // stays valid after the temporary it came from is gone.
    ZoGeBoundBlock3d block;
    ZoGeImpBoundBlock3d* target = static_cast<ZoGeImpBoundBlock3d*>(ZoGeImpEntity3d::impEntity3d(block));
    // If the block could not get an object there is nothing to copy into, and it is returned as it
    // is.
    if (target != nullptr) {
        *target = answer;
        // Set after the copy, which may have replaced the code with that of the answer.
        target->setEntity3d(target->entity3d(0), ZoGe::kBoundBlock3d);
    }
    return block;
}

} // namespace

ZoGeCurve3d::ZoGeCurve3d() : ZoGeEntity3d() {}

ZoGeCurve3d::ZoGeCurve3d(ZoGeImpEntity3d* imp) : ZoGeEntity3d(imp) {}

ZoGeCurve3d::ZoGeCurve3d(ZoGeImpEntity3d& imp, int borrow) : ZoGeEntity3d(imp, borrow) {}

ZoGeCurve3d::ZoGeCurve3d(const ZoGeCurve3d& other) : ZoGeEntity3d(other) {}

ZoGeCurve3d& ZoGeCurve3d::operator=(const ZoGeCurve3d& other)
{
    // The base does the whole assignment; this override only narrows the return type so that
    // chained calls keep the curve type.
    ZoGeEntity3d::operator=(other);
    return *this;
}

namespace {

// The wrapper handed out for an object the implementation created; when no wrapper can be
// had the object is released, so nothing leaks.
ZoGeEntity3d* adoptNew(ZoGeEntity3d* wrapper, ZoGeImpEntity3d* imp)
{
    // No wrapper means no owner, so the object is deleted here. A null imp is harmless, since
    // deleting null does nothing.
    if (wrapper == nullptr)
        delete imp;
    return wrapper;
}

} // namespace

// The macro can evaluate its argument up to three times, so pass a plain variable or an expression
// without side effects, never a call that creates an object.
#define ZOGE_WRAP3D(imp) adoptNew((imp) != nullptr ? newEntity3d(imp) : nullptr, (imp))

void ZoGeCurve3d::getInterval(ZoGeInterval& range) const
{
    impCurve(*this).getInterval(impRange(range), 0, 0);
}

void ZoGeCurve3d::getInterval(ZoGeInterval& range, ZoGePoint3d& start, ZoGePoint3d& end) const
{
    // start and end go to the implementation directly, so what happens to an unbounded end is its
    // decision; the 2D version filters that itself.
    impCurve(*this).getInterval(impRange(range), start, end);
}

int ZoGeCurve3d::setInterval(const ZoGeInterval& range)
{
    // Changes the curve, so the const that impCurve adds is cast away. The result is the helper's
    // answer, not a reference to the curve.
    return setIntervalKeepingBounds(const_cast<ZoGeImpCurve3d&>(impCurve(*this)), impRange(range));
}

ZoGeCurve3d& ZoGeCurve3d::setInterval()
{
    // This overload takes no range and returns the curve, unlike the one above, which reports a
    // result.
    const_cast<ZoGeImpCurve3d&>(impCurve(*this)).setInterval();
    return *this;
}

ZoGeCurve3d& ZoGeCurve3d::reverseParam()
{
    const_cast<ZoGeImpCurve3d&>(impCurve(*this)).reverseParam();
    return *this;
}

int ZoGeCurve3d::isClosed(const ZoGeTol& tol) const
{
    return impCurve(*this).isClosed(tol);
}

int ZoGeCurve3d::isPeriodic(double& period) const
{
    return impCurve(*this).isPeriodic(period, 0);
}

int ZoGeCurve3d::isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol) const
{
    return impCurve(*this).isDegenerate(id, tol);
}

int ZoGeCurve3d::isDegenerate(ZoGeEntity3d*& entity, const ZoGeTol& tol) const
{
    // Null to begin with, so both the wrapping and the delete below cope with an implementation
    // that sets nothing.
    ZoGeImpEntity3d* imp = nullptr;
    const int degenerate = impCurve(*this).isDegenerate(imp, tol);
    // A nonzero answer can still come with a null entity when there was no object or no wrapper
    // for it, so callers should test both.
    entity = degenerate ? ZOGE_WRAP3D(imp) : nullptr;
    // The caller is told there is no entity, so any object that came back would otherwise leak.
    if (!degenerate)
        delete imp;
    return degenerate;
}

void ZoGeCurve3d::getSplitCurves(double t, ZoGeCurve3d*& first, ZoGeCurve3d*& second) const
{
    ZoGeImpCurve3d* a = nullptr;
    ZoGeImpCurve3d* b = nullptr;
    // The implementation returns the two halves as bare objects, which have no wrapper yet and
    // must not be given to the caller in this form.
    impCurve(*this).getSplitCurves(t, a, b);
    ZoGeEntity3d* wa = nullptr;
    ZoGeEntity3d* wb = nullptr;
    // Wraps both halves together, so that this method does not have to clean up one when the other
    // fails.
    ZoGeEntityWrapperOps<ZoGeEntity3d>::wrapPair(a, b, wa, wb);
    // Unchecked downcasts that depend on both wrappers being curves; null passes through as null.
    first = static_cast<ZoGeCurve3d*>(wa);
    second = static_cast<ZoGeCurve3d*>(wb);
}

int ZoGeCurve3d::explode(ZoArray<void*>& pieces, ZoArray<int>& isNew, const ZoGeInterval* range) const
{
    const int answer =
        impCurve(*this).explode(pieces, isNew, range != nullptr ? &impRange(*range) : nullptr);
    // Converts the array in place. On entry a slot holds an implementation pointer and on exit a
    // wrapper pointer, so each slot must be handled exactly once.
    for (int i = 0; i < pieces.logicalLength(); ++i) {
        ZoGeImpEntity3d* piece = static_cast<ZoGeImpEntity3d*>(pieces[i]);
        // The flag separates ownership: a new piece is wrapped here and deleted if that fails,
        // while an existing piece only has its own wrapper looked up and is left alive.
        if (isNew[i] != 0)
            pieces[i] = ZOGE_WRAP3D(piece);
        else
            pieces[i] = piece != nullptr ? piece->entity3d(1) : nullptr;
    }
    return answer;
}

ZoGeBoundBlock3d ZoGeCurve3d::boundBlock() const
{
    // Differs from orthoBoundBlock only in the last argument, 1 here and 0 there; the first is 3
    // where the 2D wrapper passes 2.
    return publicBlock(impCurve(*this).boundBlock(3, 1));
}

ZoGeBoundBlock3d ZoGeCurve3d::boundBlock(const ZoGeInterval& range) const
{
    return publicBlock(impCurve(*this).boundBlock(3, impRange(range), 1));
}

ZoGeBoundBlock3d ZoGeCurve3d::orthoBoundBlock() const
{
    return publicBlock(impCurve(*this).boundBlock(3, 0));
}

ZoGeBoundBlock3d ZoGeCurve3d::orthoBoundBlock(const ZoGeInterval& range) const
{
    return publicBlock(impCurve(*this).boundBlock(3, impRange(range), 0));
}

ZoGePoint3d ZoGeCurve3d::evalPoint(double t) const
{
    return impCurve(*this).evalPoint(t);
}

ZoGePoint3d ZoGeCurve3d::evalPoint(double t, int numDerivs, ZoArray<ZoGeVector3d>& derivs) const
{
    // derivs is filled by the implementation itself, so its length is whatever that call leaves
    // and should be read back by the caller.
    return impCurve(*this).evalPoint(t, numDerivs, derivs);
}

void ZoGeCurve3d::getSamplePoints(int count, ZoArray<ZoGePoint3d>& points) const
{
    impCurve(*this).getSamplePoints(count, points);
}

void ZoGeCurve3d::getSamplePoints(double from, double to, double approx, ZoArray<ZoGePoint3d>& points,
                                  ZoArray<double>& params) const
{
    impCurve(*this).getSamplePoints(from, to, approx, points, params);
}

int ZoGeCurve3d::hasStartPoint(ZoGePoint3d& p) const
{
    // p is passed through, so unlike in the 2D wrapper there is no test here that guards it when
    // the answer is not 1.
    return impCurve(*this).hasStartPoint(p);
}

int ZoGeCurve3d::hasEndPoint(ZoGePoint3d& p) const
{
    return impCurve(*this).hasEndPoint(p);
}

double ZoGeCurve3d::length(double from, double to, double tol) const
{
    return impCurve(*this).length(from, to, tol);
}

double ZoGeCurve3d::paramAtLength(double datum, double length, int forward, double tol) const
{
    return impCurve(*this).paramAtLength(datum, length, forward, tol);
}

int ZoGeCurve3d::area(double from, double to, double& value, const ZoGeTol& tol) const
{
    return impCurve(*this).area(from, to, value, tol);
}

int ZoGeCurve3d::isLinear(ZoGeLine3d& line, const ZoGeTol& tol) const
{
    // The line is an output: the query works on the object behind it, so the caller's wrapper
    // shows the result at once.
    return impCurve(*this).isLinear(impLine(line), tol);
}

int ZoGeCurve3d::isPlanar(ZoGePlane& plane, const ZoGeTol& tol) const
{
    // Likewise for the plane, whose own object is handed over to be written. Check the return
    // value before using it.
    return impCurve(*this).isPlanar(impPlane(plane), tol);
}

int ZoGeCurve3d::isCoplanarWith(const ZoGeCurve3d& other, ZoGePlane& plane, const ZoGeTol& tol) const
{
    // Both curves are only read; the plane is the single argument that can change.
    return impCurve(*this).isCoplanarWith(impCurve(other), impPlane(plane), tol);
}

int ZoGeCurve3d::isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    return impCurve(*this).isOn(p, tol);
}

int ZoGeCurve3d::isOn(const ZoGePoint3d& p, double& param, const ZoGeTol& tol) const
{
    return impCurve(*this).isOn(p, param, tol);
}

int ZoGeCurve3d::isOn(double param, const ZoGeTol& tol) const
{
    return impCurve(*this).isOn(param, tol);
}

double ZoGeCurve3d::paramOf(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    return impCurve(*this).paramOf(p, tol);
}

double ZoGeCurve3d::distanceTo(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    return impCurve(*this).distanceTo(p, tol);
}

double ZoGeCurve3d::distanceTo(const ZoGeCurve3d& other, const ZoGeTol& tol) const
{
    return impCurve(*this).distanceTo(impCurve(other), tol);
}

ZoGePoint3d ZoGeCurve3d::closestPointTo(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    const ZoGeImpCurve3d& imp = impCurve(*this);
    ZoGePoint3d q;
    // The helper gets the first try. If it answers nonzero, q holds the closest point; if it
    // answers 0, q is disregarded and the normal search below decides.
    if (degenerateClosestPoint(imp, p, tol, q))
        return q;
    return imp.closestPointTo(p, tol);
}

ZoGePoint3d ZoGeCurve3d::closestPointTo(const ZoGeCurve3d& other, ZoGePoint3d& onOther,
                                        const ZoGeTol& tol) const
{
    // Returns the point on this curve, while onOther receives its partner on the other one.
    // Swapping the curves swaps the two roles.
    return impCurve(*this).closestPointTo(impCurve(other), onOther, tol);
}

void ZoGeCurve3d::getClosestPointTo(const ZoGePoint3d& p, ZoGePointOnCurve3d& onThis,
                                    const ZoGeTol& tol) const
{
    impCurve(*this).getClosestPointTo(p, impPoint(onThis), tol);
}

void ZoGeCurve3d::getClosestPointTo(const ZoGeCurve3d& other, ZoGePointOnCurve3d& onThis,
                                    ZoGePointOnCurve3d& onOther, const ZoGeTol& tol) const
{
    // The order of the two result arguments follows the curves: the first belongs to this curve,
    // the second to other.
    impCurve(*this).getClosestPointTo(impCurve(other), impPoint(onThis), impPoint(onOther), tol);
}

void ZoGeCurve3d::getLocalClosestPoints(const ZoGePoint3d& p, ZoGePointOnCurve3d& onThis,
                                        const ZoGeInterval* range, const ZoGeTol& tol) const
{
    impCurve(*this).getLocalClosestPoints(p, impPoint(onThis),
                                          range != nullptr ? &impRange(*range) : nullptr, tol);
}

void ZoGeCurve3d::getLocalClosestPoints(const ZoGeCurve3d& other, ZoGePointOnCurve3d& onThis,
                                        ZoGePointOnCurve3d& onOther, const ZoGeInterval* range1,
                                        const ZoGeInterval* range2, const ZoGeTol& tol) const
{
    impCurve(*this).getLocalClosestPoints(impCurve(other), impPoint(onThis), impPoint(onOther),
                                          range1 != nullptr ? &impRange(*range1) : nullptr,
                                          range2 != nullptr ? &impRange(*range2) : nullptr, tol);
}

int ZoGeCurve3d::getNormalPoint(const ZoGePoint3d& p, ZoGePointOnCurve3d& onThis,
                                const ZoGeTol& tol) const
{
    return impCurve(*this).getNormalPoint(p, impPoint(onThis), tol);
}

ZoGePoint3d ZoGeCurve3d::projClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                                            const ZoGeTol& tol) const
{
    // dir goes through as given, with no normalising or zero check here.
    return impCurve(*this).projClosestPointTo(p, dir, tol);
}

ZoGePoint3d ZoGeCurve3d::projClosestPointTo(const ZoGeCurve3d& other, const ZoGeVector3d& dir,
                                            ZoGePoint3d& onOther, const ZoGeTol& tol) const
{
    return impCurve(*this).projClosestPointTo(impCurve(other), dir, onOther, tol);
}

void ZoGeCurve3d::getProjClosestPointTo(const ZoGePoint3d& p, const ZoGeVector3d& dir,
                                        ZoGePointOnCurve3d& onThis, const ZoGeTol& tol) const
{
    impCurve(*this).getProjClosestPointTo(p, dir, impPoint(onThis), tol);
}

void ZoGeCurve3d::getProjClosestPointTo(const ZoGeCurve3d& other, const ZoGeVector3d& dir,
                                        ZoGePointOnCurve3d& onThis, ZoGePointOnCurve3d& onOther,
                                        const ZoGeTol& tol) const
{
    // The argument order differs from the point-returning overload: here both result objects come
    // last, after the direction.
    impCurve(*this).getProjClosestPointTo(impCurve(other), dir, impPoint(onThis), impPoint(onOther), tol);
}

ZoGeEntity3d* ZoGeCurve3d::project(const ZoGePlane& plane, const ZoGeVector3d& dir,
                                   const ZoGeTol& tol) const
{
    // The projection may be another kind of entity than this curve, which is why the result is a
    // plain ZoGeEntity3d.
    ZoGeImpEntity3d* imp = impCurve(*this).project(impPlane(plane), dir, tol);
    // imp is held in a variable first because the macro repeats its argument; a direct call would
    // project more than once. The caller gets the new wrapper, or null.
    return ZOGE_WRAP3D(imp);
}

ZoGeEntity3d* ZoGeCurve3d::orthoProject(const ZoGePlane& plane, const ZoGeTol& tol) const
{
    // Takes no direction argument, unlike project, but the result is wrapped and handed over in
    // the same way.
    ZoGeImpEntity3d* imp = impCurve(*this).orthoProject(impPlane(plane), tol);
    return ZOGE_WRAP3D(imp);
}

void ZoGeCurve3d::getTrimmedOffset(double distance, const ZoGeVector3d& normal, ZoArray<void*>& result,
                                   ZoGe::OffsetCrvExtType extType, const ZoGeTol& tol) const
{
    // The caller supplies the normal here, since a curve in space has no fixed plane as the 2D
    // wrapper has.
    impCurve(*this).getTrimmedOffset(distance, normal, result, extType, tol);
    // Replaces each implementation pointer with its wrapper. The cast only rereads the slot, so
    // repeating it in the macro is harmless, and the store happens after the last read. Entries
    // that could not be wrapped become null, and the array keeps its length.
    for (int i = 0; i < result.logicalLength(); ++i)
        result[i] = ZOGE_WRAP3D(static_cast<ZoGeImpEntity3d*>(result[i]));
}
