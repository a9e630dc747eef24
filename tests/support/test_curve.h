#ifndef ZOGE_TESTS_SUPPORT_TEST_CURVE_H
#define ZOGE_TESTS_SUPPORT_TEST_CURVE_H

// A curve for tests that implements only the pure operations of the curve interface, so
// the generic bodies can be exercised before any concrete curve exists. Two shapes with
// closed-form derivatives:
//   helix     C(t) = (r cos t, r sin t, c t)   (a circle when c = 0; then periodic, 2 pi)
//   parabola  C(t) = (t, a t^2, 0)
//   cubic     C(t) = (t, a t^3 + b t, 0)
//   figure eight  C(t) = (cos t, sin 2t / 2, 0)   (periodic, 2 pi; crosses itself at the origin)
//   nan       every point and derivative NaN
//   corner step  C(t) = (t, 0, 0) for t < 0, (0, t + 1, 0) from 0: a jump with a kink
// Every call of evaluate is counted; each point on the curve gets a TestEvalData on its first
// evaluation, and the live ones are counted too.
#include <memory>

#include "zoge/curves/curve2d.h"
#include "zoge/curves/curve3d.h"
#include "zoge/curves/evaluator_data_curve.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/matrix3d.h"

namespace zogetest {

struct TestEvalData : ZoGeEvaluatorDataCurve {
    TestEvalData();
    ~TestEvalData() override;
    static int live;
};

class TestCurve : public ZoGeImpCurve3d {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    enum Shape { kHelix, kParabola, kCubic, kFigureEight, kNan, kCornerStep };

    static TestCurve* helix(double r, double c, double lower, double upper);
    static TestCurve* parabola(double a, double lower, double upper);
    static TestCurve* cubic(double a, double b, double lower, double upper);
    static TestCurve* figureEight(double lower, double upper);
    static TestCurve* nan(double lower, double upper);
    static TestCurve* cornerStep(double lower, double upper);

    TestCurve(Shape shape, double p1, double p2, const ZoGeImpInterval& range);
    TestCurve(const TestCurve& other);
    ~TestCurve() override;

    using ZoGeImpCurve3d::getInterval;
    using ZoGeImpCurve3d::isDegenerate;
    using ZoGeImpCurve3d::setInterval;

    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    void getInterval(ZoGeImpInterval& range, int lowerFlag, int upperFlag) const override;
    ZoGeImpCurve3d& setInterval() override;
    ZoGeImpCurve3d& setInterval(const ZoGeImpInterval& range, int notify) override;
    ZoGeImpCurve3d& reverseParam() override;
    int isPeriodic(double& period, int flag) const override;
    int isDegenerate(ZoGeImpEntity3d*& entity, const ZoGeTol& tol) const override;
    int isDegenerate(ZoGe::EntityId& id, const ZoGeTol& tol) const override;
    void getSplitCurves(double t, ZoGeImpCurve3d*& first, ZoGeImpCurve3d*& second) const override;

    // Closed forms of the untransformed shape (order 0 is the point), for expected values.
    ZoGeVector3d exact(int order, double t) const;

    // Calls of evaluate since construction, and the largest order asked for.
    mutable int evaluations;
    mutable int lastOrder;
    // The record's and the evaluator data's computed bits as the last evaluate found them.
    mutable unsigned seenComputed;
    mutable int seenEvalComputed;
    // When set, the curve claims to degenerate to a point at exact(0, element of interval).
    int degenerateToPoint;

    // The evaluator data a point on this curve holds, or null.
    ZoGeEvaluatorDataCurve* evalDataOf(const ZoGeImpPointOnCurve3d& poc) const { return curveEvalData(poc); }
    // Stores a known point in a point on this curve without evaluating.
    void putPoint(ZoGeImpPointOnCurve3d& poc, double t, const ZoGePoint3d& p) const { setPoint(poc, t, p); }

protected:
    void evaluate(int numDerivs, ZoGePointOnCurve3dData& data, int reserved) const override;

private:
    Shape mShape;
    double mP1;
    double mP2;
    ZoGeImpInterval mInterval;
    ZoGeImpInterval mNatural;
    ZoGeMatrix3d mTransform;
    int mReversed;
};

// Owns a test curve made by the makers above; deletes it through its virtual destructor.
struct ImpDeleter {
    void operator()(ZoGeImpObject* p) const { delete p; }
};
typedef std::unique_ptr<TestCurve, ImpDeleter> CurvePtr;

// Public wrappers over a test curve (owning, code 15; the 2D one stores -14).
class TestCurve3d : public ZoGeCurve3d {
public:
    explicit TestCurve3d(TestCurve* imp) : ZoGeCurve3d(imp) {}
    TestCurve* imp() const { return static_cast<TestCurve*>(mImp); }
};

class TestCurve2d : public ZoGeCurve2d {
public:
    explicit TestCurve2d(TestCurve* imp);
    TestCurve* imp() const { return static_cast<TestCurve*>(mImp); }
};

} // namespace zogetest

#endif
