#ifndef ZOGE_FOUNDATION_ALLOC_H
#define ZOGE_FOUNDATION_ALLOC_H

#include <cstddef>
#include <new>

#include "zoge/foundation/export.h"

// The library allocation entry: every object the library creates on the heap is obtained
// through ZoGeContext::gAllocMem and released through ZoGeContext::gFreeMem. Array storage
// never comes here.
struct ZOGE_API ZoGeAllocEntry {
    static void* allocate(std::size_t size) noexcept;
    static void release(void* p) noexcept;
};

// Class-level allocation functions for a library class. They are noexcept, so a null
// answer of the hook makes the new-expression yield null without running a constructor.
// The placement forms serve creators that build into memory obtained from the entry.
#define ZOGE_DECLARE_ALLOC_ENTRY                                                          \
    static void* operator new(std::size_t size) noexcept {                                \
        return ZoGeAllocEntry::allocate(size);                                            \
    }                                                                                     \
    static void operator delete(void* p) noexcept { ZoGeAllocEntry::release(p); }         \
    static void* operator new(std::size_t, void* where) noexcept { return where; }        \
    static void operator delete(void*, void*) noexcept {}

#endif
