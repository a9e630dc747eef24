#ifndef ZOGE_FOUNDATION_ALLOC_H
#define ZOGE_FOUNDATION_ALLOC_H

#include <cstddef>
#include <new>

#include "zoge/foundation/export.h"

// The library allocation entry: every object the library creates on the heap is obtained
// through ZoGeContext::gAllocMem and released through ZoGeContext::gFreeMem. Array storage
// never comes here.
//
// Two demands meet here. A null answer of the hook must yield a null object without running
// a constructor, which a new-expression only does for an allocation function that cannot
// throw; and an exception the caller's hook throws must pass through, which a noexcept
// allocation function cannot let happen (it would end the process). So the hook is called
// outside the allocation function, as the placement argument of the new-expression, and the
// allocation function the expression then uses is noexcept and only hands that memory on:
//
//     ZoGeImpFoo* p = ZOGE_NEW(ZoGeImpFoo)(a, b);   // null when the hook answered null
//
// expands to  new (zoTakeEntryBlock(sizeof(ZoGeImpFoo))) ZoGeImpFoo(a, b).  A throwing hook
// throws before anything exists; a null answer makes the expression yield null and the
// constructor never runs; a constructor that throws (an allocation of its own threw) has
// its block released by the matching placement delete. Library code creates its objects
// with ZOGE_NEW only, and releases them with a plain delete.
//
// The plain form `ZOGE_NEW(ZoGeFoo)(...)` is there for callers' own code: like any allocation
// function that may throw, it must not answer null, so it throws std::bad_alloc when the
// hook answers null. The library itself never uses it.
struct ZOGE_API ZoGeAllocEntry {
    // What gAllocMem answered (null when it could not satisfy the request); an exception the
    // hook throws passes through.
    static void* allocate(std::size_t size);
    static void release(void* p) noexcept;
};

// Memory taken from the entry for one object, on its way to the object's class.
struct ZoGeEntryBlock {
    void* memory;
};

inline ZoGeEntryBlock zoTakeEntryBlock(std::size_t size)
{
    return ZoGeEntryBlock{ZoGeAllocEntry::allocate(size)};
}

// A new T through the entry: ZOGE_NEW(T)(arguments). Yields null when the hook answers null.
#define ZOGE_NEW(T) new (zoTakeEntryBlock(sizeof(T))) T

// Class-level allocation functions for a library class (see above). The void* placement
// forms serve creators that build into memory they obtained from the entry themselves.
#define ZOGE_DECLARE_ALLOC_ENTRY                                                          \
    static void* operator new(std::size_t, ZoGeEntryBlock block) noexcept {              \
        return block.memory;                                                              \
    }                                                                                     \
    static void operator delete(void* p, ZoGeEntryBlock) noexcept {                       \
        ZoGeAllocEntry::release(p);                                                       \
    }                                                                                     \
    static void* operator new(std::size_t size) {                                         \
        void* p = ZoGeAllocEntry::allocate(size);                                         \
        if (p == nullptr)                                                                 \
            throw std::bad_alloc();                                                       \
        return p;                                                                         \
    }                                                                                     \
    static void operator delete(void* p) noexcept { ZoGeAllocEntry::release(p); }         \
    static void* operator new(std::size_t, void* where) noexcept { return where; }        \
    static void operator delete(void*, void*) noexcept {}

#endif
