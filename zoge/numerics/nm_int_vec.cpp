#include "zoge/numerics/nm_int_vec.h"

namespace {

int* allocInts(int n)
{
    return n >= 1 ? new int[n] : nullptr;
}

} // namespace

NmIntVec::NmIntVec(int n) : dim(n), data(allocInts(n))
{
    *this = 0;
}

NmIntVec::NmIntVec(int n, int v) : dim(n), data(allocInts(n))
{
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
        dim = n;
    }
    return *this = 0;
}
