# Runs `talvora --outline INPUT` and checks the exit code and, for a successful run, that
# standard output equals EXPECTED byte for byte (CR LF line ends included).
#   cmake -DTALVORA=... -DINPUT=... -DOUTPUT=... [-DEXPECTED=...] [-DEXIT_CODE=1] [-DMESSAGE=text] -P run_outline.cmake
if(NOT DEFINED EXIT_CODE)
  set(EXIT_CODE 0)
endif()
execute_process(COMMAND ${TALVORA} --outline ${INPUT}
  OUTPUT_FILE ${OUTPUT}
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(NOT rc EQUAL EXIT_CODE)
  message(FATAL_ERROR "talvora --outline ${INPUT}: exit code ${rc}, expected ${EXIT_CODE}; stderr: ${err}")
endif()
if(DEFINED EXPECTED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE different)
  if(different)
    file(READ ${OUTPUT} actual)
    message(FATAL_ERROR "outline of ${INPUT} differs from ${EXPECTED}; got:\n${actual}")
  endif()
endif()
if(DEFINED MESSAGE)
  string(FIND "${err}" "${MESSAGE}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "stderr lacks \"${MESSAGE}\": ${err}")
  endif()
  file(SIZE ${OUTPUT} size)
  if(NOT size EQUAL 0)
    message(FATAL_ERROR "a failed outline wrote ${size} bytes to standard output")
  endif()
endif()
