#ifndef ZOGE_NUMERICS_INTERNAL_NM_STURM_ELEMENT_H
#define ZOGE_NUMERICS_INTERNAL_NM_STURM_ELEMENT_H

#include "zoge/foundation/alloc.h"

class NmPolynom;

// One member of a polynomial's Sturm chain: an owned copy (without a chain of its own) and
// the next member. Elements and their polynomials come from the library allocation entry.
struct NmSturmElement {
    ZOGE_DECLARE_ALLOC_ENTRY

    NmPolynom* poly = nullptr;
    NmSturmElement* next = nullptr;
};

#endif
