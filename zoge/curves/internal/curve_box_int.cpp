// The box-based intersections: both curves covered by bounding trees, node pairs whose boxes
// meet refined until they are small and straight enough for a local solve; a curve against
// a line by its tree against the segment; a curve against itself by its tree against itself.
#include "zoge/curves/internal/curve_box_int.h"

#include <cmath>
#include <cstdint>

#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/curves/curve_int_data.h"
#include "zoge/curves/imp_curve3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/curves/internal/imp_curve_bound_tree.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/imp_interval.h"
#include "zoge/foundation/internal/scope_guard.h"
#include "zoge/foundation/matrix3d.h"

namespace {

// Open ends of a linear partner, as the bounding tree of a line cuts them.
const double kOpenLineEnd = 1e6;
// Cones narrower than this mark nearly straight pieces, solved instead of split.
const double kStraightAngle = 0.2;
// The same for pieces whose partner has no valid cone.
const double kStraightAngleNoCone = 0.1;
// A piece whose valid cone is narrower than this cannot cross itself.
const double kSelfStraightAngle = 1.0;
// Grow length of the result arrays.
const int kResultGrowLength = 8;

// The solved pairs of parameters, in the order the descent found them.
struct Results {
    Results() : t(0, kResultGrowLength), s(0, kResultGrowLength) {}
    ZoArray<double> t;
    ZoArray<double> s;
    int lost = 0;

    void add(double a, double b)
    {
        const int n = t.logicalLength();
        t.append(a);
        s.append(b);
        // Array storage that could not grow loses the pair: the result is then partial.
        if (t.logicalLength() != n + 1 || s.logicalLength() != n + 1) {
            t.setLogicalLength(n);
            s.setLogicalLength(n);
            lost = 1;
        }
    }
    int count() const { return t.logicalLength(); }
    void removeAt(int i)
    {
        t.removeAt(i);
        s.removeAt(i);
    }
};

double lower(const ZoGeCurveBoundNode& node) { return node.range.lowerBound(); }
double upper(const ZoGeCurveBoundNode& node) { return node.range.upperBound(); }
double middle(const ZoGeCurveBoundNode& node) { return (lower(node) + upper(node)) * 0.5; }

// A range that halves no further in double: its middle is one of its ends.
int cannotHalve(const ZoGeCurveBoundNode& node)
{
    const double m = middle(node);
    return !(lower(node) < m && m < upper(node));
}

// Makes node current and prepares it; 0 when the descent yields nothing there.
int prepare(ZoGeImpCurveBoundTree& tree, ZoGeCurveBoundNode* node, ZoGeImpPointOnCurve3d& pc,
            double tol, double& angle)
{
    tree.cursor().setCurrent(node);
    angle = 0.0;
    return prepareCurveBoundNode(tree, pc, tol, angle);
}

// The nodes a descent has prepared, with the angles prepare answered. While the descent runs
// a prepared node's box and cone stay as they are, so a node met again in another pair is
// answered from here instead of measuring its cone again. A full table just stops caching.
class PreparedNodes {
public:
    int find(const ZoGeCurveBoundNode* node, double& angle) const
    {
        for (int k = 0, i = slot(node); k < kSlots; ++k, i = (i + 1) % kSlots) {
            if (mNodes[i] == nullptr)
                return 0;
            if (mNodes[i] == node) {
                angle = mAngles[i];
                return 1;
            }
        }
        return 0;
    }

    void add(const ZoGeCurveBoundNode* node, double angle)
    {
        if (mUsed >= kSlots / 2)
            return; // keep probes short
        int i = slot(node);
        while (mNodes[i] != nullptr)
            i = (i + 1) % kSlots;
        mNodes[i] = node;
        mAngles[i] = angle;
        ++mUsed;
    }

private:
    static constexpr int kSlots = 128;

    static int slot(const ZoGeCurveBoundNode* node)
    {
        return static_cast<int>((reinterpret_cast<std::uintptr_t>(node) / alignof(ZoGeCurveBoundNode)) % kSlots);
    }

    const ZoGeCurveBoundNode* mNodes[kSlots] = {};
    double mAngles[kSlots] = {};
    int mUsed = 0;
};

// The cones of two prepared nodes show no parallel or anti-parallel tangents.
int transversal(const ZoGeCurveBoundNode& a, const ZoGeCurveBoundNode& b, double tol)
{
    return a.coneValid && b.coneValid && a.cone.isDisjointBothSenses(b.cone, tol) ? 1 : 0;
}

// What the descents share: the trees, the two points on curves and the solves.
struct Descent {
    ZoGeImpCurveBoundTree* tree1;
    ZoGeImpCurveBoundTree* tree2;
    ZoGeImpPointOnCurve3d* pc1;
    ZoGeImpPointOnCurve3d* pc2;
    int n;
    ZoGeTol tol;
    Results* results;
    // A child could not be allocated: the results are partial.
    int failed;
    // The segment of the node-segment descent.
    NmVector p0;
    NmVector p1;
    NmBoundBlock segmentBox;
    PreparedNodes prepared;

    double tolValue() const { return tol.equalPoint(); }

    // prepare, answered from the table for a node this descent has prepared before.
    int prepareNode(ZoGeImpCurveBoundTree& tree, ZoGeCurveBoundNode* node, ZoGeImpPointOnCurve3d& pc,
                    double ptol, double& angle)
    {
        if (prepared.find(node, angle)) {
            tree.cursor().setCurrent(node);
            return 1;
        }
        const int ok = prepare(tree, node, pc, ptol, angle);
        if (ok != 0)
            prepared.add(node, angle);
        return ok;
    }

    ZoGeCurveBoundNode* child(ZoGeImpCurveBoundTree& tree, ZoGeCurveBoundNode* node, int side)
    {
        tree.cursor().setCurrent(node);
        ZoGeCurveBoundNode* c = splitCurveBoundNode(tree, side);
        if (c == nullptr)
            failed = 1;
        return c;
    }

    // One solve bounded by the two ranges from (t, s); appends a success.
    int solve(int refined, int lineMode, const ZoGeImpInterval& r1, const ZoGeImpInterval& r2,
              double t, double s)
    {
        NmVector x(2);
        x[0] = t;
        x[1] = s;
        const int ok = refined != 0
                           ? intersectLocalRefined(*pc1, *pc2, n, lineMode, p0, p1, r1, r2, x, tol)
                           : intersectLocalByBoxes(*pc1, *pc2, n, lineMode, p0, p1, r1, r2, x, tol);
        if (ok != 0)
            results->add(x[0], x[1]);
        return ok;
    }

    void pair(ZoGeCurveBoundNode* a, ZoGeCurveBoundNode* b);
    void splitPair(ZoGeCurveBoundNode* a, ZoGeCurveBoundNode* b, int splitFirst);
    void segment(ZoGeCurveBoundNode* a);
    void self(ZoGeCurveBoundNode* a, ZoGeCurveBoundNode* b);
};

// Descends (each half of the split node, the other node) with the pair's own descent.
void Descent::splitPair(ZoGeCurveBoundNode* a, ZoGeCurveBoundNode* b, int splitFirst)
{
    ZoGeCurveBoundNode* split = splitFirst != 0 ? a : b;
    ZoGeImpCurveBoundTree& tree = splitFirst != 0 ? *tree1 : *tree2;
    if (cannotHalve(*split))
        return;
    const int selfPair = tree1 == tree2 && pc1 == pc2;
    for (int side = 0; side < 2; ++side) {
        ZoGeCurveBoundNode* c = child(tree, split, side);
        if (c == nullptr)
            return;
        ZoGeCurveBoundNode* na = splitFirst != 0 ? c : a;
        ZoGeCurveBoundNode* nb = splitFirst != 0 ? b : c;
        if (selfPair)
            self(na, nb);
        else
            pair(na, nb);
    }
}

void Descent::pair(ZoGeCurveBoundNode* a, ZoGeCurveBoundNode* b)
{
    double angleA = 0.0;
    double angleB = 0.0;
    if (prepareNode(*tree1, a, *pc1, tolValue(), angleA) == 0 ||
        prepareNode(*tree2, b, *pc2, tolValue(), angleB) == 0)
        return;
    if (a->box.isDisjoint(b->box, tolValue()) != 0)
        return;
    const ZoGeImpInterval& ra = a->range;
    const ZoGeImpInterval& rb = b->range;
    const int cross = transversal(*a, *b, tolValue());
    if (a->coneValid && b->coneValid) {
        if (cross != 0) {
            solve(0, 0, ra, rb, middle(*a), middle(*b));
            return;
        }
        if (angleA < kStraightAngle && angleB < kStraightAngle) {
            solve(1, 0, ra, rb, middle(*a), middle(*b));
            return;
        }
    } else if (angleA < kStraightAngleNoCone && angleB < kStraightAngleNoCone) {
        const int refined = cross == 0;
        if (a->coneValid) {
            solve(refined, 0, ra, rb, middle(*a), lower(*b));
            solve(refined, 0, ra, rb, middle(*a), upper(*b));
        } else if (b->coneValid) {
            solve(refined, 0, ra, rb, lower(*a), middle(*b));
            solve(refined, 0, ra, rb, upper(*a), middle(*b));
        } else {
            solve(refined, 0, ra, rb, lower(*a), lower(*b));
            solve(refined, 0, ra, rb, upper(*a), lower(*b));
            solve(refined, 0, ra, rb, lower(*a), upper(*b));
            solve(refined, 0, ra, rb, upper(*a), upper(*b));
        }
        return;
    }
    splitPair(a, b, angleA >= angleB);
}

void Descent::segment(ZoGeCurveBoundNode* a)
{
    double angle = 0.0;
    if (prepareNode(*tree1, a, *pc1, tolValue(), angle) == 0)
        return;
    if (a->box.isDisjoint(segmentBox, tolValue()) != 0)
        return;
    const ZoGeImpInterval& ra = a->range;
    const ZoGeImpInterval unit(0.0, 1.0, ZoGeImpInterval::kDefaultTol);
    double dir[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < n; ++i)
        dir[i] = p1[i] - p0[i];
    // A cone without a dimension cannot rule the direction out.
    const int along = a->cone.dim() > 0 ? a->cone.containsLineDirection(dir, tolValue()) : 1;
    if (a->coneValid) {
        if (along == 0) {
            solve(0, 1, ra, unit, middle(*a), 0.5);
            return;
        }
        if (angle < kStraightAngle) {
            solve(1, 1, ra, unit, middle(*a), 0.5);
            return;
        }
    } else if (angle < kStraightAngle) {
        solve(along, 1, ra, unit, lower(*a), 0.5);
        solve(along, 1, ra, unit, upper(*a), 0.5);
        return;
    }
    if (cannotHalve(*a))
        return;
    for (int side = 0; side < 2; ++side) {
        ZoGeCurveBoundNode* c = child(*tree1, a, side);
        if (c == nullptr)
            return;
        segment(c);
    }
}

void Descent::self(ZoGeCurveBoundNode* a, ZoGeCurveBoundNode* b)
{
    const double ptol = tolValue();
    if (upper(*a) - lower(*a) < ptol || upper(*b) - lower(*b) < ptol)
        return;
    double angleA = 0.0;
    double angleB = 0.0;
    if (prepareNode(*tree1, a, *pc1, ptol, angleA) == 0 || prepareNode(*tree1, b, *pc1, ptol, angleB) == 0)
        return;
    // Nodes that share parameters always meet; only apart ones are box-tested.
    if (upper(*a) < lower(*b) && a->box.isDisjoint(b->box, ptol) != 0)
        return;
    if (lower(*a) == lower(*b)) {
        if ((a->coneValid && angleA < kSelfStraightAngle) || angleA < kStraightAngleNoCone)
            return;
        if (cannotHalve(*a))
            return;
        ZoGeCurveBoundNode* l = child(*tree1, a, 0);
        if (l == nullptr)
            return;
        ZoGeCurveBoundNode* r = child(*tree1, a, 1);
        if (r == nullptr)
            return;
        self(l, l);
        self(l, r);
        self(r, r);
        return;
    }
    if (lower(*b) == upper(*a)) {
        if (angleA < kStraightAngleNoCone && angleB < kStraightAngleNoCone)
            return;
        if (a->coneValid && b->coneValid && a->cone.opposite().isDisjoint(b->cone, ptol) != 0)
            return;
    }
    if (a->coneValid && b->coneValid) {
        const int cross = transversal(*a, *b, ptol);
        if (cross != 0 || (angleA < kStraightAngle && angleB < kStraightAngle)) {
            solve(cross == 0, 0, a->range, b->range, middle(*a), middle(*b));
            return;
        }
    }
    splitPair(a, b, angleA >= angleB);
}

// ---------------------------------------------------------------------------------------
// Frames

// The frame in which curves in the plane lie at a constant third coordinate, level: the
// identity when the plane's normal is the z axis (answer 0), else the rotation taking it to
// z (answer 1).
int planeFrame(const ZoGeImpPlanarEnt& plane, const ZoGeVector3d& normal, const ZoGeTol& tol,
                ZoGeMatrix3d& frame, double& level)
{
    const ZoGePoint3d o = plane.pointOnPlane();
    ZoGeVector3d nz = plane.normal().normal(ZoGeContext::gTol);
    if (nz.dotProduct(normal) < 0.0)
        nz.negate();
    frame.setToIdentity();
    if (nz.isEqualTo(ZoGeVector3d::kZAxis, tol) || (-nz).isEqualTo(ZoGeVector3d::kZAxis, tol)) {
        level = o.z;
        return 0;
    }
    const ZoGeVector3d u = nz.perpVector().normal(ZoGeContext::gTol);
    const ZoGeVector3d v = nz.crossProduct(u);
    const ZoGeVector3d rows[3] = {u, v, nz};
    const double shift[3] = {o.x, o.y, o.z};
    for (int i = 0; i < 3; ++i) {
        frame(i, 0) = rows[i].x;
        frame(i, 1) = rows[i].y;
        frame(i, 2) = rows[i].z;
        frame(i, 3) = -shift[i];
    }
    level = nz.dotProduct(o - ZoGePoint3d::kOrigin) - o.z;
    return 1;
}

// Puts the points on curves and the normal into the frame; 0 when a point could not store
// its transform (it would then evaluate outside the frame).
int enterFrame(const ZoGeMatrix3d& frame, ZoGeImpPointOnCurve3d* a, ZoGeImpPointOnCurve3d* b,
               ZoGeVector3d& normal)
{
    a->transformBy(frame);
    if (b != nullptr)
        b->transformBy(frame);
    normal.transformBy(frame);
    return a->hasTransform() && (b == nullptr || b->hasTransform()) ? 1 : 0;
}

// Hands a tree back when the intersection is done: an uncached one is deleted.
void releaseTree(ZoGeImpCurveBoundTree*& tree)
{
    if (tree != nullptr)
        tree->deleteIfNotUsed();
    tree = nullptr;
}

double periodOf(const ZoGeImpCurve3d& curve)
{
    double period = 0.0;
    return curve.isPeriodic(period, 0) != 0 ? period : 0.0;
}

// Marks a record whose result is partial for want of memory.
int incomplete(ZoGeCurveIntData& record)
{
    record.markIncomplete();
    return 0;
}

// Records the pairs the descent found that the record does not hold yet: the point on the
// first curve, the second curve's parameter from secondParam(i, point), both configurations
// when the curves share a plane (pc1 and pc2 on the first and the second curve). 1 when
// there were any; a search that lost part of its work leaves the record incomplete.
template <class SecondParam>
int recordPairs(const Results& results, int failed, const ZoGeImpCurve3d& curve1,
                SecondParam secondParam, int classify, ZoGeImpPointOnCurve3d& pc1,
                ZoGeImpPointOnCurve3d& pc2, const ZoGeVector3d& nPrime, double period1,
                double period2, double pointTol, ZoGeCurveIntData& record, const ZoGeTol& tol)
{
    for (int i = 0; i < results.count(); ++i) {
        const double t = results.t[i];
        const ZoGePoint3d p = curve1.evalPoint(t);
        const double s = secondParam(i, p);
        if (containsIntPoint(p, t, s, record, tol, period1, period2) != 0)
            continue;
        ZoGe::ZoGeXConfig c1 = ZoGe::kXUnclassified;
        ZoGe::ZoGeXConfig c2 = ZoGe::kXUnclassified;
        if (classify != 0) {
            pc1.setParameter(t);
            pc2.setParameter(s);
            c1 = classifyIntersectionConfig(pc2, pc1, nPrime, tol);
            c2 = classifyIntersectionConfig(pc1, pc2, nPrime, tol);
        }
        record.addIntPoint(p, t, s, c1, c2, pointTol);
    }
    if (failed != 0 || results.lost != 0)
        return incomplete(record);
    return results.count() > 0 ? 1 : 0;
}

} // namespace

int intersectCurvesByBoxes(const ZoGeImpCurve3d& curve1, const ZoGeImpCurve3d& curve2,
                           const ZoGeImpInterval& range1, const ZoGeImpInterval& range2,
                           const ZoGeVector3d& normal, ZoGeCurveIntData& record,
                           const ZoGeTol& tol)
{
    ZoGeImpPointOnCurve3d pc1(curve1);
    ZoGeImpPointOnCurve3d pc2(curve2);
    int n = 3;
    ZoGeMatrix3d frame;
    double level = 0.0;
    ZoGeVector3d nPrime = normal;
    record.reset();

    ZoGeImpPlanarEnt plane;
    const int coplanar = curve1.isCoplanarWith(curve2, plane, tol);
    if (coplanar != 0) {
        if (planeFrame(plane, normal, tol, frame, level) != 0 &&
            enterFrame(frame, &pc1, &pc2, nPrime) == 0)
            return incomplete(record);
        n = 2;
    }

    Results results;
    Descent d{nullptr, nullptr, &pc1, &pc2, n, tol, &results, 0, NmVector(), NmVector(),
              NmBoundBlock(), PreparedNodes()};
    const auto trees = zoOnScopeExit([&d] {
        releaseTree(d.tree1);
        releaseTree(d.tree2);
    });
    getCurveBoundTree(pc1, range1, n, d.tree1, frame, level);
    if (d.tree1 == nullptr)
        return incomplete(record);

    const int lineMode = curve2.isKindOf(ZoGe::kLinearEnt3d, 0);
    if (lineMode != 0) {
        ZoGeImpInterval r2(ZoGeImpInterval::kDefaultTol);
        curve2.getInterval(r2, 0, 0);
        const double lo2 = r2.isBoundedBelow() ? r2.lowerBound() : -kOpenLineEnd;
        const double hi2 = r2.isBoundedAbove() ? r2.upperBound() : kOpenLineEnd;
        const ZoGePoint3d q0 = pc2.point(lo2);
        const ZoGePoint3d q1 = pc2.point(hi2);
        const double c0[3] = {q0.x, q0.y, q0.z};
        const double c1[3] = {q1.x, q1.y, q1.z};
        d.p0.reset(n, c0);
        d.p1.reset(n, c1);
        double edge[3];
        for (int i = 0; i < n; ++i)
            edge[i] = c1[i] - c0[i];
        const double* edges[1] = {edge};
        d.segmentBox.set(n, c0, 1, edges);
        d.segment(d.tree1->cursor().root());
    } else {
        getCurveBoundTree(pc2, range2, n, d.tree2, frame, level);
        if (d.tree2 == nullptr)
            return incomplete(record);
        d.pair(d.tree1->cursor().root(), d.tree2->cursor().root());
    }

    const auto secondParam = [&](int i, const ZoGePoint3d& p) {
        return lineMode != 0 ? curve2.paramOf(p, tol) : results.s[i];
    };
    return recordPairs(results, d.failed, curve1, secondParam, coplanar, pc1, pc2, nPrime,
                       periodOf(curve1), periodOf(curve2), tol.equalPoint(), record, tol);
}

int ZoGeImpCurve3d::intersectSelfByBoxes(const ZoGeImpCurve3d& curve, const ZoGeImpInterval& range,
                                         const ZoGeVector3d& normal, ZoGeCurveIntData& record,
                                         const ZoGeTol& tol)
{
    // Pairs this close to (lower, upper) of one whole period are the seam, not a crossing.
    const double kSeamGap = 1e-7;
    // A range spans one whole period when it differs from it by less than this.
    const double kWholePeriodSlack = 1.1102230246251565e-15;

    ZoGeImpPointOnCurve3d pcA(curve);
    ZoGeImpPointOnCurve3d pcB(curve);
    int n = 3;
    ZoGeMatrix3d frame;
    double level = 0.0;
    double ptol = tol.equalPoint();
    ZoGeVector3d nPrime = normal;
    record.reset();

    ZoGeImpPlanarEnt plane;
    const int planar = curve.isPlanar(plane, tol);
    if (planar != 0) {
        if (planeFrame(plane, normal, tol, frame, level) != 0 &&
            enterFrame(frame, &pcA, &pcB, nPrime) == 0)
            return incomplete(record);
        n = 2;
    }

    Results results;
    Descent d{nullptr, nullptr, &pcA, &pcA, n, tol, &results, 0, NmVector(), NmVector(),
              NmBoundBlock(), PreparedNodes()};
    const auto trees = zoOnScopeExit([&d] { releaseTree(d.tree1); });
    getCurveBoundTree(pcA, range, n, d.tree1, frame, level);
    if (d.tree1 == nullptr)
        return incomplete(record);
    d.tree2 = d.tree1;

    // The largest speed over the root's samples turns the point tolerance into one on the
    // parameter.
    ZoGeCurveBoundNode* root = d.tree1->cursor().root();
    NmVectorList& samples = d.tree1->samples();
    double speed = 0.0;
    NmVector v;
    samples.setCurrent(root->first);
    for (;;) {
        samples.currentValue(v);
        double ss = 0.0;
        for (int i = n; i < v.dim(); ++i)
            ss += v[i] * v[i];
        if (std::sqrt(ss) > speed)
            speed = std::sqrt(ss);
        if (samples.current() == root->last || samples.current() < 0)
            break;
        samples.next();
    }
    if (speed > 0.0)
        ptol /= speed;
    d.tol.setEqualPoint(ptol);

    d.self(root, root);

    double period = 0.0;
    const int periodic = curve.isPeriodic(period, 0);
    const double lo = range.lowerBound();
    const double hi = range.upperBound();
    if (periodic != 0 && range.isBounded() &&
        std::fabs(hi - lo - period) < kWholePeriodSlack) {
        for (int i = results.count() - 1; i >= 0; --i)
            if (std::fabs(results.t[i] - lo) < kSeamGap && std::fabs(results.s[i] - hi) < kSeamGap)
                results.removeAt(i);
    }

    const double seamPeriod = periodic != 0 ? period : 0.0;
    const auto secondParam = [&results](int i, const ZoGePoint3d&) { return results.s[i]; };
    return recordPairs(results, d.failed, curve, secondParam, planar, pcA, pcB, nPrime,
                       seamPeriod, seamPeriod, ptol, record, tol);
}
