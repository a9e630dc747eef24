// Augmented polylines: samples of a curve with derivative vectors, and the sample cache.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/alloc_hooks.h"
#include "tests/support/event_log.h"
#include "tests/support/failure_paths.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

namespace {

using zogetest::expectPoint;
using zogetest::expectVec;
using zogetest::ellPolylinePoints;
using zogetest::points3;

// The name refers to the global tolerance itself and holds no copy, so a change to it is seen by
// each comparison and projection that is passed gt.
const ZoGeTol& gt = ZoGeContext::gTol;

ZoArray<ZoGeVector3d> vectors(std::vector<ZoGeVector3d> list)
{
    ZoArray<ZoGeVector3d> a;
    for (const ZoGeVector3d& v : list)
        a.append(v);
    return a;
}

// First derivatives of the ell at its knots 0, 3, 7: each knot starts the segment after it,
// the last continues the last segment.
void expectEllD1(const ZoArray<ZoGeVector3d>& d1)
{
    // A failed ASSERT leaves only this helper, and the calling test carries on. The check still
    // has to come first, because the lines after it index entries 0 to 2.
    ASSERT_EQ(d1.logicalLength(), 3);
    expectVec(d1[0], 1, 0, 0);
    expectVec(d1[1], 0, 1, 0);
    expectVec(d1[2], 0, 1, 0);
}

TEST(AugPolyline, ConstructorsAndKinds)
{
    ZoGeImpAugPolyline3d empty;
    EXPECT_EQ(empty.entityType(), 41);
    EXPECT_EQ(empty.type(0), ZoGe::kAugPolyline3d);
    for (int id : {41, 40, 39, 15})
        EXPECT_EQ(empty.isKindOf(static_cast<ZoGe::EntityId>(id), 0), 1) << id;
    EXPECT_EQ(empty.approxTol(), 0.0);
    ZoArray<ZoGeVector3d> got;
    empty.getD1Vectors(got);
    EXPECT_EQ(got.logicalLength(), 0);

    // The middle vector (1,1,0) is the direction of neither segment, so reading it back shows that
    // the given vectors are stored and not derived from the points.
    const ZoArray<ZoGeVector3d> d1 = vectors({ZoGeVector3d(1, 0, 0), ZoGeVector3d(1, 1, 0), ZoGeVector3d(0, 1, 0)});
    ZoGeImpAugPolyline3d fromPoints(ellPolylinePoints(), d1);
    EXPECT_EQ(fromPoints.numKnots(), 3);
    // Without given knots the parameters are running chord lengths: the segments of the ell are 3
    // and 4 long, so the knots are 0, 3 and 3 + 4 = 7.
    EXPECT_EQ(fromPoints.knotAt(2), 7.0);
    EXPECT_EQ(fromPoints.approxTol(), 0.0);
    expectVec(fromPoints.getVector(1), 1, 1, 0, 0.0);
    fromPoints.getD2Vectors(got);
    EXPECT_EQ(got.logicalLength(), 0); // no source: nothing to compute

    ZoGeKnotVector knots;
    for (double k : {1.0, 2.0, 4.0})
        knots.append(k);
    ZoGeImpAugPolyline3d fromKnots(knots, ellPolylinePoints(), d1);
    EXPECT_EQ(fromKnots.knotAt(0), 1.0);
    ZoGeImpInterval range;
    fromKnots.getInterval(range, 0, 0);
    EXPECT_EQ(range.lowerBound(), 1.0);
    EXPECT_EQ(range.upperBound(), 4.0);
}

TEST(AugPolyline, SampledFromACurveInEachMode)
{
    ZoGeImpPolyline3d source(ellPolylinePoints(), 0);
    {
        // Equality compares the stored vectors without computing any: mode 0 stores none.
        ZoGeImpAugPolyline3d bare(source, 0.0, 7.0, 0.25, 0);
        ZoGeImpAugPolyline3d withD1(source, 0.0, 7.0, 0.25, 1);
        EXPECT_EQ(bare.isEqualTo(withD1, gt), 0);
        ZoArray<ZoGeVector3d> d;
        // Asking for the vectors makes bare compute them from source and keep them. They match
        // what withD1 holds, so the same comparison now answers 1. The order matters: an earlier
        // request would spoil the check for 0 above.
        bare.getD1Vectors(d);
        EXPECT_EQ(bare.isEqualTo(withD1, gt), 1);
    }
    // The mode decides only what is stored at construction. Whatever is missing is computed on
    // request, so the answers must be the same for modes 0, 1 and 2.
    for (int mode = 0; mode <= 2; ++mode) {
        ZoGeImpAugPolyline3d a(source, 0.0, 7.0, 0.25, mode);
        EXPECT_EQ(a.approxTol(), 0.25);
        // The source is straight between its corners, so its own three points are enough for the
        // tolerance of 0.25.
        ASSERT_EQ(a.numFitPoints(), 3) << mode;
        expectPoint(a.getPoint(2), 3, 4, 0);
        EXPECT_EQ(a.knotAt(1), 3.0);
        ZoGeImpInterval range;
        a.getInterval(range, 0, 0);
        EXPECT_EQ(range.upperBound(), 7.0);
        ZoArray<ZoGeVector3d> d;
        a.getD1Vectors(d);
        expectEllD1(d);
        a.getD2Vectors(d);
        ASSERT_EQ(d.logicalLength(), 3);
        expectVec(d[1], 0, 0, 0, 0.0);
    }
    // A range inside the curve: its samples run from `from` to `to`, with the curve's
    // parameters as knots.
    ZoGeImpAugPolyline3d part(source, 1.0, 5.0, 0.1, 1);
    // The samples are the two ends and the corner at parameter 3. Parameter 5 lies 2 beyond that
    // corner on the second segment, which gives (3,2,0).
    ASSERT_EQ(part.numFitPoints(), 3);
    expectPoint(part.getPoint(0), 1, 0, 0);
    expectPoint(part.getPoint(2), 3, 2, 0);
    EXPECT_EQ(part.knotAt(0), 1.0);
    EXPECT_EQ(part.knotAt(2), 5.0);
}

TEST(AugPolyline, VectorsOnDemand)
{
    ZoGeImpPolyline3d source(ellPolylinePoints(), 0);
    // D2 first fills D1 too.
    ZoGeImpAugPolyline3d a(source, 0.0, 7.0, 0.1, 0);
    expectVec(a.getD2Vector(0), 0, 0, 0, 0.0);
    ZoArray<ZoGeVector3d> d;
    a.getD1Vectors(d);
    expectEllD1(d);

    // setVector keeps the other computed vectors.
    ZoGeImpAugPolyline3d b(source, 0.0, 7.0, 0.1, 0);
    zogetest::EventLog log(b);
    // With mode 0 nothing is stored yet, so the whole set has to be computed from the source
    // before entry 1 is replaced. Otherwise entries 0 and 2 below would have no values.
    b.setVector(1, ZoGeVector3d(5, 5, 5));
    b.getD1Vectors(d);
    ASSERT_EQ(d.logicalLength(), 3);
    expectVec(d[0], 1, 0, 0);
    expectVec(d[1], 5, 5, 5, 0.0);
    expectVec(d[2], 0, 1, 0);
    b.setD2Vector(2, ZoGeVector3d(0, 0, 1));
    expectVec(b.getD2Vector(2), 0, 0, 1, 0.0);
    b.setApproxTol(0.5);
    b.setPoint(0, ZoGePoint3d(0, -1, 0));
    // One M for each of the four setters. The getters called in between add no event.
    EXPECT_EQ(log.events, "MMMM");
    EXPECT_EQ(b.approxTol(), 0.5);
    EXPECT_EQ(b.knotAt(0), 0.0); // setPoint keeps the knots
}

TEST(AugPolyline, SampleCacheLifeLinkedByHand)
{
    // Each act takes the curve pointer by reference so that the "deleted" step can set the
    // caller's pointer to null, which makes the later delete harmless.
    struct Step {
        const char* name;
        void (*act)(ZoGeImpPolyline3d*& curve);
        bool survives;
    };
    const Step steps[] = {
        {"modified", [](ZoGeImpPolyline3d*& c) { c->setFitPointAt(1, ZoGePoint3d(3, 1, 0)); }, false},
        {"scale 1.05", [](ZoGeImpPolyline3d*& c) { c->transformBy(ZoGeMatrix3d::scaling(1.05, ZoGePoint3d::kOrigin)); }, true},
        {"scale 1.2", [](ZoGeImpPolyline3d*& c) { c->transformBy(ZoGeMatrix3d::scaling(1.2, ZoGePoint3d::kOrigin)); }, false},
        {"deleted", [](ZoGeImpPolyline3d*& c) { delete c; c = nullptr; }, false},
    };
    for (const Step& s : steps) {
        // The probe comes before both allocations so that its count covers the curve, the cache
        // and the link.
        zogetest::AllocProbe probe;
        ZoGeImpPolyline3d* curve = ZOGE_NEW(ZoGeImpPolyline3d)(ellPolylinePoints(), 0);
        ZoGeImpAugPolyline3d* cache = ZOGE_NEW(ZoGeImpAugPolyline3d)(*curve, 0.0, 7.0, 0.1, 1);
        ASSERT_NE(cache, nullptr);
        ASSERT_EQ(curve->createLink(*cache, kLinkSamplePolyline), 1);
        EXPECT_EQ(cache->deleteIfNotUsed(), 0); // the curve holds it now
        // Taken after linking, this count is the baseline: a step that keeps the cache must leave
        // it unchanged.
        const long withCache = probe.live();
        s.act(curve);
        // After the other steps the cache may already be gone, so its pointer is read only in this
        // branch. Scaling by 1.05 takes (3,4,0) to (3.15,4.2,0) and the first vector to
        // (1.05,0,0), while the tolerance stays 0.1 and is not scaled.
        if (s.survives) {
            EXPECT_EQ(probe.live(), withCache) << s.name;
            expectPoint(cache->getPoint(2), 3.15, 4.2, 0);
            ZoArray<ZoGeVector3d> d;
            cache->getD1Vectors(d);
            expectVec(d[0], 1.05, 0, 0);
            EXPECT_EQ(cache->approxTol(), 0.1);
        }
        delete curve;
        EXPECT_EQ(probe.live(), 0) << s.name; // the cache went with its link
    }
    // Other links do not reach the cache logic.
    ZoGeImpPolyline3d curve(ellPolylinePoints(), 0);
    ZoGeImpAugPolyline3d watcher(curve, 0.0, 7.0, 0.1, 0);
    watcher.createLink(curve, kLinkPointOnCurve);
    curve.setFitPointAt(1, ZoGePoint3d(3, 1, 0));
    EXPECT_EQ(watcher.numFitPoints(), 3);
    // The link is dropped while both local objects are still alive.
    watcher.removeAllLinks();
}

TEST(AugPolyline, SplitCarriesTheFirstDerivatives)
{
    ZoGeImpPolyline3d source(ellPolylinePoints(), 0);
    // Mode 0 stores no vectors, so the split itself has to get the first derivatives from the
    // source before it can hand them to the pieces.
    ZoGeImpAugPolyline3d a(source, 0.0, 7.0, 0.1, 0);
    a.setApproxTol(0.3);
    ZoGeImpCurve3d* c1 = nullptr;
    ZoGeImpCurve3d* c2 = nullptr;
    a.getSplitCurves(1.5, c1, c2);
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    ZoGeImpAugPolyline3d& f = *static_cast<ZoGeImpAugPolyline3d*>(c1);
    ZoGeImpAugPolyline3d& s = *static_cast<ZoGeImpAugPolyline3d*>(c2);
    EXPECT_EQ(f.type(1), ZoGe::kAugPolyline3d);
    // Cutting at 1.5 leaves knots 0 and 1.5 in the first piece and 1.5, 3 and 7 in the second, so
    // the cut point appears in both.
    ASSERT_EQ(f.numFitPoints(), 2);
    ASSERT_EQ(s.numFitPoints(), 3);
    expectPoint(f.getPoint(1), 1.5, 0, 0);
    expectPoint(s.getPoint(0), 1.5, 0, 0);
    EXPECT_EQ(s.knotAt(0), 1.5);
    ZoArray<ZoGeVector3d> d;
    f.getD1Vectors(d);
    ASSERT_EQ(d.logicalLength(), 2);
    // Halfway between (1,0,0) at knot 0 and (0,1,0) at knot 3.
    expectVec(d[1], 0.5, 0.5, 0);
    s.getD1Vectors(d);
    ASSERT_EQ(d.logicalLength(), 3);
    expectVec(d[0], 0.5, 0.5, 0);
    expectVec(d[2], 0, 1, 0);
    // The tolerance of 0.3 set on the original is not passed on to the piece.
    EXPECT_EQ(f.approxTol(), 0.0);
    // The pieces have no source to compute second derivatives from, so the getter empties the
    // array, which still held three vectors from the call before.
    s.getD2Vectors(d);
    EXPECT_EQ(d.logicalLength(), 0);
    delete c1;
    delete c2;
}

TEST(AugPolyline, EqualityComparesPointsAndFirstDerivativesOnly)
{
    const ZoArray<ZoGeVector3d> d1 = vectors({ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0), ZoGeVector3d(0, 1, 0)});
    ZoGeImpAugPolyline3d a(ellPolylinePoints(), d1);
    ZoGeKnotVector knots;
    // These knots differ from the chord-length knots 0, 3, 7 of a, and b also gets a second
    // derivative, yet the two must still compare equal.
    for (double k : {0.0, 1.0, 2.0})
        knots.append(k);
    ZoGeImpAugPolyline3d b(knots, ellPolylinePoints(), d1);
    b.setD2Vector(0, ZoGeVector3d(9, 9, 9));
    EXPECT_EQ(a.isEqualTo(b, gt), 1);
    b.setVector(2, ZoGeVector3d(0, 2, 0));
    EXPECT_EQ(a.isEqualTo(b, gt), 0);
    ZoGeImpAugPolyline3d noVectors(ellPolylinePoints(), ZoArray<ZoGeVector3d>());
    EXPECT_EQ(a.isEqualTo(noVectors, gt), 0);
    ZoGeImpPolyline3d plain(ellPolylinePoints(), 0);
    EXPECT_EQ(a.isEqualTo(plain, gt), 0);
}

TEST(AugPolyline, CopiesKeepNoSourceCurve)
{
    ZoGeImpPolyline3d* source = ZOGE_NEW(ZoGeImpPolyline3d)(ellPolylinePoints(), 0);
    // Mode 0 matters here, and a must not be asked for vectors before it is copied: a projection
    // carries stored vectors along, and the lengths of 0 below would no longer hold.
    ZoGeImpAugPolyline3d a(*source, 0.0, 7.0, 0.1, 0);
    ZoGeImpObject* c = a.copy();
    ASSERT_NE(c, nullptr);
    ZoGeImpAugPolyline3d assigned;
    assigned = a;
    ZoGeImpPlanarEnt xy;
    ZoGeImpEntity3d* proj = a.project(xy, ZoGeVector3d::kZAxis, gt);
    ASSERT_NE(proj, nullptr);
    delete source;
    // Nothing reads the dead curve: the copies hold no vectors to compute from it.
    ZoArray<ZoGeVector3d> d;
    static_cast<ZoGeImpAugPolyline3d*>(c)->getD1Vectors(d);
    EXPECT_EQ(d.logicalLength(), 0);
    assigned.getD2Vectors(d);
    EXPECT_EQ(d.logicalLength(), 0);
    static_cast<ZoGeImpAugPolyline3d*>(proj)->getD1Vectors(d);
    EXPECT_EQ(d.logicalLength(), 0);
    EXPECT_EQ(static_cast<ZoGeImpAugPolyline3d*>(c)->approxTol(), 0.1);
    delete c;
    delete proj;
}

TEST(AugPolyline, TransformsAndProjectionsMoveTheVectors)
{
    // The points lie in the plane z = 0 but two of the vectors do not, so the projection below has
    // a visible effect on them.
    const ZoArray<ZoGeVector3d> d1 = vectors({ZoGeVector3d(1, 0, 1), ZoGeVector3d(0, 1, 1), ZoGeVector3d(0, 1, 0)});
    ZoGeImpAugPolyline3d a(ellPolylinePoints(), d1);
    a.transformBy(ZoGeMatrix3d::scaling(2.0, ZoGePoint3d::kOrigin));
    expectVec(a.getVector(0), 2, 0, 2);
    expectPoint(a.getPoint(2), 6, 8, 0);

    ZoGeImpPlanarEnt xy;
    ZoGeImpEntity3d* e = a.project(xy, ZoGeVector3d::kZAxis, gt);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->type(1), ZoGe::kAugPolyline3d);
    ZoGeImpAugPolyline3d& p = *static_cast<ZoGeImpAugPolyline3d*>(e);
    // Scaling by 2 made this vector (0,2,2), and projecting along z removes its last component.
    expectVec(p.getVector(1), 0, 2, 0);
    // The knots follow the scaled chord lengths: 6 + 8 = 14.
    EXPECT_EQ(p.knotAt(2), 14.0);
    delete e;

    // Reversed, each vector stays with its point and turns with the parameter.
    ZoGeImpAugPolyline3d r(ellPolylinePoints(), d1);
    // Reversal swaps the order and also negates: the last vector (0,1,0) becomes the first as
    // (0,-1,0), and (1,0,1) ends up last as (-1,0,-1).
    r.reverseParam();
    expectPoint(r.getPoint(0), 3, 4, 0, 0.0);
    expectVec(r.getVector(0), 0, -1, 0, 0.0);
    expectVec(r.getVector(2), -1, 0, -1, 0.0);
}

TEST(AugPolylineFailures, CopySampleAndSplit)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        // The source is built outside the armed part, so injected failures hit only the sampling,
        // copying, splitting and reading. The result pointers start as null out here so that the
        // cleanup works wherever a run stops.
        ZoGeImpPolyline3d source(ellPolylinePoints(), 0);
        ZoGeImpAugPolyline3d* a = nullptr;
        ZoGeImpObject* c = nullptr;
        ZoGeImpCurve3d* c1 = nullptr;
        ZoGeImpCurve3d* c2 = nullptr;
        ZoArray<ZoGeVector3d> d;
        run.armed([&] {
            a = ZOGE_NEW(ZoGeImpAugPolyline3d)(source, 0.0, 7.0, 0.1, 2);
            if (a == nullptr)
                return;
            c = a->copy();
            a->getSplitCurves(5.0, c1, c2);
            a->getD1Vectors(d);
        });
        // Complete results are required only from a run in which no allocation failed.
        if (!run.faulted()) {
            ASSERT_NE(a, nullptr);
            EXPECT_NE(c, nullptr);
            EXPECT_NE(c1, nullptr);
            expectEllD1(d);
        }
        // A split delivers both pieces or neither, even when an allocation fails halfway.
        EXPECT_EQ(c1 == nullptr, c2 == nullptr);
        delete c;
        delete c1;
        delete c2;
        delete a;
    });
}

} // namespace
