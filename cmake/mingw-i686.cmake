# Cross build for 32-bit Windows on x86 with Debian's MinGW-w64 (i686-w64-mingw32).
# The POSIX-threads variant of the compiler is used: GoogleTest needs std::mutex, which
# the win32-threads variant does not provide. Executables run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ZOGE_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ZOGE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZOGE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZOGE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZOGE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The project wraps this in its own Wine environment (cmake/windows.cmake).
find_program(ZOGE_WINE NAMES wine wine-stable)
find_program(ZOGE_WINESERVER NAMES wineserver wineserver-stable)
if(ZOGE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZOGE_WINE})
endif()
