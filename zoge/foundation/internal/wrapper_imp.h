#ifndef ZOGE_FOUNDATION_INTERNAL_WRAPPER_IMP_H
#define ZOGE_FOUNDATION_INTERNAL_WRAPPER_IMP_H

// Internal: how the public wrappers reach their implementation objects, and how 2D
// arguments and results cross into the shared 3D implementation.

#include "zoge/foundation/entity2d.h"
#include "zoge/foundation/entity3d.h"
#include "zoge/foundation/imp_entity3d.h"
#include "zoge/foundation/internal/inert_imp.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector2d.h"
#include "zoge/foundation/vector3d.h"

inline ZoGeImpEntity3d* wrapperImp(const ZoGeEntity3d& w)
{
    return ZoGeImpEntity3d::impEntity3d(w);
}

inline ZoGeImpEntity3d* wrapperImp(const ZoGeEntity2d& w)
{
    return ZoGeImpEntity3d::impEntity3d(w);
}

// The wrapper's object, or the inert one when it has none.
template <class Imp, class Wrapper>
inline Imp& impOf(const Wrapper& w)
{
    return zoImpOf<Imp>(w);
}

// Marks a freshly built implementation object as serving a 2D wrapper.
template <class Imp>
inline Imp* as2d(Imp* imp, ZoGe::EntityId code2d)
{
    if (imp != nullptr)
        imp->setEntity2d(nullptr, code2d);
    return imp;
}

// 2D arguments enter the 3D implementation with z = 0; 3D results leave as x and y.
inline ZoGePoint3d lift(const ZoGePoint2d& p)
{
    return ZoGePoint3d(p.x, p.y, 0.0);
}

inline ZoGeVector3d lift(const ZoGeVector2d& v)
{
    return ZoGeVector3d(v.x, v.y, 0.0);
}

inline ZoGePoint2d drop(const ZoGePoint3d& p)
{
    return ZoGePoint2d(p.x, p.y);
}

inline ZoGeVector2d drop(const ZoGeVector3d& v)
{
    return ZoGeVector2d(v.x, v.y);
}

#endif
