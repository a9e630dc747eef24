/*
 * Grows and tears down the binary tree of parameter ranges that the curve intersection descents
 * refine. Ownership runs downward: the cursor owns the root and each node its two children, while
 * the current pointer owns nothing. Adding a child moves the cursor onto it, so a descent makes
 * the parent current again before asking for the other half.
 */
#include "zoge/curves/internal/curve_bound_cursor.h"

namespace {

// Range of a node whose range is not given: a bounded one, as every node's is.
const double kNodeRangeTol = 1e-12;

} // namespace

ZoGeCurveBoundNode::ZoGeCurveBoundNode() : ZoGeCurveBoundNode(ZoGeImpInterval(0.0, 0.0, kNodeRangeTol)) {}

ZoGeCurveBoundNode::ZoGeCurveBoundNode(const ZoGeImpInterval& r)
    : range(r), box(), cone(), boxValid(0), coneValid(0), first(-1), last(-1), mid(-1), left(nullptr),
      right(nullptr)
{
    // The copy constructor and the assignment repeat this call after copying range; a new way of
    // filling a node from another interval has to keep it.
    range.setInterval(nullptr);
}

ZoGeCurveBoundNode::ZoGeCurveBoundNode(const ZoGeCurveBoundNode& src)
    : range(src.range), box(src.box), cone(src.cone), boxValid(src.boxValid), coneValid(src.coneValid),
      first(src.first), last(src.last), mid(src.mid), left(nullptr), right(nullptr)
{
    range.setInterval(nullptr);
}

ZoGeCurveBoundNode& ZoGeCurveBoundNode::operator=(const ZoGeCurveBoundNode& src)
{
    if (this == &src)
        return *this;
    range = src.range;
    range.setInterval(nullptr);
    box = src.box;
    cone = src.cone;
    boxValid = src.boxValid;
    coneValid = src.coneValid;
    first = src.first;
    last = src.last;
    mid = src.mid;
    return *this;
}

ZoGeCurveBoundNode::~ZoGeCurveBoundNode()
{
    delete left;
    delete right;
}

// Copying drops the children of the given root, so the tree starts as a single node. mCurrent
// reads mRoot, which is declared, and so initialised, first.
ZoGeCurveBoundCursor::ZoGeCurveBoundCursor(const ZoGeCurveBoundNode& root)
    : mRoot(ZOGE_NEW(ZoGeCurveBoundNode)(root)), mCurrent(mRoot)
{
}

ZoGeCurveBoundCursor::~ZoGeCurveBoundCursor() { delete mRoot; }

ZoGeCurveBoundNode ZoGeCurveBoundCursor::currentNode() const
{
    return mCurrent != nullptr ? ZoGeCurveBoundNode(*mCurrent) : ZoGeCurveBoundNode();
}

void ZoGeCurveBoundCursor::setCurrentNode(const ZoGeCurveBoundNode& data)
{
    if (mCurrent != nullptr)
        *mCurrent = data;
}

ZoGeCurveBoundNode* ZoGeCurveBoundCursor::addChild(ZoGeCurveBoundNode* ZoGeCurveBoundNode::*side,
                                                   const ZoGeCurveBoundNode& data)
{
    ZoGeCurveBoundNode* parent = mCurrent;
    // Cleared before anything can fail, so both early returns leave no current node.
    mCurrent = nullptr;
    if (parent == nullptr)
        return nullptr;
    ZoGeCurveBoundNode* child = ZOGE_NEW(ZoGeCurveBoundNode)(data);
    if (child == nullptr)
        return nullptr;
    // Runs only once the new child exists: a failed allocation keeps the old subtree, and data may
    // even lie inside it. With A current and L on its left, L goes, the new node takes its place
    // and becomes current.
    deleteSubtree(parent->*side);
    parent->*side = child;
    mCurrent = child;
    return child;
}

ZoGeCurveBoundNode* ZoGeCurveBoundCursor::addLeftChild(const ZoGeCurveBoundNode& data)
{
    return addChild(&ZoGeCurveBoundNode::left, data);
}

ZoGeCurveBoundNode* ZoGeCurveBoundCursor::addRightChild(const ZoGeCurveBoundNode& data)
{
    return addChild(&ZoGeCurveBoundNode::right, data);
}

namespace {

bool holds(const ZoGeCurveBoundNode* node, const ZoGeCurveBoundNode* wanted)
{
    // Tested before the comparison, so a null wanted is never found at an empty child.
    if (node == nullptr)
        return false;
    return node == wanted || holds(node->left, wanted) || holds(node->right, wanted);
}

// Clears the child pointer that leads to node, wherever it hangs below `from`.
void detach(ZoGeCurveBoundNode* from, const ZoGeCurveBoundNode* node)
{
    if (from == nullptr)
        return;
    if (from->left == node)
        from->left = nullptr;
    else if (from->right == node)
        from->right = nullptr;
    else {
        detach(from->left, node);
        detach(from->right, node);
    }
}

} // namespace

void ZoGeCurveBoundCursor::deleteSubtree(ZoGeCurveBoundNode* node)
{
    if (node == nullptr)
        return;
    // Has to precede the delete, since the search walks the nodes being released.
    if (holds(node, mCurrent))
        mCurrent = nullptr;
    // The tree must never point at released memory.
    if (node == mRoot)
        mRoot = nullptr;
    else
        detach(mRoot, node);
    delete node;
}
