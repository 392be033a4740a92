# Runs talvora with ARGS (a ;-list) and checks the exit code and, when given, that standard
# output or standard error contains a text.
#   cmake -DTALVORA=... "-DARGS=--convert;x" -DEXIT_CODE=2 [-DSTDOUT_HAS=text] [-DSTDERR_HAS=text] -P run_command.cmake
execute_process(COMMAND ${TALVORA} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL EXIT_CODE)
  message(FATAL_ERROR "talvora ${ARGS}: exit code ${rc}, expected ${EXIT_CODE}\nstdout: ${out}\nstderr: ${err}")
endif()
foreach(stream out err)
  string(TOUPPER "STD${stream}_HAS" wanted)
  if(DEFINED ${wanted})
    string(FIND "${${stream}}" "${${wanted}}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "talvora ${ARGS}: std${stream} lacks \"${${wanted}}\": ${${stream}}")
    endif()
  endif()
endforeach()
