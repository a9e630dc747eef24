#ifndef ZOGE_CURVES_INTERNAL_CURVE_BOUND_CURSOR_H
#define ZOGE_CURVES_INTERNAL_CURVE_BOUND_CURSOR_H

#include "zoge/curves/internal/curve_bound_node.h"
#include "zoge/foundation/export.h"

// Internal: owns the nodes of a curve bounding tree and points at the one a descent works on.
class ZOGE_API ZoGeCurveBoundCursor {
public:
    // The root is a copy of `root`; it is null when it could not be allocated.
    explicit ZoGeCurveBoundCursor(const ZoGeCurveBoundNode& root);
    ~ZoGeCurveBoundCursor();
    ZoGeCurveBoundCursor(const ZoGeCurveBoundCursor&) = delete;
    ZoGeCurveBoundCursor& operator=(const ZoGeCurveBoundCursor&) = delete;

    ZoGeCurveBoundNode* root() const { return mRoot; }
    ZoGeCurveBoundNode* current() const { return mCurrent; }
    void setCurrent(ZoGeCurveBoundNode* node) { mCurrent = node; }

    // A copy of the current node's data (a default node without a current node).
    ZoGeCurveBoundNode currentNode() const;
    // Overwrites the current node's data; its children stay.
    void setCurrentNode(const ZoGeCurveBoundNode& data);
    // Attaches a copy of data as the current node's child and makes it current; without a
    // current node, or when the child cannot be allocated, the cursor is left without one.
    // The answer is the new current node.
    ZoGeCurveBoundNode* addLeftChild(const ZoGeCurveBoundNode& data);
    ZoGeCurveBoundNode* addRightChild(const ZoGeCurveBoundNode& data);
    // Releases node and everything below it; the cursor loses its current node when that
    // was among them.
    void deleteSubtree(ZoGeCurveBoundNode* node);

private:
    ZoGeCurveBoundNode* addChild(ZoGeCurveBoundNode* ZoGeCurveBoundNode::*side,
                                 const ZoGeCurveBoundNode& data);

    ZoGeCurveBoundNode* mRoot;
    ZoGeCurveBoundNode* mCurrent;
};

#endif
