#ifndef ZOGE_FOUNDATION_OWNERSHIP_H
#define ZOGE_FOUNDATION_OWNERSHIP_H

// The ownership word of a public wrapper (entities, intervals) over its implementation
// object. A wrapper deletes its object only when it owns it; it holds no object after
// release or when the object could not be allocated.
struct ZoGeOwnership {
    enum Word { kOwns = 37, kBorrows = -37, kNone = 0 };
};

#endif
