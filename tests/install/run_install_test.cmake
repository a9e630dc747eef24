# Installs the built library into a scratch prefix and builds a consumer against it.
file(REMOVE_RECURSE ${ZOGE_WORK_DIR})
set(prefix ${ZOGE_WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${ZOGE_BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${ZOGE_CONSUMER_DIR} -B ${ZOGE_WORK_DIR}/consumer
                        -G ${ZOGE_GENERATOR}
                        -DCMAKE_PREFIX_PATH=${prefix}
                        "-DCMAKE_CXX_FLAGS=${ZOGE_CXX_FLAGS}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "consumer configure failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${ZOGE_WORK_DIR}/consumer RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "consumer build failed: ${rc}")
endif()
execute_process(COMMAND ${ZOGE_WORK_DIR}/consumer/consumer RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "zoge16 2\\.0\\.0\\.0")
  message(FATAL_ERROR "consumer run failed: ${rc} ${out}")
endif()
