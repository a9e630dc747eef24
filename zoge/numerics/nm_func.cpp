#include "zoge/numerics/nm_func.h"

#include "zoge/numerics/internal/gauss_data.h"

NmFunc::NmFunc() : mLo(0.0), mHi(0.0), mHandle(nullptr), mComputer(nullptr) {}

NmFunc::NmFunc(void* handle, Computer f) : mLo(0.0), mHi(0.0), mHandle(handle), mComputer(f) {}

NmFunc::NmFunc(void* handle, Computer f, double a, double b)
    : mLo(a < b ? a : b), mHi(a < b ? b : a), mHandle(handle), mComputer(f)
{
}

NmFunc::NmFunc(const NmFunc& src) = default;
NmFunc& NmFunc::operator=(const NmFunc& src) = default;
NmFunc::~NmFunc() = default;

void NmFunc::bracket(double& lo, double& hi) const
{
    lo = mLo;
    hi = mHi;
}

NmFunc& NmFunc::setBracket(double a, double b)
{
    mLo = a;
    mHi = b;
    return *this;
}

NmFunc::Computer NmFunc::computer() const { return mComputer; }

NmFunc& NmFunc::setComputer(Computer f)
{
    mComputer = f;
    return *this;
}

void* NmFunc::handle() const { return mHandle; }

NmFunc& NmFunc::setHandle(void* handle)
{
    mHandle = handle;
    return *this;
}

double NmFunc::operator()(double t) const { return mComputer(mHandle, t); }

double NmFunc::compute(double t) const { return mComputer(mHandle, t); }

int NmFunc::root(double&, double, double, double) const { return 0; }

int NmFunc::root(double& x, double tol) const { return root(x, mLo, mHi, tol); }

int NmFunc::minimum(double&, double&, double&, double&, double) const { return 0; }

int NmFunc::minimum(double& x, double& fx, double tol) const
{
    double a = mLo;
    double b = mHi;
    return minimum(a, x, b, fx, tol);
}

int NmFunc::minInBracket(double&, double&, double&, double&, double) const { return 0; }

double NmFunc::trapezoid(double, double, double& s, int) const { return s; }

int NmFunc::romberg(double, double, double, double&) const { return 0; }

int NmFunc::simpson(double, double, double&, int maxSteps, double) const { return maxSteps + 1; }

int NmFunc::simpson(double, double, double&, double) const { return 0; }

int NmFunc::simpson(double&, double) const { return 0; }

void NmFunc::simpsonAdapt(double, double, double, int, double&, int, double) const {}

int NmFunc::quadra(double, double, double&, double, double&, double&) const { return 0; }

double NmFunc::gauss(double, double, double, double prev, ZoGeGaussData&) const { return prev; }
