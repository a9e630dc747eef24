#ifndef ZOGE_FOUNDATION_EXPORT_H
#define ZOGE_FOUNDATION_EXPORT_H

// One macro marks everything the library exports; the library builds with hidden
// visibility, so whatever does not carry it stays internal.
#if defined(_WIN32) || defined(__CYGWIN__)
#  if defined(ZOGE_BUILDING_LIBRARY)
#    define ZOGE_API __declspec(dllexport)
#  else
#    define ZOGE_API __declspec(dllimport)
#  endif
#else
#  define ZOGE_API __attribute__((visibility("default")))
#endif

#endif
