#ifndef ZOGE_CURVES_INTERNAL_IMP_CURVE_BOUND_TREE_H
#define ZOGE_CURVES_INTERNAL_IMP_CURVE_BOUND_TREE_H

#include "zoge/curves/internal/curve_bound_cursor.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_object.h"
#include "zoge/foundation/matrix3d.h"
#include "zoge/numerics/nm_vector_list.h"

class ZoGeImpPointOnCurve3d;

// Internal: samples of a curve over a range (point and first derivative, dim coordinates
// each, in the frame) organised as a tree of halved sub-ranges that the box-based searches
// fit and split lazily. Cached on its curve (link kind 9) while ZoGeUtil::exactOffset is set.
// Exported, with the helpers below, only so that the tests can reach them.
class ZOGE_API ZoGeImpCurveBoundTree : public ZoGeImpObject {
public:
    // Builds the samples over root's range; the cursor's root is null when it could not be
    // allocated, and the samples are empty when they could not be stored.
    ZoGeImpCurveBoundTree(const ZoGeCurveBoundNode& root, int dim, ZoGeImpPointOnCurve3d& pc,
                          const ZoGeMatrix3d& frame, double level);
    ~ZoGeImpCurveBoundTree() override;

    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    ZoGe::EntityId type(int flag2d) const override;
    ZoGeImpObject* copy() const override;
    void eventModified(const ZoGeLink& link) override;
    void eventDeleted(const ZoGeLink& link) override;
    void eventTransformed(const ZoGeLink& link, const ZoGeMatrix3d& m) override;
    void eventSetInterval(const ZoGeLink& link) override;

    NmVectorList& samples() { return mSamples; }
    ZoGeCurveBoundCursor& cursor() { return mCursor; }
    ZoGeMatrix3d frame() const { return mFrame; }
    double level() const { return mLevel; }
    int dim() const { return mDim; }
    void setFrame(const ZoGeMatrix3d& frame) { mFrame = frame; }
    void setLevel(double level) { mLevel = level; }
    void setDim(int dim) { mDim = dim; }

    // Carries samples, boxes and cones over to another frame, level and dimension; 0 when
    // the samples could not be given their new dimension (the tree is then unchanged).
    int remap(const ZoGeMatrix3d& frame, double level, int dim);

private:
    ZoGeImpCurveBoundTree(const ZoGeImpCurveBoundTree&) = delete;
    ZoGeImpCurveBoundTree& operator=(const ZoGeImpCurveBoundTree&) = delete;

    // Applies the affine map t to everything stored: coordinates of dimension mDim become n.
    int mapBy(const ZoGeMatrix3d& t, int n);

    ZoGeMatrix3d mFrame;
    NmVectorList mSamples;
    ZoGeCurveBoundCursor mCursor;
    double mLevel;
    int mDim;
};

// Samples the curve of pc (with pc's transform) over [lo, hi] into an empty list: nine
// evenly spaced samples, first and last the ends, mid the middle one. On a list that holds
// samples, refines the stretch first..last, taken as evenly spaced over [lo, hi], by a
// sample between each two neighbours (first and last stay, mid becomes the middle). Answers
// 0 when a sample could not be stored.
ZOGE_API int buildCurveBoundTree(ZoGeImpPointOnCurve3d& pc, double lo, double hi, int dim,
                        NmVectorList& list, int& first, int& last, int& mid);

// The tree of pc's curve over range in dim coordinates of frame: a cached one when the curve
// holds one for that range (re-mapped to frame and level when it must be), else a new one,
// cached while ZoGeUtil::exactOffset is non-zero. Null when none could be made. The caller
// hands it to deleteIfNotUsed when done: an uncached tree then goes, a cached one stays.
ZOGE_API void getCurveBoundTree(ZoGeImpPointOnCurve3d& pc, const ZoGeImpInterval& range, int dim,
                       ZoGeImpCurveBoundTree*& tree, const ZoGeMatrix3d& frame, double level);

// Fits the box and cone of the tree's current node on its first visit. 1 when the descent
// goes on with the node (angle is then its cone's opening angle, pi without a cone); 0 when
// it yields nothing: no current node, a box whose edges are all shorter than tol, or a
// stretch that cannot be fitted even densely sampled.
ZOGE_API int prepareCurveBoundNode(ZoGeImpCurveBoundTree& tree, ZoGeImpPointOnCurve3d& pc, double tol,
                          double& angle);

// Makes the left (side 0) or right (side 1) half of the prepared current node current,
// creating it on first use, and answers it. Null, with no current node, when the node is
// not prepared or the child cannot be allocated. The caller sets the parent current again
// before it visits the other half.
ZOGE_API ZoGeCurveBoundNode* splitCurveBoundNode(ZoGeImpCurveBoundTree& tree, int side);

#endif
