#ifndef ZOGE_ANALYTIC_LINE_SEG3D_H
#define ZOGE_ANALYTIC_LINE_SEG3D_H

#include "zoge/analytic/linear_ent3d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point3d.h"
#include "zoge/foundation/vector3d.h"

class ZoGeCurve3d;
class ZoGePlane;

// A segment on [0, 1] from its start point to its end point.
class ZOGE_API ZoGeLineSeg3d : public ZoGeLinearEnt3d {
public:
    ZoGeLineSeg3d();
    ZoGeLineSeg3d(const ZoGeLineSeg3d& other);
    ZoGeLineSeg3d(const ZoGePoint3d& p1, const ZoGePoint3d& p2);
    ZoGeLineSeg3d(const ZoGePoint3d& point, const ZoGeVector3d& vector);
    ZoGeLineSeg3d& operator=(const ZoGeLineSeg3d& other);

    ZoGeLineSeg3d& set(const ZoGePoint3d& p1, const ZoGePoint3d& p2);
    ZoGeLineSeg3d& set(const ZoGePoint3d& point, const ZoGeVector3d& vector);
    // The segment tangent to two curves, or to a curve through a point.
    ZoGeLineSeg3d& set(const ZoGeCurve3d& c1, const ZoGeCurve3d& c2, double& t1, double& t2,
                       int& success);
    ZoGeLineSeg3d& set(const ZoGeCurve3d& c, const ZoGePoint3d& point, double& t, int& success);

    void getBisector(ZoGePlane& plane) const;

    ZoGePoint3d baryComb(double t) const;
    ZoGePoint3d startPoint() const;
    ZoGePoint3d midPoint() const;
    ZoGePoint3d endPoint() const;
    double length() const;
    using ZoGeCurve3d::length;
};

#endif
