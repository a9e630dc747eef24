/*
 * Forwards each call on a public 3D point on a curve to the implementation object made in the
 * constructors and held by the base class. Curve arguments are unwrapped to their implementations
 * on the way in, and results come back unchanged. Position is shared state: a call that takes a t
 * moves it, and the calls without one read wherever it was left.
 */
#include "zoge/curves/point_on_curve3d.h"

#include "zoge/curves/curve3d.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/foundation/internal/wrapper_imp.h"
#include "zoge/foundation/internal/inert_imp.h"

namespace {

const ZoGeImpCurve3d& impCurve(const ZoGeCurve3d& w)
{
    return impOf<const ZoGeImpCurve3d>(w);
}

} // namespace

#define ZOGE_IMP (&zoImpOf<ZoGeImpPointOnCurve3d>(*this))

// Leaves the starting curve to the implementation's default, whereas the 2D class names the x axis
// itself.
ZoGePointOnCurve3d::ZoGePointOnCurve3d() : ZoGePointEnt3d(ZOGE_NEW(ZoGeImpPointOnCurve3d)()) {}

ZoGePointOnCurve3d::ZoGePointOnCurve3d(const ZoGeCurve3d& curve)
    : ZoGePointEnt3d(ZOGE_NEW(ZoGeImpPointOnCurve3d)(impCurve(curve)))
{
}

ZoGePointOnCurve3d::ZoGePointOnCurve3d(const ZoGeCurve3d& curve, double t)
    : ZoGePointEnt3d(ZOGE_NEW(ZoGeImpPointOnCurve3d)(impCurve(curve), t))
{
}

ZoGePointOnCurve3d::ZoGePointOnCurve3d(const ZoGePointOnCurve3d& other) : ZoGePointEnt3d(other) {}

ZoGePointOnCurve3d& ZoGePointOnCurve3d::operator=(const ZoGePointOnCurve3d& other)
{
    // Copies through the base class alone, as this class adds no members.
    ZoGePointEnt3d::operator=(other);
    return *this;
}

const ZoGeCurve3d* ZoGePointOnCurve3d::curve() const
{
    const ZoGeImpCurve3d* c = ZOGE_IMP->curve();
    // Tests for null before asking the curve for its public wrapper, so callers must expect a null
    // answer too.
    return c != nullptr ? static_cast<const ZoGeCurve3d*>(c->entity3d(1)) : nullptr;
}

double ZoGePointOnCurve3d::parameter() const
{
    return ZOGE_IMP->parameter();
}

ZoGePointOnCurve3d& ZoGePointOnCurve3d::setParameter(double t)
{
    ZOGE_IMP->setParameter(t);
    return *this;
}

ZoGePointOnCurve3d& ZoGePointOnCurve3d::setCurve(const ZoGeCurve3d& curve)
{
    ZOGE_IMP->setCurve(impCurve(curve));
    return *this;
}

ZoGePoint3d ZoGePointOnCurve3d::point() const
{
    // Uses the current parameter, so an earlier point(t) or deriv(i, t) decides which point this
    // is.
    return ZOGE_IMP->point();
}

ZoGePoint3d ZoGePointOnCurve3d::point(double t)
{
    return ZOGE_IMP->point(t);
}

ZoGePoint3d ZoGePointOnCurve3d::point(const ZoGeCurve3d& curve, double t)
{
    return ZOGE_IMP->point(impCurve(curve), t);
}

ZoGeVector3d ZoGePointOnCurve3d::deriv(int i) const
{
    return ZOGE_IMP->deriv(i);
}

ZoGeVector3d ZoGePointOnCurve3d::deriv(int i, double t)
{
    return ZOGE_IMP->deriv(i, t);
}

ZoGeVector3d ZoGePointOnCurve3d::deriv(int i, const ZoGeCurve3d& curve, double t)
{
    return ZOGE_IMP->deriv(i, impCurve(curve), t);
}

int ZoGePointOnCurve3d::isSingular(const ZoGeTol& tol) const
{
    return ZOGE_IMP->isSingular(tol);
}

int ZoGePointOnCurve3d::curvature(double& k)
{
    // The wrapper neither sets k nor checks the outcome; the returned int is the implementation's
    // answer, passed on as it is.
    return ZOGE_IMP->curvature(k);
}

int ZoGePointOnCurve3d::curvature(double t, double& k)
{
    return ZOGE_IMP->curvature(t, k);
}
