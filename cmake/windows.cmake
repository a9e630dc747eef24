# Windows (MinGW-w64) specifics of the build, included before any target is created.
#
# Layout: zoge16.dll, the test and example executables and the MinGW runtime DLLs land in
# one directory, ZOGE_RUNTIME_DIR, because Windows finds a program's DLLs beside it (and
# the library looks for its companion beside itself). Each of those targets names it; other
# DLLs, such as the tests' stand-in companion, stay where they are built.
set(ZOGE_RUNTIME_DIR ${PROJECT_BINARY_DIR}/bin)

# The MinGW runtime stays in DLLs shared by every module (libgcc_s_dw2-1, libstdc++-6,
# libwinpthread-1). With a static runtime each module would carry its own unwinder, and an
# exception thrown by a caller's hook or filer could not pass through the library's frames
# back to the caller: it would end the process instead.
set(ZOGE_MINGW_RUNTIME_DLLS)
foreach(dll libgcc_s_dw2-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    # libwinpthread lives with the target's libraries, not with the compiler's.
    find_file(path_${dll} ${dll} PATHS /usr/${ZOGE_MINGW_TRIPLE}/lib ${CMAKE_FIND_ROOT_PATH}
              PATH_SUFFIXES lib bin NO_DEFAULT_PATH)
    set(path ${path_${dll}})
  endif()
  if(path AND EXISTS "${path}")
    list(APPEND ZOGE_MINGW_RUNTIME_DLLS ${path})
    configure_file(${path} ${ZOGE_RUNTIME_DIR}/${dll} COPYONLY)
  else()
    message(WARNING "MinGW runtime ${dll} not found: programs built here may not start")
  endif()
endforeach()

# Executables run under Wine, in a prefix of this build tree, quietly, with no display and
# without the Mono and Gecko installers a fresh prefix would otherwise offer.
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(ZOGE_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix the tests run in")
  set(ZOGE_WINE_ENV env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX=${ZOGE_WINEPREFIX} WINEDEBUG=-all
                    WINEDLLOVERRIDES=mscoree,mshtml=)
  set(ZOGE_WINE_COMMAND ${ZOGE_WINE_ENV} ${CMAKE_CROSSCOMPILING_EMULATOR})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZOGE_WINE_COMMAND})
endif()
