/*
 * Declares a point entity that holds its own coordinates, so point() needs no curve or surface to
 * evaluate. The setters and transformations return the object itself for chaining, and outside
 * code can change the coordinates only through members that notify linked objects.
 */
#ifndef ZOGE_FOUNDATION_IMP_POSITION3D_H
#define ZOGE_FOUNDATION_IMP_POSITION3D_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_point_ent3d.h"
#include "zoge/foundation/point3d.h"

// A free point: the implementation of ZoGePosition3d (code 5) and ZoGePosition2d (-4).
class ZOGE_API ZoGeImpPosition3d : public ZoGeImpPointEnt3d {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpPosition3d& inert();
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeImpPosition3d();
    // Not explicit, so a ZoGePoint3d converts implicitly where a position is expected.
    ZoGeImpPosition3d(const ZoGePoint3d& p);
    ZoGeImpPosition3d(double x, double y, double z);
    ZoGeImpPosition3d(const ZoGeImpPosition3d& src);
    ~ZoGeImpPosition3d() override;

    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int) const override;
    ZoGeImpObject* copy() const override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    ZoGeImpEntity3d& translateBy(const ZoGeVector3d& v) override;
    int isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const override;
    ZoGePoint3d point() const override;

    ZoGeImpPosition3d& operator=(const ZoGeImpPosition3d& src);
    ZoGeImpPosition3d& set(const ZoGePoint3d& p);
    ZoGeImpPosition3d& set(double x, double y, double z);

private:
    // Code that writes this must notify afterwards, or a linked ZoGeImpExternalLink keeps a
    // companion object made from the old point.
    ZoGePoint3d mPoint;
};

#endif
