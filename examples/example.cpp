// A first look at the library: its version and a few vector results.
#include <cstdio>

#include "zoge/zoge.h"

int main()
{
    const ZoGeLibVersion& v = ZoGe::gLibVersion;
    std::printf("zoge16 library version %d.%d.%d.%d\n", v.majorVersion(), v.minorVersion(),
                v.correctiveVersion(), v.schemaVersion());

    ZoGeVector3d perp;
    ZoGeContext::gOrthoVector(ZoGeVector3d(0, 0, 1), perp);
    std::printf("a vector perpendicular to (0, 0, 1): (%g, %g, %g)\n", perp.x, perp.y, perp.z);
    return 0;
}
