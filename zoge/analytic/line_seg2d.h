#ifndef ZOGE_ANALYTIC_LINE_SEG2D_H
#define ZOGE_ANALYTIC_LINE_SEG2D_H

#include "zoge/analytic/linear_ent2d.h"
#include "zoge/foundation/export.h"
#include "zoge/foundation/point2d.h"
#include "zoge/foundation/vector2d.h"

class ZoGeCurve2d;
class ZoGeLine2d;

// A segment on [0, 1] from its start point to its end point.
class ZOGE_API ZoGeLineSeg2d : public ZoGeLinearEnt2d {
public:
    ZoGeLineSeg2d();
    ZoGeLineSeg2d(const ZoGeLineSeg2d& other);
    ZoGeLineSeg2d(const ZoGePoint2d& p1, const ZoGePoint2d& p2);
    ZoGeLineSeg2d(const ZoGePoint2d& point, const ZoGeVector2d& vector);
    ZoGeLineSeg2d& operator=(const ZoGeLineSeg2d& other);

    ZoGeLineSeg2d& set(const ZoGePoint2d& p1, const ZoGePoint2d& p2);
    ZoGeLineSeg2d& set(const ZoGePoint2d& point, const ZoGeVector2d& vector);
    // The segment tangent to two curves, or to a curve through a point.
    ZoGeLineSeg2d& set(const ZoGeCurve2d& c1, const ZoGeCurve2d& c2, double& t1, double& t2,
                       int& success);
    ZoGeLineSeg2d& set(const ZoGeCurve2d& c, const ZoGePoint2d& point, double& t, int& success);

    void getBisector(ZoGeLine2d& line) const;

    ZoGePoint2d baryComb(double t) const;
    ZoGePoint2d startPoint() const;
    ZoGePoint2d midPoint() const;
    ZoGePoint2d endPoint() const;
    double length() const;
    using ZoGeCurve2d::length;
};

#endif
