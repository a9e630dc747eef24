/*
 * Implements planar curves on top of the 3D curve implementation. A typical call fetches the
 * implementation object through impCurve, lifts its 2D arguments, runs the 3D method, and drops z
 * from the answer. Results that are objects take a further step: bounding blocks are copied into a
 * public block, and new curves or entities are put in 2D wrappers, with the implementation object
 * deleted if no wrapper can be made. Arrays of pieces are converted in place, so the same slots
 * hold first implementation pointers and then wrapper pointers.
 */
#include "zoge/curves/curve2d.h"

#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/line2d.h"
#include "zoge/curves/imp_bound_block3d.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/curve_base_ops.h"
#include "zoge/curves/point_on_curve2d.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/entity_wrapper_ops.h"
#include "zoge/foundation/internal/wrapper_imp.h"
#include "zoge/foundation/interval.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

// Returns a const view, which suits the many queries; setInterval and reverseParam cast the const
// away to change the curve.
const ZoGeImpCurve3d& impCurve(const ZoGeEntity2d& w)
{
    return impOf<const ZoGeImpCurve3d>(w);
}

// Takes a const wrapper but returns a mutable object, so a curve query can write its result
// straight into the caller's point-on-curve.
ZoGeImpPointOnCurve3d& impPoint(const ZoGePointOnCurve2d& w)
{
    return impOf<ZoGeImpPointOnCurve3d>(w);
}

ZoGeImpLinearEnt3d& impLine(const ZoGeLine2d& w)
{
    return impOf<ZoGeImpLinearEnt3d>(w);
}

ZoGeImpInterval& impRange(const ZoGeInterval& w)
{
    return zoImpOf(w);
}

// If imp is null the wrapper is null too, and deleting a null pointer does nothing. If imp exists
// but has no wrapper, nobody else would own it, so it is deleted here. Callers therefore have to
// expect a null result.
ZoGeEntity2d* adoptNew(ZoGeEntity2d* wrapper, ZoGeImpEntity3d* imp)
{
    if (wrapper == nullptr)
        delete imp;
    return wrapper;
}

// A public block holding the implementation's answer under the code of its own class.
ZoGeBoundBlock2d publicBlock(const ZoGeImpBoundBlock3d& answer)
{
    // The answer is copied into the block's own object, so the returned block does not depend on
    // the lifetime of the argument, which callers pass as a temporary. If the block got no object,
    // it is returned without one.
    ZoGeBoundBlock2d block;
    ZoGeImpBoundBlock3d* target = static_cast<ZoGeImpBoundBlock3d*>(ZoGeImpEntity3d::impEntity3d(block));
    if (target != nullptr) {
        *target = answer;
        // The copy above may have brought over another code, so the 2D one is set again
        // afterwards.
        target->setEntity2d(target->entity2d(0), ZoGe::kBoundBlock2d);
    }
    return block;
}

} // namespace

// The wrapper handed out for an object the implementation created; when no wrapper can be
// had the object is released, so nothing leaks.
#define ZOGE_WRAP2D(imp) adoptNew((imp) != nullptr ? newEntity2d(imp) : nullptr, (imp))

ZoGeCurve2d::ZoGeCurve2d() : ZoGeEntity2d() {}

ZoGeCurve2d::ZoGeCurve2d(ZoGeImpEntity3d* imp) : ZoGeEntity2d(imp) {}

ZoGeCurve2d::ZoGeCurve2d(ZoGeImpEntity3d& imp, int borrow) : ZoGeEntity2d(imp, borrow) {}

ZoGeCurve2d::ZoGeCurve2d(const ZoGeCurve2d& other) : ZoGeEntity2d(other) {}

ZoGeCurve2d& ZoGeCurve2d::operator=(const ZoGeCurve2d& other)
{
    ZoGeEntity2d::operator=(other);
    return *this;
}

void ZoGeCurve2d::getInterval(ZoGeInterval& range) const
{
    impCurve(*this).getInterval(impRange(range), 0, 0);
}

void ZoGeCurve2d::getInterval(ZoGeInterval& range, ZoGePoint2d& start, ZoGePoint2d& end) const
{
    // The implementation writes 3D points, so it needs locals; the caller's 2D points are touched
    // only after the call.
    ZoGePoint3d s(ZoGePoint3d::kOrigin);
    ZoGePoint3d e(ZoGePoint3d::kOrigin);
    // The same object is filled by the call and then asked which ends exist. For a range bounded
    // only below, start is written and end keeps the value the caller gave it.
    ZoGeImpInterval& imp = impRange(range);
    impCurve(*this).getInterval(imp, s, e);
    // Only an end that exists is written back.
    if (imp.isBoundedBelow())
        start = drop(s);
    if (imp.isBoundedAbove())
        end = drop(e);
}

int ZoGeCurve2d::setInterval(const ZoGeInterval& range)
{
    // Uses the same helper as the 3D wrapper, so both kinds of curve treat a new range alike, and
    // returns the helper's answer.
    return setIntervalKeepingBounds(const_cast<ZoGeImpCurve3d&>(impCurve(*this)), impRange(range));
}

ZoGeCurve2d& ZoGeCurve2d::setInterval()
{
    const_cast<ZoGeImpCurve3d&>(impCurve(*this)).setInterval();
    return *this;
}

ZoGeCurve2d& ZoGeCurve2d::reverseParam()
{
    const_cast<ZoGeImpCurve3d&>(impCurve(*this)).reverseParam();
    return *this;
}

int ZoGeCurve2d::isClosed(const ZoGeTol& tol) const
{
    return impCurve(*this).isClosed(tol);
}

int ZoGeCurve2d::isPeriodic(double& period) const
{
    return impCurve(*this).isPeriodic(period, 0);
}

int ZoGeCurve2d::isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol) const
{
    return impCurve(*this).isDegenerate(id, tol);
}

int ZoGeCurve2d::isDegenerate(ZoGeEntity2d*& entity, const ZoGeTol& tol) const
{
    // Starts as null so that the delete below is harmless when the implementation hands back no
    // object.
    ZoGeImpEntity3d* imp = nullptr;
    const int degenerate = impCurve(*this).isDegenerate(imp, tol);
    // On a degenerate answer the caller gets a new wrapper. It can still be null if no object or
    // no wrapper was available, so test entity as well as the return value.
    entity = degenerate ? ZOGE_WRAP2D(imp) : nullptr;
    // An object returned with a negative answer is not passed on, so it has to be released here.
    if (!degenerate)
        delete imp;
    return degenerate;
}

void ZoGeCurve2d::getSplitCurves(double t, ZoGeCurve2d*& first, ZoGeCurve2d*& second) const
{
    // Both start as null, so if the implementation sets neither, wrapPair receives two nulls.
    ZoGeImpCurve3d* a = nullptr;
    ZoGeImpCurve3d* b = nullptr;
    impCurve(*this).getSplitCurves(t, a, b);
    ZoGeEntity2d* wa = nullptr;
    ZoGeEntity2d* wb = nullptr;
    // The two halves are wrapped in one step instead of through ZOGE_WRAP2D, so the pair is
    // handled together.
    ZoGeEntityWrapperOps<ZoGeEntity2d>::wrapPair(a, b, wa, wb);
    // The downcasts are unchecked and count on each half being wrapped as a curve; a null wrapper
    // stays null.
    first = static_cast<ZoGeCurve2d*>(wa);
    second = static_cast<ZoGeCurve2d*>(wb);
}

// Splits the curve into pieces and then turns each array entry from an implementation pointer into
// a wrapper pointer. isNew must have an entry for each piece, because it decides how that piece is
// wrapped. A null range is passed on as null.
int ZoGeCurve2d::explode(ZoArray<void*>& pieces, ZoArray<int>& isNew, const ZoGeInterval* range) const
{
    const int answer =
        impCurve(*this).explode(pieces, isNew, range != nullptr ? &impRange(*range) : nullptr);
    for (int i = 0; i < pieces.logicalLength(); ++i) {
        // Read the slot before it is overwritten below; it comes out of void*, so it must have
        // been stored as a ZoGeImpEntity3d pointer.
        ZoGeImpEntity3d* piece = static_cast<ZoGeImpEntity3d*>(pieces[i]);
        // A new piece gets a fresh wrapper. Any other piece already exists, so its own entity2d
        // answer is used and the piece is not deleted here even if that answer is null.
        if (isNew[i] != 0)
            pieces[i] = ZOGE_WRAP2D(piece);
        else
            pieces[i] = piece != nullptr ? piece->entity2d(1) : nullptr;
    }
    return answer;
}

ZoGeBoundBlock2d ZoGeCurve2d::boundBlock() const
{
    // The first argument is 2 here and 3 in the 3D wrapper. The last is 1 for boundBlock and 0 for
    // orthoBoundBlock, which is all that separates the two.
    return publicBlock(impCurve(*this).boundBlock(2, 1));
}

ZoGeBoundBlock2d ZoGeCurve2d::boundBlock(const ZoGeInterval& range) const
{
    return publicBlock(impCurve(*this).boundBlock(2, impRange(range), 1));
}

ZoGeBoundBlock2d ZoGeCurve2d::orthoBoundBlock() const
{
    return publicBlock(impCurve(*this).boundBlock(2, 0));
}

ZoGeBoundBlock2d ZoGeCurve2d::orthoBoundBlock(const ZoGeInterval& range) const
{
    return publicBlock(impCurve(*this).boundBlock(2, impRange(range), 0));
}

ZoGePoint2d ZoGeCurve2d::evalPoint(double t) const
{
    return drop(impCurve(*this).evalPoint(t));
}

ZoGePoint2d ZoGeCurve2d::evalPoint(double t, int numDerivs, ZoArray<ZoGeVector2d>& derivs) const
{
    ZoArray<ZoGeVector3d> d3;
    const ZoGePoint3d p = impCurve(*this).evalPoint(t, numDerivs, d3);
    // Sized by what the implementation delivered, not by numDerivs, so the loop cannot index past
    // either array.
    derivs.setLogicalLength(d3.logicalLength());
    for (int i = 0; i < d3.logicalLength(); ++i)
        derivs[i] = ZoGeVector2d(d3[i].x, d3[i].y);
    return drop(p);
}

void ZoGeCurve2d::getSamplePoints(int count, ZoArray<ZoGePoint2d>& points) const
{
    ZoArray<ZoGePoint3d> p3;
    impCurve(*this).getSamplePoints(count, p3);
    // The number of points comes from the implementation's array, so callers should read the
    // length of points and not assume it equals count.
    points.setLogicalLength(p3.logicalLength());
    for (int i = 0; i < p3.logicalLength(); ++i)
        points[i] = drop(p3[i]);
}

void ZoGeCurve2d::getSamplePoints(double from, double to, double approx, ZoArray<ZoGePoint2d>& points,
                                  ZoArray<double>& params) const
{
    ZoArray<ZoGePoint3d> p3;
    // params needs no conversion and is filled directly; the points go through a 3D array first.
    impCurve(*this).getSamplePoints(from, to, approx, p3, params);
    points.setLogicalLength(p3.logicalLength());
    for (int i = 0; i < p3.logicalLength(); ++i)
        points[i] = drop(p3[i]);
}

int ZoGeCurve2d::hasStartPoint(ZoGePoint2d& p) const
{
    ZoGePoint3d local;
    const int answer = impCurve(*this).hasStartPoint(local);
    // Only the answer 1 writes p. With any other answer local may hold nothing useful, so p is
    // left alone.
    if (answer == 1)
        p = drop(local);
    return answer;
}

int ZoGeCurve2d::hasEndPoint(ZoGePoint2d& p) const
{
    ZoGePoint3d local;
    const int answer = impCurve(*this).hasEndPoint(local);
    if (answer == 1)
        p = drop(local);
    return answer;
}

double ZoGeCurve2d::length(double from, double to, double tol) const
{
    return impCurve(*this).length(from, to, tol);
}

double ZoGeCurve2d::paramAtLength(double datum, double length, int forward, double tol) const
{
    return impCurve(*this).paramAtLength(datum, length, forward, tol);
}

int ZoGeCurve2d::area(double from, double to, double& value, const ZoGeTol& tol) const
{
    return impCurve(*this).area(from, to, value, tol);
}

int ZoGeCurve2d::isLinear(ZoGeLine2d& line, const ZoGeTol& tol) const
{
    // Passes the object behind the caller's line, so whatever the query writes there is visible to
    // the caller without a copy.
    return impCurve(*this).isLinear(impLine(line), tol);
}

int ZoGeCurve2d::isOn(const ZoGePoint2d& p, const ZoGeTol& tol) const
{
    return impCurve(*this).isOn(lift(p), tol);
}

int ZoGeCurve2d::isOn(const ZoGePoint2d& p, double& param, const ZoGeTol& tol) const
{
    return impCurve(*this).isOn(lift(p), param, tol);
}

int ZoGeCurve2d::isOn(double param, const ZoGeTol& tol) const
{
    return impCurve(*this).isOn(param, tol);
}

double ZoGeCurve2d::paramOf(const ZoGePoint2d& p, const ZoGeTol& tol) const
{
    return impCurve(*this).paramOf(lift(p), tol);
}

double ZoGeCurve2d::distanceTo(const ZoGePoint2d& p, const ZoGeTol& tol) const
{
    return impCurve(*this).distanceTo(lift(p), tol);
}

double ZoGeCurve2d::distanceTo(const ZoGeCurve2d& other, const ZoGeTol& tol) const
{
    return impCurve(*this).distanceTo(impCurve(other), tol);
}

ZoGePoint2d ZoGeCurve2d::closestPointTo(const ZoGePoint2d& p, const ZoGeTol& tol) const
{
    const ZoGeImpCurve3d& imp = impCurve(*this);
    ZoGePoint3d q;
    // A nonzero result means the helper has already put the answer in q. Otherwise q is ignored
    // and the general search runs. The other closest-point methods here go straight to the
    // implementation.
    if (degenerateClosestPoint(imp, lift(p), tol, q))
        return drop(q);
    return drop(imp.closestPointTo(lift(p), tol));
}

ZoGePoint2d ZoGeCurve2d::closestPointTo(const ZoGeCurve2d& other, ZoGePoint2d& onOther,
                                        const ZoGeTol& tol) const
{
    ZoGePoint3d o;
    // The returned point belongs to this curve and o to the other one; both are found in a single
    // search, then reduced to 2D.
    const ZoGePoint3d p = impCurve(*this).closestPointTo(impCurve(other), o, tol);
    onOther = drop(o);
    return drop(p);
}

void ZoGeCurve2d::getClosestPointTo(const ZoGePoint2d& p, ZoGePointOnCurve2d& onThis,
                                    const ZoGeTol& tol) const
{
    impCurve(*this).getClosestPointTo(lift(p), impPoint(onThis), tol);
}

void ZoGeCurve2d::getClosestPointTo(const ZoGeCurve2d& other, ZoGePointOnCurve2d& onThis,
                                    ZoGePointOnCurve2d& onOther, const ZoGeTol& tol) const
{
    impCurve(*this).getClosestPointTo(impCurve(other), impPoint(onThis), impPoint(onOther), tol);
}

void ZoGeCurve2d::getLocalClosestPoints(const ZoGePoint2d& p, ZoGePointOnCurve2d& onThis,
                                        const ZoGeInterval* range, const ZoGeTol& tol) const
{
    // The range is optional. It is tested before impRange because dereferencing a null pointer to
    // form the reference would be undefined.
    impCurve(*this).getLocalClosestPoints(lift(p), impPoint(onThis),
                                          range != nullptr ? &impRange(*range) : nullptr, tol);
}

void ZoGeCurve2d::getLocalClosestPoints(const ZoGeCurve2d& other, ZoGePointOnCurve2d& onThis,
                                        ZoGePointOnCurve2d& onOther, const ZoGeInterval* range1,
                                        const ZoGeInterval* range2, const ZoGeTol& tol) const
{
    // Each range is tested on its own, so one curve can be limited while the other is not.
    impCurve(*this).getLocalClosestPoints(impCurve(other), impPoint(onThis), impPoint(onOther),
                                          range1 != nullptr ? &impRange(*range1) : nullptr,
                                          range2 != nullptr ? &impRange(*range2) : nullptr, tol);
}

int ZoGeCurve2d::getNormalPoint(const ZoGePoint2d& p, ZoGePointOnCurve2d& onThis,
                                const ZoGeTol& tol) const
{
    return impCurve(*this).getNormalPoint(lift(p), impPoint(onThis), tol);
}

void ZoGeCurve2d::getTrimmedOffset(double distance, ZoArray<void*>& result,
                                   ZoGe::OffsetCrvExtType extType, const ZoGeTol& tol) const
{
    // The curve lies at z = 0, so the plane normal is fixed to the z axis, where the 3D version
    // asks the caller for it.
    impCurve(*this).getTrimmedOffset(distance, ZoGeVector3d::kZAxis, result, extType, tol);
    // Each entry is treated as a new object, with no isNew array to consult as in explode. An
    // entry becomes null if it could not be wrapped, so callers should check each one.
    for (int i = 0; i < result.logicalLength(); ++i)
        result[i] = ZOGE_WRAP2D(static_cast<ZoGeImpEntity3d*>(result[i]));
}
