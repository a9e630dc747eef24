#ifndef ZOGE_FOUNDATION_INTERNAL_ENTITY_WRAPPER_OPS_H
#define ZOGE_FOUNDATION_INTERNAL_ENTITY_WRAPPER_OPS_H

// Internal: the attachment, copying and release rules that ZoGeEntity2d and ZoGeEntity3d
// share. Only the way the code is stored differs (as is in 3D, negated in 2D).
#include "zoge/foundation/entity2d.h"
#include "zoge/foundation/entity3d.h"
#include "zoge/foundation/imp_entity3d.h"
#include "zoge/foundation/internal/scope_guard.h"

template <class W>
struct ZoGeEntityWrapperOps {
    // The object presents w from now on with the code as given (3D) or negated unless
    // already negative (2D). Codes travel as ints: a stored 2D code is negative.
    static void store(ZoGeImpEntity3d& imp, ZoGeEntity3d* w, int code)
    {
        imp.mWrapper = w;
        imp.mCode = static_cast<short>(code);
    }
    static void store(ZoGeImpEntity3d& imp, ZoGeEntity2d* w, int code)
    {
        imp.mWrapper = w;
        imp.mCode = static_cast<short>(code < 0 ? code : -code);
    }

    // Owning attachment of a new object: it presents this wrapper from now on.
    static void attachOwning(W& w, ZoGeImpEntity3d* imp)
    {
        w.mImp = imp;
        w.mOwnership = ZoGeOwnership::kOwns;
        if (imp != nullptr)
            store(*imp, &w, imp->type(1));
    }

    // Borrowing attachment. The wrapper records itself only on an object without a wrapper:
    // overwriting the record would leave the object's own wrapper unreleased and the record
    // pointing at a wrapper that may die first.
    static void attachBorrowing(W& w, ZoGeImpEntity3d& imp)
    {
        w.mImp = &imp;
        w.mOwnership = ZoGeOwnership::kBorrows;
        if (imp.mWrapper == nullptr)
            store(imp, &w, imp.type(1));
    }

    // A copy of src's object for w, or null; the copy keeps the source's code (made 2D
    // again for a 2D wrapper).
    static ZoGeImpEntity3d* copyFor(W& w, const W& src)
    {
        if (src.mImp == nullptr)
            return nullptr;
        ZoGeImpEntity3d* c = static_cast<ZoGeImpEntity3d*>(src.mImp->copy());
        if (c != nullptr)
            store(*c, &w, src.mImp->entityType());
        return c;
    }

    static void copyConstruct(W& w, const W& src)
    {
        w.mOwnership = ZoGeOwnership::kOwns;
        w.mImp = copyFor(w, src);
    }

    // A borrowing wrapper gives up the object's record of it, unless the object owns the
    // wrapper (it then releases the wrapper itself when it dies).
    static void forget(W& w)
    {
        ZoGeImpEntity3d* imp = w.mImp;
        if (imp != nullptr && imp->mWrapper == &w && imp->mDeleteApiObj == 0)
            imp->mWrapper = nullptr;
    }

    static void assign(W& w, const W& src)
    {
        if (&w == &src)
            return;
        // Through a base reference a wrapper may be handed a source of another class (a
        // segment given an arc): a wrapper holds only what its own class presents, so such a
        // source leaves it unchanged.
        if (w.mImp != nullptr && src.mImp != nullptr &&
            w.mImp->entityType() != src.mImp->entityType())
            return;
        // Copy first: src may borrow the very object that w is about to delete. When the
        // copy fails, w stays as it was.
        ZoGeImpEntity3d* c = copyFor(w, src);
        if (c == nullptr)
            return;
        if (w.mOwnership > 0) {
            delete w.mImp;
        } else {
            forget(w);
        }
        w.mImp = c;
        w.mOwnership = ZoGeOwnership::kOwns;
    }

    static void release(W& w)
    {
        if (w.mOwnership > 0) {
            delete w.mImp;
            w.mImp = nullptr;
            w.mOwnership = ZoGeOwnership::kNone;
        } else {
            forget(w);
        }
    }

    // A new owning wrapper of imp, or null (the caller then still owns imp). When the hook
    // throws, imp is released on the way out: the caller never saw a wrapper to own it.
    static W* newOwning(ZoGeImpEntity3d* imp)
    {
        auto drop = zoOnScopeExit([imp] { delete imp; });
        W* w = ZOGE_NEW(W)(imp);
        drop.dismiss();
        return w;
    }

    // Owning wrappers of both pieces, or of none (the pieces are then released): a split
    // that hands out half of its result is no split. A throwing hook releases both.
    static void wrapPair(ZoGeImpEntity3d* a, ZoGeImpEntity3d* b, W*& first, W*& second)
    {
        first = nullptr;
        second = nullptr;
        if (a == nullptr || b == nullptr) {
            delete a;
            delete b;
            return;
        }
        W* wa = nullptr;
        {
            auto dropB = zoOnScopeExit([b] { delete b; });
            wa = newOwning(a);
            if (wa == nullptr) {
                delete a;
                return;
            }
            dropB.dismiss();
        }
        auto dropA = zoOnScopeExit([wa] { delete wa; });
        W* wb = newOwning(b);
        if (wb == nullptr) {
            delete b;
            return;
        }
        dropA.dismiss();
        first = wa;
        second = wb;
    }

    static W* newBorrowing(ZoGeImpEntity3d& imp) { return ZOGE_NEW(W)(imp, 0); }

    static W* copyWrapper(const W& src)
    {
        if (src.mImp == nullptr)
            return nullptr;
        ZoGeImpEntity3d* c = static_cast<ZoGeImpEntity3d*>(src.mImp->copy());
        if (c == nullptr)
            return nullptr;
        const int code = src.mImp->entityType();
        W* w = newOwning(c);
        if (w == nullptr) {
            delete c;
            return nullptr;
        }
        store(*c, w, code);
        return w;
    }
};

#endif
