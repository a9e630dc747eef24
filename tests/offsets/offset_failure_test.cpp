// Offsets under a hook that fails or throws at every allocation in turn: the offset, a point
// on it, its transformation and its split give the right answer or a failure value, never
// the point of another curve, and nothing leaks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/support/failure_paths.h"
#include "zoge/analytic/imp_ellip_arc3d.h"
#include "zoge/curves/imp_point_on_curve3d.h"
#include "zoge/zoge.h"

namespace {

struct Deleter {
    void operator()(ZoGeImpObject* p) const { delete p; }
};

// The unit circle about the origin offset by 0.5 along +Z x tangent is the circle of radius
// 0.5: at parameter 0 it passes through (0.5, 0, 0).
TEST(OffsetFailure, OffsetPointTransformAndSplit)
{
    zogetest::forEachAllocationFault([](zogetest::FaultRun& run) {
        const ZoGeImpEllipArc3d circle(ZoGePoint3d::kOrigin, ZoGeVector3d::kZAxis, 1.0);
        std::unique_ptr<ZoGeImpObject, Deleter> offset;
        std::unique_ptr<ZoGeImpObject, Deleter> onOffset;
        std::unique_ptr<ZoGeImpObject, Deleter> low;
        std::unique_ptr<ZoGeImpObject, Deleter> high;
        ZoGePoint3d before(7, 7, 7);
        ZoGePoint3d after(7, 7, 7);
        ZoGeMatrix3d lift;
        lift.setToTranslation(ZoGeVector3d(0, 0, 1));
        run.armed([&] {
            offset.reset(circle.exactOffset(0.5, ZoGeVector3d::kZAxis, nullptr, nullptr,
                                            ZoGe::kExtendJoin, ZoGeContext::gTol));
            if (offset == nullptr)
                return;
            ZoGeImpCurve3d& curve = static_cast<ZoGeImpCurve3d&>(*offset);
            ZoGeImpPointOnCurve3d* point = ZOGE_NEW(ZoGeImpPointOnCurve3d)(curve, 0.0);
            onOffset.reset(point);
            if (point != nullptr)
                before = point->point();
            curve.transformBy(lift);
            if (point != nullptr)
                after = point->point();
            ZoGeImpCurve3d* a = nullptr;
            ZoGeImpCurve3d* b = nullptr;
            curve.getSplitCurves(1.0, a, b);
            low.reset(a);
            high.reset(b);
        });
        if (offset == nullptr)
            return;
        const ZoGeImpCurve3d& curve = static_cast<const ZoGeImpCurve3d&>(*offset);
        // The transformation happened or the offset is where it was; the point on it
        // answers the offset's own point, or an unknown one.
        const ZoGePoint3d at = curve.evalPoint(0.0);
        EXPECT_NEAR(at.x, 0.5, 1e-12);
        EXPECT_NEAR(at.y, 0.0, 1e-12);
        EXPECT_TRUE(at.z == 0.0 || std::fabs(at.z - 1.0) < 1e-12) << at.z;
        if (!std::isnan(before.x) && before.x != 7) {
            EXPECT_NEAR(before.x, 0.5, 1e-12);
            EXPECT_NEAR(before.z, 0.0, 1e-12);
        }
        if (!std::isnan(after.x) && after.x != 7) {
            EXPECT_TRUE(after.isEqualTo(at)) << after.z << " " << at.z;
        }
        EXPECT_EQ(low == nullptr, high == nullptr);
    });
}

} // namespace
