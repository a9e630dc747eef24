// The table of virtual operations of the curve interface is binding for every module that
// derives from it, so its order is pinned here.
#include <gtest/gtest.h>

#include "tests/support/alloc_hooks.h"
#include "tests/support/slot_index.h"
#include "tests/support/test_curve.h"
#include "zoge/zoge.h"

namespace {

// Exposes the protected slots so their addresses can be taken.
struct SlotProbe : ZoGeImpCurve3d {
    using ZoGeImpCurve3d::evaluate;
    using ZoGeImpCurve3d::isWithinBounds;
};

#if ZOGE_TEST_HAS_SLOT_INDEX
using zogetest::slotIndex;

// Keeps the casts below short. It sits inside the conditional block together with the table test,
// so neither is built where slotIndex is not available.
typedef ZoGeImpCurve3d C;

// slotIndex gives the position of a virtual function in the table, and each is held against a
// fixed number. Inserting an operation shifts all that follow: one placed after slot 15 would move
// getExternalEntity from 16 to 17 and the last row from 69 to 70. Modules already built against
// the old order would then call the wrong function, so a mismatch calls for restoring the order,
// not for editing the numbers.
TEST(CurveSlots, TableOrderOfTheCurveInterface)
{
    // One operation: the position found, the position required, and a text for the failure
    // message. The text also tells overloads apart, such as the three named isOn at 15, 40 and 41.
    struct Row {
        long index;
        long expected;
        const char* name;
    };
    // Rows begin at 2 because the destructor takes entries 0 and 1, as in the Itanium C++ ABI, and
    // run without a gap to 69, which makes 68. Overloaded names need the cast to pick one
    // signature; if that signature changes, the cast stops compiling. The last two rows go through
    // SlotProbe because those operations are protected in the base.
    const Row rows[] = {
        {slotIndex(&C::isKindOf), 2, "isKindOf"},
        {slotIndex(&C::type), 3, "type"},
        {slotIndex(&C::copy), 4, "copy"},
        {slotIndex(&C::eventModified), 5, "eventModified"},
        {slotIndex(&C::eventDeleted), 6, "eventDeleted"},
        {slotIndex(&C::eventTransformed), 7, "eventTransformed"},
        {slotIndex(&C::eventSetInterval), 8, "eventSetInterval"},
        {slotIndex(&C::isEqualTo), 9, "isEqualTo"},
        {slotIndex(&C::transformBy), 10, "transformBy"},
        {slotIndex(&C::translateBy), 11, "translateBy"},
        {slotIndex(&C::rotateBy), 12, "rotateBy"},
        {slotIndex(&C::mirror), 13, "mirror"},
        {slotIndex(&C::scaleBy), 14, "scaleBy"},
        {slotIndex(static_cast<int (C::*)(const ZoGePoint3d&, const ZoGeTol&) const>(&C::isOn)), 15, "isOn(point)"},
        {slotIndex(&C::getExternalEntity), 16, "getExternalEntity"},
        {slotIndex(&C::getLinkedExternalEntity), 17, "getLinkedExternalEntity"},
        {slotIndex(static_cast<void (C::*)(ZoGeImpInterval&, ZoGePoint3d&, ZoGePoint3d&) const>(&C::getInterval)), 18, "getInterval(ends)"},
        {slotIndex(static_cast<void (C::*)(ZoGeImpInterval&, int, int) const>(&C::getInterval)), 19, "getInterval(int, int)"},
        {slotIndex(static_cast<ZoGeImpCurve3d& (C::*)()>(&C::setInterval)), 20, "setInterval()"},
        {slotIndex(static_cast<ZoGeImpCurve3d& (C::*)(const ZoGeImpInterval&, int)>(&C::setInterval)), 21, "setInterval(range)"},
        {slotIndex(&C::reverseParam), 22, "reverseParam"},
        {slotIndex(static_cast<double (C::*)(const ZoGeImpSurface&, const ZoGeTol&) const>(&C::distanceTo)), 23, "distanceTo(surface)"},
        {slotIndex(static_cast<double (C::*)(const ZoGeImpCurve3d&, const ZoGeTol&) const>(&C::distanceTo)), 24, "distanceTo(curve)"},
        {slotIndex(static_cast<double (C::*)(const ZoGePoint3d&, const ZoGeTol&) const>(&C::distanceTo)), 25, "distanceTo(point)"},
        {slotIndex(static_cast<ZoGePoint3d (C::*)(const ZoGeImpSurface&, ZoGePoint3d&, const ZoGeTol&) const>(&C::closestPointTo)), 26, "closestPointTo(surface)"},
        {slotIndex(static_cast<ZoGePoint3d (C::*)(const ZoGeImpCurve3d&, ZoGePoint3d&, const ZoGeTol&) const>(&C::closestPointTo)), 27, "closestPointTo(curve)"},
        {slotIndex(static_cast<ZoGePoint3d (C::*)(const ZoGePoint3d&, const ZoGeTol&) const>(&C::closestPointTo)), 28, "closestPointTo(point)"},
        {slotIndex(static_cast<void (C::*)(const ZoGeImpSurface&, ZoGeImpPointOnCurve3d&, ZoGeImpPointOnSurface&, const ZoGeTol&) const>(&C::getClosestPointTo)), 29, "getClosestPointTo(surface)"},
        {slotIndex(static_cast<void (C::*)(const ZoGeImpCurve3d&, ZoGeImpPointOnCurve3d&, ZoGeImpPointOnCurve3d&, const ZoGeTol&) const>(&C::getClosestPointTo)), 30, "getClosestPointTo(curve)"},
        {slotIndex(static_cast<void (C::*)(const ZoGePoint3d&, ZoGeImpPointOnCurve3d&, const ZoGeTol&) const>(&C::getClosestPointTo)), 31, "getClosestPointTo(point)"},
        {slotIndex(static_cast<ZoGePoint3d (C::*)(const ZoGeImpCurve3d&, const ZoGeVector3d&, ZoGePoint3d&, const ZoGeTol&) const>(&C::projClosestPointTo)), 32, "projClosestPointTo(curve)"},
        {slotIndex(static_cast<ZoGePoint3d (C::*)(const ZoGePoint3d&, const ZoGeVector3d&, const ZoGeTol&) const>(&C::projClosestPointTo)), 33, "projClosestPointTo(point)"},
        {slotIndex(static_cast<void (C::*)(const ZoGeImpCurve3d&, const ZoGeVector3d&, ZoGeImpPointOnCurve3d&, ZoGeImpPointOnCurve3d&, const ZoGeTol&) const>(&C::getProjClosestPointTo)), 34, "getProjClosestPointTo(curve)"},
        {slotIndex(static_cast<void (C::*)(const ZoGePoint3d&, const ZoGeVector3d&, ZoGeImpPointOnCurve3d&, const ZoGeTol&) const>(&C::getProjClosestPointTo)), 35, "getProjClosestPointTo(point)"},
        {slotIndex(&C::getNormalPoint), 36, "getNormalPoint"},
        {slotIndex(&C::project), 37, "project"},
        {slotIndex(&C::exactOffset), 38, "exactOffset"},
        {slotIndex(&C::offsetBaseCurve), 39, "offsetBaseCurve"},
        {slotIndex(static_cast<int (C::*)(double, const ZoGeTol&) const>(&C::isOn)), 40, "isOn(param)"},
        {slotIndex(static_cast<int (C::*)(const ZoGePoint3d&, double&, const ZoGeTol&) const>(&C::isOn)), 41, "isOn(point, param)"},
        {slotIndex(&C::contains), 42, "contains"},
        {slotIndex(&C::isCounterClock), 43, "isCounterClock"},
        {slotIndex(&C::paramOf), 44, "paramOf"},
        {slotIndex(&C::isClosed), 45, "isClosed"},
        {slotIndex(&C::isPlanar), 46, "isPlanar"},
        {slotIndex(&C::isLinear), 47, "isLinear"},
        {slotIndex(&C::isPeriodic), 48, "isPeriodic"},
        {slotIndex(&C::length), 49, "length"},
        {slotIndex(&C::paramAtLength), 50, "paramAtLength"},
        {slotIndex(static_cast<int (C::*)(ZoGeImpEntity3d*&, const ZoGeTol&) const>(&C::isDegenerate)), 51, "isDegenerate(entity)"},
        {slotIndex(static_cast<int (C::*)(ZoGe::EntityId&, const ZoGeTol&) const>(&C::isDegenerate)), 52, "isDegenerate(id)"},
        {slotIndex(&C::getSplitCurves), 53, "getSplitCurves"},
        {slotIndex(&C::explode), 54, "explode"},
        {slotIndex(static_cast<ZoGePoint3d (C::*)(double, int, ZoArray<ZoGeVector3d>&) const>(&C::evalPoint)), 55, "evalPoint(derivs)"},
        {slotIndex(static_cast<ZoGePoint3d (C::*)(double) const>(&C::evalPoint)), 56, "evalPoint"},
        {slotIndex(&C::evalPointOnLeft), 57, "evalPointOnLeft"},
        {slotIndex(&C::evalPointOnRight), 58, "evalPointOnRight"},
        {slotIndex(&C::area), 59, "area"},
        {slotIndex(static_cast<void (C::*)(const ZoGeImpPointOnCurve3d&, const ZoGeImpPlanarEnt&, const ZoGeVector3d&, ZoGeImpPointOnCurve3d&, const ZoGeTol&) const>(&C::reverseProject)), 60, "reverseProject"},
        {slotIndex(static_cast<ZoGeImpBoundBlock3d (C::*)(int, const ZoGeImpInterval&, int) const>(&C::boundBlock)), 61, "boundBlock"},
        {slotIndex(static_cast<int (C::*)(const ZoGeImpInterval&, const ZoGeImpInterval&, const ZoGeVector3d&, ZoGeCurveIntData&, const ZoGeTol&) const>(&C::intersectWith)), 62, "intersectWith(ranges)"},
        {slotIndex(static_cast<int (C::*)(const ZoGeImpCurve3d&, const ZoGeVector3d&, ZoGeCurveIntData&, const ZoGeTol&) const>(&C::intersectWith)), 63, "intersectWith(curve)"},
        {slotIndex(&C::intersectSelf), 64, "intersectSelf"},
        {slotIndex(&C::unboundedOverlap), 65, "unboundedOverlap"},
        {slotIndex(static_cast<void (C::*)(double, double, double, ZoGeImpPointOnCurve3d&, ZoArray<ZoGePoint3d>&, ZoArray<double>&, ZoArray<ZoGeVector3d>*, ZoArray<ZoGeVector3d>*) const>(&C::getSamplePoints)), 66, "getSamplePoints(adaptive)"},
        {slotIndex(&C::tweak), 67, "tweak"},
        {slotIndex(&SlotProbe::evaluate), 68, "evaluate"},
        {slotIndex(static_cast<int (SlotProbe::*)(const ZoGePoint3d&, const ZoGeTol&) const>(&SlotProbe::isWithinBounds)), 69, "isWithinBounds"},
    };
    // A mismatch does not end the loop, so one run lists all the moved operations, and the first
    // one listed shows where the order changed. The size check after it counts rows: when an
    // operation is appended, its row and that number have to be added together.
    for (const Row& r : rows)
        EXPECT_EQ(r.index, r.expected) << r.name;
    // 69 operations: the destructor and the 68 rows above.
    EXPECT_EQ(sizeof(rows) / sizeof(rows[0]), 68u);
}
#endif

// What the language guarantees anywhere: an override reached through the base runs, and
// the generic bodies it does not override stay in place.
struct Overrider : zogetest::TestCurve {
    // Supplies a valid parabola so that the object can be built. The three overrides below read
    // none of these values; their results come from their arguments or from a constant.
    Overrider() : zogetest::TestCurve(kParabola, 1.0, 0.0, ZoGeImpInterval(0.0, 1.0, 1e-12)) {}
    // Adding 100 to the argument shows both that this body ran and that the argument arrived: 3
    // must come back as 103. The override keyword makes a changed base signature a compile error
    // instead of a new, unrelated function.
    int tweak(int which, const ZoGePoint3d&) override { return 100 + which; }
    // Hands back the x coordinate instead of searching the curve, so the answer depends on nothing
    // but the point passed in.
    double paramOf(const ZoGePoint3d& p, const ZoGeTol&) const override { return p.x; }
    // A value other than 0 or 1 cannot be confused with an ordinary yes or no answer from another
    // body.
    int isCounterClock() const override { return 7; }
};

// Stands outside the conditional block, so it also runs where table positions cannot be read. It
// checks behaviour through the base class and says nothing about the order of the table.
TEST(CurveSlots, OverridesAreReachedThroughTheBase)
{
    Overrider o;
    // The calls below go through this reference to make them virtual calls on the base type;
    // calling on the object itself would not test the path that other modules use.
    ZoGeImpCurve3d& base = o;
    EXPECT_EQ(base.tweak(3, ZoGePoint3d()), 103);
    // An exact comparison is right here: 0.25 has an exact binary form and is returned without any
    // arithmetic.
    EXPECT_EQ(base.paramOf(ZoGePoint3d(0.25, 0, 0), ZoGeContext::gTol), 0.25);
    EXPECT_EQ(base.isCounterClock(), 7);
    // Not overridden: the generic bodies answer.
    ZoArray<void*> pieces;
    // Output arrays that explode requires. The expected result of 0 is the generic answer, and it
    // also shows that replacing some operations leaves the neighbouring ones untouched.
    ZoArray<int> flags;
    EXPECT_EQ(base.explode(pieces, flags, nullptr), 0);
}

} // namespace
