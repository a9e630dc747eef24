#include "tests/platform/companion_support.h"

#include <filesystem>
#include <system_error>

#include "zoge/persistence/internal/companion_bridge.h"

#ifdef _WIN32
#  ifndef WIN32_LEAN_AND_MEAN
#    define WIN32_LEAN_AND_MEAN
#  endif
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

namespace zogetest {

namespace fs = std::filesystem;

std::string libraryDirectory()
{
    std::string path;
#ifdef _WIN32
    HMODULE lib = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&getCompanionProc), &lib))
        return std::string();
    char buf[32768];
    const DWORD n = GetModuleFileNameA(lib, buf, sizeof buf);
    if (n == 0 || n >= sizeof buf)
        return std::string();
    path.assign(buf, n);
#else
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&getCompanionProc), &info) == 0 || info.dli_fname == nullptr)
        return std::string();
    path = info.dli_fname;
#endif
    const std::string::size_type cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string standinFileName() { return fs::path(ZOGE_TEST_STANDIN_FILE).filename().string(); }

bool copyStandinTo(const std::string& dir)
{
    // Remove first: MinGW's copy_file answers "file exists" even with overwrite_existing.
    const std::string target = dir + standinFileName();
    std::error_code ec;
    fs::remove(target, ec);
    fs::copy_file(ZOGE_TEST_STANDIN_FILE, target, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

void removeStandinFrom(const std::string& dir)
{
    const std::string target = dir + standinFileName();
    std::error_code ec;
    fs::remove(target, ec);
#ifdef _WIN32
    // Windows refuses to delete the file of a loaded DLL but lets it be renamed: move it into
    // the build tree, so no other test program (now or in a later run) finds it in `dir`.
    if (fs::exists(target, ec)) {
        const fs::path away = fs::path(ZOGE_TEST_STANDIN_FILE).parent_path() /
                              ("loaded-" + std::to_string(GetCurrentProcessId()) + "-" + standinFileName());
        fs::remove(away, ec);
        fs::rename(target, away, ec);
    }
#endif
}

namespace {

#ifdef _WIN32
void* standinModule() { return reinterpret_cast<void*>(GetModuleHandleA(standinFileName().c_str())); }

void* standinSymbol(const char* name)
{
    void* m = standinModule();
    return m == nullptr ? nullptr
                        : reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(m), name));
}
#else
// Only the copy beside the library counts, so look the module up by that path.
void* standinModule()
{
    const std::string path = libraryDirectory() + standinFileName();
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h != nullptr)
        dlclose(h); // drop the reference RTLD_NOLOAD added
    return h;
}

void* standinSymbol(const char* name)
{
    void* m = standinModule();
    return m == nullptr ? nullptr : dlsym(m, name);
}
#endif

} // namespace

bool standinLoaded() { return standinModule() != nullptr; }

bool ensureStandinLoaded()
{
    if (standinLoaded())
        return true;
    const std::string dir = libraryDirectory();
    if (dir.empty() || !copyStandinTo(dir))
        return false;
    const bool found = getCompanionProc("?ZoGeCreateExternalCurve@@YAPAXABVZoGeImpEntity3d@@@Z") != nullptr;
    removeStandinFrom(dir);
    return found;
}

ZoGeStandinRecord* standinRecord()
{
    void* f = standinSymbol("zogex16_standin_record");
    return f == nullptr ? nullptr : reinterpret_cast<ZoGeStandinRecordFunc>(f)();
}

} // namespace zogetest
