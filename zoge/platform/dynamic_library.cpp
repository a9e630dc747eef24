#include "zoge/platform/internal/dynamic_library.h"

#include <cstring>
#include <new>
#include <string>

#ifdef _WIN32
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace {

// Any function of this module serves to find the module's own file.
void ownModuleAnchor() {}

#ifdef _WIN32

// The directory of zoge16.dll, with its trailing separator, or false.
bool ownModuleDirectory(std::string& dir)
{
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&ownModuleAnchor), &self))
        return false;
    // Long paths: grow the buffer until the name fits (a full buffer means truncation).
    std::string path;
    for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
        path.assign(size, '\0');
        const DWORD n = GetModuleFileNameA(self, &path[0], size);
        if (n == 0)
            return false;
        if (n < size) {
            path.resize(n);
            break;
        }
        path.clear();
    }
    const std::string::size_type cut = path.find_last_of("\\/");
    if (cut == std::string::npos)
        return false;
    dir = path.substr(0, cut + 1);
    return true;
}

std::string nativeFileName(const char* fileName) { return fileName; }

#else

// The directory of libzoge16.so, with its trailing slash, or false. Only an absolute module
// path is trusted: a relative one would be resolved against whatever the current directory
// is now, which is exactly the search this loader must not make.
bool ownModuleDirectory(std::string& dir)
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&ownModuleAnchor), &info) == 0 || info.dli_fname == nullptr ||
        info.dli_fname[0] != '/')
        return false;
    const char* slash = std::strrchr(info.dli_fname, '/');
    dir.assign(info.dli_fname, static_cast<std::string::size_type>(slash - info.dli_fname) + 1);
    return true;
}

// "name.dll" is the Windows file name of the library that is "libname.so" here.
std::string nativeFileName(const char* fileName)
{
    std::string name(fileName);
    const std::string dll(".dll");
    if (name.size() > dll.size() && name.compare(name.size() - dll.size(), dll.size(), dll) == 0)
        name = "lib" + name.substr(0, name.size() - dll.size()) + ".so";
    return name;
}

#endif

} // namespace

ZoGeDynamicLibrary::Handle ZoGeDynamicLibrary::loadBesideSelf(const char* fileName)
{
    if (fileName == nullptr)
        return nullptr;
    std::string path;
    // The path is built in string storage, which throws when memory runs out; the library
    // throws nothing, so that is the failure value like any other.
    try {
        if (!ownModuleDirectory(path))
            return nullptr;
        path += nativeFileName(fileName);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
#ifdef _WIN32
    // A full path: LoadLibraryExA takes that file and no other.
    return reinterpret_cast<Handle>(LoadLibraryExA(path.c_str(), nullptr, 0));
#else
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
}

ZoGeDynamicLibrary::Proc ZoGeDynamicLibrary::findProc(Handle module, const char* name)
{
    if (module == nullptr || name == nullptr)
        return nullptr;
#ifdef _WIN32
    return reinterpret_cast<Proc>(GetProcAddress(reinterpret_cast<HMODULE>(module), name));
#else
    return reinterpret_cast<Proc>(dlsym(module, name));
#endif
}
