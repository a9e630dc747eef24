# Starts (ACTION=start) or ends (ACTION=stop) the Wine session the cross-built tests run in;
# the caller's environment names the prefix. A wineserver that stays up for the whole test
# run keeps each test program's start short, and its output goes to a file: a server
# holding ctest's output pipe would hold every test open until it quits.
if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY $ENV{WINEPREFIX})
  execute_process(COMMAND ${WINESERVER} -p${PERSIST}
                  OUTPUT_FILE ${LOG} ERROR_FILE ${LOG} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(READ ${LOG} out)
    message(FATAL_ERROR "wineserver did not start (${rc}): ${out}")
  endif()
  # A fresh prefix is created here, once, before the test programs start in parallel.
  execute_process(COMMAND ${WINE} wineboot --init
                  OUTPUT_FILE ${LOG}.boot ERROR_FILE ${LOG}.boot RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    file(READ ${LOG}.boot out)
    message(FATAL_ERROR "wineboot failed (${rc}): ${out}")
  endif()
elseif(ACTION STREQUAL "stop")
  execute_process(COMMAND ${WINESERVER} -k OUTPUT_QUIET ERROR_QUIET)
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
