// The globals whose start-up order is fixed, defined together in that order. Static
// initialisers within one translation unit run in definition order; the constant entities
// register their destructors for unload as they are constructed, so they are torn down in
// reverse.
#include "zoge/analytic/imp_linear_ent3d.h"
#include "zoge/analytic/imp_planar_ent.h"
#include "zoge/analytic/line2d.h"
#include "zoge/analytic/line3d.h"
#include "zoge/analytic/plane.h"
#include "zoge/foundation/context.h"
#include "zoge/foundation/lib_version.h"
#include "zoge/foundation/link_type.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/zoge_scope.h"

// 1. The library version.
const ZoGeLibVersion ZoGe::gLibVersion(ZoGeLibVersion::kReleaseNup);

// 2. The default tolerance.
ZoGeTol ZoGeContext::gTol = ZoGeTol();

// 3. The axis lines.
const ZoGeLine2d ZoGeLine2d::kXAxis;
const ZoGeLine2d ZoGeLine2d::kYAxis(ZoGePoint2d(0.0, 0.0), ZoGeVector2d(0.0, 1.0));
const ZoGeLine3d ZoGeLine3d::kXAxis;
const ZoGeLine3d ZoGeLine3d::kYAxis(ZoGePoint3d(0.0, 0.0, 0.0), ZoGeVector3d(0.0, 1.0, 0.0));
const ZoGeLine3d ZoGeLine3d::kZAxis(ZoGePoint3d(0.0, 0.0, 0.0), ZoGeVector3d(0.0, 0.0, 1.0));

// 4. The link-type table. Its entries stay while any link exists, since the axis lines
// above are destroyed after it at unload and may still carry links then.
ZoGeLinkTypeTable ZoGeLinkTypeTable::kLinkTypeTable;

// 5. The planes, the implementation-level axes and planes, then the persistence sentinels.
const ZoGePlane ZoGePlane::kXYPlane(0.0, 0.0, 1.0, 0.0);
const ZoGePlane ZoGePlane::kYZPlane(1.0, 0.0, 0.0, 0.0);
const ZoGePlane ZoGePlane::kZXPlane(0.0, 1.0, 0.0, 0.0);
const ZoGeImpLinearEnt3d ZoGeImpLinearEnt3d::kXAxis;
const ZoGeImpLinearEnt3d ZoGeImpLinearEnt3d::kYAxis(ZoGePoint3d(0.0, 0.0, 0.0),
                                                    ZoGeVector3d(0.0, 1.0, 0.0), 0, 0);
const ZoGeImpLinearEnt3d ZoGeImpLinearEnt3d::kZAxis(ZoGePoint3d(0.0, 0.0, 0.0),
                                                    ZoGeVector3d(0.0, 0.0, 1.0), 0, 0);
const ZoGeImpPlanarEnt ZoGeImpPlanarEnt::kXYPlane(0.0, 0.0, 1.0, 0.0);
const ZoGeImpPlanarEnt ZoGeImpPlanarEnt::kYZPlane(1.0, 0.0, 0.0, 0.0);
const ZoGeImpPlanarEnt ZoGeImpPlanarEnt::kZXPlane(0.0, 1.0, 0.0, 0.0);
