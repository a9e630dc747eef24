/*
 * Finds the circles tangent to two lines with a given radius, or to three lines with the radius
 * left open. A line arrives as two points, and when these coincide it counts as a point the circle
 * passes through, so each case method hands its degenerate input on to a simpler one. The
 * constructors run the solver at once and the results gather through add(); a count of zero means
 * that no separate circle was found. Callers then read candidates by index or let nearestCandidate
 * or bestRadiusFit choose one.
 */
#include "zoge/analytic/internal/tangent_circles2d.h"

#include <cmath>

#include "zoge/foundation/context.h"

namespace {

// Below this a quadratic's leading coefficient, or a dot product of unit directions, is zero.
const double kQuadraticZero = 1e-13;

// Positive when b lies counterclockwise from a. For unit vectors it is the sine of the angle
// between them.
double cross(const ZoGeVector2d& a, const ZoGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

ZoGeVector2d unit(const ZoGeVector2d& v)
{
    return v.normal(ZoGeContext::gTol);
}

ZoGePoint2d middle(const ZoGePoint2d& a, const ZoGePoint2d& b)
{
    return ZoGePoint2d(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
}

double clampCosine(double c)
{
    // Rounding can lift the product of two unit vectors just above 1, where acos has no value. The
    // callers pass absolute values, so the lower end needs no clamp.
    return c > 1.0 ? 1.0 : c;
}

} // namespace

// The lines are kept as point and unit direction; the solver's distances, feet and crossings
// are the closed forms of the line classes' answers, without creating line objects.
namespace {

double distanceToLine(const ZoGePoint2d& q, const ZoGePoint2d& p, const ZoGeVector2d& d)
{
    // The direction has to be of unit length, or the result is scaled by it. For q - p = (3, 4)
    // and d = (1, 0) the distance is 4.
    return std::fabs(cross(d, q - p));
}

ZoGePoint2d footOnLine(const ZoGePoint2d& q, const ZoGePoint2d& p, const ZoGeVector2d& d)
{
    return p + d * (q - p).dotProduct(d);
}

// The crossing of two lines known not to be parallel.
ZoGePoint2d crossing(const ZoGePoint2d& p1, const ZoGeVector2d& d1, const ZoGePoint2d& p2,
                     const ZoGeVector2d& d2)
{
    // Solves for the step t along the first line. From (0, 0) along (1, 0) to the line through (3,
    // 4) along (0, 1), t is 3 / 1, which gives (3, 0). Parallel lines would divide by zero.
    const double t = cross(p2 - p1, d2) / cross(d1, d2);
    return p1 + d1 * t;
}

} // namespace

ZoGeTangentCircles2d::ZoGeTangentCircles2d(const ZoGePoint2d& a1, const ZoGePoint2d& b1,
                                           const ZoGePoint2d& a2, const ZoGePoint2d& b2,
                                           double r, const ZoGeTol& tol)
    : mRadii{0.0, 0.0, 0.0, 0.0}, mCount(0), mTol(tol)
{
    tangentToTwo(a1, b1, a2, b2, r);
}

ZoGeTangentCircles2d::ZoGeTangentCircles2d(const ZoGePoint2d& a1, const ZoGePoint2d& b1,
                                           const ZoGePoint2d& a2, const ZoGePoint2d& b2,
                                           const ZoGePoint2d& a3, const ZoGePoint2d& b3,
                                           const ZoGeTol& tol)
    : mRadii{0.0, 0.0, 0.0, 0.0}, mCount(0), mTol(tol)
{
    tangentToThree(a1, b1, a2, b2, a3, b3);
}

void ZoGeTangentCircles2d::getCandidate(int i, ZoGePoint2d& centre, double& radius) const
{
    // The index must be at least 0 and below the count.
    centre = mCentres[i];
    radius = mRadii[i];
}

// Measures to the centres and not to the circles. Returns -1 without candidates, and the lower
// index on a tie.
int ZoGeTangentCircles2d::nearestCandidate(const ZoGePoint2d& p) const
{
    if (mCount < 1)
        return -1;
    if (mCount == 1)
        return 0;
    int best = 0;
    double bestDistance = mCentres[0].distanceTo(p);
    for (int i = 1; i < mCount; ++i) {
        const double d = mCentres[i].distanceTo(p);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Sums how far each given point lies off the circle and picks the smallest sum. For centre (0, 0)
// and radius 5, the point (3, 4) adds 0 and (0, 7) adds 2. The second and third points may be
// null; without candidates the answer is -1.
int ZoGeTangentCircles2d::bestRadiusFit(const ZoGePoint2d& p1, const ZoGePoint2d* p2,
                                        const ZoGePoint2d* p3) const
{
    if (mCount < 1)
        return -1;
    if (mCount == 1)
        return 0;
    int best = 0;
    double bestError = 0.0;
    for (int i = 0; i < mCount; ++i) {
        double error = std::fabs(mRadii[i] - mCentres[i].distanceTo(p1));
        if (p2)
            error += std::fabs(mRadii[i] - mCentres[i].distanceTo(*p2));
        if (p3)
            error += std::fabs(mRadii[i] - mCentres[i].distanceTo(*p3));
        if (i == 0 || error < bestError) {
            best = i;
            bestError = error;
        }
    }
    return best;
}

// Returns 1 with real roots in ascending order, or 0 with x1 and x2 untouched. A vanishing leading
// coefficient gives the single linear root twice, which tangentToLineThroughTwoPoints relies on.
int ZoGeTangentCircles2d::solveQuadratic(double a, double b, double c, double& x1, double& x2)
{
    if (std::fabs(a) < kQuadraticZero) {
        if (std::fabs(b) < kQuadraticZero)
            return 0;
        x1 = x2 = -c / b;
        return 1;
    }
    const double disc = b * b - 4.0 * a * c;
    if (disc < 0.0)
        return 0;
    // Giving the root the sign of b adds two numbers of like sign, so no digits cancel; the other
    // root follows from the product c / a. For x² - 5x + 6, q is 3, the roots come out as 3 and 2,
    // and the swap below orders them.
    const double sigma = b > 0.0 ? 1.0 : -1.0;
    const double q = -0.5 * (b + sigma * std::sqrt(disc));
    x1 = q / a;
    // q is zero only when b and c both are: then both roots are zero.
    x2 = q == 0.0 ? x1 : c / q;
    if (x2 < x1) {
        const double t = x1;
        x1 = x2;
        x2 = t;
    }
    return 1;
}

double ZoGeTangentCircles2d::angleBetweenLines(const Line& l, const Line& m)
{
    if (l.d.isParallelTo(m.d, ZoGeContext::gTol))
        return 0.0;
    // The absolute value ignores which way the lines run, so the angle lies between 0 and a right
    // angle.
    return std::acos(clampCosine(std::fabs(l.d.dotProduct(m.d))));
}

// Two crossing lines cut the plane into four sectors. Both vectors lie in the same one when they
// fall on the same side of either line, given its normal; a vector on a line counts for both
// sides.
int ZoGeTangentCircles2d::inSameSector(const ZoGeVector2d& s, const ZoGeVector2d& nA,
                                       const ZoGeVector2d& w, const ZoGeVector2d& nB)
{
    return (s.dotProduct(nA) * w.dotProduct(nA) >= 0.0 && s.dotProduct(nB) * w.dotProduct(nB) >= 0.0)
               ? 1
               : 0;
}

// The callers have ruled out coincident points, which have no direction.
ZoGeTangentCircles2d::Line ZoGeTangentCircles2d::lineThrough(const ZoGePoint2d& a,
                                                              const ZoGePoint2d& b) const
{
    Line l;
    l.p = a;
    l.d = unit(b - a);
    return l;
}

int ZoGeTangentCircles2d::isParallel(const Line& l, const Line& m) const
{
    return l.d.isParallelTo(m.d, mTol);
}

// There is no bounds check here: mRadii starts with four entries, and no case of the solver adds
// more than four circles.
void ZoGeTangentCircles2d::add(const ZoGePoint2d& centre, double radius)
{
    mCentres[mCount] = centre;
    mRadii[mCount] = radius;
    ++mCount;
}

void ZoGeTangentCircles2d::tangentToTwo(const ZoGePoint2d& a1, const ZoGePoint2d& b1,
                                        const ZoGePoint2d& a2, const ZoGePoint2d& b2, double r)
{
    // If the other pair coincides as well, the next method sees that and looks for circles through
    // two points.
    if (a1.isEqualTo(b1, mTol)) {
        tangentToLineAndPoint(a2, b2, a1, r);
        return;
    }
    if (a2.isEqualTo(b2, mTol)) {
        tangentToLineAndPoint(a1, b1, a2, r);
        return;
    }
    mCount = 0;
    if (r < mTol.equalPoint())
        return;
    const Line l1 = lineThrough(a1, b1);
    const Line l2 = lineThrough(a2, b2);
    // Between parallel lines either no circle of this radius fits or a whole row of them does, so
    // none is listed.
    if (isParallel(l1, l2))
        return;
    // A centre lies at distance r from both lines, hence on a parallel shifted to either side. The
    // two shifts of each line cross in four centres: for the x and y axes and r = 2 these are (±2,
    // ±2).
    const ZoGeVector2d o1 = (l1.d * r).perpVector();
    const ZoGeVector2d o2 = (l2.d * r).perpVector();
    const double s1[2] = {1.0, -1.0};
    for (double i : s1)
        for (double j : s1)
            add(crossing(a1 + o1 * i, l1.d, a2 + o2 * j, l2.d), r);
}

void ZoGeTangentCircles2d::tangentToThree(const ZoGePoint2d& a1, const ZoGePoint2d& b1,
                                          const ZoGePoint2d& a2, const ZoGePoint2d& b2,
                                          const ZoGePoint2d& a3, const ZoGePoint2d& b3)
{
    if (a1.isEqualTo(b1, mTol)) {
        tangentToTwoLinesAndPoint(a2, b2, a3, b3, a1);
        return;
    }
    if (a2.isEqualTo(b2, mTol)) {
        tangentToTwoLinesAndPoint(a1, b1, a3, b3, a2);
        return;
    }
    if (a3.isEqualTo(b3, mTol)) {
        tangentToTwoLinesAndPoint(a1, b1, a2, b2, a3);
        return;
    }
    const Line l1 = lineThrough(a1, b1);
    const Line l2 = lineThrough(a2, b2);
    const Line l3 = lineThrough(a3, b3);
    // At most one pair may be parallel. When all three lines are, nothing is added.
    if (isParallel(l1, l2)) {
        if (!isParallel(l2, l3))
            tangentToParallelPairAndLine(l1, l2, l3);
        return;
    }
    if (isParallel(l2, l3)) {
        tangentToParallelPairAndLine(l2, l3, l1);
        return;
    }
    if (isParallel(l3, l1)) {
        tangentToParallelPairAndLine(l3, l1, l2);
        return;
    }
    const ZoGePoint2d x12 = crossing(l1.p, l1.d, l2.p, l2.d);
    const ZoGePoint2d x23 = crossing(l2.p, l2.d, l3.p, l3.d);
    const ZoGePoint2d x31 = crossing(l3.p, l3.d, l1.p, l1.d);
    // Lines through one common point enclose no triangle.
    if (x12.isEqualTo(x23, mTol) || x23.isEqualTo(x31, mTol))
        return;
    // The sides are followed round the triangle, so the next direction minus the previous one
    // points inward along the corner's bisector. For corners (0, 0), (4, 0) and (0, 3), the
    // bisectors at the last two meet in the incentre (1, 1).
    const ZoGeVector2d e1 = unit(x12 - x31);
    const ZoGeVector2d e2 = unit(x23 - x12);
    const ZoGeVector2d e3 = unit(x31 - x23);
    const ZoGeVector2d r1 = unit(e2 - e1);
    const ZoGeVector2d r2 = unit(e3 - e2);
    const ZoGeVector2d r3 = unit(e1 - e3);
    add(crossing(x12, r1, x23, r2), 0.0);
    // The external bisectors, turned away from the triangle.
    const double s = cross(e1, e2) > 0.0 ? 1.0 : -1.0;
    const ZoGeVector2d q1 = r1.perpVector() * s;
    const ZoGeVector2d q2 = r2.perpVector() * s;
    const ZoGeVector2d q3 = r3.perpVector() * s;
    // An outer centre is where the external bisector of one corner meets the internal bisector of
    // the next. For the 3-4-5 triangle above, the three circles have radii 3, 6 and 2 in this
    // order.
    add(crossing(x12, q1, x23, r2), 0.0);
    add(crossing(x23, q2, x31, r3), 0.0);
    add(crossing(x31, q3, x12, r1), 0.0);
    // Replaces the zero radii given to add(). A centre is equally far from all three lines, so
    // measuring to the first is enough.
    for (int i = 0; i < mCount; ++i)
        mRadii[i] = distanceToLine(mCentres[i], l1.p, l1.d);
}

void ZoGeTangentCircles2d::tangentToParallelPairAndLine(const Line& la, const Line& lb,
                                                        const Line& lc)
{
    // The gap between the parallels fixes the radius and puts the centres on the line midway.
    const double r = 0.5 * distanceToLine(lb.p, la.p, la.d);
    if (r < 2.0 * mTol.equalPoint())
        return;
    // From the point where lc meets the midline, a step of r / sin(angle) along it reaches
    // distance r from lc. For y = 0, y = 2 and x = 0 both r and the step are 1, which gives
    // centres (±1, 1). The line lc must not be parallel to the pair.
    const double s = r / std::sin(angleBetweenLines(lc, la));
    const ZoGePoint2d m =
        middle(crossing(lc.p, lc.d, la.p, la.d), crossing(lc.p, lc.d, lb.p, lb.d));
    add(m + la.d * s, r);
    add(m - la.d * s, r);
}

void ZoGeTangentCircles2d::tangentToLineAndPoint(const ZoGePoint2d& l1, const ZoGePoint2d& l2,
                                                 const ZoGePoint2d& p, double r)
{
    if (l1.isEqualTo(l2, mTol)) {
        throughTwoPoints(l1, p, r);
        return;
    }
    mCount = 0;
    const double eps = mTol.equalPoint();
    if (r < eps)
        return;
    const Line l = lineThrough(l1, l2);
    const double h = distanceToLine(p, l.p, l.d);
    // A circle resting on the line reaches no higher than its diameter.
    if (2.0 * r + eps < h)
        return;
    const ZoGePoint2d f = footOnLine(p, l.p, l.d);
    // A point on the line must be the touching point, with one circle on either side.
    if (h < eps) {
        const ZoGeVector2d m = l.d.perpVector();
        add(f + m * r, r);
        add(f - m * r, r);
        return;
    }
    const ZoGeVector2d m = unit(p - f);
    // The point sits a full diameter above the line, so the two solutions merge into one.
    if (h > 2.0 * r - eps) {
        add(f + m * r, r);
        return;
    }
    // The centre is at height r on the point's side and e to the left or right of the foot. With r
    // = 5 and h = 2, k is 3 and e is 4.
    const double k = std::fabs(h - r);
    const double e = k < eps ? r : std::sqrt(r * r - k * k);
    add(f + m * r + l.d * e, r);
    add(f + m * r - l.d * e, r);
}

void ZoGeTangentCircles2d::throughTwoPoints(const ZoGePoint2d& p1, const ZoGePoint2d& p2, double r)
{
    mCount = 0;
    const double eps = mTol.equalPoint();
    if (r < eps)
        return;
    const double delta = (p1 - p2).length();
    // Coincident points leave the circle undetermined, and points further apart than the diameter
    // have none.
    if (delta < eps || delta - 2.0 * r > eps)
        return;
    const ZoGePoint2d m = middle(p1, p2);
    // The points are the ends of a diameter, so the middle is the one centre.
    if (delta - 2.0 * r > -eps) {
        add(m, r);
        return;
    }
    // Height of the centre above the chord: with r = 5 and points 6 apart it is 4.
    const double h = std::sqrt(r * r - 0.25 * delta * delta);
    const ZoGeVector2d u = unit((p1 - p2).perpVector());
    add(m + u * h, r);
    add(m - u * h, r);
}

void ZoGeTangentCircles2d::tangentToTwoLinesAndPoint(const ZoGePoint2d& a1, const ZoGePoint2d& a2,
                                                     const ZoGePoint2d& b1, const ZoGePoint2d& b2,
                                                     const ZoGePoint2d& p)
{
    if (a1.isEqualTo(a2, ZoGeContext::gTol)) {
        tangentToLineThroughTwoPoints(b1, b2, p, a1);
        return;
    }
    if (b1.isEqualTo(b2, ZoGeContext::gTol)) {
        tangentToLineThroughTwoPoints(a1, a2, b1, p);
        return;
    }
    const double eps = mTol.equalPoint();
    const Line la = lineThrough(a1, a2);
    const Line lb = lineThrough(b1, b2);
    const double hA = distanceToLine(p, la.p, la.d);
    const double hB = distanceToLine(p, lb.p, lb.d);
    // A circle that touches the line and passes through a point on it touches it at that point.
    if (hA < eps) {
        tangentToLineAtPointAndLine(p, p + la.d, b1, b2);
        return;
    }
    if (hB < eps) {
        tangentToLineAtPointAndLine(p, p + lb.d, a1, a2);
        return;
    }
    if (isParallel(la, lb)) {
        const double d = distanceToLine(lb.p, la.p, la.d);
        // The circle stays between the parallels, so a point beyond them cannot be on it.
        if (hA > d + eps || hB > d + eps)
            return;
        const double r = 0.5 * d;
        // Works from the line nearer to p, with n turned from it towards p. For y = 0, y = 4 and p
        // = (0, 1), r is 2, k is 1 and e is √3, so the centres are (±√3, 2).
        const ZoGePoint2d q = hA < hB ? la.p : lb.p;
        ZoGeVector2d n = lb.d.perpVector();
        if (n.dotProduct(p - q) < 0.0)
            n = -n;
        const double k = r - (hA < hB ? hA : hB);
        const double e2 = r * r - k * k;
        const double e = e2 > 0.0 ? std::sqrt(e2) : 0.0;
        add(p + n * k + lb.d * e, r);
        add(p + n * k - lb.d * e, r);
        return;
    }
    const ZoGePoint2d x = crossing(la.p, la.d, lb.p, lb.d);
    const ZoGeVector2d w = p - x;
    const ZoGeVector2d nA = la.d.perpVector();
    const ZoGeVector2d nB = lb.d.perpVector();
    const ZoGeVector2d tries[3] = {la.d + lb.d, -(la.d + lb.d), la.d - lb.d};
    // The four bisector directions belong to the four sectors. If none of the three tried fits,
    // this remaining one does, without a test of its own.
    ZoGeVector2d s = lb.d - la.d;
    for (const ZoGeVector2d& t : tries) {
        if (inSameSector(t, nA, w, nB)) {
            s = t;
            break;
        }
    }
    s = unit(s);
    const double cA = std::fabs(la.d.dotProduct(s));
    const double cB = std::fabs(lb.d.dotProduct(s));
    // The sine of the angle between bisector and line: a centre at distance t from the crossing
    // has radius t times sigma.
    const double sigma = std::sin(std::acos(clampCosine(cA > cB ? cA : cB)));
    double t1 = 0.0;
    double t2 = 0.0;
    // Sets the distance from x + s t to p equal to t sigma. For the axes and p = (1, 1), sigma is
    // √½ and the roots are about 0.83 and 4.83, which gives radii of about 0.59 and 3.41.
    if (!solveQuadratic(1.0 - sigma * sigma, -2.0 * s.dotProduct(w), w.lengthSqrd(), t1, t2))
        return;
    const ZoGePoint2d c1 = x + s * t1;
    const ZoGePoint2d c2 = x + s * t2;
    add(c1, t1 * sigma);
    if (!c1.isEqualTo(c2, mTol))
        add(c2, t2 * sigma);
}

void ZoGeTangentCircles2d::tangentToLineThroughTwoPoints(const ZoGePoint2d& a1,
                                                         const ZoGePoint2d& a2,
                                                         const ZoGePoint2d& p,
                                                         const ZoGePoint2d& q)
{
    if (a1.isEqualTo(a2, mTol)) {
        // The circle through a1, p and q: its centre solves two perpendicular bisectors.
        mCount = 0;
        const ZoGeVector2d u = p - a1;
        const ZoGeVector2d v = q - a1;
        // Zero when the three points are collinear, where the bisectors never meet.
        const double det = 2.0 * cross(u, v);
        if (det == 0.0)
            return;
        const ZoGeVector2d c((v.y * u.lengthSqrd() - u.y * v.lengthSqrd()) / det,
                             (u.x * v.lengthSqrd() - v.x * u.lengthSqrd()) / det);
        add(a1 + c, c.length());
        return;
    }
    const Line l = lineThrough(a1, a2);
    mCount = 0;
    const double eps = mTol.equalPoint();
    if ((p - q).length() < eps)
        return;
    const double hp = distanceToLine(p, l.p, l.d);
    const double hq = distanceToLine(q, l.p, l.d);
    if (hp < eps) {
        tangentToLineAtPointThroughPoint(p, p + l.d, q);
        return;
    }
    if (hq < eps) {
        tangentToLineAtPointThroughPoint(q, q + l.d, p);
        return;
    }
    const ZoGePoint2d o = l.p;
    ZoGeVector2d n = l.d.perpVector();
    // A circle lies on one side of its tangent, so points on opposite sides cannot share one.
    if ((p - o).dotProduct(n) * (q - o).dotProduct(n) < 0.0)
        return;
    const ZoGePoint2d m = middle(p, q);
    ZoGeVector2d u = unit(q - p).perpVector();
    if (n.dotProduct(p - o) < 0.0)
        n = -n;
    if (u.dotProduct(n) < 0.0)
        u = -u;
    // The centre m + u t is at distance h + k t from the line, and its squared distance to p is c²
    // + t²; equating the two gives the quadratic. When pq runs parallel to the line, k is 1 and it
    // turns linear: for the x axis and (±1, 2), t is -0.75, which gives centre (0, 1.25) and
    // radius 1.25.
    const double k = u.dotProduct(n);
    const double h = n.dotProduct(m - o);
    const double c = 0.5 * (p - q).length();
    double t1 = 0.0;
    double t2 = 0.0;
    if (!solveQuadratic(k * k - 1.0, 2.0 * h * k, h * h - c * c, t1, t2))
        return;
    // Nearly equal roots describe one circle and are averaged, so no duplicate is listed.
    if (std::fabs(t1 - t2) < eps) {
        const ZoGePoint2d z = m + u * (0.5 * (t1 + t2));
        add(z, z.distanceTo(p));
        return;
    }
    const ZoGePoint2d z1 = m + u * t1;
    const ZoGePoint2d z2 = m + u * t2;
    add(z1, z1.distanceTo(p));
    add(z2, z2.distanceTo(p));
}

void ZoGeTangentCircles2d::tangentToLineAtPointAndLine(const ZoGePoint2d& a1,
                                                       const ZoGePoint2d& a2,
                                                       const ZoGePoint2d& b1,
                                                       const ZoGePoint2d& b2)
{
    if (a1.isEqualTo(a2, mTol))
        return;
    if (b1.isEqualTo(b2, mTol)) {
        tangentToLineAtPointThroughPoint(a1, a2, b1);
        return;
    }
    const Line la = lineThrough(a1, a2);
    const Line lb = lineThrough(b1, b2);
    const ZoGePoint2d p = a1;
    const double eps = mTol.equalPoint();
    if (isParallel(la, lb)) {
        const double d = distanceToLine(lb.p, la.p, la.d);
        if (d <= eps)
            return;
        // The touching point fixes the centre halfway across the gap, on the side facing the other
        // line.
        const double r = 0.5 * d;
        ZoGeVector2d n = la.d.perpVector();
        if (n.dotProduct(lb.p - p) < 0.0)
            n = -n;
        add(p + n * r, r);
        return;
    }
    const double h = distanceToLine(p, lb.p, lb.d);
    if (h < eps)
        return;
    const double dot = la.d.dotProduct(lb.d);
    // The normal at p runs parallel to lb here, so both centres keep the distance h. The general
    // case below could not tell which way lb lies, as the foot direction is then square to n.
    if (std::fabs(dot) < kQuadraticZero) {
        add(p + lb.d * h, h);
        add(p - lb.d * h, h);
        return;
    }
    // A step r along the normal changes the distance to lb by r c. Equating distance and radius
    // gives h / (1 + c) towards lb and h / (1 - c) away from it: 2 and 6 for h = 3 and c = 0.5.
    const double c = std::fabs(dot);
    ZoGeVector2d n = la.d.perpVector();
    if (n.dotProduct(footOnLine(p, lb.p, lb.d) - p) < 0.0)
        n = -n;
    add(p + n * (h / (1.0 + c)), h / (1.0 + c));
    add(p - n * (h / (1.0 - c)), h / (1.0 - c));
}

void ZoGeTangentCircles2d::tangentToLineAtPointThroughPoint(const ZoGePoint2d& a1,
                                                            const ZoGePoint2d& a2,
                                                            const ZoGePoint2d& q)
{
    const double eps = mTol.equalPoint();
    if (a1.isEqualTo(a2, mTol) || (q - a1).length() < eps)
        return;
    const Line l = lineThrough(a1, a2);
    // A tangent meets its circle in the touching point alone, so no circle passes through a second
    // point of the line.
    if (distanceToLine(q, l.p, l.d) < eps)
        return;
    // On the normal at a1, equally far from a1 and q.
    const ZoGeVector2d n = l.d.perpVector();
    const ZoGeVector2d w = q - a1;
    // The sign of t carries the centre to q's side, whichever way n points. For the x axis touched
    // at (0, 0) and q = (3, 1), t is 10 / 2, which gives centre (0, 5) and radius 5.
    const double t = w.lengthSqrd() / (2.0 * n.dotProduct(w));
    const ZoGePoint2d z = a1 + n * t;
    add(z, z.distanceTo(a1));
}
