/*
 * Offers a point on a 2D curve by forwarding to the 3D implementation and dropping its results to
 * two coordinates. The constructors create that implementation, mark it as 2D and hand it to the
 * base class; the other members reach it through ZOGE_IMP. Evaluating at a given t also moves the
 * stored parameter, which later calls without a t use.
 */
#include "zoge/curves/point_on_curve2d.h"

#include "zoge/analytic/line2d.h"
#include "zoge/curves/curve2d.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/internal/wrapper_imp.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

const ZoGeImpCurve3d& impCurve(const ZoGeCurve2d& w)
{
    return impOf<const ZoGeImpCurve3d>(w);
}

// The implementation serves a 2D wrapper: it stores the negated 2D code.
ZoGeImpPointOnCurve3d* make2d(ZoGeImpPointOnCurve3d* imp)
{
    return as2d(imp, ZoGe::kPointOnCurve2d);
}

} // namespace

// Uses this, so it works only inside member functions.
#define ZOGE_IMP (&zoImpOf<ZoGeImpPointOnCurve3d>(*this))

// By default on the 2D x axis.
ZoGePointOnCurve2d::ZoGePointOnCurve2d()
    : ZoGePointEnt2d(make2d(ZOGE_NEW(ZoGeImpPointOnCurve3d)(impCurve(ZoGeLine2d::kXAxis))))
{
}

ZoGePointOnCurve2d::ZoGePointOnCurve2d(const ZoGeCurve2d& curve)
    : ZoGePointEnt2d(make2d(ZOGE_NEW(ZoGeImpPointOnCurve3d)(impCurve(curve))))
{
}

ZoGePointOnCurve2d::ZoGePointOnCurve2d(const ZoGeCurve2d& curve, double t)
    : ZoGePointEnt2d(make2d(ZOGE_NEW(ZoGeImpPointOnCurve3d)(impCurve(curve), t)))
{
}

// The base class does the copying, since this class has no data of its own.
ZoGePointOnCurve2d::ZoGePointOnCurve2d(const ZoGePointOnCurve2d& other) : ZoGePointEnt2d(other) {}

ZoGePointOnCurve2d& ZoGePointOnCurve2d::operator=(const ZoGePointOnCurve2d& other)
{
    ZoGePointEnt2d::operator=(other);
    return *this;
}

const ZoGeCurve2d* ZoGePointOnCurve2d::curve() const
{
    const ZoGeImpCurve3d* c = ZOGE_IMP->curve();
    // A null curve must be caught before entity2d is called on it. The cast is unchecked and
    // relies on the constructors and setCurve taking nothing but ZoGeCurve2d.
    return c != nullptr ? static_cast<const ZoGeCurve2d*>(c->entity2d(1)) : nullptr;
}

double ZoGePointOnCurve2d::parameter() const
{
    return ZOGE_IMP->parameter();
}

ZoGePointOnCurve2d& ZoGePointOnCurve2d::setParameter(double t)
{
    ZOGE_IMP->setParameter(t);
    return *this;
}

ZoGePointOnCurve2d& ZoGePointOnCurve2d::setCurve(const ZoGeCurve2d& curve)
{
    ZOGE_IMP->setCurve(impCurve(curve));
    return *this;
}

ZoGePoint2d ZoGePointOnCurve2d::point(double t)
{
    return drop(ZOGE_IMP->point(t));
}

ZoGePoint2d ZoGePointOnCurve2d::point(const ZoGeCurve2d& curve, double t)
{
    return drop(ZOGE_IMP->point(impCurve(curve), t));
}

ZoGeVector2d ZoGePointOnCurve2d::deriv(int i) const
{
    // Reads at the parameter left by setParameter or by the last evaluation that was given a t.
    return drop(ZOGE_IMP->deriv(i));
}

ZoGeVector2d ZoGePointOnCurve2d::deriv(int i, double t)
{
    return drop(ZOGE_IMP->deriv(i, t));
}

ZoGeVector2d ZoGePointOnCurve2d::deriv(int i, const ZoGeCurve2d& curve, double t)
{
    return drop(ZOGE_IMP->deriv(i, impCurve(curve), t));
}
