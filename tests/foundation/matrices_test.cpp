#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "tests/support/alloc_hooks.h"
#include "tests/support/geom_expect.h"
#include "zoge/zoge.h"

using zogetest::expectPoint;
using zogetest::expectVec;

namespace {

const double kPi = 3.14159265358979323846;

ZoGeMatrix3d fromRows(const double (&r)[4][4])
{
    ZoGeMatrix3d m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m(i, j) = r[i][j];
    return m;
}

void expectMatrix(const ZoGeMatrix3d& m, const double (&r)[4][4], double eps = 1e-14)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(m(i, j), r[i][j], eps) << "entry " << i << "," << j;
}

void expectIdentity(const ZoGeMatrix3d& m, double eps = 1e-14)
{
    expectMatrix(m, ZoGeMatrix3d::kIdentity.entry, eps);
}

TEST(Matrix3d, ActsOnPointsAndVectors)
{
    // Projective row (0, 0, 0, 2): points come out halved, vectors see only the linear part.
    ZoGeMatrix3d m = ZoGeMatrix3d::translation(ZoGeVector3d(2, 4, 6));
    m(3, 3) = 2.0;
    expectPoint(m * ZoGePoint3d(2, 2, 2), 2, 3, 4, 0);
    expectVec(m * ZoGeVector3d(2, 2, 2), 2, 2, 2, 0);

    // A general projective row: q = (M p)_xyz / (row 3 · (p, 1)).
    const double rows[4][4] = {{1, 2, 0, 1}, {0, 1, 0, 0}, {0, 0, 3, 0}, {1, 0, 0, 1}};
    ZoGePoint3d p(1, 1, 1);
    p.transformBy(fromRows(rows)); // in place: the argument is the result
    expectPoint(p, 2.0, 0.5, 1.5, 0);

    // A vector converts to its translation.
    const ZoGeMatrix3d t = ZoGeVector3d(1, -1, 2);
    expectPoint(t * ZoGePoint3d(1, 1, 1), 2, 0, 3, 0);
    const ZoGeMatrix2d t2 = ZoGeVector2d(3, 4);
    ZoGePoint2d q(1, 1);
    q.transformBy(t2);
    EXPECT_TRUE(q.x == 4.0 && q.y == 5.0);
    ZoGeVector2d v2(1, 1);
    v2.transformBy(t2);
    EXPECT_TRUE(v2.x == 1.0 && v2.y == 1.0);
}

TEST(Matrix3d, CompositionOrder)
{
    const ZoGeMatrix3d r = ZoGeMatrix3d::rotation(kPi / 2, ZoGeVector3d::kZAxis);
    const ZoGeMatrix3d t = ZoGeMatrix3d::translation(ZoGeVector3d(1, 0, 0));
    // this·B applies B first.
    expectPoint((t * r) * ZoGePoint3d(1, 0, 0), 1, 1, 0);
    expectPoint((r * t) * ZoGePoint3d(1, 0, 0), 0, 2, 0);

    ZoGeMatrix3d a = r;
    a.preMultBy(t);
    EXPECT_TRUE(a.isEqualTo(t * r));
    a = r;
    a.postMultBy(t);
    EXPECT_TRUE(a.isEqualTo(r * t));
    a = r;
    a *= a; // aliasing: a half turn
    expectPoint(a * ZoGePoint3d(1, 2, 3), -1, -2, 3);
    a.setToProduct(a, t);
    expectPoint(a * ZoGePoint3d(0, 0, 0), -1, 0, 0);
}

TEST(Matrix3d, MeasuresAndComparison)
{
    const double rows[4][4] = {{1, 2, 3, 9}, {0, -4, 5, 9}, {0, 0, 6, 9}, {7, 7, 7, 7}};
    const ZoGeMatrix3d m = fromRows(rows);
    EXPECT_EQ(m.det(), -24.0);
    EXPECT_EQ(m.norm(), 6.0);
    EXPECT_NEAR(m.scale(), std::sqrt(70.0), 1e-15);
    expectVec(m.translation(), 9, 9, 9, 0);
    const ZoGeMatrix3d tr = m.transpose();
    EXPECT_EQ(tr(3, 0), 9.0);
    EXPECT_EQ(tr(0, 3), 7.0);
    ZoGeMatrix3d back = tr;
    back.transposeIt();
    expectMatrix(back, rows, 0);

    // The projective row is not compared.
    ZoGeMatrix3d other = m;
    other(3, 0) = -100;
    EXPECT_TRUE(other == m);
    other(2, 3) += 1e-11; // beyond the vector tolerance 1e-12
    EXPECT_TRUE(other != m);
    ZoGeTol loose;
    loose.setEqualVector(1e-10);
    EXPECT_EQ(other.isEqualTo(m, loose), 1);
}

TEST(Matrix3d, InverseAffineAndProjective)
{
    expectPoint(ZoGeMatrix3d::translation(ZoGeVector3d(1, 2, 3)).inverse() * ZoGePoint3d(0, 0, 0), -1, -2, -3, 0);
    // Scaling by 2 about (1, 1, 1) undoes as scaling by 1/2 about the same point.
    EXPECT_TRUE(ZoGeMatrix3d::scaling(2, ZoGePoint3d(1, 1, 1)).inverse().isEqualTo(
        ZoGeMatrix3d::scaling(0.5, ZoGePoint3d(1, 1, 1))));
    const ZoGeMatrix3d general = ZoGeMatrix3d::rotation(0.7, ZoGeVector3d(1, 2, 2), ZoGePoint3d(3, -1, 2)) *
                                 ZoGeMatrix3d::scaling(3, ZoGePoint3d(0, 1, 0));
    expectIdentity(general * general.inverse());
    ZoGeMatrix3d inPlace = general;
    inPlace.invert();
    expectIdentity(inPlace * general);

    // Near-affine last row: the closed form ignores 1e-11 and leaves the row exactly affine.
    ZoGeMatrix3d nearly;
    nearly(3, 2) = 1e-11;
    ZoGeMatrix3d inv = nearly.inverse();
    EXPECT_EQ(inv(3, 2), 0.0);
    EXPECT_EQ(inv(3, 3), 1.0);
    // At 1e-9 it is projective: [I 0; c 1] inverts to [I 0; -c 1].
    nearly(3, 2) = 1e-9;
    inv = nearly.inverse();
    EXPECT_EQ(inv(3, 2), -1e-9);

    // A projective matrix needing row exchanges (zero leading pivot), worked by hand:
    // rows 0 and 1 swapped, plus a perspective row.
    const double rows[4][4] = {{0, 1, 0, 0}, {2, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 1}};
    const double expected[4][4] = {{0, 0.5, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, -1, 1}};
    expectMatrix(fromRows(rows).inverse(), expected, 0);
    ZoGeMatrix3d checked;
    ASSERT_EQ(fromRows(rows).inverse(checked, 1e-12), 1);
    expectMatrix(checked, expected, 1e-15);
    // A projective matrix maps a point back through its inverse.
    const ZoGePoint3d p(0.25, -3, 2);
    expectPoint(fromRows(rows).inverse() * (fromRows(rows) * p), 0.25, -3, 2);

    ASSERT_EQ(general.inverse(checked, 1e-12), 1);
    EXPECT_TRUE(checked.isEqualTo(general.inverse()));
}

// The checked inverse of an affine matrix against the scaled factors and solves of NmMatrix,
// column by column: the same bits and the same singularity decision, through pivots taken in
// every order, ties between rows, zero entries, rank-deficient and nearly singular linear
// parts, rows of very different scale and tolerances up to 1.
TEST(Matrix3d, AffineCheckedInverseIsTheScaledLU)
{
    std::mt19937_64 rng(0x5eed32);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int regular = 0, singular = 0;
    for (int n = 0; n < 3000; ++n) {
        ZoGeMatrix3d m;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                m(i, j) = unit(rng) * (j == 3 ? 100.0 : 1.0);
        switch (n % 6) {
        case 1: // small integers and zeros: ties in the pivot search
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 4; ++j)
                    m(i, j) = static_cast<double>(static_cast<int>(rng() % 5) - 2);
            break;
        case 2: // column 2 from columns 0 and 1, exactly or nearly
            for (int i = 0; i < 3; ++i)
                m(i, 2) = 0.5 * m(i, 0) - 2.0 * m(i, 1) + (n % 4 == 0 ? 1e-13 * unit(rng) : 0.0);
            break;
        case 3: // rows of very different scale
            for (int j = 0; j < 4; ++j) {
                m(0, j) *= 1e9;
                m(2, j) *= 1e-9;
            }
            break;
        case 4: // the first column small: the pivot comes from a later row
            m(0, 0) *= 1e-6;
            break;
        default:
            break;
        }
        const double tol = n % 7 == 0 ? 0.5 : (n % 7 == 1 ? 1.0 : 1e-12);
        SCOPED_TRACE(n);
        NmMatrix f(4, 4);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                f(i, j) = m(i, j);
        const bool triangular = f(1, 0) == 0.0 && f(2, 0) == 0.0 && f(2, 1) == 0.0;
        if (triangular)
            continue; // taken as its own factors (CheckedInverseIsTheSingularityTest)
        NmIntVec p(4);
        double d = 0.0;
        const int ok = f.decomposeLUScaling(p, d, tol);
        ZoGeMatrix3d result = ZoGeMatrix3d::kIdentity;
        ASSERT_EQ(m.inverse(result, tol), ok);
        if (!ok) {
            // The result is left untouched.
            EXPECT_EQ(std::memcmp(&result, &ZoGeMatrix3d::kIdentity, sizeof result), 0);
            ++singular;
            continue;
        }
        ++regular;
        for (int j = 0; j < 4; ++j) {
            NmVector b(4, 0.0);
            b[j] = 1.0;
            f.solveLUs(p, b);
            for (int i = 0; i < 4; ++i)
                ASSERT_EQ(std::memcmp(&result(i, j), &b[i], sizeof(double)), 0) << i << "," << j;
        }
    }
    EXPECT_GT(regular, 1000);
    EXPECT_GT(singular, 100);
}

TEST(Matrix3d, CheckedInverseIsTheSingularityTest)
{
    const ZoGeMatrix3d marker = ZoGeMatrix3d::translation(ZoGeVector3d(7, 7, 7));

    // Upper triangular and singular: must fail, not answer inf/NaN as a success.
    ZoGeMatrix3d diag;
    diag(2, 2) = 0.0;
    ZoGeMatrix3d result = marker;
    EXPECT_EQ(diag.inverse(result, 1e-12), 0);
    EXPECT_TRUE(result.isEqualTo(marker));
    EXPECT_EQ(diag.isSingular(), 1); // a zero column

    // A tiny diagonal below tol fails too; at tol's side of it the triangle inverts.
    ZoGeMatrix3d upper = fromRows({{1, 2, 0, 0}, {0, 1, 3, 0}, {0, 0, 1e-14, 0}, {0, 0, 0, 1}});
    EXPECT_EQ(upper.inverse(result, 1e-12), 0);
    upper(2, 2) = 0.5;
    ASSERT_EQ(upper.inverse(result, 1e-12), 1);
    expectIdentity(result * upper);

    // Coplanar, pairwise non-parallel columns: isSingular misses them, the checked inverse not.
    const ZoGeMatrix3d coplanar = fromRows({{1, 0, 1, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}});
    EXPECT_EQ(coplanar.isSingular(), 0);
    result = marker;
    EXPECT_EQ(coplanar.inverse(result, 1e-12), 0);
    EXPECT_TRUE(result.isEqualTo(marker));

    // Parallel columns.
    EXPECT_EQ(fromRows({{1, -2, 0, 0}, {1, -2, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}).isSingular(), 1);

    // A column of NaN (projective, so Gauss-Jordan runs): every pivot candidate is NaN, the
    // scan keeps the current row, and the answer is non-finite rather than a stray row read.
    const double nan = std::nan("");
    const ZoGeMatrix3d nanColumn = fromRows({{nan, 1, 0, 0}, {nan, 2, 0, 0}, {nan, 0, 3, 0}, {nan, 0, 0, 1}});
    const ZoGeMatrix3d inv = nanColumn.inverse();
    EXPECT_TRUE(std::isnan(inv(0, 0)));
    result = marker;
    EXPECT_EQ(nanColumn.inverse(result, 1e-12), 0);
    EXPECT_TRUE(result.isEqualTo(marker));
}

TEST(Matrix3d, OrthoClassification)
{
    const ZoGeMatrix3d rs = ZoGeMatrix3d::rotation(0.4, ZoGeVector3d(1, 1, 0)) *
                            ZoGeMatrix3d::scaling(2, ZoGePoint3d::kOrigin);
    EXPECT_EQ(rs.isScaledOrtho(), 1);
    EXPECT_EQ(rs.isUniScaledOrtho(), 1);
    const ZoGeMatrix3d diag123 = ZoGeScale3d(1, 2, 3);
    EXPECT_EQ(diag123.isScaledOrtho(), 1);
    EXPECT_EQ(diag123.isUniScaledOrtho(), 0);
    const ZoGeMatrix3d shear = fromRows({{1, 0.5, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    EXPECT_EQ(shear.isScaledOrtho(), 0);
    // A zero column is perpendicular to every column.
    EXPECT_EQ(ZoGeMatrix3d(ZoGeScale3d(1, 0, 1)).isScaledOrtho(), 1);
}

TEST(Matrix3d, StandardTransformations)
{
    expectPoint(ZoGeMatrix3d::rotation(kPi / 2, ZoGeVector3d(0, 0, 3), ZoGePoint3d(1, 1, 0)) * ZoGePoint3d(2, 1, 5),
                1, 2, 5);
    // A third of a turn about (1, 1, 1) permutes the axes.
    expectVec(ZoGeMatrix3d::rotation(2 * kPi / 3, ZoGeVector3d(1, 1, 1)) * ZoGeVector3d(1, 0, 0), 0, 1, 0);
    expectPoint(ZoGeMatrix3d::scaling(2, ZoGePoint3d(1, 1, 1)) * ZoGePoint3d(2, 1, 0), 3, 1, -1, 0);
    expectPoint(ZoGeMatrix3d::mirroring(ZoGePoint3d(1, 2, 3)) * ZoGePoint3d(0, 0, 0), 2, 4, 6, 0);

    // Every set form overwrites all sixteen entries.
    ZoGeMatrix3d m = fromRows({{9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}, {9, 9, 9, 9}});
    m.setToTranslation(ZoGeVector3d(1, 2, 3));
    EXPECT_EQ(m(3, 0), 0.0);
    EXPECT_EQ(m(0, 0), 1.0);
    m(3, 3) = 5;
    m.setTranslation(ZoGeVector3d(0, 0, 0)); // only the column
    EXPECT_EQ(m(3, 3), 5.0);
}

TEST(Matrix3d, FramesAndAlignment)
{
    ZoGeMatrix3d frame;
    frame.setCoordSystem(ZoGePoint3d(1, 2, 3), ZoGeVector3d(0, 1, 0), ZoGeVector3d(-1, 0, 0), ZoGeVector3d(0, 0, 2));
    ZoGePoint3d o;
    ZoGeVector3d x, y, z;
    frame.getCoordSystem(o, x, y, z);
    expectPoint(o, 1, 2, 3, 0);
    expectVec(x, 0, 1, 0, 0);
    expectVec(y, -1, 0, 0, 0);
    expectVec(z, 0, 0, 2, 0);

    // alignCoordSys carries o1 + a·x1 + b·y1 + c·z1 to o2 + a·x2 + b·y2 + c·z2.
    const ZoGePoint3d o1(1, 0, 0), o2(0, 0, 5);
    const ZoGeVector3d x1(0, 1, 0), y1(-1, 0, 0), z1(0, 0, 1);
    const ZoGeVector3d x2(1, 0, 0), y2(0, 0, 1), z2(0, -1, 0);
    const ZoGeMatrix3d align = ZoGeMatrix3d::alignCoordSys(o1, x1, y1, z1, o2, x2, y2, z2);
    const double a = 2, b = -1, c = 0.5;
    const ZoGePoint3d image = align * (o1 + a * x1 + b * y1 + c * z1);
    const ZoGePoint3d want = o2 + a * x2 + b * y2 + c * z2;
    expectPoint(image, want.x, want.y, want.z);

    // Plane frames.
    expectIdentity(ZoGeMatrix3d::planeToWorld(ZoGeVector3d(0, 0, 5)), 0);
    expectIdentity(ZoGeMatrix3d::worldToPlane(ZoGeVector3d(0, 0, 5)), 0);
    const double flipped[4][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}};
    expectMatrix(ZoGeMatrix3d::planeToWorld(ZoGeVector3d(0, 0, -1)), flipped, 0);
    // Normal +X: the hook's perpendicular of (1, 0, 0) is +Y, so the frame is (Y, Z, X).
    const double alongX[4][4] = {{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}};
    expectMatrix(ZoGeMatrix3d::planeToWorld(ZoGeVector3d(3, 0, 0)), alongX, 0);
    const ZoGeVector3d n(1, -2, 2);
    expectIdentity(ZoGeMatrix3d::worldToPlane(n) * ZoGeMatrix3d::planeToWorld(n));
    expectVec(ZoGeMatrix3d::worldToPlane(n) * n, 0, 0, 3);
    EXPECT_NEAR(ZoGeMatrix3d::planeToWorld(n).det(), 1.0, 1e-15); // right-handed
}

TEST(Matrix3d, ConvertToLocal)
{
    // A translation keeps the plane's normal, lifts its elevation and shifts the 2D frame.
    ZoGeVector3d normal(0, 0, 1);
    double elevation = 5;
    ZoGeMatrix2d local = ZoGeMatrix3d::translation(ZoGeVector3d(1, 2, 3)).convertToLocal(normal, elevation);
    expectVec(normal, 0, 0, 1, 0);
    EXPECT_EQ(elevation, 8.0);
    EXPECT_TRUE(local.isEqualTo(ZoGeMatrix2d::translation(ZoGeVector2d(1, 2))));

    // A half turn about X flips the plane: normal -Z, same elevation along it; in the new
    // plane's frame (X2 = (-1, 0, 0), Y2 = (0, 1, 0)) the old point (1, 0) lands at (-1, 0).
    normal.set(0, 0, 1);
    elevation = 5;
    local = ZoGeMatrix3d::rotation(kPi, ZoGeVector3d::kXAxis).convertToLocal(normal, elevation);
    expectVec(normal, 0, 0, -1);
    EXPECT_NEAR(elevation, 5.0, 1e-14);
    ZoGePoint2d p = local * ZoGePoint2d(1, 0);
    EXPECT_NEAR(p.x, -1, 1e-14);
    EXPECT_NEAR(p.y, 0, 1e-14);
    EXPECT_EQ(local(2, 2), 1.0);
}

TEST(Matrix2d, Basics)
{
    // scale() is the length of the first ROW of the linear part.
    ZoGeMatrix2d m;
    m(0, 0) = 3;
    m(0, 1) = 4;
    m(1, 1) = 1;
    EXPECT_EQ(m.scale(), 5.0);
    EXPECT_EQ(m.det(), 3.0);

    const ZoGeMatrix2d r = ZoGeMatrix2d::rotation(kPi / 2, ZoGePoint2d(1, 1));
    const ZoGePoint2d q = r * ZoGePoint2d(2, 1);
    EXPECT_NEAR(q.x, 1, 1e-15);
    EXPECT_NEAR(q.y, 2, 1e-15);
    const ZoGePoint2d mp = ZoGeMatrix2d::mirroring(ZoGePoint2d(1, 2)) * ZoGePoint2d(0, 0);
    EXPECT_NEAR(mp.x, 2, 1e-15);
    EXPECT_NEAR(mp.y, 4, 1e-15);
    const ZoGePoint2d sp = ZoGeMatrix2d::scaling(3, ZoGePoint2d(1, 0)) * ZoGePoint2d(2, 2);
    EXPECT_TRUE(sp.x == 4.0 && sp.y == 6.0);

    // Projective inverse by the adjugate: [I 0; c 1] inverts to [I 0; -c 1].
    ZoGeMatrix2d proj;
    proj(2, 0) = 1;
    proj(0, 2) = 2;
    const ZoGeMatrix2d inv = proj.inverse();
    const double want[3][3] = {{-1, 0, 2}, {0, 1, 0}, {1, 0, -1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(inv(i, j), want[i][j]) << i << "," << j;
    const ZoGePoint2d back = inv * (proj * ZoGePoint2d(0.5, 3));
    EXPECT_NEAR(back.x, 0.5, 1e-15);
    EXPECT_NEAR(back.y, 3, 1e-15);

    // Frames and alignment.
    const ZoGeMatrix2d align = ZoGeMatrix2d::alignCoordSys(ZoGePoint2d(1, 0), ZoGeVector2d(0, 1), ZoGeVector2d(-1, 0),
                                                           ZoGePoint2d(0, 0), ZoGeVector2d(1, 0), ZoGeVector2d(0, 1));
    const ZoGePoint2d a = align * ZoGePoint2d(1 - 3, 2); // o1 + 2·x1 + 3·y1
    EXPECT_NEAR(a.x, 2, 1e-15);
    EXPECT_NEAR(a.y, 3, 1e-15);

    ZoGeMatrix2d sing;
    sing(0, 0) = 2;
    sing(1, 0) = 2;
    sing(0, 1) = -1;
    sing(1, 1) = -1;
    EXPECT_EQ(sing.isSingular(), 1);
    EXPECT_EQ(ZoGeMatrix2d(ZoGeScale2d(1, 0)).isSingular(), 1);
    EXPECT_EQ(r.isSingular(), 0);
    EXPECT_EQ(r.isUniScaledOrtho(), 1);
    EXPECT_EQ(ZoGeMatrix2d(ZoGeScale2d(1, 2)).isUniScaledOrtho(), 0);
    EXPECT_EQ(ZoGeMatrix2d(ZoGeScale2d(1, 2)).isScaledOrtho(), 1);
}

TEST(Matrix2d, IsConformal)
{
    struct Case {
        double m00, m01, m10, m11;
        int answer;
        double scale, angle;
        int mirror;
        ZoGeVector2d axis;
    };
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {0, -2, 2, 0, 1, 2, kPi / 2, 0, {9, 9}},  // rotation, uniform scale; axis untouched
        {1, 0, 0, -1, 1, 1, 0, 1, {1, 0}},        // mirror in the x axis
        {-1, 0, 0, 1, 1, 1, 0, 1, {0, 1}},        // mirror in the y axis
        {0, 1, 1, 0, 1, 1, 0, 1, {h, h}},         // mirror in the diagonal
        {1, 0, 0, 2, 0, 1, 0, 0, {9, 9}},         // non-uniform
        {1, 1, 0, 1, 0, 1, 0, 0, {9, 9}},         // shear
        {1e-8, 0, 0, 1e-8, 0, 1e-8, 0, 0, {9, 9}}, // too small
    };
    for (const Case& c : cases) {
        ZoGeMatrix2d m;
        m(0, 0) = c.m00;
        m(0, 1) = c.m01;
        m(1, 0) = c.m10;
        m(1, 1) = c.m11;
        double scale = -1, angle = -1;
        int mirror = -1;
        ZoGeVector2d axis(9, 9);
        EXPECT_EQ(m.isConformal(scale, angle, mirror, axis), c.answer);
        EXPECT_NEAR(scale, c.scale, 1e-15);
        if (c.answer) {
            EXPECT_NEAR(angle, c.angle, 1e-15);
            EXPECT_EQ(mirror, c.mirror);
        }
        EXPECT_NEAR(axis.x, c.axis.x, 1e-15);
        EXPECT_NEAR(axis.y, c.axis.y, 1e-15);
    }
}

TEST(Scale, FactorsAndMatrices)
{
    ZoGeScale3d s(2, 3, 4);
    expectVec(ZoGeVector3d(s[0], s[1], s[2]), 2, 3, 4, 0);
    const ZoGeScale3d p = s * ZoGeScale3d(0.5, 2, -1) * 2.0;
    EXPECT_TRUE(p.sx == 2.0 && p.sy == 12.0 && p.sz == -8.0);
    const ZoGeScale3d inv = s.inverse();
    EXPECT_TRUE(inv.sx == 0.5 && inv.sz == 0.25);
    EXPECT_TRUE(ZoGeScale3d::kIdentity == ZoGeScale3d(1.0));
    EXPECT_TRUE(ZoGeScale2d::kIdentity.sx == 1.0 && ZoGeScale2d::kIdentity.sy == 1.0);
    EXPECT_TRUE(ZoGeScale2d(1, 2) != ZoGeScale2d(1, 2.001));

    // getMatrix writes only the linear block.
    ZoGeMatrix3d m = ZoGeMatrix3d::translation(ZoGeVector3d(5, 6, 7));
    m(3, 3) = 2;
    s.getMatrix(m);
    EXPECT_TRUE(m(0, 0) == 2.0 && m(1, 1) == 3.0 && m(2, 2) == 4.0 && m(0, 1) == 0.0);
    expectVec(m.translation(), 5, 6, 7, 0);
    EXPECT_EQ(m(3, 3), 2.0);

    // Proportional: the absolute values agree.
    EXPECT_EQ(ZoGeScale3d(2, -2, 2).isProportional(), 1);
    EXPECT_EQ(ZoGeScale3d(2, 2, 2.001).isProportional(), 0);
    EXPECT_EQ(ZoGeScale2d(-3, 3).isProportional(), 1);

    // extractScale: a mirroring shows in sz (3D) or sx (2D).
    ZoGeScale3d e;
    e.extractScale(ZoGeScale3d(-1, 1, 1));
    EXPECT_TRUE(e.sx == 1.0 && e.sy == 1.0 && e.sz == -1.0);
    ZoGeScale2d e2;
    e2.extractScale(ZoGeScale2d(-1, 1));
    EXPECT_TRUE(e2.sx == -1.0 && e2.sy == 1.0);

    // removeScale leaves the rotation behind: R·diag(2, 3, -4) gives R and (2, 3, -4).
    const ZoGeMatrix3d rot = ZoGeMatrix3d::rotation(0.3, ZoGeVector3d(1, 2, 3));
    ZoGeMatrix3d rs = rot * ZoGeMatrix3d(ZoGeScale3d(2, 3, -4));
    ZoGeScale3d removed;
    removed.removeScale(rs);
    EXPECT_NEAR(removed.sx, 2, 1e-14);
    EXPECT_NEAR(removed.sy, 3, 1e-14);
    EXPECT_NEAR(removed.sz, -4, 1e-14);
    EXPECT_TRUE(rs.isEqualTo(rot));
    const ZoGeMatrix2d rot2 = ZoGeMatrix2d::rotation(0.3);
    ZoGeMatrix2d rs2 = rot2 * ZoGeMatrix2d(ZoGeScale2d(-2, 3));
    ZoGeScale2d removed2;
    removed2.removeScale(rs2);
    EXPECT_NEAR(removed2.sx, -2, 1e-14);
    EXPECT_NEAR(removed2.sy, 3, 1e-14);
    EXPECT_TRUE(rs2.isEqualTo(rot2));
}

TEST(Quaternion, MatrixAndProducts)
{
    // Right-handed quarter turn about +Z.
    const ZoGeMatrix3d qz = ZoGeQuaternion(kPi / 2, ZoGeVector3d(0, 0, 2));
    expectVec(qz * ZoGeVector3d(1, 0, 0), 0, 1, 0);
    expectVec(qz * ZoGeVector3d(0, 1, 0), -1, 0, 0);
    // getMatrix leaves translation and projective row alone.
    ZoGeMatrix3d m = ZoGeMatrix3d::translation(ZoGeVector3d(1, 2, 3));
    ZoGeQuaternion(1.0, ZoGeVector3d::kXAxis).getMatrix(m);
    expectVec(m.translation(), 1, 2, 3, 0);

    // The matrix of a product is the product of the matrices (a second method).
    const ZoGeQuaternion a(0.7, ZoGeVector3d(1, 2, 3)), b(-1.9, ZoGeVector3d(0, -1, 4));
    EXPECT_TRUE(ZoGeMatrix3d(a * b).isEqualTo(ZoGeMatrix3d(a) * ZoGeMatrix3d(b)));
    ZoGeQuaternion c = b;
    c.preMultBy(a);
    EXPECT_TRUE(c == a * b);
    c = a;
    c *= c;
    EXPECT_TRUE(c == ZoGeQuaternion(1.4, ZoGeVector3d(1, 2, 3)));
    EXPECT_TRUE(a.conjugate() * a == ZoGeQuaternion::kIdentity);
    EXPECT_TRUE(ZoGeMatrix3d(-a).isEqualTo(ZoGeMatrix3d(a))); // q and -q: one rotation
    EXPECT_TRUE(-a != a);

    // The comparison is absolute even with a relative tolerance.
    const ZoGeTolA rel;
    EXPECT_EQ(ZoGeQuaternion(1e-9, ZoGeVector3d::kXAxis).isEqualTo(ZoGeQuaternion::kIdentity, rel), 0);
}

TEST(Quaternion, FromTwoVectors)
{
    // Turning (1, 0, 0) into (0, 2, 0): the quarter turn about +Z.
    EXPECT_TRUE(ZoGeQuaternion(ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 2, 0), ZoGeVector3d(0, 0, 0)) ==
                ZoGeQuaternion(kPi / 2, ZoGeVector3d::kZAxis));
    EXPECT_TRUE(ZoGeQuaternion(ZoGeVector3d(3, 0, 0), ZoGeVector3d(1, 0, 0), ZoGeVector3d(0, 1, 0)) ==
                ZoGeQuaternion::kIdentity);
    // Opposite vectors: the hint when it is perpendicular, else the hook's perpendicular (+Y).
    EXPECT_TRUE(ZoGeQuaternion(ZoGeVector3d(1, 0, 0), ZoGeVector3d(-1, 0, 0), ZoGeVector3d(0, 0, 1)) ==
                ZoGeQuaternion(kPi, ZoGeVector3d::kZAxis));
    EXPECT_TRUE(ZoGeQuaternion(ZoGeVector3d(1, 0, 0), ZoGeVector3d(-1, 0, 0), ZoGeVector3d(1, 0, 0)) ==
                ZoGeQuaternion(kPi, ZoGeVector3d::kYAxis));
    EXPECT_TRUE(ZoGeQuaternion(ZoGeVector3d(1, 0, 0), ZoGeVector3d(-1, 0, 0), ZoGeVector3d(0, 0, 0)) ==
                ZoGeQuaternion(kPi, ZoGeVector3d::kYAxis));

    const ZoGeVector3d from(1, 2, -1), to(-2, 0.5, 3);
    const ZoGeMatrix3d turn = from.rotateTo(to, ZoGeVector3d::kZAxis);
    EXPECT_TRUE((turn * from).normal().isEqualTo(to.normal(), ZoGeTol()));
    EXPECT_NEAR(turn.det(), 1.0, 1e-14);
}

TEST(Quaternion, AngleAxisRoundTrips)
{
    ZoGeVector3d axis(0, 1, 1);
    EXPECT_NEAR(ZoGeQuaternion(1.2, ZoGeVector3d(0, 3, 4)).getAngleAndAxis(axis), 1.2, 1e-15);
    expectVec(axis, 0, 0.6, 0.8, 1e-15);
    // A hint on the other side flips the axis and gives 2π minus the angle.
    axis.set(0, -1, 0);
    EXPECT_NEAR(ZoGeQuaternion(1.2, ZoGeVector3d(0, 3, 4)).getAngleAndAxis(axis), 2 * kPi - 1.2, 1e-14);
    expectVec(axis, 0, -0.6, -0.8, 1e-15);

    axis.set(0, 0, -1);
    EXPECT_NEAR(ZoGeQuaternion(kPi / 2, ZoGeVector3d::kZAxis).getAngleAndAxis(axis), 1.5 * kPi, 1e-15);
    expectVec(axis, 0, 0, -1, 1e-15);

    axis.set(4, 5, 6);
    EXPECT_EQ(ZoGeQuaternion::kIdentity.getAngleAndAxis(axis), 0.0);
    expectVec(axis, 4, 5, 6, 0);

    // w a rounding step above 1 means no rotation, not NaN: from a product of unit
    // quaternions (cos² + sin² rounds up here) and from a matrix slightly above a rotation.
    const ZoGeQuaternion almost = ZoGeQuaternion(0.001, ZoGeVector3d::kXAxis) * ZoGeQuaternion(-0.001, ZoGeVector3d::kXAxis);
    EXPECT_EQ(almost.getAngleAndAxis(axis), 0.0);
    ZoGeQuaternion fromScaled;
    fromScaled.extractRotation(ZoGeMatrix3d::scaling(1.0000001, ZoGePoint3d::kOrigin));
    EXPECT_EQ(fromScaled.getAngleAndAxis(axis), 0.0);
    expectVec(axis, 4, 5, 6, 0);
}

TEST(Quaternion, ExtractRotationRoundTrips)
{
    // The half turn about +X has trace -1: the diagonal branch with i = 0 gives (0, 1, 0, 0).
    ZoGeQuaternion q;
    q.extractRotation(ZoGeMatrix3d::rotation(kPi, ZoGeVector3d::kXAxis));
    ZoGeVector3d axis(1, 0, 0);
    EXPECT_NEAR(q.getAngleAndAxis(axis), kPi, 1e-15);
    expectVec(axis, 1, 0, 0, 1e-15);

    // Round trips through the matrix in every branch (positive trace; largest diagonal x, y, z).
    struct Case {
        double angle;
        ZoGeVector3d axis;
    };
    const Case cases[] = {
        {0.3, {1, 2, 3}}, {3.0, {1, 0.1, 0.2}}, {3.0, {0.1, 1, 0.2}}, {3.0, {0.1, 0.2, 1}}, {kPi, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const ZoGeQuaternion original(c.angle, c.axis);
        ZoGeQuaternion back;
        back.extractRotation(ZoGeMatrix3d(original));
        // q and -q are the same rotation.
        EXPECT_TRUE(back == original || back == -original) << c.angle;
        ZoGeVector3d hint = c.axis;
        EXPECT_NEAR(back.getAngleAndAxis(hint), c.angle, 1e-12);
        expectVec(hint, c.axis.normal().x, c.axis.normal().y, c.axis.normal().z, 1e-12);
    }
}

} // namespace
