#ifndef ZOGE_CURVES_IMP_BOUND_BLOCK3D_H
#define ZOGE_CURVES_IMP_BOUND_BLOCK3D_H

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/array.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_entity3d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

class NmBoundBlock;

// The bounding-block entity: the points base + s edge1 + t edge2 + u edge3 with s, t, u in
// [0, 1]. With the box flag set the block is axis-aligned and its edges are read through
// edge1.x, edge2.y and edge3.z (either sign). Serves ZoGeBoundBlock3d (code 62) and
// ZoGeBoundBlock2d (-61, z = 0). Tests go through the n-dimensional NmBoundBlock. Setting,
// extending and swelling send no change notification.
class ZOGE_API ZoGeImpBoundBlock3d : public ZoGeImpEntity3d {
public:
    ZOGE_DECLARE_ALLOC_ENTRY

    ZoGeImpBoundBlock3d();
    ZoGeImpBoundBlock3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2);
    ZoGeImpBoundBlock3d(const ZoGePoint3d& base, const ZoGeVector3d& e1, const ZoGeVector3d& e2,
                        const ZoGeVector3d& e3);
    explicit ZoGeImpBoundBlock3d(const NmBoundBlock& nb);
    ZoGeImpBoundBlock3d(const ZoArray<ZoGePoint3d>& points, double tol);
    ZoGeImpBoundBlock3d(const ZoGeImpBoundBlock3d& src);
    ~ZoGeImpBoundBlock3d() override;

    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int) const override;
    ZoGeImpObject* copy() const override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override;
    int isOn(const ZoGePoint3d& p, const ZoGeTol& tol) const override;

    ZoGeImpBoundBlock3d& operator=(const ZoGeImpBoundBlock3d& src);

    ZoGeImpBoundBlock3d& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2);
    ZoGeImpBoundBlock3d& set(const ZoGePoint3d& base, const ZoGeVector3d& e1, const ZoGeVector3d& e2,
                             const ZoGeVector3d& e3);
    ZoGeImpBoundBlock3d& set(const NmBoundBlock& nb);
    // Block along the principal axes of the points; no edge along an axis where they spread by
    // no more than tol. Without points, or when the eigensystem fails, the block stays.
    ZoGeImpBoundBlock3d& set(const ZoArray<ZoGePoint3d>& points, double tol);

    void get(ZoGePoint3d& base, ZoGeVector3d& e1, ZoGeVector3d& e2, ZoGeVector3d& e3) const;
    void getMinMaxPoints(ZoGePoint3d& min, ZoGePoint3d& max) const;
    ZoGeImpBoundBlock3d& extend(const ZoGePoint3d& p);
    int contains(const ZoGePoint3d& p, double tol) const;
    int isDisjoint(const ZoGeImpBoundBlock3d& other, double tol) const;
    // Grows the block by d on every side, along its own edge directions.
    ZoGeImpBoundBlock3d& swell(double d);
    int isBox() const { return mBox; }
    // Stores the flag alone: base and edges are then read in the other form.
    ZoGeImpBoundBlock3d& setToBox(int flag);

private:
    NmBoundBlock nmBlock() const;
    void getDirections(ZoGeVector3d* dirs, double* lengths);
    int dimension() const;

    int mBox;
    ZoGePoint3d mBase;
    ZoGeVector3d mEdge1;
    ZoGeVector3d mEdge2;
    ZoGeVector3d mEdge3;
};

#endif
