# Installs the built library into a scratch prefix and builds a consumer against it, with
# each installed header compiled on its own, then the same consumer through pkg-config.
file(REMOVE_RECURSE ${ZOGE_WORK_DIR})
set(prefix ${ZOGE_WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${ZOGE_BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
# Only public headers are installed: internal/ folders stay in the source tree.
file(GLOB_RECURSE installed LIST_DIRECTORIES true ${prefix}/include/*)
set(internal_dirs ${installed})
list(FILTER internal_dirs INCLUDE REGEX "/internal(/|$)")
if(internal_dirs)
  message(FATAL_ERROR "internal headers installed: ${internal_dirs}")
endif()
# The companion library lies beside the library, where the library looks for it.
file(GLOB_RECURSE libraries ${prefix}/libzoge16.so)
list(LENGTH libraries count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "libzoge16.so installed ${count} times: ${libraries}")
endif()
get_filename_component(libdir ${libraries} DIRECTORY)
if(NOT EXISTS ${libdir}/libzogex16.so)
  message(FATAL_ERROR "the companion libzogex16.so is not installed beside ${libraries}")
endif()
if(NOT EXISTS ${prefix}/include/zoge/zoge.h)
  message(FATAL_ERROR "the umbrella header zoge/zoge.h is not installed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${ZOGE_CONSUMER_DIR} -B ${ZOGE_WORK_DIR}/consumer
                        -G ${ZOGE_GENERATOR}
                        -DCMAKE_PREFIX_PATH=${prefix}
                        "-DCMAKE_CXX_FLAGS=${ZOGE_CXX_FLAGS}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "consumer configure failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${ZOGE_WORK_DIR}/consumer --parallel 4
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "consumer build failed: ${rc}")
endif()
execute_process(COMMAND ${ZOGE_WORK_DIR}/consumer/consumer RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "zoge16 2\\.0\\.0\\.0")
  message(FATAL_ERROR "consumer run failed: ${rc} ${out}")
endif()

# The same program built with nothing but what pkg-config answers for zoge16.
if(NOT ZOGE_PKG_CONFIG)
  message(FATAL_ERROR "pkg-config not found: the pkg-config consumer cannot be built")
endif()
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/${ZOGE_LIBDIR}/pkgconfig)
execute_process(COMMAND ${ZOGE_PKG_CONFIG} --cflags --libs zoge16
                OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
execute_process(COMMAND ${ZOGE_PKG_CONFIG} --variable=libdir zoge16
                OUTPUT_VARIABLE pc_libdir OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc2)
if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0)
  message(FATAL_ERROR "pkg-config --cflags --libs zoge16 failed: ${rc} ${rc2}")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(cxx_flags UNIX_COMMAND "${ZOGE_CXX_FLAGS}")
execute_process(COMMAND ${ZOGE_CXX} -std=c++17 ${cxx_flags} ${ZOGE_CONSUMER_DIR}/main.cpp
                        ${pc_flags} -Wl,-rpath,${pc_libdir} -o ${ZOGE_WORK_DIR}/consumer_pc
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config consumer build failed: ${rc}")
endif()
execute_process(COMMAND ${ZOGE_WORK_DIR}/consumer_pc RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "zoge16 2\\.0\\.0\\.0")
  message(FATAL_ERROR "pkg-config consumer run failed: ${rc} ${out}")
endif()
