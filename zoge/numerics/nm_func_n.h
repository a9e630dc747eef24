#ifndef ZOGE_NUMERICS_NM_FUNC_N_H
#define ZOGE_NUMERICS_NM_FUNC_N_H

#include "zoge/foundation/export.h"
#include "zoge/numerics/nm.h"
#include "zoge/numerics/nm_vector.h"

// A real function of n variables, a plain callback with the caller's handle, on a box
// [lo, hi] given by two corners. Its one virtual operation is a line search kept inside the
// box. Exported with its table; as with NmFunc there is deliberately no virtual destructor.
class ZOGE_API NmFuncN {
public:
    typedef double (*Computer)(void* handle, const NmVector& x);

    NmFuncN();
    NmFuncN(void* handle, int dim, Computer f, const NmVector& lo, const NmVector& hi);
    NmFuncN(const NmFuncN& src);
    NmFuncN& operator=(const NmFuncN& src);
    ~NmFuncN();

    // From point along direction, inside the box: looks for a lower value and moves point
    // there (only with kInteriorMinimum and kBoundaryReached). Components of direction that
    // would leave the box through a face point lies on are set to 0 in the caller's vector.
    virtual Nm::Code minOnRay(NmVector& point, NmVector& direction, double& value, double tol) const;

    int dim() const { return mDim; }
    void* handle() const { return mHandle; }
    Computer computer() const { return mComputer; }
    void bracket(NmVector& lo, NmVector& hi) const;
    NmFuncN& setBracket(const NmVector& lo, const NmVector& hi);

    double operator()(const NmVector& x) const;

    // The function along a ray, point + t direction: the handle of a one-variable NmFunc.
    struct RayFunction;

protected:
    const NmVector& lower() const { return mLo; }
    const NmVector& upper() const { return mHi; }
    // Point and direction of the box's dimension and a tolerance that bounds the step.
    bool searchable(const NmVector& point, const NmVector& direction, double tol) const;

private:
    int mDim;
    void* mHandle;
    Computer mComputer;
    NmVector mLo;
    NmVector mHi;
};

#endif
