// NURBS evaluation: the span evaluator and the curve's evaluation members, against textbook
// values, closed forms and an independent evaluator.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "tests/support/nurbs_reference.h"
#include "zoge/splines/internal/eval_data_nurb_crv.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::expectVec;
using zogetest::NurbsReference;
using zogetest::RefVec;

using zogetest::doublesOf;
using zogetest::knotsOf;
using zogetest::pointsOf;

// The protected evaluation members.
struct Probe : ZoGeImpNurbCurve3d {
    using ZoGeImpNurbCurve3d::ZoGeImpNurbCurve3d;
    using ZoGeImpNurbCurve3d::evalPntInForwardDiffBasis;
    const ZoGeEvalDataNurbCrv* cache() const { return mSpanCache; }
};

// The textbook quadratic: knots (0,0,0,1,2,3,4,4,5,5,5), points P_i = (i, i^2, 2^i).
const std::vector<double> kBookKnots = {0, 0, 0, 1, 2, 3, 4, 4, 5, 5, 5};

std::vector<RefVec> bookPoints()
{
    std::vector<RefVec> v;
    for (int i = 0; i < 8; ++i)
        v.push_back(RefVec{double(i), double(i * i), std::ldexp(1.0, i)});
    return v;
}

RefVec combo(const std::vector<RefVec>& P, double a, double b, double c)
{
    return RefVec{a * P[2].x + b * P[3].x + c * P[4].x, a * P[2].y + b * P[3].y + c * P[4].y,
                  a * P[2].z + b * P[3].z + c * P[4].z};
}

// The full circle of radius 1 as nine quadratic control points.
ZoGeImpNurbCurve3d* newCircle()
{
    const double h = std::sqrt(0.5);
    const std::vector<RefVec> pts = {{1, 0, 0},  {1, 1, 0},   {0, 1, 0},  {-1, 1, 0}, {-1, 0, 0},
                                     {-1, -1, 0}, {0, -1, 0}, {1, -1, 0}, {1, 0, 0}};
    const std::vector<double> w = {1, h, 1, h, 1, h, 1, h, 1};
    const std::vector<double> k = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
    return new ZoGeImpNurbCurve3d(2, knotsOf(k), pointsOf(pts), doublesOf(w), 0);
}

TEST(NurbEval, TextbookBasisValuesAndDerivatives)
{
    const std::vector<RefVec> P = bookPoints();
    ZoGeImpNurbCurve3d c(2, knotsOf(kBookKnots), pointsOf(P), 0);
    ASSERT_EQ(c.numControlPoints(), 8);
    const RefVec C = combo(P, 1.0 / 8, 3.0 / 4, 1.0 / 8);
    const RefVec D1 = combo(P, -0.5, 0.0, 0.5);
    const RefVec D2 = combo(P, 1.0, -2.0, 1.0);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        c.setEvalMode(mode);
        expectPoint(c.evalPoint(2.5), C.x, C.y, C.z);
        ZoArray<ZoGeVector3d> d;
        expectPoint(c.evalPoint(2.5, 2, d), C.x, C.y, C.z);
        ASSERT_EQ(d.logicalLength(), 2);
        expectVec(d[0], D1.x, D1.y, D1.z);
        expectVec(d[1], D2.x, D2.y, D2.z);
        // The domain end is the last control point (span 6 is empty).
        expectPoint(c.evalPoint(5.0), 7, 49, 128);
        expectPoint(c.evalPoint(0.0), 0, 0, 1);
    }
    // Through a point on the curve.
    ZoGeImpPointOnCurve3d poc(c, 2.5);
    expectPoint(poc.point(), C.x, C.y, C.z);
    expectVec(poc.deriv(1), D1.x, D1.y, D1.z);
    expectVec(poc.deriv(2), D2.x, D2.y, D2.z);
    expectVec(poc.deriv(3), 0, 0, 0); // a quadratic has no third derivative

    // The basis values of span 4 themselves, and their partition of unity.
    ZoGeEvalDataNurbCrv eval(3, 3, 0, 0);
    ASSERT_TRUE(eval.isUsable());
    const ZoArray<ZoGePoint3d> pts = pointsOf(P);
    const ZoArray<double> none;
    eval.loadSpan(knotsOf(kBookKnots), pts, none, 4 - 2, 10, 2.5);
    EXPECT_DOUBLE_EQ(eval.basisValues(0, 2.5), 1.0 / 8);
    EXPECT_DOUBLE_EQ(eval.basisValues(1, 2.5), 3.0 / 4);
    EXPECT_DOUBLE_EQ(eval.basisValues(2, 2.5), 1.0 / 8);
    for (double t : {2.0, 2.3, 2.99}) {
        double sum = 0.0;
        for (int i = 0; i < 3; ++i)
            sum += eval.basisValues(i, t);
        EXPECT_NEAR(sum, 1.0, 1e-15) << t;
    }
    expectPoint(eval.canonicalPoint(2.5, nullptr), C.x, C.y, C.z);
    expectPoint(c.evalCannonPoint(2.5), C.x, C.y, C.z);
    expectPoint(c.evalCannonPoint(5.0), 7, 49, 128);
}

TEST(NurbEval, RationalCircleHasUnitRadiusAndCurvature)
{
    std::unique_ptr<ZoGeImpNurbCurve3d> c(newCircle());
    ASSERT_TRUE(c->isRational());
    const double h = std::sqrt(0.5);
    for (int mode : {0, 1}) {
        c->setEvalMode(mode);
        expectPoint(c->evalPoint(0.125), h, h, 0, 1e-14);
        double w = 0.0;
        c->evalPoint(0.25, &w);
        EXPECT_NEAR(w, 1.0, 1e-15);
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0;
            ZoArray<ZoGeVector3d> d;
            const ZoGePoint3d p = c->evalPoint(t, 2, d);
            EXPECT_NEAR(p.asVector().length(), 1.0, 1e-14) << t;
            EXPECT_NEAR(c->evalPoint(t).asVector().length(), 1.0, 1e-14) << t;
            const double speed = d[0].length();
            EXPECT_NEAR(d[0].crossProduct(d[1]).length() / (speed * speed * speed), 1.0, 1e-12) << t;
        }
    }
    // C(1/16) is not at 22.5 degrees: the parameter is not the angle.
    const ZoGePoint3d q = c->evalPoint(1.0 / 16);
    EXPECT_GT(std::fabs(std::atan2(q.y, q.x) - M_PI / 8), 1e-3);
    ZoGeImpPointOnCurve3d poc(*c, 0.3);
    EXPECT_NEAR(poc.point().asVector().length(), 1.0, 1e-14);
    const ZoGeVector3d d1 = poc.deriv(1);
    EXPECT_NEAR(d1.crossProduct(poc.deriv(2)).length() / std::pow(d1.length(), 3), 1.0, 1e-12);
}

// A rational cubic and a rational quartic with interior knots of several multiplicities,
// evaluated by every member against the independent evaluator.
struct RefCase {
    int degree;
    std::vector<double> knots;
};

TEST(NurbEval, DerivativesAgreeWithAnIndependentEvaluator)
{
    const std::vector<RefCase> cases = {
        {3, {0, 0, 0, 0, 0.7, 1.5, 1.5, 2.6, 3, 3, 3, 3}},
        {4, {1, 1, 1, 1, 1, 2, 2.5, 2.5, 2.5, 4, 4, 4, 4, 4}},
        {2, {0, 0, 0, 1, 2, 2, 3, 3, 3}},
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-3.0, 3.0);
    std::uniform_real_distribution<double> weight(0.4, 2.5);
    for (const RefCase& rc : cases) {
        const int n = static_cast<int>(rc.knots.size()) - rc.degree - 1;
        std::vector<RefVec> P;
        std::vector<double> W;
        for (int i = 0; i < n; ++i) {
            P.push_back(RefVec{coord(rng), coord(rng), coord(rng)});
            W.push_back(weight(rng));
        }
        for (int rational : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "degree " << rc.degree << " rational " << rational);
            const NurbsReference ref(rc.degree, rc.knots, P, rational ? W : std::vector<double>{});
            std::unique_ptr<ZoGeImpNurbCurve3d> c(
                rational ? new ZoGeImpNurbCurve3d(rc.degree, knotsOf(rc.knots), pointsOf(P), doublesOf(W), 0)
                         : new ZoGeImpNurbCurve3d(rc.degree, knotsOf(rc.knots), pointsOf(P), 0));
            const double s = c->startDomain();
            const double e = c->endDomain();
            ZoGeImpPointOnCurve3d poc(*c);
            for (int i = 0; i <= 30; ++i) {
                const double t = s + (e - s) * i / 30.0;
                ZoArray<ZoGeVector3d> d;
                const ZoGePoint3d p = c->evalPoint(t, 3, d);
                const RefVec r0 = ref.deriv(0, t);
                expectPoint(p, r0.x, r0.y, r0.z, 1e-11);
                expectPoint(c->evalPoint(t), r0.x, r0.y, r0.z, 1e-11);
                poc.setParameter(t);
                expectPoint(poc.point(), r0.x, r0.y, r0.z, 1e-11);
                for (int k = 1; k <= 3; ++k) {
                    const RefVec rk = ref.deriv(k, t);
                    const double eps = 1e-9 * (1.0 + std::fabs(rk.x) + std::fabs(rk.y) + std::fabs(rk.z));
                    expectVec(d[k - 1], rk.x, rk.y, rk.z, eps);
                    expectVec(poc.deriv(k), rk.x, rk.y, rk.z, eps);
                }
            }
        }
    }
}

TEST(NurbEval, DerivativesAboveTheThirdAreZeroVectors)
{
    ZoGeImpNurbCurve3d c(4, knotsOf({0, 0, 0, 0, 0, 1, 1, 1, 1, 1}),
                         zogetest::points3({ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 2, 0),
                                            ZoGePoint3d(2, -1, 1), ZoGePoint3d(3, 3, 0),
                                            ZoGePoint3d(4, 0, 2)}),
                         0);
    ZoArray<ZoGeVector3d> d;
    c.evalPoint(0.4, 6, d);
    ASSERT_EQ(d.logicalLength(), 6);
    EXPECT_GT(d[2].length(), 0.0);
    for (int k = 3; k < 6; ++k)
        expectVec(d[k], 0, 0, 0);
}

TEST(NurbEval, ModesAgreeAndEndsUseTheNearestSpan)
{
    const std::vector<RefVec> P = bookPoints();
    ZoGeImpNurbCurve3d c(2, knotsOf(kBookKnots), pointsOf(P), 0);
    ZoGeImpNurbCurve3d m1(c);
    m1.setEvalMode(1);
    for (double t : {0.0, 0.3, 1.0, 2.5, 3.999, 4.0, 4.7, 5.0})
        EXPECT_LT(c.evalPoint(t).distanceTo(m1.evalPoint(t)), 1e-12) << t;
    // Beyond the ends the polynomial of the nearest span goes on: the first span is
    // C(t) = (1 - t)^2 P0 + ... here, checked against the reference's first span at -0.5.
    ZoGeImpNurbCurve3d first(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{0, 0, 0}, {1, 2, 0}, {2, 0, 0}}), 0);
    // B(t) = (2t, 4t(1 - t), 0) extended.
    expectPoint(first.evalPoint(-0.5), -1.0, -3.0, 0.0);
    expectPoint(first.evalPoint(1.5), 3.0, -3.0, 0.0);
    // The forward-difference evaluation reaches the same points.
    const Probe probe(2, knotsOf(kBookKnots), pointsOf(P), 0);
    for (double t : {0.1, 0.5, 1.9, 4.5, 5.0}) {
        const RefVec r = NurbsReference(2, kBookKnots, P).deriv(0, t);
        expectPoint(probe.evalPntInForwardDiffBasis(t), r.x, r.y, r.z, 1e-12);
    }
}

// The unit-step forward differences of the cubic s^3 are 1, 7, 6 at the first three steps
// and a sum over them reaches the value n steps on.
TEST(NurbEval, ForwardDifferencesSecondDerivativeBoundAndInversion)
{
    // A Bezier cubic on [0, 1] whose polynomial is x(t) = t^3.
    ZoGeKnotVector k = knotsOf({0, 0, 0, 0, 1, 1, 1, 1});
    ZoArray<ZoGePoint3d> pts = zogetest::points3(
        {ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 0), ZoGePoint3d(1, 0, 0)});
    ZoArray<double> none;
    ZoGeEvalDataNurbCrv eval(3, 4, 0, 0);
    eval.loadSpan(k, pts, none, 0, 7, 0.0);
    eval.computePowerBasis(0.0);
    std::vector<double> table(3 * 6);
    eval.forwardDifferenceTable(0.0, table.data());
    // x: F1 = (a1, a2, a3) = (0, 0, 1); F2[2..3] = (2, 6) * ...: Delta^k of s^3 at 0.
    EXPECT_DOUBLE_EQ(table[2], 1.0); // F1[3] = 1^3
    EXPECT_DOUBLE_EQ(table[4], 6.0); // F2[3] = 8 - 2
    EXPECT_DOUBLE_EQ(table[5], 6.0); // F3[3] = 27 - 3 - 3*6
    eval.scaleForwardDifferences(0.25);
    expectPoint(eval.sumForwardDifferences(3, 0), 0.75 * 0.75 * 0.75, 0, 0);
    // x''(s) = 6 s on [0, h]: the bound is 6 h.
    EXPECT_DOUBLE_EQ(eval.secondDerivativeBound(0.5), 3.0);
    // The inverse of the power-basis conversion gives the control values back.
    eval.powerBasisToControlValues(0.0);
    for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(eval.at(0, 0, j), j == 3 ? 1.0 : 0.0, 1e-15) << j;

    // A quartic with x''(s) = 12 s^2 - 12 s + 2 has its vertex inside [0, 1]: |x''(1/2)| = 1.
    ZoGeEvalDataNurbCrv q(3, 5, 0, 0);
    ZoArray<ZoGePoint3d> qp = zogetest::points3(
        {ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 0), ZoGePoint3d(1.0 / 6, 0, 0),
         ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 0)});
    q.loadSpan(knotsOf({0, 0, 0, 0, 0, 1, 1, 1, 1, 1}), qp, none, 0, 9, 0.0);
    q.computePowerBasis(0.0);
    // x(s) = s^2 (1 - s)^2 = s^2 - 2 s^3 + s^4.
    EXPECT_NEAR(q.secondDerivativeBound(0.3), 2.0, 1e-14);
    EXPECT_NEAR(q.secondDerivativeBound(1.0), 2.0, 1e-14);
    // x(s) = 2 s^3 - s^4: x''(s) = 12 s (1 - s) peaks at 3 inside [0, 1] and is 0 at both ends;
    // on [0, 0.3] it only rises.
    ZoGeEvalDataNurbCrv peak(3, 5, 0, 0);
    ZoArray<ZoGePoint3d> pp = zogetest::points3(
        {ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 0), ZoGePoint3d(0, 0, 0),
         ZoGePoint3d(0.5, 0, 0), ZoGePoint3d(1, 0, 0)});
    peak.loadSpan(knotsOf({0, 0, 0, 0, 0, 1, 1, 1, 1, 1}), pp, none, 0, 9, 0.0);
    peak.computePowerBasis(0.0);
    EXPECT_NEAR(peak.secondDerivativeBound(1.0), 3.0, 1e-14);
    EXPECT_NEAR(peak.secondDerivativeBound(0.3), 12 * 0.3 * 0.7, 1e-14);
}

// Boehm insertion on one span: the textbook cubic with 5/2 inserted once.
TEST(NurbEval, SpanKnotInsertionMatchesTheTextbook)
{
    const std::vector<double> U = {0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5, 5};
    std::vector<RefVec> P;
    for (int i = 0; i < 8; ++i)
        P.push_back(RefVec{double(i), double(i * i % 5), double(i) * 0.5});
    ZoGeImpNurbCurve3d c(3, knotsOf(U), pointsOf(P), 0);
    c.insertKnot(2.5, 1);
    ASSERT_EQ(c.numKnots(), 13);
    const std::vector<double> expect = {0, 0, 0, 0, 1, 2, 2.5, 3, 4, 5, 5, 5, 5};
    for (int i = 0; i < 13; ++i)
        EXPECT_DOUBLE_EQ(c.knotAt(i), expect[i]);
    ASSERT_EQ(c.numControlPoints(), 9);
    auto mix = [&](int i, double a, int j, double b) {
        return RefVec{a * P[i].x + b * P[j].x, a * P[i].y + b * P[j].y, a * P[i].z + b * P[j].z};
    };
    const RefVec Q3 = mix(2, 1.0 / 6, 3, 5.0 / 6), Q4 = mix(3, 0.5, 4, 0.5), Q5 = mix(4, 5.0 / 6, 5, 1.0 / 6);
    expectPoint(c.controlPointAt(3), Q3.x, Q3.y, Q3.z, 1e-14);
    expectPoint(c.controlPointAt(4), Q4.x, Q4.y, Q4.z, 1e-14);
    expectPoint(c.controlPointAt(5), Q5.x, Q5.y, Q5.z, 1e-14);
    expectPoint(c.controlPointAt(2), P[2].x, P[2].y, P[2].z);
    expectPoint(c.controlPointAt(6), P[5].x, P[5].y, P[5].z);
    const NurbsReference ref(3, U, P);
    for (double t : {0.0, 0.9, 2.4, 2.5, 2.6, 4.2, 5.0}) {
        const RefVec r = ref.deriv(0, t);
        expectPoint(c.evalPoint(t), r.x, r.y, r.z, 1e-12);
    }
    // At an existing knot of full multiplicity nothing changes; addKnot(u, 1) at a knot too.
    c.addKnot(2.0, 1);
    c.insertKnot(0.0, 2);
    EXPECT_EQ(c.numKnots(), 13);
    // A full insertion at a new parameter: multiplicity order, points s and s + 1 equal.
    c.insertKnot(3.5, 4);
    EXPECT_EQ(c.numKnots(), 17);
    EXPECT_EQ(c.numControlPoints(), 13);
    int at = -1;
    for (int i = 0; i < c.numKnots(); ++i)
        if (c.knotAt(i) == 3.5 && at < 0)
            at = i;
    ASSERT_GE(at, 0);
    EXPECT_EQ(c.knots().multiplicityAt(at), 4);
    const RefVec r = ref.deriv(0, 3.5);
    expectPoint(c.evalPoint(3.5), r.x, r.y, r.z, 1e-12);
    const RefVec r2 = ref.deriv(0, 3.7);
    expectPoint(c.evalPoint(3.7), r2.x, r2.y, r2.z, 1e-12);
}

// The Taylor form is taken once per span, about the first parameter evaluated in it.
TEST(NurbEval, OneSpanIsLoadedOnceAndAnotherReloads)
{
    const Probe c(2, knotsOf(kBookKnots), pointsOf(bookPoints()), 0);
    ZoArray<ZoGeVector3d> d;
    c.evalPoint(2.2, 2, d);
    ASSERT_NE(c.cache(), nullptr);
    EXPECT_EQ(c.cache()->spanIndex(), 4);
    EXPECT_EQ(c.cache()->expansionPoint(), 2.2);
    c.evalPoint(2.7, 2, d);
    EXPECT_EQ(c.cache()->expansionPoint(), 2.2);
    c.evalPoint(3.5, 1, d);
    EXPECT_EQ(c.cache()->spanIndex(), 5);
    EXPECT_EQ(c.cache()->expansionPoint(), 3.5);
}

TEST(NurbEval, SpanCacheServesRepeatedEvaluationWithoutAllocating)
{
    const std::vector<RefVec> P = bookPoints();
    ZoGeImpNurbCurve3d c(2, knotsOf(kBookKnots), pointsOf(P), 0);
    ZoArray<ZoGeVector3d> d;
    c.evalPoint(0.5, 2, d);
    const zogetest::AllocProbe probe;
    for (int i = 0; i < 1000; ++i)
        c.evalPoint(5.0 * (i % 97) / 96.0, 2, d);
    EXPECT_EQ(probe.allocations(), 0);
}

// Without a span cache (the hook refuses it) evaluation still answers, from a local one.
TEST(NurbEval, RefusedSpanCacheStillEvaluates)
{
    const std::vector<RefVec> P = bookPoints();
    ZoGeImpNurbCurve3d c(2, knotsOf(kBookKnots), pointsOf(P), 0);
    const RefVec C = combo(P, 1.0 / 8, 3.0 / 4, 1.0 / 8);
    ZoGeImpPointOnCurve3d poc(c);
    poc.setParameter(2.5);
    zogetest::ScopedAllocFailure fail(0);
    expectPoint(c.evalPoint(2.5), C.x, C.y, C.z);
    expectPoint(poc.point(), C.x, C.y, C.z); // nor the point's own evaluator
    ZoArray<ZoGeVector3d> d;
    c.evalPoint(2.5, 1, d);
    expectVec(d[0], combo(P, -0.5, 0, 0.5).x, combo(P, -0.5, 0, 0.5).y, combo(P, -0.5, 0, 0.5).z);
}

} // namespace
