// Curves and intersection: the typical request (a fresh intersection object over a segment
// and an arc), the closed-form intersections of a segment and an arc, of two circles (and of
// a circle and a plane, not run yet), line-line intersection, closest points of a point to a segment, a line and a
// plane, creating and destroying curve entities, ellipse perimeters by the generic length, and the
// closest points of arcs and piercing lines and of coplanar circles. Inputs are fixed and seeded; where Open
// CASCADE is installed it does the same work, and both answers are compared on the whole input
// set before anything is timed.
//
// Segments, arcs and circle pairs lie in the plane z = 0, as in a drawing, where Open CASCADE's
// 2D intersectors are the natural peers; circle and plane, lines and closest points are in
// general position in space.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "zoge/analytic/circ_arc3d.h"
#include "zoge/analytic/ellip_arc3d.h"
#include "zoge/analytic/ellip_arc2d.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/analytic/line3d.h"
#include "zoge/analytic/line_seg3d.h"
#include "zoge/analytic/plane.h"
#include "zoge/curves/curve_curve_int3d.h"
#include "zoge/zoge.h"

#ifdef ZOGE_BENCH_OCCT
#include <ElCLib.hxx>
#include <Extrema_ExtElC.hxx>
#include <Extrema_ExtPElC.hxx>
#include <Extrema_ExtPElS.hxx>
#include <Extrema_POnCurv.hxx>
#include <Extrema_POnSurf.hxx>
#include <GCE2d_MakeSegment.hxx>
#include <IntAna2d_AnaIntersection.hxx>
#include <IntAna2d_IntPoint.hxx>
#include <IntAna_IntConicQuad.hxx>
#include <gp_Circ2d.hxx>
#include <gp_Lin2d.hxx>
#include <GC_MakeSegment.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <gp_Elips2d.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax2d.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>
#endif

namespace {

using namespace zbench;

constexpr double kPi = 3.14159265358979323846;
// One full turn in radians. The angle tests below reduce differences modulo this value before they
// compare them with an arc's sweep, because arc ends may lie beyond one turn.
constexpr double kTwoPi = 2.0 * kPi;
// Masking with kSetSize - 1 = 1023 makes the index run from 0 to 1023 and back to 0, with no
// division inside a timed loop. A size that is not a power of two would skip entries: a mask of
// 999 lacks the bits for 8 and 16, so indices that need those bits would never come up.
constexpr std::size_t kSetSize = 1024; // a power of two: the cycling index is masked

// Draws points in the cube from -1 to 1 until one falls inside the unit ball, then divides it by
// its length. Rejecting the cube's corners is what makes the directions even; normalising every
// draw would favour the diagonals. Roughly half of the draws are kept, so a call uses a varying
// number of generator steps, in multiples of three.
ZoGeVector3d randomUnit(Rng& rng)
{
    for (;;) {
        const ZoGeVector3d v(rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1));
        const double l = v.length();
        // The upper bound cuts the cube down to the ball. The lower bound keeps very short vectors
        // out, so the division below never comes near zero.
        if (l > 0.1 && l <= 1.0)
            return ZoGeVector3d(v.x / l, v.y / l, v.z / l);
    }
}

// Spreads points evenly over a cube of side 2 * extent about the origin, at three generator steps
// a point.
ZoGePoint3d randomPoint(Rng& rng, double extent)
{
    return ZoGePoint3d(rng.uniform(-extent, extent), rng.uniform(-extent, extent), rng.uniform(-extent, extent));
}

// Points sorted along x, then y: the order in which two answers are compared.
void sortPoints(std::vector<ZoGePoint3d>& pts)
{
    // The x values are compared exactly, and y decides only where they are equal. z plays no part,
    // so points that share x and y come out in no particular order. Coordinates must not be NaN,
    // since std::sort needs a consistent ordering.
    std::sort(pts.begin(), pts.end(), [](const ZoGePoint3d& a, const ZoGePoint3d& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
}

// Takes both lists by value, so sorting them leaves the caller's vectors in their own order, and
// the order in which a library reports its points does not count as a difference. Two empty lists
// agree. The tolerance is absolute and applies to each coordinate separately, not to the distance
// between two points.
[[maybe_unused]] void comparePoints(const std::string& work, const char* peer, std::vector<ZoGePoint3d> ours,
                                    std::vector<ZoGePoint3d> theirs, double tol)
{
    // disagree() ends the process, so beyond this test both lists have the same length and one
    // index serves both in the loop.
    if (ours.size() != theirs.size())
        disagree(work, peer,
                 std::to_string(ours.size()) + " points against " + std::to_string(theirs.size()));
    sortPoints(ours);
    sortPoints(theirs);
    for (std::size_t i = 0; i < ours.size(); ++i) {
        expectClose(work, peer, "x", ours[i].x, theirs[i].x, tol);
        expectClose(work, peer, "y", ours[i].y, theirs[i].y, tol);
        expectClose(work, peer, "z", ours[i].z, theirs[i].z, tol);
    }
}

#ifdef ZOGE_BENCH_OCCT
gp_Pnt toOcct(const ZoGePoint3d& p) { return gp_Pnt(p.x, p.y, p.z); }
// gp_Dir normalises what it is given and raises an exception on a zero vector, so v needs a length
// but not a unit length.
gp_Dir toOcctDir(const ZoGeVector3d& v) { return gp_Dir(v.x, v.y, v.z); }
ZoGePoint3d fromOcct(const gp_Pnt& p) { return ZoGePoint3d(p.X(), p.Y(), p.Z()); }
#endif

// ---------------------------------------------------------------------------------------------
// Segment and arc in a drawing: the typical request

struct SegArc {
    ZoGePoint3d p1, p2;   // the segment, z = 0
    ZoGePoint3d center;   // the arc, counter-clockwise about +Z from the x axis
    // Angles are in radians with start < end, and end may pass a full turn: a start of 6 with a
    // sweep of 3 gives an end of 9. The sweep is end - start, which the tests below rely on.
    double radius, start, end;
};

// Keeps a pair only when no answer sits within a hair of a decision (tangency, a segment end
// on the circle, a point at an arc end): there two correct libraries may rightly differ.
bool wellPosed(const SegArc& c)
{
    // Puts p1 + t * (p2 - p1) into the circle's equation, giving a*t*t + b*t + k = 0 with t from 0
    // to 1 along the segment. For a segment from (-2, 0) to (2, 0) and a unit circle at the
    // origin, a = 16, b = -16 and k = 3, so disc = 64 and the roots are t = 0.25 and t = 0.75, the
    // points x = -1 and x = 1.
    const double dx = c.p2.x - c.p1.x, dy = c.p2.y - c.p1.y;
    const double fx = c.p1.x - c.center.x, fy = c.p1.y - c.center.y;
    const double a = dx * dx + dy * dy;
    const double b = 2.0 * (fx * dx + fy * dy);
    const double k = fx * fx + fy * fy - c.radius * c.radius;
    const double disc = b * b - 4.0 * a * k;
    // disc equals 4 * a * (r*r - h*h), where h is the distance from the centre to the line through
    // the segment. Dividing out a and the squared radius makes this a relative test of h against
    // r, so neither the segment's length nor the circle's size changes what counts as tangent.
    if (std::fabs(disc) < 1e-6 * a * c.radius * c.radius)
        return false;
    // The whole line misses the circle by a clear margin, so the pair is kept as a definite miss.
    // This has to come before the square root below.
    if (disc < 0.0)
        return true;
    const double span = c.end - c.start;
    // Looks at both crossings of the line with the full circle. The angle test also runs for a
    // crossing beyond the segment's ends, so some clear pairs are dropped too; that costs nothing
    // but another draw.
    for (double sign : {-1.0, 1.0}) {
        const double t = (-b + sign * std::sqrt(disc)) / (2.0 * a);
        if (std::fabs(t) < 1e-6 || std::fabs(t - 1.0) < 1e-6)
            return false;
        const double ang = std::atan2(fy + t * dy, fx + t * dx);
        // fmod keeps the sign of its first argument, hence the correction that brings the angle
        // from the arc's start into one positive turn. With ang = -3 and start = 6, the difference
        // -9 reduces to about -2.717 and then becomes about 3.566.
        double rel = std::fmod(ang - c.start, kTwoPi);
        if (rel < 0.0)
            rel += kTwoPi;
        // The three cases are a crossing just after the arc's start, one near its end, and one
        // just before its start, where rel is close to a full turn instead of close to 0.
        if (rel < 1e-6 || std::fabs(rel - span) < 1e-6 || kTwoPi - rel < 1e-6)
            return false;
    }
    return true;
}

// Builds the pairs on the first call and returns the same constant set afterwards, so the checks
// and the timed runs of both libraries work on identical numbers. Index k means the same pair in
// every container derived from it.
const std::vector<SegArc>& segArcInput()
{
    static const std::vector<SegArc> set = [] {
        Rng rng(0x7a05e101);
        std::vector<SegArc> v;
        while (v.size() < kSetSize) {
            SegArc c;
            c.center = ZoGePoint3d(rng.uniform(-100, 100), rng.uniform(-100, 100), 0.0);
            c.radius = rng.uniform(1.0, 20.0);
            c.start = rng.uniform(0.0, kTwoPi);
            // Adding a positive sweep keeps start below end, and the limit of 1.8 pi keeps the arc
            // open. The end is not reduced to one turn, so it can reach 3.8 pi.
            c.end = c.start + rng.uniform(0.25 * kPi, 1.8 * kPi);
            // Segment ends scattered around the circle: of the 1024 pairs about 60 % miss,
            // a third cross once and 7 % twice.
            const double s = 1.6 * c.radius;
            c.p1 = ZoGePoint3d(c.center.x + rng.uniform(-s, s), c.center.y + rng.uniform(-s, s), 0.0);
            c.p2 = ZoGePoint3d(c.center.x + rng.uniform(-s, s), c.center.y + rng.uniform(-s, s), 0.0);
            // A rejected pair has already used up its random numbers, so a change to wellPosed()
            // also changes the pairs that follow it, not just the ones it drops.
            if (wellPosed(c))
                v.push_back(c);
        }
        return v;
    }();
    return set;
}

// Two parallel vectors: segs[k] and arcs[k] are pair k of segArcInput(), and the loops below index
// both with one k.
struct OurSegArcs {
    std::vector<ZoGeLineSeg3d> segs;
    std::vector<ZoGeCircArc3d> arcs;
};

// Returns newly built curves on each call. The benchmarks call it ahead of their timed loop, so
// the cost of building curves stays out of the intersection figures.
OurSegArcs ourSegArcs()
{
    OurSegArcs o;
    for (const SegArc& c : segArcInput()) {
        o.segs.emplace_back(c.p1, c.p2);
        // With Z as the normal and X as the reference direction, angle 0 lies on the x axis and
        // angles grow counter-clockwise. The peer's circles use the same zero direction, so start
        // and end mean the same arc in both libraries.
        o.arcs.emplace_back(c.center, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, c.radius, c.start, c.end);
    }
    return o;
}

#ifdef ZOGE_BENCH_OCCT
// The same pairs as reference-counted Open CASCADE curves, in the order of segArcInput(), so that
// index k can be compared directly with OurSegArcs.
struct OcctSegArcs {
    std::vector<Handle(Geom2d_TrimmedCurve)> segs, arcs;
};

OcctSegArcs occtSegArcs()
{
    OcctSegArcs o;
    for (const SegArc& c : segArcInput()) {
        // Value() raises an exception if no segment could be made, as for two equal points. The
        // random ends are expected to be distinct.
        o.segs.push_back(GCE2d_MakeSegment(gp_Pnt2d(c.p1.x, c.p1.y), gp_Pnt2d(c.p2.x, c.p2.y)).Value());
        Handle(Geom2d_Circle) circle =
            new Geom2d_Circle(gp_Ax2d(gp_Pnt2d(c.center.x, c.center.y), gp_Dir2d(1.0, 0.0)), c.radius);
        // The basis circle is periodic, so an end parameter beyond a full turn is accepted and
        // still describes the arc that runs counter-clockwise from start.
        o.arcs.push_back(new Geom2d_TrimmedCurve(circle, c.start, c.end));
    }
    return o;
}

// The peer's tolerance matches our default equal-point tolerance.
constexpr double kOcctIntTol = 1e-10;
#endif

// The check's messages and both benchmark rows take their name from this constant. Rows are
// matched by the text before the slash, so the two libraries have to register under the very same
// string.
const char* const kSegArcWork = "segment_arc_intersection_object";

// Runs each pair once through the intersection object and, where the peer is built in, through
// Open CASCADE's 2D intersector. Any mismatch ends the process. Without the peer, the limit of two
// points and the mix of cases are still enforced.
void checkSegArc()
{
    const OurSegArcs ours = ourSegArcs();
#ifdef ZOGE_BENCH_OCCT
    const OcctSegArcs theirs = occtSegArcs();
#endif
    // Indexed by the number of points found: pairs with none, one and two.
    int counts[3] = {0, 0, 0};
    for (std::size_t k = 0; k < kSetSize; ++k) {
        const ZoGeCurveCurveInt3d cci(ours.segs[k], ours.arcs[k]);
        std::vector<ZoGePoint3d> a;
        for (int i = 0; i < cci.numIntPoints(); ++i)
            a.push_back(cci.intPoint(i));
        // This has to stand before the count below: counts has three elements, and broken() does
        // not return, so a larger size never reaches the index.
        if (a.size() > 2)
            broken(kSegArcWork, "more than two points between a segment and an arc");
        ++counts[a.size()];
#ifdef ZOGE_BENCH_OCCT
        Geom2dAPI_InterCurveCurve inter(theirs.segs[k], theirs.arcs[k], kOcctIntTol);
        std::vector<ZoGePoint3d> b;
        // Open CASCADE numbers its points from 1 up to and including NbPoints(), while ours run
        // from 0 to n - 1. The 2D points get z = 0 so that both lists can be compared as points in
        // space.
        for (int i = 1; i <= inter.NbPoints(); ++i)
            b.emplace_back(inter.Point(i).X(), inter.Point(i).Y(), 0.0);
        comparePoints(kSegArcWork, kOcct, a, b, 1e-8);
#endif
    }
    // A set that never meets would time only the rejection.
    if (counts[1] == 0 || counts[2] == 0)
        broken(kSegArcWork, "the input set lacks one- or two-point cases");
}

// Adds one row per library. The lambdas do not run here but later, when the registered benchmarks
// are run, and the framework may call each one several times with different iteration counts. Each
// call therefore prepares its own curves and starts again at index 0.
void registerSegArc()
{
    add(kSegArcWork, kOurs, [](benchmark::State& st) {
        // The clock starts when the range loop over st begins, so anything above the loop is
        // preparation and does not count.
        const OurSegArcs in = ourSegArcs();
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            // The object is built and destroyed within the iteration, since the work measured is a
            // fresh request. Reading the count and each point afterwards brings in any work that
            // the object leaves until it is asked.
            const ZoGeCurveCurveInt3d cci(in.segs[k], in.arcs[k]);
            const int n = cci.numIntPoints();
            for (int j = 0; j < n; ++j) {
                const ZoGePoint3d p = cci.intPoint(j);
                // Nothing else uses the point, so without this the compiler would be free to drop
                // the computation that produced it.
                benchmark::DoNotOptimize(p);
            }
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kSegArcWork, kOcct, [](benchmark::State& st) {
        const OcctSegArcs in = occtSegArcs();
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            // The pair is intersected by this constructor, so it belongs inside the loop just as
            // our intersection object does.
            Geom2dAPI_InterCurveCurve inter(in.segs[k], in.arcs[k], kOcctIntTol);
            const int n = inter.NbPoints();
            for (int j = 1; j <= n; ++j) {
                const gp_Pnt2d p = inter.Point(j);
                benchmark::DoNotOptimize(p);
            }
        }
    });
#endif
}

// The same request through the 2D classes, the peer's natural counterpart: with the curves built
// once before timing, and with the curves built inside the timed call as a drawing program
// meeting a pair for the first time does.
const char* const kSegArc2dWork = "segment_arc_intersection_object_2d";
// This row has no check of its own: checkSegArc2d() covers the same pairs, and its curves come
// from the helpers that the build rows call.
const char* const kSegArc2dBuildWork = "segment_arc_intersection_object_2d_build";

// Drops z, which loses nothing because segArcInput() puts its points at z = 0.
ZoGeLineSeg2d ourSeg2d(const SegArc& c)
{
    return ZoGeLineSeg2d(ZoGePoint2d(c.p1.x, c.p1.y), ZoGePoint2d(c.p2.x, c.p2.y));
}

ZoGeCircArc2d ourArc2d(const SegArc& c)
{
    // The reference vector (1, 0) puts angle 0 on the x axis, as in the 3D arc, so start and end
    // carry over unchanged. checkSegArc2d() holds the result to the 3D classes within 1e-12.
    return ZoGeCircArc2d(ZoGePoint2d(c.center.x, c.center.y), c.radius, c.start, c.end, ZoGeVector2d(1.0, 0.0), 0);
}

// The 2D counterpart of OurSegArcs, with the same rule that one index names one pair.
struct OurSegArcs2d {
    std::vector<ZoGeLineSeg2d> segs;
    std::vector<ZoGeCircArc2d> arcs;
};

// Keeps the order of segArcInput(). checkSegArc2d() depends on that when it sets pair k here
// against pair k of the 3D curves.
OurSegArcs2d ourSegArcs2d()
{
    OurSegArcs2d o;
    for (const SegArc& c : segArcInput()) {
        o.segs.push_back(ourSeg2d(c));
        o.arcs.push_back(ourArc2d(c));
    }
    return o;
}

#ifdef ZOGE_BENCH_OCCT
// Makes one segment at a time so that the build benchmark can call it inside its timed loop, while
// the other row calls it beforehand to fill a vector.
Handle(Geom2d_TrimmedCurve) occtSeg2d(const SegArc& c)
{
    return GCE2d_MakeSegment(gp_Pnt2d(c.p1.x, c.p1.y), gp_Pnt2d(c.p2.x, c.p2.y)).Value();
}

// The axis direction (1, 0) fixes where angle 0 lies, to match ourArc2d(). A call allocates both
// the circle and the trimmed curve on the heap, which the build row includes in its time.
Handle(Geom2d_TrimmedCurve) occtArc2d(const SegArc& c)
{
    Handle(Geom2d_Circle) circle =
        new Geom2d_Circle(gp_Ax2d(gp_Pnt2d(c.center.x, c.center.y), gp_Dir2d(1.0, 0.0)), c.radius);
    return new Geom2d_TrimmedCurve(circle, c.start, c.end);
}
#endif

// Compares three answers for each pair: ours in 2D against ours in 3D, then ours in 2D against the
// peer. The first comparison needs no other library, so it guards the 2D classes in every build.
void checkSegArc2d()
{
    const OurSegArcs2d ours = ourSegArcs2d();
    const OurSegArcs ours3d = ourSegArcs();
    for (std::size_t k = 0; k < kSetSize; ++k) {
        const ZoGeCurveCurveInt2d cci(ours.segs[k], ours.arcs[k]);
        std::vector<ZoGePoint3d> a;
        for (int i = 0; i < cci.numIntPoints(); ++i)
            a.emplace_back(cci.intPoint(i).x, cci.intPoint(i).y, 0.0);
        // The 2D classes answer what the 3D ones do in the plane z = 0.
        const ZoGeCurveCurveInt3d cci3(ours3d.segs[k], ours3d.arcs[k]);
        std::vector<ZoGePoint3d> b;
        for (int i = 0; i < cci3.numIntPoints(); ++i)
            b.push_back(cci3.intPoint(i));
        // Both sides are our own library on the same numbers, so the allowance is far tighter than
        // the 1e-8 granted to the peer below. A failure here names zoge16 as its own peer.
        comparePoints(kSegArc2dWork, kOurs, a, b, 1e-12);
#ifdef ZOGE_BENCH_OCCT
        Geom2dAPI_InterCurveCurve inter(occtSeg2d(segArcInput()[k]), occtArc2d(segArcInput()[k]), kOcctIntTol);
        std::vector<ZoGePoint3d> c;
        for (int i = 1; i <= inter.NbPoints(); ++i)
            c.emplace_back(inter.Point(i).X(), inter.Point(i).Y(), 0.0);
        comparePoints(kSegArc2dWork, kOcct, a, c, 1e-8);
#endif
    }
}

// Registers two works. The first builds its curves before the loop and times just the
// intersection; the second starts from bare coordinates and times the construction of both curves
// as well. The difference between the two rows is what building and destroying the curves costs.
void registerSegArc2d()
{
    add(kSegArc2dWork, kOurs, [](benchmark::State& st) {
        const OurSegArcs2d in = ourSegArcs2d();
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            const ZoGeCurveCurveInt2d cci(in.segs[k], in.arcs[k]);
            const int n = cci.numIntPoints();
            for (int j = 0; j < n; ++j) {
                const ZoGePoint2d p = cci.intPoint(j);
                benchmark::DoNotOptimize(p);
            }
        }
    });
    add(kSegArc2dBuildWork, kOurs, [](benchmark::State& st) {
        const auto& in = segArcInput();
        std::size_t i = 0;
        for (auto _ : st) {
            // A reference into the shared constant set, so no copying of the pair adds to the
            // time.
            const SegArc& c = in[i++ & (kSetSize - 1)];
            const ZoGeLineSeg2d seg = ourSeg2d(c);
            const ZoGeCircArc2d arc = ourArc2d(c);
            // The segment, the arc and the intersection object all live for one iteration, so
            // their destructors are timed along with their constructors.
            const ZoGeCurveCurveInt2d cci(seg, arc);
            const int n = cci.numIntPoints();
            for (int j = 0; j < n; ++j) {
                const ZoGePoint2d p = cci.intPoint(j);
                benchmark::DoNotOptimize(p);
            }
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kSegArc2dWork, kOcct, [](benchmark::State& st) {
        // Handles are collected before the loop so that allocating the geometry does not count in
        // this row.
        std::vector<Handle(Geom2d_TrimmedCurve)> segs, arcs;
        for (const SegArc& c : segArcInput()) {
            segs.push_back(occtSeg2d(c));
            arcs.push_back(occtArc2d(c));
        }
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            Geom2dAPI_InterCurveCurve inter(segs[k], arcs[k], kOcctIntTol);
            const int n = inter.NbPoints();
            for (int j = 1; j <= n; ++j) {
                const gp_Pnt2d p = inter.Point(j);
                benchmark::DoNotOptimize(p);
            }
        }
    });
    add(kSegArc2dBuildWork, kOcct, [](benchmark::State& st) {
        const auto& in = segArcInput();
        std::size_t i = 0;
        for (auto _ : st) {
            const SegArc& c = in[i++ & (kSetSize - 1)];
            // Calling both helpers here puts the heap allocation and release of the curves into
            // the timed part, as the counterpart of building ourSeg2d() and ourArc2d() in each
            // iteration.
            Geom2dAPI_InterCurveCurve inter(occtSeg2d(c), occtArc2d(c), kOcctIntTol);
            const int n = inter.NbPoints();
            for (int j = 1; j <= n; ++j) {
                const gp_Pnt2d p = inter.Point(j);
                benchmark::DoNotOptimize(p);
            }
        }
    });
#endif
}

// ---------------------------------------------------------------------------------------------
// Closed-form arc intersections: segment and arc, circle and circle, circle and plane

#ifdef ZOGE_BENCH_OCCT
// The points of a line-circle answer that lie on the segment (parameter in [0, length]) and
// on the arc (angle from its start within its span), written into out[2] as a caller of the
// closed form would keep them, on the stack; answers their count.
int occtSegArcClosed(const gp_Lin2d& line, double length, const gp_Circ2d& circle, double start, double span,
                     ZoGePoint3d out[2])
{
    // Starts from the crossings of the unbounded line with the full circle and keeps those within
    // both bounds. The limits carry no tolerance; wellPosed() has already dropped pairs with a
    // crossing within a hair of one.
    int n = 0;
    IntAna2d_AnaIntersection inter(line, circle);
    // Asks whether the computation succeeded before reading any count. A failed or empty result
    // means no points.
    if (!inter.IsDone() || inter.IsEmpty())
        return n;
    // The condition n < 2 protects out, which has room for two points.
    for (int i = 1; i <= inter.NbPoints() && n < 2; ++i) {
        const IntAna2d_IntPoint& ip = inter.Point(i);
        // The line starts at the segment's first end and has a unit direction, so this parameter
        // is the distance from that end. On a segment of length 5, a crossing at 6 or at -1 is off
        // the segment.
        if (ip.ParamOnFirst() < 0.0 || ip.ParamOnFirst() > length)
            continue;
        // Measures the crossing's angle from the arc's start, moved into one positive turn because
        // fmod can return a negative remainder. The point is on the arc when that angle does not
        // exceed the span.
        double rel = std::fmod(ip.ParamOnSecond() - start, kTwoPi);
        if (rel < 0.0)
            rel += kTwoPi;
        if (rel > span)
            continue;
        out[n++] = ZoGePoint3d(ip.Value().X(), ip.Value().Y(), 0.0);
    }
    return n;
}

// A gp_Lin2d and a gp_Circ2d are both unbounded, so the segment's length is stored beside its
// line. The arc's start and sweep are not repeated here: callers take them from segArcInput() at
// the same index.
struct OcctSegArcsClosed {
    std::vector<gp_Lin2d> lines;
    std::vector<double> lengths;
    std::vector<gp_Circ2d> circles;
};

OcctSegArcsClosed occtSegArcsClosed()
{
    OcctSegArcsClosed o;
    for (const SegArc& c : segArcInput()) {
        const gp_Pnt2d a(c.p1.x, c.p1.y), b(c.p2.x, c.p2.y);
        // The line runs from a towards b with a normalised direction. That makes its parameter a
        // length, which occtSegArcClosed() compares with the stored distance between the ends.
        o.lines.emplace_back(a, gp_Dir2d(gp_Vec2d(a, b)));
        o.lengths.push_back(a.Distance(b));
        o.circles.emplace_back(gp_Ax2d(gp_Pnt2d(c.center.x, c.center.y), gp_Dir2d(1.0, 0.0)), c.radius);
    }
    return o;
}
#endif

const char* const kSegArcClosedWork = "segment_arc_intersection";

// Asks the arc directly for its crossings with the segment, with no intersection object in
// between, and holds them against the closed form of the peer. In a build without the peer the
// call is made but its result is not compared.
void checkSegArcClosed()
{
    const OurSegArcs ours = ourSegArcs();
#ifdef ZOGE_BENCH_OCCT
    const OcctSegArcsClosed theirs = occtSegArcsClosed();
#endif
    for (std::size_t k = 0; k < kSetSize; ++k) {
        int n = 0;
        ZoGePoint3d p1, p2;
        // The call reports its count in n and its points in p1 and p2. The points are read only as
        // far as n allows; the others may hold nothing useful.
        ours.arcs[k].intersectWith(ours.segs[k], n, p1, p2);
        std::vector<ZoGePoint3d> a;
        if (n > 0)
            a.push_back(p1);
        if (n > 1)
            a.push_back(p2);
#ifdef ZOGE_BENCH_OCCT
        const SegArc& c = segArcInput()[k];
        ZoGePoint3d q[2];
        // Passes the sweep, not the end angle, because the helper measures angles from the start.
        const int m = occtSegArcClosed(theirs.lines[k], theirs.lengths[k], theirs.circles[k], c.start,
                                       c.end - c.start, q);
        comparePoints(kSegArcClosedWork, kOcctClosed, a, std::vector<ZoGePoint3d>(q, q + m), 1e-8);
#endif
    }
}

// Times the closed forms on the stack: neither side builds curves or fills a vector inside the
// loop, so the rows compare arithmetic and not allocation.
void registerSegArcClosed()
{
    add(kSegArcClosedWork, kOurs, [](benchmark::State& st) {
        const OurSegArcs in = ourSegArcs();
        std::size_t i = 0;
        ZoGePoint3d p1, p2;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            int n = 0;
            // p1 and p2 are declared outside the loop and reused. All three outputs are handed to
            // DoNotOptimize whatever n says, which keeps the bookkeeping equal for hits and
            // misses.
            in.arcs[k].intersectWith(in.segs[k], n, p1, p2);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(p1);
            benchmark::DoNotOptimize(p2);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kSegArcClosedWork, kOcctClosed, [](benchmark::State& st) {
        const OcctSegArcsClosed in = occtSegArcsClosed();
        const auto& arcs = segArcInput();
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            ZoGePoint3d pts[2];
            // The bounds are applied inside the timed call, since our arc and segment also
            // restrict the answer to themselves.
            const int n = occtSegArcClosed(in.lines[k], in.lengths[k], in.circles[k], arcs[k].start,
                                           arcs[k].end - arcs[k].start, pts);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(pts);
        }
    });
#endif
}

// Pairs of circles of a drawing (z = 0) that cross, touch nowhere near, or miss.
struct CirclePair {
    ZoGePoint3d c1, c2;
    double r1, r2;
};

// The pairs are made once and shared by the check and the timed runs. Their order matters only in
// that index k must name the same two circles on both sides.
const std::vector<CirclePair>& circlePairs()
{
    static const std::vector<CirclePair> set = [] {
        Rng rng(0x7a05e106);
        std::vector<CirclePair> v;
        while (v.size() < kSetSize) {
            CirclePair c;
            c.c1 = ZoGePoint3d(rng.uniform(-100, 100), rng.uniform(-100, 100), 0.0);
            c.r1 = rng.uniform(1.0, 20.0);
            c.r2 = rng.uniform(1.0, 20.0);
            // Lets the second centre move far enough for each kind of pair to appear. With radii
            // 10 and 5 the offset is up to 18 along each axis, so the distance can reach about
            // 25.5; the circles cross between 5 and 15, and miss each other outside that range.
            const double s = 1.2 * (c.r1 + c.r2);
            c.c2 = ZoGePoint3d(c.c1.x + rng.uniform(-s, s), c.c1.y + rng.uniform(-s, s), 0.0);
            const double d = c.c1.distanceTo(c.c2);
            // Concentric or (nearly) tangent circles have an ill-posed answer.
            if (d < 1e-3 || std::fabs(d - (c.r1 + c.r2)) < 1e-6 || std::fabs(d - std::fabs(c.r1 - c.r2)) < 1e-6)
                continue;
            v.push_back(c);
        }
        return v;
    }();
    return set;
}

const char* const kArcArcWork = "arc_arc_intersection";

// Compares the crossing points of each pair with the peer and counts the pairs that meet. The
// count works without the peer too, and stops the run if the set would time nothing but misses.
void checkArcArc()
{
    int meets = 0;
    for (const CirclePair& c : circlePairs()) {
        // Built without angles, these arcs are whole circles, like the gp_Circ2d values they are
        // compared with. No filtering by sweep is needed here.
        const ZoGeCircArc3d a(c.c1, ZoGeVector3d::kZAxis, c.r1), b(c.c2, ZoGeVector3d::kZAxis, c.r2);
        int n = 0;
        ZoGePoint3d p1, p2;
        a.intersectWith(b, n, p1, p2);
        std::vector<ZoGePoint3d> ours;
        if (n > 0)
            ours.push_back(p1);
        if (n > 1)
            ours.push_back(p2);
        meets += n > 0;
#ifdef ZOGE_BENCH_OCCT
        IntAna2d_AnaIntersection inter(gp_Circ2d(gp_Ax2d(gp_Pnt2d(c.c1.x, c.c1.y), gp_Dir2d(1, 0)), c.r1),
                                       gp_Circ2d(gp_Ax2d(gp_Pnt2d(c.c2.x, c.c2.y), gp_Dir2d(1, 0)), c.r2));
        std::vector<ZoGePoint3d> theirs;
        // The state is tested ahead of the count, because Open CASCADE raises an exception when a
        // result that is not done is asked for its points. The tests are repeated on each pass,
        // which does not matter outside a timed loop.
        for (int i = 1; inter.IsDone() && !inter.IsEmpty() && i <= inter.NbPoints(); ++i)
            theirs.emplace_back(inter.Point(i).Value().X(), inter.Point(i).Value().Y(), 0.0);
        comparePoints(kArcArcWork, kOcctClosed, ours, theirs, 1e-8);
#endif
    }
    if (meets == 0)
        broken(kArcArcWork, "no pair of circles meets");
}

// Both libraries get vectors of ready circles, so the loop times just the intersection of a[k]
// with b[k].
void registerArcArc()
{
    add(kArcArcWork, kOurs, [](benchmark::State& st) {
        std::vector<ZoGeCircArc3d> a, b;
        for (const CirclePair& c : circlePairs()) {
            a.emplace_back(c.c1, ZoGeVector3d::kZAxis, c.r1);
            b.emplace_back(c.c2, ZoGeVector3d::kZAxis, c.r2);
        }
        std::size_t i = 0;
        ZoGePoint3d p1, p2;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            int n = 0;
            a[k].intersectWith(b[k], n, p1, p2);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(p1);
            benchmark::DoNotOptimize(p2);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kArcArcWork, kOcctClosed, [](benchmark::State& st) {
        std::vector<gp_Circ2d> a, b;
        for (const CirclePair& c : circlePairs()) {
            a.emplace_back(gp_Ax2d(gp_Pnt2d(c.c1.x, c.c1.y), gp_Dir2d(1, 0)), c.r1);
            b.emplace_back(gp_Ax2d(gp_Pnt2d(c.c2.x, c.c2.y), gp_Dir2d(1, 0)), c.r2);
        }
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            IntAna2d_AnaIntersection inter(a[k], b[k]);
            // The short-circuit keeps NbPoints() from being asked of a failed computation. A
            // failure counts as no points, and the loop below then does nothing.
            const int n = inter.IsDone() && !inter.IsEmpty() ? inter.NbPoints() : 0;
            for (int j = 1; j <= n; ++j) {
                const gp_Pnt2d p = inter.Point(j).Value();
                benchmark::DoNotOptimize(p);
            }
        }
    });
#endif
}

// Circles in general position in space, each with a plane through a point near it.
struct CirclePlane {
    ZoGePoint3d center, planePoint;
    ZoGeVector3d normal, planeNormal;
    double radius;
};

// Makes each circle with a plane placed relative to it, then drops the pairs where the number of
// crossings could hinge on rounding. Rejected pairs are redrawn until the set is full.
const std::vector<CirclePlane>& circlePlanes()
{
    static const std::vector<CirclePlane> set = [] {
        Rng rng(0x7a05e107);
        std::vector<CirclePlane> v;
        while (v.size() < kSetSize) {
            CirclePlane c;
            c.center = randomPoint(rng, 100.0);
            c.normal = randomUnit(rng);
            c.radius = rng.uniform(1.0, 20.0);
            c.planeNormal = randomUnit(rng);
            const ZoGeVector3d off(rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1));
            // Ties the offset to the radius, up to 1.3 radii along each axis, so that small and
            // large circles have the same chance of being met by their plane.
            c.planePoint = c.center + off * (1.3 * c.radius);
            // Distance from the centre to the line where the two planes meet, against the radius.
            const double sine = c.normal.crossProduct(c.planeNormal).length();
            if (sine < 0.05)
                continue; // (nearly) parallel planes
            // Both normals have unit length, so the dot product is the centre's distance from the
            // plane, and dividing by the sine turns it into the distance measured within the
            // circle's own plane. A centre 3 from a plane tilted by 30 degrees is 6 from the
            // common line: a radius of 5 misses it and one of 8 crosses it twice.
            const double h = std::fabs((c.center - c.planePoint).dotProduct(c.planeNormal)) / sine;
            if (std::fabs(h - c.radius) < 1e-6 * c.radius)
                continue; // tangent
            v.push_back(c);
        }
        return v;
    }();
    return set;
}

const char* const kArcPlaneWork = "arc_plane_intersection";

// The arc meets a plane through the line where its own plane meets that plane.
void checkArcPlane()
{
    // Counts the circles that meet their plane, so that a set of misses alone cannot pass as a
    // useful input.
    int meets = 0;
    for (const CirclePlane& c : circlePlanes()) {
        const ZoGeCircArc3d arc(c.center, c.normal, c.radius);
        const ZoGePlane plane(c.planePoint, c.planeNormal);
        int n = 0;
        ZoGePoint3d p1, p2;
        arc.intersectWith(plane, n, p1, p2);
        std::vector<ZoGePoint3d> ours;
        if (n > 0)
            ours.push_back(p1);
        if (n > 1)
            ours.push_back(p2);
        meets += n > 0;
#ifdef ZOGE_BENCH_OCCT
        IntAna_IntConicQuad inter(gp_Circ(gp_Ax2(toOcct(c.center), toOcctDir(c.normal)), c.radius),
                                  gp_Pln(toOcct(c.planePoint), toOcctDir(c.planeNormal)), Precision::Angular(),
                                  Precision::Confusion());
        std::vector<ZoGePoint3d> theirs;
        // A plane parallel to the circle, or one that contains it, has no countable points, and
        // Open CASCADE raises an exception if asked for them. Both states are therefore ruled out
        // before NbPoints() is read.
        for (int i = 1; inter.IsDone() && !inter.IsParallel() && !inter.IsInQuadric() && i <= inter.NbPoints(); ++i)
            theirs.push_back(fromOcct(inter.Point(i)));
        comparePoints(kArcPlaneWork, kOcctClosed, ours, theirs, 1e-8);
#endif
    }
    if (meets == 0)
        broken(kArcPlaneWork, "no circle meets its plane");
}

// Circles and planes are built before the loop on both sides. The peer's loop constructs its
// solver each time because that constructor does the computing.
void registerArcPlane()
{
    add(kArcPlaneWork, kOurs, [](benchmark::State& st) {
        std::vector<ZoGeCircArc3d> arcs;
        std::vector<ZoGePlane> planes;
        for (const CirclePlane& c : circlePlanes()) {
            arcs.emplace_back(c.center, c.normal, c.radius);
            planes.emplace_back(c.planePoint, c.planeNormal);
        }
        std::size_t i = 0;
        ZoGePoint3d p1, p2;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            int n = 0;
            arcs[k].intersectWith(planes[k], n, p1, p2);
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(p1);
            benchmark::DoNotOptimize(p2);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kArcPlaneWork, kOcctClosed, [](benchmark::State& st) {
        std::vector<gp_Circ> circles;
        std::vector<gp_Pln> planes;
        for (const CirclePlane& c : circlePlanes()) {
            circles.emplace_back(gp_Ax2(toOcct(c.center), toOcctDir(c.normal)), c.radius);
            planes.emplace_back(toOcct(c.planePoint), toOcctDir(c.planeNormal));
        }
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            IntAna_IntConicQuad inter(circles[k], planes[k], Precision::Angular(), Precision::Confusion());
            // The same order of tests as in checkArcPlane(): success first, then the special
            // positions, and the count last.
            const int n = inter.IsDone() && !inter.IsParallel() && !inter.IsInQuadric() ? inter.NbPoints() : 0;
            for (int j = 1; j <= n; ++j) {
                const gp_Pnt p = inter.Point(j);
                benchmark::DoNotOptimize(p);
            }
        }
    });
#endif
}

// ---------------------------------------------------------------------------------------------
// Line-line intersection in space: pairs of lines in random planes, so that they meet

struct LinePair {
    ZoGePoint3d p1, p2;
    ZoGeVector3d d1, d2;
};

// Works backwards from the answer: it picks the meeting point, then two directions through it,
// then a start for each line. The lines therefore meet by construction, up to the rounding of
// their start points.
const std::vector<LinePair>& linePairs()
{
    static const std::vector<LinePair> set = [] {
        Rng rng(0x7a05e102);
        std::vector<LinePair> v;
        while (v.size() < kSetSize) {
            // Two directions of one plane through a common point, each line then started
            // elsewhere along itself.
            const ZoGePoint3d meet = randomPoint(rng, 100.0);
            const ZoGeVector3d d1 = randomUnit(rng);
            const ZoGeVector3d d2 = randomUnit(rng);
            // For unit vectors the length of the cross product is the sine of the angle between
            // them. The limit of 0.05 excludes angles below about 2.9 degrees.
            const double sine = d1.crossProduct(d2).length();
            if (sine < 0.05)
                continue; // nearly parallel: their meeting point is ill-conditioned
            LinePair l;
            l.d1 = d1;
            l.d2 = d2;
            // The start is moved up to 50 units along the line itself, so the intersection has to
            // be computed and is not simply the stored point.
            l.p1 = meet + d1 * rng.uniform(-50, 50);
            l.p2 = meet + d2 * rng.uniform(-50, 50);
            v.push_back(l);
        }
        return v;
    }();
    return set;
}

const char* const kLineLineWork = "line_line_intersection";

#ifdef ZOGE_BENCH_OCCT
// Open CASCADE has no line-line intersection in space; its extremum of two lines is what
// one uses, a meeting point being an extremum at zero distance.
bool occtLineLine(const gp_Lin& a, const gp_Lin& b, gp_Pnt& at)
{
    Extrema_ExtElC ext(a, b, Precision::Angular());
    // Parallel lines have no single pair of closest points, so this state is ruled out before any
    // point is read.
    if (!ext.IsDone() || ext.IsParallel() || ext.NbExt() < 1)
        return false;
    Extrema_POnCurv pa, pb;
    // Two lines that are not parallel have one pair of closest points, so the first extremum is
    // the whole answer.
    ext.Points(1, pa, pb);
    // Lines that pass each other also have an extremum, but at a distance. The limit of 1e-10
    // separates a meeting from a near pass and still allows for the rounding in how the pairs were
    // made.
    if (pa.Value().Distance(pb.Value()) > 1e-10)
        return false;
    at = pa.Value();
    return true;
}
#endif

// Since linePairs() makes its lines meet, a refusal by our side is reported as broken() and not as
// a disagreement. The peer is held to the same expectation, and only then are the two points
// compared.
void checkLineLine()
{
    for (const LinePair& l : linePairs()) {
        const ZoGeLine3d a(l.p1, l.d1), b(l.p2, l.d2);
        ZoGePoint3d p;
        if (!a.intersectWith(b, p))
            broken(kLineLineWork, "two lines through one point were found apart");
#ifdef ZOGE_BENCH_OCCT
        gp_Pnt q;
        if (!occtLineLine(gp_Lin(toOcct(l.p1), toOcctDir(l.d1)), gp_Lin(toOcct(l.p2), toOcctDir(l.d2)), q))
            disagree(kLineLineWork, kOcctClosed, "Open CASCADE finds no meeting point");
        comparePoints(kLineLineWork, kOcctClosed, {p}, {fromOcct(q)}, 1e-9);
#endif
    }
}

// The timed call includes the decision whether the lines meet as well as the point, on both sides.
void registerLineLine()
{
    add(kLineLineWork, kOurs, [](benchmark::State& st) {
        std::vector<ZoGeLine3d> a, b;
        for (const LinePair& l : linePairs()) {
            a.emplace_back(l.p1, l.d1);
            b.emplace_back(l.p2, l.d2);
        }
        std::size_t i = 0;
        ZoGePoint3d p;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            // The result is handed over together with the point so that the compiler cannot leave
            // out the test for a meeting.
            const int ok = a[k].intersectWith(b[k], p);
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(p);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kLineLineWork, kOcctClosed, [](benchmark::State& st) {
        std::vector<gp_Lin> a, b;
        for (const LinePair& l : linePairs()) {
            a.emplace_back(toOcct(l.p1), toOcctDir(l.d1));
            b.emplace_back(toOcct(l.p2), toOcctDir(l.d2));
        }
        std::size_t i = 0;
        gp_Pnt p;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            const bool ok = occtLineLine(a[k], b[k], p);
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(p);
        }
    });
#endif
}

// ---------------------------------------------------------------------------------------------
// Closest point of a point to a segment, a line and a plane

struct PointQueries {
    // Which vectors are filled depends on the set: segmentQueries() fills a and b and leaves dir
    // empty, while the line and plane sets fill a and dir and leave b empty. The filled ones have
    // as many entries as query.
    std::vector<ZoGePoint3d> a, b;   // segment ends, or a point of the line / plane and ...
    std::vector<ZoGeVector3d> dir;   // ... its direction or normal
    std::vector<ZoGePoint3d> query;
};

// Segments across a 200-unit box and query points around them: about half the answers are
// inner points, half end points. Queries whose foot falls within a hair of an end are left
// out (either answer is right there).
const PointQueries& segmentQueries()
{
    static const PointQueries q = [] {
        Rng rng(0x7a05e103);
        PointQueries s;
        while (s.query.size() < kSetSize) {
            const ZoGePoint3d a = randomPoint(rng, 100.0), b = randomPoint(rng, 100.0);
            const ZoGePoint3d p = randomPoint(rng, 150.0);
            const ZoGeVector3d ab = b - a;
            // The place of the perpendicular foot along the segment, 0 at a and 1 at b. From (0,
            // 0, 0) to (10, 0, 0) with the query (12, 5, 0), t = 120 / 100 = 1.2, so the foot lies
            // beyond b and b is the closest point.
            const double t = (p - a).dotProduct(ab) / ab.dotProduct(ab);
            // If both ends coincided, t would be 0 / 0, but the length test comes first and
            // rejects the segment before t matters.
            if (ab.length() < 1.0 || std::fabs(t) < 1e-6 || std::fabs(t - 1.0) < 1e-6)
                continue;
            s.a.push_back(a);
            s.b.push_back(b);
            s.query.push_back(p);
        }
        return s;
    }();
    return q;
}

// No query is rejected here: an unbounded line has no ends, so each point has exactly one foot and
// there is no borderline case to leave out.
const PointQueries& lineQueries()
{
    static const PointQueries q = [] {
        Rng rng(0x7a05e104);
        PointQueries s;
        for (std::size_t k = 0; k < kSetSize; ++k) {
            s.a.push_back(randomPoint(rng, 100.0));
            s.dir.push_back(randomUnit(rng));
            s.query.push_back(randomPoint(rng, 150.0));
        }
        return s;
    }();
    return q;
}

// Made like lineQueries() but from its own seed, so the planes are not the lines under another
// name. Here dir holds the normals.
const PointQueries& planeQueries()
{
    static const PointQueries q = [] {
        Rng rng(0x7a05e105);
        PointQueries s;
        for (std::size_t k = 0; k < kSetSize; ++k) {
            s.a.push_back(randomPoint(rng, 100.0));
            s.dir.push_back(randomUnit(rng));
            s.query.push_back(randomPoint(rng, 150.0));
        }
        return s;
    }();
    return q;
}

#ifdef ZOGE_BENCH_OCCT
// A projection onto a bounded curve reports only feet inside the bounds; the end points are
// the caller's to try.
template <class Project>
gp_Pnt occtSegmentClosest(const gp_Pnt& p, const gp_Pnt& a, const gp_Pnt& b, Project&& project)
{
    gp_Pnt foot;
    // A perpendicular foot between the ends is nearer than either of them, so it settles the
    // answer. Only when project() reports none do the ends compete, by squared distance, which
    // ranks them the same without a root. On a tie the first end wins.
    if (project(foot))
        return foot;
    return p.SquareDistance(a) <= p.SquareDistance(b) ? a : b;
}
#endif

const char* const kSegClosestWork = "closest_point_segment";
const char* const kLineClosestWork = "closest_point_line";
const char* const kPlaneClosestWork = "closest_point_plane";
// Open CASCADE is timed two ways: "occt", its general API (projection onto any curve or
// surface), and "occt_closed", the closed-form routine of the special case (the extremum of a
// point and a line or plane).

void checkClosest()
{
    // Three blocks follow, one each for segments, lines and planes. Our answer is computed in
    // every build but compared only where the peer is present, which is why the tolerance and the
    // results are marked as possibly unused.
    [[maybe_unused]] const double tol = 1e-9;
    {
        const PointQueries& s = segmentQueries();
        for (std::size_t k = 0; k < kSetSize; ++k) {
            const ZoGeLineSeg3d seg(s.a[k], s.b[k]);
            [[maybe_unused]] const ZoGePoint3d ours = seg.closestPointTo(s.query[k], ZoGeContext::gTol);
#ifdef ZOGE_BENCH_OCCT
            const gp_Pnt p = toOcct(s.query[k]), a = toOcct(s.a[k]), b = toOcct(s.b[k]);
            const Handle(Geom_TrimmedCurve) curve = GC_MakeSegment(a, b).Value();
            const gp_Pnt api = occtSegmentClosest(p, a, b, [&](gp_Pnt& foot) {
                GeomAPI_ProjectPointOnCurve proj(p, curve);
                // NearestPoint() raises an exception when there is no projection, so the count is
                // tested first. Returning false sends occtSegmentClosest() to the end points.
                if (proj.NbPoints() == 0)
                    return false;
                foot = proj.NearestPoint();
                return true;
            });
            comparePoints(kSegClosestWork, kOcct, {ours}, {fromOcct(api)}, tol);
            const gp_Lin line(a, gp_Dir(gp_Vec(a, b)));
            const gp_Pnt ext = occtSegmentClosest(p, a, b, [&](gp_Pnt& foot) {
                // The line starts at a with a unit direction, so the bounds 0 and the distance
                // from a to b confine the foot to the segment.
                Extrema_ExtPElC e(p, line, Precision::Confusion(), 0.0, a.Distance(b));
                if (!e.IsDone() || e.NbExt() == 0)
                    return false;
                foot = e.Point(1).Value();
                return true;
            });
            comparePoints(kSegClosestWork, kOcctClosed, {ours}, {fromOcct(ext)}, tol);
#endif
        }
    }
    {
        const PointQueries& s = lineQueries();
        for (std::size_t k = 0; k < kSetSize; ++k) {
            const ZoGeLine3d line(s.a[k], s.dir[k]);
            [[maybe_unused]] const ZoGePoint3d ours = line.closestPointTo(s.query[k], ZoGeContext::gTol);
#ifdef ZOGE_BENCH_OCCT
            const gp_Pnt p = toOcct(s.query[k]);
            const gp_Lin l(toOcct(s.a[k]), toOcctDir(s.dir[k]));
            GeomAPI_ProjectPointOnCurve proj(p, new Geom_Line(l));
            // An unbounded line has one foot for any point. Any other count is treated as a
            // disagreement before a point is read.
            if (proj.NbPoints() != 1)
                disagree(kLineClosestWork, kOcct, "no single foot on the line");
            comparePoints(kLineClosestWork, kOcct, {ours}, {fromOcct(proj.NearestPoint())}, tol);
            // The routine wants parameter bounds, so an infinite range is passed to stand for the
            // whole line.
            Extrema_ExtPElC e(p, l, Precision::Confusion(), -Precision::Infinite(), Precision::Infinite());
            if (!e.IsDone() || e.NbExt() != 1)
                disagree(kLineClosestWork, kOcctClosed, "no single foot on the line");
            comparePoints(kLineClosestWork, kOcctClosed, {ours}, {fromOcct(e.Point(1).Value())}, tol);
#endif
        }
    }
    {
        const PointQueries& s = planeQueries();
        for (std::size_t k = 0; k < kSetSize; ++k) {
            const ZoGePlane plane(s.a[k], s.dir[k]);
            [[maybe_unused]] const ZoGePoint3d ours = plane.closestPointTo(s.query[k]);
#ifdef ZOGE_BENCH_OCCT
            const gp_Pnt p = toOcct(s.query[k]);
            const gp_Pln pl(toOcct(s.a[k]), toOcctDir(s.dir[k]));
            GeomAPI_ProjectPointOnSurf proj(p, new Geom_Plane(pl));
            if (proj.NbPoints() != 1)
                disagree(kPlaneClosestWork, kOcct, "no single foot on the plane");
            comparePoints(kPlaneClosestWork, kOcct, {ours}, {fromOcct(proj.NearestPoint())}, tol);
            Extrema_ExtPElS e(p, pl, Precision::Confusion());
            if (!e.IsDone() || e.NbExt() != 1)
                disagree(kPlaneClosestWork, kOcctClosed, "no single foot on the plane");
            comparePoints(kPlaneClosestWork, kOcctClosed, {ours}, {fromOcct(e.Point(1).Value())}, tol);
#endif
        }
    }
}

// Adds nine rows: three shapes, each by our class, by the peer's general API and by its closed
// form. The shapes are built ahead of each loop, so the rows time the query.
void registerClosest()
{
    add(kSegClosestWork, kOurs, [](benchmark::State& st) {
        const PointQueries& s = segmentQueries();
        std::vector<ZoGeLineSeg3d> segs;
        for (std::size_t k = 0; k < kSetSize; ++k)
            segs.emplace_back(s.a[k], s.b[k]);
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            const ZoGePoint3d p = segs[k].closestPointTo(s.query[k], ZoGeContext::gTol);
            benchmark::DoNotOptimize(p);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kSegClosestWork, kOcct, [](benchmark::State& st) {
        const PointQueries& s = segmentQueries();
        std::vector<Handle(Geom_TrimmedCurve)> segs;
        // The end points are the segment's data, as ours are: built once, before timing.
        std::vector<gp_Pnt> starts, ends;
        for (std::size_t k = 0; k < kSetSize; ++k) {
            // The ends are read back from the finished curve, so fallback and projection refer to
            // the same segment.
            segs.push_back(GC_MakeSegment(toOcct(s.a[k]), toOcct(s.b[k])).Value());
            starts.push_back(segs.back()->StartPoint());
            ends.push_back(segs.back()->EndPoint());
        }
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            const gp_Pnt p = toOcct(s.query[k]);
            // The fallback to the ends is part of the timed work, because our closestPointTo()
            // also has to settle queries whose foot lies outside the segment.
            const gp_Pnt r = occtSegmentClosest(p, starts[k], ends[k], [&](gp_Pnt& foot) {
                GeomAPI_ProjectPointOnCurve proj(p, segs[k]);
                if (proj.NbPoints() == 0)
                    return false;
                foot = proj.NearestPoint();
                return true;
            });
            benchmark::DoNotOptimize(r);
        }
    });
    add(kSegClosestWork, kOcctClosed, [](benchmark::State& st) {
        const PointQueries& s = segmentQueries();
        std::vector<gp_Lin> lines;
        std::vector<double> lengths;
        for (std::size_t k = 0; k < kSetSize; ++k) {
            const gp_Pnt a = toOcct(s.a[k]), b = toOcct(s.b[k]);
            lines.emplace_back(a, gp_Dir(gp_Vec(a, b)));
            lengths.push_back(a.Distance(b));
        }
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            const gp_Pnt p = toOcct(s.query[k]);
            const gp_Pnt r = occtSegmentClosest(p, toOcct(s.a[k]), toOcct(s.b[k]), [&](gp_Pnt& foot) {
                Extrema_ExtPElC e(p, lines[k], Precision::Confusion(), 0.0, lengths[k]);
                if (!e.IsDone() || e.NbExt() == 0)
                    return false;
                foot = e.Point(1).Value();
                return true;
            });
            benchmark::DoNotOptimize(r);
        }
    });
#endif

    add(kLineClosestWork, kOurs, [](benchmark::State& st) {
        const PointQueries& s = lineQueries();
        std::vector<ZoGeLine3d> lines;
        for (std::size_t k = 0; k < kSetSize; ++k)
            lines.emplace_back(s.a[k], s.dir[k]);
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            const ZoGePoint3d p = lines[k].closestPointTo(s.query[k], ZoGeContext::gTol);
            benchmark::DoNotOptimize(p);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kLineClosestWork, kOcct, [](benchmark::State& st) {
        const PointQueries& s = lineQueries();
        std::vector<Handle(Geom_Line)> lines;
        for (std::size_t k = 0; k < kSetSize; ++k)
            lines.push_back(new Geom_Line(toOcct(s.a[k]), toOcctDir(s.dir[k])));
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            GeomAPI_ProjectPointOnCurve proj(toOcct(s.query[k]), lines[k]);
            // Read without testing the count: checkClosest() has already made sure, on these same
            // inputs, that each query has exactly one foot. Inputs that had not passed that check
            // would need the test here.
            const gp_Pnt r = proj.NearestPoint();
            benchmark::DoNotOptimize(r);
        }
    });
    add(kLineClosestWork, kOcctClosed, [](benchmark::State& st) {
        const PointQueries& s = lineQueries();
        std::vector<gp_Lin> lines;
        for (std::size_t k = 0; k < kSetSize; ++k)
            lines.emplace_back(toOcct(s.a[k]), toOcctDir(s.dir[k]));
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            Extrema_ExtPElC e(toOcct(s.query[k]), lines[k], Precision::Confusion(), -Precision::Infinite(),
                              Precision::Infinite());
            // As above, the first extremum can be read directly because checkClosest() insisted on
            // exactly one for each line query.
            const gp_Pnt r = e.Point(1).Value();
            benchmark::DoNotOptimize(r);
        }
    });
#endif

    add(kPlaneClosestWork, kOurs, [](benchmark::State& st) {
        const PointQueries& s = planeQueries();
        std::vector<ZoGePlane> planes;
        for (std::size_t k = 0; k < kSetSize; ++k)
            planes.emplace_back(s.a[k], s.dir[k]);
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            const ZoGePoint3d p = planes[k].closestPointTo(s.query[k]);
            benchmark::DoNotOptimize(p);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kPlaneClosestWork, kOcct, [](benchmark::State& st) {
        const PointQueries& s = planeQueries();
        std::vector<Handle(Geom_Plane)> planes;
        for (std::size_t k = 0; k < kSetSize; ++k)
            planes.push_back(new Geom_Plane(toOcct(s.a[k]), toOcctDir(s.dir[k])));
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            GeomAPI_ProjectPointOnSurf proj(toOcct(s.query[k]), planes[k]);
            // Relies on checkClosest() having found a single foot on each plane, so no count is
            // tested inside the loop.
            const gp_Pnt r = proj.NearestPoint();
            benchmark::DoNotOptimize(r);
        }
    });
    add(kPlaneClosestWork, kOcctClosed, [](benchmark::State& st) {
        const PointQueries& s = planeQueries();
        std::vector<gp_Pln> planes;
        for (std::size_t k = 0; k < kSetSize; ++k)
            planes.emplace_back(toOcct(s.a[k]), toOcctDir(s.dir[k]));
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            Extrema_ExtPElS e(toOcct(s.query[k]), planes[k], Precision::Confusion());
            const gp_Pnt r = e.Point(1).Value();
            benchmark::DoNotOptimize(r);
        }
    });
#endif
}

// ---------------------------------------------------------------------------------------------
// Creating and destroying curve entities

const char* const kSegCreateWork = "create_destroy_segment";
// The check and the arc rows share this name. The arcs come from segArcInput(), while the segments
// come from segmentQueries().
const char* const kArcCreateWork = "create_destroy_arc";

// Builds each curve once and compares its end points with the peer's, which shows that the
// constructor arguments describe the same curve in both libraries. comparePoints() sorts its
// lists, so it is the pair of ends that is compared, not which one comes first.
void checkCreate()
{
    const PointQueries& s = segmentQueries();
    const auto& arcs = segArcInput();
    for (std::size_t k = 0; k < kSetSize; ++k) {
        [[maybe_unused]] const ZoGeLineSeg3d seg(s.a[k], s.b[k]);
        const SegArc& c = arcs[k];
        [[maybe_unused]] const ZoGeCircArc3d arc(c.center, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, c.radius,
                                                 c.start, c.end);
#ifdef ZOGE_BENCH_OCCT
        const Handle(Geom_TrimmedCurve) oseg = GC_MakeSegment(toOcct(s.a[k]), toOcct(s.b[k])).Value();
        comparePoints(kSegCreateWork, kOcct, {seg.startPoint(), seg.endPoint()},
                      {fromOcct(oseg->StartPoint()), fromOcct(oseg->EndPoint())}, 1e-9);
        const Handle(Geom_TrimmedCurve) oarc = new Geom_TrimmedCurve(
            new Geom_Circle(gp_Ax2(toOcct(c.center), gp::DZ(), gp::DX()), c.radius), c.start, c.end);
        comparePoints(kArcCreateWork, kOcct, {arc.startPoint(), arc.endPoint()},
                      {fromOcct(oarc->StartPoint()), fromOcct(oarc->EndPoint())}, 1e-9);
#endif
    }
}

// Construction and destruction are the work itself here, so unlike the other benchmarks these
// build their curves inside the loop.
void registerCreate()
{
    add(kSegCreateWork, kOurs, [](benchmark::State& st) {
        const PointQueries& s = segmentQueries();
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            ZoGeLineSeg3d seg(s.a[k], s.b[k]);
            // Passing the address makes the object count as used from outside, so its construction
            // cannot be optimised away. It is destroyed at the closing brace, inside the timed
            // iteration.
            benchmark::DoNotOptimize(&seg);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kSegCreateWork, kOcct, [](benchmark::State& st) {
        const PointQueries& s = segmentQueries();
        // The coordinates are converted beforehand, which leaves only the making and freeing of
        // the curve in the loop.
        std::vector<gp_Pnt> a, b;
        for (std::size_t k = 0; k < kSetSize; ++k) {
            a.push_back(toOcct(s.a[k]));
            b.push_back(toOcct(s.b[k]));
        }
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            // The handle owns a heap object and is the last to let go of it at the end of the
            // iteration, so the time covers allocation and release.
            Handle(Geom_TrimmedCurve) seg = GC_MakeSegment(a[k], b[k]).Value();
            benchmark::DoNotOptimize(seg.get());
        }
    });
#endif
    add(kArcCreateWork, kOurs, [](benchmark::State& st) {
        const auto& arcs = segArcInput();
        std::size_t i = 0;
        for (auto _ : st) {
            const SegArc& c = arcs[i++ & (kSetSize - 1)];
            ZoGeCircArc3d arc(c.center, ZoGeVector3d::kZAxis, ZoGeVector3d::kXAxis, c.radius, c.start, c.end);
            benchmark::DoNotOptimize(&arc);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kArcCreateWork, kOcct, [](benchmark::State& st) {
        const auto& arcs = segArcInput();
        std::size_t i = 0;
        for (auto _ : st) {
            const SegArc& c = arcs[i++ & (kSetSize - 1)];
            // The circle and the trimmed curve are separate heap objects, and the axes are set up
            // anew each time, as our constructor also starts from plain values.
            Handle(Geom_TrimmedCurve) arc = new Geom_TrimmedCurve(
                new Geom_Circle(gp_Ax2(toOcct(c.center), gp::DZ(), gp::DX()), c.radius), c.start, c.end);
            benchmark::DoNotOptimize(arc.get());
        }
    });
#endif
}

// ---------------------------------------------------------------------------------------------
// Ellipse perimeters by the arc's length: the curve's quadrature of the speed, the speed in
// closed form.

struct EllipsePerimeter {
    const char* work;
    // Half-lengths of the axes, as the formula below needs. The values 8 and 3 describe an ellipse
    // 16 wide and 6 high, with eccentricity sqrt(1 - 9/64), about 0.927.
    double major, minor;
    double exact; // 4 a E(e), the complete elliptic integral of the second kind
};

// Both the check and the registration walk this table, so one more row adds a checked and timed
// ellipse. Speed along the curve varies between minor and major, so the second row, from 1 to 10,
// is much more uneven than the first. The registered lambdas keep references to these elements, so
// the table must outlive the run.
const EllipsePerimeter kPerimeters[] = {
    {"ellipse_perimeter_8x3", 8.0, 3.0, 36.36686278316855},
    {"ellipse_perimeter_10x1", 10.0, 1.0, 40.63974180100896},
};
// Handed to both libraries as the requested accuracy, so that neither gains time by aiming lower.
const double kPerimeterTol = 1e-10;

ZoGeImpEllipArc3d perimeterEllipse(const EllipsePerimeter& e)
{
    return ZoGeImpEllipArc3d(ZoGePoint3d::kOrigin, ZoGeVector3d::kXAxis, ZoGeVector3d::kYAxis, e.major, e.minor);
}

double oursPerimeter(const ZoGeImpEllipArc3d& arc)
{
    // The parameter range of one full turn covers the whole ellipse once.
    return arc.length(0.0, kTwoPi, kPerimeterTol);
}

#ifdef ZOGE_BENCH_OCCT
double occtPerimeter(const GeomAdaptor_Curve& c)
{
    // Called without parameters, so it measures the adaptor's full range, which for an untrimmed
    // ellipse is one full turn.
    return GCPnts_AbscissaPoint::Length(c, kPerimeterTol);
}

GeomAdaptor_Curve occtEllipse(const EllipsePerimeter& e)
{
    // The adaptor keeps a handle to the ellipse, which therefore lives as long as the returned
    // adaptor does.
    return GeomAdaptor_Curve(new Geom_Ellipse(gp_Ax2(gp::Origin(), gp::DZ(), gp::DX()), e.major, e.minor));
}
#endif

void checkPerimeters()
{
    for (const EllipsePerimeter& e : kPerimeters) {
        // The goal is an error within the tolerance; the rows report it. Far beyond it the
        // quadrature is broken, not merely short of the goal.
        const double ours = oursPerimeter(perimeterEllipse(e));
        // Written as a negated comparison so that NaN fails as well: any comparison with NaN is
        // false, and the negation turns that into a stop.
        if (!(std::fabs(ours - e.exact) <= 1e-6))
            broken(e.work, "length " + std::to_string(ours) + " is off the elliptic integral");
#ifdef ZOGE_BENCH_OCCT
        expectClose(e.work, kOcct, "perimeter", ours, occtPerimeter(occtEllipse(e)), 1e-9);
#endif
    }
}

// Besides the time, each row reports how far its length is from the exact value, so speed can be
// read together with accuracy.
void registerPerimeters()
{
    for (const EllipsePerimeter& e : kPerimeters) {
        // The capture by reference refers to an element of kPerimeters, not to something local to
        // this function. That matters because the lambda runs after registerPerimeters() has
        // returned.
        add(e.work, kOurs, [&e](benchmark::State& st) {
            const ZoGeImpEllipArc3d arc = perimeterEllipse(e);
            for (auto _ : st)
                benchmark::DoNotOptimize(oursPerimeter(arc));
            // Set after the loop, so this extra evaluation is not timed.
            st.counters["error"] = std::fabs(oursPerimeter(arc) - e.exact);
        });
#ifdef ZOGE_BENCH_OCCT
        add(e.work, kOcct, [&e](benchmark::State& st) {
            const GeomAdaptor_Curve c = occtEllipse(e);
            for (auto _ : st)
                benchmark::DoNotOptimize(occtPerimeter(c));
            st.counters["error"] = std::fabs(occtPerimeter(c) - e.exact);
        });
#endif
    }
}

// ---------------------------------------------------------------------------------------------
// The distance between two circles in crossing planes: about the origin in z = 0 and about
// (3, 0, 0) in y = 0, radius 1, 1 apart on the x axis. Ours is the generic curve-curve search
// (the arcs hand a pair that is not coplanar to it): 484 grid pairs, then Newton steps.

const char* const kCircleDistanceWork = "circle_circle_distance";
// The first circle reaches x = 1 and the second, centred at x = 3, reaches back to x = 2. The gap
// between them is therefore 1.
const double kCircleDistance = 1.0;

// The initialisers hold the whole input, so the check and the benchmark get the same two circles
// from a plain declaration.
struct OurCirclePair {
    ZoGeCircArc3d a{ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0};
    ZoGeCircArc3d b{ZoGePoint3d(3.0, 0.0, 0.0), ZoGeVector3d::kYAxis, 1.0};
};

#ifdef ZOGE_BENCH_OCCT
// The same circles as Open CASCADE curves. They are given by centre, normal and radius alone;
// where angle 0 falls makes no difference to a distance between full circles.
struct OcctCirclePair {
    Handle(Geom_Circle) a = new Geom_Circle(gp_Ax2(gp::Origin(), gp::DZ()), 1.0);
    Handle(Geom_Circle) b = new Geom_Circle(gp_Ax2(gp_Pnt(3.0, 0.0, 0.0), gp::DY()), 1.0);
};

double occtCircleDistance(const OcctCirclePair& c)
{
    // The search runs in this constructor, so timing a call to this function covers all of it
    // while the two curves are reused.
    GeomAPI_ExtremaCurveCurve extrema(c.a, c.b);
    return extrema.LowerDistance();
}
#endif

// The exact distance is known, so our answer is tested against it in every build and only
// afterwards against the peer. NaN fails the first test, since the comparison is negated.
void checkCircleDistance()
{
    const OurCirclePair ours;
    const double d = ours.a.distanceTo(ours.b);
    if (!(std::fabs(d - kCircleDistance) <= 1e-9))
        broken(kCircleDistanceWork, "distance " + std::to_string(d) + " is not 1");
#ifdef ZOGE_BENCH_OCCT
    expectClose(kCircleDistanceWork, kOcct, "distance", d, occtCircleDistance(OcctCirclePair()), 1e-9);
#endif
}

void registerCircleDistance()
{
    add(kCircleDistanceWork, kOurs, [](benchmark::State& st) {
        // Made once ahead of the loop, since the search is the work measured here. There is a
        // single pair, so no index cycles.
        const OurCirclePair in;
        for (auto _ : st)
            benchmark::DoNotOptimize(in.a.distanceTo(in.b));
    });
#ifdef ZOGE_BENCH_OCCT
    add(kCircleDistanceWork, kOcct, [](benchmark::State& st) {
        const OcctCirclePair in;
        for (auto _ : st)
            benchmark::DoNotOptimize(occtCircleDistance(in));
    });
#endif
}

// Two ellipses, x^2/4 + y^2 = 1 and x^2 + y^2/4 = 1, through a fresh 2D intersection object:
// no curve class solves the pair, so this is the generic search over bounding trees.
const char* const kEllipseEllipseWork = "ellipse_ellipse_intersection_object_2d";

ZoGeEllipArc2d ourWideEllipse() { return ZoGeEllipArc2d(ZoGePoint2d::kOrigin, ZoGeVector2d::kXAxis, ZoGeVector2d::kYAxis, 2.0, 1.0); }
// The long axis runs along y and the short one along -x. The minus sign keeps the second axis a
// quarter turn counter-clockwise from the first, the same sense as in the wide ellipse.
ZoGeEllipArc2d ourTallEllipse() { return ZoGeEllipArc2d(ZoGePoint2d::kOrigin, ZoGeVector2d::kYAxis, -ZoGeVector2d::kXAxis, 2.0, 1.0); }

// Returns the points in whatever order the intersection object has them; callers sort them before
// comparing.
std::vector<ZoGePoint3d> ourEllipsePoints(const ZoGeEllipArc2d& a, const ZoGeEllipArc2d& b)
{
    const ZoGeCurveCurveInt2d cci(a, b);
    std::vector<ZoGePoint3d> pts;
    for (int i = 0; i < cci.numIntPoints(); ++i)
        pts.emplace_back(cci.intPoint(i).x, cci.intPoint(i).y, 0.0);
    return pts;
}

#ifdef ZOGE_BENCH_OCCT
// The direction given is that of the long axis, so (1, 0) yields the wide ellipse and (0, 1) the
// tall one. The short axis follows from it.
Handle(Geom2d_Ellipse) occtEllipse2d(double dx, double dy)
{
    return new Geom2d_Ellipse(gp_Elips2d(gp_Ax2d(gp_Pnt2d(0.0, 0.0), gp_Dir2d(dx, dy)), 2.0, 1.0));
}
#endif

void checkEllipseEllipse()
{
    const std::vector<ZoGePoint3d> ours = ourEllipsePoints(ourWideEllipse(), ourTallEllipse());
    // The ellipses swap x and y, so they cross where the two are equal in size: x*x/4 + x*x = 1
    // gives x*x = 4/5, and x = 2 / sqrt(5), about 0.894. The four sign combinations are the four
    // points.
    const double c = 2.0 / std::sqrt(5.0);
    std::vector<ZoGePoint3d> exact = {ZoGePoint3d(c, c, 0), ZoGePoint3d(-c, c, 0), ZoGePoint3d(-c, -c, 0),
                                      ZoGePoint3d(c, -c, 0)};
    // Must come before the loop below, which indexes four points without looking at the size.
    if (ours.size() != 4)
        broken(kEllipseEllipseWork, "the ellipses cross four times");
    sortPoints(exact);
    std::vector<ZoGePoint3d> sorted = ours;
    sortPoints(sorted);
    for (std::size_t i = 0; i < 4; ++i)
        if (sorted[i].distanceTo(exact[i]) > 1e-9)
            broken(kEllipseEllipseWork, "a point is off the closed form");
#ifdef ZOGE_BENCH_OCCT
    Geom2dAPI_InterCurveCurve inter(occtEllipse2d(1, 0), occtEllipse2d(0, 1), kOcctIntTol);
    std::vector<ZoGePoint3d> theirs;
    for (int i = 1; i <= inter.NbPoints(); ++i)
        theirs.emplace_back(inter.Point(i).X(), inter.Point(i).Y(), 0.0);
    comparePoints(kEllipseEllipseWork, kOcct, ours, theirs, 1e-8);
#endif
}

// Both ellipses are built before the loop and the intersection object inside it, so each iteration
// repeats the complete search on the same pair.
void registerEllipseEllipse()
{
    add(kEllipseEllipseWork, kOurs, [](benchmark::State& st) {
        const ZoGeEllipArc2d a = ourWideEllipse();
        const ZoGeEllipArc2d b = ourTallEllipse();
        for (auto _ : st) {
            const ZoGeCurveCurveInt2d cci(a, b);
            const int n = cci.numIntPoints();
            for (int j = 0; j < n; ++j) {
                const ZoGePoint2d p = cci.intPoint(j);
                benchmark::DoNotOptimize(p);
            }
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kEllipseEllipseWork, kOcct, [](benchmark::State& st) {
        const Handle(Geom2d_Ellipse) a = occtEllipse2d(1, 0);
        const Handle(Geom2d_Ellipse) b = occtEllipse2d(0, 1);
        for (auto _ : st) {
            Geom2dAPI_InterCurveCurve inter(a, b, kOcctIntTol);
            const int n = inter.NbPoints();
            for (int j = 1; j <= n; ++j) {
                const gp_Pnt2d p = inter.Point(j);
                benchmark::DoNotOptimize(p);
            }
        }
    });
#endif
}

// ---------------------------------------------------------------------------------------------
// Closest point of an ellipse to a point: 1024 queries on full and open ellipses in the plane
// z = 0, a quarter in general position, a quarter within 1e-12 of either axis, a quarter on
// the ellipse, a quarter inside; each answer is the nearer of the ends and the stationary
// points on the arc.

const char* const kEllipseClosestWork = "closest_point_ellipse";

struct EllipseQuery {
    ZoGePoint3d center;
    // major and minor are half-lengths with minor below major. start and end are ellipse
    // parameters in radians, where the point is (major * cos t, minor * sin t), and not angles
    // seen from the centre. rotation turns the long axis away from the x axis.
    double major, minor, start, end, rotation;
    ZoGePoint3d query;
    // Within 1e-12 of the major axis, where the nearer of two mirror images may differ by
    // twice that offset: the arc keeps the one above the axis when it is on the arc.
    bool nearMajorAxis;
};

// Both the shape and the kind of query follow from k alone, so the mix stays fixed whatever the
// random values are.
const std::vector<EllipseQuery>& ellipseQueries()
{
    static const std::vector<EllipseQuery> set = [] {
        Rng rng(2026);
        std::vector<EllipseQuery> v;
        for (std::size_t k = 0; k < kSetSize; ++k) {
            EllipseQuery q;
            q.center = ZoGePoint3d(rng.uniform(-10, 10), rng.uniform(-10, 10), 0.0);
            q.major = rng.uniform(1, 8);
            q.minor = q.major * rng.uniform(0.1, 0.95);
            q.rotation = rng.uniform(0, kTwoPi);
            // Odd entries are open arcs and even ones full ellipses. The query kind below changes
            // every two entries, so each kind meets both shapes.
            const bool open = k % 2 == 1;
            q.start = open ? rng.uniform(0, kTwoPi) : 0.0;
            q.end = open ? q.start + rng.uniform(0.5, 5.5) : kTwoPi;
            // x and y are in the ellipse's own frame, along its long and short axes, and reach up
            // to two half-lengths from the centre. They are turned and moved into place at the
            // end.
            double x = rng.uniform(-2, 2) * q.major;
            double y = rng.uniform(-2, 2) * q.minor;
            q.nearMajorAxis = false;
            // Evaluated from left to right as (k % 8) / 2, so k = 0 and 1 give 0, 2 and 3 give 1,
            // 4 and 5 give 2, and 6 and 7 give 3.
            switch (k % 8 / 2) {
            case 1:
                (k % 16 < 8 ? x : y) = rng.uniform(-1e-12, 1e-12);
                // The conditional above picks which coordinate to overwrite. For k = 2 and 3, x
                // becomes tiny and the query sits by the short axis; for k = 10 and 11, y does and
                // it sits by the long one. Only the second case needs the wider allowance in the
                // check.
                q.nearMajorAxis = k % 16 >= 8;
                break;
            case 2: {
                // The parameter covers the full turn even for an open arc, so the query may lie on
                // the part of the ellipse that the arc leaves out. The closest point is then
                // elsewhere on the arc, possibly at an end.
                const double a = rng.uniform(0, kTwoPi);
                x = q.major * std::cos(a);
                y = q.minor * std::sin(a);
                break;
            }
            case 3:
                // Scaling by 0.4 brings the reach down from 2 half-lengths to 0.8 along each axis,
                // towards the centre.
                x *= 0.4;
                y *= 0.4;
                break;
            default:
                break;
            }
            const double c = std::cos(q.rotation), s = std::sin(q.rotation);
            // Rotates first and then adds the centre; the other order would swing the query around
            // the origin. The random z lifts it off the ellipse's plane, so our class has to cope
            // with a query that is not in the plane.
            q.query = ZoGePoint3d(q.center.x + c * x - s * y, q.center.y + s * x + c * y, rng.uniform(-1, 1));
            v.push_back(q);
        }
        return v;
    }();
    return set;
}

// Builds the two perpendicular unit axes from the rotation, the second a quarter turn
// counter-clockwise from the first. That is the same frame in which ellipseQueries() placed its
// queries.
ZoGeEllipArc3d oursEllipse(const EllipseQuery& q)
{
    const ZoGeVector3d u(std::cos(q.rotation), std::sin(q.rotation), 0.0);
    const ZoGeVector3d v(-std::sin(q.rotation), std::cos(q.rotation), 0.0);
    return ZoGeEllipArc3d(q.center, u, v, q.major, q.minor, q.start, q.end);
}

// The distance in the plane of the ellipse (the queries lie off it by up to 1).
double planeDistance(const ZoGePoint3d& a, const ZoGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

#ifdef ZOGE_BENCH_OCCT
gp_Elips occtElips(const EllipseQuery& q)
{
    // Z as the normal and the rotated long axis as the reference direction give the same parameter
    // as oursEllipse(), so start and end can be used on both sides.
    return gp_Elips(gp_Ax2(toOcct(q.center), gp::DZ(), gp_Dir(std::cos(q.rotation), std::sin(q.rotation), 0.0)),
                    q.major, q.minor);
}

// The nearer of the projections' nearest point and the ends.
double occtNearest(const gp_Pnt& p, const gp_Pnt& a, const gp_Pnt& b, double projected)
{
    // The ends lie in the plane z = 0, so the query is flattened before the distances are taken.
    // projected must already be such a flat distance, or a huge value when there was no
    // projection.
    const gp_Pnt flat(p.X(), p.Y(), 0.0);
    return std::min(projected, std::min(flat.Distance(a), flat.Distance(b)));
}
#endif

// Compares distances and not points: where two points of the arc are almost equally near, either
// is a fair answer, but the distance is the same.
void checkEllipseClosest()
{
    const auto& qs = ellipseQueries();
    for (std::size_t k = 0; k < kSetSize; ++k) {
        const EllipseQuery& q = qs[k];
        const ZoGeEllipArc3d arc = oursEllipse(q);
        // The query goes in with its z and the distance is then measured without it. Height adds
        // the same amount to the squared distance of each point on the ellipse, so the closest
        // point does not depend on it.
        const double ours = planeDistance(arc.closestPointTo(q.query, ZoGeContext::gTol), q.query);
        if (!std::isfinite(ours))
            broken(kEllipseClosestWork, "no closest point");
#ifdef ZOGE_BENCH_OCCT
        const gp_Elips e = occtElips(q);
        const gp_Pnt a = ElCLib::Value(q.start, e), b = ElCLib::Value(q.end, e);
        const gp_Pnt p(q.query.x, q.query.y, 0.0);
        Handle(Geom_TrimmedCurve) c = new Geom_TrimmedCurve(new Geom_Ellipse(e), q.start, q.end);
        GeomAPI_ProjectPointOnCurve proj(p, c);
        // With no foot on the arc, 1e300 loses against any real distance and an end decides.
        const double viaApi = occtNearest(p, a, b, proj.NbPoints() > 0 ? proj.LowerDistance() : 1e300);
        // Within 1e-12 of the long axis, choosing the mirror image can change the distance by up
        // to 2e-12. Adding the usual 1e-12 gives the 3e-12 allowed there.
        const double allowed = q.nearMajorAxis ? 3e-12 : 1e-12;
        expectClose(kEllipseClosestWork, kOcct, ("distance " + std::to_string(k)).c_str(), ours, viaApi, allowed);
        Extrema_ExtPElC ext(p, e, Precision::Confusion(), q.start, q.end);
        // Starts above any real distance, so that an empty list of extrema leaves the decision to
        // the ends in occtNearest().
        double best = 1e300;
        for (int i = 1; ext.IsDone() && i <= ext.NbExt(); ++i)
            best = std::min(best, std::sqrt(ext.SquareDistance(i)));
        expectClose(kEllipseClosestWork, kOcctClosed, ("distance " + std::to_string(k)).c_str(), ours,
                    occtNearest(p, a, b, best), allowed);
#endif
    }
}

// Arcs, curves and flattened points are prepared before each loop, so the rows time the search on
// ready shapes.
void registerEllipseClosest()
{
    add(kEllipseClosestWork, kOurs, [](benchmark::State& st) {
        const auto& qs = ellipseQueries();
        std::vector<ZoGeEllipArc3d> arcs;
        arcs.reserve(kSetSize);
        for (const EllipseQuery& q : qs)
            arcs.push_back(oursEllipse(q));
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            benchmark::DoNotOptimize(arcs[k].closestPointTo(qs[k].query, ZoGeContext::gTol));
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kEllipseClosestWork, kOcct, [](benchmark::State& st) {
        const auto& qs = ellipseQueries();
        std::vector<Handle(Geom_TrimmedCurve)> curves;
        std::vector<gp_Pnt> points;
        for (const EllipseQuery& q : qs) {
            curves.push_back(new Geom_TrimmedCurve(new Geom_Ellipse(occtElips(q)), q.start, q.end));
            points.push_back(gp_Pnt(q.query.x, q.query.y, 0.0));
        }
        // One projector serves all queries through Init(), so its construction is not repeated in
        // the loop. Each Init() replaces the previous result.
        GeomAPI_ProjectPointOnCurve proj;
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            proj.Init(points[k], curves[k]);
            // The parameter can be read only if there is a projection, hence the test and the
            // plain 0.0 otherwise. The value matters only as something the compiler must produce.
            benchmark::DoNotOptimize(proj.NbPoints() > 0 ? proj.LowerDistanceParameter() : 0.0);
        }
    });
    add(kEllipseClosestWork, kOcctClosed, [](benchmark::State& st) {
        const auto& qs = ellipseQueries();
        std::vector<gp_Elips> elips;
        std::vector<gp_Pnt> points;
        for (const EllipseQuery& q : qs) {
            elips.push_back(occtElips(q));
            points.push_back(gp_Pnt(q.query.x, q.query.y, 0.0));
        }
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            Extrema_ExtPElC ext(points[k], elips[k], Precision::Confusion(), qs[k].start, qs[k].end);
            double best = 1e300;
            // Squared distances rank the extrema in the same order, so no root is taken.
            for (int j = 1; ext.IsDone() && j <= ext.NbExt(); ++j)
                best = std::min(best, ext.SquareDistance(j));
            benchmark::DoNotOptimize(best);
        }
    });
#endif
}

// ---------------------------------------------------------------------------------------------
// Closest points of a circular arc and a line piercing its plane, and of two coplanar circles.
// Ours is the public `ZoGeCircArc3d::closestPointTo(const ZoGeCurve3d&, ZoGePoint3d&, tol)`, as
// a user calls it; the answers compared are the distances between the two points.

const char* const kArcLineSkewWork = "arc_line_closest_skew";
const char* const kCircleCircleClosestWork = "circle_circle_closest";

// Arcs in general position in space, three in four open (a quarter turn to a whole turn less
// a little), one in four a full circle; each with an unbounded line through a point near it,
// at 12 to 90 degrees to its plane.
struct ArcLine {
    ZoGePoint3d center;
    // refVec is a unit vector in the arc's plane, square to normal. It marks angle 0, and both
    // libraries receive it, since otherwise start and end would describe different arcs.
    ZoGeVector3d normal, refVec;
    double radius, start, end;
    ZoGePoint3d linePoint;
    ZoGeVector3d lineDir;
};

// Draws an arc and a line near it, then drops lines that are too flat to the arc's plane or that
// pierce it almost on the circle. What remains has a distance that both libraries can reach to
// many digits.
const std::vector<ArcLine>& arcLines()
{
    static const std::vector<ArcLine> set = [] {
        Rng rng(0x7a05e108);
        std::vector<ArcLine> v;
        while (v.size() < kSetSize) {
            ArcLine c;
            c.center = randomPoint(rng, 100.0);
            c.normal = randomUnit(rng);
            c.refVec = c.normal.perpVector().normal();
            c.radius = rng.uniform(1.0, 20.0);
            // Based on how many entries have been accepted, not on how many were tried. A rejected
            // draw is repeated with the same kind, so exactly one entry in four is a full circle.
            const bool full = v.size() % 4 == 3;
            c.start = full ? 0.0 : rng.uniform(0.0, kTwoPi);
            c.end = full ? kTwoPi : c.start + rng.uniform(0.5 * kPi, 1.9 * kPi);
            c.lineDir = randomUnit(rng);
            // The dot product of the unit direction and the unit normal is the sine of the angle
            // between line and plane. Below 0.2, about 11.5 degrees, the line is dropped.
            const double sine = std::fabs(c.lineDir.dotProduct(c.normal));
            if (sine < 0.2)
                continue;
            const ZoGeVector3d off(rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1));
            c.linePoint = c.center + off * (1.5 * c.radius);
            // Where the line meets the plane: within a hair of the circle the distance has a
            // corner at 0, which two correct libraries resolve to different last digits.
            const double h = (c.center - c.linePoint).dotProduct(c.normal) / c.lineDir.dotProduct(c.normal);
            const ZoGePoint3d meet = c.linePoint + c.lineDir * h;
            if (std::fabs(meet.distanceTo(c.center) - c.radius) < 1e-3 * c.radius)
                continue;
            v.push_back(c);
        }
        return v;
    }();
    return set;
}

// Shared by the check and the benchmark, so both work on the same arc.
ZoGeCircArc3d ourArc(const ArcLine& c)
{
    return ZoGeCircArc3d(c.center, c.normal, c.refVec, c.radius, c.start, c.end);
}

double ourArcLineDistance(const ZoGeCircArc3d& arc, const ZoGeLine3d& line)
{
    ZoGePoint3d onLine;
    // The call returns the point on the arc and writes the matching point on the line into its
    // second argument. The distance between the two is what gets compared.
    const ZoGePoint3d onArc = arc.closestPointTo(line, onLine, ZoGeContext::gTol);
    return onArc.distanceTo(onLine);
}

#ifdef ZOGE_BENCH_OCCT
gp_Circ occtCirc(const ArcLine& c)
{
    // The third vector fixes angle 0. Without it Open CASCADE would choose a direction of its own,
    // and start and end would no longer match our arc.
    return gp_Circ(gp_Ax2(toOcct(c.center), toOcctDir(c.normal), toOcctDir(c.refVec)), c.radius);
}

gp_Lin occtLin(const ArcLine& c) { return gp_Lin(toOcct(c.linePoint), toOcctDir(c.lineDir)); }

Handle(Geom_TrimmedCurve) occtArc(const ArcLine& c)
{
    return new Geom_TrimmedCurve(new Geom_Circle(occtCirc(c)), c.start, c.end);
}

// The general API: every extremum of the pair and the arc's ends.
double occtArcLineApi(GeomAPI_ExtremaCurveCurve& ext, const Handle(Geom_Curve)& arc, const Handle(Geom_Curve)& line)
{
    // Init() replaces whatever ext held before, so one object can go through the whole set. The
    // caller owns it and decides how long it lives.
    ext.Init(arc, line);
    return ext.TotalLowerDistance();
}

// The closed form on the full circle, restricted to the arc by hand as its caller would: the
// extrema whose circle point lies on the arc, and the arc's ends against the line.
double occtArcLineClosed(const gp_Lin& line, const gp_Circ& circle, double start, double sweep, const gp_Pnt& e1,
                         const gp_Pnt& e2)
{
    // Starting from the ends gives a valid answer even if no extremum lies on the arc. All
    // comparisons use squared distances, and the one root is taken at the end.
    double best = std::min(line.SquareDistance(e1), line.SquareDistance(e2));
    Extrema_ExtElC ext(line, circle, Precision::Confusion());
    for (int i = 1; ext.IsDone() && !ext.IsParallel() && i <= ext.NbExt(); ++i) {
        Extrema_POnCurv onLine, onCircle;
        ext.Points(i, onLine, onCircle);
        // Brings the extremum's angle into one positive turn from the arc's start, so that a
        // single comparison with the sweep decides whether it is on the arc.
        double rel = std::fmod(onCircle.Parameter() - start, kTwoPi);
        if (rel < 0.0)
            rel += kTwoPi;
        if (rel <= sweep)
            best = std::min(best, ext.SquareDistance(i));
    }
    return std::sqrt(best);
}

// One set for both rows: arcs and lines feed the general API, while circles, lins, starts and ends
// feed the closed form. All six vectors share the index of arcLines().
struct OcctArcLines {
    std::vector<Handle(Geom_Curve)> arcs, lines;
    std::vector<gp_Circ> circles;
    std::vector<gp_Lin> lins;
    std::vector<gp_Pnt> starts, ends;
};

OcctArcLines occtArcLines()
{
    OcctArcLines o;
    for (const ArcLine& c : arcLines()) {
        o.arcs.push_back(occtArc(c));
        o.lines.push_back(new Geom_Line(occtLin(c)));
        o.circles.push_back(occtCirc(c));
        o.lins.push_back(occtLin(c));
        // The ends are the arc's data, as ours are: found once, before timing.
        o.starts.push_back(ElCLib::Value(c.start, o.circles.back()));
        // Start and end are parameters on the full circle, which accepts an end beyond one turn.
        o.ends.push_back(ElCLib::Value(c.end, o.circles.back()));
    }
    return o;
}
#endif

// Our distance is tested for being finite in every build, and then compared with both of the
// peer's routes. The entry number goes into the message, so a failing arc and line can be found
// again.
void checkArcLineSkew()
{
    const auto& in = arcLines();
#ifdef ZOGE_BENCH_OCCT
    const OcctArcLines theirs = occtArcLines();
    // One extrema object for the whole loop, as in the timed run, so the check also covers its
    // reuse from pair to pair.
    GeomAPI_ExtremaCurveCurve ext;
#endif
    for (std::size_t k = 0; k < kSetSize; ++k) {
        const ArcLine& c = in[k];
        const double ours = ourArcLineDistance(ourArc(c), ZoGeLine3d(c.linePoint, c.lineDir));
        if (!std::isfinite(ours))
            broken(kArcLineSkewWork, "no closest point");
#ifdef ZOGE_BENCH_OCCT
        const std::string what = "distance " + std::to_string(k);
        expectClose(kArcLineSkewWork, kOcct, what.c_str(), ours,
                    occtArcLineApi(ext, theirs.arcs[k], theirs.lines[k]), 1e-10);
        expectClose(kArcLineSkewWork, kOcctClosed, what.c_str(), ours,
                    occtArcLineClosed(theirs.lins[k], theirs.circles[k], c.start, c.end - c.start,
                                      theirs.starts[k], theirs.ends[k]),
                    1e-10);
#endif
    }
}

// Each row prepares its arcs and lines first. The timed part is one closest-point request,
// including the restriction to the arc's sweep.
void registerArcLineSkew()
{
    add(kArcLineSkewWork, kOurs, [](benchmark::State& st) {
        std::vector<ZoGeCircArc3d> arcs;
        std::vector<ZoGeLine3d> lines;
        for (const ArcLine& c : arcLines()) {
            arcs.push_back(ourArc(c));
            lines.emplace_back(c.linePoint, c.lineDir);
        }
        std::size_t i = 0;
        // Declared outside the loop and overwritten by each call. It is handed to DoNotOptimize
        // along with the returned point, since both are results.
        ZoGePoint3d onLine;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            const ZoGePoint3d onArc = arcs[k].closestPointTo(lines[k], onLine, ZoGeContext::gTol);
            benchmark::DoNotOptimize(onArc);
            benchmark::DoNotOptimize(onLine);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kArcLineSkewWork, kOcct, [](benchmark::State& st) {
        const OcctArcLines in = occtArcLines();
        GeomAPI_ExtremaCurveCurve ext;
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            benchmark::DoNotOptimize(occtArcLineApi(ext, in.arcs[k], in.lines[k]));
        }
    });
    add(kArcLineSkewWork, kOcctClosed, [](benchmark::State& st) {
        const OcctArcLines in = occtArcLines();
        const auto& arcs = arcLines();
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            // Start and sweep come from arcLines() itself; the other arguments are the prepared
            // values at the same index.
            benchmark::DoNotOptimize(occtArcLineClosed(in.lins[k], in.circles[k], arcs[k].start,
                                                       arcs[k].end - arcs[k].start, in.starts[k], in.ends[k]));
        }
    });
#endif
}

// Full circles sharing a plane in general position in space: a third apart, a third one
// inside the other, a third crossing; none (nearly) tangent or concentric.
struct CoplanarCircles {
    ZoGePoint3d c1, c2;
    ZoGeVector3d normal;
    double r1, r2;
};

// Chooses the distance between the centres by the kind of pair wanted and then places the second
// centre in the first circle's plane. A rejected draw is repeated with the same kind, so the three
// kinds stay evenly mixed.
const std::vector<CoplanarCircles>& coplanarCircles()
{
    static const std::vector<CoplanarCircles> set = [] {
        Rng rng(0x7a05e109);
        std::vector<CoplanarCircles> v;
        while (v.size() < kSetSize) {
            CoplanarCircles c;
            c.c1 = randomPoint(rng, 100.0);
            c.normal = randomUnit(rng);
            c.r1 = rng.uniform(1.0, 20.0);
            c.r2 = rng.uniform(1.0, 20.0);
            const double sum = c.r1 + c.r2;
            const double diff = std::fabs(c.r1 - c.r2);
            double d = 0.0;
            // With radii 10 and 4, sum is 14 and diff is 6: circles apart get a distance from
            // 14.14 to 28, nested ones from 0.3 to 5.94, and crossing ones from 6 to 14.
            switch (v.size() % 3) {
            case 0:
                d = sum * rng.uniform(1.01, 2.0);
                break;
            case 1:
                d = diff * rng.uniform(0.05, 0.99);
                break;
            default:
                d = rng.uniform(diff, sum);
                break;
            }
            // Drops pairs near concentric or tangent, which includes nested pairs whose radii are
            // almost equal, because diff is then tiny.
            if (d < 1e-3 || std::fabs(d - sum) < 1e-3 || std::fabs(d - diff) < 1e-3)
                continue;
            const ZoGeVector3d u = c.normal.perpVector().normal();
            const double a = rng.uniform(0.0, kTwoPi);
            // u and normal x u are perpendicular unit vectors in the plane, so w is a unit vector
            // at angle a within it. Moving the centre by w * d keeps both circles in one plane, at
            // distance d.
            const ZoGeVector3d w = u * std::cos(a) + c.normal.crossProduct(u) * std::sin(a);
            c.c2 = c.c1 + w * d;
            v.push_back(c);
        }
        return v;
    }();
    return set;
}

#ifdef ZOGE_BENCH_OCCT
// The least distance of the extrema, 0 for circles that cross.
double occtCircleCircle(const gp_Circ& a, const gp_Circ& b)
{
    Extrema_ExtElC ext(a, b);
    // If the peer finds no extremum this stays huge, and so does its root, which then fails the
    // comparison in checkCircleCircleClosest() instead of passing as a distance.
    double best = 1e300;
    for (int i = 1; ext.IsDone() && !ext.IsParallel() && i <= ext.NbExt(); ++i)
        best = std::min(best, ext.SquareDistance(i));
    return std::sqrt(best);
}

gp_Circ occtCircle(const ZoGePoint3d& center, const ZoGeVector3d& normal, double radius)
{
    return gp_Circ(gp_Ax2(toOcct(center), toOcctDir(normal)), radius);
}
#endif

// Tests our distance against the closed form in every build, then against the peer. With radii 10
// and 4, centres 20 apart give 6, centres 3 apart give 3, and centres 8 apart give 0.
void checkCircleCircleClosest()
{
    int kinds[3] = {0, 0, 0};
    for (const CoplanarCircles& c : coplanarCircles()) {
        const ZoGeCircArc3d a(c.c1, c.normal, c.r1), b(c.c2, c.normal, c.r2);
        ZoGePoint3d onB;
        const double ours = a.closestPointTo(b, onB, ZoGeContext::gTol).distanceTo(onB);
        const double d = c.c1.distanceTo(c.c2);
        // Closed form: apart, nested, crossing.
        const double exact = d > c.r1 + c.r2 ? d - c.r1 - c.r2 : d < std::fabs(c.r1 - c.r2) ? std::fabs(c.r1 - c.r2) - d : 0.0;
        // Sorts the pair by the same two comparisons as the exact distance above: 0 for apart, 1
        // for nested, 2 for crossing. The totals are tested after the loop, so that a change to
        // the input cannot silently drop one of the kinds.
        ++kinds[d > c.r1 + c.r2 ? 0 : d < std::fabs(c.r1 - c.r2) ? 1 : 2];
        if (!(std::fabs(ours - exact) <= 1e-10))
            broken(kCircleCircleClosestWork, "distance " + std::to_string(ours) + " against " + std::to_string(exact));
#ifdef ZOGE_BENCH_OCCT
        expectClose(kCircleCircleClosestWork, kOcctClosed, "distance", ours,
                    occtCircleCircle(occtCircle(c.c1, c.normal, c.r1), occtCircle(c.c2, c.normal, c.r2)), 1e-10);
#endif
    }
    if (kinds[0] == 0 || kinds[1] == 0 || kinds[2] == 0)
        broken(kCircleCircleClosestWork, "the input set lacks apart, nested or crossing pairs");
}

// Both rows use whole circles built before the loop. The peer has one row, its closed form.
void registerCircleCircleClosest()
{
    add(kCircleCircleClosestWork, kOurs, [](benchmark::State& st) {
        std::vector<ZoGeCircArc3d> a, b;
        for (const CoplanarCircles& c : coplanarCircles()) {
            a.emplace_back(c.c1, c.normal, c.r1);
            b.emplace_back(c.c2, c.normal, c.r2);
        }
        std::size_t i = 0;
        // Receives the point on the second circle; the point on the first is the call's return
        // value.
        ZoGePoint3d onB;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            const ZoGePoint3d onA = a[k].closestPointTo(b[k], onB, ZoGeContext::gTol);
            benchmark::DoNotOptimize(onA);
            benchmark::DoNotOptimize(onB);
        }
    });
#ifdef ZOGE_BENCH_OCCT
    add(kCircleCircleClosestWork, kOcctClosed, [](benchmark::State& st) {
        std::vector<gp_Circ> a, b;
        for (const CoplanarCircles& c : coplanarCircles()) {
            a.push_back(occtCircle(c.c1, c.normal, c.r1));
            b.push_back(occtCircle(c.c2, c.normal, c.r2));
        }
        std::size_t i = 0;
        for (auto _ : st) {
            const std::size_t k = i++ & (kSetSize - 1);
            benchmark::DoNotOptimize(occtCircleCircle(a[k], b[k]));
        }
    });
#endif
}

// All checks stand before the first registration, and a failed check ends the process, so no
// timing can start from answers that differ. The checks also create the shared input sets, which
// are then ready when the timed runs ask for them. A new benchmark needs a line in both halves.
void checkAndRegister()
{
    checkSegArc();
    checkSegArc2d();
    checkSegArcClosed();
    checkArcArc();
    checkLineLine();
    checkClosest();
    checkCreate();
    checkArcPlane();
    checkPerimeters();
    checkEllipseClosest();
    checkCircleDistance();
    checkEllipseEllipse();
    checkArcLineSkew();
    checkCircleCircleClosest();

    // From here on nothing is measured yet: these calls put the benchmarks on the framework's
    // list, and runAll() starts them afterwards.
    registerSegArc();
    registerSegArc2d();
    registerSegArcClosed();
    registerArcArc();
    registerLineLine();
    registerClosest();
    registerCreate();
    registerArcPlane();
    registerPerimeters();
    registerEllipseClosest();
    registerCircleDistance();
    registerEllipseEllipse();
    registerArcLineSkew();
    registerCircleCircleClosest();
}

} // namespace

// runAll() reads the command line first and returns 1 on an unknown argument, before any check
// runs. Otherwise it calls checkAndRegister() and then runs the selected benchmarks.
int main(int argc, char** argv) { return zbench::runAll(argc, argv, checkAndRegister); }
