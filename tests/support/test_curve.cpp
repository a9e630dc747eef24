/*
 * Supplies curves whose points and derivatives are known in closed form, together with a record of
 * how they were evaluated. The factories pick a shape and its numbers; exact() gives the
 * untransformed values, and evaluate() maps the parameter for a reversed curve, applies the
 * transformations and fills the caller's data. The current interval may change, while the natural
 * one is kept for resetting.
 */
#include "tests/support/test_curve.h"

#include <cmath>
#include <cstdlib>

#include "zoge/curves/point_on_curve3d_data.h"
#include "zoge/foundation/imp_position3d.h"

namespace zogetest {

int TestEvalData::live = 0;

TestEvalData::TestEvalData() { ++live; }

TestEvalData::~TestEvalData() { --live; }

TestCurve* TestCurve::helix(double r, double c, double lower, double upper)
{
    return new TestCurve(kHelix, r, c, ZoGeImpInterval(lower, upper, 1e-12));
}

TestCurve* TestCurve::parabola(double a, double lower, double upper)
{
    return new TestCurve(kParabola, a, 0.0, ZoGeImpInterval(lower, upper, 1e-12));
}

TestCurve* TestCurve::cubic(double a, double b, double lower, double upper)
{
    return new TestCurve(kCubic, a, b, ZoGeImpInterval(lower, upper, 1e-12));
}

TestCurve* TestCurve::figureEight(double lower, double upper)
{
    return new TestCurve(kFigureEight, 0.0, 0.0, ZoGeImpInterval(lower, upper, 1e-12));
}

TestCurve* TestCurve::nan(double lower, double upper)
{
    return new TestCurve(kNan, 0.0, 0.0, ZoGeImpInterval(lower, upper, 1e-12));
}

TestCurve* TestCurve::cornerStep(double lower, double upper)
{
    return new TestCurve(kCornerStep, 0.0, 0.0, ZoGeImpInterval(lower, upper, 1e-12));
}

TestCurve::TestCurve(Shape shape, double p1, double p2, const ZoGeImpInterval& range)
    : evaluations(0), lastOrder(-1), seenComputed(0), seenEvalComputed(-1), degenerateToPoint(0), mShape(shape), mP1(p1), mP2(p2),
      mInterval(range), mNatural(range), mTransform(), mReversed(0)
{
    setEntity3d(nullptr, ZoGe::kCurve3d);
}

// Copies shape, intervals, transformation and direction, but starts the evaluation record afresh,
// so a copy's counts hold its own evaluations only.
TestCurve::TestCurve(const TestCurve& other)
    : ZoGeImpCurve3d(other), evaluations(0), lastOrder(-1), seenComputed(0), seenEvalComputed(-1),
      degenerateToPoint(other.degenerateToPoint),
      mShape(other.mShape), mP1(other.mP1), mP2(other.mP2), mInterval(other.mInterval),
      mNatural(other.mNatural), mTransform(other.mTransform), mReversed(other.mReversed)
{
}

TestCurve::~TestCurve() {}

ZoGe::EntityId TestCurve::type(int flag2d) const
{
    if (flag2d == 0)
        return ZoGe::kCurve3d;
    // A negative entity type stands for the plane form, as isDegenerate also reads it; abs folds
    // both forms into one id.
    return static_cast<ZoGe::EntityId>(std::abs(static_cast<int>(entityType())));
}

ZoGeImpObject* TestCurve::copy() const
{
    return new TestCurve(*this);
}

// Compares shape, numbers, direction and transformation, the numbers within the point tolerance.
// The intervals don't take part, so a trimmed curve equals its untrimmed source.
int TestCurve::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    if (other.type(1) != type(1))
        return 0;
    const TestCurve* o = dynamic_cast<const TestCurve*>(&other);
    if (o == nullptr)
        return 0;
    return o->mShape == mShape && std::fabs(o->mP1 - mP1) <= tol.equalPoint() &&
                   std::fabs(o->mP2 - mP2) <= tol.equalPoint() && o->mReversed == mReversed &&
                   o->mTransform.isEqualTo(mTransform, tol)
               ? 1
               : 0;
}

ZoGeImpEntity3d& TestCurve::transformBy(const ZoGeMatrix3d& m)
{
    // Multiplied from the left, so m acts after the transformations already gathered.
    mTransform = m * mTransform;
    notifyTransformed(m);
    return *this;
}

void TestCurve::getInterval(ZoGeImpInterval& range, int lowerFlag, int upperFlag) const
{
    range = (lowerFlag != 0 || upperFlag != 0) ? mNatural : mInterval;
}

ZoGeImpCurve3d& TestCurve::setInterval()
{
    mInterval = mNatural;
    return *this;
}

ZoGeImpCurve3d& TestCurve::setInterval(const ZoGeImpInterval& range, int notify)
{
    mInterval = range;
    if (notify != 0)
        notifySetInterval();
    return *this;
}

ZoGeImpCurve3d& TestCurve::reverseParam()
{
    mReversed = !mReversed;
    notifyModified();
    return *this;
}

// The figure eight repeats after 2 pi, and so does a helix with mP2 == 0, which is a circle. For
// the other curves period is left untouched.
int TestCurve::isPeriodic(double& period, int) const
{
    if (mShape != kFigureEight && (mShape != kHelix || mP2 != 0.0))
        return 0;
    period = 2.0 * 3.141592653589793;
    return 1;
}

// The degenerateToPoint flag decides, not the shape. When it is set, the caller receives a new
// position object at a point of the current interval; otherwise entity is null.
int TestCurve::isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol&) const
{
    entity = nullptr;
    if (!degenerateToPoint)
        return 0;
    ZoGeImpPosition3d* p = new ZoGeImpPosition3d(evalPoint(mInterval.element()));
    if (p != nullptr)
        setEntityType(*p, ZoGe::kPosition3d, ZoGe::kPosition2d);
    entity = p;
    return 1;
}

int TestCurve::isDegenerate(ZoGe::EntityId& id, const ZoGeTol&) const
{
    if (!degenerateToPoint)
        return 0;
    id = static_cast<int>(entityType()) < 0 ? ZoGe::kPosition2d : ZoGe::kPosition3d;
    return 1;
}

// Outside the current interval both answers are null. Inside, each half is a full copy with one
// bound moved: [0, 6] split at 2 gives [0, 2] and [2, 6]. The natural range isn't cut, so
// setInterval() on a half brings the whole range back.
void TestCurve::getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const
{
    first = nullptr;
    second = nullptr;
    if (!mInterval.contains(t))
        return;
    TestCurve* a = new TestCurve(*this);
    TestCurve* b = new TestCurve(*this);
    if (a != nullptr)
        a->mInterval.setUpper(t);
    if (b != nullptr)
        b->mInterval.setLower(t);
    first = a;
    second = b;
}

ZoGeVector3d TestCurve::exact(int order, double t) const
{
    if (mShape == kParabola) {
        const double a = mP1;
        switch (order) {
        case 0: return ZoGeVector3d(t, a * t * t, 0.0);
        case 1: return ZoGeVector3d(1.0, 2.0 * a * t, 0.0);
        case 2: return ZoGeVector3d(0.0, 2.0 * a, 0.0);
        default: return ZoGeVector3d();
        }
    }
    if (mShape == kCubic) {
        const double a = mP1;
        const double b = mP2;
        switch (order) {
        case 0: return ZoGeVector3d(t, a * t * t * t + b * t, 0.0);
        case 1: return ZoGeVector3d(1.0, 3.0 * a * t * t + b, 0.0);
        case 2: return ZoGeVector3d(0.0, 6.0 * a * t, 0.0);
        case 3: return ZoGeVector3d(0.0, 6.0 * a, 0.0);
        default: return ZoGeVector3d();
        }
    }
    // The curve (cos t, sin t cos t) crosses itself at the origin, at t = pi/2 and 3 pi/2.
    if (mShape == kFigureEight) {
        const double c = std::cos(t);
        const double sn = std::sin(t);
        const double c2 = std::cos(2.0 * t);
        const double s2 = std::sin(2.0 * t);
        switch (order) {
        case 0: return ZoGeVector3d(c, 0.5 * s2, 0.0);
        case 1: return ZoGeVector3d(-sn, c2, 0.0);
        case 2: return ZoGeVector3d(-c, -2.0 * s2, 0.0);
        case 3: return ZoGeVector3d(sn, -4.0 * c2, 0.0);
        default: return ZoGeVector3d();
        }
    }
    if (mShape == kCornerStep) {
        // The curve jumps at 0: from the left it nears (0, 0, 0), while t = 0 itself belongs to
        // the second piece and gives (0, 1, 0). The tangent turns from x to y there.
        const int after = t >= 0.0;
        switch (order) {
        case 0: return after ? ZoGeVector3d(0.0, t + 1.0, 0.0) : ZoGeVector3d(t, 0.0, 0.0);
        case 1: return after ? ZoGeVector3d(0.0, 1.0, 0.0) : ZoGeVector3d(1.0, 0.0, 0.0);
        default: return ZoGeVector3d();
        }
    }
    if (mShape == kNan) {
        const double q = std::nan("");
        return ZoGeVector3d(q, q, q);
    }
    const double r = mP1;
    const double c = mP2;
    const double cs = std::cos(t);
    const double sn = std::sin(t);
    switch (order) {
    case 0: return ZoGeVector3d(r * cs, r * sn, c * t);
    case 1: return ZoGeVector3d(-r * sn, r * cs, c);
    case 2: return ZoGeVector3d(-r * cs, -r * sn, 0.0);
    case 3: return ZoGeVector3d(r * sn, -r * cs, 0.0);
    default: return ZoGeVector3d();
    }
}

// For a reversed curve on [1, 4], parameter 1.5 reads the shape at 1 + 4 - 1.5 = 3.5, with the
// first and third derivatives negated.
void TestCurve::evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int) const
{
    ++evaluations;
    lastOrder = numDerivs;
    // Read before anything is written, so a test sees what the caller passed in; a
    // seenEvalComputed of -1 means that no evalData came with the call.
    seenComputed = data.computed;
    seenEvalComputed = data.evalData != nullptr ? data.evalData->computed : -1;
    if (data.evalData == nullptr)
        data.evalData = ZOGE_NEW(TestEvalData)();
    // A reversed curve runs the same points backwards: odd derivatives change sign.
    const double t = mReversed ? mInterval.lowerBound() + mInterval.upperBound() - data.parameter
                               : data.parameter;
    ZoGeMatrix3d m = data.transform != nullptr ? *data.transform * mTransform : mTransform;
    const ZoGeVector3d p = exact(0, t);
    data.setPoint(m * ZoGePoint3d(p.x, p.y, p.z));
    // exact() has the trigonometric shapes up to order 3 only, so higher orders aren't written.
    const int n = numDerivs > 3 ? 3 : numDerivs;
    for (int i = 1; i <= n; ++i) {
        ZoGeVector3d d = exact(i, t);
        if (mReversed && (i % 2) == 1)
            d = -d;
        data.setDeriv(i, m * d);
    }
}

// The comma expression marks imp as a plane curve before the base class receives it; null passes
// straight through.
TestCurve2d::TestCurve2d(TestCurve* imp) : ZoGeCurve2d(imp != nullptr ? (imp->setEntity2d(nullptr, ZoGe::kCurve2d), imp) : imp) {}

} // namespace zogetest
