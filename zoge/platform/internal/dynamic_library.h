#ifndef ZOGE_PLATFORM_INTERNAL_DYNAMIC_LIBRARY_H
#define ZOGE_PLATFORM_INTERNAL_DYNAMIC_LIBRARY_H

// The little the library needs of the operating system's run-time loader: open a library
// that lies next to this library's own module file, and look a function up in it by its
// exported name. Internal to the library.
struct ZoGeDynamicLibrary {
    typedef void* Handle;
    typedef void (*Proc)();

    // Loads the library of the given file name ("zogex16.dll", mapped to the platform's own
    // name for the same library) from the directory that holds this library's module file.
    // Never searches: when that directory cannot be found, nothing is loaded. Null on failure.
    static Handle loadBesideSelf(const char* fileName);

    // The address of the function exported under the given symbol name, or null.
    static Proc findProc(Handle module, const char* name);
};

#endif
