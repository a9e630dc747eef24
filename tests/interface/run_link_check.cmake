# Every function and variable the installed headers declare links: install into a scratch
# prefix, read the headers with clang, generate a program that references each declared
# symbol, link it against the built library and run it.
file(REMOVE_RECURSE ${ZOGE_WORK_DIR})
set(prefix ${ZOGE_WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${ZOGE_BUILD_DIR} --prefix ${prefix}
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()

# Whatever headers the install put there, each included once.
set(include_dir ${prefix}/${ZOGE_INCLUDE_SUBDIR})
file(GLOB_RECURSE headers RELATIVE ${include_dir} ${include_dir}/zoge/*.h)
if(NOT headers)
  message(FATAL_ERROR "no header installed under ${include_dir}/zoge")
endif()
list(SORT headers)
set(all "")
foreach(h IN LISTS headers)
  string(APPEND all "#include \"${h}\"\n")
endforeach()
file(WRITE ${ZOGE_WORK_DIR}/all_headers.cpp "${all}")

execute_process(COMMAND ${ZOGE_CLANGXX} -std=c++17 -fsyntax-only -Xclang -ast-dump=json
                        -I ${include_dir} ${ZOGE_WORK_DIR}/all_headers.cpp
                OUTPUT_FILE ${ZOGE_WORK_DIR}/ast.json ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "clang could not read the installed headers:\n${err}")
endif()

execute_process(COMMAND ${ZOGE_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/declared_symbols.py
                        ${ZOGE_WORK_DIR}/ast.json ${include_dir}/zoge
                        ${ZOGE_WORK_DIR}/declared_symbols.cpp
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "listing the declared symbols failed: ${rc}")
endif()

# The linker names each symbol that is not there with the header and line declaring it.
separate_arguments(cxx_flags UNIX_COMMAND "${ZOGE_CXX_FLAGS}")
separate_arguments(link_flags UNIX_COMMAND "${ZOGE_LINK_FLAGS}")
get_filename_component(lib_dir ${ZOGE_LIBRARY} DIRECTORY)
execute_process(COMMAND ${ZOGE_CXX} ${cxx_flags} -g -O0 -fPIC ${ZOGE_WORK_DIR}/declared_symbols.cpp
                        -o ${ZOGE_WORK_DIR}/declared_symbols ${link_flags}
                        ${ZOGE_LIBRARY} -Wl,-rpath,${lib_dir}
                WORKING_DIRECTORY ${ZOGE_WORK_DIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  # The linker's lines that name a symbol, without the generated functions around them.
  string(REGEX MATCHALL "[^\n]*undefined reference[^\n]*" missing "${out}${err}")
  list(LENGTH missing count)
  if(count EQUAL 0)
    message(FATAL_ERROR "linking the declared symbols failed:\n${out}${err}")
  endif()
  string(REPLACE "${ZOGE_WORK_DIR}/" "" missing "${missing}")
  string(REPLACE ";" "\n" missing "${missing}")
  message(FATAL_ERROR "${count} declared in the installed headers but not linkable:\n${missing}")
endif()
# Binding every symbol at start-up: the program runs only when all are found.
set(ENV{LD_BIND_NOW} 1)
execute_process(COMMAND ${ZOGE_WORK_DIR}/declared_symbols
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program referencing every declared symbol failed: ${rc}\n${out}${err}")
endif()
