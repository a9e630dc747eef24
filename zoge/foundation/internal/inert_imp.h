#ifndef ZOGE_FOUNDATION_INTERNAL_INERT_IMP_H
#define ZOGE_FOUNDATION_INTERNAL_INERT_IMP_H

// How public wrappers reach their implementation objects, also when they have none.
//
// A wrapper whose object could not be allocated (the hook answered null) computes with the
// inert object of the class it asks for: one per implementation class, in a state that gives
// every query its failure value (NaN geometry, no curve or surface, an empty result). Each
// use puts the inert object back into that state first, so a setter called through such a
// wrapper changes nothing a later use could see. Objects that keep a reference to an
// argument (links to curves and surfaces) check zoIsInert and keep nothing instead.
//
// A class takes part by declaring `static Imp& inert();` and defining it with zoInertFrom;
// an abstract class answers the inert object of a concrete one.

#include <limits>
#include <type_traits>

#include "zoge/foundation/imp_entity3d.h"
#include "zoge/foundation/imp_interval.h"

// Tag of the constructors that build an inert object without linking it to anything.
struct ZoInertTag {};

void zoRegisterInert(const void* object);
// True when object is one of the inert objects.
bool zoIsInert(const void* object);

inline double zoInertValue() { return std::numeric_limits<double>::quiet_NaN(); }

// The inert object of Imp, back in the state make() builds.
template <class Imp, class Make>
Imp& zoInertFrom(Make make)
{
    static const Imp prototype = make();
    static Imp scratch(prototype);
    static const bool registered = (zoRegisterInert(&scratch), true);
    (void)registered;
    scratch = prototype;
    return scratch;
}

template <class Imp, class W>
Imp& zoImpOf(const W& w)
{
    ZoGeImpEntity3d* imp = ZoGeImpEntity3d::impEntity3d(w);
    return imp != nullptr ? *static_cast<Imp*>(imp) : std::remove_cv_t<Imp>::inert();
}

inline ZoGeImpInterval& zoImpOf(const ZoGeInterval& w)
{
    ZoGeImpInterval* imp = ZoGeImpInterval::impInterval(w);
    return imp != nullptr ? *imp : ZoGeImpInterval::inert();
}

#endif
