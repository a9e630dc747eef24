/*
 * Answers questions about the intersection of two 3D curves by forwarding each one to an
 * implementation object created in the constructors. Curves, intervals and points on curves are
 * unwrapped on the way in, and curve implementations are turned back into their wrappers on the
 * way out. Unlike the 2D counterpart, it lets the caller choose the plane normal and returns
 * points without conversion. Changing the setup goes through set or assignment, after which
 * queries concern the new curves.
 */
#include "zoge/curves/curve_curve_int3d.h"

#include "zoge/curves/curve3d.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_curve_curve_int3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/point_on_curve3d.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/wrapper_imp.h"
#include "zoge/foundation/interval.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

// The unchecked step from wrapper to implementation is kept in one place. The parameter type
// ensures that only 3D curve wrappers get here, which is what makes the requested implementation
// type fit.
const ZoGeImpCurve3d& impCurve(const ZoGeCurve3d& w)
{
    return impOf<const ZoGeImpCurve3d>(w);
}

// Drops the const of the wrapper, because getIntRanges and getOverlapRanges write through the
// result while the constructors and set pass their ranges in through it.
ZoGeImpInterval& impRange(const ZoGeInterval& w)
{
    return zoImpOf(w);
}

// The null test has to come first, since entity3d is a member call on c. The result is the wrapper
// type the caller knows, so a non-null pointer can be used directly as a ZoGeCurve3d.
const ZoGeCurve3d* wrapperOf(const ZoGeImpCurve3d* c)
{
    return c != nullptr ? static_cast<const ZoGeCurve3d*>(c->entity3d(1)) : nullptr;
}

} // namespace

// Also usable in const methods, where *this is const; set and changeCurveOrder use the same macro
// to modify the implementation.
#define ZOGE_IMP (&zoImpOf<ZoGeImpCurveCurveInt3d>(*this))

// Passes the new object to the base as it is, with no change of type code, because the
// implementation is already a 3D one.
ZoGeCurveCurveInt3d::ZoGeCurveCurveInt3d() : ZoGeEntity3d(ZOGE_NEW(ZoGeImpCurveCurveInt3d)()) {}

ZoGeCurveCurveInt3d::ZoGeCurveCurveInt3d(const ZoGeCurve3d& curve1, const ZoGeCurve3d& curve2,
                                         const ZoGeVector3d& planeNormal, const ZoGeTol& tol)
    : ZoGeEntity3d(ZOGE_NEW(ZoGeImpCurveCurveInt3d)(impCurve(curve1), impCurve(curve2), planeNormal,
                                              tol))
{
}

// The ranges stand before the normal, so a call that gives a tolerance must spell out the normal
// too, even when the common plane is wanted.
ZoGeCurveCurveInt3d::ZoGeCurveCurveInt3d(const ZoGeCurve3d& curve1, const ZoGeCurve3d& curve2,
                                         const ZoGeInterval& range1,
                                         const ZoGeInterval& range2,
                                         const ZoGeVector3d& planeNormal, const ZoGeTol& tol)
    : ZoGeEntity3d(ZOGE_NEW(ZoGeImpCurveCurveInt3d)(impCurve(curve1), impCurve(curve2),
                                              impRange(range1), impRange(range2), planeNormal,
                                              tol))
{
}

// This class has no fields of its own, so the base copies everything there is. A field added here
// would have to be copied in both this constructor and the assignment.
ZoGeCurveCurveInt3d::ZoGeCurveCurveInt3d(const ZoGeCurveCurveInt3d& src) : ZoGeEntity3d(src) {}

ZoGeCurveCurveInt3d& ZoGeCurveCurveInt3d::operator=(const ZoGeCurveCurveInt3d& src)
{
    ZoGeEntity3d::operator=(src);
    return *this;
}

// Replaces the whole setup rather than just the curves. After construction with normal (0, 0, 1),
// a call set(a, b) passes the default normal, not (0, 0, 1), and gTol as the tolerance; repeat any
// value that should stay.
ZoGeCurveCurveInt3d& ZoGeCurveCurveInt3d::set(const ZoGeCurve3d& curve1,
                                              const ZoGeCurve3d& curve2,
                                              const ZoGeVector3d& planeNormal,
                                              const ZoGeTol& tol)
{
    ZOGE_IMP->set(impCurve(curve1), impCurve(curve2), planeNormal, tol);
    return *this;
}

ZoGeCurveCurveInt3d& ZoGeCurveCurveInt3d::set(const ZoGeCurve3d& curve1,
                                              const ZoGeCurve3d& curve2,
                                              const ZoGeInterval& range1,
                                              const ZoGeInterval& range2,
                                              const ZoGeVector3d& planeNormal,
                                              const ZoGeTol& tol)
{
    // Each range belongs to the curve with the same number, so swapping the curves in a call means
    // swapping the ranges as well.
    ZOGE_IMP->set(impCurve(curve1), impCurve(curve2), impRange(range1), impRange(range2),
                  planeNormal, tol);
    return *this;
}

// The pointer refers to the curve's own wrapper, not to a copy made for the caller, so it must not
// be deleted here and can be null.
const ZoGeCurve3d* ZoGeCurveCurveInt3d::curve1() const
{
    return wrapperOf(ZOGE_IMP->curve1());
}

const ZoGeCurve3d* ZoGeCurveCurveInt3d::curve2() const
{
    return wrapperOf(ZOGE_IMP->curve2());
}

void ZoGeCurveCurveInt3d::getIntRanges(ZoGeInterval& range1, ZoGeInterval& range2) const
{
    ZOGE_IMP->intRanges(impRange(range1), impRange(range2));
}

ZoGeVector3d ZoGeCurveCurveInt3d::planeNormal() const
{
    return ZOGE_IMP->planeNormal();
}

ZoGeTol ZoGeCurveCurveInt3d::tolerance() const
{
    return ZOGE_IMP->tolerance();
}

// Call this before using an index with the point queries. A set or a change to a curve can alter
// the count, so do not keep it across such a step.
int ZoGeCurveCurveInt3d::numIntPoints() const
{
    return ZOGE_IMP->numberOfIntPnts();
}

ZoGePoint3d ZoGeCurveCurveInt3d::intPoint(int i) const
{
    return ZOGE_IMP->intPnt(i);
}

// Both values describe the same point i: param1 is measured on curve1 and param2 on curve2, so
// they generally differ even though the point is shared.
void ZoGeCurveCurveInt3d::getIntParams(int i, double& param1, double& param2) const
{
    ZOGE_IMP->getIntParams(i, param1, param2);
}

// The caller supplies the object and keeps it; its previous contents are replaced through its
// implementation.
void ZoGeCurveCurveInt3d::getPointOnCurve1(int i, ZoGePointOnCurve3d& pointOnCurve) const
{
    ZOGE_IMP->getPntOnCurve1(i, impOf<ZoGeImpPointOnCurve3d>(pointOnCurve));
}

void ZoGeCurveCurveInt3d::getPointOnCurve2(int i, ZoGePointOnCurve3d& pointOnCurve) const
{
    ZOGE_IMP->getPntOnCurve2(i, impOf<ZoGeImpPointOnCurve3d>(pointOnCurve));
}

void ZoGeCurveCurveInt3d::getIntConfigs(int i, ZoGe::ZoGeXConfig& config1,
                                        ZoGe::ZoGeXConfig& config2) const
{
    ZOGE_IMP->getConfig(i, config1, config2);
}

// Asked separately from isTransversal; neither answer is derived from the other in this wrapper.
int ZoGeCurveCurveInt3d::isTangential(int i) const
{
    return ZOGE_IMP->isTangential(i);
}

int ZoGeCurveCurveInt3d::isTransversal(int i) const
{
    return ZOGE_IMP->isTransversal(i);
}

double ZoGeCurveCurveInt3d::intPointTol(int i) const
{
    return ZOGE_IMP->intPntTol(i);
}

int ZoGeCurveCurveInt3d::overlapCount() const
{
    return ZOGE_IMP->overlapCount();
}

// Describes the first overlap only, so with several overlaps it says nothing about the later ones.
int ZoGeCurveCurveInt3d::overlapDirection() const
{
    return ZOGE_IMP->overlapDirection();
}

// Writes the matching stretch of each curve into the two intervals, range1 for curve1 and range2
// for curve2.
void ZoGeCurveCurveInt3d::getOverlapRanges(int i, ZoGeInterval& range1,
                                           ZoGeInterval& range2) const
{
    ZOGE_IMP->overlapRanges(i, impRange(range1), impRange(range2));
}

// Returns this same object, so calls can be chained; a reference held elsewhere sees the new order
// too.
ZoGeCurveCurveInt3d& ZoGeCurveCurveInt3d::changeCurveOrder()
{
    ZOGE_IMP->changeCurveOrder();
    return *this;
}

// The points stay in the order they were computed in; the wrapper answers itself unchanged
// to callers that ask for an order.
ZoGeCurveCurveInt3d& ZoGeCurveCurveInt3d::orderWrt1()
{
    return *this;
}

// Point indices obtained earlier stay valid across this call.
ZoGeCurveCurveInt3d& ZoGeCurveCurveInt3d::orderWrt2()
{
    return *this;
}
