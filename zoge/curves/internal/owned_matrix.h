#ifndef ZOGE_CURVES_INTERNAL_OWNED_MATRIX_H
#define ZOGE_CURVES_INTERNAL_OWNED_MATRIX_H

#include <new>

#include "zoge/foundation/alloc.h"
#include "zoge/foundation/matrix3d.h"

// Matrices that entities own (the transform of a point on a curve, the transformation of an
// offset curve) live in memory from the library allocation entry.
namespace zoge_detail {

// A new copy of m, or null when the allocation fails.
inline ZoGeMatrix3d* newOwnedMatrix(const ZoGeMatrix3d& m)
{
    void* where = ZoGeAllocEntry::allocate(sizeof(ZoGeMatrix3d));
    if (where == nullptr)
        return nullptr;
    return ::new (where) ZoGeMatrix3d(m);
}

inline void freeOwnedMatrix(ZoGeMatrix3d* m)
{
    if (m == nullptr)
        return;
    m->~ZoGeMatrix3d();
    ZoGeAllocEntry::release(m);
}

} // namespace zoge_detail

#endif
