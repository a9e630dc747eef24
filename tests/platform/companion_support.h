#ifndef ZOGE_TESTS_PLATFORM_COMPANION_SUPPORT_H
#define ZOGE_TESTS_PLATFORM_COMPANION_SUPPORT_H

// Puts the stand-in companion where the library looks for it (the directory of its own
// module file) and reads the stand-in's call record once the library has loaded it.
#include <string>

#include "companion/call_record.h"

namespace zogetest {

// The directory holding the library's module, with its trailing separator.
std::string libraryDirectory();

// The stand-in's file name on this platform ("libzogex16.so", "zogex16.dll").
std::string standinFileName();

// Copies the built stand-in to `dir` (a directory path with its trailing separator).
bool copyStandinTo(const std::string& dir);

// Removes the stand-in from `dir` (on Windows a loaded one is moved away into the build
// tree, as its file cannot be deleted); errors are ignored.
void removeStandinFrom(const std::string& dir);

// Whether the stand-in, as a module beside the library, is already loaded in this process.
bool standinLoaded();

// Loads the stand-in through the library's loader: copies it beside the library, asks the
// loader, and takes the copy away again at once, so that other test programs running at the
// same time never see it there. The library keeps the module loaded.
bool ensureStandinLoaded();

// The stand-in's call record; null when it is not loaded.
ZoGeStandinRecord* standinRecord();

} // namespace zogetest

#endif
