/*
 * Answers questions about the intersection of two 2D curves by handing them to the same
 * implementation class that serves 3D curves. Each constructor creates that object, fixes the
 * plane normal to the Z axis and marks the object as 2D before the base class receives it.
 * Afterwards the methods fetch the implementation from the wrapper, translate curves, intervals
 * and points between wrapper and implementation types, and forward the call. No result is stored
 * in this class, so copying and assignment are left to the base.
 */
#include "zoge/curves/curve_curve_int2d.h"

#include "zoge/curves/curve2d.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_curve_curve_int3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/point_on_curve2d.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/wrapper_imp.h"
#include "zoge/foundation/interval.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

// The const in the template argument keeps the curve read-only for the intersection. Being in an
// unnamed namespace, this helper can share its name with the one for 3D curves without a clash at
// link time.
const ZoGeImpCurve3d& impCurve(const ZoGeCurve2d& w)
{
    return impOf<const ZoGeImpCurve3d>(w);
}

// Takes a const interval but returns a modifiable implementation, so one helper serves both input
// ranges and output ranges. Whether the caller's interval changes depends on the method it is
// passed to.
ZoGeImpInterval& impRange(const ZoGeInterval& w)
{
    return zoImpOf(w);
}

// Passes null through before entity2d is called, which is how a deleted curve reaches the caller
// as null. The static_cast is unchecked and relies on the implementation belonging to a
// ZoGeCurve2d, as the curves given to the constructors and set do.
const ZoGeCurve2d* wrapperOf(const ZoGeImpCurve3d* c)
{
    return c != nullptr ? static_cast<const ZoGeCurve2d*>(c->entity2d(1)) : nullptr;
}

// The implementation serves a 2D wrapper: it stores the negated 2D code.
ZoGeImpCurveCurveInt3d* make2d(ZoGeImpCurveCurveInt3d* imp)
{
    return as2d(imp, ZoGe::kCurveCurveInt2d);
}

} // namespace

// Looks the implementation up at each use instead of keeping a pointer, so there is no second copy
// to update after an assignment.
#define ZOGE_IMP (&zoImpOf<ZoGeImpCurveCurveInt3d>(*this))

// Without curves there is nothing to intersect yet; set supplies them later.
ZoGeCurveCurveInt2d::ZoGeCurveCurveInt2d() : ZoGeEntity2d(make2d(ZOGE_NEW(ZoGeImpCurveCurveInt3d)())) {}

ZoGeCurveCurveInt2d::ZoGeCurveCurveInt2d(const ZoGeCurve2d& curve1, const ZoGeCurve2d& curve2,
                                         const ZoGeTol& tol)
    : ZoGeEntity2d(make2d(ZOGE_NEW(ZoGeImpCurveCurveInt3d)(impCurve(curve1), impCurve(curve2),
                                                     ZoGeVector3d::kZAxis, tol)))
{
}

ZoGeCurveCurveInt2d::ZoGeCurveCurveInt2d(const ZoGeCurve2d& curve1, const ZoGeCurve2d& curve2,
                                         const ZoGeInterval& range1,
                                         const ZoGeInterval& range2, const ZoGeTol& tol)
    : ZoGeEntity2d(make2d(ZOGE_NEW(ZoGeImpCurveCurveInt3d)(impCurve(curve1), impCurve(curve2),
                                                     impRange(range1), impRange(range2),
                                                     ZoGeVector3d::kZAxis, tol)))
{
}

ZoGeCurveCurveInt2d::ZoGeCurveCurveInt2d(const ZoGeCurveCurveInt2d& src) : ZoGeEntity2d(src) {}

ZoGeCurveCurveInt2d& ZoGeCurveCurveInt2d::operator=(const ZoGeCurveCurveInt2d& src)
{
    ZoGeEntity2d::operator=(src);
    return *this;
}

// Works on the implementation made at construction, so make2d is not called again. An omitted
// tolerance means gTol, not the value used before.
ZoGeCurveCurveInt2d& ZoGeCurveCurveInt2d::set(const ZoGeCurve2d& curve1,
                                              const ZoGeCurve2d& curve2, const ZoGeTol& tol)
{
    ZOGE_IMP->set(impCurve(curve1), impCurve(curve2), ZoGeVector3d::kZAxis, tol);
    return *this;
}

ZoGeCurveCurveInt2d& ZoGeCurveCurveInt2d::set(const ZoGeCurve2d& curve1,
                                              const ZoGeCurve2d& curve2,
                                              const ZoGeInterval& range1,
                                              const ZoGeInterval& range2, const ZoGeTol& tol)
{
    // The ranges follow the order of the curves: range1 limits curve1 and range2 limits curve2.
    // The Z axis is passed again because the implementation expects a normal with each set.
    ZOGE_IMP->set(impCurve(curve1), impCurve(curve2), impRange(range1), impRange(range2),
                  ZoGeVector3d::kZAxis, tol);
    return *this;
}

const ZoGeCurve2d* ZoGeCurveCurveInt2d::curve1() const
{
    return wrapperOf(ZOGE_IMP->curve1());
}

const ZoGeCurve2d* ZoGeCurveCurveInt2d::curve2() const
{
    return wrapperOf(ZOGE_IMP->curve2());
}

// Overwrites both intervals, so the caller must pass objects whose old contents are no longer
// needed.
void ZoGeCurveCurveInt2d::getIntRanges(ZoGeInterval& range1, ZoGeInterval& range2) const
{
    ZOGE_IMP->intRanges(impRange(range1), impRange(range2));
}

ZoGeTol ZoGeCurveCurveInt2d::tolerance() const
{
    return ZOGE_IMP->tolerance();
}

int ZoGeCurveCurveInt2d::numIntPoints() const
{
    return ZOGE_IMP->numberOfIntPnts();
}

// The implementation computes in 3D, so the third coordinate is removed on the way out: (3, 4, 0)
// becomes (3, 4).
ZoGePoint2d ZoGeCurveCurveInt2d::intPoint(int i) const
{
    return drop(ZOGE_IMP->intPnt(i));
}

void ZoGeCurveCurveInt2d::getIntParams(int i, double& param1, double& param2) const
{
    ZOGE_IMP->getIntParams(i, param1, param2);
}

// Fills the caller's object through its implementation, so no new wrapper is created and nothing
// has to be deleted.
void ZoGeCurveCurveInt2d::getPointOnCurve1(int i, ZoGePointOnCurve2d& pointOnCurve) const
{
    ZOGE_IMP->getPntOnCurve1(i, impOf<ZoGeImpPointOnCurve3d>(pointOnCurve));
}

void ZoGeCurveCurveInt2d::getPointOnCurve2(int i, ZoGePointOnCurve2d& pointOnCurve) const
{
    ZOGE_IMP->getPntOnCurve2(i, impOf<ZoGeImpPointOnCurve3d>(pointOnCurve));
}

void ZoGeCurveCurveInt2d::getIntConfigs(int i, ZoGe::ZoGeXConfig& config1,
                                        ZoGe::ZoGeXConfig& config2) const
{
    ZOGE_IMP->getConfig(i, config1, config2);
}

int ZoGeCurveCurveInt2d::isTangential(int i) const
{
    return ZOGE_IMP->isTangential(i);
}

int ZoGeCurveCurveInt2d::isTransversal(int i) const
{
    return ZOGE_IMP->isTransversal(i);
}

double ZoGeCurveCurveInt2d::intPointTol(int i) const
{
    return ZOGE_IMP->intPntTol(i);
}

int ZoGeCurveCurveInt2d::overlapCount() const
{
    return ZOGE_IMP->overlapCount();
}

// An answer of 1 does not prove that an overlap exists, so check overlapCount first.
int ZoGeCurveCurveInt2d::overlapDirection() const
{
    return ZOGE_IMP->overlapDirection();
}

// Here i counts overlaps, not intersection points; its bound comes from overlapCount, not
// numIntPoints.
void ZoGeCurveCurveInt2d::getOverlapRanges(int i, ZoGeInterval& range1,
                                           ZoGeInterval& range2) const
{
    ZOGE_IMP->overlapRanges(i, impRange(range1), impRange(range2));
}

// Changes this object, not a copy. Parameters, ranges and configurations read earlier still refer
// to the old order of the curves and should be read again.
ZoGeCurveCurveInt2d& ZoGeCurveCurveInt2d::changeCurveOrder()
{
    ZOGE_IMP->changeCurveOrder();
    return *this;
}

// The points stay in the order they were computed in; the wrapper answers itself unchanged
// to callers that ask for an order.
ZoGeCurveCurveInt2d& ZoGeCurveCurveInt2d::orderWrt1()
{
    return *this;
}

// Index i means the same point before and after this call.
ZoGeCurveCurveInt2d& ZoGeCurveCurveInt2d::orderWrt2()
{
    return *this;
}
