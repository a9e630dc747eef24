// Entry point of zoge16.dll. The library starts no threads and keeps nothing per thread, so
// the loader need not call in for every thread the process creates or ends. Static
// initialisers and their unload order are left to the runtime, as in the shared object.
#include <cfloat>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// Results are the same to the bit as on 64-bit builds: no x87 80-bit intermediates.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in double (SSE2)");

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    return TRUE;
}
