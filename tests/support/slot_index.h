#ifndef ZOGE_TESTS_SUPPORT_SLOT_INDEX_H
#define ZOGE_TESTS_SUPPORT_SLOT_INDEX_H

// The table position of a virtual member function, for tests that pin the order of the
// exported tables.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(_MSC_VER)
#define ZOGE_TEST_HAS_SLOT_INDEX 1

namespace zogetest {

// Under the Itanium C++ ABI a pointer to a virtual member function holds 1 + the byte offset
// of its entry; the two destructor entries take 0 and 1, so the n-th operation of the table
// (the destructor counted as the first) sits at index n. -1 for a non-virtual function.
template <class F>
long slotIndex(F f)
{
    struct Rep {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    } rep;
    static_assert(sizeof(F) == sizeof(Rep), "Itanium member pointer layout");
    std::memcpy(&rep, &f, sizeof rep);
    if ((rep.ptr & 1u) == 0)
        return -1;
    return static_cast<long>((rep.ptr - 1) / sizeof(void*));
}

} // namespace zogetest

#endif

#endif
