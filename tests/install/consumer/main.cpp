/*
 * Prints the library's global four-part version and returns 0, even if printing fails.
 */
#include <cstdio>

#include "zoge/zoge.h"

int main()
{
    const ZoGeLibVersion& v = ZoGe::gLibVersion;
    std::printf("zoge16 %d.%d.%d.%d\n", v.majorVersion(), v.minorVersion(),
                v.correctiveVersion(), v.schemaVersion());
    return 0;
}
