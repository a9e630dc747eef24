// The globals whose start-up order is fixed, defined together in that order. Static
// initialisers within one translation unit run in definition order; the constant entities
// register their destructors for unload as they are constructed, so they are torn down in
// reverse.
#include "zoge/foundation/context.h"
#include "zoge/foundation/lib_version.h"
#include "zoge/foundation/link_type.h"
#include "zoge/foundation/tol.h"
#include "zoge/foundation/zoge_scope.h"

// 1. The library version.
const ZoGeLibVersion ZoGe::gLibVersion(ZoGeLibVersion::kReleaseNup);

// 2. The default tolerance.
ZoGeTol ZoGeContext::gTol = ZoGeTol();

// 3. The axis lines (with the linear entities).

// 4. The link-type table. Its entries stay while any link exists, since the axis lines
// above are destroyed after it at unload and may still carry links then.
ZoGeLinkTypeTable ZoGeLinkTypeTable::kLinkTypeTable;

// 5. The planes, the implementation-level axes and planes, then the persistence sentinels.
