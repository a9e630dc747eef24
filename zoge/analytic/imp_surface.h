/*
 * Declares the interface that surfaces implement and the protected helpers they share. A concrete
 * surface supplies evaluation, envelope, boundary and periodicity; the closest point, containment
 * and distance queries are then derived from those and from getClosestPointTo, which it overrides.
 * Several names are overloaded, and a derived class that declares one overload hides the inherited
 * others unless it brings them in with a using declaration.
 */
#ifndef ZOGE_ANALYTIC_IMP_SURFACE_H
#define ZOGE_ANALYTIC_IMP_SURFACE_H

#include "zoge/foundation/export.h"
#include "zoge/foundation/imp_entity3d.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/point3d.h"

class ZoGeImpCurve3d;
class ZoGeImpInterval;
class ZoGeImpPointOnCurve3d;
class ZoGeImpPointOnSurface;
class ZoGePointOnSurfaceData;

// The abstract surface: the fixed order of the surface operations, the reversed-normal flag
// every surface shares, and base behaviour written in terms of the surface's own closest
// point, evaluation and envelope.
class ZOGE_API ZoGeImpSurface : public ZoGeImpEntity3d {
public:
    // The object of a wrapper that has none (foundation/internal/inert_imp.h).
    static ZoGeImpSurface& inert();

    ~ZoGeImpSurface() override;
    int isKindOf(ZoGe::EntityId id, int flag2d) const override;
    int isEqualTo(const ZoGeImpEntity3d& other, const ZoGeTol& tol) const override;
    // Pure, yet it has a body: an override calls it to flip the reversed flag under a mirroring
    // matrix. That body does not notify.
    ZoGeImpEntity3d& transformBy(const ZoGeMatrix3d& m) override = 0;
    // Forwards to the overload with uv, so overriding that one changes both.
    int isOn(const ZoGePoint3d& q, const ZoGeTol& tol) const override;

    virtual ZoGePoint2d paramOf(const ZoGePoint3d& q, const ZoGeTol& tol) const;
    virtual int isOn(const ZoGePoint3d& q, ZoGePoint2d& uv, const ZoGeTol& tol) const;
    // Fills up to four slots with curves that the caller has to delete; an unused slot stays as
    // the caller set it, which should be null.
    virtual int boundary(ZoGeImpCurve3d** const curves) const = 0;
    virtual ZoGePoint3d closestPointToBoundary(const ZoGePoint3d& q, const ZoGeTol& tol) const;
    virtual ZoGePoint3d closestCurveToBoundary(const ZoGeImpCurve3d& curve, ZoGePoint3d& onCurve,
                                               const ZoGeTol& tol) const;
    virtual ZoGePoint3d closestPointTo(const ZoGeImpSurface& other, ZoGePoint3d& onOther,
                                       const ZoGeTol& tol) const;
    virtual ZoGePoint3d closestPointTo(const ZoGeImpCurve3d& curve, ZoGePoint3d& onCurve,
                                       const ZoGeTol& tol) const;
    virtual ZoGePoint3d closestPointTo(const ZoGePoint3d& q, const ZoGeTol& tol) const;
    // The three searches have empty defaults, which leave the positions untouched.
    virtual void getClosestPointTo(const ZoGeImpSurface& other, ZoGeImpPointOnSurface& first,
                                   ZoGeImpPointOnSurface& second, const ZoGeTol& tol) const;
    virtual void getClosestPointTo(const ZoGeImpCurve3d& curve, ZoGeImpPointOnCurve3d& onCurve,
                                   ZoGeImpPointOnSurface& onSurface, const ZoGeTol& tol) const;
    virtual void getClosestPointTo(const ZoGePoint3d& q, ZoGeImpPointOnSurface& onSurface,
                                   const ZoGeTol& tol) const;
    virtual double distanceTo(const ZoGeImpSurface& other, const ZoGeTol& tol) const;
    virtual double distanceTo(const ZoGeImpCurve3d& curve, const ZoGeTol& tol) const;
    virtual double distanceTo(const ZoGePoint3d& q, const ZoGeTol& tol) const;
    virtual int isNormalReversed() const;
    virtual ZoGeImpSurface& reverseNormal();
    virtual void getEnvelope(ZoGeImpInterval& u, ZoGeImpInterval& v) const = 0;
    virtual void setEnvelope(ZoGeImpInterval& u, ZoGeImpInterval& v) = 0;
    virtual int isPeriodicInU(double& period) const = 0;
    virtual int isPeriodicInV(double& period) const = 0;
    // Must accept parameters outside the envelope too, because isWithinEnvelope evaluates there.
    virtual ZoGePoint3d evalPoint(double u, double v) const = 0;
    virtual void evaluate(int numDerivs, ZoGePointOnSurfaceData& data, int all) const = 0;
    virtual void evalNormal(ZoGePointOnSurfaceData& data) const = 0;

    // Not virtual; the answer follows from getEnvelope and evalPoint, and a direction with an open
    // range is never closed.
    int isClosedInU(const ZoGeTol& tol) const;
    int isClosedInV(const ZoGeTol& tol) const;
    ZoGeImpSurface& operator=(const ZoGeImpSurface& other);

    // Hands a companion-library surface back to the companion for deletion.
    static void deleteExternalEntity(void* external);

protected:
    ZoGeImpSurface(int reversed = 0);
    ZoGeImpSurface(const ZoGeImpSurface& other);

    int isWithinEnvelope(double u, double v, const ZoGeTol& tol) const;
    // These two overloads borrow the array of four curves, skip null slots and delete nothing.
    ZoGePoint3d closestPointToBoundary(const ZoGePoint3d& q, ZoGeImpCurve3d** const curves,
                                       const ZoGeTol& tol) const;
    ZoGePoint3d closestCurveToBoundary(const ZoGeImpCurve3d& curve, ZoGeImpCurve3d** const curves,
                                       ZoGePoint3d& onCurve, const ZoGeTol& tol) const;
    ZoGeImpPointOnSurface& setPoint(ZoGeImpPointOnSurface& onSurface, const ZoGePoint2d& uv,
                                    const ZoGePoint3d& point) const;
    // Flips the bit silently; reverseNormal adds the notification.
    void toggleReversed() { mSurfaceFlags ^= kReversedBit; }

private:
    static const unsigned short kReversedBit = 1;
    // The lowest bit is the reversed normal. Copy construction clears the other bits and
    // assignment keeps the target's own.
    unsigned short mSurfaceFlags;
};

#endif
