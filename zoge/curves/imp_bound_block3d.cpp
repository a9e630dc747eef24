/*
 * Stores a bounding block as a base point and three edge vectors, either axis-aligned (mBox set)
 * or along free directions. The setters fill this form from corners, edges, a point cloud or an
 * NmBoundBlock. Containment, disjointness and extension build a temporary NmBoundBlock through
 * nmBlock, and extend reads the grown block back through set. Swelling and transforming work on
 * the stored edges directly, and both must respect that a box keeps each edge on its own axis.
 */
#include "zoge/curves/imp_bound_block3d.h"

#include <cmath>

#include "zoge/curves/internal/block_transform.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/numerics/nm_bound_block.h"
#include "zoge/numerics/nm_matrix.h"
#include "zoge/planar/zoge_util.h"

namespace {

// Matrix entries up to this magnitude count as zero: in the last row (an affine map) and off
// the diagonal of the linear part (a map that keeps a box a box).
constexpr double kMatrixZeroTol = 1e-12;

// Coordinates beyond the vector's dimension read as 0, so a 2D vector gives a point with z = 0.
ZoGePoint3d pointOf(const NmVector& v)
{
    const int n = v.dim();
    return ZoGePoint3d(n > 0 ? v[0] : 0.0, n > 1 ? v[1] : 0.0, n > 2 ? v[2] : 0.0);
}

ZoGeVector3d vectorOf(const NmVector& v)
{
    const ZoGePoint3d p = pointOf(v);
    return ZoGeVector3d(p.x, p.y, p.z);
}

// The axis (0, 1, 2) a unit vector lies on, or -1 when it lies on none.
int axisOf(const ZoGeVector3d& d)
{
    const double c[3] = {std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)};
    // Exactly one component may be significant: (0, -1, 0) gives 1, while (0.6, 0.8, 0) gives -1.
    // The sign is ignored, and the zero vector has no axis.
    for (int a = 0; a < 3; ++a)
        if (c[a] > 0.0 && c[(a + 1) % 3] <= kMatrixZeroTol && c[(a + 2) % 3] <= kMatrixZeroTol)
            return a;
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and the entity slots

ZoGeImpBoundBlock3d::ZoGeImpBoundBlock3d()
    : mBox(0), mBase(ZoGePoint3d::kOrigin), mEdge1(0.0, 0.0, 0.0), mEdge2(0.0, 0.0, 0.0), mEdge3(0.0, 0.0, 0.0)
{
    // A new block is a single point at the origin, in edge form; the other constructors start from
    // this state.
    setEntity3d(nullptr, ZoGe::kBoundBlock3d);
}

ZoGeImpBoundBlock3d::ZoGeImpBoundBlock3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2) : ZoGeImpBoundBlock3d()
{
    set(p1, p2);
}

ZoGeImpBoundBlock3d::ZoGeImpBoundBlock3d(const ZoGePoint3d& base, const ZoGeVector3d& e1, const ZoGeVector3d& e2,
                                         const ZoGeVector3d& e3)
    : ZoGeImpBoundBlock3d()
{
    set(base, e1, e2, e3);
}

ZoGeImpBoundBlock3d::ZoGeImpBoundBlock3d(const NmBoundBlock& nb) : ZoGeImpBoundBlock3d()
{
    set(nb);
}

ZoGeImpBoundBlock3d::ZoGeImpBoundBlock3d(const ZoArray<ZoGePoint3d>& points, double tol) : ZoGeImpBoundBlock3d()
{
    set(points, tol);
}

ZoGeImpBoundBlock3d::ZoGeImpBoundBlock3d(const ZoGeImpBoundBlock3d& src) : ZoGeImpBoundBlock3d()
{
    *this = src;
}

ZoGeImpBoundBlock3d::~ZoGeImpBoundBlock3d() {}

ZoGeImpBoundBlock3d& ZoGeImpBoundBlock3d::operator=(const ZoGeImpBoundBlock3d& src)
{
    ZoGeImpEntity3d::operator=(src);
    mBox = src.mBox;
    mBase = src.mBase;
    mEdge1 = src.mEdge1;
    mEdge2 = src.mEdge2;
    mEdge3 = src.mEdge3;
    // The copy constructor assigns through here too, so the notification is also sent while a copy
    // is being built.
    notifyModified();
    return *this;
}

ZoGeImpObject* ZoGeImpBoundBlock3d::copy() const { return ZOGE_NEW(ZoGeImpBoundBlock3d)(*this); }

int ZoGeImpBoundBlock3d::isKindOf(ZoGe::EntityId id, int flag2d) const
{
    // Without the 2D flag, a block of either kind answers to kBoundBlock3d; with it, only the
    // block's own kind from type(1) matches at this level.
    if (flag2d != 0) {
        if (id == type(1))
            return 1;
    } else if (id == ZoGe::kBoundBlock3d) {
        return 1;
    }
    return ZoGeImpEntity3d::isKindOf(id, flag2d);
}

ZoGe::EntityId ZoGeImpBoundBlock3d::type(int which) const
{
    if (which == 0)
        return ZoGe::kBoundBlock3d;
    // The 2D code is stored negative, so -61 is reported as 61. Only argument 0 hides the
    // difference between the two kinds.
    const int code = entityType();
    return static_cast<ZoGe::EntityId>(code < 0 ? -code : code);
}

int ZoGeImpBoundBlock3d::isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const
{
    if (other.type(1) != type(1))
        return 0;
    // Codes 61 and 62 belong to bounding blocks only. The stored forms are compared.
    const ZoGeImpBoundBlock3d& b = static_cast<const ZoGeImpBoundBlock3d&>(other);
    // Two blocks covering the same region still differ when one is stored as a box and the other
    // by edges, or when their base corners or edge order differ.
    return mBase.isEqualTo(b.mBase, tol) && mBox == b.mBox && mEdge1.isEqualTo(b.mEdge1, tol) &&
           mEdge2.isEqualTo(b.mEdge2, tol) && mEdge3.isEqualTo(b.mEdge3, tol);
}

int ZoGeImpBoundBlock3d::isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const
{
    // Points inside the block count as on it, not just those on its faces.
    return contains(p, tol.equalPoint());
}

// ---------------------------------------------------------------------------------------------
// Setting and reading

ZoGeImpBoundBlock3d& ZoGeImpBoundBlock3d::set(const ZoGePoint3d& p1, const ZoGePoint3d& p2)
{
    // The corners may come in any order: (3, 0, 0) and (1, 2, 5) give base (1, 0, 0) and edge
    // lengths 2, 2 and 5, none of them negative.
    const ZoGePoint3d lo(std::fmin(p1.x, p2.x), std::fmin(p1.y, p2.y), std::fmin(p1.z, p2.z));
    const ZoGePoint3d hi(std::fmax(p1.x, p2.x), std::fmax(p1.y, p2.y), std::fmax(p1.z, p2.z));
    mBox = 1;
    mBase = lo;
    mEdge1.set(hi.x - lo.x, 0.0, 0.0);
    mEdge2.set(0.0, hi.y - lo.y, 0.0);
    mEdge3.set(0.0, 0.0, hi.z - lo.z);
    return *this;
}

ZoGeImpBoundBlock3d& ZoGeImpBoundBlock3d::set(const ZoGePoint3d& base, const ZoGeVector3d& e1,
                                              const ZoGeVector3d& e2, const ZoGeVector3d& e3)
{
    mBox = 0;
    mBase = base;
    mEdge1 = e1;
    mEdge2 = e2;
    mEdge3 = e3;
    return *this;
}

ZoGeImpBoundBlock3d& ZoGeImpBoundBlock3d::set(const NmBoundBlock& nb)
{
    const int n = nb.dim();
    mBase = pointOf(nb.base());
    ZoGeVector3d* edges[3] = {&mEdge1, &mEdge2, &mEdge3};
    // A block with fewer dimensions or edges fills only some of the components below, so old
    // values must be cleared first.
    for (ZoGeVector3d* e : edges)
        e->set(0.0, 0.0, 0.0);
    if (nb.isBox()) {
        mBox = 1;
        const NmVector& u = nb.upper();
        mEdge1.x = n > 0 ? u[0] - nb.base()[0] : 0.0;
        mEdge2.y = n > 1 ? u[1] - nb.base()[1] : 0.0;
        mEdge3.z = n > 2 ? u[2] - nb.base()[2] : 0.0;
        return *this;
    }
    mBox = 0;
    // Edges past the third are ignored, and slots without an edge keep the zero vector.
    for (int k = 0; k < nb.numEdges() && k < 3; ++k)
        *edges[k] = vectorOf(nb.edge(k));
    return *this;
}

ZoGeImpBoundBlock3d& ZoGeImpBoundBlock3d::set(const ZoArray<ZoGePoint3d>& points, double tol)
{
    const int count = points.logicalLength();
    if (count < 1)
        return *this;
    const ZoGePoint3d c = ZoGeUtil::centroidOf(points);
    double moments[3][3];
    ZoGeUtil::getMomentsOfInertiaOf(points, moments);
    NmMatrix s(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            s(i, j) = moments[i][j];
    // On success the columns of s are read as the principal axes. The eigenvalues go unused, since
    // the extents are measured on the points themselves.
    NmVector eigenvalues;
    if (!s.eigensystem(eigenvalues))
        return *this;

    mBox = 0;
    mBase = c;
    ZoGeVector3d* slots[3] = {&mEdge1, &mEdge2, &mEdge3};
    int next = 0;
    for (int k = 0; k < 3; ++k) {
        const ZoGeVector3d a(s(0, k), s(1, k), s(2, k));
        // Starting at 0 does not widen the range: the offsets from the centroid sum to zero along
        // an axis, so the smallest is at most 0 and the largest at least 0.
        double lo = 0.0, hi = 0.0;
        for (int i = 0; i < count; ++i) {
            const double t = a.dotProduct(points[i] - c);
            lo = std::fmin(lo, t);
            hi = std::fmax(hi, t);
        }
        const double e = hi - lo;
        if (e > tol) {
            // The base starts at the centroid and slides to a corner, one kept axis at a time.
            // With offsets from -2 to 3 it moves by -2a and the edge becomes 5a. Along a dropped
            // axis it stays level with the centroid.
            mBase += lo * a;
            *slots[next++] = e * a;
        }
    }
    // Kept edges are packed into the first slots, so those left over may still hold the previous
    // block's edges.
    for (; next < 3; ++next)
        slots[next]->set(0.0, 0.0, 0.0);
    return *this;
}

void ZoGeImpBoundBlock3d::get(ZoGePoint3d& base, ZoGeVector3d& e1, ZoGeVector3d& e2, ZoGeVector3d& e3) const
{
    base = mBase;
    e1 = mEdge1;
    e2 = mEdge2;
    e3 = mEdge3;
}

void ZoGeImpBoundBlock3d::getMinMaxPoints(ZoGePoint3d& min, ZoGePoint3d& max) const
{
    min = max = mBase;
    // Each mask picks one corner by its bits: 5 adds edge 1 and edge 3. Mask 0 is the base,
    // already taken as the starting value.
    for (int mask = 1; mask < 8; ++mask) {
        ZoGePoint3d p = mBase;
        if (mask & 1)
            p += mEdge1;
        if (mask & 2)
            p += mEdge2;
        if (mask & 4)
            p += mEdge3;
        min.set(std::fmin(min.x, p.x), std::fmin(min.y, p.y), std::fmin(min.z, p.z));
        max.set(std::fmax(max.x, p.x), std::fmax(max.y, p.y), std::fmax(max.z, p.z));
    }
}

ZoGeImpBoundBlock3d& ZoGeImpBoundBlock3d::setToBox(int flag)
{
    mBox = flag;
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Tests and growth through the n-dimensional block

int ZoGeImpBoundBlock3d::dimension() const { return type(1) == ZoGe::kBoundBlock2d ? 2 : 3; }

// Builds the n-dimensional equivalent afresh on each call, so it follows the current edges and
// flag. A 2D block passes only its first two coordinates and edges.
NmBoundBlock ZoGeImpBoundBlock3d::nmBlock() const
{
    const int n = dimension();
    const double base[3] = {mBase.x, mBase.y, mBase.z};
    NmBoundBlock nb;
    if (mBox) {
        // The opposite corner uses just the component of each edge that a box gives meaning to. It
        // may lie below the base when an edge is negative.
        const double q[3] = {mBase.x + mEdge1.x, mBase.y + mEdge2.y, mBase.z + mEdge3.z};
        nb.set(n, base, q);
        return nb;
    }
    // The non-zero edges, the last first.
    const ZoGeVector3d* all[3] = {&mEdge1, &mEdge2, &mEdge3};
    double values[3][3];
    const double* edges[3];
    int count = 0;
    for (int k = n - 1; k >= 0; --k) {
        const ZoGeVector3d& e = *all[k];
        if (e == ZoGeVector3d::kIdentity)
            continue;
        // edges keeps pointers into values, so both must live until nb.set has run.
        values[count][0] = e.x;
        values[count][1] = e.y;
        values[count][2] = e.z;
        edges[count] = values[count];
        ++count;
    }
    // With no edge left, the block is the base point alone.
    if (count == 0)
        nb.set(n, base);
    else
        nb.set(n, base, count, edges);
    return nb;
}

ZoGeImpBoundBlock3d& ZoGeImpBoundBlock3d::extend(const ZoGePoint3d& p)
{
    NmBoundBlock nb = nmBlock();
    const double q[3] = {p.x, p.y, p.z};
    nb.extend(q);
    // Reading the result back also takes over its form, so the box flag follows what the
    // n-dimensional block reports after growing.
    return set(nb);
}

int ZoGeImpBoundBlock3d::contains(const ZoGePoint3d& p, double tol) const
{
    const double q[3] = {p.x, p.y, p.z};
    return nmBlock().contains(q, tol);
}

int ZoGeImpBoundBlock3d::isDisjoint(const ZoGeImpBoundBlock3d& other, double tol) const
{
    return nmBlock().isDisjoint(other.nmBlock(), tol);
}

// ---------------------------------------------------------------------------------------------
// Swell

// Unit directions of the edges, and their lengths. Edges too short to have a direction get one
// perpendicular to the others, so that a flat or thin block grows in every direction.
void ZoGeImpBoundBlock3d::getDirections(ZoGeVector3d* dirs, double* lengths)
{
    const double t = ZoGeContext::gTol.equalPoint();
    const ZoGeVector3d* edges[3] = {&mEdge1, &mEdge2, &mEdge3};
    for (int k = 0; k < 3; ++k) {
        lengths[k] = edges[k]->length();
        // A direction is written only for an edge of usable length; the others keep the caller's
        // value until they are filled in below.
        if (lengths[k] >= t)
            dirs[k] = (1.0 / lengths[k]) * *edges[k];
    }
    int i = 2; // the shortest edge
    if (lengths[0] < lengths[2])
        i = 0;
    if (lengths[1] < lengths[i])
        i = 1;
    if (lengths[2] < lengths[i])
        i = 2;
    int j = 0; // the longest edge
    if (lengths[1] > lengths[0])
        j = 1;
    if (lengths[2] > lengths[j])
        j = 2;
    // The indices add up to 3, so this is the remaining edge: i = 2 and j = 0 give 1. Ties cannot
    // make i and j equal, because the comparisons are strict and start from different edges.
    const int c = 3 - i - j;
    // When even the shortest edge has a direction, all three are already filled in.
    if (lengths[i] >= t)
        return;
    // The block is practically a point, so no edge can suggest a direction and the coordinate axes
    // serve.
    if (lengths[j] < t) {
        dirs[0] = ZoGeVector3d::kXAxis;
        dirs[1] = ZoGeVector3d::kYAxis;
        dirs[2] = ZoGeVector3d::kZAxis;
        return;
    }
    if (lengths[c] < t)
        dirs[c] = dirs[j].perpVector().normal(ZoGeContext::gTol);
    // The middle direction must be settled before this product, which needs two directions to give
    // a third perpendicular to both.
    dirs[i] = dirs[j].crossProduct(dirs[c]).normal(ZoGeContext::gTol);
}

ZoGeImpBoundBlock3d& ZoGeImpBoundBlock3d::swell(double d)
{
    ZoGeVector3d dirs[3] = {ZoGeVector3d::kIdentity, ZoGeVector3d::kIdentity, ZoGeVector3d::kIdentity};
    double lengths[3];
    getDirections(dirs, lengths);
    if (mBox) {
        // A box grows along its own axes: directions made up for its short edges go to the
        // slot of the axis they lie on.
        ZoGeVector3d onAxes[3] = {dirs[0], dirs[1], dirs[2]};
        for (int k = 0; k < 3; ++k) {
            const int a = axisOf(dirs[k]);
            // For a box with only an x extent, the made-up directions may come as z in slot 1 and
            // y in slot 2. Stored like that, edge2.y and edge3.z would read as 0 and the growth
            // would be lost.
            if (a >= 0 && a != k)
                onAxes[a] = dirs[k];
        }
        for (int k = 0; k < 3; ++k)
            dirs[k] = onAxes[k];
    }
    // The base moves out by d along each direction, and each edge gains 2d to reach as far on the
    // opposite side: length 4 with d = 1 becomes 6.
    mBase -= d * (dirs[0] + dirs[1] + dirs[2]);
    mEdge1 = (lengths[0] + 2.0 * d) * dirs[0];
    mEdge2 = (lengths[1] + 2.0 * d) * dirs[1];
    mEdge3 = (lengths[2] + 2.0 * d) * dirs[2];
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Transformation

int zoBlockAcceptsTransform(const ZoGeMatrix3d& m)
{
    return std::fabs(m(3, 3)) >= kMatrixZeroTol && std::fabs(m(3, 0)) <= kMatrixZeroTol &&
                   std::fabs(m(3, 1)) <= kMatrixZeroTol && std::fabs(m(3, 2)) <= kMatrixZeroTol
               ? 1
               : 0;
}

ZoGeImpEntity3d& ZoGeImpBoundBlock3d::transformBy(const ZoGeMatrix3d& m)
{
    // A map with a perspective part, or with m(3, 3) near zero, leaves the block as it was; the
    // division by w further down depends on this test.
    if (!zoBlockAcceptsTransform(m))
        return *this;
    const double w = m(3, 3);
    if (mBox) {
        bool diagonal = true;
        for (unsigned r = 0; r < 3; ++r)
            for (unsigned c = 0; c < 3; ++c)
                diagonal = diagonal && (r == c || std::fabs(m(r, c)) <= kMatrixZeroTol);
        if (diagonal) {
            ZoGePoint3d lo, hi;
            getMinMaxPoints(lo, hi);
            set(m * lo, m * hi);
            return *this;
        }
        mBox = 0;
        // As a box only these components counted. In edge form the whole vector does, so anything
        // else in it must be cleared before the map is applied.
        mEdge1.set(mEdge1.x, 0.0, 0.0);
        mEdge2.set(0.0, mEdge2.y, 0.0);
        mEdge3.set(0.0, 0.0, mEdge3.z);
    }
    // Points are divided by w; the edges, differences of points, are divided too.
    mBase.transformBy(m);
    // With a linear part of 2 and w = 2, an edge keeps its length: doubled by the matrix, then
    // halved here.
    const double s = 1.0 / w;
    mEdge1 = s * (m * mEdge1);
    mEdge2 = s * (m * mEdge2);
    mEdge3 = s * (m * mEdge3);
    notifyTransformed(m);
    return *this;
}
