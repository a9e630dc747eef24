#include "zoge/numerics/nm_int_vec.h"

#include <new>

namespace {

// Null when there is nothing to hold or the block cannot be had: the record is then empty.
int* allocInts(int n)
{
    return n >= 1 ? new (std::nothrow) int[static_cast<std::size_t>(n)] : nullptr;
}

} // namespace

NmIntVec::NmIntVec(int n) : dim(0), data(allocInts(n))
{
    dim = data != nullptr ? n : 0;
    *this = 0;
}

NmIntVec::NmIntVec(int n, int v) : dim(0), data(allocInts(n))
{
    dim = data != nullptr ? n : 0;
    *this = v;
}

NmIntVec::~NmIntVec()
{
    delete[] data;
}

NmIntVec& NmIntVec::operator=(int v)
{
    for (int i = 0; i < dim; ++i)
        data[i] = v;
    return *this;
}

NmIntVec& NmIntVec::reset(int n)
{
    if (n != dim) {
        delete[] data;
        data = allocInts(n);
        dim = data != nullptr ? n : 0;
    }
    return *this = 0;
}
