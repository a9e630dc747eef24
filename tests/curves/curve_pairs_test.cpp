// The curve pairs of tests/data/curve_pairs.txt: every case in both orders, after
// changeCurveOrder, after a rigid motion of both curves, and with the 2D classes where the
// pair lies in the plane z = 0. New curve kinds add their rows to the data file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/alloc_hooks.h"
#include "zoge/zoge.h"

namespace {

// tests/data/curve_pairs.txt, compiled in.
const char kCurvePairs[] =
#include "tests_data/curve_pairs.inc"
    ;

// All angles written with pi in the data file are built from this literal through term().
const double kPi = 3.141592653589793;
// Largest distance allowed between a computed point and the expected one, after the expected point
// has been moved by the run's motion. It is an absolute distance, not scaled by the size of the
// curves.
const double kPointEps = 1e-12;
const double kParamEps = 1e-12;

// A sum of terms a, a/b, a pi/b, a r2/b, a r3/b ("5pi/6", "1/2+r3/8", "-r3/2").
double term(std::string t)
{
    // Stays 1 for a plain number. Otherwise the symbol's value goes here and the rest of the text
    // is read as an ordinary fraction: "5pi/6" becomes "5/6" with factor pi, and "-r3/2" becomes
    // "-1/2" with factor sqrt(3).
    double factor = 1.0;
    for (const auto& name : {std::make_pair("pi", kPi), std::make_pair("r2", std::sqrt(2.0)),
                             std::make_pair("r3", std::sqrt(3.0))}) {
        const std::string::size_type at = t.find(name.first);
        if (at != std::string::npos) {
            factor = name.second;
            const std::string coef = t.substr(0, at);
            // A bare symbol or a lone sign has no digits for std::stod, which would throw, so a 1
            // is put in: "r2" reads as "1", "-pi" as "-1". Skipping two characters works because
            // the three symbols are each two letters long; a longer name would need its own length
            // here.
            t = (coef.empty() || coef == "-" || coef == "+" ? coef + "1" : coef) +
                t.substr(at + 2);
            break;
        }
    }
    // With no slash, find gives npos, so the substr below takes the whole text as numerator and
    // the denominator is 1.
    const std::string::size_type slash = t.find('/');
    const double num = std::stod(t.substr(0, slash));
    const double den = slash == std::string::npos ? 1.0 : std::stod(t.substr(slash + 1));
    return num * factor / den;
}

// Cuts the text before each sign and adds up the terms, the sign staying with the term it starts.
// "1/2+r3/8" gives "1/2" and "+r3/8", so 0.5 + 0.2165 = 0.7165. An empty text gives 0.
double number(const std::string& s)
{
    double sum = 0.0;
    std::string::size_type start = 0;
    // Starting at 1 keeps a leading sign inside the first term instead of cutting off an empty
    // one. The step with i equal to the length flushes the last term.
    for (std::string::size_type i = 1; i <= s.size(); ++i) {
        // A sign right after an e belongs to an exponent, so "1e-12" stays one term.
        if (i == s.size() || ((s[i] == '+' || s[i] == '-') && s[i - 1] != 'e')) {
            sum += term(s.substr(start, i - start));
            start = i;
        }
    }
    return sum;
}

// Turns a configuration word into its enum value. The word "any" sets the flag and returns
// kXUnclassified just to fill the field; check() looks at the flag first and then skips the
// comparison. An unknown word is reported without stopping the reading.
ZoGe::ZoGeXConfig config(const std::string& name, bool& any)
{
    const struct {
        const char* name;
        ZoGe::ZoGeXConfig value;
    } names[] = {{"Unclassified", ZoGe::kXUnclassified}, {"Undecided", ZoGe::kXUndecided},
                 {"LeftToRight", ZoGe::kXLeftToRight},   {"RightToLeft", ZoGe::kXRightToLeft},
                 {"TouchLeft", ZoGe::kXTouchLeft},       {"TouchRight", ZoGe::kXTouchRight},
                 {"EndsTouch", ZoGe::kXEndsTouch}};
    any = name == "any";
    for (const auto& n : names)
        if (name == n.name)
            return n.value;
    if (!any)
        ADD_FAILURE() << "unknown configuration " << name;
    return ZoGe::kXUnclassified;
}

// The numbers of a "curve" row in file order. For seg they are two points, for ray and line a
// point and a direction. Arc has centre, normal, reference vector and then three scalars; ellipse
// has centre, two axis vectors and then four scalars. make3d, make2d and isPlanar all index v by
// this layout, so it must change in all three together.
struct CurveSpec {
    std::string kind;
    std::vector<double> v;
};

// Values ending in 1 belong to the first curve as the file lists it, those ending in 2 to the
// second. Runs that exchange the curves swap them at comparison time; the stored case stays as it
// was read.
struct ExpectedPoint {
    ZoGePoint3d p;
    double t1, t2;
    ZoGe::ZoGeXConfig c1, c2;
    bool any1, any2;
};

// Used for both the expected ranges and the ranges read back, which lets check() compare them
// field by field.
struct ExpectedOverlap {
    double lower1, upper1, lower2, upper2;
    int sameDir;
};

struct Case {
    std::string name;
    CurveSpec curves[2];
    // Stands for cases without a "normal" row, and also lets them qualify for the 2D runs.
    ZoGeVector3d normal = ZoGeVector3d::kZAxis;
    std::vector<ExpectedPoint> points;
    std::vector<ExpectedOverlap> overlaps;
};

ZoGePoint3d point3(const std::vector<double>& v, int i)
{
    return ZoGePoint3d(v[i], v[i + 1], v[i + 2]);
}

ZoGeVector3d vector3(const std::vector<double>& v, int i)
{
    return ZoGeVector3d(v[i], v[i + 1], v[i + 2]);
}

// Reads line by line into one working case: "case" starts it afresh, the other rows fill it, and
// "end" stores a copy. A row counts only with the right number of values, so a short "point" row,
// a third "curve" or an "end" with fewer than two curves falls to the last branch and fails the
// test with its text.
std::vector<Case> readCases()
{
    const std::string path = "tests/data/curve_pairs.txt";
    std::istringstream in(kCurvePairs);
    std::vector<Case> cases;
    std::string line;
    Case c;
    int curves = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#')
            continue;
        std::vector<std::string> rest;
        for (std::string w; words >> w;)
            rest.push_back(w);
        if (key == "case") {
            // Clears the points, overlaps and normal of the case before; without it they would
            // carry over into this one.
            c = Case();
            curves = 0;
            for (const std::string& w : rest)
                c.name += (c.name.empty() ? "" : " ") + w;
        } else if (key == "curve" && curves < 2 && !rest.empty()) {
            CurveSpec& s = c.curves[curves++];
            s.kind = rest[0];
            for (std::size_t i = 1; i < rest.size(); ++i)
                s.v.push_back(number(rest[i]));
        } else if (key == "normal" && rest.size() == 3) {
            c.normal.set(number(rest[0]), number(rest[1]), number(rest[2]));
        } else if (key == "point" && rest.size() == 7) {
            ExpectedPoint e;
            e.p.set(number(rest[0]), number(rest[1]), number(rest[2]));
            e.t1 = number(rest[3]);
            e.t2 = number(rest[4]);
            e.c1 = config(rest[5], e.any1);
            e.c2 = config(rest[6], e.any2);
            c.points.push_back(e);
        } else if (key == "overlap" && rest.size() == 5) {
            c.overlaps.push_back({number(rest[0]), number(rest[1]), number(rest[2]),
                                  number(rest[3]), static_cast<int>(number(rest[4]))});
        } else if (key == "end" && curves == 2) {
            cases.push_back(c);
        } else {
            ADD_FAILURE() << path << ": cannot read \"" << line << "\"";
        }
    }
    return cases;
}

// Returns null, with a failure recorded, for an unknown kind or a wrong count of numbers. The test
// asserts on that before going on, and isPlanar and make2d rely on it: they index v without
// looking at its size.
std::unique_ptr<ZoGeCurve3d> make3d(const CurveSpec& s)
{
    const std::vector<double>& v = s.v;
    if (s.kind == "seg" && v.size() == 6)
        return std::unique_ptr<ZoGeCurve3d>(new ZoGeLineSeg3d(point3(v, 0), point3(v, 3)));
    if (s.kind == "ray" && v.size() == 6)
        return std::unique_ptr<ZoGeCurve3d>(new ZoGeRay3d(point3(v, 0), vector3(v, 3)));
    if (s.kind == "line" && v.size() == 6)
        return std::unique_ptr<ZoGeCurve3d>(new ZoGeLine3d(point3(v, 0), vector3(v, 3)));
    if (s.kind == "arc" && v.size() == 12)
        return std::unique_ptr<ZoGeCurve3d>(new ZoGeCircArc3d(
            point3(v, 0), vector3(v, 3), vector3(v, 6), v[9], v[10], v[11]));
    if (s.kind == "ellipse" && v.size() == 13)
        return std::unique_ptr<ZoGeCurve3d>(new ZoGeEllipArc3d(
            point3(v, 0), vector3(v, 3), vector3(v, 6), v[9], v[10], v[11], v[12]));
    ADD_FAILURE() << "cannot make a curve of kind " << s.kind;
    return nullptr;
}

// The pair lies in the plane z = 0 with its arcs turning about +z.
bool isPlanar(const Case& c)
{
    // The 2D intersection takes no normal, so its results can be held against the same expected
    // values only if the 3D case looks along +z.
    if (!c.normal.isCodirectionalTo(ZoGeVector3d::kZAxis))
        return false;
    for (const CurveSpec& s : c.curves) {
        const std::vector<double>& v = s.v;
        if (v[2] != 0.0)
            return false;
        if ((s.kind == "seg" || s.kind == "ray" || s.kind == "line") && v[5] != 0.0)
            return false;
        // The normal must be a positive multiple of z and the reference vector must lie flat. A
        // normal along -z would make the arc turn the other way, and its parameters would no
        // longer match the 2D arc.
        if (s.kind == "arc" && (v[3] != 0.0 || v[4] != 0.0 || v[5] <= 0.0 || v[8] != 0.0))
            return false;
        // Both axes must lie flat, and a positive z of their cross product means the second is
        // reached from the first by turning counterclockwise. Axes (1,0,0) and (0,1,0) give +1 and
        // pass; swapped they give -1.
        if (s.kind == "ellipse" &&
            (v[5] != 0.0 || v[8] != 0.0 || vector3(v, 3).crossProduct(vector3(v, 6)).z <= 0.0))
            return false;
    }
    return true;
}

// Drops the z values, so it may be called only for a pair that isPlanar accepted. The kind is not
// tested for the last return because make3d has already refused anything but the five known kinds.
std::unique_ptr<ZoGeCurve2d> make2d(const CurveSpec& s)
{
    const std::vector<double>& v = s.v;
    const ZoGePoint2d p(v[0], v[1]);
    const ZoGeVector2d d(v[3], v[4]);
    if (s.kind == "seg")
        return std::unique_ptr<ZoGeCurve2d>(new ZoGeLineSeg2d(p, ZoGePoint2d(v[3], v[4])));
    if (s.kind == "ray")
        return std::unique_ptr<ZoGeCurve2d>(new ZoGeRay2d(p, d));
    if (s.kind == "line")
        return std::unique_ptr<ZoGeCurve2d>(new ZoGeLine2d(p, d));
    if (s.kind == "arc")
        return std::unique_ptr<ZoGeCurve2d>(
            new ZoGeCircArc2d(p, v[9], v[10], v[11], ZoGeVector2d(v[6], v[7]), 0));
    return std::unique_ptr<ZoGeCurve2d>(new ZoGeEllipArc2d(
        p, d, ZoGeVector2d(v[6], v[7]), v[9], v[10], v[11], v[12]));
}

// One way of running a case: whether the curves are exchanged, and the motion applied.
struct PairRun {
    // More than a label: the test compares it with "after changeCurveOrder" to choose how the
    // order is exchanged, so the two texts must stay equal.
    const char* name;
    // Says that the expected values are to be swapped. It is also true for the changeCurveOrder
    // run, where the curves are still passed in the given order.
    bool exchanged;
    ZoGeMatrix3d motion;
};

// The answer of one intersection object, read the same way in 2D and 3D.
struct Answer {
    std::vector<ZoGePoint3d> points;
    std::vector<double> t1, t2;
    std::vector<ZoGe::ZoGeXConfig> c1, c2;
    std::vector<ExpectedOverlap> overlaps;
};

// Interval appears in no parameter and cannot be deduced, so callers name the template arguments.
// The function passed in turns the class's own point type into a 3D point: same() in 3D, lift() in
// 2D.
template <class Cci, class Point, class Interval>
Answer read(const Cci& cci, ZoGePoint3d (*lift)(const Point&))
{
    Answer a;
    for (int i = 0; i < cci.numIntPoints(); ++i) {
        a.points.push_back(lift(cci.intPoint(i)));
        double t1 = 0.0, t2 = 0.0;
        cci.getIntParams(i, t1, t2);
        a.t1.push_back(t1);
        a.t2.push_back(t2);
        ZoGe::ZoGeXConfig c1, c2;
        cci.getIntConfigs(i, c1, c2);
        a.c1.push_back(c1);
        a.c2.push_back(c2);
    }
    for (int i = 0; i < cci.overlapCount(); ++i) {
        Interval r1, r2;
        cci.getOverlapRanges(i, r1, r2);
        // overlapDirection() takes no index, so its answer is kept with the first overlap and the
        // others get -1, which check() does not compare.
        a.overlaps.push_back({r1.lowerBound(), r1.upperBound(), r2.lowerBound(),
                              r2.upperBound(), i == 0 ? cci.overlapDirection() : -1});
    }
    return a;
}

ZoGePoint3d same(const ZoGePoint3d& p)
{
    return p;
}

ZoGePoint3d lift(const ZoGePoint2d& p)
{
    return ZoGePoint3d(p.x, p.y, 0.0);
}

void check(const Case& c, const PairRun& run, const Answer& a)
{
    SCOPED_TRACE(c.name + " (" + run.name + ")");
    // Equal counts are needed before the search below: it starts from a.points[0], which exists
    // because a case with an expected point now has a computed one too. A mismatch leaves check()
    // alone, and the remaining runs still go on.
    ASSERT_EQ(a.points.size(), c.points.size());
    for (const ExpectedPoint& e : c.points) {
        ZoGePoint3d want = e.p;
        want.transformBy(run.motion);
        // Picks the computed point nearest to the expected one, so points may come in whatever
        // order the intersection finds them. Overlaps, further down, are matched by index and must
        // keep the file's order.
        std::size_t k = 0;
        for (std::size_t i = 1; i < a.points.size(); ++i)
            if (a.points[i].distanceTo(want) < a.points[k].distanceTo(want))
                k = i;
        EXPECT_NEAR(a.points[k].distanceTo(want), 0.0, kPointEps);
        // Parameters are compared without regard to the motion, since a rigid motion leaves them
        // unchanged. With t1 = 0.25 and t2 = 0.5 in the file, an exchanged run expects 0.5 first
        // and 0.25 second.
        EXPECT_NEAR(a.t1[k], run.exchanged ? e.t2 : e.t1, kParamEps);
        EXPECT_NEAR(a.t2[k], run.exchanged ? e.t1 : e.t2, kParamEps);
        if (!(run.exchanged ? e.any2 : e.any1)) {
            EXPECT_EQ(a.c1[k], run.exchanged ? e.c2 : e.c1);
        }
        if (!(run.exchanged ? e.any1 : e.any2)) {
            EXPECT_EQ(a.c2[k], run.exchanged ? e.c1 : e.c2);
        }
    }
    ASSERT_EQ(a.overlaps.size(), c.overlaps.size());
    for (std::size_t i = 0; i < c.overlaps.size(); ++i) {
        const ExpectedOverlap& e = c.overlaps[i];
        const ExpectedOverlap& g = a.overlaps[i];
        EXPECT_NEAR(g.lower1, run.exchanged ? e.lower2 : e.lower1, kParamEps);
        EXPECT_NEAR(g.upper1, run.exchanged ? e.upper2 : e.upper1, kParamEps);
        EXPECT_NEAR(g.lower2, run.exchanged ? e.lower1 : e.lower2, kParamEps);
        EXPECT_NEAR(g.upper2, run.exchanged ? e.upper1 : e.upper2, kParamEps);
        if (i == 0) {
            EXPECT_EQ(g.sameDir, e.sameDir);
        }
    }
}

// A rotation of 0.7 about (1, 2, 2) through (0.3, -0.2, 0.5), then a shift.
ZoGeMatrix3d rigidMotion()
{
    ZoGeMatrix3d r;
    r.setToRotation(0.7, ZoGeVector3d(1.0, 2.0, 2.0), ZoGePoint3d(0.3, -0.2, 0.5));
    ZoGeMatrix3d t;
    t.setToTranslation(ZoGeVector3d(1.0, -2.0, 3.0));
    // The right factor acts first. In the other order the shift itself would be rotated and the
    // points would land elsewhere.
    return t * r;
}

TEST(CurvePairs, EveryCaseOfTheDataFile)
{
    const std::vector<Case> cases = readCases();
    ASSERT_FALSE(cases.empty());
    const PairRun runs[] = {{"as given", false, ZoGeMatrix3d::kIdentity},
                        {"exchanged", true, ZoGeMatrix3d::kIdentity},
                        {"after changeCurveOrder", true, ZoGeMatrix3d::kIdentity},
                        {"after a rigid motion", false, rigidMotion()},
                        {"exchanged after a rigid motion", true, rigidMotion()}};
    for (const Case& c : cases) {
        // Set up before the inner block, whose closing brace destroys the curves and intersection
        // objects of the case; the live count is read only after that.
        zogetest::AllocProbe probe;
        {
            std::unique_ptr<ZoGeCurve3d> curves[2] = {make3d(c.curves[0]), make3d(c.curves[1])};
            ASSERT_TRUE(curves[0] && curves[1]) << c.name;
            for (const PairRun& run : runs) {
                // Fresh copies for each run keep one motion from adding to the next. They are
                // declared before the intersection object, so they outlive it.
                std::unique_ptr<ZoGeCurve3d> moved[2] = {
                    std::unique_ptr<ZoGeCurve3d>(static_cast<ZoGeCurve3d*>(curves[0]->copy())),
                    std::unique_ptr<ZoGeCurve3d>(static_cast<ZoGeCurve3d*>(curves[1]->copy()))};
                ZoGeVector3d normal = c.normal;
                for (auto& m : moved)
                    m->transformBy(run.motion);
                // The normal has to turn with the curves, or it would no longer be perpendicular
                // to the plane of a planar pair.
                normal.transformBy(run.motion);
                const bool viaOrder = std::string(run.name) == "after changeCurveOrder";
                // The changeCurveOrder run builds with the given order and lets the object do the
                // exchange; swapping here as well would cancel it out.
                const int first = run.exchanged && !viaOrder ? 1 : 0;
                ZoGeCurveCurveInt3d cci(*moved[first], *moved[1 - first], normal);
                if (viaOrder) {
                    cci.numIntPoints(); // computed first, then the order changes
                    cci.changeCurveOrder();
                }
                check(c, run, read<ZoGeCurveCurveInt3d, ZoGePoint3d, ZoGeInterval>(cci, same));
            }
            if (isPlanar(c)) {
                std::unique_ptr<ZoGeCurve2d> flat[2] = {make2d(c.curves[0]), make2d(c.curves[1])};
                // Just the three runs without a motion: the rigid one would lift the curves out of
                // the plane.
                for (const PairRun& run : {runs[0], runs[1], runs[2]}) {
                    const bool viaOrder = std::string(run.name) == "after changeCurveOrder";
                    const int first = run.exchanged && !viaOrder ? 1 : 0;
                    ZoGeCurveCurveInt2d cci(*flat[first], *flat[1 - first]);
                    if (viaOrder) {
                        cci.numIntPoints();
                        cci.changeCurveOrder();
                    }
                    // A copy takes the 2D label for failure messages, while viaOrder has already
                    // been worked out from the original name.
                    PairRun in2d = run;
                    in2d.name = viaOrder ? "2D, after changeCurveOrder"
                                         : (run.exchanged ? "2D, exchanged" : "2D");
                    check(c, in2d, read<ZoGeCurveCurveInt2d, ZoGePoint2d, ZoGeInterval>(cci, lift));
                }
            }
        }
        EXPECT_EQ(probe.live(), 0) << c.name;
    }
}

} // namespace
